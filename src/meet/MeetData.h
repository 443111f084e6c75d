#pragma once

// The meet's shared tables, kept for the whole run by one owner: 项目, 分组, 单位, 历史记录, 运动员 (in batch
// mode, its pending edits shared by every window that shows it), 预备进程, 后续进程 and 比赛进程, each one
// recordset on the meet's connection that every window and walk using the table shares. A table opens
// when it is first reached, and again after the window that is its home closed it.
//
// The owner also holds the meet lists (meet/MeetLists.h), a value rebuilt from the stored set-up tables:
// read whole on first use (as at start), the events, groups or units part again whenever the owner reads
// that table afresh or a walk asks for it as it stands, and by the set-up windows' confirms. What a confirm
// would refuse is not taken, so a restart needs no second confirm of a set-up that was stored and valid.
//
// The windows bind their data controls to these tables (the set-up windows, the entries window, the
// check-in window and the main window are the homes: their unload closes the table, so its rows are let go
// and the next reach reads them afresh); the logic takes the one recordset it needs as a parameter. The owner
// is also the one door to the rest of the meet's file: the rows as stored, read only, for a walk; the few
// whole-table deletes; the connection text a window's data control opens a table of its own with. Nothing
// else names the meet's connection.

#include "meet/EditedHeatRow.h"
#include "meet/MeetLists.h"
#include "meet/ScoringRules.h"
#include "meet/StoredTables.h"
#include "platform/ado/ColumnTexts.h"
#include "platform/ado/RowReader.h"
#include "platform/ado/SharedRecordset.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace meet {

class MeetData : public StoredTables {
public:
    // The tables of the meet at `connection` (a database path or connection text), none opened yet.
    explicit MeetData(const QString& connection);
    MeetData(const MeetData&) = delete;
    MeetData& operator=(const MeetData&) = delete;

    // The connection text a window's data control opens a table of its own (not one of the shared
    // tables) with.
    const QString& connection() const { return m_connection; }

    // ---- the tables as stored, for one walk ----

    // Opens `rs` read only over a table name or a statement (with its `?` parameters) on the connection the
    // owner keeps: the rows as stored now, not the entries' pending batch, and nothing another window's
    // cursor, filter or sort does. A source that reads 比赛进程 first stores the results table's row being
    // edited (storeEditedHeatResult), so every walk over the heats reads the corrections the main window's
    // grid shows. A refused open: vb::Error 3000, `rs` as it was. The owner is the door logic is handed as
    // a meet::StoredTables.
    void openStored(ado::Recordset& rs, const QString& source,
                    const std::vector<vb::Variant>& parameters = {});
    std::unique_ptr<ado::Recordset> stored(const QString& source,
                                           const std::vector<vb::Variant>& parameters = {}) override;
    // The rows of a source without an ORDER BY (one is refused), read once, forwards, in table order, for a
    // walk that only adds up what they hold (ado::RowReader); 比赛进程 as openStored reads it.
    ado::RowReader readStored(const QString& source,
                              const std::vector<vb::Variant>& parameters = {}) override;
    // Deletes every row of the table in one statement. The shared recordsets keep their rows until they are
    // read again (the window showing the table refreshes it). Refused: vb::Error 3000, nothing deleted.
    void clearTable(const QString& table);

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
    // Stores the row of 比赛进程 being edited (a correction typed into the main window's results grid, which
    // the table stores when its row is left), when the table is open and has one: the one store of that row,
    // before every stored read of the table and on every road out of the program (meet/EditedHeatRow.h). A
    // refused store: vb::Error 3000 telling the database's reason, then `notDone`, the edit still pending.
    void storeEditedHeatResult(const QString& notDone = walkNotDone);

    // ---- the lists derived from the tables ----

