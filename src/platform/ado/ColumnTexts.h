#pragma once

// The texts of one column over the rows of a recordset, for pick lists and the program's lists.

#include <QString>
#include <QStringList>

namespace ado {

class Recordset;

// Which rows a list takes, and how.
enum class Blanks {
    Keep,       // every row, its text as stored (Null gives "")
    SkipEmpty,  // rows whose text is empty are left out; a text of blanks only stays
    SkipBlank,  // rows whose text is empty or blanks only are left out; the others stay as stored
    TrimAndSkip // every text trimmed of its blanks, rows left empty by it left out
};

// Walks every row of the recordset's view in its order (sort and filter kept) and leaves it past its
// last row; an empty recordset is not moved.
QStringList columnTexts(Recordset& rs, const QString& column, Blanks blanks = Blanks::Keep);

} // namespace ado
