#include "booklet/PlannedTimeGrid.h"
#include "booklet/BookletSheets.h"
#include "booklet/BookletSources.h"
#include "meet/MeetLists.h"
#include "platform/vb/Error.h"

#include <QStringList>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace booklet;

namespace {

// A lane heat of `lanes` athletes with two-character names.
FirstRoundHeat laneHeat(const QString& number, int lanes) {
    FirstRoundHeat h;
    h.number = number;
    for (auto& s : h.slots)
        s = vb::Variant::null();
    for (int lane = 1; lane <= lanes; ++lane)
        h.slots[static_cast<size_t>(lane - 1)] = u"选手%1"_s.arg(lane);
    return h;
}

void addEntrants(BookletSources& sources, const QString& event, const QString& group, int n) {
    for (int i = 1; i <= n; ++i)
        sources.addEntrant(event, group, {u"%1%2"_s.arg(event).arg(i), u"名%1"_s.arg(i), u"一中"_s});
}

// Every cell of the grid, row by row, "|" between columns.
QStringList texts(const TimeGrid& grid) {
    QStringList out;
    for (int r = 0; r < grid.rows(); ++r) {
        QStringList row;
        for (int c = 0; c < grid.cols(); ++c)
            row << grid.text(r, c);
        out << row.join(u'|');
    }
    return out;
}

// 100米 and 800米 run in heats, 跳远 a field event, 五项 a combined event whose 100米栏 runs in heats and
// whose 跳高 is a field event; an empty slot among the events; groups 男甲 and 女甲.
class PlannedTimeGridTest : public testing::Test {
protected:
    void SetUp() override {
        m_lists.setEvents({u"100米"_s, u""_s, u"跳远"_s, u"五项"_s});
        m_lists.setGroups({u"男甲"_s, u"女甲"_s});
        meet::CombinedEventDef pentathlon;
        pentathlon.EventCode = u" 五项 "_s;
        pentathlon.SubEventCount = 2;
        pentathlon.SubEventCodes[1] = u"100米栏   "_s;
        pentathlon.SubEventCodes[2] = u"跳高"_s;
        m_lists.CombinedEvents = {meet::CombinedEventDef{}, pentathlon};

        m_sources.addHeat(u"100米"_s, u"男甲"_s, laneHeat(u"001"_s, 8));
        m_sources.addHeat(u"100米"_s, u"男甲"_s, laneHeat(u"002"_s, 5));
        m_sources.addHeat(u"五项%100米栏"_s, u"女甲"_s, laneHeat(u"QN003"_s, 6));
        addEntrants(m_sources, u"100米"_s, u"男甲"_s, 13);
        addEntrants(m_sources, u"100米"_s, u"女甲"_s, 4);
        addEntrants(m_sources, u"跳远"_s, u"女甲"_s, 9);
        // The combined totals and the track sub-event's entries are counted by their heats, if any.
        addEntrants(m_sources, u"五项"_s, u"女甲"_s, 6);
        addEntrants(m_sources, u"五项%100米栏"_s, u"男甲"_s, 5);
        addEntrants(m_sources, u"五项%100米栏"_s, u"女甲"_s, 6);
        addEntrants(m_sources, u"五项%跳高"_s, u"女甲"_s, 6);
    }

    // The capacities the meet arranges with: hurdles in heats of 8, the jumps none.
    static int capacity(const QString& code) { return code.contains(u"跳"_s) ? 0 : 8; }

    TimeGrid filled() const {
        TimeGrid grid = heatCountGrid(m_lists, m_sources);
        addSubEventRows(grid, m_lists, m_sources);
        addEntryCounts(grid, m_sources, &capacity);
        return grid;
    }

