#pragma once

// Internal to the recordset layer: one SQLite handle per database file, shared by every Connection.

#include "platform/ado/ColumnKind.h"
#include "platform/vb/Variant.h"

#include <QHash>
#include <QString>

#include <memory>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace ado::detail {

class RowStore;

struct ColumnInfo {
    QString name;
    ColumnKind kind = ColumnKind::Text;
    bool autoKey = false; // INTEGER PRIMARY KEY: the rowid itself, filled when the row is stored
};

class Database {
public:
    // The shared database of a file; opens it on first use. A missing file: vb::Error 3000.
    static std::shared_ptr<Database> open(const QString& path);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    sqlite3* handle() const { return m_handle; }
    const QString& path() const { return m_path; }
    bool isReadOnly() const { return m_readOnly; }

    // Columns of a table in table order; empty when there is no such table.
    std::vector<ColumnInfo> tableColumns(const QString& table) const;
    void setColumnKind(const QString& table, const QString& column, ColumnKind kind);

    // Runs a statement without results; failure raises 3000 with the database's reason.
    void exec(const QString& sql);
    [[noreturn]] void fail() const; // raises 3000 with the handle's last message
    QString nextSavepointName();

    // Recordsets that stored rows inside an open transaction guard. A guard that rolls back re-reads
    // them, so no recordset shows as stored what the rollback took back out of the file.
    void beginWriters();
    std::vector<std::weak_ptr<RowStore>> endWriters();
    void noteWriter(const std::weak_ptr<RowStore>& store); // no open guard: nothing to remember

private:
    Database(QString path, sqlite3* handle, bool readOnly);

    QString m_path;
    sqlite3* m_handle;
    bool m_readOnly;
    QHash<QString, QHash<QString, ColumnKind>> m_kinds; // table → column → kind, declared by the program
    int m_savepoints = 0;
    std::vector<std::vector<std::weak_ptr<RowStore>>> m_writers; // one list per open guard, innermost last
};

// Raises 3000 "数据库错误：" + reason.
[[noreturn]] void databaseError(const QString& reason);

// "name" with inner quotes doubled, for building statements from table and column names.
QString quoteIdentifier(const QString& name);

// One prepared statement. Preparing refuses a text holding more than one statement.
class Statement {
public:
    Statement(const Database& db, const QString& sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    sqlite3_stmt* get() const { return m_stmt; }
    bool isReadOnly() const;
    int parameterCount() const;
    void bind(int index, const vb::Variant& value, ColumnKind kind = ColumnKind::Text); // 1-based
    bool step(); // true: a row is ready; false: done; failure raises 3000
    void reset();
    vb::Variant column(int index, ColumnKind kind) const; // 0-based
    long long columnInt64(int index) const;

private:
    const Database& m_db;
    sqlite3_stmt* m_stmt = nullptr;
};

} // namespace ado::detail
