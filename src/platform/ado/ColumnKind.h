#pragma once

namespace ado {

// How a column stores its values. Text columns hold texts; the three number kinds hold numbers, and a
// value assigned to them is converted (or refused) the way the meet database always did.
enum class ColumnKind {
    Text,    // TEXT
    Real,    // REAL, a double
    Single,  // REAL rounded to single precision on assignment (layout geometry of certificates)
    Integer, // INTEGER (colours, autonumber keys)
};

} // namespace ado
