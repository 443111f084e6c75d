/*
 * Tests how a venue's result sheet becomes heat rows: which blanks are dropped, where reading
 * stops, when the user is asked, which cells refuse the sheet, and how new heats are numbered.
 * Most sheets are built in memory from a function giving the text of a cell, turned into
 * VenueSheetTexts and passed to readVenueRows with a ScriptedAsking in place of the user. Two
 * tests use workbook files instead, and one of these compares reading cell by cell with reading
 * through the workbook model. A row read leaves out column A, so sheet column c stands at index c
 * - 2.
 */
#include "resultsdesk/VenueRows.h"
#include "db/TableHeats.h"
#include "meet/Places.h"
#include "platform/excel/ReadBook.h"
#include "platform/excel/WorkbookReader.h"
#include "platform/vb/Runtime.h"

#include "support/HostileWorkbooks.h"
#include "support/QStringPrinter.h"
#include "support/ScriptedAsking.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// The texts of a venue sheet whose cells `cell` gives, rows 1 to `lastRow` of the table's 44 columns, taken
// as the import takes them from the chosen workbook's cells.
resultsdesk::VenueSheetTexts venueSheet(int lastRow, const std::function<QString(int, int)>& cell) {
    excel::ReadBook book;
    excel::ReadBook::Sheet& sheet = book.addSheet(u"场地"_s);
    // Empty texts are not set, so an empty cell is absent from the model, while a cell of blanks
    // is present and holds those blanks.
    for (int r = 1; r <= lastRow; ++r)
        for (int c = 1; c <= 44; ++c)
            if (QString text = cell(r, c); !text.isEmpty()) sheet.setValue(r, c, std::move(text));
    // The 0 picks the book's first sheet, and 44 is the number of columns taken, the same width
    // the tests pass to readVenueRows.
    return resultsdesk::VenueSheetTexts(excel::CellBook::fromModel(book), 0, 44);
}

// Spaces, carriage returns and line feeds go wherever they stand, but a tab stays. A cell with
// nothing left gives nullopt, not an empty text, and leading zeros survive because the value
// remains text.
TEST(VenueRows, ACellIsStoredWithoutAnyBlankOrLineBreak) {
    const std::pair<QString, std::optional<QString>> cases[] = {
        {u""_s, std::nullopt},       {u"   "_s, std::nullopt}, {u" 12. \n5 "_s, u"12.5"_s},
        {u"张 三\r\n"_s, u"张三"_s}, {u"01001"_s, u"01001"_s}, {u"\t1\t"_s, u"\t1\t"_s},
        {u"12\n5"_s, u"125"_s},      {u"1\r2"_s, u"12"_s},
    };
    for (const auto& [cell, stored] : cases)
        EXPECT_EQ(resultsdesk::cleanVenueCell(cell), stored) << cell.toStdString();
}

// The scoring finds an athlete in a final by her name as entered: 阿依 古丽 stays 阿依 古丽.
TEST(VenueRows, NamesOfAthletesAndUnitsKeepTheirBlanksInside) {
    const auto row = [](int r, int column) -> QString {
        if (r != 2) return {};
        if (column == 1) return u"1"_s;
        if (column == 5) return u" 阿依 古丽\r\n"_s; // 姓名1
        if (column == 13) return u" 12.5\r\n"_s;     // 成绩1
        if (column == 21) return u"第一 中学"_s;     // 单位1
        return column == 2 ? u"100 米"_s : QString();
    };
    testsupport::ScriptedAsking asking;
    const auto rows = resultsdesk::readVenueRows(venueSheet(2, row), 44, asking).rows;
    ASSERT_FALSE(rows.empty());
    // Index is sheet column less two: 姓名1 in column 5 is at 3, 成绩1 in column 13 at 11, 单位1 in
    // column 21 at 19. Names and units lose blanks and line breaks at their ends, while the event
    // in column 2 loses its inner blank too.
    EXPECT_EQ(rows[0][3], u"阿依 古丽"_s);
    EXPECT_EQ(rows[0][11], u"12.5"_s);
    EXPECT_EQ(rows[0][19], u"第一 中学"_s);
    EXPECT_EQ(rows[0][0], u"100米"_s) << "codes lose their blanks, names keep theirs";
}