    meet::MeetLists m_lists;
    BookletSources m_sources;
};

TEST_F(PlannedTimeGridTest, CountsHeatsThenEntriesButNeverTheCombinedTotalsOrASubEventRunInHeats) {
    EXPECT_EQ(texts(filled()), (QStringList{
                                   u"|男甲|女甲"_s,
                                   u"100米|2小组13人|4 人"_s,
                                   u"||"_s,
                                   u"跳远||9 人"_s,
                                   u"五项||"_s,
                                   u"五项%100米栏|| 1小组6人"_s,
                                   u"五项%跳高||6 人"_s,
                               }));
}

TEST_F(PlannedTimeGridTest, SubEventRowsReplaceEarlierOnesAndKeepToTheGridsOwnColumns) {
    TimeGrid grid = heatCountGrid(m_lists, m_sources);
    addSubEventRows(grid, m_lists, m_sources);
    // A group confirmed after the grid was made has no column to fill.
    m_lists.setGroups({u"男甲"_s, u"女甲"_s, u"男乙"_s});
    m_sources.addHeat(u"五项%100米栏"_s, u"男乙"_s, laneHeat(u"QN004"_s, 4));
    addSubEventRows(grid, m_lists, m_sources);
    EXPECT_EQ(grid.rows(), 1 + 4 + 2);
    EXPECT_EQ(grid.cols(), 3);
    EXPECT_EQ(grid.text(5, 0), u"五项%100米栏"_s);
    EXPECT_EQ(grid.text(6, 0), u"五项%跳高"_s);
}

TEST_F(PlannedTimeGridTest, TheBookletTakesTimedCellsOnceWithTheirCapacities) {
    TimeGrid grid = filled();
    grid.setText(1, 1, grid.text(1, 1) + u"预时05-12-09:00"_s);
    grid.setText(3, 2, grid.text(3, 2) + u"预时05-12-08:30决赛05-13-10:00"_s);
    grid.setText(6, 2, u" "_s + grid.text(6, 2) + u"预时05-12-08:30 "_s);
    grid.setText(1, 2, grid.text(1, 2) + u"决赛05-13-09:00"_s); // a final alone is not taken
    const std::vector<BookletItem> items = takeBookletItems(grid, &capacity);
    ASSERT_EQ(items.size(), 3U);
    // By planned time: the same time without a final first.
    EXPECT_EQ(items[0].event, u"五项%跳高"_s);
    EXPECT_EQ(items[0].cell, u"6 人预时05-12-08:30 /"_s) << "trimmed outside, the mark behind the blank";
    EXPECT_FALSE(items[0].isTrack());
    EXPECT_EQ(items[1].event, u"跳远"_s);
    EXPECT_EQ(items[1].cell, u"9 人预时05-12-08:30决赛05-13-10:00/"_s);
    EXPECT_EQ(items[2].event, u"100米"_s);
    EXPECT_EQ(items[2].group, u"男甲"_s);
    EXPECT_EQ(items[2].capacity, 8);
    EXPECT_EQ(grid.text(6, 2), u" 6 人预时05-12-08:30 /"_s);
    EXPECT_EQ(grid.text(1, 2), u"4 人决赛05-13-09:00"_s);
    EXPECT_TRUE(takeBookletItems(grid, &capacity).empty()) << "a taken cell is not taken twice";
}

TEST_F(PlannedTimeGridTest, ClearingABlockLeavesTheCountsAndTheHeadings) {
    TimeGrid grid = filled();
    grid.setText(1, 1, grid.text(1, 1) + u"预时05-12-09:00决赛05-13-09:00/"_s);
    grid.setText(3, 2, grid.text(3, 2) + u"决赛05-13-10:00"_s);
    clearTimes(grid, QRect(QPoint(0, 0), QPoint(2, 3)));
    EXPECT_EQ(texts(grid), texts(filled()));
}

// A meet of many event groups is named by its first ten and counted whole; an event group without heats
// or entries is none.
TEST(UntimedBooklet, NamesTheFirstTenEventGroupsWithoutAFirstRoundTimeAndCountsThemAll) {
    TimeGrid grid(7, 3);
    grid.setText(0, 1, u"男甲"_s);
    grid.setText(0, 2, u"女甲 "_s);
    for (int r = 1; r < 7; ++r) {
        grid.setText(r, 0, u"项目%1"_s.arg(r));
        grid.setText(r, 1, u"1小组8人"_s);
        grid.setText(r, 2, r == 6 ? u" "_s : u"8 人决赛05-13-16:00"_s);
    }
    const QString message = untimedBookletMessage(grid);
    EXPECT_TRUE(message.contains(u"没有预定初赛时间的项目分组：项目1/男甲、项目1/女甲、项目2/男甲、"_s
                                 u"项目2/女甲、项目3/男甲、项目3/女甲、项目4/男甲、项目4/女甲、项目5/男甲、"_s
                                 u"项目5/女甲 等，共 11 组。"_s))
        << message.toStdString();
    EXPECT_FALSE(message.contains(u"项目6"_s));
    EXPECT_TRUE(
        untimedBookletMessage(TimeGrid(7, 3)).startsWith(u"提示：上表内没有任何项目分组填有预定初赛时间"_s));
    EXPECT_FALSE(untimedBookletMessage(TimeGrid(7, 3)).contains(u"共"_s));
}

TEST(TimeGridTest, ACellOutsideTheGridIsASubscriptError) {
    TimeGrid grid(2, 3);
    grid.setRows(4);
    EXPECT_EQ(grid.text(3, 2), u""_s);
    for (const auto& [row, col] : {std::pair{4, 0}, std::pair{0, 3}, std::pair{-1, 0}, std::pair{0, -1}}) {
        try {
            grid.setText(row, col, u"x"_s);
            ADD_FAILURE() << row << "," << col;
        } catch (const vb::Error& e) {
            EXPECT_EQ(e.number(), vb::err::Subscript);
        }
    }
}

} // namespace
