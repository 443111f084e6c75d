#pragma once

// The entry checks of the entries window. Each walks the shared entries recordset and talks to the user
// through the asking it is handed: every finding is a Yes/No question, No stops the walk at once with the
// recordset (and so the grid) on the row concerned; a complete walk ends with its closing message. The unit,
// event and group checks clean the column they test and write it back (pending in the batch).
//
// Each returns true when its walk reached the end, false when it stopped or found nothing to walk.

#include <QString>

namespace ado {
class Recordset;
}
namespace ui {
class Asking;
}
namespace meet {
struct MeetLists;
}

namespace entries {

// Rows of one name agree in sex, unit, group and ID and do not repeat the event of the name's first row.
// Names are compared as meet::personName reads them, and each row's 姓名 is written back so read. A relay's
// entries, teams standing under their unit's name, are left out.
bool checkSameNames(ado::Recordset& athletes, ui::Asking& asking);
// No 姓名 that reads as none (empty, blanks or invisible characters only).
bool checkEmptyNames(ado::Recordset& athletes, ui::Asking& asking);

enum class ListColumn { Unit, Event, Group };
// 单位 in UnitList, 项目码 in EventList (sub-entries pass), 组码 in GroupList; the group check also asks
// about every row whose 性别 contradicts the sex its 组码 says (meet::contradictsGroup).
bool checkAgainstList(ado::Recordset& athletes, ListColumn which, const meet::MeetLists& lists,
                      ui::Asking& asking);
// The cleaning of the list checks: line feeds, carriage returns, no-break spaces and blanks removed.
QString cleanForListCheck(const QString& s);

// One ID does not carry two names (compared as meet::personName reads them). Rows without an ID are passed
// over.
bool checkIdNames(ado::Recordset& athletes, ui::Asking& asking);

// The prompt of the team-event check, listing the events.
QString teamEventPrompt(const meet::MeetLists& lists);
// Entries of one team event carry the unit's name as 姓名. `answer` is the reply to the event list.
bool checkTeamEvent(ado::Recordset& athletes, const meet::MeetLists& lists, const QString& answer,
                    ui::Asking& asking);

} // namespace entries
