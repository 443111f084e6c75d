#pragma once

// Right alignment of a text: blanks before it so it fills 10 or 5 characters (never cut).

#include <QString>

namespace textalign {

QString RightAlign10(const QString& s);
QString RightAlign5(const QString& s);

} // namespace textalign