// An empty refusal means the sheet may be imported. Blanks around the event code are ignored in
// the lookup, but an inner blank is not: " 100米 " passes and "100 米" is refused. An empty B2 gives
// the same message with nothing in front of it.
TEST(VenueRows, RowTwoMustNameAnEventAndAGroupOfTheMeet) {
    const QStringList events{u"100米"_s, u"跳远"_s};
    const QStringList groups{u"男子甲组"_s};
    struct Case {
        QString b2, c2, refusal;
    };
    const Case cases[] = {
        {u" 100米 "_s, u"男子甲组"_s, u""_s},
        {u"100 米"_s, u"男子甲组"_s, u"100 米不属于规定的项目码，不能导入。"_s},
        {u""_s, u"男子甲组"_s, u"不属于规定的项目码，不能导入。"_s},
        {u"跳远"_s, u"女子甲组"_s, u"女子甲组不属于规定的组码，不能导入。"_s},
    };
    for (const Case& c : cases)
        EXPECT_EQ(resultsdesk::venueSheetRefusal(c.b2, c.c2, events, groups), c.refusal)
            << c.b2.toStdString();
    EXPECT_EQ(resultsdesk::venueSheetRefusal(u"100米"_s, u"男子甲组"_s, {}, groups),
              u"100米不属于规定的项目码，不能导入。"_s)
        << "a meet without events takes no sheet";
    EXPECT_EQ(resultsdesk::venueDuplicateMessage(u"100米"_s, u"男子甲组"_s, u"决赛"_s),
              u"统计表中已有 100米男子甲组决赛 的比赛结果，不能继续重复添加！"_s);
}

// A sheet of `rows` data rows (2 to rows + 1), column A numbered, B the row number with a blank inside.
resultsdesk::VenueSheetTexts sheet(int rows, int blankA = 0) {
    // blankA is a sheet row number whose column A gets a single space; the default 0 matches no
    // row. The row number written in column B lets a test tell which rows came back, as 行2 once
    // the blank is dropped.
    return venueSheet(rows + 1, [rows, blankA](int row, int column) -> QString {
        if (row < 2 || row > rows + 1) return {};
        if (column == 1) return row == blankA ? u" "_s : QString::number(row - 1);
        return column == 2 ? u"行 "_s + QString::number(row) : QString();
    });
}

TEST(VenueRows, TheSheetIsReadUntilColumnAIsBlank) {
    testsupport::ScriptedAsking asking;
    // Four data rows fill sheet rows 2 to 5, and the missing A6 ends the reading.
    const auto four = resultsdesk::readVenueRows(sheet(4), 44, asking).rows;
    ASSERT_EQ(four.size(), 4u);
    EXPECT_EQ(four[0].size(), 43u);
    EXPECT_EQ(four[0][0], u"行2"_s);
    EXPECT_EQ(four[3][0], u"行5"_s);
    EXPECT_EQ(four[0][1], std::nullopt);
    // A blank in A4 stops the reading there, so rows 2 and 3 remain. Row 2 is taken whatever its
    // column A holds, so a blank in A2 loses nothing and the rows after it are read too.
    EXPECT_EQ(resultsdesk::readVenueRows(sheet(4, 4), 44, asking).rows.size(), 2u) << "A4 blank";
    EXPECT_EQ(resultsdesk::readVenueRows(sheet(4, 2), 44, asking).rows.size(), 4u) << "A2 blank is read";
}

