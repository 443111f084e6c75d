#pragma once

// The meet's two databases as the program names them: the meet database and the combined-events points
// database, in the program folder.

#include <QString>

namespace meetdb {

// Their paths in the program folder, set once at start-up. Every data control and recordset of the meet
// opens MainConnection.
inline QString MainConnection;
inline QString ScoringConnection;

// Builds both connection strings from the program folder as the platform reports it: trimmed of blanks,
// with a "/" appended unless it already ends with one.
void setConnections(const QString& programFolder);

} // namespace meetdb
