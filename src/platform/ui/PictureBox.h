#pragma once

// The picture box: a white surface that holds other controls (addTo(Pic1, …)), measures texts in its
// current font and reports the mouse with its button state. Sizes and positions in twips.

#include <QFrame>

#include <cstdint>

namespace ui {

class PictureBox : public QFrame {
    Q_OBJECT

public:
    explicit PictureBox(QWidget* parent = nullptr);

    // The inner size (without the border).
    int scaleWidth() const;
    int scaleHeight() const;
    // Width and height of a text in the box's current font (lines separated by "\n" or CR LF).
    int textWidth(const QString& text) const;
    int textHeight(const QString& text) const;

    void setBackColor(uint32_t ole);

Q_SIGNALS:
    // button, shift (Geometry.h codes), x, y in twips within the inner area.
    void mouseDown(int button, int shift, double x, double y);
    void mouseMove(int button, int shift, double x, double y);
    void mouseUp(int button, int shift, double x, double y);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    uint32_t m_backColor = 0xFFFFFF;
};

} // namespace ui
