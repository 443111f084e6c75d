#pragma once

// The count tables of the statistics windows, as plain grids of texts worked out from the entries in one
// pass. Headings come from the meet lists in list order; a count or a total is written " n"; a row, a
// group or an event that is not in the lists is counted nowhere. Every table is laid out again from the
// lists as they are when it is counted, so a table always fits the lists it was counted with.
//
//   const std::vector<stats::EntryRow> rows = stats::entryRows(Adodc1->recordset());
//   const stats::CountGrid grid = stats::unitEventCounts(rows, meet::MeetData::current().lists());

#include "meet/EntryRow.h"

#include <QString>
#include <QStringList>

#include <map>
#include <utility>
#include <vector>

namespace meet {
struct MeetLists;
}

namespace stats {

// One row of 运动员 as every walk over the entries reads it. The counts compare its unit, group and event
// trimmed of blanks, except where a count says it takes the event code as stored, and tell pupils apart as
// meet::pupilsOf does; a Null column matches no list slot, and a Null or blank name is nobody.
using meet::EntryRow;
// Every row of the recordset's view, read without moving it.
using meet::entryRows;

// A table of texts, rows and columns from 0.
class CountGrid {
public:
    CountGrid() = default;
    CountGrid(int rows, int cols) : m_rows(rows), m_cols(cols), m_cells(size_t(rows) * size_t(cols)) {}
    int rows() const { return m_rows; }
    int cols() const { return m_cols; }
    QString& at(int r, int c) { return m_cells[size_t(r) * size_t(m_cols) + size_t(c)]; }
    const QString& at(int r, int c) const { return m_cells[size_t(r) * size_t(m_cols) + size_t(c)]; }
    bool operator==(const CountGrid&) const = default;

private:
    int m_rows = 0, m_cols = 0;
    std::vector<QString> m_cells;
};

// A count as the windows write it: " 3", " 0".
QString countText(int n);

// ---- entries by unit, group and event (单位与项目统计) ----

// "单位数为0！", "项目数为0！" or "分组数为0！" for the first list that is empty; empty when all hold.
QString unitEventListsRefusal(const meet::MeetLists& lists);
// U×G+2 rows by E+3 columns: events in row 0 from column 2, every unit over G rows in column 0 with the
// group codes beside it in column 1.
CountGrid unitEventLayout(const meet::MeetLists& lists);
// The layout with its counts: zero counts blank, totals " n", "合计" in the last row and column, the corner
// "a/b" (the sum of the row totals over the sum of the column totals).
CountGrid unitEventCounts(const std::vector<EntryRow>& rows, const meet::MeetLists& lists);

// ---- entries by event and group (项目与分组的统计) ----

// E+2 rows by G+2 columns: every count " n" (zeros too), row, column and grand totals.
CountGrid eventGroupCounts(const std::vector<EntryRow>& rows, const meet::MeetLists& lists);
// The names behind every count at once, from one pass over the rows: what a window keeps of the rows it
// counted, instead of the rows.
class NamesBehind {
public:
    NamesBehind() = default;
    explicit NamesBehind(const std::vector<EntryRow>& rows);
    // ".name1.name2": the trimmed names behind the count of one event and group code, in the rows' order.
    QString of(const QString& eventCode, const QString& groupCode) const;

private:
    std::map<std::pair<QString, QString>, QString> m_names; // by trimmed event and group code
};

// ---- entries by unit and group, sub-entries of combined events left out (单位与分组统计) ----

CountGrid unitGroupCounts(const std::vector<EntryRow>& rows, const meet::MeetLists& lists);

// ---- multiple entries (运动员兼项统计) ----

// E+1 rows and columns, events on both edges. The diagonal holds the entries of each event (its code
// as stored equals the list's code); below it, in row j and column i, the entries of event j whose pupil
// (meet::pupilsOf: unit, name as read, sex) is also entered in event i. Above the diagonal stays empty.
CountGrid multipleEntriesLayout(const meet::MeetLists& lists);
CountGrid multipleEntries(const std::vector<EntryRow>& rows, const meet::MeetLists& lists);

// ---- athletes per unit and group (运动员实际人数) ----

// U×G+2 rows by 5 columns: 单位名称, 单位人数, 组码, 分组人数 and, once counted, 运动员.
CountGrid athletesLayout(const meet::MeetLists& lists);
// Different pupils (meet::pupilsOf) of each unit and group, relays left out, with their names as read
// "/a/b/" in the collation order (a boy and a girl of one name both); a unit's total on each of its rows; the
// totals row. A unit without entries keeps its counts and lists empty.
CountGrid athletesPerUnit(const std::vector<EntryRow>& rows, const meet::MeetLists& lists);

} // namespace stats
