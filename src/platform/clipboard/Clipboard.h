#pragma once

// The desktop clipboard (its Clipboard, not the mouse selection), plain text only. When the desktop
// refuses the clipboard the call raises vb::Error with "无法访问剪贴板！".

#include <QString>

namespace clipboard {

void clear();
// Replaces whatever the clipboard held with text.
void setText(const QString& text);
// The clipboard's text; "" when it holds none.
QString getText();

} // namespace clipboard
