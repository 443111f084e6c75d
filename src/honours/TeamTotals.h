#pragma once

// The team totals: for every unit and group of the meet lists the sum of 总分 of its entries per event,
// the row's subtotal and the unit's total on every row of its block. Rows 1 + groups × units, columns
// events + 5: 单位, 分组, the events, 小计, 总计 and the place column, which the team-totals sheet heads
// "名次" and "按总分排名次" fills.

#include "honours/HonoursTables.h"

namespace meet {
struct MeetLists;
}

namespace honours {

// What the totals read of the stored 运动员, and no more: 单位, 组码, 项目码 and 总分 of every entry, for
// the window to open as stored and hand to compileTeamTotals.
QString teamTotalsSource();

// The committed totals, read from `entries`, the stored 运动员 (whole, or teamTotalsSource's columns). A cell
// holds its sum as a number text, empty for 0; 小计 and 总计 always a number
// ("0" included); the place column empty, so no place outlives the totals it was given for.
// An entry counts where its 单位, 组码 and 项目码 equal a unit, group and event of the lists (trimmed);
// a Null 总分 counts nothing. Answers the refusal message, or "" with `rows` filled.
QString compileTeamTotals(const meet::MeetLists& lists, const ado::Recordset& entries, TextRows& rows);

// The place of each unit by its total (texts in unit order): one more than the units with a larger total,
// equal totals sharing a place (1, 1, 3); empty for a total of 0.
std::vector<QString> unitRanks(const QStringList& totals);

} // namespace honours
