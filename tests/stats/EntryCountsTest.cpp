/*
 * Pins the exact text of the count tables that the stats functions build from stored entry rows
 * and a meet's lists of units, groups and events. Most tests build the lists with lists and the
 * rows with entry, pass both to one stats call and compare the resulting grid as one joined string
 * per row. The layout tests pass lists alone and check the size and a few cells by position.
 * Blanks in the expected strings matter, because counts are written with a leading blank and an
 * empty cell differs from " 0".
 */
#include "stats/EntryCounts.h"

#include "meet/MeetLists.h"
#include "support/QStringPrinter.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using stats::CountGrid;
using stats::EntryRow;

namespace {

// A row as stored: a null QString stands for Null.
EntryRow entry(const QString& unit, const QString& group, const QString& event,
               const QString& name = u"甲"_s) {
    // Keeps a null string apart from a blank one: null becomes a default Cell, while a string of
    // two blanks is stored as it stands. The tests use both forms of missing name.
    const auto cell = [](const QString& stored) {
        return stored.isNull() ? meet::Cell() : meet::Cell(stored);
    };
    return {meet::Cell(), cell(name), cell(unit), cell(group), cell(event)};
}

// All three parameters have the same type, so swapped arguments still compile. The order is units,
// groups, events.
meet::MeetLists lists(const QStringList& units, const QStringList& groups, const QStringList& events) {
    meet::MeetLists l;
    l.setUnits(units);
    l.setGroups(groups);
    l.setEvents(events);
    return l;
}

// The grid as lines of cells joined by "|", for a readable failure.
QStringList lines(const CountGrid& grid) {
    QStringList out;
    for (int r = 0; r < grid.rows(); ++r) {
        QStringList cells;
        for (int c = 0; c < grid.cols(); ++c)
            cells << grid.at(r, c);
        // An empty cell leaves nothing between its bars, so "一中|女甲| 1|| 1" is five cells with the
        // fourth empty, and a bar at the end means an empty last cell.
        out << cells.join(u'|');
    }
    return out;
}

const QString N = QString(); // Null

} // namespace

// ---- 单位与项目统计 ----

TEST(UnitEventCounts, CountsEachUnitGroupAndEventWithBlankZerosTotalsAndTheSlashedCorner) {
    const meet::MeetLists l = lists({u"一中"_s, u"二中"_s}, {u"男甲"_s, u"女甲"_s}, {u"100米"_s, u"跳远"_s});
    const std::vector<EntryRow> rows{
        entry(u" 一中"_s, u"男甲"_s, u"100米 "_s, u"张三"_s), // blanks around unit and code still count
        entry(u"一中"_s, u"男甲"_s, u"跳远"_s, u"张三"_s),    // one athlete, two events
        entry(u"一中"_s, u"女甲"_s, u"100米"_s),
        entry(u"三中"_s, u"男甲"_s, u"100米"_s),      // unknown unit
        entry(u"一中"_s, u"男乙"_s, u"100米"_s),      // unknown group
        entry(u"一中"_s, u"男甲"_s, u"铅球"_s),       // unknown event
        entry(u"一中"_s, u"男甲"_s, u"全能%100米"_s), // a combined sub-entry
        entry(N, u"男甲"_s, u"100米"_s),
        entry(u"一中"_s, N, u"100米"_s),
    };
    // Only the first three rows count. The rest fail on a unit, group or event that is null or is
    // not in the lists, and the combined code is not taken as 100米. A zero inside the table is
    // left empty, but a zero total is written " 0". Both sides of the corner come to 3: the row
    // totals give 2+1+0+0 and the column totals 2+1.
    EXPECT_EQ(lines(stats::unitEventCounts(rows, l)), (QStringList{
                                                          u"||100米|跳远|合计"_s,
                                                          u"一中|男甲| 1| 1| 2"_s,
                                                          u"一中|女甲| 1|| 1"_s,
                                                          u"二中|男甲||| 0"_s,
                                                          u"二中|女甲||| 0"_s,
                                                          u"合计|| 2| 1|3/3"_s,
                                                      }));
}

