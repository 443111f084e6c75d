#pragma once

// Table 历史记录: standing records, one row per event and group.

#include "db/Column.h"

#include <QString>

namespace db::records {

inline const QString table = QStringLiteral("历史记录");

namespace col {
inline const QString rowNo = QStringLiteral("行号");
inline const QString event = QStringLiteral("项目码");
inline const QString group = QStringLiteral("组码");
inline const QString sex = QStringLiteral("性别");
inline const QString record =
    QStringLiteral("记录"); // seconds or metres as a plain number; empty when there is no record
} // namespace col

namespace pos {
constexpr int rowNo = 0;
constexpr int event = 1;
constexpr int group = 2;
constexpr int sex = 3;
constexpr int record = 4;
constexpr int count = 5;
} // namespace pos

// Every column in table order.
inline const std::vector<Column>& columns() {
    static const std::vector<Column> all{
        {col::rowNo, Kind::AutoNumber}, {col::event, Kind::Text},  {col::group, Kind::Text},
        {col::sex, Kind::Text},         {col::record, Kind::Text},
    };
    return all;
}

} // namespace db::records
