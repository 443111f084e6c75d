#pragma once

// What the honours share: the rows of texts their grids show (row 0 the headings), the meet lists read
// slot by slot, and the stored tables they read. The honours read what the scoring has committed, never the
// entries window's pending batch: their windows hand them each table as stored (meet::MeetData::stored).

#include <QString>
#include <QStringList>

#include <vector>

namespace meet {
struct MeetLists;
}

namespace ado {
class Recordset;
}

namespace honours {

// The texts of a grid, row by row; row 0 holds the headings.
using TextRows = std::vector<QStringList>;

// A text of the stored row viewRow (0-based) and a column position, trimmed; Null as "".
QString storedText(const ado::Recordset& rs, int viewRow, int column);

// The messages the honours give when the meet lists or the entries are missing.
QString countsMessage();    // units, groups and events
QString noEntriesMessage(); // 运动员 empty

// The check every unit, group and event statistic starts with: the refusal message when a count of the
// lists is 0, else "".
QString listsRefusal(const meet::MeetLists& lists);

} // namespace honours
