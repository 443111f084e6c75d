#include "meet/MeetLists.h"
#include "meet/Module1.h"
#include "platform/vb/Error.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class MeetListsTest : public testing::Test {
protected:
    void SetUp() override {
        MeetLists::current() = MeetLists{};
        MeetLists& m = lists();
        // Row 3 of the events table has a blank code; the codes are stored trimmed.
        m.setEvents({u"100米"_s, u"跳高"_s, u"  "_s, u"男子五项 "_s, u"4*100米接力"_s, u"60m"_s});
        m.HeatCapacities = {0, 8, 0, 0, 6, 8, 6};
        // A slot holding blanks around its code, as a list not built by the events window may.
        m.EventList[4] = u"男子五项 "_s;
        m.setGroups({u"少年男子"_s, u"少年女子"_s});
        CombinedEventDef five;
        five.EventCode = u"男子五项 "_s;
        five.SubEventCount = 5;
        m.CombinedEvents = {CombinedEventDef{}, five};
        m.CombinedEventCount = 1;
    }
    static MeetLists& lists() { return MeetLists::current(); }
};

TEST_F(MeetListsTest, ListsAreOneBasedWithAnEmptySlotZeroAndTrimmedSlots) {
    const MeetLists& m = lists();
    EXPECT_EQ(m.EventCount, 6);
    ASSERT_EQ(m.EventList.size(), 7);
    EXPECT_EQ(m.EventList[0], u""_s);
    EXPECT_EQ(m.EventList[3], u""_s);
    EXPECT_EQ(m.EventList[5], u"4*100米接力"_s);
    EXPECT_EQ(m.GroupCount, 2);
    EXPECT_EQ(m.GroupList[2], u"少年女子"_s);
}

struct LookupCase {
    const char* name;
    int16_t (*lookup)(const QString&);
    QString code;
    int16_t expected;
};

TEST_F(MeetListsTest, LookupsCompareExactlyAsEachOneIsDefined) {
    const LookupCase cases[] = {
        {"event found", Module1::EventIndex, u"跳高"_s, 2},
        {"event with a leading blank is not found", Module1::EventIndex, u" 跳高"_s, 0},
        {"event in another character width is not found", Module1::EventIndex, u"１００米"_s, 0},
        {"event in another letter case is not found", Module1::EventIndex, u"60M"_s, 0},
        {"capacity compares letter case exactly", Module1::HeatCapacity, u"60M"_s, 0},
        {"empty code finds the blank-coded row", Module1::EventIndex, u""_s, 3},
        {"unknown event", Module1::EventIndex, u"铅球"_s, 0},
        {"group found", Module1::GroupIndex, u"少年女子"_s, 2},
        {"group with a trailing blank is not found", Module1::GroupIndex, u"少年女子 "_s, 0},
        {"empty group code without a blank row", Module1::GroupIndex, u""_s, 0},
        {"combined event compared with its trimmed code", Module1::CombinedEventIndex, u"男子五项"_s, 1},
        {"combined event code itself is not trimmed", Module1::CombinedEventIndex, u"男子五项 "_s, 0},
        {"capacity of an event", Module1::HeatCapacity, u"100米"_s, 8},
        {"event index does not trim the slot", Module1::EventIndex, u"男子五项"_s, 0},
        {"capacity compares the trimmed slot", Module1::HeatCapacity, u"男子五项"_s, 6},
        {"capacity of an empty code", Module1::HeatCapacity, u""_s, 0},
        {"capacity of a sub-entry code is not split", Module1::HeatCapacity, u"男子五项%100米"_s, 0},
        {"capacity of an unknown event", Module1::HeatCapacity, u"铅球"_s, 0},
    };
    for (const LookupCase& c : cases)
        EXPECT_EQ(c.lookup(c.code), c.expected) << c.name;
}

TEST_F(MeetListsTest, NoCombinedEventIsKnownBeforeTheEventsAreConfirmed) {
    lists().CombinedEventCount = 0;
    lists().CombinedEvents = {CombinedEventDef{}};
    EXPECT_EQ(Module1::CombinedEventIndex(u"男子五项"_s), 0);
}

TEST_F(MeetListsTest, ACountAheadOfItsListNeverReadsPastTheEnd) {
    // The groups window closed with rows added since its list was built.
    lists().GroupCount = 7;
    lists().EventCount = 9;
    lists().CombinedEventCount = 4;
    lists().HeatCapacities = {0, 8};
    EXPECT_EQ(Module1::GroupIndex(u"少年女子"_s), 2);
    EXPECT_EQ(Module1::GroupIndex(u"青年男子"_s), 0);
    EXPECT_EQ(Module1::EventIndex(u"4*100米接力"_s), 5);
    EXPECT_EQ(Module1::HeatCapacity(u"跳高"_s), 0) << "its capacity lies past the capacities list";
    EXPECT_EQ(Module1::CombinedEventIndex(u"女子七项"_s), 0);
}

TEST(PointsTableTest, CellsOutsideTheTableAndPlacesOutsideOneToFifteenGiveNoPoints) {
    PointsTableStore table;
    table.reset(2, 3);
    PlaceScoring rule;
    rule.PlaceCount = 3;
    rule.Points[1] = 9;
    rule.Points[2] = 7;
    rule.Points[3] = 6;
    table.setCell(2, 3, rule);

    EXPECT_EQ(table.points(2, 3, 1), 9);
    EXPECT_EQ(table.points(2, 3, 3), 6);
    EXPECT_EQ(table.cell(2, 3).PlaceCount, 3);
    EXPECT_EQ(table.points(2, 3, 0), 0);
    EXPECT_EQ(table.points(2, 3, 16), 0);
    EXPECT_EQ(table.points(2, 3, -1), 0);
    EXPECT_EQ(table.points(0, 3, 1), 0) << "an event not in the list looks up row 0";
    EXPECT_EQ(table.points(3, 3, 1), 0);
    EXPECT_EQ(table.points(2, 4, 1), 0);
    EXPECT_EQ(table.cell(-1, 0).PlaceCount, 0);
    EXPECT_THROW(table.setCell(3, 0, rule), vb::Error);
}

TEST(PointsTableTest, StartsAllZeroWithTheGivenBounds) {
    PointsTableStore table;
    table.reset(1, 1);
    EXPECT_EQ(table.eventBound(), 1);
    EXPECT_EQ(table.groupBound(), 1);
    EXPECT_EQ(table.cell(1, 1).PlaceCount, 0);
    EXPECT_EQ(table.points(1, 1, 1), 0);
}

TEST(EntryCountTableTest, StartsEmptyAndKeepsWhatIsWritten) {
    EntryCountTable counts;
    counts.reset(2, 1);
    EXPECT_TRUE(counts.at(2, 1).isEmpty());
    counts.set(2, 1, vb::Variant(4));
    EXPECT_EQ(counts.at(2, 1).number(), 4.0);
    EXPECT_TRUE(counts.at(5, 5).isEmpty());
    EXPECT_THROW(counts.set(3, 1, vb::Variant(1)), vb::Error);
}

} // namespace