// 300 heats used to ask again before every row after the hundredth.
TEST(VenueRows, TheRowQuestionIsAskedOnceAfterTheHundredthRow) {
    struct Case {
        const char* name;
        int rows;
        bool goOn;
        std::size_t read;
    };
    // The question comes after 99 rows have been read and before row 101 is tested for a blank
    // column A. So 99 heats, in rows 2 to 100, still raise it although nothing follows. Answering
    // No keeps those 99 rows.
    const Case cases[] = {
        {"99 rows: asked before the empty row", 99, true, 99},
        {"150 rows, going on", 150, true, 150},
        {"300 rows, going on", 300, true, 300},
        {"150 rows, stopped", 150, false, 99},
        {"300 rows, stopped", 300, false, 99},
    };
    for (const Case& c : cases) {
        testsupport::ScriptedAsking asking;
        // One answer is scripted for the whole reading, however many rows follow it.
        asking.expectQuestion(u"行数太多，要继续吗？"_s).answer(c.goOn ? testsupport::Yes : testsupport::No);
        const resultsdesk::VenueRows read = resultsdesk::readVenueRows(sheet(c.rows), 44, asking);
        EXPECT_EQ(read.rows.size(), c.read) << c.name;
        // Stopping at the question is not a refusal: the rows read so far are returned and the
        // refusal text stays empty.
        EXPECT_TRUE(read.refusal.isEmpty()) << c.name;
    }
    testsupport::ScriptedAsking none;
    // With 98 heats, row 100 is already blank, so the reading ends before the question is due.
    EXPECT_EQ(resultsdesk::readVenueRows(sheet(98), 44, none).rows.size(), 98u) << "no question";
}

// The arguments are row, then column, both counted from 1. Past Z the name takes a second letter:
// 44 is 1 * 26 + 18, which gives A and R.
TEST(VenueRows, CellsAreNamedAsTheSpreadsheetShowsThem) {
    EXPECT_EQ(resultsdesk::sheetCellName(2, 1), u"A2"_s);
    EXPECT_EQ(resultsdesk::sheetCellName(5, 13), u"M5"_s);
    EXPECT_EQ(resultsdesk::sheetCellName(10, 26), u"Z10"_s);
    EXPECT_EQ(resultsdesk::sheetCellName(2, 27), u"AA2"_s);
    EXPECT_EQ(resultsdesk::sheetCellName(3, 44), u"AR3"_s);
}

// A sheet of three heats whose result cells M to T hold `results` in row `badRow` and 12.5 elsewhere.
std::function<QString(int, int)> resultCells(int badRow, int badColumn, const QString& bad) {
    // The captures are copies because the returned function outlives this call and its arguments.
    // The bad cell is tested before the 12.5 filler, so it replaces the filler in M to T and can
    // also be put in a column outside them.
    return [=](int row, int column) -> QString {
        if (row < 2 || row > 4) return {};
        if (column == 1) return QString::number(row - 1);
        if (row == badRow && column == badColumn) return bad;
        return column >= 13 && column <= 20 ? u"12.5"_s : QString();
    };
}
resultsdesk::VenueSheetTexts sheetWithResults(int badRow, int badColumn, const QString& bad) {
    // Five rows are asked for although the heats end at row 4; row 5 stays empty and ends the
    // reading.
    return venueSheet(5, resultCells(badRow, badColumn, bad));
}

