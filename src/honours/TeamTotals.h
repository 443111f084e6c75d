#pragma once

// The team totals: for every unit and group of the meet lists the sum of 总分 of its entries per event,
// the row's subtotal, the unit's total on every row of its block and the unit's place by that total.
// Rows 1 + groups × units, columns events + 5: 单位, 分组, the events, 小计, 总计 and the place column,
// which the team-totals sheet heads "名次".

#include "honours/HonoursTables.h"

struct MeetLists;

namespace honours {

// The committed totals. A cell holds its sum as a number text, empty for 0; 小计 and 总计 always a number
// ("0" included); the place column the unit's dense rank by 总计, largest first, empty for a total of 0.
// An entry counts where its 单位, 组码 and 项目码 equal a unit, group and event of the lists (trimmed);
// a Null 总分 counts nothing. Answers the refusal message, or "" with `rows` filled.
QString compileTeamTotals(const MeetLists& lists, TextRows& rows);

} // namespace honours
