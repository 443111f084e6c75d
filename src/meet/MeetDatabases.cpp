/*
 * Joins the program folder and two file names into the shared paths, which stay empty until
 * setConnections runs.
 */
#include "meet/MeetDatabases.h"

#include "db/Databases.h"
#include "platform/vb/Runtime.h"

namespace meetdb {

void setConnections(const QString& programFolder) {
    QString folder = vb::trim(programFolder);
    if (!folder.endsWith(QLatin1Char('/'))) folder += QLatin1Char('/');
    MainConnection = folder + db::mainDatabaseFile;
    ScoringConnection = folder + db::scoringDatabaseFile;
}

} // namespace meetdb
