#include "platform/ui/Handler.h"

#include "platform/ui/Dialogs.h"
#include "platform/vb/Error.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QSet>
#include <QTimer>
#include <QtDebug>

#include <exception>
#include <vector>

namespace ui {

namespace {

int g_running = 0; // handlers on the stack
// Stretches in which window events run inside the program's own statements, innermost last: a modal
// window whose own handlers may run, or nothing for a walk letting events run.
std::vector<QPointer<QWidget>> g_yielding;

struct Waiting {
    const void* key;
    QPointer<QObject> receiver;
    std::function<void()> call;
};
std::vector<Waiting> g_waiting;
bool g_flushPosted = false;

QSet<QString> g_escapedWaiting;   // escaped errors whose message waits to be shown
QSet<QString> g_paintErrorsShown; // errors of paints, shown once

void runWaiting();

void postFlushWhenFree() {
    if (g_waiting.empty() || g_flushPosted || g_running > 0 || !g_yielding.empty()) return;
    QCoreApplication* app = QCoreApplication::instance();
    if (!app) return;
    g_flushPosted = true;
    QMetaObject::invokeMethod(
        app, [] { runWaiting(); }, Qt::QueuedConnection);
}

void runWaiting() {
    g_flushPosted = false;
    std::vector<Waiting> batch;
    batch.swap(g_waiting);
    for (std::size_t i = 0; i < batch.size(); ++i) {
        if (!g_yielding.empty()) {
            // A handler of this batch is letting events run: the rest waits again.
            g_waiting.insert(g_waiting.begin(), batch.begin() + static_cast<std::ptrdiff_t>(i), batch.end());
            return;
        }
        if (!batch[i].receiver) continue;
        detail::HandlerScope scope;
        detail::guarded(batch[i].call);
    }
    postFlushWhenFree();
}

} // namespace

void doEvents() {
    NestedLoopScope scope;
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void showUntilDrawn(QWidget& window, int milliseconds) {
    // Done once the event that painted the window has been delivered, which flushes the drawing, and once
    // whatever that delivery set off has run: the word that it is done waits its turn behind them.
    class FirstPaint : public QObject {
    public:
        bool done = false;

    protected:
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::Paint && !m_seen) {
                m_seen = true;
                QMetaObject::invokeMethod(
                    this, [this] { done = true; }, Qt::QueuedConnection);
            }
            return false;
        }

    private:
        bool m_seen = false;
    } firstPaint;
    // Watched before it shows: a platform may draw the window inside show().
    window.installEventFilter(&firstPaint);
    window.show();
    bool late = false;
    QTimer::singleShot(milliseconds, &firstPaint, [&late] { late = true; });
    NestedLoopScope scope;
    // Events are run here rather than in an event loop of their own, which would not run at all once the
    // application has been asked to quit.
    while (!firstPaint.done && !late)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::WaitForMoreEvents);
    window.removeEventFilter(&firstPaint);
}

bool handlerRunning() {
    return g_running > 0;
}

NestedLoopScope::NestedLoopScope(QWidget* modal) {
    g_yielding.emplace_back(modal);
}

NestedLoopScope::~NestedLoopScope() {
    g_yielding.pop_back();
    postFlushWhenFree();
}

void showHandlerError(const QString& description) {
    if (!Dialogs::installed()) {
        qWarning().noquote() << description;
        return;
    }
    try {
        Dialogs::current().msgBox(description, MsgButtons::OK);
    } catch (const std::exception& e) {
        qWarning().noquote() << description << QString::fromUtf8(e.what());
    }
}

QString errorDescription(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const vb::Error& e) {
        return e.description().isEmpty() ? vb::Error::standardDescription(e.number()) : e.description();
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("发生未知错误。");
    }
}

void showEscapedError(const QString& description, bool fromPaint) {
    if (fromPaint) {
        if (g_paintErrorsShown.contains(description)) return;
        g_paintErrorsShown.insert(description);
    }
    QCoreApplication* app = QCoreApplication::instance();
    if (!app) {
        showHandlerError(description);
        return;
    }
    if (g_escapedWaiting.contains(description)) return;
    g_escapedWaiting.insert(description);
    // Not inside the event that failed: a message box there would run window events in the middle of
    // Qt's own delivery (a paint would paint again).
    QMetaObject::invokeMethod(
        app,
        [description] {
            g_escapedWaiting.remove(description);
            showHandlerError(description);
        },
        Qt::QueuedConnection);
}

namespace detail {

bool mayStart(const QObject* receiver) {
    if (g_yielding.empty()) return true;
    const QWidget* modal = g_yielding.back();
    if (!modal) return false;
    for (const QObject* o = receiver; o; o = o->parent())
        if (o == modal) return true;
    return false;
}

HandlerScope::HandlerScope() {
    ++g_running;
}

HandlerScope::~HandlerScope() {
    --g_running;
    postFlushWhenFree();
}

void guarded(const std::function<void()>& body) {
    try {
        body();
    } catch (...) {
        showHandlerError(errorDescription(std::current_exception()));
    }
}

void defer(const void* key, QObject* receiver, std::function<void()> call) {
    for (Waiting& w : g_waiting) {
        if (w.key == key) {
            w.receiver = receiver;
            w.call = std::move(call);
            return;
        }
    }
    g_waiting.push_back({key, receiver, std::move(call)});
    postFlushWhenFree();
}

} // namespace detail

void runHandler(QObject* context, const void* key, std::function<void()> body) {
    if (!detail::mayStart(context)) {
        detail::defer(key, context, std::move(body));
        return;
    }
    detail::HandlerScope scope;
    detail::guarded(body);
}

bool runHandlerNow(QObject* context, const std::function<void()>& body) {
    if (!detail::mayStart(context)) return false;
    detail::HandlerScope scope;
    detail::guarded(body);
    return true;
}

} // namespace ui
