#pragma once

// The check of one heat row of the results table before its results are scored: the heading, the places
// of the named lanes, the number of athletes, places that contradict the results, race results below one
// second (a likely slip), lanes only partly filled (a relay's lane needs only its team's unit) and lane
// athletes the entries do not support. It reads only and corrects nothing; what it finds goes to the user
// through the asking, and a No to any of its questions ends the check there.

#include "platform/ado/Recordset.h"

#include <QList>

#include <functional>

namespace meet {
struct MeetLists;
}

namespace ui {
class Asking;
}

namespace resultsdesk {

// Checks the current row of `heats` (a recordset on 比赛进程, read by position) against `athletes`, a
// snapshot of 运动员 (its view); its places are judged in the order of its event (meet::resultOrder), and
// each named lane's entry is the one the one door to whose a lane is gives it (meet::laneOwnership): a lane
// that fits no entry of the heat's event and group is "not in the entries", a lane that fits several, or
// whose entry another lane of the heat fits too, is named as every walk names it, and of the entry a lane
// belongs to the unit and code the lane holds are asked for. True when the check went through lane 8; false
// when it ended early (an incomplete heading, or No to a question).
bool checkHeat(const meet::MeetLists& lists, const ado::Recordset& heats, const ado::Recordset& athletes,
               ui::Asking& asking);

// 校核选定的小组: the one heat selected (its bookmark in `selected`) is made current and checked against a
// fresh snapshot of the stored entries; "校核完成！" when the check went through. Not exactly one selected
// row: "须一次选定一个小组进行校核！".
void checkSelectedHeat(const meet::MeetLists& lists, ado::Recordset& heats,
                       const QList<ado::Bookmark>& selected, ui::Asking& asking);

// 校核所有决赛小组: every row of `heats` in its order; a final (属性 "决赛" after trimming) is checked, and
// every row whose event and group (as stored) have more than one final in the table as it stood when the
// walk began (the row being edited stored first, meet::storeEditedHeatRow) is reported. A check that ends
// early ends only its heat; `checkEndedEarly` then runs (the window's pointer goes back to normal). Ends
// with "校核完成！" and `heats` past its last row.
void checkFinals(const meet::MeetLists& lists, ado::Recordset& heats, ui::Asking& asking,
                 const std::function<void()>& checkEndedEarly);

} // namespace resultsdesk
