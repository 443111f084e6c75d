/*
 * Fills a temporary program database and reads it back for the tests of the entries logic. The
 * store methods write through recordsets of their own and then reopen the shared ones, so a test
 * starts with its rows visible and nothing pending. Reading has two sides: column and current show
 * m_athletes with its pending edits, storedColumn what has been committed.
 */
#include "EntryFixture.h"

#include "db/TableAthletes.h"
#include "db/TableUnits.h"
#include "platform/vb/Runtime.h"

using namespace Qt::StringLiterals;

namespace entrytest {

// m_folder is declared before m_connection, so the database folder exists by the time the
// connection opens it.
EntryFixture::EntryFixture() : m_connection(m_folder.mainDatabase()) {
    openRecordsets();
}

EntryFixture::~EntryFixture() = default;

void EntryFixture::openRecordsets() {
    m_athletes.open(u"select * from 运动员"_s, m_connection, ado::LockType::BatchOptimistic);
    m_units.open(u"select * from 单位"_s, m_connection, ado::LockType::Optimistic);
}

void EntryFixture::storeEntries(const std::vector<Entry>& rows) {
    ado::Recordset rs;
    rs.open(u"select * from 运动员"_s, m_connection, ado::LockType::BatchOptimistic);
    for (const Entry& row : rows) {
        rs.addNew();
        // Values are matched to fields by position, so a row must follow the table's column order.
        for (size_t c = 0; c < row.size(); ++c)
            rs.setValue(int(c), row[c]);
        rs.update();
    }
    rs.updateBatch();
    openRecordsets();
}

// Unlike storeEntries, this needs no updateBatch: the recordset is not opened in batch mode, and
// update stores the row.
void EntryFixture::storeUnits(const std::vector<std::pair<QString, vb::Variant>>& units) {
    ado::Recordset rs;
    rs.open(u"select * from 单位"_s, m_connection);
    for (const auto& [name, code] : units) {
        rs.addNew();
        rs.setValue(db::units::col::name, vb::Variant(name));
        rs.setValue(db::units::col::code, code);
        rs.update();
    }
    openRecordsets();
}

void EntryFixture::sql(const QString& statement) {
    m_folder.execute(statement);
}

QStringList EntryFixture::column(const QString& field) const {
    QStringList out;
    const int c = m_athletes.fieldIndex(field);
    for (int r = 0; r < m_athletes.recordCount(); ++r) {
        // Reads by view row, so the current row stays where the test left it.
        const vb::Variant v = m_athletes.viewValue(r, c);
        out << (v.isNull() ? u"<null>"_s : v.text());
    }
    return out;
}

QStringList EntryFixture::storedColumn(const QString& field) const {
    ado::Recordset rs;
    rs.open(u"运动员"_s, m_connection, ado::LockType::ReadOnly);
    QStringList out;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        const vb::Variant v = rs.value(field);
        out << (v.isNull() ? u"<null>"_s : v.text());
    }
    return out;
}

QString EntryFixture::current() const {
    if (m_athletes.currentViewRow() < 0) return u"<none>"_s;
    return m_athletes.value(db::athletes::col::id).text() + u' ' +
           m_athletes.value(db::athletes::col::name).text() + u' ' +
           m_athletes.value(db::athletes::col::event).text();
}

void EntryFixture::useStandardLists() {
    // Starts from empty lists, so nothing set by an earlier call remains.
    m_lists = meet::MeetLists{};
    m_lists.readEvents({{u"100米"_s, u"8"_s, {}},
                        {u"跳高"_s, u"0"_s, {}},
                        {u"男子五项"_s, u"0"_s, u"%100米%跳远% 铅球%跳高%400米%"_s},
                        {u"4*100米"_s, u"8"_s, {}}});
    m_lists.setGroups({u"甲组男子"_s, u"甲组女子"_s});
    m_lists.setUnits({u"一中"_s, u"二 中"_s, u"三中"_s});
}

} // namespace entrytest
