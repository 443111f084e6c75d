#pragma once

// Table 名单: pupils offered in the name pick lists of the entry forms.

#include "db/Column.h"

#include <QString>

namespace db::pupils {

inline const QString table = QStringLiteral("名单");

namespace col {
inline const QString rowNo = QStringLiteral("行号");
inline const QString unit = QStringLiteral("单位");
inline const QString name = QStringLiteral("姓名");
inline const QString sex = QStringLiteral("性别");
} // namespace col

namespace pos {
constexpr int rowNo = 0;
constexpr int unit = 1;
constexpr int name = 2;
constexpr int sex = 3;
constexpr int count = 4;
} // namespace pos

// Every column in table order.
inline const std::vector<Column>& columns() {
    static const std::vector<Column> all{
        {col::rowNo, Kind::AutoNumber},
        {col::unit, Kind::Text},
        {col::name, Kind::Text},
        {col::sex, Kind::Text},
    };
    return all;
}

} // namespace db::pupils
