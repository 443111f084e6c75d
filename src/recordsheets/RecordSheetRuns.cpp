#include "recordsheets/RecordSheetRuns.h"

#include "db/TableAthletes.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/RecordsetFilters.h"
#include "platform/excel/Application.h"
#include "platform/excel/SheetExport.h"
#include "platform/ui/Asking.h"
#include "platform/vb/Runtime.h"
#include "recordsheets/RecordSheet.h"

using namespace Qt::StringLiterals;

namespace recordsheets {

namespace {

namespace col = db::athletes::col;

// The athletes of the filtered recordset in its order, n slots: entries without a 姓名 are passed over,
// so the slots after the last named entry stay empty.
std::vector<SheetSlot> slotsOf(const ado::Recordset& entries, int n, SheetRun run) {
    const int id = entries.fieldIndex(col::id);
    const int name = entries.fieldIndex(col::name);
    const int unit = entries.fieldIndex(col::unit);
    std::vector<SheetSlot> slots(static_cast<std::size_t>(n));
    int k = 0;
    for (int r = 0; r < entries.recordCount() && k < n; ++r) {
        const vb::Variant nameValue = entries.viewValue(r, name);
        if (nameValue.isNull()) continue;
        SheetSlot& s = slots[static_cast<std::size_t>(k++)];
        const vb::Variant idValue = entries.viewValue(r, id);
        s.id = fitId(idValue.text(), idValue.isNull());
        s.name = fitName(nameValue.text());
        const vb::Variant unitValue = entries.viewValue(r, unit);
        // The high-jump sheet shows the unit trimmed, the six-attempt sheet as stored.
        if (run == SheetRun::HighJump) s.unit = vb::trim(unitValue.text());
        if (run == SheetRun::SixAttempt) s.unit = unitValue.text();
    }
    return slots;
}

// False when the sheet was not written whole.
bool writeSheet(excel::Worksheet& sheet, const QString& event, const QString& group, SheetRun run,
                const std::vector<SheetSlot>& slots) {
    const int n = static_cast<int>(slots.size());
    switch (run) {
    case SheetRun::All:
        return isHighJumpKind(event) ? FillHighJumpSheet(sheet, event, group, slots)
                                     : FillSixAttemptSheet(sheet, event, group, slots);
    case SheetRun::HighJump:
        return writeRecordSheet(sheet, highJumpWithUnit(n), RowFour{group, event}, slots);
    case SheetRun::SixAttempt:
        return writeRecordSheet(sheet, sixAttemptWithUnit(n), RowFour{group, event}, slots);
    }
    return false;
}

} // namespace

QString emptyGroupMessage(const QString& event, const QString& group) {
    return u"提示：报名表内无 "_s + event + u' ' + group + u" 项目分组的运动员。"_s;
}

excel::SaveOutcome writeRecordSheets(const FieldGrid& grid, ado::Recordset& entries, SheetRun run,
                                     ui::Asking& asking, const std::function<void()>& eachRow) {
    excel::Application xl;
    xl.setVisible(true);
    excel::Workbook& book = xl.Workbooks().Add();
    // The entries as they stand now, not as the grid was filled: a group emptied since gets its message.
    entries.requery();
    // Sorted once: each cell's filter then shows its athletes in name order.
    if (run == SheetRun::All && entries.sort() != col::name) entries.setSort(col::name);
    QStringList incomplete;
    for (int r = 1; r < grid.rows(); ++r) {
        if (eachRow) eachRow();
        const QString event = vb::trim(grid.text(r, 0));
        if (event.isEmpty()) continue;
        for (int c = 1; c < grid.cols(); ++c) {
            const QString group = vb::trim(grid.text(0, c));
            if (vb::trim(grid.text(r, c)).isEmpty()) continue;
            ado::FilterOn2(entries, col::event, event, col::group, group);
            const int n = entries.recordCount();
            if (n == 0) {
                asking.tell(emptyGroupMessage(event, group));
                continue;
            }
            if (run == SheetRun::HighJump && !isHighJumpKind(event)) continue;
            if (run == SheetRun::SixAttempt && isHighJumpKind(event)) continue;
            const std::vector<SheetSlot> slots = slotsOf(entries, n, run);
            excel::Worksheet* sheet = addNamedSheet(book, event + group);
            if (!sheet || !writeSheet(*sheet, event, group, run, slots)) incomplete << event + group;
        }
    }
    excel::hideDefaultSheets(book);
    excel::SaveOutcome saved = xl.save();
    if (!incomplete.isEmpty()) saved.skipped = incompleteSheetsMessage(incomplete);
    return saved;
}

} // namespace recordsheets
