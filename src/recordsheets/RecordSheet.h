#pragma once

// The officials' result-record sheets (RecordSheet): one layout engine for every sheet of the family.
// A layout is plain data (title, widths, header, athlete slots, merges, frames, result block); one writer
// turns an empty worksheet into the sheet a layout describes, with the athletes of its slots. The filled
// sheets of the record-sheet window, the sheets of a special heat and the blank sheets are all calls to it.

#include "platform/excel/SaveOutcome.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <utility>
#include <vector>

namespace excel {
class Workbook;
class Worksheet;
} // namespace excel

namespace recordsheets {

// Every listed column's width is multiplied by the factor.
struct WidthPass {
    int first;
    int last;
    double factor;
};

// The format of the sequence-number column: centred both ways, upright, no indent or shrinking; plain
// also turns wrapping and merging off.
struct ColumnAFormat {
    int top;
    int bottom; // 0: the last row of the athlete frame
    bool plain = false;
};

struct RecordSheetLayout {
    QString sheetName; // empty: the sheet is named by its event and group
    QString title;
    int titleRight = 0;  // the title spans B1 to this column of row 2
    bool centred = true; // every column centred horizontally, every row vertically
    std::vector<WidthPass> widths;
    std::array<int, 3> labelColumns{};            // row 4: 组别：, 项目：, 日期：
    int lastColumn = 0;                           // of the header row and the athlete frame
    std::vector<std::pair<int, QString>> headers; // row 5, by column
    std::vector<int> headerTriples;               // row 5 merged from each column over three
    int rowsPerSlot = 1;
    int slots = 0;               // numbered slots
    int fillable = 0;            // the first slots that may carry an athlete
    int spareRows = 0;           // framed, empty rows below the last slot
    std::vector<int> slotMerges; // columns merged over each slot's rows
    int unitColumn = 0;          // 0: no 单位 column
    std::optional<ColumnAFormat> columnA;
    bool generalAfterFrame = false; // the framed area aligned General/centre after its borders
    bool titleFormatAgain = false;  // the title centred and merged again after the frame
    bool resultTriples = false;     // result block: D:F, G:I, J:L, M:O merged in every row
    int resultGap = 0;              // from the frame's last row to the result block's head row
    int resultRight = 0;            // last column of the result block's frame

    int frameBottom() const { return 5 + rowsPerSlot * slots + spareRows; }
    int resultRow() const { return frameBottom() + resultGap; }
    int resultBottom() const { return resultRow() + 8; }
    int slotRow(int slot) const { return 5 + rowsPerSlot * (slot - 1) + 1; }
};

// One athlete of a sheet: the texts as written ("" shows nothing).
struct SheetSlot {
    QString id;
    QString name;
    QString unit;
};

// Row 4: "组别：" and "项目：" followed by the group and the event, or the three labels alone.
struct RowFour {
    QString group;
    QString event;
};

// ---- the layouts, each from its own sheet ----

// The filled sheets of the record-sheet window's single-kind buttons: with a 单位 column, n athletes.
RecordSheetLayout highJumpWithUnit(int n);
RecordSheetLayout sixAttemptWithUnit(int n);
// The filled sheets of the all-sheets workbook: without 单位, n athletes.
RecordSheetLayout highJumpSheet(int n);
RecordSheetLayout sixAttemptSheet(int n);
// The fixed sheets of a special heat; the high-jump, long-jump-less and throwing ones are also the blank
// sheets of the main window.
RecordSheetLayout longDistanceSheet();
RecordSheetLayout bareHighJumpSheet();
RecordSheetLayout specialLongJumpSheet();
RecordSheetLayout throwingSheet();
RecordSheetLayout blankLongJumpSheet();

// ---- the writer ----

// Writes the layout on the worksheet (already added and named), slots from 1 on; slots beyond the
// layout's fillable ones are ignored. Every statement that fails is skipped and the rest is written; the
// answer is false when one failed, so the user can be told. The result block stays the sheet's selection.
bool writeRecordSheet(excel::Worksheet& sheet, const RecordSheetLayout& layout,
                      const std::optional<RowFour>& row4, const std::vector<SheetSlot>& slots);

// The event code and group code joined, the name of a filled sheet; a name the workbook refuses leaves
// the sheet's own. Null when the workbook takes no further sheet.
excel::Worksheet* addNamedSheet(excel::Workbook& book, const QString& name);

// The frame of a sheet alone in its own workbook: a new visible application and workbook, the named
// sheet, the layout with bare row-4 labels and the given slots, the default sheets hidden, the workbook
// saved. Answers the save, naming the sheet when it was not written whole.
excel::SaveOutcome writeSheetInNewWorkbook(const RecordSheetLayout& layout,
                                           const std::vector<SheetSlot>& slots);

// The blank sheets of the main window's menu: numbered empty slots, nothing read.
excel::SaveOutcome BlankSheetFrame(const RecordSheetLayout& layout);

// What the user is told when sheets were not written whole: the sheets named one a line.
QString incompleteSheetsMessage(const QStringList& sheets);

// ---- the athletes of a filled sheet ----

// The athlete list of one event and group: IDs fitted to 5 characters (cut, or padded with blanks on the
// right; a Null ID shows nothing), names padded to 4 and never cut.
QString fitId(const QString& id, bool isNull);
QString fitName(const QString& name);

// The sheet steps of the all-sheets workbook; false when the sheet was not written whole.
bool FillHighJumpSheet(excel::Worksheet& sheet, const QString& event, const QString& group,
                       const std::vector<SheetSlot>& list);
bool FillSixAttemptSheet(excel::Worksheet& sheet, const QString& event, const QString& group,
                         const std::vector<SheetSlot>& list);

// Whether an event code takes the high-jump layout: "跳高" or "撑竿" anywhere in it.
bool isHighJumpKind(const QString& eventCode);

} // namespace recordsheets