TEST(VenueRows, AResultCellThatIsNoResultRefusesTheWholeSheetNamingSheetAndCell) {
    struct Case {
        int row, column;
        QString text;
        QString cell;
    };
    // The refused texts include numbers too large or too small for a double, spelled-out inf and
    // NaN, a negative time and 75 seconds after a minute. "12.5 13" and "12\n13" show that a
    // result is judged before its inner blanks go: cleaned first, they would read as 12.513 and
    // 1213.
    const Case cases[] = {
        {2, 13, u"1e309"_s, u"M2"_s},  {3, 14, u"inf"_s, u"N3"_s},       {4, 20, u"NaN"_s, u"T4"_s},
        {2, 15, u"1e-400"_s, u"O2"_s}, {3, 13, u"初一(1)班"_s, u"M3"_s}, {4, 16, u"-12.5"_s, u"P4"_s},
        {2, 13, u" 2:75 "_s, u"M2"_s}, {3, 15, u"12.5 13"_s, u"O3"_s},   {4, 17, u"12\n13"_s, u"Q4"_s},
    };
    for (const Case& c : cases) {
        testsupport::ScriptedAsking asking;
        const resultsdesk::VenueRows read =
            resultsdesk::readVenueRows(sheetWithResults(c.row, c.column, c.text), 44, asking, u"场地成绩"_s);
        EXPECT_TRUE(read.rows.empty()) << c.text.toStdString() << ": nothing of the sheet is kept";
        // Lanes 1 to 8 lie in columns 13 to 20, M to T, and column A numbers the heats as row less
        // one. A bad N3 is therefore named as heat 2, lane 2.
        const int lane = c.column - 12;
        EXPECT_TRUE(read.refusal.startsWith(u"工作表“场地成绩”的单元格 "_s + c.cell + u"（第"_s +
                                            QString::number(c.row - 1) + u"组 第"_s + QString::number(lane) +
                                            u"道）的成绩“"_s + vb::trim(c.text) + u"”不是有效的成绩"_s))
            << read.refusal.toStdString();
        EXPECT_TRUE(read.refusal.endsWith(u"整张表没有导入。"_s)) << read.refusal.toStdString();
    }
    // Results as the venues write them, and cells outside M to T, pass.
    for (const QString& good : {u"2:31.20"_s, u" 12.5\t"_s, u"  "_s, u"0"_s, u"1:05:31.2"_s}) {
        testsupport::ScriptedAsking asking;
        const resultsdesk::VenueRows read =
            resultsdesk::readVenueRows(sheetWithResults(3, 13, good), 44, asking, u"场地成绩"_s);
        EXPECT_TRUE(read.refusal.isEmpty()) << good.toStdString() << ": " << read.refusal.toStdString();
        EXPECT_EQ(read.rows.size(), 3u) << good.toStdString();
    }
    testsupport::ScriptedAsking asking;
    EXPECT_TRUE(
        resultsdesk::readVenueRows(sheetWithResults(3, 21, u"初一(1)班"_s), 44, asking).refusal.isEmpty())
        << "U3 is 单位1";
}

// A place cell (AK to AR) holding what is no place refuses the sheet as a result cell does; a place is kept
// in its one stored form, and a combined event's sub-entry keeps the points its place cells hold.
TEST(VenueRows, APlaceCellThatIsNoWholeNumberFromOneRefusesTheWholeSheetNamingSheetAndCell) {
    // Place positions count from 1 starting at column B. place(2) is 37, so the sheet column is
    // one more, 38 or AL, and the index in a row read is one less, 36.
    const int secondPlace = db::heat::pos::place(2) + 1; // AL
    for (const QString& bad : {u"2.5"_s, u"第二"_s, u"-1"_s}) {
        testsupport::ScriptedAsking asking;
        const resultsdesk::VenueRows read =
            resultsdesk::readVenueRows(sheetWithResults(3, secondPlace, bad), 44, asking, u"场地成绩"_s);
        EXPECT_TRUE(read.rows.empty()) << bad.toStdString();
        // The expected text is built with meet::invalidPlaceMessage, so this holds the sheet's
        // refusal to that shared wording, with the sheet and cell in front and the closing
        // sentence behind.
        EXPECT_EQ(read.refusal,
                  meet::invalidPlaceMessage(u"工作表“场地成绩”的单元格 AL3"_s, bad) + u"整张表没有导入。"_s);
    }
    testsupport::ScriptedAsking asking;
    const resultsdesk::VenueRows placed =
        resultsdesk::readVenueRows(sheetWithResults(3, secondPlace, u"02"_s), 44, asking, u"场地成绩"_s);
    ASSERT_EQ(placed.rows.size(), 3u) << placed.refusal.toStdString();
    // rows[1] is sheet row 3, the second heat. The place entered as 02 is stored as 2.
    EXPECT_EQ(placed.rows[1][size_t(db::heat::pos::place(2) - 1)], u"2"_s);

    // 845.5 is no whole number and would be refused as a place. It passes here because column B of
    // the three heats is overlaid with 三项%跳远, a sub-entry of a combined event, whose place cells
    // hold points.
    const auto base = resultCells(3, secondPlace, u"845.5"_s);
    const resultsdesk::VenueRows points = resultsdesk::readVenueRows(
        venueSheet(5,
                   [&](int row, int column) {
                       return column == 2 && row >= 2 && row <= 4 ? u"三项%跳远"_s : base(row, column);
                   }),
        44, asking, u"场地成绩"_s);
    ASSERT_EQ(points.rows.size(), 3u) << points.refusal.toStdString();
    EXPECT_EQ(points.rows[1][size_t(db::heat::pos::place(2) - 1)], u"845.5"_s);
}

