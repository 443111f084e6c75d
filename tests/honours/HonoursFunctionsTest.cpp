// The honours' own functions called directly, over what the scoring stored: the units' places by their
// totals, the team totals, the medal tally, and what each reads of the rows its window hands it.

#include "HonoursFixture.h"
#include "honours/MedalTally.h"
#include "honours/NewRecords.h"
#include "honours/RecordBreakStatistics.h"
#include "honours/TeamTotals.h"
#include "meet/Points.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace honourstest {
namespace {

// A unit's total with how many first, second, … places it took.
honours::UnitStanding standing(double total, std::vector<int> placesTaken = {}) {
    honours::UnitStanding s;
    s.total = total;
    // placesTaken[0] holds the first places, [1] the second, and so on. The copy checks no bound,
    // so a case may list no more places than the array holds; the longest here lists fifteen.
    std::copy(placesTaken.begin(), placesTaken.end(), s.placesTaken.begin());
    return s;
}

// The units named 一中, 二中, … in their order.
std::vector<honours::UnitStanding> named(std::vector<honours::UnitStanding> units) {
    // Nine digits name at most nine units, since at() takes only an index inside the string. Index
    // 0 gives 一中.
    static const QString digits = u"一二三四五六七八九"_s;
    for (size_t u = 0; u < units.size(); ++u)
        units[u].unit = digits.at(qsizetype(u)) + u"中"_s;
    return units;
}

// The places come back in the order the units were handed in, not sorted by rank, so a case's
// places line up with its units one to one.
std::vector<QString> ranksOf(const std::vector<honours::UnitStanding>& units) {
    return honours::unitRanks(named(units)).places;
}

// These standings carry no places taken, so equal totals have nothing to break them and share a
// rank. A place is one more than the number of ranked units ahead: 20, 10, 10, 5 gives 1, 2, 2, 4.
TEST(UnitRanks, AUnitsPlaceCountsTheUnitsWithALargerTotalAndAUnitWithATotalOfZeroHasNoPlace) {
    const struct {
        const char* what;
        std::vector<double> totals;
        // An empty text means no place. A total of 0 is also not counted as being ahead of anyone:
        // with -2, 0 and 3, the -2 comes second, not third. In the last case 0.1 + 0.2 differs
        // from 0.3 in its last binary digits, so a plain == on the doubles would rank the two
        // units apart.
        std::vector<QString> places;
    } cases[] = {
        {"a shared first: the next is third", {10, 0, 10, 5}, {u"1"_s, u""_s, u"1"_s, u"3"_s}},
        {"a shared second: the next is fourth", {20, 10, 10, 5}, {u"1"_s, u"2"_s, u"2"_s, u"4"_s}},
        {"every unit at 0", {0, 0, 0}, {u""_s, u""_s, u""_s}},
        {"one unit alone", {5}, {u"1"_s}},
        {"one unit alone at 0", {0}, {u""_s}},
        {"a total below 0 comes after the others, the zeros taking no place",
         {-2, 0, 3},
         {u"2"_s, u""_s, u"1"_s}},
        {"fractions", {14.5, 0.25, 14.25}, {u"1"_s, u"3"_s, u"2"_s}},
        {"totals a rounding apart are the same total", {0.1 + 0.2, 0.3}, {u"1"_s, u"1"_s}},
    };
    for (const auto& c : cases) {
        std::vector<honours::UnitStanding> units;
        for (double t : c.totals)
            units.push_back(standing(t));
        EXPECT_EQ(ranksOf(units), c.places) << c.what;
    }
}

// The counts are compared from first places downwards, and the first difference decides. At 81
// points each, {3, 1} beats {2, 5} on first places, whatever the second places say. The total
// still comes first: nine first places at 80 points stay behind 81 points with none.
TEST(UnitRanks, EqualTotalsGoByMoreFirstPlacesThenSecondPlacesAndShareARankOnlyWhenEqualInAll) {
    const struct {
        const char* what;
        std::vector<honours::UnitStanding> units;
        std::vector<QString> places;
    } cases[] = {
        {"more first places go ahead", {standing(81, {2, 5}), standing(81, {3, 1})}, {u"2"_s, u"1"_s}},
        {"the same first places: more second places",
         {standing(81, {3, 1, 4}), standing(81, {3, 2}), standing(90, {1})},
         {u"3"_s, u"2"_s, u"1"_s}},
        {"down to the fifteenth place",
         {standing(40, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0}),
          standing(40, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1})},
         {u"2"_s, u"1"_s}},
        {"equal in every place: a shared rank, the next counted on",
         {standing(81, {3, 1}), standing(81, {3, 1}), standing(70, {5})},
         {u"1"_s, u"1"_s, u"3"_s}},
        {"a tie broken behind a shared rank",
         {standing(50, {1}), standing(50, {1}), standing(50, {2})},
         {u"2"_s, u"2"_s, u"1"_s}},
        {"first places never lift a smaller total", {standing(80, {9}), standing(81)}, {u"2"_s, u"1"_s}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ranksOf(c.units), c.places) << c.what;
}

