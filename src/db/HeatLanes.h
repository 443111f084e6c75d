#pragma once

// What the three heat tables share (预备进程 and 后续进程 in db/TableHeatRows.h, 比赛进程 in
// db/TableHeats.h): 44 text columns, the four heat columns, then five blocks of eight lanes — names,
// units, codes, results, places — in an order that is each table's own. A table says where each block
// stands (LaneBlock), and its columns follow from that.

#include "db/Column.h"

#include <QString>

#include <utility>
#include <vector>

namespace db::lanes {

constexpr int laneCount = 8;
constexpr int blockCount = 5;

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
constexpr int count = round + 1 + blockCount * laneCount;
} // namespace pos

// A block of lane columns standing in place `index` (0..4) after the heat columns: lane L (1..8) is at
// position 4 + 8 * index + L - 1, so pos::name(lane) reads as a function of the lane.
struct LaneBlock {
    int index;
    constexpr int operator()(int lane) const { return pos::round + index * laneCount + lane; }
};

// Every column of a heat table whose name, unit, code, result and place blocks stand where the given
// blocks say, in table order, made once; the heat number is of the given kind, every other column text.
template <LaneBlock name, LaneBlock unit, LaneBlock code, LaneBlock result, LaneBlock place,
          Kind heatNumberKind>
const std::vector<Column>& columns() {
    static const std::vector<Column> all = [] {
        std::vector<Column> c{{col::heatNumber, heatNumberKind},
                              {col::event, Kind::Text},
                              {col::group, Kind::Text},
                              {col::round, Kind::Text}};
        const std::pair<LaneBlock, QString (*)(int)> blocks[] = {{name, col::name},
                                                                 {unit, col::unit},
                                                                 {code, col::code},
                                                                 {result, col::result},
                                                                 {place, col::place}};
        for (int index = 0; index < blockCount; ++index)
            for (const auto& [block, column] : blocks)
                if (block.index == index)
                    for (int lane = 1; lane <= laneCount; ++lane)
                        c.push_back({column(lane), Kind::Text});
        return c;
    }();
    return all;
}

} // namespace db::lanes
