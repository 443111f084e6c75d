#pragma once

// The planned-time grid as plain texts, and the passes that fill it, store it and take the booklet's event
// groups from it. Row 0 holds the group codes over an empty corner, column 0 the event codes (the events,
// then one row per combined sub-event); every other cell is an event group's count part followed by its
// planned times (booklet/PlannedTimes.h). The window reads its grid into one, calls a pass and shows the
// result.

#include <QRect>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace ado {
class Recordset;
}
namespace meet {
struct MeetLists;
}

namespace booklet {

class BookletSources;
struct BookletItem;

class TimeGrid {
public:
    TimeGrid() = default;
    // rows × cols empty texts.
    TimeGrid(int rows, int cols);

    int rows() const { return int(m_cells.size()); }
    int cols() const { return m_cols; }
    // Outside the grid: vb::Error 9, as the grid control answers.
    const QString& text(int row, int col) const;
    void setText(int row, int col, const QString& text);
    // Rows cut off or added empty; the texts of the remaining rows stay.
    void setRows(int rows);

private:
    void check(int row, int col) const;

    int m_cols = 0;
    std::vector<QStringList> m_cells;
};

// The heat capacity an event code is arranged with (0 for a field event or a code of no event).
using CapacityOf = std::function<int(const QString&)>;

// The grid of the listed events by the listed groups: the codes as headings and, in each cell whose event
// and group are both named, the heat count part of the event group when it has heats.
TimeGrid heatCountGrid(const meet::MeetLists& lists, const BookletSources& sources);

// Below the listed events' rows, one row per sub-event of every combined event (its sub-entry code in
// column 0), with the sub-event's heat count part in the columns of the listed groups (the trimmed group
// code) that the grid has. The grid then ends with these rows: whatever it held below the listed events
// is replaced (kept when no combined event has a sub-event).
void addSubEventRows(TimeGrid& grid, const meet::MeetLists& lists, const BookletSources& sources);

// The entry count part into every empty cell of an event group with entries and no heats of its own: rows of
// combined events and of sub-events arranged in heats (capacity not 0) are left as they are.
void addEntryCounts(TimeGrid& grid, const BookletSources& sources, const CapacityOf& capacityOf);

// The times stored in 赛次预时 (`stored`, read in its order; not open: nothing) behind the count part of
// their cell: a row with a Null code is passed over, the first row of each trimmed event and group code
// wins (one whose time is Null adds nothing), and a code the grid does not show finds no cell. The
// headings are never touched.
void appendStoredTimes(TimeGrid& grid, const ado::Recordset& stored);

// Replaces 赛次预时 (`stored`, an immediate recordset over it) by one row per cell of the grid: event code,
// group code (both trimmed) and the cell's time part without the taken mark (storedTime). While the grid
// shows no sub-event row, the stored rows of sub-events are kept ahead of the others. One transaction: on a
// failure nothing is replaced, the recordset is read again and the vb::Error goes on to the caller.
void storePlannedTimes(ado::Recordset& stored, const TimeGrid& grid);

// The message that stops a booklet no event group would go into (takeBookletItems took none): that no
// first-round time stands, the event groups without one (every cell below the headings that holds a count
// or a time: "event/group", in grid order, the first ten named and the rest counted), and where the times
// are entered.
QString untimedBookletMessage(const TimeGrid& grid);

// Every cell of the block (top <= bottom, left <= right) cut back to its count part (withoutTimes).
void clearTimes(TimeGrid& grid, const QRect& block);

// The event groups of the booklet, in booklet order (BookletTimeOrder): each taken cell gets the taken mark
// "/" in the grid, and its item the trimmed codes, the trimmed marked text and the event's capacity.
std::vector<BookletItem> takeBookletItems(TimeGrid& grid, const CapacityOf& capacityOf);

} // namespace booklet
