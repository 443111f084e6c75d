#include "setup/SetupExports.h"

#include "db/TableRecords.h"
#include "db/TableUnits.h"
#include "platform/ado/Recordset.h"
#include "platform/excel/SheetExport.h"
#include "platform/excel/Worksheet.h"
#include "platform/ui/Asking.h"
#include "platform/vb/Error.h"

using namespace Qt::StringLiterals;

namespace setup {

namespace {

// The first fourteen columns narrowed, as every set-up table is written.
void narrowFourteenColumns(excel::SheetExport& out) {
    for (int c = 1; c <= 14; ++c)
        out.scaleColumn(c, 0.6);
}

excel::SaveOutcome exportTable(ado::Recordset& rs, const QString& table, ui::Asking& asking) {
    if (!asking.ask(u"提示：接下来将"_s + table + u"表内容输出到EXCEL表，现在开始输出吗？"_s)) return {};
    excel::RecordsetSheetChoices choices;
    choices.setupWidths = true;
    choices.whenEmpty = [&] { asking.tell(table + u"表为空！"_s); };
    // The two empty rows under the last record belong to the framed block.
    choices.extraBlockRows = 2;
    return excel::RecordsetSheetExport(rs, table + u"表"_s, choices);
}

} // namespace

excel::SaveOutcome exportEventsSheet(ado::Recordset& events, ui::Asking& asking) {
    return exportTable(events, u"项目"_s, asking);
}

excel::SaveOutcome exportUnitsSheet(ado::Recordset& units, ui::Asking& asking) {
    return exportTable(units, u"单位"_s, asking);
}

excel::SaveOutcome exportRecordsSheet(ado::Recordset& records) {
    excel::RecordsetSheetChoices choices;
    choices.takes = [](const ado::Recordset& rs) {
        const vb::Variant value = rs.value(db::records::col::record);
        return !value.isNull() && !value.text().isEmpty();
    };
    // The block reaches as far as every record would, written or not.
    choices.blockCoversEveryRecord = true;
    choices.outlined = false;
    return excel::RecordsetSheetExport(records, u"历史记录表"_s, choices);
}

excel::SaveOutcome exportPasswordsSheet(ado::Recordset& units, ui::Asking& asking) {
    if (!asking.ask(
            u"提示：接下来将单位表密码内容输出到EXCEL表，如果密码栏有空，请先点“确定”操作生成密码后再导出。现在开始输出吗？"_s))
        return {};
    excel::SheetExport out(u"报名密码表"_s);
    out.setHeadingRows(0); // each unit's slip carries its own heading
    narrowFourteenColumns(out);
    if (units.recordCount() < 1) {
        asking.tell(u"单位表为空！"_s);
        return {};
    }
    out.scaleColumn(1, 1.5);
    out.scaleColumn(2, 3.0);
    excel::Worksheet& sheet = out.sheet();
    // The widths and text formats below are the look of the slips: every value is written whatever they do,
    // and a code or password with a leading zero stays text in any cell.
    vb::resumeNext([&] { sheet.Columns(3).setColumnWidth(sheet.Columns(2).ColumnWidth() * 2); });
    int r = 1;
    for (units.moveFirst(); !units.eof(); units.moveNext()) {
        out.set(r, 2, u"单位名称"_s);
        out.set(r, 3, u"报名密码"_s);
        // Text format before the values, so a code-like name or a password such as 0530 keeps its zero.
        vb::resumeNext(
            [&] { sheet.Range(sheet.Cells(r, 2), sheet.Cells(r + 1, 2)).setNumberFormatLocal(u"@"_s); });
        out.set(r + 1, 2, units.value(db::units::col::name));
        vb::resumeNext([&] { sheet.Cells(r + 1, 3).setNumberFormatLocal(u"@"_s); });
        out.set(r + 1, 3, units.value(db::units::col::entryPassword));
        r += 3;
    }
    out.frame(r + 1, 3, true);
    out.hideDefaultSheets();
    return out.save();
}

} // namespace setup
