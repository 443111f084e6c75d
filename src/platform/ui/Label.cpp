#include "platform/ui/Label.h"

#include "platform/ui/Geometry.h"

namespace ui {

Label::Label(QWidget* parent) : Label(QString(), parent) {}

Label::Label(const QString& caption, QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setText(caption);
}

void Label::setForeColor(uint32_t ole) {
    m_foreColor = ole;
    QPalette p = palette();
    p.setColor(QPalette::WindowText, oleToColor(ole));
    setPalette(p);
}

} // namespace ui
