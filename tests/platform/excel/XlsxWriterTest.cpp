// The finished workbook as a file: what another spreadsheet reader sees in it, when it is saved at all,
// where it goes, and how failures are reported.

#include "platform/excel/XlsxWriter.h"
#include "platform/excel/Application.h"
#include "platform/excel/Constants.h"
#include "platform/excel/WorkbookDump.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/WorkbookDialogs.h"
#include "platform/vb/Error.h"
#include "support/PythonReader.h"
#include "support/RecordingDesktop.h"
#include "support/RecordingWorkbookHost.h"
#include "support/ScriptedDialogs.h"
#include "support/TempProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// A workbook as a report leaves it: sheets added C, B, A in front of the hidden default sheets, a framed
// block, a merged title, text-formatted digits, widths and whole-row fonts.
void buildReport(excel::Application& xl) {
    excel::Workbook& wb = xl.Workbooks().Add();
    // Each Add puts its sheet in front of the others, so adding A, B, C leaves the tabs as C, B, A
    // with the default sheets behind them, and C active.
    for (const QString& name : {u"A"_s, u"B"_s, u"C"_s}) {
        excel::Worksheet& s = wb.Worksheets().Add();
        s.setName(name);
        // Set on all rows, this alignment reaches the file as column formats: the "cols" lines of
        // the dump, which run to column 16384 and end in "v center".
        s.Rows().setVerticalAlignment(excel::xlCenter);
        s.Cells(1, 1).setValue(name + u"表"_s);
    }
    excel::Worksheet& c = wb.Worksheets(u"C"_s);
    for (int col = 1; col <= 3; ++col)
        c.Columns(col).setColumnWidth(c.Columns(col).ColumnWidth() * 0.6);
    // Reads the width the loop has just set, so column 2 ends at 0.6 * 3 = 1.8 times the default.
    // Moved above the loop, it would start from the default width instead. The other reader sees
    // 15.86 here, 5.71 for columns 1 and 3, and 9.14 for untouched ones.
    c.Columns(2).setColumnWidth(c.Columns(2).ColumnWidth() * 3);
    // Three ways for digits to end up: 16 in a General cell becomes a number, 05 stays text to
    // keep its zero, and the 16 in B2 stays text because that cell is formatted as text before the
    // value arrives.
    c.Cells(1, 2).setValue(u"16"_s);
    c.Cells(1, 3).setValue(u"05"_s);
    c.Cells(2, 1).setValue(12.5);
    c.Cells(2, 2).setNumberFormatLocal(u"@"_s);
    c.Cells(2, 2).setValue(u"16"_s);
    excel::MergeAnswer keep = excel::MergeAnswer::always(true);
    c.Range(u"B5:C6"_s).Merge(keep);
    c.Range(u"B5:C6"_s).Font().setSize(18);
    c.Cells(5, 2).setValue(u"成绩记录表"_s);
    // With true the outer edge is medium and the inner lines are thin. In a merge the covered
    // cells need their share of the frame too: C6, the bottom right corner, carries the medium
    // bottom and right sides.
    excel::applyGrid(c.Range(u"B5:C6"_s), true);
    const excel::Range block = c.Range(c.Cells(1, 1), c.Cells(3, 3));
    // The formatting goes through the application's selection, as a report does it. The selection
    // is also saved with the sheet and is expected back as "A1:C3" with A1 as its active cell.
    block.Select();
    xl.Selection().setHorizontalAlignment(excel::xlCenter);
    excel::applyGrid(xl.Selection(), true);

    excel::Worksheet& a = wb.Worksheets(u"A"_s);
    // The row font is there before B3 gets its value, so the cell takes size 24 from its row and
    // the centred alignment from the whole sheet. Row 2 has the font but no cells, and must still
    // appear in the file.
    a.Rows(u"2:3"_s).Font().setSize(24);
    a.Cells(3, 2).setValue(u"张三:"_s);
    // The default tabs are called Sheet1 to Sheet3, so finding them by these names relies on a
    // lookup that ignores case.
    for (const QString& name : {u"sheet1"_s, u"sheet2"_s, u"sheet3"_s})
        wb.Worksheets(name).setVisible(false);
}

