/*
 * Pins how a heat's results become places and how typed places are checked against those results.
 * Results, places and names are parallel lists in which the entry at index 0 is lane 1, and the
 * rank order passed in decides whether small or large results win. One group of tests computes
 * places from results, a second screens typed places by form or by blanks, and a third expects the
 * exact sentences that describe contradictions. The tests share no state, so they can run in any
 * order.
 */
#include "resultsdesk/HeatPlaces.h"
#include "platform/vb/Error.h"
#include "support/QStringPrinter.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using meet::RankOrder;

namespace {

constexpr RankOrder race = RankOrder::SmallestFirst;
constexpr RankOrder field = RankOrder::LargestFirst;

// A place is one plus the number of strictly better results, so equal results share a place and
// the next one skips. In the first case 10.0000, 10.0005, 10.5 and 11 are ahead of both 12.1 and
// 12.10, which therefore both get 5. Places come back in lane order, not sorted, and a lane
// without a result keeps an empty entry so that the indexes stay aligned.
TEST(LanePlaces, ARacesSmallerResultsComeFirstAndATieUsesUpThePlacesItFills) {
    const struct {
        const char* why;
        QStringList results;
        QStringList places;
    } cases[] = {
        {"a result is the value typed: half a thousandth apart is another result; missing lanes take none",
         {u"10.0000"_s, u"10.0005"_s, u"10.5"_s, u""_s, u"12.1"_s, u"12.10"_s, u"11"_s, u"0"_s},
         {u"1"_s, u"2"_s, u"3"_s, u""_s, u"5"_s, u"5"_s, u"4"_s, u""_s}},
        {"photo-finish thousandths are three places",
         {u"10.231"_s, u"10.234"_s, u"10.240"_s, u"10.24"_s},
         {u"1"_s, u"2"_s, u"3"_s, u"3"_s}},
        {"a shared second: 1, 2, 2, 4",
         {u"11.9"_s, u"12.5"_s, u"12.5"_s, u"13.0"_s, u"11.9"_s, u"12.5"_s, u"12.5"_s, u"13.0"_s},
         {u"1"_s, u"3"_s, u"3"_s, u"7"_s, u"1"_s, u"3"_s, u"3"_s, u"7"_s}},
        {"eight equal results", QStringList(8, u"12.5"_s), QStringList(8, u"1"_s)},
        {"a result of 32,768 or more gets its place; a time with colons counts its seconds",
         {u"40000.123"_s, u"32768.7"_s, u"50000.01"_s, u"10"_s, u"12.5"_s, u"1:02.3"_s, u"0:09.5"_s, u"9"_s},
         {u"7"_s, u"6"_s, u"8"_s, u"3"_s, u"4"_s, u"5"_s, u"2"_s, u"1"_s}},
        {"800 m: 2:31.20 is 151.2 seconds, behind 2:29.5 and 2:25",
         {u"2:31.20"_s, u"2:29.5"_s, u"2:25"_s, u"151.2"_s},
         {u"3"_s, u"2"_s, u"1"_s, u"3"_s}},
        {"missing results, however written, leave their place empty and are better than nobody",
         {u"12.5"_s, u"0"_s, u"11.9"_s, u"  "_s, u"13.0"_s, u"12.50"_s, u"0:00"_s, u"14.2"_s},
         {u"2"_s, u""_s, u"1"_s, u""_s, u"4"_s, u"2"_s, u""_s, u"5"_s}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(resultsdesk::heatPlaces(c.results, race), c.places) << c.why;
}

// A jump's or a throw's longest mark wins: the same places, counted from the other end.
TEST(LanePlaces, AFieldEventsLongestMarkComesFirstAndASharedFirstMakesTheNextThird) {
    // Equality is by value here too: 6.12 and 6.120 share first, and 5.98 has two marks ahead of
    // it, hence 3.
    const struct {
        const char* why;
        QStringList results;
        QStringList places;
    } cases[] = {
        {"三级跳远: 13.20 first, 11.32 last",
         {u"11.32"_s, u"13.20"_s, u"12.05"_s, u"12.50"_s},
         {u"4"_s, u"1"_s, u"3"_s, u"2"_s}},
        {"跳远 6.12, 6.12, 5.98, 5.90: 1, 1, 3, 4",
         {u"6.12"_s, u"5.98"_s, u"6.120"_s, u"5.90"_s},
         {u"1"_s, u"3"_s, u"1"_s, u"4"_s}},
        {"a lane without a mark takes none",
         {u"45.20"_s, u""_s, u"51.02"_s, u"0"_s},
         {u"2"_s, u""_s, u"1"_s, u""_s}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(resultsdesk::heatPlaces(c.results, field), c.places) << c.why;
}

// Text that cannot be ranked must throw instead of being treated as a missing lane. 1e309 is
// beyond the range of a double, and 1e-400 is below its smallest value, so it must not slip
// through as the zero that means no result.
TEST(LanePlaces, AResultThatIsNoResultStopsThePlacingNamingHeatLaneAndText) {
    for (const QString& bad : {u"1e309"_s, u"inf"_s, u"NaN"_s, u"1e-400"_s, u"12.5s"_s, u"犯规"_s}) {
        // The bad text sits at index 2, which the message must report as lane 3; the blank after
        // it is an ordinary missing result.
        const QStringList results{u"12.1"_s, u"12.3"_s, bad, u""_s};
        try {
            resultsdesk::heatPlaces(results, race, u"100米 甲组男子 预赛 第001组"_s);
            ADD_FAILURE() << bad.toStdString() << " was placed";
        } catch (const vb::Error& e) {
            // Only the start of the description is fixed: the heat text as passed in, the lane,
            // and the offending text in quotes. The wording after that may change without breaking
            // the test.
            EXPECT_TRUE(
                e.description().startsWith(u"100米 甲组男子 预赛 第001组 第3道的成绩“"_s + bad + u"”"_s))
                << e.description().toStdString();
        }
    }
}

// The reproducer's full heat: one lane's zero result, however written, is no result; 12.50 wins.
TEST(LanePlaces, AZeroResultTakesNoPlaceInAFullHeatHoweverItIsWritten) {
    for (const QString& zero : {u"0"_s, u"0.0"_s, u"00"_s, u"0:00"_s, u"0:00:00.0"_s, u" 0.00 "_s}) {
        // If the zero counted as a time it would be the smallest and push the others down by one.
        // Left out, the remaining seven run 12.50, 12.6, 12.70, 12.9, 13.0, 13.10, 13.2 for places
        // 1 to 7.
        const QStringList results{u"12.50"_s, zero,      u"13.10"_s, u"12.9"_s,
                                  u"12.70"_s, u"12.6"_s, u"13.0"_s,  u"13.2"_s};
        EXPECT_EQ(resultsdesk::heatPlaces(results, race),
                  (QStringList{u"1"_s, u""_s, u"6"_s, u"4"_s, u"3"_s, u"2"_s, u"5"_s, u"7"_s}))
            << zero.toStdString();
    }
}

TEST(LanePlaces, ATypedPlaceThatIsNoWholeNumberFromOneIsRefusedNamingHeatAndLane) {
    const QString heat = u"跳远 甲组男子 决赛 第5组"_s;
    // The blank in lane 2 is passed over, and the message opens with lane 3's 2.5 although lane
    // 4's x is no place either.
    const QString refused =
        resultsdesk::invalidTypedPlace(u"跳远"_s, {u"1"_s, u""_s, u"2.5"_s, u"x"_s}, heat);
    EXPECT_TRUE(refused.startsWith(u"跳远 甲组男子 决赛 第5组 第3道的名次“2.5”不是有效的名次"_s))
        << refused.toStdString();
    // Surrounding blanks and a leading zero are accepted, while 0 and blank boxes mean no place.
    // An empty return means there is nothing to refuse.
    EXPECT_EQ(resultsdesk::invalidTypedPlace(u"跳远"_s, {u" 1"_s, u"0"_s, u"  "_s, u"03"_s}, heat), QString())
        << "places and no places";
    // The same check lets 845.5 through for this event, since points are not bound to whole
    // numbers from one.
    EXPECT_EQ(resultsdesk::invalidTypedPlace(u"三项%跳远"_s, {u"845.5"_s}, heat), QString())
        << "a sub-entry's boxes hold points";
}

TEST(LanePlaces, PlacesThatContradictTheResultsAreNamedAndCountedPlacesPass) {
    // Only lanes 1 to 3 have results, so the place lists below may stop early: entries past their
    // end count as no place, which matters only for a lane with a result.
    const QStringList results{u"12.85"_s, u"12.90"_s, u"13.05"_s, u""_s, u"0.0"_s, u""_s, u""_s, u""_s};
    const struct {
        const char* why;
        QStringList places;
        // The list is compared in order as well as in content. A lane already named in a swap or a
        // wrongly shared place gets no second sentence about its count: 2, 1, 3 yields just the
        // swap.
        QStringList findings;
    } cases[] = {
        {"the computed places", {u"1"_s, u"2"_s, u"3"_s, u"0"_s, u""_s}, {}},
        {"places with a blank, as an older received heat stored them", {u" 1"_s, u" 2"_s, u" 3"_s}, {}},
        {"different results share place 3, nobody first",
         {u"3"_s, u"3"_s, u"3"_s},
         {u"第 1、2、3 道成绩不同（12.85、12.90、13.05），名次却同为 3。"_s,
          u"有成绩的选手中没有第 1 名。"_s}},
        {"a swapped pair",
         {u"2"_s, u"1"_s, u"3"_s},
         {u"第 1 道成绩 12.85 好于第 2 道成绩 12.90，名次 2 却排在名次 1 之后。"_s}},
        {"no places at all, as a typed heat was stored",
         {u"0"_s, u"0"_s, u"0"_s},
         {u"第 1 道成绩 12.85 却没有名次。"_s, u"第 2 道成绩 12.90 却没有名次。"_s,
          u"第 3 道成绩 13.05 却没有名次。"_s, u"有成绩的选手中没有第 1 名。"_s}},
        {"the zero lane holding place 1 is not judged, every other place is one too many",
         {u"2"_s, u"3"_s, u"4"_s, u"0"_s, u"1"_s},
         {u"第 1 道成绩 12.85 前面有 0 名选手成绩更好，名次应为 1，却为 2。"_s,
          u"第 2 道成绩 12.90 前面有 1 名选手成绩更好，名次应为 2，却为 3。"_s,
          u"第 3 道成绩 13.05 前面有 2 名选手成绩更好，名次应为 3，却为 4。"_s,
          u"有成绩的选手中没有第 1 名。"_s}},
        {"a place that is no whole number",
         {u"1"_s, u"2.5"_s, u"3"_s},
         {u"第 2 道的名次“2.5”不是 1 或更大的整数。"_s}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(resultsdesk::placeContradictions(results, c.places, race), c.findings) << c.why;

    const QStringList tied{u"12.5"_s, u"12.50"_s, u"13"_s, u"2:01"_s};
    // Lane 3 has two better results, so it must be 3 even though 2 is the next unused number. 2:01
    // is 121 seconds, with three ahead, so it must be 4.
    EXPECT_EQ(resultsdesk::placeContradictions(tied, {u"1"_s, u"1"_s, u"2"_s, u"3"_s}, race),
              (QStringList{u"第 3 道成绩 13 前面有 2 名选手成绩更好，名次应为 3，却为 2。"_s,
                           u"第 4 道成绩 2:01 前面有 3 名选手成绩更好，名次应为 4，却为 3。"_s}))
        << "the next number after a tie is no place: two athletes are ahead";
    EXPECT_EQ(resultsdesk::placeContradictions(tied, {u"1"_s, u"1"_s, u"3"_s, u"4"_s}, race), QStringList())
        << "a shared first, the next third";
    // A tied lane may hold a place from one plus the better results up to the better plus the
    // equal ones, itself included. Here nobody is ahead and two are equal, so 1 and 2 both pass.
    EXPECT_EQ(resultsdesk::placeContradictions(tied, {u"1"_s, u"2"_s, u"3"_s, u"4"_s}, race), QStringList())
        << "equal results with the two places they fill: a tie a judge decided";
    // The list has three entries for four results, so lane 4 is unplaced, and that sentence comes
    // before the count findings. Lane 2's range is 1 to 2, so 3 is outside it, while lane 3 has no
    // tie and its range shrinks to the single place 3.
    EXPECT_EQ(resultsdesk::placeContradictions(tied, {u"1"_s, u"3"_s, u"4"_s}, race),
              (QStringList{u"第 4 道成绩 2:01 却没有名次。"_s,
                           u"第 2 道成绩 12.50 前面有 0 名选手成绩更好，名次应在 1 至 2 之间，却为 3。"_s,
                           u"第 3 道成绩 13 前面有 2 名选手成绩更好，名次应为 3，却为 4。"_s}))
        << "a tied lane beyond the places the tie fills";
    EXPECT_EQ(resultsdesk::placeContradictions({u"10.231"_s, u"10.234"_s}, {u"2"_s, u"1"_s}, race),
              QStringList{u"第 1 道成绩 10.231 好于第 2 道成绩 10.234，名次 2 却排在名次 1 之后。"_s})
        << "thousandths apart are two results";
}

// A jump of 3.90 placed 1, 0, 3, 4 (typed in the panel, the grid or a venue sheet): the lane with a result
// and no place beside placed lanes is named wherever places are typed, and by the check with its athlete.
TEST(LanePlaces, ALaneWithAResultAndNoPlaceBesidePlacedLanesIsNamed) {
    const QStringList jumps{u"3.90"_s, u"3.90"_s, u"3.80"_s, u"3.70"_s, u"0"_s, u""_s};
    const struct {
        const char* why;
        QString event;
        QStringList places;
        // Lane numbers counted from 1, not indexes. In the second case lane 4 is listed because
        // its mark has no entry in the shorter place list; lanes 5 and 6 have no mark and stay
        // out.
        QList<int> unplaced;
    } cases[] = {
        {"a place of 0 beside a result", u"跳远"_s, {u"1"_s, u"0"_s, u"3"_s, u"4"_s}, {2}},
        {"blank places beside results", u"跳远"_s, {u"1"_s, u" "_s, u"3"_s}, {2, 4}},
        {"no lane placed: the heat is placed from its results", u"跳远"_s, {u"0"_s, u""_s, u"0"_s}, {}},
        {"lanes without a result need no place", u"跳远"_s, {u"1"_s, u"1"_s, u"3"_s, u"4"_s, u"0"_s}, {}},
        {"a place that is no place is refused as such", u"跳远"_s, {u"1"_s, u"2.5"_s, u"3"_s, u"4"_s}, {}},
        {"a sub-entry's boxes hold points", u"三项%跳远"_s, {u"845"_s, u"0"_s, u"800"_s, u"790"_s}, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(resultsdesk::unplacedLanes(c.event, jumps, c.places), c.unplaced) << c.why;

    // The athlete's name is trimmed and put between lane and mark, while the heat text does not
    // appear in the finding. Lane 1's place 1 fits the tie at 3.90, and 3 and 4 fit the marks
    // behind it, so nothing else is reported.
    EXPECT_EQ(resultsdesk::placeContradictions(jumps, {u"1"_s, u"0"_s, u"3"_s, u"4"_s}, field,
                                               u"跳远 甲组 决赛 第5组"_s, {u"赵"_s, u" 钱 "_s}),
              QStringList{u"第 2 道 钱 成绩 3.90 却没有名次。"_s});
}

// A heat is judged in its event's direction only: a jump placed shortest-first is named, whichever
// direction would contradict less.
TEST(LanePlaces, AFieldHeatsPlacesAreJudgedLongestFirst) {
    const QStringList jumps{u"13.20"_s, u"11.32"_s, u"12.05"_s};
    EXPECT_EQ(resultsdesk::placeContradictions(jumps, {u"1"_s, u"3"_s, u"2"_s}, field), QStringList());
    // Each sentence names the better lane first, which is why the last one reads lane 3 before
    // lane 2. Nobody-first is not added, because lane 2 does hold place 1.
    EXPECT_EQ(resultsdesk::placeContradictions(jumps, {u"3"_s, u"1"_s, u"2"_s}, field),
              (QStringList{u"第 1 道成绩 13.20 好于第 2 道成绩 11.32，名次 3 却排在名次 1 之后。"_s,
                           u"第 1 道成绩 13.20 好于第 3 道成绩 12.05，名次 3 却排在名次 2 之后。"_s,
                           u"第 3 道成绩 12.05 好于第 2 道成绩 11.32，名次 2 却排在名次 1 之后。"_s}))
        << "placed shortest-first";
    // With small results winning, 11.32 would be best, so all three pairs are reversed: lane 2
    // stands behind lanes 1 and 3, and lane 3 behind lane 1.
    EXPECT_EQ(resultsdesk::placeContradictions(jumps, {u"1"_s, u"3"_s, u"2"_s}, race).size(), 3)
        << "the same places judged as a race's";
    EXPECT_EQ(resultsdesk::placeContradictions(jumps, {u"3"_s, u"3"_s, u"3"_s}, field),
              (QStringList{u"第 1、2、3 道成绩不同（13.20、11.32、12.05），名次却同为 3。"_s,
                           u"有成绩的选手中没有第 1 名。"_s}));
}

} // namespace
