/*
 * Fills the units, groups or events table for a test and brings the meet's lists in line with it.
 * The store functions share replaceRows and differ only in the table and the columns they set. The
 * rows go to the database named, but the lists are read again from MeetData::current(), so both
 * should concern the same file.
 */
#include "support/SetUpTables.h"

#include "db/TableEvents.h"
#include "db/TableGroups.h"
#include "db/TableUnits.h"
#include "meet/MeetData.h"
#include "platform/ado/Connection.h"
#include "support/MeetRows.h"

#include <functional>

using namespace Qt::StringLiterals;

namespace testsupport {

namespace {

void replaceRows(const QString& database, const QString& table, const QStringList& values,
                 const std::function<void(MeetRows&, int, const QString&)>& add) {
    // The old rows go first, so an empty list of values leaves an empty table.
    ado::Connection(database).execute(u"delete from "_s + table);
    MeetRows rows(database);
    for (int i = 0; i < values.size(); ++i)
        add(rows, i, values[i]);
    rows.write();
    // Must follow the write, or the lists would still show the former rows.
    rereadMeetLists();
}

} // namespace

void storeUnits(const QString& database, const QStringList& names) {
    replaceRows(database, db::units::table, names, [](MeetRows& rows, int i, const QString& name) {
        // Codes count from 1 and are padded to two digits: 01 for the first, 10 for the tenth, and
        // 100 unshortened for the hundredth.
        rows.unit({{db::units::col::name, name},
                   {db::units::col::code, QString::number(i + 1).rightJustified(2, u'0')}});
    });
}

void storeGroups(const QString& database, const QStringList& codes) {
    replaceRows(database, db::groups::table, codes, [](MeetRows& rows, int, const QString& code) {
        rows.group({{db::groups::col::code, code}});
    });
}

void storeEvents(const QString& database, const QStringList& codes) {
    replaceRows(database, db::events::table, codes, [](MeetRows& rows, int, const QString& code) {
        rows.event({{db::events::col::code, code}});
    });
}

void storeEvents(const QString& database,
                 const std::vector<std::pair<QString, QString>>& codesAndCapacities) {
    QStringList codes;
    for (const auto& event : codesAndCapacities)
        codes << event.first;
    // The codes keep the order of the pairs, so index i finds the capacity belonging to each code.
    replaceRows(database, db::events::table, codes, [&](MeetRows& rows, int i, const QString& code) {
        rows.event({{db::events::col::code, code},
                    {db::events::col::heatCapacity, codesAndCapacities[size_t(i)].second}});
    });
}

void rereadMeetLists() {
    meet::MeetData& meet = meet::MeetData::current();
    for (ado::SharedRecordset* table : {&meet.eventsTable(), &meet.groupsTable(), &meet.unitsTable()})
        table->refresh();
    // Comes after the refreshes, since the lists are built from those tables.
    meet.readLists();
}

} // namespace testsupport