// What openpyxl (the spreadsheet library of Debian's own Python) reads from the file.
QString readWithOpenpyxl(const QString& path) {
    // Prints the workbook as plain text, one line for each tab, merge, run of columns, formatted
    // row and cell with a value or a style, sorted where openpyxl promises no order. Covered cells
    // of a merge are skipped in the cell listing because covered() has already printed them. That
    // function finds a sheet's XML by its tab position, so it relies on the sheet files being
    // numbered in tab order.
    static const QString script = uR"PY(
import sys, zipfile, openpyxl, xml.etree.ElementTree as ET
wb = openpyxl.load_workbook(sys.argv[1])
# openpyxl hides the formats of the covered cells of a merge: read them from the file itself.
ns = {"m": "http://schemas.openxmlformats.org/spreadsheetml/2006/main"}
z = zipfile.ZipFile(sys.argv[1])
styles = ET.fromstring(z.read("xl/styles.xml"))
borders = styles.find("m:borders", ns).findall("m:border", ns)
xfs = styles.find("m:cellXfs", ns).findall("m:xf", ns)
def sides(s):
    b = borders[int(xfs[s].get("borderId", "0"))]
    return " ".join("%s=%s" % (k, b.find("m:" + n, ns).get("style")) for k, n in
                    (("L", "left"), ("T", "top"), ("B", "bottom"), ("R", "right")))
def covered(index, rng):
    xml = ET.fromstring(z.read("xl/worksheets/sheet%d.xml" % (index + 1)))
    styled = {c.get("r"): int(c.get("s", "0")) for c in xml.iter("{%s}c" % ns["m"])}
    for row in rng.cells:
        for (r, c) in [row]:
            ref = openpyxl.utils.get_column_letter(c) + str(r)
            if (r, c) != (rng.min_row, rng.min_col):
                print("  covered", ref, sides(styled[ref]) if ref in styled else "missing")
print("tabs", "|".join(wb.sheetnames), "active", wb.active.title)
for ws in wb.worksheets:
    sel = ws.sheet_view.selection[0]
    print("sheet", ws.title, ws.sheet_state, "selection", sel.sqref, sel.activeCell)
    for m in sorted(ws.merged_cells.ranges, key=str):
        print("  merge", m)
        covered(wb.worksheets.index(ws), m)
    for key, d in sorted(ws.column_dimensions.items(), key=lambda kv: kv[1].min or 0):
        if d.min:
            print("  cols", d.min, d.max, "width %.2f" % d.width, "v", d.alignment.vertical)
    for key, d in sorted(ws.row_dimensions.items()):
        if d.s:
            print("  row", key, "size", d.font.sz)
    for row in ws.iter_rows():
        for c in row:
            if isinstance(c, openpyxl.cell.cell.MergedCell) or (c.value is None and not c.has_style):
                continue
            b = c.border
            print("  %s %s %r fmt=%s h=%s v=%s size=%s L=%s T=%s B=%s R=%s" % (
                c.coordinate, type(c.value).__name__, c.value, c.number_format,
                c.alignment.horizontal, c.alignment.vertical, c.font.sz,
                b.left.style, b.top.style, b.bottom.style, b.right.style))
)PY"_s;
    return testsupport::runPython(script, path);
}

