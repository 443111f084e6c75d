#pragma once

// The one dense ranking of the program: the places in a heat, the best three of a heat's records, the
// units by their totals. Equal values share a rank and the next value takes the next rank (1, 1, 2).

#include <cstdint>
#include <vector>

namespace meet {

enum class RankOrder { SmallestFirst, LargestFirst };

// A result is kept as typed, with as many decimals as were typed (a photo finish gives thousandths), and
// read exactly as the decimal it names (meet::readResult), so two results are the same only when they are
// the same value. The tolerance absorbs the noise of adding or converting values (a total of points summed
// in another order), far below any decimal a result is typed with.
constexpr double rankTolerance = 1e-6;

// The same result, total or mark: the values lie less than rankTolerance apart.
bool sameValue(double a, double b);

// The dense rank of each value, in the order given. A value of 0 is a missing result (an empty box reads
// as 0, see meet::isMissingResult): it ranks 0 and uses up no rank, as does a value that is no number. A
// value joins the rank of the first value of that rank when it is the same value (sameValue).
std::vector<int16_t> denseRanks(const std::vector<double>& values, RankOrder order);

} // namespace meet
