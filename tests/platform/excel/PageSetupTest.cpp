// How a written sheet prints: a table fitted to the width of an A4 page with its heading rows on every
// page, landscape when it is wide; a one-page sheet whole on its page; a sheet nobody fitted still fitted
// as a table; and what another reader finds of it in the saved file.

#include "platform/excel/Address.h"
#include "platform/excel/Application.h"
#include "platform/excel/Constants.h"
#include "platform/excel/PrintLayout.h"
#include "platform/excel/WorkbookDump.h"
#include "platform/excel/XlsxWriter.h"
#include "support/PythonReader.h"
#include "support/RecordingWorkbookHost.h"
#include "support/VbErrors.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// A table of `rows` rows (row 1 its headings) and `columns` columns of short texts.
void writeTable(excel::Worksheet& sheet, int rows, int columns) {
    for (int r = 1; r <= rows; ++r)
        for (int c = 1; c <= columns; ++c)
            sheet.Cells(r, c).setValue(r == 1 ? u"项目"_s : u"张三"_s);
}

class PageSetupTest : public ::testing::Test {
protected:
    excel::Workbook book;
    excel::Worksheet& sheet = book.ActiveSheet();
};

TEST_F(PageSetupTest, ATableIsFittedToThePageWidthLandscapeOnlyWhenItIsTooWideForAPortraitPage) {
    const struct {
        const char* what;
        int rows;
        int columns;
        int headingRows;
        QString expected;
    } cases[] = {
        {"narrow and long", 200, 5, 1,
         u"A4 portrait fit 1x0 titles 1:1 area A1:E200 margins 0.5,0.5,0.6,0.6"_s},
        {"too wide for a portrait page", 200, 14, 1,
         u"A4 landscape fit 1x0 titles 1:1 area A1:N200 margins 0.5,0.5,0.6,0.6"_s},
        // A table that runs down its pages holds its rows best upright, however short.
        {"short and wider than tall", 3, 6, 2,
         u"A4 portrait fit 1x0 titles 1:2 area A1:F3 margins 0.5,0.5,0.6,0.6"_s},
        {"headings that are the whole table", 2, 3, 2,
         u"A4 portrait fit 1x0 area A1:C2 margins 0.5,0.5,0.6,0.6"_s},
        {"no heading rows", 40, 9, 0, u"A4 portrait fit 1x0 area A1:I40 margins 0.5,0.5,0.6,0.6"_s},
    };
    for (const auto& c : cases) {
        excel::Workbook b;
        excel::Worksheet& s = b.ActiveSheet();
        writeTable(s, c.rows, c.columns);
        excel::fitTableToPageWidth(s, c.headingRows);
        EXPECT_EQ(excel::describePageSetup(s), c.expected) << c.what;
    }
}

