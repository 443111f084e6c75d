#pragma once

// Table 赛次预时: the planned start times, one row per cell of the timetable grid.

#include "db/Column.h"

#include <QString>

namespace db::plannedtimes {

inline const QString table = QStringLiteral("赛次预时");

namespace col {
inline const QString event = QStringLiteral("项目");
inline const QString group = QStringLiteral("分组");
inline const QString time = QStringLiteral("时间"); // a single blank when the cell has no time
} // namespace col

namespace pos {
constexpr int event = 0;
constexpr int group = 1;
constexpr int time = 2;
constexpr int count = 3;
} // namespace pos

// Every column in table order.
inline const std::vector<Column>& columns() {
    static const std::vector<Column> all{
        {col::event, Kind::Text},
        {col::group, Kind::Text},
        {col::time, Kind::Text},
    };
    return all;
}

} // namespace db::plannedtimes
