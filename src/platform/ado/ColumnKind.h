#pragma once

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

} // namespace ado
