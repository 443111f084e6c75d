#pragma once

// Table 奖证模版表: certificate templates.

#include "db/Column.h"

#include <QString>

namespace db::certtemplates {

inline const QString table = QStringLiteral("奖证模版表");

namespace col {
inline const QString templateName = QStringLiteral("模版名");
inline const QString paperSize = QStringLiteral("幅面");       // "A3", "A4", "A5" or what the user typed
inline const QString orientation = QStringLiteral("打印方式"); // "横向" or "纵向" or what the user typed
} // namespace col

namespace pos {
constexpr int templateName = 0;
constexpr int paperSize = 1;
constexpr int orientation = 2;
constexpr int count = 3;
} // namespace pos

// Every column in table order.
inline const std::vector<Column>& columns() {
    static const std::vector<Column> all{
        {col::templateName, Kind::Text},
        {col::paperSize, Kind::Text},
        {col::orientation, Kind::Text},
    };
    return all;
}

} // namespace db::certtemplates
