#pragma once

// A plain SQLite handle for looking into the database files the build delivers.

#include <QString>
#include <QStringList>

#include <sqlite3.h>

#include <gtest/gtest.h>

class SqliteFile {
public:
    explicit SqliteFile(const QString& path, bool readOnly = true) {
        const int flags = readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE;
        m_ok = sqlite3_open_v2(path.toUtf8().constData(), &m_db, flags, nullptr) == SQLITE_OK;
    }
    ~SqliteFile() { sqlite3_close(m_db); }
    SqliteFile(const SqliteFile&) = delete;
    SqliteFile& operator=(const SqliteFile&) = delete;

    bool isOpen() const { return m_ok; }

    // Runs a statement; returns false with the reason kept in lastError() when the database refuses it.
    bool exec(const QString& sql) {
        char* message = nullptr;
        const bool ok = sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, &message) == SQLITE_OK;
        m_lastError = message ? QString::fromUtf8(message) : QString();
        sqlite3_free(message);
        return ok;
    }
    const QString& lastError() const { return m_lastError; }

    // Every row of a query, its columns joined by "|" (NULL as "<null>").
    QStringList rows(const QString& sql) {
        QStringList out;
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(m_db, sql.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK) {
            ADD_FAILURE() << sql.toStdString() << ": " << sqlite3_errmsg(m_db);
            return out;
        }
        while (sqlite3_step(st) == SQLITE_ROW) {
            QStringList cells;
            for (int i = 0; i < sqlite3_column_count(st); ++i) {
                if (sqlite3_column_type(st, i) == SQLITE_NULL)
                    cells << QStringLiteral("<null>");
                else
                    cells << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i)));
            }
            out << cells.join(QLatin1Char('|'));
        }
        sqlite3_finalize(st);
        return out;
    }
    QString value(const QString& sql) {
        const QStringList r = rows(sql);
        return r.isEmpty() ? QString() : r.first();
    }

private:
    sqlite3* m_db = nullptr;
    bool m_ok = false;
    QString m_lastError;
};
