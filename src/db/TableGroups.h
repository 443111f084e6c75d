#pragma once

// Table 分组: one row per group; row order is the competition order.

#include "db/Column.h"

#include <QString>

namespace db::groups {

inline const QString table = QStringLiteral("分组");

namespace col {
inline const QString code = QStringLiteral("组码");    // the group code, also its name
inline const QString spare1 = QStringLiteral("备用1"); // three spare columns nothing reads; grids hide them
inline const QString spare2 = QStringLiteral("备用2");
inline const QString spare3 = QStringLiteral("备用3");
} // namespace col

namespace pos {
constexpr int code = 0;
constexpr int spare1 = 1;
constexpr int spare2 = 2;
constexpr int spare3 = 3;
constexpr int count = 4;
} // namespace pos

// Every column in table order.
inline const std::vector<Column>& columns() {
    static const std::vector<Column> all{
        {col::code, Kind::Text},
        {col::spare1, Kind::Text},
        {col::spare2, Kind::Text},
        {col::spare3, Kind::Text},
    };
    return all;
}

} // namespace db::groups
