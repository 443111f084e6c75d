/*
 * Ranks results into places, and reads, checks and reports places typed as text. The ranking sorts
 * indexes instead of values, walks them in runs of equal value and writes each place back at the
 * value's own index. The two text checks share one digit reader and differ over zero and blanks,
 * which give no place but may be stored.
 */
#include "meet/Places.h"

#include "platform/vb/Runtime.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <optional>

namespace meet {

bool sameValue(double a, double b) {
    return std::fabs(a - b) < rankTolerance;
}

std::vector<int16_t> placesAmong(const std::vector<double>& values, RankOrder order) {
    return placesAmong(values, order, {});
}

std::vector<int16_t> placesAmong(const std::vector<double>& values, RankOrder order,
                                 const std::function<bool(size_t a, size_t b)>& aheadOnTie) {
    std::vector<size_t> ranked;
    ranked.reserve(values.size());
    for (size_t i = 0; i < values.size(); ++i)
        if (values[i] != 0.0 && !std::isnan(values[i])) ranked.push_back(i);
    // Compares exactly, without the tolerance: nearness does not carry over from pair to pair, so
    // it cannot serve as a sort order.
    std::stable_sort(ranked.begin(), ranked.end(), [&](size_t a, size_t b) {
        return order == RankOrder::SmallestFirst ? values[a] < values[b] : values[a] > values[b];
    });

    std::vector<int16_t> places(values.size(), 0);
    int16_t place = 0;
    // Each run of the same value (the same as its first) is ranked on its own: everyone sorted ahead of
    // a run is better than all of it.
    for (size_t first = 0; first < ranked.size();) {
        size_t end = first + 1;
        while (end < ranked.size() && sameValue(values[ranked[end]], values[ranked[first]]))
            ++end;
        // The sort needs aheadOnTie to be a strict weak ordering within the run.
        if (aheadOnTie)
            std::stable_sort(ranked.begin() + std::ptrdiff_t(first), ranked.begin() + std::ptrdiff_t(end),
                             aheadOnTie);
        for (size_t k = first; k < end; ++k) {
            // The place is the sorted position plus one: 9.8, 9.8, 10.1 smallest first gives 1, 1,
            // 3. Inside a run a new place begins only where the value before goes ahead of this
            // one.
            if (k == first || (aheadOnTie && aheadOnTie(ranked[k - 1], ranked[k])))
                place = int16_t(std::min<size_t>(k + 1, std::numeric_limits<int16_t>::max()));
            places[ranked[k]] = place;
        }
        first = end;
    }
    return places;
}

QString placeText(int place) {
    return QString::number(place);
}

namespace {

constexpr int maxPlace = std::numeric_limits<int16_t>::max();

// The digits of a place text without its blanks, or nothing when it holds anything else.
std::optional<int> wholeNumber(const QString& text) {
    const QString digits = vb::trim(text);
    if (digits.isEmpty()) return std::nullopt;
    long long value = 0;
    for (const QChar c : digits) {
        if (c < u'0' || c > u'9') return std::nullopt;
        // Capped one above maxPlace, so a long row of digits cannot overflow yet still fails the
        // callers' range check: "99999" ends as 32768.
        value = std::min<long long>(value * 10 + (c.unicode() - u'0'), maxPlace + 1LL);
    }
    return int(value);
}

} // namespace

int readPlace(const QString& text) {
    const std::optional<int> n = wholeNumber(text);
    return n && *n >= 1 && *n <= maxPlace ? *n : 0;
}

bool isPlaceText(const QString& text) {
    if (vb::trim(text).isEmpty()) return true;
    const std::optional<int> n = wholeNumber(text);
    return n && *n <= maxPlace;
}

QString invalidPlaceMessage(const QString& where, const QString& text) {
    return QStringLiteral("%1的名次“%2”不是有效的名次：名次应为 1 或更大的整数（如 3），没有名次的留空。")
        .arg(where, text);
}

} // namespace meet
