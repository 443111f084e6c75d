#include "setup/SetupExports.h"

#include "db/TableRecords.h"
#include "db/TableUnits.h"
#include "platform/ado/Recordset.h"
#include "platform/excel/Application.h"
#include "platform/excel/Constants.h"
#include "platform/excel/Worksheet.h"
#include "platform/ui/Dialogs.h"
#include "platform/vb/Error.h"

using namespace Qt::StringLiterals;

namespace setup {

namespace {

// A new visible application with a new workbook and one named sheet in front, every row centred
// vertically. The application hands its workbook on when it goes.
struct ExportBook {
    excel::Application app;
    excel::Workbook* book = nullptr;
    excel::Worksheet* sheet = nullptr;

    explicit ExportBook(const QString& sheetName) {
        app.setVisible(true);
        book = &app.Workbooks().Add();
        sheet = &book->Worksheets().Add();
        vb::resumeNext([&] { sheet->setName(sheetName); });
        vb::resumeNext([&] { sheet->Rows().setVerticalAlignment(excel::xlCenter); });
    }

    void scaleColumn(int column, double factor) {
        vb::resumeNext([&] {
            excel::Range c = sheet->Columns(column);
            c.setColumnWidth(c.ColumnWidth() * factor);
        });
    }

    void narrowFourteenColumns() {
        for (int c = 1; c <= 14; ++c)
            scaleColumn(c, 0.6);
    }

    void set(int row, int column, const vb::Variant& value) {
        vb::resumeNext([&] { sheet->Cells(row, column).setValue(value); });
    }

    void frame(int lastRow, int lastColumn, bool outlined) {
        vb::resumeNext([&] {
            const excel::Range block = sheet->Range(sheet->Cells(1, 1), sheet->Cells(lastRow, lastColumn));
            block.Select();
            block.setHorizontalAlignment(excel::xlCenter);
            block.setVerticalAlignment(excel::xlCenter);
            block.setOrientation(0);
            block.setAddIndent(false);
            block.setShrinkToFit(false);
            excel::applyGrid(block, outlined);
        });
    }

    void hideDefaultSheets() {
        for (const QString& name : {u"sheet1"_s, u"sheet2"_s, u"sheet3"_s})
            vb::resumeNext([&] { book->Worksheets(name).setVisible(false); });
    }

    void headings(ado::Recordset& rs) {
        for (int i = 0; i < rs.fieldCount(); ++i)
            set(1, i + 1, rs.fieldName(i));
    }

    void record(ado::Recordset& rs, int row) {
        for (int i = 0; i < rs.fieldCount(); ++i)
            set(row, i + 1, rs.value(i));
    }
};

void exportTable(ado::Recordset& rs, const QString& table) {
    if (ui::Dialogs::current().msgBox(u"提示：接下来将"_s + table + u"表内容输出到EXCEL表，现在开始输出吗？"_s,
                                      ui::MsgButtons::YesNo) != ui::msg::Yes)
        return;
    ExportBook out(table + u"表"_s);
    out.narrowFourteenColumns();
    if (rs.recordCount() < 1) {
        ui::Dialogs::current().msgBox(table + u"表为空！"_s);
        return;
    }
    out.headings(rs);
    out.scaleColumn(1, 2.0);
    out.scaleColumn(2, 3.0);
    int r = 2;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        out.record(rs, r++);
    // The two empty rows under the last record belong to the framed block.
    out.frame(r + 1, rs.fieldCount(), true);
    out.hideDefaultSheets();
}

} // namespace

void exportEventsSheet(ado::Recordset& events) { exportTable(events, u"项目"_s); }

void exportUnitsSheet(ado::Recordset& units) { exportTable(units, u"单位"_s); }

void exportRecordsSheet(ado::Recordset& records) {
    ExportBook out(u"历史记录表"_s);
    out.headings(records);
    int r = 2;
    for (records.moveFirst(); !records.eof(); records.moveNext()) {
        const vb::Variant value = records.value(db::records::col::record);
        if (value.isNull() || value.text().isEmpty())
            continue;
        out.record(records, r++);
    }
    // The block reaches as far as every record would, written or not.
    out.frame(records.recordCount() + 1, records.fieldCount(), false);
    out.hideDefaultSheets();
}

void exportPasswordsSheet(ado::Recordset& units) {
    if (ui::Dialogs::current().msgBox(
            u"提示：接下来将单位表密码内容输出到EXCEL表，如果密码栏有空，请先点“确定”操作生成密码后再导出。现在开始输出吗？"_s,
            ui::MsgButtons::YesNo) != ui::msg::Yes)
        return;
    ExportBook out(u"报名密码表"_s);
    out.narrowFourteenColumns();
    if (units.recordCount() < 1) {
        ui::Dialogs::current().msgBox(u"单位表为空！"_s);
        return;
    }
    out.scaleColumn(1, 1.5);
    out.scaleColumn(2, 3.0);
    vb::resumeNext([&] { out.sheet->Columns(3).setColumnWidth(out.sheet->Columns(2).ColumnWidth() * 2); });
    int r = 1;
    for (units.moveFirst(); !units.eof(); units.moveNext()) {
        out.set(r, 2, u"单位名称"_s);
        out.set(r, 3, u"报名密码"_s);
        // Text format before the values, so a code-like name or a password such as 0530 keeps its zero.
        vb::resumeNext([&] {
            out.sheet->Range(out.sheet->Cells(r, 2), out.sheet->Cells(r + 1, 2)).setNumberFormatLocal(u"@"_s);
        });
        out.set(r + 1, 2, units.value(db::units::col::name));
        vb::resumeNext([&] { out.sheet->Cells(r + 1, 3).setNumberFormatLocal(u"@"_s); });
        out.set(r + 1, 3, units.value(db::units::col::entryPassword));
        r += 3;
    }
    out.frame(r + 1, 3, true);
    out.hideDefaultSheets();
}

} // namespace setup
