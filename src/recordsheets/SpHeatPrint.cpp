/*
 * Turns the selected row of a heats grid into plain texts, maps entry IDs to names, and passes
 * both to printSpecialHeat, which makes the checks and asks for the kind.
 */
#include "recordsheets/SpHeatPrint.h"

#include "arrangement/EntrySnapshot.h"
#include "db/TableHeatRows.h"
#include "meet/MeetData.h"
#include "platform/ado/Recordset.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/WorkbookDialogs.h"
#include "platform/vb/Runtime.h"
#include "recordsheets/SpHeatSheets.h"

namespace recordsheets {

void printSelectedSpecialHeat(const ui::DataGrid& grid, const ado::Recordset& heats, ui::Asking& asking) {
    namespace pos = db::heatrow::pos;
    SpecialHeatPick pick;
    pick.selectedRows = grid.selBookmarks().count();
    // The bookmark is looked up only when exactly one row is selected. With none or several, row
    // is -1 and the count alone decides the message; a negative row for a single selection leaves
    // heatNumber empty, which is refused as not special.
    const int row = pick.selectedRows == 1 ? heats.viewRowOfBookmark(grid.selBookmarks().item(0)) : -1;
    if (row >= 0) {
        pick.heatNumber = heats.viewValue(row, pos::heatNumber).text();
        for (int s = 1; s <= db::heatrow::slotCount; ++s)
            pick.slotCodes << heats.viewValue(row, pos::slot(s)).text();
    }
    // The first entry of an ID gives its name, as every entry of one athlete carries the same.
    QHash<QString, QString> nameOfId;
    for (const arrangement::EntryRow& e : arrangement::entrySnapshot(meet::MeetData::current().entries())) {
        if (!e.id) continue;
        const QString id = vb::trim(*e.id);
        if (!nameOfId.contains(id)) nameOfId.insert(id, vb::trim(e.name.value_or(QString())));
    }
    ui::showSaved(printSpecialHeat(pick, nameOfId, asking));
}

} // namespace recordsheets
