#pragma once

// Keeps a window's controls in proportion to the window: CaptureLayout records each control's place as a
// LayoutTag in its Tag when the window is created; ApplyLayout multiplies the ratios by the window's new
// outer size on every resize, under the window's rule (LayoutTag.h).
//
// The outer size is the window with its menu bar. The frame the window system draws around it is left
// out: it is unknown until the window is first shown, and counting it then would move every control on
// the first show.

#include "app/LayoutTag.h"

#include <QString>
#include <QStringList>

namespace ui {
class Form;
}

namespace layout {

// Once per window object: a second call leaves the recorded ratios as they are.
void CaptureLayout(ui::Form& window, const QStringList& skipTexts);
void ApplyLayout(ui::Form& window, const LayoutRule& rule);

// The same with the window's entry of the rules table (nothing for a window without one).
void captureLayoutOf(ui::Form& window, const QString& windowName);
void applyLayoutOf(ui::Form& window, const QString& windowName);

// The window's outer size in twips, as both steps use it.
int outerWidth(const ui::Form& window);
int outerHeight(const ui::Form& window);

} // namespace layout
