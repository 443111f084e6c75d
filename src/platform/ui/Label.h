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

    // A notice that must be read whole: where the label leaves too little room for its lines at its own
    // type size, the type steps down (to 6 points at least) until every line shows, at every resize.
    void keepTextWhole();

private:
    uint32_t m_foreColor = 0;
};

} // namespace ui
