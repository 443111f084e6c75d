#include "resultsdesk/Minci.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

QStringList placesByMinci(const QStringList& results) {
    QStringList places;
    for (int lane = 1; lane <= results.size(); ++lane)
        places << QString::number(resultsdesk::minci(int16_t(lane), results));
    return places;
}

TEST(LanePlaces, SmallerResultsTakeDensePlacesAndEmptyCountsAsZero) {
    const struct {
        const char* why;
        QStringList results;
        QStringList places;
    } cases[] = {
        {"values within 0.001 meet the first of them; ranks count distinct values",
         {u"10.0000"_s, u"10.0005"_s, u"10.5"_s, u""_s, u"12.1"_s, u"12.1"_s, u"11"_s, u"0"_s},
         {u"2"_s, u"2"_s, u"4"_s, u"1"_s, u"6"_s, u"6"_s, u"5"_s, u"1"_s}},
        {"four empty lanes share place 1",
         {u"12.34"_s, u"11.9"_s, u"12.34"_s, u"13"_s, u""_s, u""_s, u""_s, u""_s},
         {u"3"_s, u"2"_s, u"3"_s, u"4"_s, u"1"_s, u"1"_s, u"1"_s, u"1"_s}},
        {"eight equal results", QStringList(8, u"12.5"_s), QStringList(8, u"1"_s)},
        {"a result of 32,768 or more gets its place",
         {u"40000.123"_s, u"32768.7"_s, u"50000.01"_s, u"10"_s, u"12.5s"_s, u"1:02.3"_s, u"abc"_s, u"9"_s},
         {u"7"_s, u"6"_s, u"8"_s, u"4"_s, u"5"_s, u"2"_s, u"1"_s, u"3"_s}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(placesByMinci(c.results), c.places) << c.why;
}

TEST(LanePlaces, ALaneOutsideTheHeatHasNoPlace) {
    const QStringList results{u"12"_s, u"13"_s};
    EXPECT_EQ(resultsdesk::minci(0, results), 0);
    EXPECT_EQ(resultsdesk::minci(3, results), 0);
}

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
        {"0.0 and \" 0\" are results: place 0 beside a missing lane",
         {u"0.0"_s, u" 0"_s, u"  "_s, u"11"_s, u"12"_s, u"13"_s, u"14"_s, u"15"_s},
         {u" 0"_s, u" 0"_s, u""_s, u" 1"_s, u" 2"_s, u" 3"_s, u" 4"_s, u" 5"_s}},
        {"0.0 without a missing lane keeps place 1",
         {u"0.0"_s, u"11"_s, u"12"_s, u"13"_s, u"14"_s, u"15"_s, u"16"_s, u"17"_s},
         {u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s, u"6"_s, u"7"_s, u"8"_s}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(resultsdesk::heatPlaces(c.results), c.places) << c.why;
}

} // namespace
