#pragma once

// The combo box of the windows: an editable drop-down (type or pick) or a drop-down list (pick only).
// ListIndex is the item picked, −1 when none: typing into an editable box makes it −1 even when the text
// equals an item, so a window can tell "picked" from "typed". Adding items never picks one.
//
// The height is the style's own for the font: a height given with the geometry is ignored.
//
// Validate runs when the focus moves to another control of the window (a handler may cancel the move),
// then LostFocus. Opening a menu or another window does not count as leaving.

#include <QComboBox>

namespace ui {

class ComboBox : public QComboBox {
    Q_OBJECT

public:
    enum Style { DropDownCombo = 0, DropDownList = 2 };

    explicit ComboBox(QWidget* parent = nullptr);
    ComboBox(Style style, QWidget* parent);

    Style style() const { return m_style; }

    void addItem(const QString& text);
    void addItems(const QStringList& texts);
    void insertItem(int index, const QString& text);
    void removeItem(int index);
    void clear();
    int listCount() const { return count(); }
    QString list(int index) const;

    // Setting an index (≥ 0) puts its item in the text and raises Click; −1 empties the text.
    int listIndex() const;
    void setListIndex(int index);

    QString text() const { return currentText(); }
    // An editable box takes any text (ListIndex becomes the item equal to it, or −1); a list picks the
    // item equal to it and ignores other texts.
    void setText(const QString& text);

    // A setting the windows give a pick list once it is filled; it changes nothing of the list.
    bool filledFlag() const { return m_filledFlag; }
    void setFilledFlag(bool on) { m_filledFlag = on; }
    // What every window does to a pick list it has just filled, the same everywhere.
    void markFilled() { setFilledFlag(true); }

Q_SIGNALS:
    // An item was picked (by the user or by setting ListIndex).
    void click();
    void validate(bool& cancel);
    void lostFocus();
    // A typed character; set it to 0 to drop the key.
    void keyPress(int& keyAscii);

protected:
    void changeEvent(QEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void keepNothingPicked(int previousIndex, const QString& previousText);

    Style m_style = DropDownCombo;
    int m_listIndex = -1;
    bool m_filledFlag = false;
};

} // namespace ui
