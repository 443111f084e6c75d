// Formats of cells, rows, columns and sheets; borders; merges; column widths.

#include "platform/excel/Application.h"
#include "platform/excel/Constants.h"
#include "platform/excel/WorkbookDump.h"
#include "platform/ui/Dialogs.h"
#include "platform/vb/Error.h"
#include "support/RecordingWorkbookHost.h"
#include "support/ScriptedDialogs.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

// Compared in full with the question a merge puts, so a change of its wording fails the merge
// tests.
const QString mergeQuestion = u"选定区域包含多重数值。合并到一个单元格后只能保留最左上角的数据。"_s;

// Turns a refusal into a number that can be compared. 0 means nothing was thrown; an exception
// other than vb::Error passes through and fails the test.
int errorNumberOf(const std::function<void()>& statement) {
    try {
        statement();
    } catch (const vb::Error& e) {
        return e.number();
    }
    return 0;
}

// A fresh workbook with one added sheet for each test. The members are initialised in the order
// declared: the dialogs and host stand before the application, and wb and sheet are references
// obtained from it, so they must come after xl.
class Formats : public ::testing::Test {
protected:
    // The dump of the sheet without its heading line.
    QString body() const {
        const QString d = excel::dump(sheet);
        // Without a line break indexOf() gives -1, so mid(0) returns the whole dump.
        return d.mid(d.indexOf(u'\n') + 1);
    }

    testsupport::ScriptedDialogs dialogs;
    testsupport::RecordingWorkbookHost host;
    excel::Application xl;
    excel::Workbook& wb = xl.Workbooks().Add();
    excel::Worksheet& sheet = wb.Worksheets().Add();
};

TEST_F(Formats, ALaterGeneralHorizontalAlignmentKeepsAnEarlierVerticalCentre) {
    sheet.Rows().setVerticalAlignment(excel::xlCenter);
    sheet.Columns().setHorizontalAlignment(excel::xlCenter);
    // Only the horizontal setting goes back to general on A5:C5; the centring set through the rows
    // must survive. B5 and C5 appear in the dump although empty, because they now differ from the
    // sheet's format. The text " 1" is stored as the number 1.
    sheet.Range(u"A5:C5"_s).setHorizontalAlignment(excel::xlGeneral);
    sheet.Range(u"A5:C5"_s).setWrapText(true);
    sheet.Cells(5, 1).setValue(u"顺序"_s);
    sheet.Cells(6, 1).setValue(u" 1"_s);
    EXPECT_EQ(body(), u"  all: h=center v=center\n"
                      u"  A5 text \"顺序\" | v=center wrap\n"
                      u"  B5 empty | v=center wrap\n"
                      u"  C5 empty | v=center wrap\n"
                      u"  A6 number 1 | h=center v=center\n"_s);
}

