#include "meet/Module1.h"

#include "db/Databases.h"
#include "meet/ResultText.h"
#include "platform/ado/Recordset.h"
#include "platform/settings/Settings.h"
#include "platform/vb/Runtime.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace Module1 {

namespace {

const QString sectionsGroup = QStringLiteral("Sections");

ado::Recordset& filterOn(ado::Recordset& rs, std::vector<ado::FilterTerm> terms) {
    rs.setFilter(std::move(terms));
    return rs;
}

// A slot's value: a result as meet::readResult reads it ("1:05.32" is 65.32), so that a zero result ranks
// nothing, as it takes no place anywhere (meet::isMissingResult); any other text (a total with its sign, a
// value with its unit) by the number it begins with.
float slotValue(const QString& text) {
    const meet::ResultReading reading = meet::readResult(text);
    return vb::toSingle(reading.isInvalid() ? vb::val(text) : reading.value);
}

template <class Better> int16_t denseRank(int16_t index, const QStringList& values, Better better) {
    const int n = static_cast<int>(values.size()) - 1;
    if (index < 1 || index > n) return 0;
    // The sorted values and the value looked up are both held as singles, so a value finds itself
    // whatever its size (40000.15 is not 40000.15 once in single precision).
    std::vector<float> x;
    x.reserve(static_cast<size_t>(n));
    for (int k = 1; k <= n; ++k)
        x.push_back(slotValue(values[k]));
    std::stable_sort(x.begin(), x.end(), better);

    std::vector<int16_t> rank(x.size(), 0);
    int16_t running = x[0] != 0.0f ? 1 : 0;
    rank[0] = running;
    for (size_t k = 1; k < x.size(); ++k) {
        if (x[k] == 0.0f) continue;
        if (x[k] != x[k - 1]) ++running;
        rank[k] = running;
    }

    const float v = slotValue(values[index]);
    for (size_t m = 0; m < x.size(); ++m)
        if (std::fabs(static_cast<double>(x[m]) - static_cast<double>(v)) < 0.001) return rank[m];
    return 0;
}

} // namespace

void setConnections(const QString& programFolder) {
    QString folder = vb::trim(programFolder);
    if (!folder.endsWith(QLatin1Char('/'))) folder += QLatin1Char('/');
    MainConnection = folder + db::mainDatabaseFile;
    ScoringConnection = folder + db::scoringDatabaseFile;
}

int savedCount(const QString& key) {
    const QString text = vb::trim(settings::getSetting(sectionsGroup, key, QStringLiteral("1")));
    bool ok = false;
    const int count = text.toInt(&ok);
    if (!ok || count < 0 || count > SavedCountLimit) return 1;
    return count;
}

void saveCount(const QString& key, int count) {
    settings::saveSetting(sectionsGroup, key, QString::number(count));
}

ado::Recordset& FilterOn1(ado::Recordset& rs, const QString& f1, const QString& v1) {
    return filterOn(rs, {{f1, v1}});
}

ado::Recordset& FilterOn2(ado::Recordset& rs, const QString& f1, const QString& v1, const QString& f2,
                          const QString& v2) {
    return filterOn(rs, {{f1, v1}, {f2, v2}});
}

ado::Recordset& FilterOn3(ado::Recordset& rs, const QString& f1, const QString& v1, const QString& f2,
                          const QString& v2, const QString& f3, const QString& v3) {
    return filterOn(rs, {{f1, v1}, {f2, v2}, {f3, v3}});
}

ado::Recordset& FilterOn4(ado::Recordset& rs, const QString& f1, const QString& v1, const QString& f2,
                          const QString& v2, const QString& f3, const QString& v3, const QString& f4,
                          const QString& v4) {
    return filterOn(rs, {{f1, v1}, {f2, v2}, {f3, v3}, {f4, v4}});
}

ado::Recordset& FilterOn5(ado::Recordset& rs, const QString& f1, const QString& v1, const QString& f2,
                          const QString& v2, const QString& f3, const QString& v3, const QString& f4,
                          const QString& v4, const QString& f5, const QString& v5) {
    return filterOn(rs, {{f1, v1}, {f2, v2}, {f3, v3}, {f4, v4}, {f5, v5}});
}

int16_t DenseRankDesc(int16_t index, const QStringList& values) {
    return denseRank(index, values, std::greater<float>());
}

int16_t DenseRankAsc(int16_t index, const QStringList& values) {
    return denseRank(index, values, std::less<float>());
}

QString RightAlign10(const QString& s) {
    return vb::rightAlign(s, 10);
}
QString RightAlign5(const QString& s) {
    return vb::rightAlign(s, 5);
}

} // namespace Module1
