#pragma once

// The roads by which the desktop or a terminal asks the program to end: SIGTERM (a shutdown, `kill`),
// SIGHUP (the terminal or the session went away), SIGINT (Ctrl+C) and the desktop's session end (Qt's
// commit request at logout). Each one runs the program's own shutdown as an event handler, so what the
// windows hold is stored exactly as on the main window's exit. A signal handler cannot do that work
// itself: it only writes one byte to a socket whose other end the event loop watches.
//
// While an object lives, the three signals are caught; when the last one goes, what was there before is
// put back. The newest object answers.

#include <QObject>

#include <functional>

class QSessionManager;

namespace shell {

class EndRequests : public QObject {
    Q_OBJECT

public:
    // `shutdown` ends the program the way its main window's exit does and says whether it is ending (false:
    // the user was told why not, e.g. a refused commit).
    explicit EndRequests(std::function<bool()> shutdown, QObject* parent = nullptr);
    ~EndRequests() override;
    EndRequests(const EndRequests&) = delete;
    EndRequests& operator=(const EndRequests&) = delete;

private:
    friend class SignalSocket;
    void signalArrived();
    void sessionEnding(QSessionManager& manager);

    std::function<bool()> m_shutdown;
    char m_key = 0; // the handler boundary's key for the shutdown
};

} // namespace shell
