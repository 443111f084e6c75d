#pragma once

// The medal tally: for every unit and group of the meet lists, the medals its entries won in each event,
// the row's subtotal and the unit's total. Rows 1 + groups × units, columns events + 5: 单位, 分组, one
// column per event, 小计, 总计 (the same on every row of the unit) and an unheaded last column.

#include "honours/HonoursTables.h"
#include "platform/ado/RowReader.h"

namespace meet {
struct MeetLists;
}

namespace honours {

struct MedalCount {
    int gold = 0;
    int silver = 0;
    int bronze = 0;

    MedalCount& operator+=(const MedalCount& o) {
        gold += o.gold;
        silver += o.silver;
        bronze += o.bronze;
        return *this;
    }
};

// What one 奖牌 text counts: one gold for "金", one silver for "银", one bronze for "铜", each apart.
MedalCount medalsOf(const QString& medal);
// An event cell: "2金1铜", "1银", "" for none.
QString medalCellText(const MedalCount& c);
// A subtotal or total: every part, zeros included, "0金0银0铜".
QString medalSumText(const MedalCount& c);

// What the tally reads of the stored 运动员, and no more: 单位, 组码, 项目码 and 奖牌 of every entry, for the
// window to read through and hand to medalTally.
QString medalTallySource();

// The tally of the committed entries, the stored 运动员 read through (whole, or medalTallySource's columns).
// An entry counts where its 单位, 组码 and 项目码 equal a unit, group and event of the lists (trimmed), so
// sub-entries and entries of units not listed count nowhere. Answers the refusal message, or "" with `rows`
// filled.
QString medalTally(const meet::MeetLists& lists, ado::RowReader entries, TextRows& rows);

} // namespace honours
