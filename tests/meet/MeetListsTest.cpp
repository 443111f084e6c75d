#include "meet/MeetLists.h"
#include "meet/ScoringRules.h"
#include "platform/vb/Error.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class MeetListsTest : public testing::Test {
protected:
    void SetUp() override {
        // Row 3 of the events table has a blank code; the codes are stored trimmed.
        m.readEvents({{u"100米"_s, u"8"_s, {}},
                      {u"跳高"_s, u"0"_s, {}},
                      {u"  "_s, {}, {}},
                      {u"男子五项 "_s, u"6"_s, u"%100米%跳高%铅球%跳远%1500米%"_s},
                      {u"4*100米接力"_s, u"8"_s, {}},
                      {u"60m"_s, u"6"_s, {}}});
        m.setGroups({u"少年男子"_s, u"少年女子"_s});
        // A blank code refuses the reading: the combined events come from an accepted one.
        m.CombinedEvents = {meet::CombinedEventDef{}, meet::CombinedEventDef{u"男子五项 "_s, 5, {}}};
    }
    meet::MeetLists m;
};

TEST_F(MeetListsTest, ListsAreOneBasedWithAnEmptySlotZeroAndTrimmedSlots) {
    EXPECT_EQ(m.EventCount(), 6);
    ASSERT_EQ(m.EventList.size(), 7);
    EXPECT_EQ(m.EventList[0], u""_s);
    EXPECT_EQ(m.EventList[3], u""_s);
    EXPECT_EQ(m.EventList[4], u"男子五项"_s);
    EXPECT_EQ(m.EventList[5], u"4*100米接力"_s);
    EXPECT_EQ(m.GroupCount(), 2);
    EXPECT_EQ(m.GroupList[2], u"少年女子"_s);
    EXPECT_EQ(m.capacities(), (std::vector<int16_t>{0, 8, 0, 0, 6, 8, 6}));
}

struct LookupCase {
    const char* name;
    int16_t (meet::MeetLists::*lookup)(const QString&) const;
    QString code;
    int16_t expected;
};

TEST_F(MeetListsTest, LookupsCompareExactlyAsEachOneIsDefined) {
    const LookupCase cases[] = {
        {"capacity of an event", &meet::MeetLists::capacityOf, u"100米"_s, 8},
        {"capacity compares letter case exactly", &meet::MeetLists::capacityOf, u"60M"_s, 0},
        {"capacity in another character width is not found", &meet::MeetLists::capacityOf, u"１００米"_s, 0},
        {"capacity of a code with a leading blank is not found", &meet::MeetLists::capacityOf, u" 100米"_s,
         0},
        {"capacity of a combined event", &meet::MeetLists::capacityOf, u"男子五项"_s, 6},
        {"capacity of an empty code", &meet::MeetLists::capacityOf, u""_s, 0},
        {"capacity of a sub-entry code is not split", &meet::MeetLists::capacityOf, u"男子五项%100米"_s, 0},
        {"capacity of an unknown event", &meet::MeetLists::capacityOf, u"铅球"_s, 0},
        {"combined event compared with its trimmed code", &meet::MeetLists::combinedEventIndex, u"男子五项"_s,
         1},
        {"combined event code itself is not trimmed", &meet::MeetLists::combinedEventIndex, u"男子五项 "_s,
         0},
        {"unknown combined event", &meet::MeetLists::combinedEventIndex, u"女子七项"_s, 0},
    };
    for (const LookupCase& c : cases)
        EXPECT_EQ((m.*c.lookup)(c.code), c.expected) << c.name;
}

// Each count is its list's own length: a list read again shorter counts only what it now holds, and what it
// dropped is found nowhere.
TEST_F(MeetListsTest, ListsReadAgainShorterCountAndFindOnlyWhatTheyHold) {
    m.acceptScoring(meet::confirmScoring(m, {{u"100米"_s, u"少年女子"_s, u"5/3/1/"_s}}));
    ASSERT_EQ(m.pointsFor(u"100米"_s, u"少年女子"_s, 1), 5);

    m.readEvents({{u"100米"_s, u"8"_s, {}}, {u"跳高"_s, u"0"_s, {}}});
    m.setGroups({u"少年男子"_s});
    m.setUnits({});
    EXPECT_EQ(m.EventCount(), 2);
    EXPECT_EQ(m.GroupCount(), 1);
    EXPECT_EQ(m.UnitCount(), 0);
    EXPECT_EQ(m.CombinedEventCount(), 0) << "a table without combined events takes them all away";
    EXPECT_EQ(m.capacities(), (std::vector<int16_t>{0, 8, 0}));
    EXPECT_EQ(m.capacityOf(u"60m"_s), 0);
    EXPECT_EQ(m.combinedEventIndex(u"男子五项"_s), 0);
    EXPECT_EQ(m.pointsFor(u"100米"_s, u"少年女子"_s, 1), 0) << "the group is no longer listed";
}

