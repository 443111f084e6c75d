/*
 * Owns one meet's shared recordsets, the lists drawn from them and a connection for reading tables
 * as stored. A shared table is opened by the first call that asks for it, and opening the events,
 * groups or units also brings their list up to date. The lists as a whole are read on first
 * demand, with the scoring rules confirmed last. A statement that names the heat results has the
 * edit in their grid stored before it runs. current() hands out the owner for the connection in
 * use and keeps earlier ones until forget().
 */
#include "meet/MeetData.h"

#include "db/TableAthletes.h"
#include "db/TableEvents.h"
#include "db/TableGroups.h"
#include "db/TableHeatRows.h"
#include "db/TableHeats.h"
#include "db/TableRecords.h"
#include "db/TableScoringRules.h"
#include "db/TableUnits.h"
#include "meet/EditedHeatRow.h"
#include "meet/MeetDatabases.h"
#include "platform/ado/ColumnTexts.h"

#include <vector>

using namespace Qt::StringLiterals;

namespace meet {

namespace {

QString wholeTable(const QString& table) {
    return u"select * from "_s + table;
}

struct Owners {
    std::unique_ptr<MeetData> current;
    // Owners of a meet the program left while windows may still show their tables: kept until forget().
    std::vector<std::unique_ptr<MeetData>> retired;
};

Owners& owners() {
    static Owners o;
    return o;
}

} // namespace

// The entries alone take batch locking: their changes gather in the recordset until
// storePendingEntries sends them together.
MeetData::MeetData(const QString& connection)
    : m_connection(connection),
      m_events(connection, wholeTable(db::events::table), ado::LockType::Optimistic),
      m_groups(connection, wholeTable(db::groups::table), ado::LockType::Optimistic),
      m_units(connection, wholeTable(db::units::table), ado::LockType::Optimistic),
      m_records(connection, wholeTable(db::records::table), ado::LockType::Optimistic),
      m_entries(connection, wholeTable(db::athletes::table), ado::LockType::BatchOptimistic),
      m_firstRound(connection, wholeTable(db::heatrow::firstRoundTable), ado::LockType::Optimistic),
      m_laterRounds(connection, wholeTable(db::heatrow::laterRoundsTable), ado::LockType::Optimistic),
      m_heatResults(connection, wholeTable(db::heat::table), ado::LockType::Optimistic) {}

// The walk moves the recordset itself and leaves it past its last row, so a caller that needs its
// place has to restore it. An edit under way is stored first, before the walk leaves its row.
std::vector<EventRow> eventRows(ado::Recordset& events) {
    std::vector<EventRow> rows;
    if (events.editMode() != ado::EditMode::None) events.update();
    if (events.recordCount() == 0) return rows;
    const int code = events.fieldIndex(db::events::col::code);
    const int capacity = events.fieldIndex(db::events::col::heatCapacity);
    const int notes = events.fieldIndex(db::events::col::remark);
    rows.reserve(static_cast<size_t>(events.recordCount()));
    for (events.moveFirst(); !events.eof(); events.moveNext())
        rows.push_back({events.value(code), events.value(capacity), events.value(notes)});
    return rows;
}

// An open table is returned as it is, without a new read. That also ends the recursion:
// publishGroups and publishUnits come back here through groups() and units(), and find the table
// open.
ado::Recordset& MeetData::opened(ado::SharedRecordset& table) {
    if (table.recordset().isOpen()) return table.recordset();
    table.refresh();
    // A set-up table read afresh is what its lists say from now on.
    if (&table == &m_events) m_lists.readEvents(eventRows(m_events.recordset()));
    if (&table == &m_groups) publishGroups();
    if (&table == &m_units) {
        publishUnits();
        // Read again later, the table may hold names typed over since: the rows still name the units by
        // the names read first.
        if (!m_unitNamesTaken) takeUnitNames();
    }
    return table.recordset();
}

void MeetData::takeUnitNames() {
    // Set before units() is called: that call may open the table, and opened() would enter this
    // method again if the flag were still false.
    m_unitNamesTaken = true;
    m_unitNamesByRow.clear();
    const ado::Recordset& units = this->units();
    const int name = units.fieldIndex(db::units::col::name);
    for (int r = 0; r < units.recordCount(); ++r)
        m_unitNamesByRow.insert(units.viewBookmark(r), units.viewValue(r, name).text());
}

ado::Connection& MeetData::database() {
    if (!m_database.isOpen()) m_database.open(m_connection);
    return m_database;
}

// A walk over the heats as stored reads the correction being typed into the results grid too.
void MeetData::storeEditsReadBy(const QString& source) {
    // The name is looked for anywhere in the statement, so a join over the heat results counts as
    // well as a plain select.
    if (source.contains(db::heat::table)) storeEditedHeatResult();
}

void MeetData::openStored(ado::Recordset& rs, const QString& source,
                          const std::vector<vb::Variant>& parameters) {
    // Must come before the open, which reads what the database holds at that moment.
    storeEditsReadBy(source);
    rs.open(source, database(), ado::LockType::ReadOnly, parameters);
}

std::unique_ptr<ado::Recordset> MeetData::stored(const QString& source,
                                                 const std::vector<vb::Variant>& parameters) {
    auto rs = std::make_unique<ado::Recordset>();
    openStored(*rs, source, parameters);
    return rs;
}

ado::RowReader MeetData::readStored(const QString& source, const std::vector<vb::Variant>& parameters) {
    storeEditsReadBy(source);
    return ado::RowReader(database(), source, parameters);
}

void MeetData::clearTable(const QString& table) {
    // Goes straight to the database and requeries no shared recordset; rereadTables does that for
    // those that are open.
    database().execute(u"delete from "_s + table);
}

ado::Recordset& MeetData::events() {
    return opened(m_events);
}
ado::Recordset& MeetData::groups() {
    return opened(m_groups);
}
ado::Recordset& MeetData::units() {
    return opened(m_units);
}
ado::Recordset& MeetData::records() {
    return opened(m_records);
}
ado::Recordset& MeetData::entries() {
    return opened(m_entries);
}
ado::Recordset& MeetData::firstRoundHeats() {
    return opened(m_firstRound);
}
ado::Recordset& MeetData::laterRoundHeats() {
    return opened(m_laterRounds);
}
ado::Recordset& MeetData::heatResults() {
    return opened(m_heatResults);
}

void MeetData::storePendingEntries() {
    // The check is also false for a closed recordset, so storing never opens the entries just to
    // find nothing to send.
    if (hasPendingEntries()) m_entries.recordset().updateBatch();
}

void MeetData::storeEditedHeatResult(const QString& notDone) {
    storeEditedHeatRow(m_heatResults.recordset(), notDone);
}

bool MeetData::hasPendingEntries() const {
    const ado::Recordset& rs = m_entries.recordset();
    return rs.isOpen() && rs.hasPendingChanges();
}

const MeetLists& MeetData::lists() {
    if (!m_listsRead) readLists();
    return m_lists;
}

void MeetData::readLists() {
    // Set first, because publishEvents(events) calls readLists while the flag is false and the two
    // would call each other without end.
    m_listsRead = true;
    publishEvents();
    publishGroups();
    publishUnits();
    takeUnitNames();
    // Comes after the events, groups and units, since the stored rules are confirmed against the
    // lists these have just filled.
    const ScoringConfirm confirm = confirmScoringRules();
    // An empty rules table leaves no refusal on record, even where the confirmation gave one.
    m_storedScoringRefusal = confirm.emptyTable ? QString() : confirm.refusal;
}

void MeetData::publishEvents() {
    if (!m_events.recordset().isOpen()) {
        events(); // opening it publishes it
        return;
    }
    publishEvents(m_events.recordset());
}

void MeetData::publishEvents(ado::Recordset& events) {
    // The first full read has to happen before the given rows are published. Left for later, it
    // would read the shared events table and overwrite them.
    if (!m_listsRead) readLists();
    m_lists.readEvents(eventRows(events));
}

void MeetData::publishGroups() {
    m_lists.setGroups(ado::columnTexts(groups(), db::groups::col::code));
}

QStringList MeetData::publishUnits() {
    // Blank names are left out, so a place in this list need not be the row's place in the table;
    // unitNamesByRow goes by bookmark instead.
    const QStringList names = unitNames(ado::Blanks::TrimAndSkip);
    m_lists.setUnits(names);
    return names;
}

MeetLists& MeetData::listsToConfirm() {
    if (!m_listsRead) readLists();
    return m_lists;
}

ScoringConfirm MeetData::confirmScoringRules() {
    std::vector<ScoringRuleRow> rows;
    {
        const std::unique_ptr<ado::Recordset> rules = stored(db::scoringrules::table);
        for (rules->moveFirst(); !rules->eof(); rules->moveNext())
            rows.push_back({rules->value(db::scoringrules::col::event),
                            rules->value(db::scoringrules::col::group),
                            rules->value(db::scoringrules::pos::scoring)});
    }
    ScoringConfirm confirm = confirmStoredScoring(m_lists, rows);
    // Rules that are refused are not accepted into the lists; the caller learns of it from the
    // returned refusal.
    if (confirm.refusal.isEmpty()) m_lists.acceptScoring(confirm);
    return confirm;
}

const QHash<ado::Bookmark, QString>& MeetData::unitNamesByRow() {
    if (!m_listsRead) readLists();
    return m_unitNamesByRow;
}

// Has effect only once the lists have been read: a later readLists takes the names from the table
// again and replaces these.
void MeetData::setUnitNamesByRow(QHash<ado::Bookmark, QString> names) {
    m_unitNamesByRow = std::move(names);
}

// Both names are copied before either is removed, as each goes in under the other's bookmark. A
// row without a known name passes that on too: if a holds 一班 and b is unknown, b ends with 一班 and
// a has no name.
void MeetData::unitRowsExchanged(ado::Bookmark a, ado::Bookmark b) {
    const QString atA = m_unitNamesByRow.value(a), atB = m_unitNamesByRow.value(b);
    const bool knownA = m_unitNamesByRow.contains(a), knownB = m_unitNamesByRow.contains(b);
    m_unitNamesByRow.remove(a);
    m_unitNamesByRow.remove(b);
    if (knownA) m_unitNamesByRow.insert(b, atA);
    if (knownB) m_unitNamesByRow.insert(a, atB);
}

// The answer follows the order of the array below, not that of the request, and holds a table once
// even if it is named twice. A name that is not in the array is passed over.
std::vector<ado::SharedRecordset*> MeetData::tablesNamed(const QStringList& tables) {
    const std::pair<ado::SharedRecordset*, QString> shared[] = {
        {&m_events, db::events::table},
        {&m_groups, db::groups::table},
        {&m_units, db::units::table},
        {&m_records, db::records::table},
        {&m_entries, db::athletes::table},
        {&m_firstRound, db::heatrow::firstRoundTable},
        {&m_laterRounds, db::heatrow::laterRoundsTable},
        {&m_heatResults, db::heat::table},
    };
    std::vector<ado::SharedRecordset*> named;
    for (const auto& [table, name] : shared)
        if (tables.contains(name)) named.push_back(table);
    return named;
}

void MeetData::storeEditsOf(const QStringList& tables) {
    for (ado::SharedRecordset* table : tablesNamed(tables)) {
        ado::Recordset& rs = table->recordset();
        if (!rs.isOpen()) continue;
        if (table == &m_heatResults) {
            storeEditedHeatResult();
            continue;
        }
        // For the entries this only moves the current row's edit into the waiting batch;
        // storePendingEntries must follow to send it to the database.
        if (rs.editMode() != ado::EditMode::None) rs.update();
        if (table == &m_entries) storePendingEntries();
    }
}

// Closed tables stay closed, as their first use reads them afresh. The lists are not published
// again here, so a caller that needs them current calls the publish methods afterwards.
void MeetData::rereadTables(const QStringList& tables) {
    for (ado::SharedRecordset* table : tablesNamed(tables))
        if (table->recordset().isOpen()) table->recordset().requery();
}

QStringList MeetData::eventCodes(ado::Blanks blanks) {
    return ado::columnTexts(events(), db::events::col::code, blanks);
}

QStringList MeetData::groupCodes(ado::Blanks blanks) {
    return ado::columnTexts(groups(), db::groups::col::code, blanks);
}

QStringList MeetData::unitNames(ado::Blanks blanks) {
    return ado::columnTexts(units(), db::units::col::name, blanks);
}

MeetData& MeetData::current() {
    Owners& o = owners();
    // When the main connection has changed, the old owner is set aside, not destroyed, so
    // references to its recordsets stay valid. The new one starts with its lists unread.
    if (!o.current || o.current->connection() != meetdb::MainConnection) {
        if (o.current) o.retired.push_back(std::move(o.current));
        o.current = std::make_unique<MeetData>(meetdb::MainConnection);
    }
    return *o.current;
}

// Destroys the retired owners along with the current one, so no reference obtained from current()
// or its tables may be used afterwards. The next current() builds a new owner.
void MeetData::forget() {
    Owners& o = owners();
    o.current.reset();
    o.retired.clear();
}

} // namespace meet
