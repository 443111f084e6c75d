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
    // `drawn`, when given, is called as soon as the paint has ended, before any work the program queued
    // behind it (a start that loads more once its window stands).
    explicit FirstPaint(std::function<bool(const QWidget*)> isTheWindow, std::function<void()> drawn = {})
        : m_isTheWindow(std::move(isTheWindow)), m_drawn(std::move(drawn)) {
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
        if (event->type() == QEvent::Paint && !m_seen && watched->isWidgetType()) {
            const auto* widget = static_cast<const QWidget*>(watched);
            if (widget->isWindow() && m_isTheWindow(widget)) {
                m_seen = true;
                // Posted from the paint's delivery, so it runs once the drawing has been flushed; an
                // application's filter sees the paint before the window's own filters, so this runs ahead
                // of whatever they queue.
                QMetaObject::invokeMethod(
                    this,
                    [this] {
                        m_painted = true;
                        if (m_drawn) m_drawn();
                    },
                    Qt::QueuedConnection);
            }
        }
        return false;
    }

private:
    std::function<bool(const QWidget*)> m_isTheWindow;
    std::function<void()> m_drawn;
    bool m_seen = false;
    bool m_painted = false;
};