// A capacity is digits only, ASCII or full-width, blanks at its ends aside: anything else is refused rather
// than read as a number it begins with ("８ ８" once read 88 and left 100米 out of the arrangement, "0.4" 0).
TEST(MeetListsReading, ReadsTheTypedCapacityAsTheWindowDoes) {
    struct Case {
        vb::Variant cell;
        int expected;
        bool readable = true;
    };
    const Case cases[] = {
        {vb::Variant::null(), 0},
        {u""_s, 0},
        {u"   "_s, 0},
        {u"8"_s, 8},
        {u" 7 "_s, 7},
        {u"12"_s, 12},
        {u"30"_s, 30},
        {u"08"_s, 8},
        {u"８"_s, 8},
        {u"１２"_s, 12},
        {u"　８　"_s, 8},
        {u"24"_s, 24},
        {u"８ ８"_s, 0, false},
        {u"8　8"_s, 0, false},
        {u"1 6"_s, 0, false},
        {u"8abc"_s, 0, false},
        {u"6人"_s, 0, false},
        {u"0x10"_s, 0, false},
        {u".5"_s, 0, false},
        {u"0.4"_s, 0, false},
        {u"8.5"_s, 0, false},
        {u"　８．５"_s, 0, false},
        {u"8\t"_s, 0, false},
        {u"+8"_s, 0, false},
        {u"赛道6"_s, 0, false},
        {u"abc"_s, 0, false},
        {u"八"_s, 0, false},
        {u"-3"_s, 0, false},
        {u"－３"_s, 0, false},
        {u"99999"_s, 0, false},
        {u"1e309"_s, 0, false},
        {vb::Variant(4), 4},
    };
    for (const Case& c : cases) {
        const meet::CapacityReading read = meet::readCapacityCell(c.cell);
        EXPECT_EQ(read.value, c.expected) << c.cell.text().toStdString();
        EXPECT_EQ(read.readable, c.readable) << c.cell.text().toStdString();
    }
}

// The one reading decides for the lists too: an unreadable cell, or an event the list does not hold, is a
// capacity nobody can place a heat by; the first unreadable cell refuses the reading, naming its event.
TEST(MeetListsReading, AnEventWhoseCapacityCannotBeReadIsNamedAndRefused) {
    meet::MeetLists lists;
    const meet::ListReading read = lists.readEvents({{u"100米"_s, u"８"_s, {}},
                                                     {u"200米"_s, u"abc"_s, {}},
                                                     {u"跳远"_s, vb::Variant::null(), {}},
                                                     {u"400米"_s, u"-3"_s, {}}});
    EXPECT_EQ(read.refusal, u"提示：项目 200米 的小组容量“abc”不是0或正整数！"_s);
    EXPECT_EQ(read.refusedRow, 2);
    EXPECT_EQ(lists.capacityOf(u"100米"_s), 8);
    EXPECT_EQ(lists.unreadableCapacities(), (QStringList{u"200米（abc）"_s, u"400米（-3）"_s}));
    EXPECT_EQ(lists.capacityProblem(u"100米"_s), QString());
    EXPECT_EQ(lists.capacityProblem(u"跳远"_s), QString()) << "Null: an event not run in heats";
    EXPECT_TRUE(lists.capacityProblem(u"200米"_s).startsWith(u"项目 200米 的小组容量“abc”无法读取"_s));
    EXPECT_TRUE(lists.capacityProblem(u"800米"_s).startsWith(u"项目 800米 不在项目表中"_s));
    EXPECT_TRUE(lists.capacityProblem(QString()).startsWith(u"没有项目码"_s));
}

// The events are taken as the events window's confirm takes them: a table it would refuse leaves the combined
// events as they were (none in a new run), while the list and the capacities follow the rows.
TEST(MeetListsReading, CombinedEventsComeOnlyFromATableTheConfirmAccepts) {
    const meet::EventRow five{u"男子五项"_s, u"0"_s, u"%100米%跳高%铅球%跳远%1500米%"_s};
    meet::MeetLists lists;
    meet::ListReading read = lists.readEvents({{u"100米"_s, u"8"_s, {}}, five, {u"100米"_s, u"6"_s, {}}});
    EXPECT_EQ(read.refusal, u"提示:有同名项目!100米"_s);
    EXPECT_EQ(read.refusedRow, 1);
    EXPECT_EQ(lists.CombinedEventCount(), 0) << "a refused table brings no combined event";
    EXPECT_EQ(lists.capacityOf(u"100米"_s), 8) << "the first of the repeated codes";

    read = lists.readEvents({{u"100米"_s, u"8"_s, {}}, five});
    EXPECT_TRUE(read.refusal.isEmpty());
    ASSERT_EQ(lists.CombinedEventCount(), 1);
    EXPECT_EQ(lists.combinedEventIndex(u"男子五项"_s), 1);
    EXPECT_EQ(lists.CombinedEvents[1].SubEventCodes[5], QString(u"1500米"_s).leftJustified(10, u' '));

    read = lists.readEvents({{u"  "_s, u"8"_s, {}}, five, {u"跳远"_s, u"0"_s, {}}});
    EXPECT_EQ(read.refusal, u"提示：尚有空白的项目码！"_s);
    EXPECT_EQ(lists.EventList, (QStringList{QString(), QString(), u"男子五项"_s, u"跳远"_s}));
    EXPECT_EQ(lists.combinedEventIndex(u"男子五项"_s), 1) << "the combined events read before stay";
    EXPECT_EQ(lists.capacityOf(u"100米"_s), 0) << "an event no longer in the table has no capacity";

    read = lists.readEvents({});
    EXPECT_EQ(read.messages, QStringList{u"提示：当前项目数为零！"_s});
    EXPECT_EQ(lists.EventCount(), 0);
}

