#pragma once

// The first paint of a window: the start-up figures end when the window has been drawn, not when show()
// returns, since the first drawing (styles, fonts, every control's first paint) is part of what a user
// waits for.

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QObject>
#include <QWidget>

#include <functional>

class FirstPaint : public QObject {
public:
    // `isTheWindow` names the window watched; it is asked about every top-level widget that paints.
    explicit FirstPaint(std::function<bool(const QWidget*)> isTheWindow)
        : m_isTheWindow(std::move(isTheWindow)) {
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~FirstPaint() override { QCoreApplication::instance()->removeEventFilter(this); }
    FirstPaint(const FirstPaint&) = delete;
    FirstPaint& operator=(const FirstPaint&) = delete;

    bool painted() const { return m_painted; }

    // Runs the events until the window has painted and the paint has ended (the whole window drawn and
    // flushed in the same pass); false when it has not painted within the time.
    bool wait(int milliseconds = 30000) {
        const QDeadlineTimer deadline(milliseconds);
        while (!m_painted && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        return m_painted;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !m_painted && watched->isWidgetType()) {
            const auto* widget = static_cast<const QWidget*>(watched);
            if (widget->isWindow() && m_isTheWindow(widget)) m_painted = true;
        }
        return false;
    }

private:
    std::function<bool(const QWidget*)> m_isTheWindow;
    bool m_painted = false;
};