TEST(XlsxFile, AnotherReaderSeesTheSheetsMergesFormatsAndBorders) {
    if (!testsupport::openpyxlAvailable()) GTEST_SKIP() << "python3-openpyxl is not installed";
    // The save hands the workbook to this host, which keeps it after the application is gone, so
    // the test can write it to a path of its own.
    testsupport::RecordingWorkbookHost host;
    {
        excel::Application xl;
        buildReport(xl);
        EXPECT_FALSE(xl.save().failed());
    }
    ASSERT_EQ(host.count(), 1);
    QTemporaryDir dir;
    const QString path = dir.filePath(u"报表.xlsx"_s);
    excel::writeXlsx(host.last(), path);
    // No ".part" file may be left next to the finished workbook.
    EXPECT_FALSE(QFileInfo::exists(path + u".part"_s));

    // The whole dump is compared at once, so a changed width, border or type shows up as a
    // differing line. Worth reading closely are B1 against B2 (int 16, str '16') and the block
    // A1:C3, where A1 is medium on the left and top, C3 on the bottom and right, and B2 thin all
    // round.
    EXPECT_EQ(readWithOpenpyxl(path).toStdString(), uR"(tabs C|B|A|Sheet1|Sheet2|Sheet3 active C
sheet C visible selection A1:C3 A1
  merge B5:C6
  covered C5 L=thin T=medium B=thin R=medium
  covered B6 L=medium T=thin B=medium R=thin
  covered C6 L=thin T=thin B=medium R=medium
  cols 1 1 width 5.71 v center
  cols 2 2 width 15.86 v center
  cols 3 3 width 5.71 v center
  cols 4 16384 width 9.14 v center
  A1 str 'C表' fmt=General h=center v=center size=11.0 L=medium T=medium B=thin R=thin
  B1 int 16 fmt=General h=center v=center size=11.0 L=thin T=medium B=thin R=thin
  C1 str '05' fmt=General h=center v=center size=11.0 L=thin T=medium B=thin R=medium
  A2 float 12.5 fmt=General h=center v=center size=11.0 L=medium T=thin B=thin R=thin
  B2 str '16' fmt=@ h=center v=center size=11.0 L=thin T=thin B=thin R=thin
  C2 NoneType None fmt=General h=center v=center size=11.0 L=thin T=thin B=thin R=medium
  A3 NoneType None fmt=General h=center v=center size=11.0 L=medium T=thin B=medium R=thin
  B3 NoneType None fmt=General h=center v=center size=11.0 L=thin T=thin B=medium R=thin
  C3 NoneType None fmt=General h=center v=center size=11.0 L=thin T=thin B=medium R=medium
  B5 str '成绩记录表' fmt=General h=None v=center size=18.0 L=medium T=medium B=thin R=thin
sheet B visible selection A1 A1
  cols 1 16384 width 9.14 v center
  A1 str 'B表' fmt=General h=None v=center size=11.0 L=None T=None B=None R=None
sheet A visible selection A1 A1
  cols 1 16384 width 9.14 v center
  row 2 size 24.0
  row 3 size 24.0
  A1 str 'A表' fmt=General h=None v=center size=11.0 L=None T=None B=None R=None
  B3 str '张三:' fmt=General h=None v=center size=24.0 L=None T=None B=None R=None
sheet Sheet1 hidden selection A1 A1
sheet Sheet2 hidden selection A1 A1
sheet Sheet3 hidden selection A1 A1
)"_s.toStdString());
}

// The font another reader sees in the workbook's Normal style ("Normal") and in each cell of A1:D9.
QMap<QString, QString> fontsWithOpenpyxl(const QString& path) {
    // Walks the full rectangle A1:D9, so cells that were never written are printed too, with the
    // font they fall back to.
    static const QString script = uR"PY(
import sys, openpyxl
wb = openpyxl.load_workbook(sys.argv[1])
normal = wb._named_styles["Normal"].font
print("Normal", normal.name, normal.sz)
for row in wb.worksheets[0]["A1:D9"]:
    for c in row:
        print(c.coordinate, c.font.name, c.font.sz)
)PY"_s;
    QMap<QString, QString> fonts;
    for (const QString& line : testsupport::runPython(script, path).split(u'\n', Qt::SkipEmptyParts)) {
        // Splits at the first blank only, because the rest holds both font and size: "A1 宋体 11.0"
        // becomes the key A1 with the value "宋体 11.0".
        const qsizetype blank = line.indexOf(u' ');
        fonts.insert(line.left(blank), line.mid(blank + 1));
    }
    return fonts;
}

