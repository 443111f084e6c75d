/*
 * Wraps a QTimer that runs only while the control is enabled and its interval is above zero; both
 * setters go through restart.
 */
#include "platform/ui/Timer.h"

#include <algorithm>

namespace ui {

Timer::Timer(QObject* parent) : QObject(parent) {
    connect(&m_timer, &QTimer::timeout, this, &Timer::tick);
}

void Timer::setInterval(int ms) {
    m_interval = std::max(0, ms);
    restart();
}

void Timer::setEnabled(bool on) {
    m_enabled = on;
    restart();
}

void Timer::restart() {
    m_timer.stop();
    if (m_enabled && m_interval > 0) m_timer.start(m_interval);
}

} // namespace ui
