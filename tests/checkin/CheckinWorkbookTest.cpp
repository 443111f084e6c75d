#include "checkin/CheckinWorkbook.h"
#include "db/TableHeatRows.h"
#include "platform/excel/Workbook.h"
#include "platform/excel/WorkbookDump.h"
#include "platform/excel/XlsxWriter.h"
#include "support/PythonReader.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using checkin::StoredHeats;

namespace {

namespace pos = db::heatrow::pos;
using Heat = std::vector<vb::Variant>;

StoredHeats tableOf(std::vector<Heat> heats) {
    StoredHeats t;
    for (const db::Column& c : db::heatrow::columns())
        t.columns << c.name;
    t.rows = std::move(heats);
    return t;
}

// A heat of 预备进程 with every cell Null but its four heat columns.
Heat heat(const QString& number, const QString& event, const QString& group) {
    Heat h(static_cast<std::size_t>(pos::count), vb::Variant::null());
    h[pos::heatNumber] = number;
    h[pos::event] = event;
    h[pos::group] = group;
    h[pos::round] = u"初赛"_s;
    return h;
}

Heat laneHeat(const QString& number, int athletes) {
    Heat h = heat(number, u"100米"_s, u"男子甲组"_s);
    for (int lane = 1; lane <= athletes; ++lane) {
        h[static_cast<std::size_t>(pos::name(lane))] = u"选手%1"_s.arg(lane);
        h[static_cast<std::size_t>(pos::unit(lane))] = u"一中"_s;
        h[static_cast<std::size_t>(pos::code(lane))] = u"0100%1"_s.arg(lane);
    }
    return h;
}

// What a cell shows: "text …", "number …" or "empty", then its lines when it has any.
QString shown(const excel::Worksheet& sheet, int row, int column) {
    const vb::Variant& v = sheet.valueAt(row, column);
    QString s = v.isText() ? u"text "_s + v.text() : v.isNumber() ? u"number "_s + v.text() : u"empty"_s;
    const excel::CellFormat f = sheet.formatAt(row, column);
    if (f.line(excel::Side::Left) != excel::NoLine) s += u" framed"_s;
    return s;
}

QString selectionOf(const excel::Worksheet& sheet) {
    const excel::CellRect& r = sheet.selection();
    return excel::Range(const_cast<excel::Worksheet*>(&sheet), r).Address();
}

struct Book {
    excel::Workbook book;
    explicit Book(const StoredHeats& heats) { checkin::writeCheckinWorkbook(book, heats); }
    QString tabs() const {
        QStringList out;
        for (int i = 0; i < book.sheetCount(); ++i) {
            const excel::Worksheet& s = book.sheet(i);
            out << s.Name() + (s.Visible() ? u""_s : u" hidden"_s) +
                       (&s == &book.ActiveSheet() ? u" active"_s : u""_s);
        }
        return out.join(u" | "_s);
    }
    const excel::Worksheet& sheet(const QString& name) const { return *book.findSheet(name); }
    // The workbook saved in the folder, for another reader.
    QString saved(const QTemporaryDir& dir) const {
        const QString path = dir.filePath(u"检录表.xlsx"_s);
        excel::writeXlsx(book, path);
        return path;
    }
};

TEST(CheckinWorkbook, ThreeSheetsInTabOrderWithTheHeatFormsActiveAndTheDefaultSheetsHidden) {
    const Book b(tableOf({laneHeat(u"001"_s, 6)}));
    EXPECT_EQ(
        b.tabs(),
        u"小组检录表 active | 空白检录表 | 初赛检录总表 | Sheet1 hidden | Sheet2 hidden | Sheet3 hidden"_s);
    // Each sheet keeps its last framed block selected.
    EXPECT_EQ(selectionOf(b.sheet(u"初赛检录总表"_s)), u"A1:AR2"_s);
    EXPECT_EQ(selectionOf(b.sheet(u"空白检录表"_s)), u"A102:I108"_s);
    EXPECT_EQ(selectionOf(b.sheet(u"小组检录表"_s)), u"A3:I9"_s);
}

TEST(CheckinWorkbook, AHeatFormShowsTheTrimmedHeatAndItsLanesInsideTheLines) {
    Heat h = laneHeat(u" 001 "_s, 6);
    h[pos::event] = u"100米 "_s;
    h[static_cast<std::size_t>(pos::name(2))] = u"  王 芳 "_s;
    h[static_cast<std::size_t>(pos::unit(3))] = vb::Variant::null();
    const Book b(tableOf({h}));
    const excel::Worksheet& s = b.sheet(u"小组检录表"_s);

    const struct {
        int row;
        int column;
        QString shows;
    } cases[] = {
        {1, 1, u"empty"_s},
        {2, 1, u"text 序号："_s},
        {2, 2, u"text 001"_s}, // a code keeps its zeros
        {2, 3, u"text 项目："_s},
        {2, 4, u"text 100米"_s},
        {2, 6, u"text 男子甲组"_s},
        {2, 8, u"text 初赛"_s},
        {2, 9, u"empty"_s}, // the head row stays outside the lines
        {3, 1, u"text 道次 framed"_s},
        {3, 2, u"number 1 framed"_s},
        {3, 9, u"number 8 framed"_s},
        {4, 1, u"text 姓名 framed"_s},
        {4, 3, u"text 王 芳 framed"_s},
        {4, 7, u"text 选手6 framed"_s},
        {4, 8, u"empty framed"_s}, // lanes 7 and 8 empty but inside the lines
        {5, 4, u"empty framed"_s}, // a Null unit
        {5, 9, u"empty framed"_s},
        {6, 2, u"text 01001 framed"_s},
        {7, 1, u"text 成绩 framed"_s},
        {8, 1, u"text 名次 framed"_s},
        {9, 1, u"text 分数 framed"_s},
        {9, 9, u"empty framed"_s},
        {10, 1, u"empty"_s},
    };
    for (const auto& c : cases)
        EXPECT_EQ(shown(s, c.row, c.column), c.shows) << "row " << c.row << " column " << c.column;
    EXPECT_EQ(excel::describe(s.formatAt(3, 2), b.book), u"h=center v=center L=thin T=thin B=thin R=thin"_s);
}

TEST(CheckinWorkbook, ASpecialHeatFillsTheThreeRowsEightIdsToARow) {
    Heat h = heat(u"012SP"_s, u"1500米"_s, u"女子乙组"_s);
    for (int slot = 1; slot <= 20; ++slot)
        h[static_cast<std::size_t>(pos::slot(slot))] =
            u"02"_s + QString::number(slot).rightJustified(3, u'0');
    const Book b(tableOf({h}));
    const excel::Worksheet& s = b.sheet(u"小组检录表"_s);

    EXPECT_EQ(shown(s, 2, 2), u"text 012SP"_s);
    EXPECT_EQ(shown(s, 4, 2), u"text 02001 framed"_s);
    EXPECT_EQ(shown(s, 4, 9), u"text 02008 framed"_s);
    EXPECT_EQ(shown(s, 5, 2), u"text 02009 framed"_s);
    EXPECT_EQ(shown(s, 6, 5), u"text 02020 framed"_s);
    EXPECT_EQ(shown(s, 6, 6), u"empty framed"_s);
}

TEST(CheckinWorkbook, HeatFormsFollowTheTableOrderTenRowsApart) {
    const Book b(tableOf({laneHeat(u"003"_s, 8), laneHeat(u"001"_s, 8), laneHeat(u"002"_s, 8)}));
    const excel::Worksheet& forms = b.sheet(u"小组检录表"_s);
    EXPECT_EQ(shown(forms, 2, 2), u"text 003"_s);
    EXPECT_EQ(shown(forms, 12, 2), u"text 001"_s);
    EXPECT_EQ(shown(forms, 22, 2), u"text 002"_s);
    EXPECT_EQ(shown(forms, 11, 1), u"empty"_s);
    EXPECT_EQ(selectionOf(forms), u"A23:I29"_s);

    const excel::Worksheet& summary = b.sheet(u"初赛检录总表"_s);
    EXPECT_EQ(shown(summary, 2, 1), u"text 003 framed"_s);
    EXPECT_EQ(shown(summary, 4, 1), u"text 002 framed"_s);
    EXPECT_EQ(selectionOf(summary), u"A1:AR4"_s);
}

TEST(CheckinWorkbook, TwelveBlankFormsNineRowsApartWithoutValues) {
    const Book b(tableOf({laneHeat(u"001"_s, 8)}));
    const excel::Worksheet& s = b.sheet(u"空白检录表"_s);
    for (int form = 1; form <= 12; ++form) {
        const int head = 2 + 9 * (form - 1);
        EXPECT_EQ(shown(s, head, 1), u"text 序号："_s) << "form " << form;
        EXPECT_EQ(shown(s, head, 2), u"empty"_s) << "form " << form;
        EXPECT_EQ(shown(s, head + 1, 9), u"number 8 framed"_s) << "form " << form;
        EXPECT_EQ(shown(s, head + 2, 2), u"empty framed"_s) << "form " << form;
        EXPECT_EQ(shown(s, head + 7, 1), u"text 分数 framed"_s) << "form " << form;
    }
    EXPECT_EQ(shown(s, 110, 1), u"empty"_s);
}

TEST(CheckinWorkbook, TheHeatTableSheetShowsEveryColumnAsStored) {
    Heat h = laneHeat(u" 001 "_s, 1);
    h[pos::result(1)] = u"12.50"_s;
    const Book b(tableOf({h}));
    const excel::Worksheet& s = b.sheet(u"初赛检录总表"_s);

    EXPECT_EQ(shown(s, 1, 1), u"text 小组序号 framed"_s);
    EXPECT_EQ(shown(s, 1, 44), u"text 名次8 framed"_s);
    EXPECT_EQ(shown(s, 2, 1), u"text  001  framed"_s);
    EXPECT_EQ(shown(s, 2, 5), u"text 选手1 framed"_s);
    EXPECT_EQ(shown(s, 2, 6), u"empty framed"_s); // Null
    EXPECT_EQ(shown(s, 2, 29), u"text 12.50 framed"_s);
    EXPECT_EQ(shown(s, 2, 45), u"empty"_s);
    EXPECT_EQ(shown(s, 3, 1), u"empty"_s);
}

TEST(CheckinWorkbook, ACellTheWorkbookRefusesIsNamedOnEachSheetAndEverythingElseIsWritten) {
    Heat h = laneHeat(u"1"_s, 4);
    h[static_cast<std::size_t>(pos::name(3))] = QString(40000, u'长');
    excel::Workbook book;
    const QString missing = checkin::writeCheckinWorkbook(book, tableOf({h}));

    EXPECT_TRUE(missing.startsWith(u"检录表的以下内容未能写入："_s)) << missing.toStdString();
    EXPECT_TRUE(missing.contains(u"初赛检录总表 第 2 行第 7 列"_s)) << missing.toStdString();
    EXPECT_TRUE(missing.contains(u"小组检录表 第 4 行第 4 列"_s)) << missing.toStdString();
    EXPECT_EQ(missing.count(u" 列"_s), 2) << missing.toStdString();
    EXPECT_EQ(shown(*book.findSheet(u"初赛检录总表"_s), 2, 7), u"empty framed"_s);
    EXPECT_EQ(shown(*book.findSheet(u"初赛检录总表"_s), 2, 8), u"text 选手4 framed"_s);
    EXPECT_EQ(shown(*book.findSheet(u"小组检录表"_s), 4, 4), u"empty framed"_s);
    EXPECT_EQ(shown(*book.findSheet(u"小组检录表"_s), 4, 5), u"text 选手4 framed"_s);
}

TEST(CheckinWorkbook, AnEmptyTableGivesTheHeadingRowAndAnEmptyBlankSheetOnly) {
    const Book b(tableOf({}));
    EXPECT_EQ(b.tabs(),
              u"空白检录表 active | 初赛检录总表 | Sheet1 hidden | Sheet2 hidden | Sheet3 hidden"_s);
    EXPECT_EQ(selectionOf(b.sheet(u"初赛检录总表"_s)), u"A1:AR1"_s);
    EXPECT_EQ(shown(b.sheet(u"初赛检录总表"_s), 2, 1), u"empty"_s);
    EXPECT_EQ(excel::dump(b.sheet(u"空白检录表"_s)),
              u"sheet \"空白检录表\" visible active selection A1\n  all: v=center\n"_s);
}

TEST(CheckinWorkbookFile, AnotherReaderSeesTheSheetsTextsAndLines) {
    if (!testsupport::openpyxlAvailable()) GTEST_SKIP() << "python3-openpyxl is not installed";
    const Book b(tableOf({laneHeat(u"001"_s, 6)}));
    QTemporaryDir dir;
    const QString path = dir.filePath(u"检录表.xlsx"_s);
    excel::writeXlsx(b.book, path);

    static const QString script = uR"PY(
import sys, openpyxl
wb = openpyxl.load_workbook(sys.argv[1])
print("tabs", "|".join(wb.sheetnames), "active", wb.active.title)
print("hidden", "|".join(s.title for s in wb.worksheets if s.sheet_state == "hidden"))
s = wb["小组检录表"]
for ref in ("B2", "C3", "B6", "I6", "A9"):
    c = s[ref]
    print(ref, repr(c.value), c.alignment.horizontal, c.border.left.style, c.border.bottom.style)
print("selection", s.sheet_view.selection[0].sqref)
)PY"_s;
    EXPECT_EQ(testsupport::runPython(script, path).toStdString(),
              "tabs 小组检录表|空白检录表|初赛检录总表|Sheet1|Sheet2|Sheet3 active 小组检录表\n"
              "hidden Sheet1|Sheet2|Sheet3\n"
              "B2 '001' None None None\n"
              "C3 2 center thin thin\n"
              "B6 '01001' center thin thin\n"
              "I6 None center thin thin\n"
              "A9 '分数' center thin thin\n"
              "selection A3:I9\n");
}

