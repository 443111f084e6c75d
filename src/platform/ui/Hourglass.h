#pragma once

// The hourglass pointer for the length of a scope: over one window (its MousePointer) or over the whole
// program. The previous pointer comes back at every end of the scope, an early return or an error included.

#include <QCursor>
#include <QPointer>
#include <QWidget>

#include <optional>

namespace ui {

class Hourglass {
public:
    // Over the whole program.
    Hourglass();
    // Over one window (or control).
    explicit Hourglass(QWidget* window);
    ~Hourglass();
    Hourglass(const Hourglass&) = delete;
    Hourglass& operator=(const Hourglass&) = delete;

private:
    bool m_wholeProgram = false;
    QPointer<QWidget> m_window;
    std::optional<QCursor> m_previous; // the window's own pointer, if it had one
};

} // namespace ui
