#pragma once

// Table 运动员: one row per athlete and event. No key: one athlete has several rows with one ID.

#include "db/Column.h"

#include <QString>

namespace db::athletes {

inline const QString table = QStringLiteral("运动员");

namespace col {
inline const QString id = QStringLiteral("ID");
inline const QString name = QStringLiteral("姓名");
inline const QString sex = QStringLiteral("性别");
inline const QString unit = QStringLiteral("单位");
inline const QString group = QStringLiteral("组码");
inline const QString event =
    QStringLiteral("项目码"); // an event code, or combined event + "%" + sub-event for a sub-entry
inline const QString combinedResult =
    QStringLiteral("全能成绩"); // the result columns follow, written by the scoring
inline const QString combinedPoints = QStringLiteral("全能分");
inline const QString finalResult = QStringLiteral("最后成绩");
inline const QString place = QStringLiteral("名次");
inline const QString points = QStringLiteral("得分");
inline const QString bonus = QStringLiteral("加分");
inline const QString record = QStringLiteral("记录");
inline const QString medal = QStringLiteral("奖牌");
inline const QString total = QStringLiteral("总分");
} // namespace col

namespace pos {
constexpr int id = 0;
constexpr int name = 1;
constexpr int sex = 2;
constexpr int unit = 3;
constexpr int group = 4;
constexpr int event = 5;
constexpr int combinedResult = 6;
constexpr int combinedPoints = 7;
constexpr int finalResult = 8;
constexpr int place = 9;
constexpr int points = 10;
constexpr int bonus = 11;
constexpr int record = 12;
constexpr int medal = 13;
constexpr int total = 14;
constexpr int count = 15;
} // namespace pos

// Every column in table order.
inline const std::vector<Column>& columns() {
    static const std::vector<Column> all{
        {col::id, Kind::Text},
        {col::name, Kind::Text},
        {col::sex, Kind::Text},
        {col::unit, Kind::Text},
        {col::group, Kind::Text},
        {col::event, Kind::Text},
        {col::combinedResult, Kind::Real},
        {col::combinedPoints, Kind::Real},
        {col::finalResult, Kind::Real},
        {col::place, Kind::Text},
        {col::points, Kind::Real},
        {col::bonus, Kind::Real},
        {col::record, Kind::Text},
        {col::medal, Kind::Text},
        {col::total, Kind::Real},
    };
    return all;
}

} // namespace db::athletes