// The reproducers as the workstations handed them in.
QString repro(const QString& name) {
    // The macro must expand to a string literal, since it is joined with the path at compile time
    // inside QStringLiteral.
    return QStringLiteral(KESTRUNE_TEST_SOURCE_DIR "/tests/resultsdesk/fixtures/") + name;
}

TEST(VenueRows, TheReproducerWorkbooksAreRefusedOrAskedOnce) {
    const excel::CellBook withInfinity = excel::openWorkbookCells(repro(u"venue-result-1e309.xlsx"_s));
    testsupport::ScriptedAsking asking;
    const resultsdesk::VenueRows refused = resultsdesk::readVenueRows(
        resultsdesk::VenueSheetTexts(withInfinity, 0, 44), 44, asking, withInfinity.sheetName(0));
    EXPECT_TRUE(refused.rows.empty());
    EXPECT_TRUE(refused.refusal.startsWith(u"工作表“venue”的单元格 M2（"_s)) << refused.refusal.toStdString();
    EXPECT_TRUE(refused.refusal.contains(u"第1道）的成绩“1e309”不是有效的成绩"_s))
        << refused.refusal.toStdString();

    const excel::CellBook many = excel::openWorkbookCells(repro(u"venue-300-rows.xlsx"_s));
    // The question is scripted after the first workbook has been read, because that one is refused
    // without asking.
    asking.expectQuestion(u"行数太多，要继续吗？"_s).answer(testsupport::No);
    const resultsdesk::VenueRows stopped =
        resultsdesk::readVenueRows(resultsdesk::VenueSheetTexts(many, 0, 44), 44, asking, many.sheetName(0));
    EXPECT_EQ(stopped.rows.size(), 99u);
    // Index 2 is column D, the round. Its text in the last row kept shows that the first 99 heats
    // stayed and that nothing after them came in.
    EXPECT_EQ(stopped.rows.back()[2], u"预赛99"_s);
}

// A venue workbook of one sheet "场地" holding `rows` (the sheetData's rows) and the shared strings given.
QString venueWorkbook(const QTemporaryDir& dir, const std::string& rows, const std::string& shared) {
    const std::string main = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
    const std::string rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
    const std::string pkg = "http://schemas.openxmlformats.org/package/2006/relationships";
    const auto part = [](std::string text) { return testsupport::RepeatedPart{std::move(text), {}, 0, {}}; };
    testsupport::WorkbookParts parts;
    // The parts are linked by relationship: the root names the workbook, the workbook's sheet
    // points by r:id s1 to the worksheet, and ss leads to the shared strings. The ids in the
    // workbook and in its relationships must agree, or the sheet cannot be found.
    parts["_rels/.rels"] = part("<Relationships xmlns=\"" + pkg + "\"><Relationship Id=\"r1\" Type=\"" + rel +
                                "/officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>");
    parts["xl/workbook.xml"] =
        part("<workbook xmlns=\"" + main + "\" xmlns:r=\"" + rel +
             "\"><sheets><sheet name=\"场地\" sheetId=\"1\" r:id=\"s1\"/></sheets></workbook>");
    parts["xl/_rels/workbook.xml.rels"] =
        part("<Relationships xmlns=\"" + pkg + "\"><Relationship Id=\"s1\" Type=\"" + rel +
             "/worksheet\" Target=\"worksheets/sheet1.xml\"/><Relationship Id=\"ss\" Type=\"" + rel +
             "/sharedStrings\" Target=\"sharedStrings.xml\"/></Relationships>");
    parts["xl/worksheets/sheet1.xml"] =
        part("<worksheet xmlns=\"" + main + "\"><sheetData>" + rows + "</sheetData></worksheet>");
    parts["xl/sharedStrings.xml"] = part("<sst xmlns=\"" + main + "\">" + shared + "</sst>");
    const QString path = dir.filePath(u"venue.xlsx"_s);
    // The writer reports an error as text, so an empty string means the package was written. The
    // file lies in the caller's temporary directory and lasts as long as that does.
    EXPECT_EQ(testsupport::writeWorkbookPackage(path, parts), QString());
    return path;
}

