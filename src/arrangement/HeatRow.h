#pragma once

// The plain data of an arrangement: the entries it reads and the first-round heats it makes, before any of
// them touches a recordset. A cell is either Null (std::nullopt) or a text: the balancing tells a lane that
// was never written (Null) from one it cleared (the empty text), so the difference is kept everywhere.

#include "db/TableHeatRows.h"
#include "meet/EntryRow.h"

#include <QString>

#include <array>
#include <optional>

namespace arrangement {

using meet::Cell;
using meet::hasText;
using meet::textOf;

// 属性 of every first-round heat.
inline const QString firstRound = QStringLiteral("初赛");

// One row of 运动员 as every walk over the entries reads it.
using meet::EntryRow;

// The three cells of one lane, which always move together.
struct Lane {
    Cell name;
    Cell unit;
    Cell code;
};

// One heat of 预备进程 or 后续进程. The 40 cells 姓名1 … 名次8 are kept as one array: lane L of a lane heat
// is name(L), unit(L), code(L), result(L), place(L); slot s of a special heat is slot(s). The arrangement
// leaves results and places Null; only later-round heats carry them.
struct HeatRow {
    // Null only when a user emptied it in the grid: such a row takes part in no lane draw.
    Cell heatNumber; // 小组序号
    QString event;   // 项目码
    QString group;   // 组码
    QString round;   // 属性
    std::array<Cell, db::heatrow::pos::count - 4> cells{};

    // Positions as in the table, less the four heat columns: lane L (1..8), slot s (1..24).
    static constexpr int nameIndex(int lane) { return db::heatrow::pos::name(lane) - 4; }
    static constexpr int unitIndex(int lane) { return db::heatrow::pos::unit(lane) - 4; }
    static constexpr int codeIndex(int lane) { return db::heatrow::pos::code(lane) - 4; }
    static constexpr int resultIndex(int lane) { return db::heatrow::pos::result(lane) - 4; }
    static constexpr int placeIndex(int lane) { return db::heatrow::pos::place(lane) - 4; }
    static constexpr int slotIndex(int slot) { return db::heatrow::pos::slot(slot) - 4; }

    Cell& name(int lane) { return cells[static_cast<size_t>(nameIndex(lane))]; }
    Cell& unit(int lane) { return cells[static_cast<size_t>(unitIndex(lane))]; }
    Cell& code(int lane) { return cells[static_cast<size_t>(codeIndex(lane))]; }
    Cell& result(int lane) { return cells[static_cast<size_t>(resultIndex(lane))]; }
    Cell& place(int lane) { return cells[static_cast<size_t>(placeIndex(lane))]; }
    Cell& slot(int s) { return cells[static_cast<size_t>(slotIndex(s))]; }
    const Cell& name(int lane) const { return cells[static_cast<size_t>(nameIndex(lane))]; }
    const Cell& unit(int lane) const { return cells[static_cast<size_t>(unitIndex(lane))]; }
    const Cell& code(int lane) const { return cells[static_cast<size_t>(codeIndex(lane))]; }
    const Cell& result(int lane) const { return cells[static_cast<size_t>(resultIndex(lane))]; }
    const Cell& place(int lane) const { return cells[static_cast<size_t>(placeIndex(lane))]; }
    const Cell& slot(int s) const { return cells[static_cast<size_t>(slotIndex(s))]; }
    // The cell at a table position from 4 (姓名1) to 43 (名次8).
    Cell& at(int position) { return cells[static_cast<size_t>(position - 4)]; }
    const Cell& at(int position) const { return cells[static_cast<size_t>(position - 4)]; }

    // A special heat is marked by the capital letters "SP" anywhere in its number ("012SP"); "005sp" is a
    // lane heat. Every reader of the heat tables uses this one test.
    bool isSpecial() const;

    Lane lane(int l) const { return {name(l), unit(l), code(l)}; }
    void setLane(int l, const Lane& v) {
        name(l) = v.name;
        unit(l) = v.unit;
        code(l) = v.code;
    }
    // A cleared lane holds the empty text in its three cells, never Null.
    void clearLane(int l) { setLane(l, {QString(), QString(), QString()}); }

    // The heat's event-group: its trimmed event and group codes, compared as a pair.
    struct Key {
        QString event;
        QString group;
        friend bool operator==(const Key&, const Key&) = default;
    };
    Key key() const;
};

} // namespace arrangement
