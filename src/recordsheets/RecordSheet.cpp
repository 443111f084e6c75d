/*
 * Describes each kind of record sheet as a RecordSheetLayout and writes it into an Excel
 * worksheet. Most layout functions start from a shared base and override what differs, so
 * headings, merges and column limits must shift together. writeRecordSheet() then sets widths,
 * title, labels, headings, athlete slots, frames, result block and page breaks, in an order where
 * later steps build on or override earlier ones. SheetWriter carries the cell writing past a
 * failure and counts it, and that count decides whether the sheet is reported as incomplete.
 */
#include "recordsheets/RecordSheet.h"

#include "platform/excel/Application.h"
#include "platform/excel/Constants.h"
#include "platform/excel/PrintLayout.h"
#include "platform/excel/SheetExport.h"
#include "platform/excel/Workbook.h"
#include "platform/vb/Error.h"
#include "platform/vb/Runtime.h"

#include <algorithm>
#include <functional>

using namespace Qt::StringLiterals;

namespace recordsheets {

namespace {

using Headers = std::vector<std::pair<int, QString>>;

const Headers& sixAttemptHeaders() {
    static const Headers headers{{1, u"顺序"_s},  {2, u"号码"_s},   {3, u"姓名"_s},     {4, u"第1次"_s},
                                 {5, u"第2次"_s}, {6, u"第3次"_s},  {7, u"最好成绩"_s}, {8, u"决赛成绩"_s},
                                 {9, u"第4次"_s}, {10, u"第5次"_s}, {11, u"第6次"_s},   {12, u"比赛成绩"_s},
                                 {13, u"名次"_s}, {14, u"备注"_s}};
    return headers;
}

// The six-attempt columns with 单位 in D: every column from 第1次 on one place further right.
Headers sixAttemptHeadersWithUnit() {
    Headers headers{{1, u"顺序"_s}, {2, u"号码"_s}, {3, u"姓名"_s}, {4, u"单位"_s}};
    // 第1次 moves from column 4 to 5 and 备注 from 14 to 15, so a layout using these headings needs
    // lastColumn 15.
    for (const auto& [column, text] : sixAttemptHeaders())
        if (column > 3) headers.emplace_back(column + 1, text);
    return headers;
}

// 顺序 号码 姓名 [单位], seven bar heights of three attempts, then 失败次数 比赛成绩 名次 备注.
Headers highJumpHeaders(bool withUnit) {
    const int shift = withUnit ? 1 : 0;
    Headers headers{{1, u"顺序"_s}, {2, u"号码"_s}, {3, u"姓名"_s}};
    if (withUnit) headers.emplace_back(4, u"单位"_s);
    const QString tail[] = {u"失败次数"_s, u"比赛成绩"_s, u"名次"_s, u"备注"_s};
    // The seven triples fill columns 4 to 24, so the tail takes 25 to 28, or 26 to 29 with 单位.
    for (int i = 0; i < 4; ++i)
        headers.emplace_back(25 + shift + i, tail[i]);
    return headers;
}

// Gives the first columns of seven three-column blocks: from 4 they are 4, 7, 10, 13, 16, 19 and
// 22, the last block ending in column 24.
std::vector<int> triplesFrom(int first) {
    std::vector<int> columns;
    for (int c = first; c <= first + 18; c += 3)
        columns.push_back(c);
    return columns;
}

RecordSheetLayout highJumpBase(bool withUnit) {
    const int shift = withUnit ? 1 : 0;
    RecordSheetLayout l;
    l.title = u"跳高成绩记录表"_s;
    l.titleRight = 27;
    l.labelColumns = {withUnit ? 2 : 1, 8, 24};
    l.lastColumn = 28 + shift;
    l.headers = highJumpHeaders(withUnit);
    l.headerTriples = triplesFrom(4 + shift);
    l.rowsPerSlot = 2;
    // Only the columns outside the bar heights merge over a slot's two rows; the attempt columns
    // keep both rows apart.
    l.slotMerges = {1, 2, 3};
    if (withUnit) l.slotMerges.push_back(4);
    for (int c = 25; c <= 28; ++c)
        l.slotMerges.push_back(c + shift);
    l.resultTriples = true;
    l.resultGap = 5;
    l.resultRight = 15;
    return l;
}

// withUnit moves only the first label. A sheet with 单位 must itself replace the headings, merges,
// last column and result edge, as sixAttemptWithUnit() does; the values here fit 14 columns.
RecordSheetLayout sixAttemptBase(bool withUnit) {
    RecordSheetLayout l;
    l.title = u"田赛成绩记录表"_s;
    l.titleRight = 13;
    l.labelColumns = {withUnit ? 2 : 1, 6, 10};
    l.lastColumn = 14;
    l.headers = sixAttemptHeaders();
    l.rowsPerSlot = 2;
    l.slotMerges = {1, 2, 3, 7, 8, 12, 13, 14};
    l.titleFormatAgain = true;
    l.resultGap = 4;
    l.resultRight = 7;
    return l;
}

// The six-attempt sheets of 24 two-row slots and their fixed rows.
RecordSheetLayout twentyFourJumpSlots(int spareRows) {
    RecordSheetLayout l = sixAttemptBase(false);
    l.sheetName = u"跳远"_s;
    l.title = u"跳远成绩记录表"_s;
    l.widths = {{1, 14, 0.6}};
    l.slots = l.fillable = 24;
    l.spareRows = spareRows;
    return l;
}

// One sheet being written. Every statement that fails is skipped and the rest of the sheet is still
// written; the writer counts those that failed, so the sheet's writer can answer whether it is whole.
class SheetWriter {
public:
    explicit SheetWriter(excel::Worksheet& target) : sheet(target) {}

