#pragma once

// Tables 预备进程 (first-round heats) and 后续进程 (later-round heats) of the check-in desk: the same 44
// text columns, no key. After the four heat columns come five blocks of eight lanes in the order names,
// units, codes, results, places. This is NOT the order of 比赛进程 (db/TableHeats.h): never address one
// table with the other's positions.
//
// A lane heat puts lane L in the L-th column of each block. A special heat (no lanes) uses the 24 columns
// 姓名1 … 编码8 as one list of athlete IDs: slot s (1..24) is position slot(s).

#include "db/Column.h"

#include <QString>

namespace db::heatrow {

inline const QString firstRoundTable = QStringLiteral("预备进程");
inline const QString laterRoundsTable = QStringLiteral("后续进程");

constexpr int laneCount = 8;
constexpr int slotCount = 24;

namespace col {
inline const QString heatNumber = QStringLiteral("小组序号");
inline const QString event = QStringLiteral("项目码");
inline const QString group = QStringLiteral("组码");
inline const QString round = QStringLiteral("属性");
// Lane columns, lane 1..8: 姓名1, 单位1, 编码1, 成绩1, 名次1 …
inline QString name(int lane) {
    return QStringLiteral("姓名") + QString::number(lane);
}
inline QString unit(int lane) {
    return QStringLiteral("单位") + QString::number(lane);
}
inline QString code(int lane) {
    return QStringLiteral("编码") + QString::number(lane);
}
inline QString result(int lane) {
    return QStringLiteral("成绩") + QString::number(lane);
}
inline QString place(int lane) {
    return QStringLiteral("名次") + QString::number(lane);
}
} // namespace col

namespace pos {
constexpr int heatNumber = 0;
constexpr int event = 1;
constexpr int group = 2;
constexpr int round = 3;
// Lane L (1..8) of each block.
constexpr int name(int lane) {
    return 3 + lane;
}
constexpr int unit(int lane) {
    return 11 + lane;
}
constexpr int code(int lane) {
    return 19 + lane;
}
constexpr int result(int lane) {
    return 27 + lane;
}
constexpr int place(int lane) {
    return 35 + lane;
}
// Slot s (1..24) of a special heat's athlete list.
constexpr int slot(int s) {
    return 3 + s;
}
constexpr int count = 44;
} // namespace pos

// Every column in table order (both tables).
inline const std::vector<Column>& columns() {
    static const std::vector<Column> all = [] {
        std::vector<Column> c{{col::heatNumber, Kind::Text},
                              {col::event, Kind::Text},
                              {col::group, Kind::Text},
                              {col::round, Kind::Text}};
        for (QString (*block)(int) : {col::name, col::unit, col::code, col::result, col::place})
            for (int lane = 1; lane <= laneCount; ++lane)
                c.push_back({block(lane), Kind::Text});
        return c;
    }();
    return all;
}

} // namespace db::heatrow
