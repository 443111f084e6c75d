#pragma once

// While a long walk over the entries runs, the user cannot start a second operation: the window's menus
// and controls named here are disabled and the hourglass shows, until the walk ends by whatever road.

#include "platform/ui/Hourglass.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <initializer_list>

namespace entries {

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
    ui::Hourglass m_wait;
    QList<QPointer<QWidget>> m_disabled;
};

} // namespace entries
