#pragma once

// The row of the results table (比赛进程) being edited. The table stores a row when its cursor leaves it, so
// a correction typed into the main window's results grid stays with the row until then (Esc still takes it
// back). A walk that reads the table as stored stores that row first, and so reads what the grid shows; so
// does every road out of the program. Both go through the owner's one store (MeetData::storeEditedHeatResult,
// and the stored reads of meet::StoredTables), which stores it here.

#include <QString>

namespace ado {
class Recordset;
}

namespace meet {

// The words for a row of the results table the database refused to store: a refused heat number (empty or
// already in the table, the column's only rules) gets the grid caption's rule, any other reason stays.
QString refusedHeatRowMessage(const QString& reason);

// What the user is told when the row being edited could not be stored: the database's reason (as above).
QString editedHeatRowRefusal(const QString& reason);

// What a refused store of the row tells after the reason when a walk was to read the table: it did not run.
inline const QString walkNotDone =
    QStringLiteral("本操作没有进行。请在统计表中改正这一行（或按 Esc 放弃修改）后再做。");

// Stores the row of `heats` being edited, if any; the row stays current. A refused store: vb::Error 3000 with
// editedHeatRowRefusal's words and `notDone` (what did not happen and what to do), the edit kept for the
// user to correct or take back.
void storeEditedHeatRow(ado::Recordset& heats, const QString& notDone = walkNotDone);

} // namespace meet
