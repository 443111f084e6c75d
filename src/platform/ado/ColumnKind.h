#pragma once

#include <QByteArrayView>

namespace ado {

// How a column stores its values. Text columns hold texts; the three number kinds hold numbers, and a
// value assigned to them is converted to the column's kind: an empty text becomes Null, a text that is a
// number is read by the number reader, any other text is refused (vb::Error 13), so a number column
// never holds a text.
enum class ColumnKind {
    Text,    // TEXT
    Real,    // REAL, a double
    Single,  // REAL rounded to single precision on assignment (layout geometry of certificates)
    Integer, // INTEGER (colours, autonumber keys)
};

// A cell of a row read, as stored: Null, a number, or a text (a blob read as a text) given by its UTF-8
// bytes, good until the row is left.
struct StoredCell {
    enum class Kind { Null, Number, Text };
    Kind kind = Kind::Null;
    double number = 0;
    QByteArrayView text;
};

} // namespace ado