TEST(XlsxFile, CellsWithoutAFontOfTheirOwnAreWrittenInSongTiElevenAndAReportsFontIsKept) {
    if (!testsupport::openpyxlAvailable()) GTEST_SKIP() << "python3-openpyxl is not installed";
    testsupport::RecordingWorkbookHost host;
    {
        excel::Application xl;
        excel::Worksheet& s = xl.Workbooks().Add().ActiveSheet();
        s.Cells(1, 1).setValue(u"项目"_s);
        s.Cells(1, 2).setValue(16);
        s.Cells(2, 1).setValue(u"奖状"_s);
        s.Cells(2, 1).Font().setName(u"楷体_GB2312"_s);
        s.Cells(2, 1).Font().setSize(24);
        s.Cells(3, 1).setValue(u"标题"_s);
        // Only the size is set, so the name has to come from the default font: 宋体 18.0, not a cell
        // without a font name.
        s.Cells(3, 1).Font().setSize(18);
        // The frame gives these cells a style of their own without any value, which is how C6
        // comes to test the font of an empty cell.
        excel::applyGrid(s.Range(u"B5:C6"_s), true);
        // A font for the whole row, set before C7 is filled: the cell takes the name from its row
        // and keeps the default size of 11.
        s.Rows(u"7:7"_s).Font().setName(u"黑体"_s);
        s.Cells(7, 3).setValue(u"张三"_s);
        EXPECT_FALSE(xl.save().failed());
    }
    QTemporaryDir dir;
    const QString path = dir.filePath(u"字体.xlsx"_s);
    excel::writeXlsx(host.last(), path);
    const QMap<QString, QString> fonts = fontsWithOpenpyxl(path);

    const struct {
        const char* what;
        QString cell;
        QString font;
    } cases[] = {
        {"the workbook's Normal style", u"Normal"_s, u"宋体 11.0"_s},
        {"a text in no font of its own", u"A1"_s, u"宋体 11.0"_s},
        {"a number in no font of its own", u"B1"_s, u"宋体 11.0"_s},
        {"a report's own font and size", u"A2"_s, u"楷体_GB2312 24.0"_s},
        {"a size set without a font", u"A3"_s, u"宋体 18.0"_s},
        {"an empty framed cell", u"C6"_s, u"宋体 11.0"_s},
        {"a cell in a row given its own font", u"C7"_s, u"黑体 11.0"_s},
        {"a cell never written", u"D9"_s, u"宋体 11.0"_s},
    };
    // A cell missing from the script's output gives an empty string here, which fails its case and
    // names it.
    for (const auto& c : cases)
        EXPECT_EQ(fonts.value(c.cell).toStdString(), c.font.toStdString()) << c.what;
}

TEST(XlsxFile, AFailedWriteLeavesNoFileBehind) {
    testsupport::RecordingWorkbookHost host;
    {
        excel::Application xl;
        xl.Workbooks().Add().ActiveSheet().Cells(1, 1).setValue(u"x"_s);
        EXPECT_FALSE(xl.save().failed());
    }
    QTemporaryDir dir;
    // Two ways to fail: the folder of the first path does not exist, and the second path is itself
    // a folder, so no file can take its place.
    const QString intoMissingFolder = dir.filePath(u"missing/x.xlsx"_s);
    const QString ontoAFolder = dir.filePath(u"taken"_s);
    QDir(dir.path()).mkdir(u"taken"_s);
    for (const QString& path : {intoMissingFolder, ontoAFolder}) {
        try {
            excel::writeXlsx(host.last(), path);
            // Reached only if the write did not throw. It records the failure and lets the loop go
            // on to the other path.
            ADD_FAILURE() << "written: " << path.toStdString();
        } catch (const vb::Error& e) {
            EXPECT_EQ(e.number(), vb::err::FileAccess);
            EXPECT_FALSE(e.description().isEmpty());
        }
        EXPECT_FALSE(QFileInfo::exists(path + u".part"_s));
    }
    // Lists files but not folders, so the "taken" folder made above does not count.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList());
}

