/*
 * Gives scoring tests a small meet in a database of their own and ways to fill and read it. The
 * constructor stores three events, two groups and their scoring rules, and ends by opening
 * m_athletes, the recordset that the tests hand to the scoring code. Storing entries reopens
 * m_athletes and adding a scored event rereads m_lists, while heats and records are read from the
 * database on request. Reading goes two ways: through m_athletes with its unsaved changes, or
 * through a separate read-only recordset.
 */
#include "ScoringFixture.h"

#include "db/TableAthletes.h"
#include "db/TableEvents.h"
#include "db/TableGroups.h"
#include "db/TableHeats.h"
#include "db/TableRecords.h"
#include "db/TableScoringRules.h"
#include "meet/MeetData.h"
#include "platform/vb/Runtime.h"
#include "support/MeetRows.h"

using namespace Qt::StringLiterals;

namespace scoringtest {

// Keeps a Null apart from an empty text, which would look the same in a list of strings.
QString shown(const vb::Variant& v) {
    return v.isNull() ? u"<null>"_s : v.text();
}

// m_connection is built from m_folder, so m_folder has to be declared first. The events and groups
// are written before addScoredEvent() adds their rules and rereads the lists, and the entries are
// opened last.
ScoringFixture::ScoringFixture() : m_connection(m_folder.mainDatabase()) {
    testsupport::MeetRows tables(m_folder.mainDatabase());
    tables.event({{db::events::col::code, u"100米"_s}, {db::events::col::heatCapacity, u"8"_s}});
    tables.event({{db::events::col::code, u"跳远"_s}, {db::events::col::heatCapacity, u"0"_s}});
    tables.event({{db::events::col::code, total},
                  {db::events::col::heatCapacity, u"0"_s},
                  {db::events::col::remark, u"%跳远%铅球%"_s}});
    for (const QString& group : {u"甲组"_s, u"乙组"_s})
        tables.group({{db::groups::col::code, group}});
    tables.write();
    addScoredEvent(u"100米"_s);
    addScoredEvent(u"跳远"_s);
    addScoredEvent(total);
    openEntries();
}

ScoringFixture::~ScoringFixture() = default;

void ScoringFixture::addScoredEvent(const QString& event, const QString& capacity, const QString& scoring) {
    testsupport::MeetRows tables(m_folder.mainDatabase());
    // A null capacity leaves the events table alone, for an event that is already stored; the
    // rules for both groups are added either way.
    if (!capacity.isNull())
        tables.event({{db::events::col::code, event}, {db::events::col::heatCapacity, capacity}});
    for (const QString& group : {u"甲组"_s, u"乙组"_s})
        tables.scoringRule({{db::scoringrules::col::event, event},
                            {db::scoringrules::col::group, group},
                            {db::scoringrules::col::scoring, scoring}});
    tables.write();
    readLists();
}

// Replaces m_lists as a whole, so units or other values that a test has set on it by hand are lost
// when addScoredEvent() runs afterwards.
void ScoringFixture::readLists() {
    meet::MeetData meet(m_folder.mainDatabase());
    m_lists = meet.lists();
}

// With batch locking, a changed value stays pending in m_athletes until the batch is stored, which
// lets tests compare column() with storedColumn().
void ScoringFixture::openEntries() {
    m_athletes.open(u"select * from 运动员"_s, m_connection, ado::LockType::BatchOptimistic);
}

void ScoringFixture::storeEntries(const std::vector<Entry>& rows) {
    testsupport::MeetRows tables(m_folder.mainDatabase());
    for (const Entry& row : rows) {
        auto& athlete = tables.athlete();
        // Values go to the fields by position. A shorter row leaves the later fields unset; a row
        // must not have more values than there are columns.
        for (size_t c = 0; c < row.size(); ++c)
            athlete.set(db::athletes::columns()[c].name, row[c]);
    }
    tables.write();
    openEntries();
}

// For a sub-event of a combined event, a lane's place carries its points.
void ScoringFixture::storeHeat(const QString& number, const QString& event, const QString& group,
                               const QString& round, const std::vector<Lane>& lanes) {
    namespace col = db::heat::col;
    testsupport::MeetRows rows(m_folder.mainDatabase());
    auto& heat =
        rows.heat({{col::heatNumber, number}, {col::event, event}, {col::group, group}, {col::round, round}});
    for (size_t i = 0; i < lanes.size(); ++i) {
        const int lane = int(i) + 1;
        heat.set(col::name(lane), lanes[i].name);
        heat.set(col::result(lane), lanes[i].result);
        heat.set(col::place(lane), lanes[i].place);
        heat.set(col::code(lane), lanes[i].code);
        heat.set(col::unit(lane), lanes[i].unit);
    }
    rows.write();
}

// Takes a Variant, so a record can also be stored as Null.
void ScoringFixture::storeRecord(const QString& event, const QString& group, const vb::Variant& record) {
    namespace col = db::records::col;
    testsupport::MeetRows rows(m_folder.mainDatabase());
    rows.record({{col::event, event}, {col::group, group}, {col::record, record}});
    rows.write();
}

// Reads the heats anew at each call, so one stored after the constructor ran is included.
scoring::Finals ScoringFixture::finals() const {
    return scoring::Finals::read(ado::RowReader(m_connection, scoring::finalsSource()));
}

std::vector<scoring::StandingRecord> ScoringFixture::storedRecords() const {
    ado::Recordset records;
    records.open(db::records::table, m_connection, ado::LockType::ReadOnly);
    return scoring::readRecords(records);
}

// Follows the present view of m_athletes, unsaved changes included, and goes by row number without
// moving the cursor.
QStringList ScoringFixture::column(const QString& field) const {
    QStringList out;
    const int c = m_athletes.fieldIndex(field);
    for (int r = 0; r < m_athletes.recordCount(); ++r)
        out << shown(m_athletes.viewValue(r, c));
    return out;
}

// Opens the table a second time, so changes still pending in m_athletes do not appear.
QStringList ScoringFixture::storedColumn(const QString& field) const {
    ado::Recordset rs;
    rs.open(u"运动员"_s, m_connection, ado::LockType::ReadOnly);
    QStringList out;
    for (int r = 0; r < rs.recordCount(); ++r)
        out << shown(rs.viewValue(r, rs.fieldIndex(field)));
    return out;
}

QString ScoringFixture::valueOf(const QString& id, const QString& event, const QString& field) const {
    const int idCol = m_athletes.fieldIndex(db::athletes::col::id);
    const int eventCol = m_athletes.fieldIndex(db::athletes::col::event);
    for (int r = 0; r < m_athletes.recordCount(); ++r)
        if (m_athletes.viewValue(r, idCol).text() == id && m_athletes.viewValue(r, eventCol).text() == event)
            return shown(m_athletes.viewValue(r, m_athletes.fieldIndex(field)));
    return u"<none>"_s;
}

// The results follow the six leading fields and so start at 全能成绩: to set 最后成绩, pass two values
// before it.
Entry scored(const QString& id, const QString& name, const QString& group, const QString& event,
             std::vector<vb::Variant> results) {
    Entry row{id, name, QStringLiteral("男"), QStringLiteral("一中"), group, event};
    row.insert(row.end(), results.begin(), results.end());
    return row;
}

} // namespace scoringtest