    void run(const std::function<void()>& statement) {
        if (!vb::resumeNext(statement)) ++m_failed;
    }
    bool whole() const { return m_failed == 0; }

    void set(int row, int column, const QString& value) {
        run([&] { sheet.Cells(row, column).setValue(value); });
    }

    excel::Range block(int top, int left, int bottom, int right) {
        return sheet.Range(sheet.Cells(top, left), sheet.Cells(bottom, right));
    }

    // Ranges of several cells are selected and formatted through the selection, as the sheet's last
    // selection tells where the writer ended.
    void selectAnd(int top, int left, int bottom, int right,
                   const std::function<void(const excel::Range&)>& format) {
        // Selecting and formatting count as one statement: a failure partway skips the rest of
        // format and adds one to the count.
        run([&] {
            const excel::Range r = block(top, left, bottom, right);
            r.Select();
            format(r);
        });
    }

    void mergeBlock(int top, int left, int bottom, int right) {
        run([&] { block(top, left, bottom, right).Merge(merging); });
    }

    void frame(int top, int left, int bottom, int right) {
        selectAnd(top, left, bottom, right, [](const excel::Range& r) { excel::applyGrid(r, true); });
    }

    excel::Worksheet& sheet;
    // A layout merges only blocks that hold one value at most: a merge discards nothing and asks nothing.
    excel::MergeAnswer merging = excel::MergeAnswer::always(true);

private:
    int m_failed = 0;
};

QString sequence(int i) {
    return u' ' + QString::number(i);
}

void writeTitle(SheetWriter& w, const RecordSheetLayout& l) {
    w.selectAnd(1, 2, 2, l.titleRight, [&w](const excel::Range& r) {
        r.Font().setSize(18);
        r.Merge(w.merging);
    });
    // Written after the merge, into the block's top left cell, which is the one a merged block
    // shows.
    w.set(1, 2, l.title);
}

// The column headings print whole on one line: a column narrower than its heading ("最好成绩" in a column
// of a few characters wrapped and was cut) is widened to it.
void widenToHeadings(SheetWriter& w, const RecordSheetLayout& l) {
    for (const auto& heading : l.headers)
        w.run([&] {
            const excel::Range c = w.sheet.Columns(heading.first);
            const double needed = excel::columnWidthToShow(heading.second, excel::standardFontSize);
            // Widens only, never narrows. Columns without a heading of their own, such as most
            // attempt columns under the bar heights, keep the width the passes gave them.
            if (c.ColumnWidth() < needed) c.setColumnWidth(needed);
        });
}

void writeHeader(SheetWriter& w, const RecordSheetLayout& l) {
    widenToHeadings(w, l);
    for (const auto& [column, text] : l.headers)
        w.set(5, column, text);
    w.selectAnd(5, 1, 5, l.lastColumn, [](const excel::Range& r) {
        r.setHorizontalAlignment(excel::xlGeneral);
        r.setVerticalAlignment(excel::xlCenter);
        r.setWrapText(true);
        r.setOrientation(0);
        r.setAddIndent(false);
        r.setShrinkToFit(false);
        // Clears merges in row 5, so it has to come before writeSlots() merges the heading triples
        // there.
        r.UnMerge();
    });
}

void writeSlots(SheetWriter& w, const RecordSheetLayout& l, const std::vector<SheetSlot>& slots) {
    // The merges come before the values, which are written to each slot's first row, the cell a
    // merged block keeps.
    if (l.rowsPerSlot > 1)
        for (int column : l.slotMerges)
            for (int i = 1; i <= l.slots; ++i)
                w.mergeBlock(l.slotRow(i), column, l.slotRow(i) + l.rowsPerSlot - 1, column);
    for (int c : l.headerTriples)
        w.mergeBlock(5, c, 5, c + 2);
    // Slots beyond this count still get their sequence number: with 24 slots and 10 athletes, 11
    // to 24 carry the number alone. Athletes past fillable are not written.
    const int filled = std::min(l.fillable, static_cast<int>(slots.size()));
    for (int i = 1; i <= l.slots; ++i) {
        const int row = l.slotRow(i);
        w.set(row, 1, sequence(i));
        if (i > filled) continue;
        const SheetSlot& s = slots[static_cast<std::size_t>(i - 1)];
        w.set(row, 2, s.id);
        w.set(row, 3, s.name);
        if (l.unitColumn > 0) w.set(row, l.unitColumn, s.unit);
    }
}

void writeResultBlock(SheetWriter& w, const RecordSheetLayout& l) {
    const int r = l.resultRow();
    w.set(r, 1, u"名次"_s);
    w.set(r, 2, u"号码"_s);
    w.set(r, 3, u"姓名"_s);
    const QString rest[] = {u"单位"_s, u"成绩"_s, u"备注"_s, u"签字:"_s};
    if (l.resultTriples) {
        // Nine rows, the heading and eight places, each get four blocks at columns 4, 7, 10 and
        // 13, the last ending at 15.
        for (int row = r; row <= r + 8; ++row)
            for (int c = 4; c <= 13; c += 3)
                w.mergeBlock(row, c, row, c + 2);
        for (int i = 0; i < 4; ++i)
            w.set(r, 4 + 3 * i, rest[i]);
    } else {
        for (int i = 0; i < 4; ++i)
            w.set(r, 4 + i, rest[i]);
    }
    for (int p = 1; p <= 8; ++p) {
        w.set(r + p, 1, sequence(p));
        w.run([&] { w.sheet.Cells(r + p, 1).setHorizontalAlignment(excel::xlCenter); });
    }
    w.frame(r, 1, r + 8, l.resultRight);
}

} // namespace

RecordSheetLayout highJumpWithUnit(int n) {
    RecordSheetLayout l = highJumpBase(true);
    // The passes multiply in turn: column 1 ends at 0.6 * 0.6 = 0.36 of its width, columns 2 and 3
    // at 0.78, column 4 at 1.5 and the attempt columns 5 to 25 at 0.12, before the headings widen
    // any.
    l.widths = {{1, 28, 0.6}, {5, 25, 0.2}, {1, 1, 0.6}, {2, 3, 1.3}, {4, 4, 2.5}};
    l.slots = l.fillable = n;
    l.unitColumn = 4;
    l.generalAfterFrame = true;
    return l;
}

RecordSheetLayout sixAttemptWithUnit(int n) {
    RecordSheetLayout l = sixAttemptBase(true);
    l.centred = false;
    l.widths = {{1, 14, 0.6}, {1, 1, 0.7}, {2, 3, 1.5}, {4, 4, 2.5}};
    l.lastColumn = 15;
    l.headers = sixAttemptHeadersWithUnit();
    // The base's merges from column 7 on move one to the right, and column 4 joins them for 单位.
    l.slotMerges = {1, 2, 3, 4, 8, 9, 13, 14, 15};
    l.slots = l.fillable = n;
    l.unitColumn = 4;
    // Bottom 0 stands for the bottom of the frame, which depends on the number of athletes.
    l.columnA = ColumnAFormat{5, 0};
    l.resultRight = 8;
    return l;
}

RecordSheetLayout highJumpSheet(int n) {
    RecordSheetLayout l = highJumpBase(false);
    l.labelColumns[0] = 2;
    l.widths = {{1, 28, 0.6}, {4, 24, 0.2}, {2, 2, 1.5}, {3, 3, 1.5}};
    l.slots = l.fillable = n;
    return l;
}

RecordSheetLayout sixAttemptSheet(int n) {
    RecordSheetLayout l = sixAttemptBase(false);
    l.labelColumns[0] = 2;
    l.centred = false;
    l.widths = {{1, 14, 0.6}, {2, 2, 1.5}, {3, 3, 1.5}};
    l.slots = l.fillable = n;
    l.columnA = ColumnAFormat{5, 0};
    l.resultRight = 8;
    return l;
}

// Starts from an empty layout, not from a base, so fields not set here keep the struct's defaults.
RecordSheetLayout longDistanceSheet() {
    RecordSheetLayout l;
    l.sheetName = u"长跑项目"_s;
    l.title = u"长跑成绩记录表"_s;
    l.titleRight = 9;
    l.widths = {{1, 9, 0.8}};
    l.labelColumns = {1, 4, 7};
    l.lastColumn = 9;
    l.headers = {{1, u"顺序"_s}, {2, u"编码"_s}, {3, u"姓名"_s}, {4, u"成绩"_s}, {5, u"成绩"_s},
                 {6, u"成绩"_s}, {7, u"成绩"_s}, {8, u"名次"_s}, {9, u"备注"_s}};
    l.slots = l.fillable = 24;
    // The same fixed column as the special high-jump sheet's, whatever the athlete rows.
    l.columnA = ColumnAFormat{6, 45};
    l.resultGap = 3;
    l.resultRight = 7;
    return l;
}

RecordSheetLayout bareHighJumpSheet() {
    RecordSheetLayout l = highJumpBase(false);
    l.sheetName = u"跳高"_s;
    l.widths = {{1, 28, 0.6}, {4, 24, 0.2}};
    l.slots = l.fillable = 24;
    l.spareRows = 2;
    l.columnA = ColumnAFormat{6, 45};
    l.resultGap = 2;
    return l;
}

RecordSheetLayout specialLongJumpSheet() {
    RecordSheetLayout l = twentyFourJumpSlots(2);
    l.columnA = ColumnAFormat{6, 0};
    l.resultGap = 2;
    return l;
}

RecordSheetLayout throwingSheet() {
    RecordSheetLayout l = sixAttemptBase(false);
    l.sheetName = u"投掷"_s;
    l.title = u"投掷成绩记录表"_s;
    l.widths = {{1, 14, 0.6}};
    l.rowsPerSlot = 1;
    l.slotMerges.clear();
    l.slots = 40;
    // All 40 rows are numbered, but at most the first 24 take athletes from a list.
    l.fillable = 24;
    // The third value sets plain: column A's cells are also unwrapped and unmerged.
    l.columnA = ColumnAFormat{6, 0, true};
    l.resultGap = 2;
    return l;
}

// Unlike the special sheet it has no spare rows, and column A's formatting takes in the heading
// row 5.
RecordSheetLayout blankLongJumpSheet() {
    RecordSheetLayout l = twentyFourJumpSlots(0);
    l.columnA = ColumnAFormat{5, 0};
    l.resultGap = 4;
    return l;
}

// Returns true only if every statement run through the writer succeeded; the page set-up at the
// end is not counted. An absent row4 gives a sheet whose labels stand without values. The order
// matters: width passes before the headings that widen columns, headings before slots, names
// before the step that fits them.
bool writeRecordSheet(excel::Worksheet& sheet, const RecordSheetLayout& l, const std::optional<RowFour>& row4,
                      const std::vector<SheetSlot>& slots) {
    SheetWriter w(sheet);
    if (l.centred) {
        w.run([&] { sheet.Columns().setHorizontalAlignment(excel::xlCenter); });
        w.run([&] { sheet.Rows().setVerticalAlignment(excel::xlCenter); });
    }
    for (const WidthPass& pass : l.widths)
        for (int c = pass.first; c <= pass.last; ++c)
            w.run([&] {
                const excel::Range column = sheet.Columns(c);
                // Scales the width the column has now, so passes over the same column compound.
                column.setColumnWidth(column.ColumnWidth() * pass.factor);
            });
    writeTitle(w, l);
    w.set(4, l.labelColumns[0], u"组别："_s + (row4 ? row4->group : QString()));
    w.set(4, l.labelColumns[1], u"项目："_s + (row4 ? row4->event : QString()));
    w.set(4, l.labelColumns[2], u"日期："_s);
    writeHeader(w, l);
    writeSlots(w, l, slots);
    const int bottom = l.frameBottom();
    if (l.columnA) {
        const ColumnAFormat& a = *l.columnA;
        w.selectAnd(a.top, 1, a.bottom > 0 ? a.bottom : bottom, 1, [&](const excel::Range& r) {
            r.setHorizontalAlignment(excel::xlCenter);
            r.setVerticalAlignment(excel::xlCenter);
            r.setOrientation(0);
            r.setAddIndent(false);
            r.setShrinkToFit(false);
            if (!a.plain) return;
            r.setWrapText(false);
            r.UnMerge();
        });
    }
    w.frame(5, 1, bottom, l.lastColumn);
    // Runs after the frame and gives the table from row 5 down general horizontal alignment,
    // replacing any centring there.
    if (l.generalAfterFrame)
        w.selectAnd(5, 1, bottom, l.lastColumn, [](const excel::Range& r) {
            r.setHorizontalAlignment(excel::xlGeneral);
            r.setVerticalAlignment(excel::xlCenter);
        });
    if (l.titleFormatAgain)
        w.selectAnd(1, 2, 2, l.titleRight, [&w](const excel::Range& r) {
            r.setHorizontalAlignment(excel::xlCenter);
            r.setVerticalAlignment(excel::xlCenter);
            r.setWrapText(false);
            r.setOrientation(0);
            r.setAddIndent(false);
            r.setShrinkToFit(false);
            r.Merge(w.merging);
        });
    // A long name (seven or eight characters are common) shrinks into its cell, or wraps in its slot's two
    // rows; a class's full name stands whole in the 单位 column the same way.
    if (l.slots > 0) {
        w.run([&] { excel::keepTextsWhole(sheet, {l.slotRow(1), 3, bottom, 3}); });
        if (l.unitColumn > 0)
            w.run([&] { excel::keepTextsWhole(sheet, {l.slotRow(1), l.unitColumn, bottom, l.unitColumn}); });
    }
    writeResultBlock(w, l);
    // The title, the labels and the column headings head every page of a long sheet. An athlete's rows
    // stay on one page, and the last two athletes' go with the result block: no page begins with the
    // headings over nothing they head, and no athlete stands alone on a page.
    excel::fitTableToPageWidth(sheet, 5);
    std::vector<excel::RowBlock> blocks;
    // The block that goes with the results starts at the second last slot. With 24 slots that is
    // 23: slots 1 to 22 become blocks of their own, and 23, 24 and the results form the last. A
    // single slot gives 1; without slots no block is made.
    const int withResults = std::max(1, l.slots - 1);
    for (int i = 1; i < withResults; ++i)
        blocks.push_back({l.slotRow(i), l.slotRow(i) + l.rowsPerSlot - 1});
    if (l.slots > 0) blocks.push_back({l.slotRow(withResults), l.resultBottom()});
    excel::keepBlocksOnOnePage(sheet, blocks);
    return w.whole();
}

excel::Worksheet* addNamedSheet(excel::Workbook& book, const QString& name) {
    excel::Worksheet* sheet = nullptr;
    // No sheet: the run names the event group as not written.
    if (!vb::resumeNext([&] { sheet = &book.Worksheets().Add(); })) return nullptr;
    // A name the workbook refuses (too long, a character a tab cannot carry, taken) leaves the sheet its
    // own: nothing is lost, its row 4 names the group and the event.
    vb::resumeNext([&] { sheet->setName(name); });
    return sheet;
}

excel::SaveOutcome writeSheetInNewWorkbook(const RecordSheetLayout& layout,
                                           const std::vector<SheetSlot>& slots) {
    excel::Application xl;
    xl.setVisible(true);
    excel::Workbook& book = xl.Workbooks().Add();
    excel::Worksheet* sheet = addNamedSheet(book, layout.sheetName);
    // A missing sheet counts as incomplete, and the && keeps the null pointer from being followed.
    const bool complete = sheet && writeRecordSheet(*sheet, layout, std::nullopt, slots);
    // Comes after the new sheet is added, since Excel does not let the last visible sheet of a
    // workbook be hidden.
    excel::hideDefaultSheets(book);
    excel::SaveOutcome saved = xl.save();
    // The save is attempted even when the sheet is incomplete; the message travels in the outcome
    // for the caller.
    if (!complete) saved.skipped = incompleteSheetsMessage({layout.sheetName});
    return saved;
}

excel::SaveOutcome BlankSheetFrame(const RecordSheetLayout& layout) {
    return writeSheetInNewWorkbook(layout, {});
}

QString incompleteSheetsMessage(const QStringList& sheets) {
    return u"以下记录表有内容未能写入，请检查后重新输出：\n"_s + sheets.join(u'\n');
}

QString fitId(const QString& id, bool isNull) {
    // A Null id gives the empty text, not one shaped to five characters.
    return isNull ? QString() : vb::fixed(id, 5);
}

QString fitName(const QString& name) {
    // Only names under four characters go through fixed(), so a name of four or more is never cut;
    // size() counts UTF-16 units.
    return name.size() >= 4 ? name : vb::fixed(name, 4);
}

bool FillHighJumpSheet(excel::Worksheet& sheet, const QString& event, const QString& group,
                       const std::vector<SheetSlot>& list) {
    // One slot per athlete, so no one is left out and no slot stays open; an empty list gives a
    // sheet without athlete rows.
    return writeRecordSheet(sheet, highJumpSheet(static_cast<int>(list.size())), RowFour{group, event}, list);
}

bool FillSixAttemptSheet(excel::Worksheet& sheet, const QString& event, const QString& group,
                         const std::vector<SheetSlot>& list) {
    return writeRecordSheet(sheet, sixAttemptSheet(static_cast<int>(list.size())), RowFour{group, event},
                            list);
}

bool isHighJumpKind(const QString& eventCode) {
    // Matches anywhere in the code, so 男子跳高 and 撑竿跳高 both count while 跳远 does not.
    return eventCode.contains(u"跳高"_s) || eventCode.contains(u"撑竿"_s);
}

} // namespace recordsheets
