#pragma once

// What the program's start reads from the meet before its main window's first paint, in its order: that the
// meet can be read (one heat number looked up), that it can be written (its header's user version written
// with the value it has, in a transaction taken back), the set-up tables whose lists the window's pickers
// and the windows loaded next read, and of 比赛进程 the first rows the grid draws with the rowid of every
// later row (the grid counts them; their values are read after the paint). The start's floors run these
// with SQLite alone, each cell taken as the UTF-16 text a window shows, so that they read what the program
// reads: not the whole tables, which the program reads only once its window stands.

#include <QByteArray>

#include <cstddef>

#include <sqlite3.h>

// The rows of 比赛进程 whose values the start reads before its first paint.
inline constexpr int startFirstRows = 20;

namespace startreads {

// Runs one statement to its end; answers the bytes of its cells, or 0 when it is refused.
inline size_t run(sqlite3* db, const QByteArray& sql) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &st, nullptr) != SQLITE_OK) return 0;
    size_t bytes = 0;
    while (sqlite3_step(st) == SQLITE_ROW)
        for (int c = 0; c < sqlite3_column_count(st); ++c)
            bytes += size_t(sqlite3_column_bytes16(st, c));
    sqlite3_finalize(st);
    return bytes;
}

} // namespace startreads

// Reads what the start reads before its first paint from the open meet `db`; answers the bytes read.
inline size_t readWhatTheStartReads(sqlite3* db) {
    using startreads::run;
    size_t bytes = run(db, "SELECT rowid, 小组序号 FROM 比赛进程 WHERE 小组序号 = ''");
    sqlite3_int64 version = 0;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &st, nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW)
        version = sqlite3_column_int64(st, 0);
    sqlite3_finalize(st);
    run(db, "BEGIN IMMEDIATE");
    run(db, "PRAGMA user_version = " + QByteArray::number(version));
    run(db, "ROLLBACK");
    for (const char* table : {"项目", "分组", "单位", "计分值表"})
        bytes += run(db, QByteArray("SELECT rowid, * FROM ") + table);
    bytes +=
        run(db, "SELECT rowid, * FROM 比赛进程 ORDER BY rowid LIMIT " + QByteArray::number(startFirstRows));
    bytes += run(db, "SELECT rowid FROM 比赛进程 ORDER BY rowid LIMIT -1 OFFSET " +
                         QByteArray::number(startFirstRows));
    return bytes;
}
