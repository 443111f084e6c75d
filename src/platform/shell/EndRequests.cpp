#include "platform/shell/EndRequests.h"

#include "platform/ui/Handler.h"

#include <QGuiApplication>
#include <QSocketNotifier>
#include <QtDebug>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <memory>
#include <vector>

#include <sys/socket.h>
#include <unistd.h>

#if QT_CONFIG(sessionmanager)
#include <QSessionManager>
#endif

namespace shell {

namespace {

constexpr std::array<int, 3> caughtSignals{SIGTERM, SIGHUP, SIGINT};

int g_writeEnd = -1; // what the signal handler writes to

void onEndSignal(int) {
    const int saved = errno;
    const char byte = 1;
    // A full socket already holds a request: nothing is lost by dropping this byte.
    [[maybe_unused]] const ssize_t written = ::write(g_writeEnd, &byte, 1);
    errno = saved;
}

} // namespace

// The socket pair and the caught signals, while any EndRequests lives.
class SignalSocket {
public:
    SignalSocket() {
        if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, m_ends) != 0) {
            qWarning("no socket for the end signals: %s", std::strerror(errno));
            return;
        }
        g_writeEnd = m_ends[0];
        m_notifier = std::make_unique<QSocketNotifier>(m_ends[1], QSocketNotifier::Read);
        QObject::connect(m_notifier.get(), &QSocketNotifier::activated, m_notifier.get(),
                         [this] { drain(); });
        struct sigaction action = {};
        action.sa_handler = onEndSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        for (std::size_t i = 0; i < caughtSignals.size(); ++i)
            sigaction(caughtSignals[i], &action, &m_previous[i]);
    }

    ~SignalSocket() {
        if (!m_notifier) return;
        for (std::size_t i = 0; i < caughtSignals.size(); ++i)
            sigaction(caughtSignals[i], &m_previous[i], nullptr);
        m_notifier.reset();
        g_writeEnd = -1;
        ::close(m_ends[0]);
        ::close(m_ends[1]);
    }

    SignalSocket(const SignalSocket&) = delete;
    SignalSocket& operator=(const SignalSocket&) = delete;

    static std::vector<EndRequests*>& listeners() {
        static std::vector<EndRequests*> all;
        return all;
    }

private:
    void drain() {
        char bytes[64];
        while (::read(m_ends[1], bytes, sizeof bytes) > 0) {
        }
        // Several signals in a row end the program once.
        if (!listeners().empty()) listeners().back()->signalArrived();
    }

    int m_ends[2] = {-1, -1};
    std::unique_ptr<QSocketNotifier> m_notifier;
    std::array<struct sigaction, caughtSignals.size()> m_previous = {};
};

namespace {

std::unique_ptr<SignalSocket> g_socket;

} // namespace

EndRequests::EndRequests(std::function<bool()> shutdown, QObject* parent)
    : QObject(parent), m_shutdown(std::move(shutdown)) {
    if (!g_socket) g_socket = std::make_unique<SignalSocket>();
    SignalSocket::listeners().push_back(this);
#if QT_CONFIG(sessionmanager)
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        connect(app, &QGuiApplication::commitDataRequest, this, &EndRequests::sessionEnding,
                Qt::DirectConnection);
#endif
}

EndRequests::~EndRequests() {
    auto& all = SignalSocket::listeners();
    std::erase(all, this);
    if (all.empty()) g_socket.reset();
}

void EndRequests::signalArrived() {
    // Inside a walk or a question the end waits until the running handler has returned.
    ui::runHandler(this, &m_key, [this] { m_shutdown(); });
}

void EndRequests::sessionEnding(QSessionManager& manager) {
#if QT_CONFIG(sessionmanager)
    // The shutdown may have to tell the user why it cannot store something.
    manager.allowsInteraction();
    bool ending = false;
    // A question still open, or a refused commit: the session waits for the user.
    if (!ui::runHandlerNow(this, [this, &ending] { ending = m_shutdown(); }) || !ending) manager.cancel();
#else
    Q_UNUSED(manager);
#endif
}

} // namespace shell
