#pragma once

// The single-line text box: SelStart/SelLength/SelText count UTF-16 units from 0, Validate and LostFocus
// when the focus moves to another control of the window, KeyPress, and mouse events with the button
// state (boxes that the user drags about).

#include "platform/ui/Geometry.h"

#include <QLineEdit>

#include <cstdint>

namespace ui {

class TextBox : public QLineEdit {
    Q_OBJECT

public:
    explicit TextBox(QWidget* parent = nullptr);
    TextBox(const QString& text, QWidget* parent);

    // Setting SelStart empties the selection; SelLength selects from SelStart.
    int selStart() const;
    void setSelStart(int start);
    int selLength() const;
    void setSelLength(int length);
    QString selText() const { return selectedText(); }
    // Replaces the selection (or inserts at SelStart).
    void setSelText(const QString& text);

    // Text colour as an OLE colour 0x00BBGGRR; a system colour code (high bit set) is the desktop's own
    // colour of that kind. A new box reports the system's window-text code.
    uint32_t foreColor() const { return m_foreColor; }
    void setForeColor(uint32_t ole);
    // Font size in points, as set.
    double fontSize() const { return ui::fontSize(this); }
    void setFontSize(double points) { ui::setFontSize(this, points); }

    static constexpr uint32_t WindowTextColour = 0x80000008;

Q_SIGNALS:
    void validate(bool& cancel);
    void lostFocus();
    void keyPress(int& keyAscii);
    // button, shift (Geometry.h codes), x, y in twips within the box.
    void mouseDown(int button, int shift, double x, double y);
    void mouseMove(int button, int shift, double x, double y);
    void mouseUp(int button, int shift, double x, double y);

protected:
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    uint32_t m_foreColor = WindowTextColour;
};

} // namespace ui
