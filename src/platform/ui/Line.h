#pragma once

// The line control: a straight line between two points of its container (X1, Y1)–(X2, Y2) in twips,
// drawn under the other controls and never in the way of the mouse.

#include <QWidget>

#include <cstdint>

namespace ui {

class Line : public QWidget {
    Q_OBJECT

public:
    explicit Line(QWidget* parent = nullptr);

    int x1() const { return m_x1; }
    int y1() const { return m_y1; }
    int x2() const { return m_x2; }
    int y2() const { return m_y2; }
    void setEndPoints(int x1, int y1, int x2, int y2);

    void setBorderColor(uint32_t ole);
    // Pen width in pixels.
    void setBorderWidth(int px);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void place();

    int m_x1 = 0, m_y1 = 0, m_x2 = 0, m_y2 = 0;
    uint32_t m_colour = 0;
    int m_penWidth = 1;
};

} // namespace ui
