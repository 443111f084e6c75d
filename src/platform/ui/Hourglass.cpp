/*
 * Sets the wait cursor in the constructor and undoes it in the destructor.
 */
#include "platform/ui/Hourglass.h"

#include <QGuiApplication>

namespace ui {

Hourglass::Hourglass() : m_wholeProgram(true) {
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

Hourglass::Hourglass(QWidget* window) : m_window(window) {
    if (!window) return;
    // An inherited pointer is not recorded; the destructor then unsets the cursor, so the window
    // follows its parent again.
    if (window->testAttribute(Qt::WA_SetCursor)) m_previous = window->cursor();
    window->setCursor(Qt::WaitCursor);
}

Hourglass::~Hourglass() {
    if (m_wholeProgram) {
        QGuiApplication::restoreOverrideCursor();
        return;
    }
    // Null for a null argument or a window destroyed within the scope.
    if (!m_window) return;
    if (m_previous)
        m_window->setCursor(*m_previous);
    else
        m_window->unsetCursor();
}

} // namespace ui
