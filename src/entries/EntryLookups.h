#pragma once

// The lookups other windows make in the entries and the units: an athlete's ID by name, a unit by ID and
// a unit's two-digit code by name. They search the shared recordset from its first row in its present
// order, compare values as data (a quote in a name is an ordinary character) and leave the recordset on
// the row found, or past its last row when nothing matched.

#include <QHash>
#include <QString>
#include <QStringList>

namespace ado {
class Recordset;
}

namespace entries {

// The trimmed ID of the first row with this 姓名; "0" when none (also for a row without an ID).
QString nameToId(ado::Recordset& athletes, const QString& name);
// The trimmed 单位 of the first row with this ID; "" when none.
QString idToUnit(ado::Recordset& athletes, const QString& id);
// The results desk's lookups: the trimmed 姓名 of the first row with this ID, and the trimmed ID of the
// first row with this 姓名; "" when none.
QString spIDtoName(ado::Recordset& athletes, const QString& id);
QString spNameToID(ado::Recordset& athletes, const QString& name);
// The 代号 of the first unit with this 单位名称, as stored; "0" when none or when the unit has no code.
QString unitCode(ado::Recordset& units, const QString& unitName);
// Every unit's code by its name as stored and by its trimmed name, the first row of a name winning, read
// in one pass without moving the recordset; a unit without a code is left out. What numbering looks
// codes up in.
QHash<QString, QString> unitCodes(const ado::Recordset& units);

// The 1-based position of a unit among the unit picker's items as two digits ("03", "12"), "00" when absent.
QString unitHao(const QStringList& pickerItems, const QString& unitName);
// "M" for exactly "男", else "F".
QString mfHao(const QString& sex);

} // namespace entries
