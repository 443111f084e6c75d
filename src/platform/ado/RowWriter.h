#pragma once

// Internal to the recordset layer: the statements that write a store's rows to its table.

#include "platform/ado/Database.h"
#include "platform/ado/Row.h"

#include <QByteArray>
#include <QString>

#include <map>
#include <memory>
#include <vector>

namespace ado::detail {

// Writes rows of one store to its table, keyed by rowid. The text of each statement is made once per
// shape (the columns an insert or update names); its prepared statement is taken from the database's kept
// ones on first use, held for every row the store writes, and handed back when the store goes, so a walk
// storing thousands of rows prepares each shape once and the next recordset over the table finds them.
class RowWriter {
public:
    // `count` leading columns are written (the hidden sort columns that follow never are).
    RowWriter(Database& db, const QString& table, const std::vector<ColumnInfo>& columns, int count);
    ~RowWriter();
    RowWriter(const RowWriter&) = delete;
    RowWriter& operator=(const RowWriter&) = delete;

    void remove(Bookmark rowid);
    // Changed fields only; a row gone from the table is a failure.
    void update(const Row& row);
    // Every column, Null ones included (no defaults); an autonumber key left Null is filled by the table.
    // Returns the new row's rowid.
    Bookmark insert(const Row& row);

private:
    struct Prepared {
        QString text;
        std::unique_ptr<Statement> statement; // taken on first use
    };
    Statement& statementOf(Prepared& prepared);
    // m_shape, every column '0', and its bytes to fill in.
    char* clearedShape();
    Prepared& updateOf(const QByteArray& shape);
    Prepared& insertOf(const QByteArray& shape);

    Database& m_db;
    QString m_table; // quoted
    const std::vector<ColumnInfo>& m_columns;
    int m_count;
    Prepared m_delete;
    QByteArray m_shape; // '1' for each column named, reused from row to row
    std::map<QByteArray, Prepared> m_updates;
    Prepared* m_lastUpdate = nullptr; // of m_lastUpdateShape; map nodes keep their address
    QByteArray m_lastUpdateShape;
    std::map<QByteArray, Prepared> m_inserts;
};

} // namespace ado::detail
