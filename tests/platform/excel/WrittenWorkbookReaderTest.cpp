/*
 * Takes workbooks through a full round trip: each test builds one in memory, writes it to a
 * temporary .xlsx and opens that file again to compare what came back. The first test looks at
 * tabs and at which values return as text, number or empty, the second at how awkward characters
 * survive. For the second, openpyxl reads the same file as an independent witness, so a mistake
 * that writer and reader share can still show. Where openpyxl is missing, just that comparison
 * drops out.
 */
#include "platform/excel/Constants.h"
#include "platform/excel/Workbook.h"
#include "platform/excel/WorkbookReader.h"
#include "platform/excel/Worksheet.h"
#include "platform/excel/XlsxWriter.h"
#include "support/PythonReader.h"

#include <QJsonArray>
#include <QJsonDocument>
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
        excel::Workbook book;
        excel::Worksheet& sheet = book.Worksheets().Add();
        sheet.setName(u"主席台统计表"_s);
        sheet.Cells(1, 1).setValue(u"小组序号"_s);
        sheet.Cells(1, 2).setValue(u"项目码"_s);
        sheet.Cells(2, 1).setValue(u"0101"_s);
        // Plain digits come back as a number, while 0101 and 12.50 stay text, since a number would
        // lose the leading or the trailing zero.
        sheet.Cells(2, 2).setValue(u"16"_s);
        sheet.Cells(2, 3).setValue(u"12.50"_s);
        sheet.Cells(2, 4).setValue(vb::Variant(7.5));
        sheet.Cells(2, 5).setValue(u" 1"_s);
        sheet.Cells(2, 6).setValue(vb::Variant::null());
        // The same digits as in B2, but the text format goes on before the value, so this 16 stays
        // text.
        sheet.Cells(3, 1).setNumberFormat(u"@"_s);
        sheet.Cells(3, 1).setValue(u"16"_s);
        excel::MergeAnswer keep = excel::MergeAnswer::always(true);
        sheet.Range(u"A4:C4"_s).Merge(keep);
        sheet.Cells(4, 1).setValue(u"合并 标题"_s);
        book.Worksheets(u"Sheet1"_s).setVisible(false);
        excel::writeXlsx(book, path);
    }

    // The workbook has gone out of scope by now, so what is compared below comes from the file.
    const ReadBook read = excel::openWorkbook(path);
    // The added sheet plus three default ones. This has to stop the test on failure, because the
    // next lines index into the sheets.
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
    // The blank in " 1" is dropped on the way to a number, a null leaves its cell empty, and B4 is
    // empty because the merge A4:C4 covers it and the title belongs to A4.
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

namespace {

// The texts of column A, in row order, as openpyxl (the spreadsheet library of Debian's own Python) reads
// them.
QStringList columnWithOpenpyxl(const QString& path) {
    // JSON carries line breaks and control characters through the printed output as escapes, so
    // each text stays one array element.
    static const QString script = uR"PY(
import sys, json, openpyxl
ws = openpyxl.load_workbook(sys.argv[1]).worksheets[0]
print(json.dumps([row[0].value for row in ws.iter_rows(max_col=1)]))
)PY"_s;
    const QString out = testsupport::runPython(script, path);
    QStringList texts;
    for (const QJsonValue& v : QJsonDocument::fromJson(out.toUtf8()).array())
        texts.append(v.toString());
    // Output that is no JSON array, such as an error message, yields no texts. It is returned
    // itself, so that it turns up in the failed comparison.
    if (texts.isEmpty()) texts.append(out);
    return texts;
}

} // namespace

