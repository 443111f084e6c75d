#pragma once

// The label: a caption shown as it is (no markup, no access key), wrapped at the label's width, in its
// ForeColor (an OLE colour, 255 red).

#include <QLabel>

#include <cstdint>

namespace ui {

class Label : public QLabel {
    Q_OBJECT

public:
    explicit Label(QWidget* parent = nullptr);
    Label(const QString& caption, QWidget* parent);

    QString caption() const { return text(); }
    void setCaption(const QString& caption) { setText(caption); }

    uint32_t foreColor() const { return m_foreColor; }
    void setForeColor(uint32_t ole);

private:
    uint32_t m_foreColor = 0;
};

} // namespace ui