TEST(UnitEventCounts, ATableOfUnknownUnitsLeavesEveryCountEmptyAndTheCornerZeroOverZero) {
    const meet::MeetLists l = lists({u"一中"_s}, {u"男甲"_s}, {u"100米"_s});
    EXPECT_EQ(lines(stats::unitEventCounts({entry(u"外校"_s, u"男甲"_s, u"100米"_s)}, l)),
              (QStringList{u"||100米|合计"_s, u"一中|男甲|| 0"_s, u"合计|| 0|0/0"_s}));
}

TEST(UnitEventCounts, ListsRefusedInOrderUnitsEventsGroups) {
    EXPECT_EQ(stats::unitEventListsRefusal(lists({}, {u"男甲"_s}, {u"100米"_s})), u"单位数为0！"_s);
    // Groups and events are both empty here, and the message about events wins, which fixes the
    // order of the two checks.
    EXPECT_EQ(stats::unitEventListsRefusal(lists({u"一中"_s}, {}, {})), u"项目数为0！"_s);
    EXPECT_EQ(stats::unitEventListsRefusal(lists({u"一中"_s}, {}, {u"100米"_s})), u"分组数为0！"_s);
    EXPECT_EQ(stats::unitEventListsRefusal(lists({u"一中"_s}, {u"男甲"_s}, {u"100米"_s})), QString());
}

TEST(UnitEventCounts, TwoUnitsThreeGroupsFourEventsGiveEightRowsAndSevenColumns) {
    const meet::MeetLists l =
        lists({u"一中"_s, u"二中"_s}, {u"a"_s, u"b"_s, u"c"_s}, {u"1"_s, u"2"_s, u"3"_s, u"4"_s});
    const CountGrid grid = stats::unitEventLayout(l);
    // One heading row, 2 units times 3 groups, and one row for totals make 8. Two leading columns,
    // 4 events and a total make 7.
    EXPECT_EQ(grid.rows(), 8);
    EXPECT_EQ(grid.cols(), 7);
    // Each unit takes a block of three rows, one per group, so the second unit starts at 1+3=4 and
    // its third group is at row 6.
    EXPECT_EQ(grid.at(4, 0), u"二中"_s);
    EXPECT_EQ(grid.at(6, 1), u"c"_s);
    EXPECT_EQ(grid.at(7, 0), QString()); // 合计 comes with the count
}

// ---- 项目与分组的统计 ----

TEST(EventGroupCounts, WritesEveryCountWithItsBlankZerosIncluded) {
    const meet::MeetLists l = lists({u"一中"_s}, {u"男甲"_s, u"女甲"_s, u"男乙"_s}, {u"100米"_s, u"跳远"_s});
    const std::vector<EntryRow> rows{entry(u"一中"_s, u" 男甲 "_s, u"100米 "_s),
                                     entry(u"x"_s, u"男甲"_s, u"100米"_s),
                                     entry(u"一中"_s, u"女甲"_s, u"跳远"_s), entry(u"一中"_s, u"女甲"_s, N),
                                     entry(u"一中"_s, u"女子"_s, u"跳远"_s)};
    // The unit is not looked up here: the row of x counts although the lists lack it, giving 2 for
    // 100米 and 男甲. The null event and the unlisted group 女子 add nothing, not even to the totals.
    EXPECT_EQ(lines(stats::eventGroupCounts(rows, l)), (QStringList{
                                                           u"|男甲|女甲|男乙|合计"_s,
                                                           u"100米| 2| 0| 0| 2"_s,
                                                           u"跳远| 0| 1| 0| 1"_s,
                                                           u"合计| 2| 1| 0| 3"_s,
                                                       }));
}

TEST(EventGroupCounts, NamesBehindACountInTheRowsOrderEachAfterAFullStop) {
    const std::vector<EntryRow> rows{entry(u"一中"_s, u"男甲"_s, u"100米"_s, u" 张三"_s),
                                     entry(u"一中"_s, u"男甲"_s, u"跳远"_s, u"李四"_s),
                                     entry(u"二中"_s, u"男甲 "_s, u"100米"_s, u"王五"_s)};
    // Names come from every unit, with the blanks around name and group dropped. 李四 is left out
    // because his event is 跳远.
    EXPECT_EQ(stats::NamesBehind(rows).of(u"100米"_s, u"男甲"_s), u".张三.王五"_s);
}

