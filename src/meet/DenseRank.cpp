/*
 * Ranks values by sorting their indexes and writing each rank back at the value's own position, so
 * the input order survives.
 */
#include "meet/DenseRank.h"

#include <algorithm>
#include <cmath>

namespace meet {

bool sameValue(double a, double b) {
    return std::fabs(a - b) < rankTolerance;
}

std::vector<int16_t> denseRanks(const std::vector<double>& values, RankOrder order) {
    std::vector<size_t> ranked;
    ranked.reserve(values.size());
    // NaN must stay out of the sort, since its comparisons break the ordering std::stable_sort
    // needs.
    for (size_t i = 0; i < values.size(); ++i)
        if (values[i] != 0.0 && !std::isnan(values[i])) ranked.push_back(i);
    std::stable_sort(ranked.begin(), ranked.end(), [&](size_t a, size_t b) {
        return order == RankOrder::SmallestFirst ? values[a] < values[b] : values[a] > values[b];
    });

    std::vector<int16_t> ranks(values.size(), 0);
    int16_t rank = 0;
    double first = 0.0; // the first value of the current rank
    for (size_t k = 0; k < ranked.size(); ++k) {
        const double value = values[ranked[k]];
        // Compared with the rank's first value, not the neighbour: 1.0, 1.0000006, 1.0000012 rank
        // 1, 1, 2.
        if (k == 0 || !sameValue(value, first)) {
            ++rank;
            first = value;
        }
        ranks[ranked[k]] = rank;
    }
    return ranks;
}

} // namespace meet