TEST(UnitRanks, TheEndMessageNamesEachTieAndThePlaceThatBrokeIt) {
    const honours::UnitRanks ranks =
        honours::unitRanks(named({standing(81, {2, 4}), standing(60.5, {1, 1}), standing(81, {3}),
                                  standing(60.5, {1, 1}), standing(12)}));
    // The two units at 60.5 have both 81s ahead of them and share 3, so 五中 with 12 has four units
    // ahead and comes 5th.
    EXPECT_EQ(ranks.places, (std::vector<QString>{u"2"_s, u"3"_s, u"1"_s, u"3"_s, u"5"_s}));
    // One heading line, then one line per tie, with no line break at the end. A broken tie names
    // the winner first, so 三中 stands before 一中 despite the list order; a tie equal in every place
    // keeps the list order and says the rank is shared.
    EXPECT_EQ(ranks.ties,
              u"名次已排出。总分相同的单位以获第一名多者列前，第一名相同时比第二名，依此类推：\n"_s
              u"三中、一中总分同为 81 分，三中第一名 3 个，一中 2 个，三中列前\n"_s
              u"二中、四中总分同为 60.5 分，二中与四中各名次的个数都相同，名次并列"_s);
    EXPECT_EQ(honours::unitRanks(named({standing(3), standing(2)})).ties, QString())
        << "no equal totals, nothing to say";
}

// An own class name gives these tests their own suite, while SetUp still stores the three units,
// two groups and three events before each of them.
class HonoursFunctions : public HonoursTest {};

TEST_F(HonoursFunctions, TeamTotalsSumTheStoredTotalsAndAUnitWhoseTotalsCancelOutGetsNoPlace) {
    // The last figure in a row is the total. 一中 gets 9 and -9, which cancel to 0 although both
    // entries scored; 赵六 has no total at all and must leave his cell blank rather than 0.
    addAthletes({
        {u"张三"_s, u"一中"_s, u"男甲"_s, u"100米"_s, {}, {}, {}, 9},
        {u"李四"_s, u"一中"_s, u"女甲"_s, u"跳远"_s, {}, {}, {}, -9},
        {u"王五"_s, u"二'中"_s, u"男甲"_s, u"跳远"_s, {}, {}, {}, 7},
        {u"赵六"_s, u"二'中"_s, u"男甲"_s, u"100米"_s},
        // Neither a sub-entry nor a unit outside the lists counts.
        {u"钱七"_s, u"三中"_s, u"女甲"_s, u"五项%100米"_s, {}, {}, {}, 8},
        {u"周九"_s, u"四中"_s, u"男甲"_s, u"100米"_s, {}, {}, {}, 8},
    });
    honours::TextRows rows;
    std::vector<honours::UnitStanding> units;
    QString unlisted;
    // An empty text returned means the totals were compiled. The later checks index into rows and
    // units, so a refusal has to end the test here.
    ASSERT_EQ(honours::compileTeamTotals(meet::MeetData::current().lists(), read(db::athletes::table), rows,
                                         units, unlisted),
              QString());
    // An unlisted unit does not stop the compiling: the call above still succeeds, and this
    // separate text reports the entries left out. 三中's sub-entry is left out too, but without a
    // mention, because its unit is in the lists.
    EXPECT_EQ(unlisted, u"下列单位不在单位表中，其报名的得分未计入团体总分：\n“四中”：1 条报名，8 分\n"
                        u"请在单位表中改正单位名称，或改正这些报名的单位，再汇编总分。"_s)
        << "a sub-entry's points are no unit's; the unit outside the lists is named";
    // One heading row, then a row for each unit and group, 3 × 2 = 6, including those without
    // entries. An event cell without points is blank, while both sums show 0. The unit's total
    // repeats on each of its rows, and 名次 stays blank because the ranks are worked out separately
    // by unitRanks.
    const honours::TextRows expected{
        {u"单位"_s, u"分组"_s, u"100米"_s, u"跳远"_s, u"五项"_s, u"小计"_s, u"总计"_s, u"名次"_s},
        {u"一中"_s, u"男甲"_s, u"9"_s, u""_s, u""_s, u"9"_s, u"0"_s, u""_s},
        {u"一中"_s, u"女甲"_s, u""_s, u"-9"_s, u""_s, u"-9"_s, u"0"_s, u""_s},
        {u"二'中"_s, u"男甲"_s, u""_s, u"7"_s, u""_s, u"7"_s, u"7"_s, u""_s},
        {u"二'中"_s, u"女甲"_s, u""_s, u""_s, u""_s, u"0"_s, u"7"_s, u""_s},
        {u"三中"_s, u"男甲"_s, u""_s, u""_s, u""_s, u"0"_s, u"0"_s, u""_s},
        {u"三中"_s, u"女甲"_s, u""_s, u""_s, u""_s, u"0"_s, u"0"_s, u""_s},
    };
    EXPECT_EQ(rows, expected);

    EXPECT_EQ(honours::unitRanks(units).places, (std::vector<QString>{u""_s, u"1"_s, u""_s}));
    EXPECT_EQ(units[1].unit, u"二'中"_s) << "each standing named as the lists name its unit";
}

