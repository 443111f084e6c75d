#pragma once

// While a long walk runs, the user cannot start a second operation: the window's menus and controls named
// here are disabled and the hourglass shows over the window, until the walk ends by whatever road. A control
// that was disabled already stays so, and one that goes meanwhile is passed over.

#include "platform/ui/Hourglass.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <initializer_list>

namespace ui {

class WalkGuard {
public:
    WalkGuard(QWidget* window, std::initializer_list<QWidget*> controls) : m_wait(window) {
        for (QWidget* control : controls) {
            if (!control || !control->isEnabled()) continue;
            control->setEnabled(false);
            m_disabled << control;
        }
    }
    ~WalkGuard() {
        for (const QPointer<QWidget>& control : m_disabled)
            if (control) control->setEnabled(true);
    }
    WalkGuard(const WalkGuard&) = delete;
    WalkGuard& operator=(const WalkGuard&) = delete;

private:
    Hourglass m_wait;
    QList<QPointer<QWidget>> m_disabled;
};

} // namespace ui
