/*
 * A plain-text, wrapping label with an optional helper that shrinks its type to fit.
 * keepTextWhole() attaches the helper, which fits once at that call and again at each resize
 * through an event filter.
 */
#include "platform/ui/Label.h"

#include "platform/ui/Geometry.h"

#include <QEvent>
#include <QFontMetrics>

namespace ui {

namespace {

class TextFit : public QObject {
public:
    explicit TextFit(Label* label) : QObject(label), m_label(label), m_pointSize(label->font().pointSizeF()) {
        label->installEventFilter(this);
        fit();
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == m_label && event->type() == QEvent::Resize) fit();
        return false;
    }

private:
    void fit() {
        const QRect room = m_label->contentsRect();
        if (room.width() <= 0 || room.height() <= 0) return;
        QFont font = m_label->font();
        constexpr double smallest = 6.0;
        // Each fit starts again from the original size, so the type grows back when the label
        // does. From 7 points it tries 7, 6.5 and 6, then stops because 5.5 is below the limit; 6
        // is used even if the text is still too tall.
        for (double size = m_pointSize;; size -= 0.5) {
            font.setPointSizeF(size);
            // The height given is practically unlimited, so the result tells how tall the wrapped
            // text is at this width.
            const QRect needed = QFontMetrics(font).boundingRect(QRect(0, 0, room.width(), 1 << 20),
                                                                 int(m_label->alignment()) | Qt::TextWordWrap,
                                                                 m_label->text());
            if (needed.height() <= room.height() || size - 0.5 < smallest) break;
        }
        if (font != m_label->font()) m_label->setFont(font);
    }

    Label* m_label;
    double m_pointSize;
};

} // namespace

Label::Label(QWidget* parent) : Label(QString(), parent) {}

Label::Label(const QString& caption, QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setText(caption);
}

void Label::keepTextWhole() {
    // The label owns the helper as its QObject parent. The font size at this call becomes the
    // upper limit.
    new TextFit(this);
}

void Label::setForeColor(uint32_t ole) {
    m_foreColor = ole;
    QPalette p = palette();
    p.setColor(QPalette::WindowText, oleToColor(ole));
    setPalette(p);
}

} // namespace ui