// Neighbours under the same blocks share what they show, and the walk the writer takes resolves it once for
// them: it must still give each cell what that cell's own settings, row, column and blocks make of it.
TEST_F(Formats, EveryCellWrittenShowsWhatItsOwnRowColumnAndBlocksGiveIt) {
    sheet.Rows().setVerticalAlignment(excel::xlCenter);
    sheet.Columns(3).setHorizontalAlignment(excel::xlRight);
    sheet.Columns(3).Font().setSize(12);
    sheet.Rows(4).Font().setSize(14);
    // Two forms, rows 2 to 5 and 6 to 9, touch each other so that neighbouring cells change
    // blocks. The format covers columns 1 to 5 while values go to column 6, which leaves column F
    // with row and column settings alone.
    for (int top : {2, 6}) {
        const excel::Range form = sheet.Range(sheet.Cells(top, 1), sheet.Cells(top + 3, 5));
        excel::CentredGridFormat(form);
        for (int r = top; r <= top + 3; ++r)
            for (int c = 1; c <= 6; ++c)
                sheet.Cells(r, c).setValue(QString::number(r * 10 + c));
    }
    // Blocks that begin and end inside the forms' rows, one cell of a format of its own, and a later
    // setting of the column over an earlier block.
    sheet.Range(u"B3:C7"_s).setHorizontalAlignment(excel::xlLeft);
    // Runs one row past the second form, so D10 has a format but no value and must still be
    // visited.
    sheet.Range(u"D2:D10"_s).setWrapText(true);
    sheet.Cells(3, 2).Font().setSize(9);
    sheet.Columns(5).setHorizontalAlignment(excel::xlCenter);
    sheet.Rows(11).Font().setSize(16);
    sheet.Cells(11, 6).setValue(u"末"_s);
    sheet.Cells(12, 1).setValue(u"尾"_s);
    sheet.Cells(12, 3).setValue(u"尾"_s);

    int visited = 0;
    // formatAt() resolves one cell by itself and serves as the yardstick for the format the walk
    // passes along. A result wrongly shared between neighbours shows up as a difference at that
    // row and column.
    sheet.forEachCell([&](int row, int column, const vb::Variant&, const excel::CellFormat& format) {
        ++visited;
        EXPECT_TRUE(format == sheet.formatAt(row, column)) << "row " << row << ", column " << column;
    });
    // Two forms of 4 rows by 6 columns give 48 cells, and the four single ones make 52.
    EXPECT_EQ(visited, 2 * 4 * 6 + 4)
        << "the forms with column F, D10 of the wrapped block, F11, A12 and C12";
}

TEST_F(Formats, AWholeRowFontReachesCellsWrittenLaterAndALaterCellFontWins) {
    sheet.Cells(9, 2).Font().setSize(10); // earlier than the row's font: overridden
    // The later setting wins whichever kind it is: the row's 24 replaces the 10 given to B9
    // before, while the 60 given to E12 afterwards replaces the row's 24. E12 still takes its font
    // name from the row, since only its size was set.
    sheet.Rows(u"9:20"_s).Select();
    xl.Selection().Font().setName(u"楷体_GB2312"_s);
    xl.Selection().Font().setSize(24);
    sheet.Cells(9, 4).setValue(u"张三:"_s);
    sheet.Cells(12, 5).Font().setSize(60);
    EXPECT_EQ(sheet.Cells(9, 4).Font().Name(), u"楷体_GB2312"_s);
    EXPECT_EQ(sheet.Cells(9, 2).Font().Size(), 24);
    EXPECT_EQ(sheet.Cells(12, 5).Font().Size(), 60);
    EXPECT_EQ(sheet.Cells(21, 4).Font().Name(), u"Calibri"_s);
    // An empty font name is refused, and the name in force before must remain.
    EXPECT_EQ(errorNumberOf([&] { sheet.Cells(12, 5).Font().setName(u""_s); }), 1004);
    EXPECT_EQ(sheet.Cells(12, 5).Font().Name(), u"楷体_GB2312"_s);
    EXPECT_EQ(body(), u"  rows 9:20: font=楷体_GB2312 size=24\n"
                      u"  B9 empty | font=楷体_GB2312 size=24\n"
                      u"  D9 text \"张三:\" | font=楷体_GB2312 size=24\n"
                      u"  E12 empty | font=楷体_GB2312 size=60\n"_s);
}

TEST_F(Formats, AnOutlinedBlockHasAThinInnerGridAndAMediumOutline) {
    sheet.Cells(2, 2).setValue(u"项目码"_s);
    // The corners are given bottom right first, and the block is still B2:D4. With true the outer
    // edges are medium and the inner lines thin, so the middle cell C3 is thin on all four sides.
    excel::applyGrid(sheet.Range(sheet.Cells(4, 4), sheet.Cells(2, 2)), true);
    EXPECT_EQ(body(), u"  B2 text \"项目码\" | L=medium T=medium B=thin R=thin\n"
                      u"  C2 empty | L=thin T=medium B=thin R=thin\n"
                      u"  D2 empty | L=thin T=medium B=thin R=medium\n"
                      u"  B3 empty | L=medium T=thin B=thin R=thin\n"
                      u"  C3 empty | L=thin T=thin B=thin R=thin\n"
                      u"  D3 empty | L=thin T=thin B=thin R=medium\n"
                      u"  B4 empty | L=medium T=thin B=medium R=thin\n"
                      u"  C4 empty | L=thin T=thin B=medium R=thin\n"
                      u"  D4 empty | L=thin T=thin B=medium R=medium\n"_s);
}

