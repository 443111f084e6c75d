#include "checkin/CheckinWorkbook.h"

#include "db/TableHeatRows.h"
#include "platform/ado/Recordset.h"
#include "platform/excel/Application.h"
#include "platform/excel/Constants.h"
#include "platform/excel/Workbook.h"
#include "platform/vb/Error.h"
#include "platform/vb/Runtime.h"

using namespace Qt::StringLiterals;

namespace checkin {

namespace {

namespace pos = db::heatrow::pos;

constexpr int formColumns = 9;
constexpr int blankForms = 12;

excel::Worksheet* addSheet(excel::Workbook& book, const QString& name) {
    excel::Worksheet* sheet = nullptr;
    vb::resumeNext([&] { sheet = &book.Worksheets().Add(); });
    if (!sheet) return nullptr;
    vb::resumeNext([&] { sheet->setName(name); });
    vb::resumeNext([&] { sheet->Rows().setVerticalAlignment(excel::xlCenter); });
    return sheet;
}

void set(excel::Worksheet& sheet, int row, int column, const vb::Variant& value) {
    vb::resumeNext([&] { sheet.Cells(row, column).setValue(value); });
}

// Selects the block and frames it, so each sheet ends with its last framed block selected.
void frame(excel::Worksheet& sheet, int top, int left, int bottom, int right) {
    vb::resumeNext([&] {
        const excel::Range block = sheet.Range(sheet.Cells(top, left), sheet.Cells(bottom, right));
        block.Select();
        excel::CentredGridFormat(block);
    });
}

// One check-in form from its head row: the labels, the lane numbers and the lines. Returns the form's
// last row.
int writeForm(excel::Worksheet& sheet, int head) {
    set(sheet, head, 1, u"序号："_s);
    set(sheet, head, 3, u"项目："_s);
    set(sheet, head, 5, u"分组："_s);
    set(sheet, head, 7, u"属性："_s);
    set(sheet, head + 1, 1, u"道次"_s);
    for (int lane = 1; lane <= db::heatrow::laneCount; ++lane)
        set(sheet, head + 1, lane + 1, u' ' + QString::number(lane));
    const QString labels[] = {u"姓名"_s, u"单位"_s, u"编码"_s, u"成绩"_s, u"名次"_s, u"分数"_s};
    int row = head + 1;
    for (const QString& label : labels)
        set(sheet, ++row, 1, label);
    frame(sheet, head + 1, 1, row, formColumns);
    return row;
}

void writeSummary(excel::Worksheet& sheet, const StoredHeats& heats) {
    const int columns = static_cast<int>(heats.columns.size());
    for (int c = 1; c <= columns; ++c)
        set(sheet, 1, c, heats.columns[c - 1]);
    int row = 2;
    for (const std::vector<vb::Variant>& heat : heats.rows) {
        for (int c = 1; c <= columns && c <= static_cast<int>(heat.size()); ++c)
            set(sheet, row, c, heat[static_cast<std::size_t>(c - 1)]);
        ++row;
    }
    frame(sheet, 1, 1, row - 1, columns);
}

void writeBlankForms(excel::Worksheet& sheet) {
    int head = 2;
    for (int b = 1; b <= blankForms; ++b)
        head = writeForm(sheet, head) + 2;
}

void writeHeatForms(excel::Worksheet& sheet, const StoredHeats& heats) {
    int head = 2;
    for (const std::vector<vb::Variant>& heat : heats.rows) {
        auto at = [&](int position) {
            return position < static_cast<int>(heat.size())
                       ? vb::trim(heat[static_cast<std::size_t>(position)])
                       : vb::Variant();
        };
        const int last = writeForm(sheet, head);
        set(sheet, head, 2, at(pos::heatNumber));
        set(sheet, head, 4, at(pos::event));
        set(sheet, head, 6, at(pos::group));
        set(sheet, head, 8, at(pos::round));
        // A special heat's IDs fill the same three rows, eight to a row, as its slots are stored.
        for (int lane = 1; lane <= db::heatrow::laneCount; ++lane) {
            set(sheet, head + 2, lane + 1, at(pos::name(lane)));
            set(sheet, head + 3, lane + 1, at(pos::unit(lane)));
            set(sheet, head + 4, lane + 1, at(pos::code(lane)));
        }
        head = last + 3;
    }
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

void writeCheckinWorkbook(excel::Workbook& book, const StoredHeats& heats) {
    if (excel::Worksheet* summary = addSheet(book, u"初赛检录总表"_s)) writeSummary(*summary, heats);
    // Hidden as soon as the first sheet is written, so the user never looks at an empty default sheet.
    for (const QString& name : {u"sheet1"_s, u"sheet2"_s, u"sheet3"_s})
        vb::resumeNext([&] { book.Worksheets(name).setVisible(false); });
    excel::Worksheet* blank = addSheet(book, u"空白检录表"_s);
    if (heats.rows.empty()) return;
    if (blank) writeBlankForms(*blank);
    if (excel::Worksheet* forms = addSheet(book, u"小组检录表"_s)) writeHeatForms(*forms, heats);
}

void exportCheckinWorkbook(ado::Recordset& heats) {
    const StoredHeats table = storedHeatsOf(heats);
    excel::Application xl;
    xl.setVisible(true);
    writeCheckinWorkbook(xl.Workbooks().Add(), table);
}

} // namespace checkin
