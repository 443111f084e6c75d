#pragma once

#include "platform/ado/ColumnKind.h"

#include <QString>

#include <memory>

namespace ado {

namespace detail {
class Database;
}

// A connection to one meet database file (SQLite). Every Connection opened on the same file shares one
// database handle, so rows written through one are seen at once by recordsets opened through another.
//
// The connection string is either a file path or the "…;Data Source=<path>" form the program builds;
// both resolve to the file path. The points database dbQN.db is always opened read-only. A file that
// does not exist is an error (vb::Error 3000): the program never creates a database.
class Connection {
public:
    Connection();
    explicit Connection(const QString& connectionString);
    ~Connection();
    Connection(const Connection&);
    Connection& operator=(const Connection&);

    void open(const QString& connectionString);
    void close();
    bool isOpen() const { return m_db != nullptr; }

    const QString& connectionString() const { return m_connectionString; }
    QString filePath() const;
    bool isReadOnly() const;
    // Why nothing can be stored in the file, or "" when it can: the file or its folder is read-only, another
    // program holds it, the disk is full. Found by a write taken back at once, so the file is unchanged.
    // Call it outside any transaction.
    QString writeProblem() const;

    // A number that tells this database file from others, held in the file's header (SQLite's user
    // version): it travels with every copy of the file, and no table changes for it. 0 until numberFile()
    // gives the file one.
    qint32 fileNumber() const;
    // Gives a file without a number a random one, at once, in a transaction of its own; answers the file's
    // number. Raises vb::Error 3000 when the file cannot be written (its number then stays 0).
    qint32 numberFile();

    // Runs one bulk delete, "delete from <table>", in a transaction of its own; any other statement is
    // refused with vb::Error 3000 and nothing runs. Recordsets already open keep their rows until they
    // are requeried or refreshed.
    void execute(const QString& sql);

    // Declares the kind of a column where the file's declared type does not say enough (the certificate
    // layout's single-precision columns). Applies to every Connection on the same file and to recordsets
    // opened after the call. Without a declaration the declared SQLite type decides: SINGLE or FLOAT is a
    // single, other REAL/DOUBLE/NUMERIC types a double, INT… an integer, everything else text.
    void setColumnKind(const QString& table, const QString& column, ColumnKind kind);

    // The file path a connection string names.
    static QString resolvePath(const QString& connectionString);

    // From now on this program only reads the file (another program writes it): every write through any
    // connection to it is refused with vb::Error 3000 giving the reason, and writeProblem() answers it.
    // An empty reason lets the program write the file again.
    static void setViewOnly(const QString& path, const QString& reason);

    // The shared database behind this connection (for the recordset layer itself).
    const std::shared_ptr<detail::Database>& database() const { return m_db; }

private:
    QString m_connectionString;
    std::shared_ptr<detail::Database> m_db;
};

} // namespace ado
