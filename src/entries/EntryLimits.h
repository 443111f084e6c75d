#pragma once

// The entry limits of the meet's rules, tested over the shared entries recordset: entries per unit,
// event and group; events per athlete; and whether an athlete of a combined event enters anything else.
// Every athlete or group over a limit is a Yes/No question; No stops with the recordset on that row.

#include <QString>

namespace ado {
class Recordset;
}
namespace ui {
class Asking;
}

namespace entries {

enum class LimitCheckEnd {
    Refused,   // the limit was refused, or the user declined to start
    Stopped,   // a question was answered No
    Completed, // the walk reached the end and the closing message was shown
};

// A limit typed into a box: the trimmed text read as a number, rounded to a whole number.
long long limitOf(const QString& text);

// Relays ("*") and combined sub-entries ("%") do not count towards an athlete's events.
bool countsForAthlete(const QString& eventCode);

// Tab "单位": at most `limitText` entries per event, group and unit (key compared column by column).
LimitCheckEnd checkUnitQuota(ado::Recordset& athletes, const QString& limitText, ui::Asking& asking);
// Tab "个人": at most `limitText` events per athlete. Athletes are told apart as pupils (meet::pupilsOf:
// unit, name as read, sex), here and on tab "全能"; a row that is nobody's (no name, or either of a boy and a
// girl of its name) counts for nobody, and both tabs name such rows with their reasons in the closing.
LimitCheckEnd checkEventsPerAthlete(ado::Recordset& athletes, const QString& limitText, ui::Asking& asking);
// Tab "全能", answer "否": an athlete of a combined event enters nothing else.
LimitCheckEnd checkCombinedAlone(ado::Recordset& athletes, ui::Asking& asking);

} // namespace entries
