/*
 * Measures texts and reports mouse events in twips, converting from Qt's pixels at the edge of the
 * class. The inner size and the mouse positions both rest on contentsRect(), so they share one
 * origin inside the frame.
 */
#include "platform/ui/PictureBox.h"

#include "platform/ui/Geometry.h"

#include <QFontMetrics>
#include <QMouseEvent>

#include <algorithm>

namespace ui {

namespace {
QStringList linesOf(const QString& text) {
    QString t = text;
    // CR LF goes first: replacing lone CRs first would turn one CR LF into two line ends.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t.split(QLatin1Char('\n'));
}
} // namespace

PictureBox::PictureBox(QWidget* parent) : QFrame(parent) {
    setFrameShape(QFrame::StyledPanel);
    setFrameShadow(QFrame::Sunken);
    // Without this the Window colour set by setBackColor() would not be painted.
    setAutoFillBackground(true);
    setBackColor(m_backColor);
}

int PictureBox::scaleWidth() const {
    return pxToTwipsX(contentsRect().width());
}
int PictureBox::scaleHeight() const {
    return pxToTwipsY(contentsRect().height());
}

int PictureBox::textWidth(const QString& text) const {
    const QFontMetrics fm(font());
    int widest = 0;
    for (const QString& line : linesOf(text))
        widest = std::max(widest, fm.horizontalAdvance(line));
    return pxToTwipsX(widest);
}

int PictureBox::textHeight(const QString& text) const {
    const QFontMetrics fm(font());
    // Empty lines count: "a\n" splits into two lines and measures two line heights.
    return pxToTwipsY(fm.height() * int(linesOf(text).size()));
}

void PictureBox::setBackColor(uint32_t ole) {
    m_backColor = ole;
    QPalette p = palette();
    p.setColor(QPalette::Window, oleToColor(ole));
    setPalette(p);
}

namespace {
QPointF inner(const QFrame* f, const QMouseEvent* e) {
    // Qt reports the position from the widget's corner, frame included, so the frame is taken off;
    // a press on the frame itself can give negative values.
    const QPointF at = e->position() - QPointF(f->contentsRect().topLeft());
    return {double(pxToTwipsX(at.x())), double(pxToTwipsY(at.y()))};
}
} // namespace

void PictureBox::mousePressEvent(QMouseEvent* event) {
    const QPointF at = inner(this, event);
    Q_EMIT mouseDown(mouseButtonCode(event->button()), shiftCode(event->modifiers()), at.x(), at.y());
}

void PictureBox::mouseMoveEvent(QMouseEvent* event) {
    const QPointF at = inner(this, event);
    // A move event has no single causing button, so the set of buttons held down is passed
    // instead.
    Q_EMIT mouseMove(mouseButtonCode(event->buttons()), shiftCode(event->modifiers()), at.x(), at.y());
}

void PictureBox::mouseReleaseEvent(QMouseEvent* event) {
    const QPointF at = inner(this, event);
    Q_EMIT mouseUp(mouseButtonCode(event->button()), shiftCode(event->modifiers()), at.x(), at.y());
}

} // namespace ui
