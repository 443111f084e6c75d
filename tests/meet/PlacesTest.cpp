/*
 * Checks how results become places and how typed text becomes a place number. Both tests walk a
 * table of cases with EXPECT_EQ, so a failing case is reported and the ones after it still run.
 * Zero means no place throughout: placesAmong gives it to an athlete without a result, and
 * readPlace gives it for blank or refused text.
 */
#include "meet/Places.h"

#include "support/QStringPrinter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace {

using meet::RankOrder;

TEST(Places, APlaceIsOneMoreThanTheAthletesWithABetterResult) {
    const struct {
        const char* why;
        // Zero and NaN count as no result: they get place 0 and beat nobody, even when smaller is
        // better. A negative is a real value, so 12.5, -3, 0 gives 2, 1, 0.
        std::vector<double> values;
        RankOrder order;
        // Places stand in the order of the values, not sorted. In the third case only 11.9 and 10
        // beat 12.5, so both 12.5s are 2 + 1 = 3, and both 13.1s, beaten by four, are 5.
        std::vector<int16_t> places;
    } cases[] = {
        {"a shared first: the next is third",
         {6.12, 6.12, 5.98, 5.90},
         RankOrder::LargestFirst,
         {1, 1, 3, 4}},
        {"a shared second: the next is fourth",
         {10.1, 10.3, 10.3, 10.5},
         RankOrder::SmallestFirst,
         {1, 2, 2, 4}},
        {"smaller first, missing results take no place and are better than nobody",
         {12.5, 13.1, 0, 12.5, 11.9, 0, 13.1, 10},
         RankOrder::SmallestFirst,
         {3, 5, 0, 3, 2, 0, 5, 1}},
        {"larger first",
         {12.5, 13.1, 0, 12.5, 11.9, 0, 13.1, 10},
         RankOrder::LargestFirst,
         {3, 1, 0, 3, 5, 0, 1, 6}},
        {"a time in seconds (1:05.32, 0:30) ranks by them",
         {65.32, 0, 59.9, 30, 65.32},
         RankOrder::SmallestFirst,
         {3, 0, 2, 1, 3}},
        {"results typed to the thousandth are different results (10.231, 10.234; 10.416, 10.419)",
         {10.234, 10.231, 10.240, 10.416, 10.419, 10.41, 10.414},
         RankOrder::SmallestFirst,
         {2, 1, 3, 6, 7, 4, 5}},
        {"a total summed in another order is the same total",
         {0.1 + 0.2 + 6.5, 6.5 + 0.2 + 0.1, 6.7},
         RankOrder::LargestFirst,
         {1, 1, 3}},
        {"a result as a time and in seconds is one value",
         {151.2, 2 * 60 + 31.2, 151.21},
         RankOrder::SmallestFirst,
         {1, 1, 3}},
        {"everyone equal", {7, 7, 7}, RankOrder::LargestFirst, {1, 1, 1}},
        {"a negative ranks as given", {12.5, -3, 0}, RankOrder::SmallestFirst, {2, 1, 0}},
        {"no number ranks nothing",
         {std::numeric_limits<double>::quiet_NaN(), 2},
         RankOrder::LargestFirst,
         {0, 1}},
        {"every value missing", {0, 0}, RankOrder::LargestFirst, {0, 0}},
        {"nothing to rank", {}, RankOrder::SmallestFirst, {}},
    };
    // Rounding to hundredths before comparing would tie 10.231 with 10.234 and fail here, yet sums
    // that may differ in their last bits must still tie.
    for (const auto& c : cases)
        EXPECT_EQ(meet::placesAmong(c.values, c.order), c.places) << c.why;
}

TEST(Places, APlaceIsReadOneWayAndOnlyAWholeNumberFromOneIsAPlace) {
    const struct {
        QString text;
        int place;
        // Needed because a place of 0 is ambiguous: blanks and zeros may be typed, while 2.0, +2,
        // a full-width digit and 99999 are refused. 32767, the largest int16_t, is still accepted.
        bool typable;
    } cases[] = {
        {u"1"_s, 1, true},      {u" 1"_s, 1, true},        {u"02 "_s, 2, true},  {u"12"_s, 12, true},
        {u""_s, 0, true},       {u"   "_s, 0, true},       {u"0"_s, 0, true},    {u" 00"_s, 0, true},
        {u"2.5"_s, 0, false},   {u"2.0"_s, 0, false},      {u"-1"_s, 0, false},  {u"+2"_s, 0, false},
        {u"第二"_s, 0, false},  {u"二"_s, 0, false},       {u"1 2"_s, 0, false}, {u"２"_s, 0, false},
        {u"99999"_s, 0, false}, {u"32767"_s, 32767, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(meet::readPlace(c.text), c.place) << c.text.toStdString();
        EXPECT_EQ(meet::isPlaceText(c.text), c.typable) << c.text.toStdString();
    }
    EXPECT_EQ(meet::placeText(meet::readPlace(u" 3"_s)), u"3"_s) << "the stored form has no blank";
}

} // namespace
