#include "resultsdesk/Minci.h"

#include "meet/ResultText.h"
#include "platform/vb/Runtime.h"

#include <algorithm>
#include <cmath>
#include <vector>

using namespace Qt::StringLiterals;

namespace resultsdesk {

namespace {

// The lane's result as a single, as the places compare them: the copies and the lane's own value are
// rounded alike, so a result of 32,768 or more still meets its own copy within 0.001.
float laneValue(const QStringList& results, int lane, const QString& heat) {
    const QString laneWord = meet::lanePlace({}, {}, {}, {}, lane);
    const QString where = heat.isEmpty() ? laneWord : heat + u' ' + laneWord;
    return vb::toSingle(meet::resultValue(results[lane - 1], where));
}

} // namespace

int16_t minci(int16_t lane, const QStringList& results, const QString& heat) {
    if (lane < 1 || lane > results.size()) return 0;
    std::vector<float> sorted;
    sorted.reserve(results.size());
    for (int k = 1; k <= results.size(); ++k)
        sorted.push_back(laneValue(results, k, heat));
    std::sort(sorted.begin(), sorted.end());

    const float own = laneValue(results, lane, heat);
    int16_t rank = 1;
    for (size_t k = 0; k < sorted.size(); ++k) {
        if (k > 0 && sorted[k] != sorted[k - 1]) ++rank;
        if (std::fabs(double(sorted[k]) - double(own)) < 0.001) return rank;
    }
    return 0;
}

QStringList heatPlaces(const QStringList& results, const QString& heat) {
    const bool anyMissing = std::any_of(results.begin(), results.end(), meet::isMissingResult);
    QStringList places;
    for (int lane = 1; lane <= results.size(); ++lane) {
        const int16_t place = minci(int16_t(lane), results, heat);
        if (!anyMissing)
            places << QString::number(place);
        else if (meet::isMissingResult(results[lane - 1]))
            places << QString();
        else
            places << vb::str(place - 1);
    }
    return places;
}

} // namespace resultsdesk
