#pragma once

// The one dense ranking of the program: the places in a heat, the best three of a heat's records, the
// units by their totals. Equal values share a rank and the next value takes the next rank (1, 1, 2).

#include <cstdint>
#include <vector>

namespace meet {

enum class RankOrder { SmallestFirst, LargestFirst };

// Results, points and totals are kept with two decimals, so two different values lie at least 0.01
// apart; values closer than half that step are one value, whichever way a copy of it was rounded (a
// single-precision copy of 40000.15 is 40000.148).
constexpr double rankTolerance = 0.005;

// The dense rank of each value, in the order given. A value of 0 is a missing result (an empty box reads
// as 0, see meet::isMissingResult): it ranks 0 and uses up no rank, as does a value that is no number. A
// value joins the rank of the first value of that rank when it lies less than rankTolerance from it.
std::vector<int16_t> denseRanks(const std::vector<double>& values, RankOrder order);

} // namespace meet
