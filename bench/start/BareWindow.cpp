// The floor of the start-up and of the idle memory: a program of Qt alone that makes a window of the given
// size, shows it offscreen and waits for its first paint. The window draws every text the main window draws
// at its first paint on the benchmark's meet of `entries` entries, where, in the font and colour the main
// window draws it (FirstPaintTexts.h), and nothing else. Before it shows the window it reads the meet
// database: with "paint" what the program's start reads before its first paint (StartReads.h); with "idle"
// the rows of the tables the program's start shows, each row held once, as a plain Qt program would keep
// them (every cell a QVariant: Null, number or QString, in one vector per table, sized to the rows).
//
//   kestrune_bare_window <width> <height> <entries> <dbchair.db> paint|idle
//
// It writes "painted" once drawn, then its idle memory (IdleReport.h).

#include "FirstPaint.h"
#include "start/FirstPaintTexts.h"
#include "start/IdleReport.h"
#include "start/StartReads.h"

#include <QApplication>
#include <QByteArray>
#include <QFont>
#include <QPainter>
#include <QString>
#include <QVariant>
#include <QWidget>

#include <span>
#include <string>
#include <vector>

#include <sqlite3.h>

namespace {

struct Table {
    int columns = 0;
    std::vector<QVariant> cells; // row by row
};

// Every row of the table.
Table readTable(sqlite3* db, const char* name) {
    Table table;
    sqlite3_stmt* st = nullptr;
    const QByteArray count = QByteArray("SELECT count(*) FROM ") + name;
    const QByteArray all = QByteArray("SELECT * FROM ") + name;
    if (sqlite3_prepare_v2(db, count.constData(), -1, &st, nullptr) != SQLITE_OK) return table;
    const sqlite3_int64 rows = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int64(st, 0) : 0;
    sqlite3_finalize(st);
    if (sqlite3_prepare_v2(db, all.constData(), -1, &st, nullptr) != SQLITE_OK) return table;
    table.columns = sqlite3_column_count(st);
    table.cells.reserve(size_t(rows) * size_t(table.columns));
    while (sqlite3_step(st) == SQLITE_ROW) {
        for (int c = 0; c < table.columns; ++c) {
            switch (sqlite3_column_type(st, c)) {
            case SQLITE_NULL:
                table.cells.emplace_back();
                break;
            case SQLITE_TEXT:
                table.cells.emplace_back(QString::fromUtf8(
                    reinterpret_cast<const char*>(sqlite3_column_text(st, c)), sqlite3_column_bytes(st, c)));
                break;
            default:
                table.cells.emplace_back(sqlite3_column_double(st, c));
            }
        }
    }
    sqlite3_finalize(st);
    return table;
}

QString rawText(const char16_t* text) {
    return QString::fromRawData(reinterpret_cast<const QChar*>(text),
                                qsizetype(std::char_traits<char16_t>::length(text)));
}

// Draws its texts, each in its font and colour, where the main window draws it.
class TextsWindow : public QWidget {
public:
    explicit TextsWindow(std::span<const FirstPaintText> texts) : m_texts(texts) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const char16_t* fontSet = nullptr;
        for (const FirstPaintText& text : m_texts) {
            if (text.font != fontSet) {
                QFont font;
                font.fromString(rawText(text.font));
                painter.setFont(font);
                fontSet = text.font;
            }
            painter.setPen(QColor::fromRgba(text.colour));
            painter.drawText(QPointF(text.x, text.y), rawText(text.text));
        }
    }

private:
    std::span<const FirstPaintText> m_texts;
};

} // namespace

int main(int argc, char** argv) {
    if (argc < 6) return 2;
    QApplication app(argc, argv);
    std::vector<Table> tables;
    const bool wholeTables = QByteArray(argv[5]) == "idle";
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(argv[4], &db, wholeTables ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE, nullptr) !=
        SQLITE_OK)
        return 3;
    if (wholeTables) {
        for (const char* name : {"比赛进程", "运动员", "项目", "分组", "单位", "历史记录"})
            tables.push_back(readTable(db, name));
    } else {
        (void)readWhatTheStartReads(db);
    }
    sqlite3_close_v2(db);
    const std::span<const FirstPaintText> texts = firstPaintTexts(QByteArray(argv[3]).toInt());
    if (texts.empty()) return 4;
    TextsWindow window(texts);
    window.resize(QByteArray(argv[1]).toInt(), QByteArray(argv[2]).toInt());
    FirstPaint paint([&window](const QWidget* w) { return w == &window; }, &reportPainted);
    window.show();
    if (!paint.wait()) return 1;
    reportIdle(window);
    return 0;
}