// Thirty schools whose entries stand apart from one another (every school once, then again): each entry
// still adds to its own school's cells, and each place counts however its digits are written.
TEST_F(HonoursFunctions, TeamTotalsFindEachOfManySchoolsWhereverItsEntriesStand) {
    QStringList schools;
    for (int u = 1; u <= 30; ++u)
        schools << u"第%1中学"_s.arg(u);
    testsupport::storeUnits(m_folder.mainDatabase(), schools);
    {
        testsupport::MeetRows r = rows();
        namespace col = db::athletes::col;
        // The same place may be stored with a blank or a leading zero. " 2" and "02" must both
        // count as second, which gives each school one first and two second places.
        const QString places[] = {u"1"_s, u" 2"_s, u"02"_s};
        for (int round = 0; round < 3; ++round)
            for (int u = 1; u <= 30; ++u)
                r.athlete({{col::name, u"学生"_s},
                           {col::unit, schools[u - 1]},
                           {col::group, round == 1 ? u"女甲"_s : u"男甲"_s},
                           {col::event, round == 2 ? u"跳远"_s : u"100米"_s},
                           {col::total, u + round * 0.5},
                           {col::place, places[round]},
                           {col::points, 1}});
        // The rows have to be written before the totals read the table below.
        r.write();
    }
    honours::TextRows rows;
    std::vector<honours::UnitStanding> units;
    QString unlisted;
    ASSERT_EQ(honours::compileTeamTotals(meet::MeetData::current().lists(), read(db::athletes::table), rows,
                                         units, unlisted),
              QString());
    EXPECT_EQ(unlisted, QString());
    ASSERT_EQ(units.size(), 30u);
    for (int u = 1; u <= 30; ++u) {
        // Row 0 is the heading, so school u has 男甲 in row 2u - 1 and 女甲 in row 2u; school 4 has
        // rows 7 and 8. Its entries bring 4, 4.5 and 5: 100米 and 跳远 for 男甲, 100米 for 女甲.
        const QStringList& boys = rows[size_t(2 * u - 1)];
        EXPECT_EQ(boys.mid(0, 4),
                  (QStringList{schools[u - 1], u"男甲"_s, QString::number(u), u"%1"_s.arg(u + 1)}))
            << u;
        EXPECT_EQ(rows[size_t(2 * u)][2], u"%1.5"_s.arg(u)) << u;
        EXPECT_EQ(boys[6], meet::pointsText(3 * u + 1.5)) << u;
        // u + (u + 0.5) + (u + 1) = 3u + 1.5, so 13.5 for school 4. Halves are exact in a double,
        // which is why plain equality will do.
        EXPECT_EQ(units[size_t(u - 1)].total, 3 * u + 1.5) << u;
        EXPECT_EQ(units[size_t(u - 1)].placesTaken[0], 1) << u;
        EXPECT_EQ(units[size_t(u - 1)].placesTaken[1], 2) << u;
    }
}

