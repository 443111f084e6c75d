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

} // namespace ui
