#pragma once

// Table 比赛进程: heat results, one row per heat, 44 text columns. After the four heat columns come five
// blocks of eight lanes in the order names, results, units, codes, places: lane L is positions 3+L, 11+L,
// 19+L, 27+L and 35+L. This is NOT the order of 预备进程/后续进程 (db/TableHeatRows.h), where units and
// codes come before results: never address one table with the other's positions.
//
// 小组序号 is the heat key: the database refuses an empty or repeated heat number. For a heat of a
// combined-event sub-event the place columns hold the lanes' combined-event points.

#include "db/Column.h"

#include <QString>

namespace db::heat {

inline const QString table = QStringLiteral("比赛进程");

constexpr int laneCount = 8;

namespace col {
inline const QString heatNumber = QStringLiteral("小组序号");
inline const QString event = QStringLiteral("项目码");
inline const QString group = QStringLiteral("组码");
inline const QString round = QStringLiteral("属性");
// Lane columns, lane 1..8: 姓名1, 成绩1, 单位1, 编码1, 名次1 …
inline QString name(int lane) {
    return QStringLiteral("姓名") + QString::number(lane);
}
inline QString result(int lane) {
    return QStringLiteral("成绩") + QString::number(lane);
}
inline QString unit(int lane) {
    return QStringLiteral("单位") + QString::number(lane);
}
inline QString code(int lane) {
    return QStringLiteral("编码") + QString::number(lane);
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
constexpr int result(int lane) {
    return 11 + lane;
}
constexpr int unit(int lane) {
    return 19 + lane;
}
constexpr int code(int lane) {
    return 27 + lane;
}
constexpr int place(int lane) {
    return 35 + lane;
}
constexpr int count = 44;
} // namespace pos

// Every column in table order.
inline const std::vector<Column>& columns() {
    static const std::vector<Column> all = [] {
        std::vector<Column> c{{col::heatNumber, Kind::Text},
                              {col::event, Kind::Text},
                              {col::group, Kind::Text},
                              {col::round, Kind::Text}};
        for (QString (*block)(int) : {col::name, col::result, col::unit, col::code, col::place})
            for (int lane = 1; lane <= laneCount; ++lane)
                c.push_back({block(lane), Kind::Text});
        return c;
    }();
    return all;
}

} // namespace db::heat
