#pragma once

// A unit renamed in the units window while rows of the meet name it. The entries, the lanes of the heats,
// the round table and the name list hold a unit by its name: a name changed in 单位 alone would leave them
// under a unit that no longer exists, counted nowhere. The confirm finds the units whose row now holds
// another name, counts the rows that name each, and carries the new names through every such table in one
// transaction; nothing here asks or shows anything.

#include "platform/ado/Recordset.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <vector>

namespace ado {
class Connection;
}

namespace setup {

struct UnitRow;

struct UnitRename {
    QString from; // the name the rows hold
    QString to;   // the unit's name now

    bool operator==(const UnitRename&) const = default;
};

// The units renamed among the rows of 单位 the confirm read: row i's bookmark `rows[i]`, its name, cleaned,
// `names[i]`. A row renames its unit when `known` (the names as the meet's rows name them, by row) holds
// another, non-empty name for it once cleaned; a row not known (a unit added since) renames nothing.
// In row order.
std::vector<UnitRename> unitRenames(const QHash<ado::Bookmark, QString>& known,
                                    const std::vector<ado::Bookmark>& rows, const QStringList& names);

// The tables with a column that names a unit: 运动员, 名单, 预备进程, 后续进程, 比赛进程 and 赛次汇总.
QStringList unitNamingTables();

// The rows naming one renamed unit: how many in each table that has any, in the order of
// unitNamingTables.
struct RowsNamingUnit {
    UnitRename rename;
    std::vector<std::pair<QString, int>> tables;
    int total = 0;
};

// For each rename, the stored rows whose unit (an entry's, a pupil's, one of a heat's eight lanes, a row of
// the round table) is its old name exactly. Read on `connection`; a refused read: vb::Error 3000.
std::vector<RowsNamingUnit> rowsNamingRenamedUnits(const ado::Connection& connection,
                                                   const std::vector<UnitRename>& renames);

// No to the question: each renamed unit among the confirm's rows (their names unique) gets its old name
// back, a swap of two names too.
void giveUnitNamesBack(std::vector<UnitRow>& rows, const std::vector<UnitRename>& renames);

// The question before the rows follow their units: each rename with its rows table by table, the count of
// all, and what No does.
QString unitRenameQuestion(const std::vector<RowsNamingUnit>& found);
// What the confirm tells after No: the units that got their names back.
QString unitNamesRestoredMessage(const std::vector<UnitRename>& renames);
// The confirm's words when the carrying was refused: the database's reason.
QString unitRenameFailedMessage(const QString& reason);

// Writes each rename's new name over its old one in every cell of those tables that holds the old name,
// all in one transaction on `connection` (a swap of two names too: a cell takes the new name of the name it
// held, read before anything is written). Answers the rows written. A refusal: vb::Error 3000, nothing
// written.
int carryUnitRenames(const ado::Connection& connection, const std::vector<UnitRename>& renames);

} // namespace setup
