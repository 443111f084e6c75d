#include "booklet/BookletSheets.h"
#include "platform/excel/Workbook.h"
#include "platform/excel/Worksheet.h"
#include "platform/excel/XlsxWriter.h"
#include "support/PythonReader.h"

#include <QTemporaryDir>

#include <QStringList>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace booklet;

namespace {

// Every written cell as "row,column text", row by row.
QStringList cells(const excel::Worksheet& sheet) {
    QStringList out;
    sheet.forEachCell([&](int row, int column, const vb::Variant& value, const excel::CellFormat&) {
        if (!value.isMissing()) out << u"%1,%2 %3"_s.arg(row).arg(column).arg(value.text());
    });
    return out;
}

// A lane heat of `lanes` athletes: names N<heat><lane>, units U<lane>, codes C<heat><lane>.
FirstRoundHeat laneHeat(int heat, int lanes) {
    FirstRoundHeat h;
    h.number = u"00%1"_s.arg(heat);
    for (auto& s : h.slots)
        s = vb::Variant::null();
    for (int lane = 1; lane <= lanes; ++lane) {
        h.slots[static_cast<size_t>(lane - 1)] = u"N%1%2"_s.arg(heat).arg(lane);
        h.slots[static_cast<size_t>(8 + lane - 1)] = u"U%1"_s.arg(lane);
        h.slots[static_cast<size_t>(16 + lane - 1)] = u"C%1%2"_s.arg(heat).arg(lane);
    }
    return h;
}

// A special heat with the IDs given slot by slot from slot 1; Null in the slots not given.
FirstRoundHeat specialHeat(const std::vector<vb::Variant>& ids) {
    FirstRoundHeat h;
    h.number = u"001SP"_s;
    for (auto& s : h.slots)
        s = vb::Variant::null();
    for (size_t i = 0; i < ids.size(); ++i)
        h.slots[i] = ids[i];
    return h;
}

class BookletSheetsTest : public testing::Test {
protected:
    excel::Worksheet& newSheet() { return m_book.Worksheets().Add(); }

    // "径赛内容" (with codes) and "田赛内容" of the items, named as the booklet names them.
    struct Lists {
        excel::Worksheet& track;
        excel::Worksheet& field;
    };
    Lists writeLists(const std::vector<BookletItem>& items) {
        excel::Worksheet& track = newSheet();
        track.setName(u"径赛内容"_s);
        writeTrackHeatSheet(track, items, m_sources, true, {});
        excel::Worksheet& field = newSheet();
        field.setName(u"田赛内容"_s);
        writeFieldEntrySheet(field, items, m_sources, {});
        return {track, field};
    }
    // The workbook saved, for another reader.
    QString saved() {
        const QString path = m_dir.filePath(u"秩序册.xlsx"_s);
        excel::writeXlsx(m_book, path);
        return path;
    }

