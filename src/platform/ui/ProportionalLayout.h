#pragma once

// Keeps a window's controls in proportion to the window: CaptureLayout records each control's place as a
// LayoutTag in its Tag when the window is created; applyLayoutOf multiplies the ratios by the window's new
// outer size on every resize, under the window's rule (LayoutTag.h). Each window that keeps proportions
// holds its own WindowLayout and hands it to both steps.
//
// The outer size is the window with its menu bar. The frame the window system draws around it is left
// out: it is unknown until the window is first shown, and counting it then would move every control on
// the first show.

#include "platform/ui/LayoutTag.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace ui {
class Form;
}

namespace layout {

// A window's own placing of a few controls after the pass (pick lists following their labels, buttons
// under a grid). It finds the controls by name and leaves alone a window that lacks one.
using AfterPass = std::function<void(ui::Form& window)>;

struct WindowLayout {
    QStringList captureSkipTexts;     // the controls CaptureLayout passes over
    std::optional<LayoutRule> resize; // none: the ratios are recorded but no resize step reads them
    AfterPass afterPass;              // none: the pass alone
};

// Once per window object: a second call leaves the recorded ratios as they are.
void CaptureLayout(ui::Form& window, const QStringList& skipTexts);

// The two steps with a window's WindowLayout: its capture, and its resize rule followed by its after-pass
// (nothing for a layout without a resize rule).
void captureLayoutOf(ui::Form& window, const WindowLayout& layout);
void applyLayoutOf(ui::Form& window, const WindowLayout& layout);

// The window's outer size in twips, as both steps use it.
int outerWidth(const ui::Form& window);
int outerHeight(const ui::Form& window);

} // namespace layout
