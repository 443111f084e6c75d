#pragma once

// GoogleTest's printer for QString: a failure shows the text itself, Chinese included, in quotes, where
// GoogleTest alone would print the string's bytes (a QStringList prints as a list of such texts).
//
// The support library puts this header in front of every source of a program that links it: a printer
// that some sources of one program saw and others did not would be one template compiled two ways, and
// the linker would keep either of them.

#include <QString>

#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}
