/*
 * Builds the table of entry counts that the record-sheet window shows. One pass over the recordset
 * gathers counts keyed by event and group, along with the distinct sub-entry codes; the meet lists
 * then supply the group headings and the event rows. Counting comes first, because the sub-entry
 * rows are known only after it. Each stop returns early with its message and a grid of no rows.
 */
#include "recordsheets/FieldGrid.h"

#include "db/TableAthletes.h"
#include "meet/EventCode.h"
#include "meet/MeetLists.h"
#include "platform/ado/Recordset.h"
#include "platform/vb/Runtime.h"

#include <QHash>

#include <utility>

using namespace Qt::StringLiterals;

namespace recordsheets {

FieldGrid::FieldGrid(int rows, int cols)
    : m_rows(rows), m_cols(cols), m_cells(static_cast<std::size_t>(rows) * static_cast<std::size_t>(cols)) {}

QString FieldGrid::text(int row, int col) const {
    if (row < 0 || col < 0 || row >= m_rows || col >= m_cols) return {};
    // Cells lie row after row: with 5 columns, cell (2, 3) is index 2 * 5 + 3 = 13.
    return m_cells[static_cast<std::size_t>(row) * static_cast<std::size_t>(m_cols) +
                   static_cast<std::size_t>(col)];
}

void FieldGrid::setText(int row, int col, const QString& text) {
    if (row < 0 || col < 0 || row >= m_rows || col >= m_cols) return;
    m_cells[static_cast<std::size_t>(row) * static_cast<std::size_t>(m_cols) +
            static_cast<std::size_t>(col)] = text;
}

FieldGridFill fillFieldGrid(ado::Recordset& entries, const meet::MeetLists& lists) {
    FieldGridFill fill;
    const int entryRows = entries.recordCount();
    if (entryRows < 1) {
        fill.stop = noEntriesMessage;
        return fill;
    }
    // One pass over the entries: the sub-entry codes in the order first met and every event-group count.
    const int eventColumn = entries.fieldIndex(db::athletes::col::event);
    const int groupColumn = entries.fieldIndex(db::athletes::col::group);
    QStringList subEntryCodes;
    QHash<std::pair<QString, QString>, int> counts;
    for (int r = 0; r < entryRows; ++r) {
        const vb::Variant event = entries.viewValue(r, eventColumn);
        const vb::Variant group = entries.viewValue(r, groupColumn);
        // An entry with a Null event counts toward no row.
        if (event.isNull()) continue;
        const QString code = event.text();
        if (meet::isSubEntry(code)) {
            const QString trimmed = vb::trim(code);
            if (!subEntryCodes.contains(trimmed)) subEntryCodes << trimmed;
        }
        // A Null group equals no group code.
        if (!group.isNull()) ++counts[{code, group.text()}];
    }
    if (lists.EventCount() == 0) {
        fill.stop = noEventRowsMessage;
        return fill;
    }
    if (lists.GroupCount() == 0) {
        fill.stop = noGroupsMessage;
        return fill;
    }

    const int groups = lists.GroupCount();
    // Sized for the most rows that can be needed, plus the heading row and column: 10 events, 3
    // sub-entry codes and 4 groups give 14 by 5. Events passed over below leave blank rows at the
    // end, and the counting loop stops at row, before them.
    FieldGrid grid(lists.EventCount() + static_cast<int>(subEntryCodes.size()) + 1, lists.GroupCount() + 1);
    for (int j = 1; j <= groups; ++j)
        grid.setText(0, j, lists.GroupList[j]);
    int row = 0;
    for (int i = 1; i <= lists.EventCount(); ++i) {
        const QString code = vb::trim(lists.EventList[i]);
        if (!code.isEmpty() && !meet::isCombined(code) && lists.capacityOf(code) == 0)
            grid.setText(++row, 0, code);
    }
    for (const QString& code : subEntryCodes)
        if (lists.capacityOf(meet::subEventOf(code)) == 0) grid.setText(++row, 0, code);
    for (int r = 1; r <= row; ++r) {
        const QString code = grid.text(r, 0);
        for (int c = 1; c < grid.cols(); ++c) {
            // value() gives 0 for a pair nobody entered and, unlike operator[], adds no key; the
            // cell then stays blank.
            const int n = counts.value({code, vb::trim(grid.text(0, c))});
            if (n > 0) grid.setText(r, c, QString::number(n) + u" 人"_s);
        }
    }
    fill.grid = std::move(grid);
    return fill;
}

} // namespace recordsheets
