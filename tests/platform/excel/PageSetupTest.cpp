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

TEST_F(PageSetupTest, ATableIsFittedToThePageWidthLandscapeOnlyWhenItIsWideOrWiderThanTall) {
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
        {"short and wider than tall", 3, 6, 2,
         u"A4 landscape fit 1x0 titles 1:2 area A1:F3 margins 0.5,0.5,0.6,0.6"_s},
        {"headings that are the whole table", 2, 3, 2,
         u"A4 landscape fit 1x0 area A1:C2 margins 0.5,0.5,0.6,0.6"_s},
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