// Whatever a field holds goes into the workbook and comes back from it as it was. Characters XML cannot
// carry (U+FFFE, U+FFFF, half a surrogate pair) come back as U+FFFD.
TEST(WrittenWorkbook, TextsComeBackExactlyAsTheyWereWritten) {
    const QString longText = QString(excel::maxCellText, u'长');
    // Each of these characters takes two UTF-16 units, hence half the limit in rounds; the
    // one-unit character at the end fills up an odd limit. A limit of 7 would give 3 pairs and 1
    // unit, 7 in all.
    QString longNonBmp;
    for (int i = 0; i < excel::maxCellText / 2; ++i)
        longNonBmp += u"𠀀"_s;
    longNonBmp += u'末';
    struct Case {
        const char* what;
        QString written;
        QString readBack; // null: as written
        QString
            inOpenpyxl; // null: as read back; openpyxl 3.0 shows the escapes of control characters as stored
    };
    // A case's position in the table is its row in column A, for writing and for both readings.
    // XML parsers normalise a raw carriage return to a line feed, so it has to be stored as an
    // escape, and a text that merely looks like one must be told apart from it. The NUL case gives
    // its length, 3, because the literal would otherwise end at the NUL.
    const Case cases[] = {
        {"quotes and a percent sign", uR"(张"三' 100%)"_s, {}, {}},
        {"XML's own characters", u"<a> & </b>"_s, {}, {}},
        {"a line break from the desktop", u"第一行\r\n第二行"_s, {}, u"第一行_x000D_\n第二行"_s},
        {"a lone carriage return", u"甲\r乙"_s, {}, u"甲_x000D_乙"_s},
        {"a tab and blanks at both ends", u"  a\tb  "_s, {}, {}},
        {"a NUL in the middle", QStringView(u"前\0后", 3).toString(), {}, u"前_x0000_后"_s},
        {"other control characters", u"\x01\x1f|\x0b"_s, {}, u"_x0001__x001F_|_x000B_"_s},
        {"a text that looks like an escape", u"_x000D_"_s, {}, {}},
        // openpyxl 3.0 undoes an escaped underscore by deleting every "x005F_" it finds.
        {"an escaped underscore as text", u"_x005F_"_s, {}, u"_"_s},
        {"escape-like text in lower case", u"a_x00ff_b_x12_c"_s, {}, {}},
        {"characters outside the basic plane", u"𠀀𝄞😀"_s, {}, {}},
        {"a formula as text", u"=SUM(A1:A2)"_s, {}, {}},
        {"the longest text a cell holds", longText, {}, {}},
        {"the longest text of surrogate pairs", longNonBmp, {}, {}},
        {"characters XML cannot carry", u"a\uFFFEb\uFFFF"_s, u"a\uFFFDb\uFFFD"_s, {}},
        {"half a surrogate pair", u"x"_s + QChar(0xD800) + u"y"_s + QChar(0xDC00), u"x\uFFFDy\uFFFD"_s, {}},
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(u"文字.xlsx"_s);
    {
        excel::Workbook book;
        excel::Worksheet& sheet = book.Worksheets().Add();
        int row = 0;
        for (const Case& c : cases)
            sheet.Cells(++row, 1).setValue(c.written);
        excel::writeXlsx(book, path);
    }
    const ReadBook read = excel::openWorkbook(path);
    const bool withOpenpyxl = testsupport::openpyxlAvailable();
    const QStringList other = withOpenpyxl ? columnWithOpenpyxl(path) : QStringList();
    int row = 0;
    for (const Case& c : cases) {
        const QString expected = c.readBack.isNull() ? c.written : c.readBack;
        const vb::Variant& value = read.activeSheet().value(++row, 1);
        EXPECT_EQ(value.kind(), Kind::Text) << c.what;
        EXPECT_EQ(value.text(), expected) << c.what;
        if (withOpenpyxl) {
            // The list counts from 0, the rows from 1. Past its end value() gives an empty string,
            // so a list that is too short fails the comparison instead of crashing.
            EXPECT_EQ(other.value(row - 1), c.inOpenpyxl.isNull() ? expected : c.inOpenpyxl) << c.what;
        }
    }
}
