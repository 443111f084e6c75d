#pragma once

// The 24 combined-events points tables of dbQN.db. The user picks a table by its number (1..24) in this
// fixed list. Each table has one performance column (秒数 for track events, 米数 for field events) and
// 评分, the points of that performance; rows are stored best performance first (fewest seconds, most
// metres), and readers rely on that order.

#include <QString>

#include <array>

namespace db::combinedscoring {

constexpr int tableCount = 24;

namespace col {
inline const QString seconds = QStringLiteral("秒数");
inline const QString metres = QStringLiteral("米数");
inline const QString points = QStringLiteral("评分");
} // namespace col

namespace pos {
constexpr int performance = 0;
constexpr int points = 1;
constexpr int count = 2;
} // namespace pos

// The table names in the order of their numbers, number 1 first, as UTF-8.
inline constexpr std::array<const char*, tableCount> tableNamesUtf8{
    "男子100米", "男子100米手计时", "男子110米栏", "男子110米栏手计时", "男子200米", "男子200米手计时",
    "男子400米", "男子400米手计时", "男子标枪",    "男子撑竿跳高",      "男子铅球",  "男子跳高",
    "男子跳远",  "男子1500米",      "女子100米栏", "女子100米栏手计时", "女子200米", "女子200米手计时",
    "女子800米", "女子标枪",        "女子铅球",    "女子跳高",          "女子跳远",  "男子铁饼"};

// Table number n (1..24).
inline QString tableName(int n) {
    return QString::fromUtf8(tableNamesUtf8.at(n - 1));
}

// Tables 9 to 13 and 20 to 24 are field events measured in metres; the choice follows the number alone.
constexpr bool isMetresTable(int n) {
    return (n >= 9 && n <= 13) || (n >= 20 && n <= 24);
}

// The performance column of table number n.
inline QString performanceColumn(int n) {
    return isMetresTable(n) ? col::metres : col::seconds;
}

} // namespace db::combinedscoring
