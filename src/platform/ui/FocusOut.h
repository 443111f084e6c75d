#pragma once

#include <QApplication>
#include <QFocusEvent>
#include <QTimer>
#include <QWidget>

namespace ui {

// Runs a control's Validate and LostFocus events when the focus really leaves it: menus, the control's
// own drop-down and other windows do not take the focus from it. A Validate handler that cancels keeps
// the focus in the control.
template <class Validate, class LostFocus>
void routeFocusOut(QWidget* control, const QFocusEvent* event, Validate validate, LostFocus lostFocus) {
    if (event->reason() == Qt::PopupFocusReason || event->reason() == Qt::ActiveWindowFocusReason) return;
    // A drop-down list that opens gives the focus to its own view, a window owned by the control.
    for (const QWidget* next = QApplication::focusWidget(); next; next = next->parentWidget())
        if (next == control) return;
    bool cancel = false;
    validate(cancel);
    if (cancel) {
        QTimer::singleShot(0, control, [control] { control->setFocus(Qt::OtherFocusReason); });
        return;
    }
    lostFocus();
}

} // namespace ui
