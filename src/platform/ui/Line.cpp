/*
 * Turns two end points in twips into a widget that just covers them and strokes the line inside
 * it. Changes of points or pen width go through place(), which recomputes the geometry, while a
 * change of colour only repaints. paintEvent() converts the same points again and subtracts the
 * widget's position.
 */
#include "platform/ui/Line.h"

#include "platform/ui/Geometry.h"

#include <QPainter>

#include <algorithm>

namespace ui {

Line::Line(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    place();
}

void Line::setEndPoints(int x1, int y1, int x2, int y2) {
    m_x1 = x1;
    m_y1 = y1;
    m_x2 = x2;
    m_y2 = y2;
    place();
}

void Line::setBorderColor(uint32_t ole) {
    m_colour = ole;
    update();
}

void Line::setBorderWidth(int px) {
    m_penWidth = std::max(1, px);
    place();
}

void Line::place() {
    // The widget covers the line's bounding box, widened by the pen so that its ends are not cut.
    const int margin = m_penWidth;
    const int left = std::min(twipsToPxX(m_x1), twipsToPxX(m_x2)) - margin;
    const int top = std::min(twipsToPxY(m_y1), twipsToPxY(m_y2)) - margin;
    const int right = std::max(twipsToPxX(m_x1), twipsToPxX(m_x2)) + margin;
    const int bottom = std::max(twipsToPxY(m_y1), twipsToPxY(m_y2)) + margin;
    // The + 1 counts both edge pixels: a vertical line at pixel 10 with pen width 1 runs from 9 to
    // 11, so 3 pixels.
    setGeometry(left, top, right - left + 1, bottom - top + 1);
    lower();
    update();
}

void Line::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setPen(QPen(oleToColor(m_colour), m_penWidth));
    // The end points are in the container's coordinates, the painter's in the widget's own.
    const QPoint origin = geometry().topLeft();
    p.drawLine(QPoint(twipsToPxX(m_x1), twipsToPxY(m_y1)) - origin,
               QPoint(twipsToPxX(m_x2), twipsToPxY(m_y2)) - origin);
}

} // namespace ui
