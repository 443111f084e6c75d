#pragma once

// A table written for the user into a new workbook: the spreadsheet application started visible, a new
// workbook with one sheet of the given name in front, every row of it centred vertically. The column
// names of a recordset go in row 1 and its rows under them; the written block is centred and framed; the
// three default sheets are hidden. Each step skips its own failure, as the exports skip failing
// statements, and the cells a value could not be written into are noted. save() gives the sheet the page
// setup of a table fitted to the page width with its row 1 on every page (unless the writer gave it
// another), hands the workbook on and answers what became of it, the noted cells included; the window
// shows that. An export released unsaved discards its workbook.
//
//   excel::SheetExport out(u"单位表"_s);
//   out.headings(units);
//   const int end = out.records(units);
//   out.frame(end - 1, units.fieldCount(), true);
//   out.hideDefaultSheets();
//   return out.save();

#include "platform/excel/Application.h"
#include "platform/vb/SkippedSteps.h"
#include "platform/vb/Variant.h"

#include <QString>

#include <functional>
#include <optional>

namespace ado {
class Recordset;
}

namespace excel {

// Hides the sheets "sheet1" to "sheet3" (any letter case), each on its own: a missing one, or the last
// visible sheet, stays as it is.
void hideDefaultSheets(Workbook& book);

class SheetExport {
public:
    // `centredAcross`: every row of the sheet centred horizontally instead of vertically.
    explicit SheetExport(const QString& sheetName, bool centredAcross = false);
    SheetExport(const SheetExport&) = delete;
    SheetExport& operator=(const SheetExport&) = delete;

    Application& application() noexcept { return m_app; }
    Workbook& book() noexcept { return *m_book; }
    Worksheet& sheet() noexcept { return *m_sheet; }

    // Multiplies the width of a column (1-based).
    void scaleColumn(int column, double factor);
    void set(int row, int column, const vb::Variant& value);

    // The recordset's column names in row 1, in column order.
    void headings(const ado::Recordset& rs);
    // The fields of the recordset's current row in the given row, in column order.
    void record(const ado::Recordset& rs, int row);
    // The fields of one row of the recordset's view (0-based), without moving it.
    void viewRecord(const ado::Recordset& rs, int viewRow, int row);
    // Every row of the recordset's view, in its order, from row 2 on; leaves the recordset past its last
    // row and returns the sheet row after the last one written.
    int records(ado::Recordset& rs);

    // Selects the block from A1 to (lastRow, lastColumn), centres and frames it (centredGrid); a
    // left-aligned block keeps its texts to the left and is still centred vertically.
    void frame(int lastRow, int lastColumn, bool outlined, bool leftAligned = false);
    // Widens each column of the block from A1 to (lastRow, lastColumn) that is narrower than its longest
    // text, so that no text is cut off where the cell beside it holds one; merged and wrapped cells take
    // care of themselves. No column is narrowed.
    void widenToText(int lastRow, int lastColumn);
    // Hides Sheet1 to Sheet3, so the named sheet is the one the user sees.
    void hideDefaultSheets();
    // The rows at the top of the sheet that head every printed page: 1 unless set (0: none, for a sheet
    // whose first row heads only the block under it).
    void setHeadingRows(int rows) { m_headingRows = rows; }

    // The sheet fitted to the page, the workbook handed to the host: what became of it, with the cells
    // left empty. The export is done with then.
    SaveOutcome save();

private:
    Application m_app;
    vb::SkippedSteps m_skipped; // the cells left empty
    int m_headingRows = 1;
    Workbook* m_book = nullptr;
    Worksheet* m_sheet = nullptr;
};

// What one caller of RecordsetSheetExport asks for beyond the common steps.
struct RecordsetSheetChoices {
    // Records are written while the next sheet row is below firstRows + 2 (2.5 writes three); every
    // record when none.
    std::optional<double> firstRows;
    // Only the records it takes are written, rows without gaps; every record when empty.
    std::function<bool(const ado::Recordset&)> takes;
    // The set-up tables' widths: columns 1 to 14 narrowed to 0.6 before the header, then column 1 twice
    // and column 2 three times as wide.
    bool setupWidths = false;
    // Called instead of writing anything when the source holds no record: the sheet stays, named and
    // empty, with the default sheets visible. An empty source is written as its header when unset.
    std::function<void()> whenEmpty;
    // The framed block reaches this many rows below the last record written,
    int extraBlockRows = 0;
    // or as far as every record of the source would reach, written or not.
    bool blockCoversEveryRecord = false;
    bool outlined = true;
    // Every row of the sheet centred horizontally instead of vertically.
    bool centredAcross = false;
};

// The records of an open recordset into one new named sheet of a new visible workbook: the column names
// in row 1, every record's values from row 2 in the source's order (numbers stay numbers, Null an empty
// cell), the block centred and ruled and left selected, the default sheets hidden. Leaves the source past
// its last record; its order and filter stay. Answers the save of the workbook.
SaveOutcome RecordsetSheetExport(ado::Recordset& source, const QString& sheetName,
                                 const RecordsetSheetChoices& choices = {});

} // namespace excel
