#pragma once

#include "platform/ado/ColumnKind.h"
#include "platform/vb/Variant.h"

#include <QString>

#include <memory>
#include <vector>

namespace ado {

class Connection;
class SharedTexts;

namespace detail {
class Database;
class Statement;
struct ColumnInfo;
} // namespace detail

// The stored rows of a source read once, forwards, in table order, straight off the database: no row is
// kept and no text becomes a QString unless a value is asked for. For a walk that adds up what the rows
// hold; a grid, a sort or an edit needs a Recordset.
//
// Sources as a Recordset takes them (a table name, "select * from T where …", "select a, b from T where …"
// with `?` parameters), without an ORDER BY: the rows come in table order, so a source that asks for a
// sort is refused. A refused source raises vb::Error 3000 when the reader is made.
class RowReader {
public:
    RowReader(const Connection& connection, const QString& source,
              const std::vector<vb::Variant>& parameters = {});
    ~RowReader();
    RowReader(RowReader&& other) noexcept;
    RowReader(const RowReader&) = delete;
    RowReader& operator=(const RowReader&) = delete;
    RowReader& operator=(RowReader&&) = delete;

    // A column by name: exactly as written first, then ignoring ASCII case; -1 when the source reads none.
    int fieldIndex(const QString& name) const;

    // Moves to the next row, the first at the first call; false once past the last (the database is let
    // go then). A failing read raises vb::Error 3000.
    bool next();
    // The rows moved to so far.
    int rowsRead() const { return m_rowsRead; }

    // ---- the row moved to (past the last row, or before the first, every cell is Null) ----
    // A cell as a Recordset reads it: Null, a number, or a text (a number stored in a text column reads
    // as its text).
    vb::Variant value(int column) const;
    // As value(), but a text the column gave before shares the string made of it then (ado::SharedTexts):
    // for a column that repeats a few texts over many rows, such as codes, rounds, places and units.
    vb::Variant sharedValue(int column);
    // A cell as stored, each cell read once: what a walk that only compares or adds uses.
    StoredCell cell(int column) const;

private:
    std::shared_ptr<detail::Database> m_db;
    QString m_sql;
    std::unique_ptr<detail::Statement> m_statement; // none once the rows are read
    std::vector<detail::ColumnInfo> m_columns;
    std::unique_ptr<SharedTexts[]> m_texts; // by column, made at the first sharedValue()
    int m_rowsRead = 0;
};

} // namespace ado
