#pragma once

// The CheckinTextFile of a heat table: one line per row, 44 fields, read by the other desks as it is.

#include "arrangement/HeatRow.h"

#include <QStringList>

#include <vector>

namespace checkin {

// Every column in table order joined by ","; Null empty, CR and LF each a blank, then trimmed. No quoting:
// a comma inside a value goes out as it is.
QStringList CheckinTextFile(const std::vector<arrangement::HeatRow>& rows);

// Writes the lines as GBK with CR LF after each, whole or not at all; no rows leave an empty file. A
// failure raises vb::Error naming the path.
void writeCheckinTextFile(const QString& path, const std::vector<arrangement::HeatRow>& rows);

} // namespace checkin
