/*
 * Collects rows in memory and stores them in a database together. The per-table functions all go
 * through add(), which appends a Row tied to that table's column list. Row::set() checks each name
 * against that list at once, so a wrong column fails where it is named and not later in write().
 * write() gathers the pending rows by table and empties the list only after the commit, after
 * which the same object can be filled and written again.
 */
#include "support/MeetRows.h"

#include "db/TableAthletes.h"
#include "db/TableCertificateBoxes.h"
#include "db/TableCertificateTemplates.h"
#include "db/TableEvents.h"
#include "db/TableGroups.h"
#include "db/TableHeatRows.h"
#include "db/TableHeats.h"
#include "db/TablePlannedTimes.h"
#include "db/TablePupils.h"
#include "db/TableRecords.h"
#include "db/TableRoundSummary.h"
#include "db/TableScoringRules.h"
#include "db/TableUnits.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/Transaction.h"

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <utility>

namespace testsupport {

// Only the address of the column list is kept, so the list must outlive the row; set() reads it on
// each call.
MeetRows::Row::Row(QString table, const std::vector<db::Column>& columns)
    : m_table(std::move(table)), m_columns(&columns) {}

MeetRows::Row& MeetRows::Row::set(const QString& column, const vb::Variant& value) {
    const auto known = std::find_if(m_columns->begin(), m_columns->end(),
                                    [&](const db::Column& c) { return c.name == column; });
    if (known == m_columns->end())
        throw std::invalid_argument("no column " + column.toStdString() + " in " + m_table.toStdString());
    if (known->kind == db::Kind::AutoNumber)
        throw std::invalid_argument("column " + column.toStdString() + " of " + m_table.toStdString() +
                                    " is filled by the database");
    // A column set again keeps its first place: a=1, b=2, a=3 leaves a=3, b=2. The list therefore
    // holds a column at most once, and write() sets it once.
    const auto given =
        std::find_if(m_values.begin(), m_values.end(), [&](const Value& v) { return v.column == column; });
    if (given != m_values.end())
        given->value = value;
    else
        m_values.push_back({column, value});
    return *this;
}

MeetRows::Row& MeetRows::Row::set(Values values) {
    // Each value passes through the checks of the single set(); when one is refused, those before
    // it in the list stay set.
    for (const Value& v : values)
        set(v.column, v.value);
    return *this;
}

MeetRows::MeetRows(QString database) : m_database(std::move(database)) {}

MeetRows::Row& MeetRows::add(const QString& table, const std::vector<db::Column>& columns, Values values) {
    // The row is built inside the deque and the values are set on that stored row, so the
    // reference given back is to the very row write() will read.
    m_rows.emplace_back(table, columns);
    return m_rows.back().set(values);
}

MeetRows::Row& MeetRows::event(Values values) {
    return add(db::events::table, db::events::columns(), values);
}
MeetRows::Row& MeetRows::group(Values values) {
    return add(db::groups::table, db::groups::columns(), values);
}
MeetRows::Row& MeetRows::unit(Values values) {
    return add(db::units::table, db::units::columns(), values);
}
MeetRows::Row& MeetRows::pupil(Values values) {
    return add(db::pupils::table, db::pupils::columns(), values);
}
MeetRows::Row& MeetRows::record(Values values) {
    return add(db::records::table, db::records::columns(), values);
}
MeetRows::Row& MeetRows::scoringRule(Values values) {
    return add(db::scoringrules::table, db::scoringrules::columns(), values);
}
MeetRows::Row& MeetRows::athlete(Values values) {
    return add(db::athletes::table, db::athletes::columns(), values);
}
MeetRows::Row& MeetRows::firstRoundHeat(Values values) {
    return add(db::heatrow::firstRoundTable, db::heatrow::columns(), values);
}
MeetRows::Row& MeetRows::laterRoundHeat(Values values) {
    return add(db::heatrow::laterRoundsTable, db::heatrow::columns(), values);
}
MeetRows::Row& MeetRows::heat(Values values) {
    return add(db::heat::table, db::heat::columns(), values);
}
MeetRows::Row& MeetRows::roundSummary(Values values) {
    return add(db::roundsummary::table, db::roundsummary::columns(), values);
}
MeetRows::Row& MeetRows::plannedTime(Values values) {
    return add(db::plannedtimes::table, db::plannedtimes::columns(), values);
}
MeetRows::Row& MeetRows::certificateTemplate(Values values) {
    return add(db::certtemplates::table, db::certtemplates::columns(), values);
}
MeetRows::Row& MeetRows::certificateBox(Values values) {
    return add(db::certboxes::table, db::certboxes::columns(), values);
}

void MeetRows::write() {
    // The order of these locals matters: on leaving, also by an exception, the recordsets go
    // first, then the transaction, then the connection they were opened on.
    ado::Connection connection(m_database);
    ado::Transaction transaction(connection);
    // One batch recordset per table, in the order the tables first come; each row is added to its table's
    // batch, and the batches are stored inside the one transaction.
    std::vector<std::pair<QString, std::unique_ptr<ado::Recordset>>> batches;
    for (const Row& row : m_rows) {
        // Rows of one table need not come together: unit, pupil, unit gives two batches, the first
        // holding both units.
        auto batch = std::find_if(batches.begin(), batches.end(),
                                  [&](const auto& b) { return b.first == row.table(); });
        if (batch == batches.end()) {
            auto rs = std::make_unique<ado::Recordset>();
            rs->open(QStringLiteral("select * from ") + row.table(), connection,
                     ado::LockType::BatchOptimistic);
            batches.emplace_back(row.table(), std::move(rs));
            // emplace_back may move the vector's storage, which makes the iterator from the search
            // invalid, so it is taken anew.
            batch = batches.end() - 1;
        }
        ado::Recordset& rs = *batch->second;
        rs.addNew();
        // Columns the row did not name are not touched, which leaves them as addNew() made them.
        for (const Value& v : row.values())
            rs.setValue(v.column, v.value);
        rs.update();
    }
    // The batches go out table by table, so for unit, pupil, unit both units are stored before the
    // pupil.
    for (auto& [table, rs] : batches)
        rs->updateBatch();
    transaction.commit();
    // Reached only when nothing above threw. Row references handed out earlier are invalid from
    // here on.
    m_rows.clear();
}

} // namespace testsupport
