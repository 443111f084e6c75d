#pragma once

// Combined events are entered once per athlete, as a total entry whose code ends in "项"; the split adds
// one sub-entry per sub-event (code = combined code + "%" + sub-event code), the merge deletes the
// sub-entries again while none of them has points. Both work on the shared entries recordset; what they
// add or delete is pending in the batch.

#include <QString>

namespace ado {
class Recordset;
}
namespace meet {
struct MeetLists;
}

namespace entries {

// The first fault of the combined events as the events window confirmed them, as the message that
// names it; "" when the split may run.
QString combinedEventsFault(const meet::MeetLists& lists);

// Sorts the entries by "姓名,项目码" and appends the sub-entries of every combined total entry that is
// not split yet: one whose pupil (meet::pupilsOf) has no present entry whose code contains the combined
// code followed by "%". Entries appended by the split are not visited. Returns the rows appended. A row the
// recordset refuses raises, the rows appended before it staying pending.
int splitCombinedEntries(ado::Recordset& athletes, const meet::MeetLists& lists);

// Whether a sub-entry holds points (全能分 not Null and not blank): the merge then refuses.
bool subEntryHasPoints(const ado::Recordset& athletes);
// The number of sub-entries (codes containing "%").
int subEntryCount(const ado::Recordset& athletes);
// Deletes every sub-entry; returns how many went.
int deleteSubEntries(ado::Recordset& athletes);

} // namespace entries