TEST_F(HonoursFunctions, TheMedalTallyCountsTheStoredMedalsAndShowsZerosInTheSums) {
    addAthletes({
        {u"张三"_s, u"一中"_s, u"男甲"_s, u"100米"_s, 11.4, {}, u"金牌"_s},
        {u"李四"_s, u"一中"_s, u"男甲"_s, u"100米"_s, 11.6, {}, u"铜牌"_s},
        {u"王五"_s, u"二'中"_s, u"女甲"_s, u"跳远"_s, 5.1, {}, u"银牌"_s},
        {u"王五"_s, u"二'中"_s, u"女甲"_s, u"五项%跳远"_s, 5.1, {}, u"金牌"_s},
        {u"赵六"_s, u"三中"_s, u"男甲"_s, u"100米"_s, 12.5},
    });
    honours::TextRows rows;
    // Read as the window reads them: only the columns the tally uses.
    ASSERT_EQ(honours::medalTally(meet::MeetData::current().lists(), read(honours::medalTallySource()), rows),
              QString());
    // An event cell names only the medals won, as in 1金1铜, but the sums spell out all three counts
    // with their zeros. 王五's gold under 五项% is a sub-entry's and is not counted, so 二'中 has one
    // silver and no gold.
    const honours::TextRows expected{
        {u"单位"_s, u"分组"_s, u"100米"_s, u"跳远"_s, u"五项"_s, u"小计"_s, u"总计"_s, u""_s},
        {u"一中"_s, u"男甲"_s, u"1金1铜"_s, u""_s, u""_s, u"1金0银1铜"_s, u"1金0银1铜"_s, u""_s},
        {u"一中"_s, u"女甲"_s, u""_s, u""_s, u""_s, u"0金0银0铜"_s, u"1金0银1铜"_s, u""_s},
        {u"二'中"_s, u"男甲"_s, u""_s, u""_s, u""_s, u"0金0银0铜"_s, u"0金1银0铜"_s, u""_s},
        {u"二'中"_s, u"女甲"_s, u""_s, u"1银"_s, u""_s, u"0金1银0铜"_s, u"0金1银0铜"_s, u""_s},
        {u"三中"_s, u"男甲"_s, u""_s, u""_s, u""_s, u"0金0银0铜"_s, u"0金0银0铜"_s, u""_s},
        {u"三中"_s, u"女甲"_s, u""_s, u""_s, u""_s, u"0金0银0铜"_s, u"0金0银0铜"_s, u""_s},
    };
    EXPECT_EQ(rows, expected);
}

TEST_F(HonoursFunctions, BothRefuseWithoutUnitsGroupsEventsOrEntriesAndLeaveTheRowsAsTheyWere) {
    // A recognisable old row, so that a refusing function that clears or partly fills its output
    // would show.
    const honours::TextRows kept{{u"旧"_s}};
    const struct {
        const char* what;
        QStringList units;
        bool entries;
        QString message;
    } cases[] = {
        {"no units", {}, true, u"项目数,分组数,单位数不能为0！"_s},
        {"no entries", {u"一中"_s}, false, u"运动员成绩表不能为空！请确认当前成绩表！"_s},
    };
    for (const auto& c : cases) {
        // The cases share one database, so the entry from the first case must go before the case
        // that needs an empty table.
        sql(u"delete from 运动员"_s);
        if (c.entries) addAthletes({{u"张三"_s, u"一中"_s, u"男甲"_s, u"100米"_s, 11.4, {}, u"金牌"_s, 9}});
        testsupport::storeUnits(m_folder.mainDatabase(), c.units);
        honours::TextRows totals = kept, medals = kept;
        std::vector<honours::UnitStanding> units;
        QString unlisted;
        // Asked for after the case's units are stored, as both functions must see that unit list.
        const meet::MeetLists& lists = meet::MeetData::current().lists();
        EXPECT_EQ(honours::compileTeamTotals(lists, read(db::athletes::table), totals, units, unlisted),
                  c.message)
            << c.what;
        EXPECT_EQ(honours::medalTally(lists, read(db::athletes::table), medals), c.message) << c.what;
        EXPECT_EQ(totals, kept) << c.what;
        EXPECT_EQ(medals, kept) << c.what;
    }
}