// Lets a save run to its end in a temporary program folder, with a desktop that records which
// files were opened and dialogs that answer from a script. Each test gets a fresh set, so files,
// opened paths and messages do not carry over. A message has to be announced with expectMessage
// before the code that shows it runs; pending() at 0 afterwards proves that it came.
class Finishing : public ::testing::Test {
protected:
    QStringList outputFiles() const {
        // Hidden files are listed too, so a leftover under a dotted name would be counted. A
        // folder that was never made gives an empty list.
        return QDir(folder.file(u"output"_s)).entryList(QDir::Files | QDir::Hidden);
    }

    testsupport::TempProgramFolder folder;
    testsupport::RecordingDesktop desktop;
    testsupport::ScriptedDialogs dialogs;
};

TEST_F(Finishing, AWorkbookIsSavedInTheOutputFolderUnderItsFirstVisibleSheetAndShownOpened) {
    excel::SaveOutcome saved;
    {
        excel::Application xl;
        xl.setVisible(true);
        excel::Workbook& wb = xl.Workbooks().Add();
        excel::Worksheet& s = wb.Worksheets().Add();
        s.setName(u"项目表"_s);
        s.Cells(1, 1).setValue(u"项目码"_s);
        // Hidden and shown again: the first tab, though no longer the active one.
        s.setVisible(false);
        s.setVisible(true);
        // Hiding the sheet passed the active role to Sheet1, and showing it again does not give it
        // back. The file name below can therefore only follow the tab order, not the active sheet.
        ASSERT_EQ(wb.ActiveSheet().Name(), u"Sheet1"_s);
        saved = xl.save();
    }
    const QStringList files = outputFiles();
    ASSERT_EQ(files.size(), 1) << files.join(u' ').toStdString();
    EXPECT_TRUE(files[0].startsWith(u"项目表-"_s) && files[0].endsWith(u".xlsx"_s)) << files[0].toStdString();
    const QString path = QDir(folder.file(u"output"_s)).filePath(files[0]);
    ASSERT_EQ(saved.books.size(), 1u);
    EXPECT_EQ(saved.books[0].file, path);
    EXPECT_FALSE(saved.failed());
    EXPECT_TRUE(desktop.openedFiles().isEmpty()) << "the save opens nothing: the window shows it";
    // Saving and showing are separate steps: save() returns the outcome, and the file is opened
    // when that outcome is passed on here.
    ui::showSaved(saved);
    EXPECT_EQ(desktop.openedFiles(), QStringList{path});
}

TEST_F(Finishing, ASavedWorkbookThatNoProgramOpensIsNamedToTheUser) {
    // With the desktop refusing to open the file, showSaved has to fall back to a message that
    // tells the user where it is.
    desktop.setOpenSucceeds(false);
    dialogs.expectMessage(testsupport::contains(u"工作簿已保存为："_s)).buttons(ui::MsgButtons::OK);
    {
        excel::Application xl;
        xl.Workbooks().Add().ActiveSheet().Cells(1, 1).setValue(u"封面"_s);
        ui::showSaved(xl.save());
    }
    EXPECT_EQ(dialogs.pending(), 0);
    ASSERT_EQ(outputFiles().size(), 1);
    EXPECT_TRUE(dialogs.messages().value(0).contains(outputFiles()[0])) << "the message names the file";
}

