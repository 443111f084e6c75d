/*
 * Adapts QListWidget to index-based access and funnels mouse, keyboard and programmatic picks into
 * one click() signal. Most index arguments are checked first and raise InvalidArgument when out of
 * range; list() is the lenient exception. The current row and the selected items are separate
 * states, which matters in multi-select mode.
 */
#include "platform/ui/ListBox.h"

#include "platform/vb/Error.h"

#include <QKeyEvent>

namespace ui {

ListBox::ListBox(QWidget* parent) : ListBox(false, parent) {}

ListBox::ListBox(bool multiSelect, QWidget* parent) : QListWidget(parent) {
    setSelectionMode(multiSelect ? QAbstractItemView::MultiSelection : QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setUniformItemSizes(true);
    connect(this, &QListWidget::itemClicked, this, [this] { Q_EMIT click(); });
    connect(this, &QListWidget::itemDoubleClicked, this, [this] { Q_EMIT dblClick(); });
}

void ListBox::checkIndex(int index) const {
    if (index < 0 || index >= count()) vb::raise(vb::err::InvalidArgument);
}

void ListBox::removeItem(int index) {
    checkIndex(index);
    // takeItem() gives up ownership, so the item must be deleted here.
    delete takeItem(index);
}

QString ListBox::list(int index) const {
    return index >= 0 && index < count() ? item(index)->text() : QString();
}

void ListBox::setListIndex(int index) {
    // checkIndex() would refuse −1, which is a valid value here.
    if (index < -1 || index >= count()) vb::raise(vb::err::InvalidArgument);
    if (index < 0) {
        setCurrentRow(-1, QItemSelectionModel::Clear);
        return;
    }
    // In multi-select mode the item joins those already selected; ClearAndSelect would drop them.
    setCurrentRow(index, selectionMode() == QAbstractItemView::SingleSelection
                             ? QItemSelectionModel::ClearAndSelect
                             : QItemSelectionModel::Select);
    scrollToItem(item(index));
    // Raised even when the index was already current, so a handler that sets the same index calls
    // itself again.
    Q_EMIT click();
}

bool ListBox::isSelected(int index) const {
    checkIndex(index);
    return item(index)->isSelected();
}

void ListBox::setSelected(int index, bool on) {
    checkIndex(index);
    item(index)->setSelected(on);
}

int ListBox::selCount() const {
    return int(selectedItems().size());
}

void ListBox::selectAllItems() {
    for (int i = 0; i < count(); ++i)
        item(i)->setSelected(true);
}

void ListBox::keyPressEvent(QKeyEvent* event) {
    // The state before the key is kept because the base class changes row and selection itself;
    // only a difference afterwards counts as a pick.
    const int row = currentRow();
    const bool selected = row >= 0 && item(row)->isSelected();
    QListWidget::keyPressEvent(event);
    // Moving to another item with the keys, or toggling one with the space bar, picks as a click does.
    if (currentRow() >= 0 && (currentRow() != row || item(currentRow())->isSelected() != selected))
        Q_EMIT click();
}

QString ListBox::text() const {
    return currentRow() >= 0 ? currentItem()->text() : QString();
}

} // namespace ui