    excel::Workbook m_book;
    BookletSources m_sources;
    QTemporaryDir m_dir;
};

TEST_F(BookletSheetsTest, AnIdShowsTheTrimmedNameAndUnitOfItsFirstEntry) {
    m_sources.addEntrant(u"100米"_s, u"男甲"_s, {u"S1"_s, u" 张伟 "_s, u" 五中 "_s});
    m_sources.addEntrant(u"跳远"_s, u"男甲"_s, {u"S1"_s, u"张伟二"_s, u"六中"_s});
    m_sources.addEntrant(u"跳远"_s, u"男甲"_s, {u" S2 "_s, u"李明"_s, u"七中"_s});
    EXPECT_EQ(m_sources.idToName(u"S1"_s), u"张伟"_s);
    EXPECT_EQ(m_sources.idToUnit(u"S1"_s), u"五中"_s);
    EXPECT_EQ(m_sources.idToName(u"S2"_s), QString()) << "an ID is compared as stored";
    EXPECT_EQ(m_sources.idToUnit(u"nobody"_s), QString());
}

TEST_F(BookletSheetsTest, LaneHeatsStandUnderTheLaneNumbersWithOrWithoutCodes) {
    m_sources.addHeat(u"100米"_s, u"男甲"_s, laneHeat(1, 8));
    m_sources.addHeat(u"100米"_s, u"男甲"_s, laneHeat(2, 6));
    m_sources.addHeat(u"200米"_s, u"男甲"_s, laneHeat(3, 1));
    const std::vector<BookletItem> items{{u"100米"_s, u"男甲"_s, u"2小组14人预时05-12-08:30/"_s, 6},
                                         {u"200米"_s, u"男甲"_s, u"1小组1人预时05-12-09:30/"_s, 8}};
    excel::Worksheet& withCodes = newSheet();
    writeTrackHeatSheet(withCodes, items, m_sources, true, {});
    const QStringList shown = cells(withCodes);
    EXPECT_EQ(shown.first(), u"1,1 1、100米 /男甲 /2小组14人预时05-12-08:30/"_s);
    EXPECT_EQ(shown.mid(1, 8).join(u' '), u"3,2 1 3,3 2 3,4 3 3,5 4 3,6 5 3,7 6 3,8 7 3,9 8"_s);
    EXPECT_TRUE(shown.contains(u"4,9 N18"_s));
    EXPECT_TRUE(shown.contains(u"5,9 U8"_s));
    EXPECT_TRUE(shown.contains(u"6,9 C18"_s));
    EXPECT_TRUE(shown.contains(u"8,7 N26"_s));
    EXPECT_TRUE(shown.contains(u"10,7 C26"_s));
    // Capacity 6 shows all eight lane numbers; heat 2's lanes 7 and 8 stay empty.
    EXPECT_FALSE(shown.contains(u"8,8 N27"_s));
    EXPECT_TRUE(shown.contains(u"13,1 2、200米 /男甲 /1小组1人预时05-12-09:30/"_s));
    EXPECT_TRUE(shown.contains(u"16,2 N31"_s));

    excel::Worksheet& withoutCodes = newSheet();
    writeTrackHeatSheet(withoutCodes, items, m_sources, false, {});
    const QStringList bare = cells(withoutCodes);
    EXPECT_TRUE(bare.contains(u"4,2 N11"_s));
    EXPECT_TRUE(bare.contains(u"5,2 U1"_s));
    EXPECT_TRUE(bare.contains(u"7,2 N21"_s));
    EXPECT_TRUE(bare.contains(u"8,2 U1"_s));
    EXPECT_FALSE(bare.join(u' ').contains(u"C1"_s));
    EXPECT_TRUE(bare.contains(u"11,1 2、200米 /男甲 /1小组1人预时05-12-09:30/"_s));
}

TEST_F(BookletSheetsTest, SpecialHeatsShowBlocksOfEightFollowingNullNotEmptySlots) {
    m_sources.addEntrant(u"1500米"_s, u"女甲"_s, {u"A1"_s, u" 甲一 "_s, u" 一中 "_s});
    m_sources.addEntrant(u"1500米"_s, u"女甲"_s, {u"A9"_s, u"甲九"_s, u"九中"_s});
    m_sources.addEntrant(u"1500米"_s, u"女甲"_s, {u"A17"_s, u"甲十七"_s, vb::Variant::null()});
    std::vector<vb::Variant> nine;
    for (int s = 1; s <= 9; ++s)
        nine.push_back(s == 1 ? u" A1 "_s : u"A%1"_s.arg(s));
    std::vector<vb::Variant> skipsNine(17, vb::Variant::null());
    skipsNine[0] = u"A1"_s;
    skipsNine[16] = u"A17"_s; // slot 9 Null: block 3 follows block 1
    std::vector<vb::Variant> emptyNine(9, vb::Variant::null());
    emptyNine[0] = u"ZZ"_s; // nobody's ID: the code alone shows
    emptyNine[8] = u""_s;   // slot 9 empty but not Null: block 2 is written, all of it empty
    m_sources.addHeat(u"1500米"_s, u"女甲"_s, specialHeat(nine));
    m_sources.addHeat(u"1500米"_s, u"女甲"_s, specialHeat(skipsNine));
    m_sources.addHeat(u"1500米"_s, u"女甲"_s, specialHeat(emptyNine));
    m_sources.addHeat(u"3000米"_s, u"女甲"_s, specialHeat({u"A9"_s}));
    const std::vector<BookletItem> items{{u"1500米"_s, u"女甲"_s, u"3小组12人预时05-12-10:00/"_s, 12},
                                         {u"3000米"_s, u"女甲"_s, u"1小组1人预时05-12-11:00/"_s, 24}};
    excel::Worksheet& sheet = newSheet();
    writeTrackHeatSheet(sheet, items, m_sources, false, {});
    const QStringList expected{
        u"1,1 1、1500米 /女甲 /3小组12人预时05-12-10:00/"_s,
        // heat 1, block 1 (rows 3–5) and block 2 (rows 7–9)
        u"3,2 甲一"_s, u"4,2  A1 "_s, u"4,3 A2"_s, u"4,4 A3"_s, u"4,5 A4"_s, u"4,6 A5"_s, u"4,7 A6"_s,
        u"4,8 A7"_s, u"4,9 A8"_s, u"5,2 一中"_s, u"7,2 甲九"_s, u"8,2 A9"_s, u"9,2 九中"_s,
        // heat 2: block 1 in rows 12–14, block 3 four rows later
        u"12,2 甲一"_s, u"13,2 A1"_s, u"14,2 一中"_s, u"16,2 甲十七"_s, u"17,2 A17"_s,
        // heat 3: block 1 in rows 21–23, block 2 written empty
        u"22,2 ZZ"_s,
        // the next event group: heat 3's block 2 at 25, + 5, + 1
        u"31,1 2、3000米 /女甲 /1小组1人预时05-12-11:00/"_s, u"33,2 甲九"_s, u"34,2 A9"_s, u"35,2 九中"_s};
    EXPECT_EQ(cells(sheet), expected);
}

TEST_F(BookletSheetsTest, FieldListsShowEachEntrantsOwnCodeNameAndUnitInBlocksOfEight) {
    for (int i = 1; i <= 9; ++i) {
        if (i == 3)
            m_sources.addEntrant(u"跳远"_s, u"男甲"_s, {u"J3"_s, vb::Variant::null(), u"三中"_s});
        else if (i >= 5 && i <= 6)
            m_sources.addEntrant(u"跳远"_s, u"男甲"_s, {u" J%1 "_s.arg(i), u" 张伟 "_s, u" %1中 "_s.arg(i)});
        else
            m_sources.addEntrant(u"跳远"_s, u"男甲"_s, {u"J%1"_s.arg(i), u"跳%1"_s.arg(i), u"%1中"_s.arg(i)});
    }
    m_sources.addEntrant(u"铅球"_s, u"男甲"_s, {u"Q1"_s, u"推一"_s, u"一中"_s});
    const std::vector<BookletItem> items{{u"跳高"_s, u"男甲"_s, u"预时05-12-08:00/"_s, 0},
                                         {u"跳远"_s, u"男甲"_s, u"9 人预时05-12-09:00/"_s, 0},
                                         {u"100米"_s, u"男甲"_s, u"8 人预时05-12-09:30/"_s, 8},
                                         {u"铅球"_s, u"男甲"_s, u"1 人预时05-12-10:00/"_s, 0}};
    excel::Worksheet& sheet = newSheet();
    writeFieldEntrySheet(sheet, items, m_sources, {});
    const QStringList expected{// 跳高 has no entries: number 1 is used up and row 1 stays empty.
                               u"2,1 2、跳远 /男甲 /9 人预时05-12-09:00/"_s,
                               u"5,2 J1"_s,
                               u"5,3 J2"_s,
                               u"5,5 J4"_s,
                               u"5,6 J5"_s,
                               u"5,7 J6"_s,
                               u"5,8 J7"_s,
                               u"5,9 J8"_s,
                               u"6,2 跳1"_s,
                               u"6,3 跳2"_s,
                               u"6,5 跳4"_s,
                               u"6,6 张伟"_s,
                               u"6,7 张伟"_s,
                               u"6,8 跳7"_s,
                               u"6,9 跳8"_s,
                               u"7,2 1中"_s,
                               u"7,3 2中"_s,
                               u"7,5 4中"_s,
                               u"7,6 5中"_s,
                               u"7,7 6中"_s,
                               u"7,8 7中"_s,
                               u"7,9 8中"_s,
                               u"10,2 J9"_s,
                               u"11,2 跳9"_s,
                               u"12,2 9中"_s,
                               u"15,1 3、铅球 /男甲 /1 人预时05-12-10:00/"_s,
                               u"18,2 Q1"_s,
                               u"19,2 推一"_s,
                               u"20,2 一中"_s};
    EXPECT_EQ(cells(sheet), expected);
}

// A name of seven characters was set on a line of its own, out of its row: in the lane heats, the special
// heats and the field lists every name cell (and every unit cell) shrinks its text to fit and the row stays
// as it was.
TEST_F(BookletSheetsTest, ALongNameStandsWholeInItsCellInEveryListOfNames) {
    if (!testsupport::openpyxlAvailable()) GTEST_SKIP() << "python3-openpyxl is not installed";
    const QString name = u"迪丽热巴·艾买提"_s;
    FirstRoundHeat lanes = laneHeat(1, 3);
    lanes.slots[1] = name;
    m_sources.addHeat(u"100米"_s, u"女甲"_s, lanes);
    m_sources.addEntrant(u"1500米"_s, u"女甲"_s, {u"A1"_s, name, u"一中"_s});
    m_sources.addHeat(u"1500米"_s, u"女甲"_s, specialHeat({u"A1"_s}));
    m_sources.addEntrant(u"跳远"_s, u"女甲"_s, {u"J1"_s, name, u"一中"_s});
    const std::vector<BookletItem> items{{u"100米"_s, u"女甲"_s, u"1小组3人"_s, 8},
                                         {u"1500米"_s, u"女甲"_s, u"1小组1人"_s, 24},
                                         {u"跳远"_s, u"女甲"_s, u"1 人"_s, 0}};
    const Lists lists = writeLists(items);
    EXPECT_TRUE(cells(lists.track).contains(u"4,3 "_s + name));
    EXPECT_TRUE(cells(lists.track).contains(u"11,2 "_s + name))
        << cells(lists.track).join(u'|').toStdString();
    EXPECT_TRUE(cells(lists.field).contains(u"5,2 "_s + name)) << cells(lists.field).join(u'|').toStdString();
    const QString path = saved();
    EXPECT_EQ(testsupport::cellLooksOf(
                  path, {u"径赛内容!C4"_s, u"径赛内容!B11"_s, u"田赛内容!B5"_s, u"径赛内容!C5"_s}),
              u"径赛内容!C4 迪丽热巴·艾买提 shrink\n径赛内容!B11 迪丽热巴·艾买提 shrink\n"_s
              u"田赛内容!B5 迪丽热巴·艾买提 shrink\n径赛内容!C5 U2 shrink\n"_s);
}

// A class of a long name (初一(4)班科技创新实验班) ran into the next lane's cell and was cut
// ("初一(4)班科技"), and as a relay team's name it was set very small: in the lane heats, as a relay team's
// name and unit, in the special heats and in the field lists it wraps in its cell onto the lines its row is
// made high enough to show.
TEST_F(BookletSheetsTest, AClassOfALongNameStandsWholeInEveryListAsAUnitAndAsARelayTeam) {
    if (!testsupport::openpyxlAvailable()) GTEST_SKIP() << "python3-openpyxl is not installed";
    const QString longClass = u"初一(4)班科技创新实验班"_s;
    FirstRoundHeat lanes = laneHeat(1, 3);
    lanes.slots[8 + 1] = longClass;
    m_sources.addHeat(u"100米"_s, u"女甲"_s, lanes);
    FirstRoundHeat relay = laneHeat(2, 3);
    relay.slots[2] = longClass;
    relay.slots[8 + 2] = longClass;
    m_sources.addHeat(u"4*100米"_s, u"女甲"_s, relay);
    m_sources.addEntrant(u"1500米"_s, u"女甲"_s, {u"A1"_s, u"李静"_s, longClass});
    m_sources.addHeat(u"1500米"_s, u"女甲"_s, specialHeat({u"A1"_s}));
    m_sources.addEntrant(u"跳远"_s, u"女甲"_s, {u"J1"_s, u"王芳"_s, longClass});
    const std::vector<BookletItem> items{{u"100米"_s, u"女甲"_s, u"1小组3人"_s, 8},
                                         {u"4*100米"_s, u"女甲"_s, u"1小组3人"_s, 8},
                                         {u"1500米"_s, u"女甲"_s, u"1小组1人"_s, 24},
                                         {u"跳远"_s, u"女甲"_s, u"1 人"_s, 0}};
    writeLists(items);
    const QString path = saved();
    // 11 points, four lines in a column of the standard width.
    const QString whole = u" 初一(4)班科技创新实验班 wrap height 60\n"_s;
    EXPECT_EQ(testsupport::cellLooksOf(path, {u"径赛内容!C5"_s, u"径赛内容!D12"_s, u"径赛内容!D13"_s,
                                              u"径赛内容!B21"_s, u"田赛内容!B6"_s, u"径赛内容!B5"_s}),
              u"径赛内容!C5"_s + whole + u"径赛内容!D12"_s + whole + u"径赛内容!D13"_s + whole +
                  u"径赛内容!B21"_s + whole + u"田赛内容!B6"_s + whole + u"径赛内容!B5 U1 shrink\n"_s);
}

// The booklet's page 4 ended with the heading "4、4*100米 /女子组 /1小组4人预时12-20-14:00/" and its lane
// block stood alone at the top of page 5: a heading goes to the next page with the lanes and the first
// heat it heads, a heat is never cut across two pages, and a page never ends with a heading.
TEST_F(BookletSheetsTest, AHeadingStaysOnThePageOfTheHeatsItHeads) {
    if (!testsupport::openpyxlAvailable()) GTEST_SKIP() << "python3-openpyxl is not installed";
    // Three 100米 groups of three heats fill rows 1 to 48 of a portrait page of fifty rows; the heading of
    // the relay stands in row 49.
    std::vector<BookletItem> items;
    int heat = 0;
    for (const QString& group : {u"男子组"_s, u"女子组"_s, u"混合组"_s}) {
        for (int i = 0; i < 3; ++i)
            m_sources.addHeat(u"100米"_s, group, laneHeat(++heat, 8));
        items.push_back({u"100米"_s, group, u"3小组24人预时12-20-09:00/"_s, 8});
    }
    m_sources.addHeat(u"4*100米"_s, u"女子组"_s, laneHeat(++heat, 4));
    items.push_back({u"4*100米"_s, u"女子组"_s, u"1小组4人预时12-20-14:00/"_s, 8});
    for (int i = 0; i < 14; ++i)
        m_sources.addHeat(u"400米"_s, u"女子组"_s, laneHeat(++heat, 8));
    items.push_back({u"400米"_s, u"女子组"_s, u"14小组112人预时12-20-15:00/"_s, 8});
    const excel::Worksheet& track = writeLists(items).track;
    EXPECT_EQ(track.valueAt(49, 1).text(), u"4、4*100米 /女子组 /1小组4人预时12-20-14:00/"_s);
    const QString path = saved();
    static const QString breaks = uR"PY(
import sys, openpyxl
ws = openpyxl.load_workbook(sys.argv[1])["径赛内容"]
print(ws.page_setup.orientation, ",".join(str(b.id + 1) for b in ws.row_breaks.brk))
)PY"_s;
    // Page 2 from the relay's heading; page 3 from the empty row before the eleventh heat of 400米, where
    // page 2 is full.
    EXPECT_EQ(testsupport::runPython(breaks, path), u"portrait 49,99\n"_s);
    EXPECT_TRUE(track.valueAt(99, 2).isMissing());
    EXPECT_TRUE(track.valueAt(100, 2).text().startsWith(u'N')) << "a heat's names follow on page 3";
}

