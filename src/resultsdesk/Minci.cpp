#include "resultsdesk/Minci.h"

#include "platform/vb/Runtime.h"

#include <algorithm>
#include <cmath>
#include <vector>

using namespace Qt::StringLiterals;

namespace resultsdesk {

namespace {

bool isMissing(const QString& result) {
    return result == u"0"_s || vb::trim(result).isEmpty();
}

} // namespace

int16_t minci(int16_t lane, const QStringList& results) {
    if (lane < 1 || lane > results.size()) return 0;
    std::vector<float> sorted;
    sorted.reserve(results.size());
    for (const QString& r : results)
        sorted.push_back(r.isEmpty() ? 0.0f : vb::toSingle(vb::val(r)));
    std::sort(sorted.begin(), sorted.end());

    // The lane's own value is rounded as the sorted copies are, so a result of 32,768 or more still meets
    // its own copy within 0.001.
    const float own = vb::toSingle(vb::val(results[lane - 1]));
    int16_t rank = 1;
    for (size_t k = 0; k < sorted.size(); ++k) {
        if (k > 0 && sorted[k] != sorted[k - 1]) ++rank;
        if (std::fabs(double(sorted[k]) - double(own)) < 0.001) return rank;
    }
    return 0;
}

QStringList heatPlaces(const QStringList& results) {
    const bool anyMissing = std::any_of(results.begin(), results.end(), isMissing);
    QStringList places;
    for (int lane = 1; lane <= results.size(); ++lane) {
        const int16_t place = minci(int16_t(lane), results);
        if (!anyMissing)
            places << QString::number(place);
        else if (isMissing(results[lane - 1]))
            places << QString();
        else
            places << vb::str(place - 1);
    }
    return places;
}

} // namespace resultsdesk
