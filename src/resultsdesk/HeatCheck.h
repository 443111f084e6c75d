#pragma once

// The check of one heat row of the results table before its results are scored: the heading, the places
// of the named lanes, the number of athletes, places that contradict the results, race results below one
// second (a likely slip), lanes only partly filled (a relay's lane needs only its team's unit) and lane
// athletes the entries do not support. It reads only and corrects nothing; what it finds goes to the user
// through the asking, and a No to any of its questions ends the check there.

#include "meet/EntryRow.h"
#include "platform/ado/Recordset.h"

#include <QHash>
#include <QList>
#include <QString>

#include <functional>
#include <span>
#include <utility>
#include <vector>

namespace meet {
struct MeetLists;
class StoredTables;
} // namespace meet

namespace ui {
class Asking;
}

namespace resultsdesk {

// Checks the current row of `heats` (a recordset on 比赛进程, read by position) against `athletes`, a
// snapshot of 运动员 (its view); its places are judged in the order of its event (meet::resultOrder), and
// each named lane's entry is the one the one door to whose a lane is gives it (meet::laneOwnership): a lane
// that fits no entry of the heat's event and group is "not in the entries", a lane that fits several, or
// whose entry another lane of the heat fits too, is named as every walk names it, and of the entry a lane
// belongs to the unit and code the lane holds are asked for. A lane of a combined event's sub-event needs a
// total entry of its own too: the one the door gives it among the combined event's entries. What a lane's
// entries say is asked in one question, naming its heat and lane. True when the check went through lane 8;
// false when it ended early (an incomplete heading, or No to a question).
bool checkHeat(const meet::MeetLists& lists, const ado::Recordset& heats, const ado::Recordset& athletes,
               ui::Asking& asking);

// 校核选定的小组: the one heat selected (its bookmark in `selected`) is made current and checked against the
// entries as stored, read through `tables`; "校核完成！" when the check went through. Not exactly one
// selected row: "须一次选定一个小组进行校核！".
void checkSelectedHeat(const meet::MeetLists& lists, meet::StoredTables& tables, ado::Recordset& heats,
                       const QList<ado::Bookmark>& selected, ui::Asking& asking);

// 校核所有决赛小组: every row of `heats` in its order; a final (属性 "决赛" after trimming) is checked
// against the entries as stored, and every row whose event and group (as stored) have more than one final in
// the table as stored when the walk began is reported; both read through `tables`, whose read of 比赛进程
// stores the row being edited first. A check that ends early ends only its heat; `checkEndedEarly` then
// runs (the window's pointer goes back to normal). Ends with "校核完成！" and `heats` past its last row.
void checkFinals(const meet::MeetLists& lists, meet::StoredTables& tables, ado::Recordset& heats,
                 ui::Asking& asking, const std::function<void()>& checkEndedEarly);

} // namespace resultsdesk