    // The meet lists; read from the set-up tables on first use (readLists()).
    const MeetLists& lists();
    // Reads the lists afresh from 项目, 分组 and 单位 (opened when closed) and the stored 计分值表, whose
    // rules are in force when the scoring confirm would accept them.
    void readLists();
    // Rebuild a part of the lists from its table's rows in table order (opening the table when closed): the
    // events with their capacities and combined events (MeetLists::readEvents), the groups.
    void publishEvents();
    void publishGroups();
    // The events part from a recordset over 项目 that a window shows (a value being typed into its current
    // row is stored first).
    void publishEvents(ado::Recordset& events);
    // The unit list: the units' names trimmed, blank ones left out, as the entry pickers offer them;
    // answers those names.
    QStringList publishUnits();
    // The lists a set-up window's confirm rebuilds from the rows it read from its table (and the units
    // window's close, from every row); nothing else writes them.
    MeetLists& listsToConfirm();
    // The scoring confirm over the stored 计分值表 (meet/ScoringRules.h): its rules in force when accepted.
    ScoringConfirm confirmScoringRules();
    // Why the stored 计分值表 was not taken when the lists were first read, in the words its confirm would
    // refuse it with; empty when it was taken or holds no rows (a meet not yet given its rules).
    const QString& storedScoringRefusal() const { return m_storedScoringRefusal; }

    // ---- the units as the meet's rows name them ----

    // Each unit's name by its row of 单位 (its bookmark), as the entries, heats and other tables name it:
    // taken when 单位 is first read in the run and when the lists are read whole (the start), kept while
    // the table is read again, so that a name typed over in the units window stays a rename until a confirm
    // carries it; replaced by the names a confirm accepts; a unit moved to another row takes its name there
    // along (unitRowsExchanged).
    const QHash<ado::Bookmark, QString>& unitNamesByRow();
    void setUnitNamesByRow(QHash<ado::Bookmark, QString> names);
    // Two rows of 单位 exchanged their units.
    void unitRowsExchanged(ado::Bookmark a, ado::Bookmark b);

    // ---- a walk that rewrites tables on the connection ----

    // Before it: stores what is typed into the shared recordsets over `tables` (the entries' pending batch,
    // the edit in progress of the others, the results table's row being edited), so the walk neither
    // overwrites it nor is overwritten by it. A refusal: vb::Error telling the database's reason, the rest
    // still pending.
    void storeEditsOf(const QStringList& tables);
    // After it: reads the open shared recordsets over `tables` again (requery), so every window shows what
    // they now hold.
    void rereadTables(const QStringList& tables);

    // The codes and names as stored, empty ones left out, for pickers.
    QStringList eventCodes(ado::Blanks blanks = ado::Blanks::SkipEmpty);
    QStringList groupCodes(ado::Blanks blanks = ado::Blanks::SkipEmpty);
    QStringList unitNames(ado::Blanks blanks = ado::Blanks::SkipEmpty);

    // The program's one owner, over the meet the connection texts name (meetdb::MainConnection): made
    // afresh when that names another meet.
    static MeetData& current();
    // Lets the program's owner go (its tables closed without storing); the next current() makes it anew.
    static void forget();

private:
    ado::Recordset& opened(ado::SharedRecordset& table);
    // Before a stored read of `source`: the edits of the shared tables it reads that must not be missed.
    void storeEditsReadBy(const QString& source);
    // The connection of the walks and statements, opened on first use and kept.
    ado::Connection& database();
    ado::SharedRecordset& openedTable(ado::SharedRecordset& table) {
        opened(table);
        return table;
    }
    // Remembers the units' names by row from the units table as it stands.
    void takeUnitNames();
    // The shared recordsets over `tables`.
    std::vector<ado::SharedRecordset*> tablesNamed(const QStringList& tables);

    QString m_connection;
    ado::Connection m_database;
    ado::SharedRecordset m_events;
    ado::SharedRecordset m_groups;
    ado::SharedRecordset m_units;
    ado::SharedRecordset m_records;
    ado::SharedRecordset m_entries;
    ado::SharedRecordset m_firstRound;
    ado::SharedRecordset m_laterRounds;
    ado::SharedRecordset m_heatResults;
    MeetLists m_lists;
    bool m_listsRead = false;
    QHash<ado::Bookmark, QString> m_unitNamesByRow;
    bool m_unitNamesTaken = false;
    QString m_storedScoringRefusal;
};

// 项目's rows in the recordset's order, as the lists read them: a walk from the first row that stores a value
// being typed into the current row and leaves the recordset past its last row (an empty one is not moved).
std::vector<EventRow> eventRows(ado::Recordset& events);

} // namespace meet