TEST_F(Finishing, TheCaptionNamesTheFileWithCharactersFileNamesCannotHoldReplaced) {
    // The caption takes the place of the sheet name in the file name. In the second one the star,
    // the slash and the colon each become an underscore: 4_100米_接力_决赛.
    for (const QString& caption : {u"秩序册"_s, u"4*100米/接力:决赛"_s}) {
        excel::Application xl;
        xl.setCaption(caption);
        xl.Workbooks().Add().ActiveSheet().Cells(1, 1).setValue(u"封面"_s);
        EXPECT_FALSE(xl.save().failed());
    }
    const QStringList files = outputFiles();
    ASSERT_EQ(files.size(), 2);
    // After the caption come eight digits, a dash and six digits, then optionally a dash and a
    // further number.
    EXPECT_TRUE(files.filter(QRegularExpression(u"^秩序册-\\d{8}-\\d{6}(-\\d+)?\\.xlsx$"_s)).size() == 1)
        << files.join(u' ').toStdString();
    EXPECT_EQ(files.filter(u"4_100米_接力_决赛-"_s).size(), 1) << files.join(u' ').toStdString();
}

TEST_F(Finishing, NothingIsSavedWhenNoCellWasWritten) {
    {
        excel::Application xl;
        excel::Worksheet& s = xl.Workbooks().Add().Worksheets().Add();
        s.setName(u"项目表"_s);
        // A name, an alignment and a column width change the sheet but write no cell, so the
        // workbook still counts as empty and the outcome lists no books.
        s.Rows().setVerticalAlignment(excel::xlCenter);
        s.Columns(1).setColumnWidth(5);
        const excel::SaveOutcome saved = xl.save();
        EXPECT_TRUE(saved.books.empty());
        ui::showSaved(saved);
    }
    EXPECT_TRUE(outputFiles().isEmpty());
    EXPECT_TRUE(desktop.openedFiles().isEmpty());
}

TEST_F(Finishing, AWorkbookAnErrorLeftUnsavedIsDiscardedWithoutAWord) {
    testsupport::RecordingWorkbookHost host;
    auto writer = [] {
        excel::Application xl;
        excel::Worksheet& s = xl.Workbooks().Add().Worksheets().Add();
        // A written cell would make this workbook worth saving, so its absence below is due to the
        // error and not to an empty sheet.
        s.Cells(1, 1).setValue(u"已写"_s);
        // Sheet names cannot contain a slash, so this throws. The application is destroyed while
        // the error leaves the lambda, and save() is never reached; the host's count of 0 shows
        // that destruction alone saves nothing.
        s.setName(u"a/b"_s);
        return xl.save();
    };
    EXPECT_THROW((void)writer(), vb::Error);
    EXPECT_EQ(host.count(), 0);
    EXPECT_TRUE(outputFiles().isEmpty());
    EXPECT_TRUE(dialogs.prompts().empty());
}

TEST_F(Finishing, AFailureToWriteIsShownAndNothingIsOpened) {
    // A file where the output folder should be: the folder cannot be made.
    QFile blocker(folder.file(u"output"_s));
    // Opening for writing creates the file, and closing it leaves it there, empty, under the
    // folder's name.
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // The message names the file by its sheet, without the digits a saved file carries, and goes
    // on after a line break.
    dialogs.expectMessage(testsupport::contains(u"无法写入文件：Sheet1.xlsx\n"_s))
        .buttons(ui::MsgButtons::OK);
    {
        excel::Application xl;
        xl.Workbooks().Add().ActiveSheet().Cells(1, 1).setValue(1);
        // Unlike writeXlsx, which throws, save() reports the failure in its outcome, so the caller
        // decides when to show it.
        const excel::SaveOutcome saved = xl.save();
        EXPECT_TRUE(saved.failed());
        EXPECT_TRUE(dialogs.messages().isEmpty()) << "the save tells nothing: the window shows it";
        ui::showSaved(saved);
    }
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_TRUE(dialogs.messages().value(0).startsWith(u"无法写入文件："_s));
    EXPECT_TRUE(desktop.openedFiles().isEmpty());
}

} // namespace
