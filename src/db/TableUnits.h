#pragma once

// Table 单位: one row per unit; row order is the unit order everywhere.

#include "db/Column.h"

#include <QString>

namespace db::units {

inline const QString table = QStringLiteral("单位");

namespace col {
inline const QString name = QStringLiteral("单位名称");
inline const QString code = QStringLiteral("代号"); // two digits, leading zero kept
inline const QString total = QStringLiteral("总分");
inline const QString rank = QStringLiteral("名次");
inline const QString department = QStringLiteral("部门");
inline const QString entryPassword = QStringLiteral("报名密码");
} // namespace col

namespace pos {
constexpr int name = 0;
constexpr int code = 1;
constexpr int total = 2;
constexpr int rank = 3;
constexpr int department = 4;
constexpr int entryPassword = 5;
constexpr int count = 6;
} // namespace pos

// Every column in table order.
inline const std::vector<Column>& columns() {
    static const std::vector<Column> all{
        {col::name, Kind::Text}, {col::code, Kind::Text},       {col::total, Kind::Real},
        {col::rank, Kind::Text}, {col::department, Kind::Text}, {col::entryPassword, Kind::Text},
    };
    return all;
}

} // namespace db::units
