#pragma once

// Internal to the recordset layer: one SQLite handle per database file, shared by every Connection.

#include "platform/ado/ColumnKind.h"
#include "platform/vb/Variant.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringEncoder>

#include <memory>
#include <unordered_map>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;
struct sqlite3_value;

namespace ado::detail {

class RowStore;
class Statement;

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

    // Why nothing can be stored in the file, or "" when it can (see Connection::writeProblem).
    QString writeProblem();

    // Makes this program's handle of a file refuse every write, the reason being what each refusal says;
    // an empty reason lets it write again. Holds for the handle open now and for every later one.
    static void setViewOnly(const QString& path, const QString& reason);

    // Columns of a table in table order; empty when there is no such table.
    std::vector<ColumnInfo> tableColumns(const QString& table);
    void setColumnKind(const QString& table, const QString& column, ColumnKind kind);

    // Runs a statement without results; failure raises 3000 with the database's reason.
    void exec(const QString& sql);
    // The prepared statement of a text: the one kept from its last run, reset and unbound, or a new one
    // (refusals raise 3000). Handing it back keeps it for the next run, so rows stored one by one do not
    // prepare their statement each time. A statement in use is not kept twice: a second user of the same
    // text meanwhile gets one of its own.
    // With a read table, a kept statement that was not prepared noting its reads of that table is
    // prepared again (see Statement).
    std::unique_ptr<Statement> takeStatement(const QString& sql, const QString& readTable = {});
    void keepStatement(const QString& sql, std::unique_ptr<Statement> statement) noexcept;
    [[noreturn]] void fail() const; // raises 3000 with the handle's last message
    // The reason of the handle's last failure: the database's message, or for a refused write the user's
    // words (see setViewOnly).
    QString failureReason(const char* message = nullptr) const;
    QString nextSavepointName();

    // Recordsets that stored rows inside an open transaction guard. A guard that rolls back re-reads
    // them, so no recordset shows as stored what the rollback took back out of the file.
    void beginWriters();
    std::vector<std::weak_ptr<RowStore>> endWriters();
    void noteWriter(const std::weak_ptr<RowStore>& store); // no open guard: nothing to remember

private:
    Database(QString path, sqlite3* handle, bool readOnly);
    void applyViewOnly(const QString& reason);

    QString m_path;
    sqlite3* m_handle;
    bool m_readOnly;
    QString m_viewOnly; // why this program only reads the file, "" when it writes it
    QHash<QString, QHash<QString, ColumnKind>> m_kinds; // table → column → kind, declared by the program
    struct KeptStatement {
        std::unique_ptr<Statement> statement;
        quint64 lastUse = 0;
    };
    struct TextHash {
        size_t operator()(const QString& s) const noexcept { return qHash(s); }
    };
    std::unordered_map<QString, KeptStatement, TextHash> m_kept; // the most recently run texts
    quint64 m_uses = 0;
    int m_savepoints = 0;
    std::vector<std::vector<std::weak_ptr<RowStore>>> m_writers; // one list per open guard, innermost last
};

// Raises 3000 "数据库错误：" + reason.
[[noreturn]] void databaseError(const QString& reason);

// A cell of the row a statement stands on, as stored.
StoredCell storedCell(sqlite3_value* cell);
// A cell as a recordset reads it for a column of `kind`: Null, a number, or a text (a number in a text
// column as its plain text, a text in a number column as the text).
vb::Variant cellValue(const StoredCell& cell, ColumnKind kind);

// "name" with inner quotes doubled, for building statements from table and column names.
QString quoteIdentifier(const QString& name);

// One prepared statement. Preparing refuses a text holding more than one statement.
class Statement {
public:
    // With a read table, preparing notes whether the statement reads anything else (another table, a
    // table-valued function, a recursive query); it refuses nothing itself.
    Statement(const Database& db, const QString& sql, const QString& readTable = {});
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    sqlite3_stmt* get() const { return m_stmt; }
    bool isReadOnly() const;
    // True when the statement was prepared with this read table and reads that table's rows only.
    bool readsOnly(const QString& table) const { return m_readTable == table && !m_readsElsewhere; }
    int parameterCount() const;
    void bind(int index, const vb::Variant& value, ColumnKind kind = ColumnKind::Text); // 1-based
    bool step();   // true: a row is ready; false: done; failure raises 3000
    void reset();  // ready to run again, every parameter unbound
    void rewind(); // ready to run again, the parameters left bound for the next run to bind anew
    vb::Variant column(int index, ColumnKind kind) const; // 0-based
    long long columnInt64(int index) const;

private:
    const Database& m_db;
    sqlite3_stmt* m_stmt = nullptr;
    QString m_readTable;
    bool m_readsElsewhere = false;
    // The UTF-8 of the texts bound, one buffer per parameter, kept until the next run: binding neither
    // allocates once the buffers are grown nor makes SQLite copy the text.
    std::vector<QByteArray> m_utf8;
    QStringEncoder m_encoder{QStringEncoder::Utf8, QStringConverter::Flag::Stateless};
};

// A statement of the database's kept ones, borrowed for one run and handed back at the end of the scope.
class CachedStatement {
public:
    CachedStatement(Database& db, const QString& sql, const QString& readTable = {})
        : m_db(db), m_sql(sql), m_statement(db.takeStatement(sql, readTable)) {}
    ~CachedStatement() { m_db.keepStatement(m_sql, std::move(m_statement)); }
    CachedStatement(const CachedStatement&) = delete;
    CachedStatement& operator=(const CachedStatement&) = delete;

    Statement& operator*() const { return *m_statement; }
    Statement* operator->() const { return m_statement.get(); }

private:
    Database& m_db;
    QString m_sql;
    std::unique_ptr<Statement> m_statement;
};

} // namespace ado::detail