// Blocks that must not be cut across two pages: a form, an athlete's rows, a heading with what it heads.
// Rows of 15 points, fifty to a portrait page.
TEST_F(PageSetupTest, APageBeginsBeforeABlockThatWouldRunOverItsBottomAndNeverLeavesAPageNearlyEmpty) {
    const struct {
        const char* what;
        int headingRows;
        std::vector<excel::RowBlock> blocks;
        QString breaks;
    } cases[] = {
        {"blocks that fit", 0, {{2, 20}, {22, 40}}, u""_s},
        {"a block over the bottom of the page", 0, {{2, 30}, {32, 60}}, u"32"_s},
        // On the first page the heading rows are its own first rows, not repeated above them: rows 1 to 50.
        {"the first page under its own headings", 5, {{6, 30}, {31, 50}, {51, 52}}, u"51"_s},
        // Later pages hold 45 rows below the 5 repeated: rows 51 to 95.
        {"a later page under the repeated headings", 5, {{6, 50}, {51, 95}, {96, 97}}, u"51,96"_s},
        // The empty rows 49 to 52 between two blocks fill page 1: page 2 begins among them (at row 51),
        // not with a page of its own before the block at 53.
        {"empty rows that fill the page", 0, {{2, 48}, {53, 60}}, u"51"_s},
        // A heading with the first block it heads: a page never ends with the heading.
        {"a heading at the bottom of a page", 0, {{2, 47}, {49, 54}, {55, 57}}, u"49"_s},
        // A block longer than a page runs over it (rows 11 to 60, 61 to 110, 111 on); the page after it is
        // reckoned from where it ran on: the next block fits below it.
        {"a block longer than a page", 0, {{2, 10}, {11, 130}, {131, 140}, {141, 165}}, u"11,141"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        excel::Workbook b;
        excel::Worksheet& s = b.ActiveSheet();
        writeTable(s, 150, 4);
        excel::fitTableToPageWidth(s, c.headingRows);
        excel::keepBlocksOnOnePage(s, c.blocks);
        QStringList rows;
        for (int r : s.pageSetup().rowBreaks)
            rows << QString::number(r);
        EXPECT_EQ(rows.join(u','), c.breaks);
    }
}

// A text wider than its cell: shrunk where it then stands at half its size or more; wrapped where it
// would stand smaller, its row as high as its lines (11 points a line of 15); in a merge of two rows,
// wrapped as soon as it would shrink below three quarters, the merge's column widened to hold the lines.
TEST_F(PageSetupTest, ATextWiderThanItsCellShrinksOrWrapsOntoTheLinesItsRowIsMadeHighEnoughFor) {
    const QString longClass = u"初一(4)班科技创新实验班"_s;
    sheet.Cells(2, 1).setValue(u"迪丽热巴·艾买提"_s);
    sheet.Cells(2, 2).setValue(longClass);
    sheet.Cells(2, 3).setValue(u"一中"_s);
    excel::MergeAnswer keep = excel::MergeAnswer::always(true);
    sheet.Range(u"D6:D7"_s).Merge(keep);
    sheet.Cells(6, 4).setValue(longClass);
    sheet.Range(u"E6:E7"_s).Merge(keep);
    sheet.Cells(6, 5).setValue(u"欧阳娜娜娜"_s);
    sheet.Cells(4, 1).setValue(123456789012345.0);
    excel::keepTextsWhole(sheet, {2, 1, 7, 5});
    const auto looks = [&](int row, int column) {
        const excel::CellFormat f = sheet.formatAt(row, column);
        return QString(f[excel::Prop::ShrinkToFit] ? u"shrink"_s
                       : f[excel::Prop::WrapText]  ? u"wrap"_s
                                                   : u"-"_s);
    };
    EXPECT_EQ(looks(2, 1), u"shrink"_s) << "a name of eight characters";
    EXPECT_EQ(looks(2, 2), u"wrap"_s) << "a class's full name";
    EXPECT_EQ(looks(2, 3), u"shrink"_s) << "a short unit, which needs none";
    EXPECT_EQ(looks(6, 4), u"wrap"_s) << "in a merge of two rows";
    EXPECT_EQ(looks(6, 5), u"shrink"_s) << "five characters shrink to a little less in a merge";
    EXPECT_EQ(looks(4, 1), u"shrink"_s) << "a number shrinks";
    EXPECT_EQ(sheet.Cells(2, 1).RowHeight(), 60) << "four lines of a standard column";
    EXPECT_EQ(sheet.Cells(3, 1).RowHeight(), excel::standardHeight);
    EXPECT_EQ(sheet.Cells(6, 1).RowHeight(), excel::standardHeight) << "a merge's rows do not grow";
    EXPECT_GE(sheet.columnWidth(4), excel::columnWidthToShow(u"初一(4)班科\n技创新实验班"_s, 11))
        << "two lines in the merge's column";
    EXPECT_EQ(sheet.columnWidth(5), excel::standardWidth);
}

TEST_F(PageSetupTest, ALongTextRunningOnIntoEmptyCellsIsPrintedWholeOnOnePage) {
    // As a certificate lays out its award sentence: one cell, a large font, empty cells to its right.
    sheet.Rows(u"9:20"_s).Font().setSize(24);
    sheet.Cells(9, 4).setValue(u"张三:"_s);
    sheet.Cells(11, 5).setValue(u"在2026年秋季田径运动会获得 初中男子组  100米  第一名。"_s);
    sheet.Cells(17, 12).setValue(u"2026年10月"_s);
    const std::optional<excel::CellRect> used = excel::usedPrintArea(sheet);
    ASSERT_TRUE(used);
    EXPECT_EQ(used->bottom, 17);
    // Thirty characters at 24 points from column E reach far beyond the date's column L.
    EXPECT_GT(used->right, 14);
    EXPECT_LT(used->right, 24);
    const excel::BlockSize size = excel::blockSize(sheet, *used);
    EXPECT_GT(size.width, size.height);

    excel::fitOnOnePage(sheet);
    EXPECT_EQ(excel::describePageSetup(sheet), u"A4 landscape fit 1x1 area A1:"_s +
                                                   excel::columnLetters(used->right) +
                                                   u"17 margins 0.5,0.5,0.6,0.6 centred"_s);
}

TEST_F(PageSetupTest, ATextStopsWhereTheNextCellHoldsAValueAndWrappedOrMergedTextsStayInTheirCells) {
    sheet.Cells(1, 1).setValue(u"一行很长很长很长很长很长很长很长的文字"_s);
    sheet.Cells(1, 3).setValue(u"挡"_s);
    sheet.Cells(2, 1).setValue(u"一行很长很长很长很长很长很长很长的文字"_s);
    sheet.Cells(2, 1).setWrapText(true);
    excel::MergeAnswer keep = excel::MergeAnswer::always(true);
    sheet.Range(u"A3:B3"_s).Merge(keep);
    sheet.Cells(3, 1).setValue(u"一行很长很长很长很长很长很长很长的文字"_s);
    EXPECT_EQ(excel::usedPrintArea(sheet), (excel::CellRect{1, 1, 3, 3}));
    EXPECT_EQ(excel::usedPrintArea(excel::Workbook().ActiveSheet()), std::nullopt);
}

TEST_F(PageSetupTest, AnImpossibleSetupIsRefusedAndTheSheetKeepsItsOwn) {
    excel::fitTableToPageWidth(sheet, 0);
    const excel::PageSetup kept = sheet.pageSetup();
    auto refused = [&](auto change) {
        excel::PageSetup s = kept;
        change(s);
        return testsupport::errorOf([&] { sheet.setPageSetup(s); });
    };
    EXPECT_EQ(refused([](excel::PageSetup& s) { s.orientation = 3; }), 1004);
    EXPECT_EQ(refused([](excel::PageSetup& s) { s.fitToPagesWide = s.fitToPagesTall = 0; }), 1004);
    EXPECT_EQ(refused([](excel::PageSetup& s) { s.titleFirstRow = 3, s.titleLastRow = 2; }), 1004);
    EXPECT_EQ(refused([](excel::PageSetup& s) { s.printArea = excel::CellRect{0, 1, 2, 2}; }), 1004);
    EXPECT_EQ(refused([](excel::PageSetup& s) { s.margins = excel::PageMargins{-1, 0, 0, 0}; }), 1004);
    EXPECT_EQ(sheet.pageSetup(), kept);
}

TEST(PageSetupFile, AnotherReaderFindsTheOrientationFitTitlesAndAreaAndASheetNobodyFittedIsFittedAsATable) {
    if (!testsupport::openpyxlAvailable()) GTEST_SKIP() << "python3-openpyxl is not installed";
    testsupport::RecordingWorkbookHost host;
    {
        excel::Application xl;
        excel::Workbook& wb = xl.Workbooks().Add();
        excel::Worksheet& wide = wb.Worksheets().Add();
        wide.setName(u"成绩表"_s);
        writeTable(wide, 60, 16);
        excel::fitTableToPageWidth(wide, 1);
        excel::Worksheet& certificate = wb.Worksheets().Add();
        certificate.setName(u"奖状"_s);
        certificate.Cells(5, 9).setValue(u"奖 状"_s);
        certificate.Cells(5, 9).Font().setSize(60);
        certificate.Cells(11, 5).setValue(u"在秋季运动会获得 男甲  100米  第一名。"_s);
        certificate.Cells(11, 5).Font().setSize(24);
        excel::fitOnOnePage(certificate);
        excel::Worksheet& plain = wb.Worksheets().Add();
        plain.setName(u"名单"_s);
        writeTable(plain, 30, 4);
        for (const QString& name : {u"sheet1"_s, u"sheet2"_s, u"sheet3"_s})
            wb.Worksheets(name).setVisible(false);
        EXPECT_FALSE(xl.save().failed());
    }
    ASSERT_EQ(host.count(), 1);
    const QString lastColumn =
        excel::columnLetters(excel::usedPrintArea(*host.last().findSheet(u"奖状"_s)).value().right);
    QTemporaryDir dir;
    const QString path = dir.filePath(u"报表.xlsx"_s);
    excel::writeXlsx(host.last(), path);
    EXPECT_EQ(testsupport::printSetupsOf(path).toStdString(),
              (u"名单 portrait paper 9 fit 1x0 titles - area $A$1:$D$30 margins 0.5,0.5,0.6,0.6\n"
               u"奖状 landscape paper 9 fit 1x1 titles - area $A$1:$"_s +
               lastColumn +
               u"$11 margins 0.5,0.5,0.6,0.6 centred\n"
               u"成绩表 landscape paper 9 fit 1x0 titles $1:$1 area $A$1:$P$60 margins 0.5,0.5,0.6,0.6\n"_s)
                  .toStdString());
}

} // namespace
