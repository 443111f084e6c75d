#pragma once

// 同单位交换道次: the manual exchange of one lane of a first-round heat with one lane of a nearby heat of
// the same event group, after an optional search for heats that hold one unit twice.
//
// The window's handler hands the walk the shared recordset of 预备进程, its grid's selection and its
// dialogs, and does nothing else:
//
//   void FrmJLB::Command4_Click() {
//       GridSelection selection(*DGdm); // the window's checkin::SelectionAccess over DGdm
//       ui::DialogsAsking asking;
//       checkin::swapLanesWalk(AdcM->recordset(), selection, asking);
//   }

#include "platform/ado/Recordset.h"
#include "platform/ui/Asking.h"

#include <QList>

namespace checkin {

// The rows picked in the first-round grid, as the window's grid holds them.
class SelectionAccess {
public:
    virtual ~SelectionAccess() = default;
    // The picked rows' bookmarks, in pick order.
    virtual QList<ado::Bookmark> selectedRows() const = 0;
    // Picks one more row; a row already picked stays picked once.
    virtual void addToSelection(ado::Bookmark row) = 0;
    // Rebinds and refreshes the grid, so it shows the exchanged lanes.
    virtual void rebind() = 0;
};

// The whole 同单位交换道次 on the shared recordset, asking and telling through `asking`. Every refusal
// writes nothing; the exchange writes the name, unit and code of the two lanes in one transaction, and a
// failure takes both rows back and tells the database's reason. True when the lanes were exchanged.
bool swapLanesWalk(ado::Recordset& heats, SelectionAccess& selection, ui::Asking& asking);

} // namespace checkin
