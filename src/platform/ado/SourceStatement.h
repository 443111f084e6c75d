#pragma once

// Internal to the recordset layer: the statements a recordset may be opened on.

#include <QString>
#include <QStringList>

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

} // namespace ado::detail
