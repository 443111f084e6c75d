#pragma once

// The one ranking of the program and the one form of a place. A place is one more than the number of
// athletes with a better result, as every athletics rulebook counts it: equal results share a place and
// the places they fill are used up (1, 1, 3, 4; 1, 2, 2, 4). The places in a heat, the combined totals'
// places, the best three of an event's records and the units' ranks by their totals all come from it.

#include <QString>

#include <cstdint>
#include <functional>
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

// The place of each value, in the order given: one more than the number of values better than it in
// `order`. A value of 0 is a missing result (an empty box reads as 0, see meet::isMissingResult): it takes
// place 0 and is better than nobody, as is a value that is no number. A value shares the place of the first
// value of that place when it is the same value (sameValue).
std::vector<int16_t> placesAmong(const std::vector<double>& values, RankOrder order);

// placesAmong, where a rule of the competition orders the same values further: `aheadOnTie(a, b)` says
// whether the value at index a goes before the same value at index b. One that goes ahead of another
// takes a place of its own before it; those of which neither goes ahead share their place (1, 1, 3).
std::vector<int16_t> placesAmong(const std::vector<double>& values, RankOrder order,
                                 const std::function<bool(size_t a, size_t b)>& aheadOnTie);

// The one stored form of a place: its digits ("1", never " 1").
QString placeText(int place);

// The one reading of a place text: a whole number of 1 or more, written in digits with blanks around it
// allowed (" 2", "02"); 0 for anything else, which holds no place ("", "0", "2.5", "第二").
int readPlace(const QString& text);

// Whether a place typed by a person may be stored: a place (readPlace), or no place written as nothing,
// blanks or "0". A text such as "2.5" or "二" is neither and is refused.
bool isPlaceText(const QString& text);

// The message that refuses a typed place that is none, naming where it stands ("100米 甲组男子 决赛 第1组
// 第3道") and the text.
QString invalidPlaceMessage(const QString& where, const QString& text);

} // namespace meet
