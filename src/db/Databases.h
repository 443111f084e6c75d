#pragma once

// The two database files of the program folder.

#include <QString>

namespace db {

// The meet: every table of the meet, made empty by the build once and never replaced by it.
inline const QString mainDatabaseFile = QStringLiteral("dbchair.db");
// The combined-events points tables: reference data, only read.
inline const QString scoringDatabaseFile = QStringLiteral("dbQN.db");

} // namespace db
