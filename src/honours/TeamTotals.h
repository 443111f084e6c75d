#pragma once

// The team totals: for every unit and group of the meet lists the sum of 总分 of its entries per event,
// the row's subtotal and the unit's total on every row of its block. Rows 1 + groups × units, columns
// events + 5: 单位, 分组, the events, 小计, 总计 and 名次, the place column "按总分排名次" fills.

#include "honours/HonoursTables.h"
#include "meet/MeetLists.h"
#include "platform/ado/RowReader.h"

#include <array>

namespace honours {

// What the totals read of the stored 运动员, and no more: 单位, 组码, 项目码 and 总分 of every entry, and
// 名次 and 得分 for the units' places, for the window to open as stored and hand to compileTeamTotals.
QString teamTotalsSource();

// What a unit's rank goes by, kept from a compilation: its name as the lists hold it (trimmed), its total,
// and how many of its scored entries took each place (index 0 the first places). A scored entry is one
// counted in the totals whose 名次 is a place that took points (得分 above 0): a final's or a combined
// event's, never a sub-entry's.
struct UnitStanding {
    QString unit;
    double total = 0;
    std::array<int, meet::maxScoringPlaces> placesTaken{};
};

// The committed totals, read through from `entries`, the stored 运动员 (whole, or teamTotalsSource's
// columns). A cell holds its sum (meet::PointsSum, written by meet::pointsText), empty for 0; 小计 and 总计
// always a number ("0" included); the place column headed "名次" and empty, so no place outlives the totals
// it was given for.
// `units` gets each unit's standing, in unit order.
// An entry counts where its 单位, 组码 and 项目码 equal a unit, group and event of the lists (trimmed);
// a Null 总分 counts nothing. The points of an entry whose 单位 is no unit of the lists count in no row:
// `unlisted` names those units with their entries and points (unlistedUnitsMessage), "" when there are
// none. Answers the refusal message, or "" with `rows`, `units` and `unlisted` filled.
QString compileTeamTotals(const meet::MeetLists& lists, ado::RowReader entries, TextRows& rows,
                          std::vector<UnitStanding>& units, QString& unlisted);

// The points no row of the totals holds: a unit of entries that the unit list does not hold, how many of
// its entries have points (a 总分 other than 0) and their sum.
struct UnlistedUnit {
    QString unit; // as the entries hold it
    int entries = 0;
    double points = 0;
};

// What the window tells after a compilation that left such points out, unit by unit in the order the
// entries first name them; "" for none.
QString unlistedUnitsMessage(const std::vector<UnlistedUnit>& units);

// The units' places by their totals, and what the window says of the equal totals it met.
struct UnitRanks {
    std::vector<QString> places; // in unit order; empty for a total of 0
    QString ties;                // "" when no two units have the same total
};

// The place of each unit (standings in unit order): one more than the units ahead of it. Equal totals go
// by more first places, then more second places, and so on down the scoring places; units equal in all of
// them share a place (1, 1, 3). `ties` names every equal total and what decided it.
UnitRanks unitRanks(const std::vector<UnitStanding>& units);

} // namespace honours
