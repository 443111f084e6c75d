#pragma once

// Key presses as the windows' KeyPress handlers see them: one character code (13 Enter, 8 Backspace,
// 27 Esc, otherwise the typed character), which a handler may set to 0 to drop the key or change to
// another character.

#include <QKeyEvent>

#include <optional>

namespace ui {

// The code of a key press, nothing for keys that type nothing (arrows, function keys).
std::optional<int> keyAscii(const QKeyEvent* event);

// The key press that types `code` instead (same modifiers and repeat state).
QKeyEvent keyEventFor(int code, const QKeyEvent* original);

// Runs a control's KeyPress event before the control sees the key: `raise(int& code)` lets the window's
// handler drop the key (0) or replace it; `passOn(QKeyEvent*)` hands the (possibly replaced) key to the
// control's own handling.
template <class Raise, class PassOn> void routeKeyPress(QKeyEvent* event, Raise raise, PassOn passOn) {
    const std::optional<int> code = keyAscii(event);
    if (!code) {
        passOn(event);
        return;
    }
    int changed = *code;
    raise(changed);
    if (changed == 0) {
        event->accept();
        return;
    }
    if (changed == *code) {
        passOn(event);
        return;
    }
    QKeyEvent replaced = keyEventFor(changed, event);
    passOn(&replaced);
}

} // namespace ui
