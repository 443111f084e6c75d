#include "entries/EntryExports.h"

#include "db/TableAthletes.h"
#include "meet/Pupils.h"
#include "platform/ado/Recordset.h"
#include "platform/excel/PrintLayout.h"
#include "platform/excel/SheetExport.h"
#include "platform/excel/Worksheet.h"
#include "platform/ui/Asking.h"
#include "platform/vb/Runtime.h"

#include <QSet>
#include <QStringList>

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

    const std::vector<meet::EntryRow> rows = meet::entryRows(athletes);
    const std::vector<meet::RowPupil> pupils = meet::pupilsOf(rows);
    const meet::RowsByPupil byPupil = meet::rowsByPupil(pupils);
    // A row whose pupil nobody can say (no sex, beside a boy and a girl of its name) is written with its own
    // code, unless a pupil of its unit and name is written with that code already: its code is not lost.
    using Written = QStringList; // unit, name, trimmed ID
    QSet<Written> written;
    for (int p = 0; p < int(byPupil.count()); ++p) {
        const std::size_t first = byPupil.rowsOf(p).front();
        written.insert(
            {pupils[first].pupil.unit, pupils[first].pupil.name, meet::trimmedText(rows[first].id)});
    }

    // Each pupil once, at his first row: a boy and a girl of one name, or namesakes of two units, are two
    // athletes with two codes. A row that is nobody's, once for each code nobody else is written with.
    const auto writtenHere = [&](std::size_t row) {
        if (const int pupil = byPupil.pupilOf[row]; pupil != meet::RowsByPupil::nobody)
            return byPupil.rowsOf(pupil).front() == row;
        if (pupils[row].pupil.name.isEmpty()) return false;
        const Written key{pupils[row].pupil.unit, pupils[row].pupil.name, meet::trimmedText(rows[row].id)};
        if (written.contains(key)) return false;
        written.insert(key);
        return true;
    };

    const int nameCol = athletes.fieldIndex(col::name);
    const int idCol = athletes.fieldIndex(col::id);
    QString lastUnit;
    int k = 1;
    int c = 1;
    for (std::size_t row = 0; row < rows.size(); ++row) {
        const meet::RowPupil& who = pupils[row];
        // Athletes without a unit have no place on the sheet.
        if (who.pupil.unit.isEmpty()) continue;
        if (who.pupil.unit != lastUnit) {
            r += 3;
            sheet.Cells(r, 1).setValue(vb::Variant(u"单位："_s + who.pupil.unit));
            k = 1;
            c = 1;
            r += 2;
            lastUnit = who.pupil.unit;
        }
        if (!writtenHere(row)) continue;
        const excel::Range idCell = sheet.Cells(r, c);
        idCell.setNumberFormat(u"@"_s);
        idCell.setValue(athletes.viewValue(int(row), idCol));
        const excel::Range nameCell = sheet.Cells(r + 1, c);
        if (who.pupil.sex == meet::Sex::Female)
            nameCell.setValue(vb::Variant(meet::trimmedText(rows[row].name) + u"/女"_s));
        else
            nameCell.setValue(athletes.viewValue(int(row), nameCol));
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
