#pragma once

// Automatic numbering: every athlete gets the ID made of his unit's two-digit code and a serial within
// the unit. Rule 1: three digits, the unit's men the odd serials, its women the even ones; rule 2: two
// digits, one series for the whole unit. An athlete is the rows of one 单位 and one 姓名. The cleaned
// names, units (and sexes under rule 1) and the new IDs are pending edits of the batch. Two rows of one
// unit, name, sex and group in one event are two pupils, whom numbering by unit and name would give one
// code: while any such pair stands, numbering numbers nobody and names them.

#include <QHash>
#include <QString>

#include <vector>

namespace ado {
class Recordset;
}
namespace ui {
class Asking;
}

namespace entries {

enum class NumberingRule { OddEvenThreeDigits = 1, SharedTwoDigits = 2 };

// What numbering does besides writing: the messages of a refused row and the stops go through the asking
// it is handed.
enum class NumberingEnd { Completed, StoppedForUnitCode, StoppedForNamesakes };

// Two pupils of one name that numbering cannot tell apart: two rows or more of one unit, name, sex and
// group in one event (unit, name and sex cleaned as numbering cleans them, the codes trimmed). Each unit,
// name and event once, in that order; rows without a unit, a name or an event are left out.
struct NamesakesInOneEvent {
    QString unit, name, event;
};
std::vector<NamesakesInOneEvent> namesakesInOneEvent(const ado::Recordset& athletes);

// First, while namesakesInOneEvent finds any, tells them and asks for them to be told apart, and writes
// nothing (the sort stays). Else sorts by "单位,姓名" and numbers every row. `codes` are the units' codes by
// unit name (unitCodes()). A unit missing there, or with code "0" or blank, stops numbering with the message
// that names it; the rows numbered before keep their new IDs.
NumberingEnd numberAthletes(ado::Recordset& athletes, NumberingRule rule,
                            const QHash<QString, QString>& codes, ui::Asking& asking);

// Text cleaning of numbering: blanks at both ends trimmed, line feeds and carriage returns removed.
QString cleanForNumbering(const QString& s);

// The same-name repair: sorts by "姓名,项目码" and gives every row of one trimmed 姓名 the ID of the
// name's first row. Stops with its message at the first row without a name or an ID. Returns false then.
bool repairSameNameIds(ado::Recordset& athletes, ui::Asking& asking);

} // namespace entries
