/*
 * Fills the two program-wide database paths and narrows recordsets to rows whose fields equal
 * given values. Each FilterOn call packs its field and value pairs into a list of terms and hands
 * it to one helper, which sets the filter on the caller's recordset. The paths stay empty until
 * setConnections has run, so it has to come before anything opens a recordset through them.
 */
#include "meet/Module1.h"

#include "db/Databases.h"
#include "platform/ado/Recordset.h"
#include "platform/vb/Runtime.h"

#include <algorithm>
#include <vector>

namespace Module1 {

namespace {

// Returns the recordset it was given, not a filtered copy, so whoever else holds that recordset
// sees the filter too.
ado::Recordset& filterOn(ado::Recordset& rs, std::vector<ado::FilterTerm> terms) {
    rs.setFilter(std::move(terms));
    return rs;
}

} // namespace

void setConnections(const QString& programFolder) {
    QString folder = vb::trim(programFolder);
    // Only a forward slash counts as an ending, and an empty folder becomes "/", which puts both
    // files at the root.
    if (!folder.endsWith(QLatin1Char('/'))) folder += QLatin1Char('/');
    MainConnection = folder + db::mainDatabaseFile;
    ScoringConnection = folder + db::scoringDatabaseFile;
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
