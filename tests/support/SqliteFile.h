#pragma once

// A plain SQLite handle of the tests' own, to look into a database file (or make one) apart from the
// recordset layer, so a test sees what really reached the file.

#include <QCryptographicHash>
#include <QString>
#include <QStringList>

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <map>
#include <string>

class SqliteFile {
public:
    enum Access { ReadOnly, ReadWrite, Create };

    explicit SqliteFile(const QString& path, Access access = ReadOnly) {
        const int flags = access == ReadOnly    ? SQLITE_OPEN_READONLY
                          : access == ReadWrite ? SQLITE_OPEN_READWRITE
                                                : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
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
    // Runs a statement that must succeed: a refusal fails the test.
    void run(const QString& sql) {
        if (!exec(sql))
            ADD_FAILURE() << "SQL failed: " << m_lastError.toStdString() << " in " << sql.toStdString();
    }

    // Every row of a query, its columns joined by "|" (NULL as "<null>").
    QStringList rows(const QString& sql) const {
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
    // The rows of a query joined by "; ".
    std::string rowsText(const QString& sql) const {
        return rows(sql).join(QStringLiteral("; ")).toStdString();
    }
    QString value(const QString& sql) const {
        const QStringList r = rows(sql);
        return r.isEmpty() ? QString() : r.first();
    }

    // One digest per table (sqlite_sequence included) of its rows in rowid order, each value with its rowid,
    // storage type and bytes: two files whose digests agree hold the same rows, byte for byte.
    std::map<QString, QByteArray> tableDigests() const {
        std::map<QString, QByteArray> out;
        for (const QString& table :
             rows(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"))) {
            const QString sql = QStringLiteral("SELECT rowid, * FROM \"%1\" ORDER BY rowid").arg(table);
            sqlite3_stmt* st = nullptr;
            if (sqlite3_prepare_v2(m_db, sql.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK) {
                ADD_FAILURE() << sql.toStdString() << ": " << sqlite3_errmsg(m_db);
                continue;
            }
            QCryptographicHash hash(QCryptographicHash::Sha1);
            while (sqlite3_step(st) == SQLITE_ROW) {
                for (int i = 0; i < sqlite3_column_count(st); ++i) {
                    const int type = sqlite3_column_type(st, i);
                    const void* bytes = type == SQLITE_NULL ? nullptr : sqlite3_column_blob(st, i);
                    const int size = sqlite3_column_bytes(st, i);
                    hash.addData(QByteArray::number(type) + ':' + QByteArray::number(size) + ':');
                    if (size > 0) hash.addData(QByteArrayView(static_cast<const char*>(bytes), size));
                }
            }
            sqlite3_finalize(st);
            out[table] = hash.result();
        }
        return out;
    }

    sqlite3* handle() const { return m_db; }

private:
    sqlite3* m_db = nullptr;
    bool m_ok = false;
    QString m_lastError;
};
