#pragma once

// The handler boundary. Every event handler of a window runs through it:
//  - an error escaping the handler (vb::Error or any other exception) is shown in one OK message box with
//    its description, and the program goes on;
//  - no handler starts while another one is letting window events run (doEvents, a message box): the event
//    waits and its handler runs once the running handlers have returned. Handlers raised synchronously by
//    a handler's own statements (setting a list's index raises its Click) run at once, inside the running
//    one: its next statement reads what they did.
//
//   ui::on(CmdaDD, &QPushButton::clicked, this, &FrmXiang::CmdaDD_Click);
//   ui::on(Combo1, &ui::ComboBox::validate, this, &FrmApply::Combo1_Validate);   // void (bool& cancel)

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <exception>
#include <functional>
#include <memory>
#include <tuple>
#include <type_traits>
#include <utility>

namespace ui {

// Lets pending window events run: repaints, timers, window-system notices; user input waits until the
// running handler returns, and no handler can start inside it.
void doEvents();

// Shows `window` and lets window events run until it has been drawn for the first time (the paint ended,
// the picture flushed), or `milliseconds` have passed for a window that is not drawn: user input and
// handlers wait, as in doEvents(), until the caller's statements have returned.
void showUntilDrawn(QWidget& window, int milliseconds);

// True while any handler runs.
bool handlerRunning();

// Marks a stretch in which window events run inside a handler (a modal dialog's own loop): handlers the
// events raise wait until the running handlers have returned — except those of `modal` itself, the
// dialog whose loop runs, when its controls are wired through the boundary too.
class NestedLoopScope {
public:
    explicit NestedLoopScope(QWidget* modal = nullptr);
    ~NestedLoopScope();
    NestedLoopScope(const NestedLoopScope&) = delete;
    NestedLoopScope& operator=(const NestedLoopScope&) = delete;
};

// Shows an error that escaped a handler: one OK message box with the description.
void showHandlerError(const QString& description);

// The description an escaping error shows: a vb::Error's own (or its number's standard one), another
// exception's text, or a word that the error is not known.
QString errorDescription(const std::exception_ptr& error);

// Shows an error that escaped where no handler caught it (an event, a paint, a timer): the message waits
// until the running event has returned, and the same message does not wait twice. A paint repeats for as
// long as its window is on screen, so an error escaping a paint is shown once.
void showEscapedError(const QString& description, bool fromPaint);

namespace detail {

// Whether a handler of `receiver` may start now.
bool mayStart(const QObject* receiver);

class HandlerScope {
public:
    HandlerScope();
    ~HandlerScope();
    HandlerScope(const HandlerScope&) = delete;
    HandlerScope& operator=(const HandlerScope&) = delete;
};

// Runs body, turning an escaping exception into the error message.
void guarded(const std::function<void()>& body);

// Keeps a call until handlers may start again; a later call with the same key replaces an earlier one
// still waiting (ten timer ticks during a long walk run as one). Dropped when `receiver` is gone by then.
void defer(const void* key, QObject* receiver, std::function<void()> call);

} // namespace detail

// Runs body as an event handler of `context` now, or later when handlers may not start now.
void runHandler(QObject* context, const void* key, std::function<void()> body);
// Runs body as an event handler of `context` if handlers may start now; false (nothing run) otherwise.
bool runHandlerNow(QObject* context, const std::function<void()>& body);

// Connects a signal to a handler member function through the boundary. The handler may take fewer
// arguments than the signal (the leading ones); reference arguments (bool& cancel) are written back.
template <class Sender, class Signal, class Receiver, class R, class... A>
QMetaObject::Connection on(Sender* sender, Signal signal, Receiver* receiver, void (R::*handler)(A...)) {
    static_assert(std::is_base_of_v<QObject, Receiver>,
                  "handlers are members of a window or another QObject");
    static_assert(std::is_base_of_v<R, Receiver>, "the handler is a member of the receiver");
    auto key = std::make_shared<char>();
    return QObject::connect(sender, signal, receiver, [receiver, handler, key](A... args) {
        if (detail::mayStart(receiver)) {
            detail::HandlerScope scope;
            detail::guarded([&] { (receiver->*handler)(std::forward<A>(args)...); });
            return;
        }
        detail::defer(key.get(), receiver,
                      [receiver, handler, copies = std::tuple<std::decay_t<A>...>(args...)]() mutable {
                          std::apply([&](auto&... a) { (receiver->*handler)(a...); }, copies);
                      });
    });
}

// The same for a function object taking no arguments, run for `context`.
template <class Sender, class Signal, class F>
QMetaObject::Connection on(Sender* sender, Signal signal, QObject* context, F&& body) {
    auto key = std::make_shared<char>();
    return QObject::connect(sender, signal, context,
                            [context, key, body = std::function<void()>(std::forward<F>(body))] {
                                runHandler(context, key.get(), body);
                            });
}

} // namespace ui
