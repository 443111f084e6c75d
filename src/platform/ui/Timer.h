#pragma once

// The timer control: ticks every Interval milliseconds while Enabled, on the window's thread. An interval
// of 0 gives no ticks. Setting Interval or Enabled starts the count afresh.

#include <QObject>
#include <QTimer>

namespace ui {

class Timer : public QObject {
    Q_OBJECT

public:
    explicit Timer(QObject* parent = nullptr);

    int interval() const { return m_interval; }
    void setInterval(int ms);
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool on);

Q_SIGNALS:
    void tick();

private:
    void restart();

    QTimer m_timer;
    int m_interval = 0;
    bool m_enabled = true;
};

} // namespace ui