// ---- 单位与分组统计 ----

TEST(UnitGroupCounts, CountsCombinedEventsOnceAndNoEntryWithoutAnEvent) {
    const meet::MeetLists l = lists({u"一中"_s, u"二中"_s, u"三中"_s}, {u"男甲"_s, u"女甲"_s}, {u"全能"_s});
    const std::vector<EntryRow> rows{
        entry(u"一中 "_s, u"男甲"_s, u"五项全能"_s), entry(u"一中"_s, u"男甲"_s, u"五项全能%100米"_s),
        entry(u"一中"_s, u"男甲"_s, u"4*100米"_s),   entry(u"一中"_s, u"男甲"_s, N),
        entry(u"三中"_s, u"女甲"_s, u"跳远"_s),      entry(u"四中"_s, u"女甲"_s, u"跳远"_s)};
    // Events are not checked against the list, which holds only 全能. For 一中, 五项全能 and the relay
    // count, while the sub-entry with % and the null event do not, giving 2. 四中 is not a listed
    // unit, so its row is missing from the totals too.
    EXPECT_EQ(lines(stats::unitGroupCounts(rows, l)), (QStringList{
                                                          u"|男甲|女甲|合计"_s,
                                                          u"一中| 2| 0| 2"_s,
                                                          u"二中| 0| 0| 0"_s,
                                                          u"三中| 0| 1| 1"_s,
                                                          u"合计| 2| 1| 3"_s,
                                                      }));
}

// ---- 运动员兼项统计 ----

TEST(MultipleEntries, TheDiagonalHoldsEntriesAndBelowItTheEntriesOfPupilsAlsoInTheColumnsEvent) {
    const meet::MeetLists l = lists({u"一中"_s}, {u"男甲"_s}, {u"100米"_s, u"跳远"_s, u"铅球"_s});
    const std::vector<EntryRow> rows{
        entry(u"一中"_s, u"男甲"_s, u"100米"_s, u"李明"_s),
        entry(u"一中"_s, u"男甲"_s, u"100米"_s, u"李明"_s),
        entry(u"一中"_s, u"男甲"_s, u"100米"_s, u"张三"_s),
        entry(u"一中"_s, u"男甲"_s, u"跳远"_s, u" 张三　"_s), // 张三 of 一中 as read
        entry(u"二中"_s, u"男甲"_s, u"铅球"_s, u"张三"_s),    // his namesake of 二中: another pupil
        entry(u"一中"_s, u"男甲"_s, u"跳远"_s, u"李明华"_s),
        entry(u"一中"_s, u"男甲"_s, u"跳远"_s, N),
        entry(u"一中"_s, u"男甲"_s, u"跳远 "_s, u"李明"_s), // stored with a blank: no entry of 跳远
    };
    // The diagonal counts rows, not pupils: 李明 twice and 张三 make 3 for 100米, and the row without a
    // name still counts for 跳远. Below it, 跳远 against 100米 is 1, for 张三 alone, since 李明华 is
    // compared by whole name and does not match 李明. Cells above the diagonal stay empty.
    EXPECT_EQ(lines(stats::multipleEntries(rows, l)), (QStringList{
                                                          u"|100米|跳远|铅球"_s,
                                                          u"100米| 3||"_s,
                                                          u"跳远| 1| 3|"_s,
                                                          u"铅球| 0| 0| 1"_s,
                                                      }));
}

// ---- 运动员实际人数 ----

