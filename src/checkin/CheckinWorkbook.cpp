#include "checkin/CheckinWorkbook.h"

#include "db/TableHeatRows.h"
#include "platform/ado/Recordset.h"
#include "platform/excel/Application.h"
#include "platform/excel/Constants.h"
#include "platform/excel/PrintLayout.h"
#include "platform/excel/Workbook.h"
#include "platform/vb/Error.h"
#include "platform/vb/Runtime.h"
#include "platform/vb/SkippedSteps.h"

using namespace Qt::StringLiterals;

namespace checkin {

namespace {

namespace pos = db::heatrow::pos;

constexpr int formColumns = 9;
constexpr int blankForms = 12;

excel::Worksheet* addSheet(excel::Workbook& book, const QString& name, vb::SkippedSteps& skipped) {
    excel::Worksheet* sheet = nullptr;
    if (!skipped.run(name, [&] { sheet = &book.Worksheets().Add(); })) return nullptr;
    // The workbook's own names, which it takes; a refused one would leave the sheet its own and its content.
    vb::resumeNext([&] { sheet->setName(name); });
    // Only the look of the rows.
    vb::resumeNext([&] { sheet->Rows().setVerticalAlignment(excel::xlCenter); });
    return sheet;
}

// A cell the workbook refuses (a text beyond what a cell holds) is left empty and named to the user; the
// name is made only then, not for each of the tens of thousands of cells written.
void set(excel::Worksheet& sheet, int row, int column, const vb::Variant& value, vb::SkippedSteps& skipped) {
    try {
        sheet.Cells(row, column).setValue(value);
    } catch (const vb::Error& e) {
        skipped.note(sheet.Name() + u" 第 %1 行第 %2 列"_s.arg(row).arg(column), e);
    }
}

// Selects the block and frames it, so each sheet ends with its last framed block selected. Only the look
// of the cells written.
void frame(excel::Worksheet& sheet, int top, int left, int bottom, int right) {
    vb::resumeNext([&] {
        const excel::Range block = sheet.Range(sheet.Cells(top, left), sheet.Cells(bottom, right));
        block.Select();
        excel::CentredGridFormat(block);
    });
}

// One check-in form from its head row: the labels, the lane numbers and the lines. Returns the form's
// last row.
int writeForm(excel::Worksheet& sheet, int head, vb::SkippedSteps& skipped) {
    set(sheet, head, 1, u"序号："_s, skipped);
    set(sheet, head, 3, u"项目："_s, skipped);
    set(sheet, head, 5, u"分组："_s, skipped);
    set(sheet, head, 7, u"属性："_s, skipped);
    set(sheet, head + 1, 1, u"道次"_s, skipped);
    for (int lane = 1; lane <= db::heatrow::laneCount; ++lane)
        set(sheet, head + 1, lane + 1, u' ' + QString::number(lane), skipped);
    const QString labels[] = {u"姓名"_s, u"单位"_s, u"编码"_s, u"成绩"_s, u"名次"_s, u"分数"_s};
    int row = head + 1;
    for (const QString& label : labels)
        set(sheet, ++row, 1, label, skipped);
    frame(sheet, head + 1, 1, row, formColumns);
    return row;
}

// A long name (seven or eight characters are common) shrinks into its cell instead of being cut at both
// sides by the cells beside it. Only the look of the cells.
void shrinkToFit(excel::Worksheet& sheet, int top, int left, int bottom, int right) {
    vb::resumeNext(
        [&] { sheet.Range(sheet.Cells(top, left), sheet.Cells(bottom, right)).setShrinkToFit(true); });
}

void writeSummary(excel::Worksheet& sheet, const StoredHeats& heats, vb::SkippedSteps& skipped) {
    const int columns = static_cast<int>(heats.columns.size());
    for (int c = 1; c <= columns; ++c)
        set(sheet, 1, c, heats.columns[c - 1], skipped);
    int row = 2;
    for (const std::vector<vb::Variant>& heat : heats.rows) {
        for (int c = 1; c <= columns && c <= static_cast<int>(heat.size()); ++c)
            set(sheet, row, c, heat[static_cast<std::size_t>(c - 1)], skipped);
        ++row;
    }
    frame(sheet, 1, 1, row - 1, columns);
    if (row > 2 && columns > pos::name(db::heatrow::laneCount))
        shrinkToFit(sheet, 2, pos::name(1) + 1, row - 1, pos::name(db::heatrow::laneCount) + 1);
    excel::fitTableToPageWidth(sheet, 1);
}

// A form is handed to the officials of one heat: never cut across two pages.
void fitForms(excel::Worksheet& sheet, const std::vector<excel::RowBlock>& forms) {
    excel::fitTableToPageWidth(sheet);
    excel::keepBlocksOnOnePage(sheet, forms);
}

void writeBlankForms(excel::Worksheet& sheet, vb::SkippedSteps& skipped) {
    std::vector<excel::RowBlock> forms;
    int head = 2;
    for (int b = 1; b <= blankForms; ++b) {
        const int last = writeForm(sheet, head, skipped);
        forms.push_back({head, last});
        head = last + 2;
    }
    fitForms(sheet, forms);
}

void writeHeatForms(excel::Worksheet& sheet, const StoredHeats& heats, vb::SkippedSteps& skipped) {
    std::vector<excel::RowBlock> forms;
    int head = 2;
    for (const std::vector<vb::Variant>& heat : heats.rows) {
        auto at = [&](int position) {
            return position < static_cast<int>(heat.size())
                       ? vb::trim(heat[static_cast<std::size_t>(position)])
                       : vb::Variant();
        };
        const int last = writeForm(sheet, head, skipped);
        set(sheet, head, 2, at(pos::heatNumber), skipped);
        set(sheet, head, 4, at(pos::event), skipped);
        set(sheet, head, 6, at(pos::group), skipped);
        set(sheet, head, 8, at(pos::round), skipped);
        // A special heat's IDs fill the same three rows, eight to a row, as its slots are stored.
        for (int lane = 1; lane <= db::heatrow::laneCount; ++lane) {
            set(sheet, head + 2, lane + 1, at(pos::name(lane)), skipped);
            set(sheet, head + 3, lane + 1, at(pos::unit(lane)), skipped);
            set(sheet, head + 4, lane + 1, at(pos::code(lane)), skipped);
        }
        // A long name (seven or eight characters are common) shrinks into its cell; a class's full name, a
        // unit's or a relay team's, wraps onto the lines it needs. Only the look of the cells.
        vb::resumeNext([&] { excel::keepTextsWhole(sheet, {head + 2, 2, head + 3, formColumns}); });
        forms.push_back({head, last});
        head = last + 3;
    }
    fitForms(sheet, forms);
}

} // namespace

StoredHeats storedHeatsOf(ado::Recordset& heats) {
    StoredHeats table;
    for (int i = 0; i < heats.fieldCount(); ++i)
        table.columns << heats.fieldName(i);
    for (heats.moveFirst(); !heats.eof(); heats.moveNext()) {
        std::vector<vb::Variant> row;
        row.reserve(static_cast<std::size_t>(heats.fieldCount()));
        for (int i = 0; i < heats.fieldCount(); ++i)
            row.push_back(heats.value(i));
        table.rows.push_back(std::move(row));
    }
    return table;
}

QString writeCheckinWorkbook(excel::Workbook& book, const StoredHeats& heats) {
    vb::SkippedSteps skipped;
    if (excel::Worksheet* summary = addSheet(book, u"初赛检录总表"_s, skipped))
        writeSummary(*summary, heats, skipped);
    // Hidden as soon as the first sheet is written, so the user never looks at an empty default sheet. One
    // the workbook lacks, or would have to show as its last visible sheet, stays: it hides nothing written.
    for (const QString& name : {u"sheet1"_s, u"sheet2"_s, u"sheet3"_s})
        vb::resumeNext([&] { book.Worksheets(name).setVisible(false); });
    excel::Worksheet* blank = addSheet(book, u"空白检录表"_s, skipped);
    if (!heats.rows.empty()) {
        if (blank) writeBlankForms(*blank, skipped);
        if (excel::Worksheet* forms = addSheet(book, u"小组检录表"_s, skipped))
            writeHeatForms(*forms, heats, skipped);
    }
    return skipped.isEmpty() ? QString() : skipped.report(u"检录表的以下内容未能写入："_s);
}

excel::SaveOutcome exportCheckinWorkbook(ado::Recordset& heats) {
    const StoredHeats table = storedHeatsOf(heats);
    excel::Application xl;
    xl.setVisible(true);
    const QString missing = writeCheckinWorkbook(xl.Workbooks().Add(), table);
    excel::SaveOutcome saved = xl.save();
    saved.skipped = missing;
    return saved;
}

} // namespace checkin