TEST_F(Formats, BordersFollowTheirIndexAndTheLaterSettingWins) {
    const excel::Range row = sheet.Range(u"A1:C1"_s);
    excel::applyGrid(row, false); // a one-row block has no inside horizontal line: no error
    // Removing the inside verticals clears both cells' view of a shared line: A1 loses its right
    // edge, B1 both sides and C1 its left edge. The outer left and right edges stay thin.
    row.Borders(excel::xlInsideVertical).setLineStyle(excel::xlNone);
    row.Borders(excel::xlEdgeBottom).setWeight(excel::xlMedium);
    sheet.Cells(1, 1).Borders(excel::xlDiagonalUp).setLineStyle(excel::xlContinuous);
    EXPECT_EQ(body(), u"  A1 empty | L=thin T=thin B=medium DU=thin\n"
                      u"  B1 empty | T=thin B=medium\n"
                      u"  C1 empty | T=thin B=medium R=thin\n"_s);
    // An unknown border index gives error 9, a subscript out of range, while a bad weight on a
    // valid border gives 1004. Borders on an entire row are refused with 1004 too.
    EXPECT_EQ(errorNumberOf([&] { row.Borders(13); }), 9);
    EXPECT_EQ(errorNumberOf([&] { row.Borders(excel::xlEdgeTop).setWeight(7); }), 1004);
    EXPECT_EQ(
        errorNumberOf([&] { sheet.Rows(3).Borders(excel::xlEdgeTop).setLineStyle(excel::xlContinuous); }),
        1004);
}

// A merge answer asked through a question the test answers, counting how often it was put.
struct Asked {
    // The callback captures this, so an Asked must outlive the answers it hands out. Questions
    // from several answers add up in one list.
    excel::MergeAnswer answer(bool merges) {
        return excel::MergeAnswer::askedOnce([this, merges](const QString& question) {
            questions << question;
            return merges;
        });
    }
    QStringList questions;
};

TEST_F(Formats, AMergeThatWouldDiscardValuesAsksTheWritersAnswerAndARefusalLeavesTheRangeUnmerged) {
    for (int r = 2; r <= 4; ++r)
        sheet.Cells(r, 1).setValue(u"一中"_s);
    const excel::Range run = sheet.Range(u"A2:A4"_s);

    Asked asked;
    excel::MergeAnswer cancel = asked.answer(false);
    // The refusal must leave the range as it was: unmerged, and with the values below the first
    // cell still there.
    run.Merge(cancel);
    EXPECT_EQ(asked.questions, QStringList{mergeQuestion});
    EXPECT_FALSE(run.MergeCells());
    EXPECT_EQ(sheet.Cells(4, 1).Value().rawText(), u"一中"_s);

    // A new answer is needed because the first one keeps its refusal. The second question in the
    // list shows that it was put again.
    excel::MergeAnswer ok = asked.answer(true);
    run.Merge(ok);
    EXPECT_EQ(asked.questions, (QStringList{mergeQuestion, mergeQuestion}));
    EXPECT_TRUE(sheet.Cells(3, 1).MergeCells());
    // Once merged, only the top left value is kept; the cells beneath are emptied.
    EXPECT_TRUE(sheet.Cells(4, 1).Value().isEmpty());
    EXPECT_EQ(body(), u"  merge A2:A4\n"
                      u"  A2 text \"一中\"\n"_s);
}

