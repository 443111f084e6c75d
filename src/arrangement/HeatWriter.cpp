#include "arrangement/HeatWriter.h"

#include "platform/ado/Recordset.h"
#include "platform/ado/Transaction.h"
#include "platform/vb/Runtime.h"

namespace arrangement {

void appendHeats(ado::Recordset& heats, const std::vector<HeatRow>& rows) {
    namespace pos = db::heatrow::pos;
    ado::Transaction transaction(heats.connection());
    try {
        for (const HeatRow& h : rows) {
            heats.addNew();
            if (h.heatNumber) heats.setValue(pos::heatNumber, *h.heatNumber);
            heats.setValue(pos::event, h.event);
            heats.setValue(pos::group, h.group);
            heats.setValue(pos::round, h.round);
            for (int p = pos::slot(1); p < pos::count; ++p)
                if (const Cell& c = h.at(p)) heats.setValue(p, *c);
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

} // namespace arrangement