// Printed, the forms keep their nine columns on one page across (lanes 7 and 8 and 属性 with the rest) and
// each form whole on one page, five to a portrait A4 page; the heat table, 44 columns wide, prints
// landscape with its heading row on every page.
TEST(CheckinWorkbookFile, TheFormsPrintOnePageAcrossEachFormWholeAndTheHeatTableLandscapeUnderItsHeadings) {
    std::vector<Heat> heats;
    for (int i = 1; i <= 12; ++i)
        heats.push_back(laneHeat(QString::number(i).rightJustified(3, u'0'), 8));
    const Book b(tableOf(heats));
    // Forms ten rows apart from row 2: a new page before the 6th and the 11th, where the page ends, among
    // the empty rows before them (a break at the form itself left the row before it a page of its own).
    EXPECT_EQ(excel::describePageSetup(b.sheet(u"小组检录表"_s)),
              u"A4 portrait fit 1x0 area A1:I119 margins 0.5,0.5,0.6,0.6 pages from 51,101"_s);
    EXPECT_EQ(excel::describePageSetup(b.sheet(u"空白检录表"_s)),
              u"A4 portrait fit 1x0 area A1:I108 margins 0.5,0.5,0.6,0.6 pages from 47,92"_s);
    if (!testsupport::openpyxlAvailable()) GTEST_SKIP() << "python3-openpyxl is not installed";
    QTemporaryDir dir;
    const QString path = dir.filePath(u"检录表.xlsx"_s);
    excel::writeXlsx(b.book, path);
    EXPECT_EQ(
        testsupport::printSetupsOf(path).toStdString(),
        "小组检录表 portrait paper 9 fit 1x0 titles - area $A$1:$I$119 margins 0.5,0.5,0.6,0.6\n"
        "空白检录表 portrait paper 9 fit 1x0 titles - area $A$1:$I$108 margins 0.5,0.5,0.6,0.6\n"
        "初赛检录总表 landscape paper 9 fit 1x0 titles $1:$1 area $A$1:$AR$13 margins 0.5,0.5,0.6,0.6\n");
    static const QString breaks = uR"PY(
import sys, openpyxl
wb = openpyxl.load_workbook(sys.argv[1])
for name in ("小组检录表", "空白检录表"):
    print(name, ",".join(str(b.id + 1) for b in wb[name].row_breaks.brk))
)PY"_s;
    EXPECT_EQ(testsupport::runPython(breaks, path).toStdString(), "小组检录表 51,101\n空白检录表 47,92\n");
}

