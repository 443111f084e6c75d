#pragma once

// Combined events as 项目 describes them: the numeral before "项" that gives the number of sub-events, and
// the reading of a combined event's 备注 ("%100米%跳远%铅球%") into its fixed 10-character sub-event slots.

#include "platform/vb/Variant.h"

#include <QString>
#include <QStringList>

#include <array>

namespace meet {

// The 1-based position of the numeral in "一二三四五六七八九十" (一 gives 1, 十 gives 10), 0 when absent.
int xiangS(const QString& numeral);

// The number of sub-events of a combined event code: the numeral just before the first "项" of the
// trimmed code; 1 when the code begins with "项"; 0 when the character is no numeral 一 to 十.
int combinedSubEventCount(const QString& code);

// A combined event's 备注 read into its slots, with the warnings in the order they arise.
struct CombinedNotes {
    std::array<QString, 11> slots; // slots 1..count: codes cut or padded to 10 characters; others empty
    QStringList warnings;
};

// Reads the 备注 (Null counts as empty) of the combined event with trimmed code `code` and `count`
// sub-events (1 to 10).
CombinedNotes parseCombinedNotes(const QString& code, const vb::Variant& notes, int count);

} // namespace meet