// A heat row of the venue layout: A the heat, B event, C group, D round, then the cells given, each placed
// by its column letter.
std::string heatRow(int row, const std::string& heat, const std::string& cells = {}) {
    const std::string r = std::to_string(row);
    // An empty heat leaves the A cell out of the row, while a heat of blanks writes a cell holding
    // them, so both kinds of blank column A can be tested. Column B refers to shared string 0, so
    // the shared strings must begin with the event. Extra cells carry their own row number, which
    // has to match this row.
    const auto text = [&](const char* column, const std::string& value) {
        return "<c r=\"" + std::string(column) + r + "\" t=\"inlineStr\"><is><t>" + value + "</t></is></c>";
    };
    return "<row r=\"" + r + "\">" + (heat.empty() ? std::string() : text("A", heat)) + "<c r=\"B" + r +
           "\" t=\"s\"><v>0</v></c>" + text("C", "男子甲组") + text("D", "预赛") + cells + "</row>";
}

// The import reads the chosen sheet's cells row by row into its texts, without the workbook model: the
// heats read, the cells of row 2 its checks read and the refusal are the same as through the model.
TEST(VenueRows, AVenueSheetReadRowByRowGivesTheRowsTheWorkbookModelGives) {
    const std::string header = "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>小组序号</t></is></c></row>";
    // These spellings test how a number becomes text: a trailing zero, an exponent, a long
    // fraction, a negative zero and a whole number with a decimal point. Each {} stands for the
    // row number, so the same cells serve several rows.
    const std::string numbers =
        "<c r=\"M{}\"><v>12.50</v></c><c r=\"N{}\"><v>1e-3</v></c>"
        "<c r=\"O{}\"><v>0.30000000000000004</v></c><c r=\"P{}\" s=\"3\"><v>0.0006944444444444445</v></c>"
        "<c r=\"Q{}\"><v>-0</v></c><c r=\"AK{}\"><v>2.0</v></c>"
        "<c r=\"AL{}\" t=\"inlineStr\"><is><t>02</t></is></c>";
    const auto at = [](std::string cells, int row) {
        // The loop ends when no {} is left, since the digits put in cannot form a new one.
        for (size_t i; (i = cells.find("{}")) != std::string::npos;)
            cells.replace(i, 2, std::to_string(row));
        return cells;
    };
    struct Case {
        const char* what;
        std::string rows;
    };
    // The cases cover what a reader going through the file in order could get wrong: rows left out
    // or out of order, cells without a position, texts stored in several ways, and cells beyond
    // column 44.
    const std::vector<Case> cases = {
        {"numbers as the file writes them",
         header + heatRow(2, "1", at(numbers, 2)) + heatRow(3, "2", at(numbers, 3))},
        {"texts shared, inline, rich and escaped",
         heatRow(2, "1",
                 "<c r=\"E2\" t=\"s\"><v>1</v></c><c r=\"F2\" t=\"s\"><v>2</v></c>"
                 "<c r=\"G2\" t=\"inlineStr\"><is><r><t>阿依</t></r><r><t xml:space=\"preserve\"> "
                 "古丽</t></r></is></c>"
                 "<c r=\"U2\" t=\"str\"><f>A1</f><v> 第一 中学 </v></c><c r=\"M2\" t=\"s\"><v>3</v></c>")},
        {"row 2 left out", header + heatRow(3, "2") + heatRow(4, "3")},
        {"a row left out between heats", heatRow(2, "1") + heatRow(3, "2") + heatRow(5, "4")},
        {"column A blank, heats after it", heatRow(2, "1") + heatRow(3, "") + heatRow(4, "3")},
        {"column A only blanks", heatRow(2, "1") + heatRow(3, "  ") + heatRow(4, "3")},
        {"cells past the table's columns",
         heatRow(2, "1", "<c r=\"AS2\"><v>5</v></c><c r=\"BA2\"><v>6</v></c>")},
        {"cells out of order and without positions",
         "<row r=\"3\"><c r=\"A3\"><v>2</v></c><c r=\"M3\"><v>11.5</v></c><c><v>11.7</v></c></row>" +
             heatRow(2, "1", "<c r=\"M2\"><v>13</v></c>") +
             "<row><c><v>3</v></c><c r=\"M4\"><v>12</v></c></row>"},
        {"a date in column A", "<row r=\"2\"><c r=\"A2\" s=\"1\"><v>45123.5</v></c></row>"},
        {"a result cell that is no result", heatRow(2, "1", "<c r=\"N2\" t=\"s\"><v>4</v></c>")},
        {"the header alone", header},
    };
    // Cells of type s refer to these by position from 0: the event, a name with an inner blank, a
    // name in two rich-text runs, a result ending in an escaped carriage return and line feed, and
    // a text that is no result.
    const std::string shared =
        "<si><t>100米</t></si><si><t>张 三</t></si><si><r><t>李</t></r><r><t>四</t></r></si>"
        "<si><t>12.5_x000D__x000A_</t></si><si><t>12.5 13</t></si>";
    for (const Case& c : cases) {
        QTemporaryDir dir;
        const QString path = venueWorkbook(dir, c.rows, shared);
        const excel::ReadBook model = excel::openWorkbook(path);
        const excel::ReadBook::Sheet& sheet = model.sheet(0);
        const excel::CellBook cells = excel::openWorkbookCells(path);
        const resultsdesk::VenueSheetTexts texts(cells, 0, 44);
        testsupport::ScriptedAsking asking;
        // Both readings use the same function, width and sheet name, so a difference in rows or
        // refusal can only come from how the cell texts were obtained. No question is scripted, as
        // the cases stay far below 99 rows.
        const resultsdesk::VenueRows throughModel = resultsdesk::readVenueRows(
            resultsdesk::VenueSheetTexts(excel::CellBook::fromModel(model), 0, 44), 44, asking, u"场地"_s);
        const resultsdesk::VenueRows rowByRow = resultsdesk::readVenueRows(texts, 44, asking, u"场地"_s);
        EXPECT_EQ(rowByRow.rows, throughModel.rows) << c.what;
        EXPECT_EQ(rowByRow.refusal, throughModel.refusal) << c.what;
        // At least row 2 is compared even when the sheet is refused or empty, because the import's
        // checks read that row. With three heats read, rows 2 to 4 are compared over the 44
        // columns.
        const int read = std::max<int>(1, int(throughModel.rows.size()));
        for (int r = 2; r < 2 + read; ++r)
            for (int col = 1; col <= 44; ++col)
                EXPECT_EQ(texts.text(r, col), sheet.text(r, col)) << c.what << ": " << r << ", " << col;
    }
}

