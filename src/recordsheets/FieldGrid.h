#pragma once

// The record-sheet window's grid of field events: the events and combined sub-events run without heats
// (heat capacity 0) against the groups, each cell the number of entries ("12 人"), filled by the button
// "显示田赛项目组". The record-sheet runs walk it.

#include "meet/MeetLists.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace ado {
class Recordset;
}

namespace recordsheets {

// The grid's texts: cell (r, c), row 0 the group codes, column 0 the event codes, both from 1.
class FieldGrid {
public:
    FieldGrid() = default;
    FieldGrid(int rows, int cols);
    int rows() const { return m_rows; }
    int cols() const { return m_cols; }
    // "" outside the grid.
    QString text(int row, int col) const;
    void setText(int row, int col, const QString& text);

private:
    int m_rows = 0;
    int m_cols = 0;
    std::vector<QString> m_cells;
};

// The texts of the fill's three stops.
inline const QString noEntriesMessage = QStringLiteral("报名表为空！");
inline const QString& noEventRowsMessage = meet::emptyEventsMessage;
inline const QString noGroupsMessage = QStringLiteral("分组数不能为0，请到分组表检查确认。");

struct FieldGridFill {
    QString stop; // the message that stopped the fill; "" when the grid is filled
    FieldGrid grid;
};

// Fills the grid from the entries (every row the recordset holds, counted in one pass, the recordset
// neither moved nor filtered) and the meet lists (项目 read afresh by the caller, for its capacities).
// The grid has EventCount + S + 1 rows (S distinct sub-entry codes) and GroupCount + 1 columns; column 0
// lists the events of capacity 0 not ending in "项", then the sub-entry codes whose sub-event has capacity
// 0 in the order first met (an empty event code gets no row); a count cell holds "N 人" or nothing.
FieldGridFill fillFieldGrid(ado::Recordset& entries, const meet::MeetLists& lists);

} // namespace recordsheets
