#pragma once

// Raw SQLite on the file a benchmark measures: the floor of each recordset figure. The file is opened the
// way the program opens a meet database, and nothing of the recordset layer stands in between.

#include "platform/ado/Collation.h"

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <QtGlobal>

#include <cstddef>

#include <benchmark/benchmark.h>

#include <sqlite3.h>

class SqliteFloor {
public:
    explicit SqliteFloor(const QString& path) {
        if (sqlite3_open_v2(path.toUtf8().constData(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                            nullptr) != SQLITE_OK)
            qFatal("cannot open %s", qPrintable(path));
        sqlite3_busy_timeout(m_db, 5000);
    }
    ~SqliteFloor() { sqlite3_close_v2(m_db); }
    SqliteFloor(const SqliteFloor&) = delete;
    SqliteFloor& operator=(const SqliteFloor&) = delete;

    sqlite3* handle() const { return m_db; }

    // The number a query of one value answers (a count of rows), read outside the clock to count the work
    // a run did.
    double number(const QString& sql) const {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(m_db, sql.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK)
            qFatal("%s: %s", qPrintable(sql), sqlite3_errmsg(m_db));
        const double value = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_double(st, 0) : 0;
        sqlite3_finalize(st);
        return value;
    }

    void exec(const QString& sql) {
        char* message = nullptr;
        if (sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, &message) != SQLITE_OK)
            qFatal("%s: %s", qPrintable(sql), message);
    }

    // The program's order of texts as the collation "zh_CN", for ORDER BY … COLLATE zh_CN: the same
    // collator the recordset sorts with, comparing the UTF-16 texts SQLite hands it.
    void addTextCollation() {
        const auto compare = [](void*, int aBytes, const void* a, int bBytes, const void* b) {
            return ado::textCollator().compare(QStringView(static_cast<const char16_t*>(a), aBytes / 2),
                                               QStringView(static_cast<const char16_t*>(b), bBytes / 2));
        };
        sqlite3_create_collation_v2(m_db, "zh_CN", SQLITE_UTF16, nullptr, compare, nullptr);
    }

    // One prepared statement, reset and rebound between runs.
    class Query {
    public:
        Query(const SqliteFloor& floor, const QString& sql) {
            if (sqlite3_prepare_v2(floor.m_db, sql.toUtf8().constData(), -1, &m_stmt, nullptr) != SQLITE_OK)
                qFatal("%s: %s", qPrintable(sql), sqlite3_errmsg(floor.m_db));
        }
        ~Query() { sqlite3_finalize(m_stmt); }
        Query(const Query&) = delete;
        Query& operator=(const Query&) = delete;

        sqlite3_stmt* get() const { return m_stmt; }
        // The text must outlive the step.
        void bindText(int index, const QByteArray& utf8) {
            sqlite3_bind_text(m_stmt, index, utf8.constData(), int(utf8.size()), SQLITE_STATIC);
        }
        void bindNull(int index) { sqlite3_bind_null(m_stmt, index); }
        void bindDouble(int index, double x) { sqlite3_bind_double(m_stmt, index, x); }
        void bindInt64(int index, sqlite3_int64 x) { sqlite3_bind_int64(m_stmt, index, x); }
        bool step() {
            const int rc = sqlite3_step(m_stmt);
            if (rc != SQLITE_ROW && rc != SQLITE_DONE) qFatal("step failed: %s", sqlite3_errstr(rc));
            return rc == SQLITE_ROW;
        }
        void reset() { sqlite3_reset(m_stmt); }
        // The cells of the row the query stands on from column `first`, each as what it holds: a number as a
        // number, a text as its text, as a plain program reads them.
        void touchCells(int first = 0) const {
            for (int c = first; c < sqlite3_column_count(m_stmt); ++c) {
                switch (sqlite3_column_type(m_stmt, c)) {
                case SQLITE_INTEGER:
                    benchmark::DoNotOptimize(sqlite3_column_int64(m_stmt, c));
                    break;
                case SQLITE_FLOAT:
                    benchmark::DoNotOptimize(sqlite3_column_double(m_stmt, c));
                    break;
                case SQLITE_NULL:
                    break;
                default:
                    benchmark::DoNotOptimize(sqlite3_column_text(m_stmt, c));
                }
            }
        }
        // Every row read, each column as UTF-16 text, as a grid shows it; then reset. Returns the bytes read.
        size_t readEveryRow() {
            size_t bytes = 0;
            while (step())
                for (int c = 0; c < sqlite3_column_count(m_stmt); ++c)
                    bytes += size_t(sqlite3_column_bytes16(m_stmt, c));
            reset();
            return bytes;
        }

    private:
        sqlite3_stmt* m_stmt = nullptr;
    };

private:
    sqlite3* m_db = nullptr;
};
