#include "meet/Module1.h"

#include "db/Databases.h"
#include "platform/ado/Recordset.h"
#include "platform/settings/Settings.h"
#include "platform/vb/Runtime.h"

#include <algorithm>
#include <vector>

namespace Module1 {

namespace {

const QString sectionsGroup = QStringLiteral("Sections");

ado::Recordset& filterOn(ado::Recordset& rs, std::vector<ado::FilterTerm> terms) {
    rs.setFilter(std::move(terms));
    return rs;
}

// The slot of the code among slots 1 to end of a meet list; 0 when it is not there.
int16_t slotIn(const QStringList& list, int end, const QString& code) {
    for (int i = 1; i <= end; ++i)
        if (list[i] == code) return static_cast<int16_t>(i);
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

int16_t EventIndex(const QString& code) {
    const MeetLists& m = MeetLists::current();
    return slotIn(m.EventList, m.eventScanEnd(), code);
}

int16_t GroupIndex(const QString& code) {
    const MeetLists& m = MeetLists::current();
    return slotIn(m.GroupList, m.groupScanEnd(), code);
}

int16_t CombinedEventIndex(const QString& code) {
    const MeetLists& m = MeetLists::current();
    const int end = m.combinedScanEnd();
    for (int k = 1; k <= end; ++k)
        if (vb::trim(m.CombinedEvents[static_cast<size_t>(k)].EventCode) == code)
            return static_cast<int16_t>(k);
    return 0;
}

int16_t HeatCapacity(const QString& code) {
    if (code.isEmpty()) return 0;
    const MeetLists& m = MeetLists::current();
    const int end = std::min(m.eventScanEnd(), static_cast<int>(m.HeatCapacities.size()) - 1);
    for (int i = 1; i <= end; ++i)
        if (vb::trim(m.EventList[i]) == code) return m.HeatCapacities[static_cast<size_t>(i)];
    return 0;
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

QString RightAlign10(const QString& s) {
    return vb::rightAlign(s, 10);
}
QString RightAlign5(const QString& s) {
    return vb::rightAlign(s, 5);
}

} // namespace Module1
