#include "platform/excel/SheetExport.h"

#include "platform/ado/Recordset.h"
#include "platform/excel/Constants.h"
#include "platform/excel/PrintLayout.h"
#include "platform/excel/Worksheet.h"
#include "platform/vb/Error.h"

#include <algorithm>
#include <map>

using namespace Qt::StringLiterals;

namespace excel {

SheetExport::SheetExport(const QString& sheetName, bool centredAcross) {
    m_app.setVisible(true);
    m_book = &m_app.Workbooks().Add();
    m_sheet = &m_book->Worksheets().Add();
    // A name the workbook refuses leaves the sheet its own, with the whole table on it.
    vb::resumeNext([&] { m_sheet->setName(sheetName); });
    // Only the look of the rows.
    vb::resumeNext([&] {
        if (centredAcross)
            m_sheet->Rows().setHorizontalAlignment(xlCenter);
        else
            m_sheet->Rows().setVerticalAlignment(xlCenter);
    });
}

SaveOutcome SheetExport::save() {
    // Fitted once everything is written, so the whole table is measured. A sheet that could not be fitted
    // still reaches the user, printing as the spreadsheet's default.
    vb::resumeNext([&] {
        if (m_sheet->pageSetup() == PageSetup{}) fitTableToPageWidth(*m_sheet, m_headingRows);
    });
    // Named while the sheet is still at hand: the host takes the workbook.
    const QString skipped =
        m_skipped.isEmpty() ? QString()
                            : m_skipped.report(u"工作表“"_s + m_sheet->Name() + u"”的以下单元格未能写入："_s);
    m_book = nullptr;
    m_sheet = nullptr;
    SaveOutcome saved = m_app.save();
    saved.skipped = skipped;
    return saved;
}

void SheetExport::scaleColumn(int column, double factor) {
    // Only the look of the column: a width the workbook refuses leaves the one it had.
    vb::resumeNext([&] {
        const Range c = m_sheet->Columns(column);
        c.setColumnWidth(c.ColumnWidth() * factor);
    });
}

void SheetExport::set(int row, int column, const vb::Variant& value) {
    // A value the workbook refuses (a text beyond what a cell holds, a number beyond every number) leaves
    // the cell empty and the rest is written; the user is told which cells.
    m_skipped.run(u"第 %1 行第 %2 列"_s.arg(row).arg(column),
                  [&] { m_sheet->Cells(row, column).setValue(value); });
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
    // Only the look of the block written.
    vb::resumeNext([&] {
        const Range block = m_sheet->Range(m_sheet->Cells(1, 1), m_sheet->Cells(lastRow, lastColumn));
        block.Select();
        centredGrid(block, outlined);
        if (leftAligned) block.setHorizontalAlignment(xlLeft);
    });
}

void SheetExport::widenToText(int lastRow, int lastColumn) {
    // Only the look of the columns: a width the workbook refuses leaves the one it had.
    vb::resumeNext([&] {
        std::map<int, double> wanted;
        m_sheet->forEachCell([&](int row, int column, const vb::Variant& value, const CellFormat& format) {
            if (row > lastRow || column > lastColumn || value.isMissing() || format[Prop::WrapText] ||
                m_sheet->mergeAt(row, column))
                return;
            const double width = columnWidthToShow(value.text(), format[Prop::FontSize] / 100.0);
            wanted[column] = std::max(wanted[column], width);
        });
        for (const auto& [column, width] : wanted)
            if (width > m_sheet->columnWidth(column)) m_sheet->Columns(column).setColumnWidth(width);
    });
}

void hideDefaultSheets(Workbook& book) {
    // One the workbook lacks, or would have to show as its last visible sheet, stays: it hides nothing
    // written.
    for (const QString& name : {u"sheet1"_s, u"sheet2"_s, u"sheet3"_s})
        vb::resumeNext([&] { book.Worksheets(name).setVisible(false); });
}

void SheetExport::hideDefaultSheets() {
    excel::hideDefaultSheets(*m_book);
}

SaveOutcome RecordsetSheetExport(ado::Recordset& source, const QString& sheetName,
                                 const RecordsetSheetChoices& choices) {
    SheetExport out(sheetName, choices.centredAcross);
    if (choices.setupWidths)
        for (int c = 1; c <= 14; ++c)
            out.scaleColumn(c, 0.6);
    if (choices.whenEmpty && source.recordCount() < 1) {
        choices.whenEmpty();
        return out.save();
    }
    out.headings(source);
    if (choices.setupWidths) {
        out.scaleColumn(1, 2.0);
        out.scaleColumn(2, 3.0);
    }
    // Rows are counted in full: a source beyond 32,766 records is written whole.
    int row = 2;
    for (source.moveFirst(); !source.eof(); source.moveNext()) {
        if (choices.firstRows && row >= *choices.firstRows + 2) break;
        if (choices.takes && !choices.takes(source)) continue;
        out.record(source, row++);
    }
    // Only where the source's cursor stands: past its last record, as a whole walk leaves it.
    if (!source.eof())
        vb::resumeNext([&] {
            source.moveLast();
            source.moveNext();
        });
    const int lastRow =
        choices.blockCoversEveryRecord ? source.recordCount() + 1 : row - 1 + choices.extraBlockRows;
    out.frame(lastRow, source.fieldCount(), choices.outlined);
    out.hideDefaultSheets();
    return out.save();
}

} // namespace excel
