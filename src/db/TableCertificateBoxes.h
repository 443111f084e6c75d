#pragma once

// Table 奖证临时表: the text boxes of the certificate templates.

#include "db/Column.h"

#include <QString>

namespace db::certboxes {

inline const QString table = QStringLiteral("奖证临时表");

namespace col {
inline const QString templateName = QStringLiteral("模版名");
inline const QString text = QStringLiteral("内容");
inline const QString left = QStringLiteral("左边"); // twips inside the preview
inline const QString top = QStringLiteral("上边");
inline const QString width = QStringLiteral("宽度");
inline const QString height = QStringLiteral("高度");
inline const QString fontSize = QStringLiteral("字号"); // points
inline const QString colour =
    QStringLiteral("颜色"); // RGB 0x00BBGGRR, or a system colour 0x800000xx, kept as stored
} // namespace col

namespace pos {
constexpr int templateName = 0;
constexpr int text = 1;
constexpr int left = 2;
constexpr int top = 3;
constexpr int width = 4;
constexpr int height = 5;
constexpr int fontSize = 6;
constexpr int colour = 7;
constexpr int count = 8;
} // namespace pos

// Every column in table order.
inline const std::vector<Column>& columns() {
    static const std::vector<Column> all{
        {col::templateName, Kind::Text}, {col::text, Kind::Text},      {col::left, Kind::Single},
        {col::top, Kind::Single},        {col::width, Kind::Single},   {col::height, Kind::Single},
        {col::fontSize, Kind::Single},   {col::colour, Kind::Integer},
    };
    return all;
}

} // namespace db::certboxes