// The points are looked up by code in the rules in force, for an event and a group the lists hold.
TEST(MeetListsScoring, PointsFollowTheirCodesAndNeedTheEventAndGroupInTheLists) {
    meet::MeetLists lists;
    lists.setEvents({u"跳高"_s, u"O'跑"_s});
    lists.setGroups({u"甲组"_s, u"乙组"_s});
    EXPECT_EQ(lists.pointsFor(u"跳高"_s, u"甲组"_s, 1), 0) << "no rules in force yet";
    lists.acceptScoring(meet::confirmScoring(
        lists, {{u"跳高"_s, u"甲组"_s, u"9/7/6/"_s}, {u"O'跑"_s, u"乙组"_s, u"5/3/"_s}}));

    EXPECT_EQ(lists.pointsFor(u"跳高"_s, u"甲组"_s, 1), 9);
    EXPECT_EQ(lists.pointsFor(u"跳高"_s, u"甲组"_s, 3), 6);
    EXPECT_EQ(lists.scoringOf(u"跳高"_s, u"甲组"_s).PlaceCount, 3);
    EXPECT_EQ(lists.pointsFor(u"O'跑"_s, u"乙组"_s, 2), 3);
    for (int place : {0, 4, 16, -1})
        EXPECT_EQ(lists.pointsFor(u"跳高"_s, u"甲组"_s, place), 0) << place;
    EXPECT_EQ(lists.pointsFor(u"跳高"_s, u"乙组"_s, 1), 0) << "a pair without scoring";
    EXPECT_EQ(lists.pointsFor(u" 跳高"_s, u"甲组"_s, 1), 0) << "codes are compared exactly";

    lists.setGroups({u"乙组"_s, u"甲组"_s});
    lists.setEvents({u"铅球"_s, u"跳高"_s});
    EXPECT_EQ(lists.pointsFor(u"跳高"_s, u"甲组"_s, 1), 9) << "a group moved up keeps its points";
    EXPECT_EQ(lists.pointsFor(u"铅球"_s, u"甲组"_s, 1), 0) << "an event added since has none";
    EXPECT_EQ(lists.pointsFor(u"O'跑"_s, u"乙组"_s, 1), 0) << "an event left out of the lists has none";
}

// Athletes sharing a place share the points of the places they fill between them, as athletics counts a
// tie: the event hands out the points of the places filled, never more.
TEST(MeetListsScoring, AthletesSharingAPlaceEachGetTheMeanOfThePlacesTheyFill) {
    meet::MeetLists lists;
    lists.setEvents({u"跳高"_s, u"100米"_s});
    lists.setGroups({u"甲组"_s});
    lists.acceptScoring(
        meet::confirmScoring(lists, {{u"跳高"_s, u"甲组"_s, u"9/7/6/5/4/3/2/1/"_s},
                                     {u"100米"_s, u"甲组"_s, u"15/14/13/12/11/10/9/8/7/6/5/4/3/2/1/"_s}}));
    const struct {
        const char* what;
        QString event;
        int place, sharing;
        double points;
    } cases[] = {
        {"one athlete, his own place's", u"跳高"_s, 2, 1, 7},
        {"two sharing 2nd: (7 + 6) / 2", u"跳高"_s, 2, 2, 6.5},
        {"three sharing 2nd: (7 + 6 + 5) / 3", u"跳高"_s, 2, 3, 6},
        {"three sharing 1st: (9 + 7 + 6) / 3", u"跳高"_s, 1, 3, 22.0 / 3},
        {"two sharing 8th, 9th scoring nothing", u"跳高"_s, 8, 2, 0.5},
        {"two sharing 9th", u"跳高"_s, 9, 2, 0},
        {"the fifteenth place scores", u"100米"_s, 15, 1, 1},
        {"the sixteenth never does", u"100米"_s, 16, 1, 0},
        {"three sharing 14th: (2 + 1 + 0) / 3", u"100米"_s, 14, 3, 1},
        {"no place", u"100米"_s, 0, 2, 0},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(lists.pointsFor(c.event, u"甲组"_s, c.place, c.sharing), c.points) << c.what;
    EXPECT_EQ(meet::maxScoringPlaces, 15) << "the rules hold points for fifteen places";
}

} // namespace
