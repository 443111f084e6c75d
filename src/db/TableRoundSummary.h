#pragma once

// Table 赛次汇总: the gathered heats of one round of one event and group.

#include "db/Column.h"

#include <QString>

namespace db::roundsummary {

inline const QString table = QStringLiteral("赛次汇总");

namespace col {
inline const QString heatNumber = QStringLiteral("小组序号");
inline const QString unit = QStringLiteral("单位");
inline const QString name = QStringLiteral("姓名");
inline const QString result = QStringLiteral("成绩");
inline const QString code = QStringLiteral("编码");
inline const QString heatPlace = QStringLiteral("小组名次");
inline const QString qualify =
    QStringLiteral("录取"); // "N" gathered, "Y" qualified, "Yb" qualified as a substitute
} // namespace col

namespace pos {
constexpr int heatNumber = 0;
constexpr int unit = 1;
constexpr int name = 2;
constexpr int result = 3;
constexpr int code = 4;
constexpr int heatPlace = 5;
constexpr int qualify = 6;
constexpr int count = 7;
} // namespace pos

// Every column in table order.
inline const std::vector<Column>& columns() {
    static const std::vector<Column> all{
        {col::heatNumber, Kind::Text}, {col::unit, Kind::Text}, {col::name, Kind::Text},
        {col::result, Kind::Text},     {col::code, Kind::Text}, {col::heatPlace, Kind::Text},
        {col::qualify, Kind::Text},
    };
    return all;
}

} // namespace db::roundsummary
