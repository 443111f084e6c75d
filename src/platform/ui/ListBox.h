#pragma once

// The list box: a plain list of texts, with one item selected or (multi-select) any number, toggled by
// clicks. ListIndex is the current item, −1 when none.

#include <QListWidget>

namespace ui {

class ListBox : public QListWidget {
    Q_OBJECT

public:
    explicit ListBox(QWidget* parent = nullptr);
    ListBox(bool multiSelect, QWidget* parent);

    // addItem(text) and clear() as QListWidget has them.
    void removeItem(int index);
    int listCount() const { return count(); }
    QString list(int index) const;

    // Setting the index (≥ 0) selects that item and raises Click; −1 selects nothing.
    int listIndex() const { return currentRow(); }
    void setListIndex(int index);

    bool isSelected(int index) const;
    void setSelected(int index, bool on);
    int selCount() const;
    void selectAllItems();

    // The text of the current item, "" when none.
    QString text() const;

Q_SIGNALS:
    // An item clicked, picked with the keys, or selected by setting ListIndex.
    void click();
    void dblClick();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void checkIndex(int index) const;
};

} // namespace ui
