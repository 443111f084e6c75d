#pragma once

// The new-record list: every standing record of 历史记录, in table order, beside the best mark that broke
// it and every athlete who set that mark.

#include "honours/HonoursTables.h"

namespace meet {
struct MeetLists;
}

namespace honours {

// The list's six headings.
const QStringList& newRecordHeadings();

// Fills `rows` with the headings and one row per record row of `records` (the stored 历史记录): group,
// event, standing record, new record, holders, units, the breakers read from `entries` (the stored 运动员).
// The breakers of a record row are the entries whose 项目码 and 组码 equal its trimmed codes, whose 记录
// holds "破" (an equalled record, "平", does not count) and whose 最后成绩 is a result above 0. The new
// record is the best of their marks, by the rule that broke the record (meet::isTimedEvent: the smallest
// time, else the largest mark). The standing record and the new one are written as every result a person
// reads (meet::resultDisplayText: a timed event's 64.00 is "1:04.00", a record typed with colons stays a
// time, points stay points; a record that is no result, or 0, as typed); every breaker with that mark is
// named, in 运动员's row order, names and units each joined with "、". Answers the refusal message ("" when
// the list was made): no groups or events, no records, no entries; `rows` is then untouched.
QString newRecordList(const meet::MeetLists& lists, const ado::Recordset& records,
                      const ado::Recordset& entries, TextRows& rows);

} // namespace honours
