#include "meet/Places.h"

#include "platform/vb/Runtime.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace meet {

bool sameValue(double a, double b) {
    return std::fabs(a - b) < rankTolerance;
}

std::vector<int16_t> placesAmong(const std::vector<double>& values, RankOrder order) {
    std::vector<size_t> ranked;
    ranked.reserve(values.size());
    for (size_t i = 0; i < values.size(); ++i)
        if (values[i] != 0.0 && !std::isnan(values[i])) ranked.push_back(i);
    std::stable_sort(ranked.begin(), ranked.end(), [&](size_t a, size_t b) {
        return order == RankOrder::SmallestFirst ? values[a] < values[b] : values[a] > values[b];
    });

    std::vector<int16_t> places(values.size(), 0);
    int16_t place = 0;
    double first = 0.0; // the first value of the current place
    for (size_t k = 0; k < ranked.size(); ++k) {
        const double value = values[ranked[k]];
        // Everyone sorted ahead of a new value is better than it.
        if (k == 0 || !sameValue(value, first)) {
            place = int16_t(std::min<size_t>(k + 1, std::numeric_limits<int16_t>::max()));
            first = value;
        }
        places[ranked[k]] = place;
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
