#include "platform/excel/Constants.h"
#include "platform/excel/PrintLayout.h"
#include "platform/excel/SheetExport.h"
#include "platform/excel/Workbook.h"
#include "platform/excel/WorkbookDump.h"
#include "platform/excel/XlsxWriter.h"
#include "recordsheets/RecordSheet.h"
#include "support/PythonReader.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using namespace Qt::StringLiterals;
using recordsheets::RecordSheetLayout;
using recordsheets::SheetSlot;

namespace {

std::vector<SheetSlot> athletes(int n) {
    std::vector<SheetSlot> slots;
    for (int i = 1; i <= n; ++i)
        slots.push_back({u"0100%1"_s.arg(i), recordsheets::fitName(u"选手%1"_s.arg(i)), u"一中"_s});
    return slots;
}

// The sheet as a new workbook's added sheet, named, the layout written on it.
QString dumpOf(const RecordSheetLayout& layout, const std::optional<recordsheets::RowFour>& row4,
               const std::vector<SheetSlot>& slots) {
    excel::Workbook book;
    excel::Worksheet* sheet =
        recordsheets::addNamedSheet(book, layout.sheetName.isEmpty() ? u"跳高少年男子"_s : layout.sheetName);
    recordsheets::writeRecordSheet(*sheet, layout, row4, slots);
    return excel::dump(*sheet);
}

QString goldenPath(const QString& name) {
    return QDir(QString::fromUtf8(KESTRUNE_TEST_SOURCE_DIR))
        .filePath(u"tests/recordsheets/golden/"_s + name + u".txt"_s);
}

// The dump compared with its kept file; a differing dump is left beside the build for a look.
void expectGolden(const QString& name, const QString& dump) {
    QFile file(goldenPath(name));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
    const QString golden = QString::fromUtf8(file.readAll());
    if (golden == dump) return;
    QFile actual(QDir(QString::fromUtf8(KESTRUNE_TEST_BUILD_DIR)).filePath(name + u".actual.txt"_s));
    if (actual.open(QIODevice::WriteOnly)) actual.write(dump.toUtf8());
    ADD_FAILURE() << "the sheet " << name.toStdString() << " differs from its golden dump; it is kept in "
                  << actual.fileName().toStdString();
}

struct GoldenCase {
    const char* name;
    std::function<RecordSheetLayout()> layout;
    bool filledRowFour;
    int athletes;
};

class GoldenSheets : public testing::TestWithParam<GoldenCase> {};

TEST_P(GoldenSheets, MatchTheirKeptDumpCellByCell) {
    const GoldenCase& c = GetParam();
    const auto row4 = c.filledRowFour ? std::optional(recordsheets::RowFour{u"少年男子"_s, u"跳高"_s})
                                      : std::optional<recordsheets::RowFour>();
    expectGolden(QString::fromUtf8(c.name), dumpOf(c.layout(), row4, athletes(c.athletes)));
}

INSTANTIATE_TEST_SUITE_P(
    RecordSheet, GoldenSheets,
    testing::Values(
        GoldenCase{"highjump-unit-1", [] { return recordsheets::highJumpWithUnit(1); }, true, 1},
        GoldenCase{"highjump-unit-3", [] { return recordsheets::highJumpWithUnit(3); }, true, 3},
        GoldenCase{"sixattempt-unit-1", [] { return recordsheets::sixAttemptWithUnit(1); }, true, 1},
        GoldenCase{"sixattempt-unit-3", [] { return recordsheets::sixAttemptWithUnit(3); }, true, 3},
        GoldenCase{"highjump-1", [] { return recordsheets::highJumpSheet(1); }, true, 1},
        GoldenCase{"highjump-3", [] { return recordsheets::highJumpSheet(3); }, true, 3},
        GoldenCase{"sixattempt-1", [] { return recordsheets::sixAttemptSheet(1); }, true, 1},
        GoldenCase{"sixattempt-3", [] { return recordsheets::sixAttemptSheet(3); }, true, 3},
        GoldenCase{"longdistance-3", recordsheets::longDistanceSheet, false, 3},
        GoldenCase{"bare-highjump-3", recordsheets::bareHighJumpSheet, false, 3},
        GoldenCase{"sp-longjump-3", recordsheets::specialLongJumpSheet, false, 3},
        GoldenCase{"throwing-3", recordsheets::throwingSheet, false, 3},
        GoldenCase{"blank-longjump", recordsheets::blankLongJumpSheet, false, 0}),
    [](const testing::TestParamInfo<GoldenCase>& p) {
        std::string name = p.param.name;
        std::erase(name, '-');
        return name;
    });

// The rows of the sheets sized by their athletes, as the worked examples give them: the frame's last row,
// the result block's head and last rows.
struct RowCase {
    const char* layout;
    std::function<RecordSheetLayout(int)> make;
    int n;
    int frameBottom;
    int resultRow;
    int resultBottom;
};

class SizedSheetRows : public testing::TestWithParam<RowCase> {};

TEST_P(SizedSheetRows, FollowTheWorkedExamples) {
    const RowCase& c = GetParam();
    const RecordSheetLayout l = c.make(c.n);
    EXPECT_EQ(l.frameBottom(), c.frameBottom);
    EXPECT_EQ(l.resultRow(), c.resultRow);
    EXPECT_EQ(l.resultBottom(), c.resultBottom);
}

INSTANTIATE_TEST_SUITE_P(
    RecordSheet, SizedSheetRows,
    testing::Values(RowCase{"highJumpWithUnit", recordsheets::highJumpWithUnit, 1, 7, 12, 20},
                    RowCase{"highJumpWithUnit", recordsheets::highJumpWithUnit, 3, 11, 16, 24},
                    RowCase{"highJumpWithUnit", recordsheets::highJumpWithUnit, 10, 25, 30, 38},
                    RowCase{"sixAttemptWithUnit", recordsheets::sixAttemptWithUnit, 1, 7, 11, 19},
                    RowCase{"sixAttemptWithUnit", recordsheets::sixAttemptWithUnit, 10, 25, 29, 37},
                    RowCase{"highJumpSheet", recordsheets::highJumpSheet, 1, 7, 12, 20},
                    RowCase{"highJumpSheet", recordsheets::highJumpSheet, 24, 53, 58, 66},
                    RowCase{"sixAttemptSheet", recordsheets::sixAttemptSheet, 1, 7, 11, 19},
                    RowCase{"sixAttemptSheet", recordsheets::sixAttemptSheet, 12, 29, 33, 41},
                    RowCase{"sixAttemptSheet", recordsheets::sixAttemptSheet, 24, 53, 57, 65}));

TEST(RecordSheetFixedRows, SpecialHeatAndBlankSheetsKeepTheirRows) {
    const struct {
        RecordSheetLayout layout;
        int frameBottom, resultRow, resultRight;
    } cases[] = {
        {recordsheets::longDistanceSheet(), 29, 32, 7},    {recordsheets::bareHighJumpSheet(), 55, 57, 15},
        {recordsheets::specialLongJumpSheet(), 55, 57, 7}, {recordsheets::throwingSheet(), 45, 47, 7},
        {recordsheets::blankLongJumpSheet(), 53, 57, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.layout.sheetName.toStdString());
        EXPECT_EQ(c.layout.frameBottom(), c.frameBottom);
        EXPECT_EQ(c.layout.resultRow(), c.resultRow);
        EXPECT_EQ(c.layout.resultRight, c.resultRight);
    }
}

TEST(RecordSheetAthletes, IdsAndNamesAreFittedWithoutSplittingACharacter) {
    EXPECT_EQ(recordsheets::fitId(u"0100123"_s, false), u"01001"_s);
    EXPECT_EQ(recordsheets::fitId(u"12"_s, false), u"12   "_s);
    EXPECT_EQ(recordsheets::fitId(QString(), true), QString());
    // A name is padded to four characters and never cut: 迪丽热巴·艾买提 was printed 迪丽热巴.
    EXPECT_EQ(recordsheets::fitName(u"欧阳娜娜娜"_s), u"欧阳娜娜娜"_s);
    EXPECT_EQ(recordsheets::fitName(u"迪丽热巴·艾买提"_s), u"迪丽热巴·艾买提"_s);
    EXPECT_EQ(recordsheets::fitName(u"王堃"_s), u"王堃  "_s);
    EXPECT_EQ(recordsheets::fitName(u"张三李𠮷"_s), u"张三李𠮷"_s);
}

// The field sheets' headings "最好成绩", "决赛成绩" and "比赛成绩" wrapped in their narrow columns and were
// cut; a long name was cut to four characters, a class's full name (初一(4)班科技创新实验班) to what its
// column showed. Every heading now fits its column on one line, and a long name or unit wraps in its cell,
// on the filled and the blank sheets alike: in an athlete's two merged rows, its column as wide as the two
// lines need; in a sheet of one row an athlete, its row as high as its lines.
TEST(RecordSheetFile, EveryHeadingFitsItsColumnAndALongNameOrUnitStandsWhole) {
    const QString longClass = u"初一(4)班科技创新实验班"_s;
    const std::vector<SheetSlot> slots{{u"01001"_s, recordsheets::fitName(u"迪丽热巴·艾买提"_s), longClass}};
    const struct {
        const char* sheet;
        std::function<RecordSheetLayout()> layout;
    } sheets[] = {
        {"跳远 of a group", [] { return recordsheets::sixAttemptSheet(1); }},
        {"six attempts with units", [] { return recordsheets::sixAttemptWithUnit(1); }},
        {"high jump", [] { return recordsheets::highJumpSheet(1); }},
        {"high jump with units", [] { return recordsheets::highJumpWithUnit(1); }},
        {"blank long jump", recordsheets::blankLongJumpSheet},
        {"special long jump", recordsheets::specialLongJumpSheet},
        {"long distance", recordsheets::longDistanceSheet},
        {"throwing", recordsheets::throwingSheet},
        {"bare high jump", recordsheets::bareHighJumpSheet},
    };
    const bool readable = testsupport::openpyxlAvailable();
    for (const auto& c : sheets) {
        SCOPED_TRACE(c.sheet);
        const RecordSheetLayout layout = c.layout();
        excel::Workbook book;
        excel::Worksheet* sheet = recordsheets::addNamedSheet(book, u"记录表"_s);
        ASSERT_TRUE(recordsheets::writeRecordSheet(*sheet, layout, std::nullopt, slots));
        for (const auto& [column, text] : layout.headers)
            EXPECT_GE(sheet->columnWidth(column), excel::columnWidthToShow(text, excel::standardFontSize))
                << text.toStdString();
        // Each half of the text on a line of its own where two merged rows hold it.
        auto holdsTwoLines = [&](int column, const QString& text) {
            const qsizetype half = (text.size() + 1) / 2;
            return sheet->columnWidth(column) >=
                   excel::columnWidthToShow(text.left(half) + u'\n' + text.mid(half),
                                            excel::standardFontSize);
        };
        if (layout.rowsPerSlot == 2) {
            EXPECT_TRUE(holdsTwoLines(3, slots[0].name));
        }
        if (layout.unitColumn > 0) {
            EXPECT_TRUE(holdsTwoLines(layout.unitColumn, longClass));
        }
        if (!readable) continue;
        QTemporaryDir dir;
        const QString path = dir.filePath(u"记录表.xlsx"_s);
        excel::writeXlsx(book, path);
        const QString looks = testsupport::cellLooksOf(path, {u"记录表!C6"_s, u"记录表!D6"_s});
        EXPECT_TRUE(looks.startsWith(u"记录表!C6 迪丽热巴·艾买提 wrap"_s)) << looks.toStdString();
        if (layout.rowsPerSlot == 1) {
            EXPECT_TRUE(looks.contains(u"wrap height"_s)) << looks.toStdString();
        }
        if (layout.unitColumn > 0) {
            EXPECT_TRUE(looks.contains(u"记录表!D6 初一(4)班科技创新实验班 wrap\n"_s)) << looks.toStdString();
        }
    }
}

// The blank long-jump sheet printed its headings alone on page 2, over the 名次 table. A page break falls
// only before an athlete's rows, and the last two athletes go with the result block, so the headings
// repeated at the top of a page always head an athlete.
TEST(RecordSheetFile, NoPageBeginsWithTheHeadingsOverNothingTheyHead) {
    const struct {
        const char* sheet;
        RecordSheetLayout layout;
    } sheets[] = {
        {"blank long jump", recordsheets::blankLongJumpSheet()},
        {"special long jump", recordsheets::specialLongJumpSheet()},
        {"throwing", recordsheets::throwingSheet()},
        {"bare high jump", recordsheets::bareHighJumpSheet()},
        {"a group of sixty", recordsheets::sixAttemptSheet(60)},
    };
    for (const auto& c : sheets) {
        SCOPED_TRACE(c.sheet);
        excel::Workbook book;
        excel::Worksheet* sheet = recordsheets::addNamedSheet(book, u"记录表"_s);
        recordsheets::writeRecordSheet(*sheet, c.layout, std::nullopt, {});
        const excel::PageSetup& setup = sheet->pageSetup();
        EXPECT_EQ(setup.titleLastRow, 5) << "the headings head every page";
        std::vector<int> slotRows;
        for (int i = 1; i <= c.layout.slots; ++i)
            slotRows.push_back(c.layout.slotRow(i));
        for (int row : setup.rowBreaks)
            EXPECT_NE(std::find(slotRows.begin(), slotRows.end(), row), slotRows.end())
                << "a page from row " << row;
        // The page the result block is on begins no later than the last athlete.
        if (!setup.rowBreaks.empty()) {
            EXPECT_LE(setup.rowBreaks.back(), c.layout.slotRow(c.layout.slots));
        }
    }
    // The blank long-jump sheet's 24 athletes and result block take two pages: the second begins with
    // athletes under the headings.
    excel::Workbook book;
    excel::Worksheet* sheet = recordsheets::addNamedSheet(book, u"跳远"_s);
    recordsheets::writeRecordSheet(*sheet, recordsheets::blankLongJumpSheet(), std::nullopt, {});
    EXPECT_EQ(sheet->pageSetup().rowBreaks.size(), 1u);
}

// The field sheet of 跳远 女子组, eight jumpers, printed landscape with seven jumpers on page 1, its lower
// half empty, and the eighth alone on page 2 above the 名次 table, while the twelve boys of the same sheet
// fit one portrait page. A table of athletes prints portrait as long as it is not too wide for it, a group
// that fits one page prints on one, and where the result block must go to the next page the last two
// athletes go with it: no athlete stands alone on a page.
TEST(RecordSheetFile, AGroupThatFitsOnePagePrintsOnOneAndNoAthleteStandsAloneOnAPage) {
    if (!testsupport::openpyxlAvailable()) GTEST_SKIP() << "python3-openpyxl is not installed";
    const struct {
        const char* group;
        int athletes;
        QString printed;
    } groups[] = {
        {"跳远 女子组", 8, u"portrait -\n"_s},
        {"跳远 男子组", 12, u"portrait -\n"_s},
        // Twenty athletes fill page 1 (rows 6 to 45); the block of 名次 does not: athletes 19 and 20 (rows 42
        // to 45) go to page 2 with it.
        {"跳远 少年组", 20, u"portrait 42\n"_s},
    };
    static const QString pages = uR"PY(
import sys, openpyxl
ws = openpyxl.load_workbook(sys.argv[1])["跳远女子组"]
print(ws.page_setup.orientation, ",".join(str(b.id + 1) for b in ws.row_breaks.brk) or "-")
)PY"_s;
    for (const auto& g : groups) {
        SCOPED_TRACE(g.group);
        excel::Workbook book;
        excel::Worksheet* sheet = recordsheets::addNamedSheet(book, u"跳远女子组"_s);
        recordsheets::FillSixAttemptSheet(*sheet, u"跳远"_s, u"女子组"_s, athletes(g.athletes));
        QTemporaryDir dir;
        const QString path = dir.filePath(u"记录表.xlsx"_s);
        excel::writeXlsx(book, path);
        EXPECT_EQ(testsupport::runPython(pages, path), g.printed);
    }
}

