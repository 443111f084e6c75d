#pragma once

// What a user notices at once in a window on the screen: a caption, label or button whose text does not
// fit its control, two controls lying over each other, a control cut off at the edge of its window or
// frame, a grid without rows. Each check lists what it found, empty when the window is sound.

#include <QString>
#include <QStringList>

namespace ui {
class Form;
}

namespace testsupport {

// The texts that do not fit their controls.
QStringList clippedTexts(const ui::Form& window);
// Pairs of visible controls of one container that lie over each other, the window's designed overlays
// left out (windowName is its class, as the table of designed overlays names it).
QStringList overlaps(const ui::Form& window, const QString& windowName);
// Visible controls that reach past the edge of their container, designed exceptions left out.
QStringList cutAtTheEdge(const ui::Form& window, const QString& windowName);
// The visible grids that show no data row.
QStringList gridsWithoutRows(const ui::Form& window);

} // namespace testsupport
