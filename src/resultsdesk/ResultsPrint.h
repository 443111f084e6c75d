#pragma once

// The printed heats of the results table: each heat's box with its names, units and codes and, when asked
// for, its results and places, and a note under it (the heat's average or total result, or the user's
// own words).

#include "checkin/PrintGrid.h"
#include "platform/vb/Variant.h"

#include <QString>

#include <vector>

namespace meet {
struct MeetLists;
}

namespace resultsdesk {

// The note input asked once per print; its default prints each heat's average.
inline const QString averageNote = QStringLiteral("平均成绩");
inline const QString totalNote = QStringLiteral("总成绩");

// The cells of one row of 比赛进程 (its 44 values by position): trimmed texts; with results, each result
// in its shortest form and each place, a result of zero (or no number) and a place "0" blank.
checkin::PrintGrid resultsPrintGrid(const std::vector<vb::Variant>& heat, bool withResults,
                                    const meet::MeetLists& lists);

// The note under a heat's box. The inputs 平均成绩 and 总成绩 give, with results, "本小组平均成绩为:" and
// the average of the printed results, or "本小组总成绩为:" and their total (summed exactly, written with at
// most seven significant digits, a blank before), and nothing without results; any other input is the note.
QString heatNote(const checkin::PrintGrid& grid, const QString& noteInput, bool withResults);

} // namespace resultsdesk
