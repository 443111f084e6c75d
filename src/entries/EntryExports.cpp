#include "entries/EntryExports.h"

#include "db/TableAthletes.h"
#include "platform/ado/Recordset.h"
#include "platform/excel/PrintLayout.h"
#include "platform/excel/SheetExport.h"
#include "platform/excel/Worksheet.h"
#include "platform/ui/Asking.h"
#include "platform/vb/Runtime.h"

using namespace Qt::StringLiterals;

namespace entries {

namespace {

namespace col = db::athletes::col;
constexpr int entryColumns = 6;

} // namespace

void writeEntryList(excel::Worksheet& sheet, ado::Recordset& athletes) {
    for (int c = 1; c <= entryColumns; ++c)
        sheet.Cells(1, c).setValue(vb::Variant(athletes.fieldName(c - 1)));
    const int n = athletes.recordCount();
    for (int r = 0; r < n; ++r)
        for (int c = 1; c <= entryColumns; ++c)
            sheet.Cells(r + 2, c).setValue(athletes.viewValue(r, c - 1));

    // Thin inner lines and a medium frame.
    excel::centredGrid(sheet.Range(sheet.Cells(1, 1), sheet.Cells(n + 1, entryColumns)), true);
}

void writeCodeList(excel::Worksheet& sheet, ado::Recordset& athletes) {
    for (int c = 1; c <= 7; ++c) {
        const excel::Range column = sheet.Columns(c);
        column.setColumnWidth(column.ColumnWidth() * 1.5);
    }
    int r = 2;
    sheet.Cells(r, 2).setValue(vb::Variant(u"运动员编码表"_s));

    const int unitCol = athletes.fieldIndex(col::unit);
    const int nameCol = athletes.fieldIndex(col::name);
    const int sexCol = athletes.fieldIndex(col::sex);
    const int idCol = athletes.fieldIndex(col::id);
    QString lastUnit;
    QString lastName;
    bool inUnit = false;
    int k = 1;
    int c = 1;
    for (int row = 0; row < athletes.recordCount(); ++row) {
        const vb::Variant unit = athletes.viewValue(row, unitCol);
        const QString unitText = vb::trim(unit.text());
        if (!unit.isMissing() && !unitText.isEmpty() && unitText != lastUnit) {
            r += 3;
            sheet.Cells(r, 1).setValue(vb::Variant(u"单位："_s + unitText));
            k = 1;
            c = 1;
            r += 2;
            inUnit = true;
            // A namesake opening the next unit is another athlete: he must not be taken for the last one.
            lastName.clear();
            lastUnit = unitText;
        }
        if (!inUnit) continue;
        const vb::Variant name = athletes.viewValue(row, nameCol);
        const QString nameText = vb::trim(name.text());
        if (name.isMissing() || nameText == lastName) continue;
        const excel::Range idCell = sheet.Cells(r, c);
        idCell.setNumberFormat(u"@"_s);
        idCell.setValue(athletes.viewValue(row, idCol));
        const excel::Range nameCell = sheet.Cells(r + 1, c);
        if (athletes.viewValue(row, sexCol).text().contains(u'女'))
            nameCell.setValue(vb::Variant(nameText + u"/女"_s));
        else
            nameCell.setValue(name);
        lastName = nameText;
        ++k;
        if (c == 6) r += 3;
        c = k % 6 == 0 ? 6 : k % 6;
    }
    // Each unit's block carries its own heading.
    excel::fitTableToPageWidth(sheet);
}

excel::SaveOutcome exportEntryList(ado::Recordset& athletes, ui::Asking& asking) {
    if (athletes.recordCount() == 0) {
        asking.tell(u"报名表为空！"_s);
        return {};
    }
    const bool byUnit = asking.ask(u"按单位排序吗？点“是”按单位排序，“否”则按项目排序。"_s);
    // The chosen order is the workbook's; the shared recordset keeps its own.
    const std::unique_ptr<ado::Recordset> ordered = athletes.clone();
    ordered->setSort(byUnit ? col::unit : col::event);
    excel::SheetExport out(u"报名表"_s);
    writeEntryList(out.sheet(), *ordered);
    out.hideDefaultSheets();
    return out.save();
}

excel::SaveOutcome exportCodeList(ado::Recordset& athletes, ui::Asking& asking) {
    if (athletes.recordCount() == 0) {
        asking.tell(u"运动员表为空！"_s);
        return {};
    }
    athletes.setSort(u"单位,姓名"_s);
    excel::SheetExport out(u"编码表"_s);
    writeCodeList(out.sheet(), athletes);
    out.hideDefaultSheets();
    athletes.moveLast();
    athletes.moveNext();
    return out.save();
}

} // namespace entries