// The windows hand each function the stored rows it reads; a function that opened the table itself would
// count the other school's entries and the other record here.
TEST_F(HonoursFunctions, EachReadsOnlyTheRowsItsWindowHandsIt) {
    addEvents();
    addRecords({{u"100米"_s, u"男甲"_s, u"11.5"_s}, {u"跳远"_s, u"男甲"_s, u"5.20"_s}});
    addAthletes({
        {u"张三"_s, u"一中"_s, u"男甲"_s, u"100米"_s, 11.4, u"破"_s, u"金牌"_s, 9},
        {u"李四"_s, u"二'中"_s, u"男甲"_s, u"100米"_s, 11.3, u"破"_s, u"金牌"_s, 7},
        {u"王五"_s, u"二'中"_s, u"男甲"_s, u"跳远"_s, 5.45, u"破"_s, u"银牌"_s, 5},
    });
    const meet::MeetLists& lists = meet::MeetData::current().lists();
    // 李四's 11.3 beats 张三's 11.4 but belongs to 二'中, so it is absent from these rows. Should 11.30
    // or 李四 turn up in a result below, the function has read more than it was handed.
    const auto firstSchool = stored(u"select * from 运动员 where 单位 = '一中'"_s);
    const auto sprintRecord = stored(u"select * from 历史记录 where 项目码 = '100米'"_s);

    honours::TextRows records;
    ASSERT_EQ(honours::newRecordList(lists, *sprintRecord, *firstSchool, records), QString());
    EXPECT_EQ(records,
              (honours::TextRows{honours::newRecordHeadings(),
                                 {u"男甲"_s, u"100米"_s, u"11.50"_s, u"11.40"_s, u"张三"_s, u"一中"_s}}));

    // The row gives result, name and unit for one athlete after another. Only 张三 is in the rows
    // handed over, so the second three texts are blank.
    const QStringList best =
        honours::RecordBreakStatistics(lists, *firstSchool).row(u"男甲"_s, u"100米"_s, u"11.5"_s);
    EXPECT_EQ(best.mid(0, 6), (QStringList{u"11.40"_s, u"张三"_s, u"一中"_s, u""_s, u""_s, u""_s}));

    honours::TextRows medals, totals;
    std::vector<honours::UnitStanding> units;
    QString unlisted;
    // Kept as query text because a reader is read through once: each call below opens its own.
    const QString firstSchoolEntries = u"select * from 运动员 where 单位 = '一中'"_s;
    ASSERT_EQ(honours::medalTally(lists, read(firstSchoolEntries), medals), QString());
    ASSERT_EQ(honours::compileTeamTotals(lists, read(firstSchoolEntries), totals, units, unlisted),
              QString());
    // Rows 1 and 3: each school's 男甲.
    EXPECT_EQ(medals[1].mid(0, 4), (QStringList{u"一中"_s, u"男甲"_s, u"1金"_s, u""_s}));
    // The lists still name every unit, so 二'中 keeps its row and merely has nothing in it.
    EXPECT_EQ(medals[3].mid(0, 4), (QStringList{u"二'中"_s, u"男甲"_s, u""_s, u""_s}));
    EXPECT_EQ(totals[1][2], u"9"_s);
    // From column 2 on: a blank for each event, then 小计 and 总计 at 0. The width comes from
    // EventCount because addEvents has added a fourth event.
    EXPECT_EQ(totals[3].mid(2, lists.EventCount() + 2), QStringList(lists.EventCount(), QString())
                                                            << u"0"_s << u"0"_s);

    // Handed no entries, each refuses as for an empty 运动员, whatever the table holds.
    const auto none = stored(u"select * from 运动员 where 0"_s);
    // The record is still handed over here, so it is the missing entries alone that bring the
    // refusal.
    EXPECT_EQ(honours::newRecordList(lists, *sprintRecord, *none, records), honours::noEntriesMessage());
    EXPECT_EQ(honours::medalTally(lists, read(u"select * from 运动员 where 0"_s), medals),
              honours::noEntriesMessage());
    EXPECT_EQ(
        honours::compileTeamTotals(lists, read(u"select * from 运动员 where 0"_s), totals, units, unlisted),
        honours::noEntriesMessage());
}

} // namespace
} // namespace honourstest