TEST(AthletesPerUnit, CountsDifferentPupilsWithoutRelaysAndListsThemInCollationOrder) {
    const meet::MeetLists l = lists({u"一中"_s, u"二中"_s, u"三中"_s}, {u"男甲"_s, u"女甲"_s}, {u"100米"_s});
    const std::vector<EntryRow> rows{
        entry(u"一中"_s, u"男甲"_s, u"100米"_s, u"张三丰"_s),
        entry(u"一中"_s, u"男甲"_s, u"跳远"_s, u"张三"_s),
        entry(u"一中"_s, u"男甲"_s, u"铅球"_s, u" 张三"_s),
        entry(u"一中"_s, u"男甲"_s, u"4×100米接力"_s, u"李四"_s),
        entry(u"一中"_s, u"男甲"_s, u"4*400米"_s, u"王五"_s),
        entry(u"一中"_s, u"男甲"_s, u"跳高"_s, N),
        entry(u"一中"_s, u"男甲"_s, u"跳高"_s, u"  "_s),
        entry(u" 二中"_s, u"女甲"_s, u"跳高"_s, u"张三"_s),
        entry(u"二中"_s, u"男乙"_s, u"跳高"_s, u"赵六"_s),
        entry(u"二中"_s, u"女甲"_s, u"跳远"_s, u"张\u200B三"_s), // 张三 as read
    };
    // 一中 has two pupils: the repeated 张三 counts once, and relays and rows with a null or blank
    // name add none. 赵六 is in an unlisted group, so he is missing even from the count of 二中. A
    // unit with no pupils leaves its group cells empty, while a group without pupils in a unit
    // that has some shows 0 and "/". The unit count is repeated on each group row but added once
    // to the total: 2+1+0=3.
    EXPECT_EQ(lines(stats::athletesPerUnit(rows, l)), (QStringList{
                                                          u"单位名称|单位人数|组码|分组人数|运动员"_s,
                                                          u"一中| 2|男甲| 2|/张三/张三丰/"_s,
                                                          u"一中| 2|女甲| 0|/"_s,
                                                          u"二中| 1|男甲| 0|/"_s,
                                                          u"二中| 1|女甲| 1|/张三/"_s,
                                                          u"三中| 0|男甲||"_s,
                                                          u"三中| 0|女甲||"_s,
                                                          u"合计| 3|| 3|"_s,
                                                      }));
}

// A boy and a girl of one name in one class are two pupils in every count of pupils: both are counted and
// listed among the class's athletes of their mixed group, and neither is counted as entered in the other's
// event. A row of that name and class whose sex says neither is either's, and so nobody's.
TEST(PupilCounts, ABoyAndAGirlOfOneNameInOneClassAreTwoPupils) {
    const meet::MeetLists l = lists({u"一中"_s}, {u"小学组"_s}, {u"100米"_s, u"跳远"_s});
    const auto row = [](const QString& sex, const QString& event) {
        EntryRow r = entry(u"一中"_s, u"小学组"_s, event, u"王浩"_s);
        r.sex = sex.isNull() ? meet::Cell() : meet::Cell(sex);
        return r;
    };
    const std::vector<EntryRow> rows{row(u"男"_s, u"100米"_s), row(u"女"_s, u"跳远"_s), row(u""_s, u"跳远"_s),
                                     row(N, u"100米"_s)};
    // The two rows without a usable sex add no third pupil. Rows in the other tests are given no
    // sex and still count, so it is the boy and girl sharing the name that leave such a row
    // unassigned.
    EXPECT_EQ(lines(stats::athletesPerUnit(rows, l)), (QStringList{
                                                          u"单位名称|单位人数|组码|分组人数|运动员"_s,
                                                          u"一中| 2|小学组| 2|/王浩/王浩/"_s,
                                                          u"合计| 2|| 2|"_s,
                                                      }));
    // Those same two rows do count on the diagonal, which holds entries: each event has one row
    // with a known sex and one without, so 2.
    EXPECT_EQ(lines(stats::multipleEntries(rows, l)), (QStringList{
                                                          u"|100米|跳远"_s,
                                                          u"100米| 2|"_s,
                                                          u"跳远| 0| 2"_s,
                                                      }));
}

TEST(AthletesPerUnit, TheLayoutBeforeACountHasNoAthletesHeading) {
    const CountGrid grid =
        stats::athletesLayout(lists({u"一中"_s, u"二中"_s}, {u"a"_s, u"b"_s, u"c"_s}, {u"1"_s}));
    EXPECT_EQ(grid.rows(), 8);
    // The heading 运动员 is written by the count, not by the layout. QString() also equals an empty
    // string, so this check does not tell null from empty.
    EXPECT_EQ(grid.at(0, 4), QString());
    // Row 5 is 1 heading row, 3 rows of the first unit, then the second row of the next unit,
    // hence group b.
    EXPECT_EQ(grid.at(5, 0), u"二中"_s);
    EXPECT_EQ(grid.at(5, 2), u"b"_s);
}
