#pragma once

// The lookups the results desk and numbering make in the entries and the units: an athlete's unit and
// name by ID, and every unit's code by name. The athlete lookups search the shared recordset from its
// first row in its present order, compare values as data (a quote is an ordinary character) and
// leave the recordset on the row found, or past its last row when nothing matched.

#include <QHash>
#include <QString>

namespace ado {
class Recordset;
}

namespace entries {

// The trimmed 单位 of the first row with this ID; "" when none.
QString idToUnit(ado::Recordset& athletes, const QString& id);
// The trimmed 姓名 of the first row with this ID; "" when none.
QString spIDtoName(ado::Recordset& athletes, const QString& id);
// Every unit's code by its name as stored and by its trimmed name, the first row of a name winning, read
// in one pass without moving the recordset; a unit without a code is left out. What numbering looks
// codes up in.
QHash<QString, QString> unitCodes(const ado::Recordset& units);

} // namespace entries