TEST_F(Formats, MergesOfOneAnswerAskOnceAndEveryRangeFollowsIt) {
    for (const bool merges : {true, false}) {
        // Refilled on every pass, since merging in the first pass empties all but the top cell of
        // each block, and a block with one value would no longer ask.
        for (int r = 1; r <= 6; ++r) {
            sheet.Cells(r, 1).setValue(r <= 3 ? u"一中"_s : u"二中"_s);
            sheet.Cells(r, 2).setValue(u"5"_s);
        }
        Asked asked;
        excel::MergeAnswer answer = asked.answer(merges);
        // Each of the four blocks holds three values and would ask by itself. Sharing one answer
        // brings that down to a single question, and its yes or no then decides all four: 4 merges
        // or 0.
        for (const char* block : {"A1:A3", "B1:B3", "A4:A6", "B4:B6"})
            sheet.Range(QString::fromLatin1(block)).Merge(answer);
        EXPECT_EQ(asked.questions.size(), 1);
        EXPECT_EQ(sheet.merges().size(), merges ? 4u : 0u);
        sheet.Range(u"A1:B6"_s).UnMerge();
    }
}

TEST_F(Formats, MergingASingleValueAsksNothingAndKeepsIt) {
    sheet.Cells(3, 5).setValue(u"说明："_s);
    Asked asked;
    // The answer is set to refuse, so the merge going ahead also proves it was not consulted. The
    // only value sits in E3 and moves to A3, the cell that represents the merged range.
    excel::MergeAnswer answer = asked.answer(false);
    sheet.Range(u"A3:O3"_s).Merge(answer);
    EXPECT_TRUE(asked.questions.isEmpty());
    EXPECT_TRUE(sheet.Cells(3, 1).MergeCells());
    EXPECT_EQ(sheet.Cells(3, 1).Value().rawText(), u"说明："_s);
    EXPECT_TRUE(sheet.Cells(3, 5).Value().isEmpty());
}

TEST_F(Formats, AFixedMergeAnswerAsksNoOne) {
    sheet.Cells(1, 1).setValue(u"一中"_s);
    sheet.Cells(2, 1).setValue(u"二中"_s);
    // Two different values would normally raise the question. A fixed answer settles it, so no
    // prompt reaches the scripted dialogs.
    excel::MergeAnswer keep = excel::MergeAnswer::always(true);
    sheet.Range(u"A1:A2"_s).Merge(keep);
    EXPECT_TRUE(sheet.Cells(2, 1).MergeCells());
    EXPECT_EQ(sheet.Cells(1, 1).Value().rawText(), u"一中"_s);
    EXPECT_TRUE(dialogs.prompts().empty());
}

TEST_F(Formats, UnmergingDissolvesEveryMergeTheRangeTouchesAndFormatsOnlyItsOwnCells) {
    sheet.Columns().setHorizontalAlignment(excel::xlCenter);
    excel::MergeAnswer answer = excel::MergeAnswer::always(true);
    for (int c = 1; c <= 3; ++c)
        sheet.Range(sheet.Cells(5, c), sheet.Cells(7, c)).Merge(answer);
    // The range covers just the top cell of each of the three vertical merges, yet unmerging it
    // must dissolve them down to row 7. Its alignment applies to row 5 only, so A6 keeps the
    // column's centring.
    const excel::Range head = sheet.Range(u"A5:C5"_s);
    head.setHorizontalAlignment(excel::xlGeneral);
    head.UnMerge();
    EXPECT_TRUE(sheet.merges().empty());
    EXPECT_EQ(sheet.Cells(5, 1).HorizontalAlignment(), excel::xlGeneral);
    EXPECT_EQ(sheet.Cells(6, 1).HorizontalAlignment(), excel::xlCenter);
}

