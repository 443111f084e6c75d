#pragma once

// Automatic numbering: every athlete gets the ID made of his unit's two-digit code and a serial within
// the unit. Rule 1: three digits, the unit's men the odd serials, its women the even ones; rule 2: two
// digits, one series for the whole unit. An athlete is the rows of one 单位, one 姓名 as meet::personName
// reads it (as every road that takes a name in reads it) and one sex: a boy and a girl of one name are two
// pupils with two codes. A row whose sex is neither 男 nor 女 is the pupil's of its name whose rows say one;
// when the unit has a boy and a girl of that name, it is nobody's and is named. The cleaned units, names as
// read (and sexes under rule 1) and the new IDs are pending edits of the batch. Two rows of one pupil and
// group in one event are two pupils whom numbering would give one code: while any such pair stands,
// numbering numbers nobody and names them.

#include <QHash>
#include <QString>
#include <QStringList>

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

// Two pupils of one name that numbering cannot tell apart: two rows or more of one pupil (unit and sex
// cleaned as numbering cleans them, the name as read) and one group in one event (codes trimmed). Each
// pupil and event once, in the order of unit, name, sex and event; rows without a unit, a name or an event
// are left out. `sex` is "男", "女", or empty for a pupil whose rows say neither.
struct NamesakesInOneEvent {
    QString unit, name, sex, event;
    // The other events entered under the name in that unit and of that sex, each once, in text order: one
    // of the two renamed in this event only would keep the other's name, and code, in those.
    QStringList otherEvents;
};
std::vector<NamesakesInOneEvent> namesakesInOneEvent(const ado::Recordset& athletes);

// First, while namesakesInOneEvent finds any, tells them with their other events, asks for every entry of
// one of each two to be renamed, and writes nothing (the sort stays). Else sorts by "单位,姓名" and numbers
// every row, the serials in that order. `codes` are the units' codes by unit name (unitCodes()). A unit
// missing there, or with code "0" or blank, stops numbering with the message that names it; the rows
// numbered before keep their new IDs.
NumberingEnd numberAthletes(ado::Recordset& athletes, NumberingRule rule,
                            const QHash<QString, QString>& codes, ui::Asking& asking);

// Numbering's cleaning of a unit and a sex: blanks at both ends trimmed, line feeds and carriage returns
// removed. Names are read by meet::personName instead.
QString cleanForNumbering(const QString& s);

// The same-name repair: sorts by "姓名,项目码" and gives every row of one 姓名, as meet::personName reads
// it, the ID of the name's row whose event code sorts first. Stops with its message at the first row
// without a name (or one that reads as none) or an ID, the rows before it repaired. Returns false then.
bool repairSameNameIds(ado::Recordset& athletes, ui::Asking& asking);

} // namespace entries