TEST_F(BookletSheetsTest, ContentsAndScheduleListTheirKindInRowsTwoNPlusOne) {
    const std::vector<BookletItem> items{{u"100米"_s, u"男甲"_s, u"3小组24人预时05-12-08:30/"_s, 8},
                                         {u"跳远"_s, u"男甲"_s, u"9 人预时05-12-09:00/"_s, 0},
                                         {u"七项%200米"_s, u"女甲"_s, u" 1小组6人预时05-12-10:00/"_s, 6},
                                         {u"不在表"_s, u"女甲"_s, u"4 人预时05-12-11:00/"_s, 0}};
    excel::Worksheet& all = newSheet();
    writeContents(all, items, Listing::All);
    EXPECT_EQ(cells(all), (QStringList{u"3,2 1.100米/男甲/3小组24人预时05-12-08:30/"_s,
                                       u"5,2 2.跳远/男甲/9 人预时05-12-09:00/"_s,
                                       u"7,2 3.七项%200米/女甲/ 1小组6人预时05-12-10:00/"_s,
                                       u"9,2 4.不在表/女甲/4 人预时05-12-11:00/"_s}));
    excel::Worksheet& track = newSheet();
    writeContents(track, items, Listing::Track);
    EXPECT_EQ(cells(track), (QStringList{u"3,2 1.100米/男甲/3小组24人预时05-12-08:30/"_s,
                                         u"5,2 2.七项%200米/女甲/ 1小组6人预时05-12-10:00/"_s}));
    excel::Worksheet& field = newSheet();
    writeContents(field, items, Listing::Field);
    EXPECT_EQ(cells(field), (QStringList{u"3,2 1.跳远/男甲/9 人预时05-12-09:00/"_s,
                                         u"5,2 2.不在表/女甲/4 人预时05-12-11:00/"_s}));
    excel::Worksheet& schedule = newSheet();
    writeSchedule(schedule, items);
    EXPECT_EQ(cells(schedule).first(), u"3,2 1.100米/男甲/3小组24人初赛：05-12-08:30/"_s);
    EXPECT_EQ(cells(schedule).size(), 4);
    excel::Worksheet& cover = newSheet();
    writeCover(cover, {});
    EXPECT_EQ(cells(cover), (QStringList{u"22,3 举办单位："_s, u"24,3 比赛时间："_s, u"26,3 比赛地点："_s}));
}

} // namespace