TEST_F(Formats, ColumnWidthsMultiplyExactlyPassAfterPass) {
    for (int c = 1; c <= 14; ++c)
        sheet.Columns(c).setColumnWidth(sheet.Columns(c).ColumnWidth() * 0.6);
    // Each pass multiplies the width read back from the one before. In units of the standard
    // width, column 1 goes 0.6 × 1.5 = 0.9, column 2 goes 0.6 × 3 = 1.8 and column 3 takes 1.8 × 2
    // = 3.6. The tolerance allows for floating point error only, so widths rounded when stored
    // would fail.
    sheet.Columns(1).setColumnWidth(sheet.Columns(1).ColumnWidth() * 1.5);
    sheet.Columns(2).setColumnWidth(sheet.Columns(2).ColumnWidth() * 3);
    sheet.Columns(3).setColumnWidth(sheet.Columns(2).ColumnWidth() * 2);
    EXPECT_NEAR(sheet.Columns(1).ColumnWidth() / excel::standardWidth, 0.9, 1e-12);
    EXPECT_NEAR(sheet.Columns(3).ColumnWidth() / excel::standardWidth, 3.6, 1e-12);
    EXPECT_EQ(sheet.Columns(15).ColumnWidth(), excel::standardWidth);
    EXPECT_EQ(sheet.Cells(1, 1).RowHeight(), excel::standardHeight);
    // Columns 4 to 14 keep 0.6, and the dump joins such equal neighbours into one entry, D:N.
    EXPECT_EQ(body(), u"  widths A=0.9 B=1.8 C=3.6 D:N=0.6\n"_s);
}

TEST_F(Formats, ARowGivenAHeightKeepsItAndAHeightBeyondWhatARowTakesIsRefused) {
    sheet.Rows(u"4:5"_s).setRowHeight(45);
    // A height set through one cell belongs to its whole row, which is why A7 reports 30 later on.
    sheet.Cells(7, 3).setRowHeight(30);
    EXPECT_EQ(sheet.Cells(5, 9).RowHeight(), 45);
    EXPECT_EQ(sheet.Cells(6, 1).RowHeight(), excel::standardHeight);
    // 410 is more than a row takes, and a height for all rows of the sheet at once is refused even
    // though 20 would suit a single row. Row 7 must still have its 30 afterwards.
    EXPECT_EQ(errorNumberOf([&] { sheet.Cells(7, 3).setRowHeight(410); }), 1004);
    EXPECT_EQ(errorNumberOf([&] { sheet.Rows().setRowHeight(20); }), 1004);
    EXPECT_EQ(sheet.Cells(7, 1).RowHeight(), 30);
    EXPECT_EQ(body(), u"  heights 4=45 5=45 7=30\n"_s);
}

TEST_F(Formats, UnknownConstantsAreRefusedAndChangeNothing) {
    const excel::Range a1 = sheet.Cells(1, 1);
    EXPECT_EQ(errorNumberOf([&] { a1.setHorizontalAlignment(3); }), 1004);
    // xlLeft is a real constant but not a vertical alignment, so each property has to check
    // against its own set of values. Likewise 91 lies just past the 90 degrees a text can be
    // turned.
    EXPECT_EQ(errorNumberOf([&] { a1.setVerticalAlignment(excel::xlLeft); }), 1004);
    EXPECT_EQ(errorNumberOf([&] { a1.setOrientation(91); }), 1004);
    EXPECT_EQ(errorNumberOf([&] { a1.Font().setSize(0); }), 1004);
    EXPECT_EQ(errorNumberOf([&] { a1.setColumnWidth(256); }), 1004);
    a1.setOrientation(excel::xlUpward);
    // These three set what a cell has anyway, and must leave no trace in the dump. The upward
    // orientation is the one change, shown as a rotation of 90.
    a1.setIndentLevel(0);
    a1.setAddIndent(false);
    a1.setShrinkToFit(false);
    EXPECT_EQ(body(), u"  A1 empty | rot=90\n"_s);
}

} // namespace
