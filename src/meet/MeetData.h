#pragma once

// The meet's shared tables, kept for the whole run by one owner: 项目, 分组, 单位, 历史记录, 运动员 (in batch
// mode, its pending edits shared by every window that shows it), 预备进程, 后续进程 and 比赛进程, each one
// recordset on the meet's connection that every window and walk using the table shares. A table opens
// when it is first reached, and again after the window that is its home closed it; opening 项目, 分组 or 单位
// publishes its list in the meet lists (event, group and unit lists), as the set-up windows' confirms do.
//
// The windows bind their data controls to these tables (the set-up windows, the entries window, the
// check-in window and the main window are the homes: their unload closes the table, as it always let the
// rows go); the logic takes the one recordset it needs as a parameter.

#include "meet/MeetLists.h"
#include "platform/ado/ColumnTexts.h"
#include "platform/ado/SharedRecordset.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace meet {

class MeetData {
public:
    // The tables of the meet at `connection` (a database path or connection text), none opened yet.
    explicit MeetData(const QString& connection);
    MeetData(const MeetData&) = delete;
    MeetData& operator=(const MeetData&) = delete;

    const QString& connection() const { return m_connection; }

    // ---- the shared tables, opened as below, for the data controls that show them ----
    ado::SharedRecordset& eventsTable() { return openedTable(m_events); }
    ado::SharedRecordset& groupsTable() { return openedTable(m_groups); }
    ado::SharedRecordset& unitsTable() { return openedTable(m_units); }
    ado::SharedRecordset& recordsTable() { return openedTable(m_records); }
    ado::SharedRecordset& entriesTable() { return openedTable(m_entries); }
    ado::SharedRecordset& firstRoundHeatsTable() { return openedTable(m_firstRound); }
    ado::SharedRecordset& laterRoundHeatsTable() { return openedTable(m_laterRounds); }
    ado::SharedRecordset& heatResultsTable() { return openedTable(m_heatResults); }
    // As heatResultsTable(), except that a table not open yet opens with the values of its first `rows`
    // rows only; the others are read by their first use (ado::Recordset::openFirstRows).
    ado::SharedRecordset& heatResultsFirstRows(int rows) {
        m_heatResults.openedFirstRows(rows);
        return m_heatResults;
    }

    // ---- each table's recordset, opened when closed (a refused open: vb::Error 3000) ----
    ado::Recordset& events();          // 项目
    ado::Recordset& groups();          // 分组
    ado::Recordset& units();           // 单位
    ado::Recordset& records();         // 历史记录
    ado::Recordset& entries();         // 运动员, batch
    ado::Recordset& firstRoundHeats(); // 预备进程, where the arrangement appends its heats
    ado::Recordset& laterRoundHeats(); // 后续进程
    ado::Recordset& heatResults();     // 比赛进程, the heats with their results

    // Writes the entries' pending edits in one transaction, when the table is open and holds any; nothing
    // else is opened. A refused commit: vb::Error, the edits still pending.
    void storePendingEntries();
    bool hasPendingEntries() const;

    // ---- the lists derived from the tables ----
    MeetLists& lists() { return MeetLists::current(); }
    // Rebuild a list from its table's rows in table order (opening the table when closed), the points table
    // laid out again by the scoring rules in force.
    void publishEvents();
    void publishGroups();
    // The unit list: the units' names trimmed, blank ones left out, as the entry pickers offer them;
    // answers those names.
    QStringList publishUnits();
    // Refills the heat capacities from 项目 (meet/HeatCapacities.h); false when 项目 has no rows.
    bool refillCapacities();

    // The codes and names as stored, empty ones left out, for pickers.
    QStringList eventCodes(ado::Blanks blanks = ado::Blanks::SkipEmpty);
    QStringList groupCodes(ado::Blanks blanks = ado::Blanks::SkipEmpty);
    QStringList unitNames(ado::Blanks blanks = ado::Blanks::SkipEmpty);

    // The program's one owner, over the meet the connection texts name (Module1::MainConnection): made
    // afresh when that names another meet.
    static MeetData& current();
    // Lets the program's owner go (its tables closed without storing); the next current() makes it anew.
    static void forget();

private:
    ado::Recordset& opened(ado::SharedRecordset& table);
    ado::SharedRecordset& openedTable(ado::SharedRecordset& table) {
        opened(table);
        return table;
    }

    QString m_connection;
    ado::SharedRecordset m_events;
    ado::SharedRecordset m_groups;
    ado::SharedRecordset m_units;
    ado::SharedRecordset m_records;
    ado::SharedRecordset m_entries;
    ado::SharedRecordset m_firstRound;
    ado::SharedRecordset m_laterRounds;
    ado::SharedRecordset m_heatResults;
};

// What every walk that needs the heat capacities says when 项目 has no rows.
inline const QString emptyEventsMessage = QStringLiteral("项目表为空！");

} // namespace meet
