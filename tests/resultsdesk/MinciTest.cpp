/*
 * Checks how the result texts of one heat become places, and how given places are judged against
 * the results, with no window or database involved. minci answers for a single lane but reads the
 * whole heat to do so; heatPlaces answers for the whole heat at once and leaves lanes without a
 * result blank; placeContradictions goes the other way and returns sentences naming the lanes
 * whose places do not fit. The direction of ranking is handed in with each call, smallest first
 * for races and largest first for field events. The larger tests are tables of cases whose `why`
 * text is printed when a case fails.
 */
#include "resultsdesk/Minci.h"
#include "platform/vb/Error.h"
#include "support/QStringPrinter.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using meet::RankOrder;

namespace {

constexpr RankOrder race = RankOrder::SmallestFirst;
constexpr RankOrder field = RankOrder::LargestFirst;

// Asks minci once for each lane, counted from 1, so one comparison covers a whole heat. The places
// are kept as texts to compare directly with the lists in the case tables.
QStringList placesByMinci(const QStringList& results, RankOrder order = race) {
    QStringList places;
    for (int lane = 1; lane <= results.size(); ++lane)
        places << QString::number(resultsdesk::minci(int16_t(lane), results, order));
    return places;
}

TEST(LanePlaces, ARacesSmallerResultsTakeDensePlacesAndEmptyCountsAsZero) {
    const struct {
        const char* why;
        QStringList results;
        QStringList places;
    } cases[] = {
        {"a result is the value typed: half a thousandth apart is another result",
         {u"10.0000"_s, u"10.0005"_s, u"10.5"_s, u""_s, u"12.1"_s, u"12.10"_s, u"11"_s, u"0"_s},
         {u"2"_s, u"3"_s, u"4"_s, u"1"_s, u"6"_s, u"6"_s, u"5"_s, u"1"_s}},
        {"photo-finish thousandths are three places",
         {u"10.231"_s, u"10.234"_s, u"10.240"_s, u"10.24"_s},
         {u"1"_s, u"2"_s, u"3"_s, u"3"_s}},
        {"four empty lanes share place 1",
         {u"12.34"_s, u"11.9"_s, u"12.34"_s, u"13"_s, u""_s, u""_s, u""_s, u""_s},
         {u"3"_s, u"2"_s, u"3"_s, u"4"_s, u"1"_s, u"1"_s, u"1"_s, u"1"_s}},
        {"eight equal results", QStringList(8, u"12.5"_s), QStringList(8, u"1"_s)},
        {"a result of 32,768 or more gets its place; a time with colons counts its seconds",
         {u"40000.123"_s, u"32768.7"_s, u"50000.01"_s, u"10"_s, u"12.5"_s, u"1:02.3"_s, u"0:09.5"_s, u"9"_s},
         {u"7"_s, u"6"_s, u"8"_s, u"3"_s, u"4"_s, u"5"_s, u"2"_s, u"1"_s}},
        {"800 m: 2:31.20 is 151.2 seconds, behind 2:29.5 and 2:25",
         {u"2:31.20"_s, u"2:29.5"_s, u"2:25"_s, u"151.2"_s},
         {u"3"_s, u"2"_s, u"1"_s, u"3"_s}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(placesByMinci(c.results), c.places) << c.why;
}

// A jump's or a throw's longest mark wins: the same dense places, counted from the other end.
TEST(LanePlaces, AFieldEventsLargerResultsTakeThePlacesFromOne) {
    // The order is not a plain reversal of the race's. In the last case the empty lane and the 0
    // still stand at place 1, although they are the smallest values, so 51.02 gets 2 and 45.20
    // gets 3.
    const struct {
        const char* why;
        QStringList results;
        QStringList places;
    } cases[] = {
        {"三级跳远: 13.20 first, 11.32 last",
         {u"11.32"_s, u"13.20"_s, u"12.05"_s, u"12.50"_s},
         {u"4"_s, u"1"_s, u"3"_s, u"2"_s}},
        {"equal marks share a place, the next mark takes the next",
         {u"6.10"_s, u"6.52"_s, u"6.1"_s, u"5.98"_s},
         {u"2"_s, u"1"_s, u"2"_s, u"3"_s}},
        {"lanes without a mark share place 1 until the heat is adjusted",
         {u"45.20"_s, u""_s, u"51.02"_s, u"0"_s},
         {u"3"_s, u"1"_s, u"2"_s, u"1"_s}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(placesByMinci(c.results, field), c.places) << c.why;
    // By minci these marks would stand at 4, 2, 1 and 3, the empty lane holding 1. heatPlaces
    // takes that lane out, and each of the others moves up by one and gets a leading blank.
    EXPECT_EQ(resultsdesk::heatPlaces({u"11.32"_s, u"13.20"_s, u""_s, u"12.05"_s}, field),
              (QStringList{u" 3"_s, u" 1"_s, u""_s, u" 2"_s}))
        << "the missing lane is none, the others move up";
}

// The texts fail in different ways: 1e309 is too large for a double and 1e-400 too small, inf and
// NaN are words some number parsers accept, 12.5s has a letter after a good number, and the last
// is a plain word.
TEST(LanePlaces, AResultThatIsNoResultStopsThePlacingNamingHeatLaneAndText) {
    for (const QString& bad : {u"1e309"_s, u"inf"_s, u"NaN"_s, u"1e-400"_s, u"12.5s"_s, u"犯规"_s}) {
        const QStringList results{u"12.1"_s, u"12.3"_s, bad, u""_s};
        try {
            // The heat's name is given by the caller and opens the message. The bad text is third
            // in the list, so the message must go on with lane 3 and quote the text unchanged.
            resultsdesk::heatPlaces(results, race, u"100米 甲组男子 预赛 第001组"_s);
            ADD_FAILURE() << bad.toStdString() << " was placed";
        } catch (const vb::Error& e) {
            EXPECT_TRUE(
                e.description().startsWith(u"100米 甲组男子 预赛 第001组 第3道的成绩“"_s + bad + u"”"_s))
                << e.description().toStdString();
        }
        EXPECT_THROW(resultsdesk::minci(1, results, race), vb::Error)
            << "every lane is read, not only its own";
    }
}

// Lanes 0 and 3 lie just outside both ends of a heat of two. The answer is 0, which is no place,
// and no error is raised.
TEST(LanePlaces, ALaneOutsideTheHeatHasNoPlace) {
    const QStringList results{u"12"_s, u"13"_s};
    EXPECT_EQ(resultsdesk::minci(0, results, race), 0);
    EXPECT_EQ(resultsdesk::minci(3, results, field), 0);
}

// In the first case 11.9 is first, the two 12.5 share second, 13.0 is third and 14.2 fourth. The
// leading blank appears on the places only if some lane of the heat is missing, as the second case
// shows with its plain numbers.
TEST(LanePlaces, MissingResultsLeaveTheirPlaceEmptyAndMoveTheOthersUp) {
    const struct {
        const char* why;
        QStringList results;
        QStringList places;
    } cases[] = {
        {"missing lanes are empty, the others one place up with a blank",
         {u"12.5"_s, u"0"_s, u"11.9"_s, u""_s, u"13.0"_s, u"12.5"_s, u"0"_s, u"14.2"_s},
         {u" 2"_s, u""_s, u" 1"_s, u""_s, u" 3"_s, u" 2"_s, u""_s, u" 4"_s}},
        {"no missing result: plain places",
         {u"11.9"_s, u"12.5"_s, u"12.5"_s, u"13.0"_s, u"11.9"_s, u"12.5"_s, u"12.5"_s, u"13.0"_s},
         {u"1"_s, u"2"_s, u"2"_s, u"3"_s, u"1"_s, u"2"_s, u"2"_s, u"3"_s}},
        {"0.0 and \" 0\" are missing as \"0\" and blanks are",
         {u"0.0"_s, u" 0"_s, u"  "_s, u"11"_s, u"12"_s, u"13"_s, u"14"_s, u"15"_s},
         {u""_s, u""_s, u""_s, u" 1"_s, u" 2"_s, u" 3"_s, u" 4"_s, u" 5"_s}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(resultsdesk::heatPlaces(c.results, race), c.places) << c.why;
}

// The reproducer's full heat: one lane's zero result, however written, is no result; 12.50 wins.
TEST(LanePlaces, AZeroResultTakesNoPlaceInAFullHeatHoweverItIsWritten) {
    for (const QString& zero : {u"0"_s, u"0.0"_s, u"00"_s, u"0:00"_s, u"0:00:00.0"_s, u" 0.00 "_s}) {
        const QStringList results{u"12.50"_s, zero,      u"13.10"_s, u"12.9"_s,
                                  u"12.70"_s, u"12.6"_s, u"13.0"_s,  u"13.2"_s};
        EXPECT_EQ(resultsdesk::heatPlaces(results, race),
                  (QStringList{u" 1"_s, u""_s, u" 6"_s, u" 4"_s, u" 3"_s, u" 2"_s, u" 5"_s, u" 7"_s}))
            << zero.toStdString();
    }
}

TEST(LanePlaces, PlacesThatContradictTheResultsAreNamedAndDensePlacesPass) {
    // Lanes 1 to 3 have a result here; the rest are empty or zero and are not judged, whatever
    // place they hold. The lists of places below may be shorter than the heat.
    const QStringList results{u"12.85"_s, u"12.90"_s, u"13.05"_s, u""_s, u"0.0"_s, u""_s, u""_s, u""_s};
    const struct {
        const char* why;
        QStringList places;
        QStringList findings;
    } cases[] = {
        {"the computed places", {u"1"_s, u"2"_s, u"3"_s, u"0"_s, u""_s}, {}},
        {"places with a blank, as a received heat shows them", {u" 1"_s, u" 2"_s, u" 3"_s}, {}},
        {"different results share place 3, nobody first",
         {u"3"_s, u"3"_s, u"3"_s},
         {u"第 1、2、3 道成绩不同（12.85、12.90、13.05），名次却同为 3。"_s,
          u"有成绩的选手中没有第 1 名。"_s}},
        {"a swapped pair",
         {u"2"_s, u"1"_s, u"3"_s},
         {u"第 1 道成绩 12.85 好于第 2 道成绩 12.90，名次 2 却排在名次 1 之后。"_s}},
        {"no places at all, as a typed heat was stored",
         {u"0"_s, u"0"_s, u"0"_s},
         {u"有成绩的选手中没有第 1 名。"_s}},
        {"the zero lane holding place 1 is not judged, the winner is second",
         {u"2"_s, u"3"_s, u"4"_s, u"0"_s, u"1"_s},
         {u"有成绩的选手中没有第 1 名。"_s}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(resultsdesk::placeContradictions(results, c.places, race), c.findings) << c.why;

    // 2:01 counts as 121 seconds and so comes last, and 12.5 and 12.50 are equal. After the tie
    // both 2 and 3 are accepted for 13, because the order of better and worse holds with either.
    const QStringList tied{u"12.5"_s, u"12.50"_s, u"13"_s, u"2:01"_s};
    EXPECT_EQ(resultsdesk::placeContradictions(tied, {u"1"_s, u"1"_s, u"2"_s, u"3"_s}, race), QStringList())
        << "equal results share a place (the dense rule)";
    EXPECT_EQ(resultsdesk::placeContradictions(tied, {u"1"_s, u"1"_s, u"3"_s, u"4"_s}, race), QStringList())
        << "a place left out after a tie contradicts nothing";
    EXPECT_EQ(resultsdesk::placeContradictions(tied, {u"1"_s, u"2"_s, u"3"_s, u"4"_s}, race), QStringList())
        << "equal results with two places: neither is better";
    EXPECT_EQ(resultsdesk::placeContradictions({u"10.231"_s, u"10.234"_s}, {u"2"_s, u"1"_s}, race),
              QStringList{u"第 1 道成绩 10.231 好于第 2 道成绩 10.234，名次 2 却排在名次 1 之后。"_s})
        << "thousandths apart are two results";
}

// A heat is judged in its event's direction only: a jump placed shortest-first is named, whichever
// direction would contradict less.
TEST(LanePlaces, AFieldHeatsPlacesAreJudgedLongestFirst) {
    // Longest first, 13.20 is place 1, 12.05 place 2 and 11.32 place 3, which is the first list of
    // places. The second list is its reverse, so each of the three pairs of lanes is named, with
    // the better lane first in its sentence.
    const QStringList jumps{u"13.20"_s, u"11.32"_s, u"12.05"_s};
    EXPECT_EQ(resultsdesk::placeContradictions(jumps, {u"1"_s, u"3"_s, u"2"_s}, field), QStringList());
    EXPECT_EQ(resultsdesk::placeContradictions(jumps, {u"3"_s, u"1"_s, u"2"_s}, field),
              (QStringList{u"第 1 道成绩 13.20 好于第 2 道成绩 11.32，名次 3 却排在名次 1 之后。"_s,
                           u"第 1 道成绩 13.20 好于第 3 道成绩 12.05，名次 3 却排在名次 2 之后。"_s,
                           u"第 3 道成绩 12.05 好于第 2 道成绩 11.32，名次 2 却排在名次 1 之后。"_s}))
        << "placed shortest-first";
    // Places that are right for the jump are wrong for a race in all three pairs, which shows that
    // the given direction decides.
    EXPECT_EQ(resultsdesk::placeContradictions(jumps, {u"1"_s, u"3"_s, u"2"_s}, race).size(), 3)
        << "the same places judged as a race's";
    EXPECT_EQ(resultsdesk::placeContradictions(jumps, {u"3"_s, u"3"_s, u"3"_s}, field),
              (QStringList{u"第 1、2、3 道成绩不同（13.20、11.32、12.05），名次却同为 3。"_s,
                           u"有成绩的选手中没有第 1 名。"_s}));
}

} // namespace
