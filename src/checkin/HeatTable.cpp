#include "checkin/HeatTable.h"

#include "meet/EntryRow.h"
#include "platform/ado/Transaction.h"
#include "platform/vb/Error.h"
#include "platform/vb/Runtime.h"

namespace checkin {

std::vector<TableHeat> readHeatTable(const ado::Recordset& heats) {
    namespace pos = db::heatrow::pos;
    std::vector<TableHeat> out;
    out.reserve(static_cast<size_t>(heats.recordCount()));
    for (int r = 0; r < heats.recordCount(); ++r) {
        TableHeat t;
        t.bookmark = heats.viewBookmark(r);
        t.heat.heatNumber = meet::cellOf(heats.viewValue(r, pos::heatNumber));
        t.heat.event = heats.viewValue(r, pos::event).text();
        t.heat.group = heats.viewValue(r, pos::group).text();
        t.heat.round = heats.viewValue(r, pos::round).text();
        for (int p = pos::slot(1); p < pos::count; ++p)
            t.heat.at(p) = meet::cellOf(heats.viewValue(r, p));
        out.push_back(std::move(t));
    }
    return out;
}

void writeLaneCells(ado::Recordset& heats, const std::vector<TableHeat>& rows) {
    namespace pos = db::heatrow::pos;
    ado::Transaction transaction(heats.connection());
    try {
        for (const TableHeat& t : rows) {
            heats.setBookmark(t.bookmark);
            for (int s = 1; s <= db::heatrow::slotCount; ++s) {
                const arrangement::Cell& c = t.heat.slot(s);
                heats.setValue(pos::slot(s), c ? vb::Variant(*c) : vb::Variant::null());
            }
            heats.update();
        }
        transaction.commit();
    } catch (const vb::Error&) {
        // The row being written when it failed was never stored; the transaction takes back the others.
        // The error goes on to the user; a cancel that fails too takes nothing more away.
        if (heats.editMode() != ado::EditMode::None) vb::resumeNext([&] { heats.cancelUpdate(); });
        throw;
    }
}

} // namespace checkin
