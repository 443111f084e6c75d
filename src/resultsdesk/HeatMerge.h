#pragma once

// 合并: two heats of the results table become one new heat row. The first heat's athletes come first, then
// the second's as far as eight lanes reach, closed up in their lane order with their results, units and
// codes as stored; the places are computed afresh in the order of the first heat's event. The two heats stay
// in the table as they were.

#include "platform/ado/Recordset.h"

#include <QList>

#include <functional>

namespace meet {
struct MeetLists;
class StoredTables;
} // namespace meet

namespace ui {
class Asking;
}

namespace resultsdesk {

// Merges the two heats whose bookmarks `selected` lists (heat 1 first, in the order the user picked
// them) into a new row of `heats` after the question and the two inputs (heat number, round). The heat
// number typed must be none the table holds as stored when the command starts, read through `tables` (the
// row being edited stored first). The new row is stored whole or not at all; after it is stored the rows
// are read again and `rebind` runs before the closing message. False when nothing was written.
bool mergeHeats(const meet::MeetLists& lists, meet::StoredTables& tables, ado::Recordset& heats,
                const QList<ado::Bookmark>& selected, ui::Asking& asking,
                const std::function<void()>& rebind);

} // namespace resultsdesk
