#pragma once

// A1 notation: "B1:M2", "A1", "$A$1", whole columns "A:N" and whole rows "1:4".

#include "platform/excel/Format.h"

#include <QString>

#include <optional>

namespace excel {

// 1 → "A", 27 → "AA", 16384 → "XFD".
QString columnLetters(int column);
// "A" → 1, "xfd" → 16384; 0 for anything else.
int columnNumber(QStringView letters);

// The area an address names; nullopt when it names none.
std::optional<CellRect> parseAddress(QStringView address);

// The address of an area: "A1", "B1:M2", "A:N", "1:4", or "1:1048576" for the whole sheet.
QString addressOf(const CellRect& area);

} // namespace excel