// A name of seven characters was cut at both sides by the lanes beside it: on the heat forms and in the
// summary every name cell, and on the forms every unit cell, shrinks its text to fit; the other cells keep
// their size.
TEST(CheckinWorkbookFile, ALongNameStandsWholeInItsCellOnTheHeatFormsAndTheSummary) {
    if (!testsupport::openpyxlAvailable()) GTEST_SKIP() << "python3-openpyxl is not installed";
    Heat h = laneHeat(u"001"_s, 3);
    h[static_cast<std::size_t>(pos::name(2))] = u"迪丽热巴·艾买提"_s;
    const Book b(tableOf({h}));
    const QTemporaryDir dir;
    const QString path = b.saved(dir);
    EXPECT_EQ(testsupport::cellLooksOf(
                  path, {u"小组检录表!C4"_s, u"小组检录表!D4"_s, u"初赛检录总表!F2"_s, u"小组检录表!C5"_s}),
              u"小组检录表!C4 迪丽热巴·艾买提 shrink\n小组检录表!D4 选手3 shrink\n"_s
              u"初赛检录总表!F2 迪丽热巴·艾买提 shrink\n小组检录表!C5 一中 shrink\n"_s);
}

// A class of a long name (初一(4)班科技创新实验班) was cut at both sides ("4)班科技创新实"): as an athlete's
// unit and as a relay team's name and unit it wraps in its cell onto the lines its row is made high enough
// to show, and the forms still print whole, each on one page.
TEST(CheckinWorkbookFile, AClassOfALongNameStandsWholeOnTheHeatFormsAsAUnitAndAsARelayTeam) {
    if (!testsupport::openpyxlAvailable()) GTEST_SKIP() << "python3-openpyxl is not installed";
    const QString longClass = u"初一(4)班科技创新实验班"_s;
    std::vector<Heat> heats;
    for (int i = 1; i <= 12; ++i) {
        Heat h = laneHeat(QString::number(i).rightJustified(3, u'0'), 8);
        h[static_cast<std::size_t>(pos::unit(2))] = longClass;
        heats.push_back(h);
    }
    Heat relay = heat(u"013"_s, u"4*100米"_s, u"女子组"_s);
    relay[static_cast<std::size_t>(pos::name(3))] = longClass;
    relay[static_cast<std::size_t>(pos::unit(3))] = longClass;
    heats.push_back(relay);
    const Book b(tableOf(heats));
    const QTemporaryDir dir;
    const QString path = b.saved(dir);
    // 11 points, four lines in a column of the standard width.
    EXPECT_EQ(testsupport::cellLooksOf(
                  path, {u"小组检录表!C5"_s, u"小组检录表!B4"_s, u"小组检录表!D124"_s, u"小组检录表!D125"_s}),
              u"小组检录表!C5 初一(4)班科技创新实验班 wrap height 60\n小组检录表!B4 选手1 shrink\n"_s
              u"小组检录表!D124 初一(4)班科技创新实验班 wrap height 60\n"_s
              u"小组检录表!D125 初一(4)班科技创新实验班 wrap height 60\n"_s);
    // Each form three lines taller: three or four to a page, the page beginning before a form or among the
    // empty rows before it.
    EXPECT_EQ(excel::describePageSetup(b.sheet(u"小组检录表"_s)),
              u"A4 portrait fit 1x0 area A1:I129 margins 0.5,0.5,0.6,0.6 pages from 32,70,102"_s);
}

} // namespace
