#pragma once

// Automatic numbering: every athlete gets the ID made of his unit's two-digit code and a serial within
// the unit. Rule 1: three digits, the unit's men the odd serials, its women the even ones; rule 2: two
// digits, one series for the whole unit. An athlete is a pupil as meet::pupilsOf tells them apart (one
// 单位, one 姓名 as read, one sex): a boy and a girl of one name are two pupils with two codes. A row
// numbering cannot number (a unit or a name that reads as none, a unit that differs from one of the units
// table only by blanks or characters nobody sees, a sex that may be either of a boy and a girl of its name,
// or, under rule 1, a pupil none of whose rows says 男 or 女) keeps its ID, which no pupil is given (the
// IDs compared as names are read), and is named with its reason after the walk. The cleaned units, names as
// read (and sexes under rule 1) and the new IDs are pending edits of the batch. Two rows of one pupil and
// group in one event are two pupils whom numbering would give one code: while any such pair stands, numbering
// numbers nobody and names them.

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
// every row, the serials in that order, passing over the codes the rows it does not number keep. `codes`
// are the units' codes by unit name (unitCodes()). A unit missing there (not one of its units written with
// odd blanks), or with code "0" or blank, stops numbering with the message that names it; the rows numbered
// before keep their new IDs.
NumberingEnd numberAthletes(ado::Recordset& athletes, NumberingRule rule,
                            const QHash<QString, QString>& codes, ui::Asking& asking);

// The same-name repair: sorts by "姓名,项目码" and gives every row of one pupil (meet::pupilsOf: one unit,
// one name as read, one sex) the ID of his row whose event code sorts first. Pupils of one name in two
// units or of two sexes keep their own IDs and are named after the walk (a relay's teams, under their
// class's name, are no namesakes), as are the rows that may be either of a boy and a girl, which it leaves
// as they are. Stops with its message at the first row without a name or an ID (or one that reads as
// none), the rows before it repaired. Returns false then.
bool repairSameNameIds(ado::Recordset& athletes, ui::Asking& asking);

// The question the same-name repair asks before it starts.
inline const QString repairSameNameQuestion = QStringLiteral(
    "将对报名表进行检查：同一单位、同一姓名、同一性别的各条报名是同一名运动员，其编码将改为同一编码"
    "（项目码排在最前的那条报名的编码）；单位或性别不同的同名运动员是不同的人，各自保留编码，检查后列出。"
    "继续?");

} // namespace entries
