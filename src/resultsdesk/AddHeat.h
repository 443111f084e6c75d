#pragma once

// The parts of 添加到统计表 that decide and write, beside the main window: the checks of the panel in the
// order the user meets them, the one-final rule, the search for the heat number and the store of the
// panel into 比赛进程. The window asks its questions between them and runs the points conversion of a
// sub-event heat before the store checks.

#include "meet/EditedHeatRow.h"
#include "resultsdesk/HeatPanel.h"

#include <QString>
#include <QStringList>

namespace meet {
struct MeetLists;
}

namespace ado {
class Recordset;
}
namespace vb {
class Error;
}

namespace resultsdesk {

// The panel's heading, before the confirmation: the first of "属性栏不能为空！", "分组不能为空！" and
// "项目不能为空！" that applies (each box trimmed), or "" when the heading is complete.
QString headingRefusal(const HeatPanel& panel);

// The one-final rule: a heat whose round is "决赛" is refused when a final row of the same event and group
// (each trimmed, compared as a pair) is in the table, even its own row. The message keeps the joined text.
QString secondFinalRefusal(const ado::Recordset& heats, const HeatPanel& panel);

// The view row of the first row whose trimmed 小组序号 is the panel's trimmed heat number; -1 when none.
int rowOfHeatNumber(const ado::Recordset& heats, const HeatPanel& panel);

// The question before the panel's heat overwrites the view row `target` of its heat number. Over a row of
// the same event, group and round it is the usual "统计表中已有相同序号的记录，用新值覆盖它吗？"; over a row
// of another heat it names that row's event, group and round, then the panel's, and says that nothing of
// the stored heat is kept.
QString overwriteQuestion(const ado::Recordset& heats, const HeatPanel& panel, int target);

// How the panel's heat goes into the table, worked out once the row is known, for the check of typed places
// and the store alike.
struct HeatWrite {
    int target = -1; // the view row written over; -1: a new row at the end
    // How the panel's empty result boxes write over the target: a row of the same event, group and round
    // keeps its stored results there, a row of another heat is emptied; a new row stays Null.
    EmptyResultBox emptyBox = EmptyResultBox::KeepsStored;
    QStringList results; // the results the row holds once written, lane by lane
};

// The write of the panel over the view row `target` (-1: a new row). In an empty table the panel's empty
// results become "0" first (zeroEmptyResults), as they are written.
HeatWrite heatWriteOver(const ado::Recordset& heats, HeatPanel& panel, int target);

// The question before a heat is stored with a result in a lane that names no athlete: no name and no code
// (a relay's lane, whose unit names its team, no unit either), so that the result would belong to nobody.
// It names each such lane with its result and asks whether to store the heat all the same; "" when every
// lane with a result (meet::isMissingResult) names its athlete.
QString athletelessResultsQuestion(const HeatPanel& panel);

// After the confirmation: the one-final rule, then "序号为空，不能添加！" for an empty heat number; "" when
// the heat may be stored.
QString storeRefusal(const ado::Recordset& heats, const HeatPanel& panel);

// Where the places typed into the panel contradict the results the row would hold once written, in the
// order of the panel's event (placeContradictions): the findings 校核 gives once the heat is stored. None
// when no place is typed (the store computes them) and for a sub-event heat, whose place boxes hold points.
QStringList typedPlaceContradictions(const meet::MeetLists& lists, const HeatPanel& panel,
                                     const HeatWrite& write);

// The question before a heat with such places is stored as typed: the findings, then whether to store.
QString typedPlacesQuestion(const HeatPanel& panel, const QStringList& findings);

// Writes the panel as `write` says and stores it; the written row is current. Over a stored row an empty
// result box keeps or empties its result as the write's emptyBox says. A heat with results and without
// places (every place box blank or "0") gets the places a received heat gets, in its event's order
// (meet::resultOrder), from the results the row holds once written; the boxes keep what the user typed. A
// refused value or store takes back the whole edit or the new row and answers what heatRowRefusal says;
// "" when stored.
QString storeHeat(const meet::MeetLists& lists, ado::Recordset& heats, const HeatPanel& panel,
                  const HeatWrite& write);
// The same over the view row `target` (-1: a new row), its write worked out first (heatWriteOver).
QString storeHeat(const meet::MeetLists& lists, ado::Recordset& heats, HeatPanel& panel, int target);

// The words for a row of the results table the database refused to store (meet/EditedHeatRow.h).
using meet::refusedHeatRowMessage;

// What the user is told when `what` ("第 3 小组的成绩") could not be stored: a refusal of the database (a
// view-only program, a full disk, a heat number the table holds) names the database's reason, as every
// refused write does; any other failure is a heat whose data is malformed, "数据格式出错,请检查后重做!"
// with the failure's words.
QString heatRowRefusal(const QString& what, const vb::Error& failure);

} // namespace resultsdesk
