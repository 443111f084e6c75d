/*
 * Builds a workbook in memory, saves it with writeXlsx and opens the file again with openWorkbook,
 * so writer and reader are checked against each other. The first half fills cells that are easily
 * changed on the way: codes with leading zeros, decimals, a null, a merged title. The second half
 * compares tabs, cell kinds and texts with a table of what must come back.
 */
#include "platform/excel/Workbook.h"
#include "platform/excel/WorkbookReader.h"
#include "platform/excel/Worksheet.h"
#include "platform/excel/XlsxWriter.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using excel::ReadBook;
using Kind = vb::Variant::Kind;

// A workbook the program wrote and the user hands back, as an exported "主席台统计表" comes back as a
// venue result sheet: codes keep their zeros, counts come back as numbers, the tabs as they were.
TEST(WrittenWorkbook, ReadsBackWithItsCodesNumbersAndTabs) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(u"统计表.xlsx"_s);
    {
        // The book is gone before the file is opened, so the checks rest on the file alone.
        excel::Workbook book;
        excel::Worksheet& sheet = book.Worksheets().Add();
        sheet.setName(u"主席台统计表"_s);
        sheet.Cells(1, 1).setValue(u"小组序号"_s);
        sheet.Cells(1, 2).setValue(u"项目码"_s);
        sheet.Cells(2, 1).setValue(u"0101"_s);
        sheet.Cells(2, 2).setValue(u"16"_s);
        sheet.Cells(2, 3).setValue(u"12.50"_s);
        sheet.Cells(2, 4).setValue(vb::Variant(7.5));
        sheet.Cells(2, 5).setValue(u" 1"_s);
        sheet.Cells(2, 6).setValue(vb::Variant::null());
        // The text format keeps this "16" a text, while the same value in the unformatted cell (2,
        // 2) comes back as a number.
        sheet.Cells(3, 1).setNumberFormat(u"@"_s);
        sheet.Cells(3, 1).setValue(u"16"_s);
        sheet.Range(u"A4:C4"_s).Merge();
        sheet.Cells(4, 1).setValue(u"合并 标题"_s);
        book.Worksheets(u"Sheet1"_s).setVisible(false);
        excel::writeXlsx(book, path);
    }

    const ReadBook read = excel::openWorkbook(path);
    // The added tab stands before the three the new book had. Fatal, as the lines below index the
    // tabs.
    ASSERT_EQ(read.sheetCount(), 4);
    EXPECT_EQ(read.sheet(0).name(), u"主席台统计表"_s);
    EXPECT_EQ(read.sheet(1).name(), u"Sheet1"_s);
    EXPECT_FALSE(read.sheet(1).isVisible());
    EXPECT_TRUE(read.sheet(2).isVisible());
    EXPECT_EQ(read.activeIndex(), 0);

    struct Expected {
        int row;
        int column;
        Kind kind;
        QString text;
    };
    // A null and the covered cell (4, 2) of the merge both come back empty.
    const Expected cells[] = {
        {1, 1, Kind::Text, u"小组序号"_s}, {2, 1, Kind::Text, u"0101"_s},  {2, 2, Kind::Number, u"16"_s},
        {2, 3, Kind::Text, u"12.50"_s},    {2, 4, Kind::Number, u"7.5"_s}, {2, 5, Kind::Number, u"1"_s},
        {2, 6, Kind::Empty, QString()},    {3, 1, Kind::Text, u"16"_s},    {4, 1, Kind::Text, u"合并 标题"_s},
        {4, 2, Kind::Empty, QString()},
    };
    const ReadBook::Sheet& sheet = read.activeSheet();
    for (const Expected& e : cells) {
        EXPECT_EQ(sheet.value(e.row, e.column).kind(), e.kind) << e.row << ", " << e.column;
        EXPECT_EQ(sheet.text(e.row, e.column), e.text) << e.row << ", " << e.column;
    }
    EXPECT_EQ(sheet.usedRows(), 4);
}
