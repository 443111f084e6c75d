/*
 * Feeds lists of results to meet::denseRanks in both orders and compares the complete rank list
 * that comes back. Each table row carries its input, the order and the expected ranks, so a new
 * situation needs only another row.
 */
#include "meet/DenseRank.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using meet::RankOrder;

TEST(DenseRank, EqualValuesShareARankAndMissingOnesTakeNone) {
    const struct {
        const char* why;
        // Zero and NaN count as missing, while -3 is ranked like other numbers. Equality has to
        // absorb floating-point rounding, as in sums added in another order, yet keep 10.414 and
        // 10.416 apart.
        std::vector<double> values;
        RankOrder order;
        // Ranks stand at the positions of their values, with 0 for a missing one. Largest first,
        // the two 13.1 get 1, the two 12.5 get 2, and 11.9 still gets 3.
        std::vector<int16_t> ranks;
    } cases[] = {
        {"smaller first: ties share, the next value takes the next rank",
         {12.5, 13.1, 0, 12.5, 11.9, 0, 13.1, 10},
         RankOrder::SmallestFirst,
         {3, 4, 0, 3, 2, 0, 4, 1}},
        {"larger first",
         {12.5, 13.1, 0, 12.5, 11.9, 0, 13.1, 10},
         RankOrder::LargestFirst,
         {2, 1, 0, 2, 3, 0, 1, 4}},
        {"a time in seconds (1:05.32, 0:30) ranks by them",
         {65.32, 0, 59.9, 30, 65.32},
         RankOrder::SmallestFirst,
         {3, 0, 2, 1, 3}},
        {"results typed to the thousandth are different results (10.231, 10.234; 10.416, 10.419)",
         {10.234, 10.231, 10.240, 10.416, 10.419, 10.41, 10.414},
         RankOrder::SmallestFirst,
         {2, 1, 3, 6, 7, 4, 5}},
        {"a total summed in another order is the same total",
         {0.1 + 0.2 + 6.5, 6.5 + 0.2 + 0.1, 6.9},
         RankOrder::LargestFirst,
         {1, 1, 2}},
        {"a result as a time and in seconds is one value",
         {151.2, 2 * 60 + 31.2, 151.21},
         RankOrder::SmallestFirst,
         {1, 1, 2}},
        {"a negative ranks as given", {12.5, -3, 0}, RankOrder::SmallestFirst, {2, 1, 0}},
        {"no number ranks nothing",
         {std::numeric_limits<double>::quiet_NaN(), 2},
         RankOrder::LargestFirst,
         {0, 1}},
        {"every value missing", {0, 0}, RankOrder::LargestFirst, {0, 0}},
        {"nothing to rank", {}, RankOrder::SmallestFirst, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(meet::denseRanks(c.values, c.order), c.ranks) << c.why;
}

} // namespace
