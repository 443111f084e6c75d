#pragma once

// The clicks of the scenarios that more than one of them takes: picking an offered item of a list, and
// picking a value in the picker the entries window lays over a cell.

#include "entries/FrmApply.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DataGrid.h"

#include <gtest/gtest.h>

namespace scenario {

// Picks an item of a list the way a click would; the item must be offered.
template <typename List> void pick(List& list, const QString& item) {
    for (int i = 0; i < list.listCount(); ++i) {
        if (list.list(i) == item) {
            list.setListIndex(i);
            return;
        }
    }
    ADD_FAILURE() << item.toStdString() << " is not offered by " << list.objectName().toStdString();
}

// Double-clicks a cell of the current entry, picks the value in the picker laid over it, and leaves it.
inline void pickInCell(FrmApply& w, int column, ui::ComboBox& picker, const QString& value) {
    w.DataGrid1->setCol(column);
    w.DataGrid1_OpenPicker();
    ASSERT_TRUE(picker.isVisible()) << "the picker opens over column " << column;
    pick(picker, value);
    w.closeOpenPickers();
}

} // namespace scenario
