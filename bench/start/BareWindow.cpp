// The floor of the start-up and of the idle memory: a program of Qt alone that makes a bare main window of
// the given size, shows it offscreen and waits for its first paint. Given a meet database, it shows the
// texts of the first entry, so that it draws Chinese as every window of the program does; with `every`,
// it also holds the rows of the tables the program's start shows, each row once, as a plain Qt program
// would keep them (every cell a QVariant: Null, number or QString, in one vector per table, sized to the
// rows).
//
//   kestrune_bare_window <width> <height> [dbchair.db [every]]
//
// It writes "painted" once drawn, then its idle memory (IdleReport.h).

#include "FirstPaint.h"
#include "start/IdleReport.h"

#include <QApplication>
#include <QByteArray>
#include <QLabel>
#include <QMainWindow>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <vector>

#include <sqlite3.h>

namespace {

struct Table {
    int columns = 0;
    std::vector<QVariant> cells; // row by row
};

// Every row of the table, or its first alone.
Table readTable(sqlite3* db, const char* name, bool everyRow) {
    Table table;
    sqlite3_stmt* st = nullptr;
    const QByteArray count = QByteArray("SELECT count(*) FROM ") + name;
    const QByteArray all = QByteArray("SELECT * FROM ") + name + (everyRow ? "" : " LIMIT 1");
    sqlite3_int64 rows = 1;
    if (everyRow) {
        if (sqlite3_prepare_v2(db, count.constData(), -1, &st, nullptr) != SQLITE_OK) return table;
        rows = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int64(st, 0) : 0;
        sqlite3_finalize(st);
    }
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

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) return 2;
    QApplication app(argc, argv);
    std::vector<Table> tables;
    Table firstEntryAlone;
    const Table* entries = nullptr; // the first of its rows is shown
    if (argc > 3) {
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(argv[3], &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) return 3;
        if (argc > 4 && QByteArray(argv[4]) == "every") {
            for (const char* name : {"比赛进程", "运动员", "项目", "分组", "单位", "历史记录"})
                tables.push_back(readTable(db, name, true));
            entries = &tables[1];
        } else {
            firstEntryAlone = readTable(db, "运动员", false);
            entries = &firstEntryAlone;
        }
        sqlite3_close_v2(db);
    }
    QMainWindow window;
    if (entries && entries->columns > 0 && entries->cells.size() >= size_t(entries->columns)) {
        QStringList texts;
        for (int c = 0; c < entries->columns; ++c)
            texts << entries->cells[size_t(c)].toString();
        window.setCentralWidget(new QLabel(texts.join(u' ')));
    }
    window.resize(QByteArray(argv[1]).toInt(), QByteArray(argv[2]).toInt());
    FirstPaint paint([&window](const QWidget* w) { return w == &window; }, &reportPainted);
    window.show();
    if (!paint.wait()) return 1;
    reportIdle(window);
    return 0;
}