TEST(RecordSheetAthletes, KindFollowsHighJumpOrPoleVaultAnywhereInTheCode) {
    EXPECT_TRUE(recordsheets::isHighJumpKind(u"跳高"_s));
    EXPECT_TRUE(recordsheets::isHighJumpKind(u"撑竿跳高"_s));
    EXPECT_TRUE(recordsheets::isHighJumpKind(u"七项%跳高"_s));
    EXPECT_FALSE(recordsheets::isHighJumpKind(u"撑杆"_s));
    EXPECT_FALSE(recordsheets::isHighJumpKind(u"跳远"_s));
}

TEST(RecordSheetFile, AnotherReaderSeesTheSheetsMergesLinesAndWidths) {
    if (!testsupport::openpyxlAvailable()) GTEST_SKIP() << "python3-openpyxl is not installed";
    excel::Workbook book;
    excel::Worksheet* sheet = recordsheets::addNamedSheet(book, u"跳远少年男子"_s);
    recordsheets::FillSixAttemptSheet(*sheet, u"跳远"_s, u"少年男子"_s, athletes(2));
    excel::hideDefaultSheets(book);
    QTemporaryDir dir;
    const QString path = dir.filePath(u"记录表.xlsx"_s);
    excel::writeXlsx(book, path);

    static const QString script = uR"PY(
import sys, openpyxl
wb = openpyxl.load_workbook(sys.argv[1])
print("tabs", "|".join(wb.sheetnames))
print("hidden", "|".join(s.title for s in wb.worksheets if s.sheet_state == "hidden"))
s = wb["跳远少年男子"]
print("merges", " ".join(sorted(str(r) for r in s.merged_cells.ranges)))
for ref in ("B1", "B4", "A5", "D5", "A6", "B6", "C6", "D9", "A13", "H21"):
    c = s[ref]
    print(ref, repr(c.value), c.alignment.horizontal, c.alignment.wrap_text, c.border.left.style, c.border.bottom.style, c.font.sz)
print("widths", *(s.column_dimensions[c].width for c in "ABO"))
print("selection", s.sheet_view.selection[0].sqref)
)PY"_s;
    // Widths in the file's units: 0.6 and 0.9 of the standard 8.43 characters, with the cell padding; O
    // keeps the reader's default.
    EXPECT_EQ(
        testsupport::runPython(script, path).toStdString(),
        "tabs 跳远少年男子|Sheet1|Sheet2|Sheet3\n"
        "hidden Sheet1|Sheet2|Sheet3\n"
        "merges A6:A7 A8:A9 B1:M2 B6:B7 B8:B9 C6:C7 C8:C9 G6:G7 G8:G9 H6:H7 H8:H9 L6:L7 L8:L9 M6:M7 M8:M9 "
        "N6:N7 N8:N9\n"
        "B1 '田赛成绩记录表' center None None None 18.0\n"
        "B4 '组别：少年男子' None None None None 11.0\n"
        "A5 '顺序' center True medium thin 11.0\n"
        "D5 '第1次' None True thin thin 11.0\n"
        "A6 1 center None medium thin 11.0\n"
        "B6 '01001' None None thin thin 11.0\n"
        "C6 '选手1 ' None None thin thin 11.0\n"
        "D9 None None None thin medium 11.0\n"
        "A13 '名次' None None medium thin 11.0\n"
        "H21 None None None thin medium 11.0\n"
        "widths 5.7109375 8.28515625 13.0\n"
        "selection A13:H21\n");
}

} // namespace
