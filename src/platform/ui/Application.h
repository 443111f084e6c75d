#pragma once

// The program's application object. Every event the window system and the program's own loop deliver
// (input, paints, timers, notices, queued calls) passes its guard: an error that escapes where no handler
// caught it is shown once it can be (showEscapedError) and the program goes on, as after a handler's error.

#include <QApplication>

namespace ui {

class Application : public QApplication {
    Q_OBJECT

public:
    Application(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
};

} // namespace ui
