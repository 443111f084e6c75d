#pragma once

// What every table header offers: the table's columns in their fixed order with the kind of value each
// holds. Callers address columns through the named constants of the table headers (col:: for names,
// pos:: for 0-based positions), never through bare numbers.

#include <QString>

#include <vector>

namespace db {

enum class Kind {
    Text,       // TEXT
    Real,       // REAL: a double
    Single,     // FLOAT: a number kept in single precision
    Integer,    // INTEGER
    AutoNumber, // INTEGER PRIMARY KEY AUTOINCREMENT: filled by the database, never shown
    TextKey     // TEXT NOT NULL UNIQUE CHECK(<column> <> ''): the database refuses an empty or repeated value
};

struct Column {
    QString name;
    Kind kind;
};

// The declared type the schema gives a column of this kind. SQLite gives FLOAT real affinity, and no other
// column is declared FLOAT, so the declared type alone tells a single column.
inline QString declaredType(Kind kind) {
    switch (kind) {
    case Kind::Text:
    case Kind::TextKey:
        return QStringLiteral("TEXT");
    case Kind::Real:
        return QStringLiteral("REAL");
    case Kind::Single:
        return QStringLiteral("FLOAT");
    case Kind::Integer:
        return QStringLiteral("INTEGER");
    case Kind::AutoNumber:
        return QStringLiteral("INTEGER");
    }
    return {};
}

} // namespace db
