/*
 * Checks how an event code is read as text and then used to look up an event. The first tests
 * cover the predicates and the splitting at "%", which need nothing but the code. The last one
 * loads a small event list and follows codes through to heat capacity, timing and result order,
 * where a sub-entry is looked up by the sub-event after its "%".
 */
#include "meet/EventCode.h"
#include "meet/MeetLists.h"
#include "platform/vb/Error.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// What each reading makes of one code; blanks around a code count only where the reading trims.
TEST(EventCodeTest, ReadsWhatEachCodeSaysOfItsEvent) {
    const struct {
        QString code;
        bool combined, subEntry, relay, starRelay;
        // The split is at the first "%", and both halves keep their blanks; only capacityCode
        // trims. " 十项% 1500米 " gives " 十项", " 1500米 " and "1500米", while "十项%100米%跳远" leaves
        // "100米%跳远" as the sub-event. Without a "%", the whole code is the sub-event.
        QString combinedOf, subEventOf, capacityCode;
    } cases[] = {
        {u"100米"_s, false, false, false, false, QString(), u"100米"_s, u"100米"_s},
        {u"十项"_s, true, false, false, false, QString(), u"十项"_s, u"十项"_s},
        {u" 男子五项  "_s, true, false, false, false, QString(), u" 男子五项  "_s, u"男子五项"_s},
        {u"项目甲"_s, false, false, false, false, QString(), u"项目甲"_s, u"项目甲"_s},
        {u"十项%100米"_s, false, true, false, false, u"十项"_s, u"100米"_s, u"100米"_s},
        {u" 十项% 1500米 "_s, false, true, false, false, u" 十项"_s, u" 1500米 "_s, u"1500米"_s},
        {u"十项%100米%跳远"_s, false, true, false, false, u"十项"_s, u"100米%跳远"_s, u"100米%跳远"_s},
        {u"%跳高"_s, false, true, false, false, u""_s, u"跳高"_s, u"跳高"_s},
        {u"十项%"_s, false, true, false, false, u"十项"_s, u""_s, u""_s},
        {u"4*100米"_s, false, false, true, true, QString(), u"4*100米"_s, u"4*100米"_s},
        {u"男子接力"_s, false, false, true, false, QString(), u"男子接力"_s, u"男子接力"_s},
        {u"4*400米接力"_s, false, false, true, true, QString(), u"4*400米接力"_s, u"4*400米接力"_s},
        {u"接 力"_s, false, false, false, false, QString(), u"接 力"_s, u"接 力"_s},
        {u""_s, false, false, false, false, QString(), u""_s, u""_s},
    };
    for (const auto& c : cases) {
        const std::string code = c.code.toStdString();
        EXPECT_EQ(meet::isCombined(c.code), c.combined) << code;
        EXPECT_EQ(meet::isSubEntry(c.code), c.subEntry) << code;
        EXPECT_EQ(meet::isRelay(c.code), c.relay) << code;
        EXPECT_EQ(meet::isStarRelay(c.code), c.starRelay) << code;
        EXPECT_EQ(meet::combinedOf(c.code), c.combinedOf) << code;
        // Qt compares a null QString equal to an empty one, so the check above cannot tell them
        // apart. Null means the code has no "%"; "%跳高" has one, with empty text before it.
        if (c.combinedOf.isNull()) {
            EXPECT_TRUE(meet::combinedOf(c.code).isNull()) << code;
        }
        EXPECT_EQ(meet::subEventOf(c.code), c.subEventOf) << code;
        EXPECT_EQ(meet::capacityCode(c.code), c.capacityCode) << code;
    }
}

TEST(EventCodeTest, ASubEntryCodeSplitsBackIntoItsCombinedEventAndSubEvent) {
    const QString code = meet::subEntryCode(u"男子五项"_s, u"跳远"_s);
    EXPECT_EQ(code, u"男子五项%跳远"_s);
    EXPECT_TRUE(meet::isSubEntry(code));
    EXPECT_FALSE(meet::isCombined(code)) << "a sub-entry is not the combined event itself";
    EXPECT_EQ(meet::combinedOf(code), u"男子五项"_s);
    EXPECT_EQ(meet::subEventOf(code), u"跳远"_s);
    EXPECT_EQ(meet::subEntryCode(u"十项"_s, QString()), u"十项%"_s)
        << "the prefix every sub-entry starts with";
}

// The announcement's 评分 heading follows a combined code that runs straight into its "%"; a blank or
// any other last character before the "%" leaves the heading 名次.
TEST(EventCodeTest, ACombinedSubEntryNeedsTheCombinedMarkRightBeforeThePercentSign) {
    // The "%" that counts need not be the first: "A%十项%100米" qualifies through its second one,
    // though combinedOf would split it at the first. In "%项" the mark comes after the sign, so it
    // does not qualify.
    const std::pair<QString, bool> cases[] = {
        {u"十项%100米"_s, true},   {u" 男子五项%跳远 "_s, true}, {u"A%十项%100米"_s, true},
        {u"十项 %100米"_s, false}, {u"A%100米"_s, false},        {u"%项"_s, false},
        {u"十项"_s, false},        {u"项目%"_s, false},          {u""_s, false},
    };
    for (const auto& [code, combinedSubEntry] : cases)
        EXPECT_EQ(meet::isCombinedSubEntry(code), combinedSubEntry) << code.toStdString();
}

TEST(EventCodeTest, ASubEntryIsArrangedWithItsSubEventsCapacity) {
    meet::MeetLists m;
    // The second text is the heat capacity. Both the "0" of 跳远 and the empty one of 男子五项 are
    // expected to read as 0.
    m.readEvents({{u"100米"_s, u"8"_s, {}},
                  {u"跳远"_s, u"0"_s, {}},
                  {u"男子五项"_s, {}, {}},
                  {u"1500米"_s, u"12"_s, {}}});
    const struct {
        QString code;
        int capacity;
        // Separates a listed event with capacity 0 from a code that is not in the list, since the
        // capacity is 0 for both.
        bool listed = true;
    } cases[] = {
        {u"100米"_s, 8},          {u" 100米 "_s, 8},
        {u"男子五项%100米"_s, 8}, {u"男子五项% 1500米 "_s, 12},
        {u"男子五项%跳远"_s, 0},  {u"男子五项"_s, 0},
        {u"200米"_s, 0, false},   {u"男子五项%100米%跳远"_s, 0, false},
        {u""_s, 0, false},
    };
    // "男子五项% 1500米 " is looked up as "1500米" and gets 12. "男子五项%100米%跳远" is looked up as
    // "100米%跳远", which is not listed, so it gets 0 even though both of its parts are.
    for (const auto& [code, capacity, listed] : cases) {
        EXPECT_EQ(meet::heatCapacityOfEvent(m, code), capacity) << code.toStdString();
        EXPECT_EQ(meet::isTimedEvent(m, code), capacity != 0)
            << code.toStdString() << ": timed when run in heats";
        if (!listed) {
            // Whether it is won by the smaller or the larger result is unknown: no order, no places.
            EXPECT_THROW(meet::resultOrder(m, code), vb::Error) << code.toStdString();
            continue;
        }
        // For a listed event the capacity alone decides the order: 100米 with 8 ranks smallest
        // first, 跳远 with 0 largest first. 男子五项, also 0, ranks largest first as well.
        EXPECT_EQ(meet::resultOrder(m, code),
                  capacity != 0 ? meet::RankOrder::SmallestFirst : meet::RankOrder::LargestFirst)
            << code.toStdString() << ": a race is placed fastest first, a jump or a throw longest first";
    }
}

} // namespace
