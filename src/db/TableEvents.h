#pragma once

// Table 项目: one row per event; row order is the event list.

#include "db/Column.h"

#include <QString>

namespace db::events {

inline const QString table = QStringLiteral("项目");

namespace col {
inline const QString code =
    QStringLiteral("项目码"); // the event code, also its name; a code ending in 项 is a combined event
inline const QString spare1 = QStringLiteral("备用1"); // three spare columns nothing reads; grids hide them
inline const QString spare2 = QStringLiteral("备用2");
inline const QString spare3 = QStringLiteral("备用3");
inline const QString heatCapacity =
    QStringLiteral("小组容量"); // read through its text: blank, Null and "8人" are storable
inline const QString remark = QStringLiteral("备注"); // a combined event's sub-event codes: %100米%跳远%
} // namespace col

namespace pos {
constexpr int code = 0;
constexpr int spare1 = 1;
constexpr int spare2 = 2;
constexpr int spare3 = 3;
constexpr int heatCapacity = 4;
constexpr int remark = 5;
constexpr int count = 6;
} // namespace pos

// Every column in table order.
inline const std::vector<Column>& columns() {
    static const std::vector<Column> all{
        {col::code, Kind::Text},   {col::spare1, Kind::Text},       {col::spare2, Kind::Text},
        {col::spare3, Kind::Text}, {col::heatCapacity, Kind::Text}, {col::remark, Kind::Text},
    };
    return all;
}

} // namespace db::events
