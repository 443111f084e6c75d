#pragma once

// Internal to the recordset layer: the statements a recordset or a row reader may be opened on, and what
// both make of one: its columns and the statement that reads its rows.

#include "platform/ado/Database.h"

#include <QString>
#include <QStringList>

#include <span>
#include <vector>

namespace ado::detail {

struct SourceStatement {
    enum class Kind {
        Table,      // a bare table name: a read-only snapshot
        SelectAll,  // select * from T [where …]: updatable
        SelectList, // select a, b from T [where …]: read-only
    };

    Kind kind = Kind::Table;
    QString table;
    QStringList columns; // SelectList only, as written
    QString where;       // the condition as written, without the keyword; empty when none
    QString orderBy;     // a trailing ORDER BY, as written, without the keywords: becomes the sort

    // Read as SQLite reads it (comments, quoted names, doubled quotes). Anything else (another verb, a join,
    // a tail after the table, two statements, a parenthesis or comment left open, a named parameter):
    // vb::Error 3000.
    static SourceStatement parse(const QString& text);
};

// Which rows a read takes: the rows after a rowid, at most so many, or only their rowids.
struct ReadRange {
    qint64 after = 0; // 0: from the first row
    int limit = -1;   // -1: every row
    bool bookmarksOnly = false;
};

// A column by name: exactly as written first, then ignoring ASCII case as the database does; -1 when none.
int columnOf(std::span<const ColumnInfo> columns, const QString& name);
// The columns a source reads, in its order: the table's every column, or those of its select list. A
// missing table or column raises 3000.
std::vector<ColumnInfo> sourceColumns(Database& db, const SourceStatement& source, const QString& sourceText);
// The statement that reads a source's rows in table order: the rowid, then `columns` (none when only the
// rowids are read); `whole` leaves out the source's condition. The source's ORDER BY is not part of it.
QString rowsStatement(const SourceStatement& source, const std::vector<ColumnInfo>& columns, bool whole,
                      const ReadRange& range = {});
// Refuses (3000) a source statement that writes, reads another table than its own, or does not take
// `parameters` values.
void checkSourceStatement(const Statement& statement, const SourceStatement& source,
                          const QString& sourceText, size_t parameters);

} // namespace ado::detail
