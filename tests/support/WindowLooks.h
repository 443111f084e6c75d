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

// What a user would notice at once in a window a test has brought to some state, each finding named by its
// kind: texts cut off, controls over each other or cut at the edge. Empty when the window is sound; a
// window that is not shown is a finding, as nothing of it could be looked over. Grids may lack rows in such
// a state: the windows' own pictures check those.
QStringList lookOver(const ui::Form& window, const QString& windowName);
// The window's picture kept (keepScreenshot), and lookOver's findings in it.
QStringList keepLookedOverPicture(ui::Form& window, const QString& windowName, const QString& fileName);

} // namespace testsupport
