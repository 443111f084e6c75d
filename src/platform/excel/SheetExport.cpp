#include "platform/excel/SheetExport.h"

#include "platform/ado/Recordset.h"
#include "platform/excel/Constants.h"
#include "platform/excel/Worksheet.h"
#include "platform/vb/Error.h"

using namespace Qt::StringLiterals;

namespace excel {

SheetExport::SheetExport(const QString& sheetName) {
    m_app.setVisible(true);
    m_book = &m_app.Workbooks().Add();
    m_sheet = &m_book->Worksheets().Add();
    vb::resumeNext([&] { m_sheet->setName(sheetName); });
    vb::resumeNext([&] { m_sheet->Rows().setVerticalAlignment(xlCenter); });
}

void SheetExport::scaleColumn(int column, double factor) {
    vb::resumeNext([&] {
        const Range c = m_sheet->Columns(column);
        c.setColumnWidth(c.ColumnWidth() * factor);
    });
}

void SheetExport::set(int row, int column, const vb::Variant& value) {
    vb::resumeNext([&] { m_sheet->Cells(row, column).setValue(value); });
}

void SheetExport::headings(const ado::Recordset& rs) {
    for (int i = 0; i < rs.fieldCount(); ++i)
        set(1, i + 1, rs.fieldName(i));
}

void SheetExport::record(const ado::Recordset& rs, int row) {
    for (int i = 0; i < rs.fieldCount(); ++i)
        set(row, i + 1, rs.value(i));
}

void SheetExport::viewRecord(const ado::Recordset& rs, int viewRow, int row) {
    for (int i = 0; i < rs.fieldCount(); ++i)
        set(row, i + 1, rs.viewValue(viewRow, i));
}

int SheetExport::records(ado::Recordset& rs) {
    int row = 2;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        record(rs, row++);
    return row;
}

void SheetExport::frame(int lastRow, int lastColumn, bool outlined, bool leftAligned) {
    vb::resumeNext([&] {
        const Range block = m_sheet->Range(m_sheet->Cells(1, 1), m_sheet->Cells(lastRow, lastColumn));
        block.Select();
        centredGrid(block, outlined);
        if (leftAligned) block.setHorizontalAlignment(xlLeft);
    });
}

void hideDefaultSheets(Workbook& book) {
    for (const QString& name : {u"sheet1"_s, u"sheet2"_s, u"sheet3"_s})
        vb::resumeNext([&] { book.Worksheets(name).setVisible(false); });
}

void SheetExport::hideDefaultSheets() {
    excel::hideDefaultSheets(*m_book);
}

} // namespace excel
