#pragma once

// The new-record list: every standing record of 历史记录, in table order, beside the first entry of its
// event and group that broke it.

#include "honours/HonoursTables.h"

struct MeetLists;

namespace honours {

// The list's six headings.
const QStringList& newRecordHeadings();

// Fills `rows` with the headings and one row per record row: group, event, standing record, new record,
// holder, unit. The new record is the first entry in 运动员's row order whose 项目码 and 组码 equal the
// record row's trimmed codes and whose 记录 holds "破" (an equalled record, "平", does not count); holder
// and unit stand only beside a new record. Answers the refusal message ("" when the list was made):
// no groups or events, no records, no entries; `rows` is then untouched.
QString newRecordList(const MeetLists& lists, TextRows& rows);

} // namespace honours
