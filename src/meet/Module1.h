#pragma once

// The shared procedures and program-wide values every subsystem reads: the two connection strings, the
// recordset filters and right alignment.
// None of them shows a message or knows a window: the program's start and end, and the refill of the
// entry pickers, need windows and live with them.

#include <QString>
#include <QStringList>

#include <cstdint>

namespace ado {
class Recordset;
}

namespace Module1 {

// The meet database and the combined-events points database: their paths in the program folder, set once
// at start-up. Every data control and recordset of the meet opens MainConnection.
inline QString MainConnection;
inline QString ScoringConnection;

// The text box of the certificate template designer that its tools act on: 1 to 20, 0 when none was
// picked since the program started. Kept program-wide, never reset.
inline int16_t SelectedBoxIndex = 0;

// The statement of the query window's last query (its values stand as parameters); the window's sorts
// order it again. Storage only: the query window is its one reader and writer.
inline QString LastQuerySql;

// Builds both connection strings from the program folder as the platform reports it: trimmed of blanks,
// with a "/" appended unless it already ends with one.
void setConnections(const QString& programFolder);

// ---- filters: field = 'value' conditions joined by " and ", values compared as data ----

ado::Recordset& FilterOn1(ado::Recordset& rs, const QString& f1, const QString& v1);
ado::Recordset& FilterOn2(ado::Recordset& rs, const QString& f1, const QString& v1, const QString& f2,
                          const QString& v2);
ado::Recordset& FilterOn3(ado::Recordset& rs, const QString& f1, const QString& v1, const QString& f2,
                          const QString& v2, const QString& f3, const QString& v3);
ado::Recordset& FilterOn4(ado::Recordset& rs, const QString& f1, const QString& v1, const QString& f2,
                          const QString& v2, const QString& f3, const QString& v3, const QString& f4,
                          const QString& v4);
ado::Recordset& FilterOn5(ado::Recordset& rs, const QString& f1, const QString& v1, const QString& f2,
                          const QString& v2, const QString& f3, const QString& v3, const QString& f4,
                          const QString& v4, const QString& f5, const QString& v5);

// ---- right alignment: blanks before a text so it fills 10 or 5 characters (never cut) ----

QString RightAlign10(const QString& s);
QString RightAlign5(const QString& s);

} // namespace Module1
