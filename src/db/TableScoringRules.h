#pragma once

// Table 计分值表: the points of the places, one row per event and group.

#include "db/Column.h"

#include <QString>

namespace db::scoringrules {

inline const QString table = QStringLiteral("计分值表");

namespace col {
inline const QString rowNo = QStringLiteral("行号");
inline const QString event = QStringLiteral("项目码");
inline const QString group = QStringLiteral("组码");
inline const QString scoring =
    QStringLiteral("计分值"); // points of places 1..n, each followed by "/": 9/7/6/5/4/3/2/1/
} // namespace col

namespace pos {
constexpr int rowNo = 0;
constexpr int event = 1;
constexpr int group = 2;
constexpr int scoring = 3;
constexpr int count = 4;
} // namespace pos

// Every column in table order.
inline const std::vector<Column>& columns() {
    static const std::vector<Column> all{
        {col::rowNo, Kind::AutoNumber},
        {col::event, Kind::Text},
        {col::group, Kind::Text},
        {col::scoring, Kind::Text},
    };
    return all;
}

} // namespace db::scoringrules