// Numbers are tried upwards from 新1 and those already in the table are skipped: with 新2 and 新4
// taken, three heats get 新1, 新3 and 新5. A bare 新 blocks no number, and asking for none gives an
// empty list.
TEST(VenueRows, NewHeatNumbersPassOverTheOnesTheTableHolds) {
    EXPECT_EQ(resultsdesk::venueHeatNumbers(3, {}), QStringList({u"新1"_s, u"新2"_s, u"新3"_s}));
    EXPECT_EQ(resultsdesk::venueHeatNumbers(3, {u"新2"_s, u"新4"_s, u"新"_s}),
              QStringList({u"新1"_s, u"新3"_s, u"新5"_s}));
    EXPECT_EQ(resultsdesk::venueHeatNumbers(0, {u"新1"_s}), QStringList());
}

// Without a last number the first heat is 1. Otherwise the last one is trimmed and gets a b, with
// no counting on, so leading zeros and the 新 prefix are kept.
TEST(VenueRows, AHeatAddedByHandFollowsTheLastNumber) {
    EXPECT_EQ(resultsdesk::handAddedHeatNumber(std::nullopt), u"1"_s);
    EXPECT_EQ(resultsdesk::handAddedHeatNumber(u" 012 "_s), u"012b"_s);
    EXPECT_EQ(resultsdesk::handAddedHeatNumber(u"新3"_s), u"新3b"_s);
}

} // namespace
