/*
 * Carries a changed unit name into the tables that store units by name. unitRenames finds the
 * changes by bookmark, rowsNamingRenamedUnits counts the rows affected, and unitRenameQuestion
 * words the choice. On Yes carryUnitRenames rewrites those rows; on No giveUnitNamesBack puts the
 * old names back into the unit rows. Counting and rewriting share one table list and one where
 * clause, so the question speaks of the same rows that are then written.
 */
#include "setup/UnitRenames.h"

#include "db/TableAthletes.h"
#include "db/TableHeatRows.h"
#include "db/TableHeats.h"
#include "db/TablePupils.h"
#include "db/TableRoundSummary.h"
#include "platform/ado/Connection.h"
#include "platform/ado/RowReader.h"
#include "platform/ado/Transaction.h"
#include "setup/SetupConfirm.h"

#include <QSet>

using namespace Qt::StringLiterals;

namespace setup {

namespace {

// A table with the columns in which it names units: a single one for a person's row, one for each
// lane in a heat table.
struct UnitColumns {
    QString table;
    QStringList columns;
};

QStringList laneUnits() {
    QStringList columns;
    for (int lane = 1; lane <= db::lanes::laneCount; ++lane)
        columns << db::lanes::col::unit(lane);
    return columns;
}

// Every column of the meet that holds a unit's name, table by table.
const std::vector<UnitColumns>& unitColumns() {
    // Counting, rewriting and unitNamingTables all go through this list. A table that stores unit
    // names but is not entered here would keep the old ones after a rename.
    static const std::vector<UnitColumns> all{
        {db::athletes::table, {db::athletes::col::unit}},
        {db::pupils::table, {db::pupils::col::unit}},
        {db::heatrow::firstRoundTable, laneUnits()},
        {db::heatrow::laterRoundsTable, laneUnits()},
        {db::heat::table, laneUnits()},
        {db::roundsummary::table, {db::roundsummary::col::unit}},
    };
    return all;
}

// " where c1 in (?, …) or c2 in (?, …)" over the old names, and its parameters.
QString whereNaming(const UnitColumns& table, const std::vector<UnitRename>& renames,
                    std::vector<vb::Variant>& parameters) {
    QStringList marks, conditions;
    for (size_t i = 0; i < renames.size(); ++i)
        marks << u"?"_s;
    // The marks are positional, so the parameters must follow the same order: all old names for
    // the first column, then all again for the next. Two renames over three columns make six marks
    // and six values.
    for (const QString& column : table.columns) {
        conditions << column + u" in ("_s + marks.join(u", "_s) + u')';
        for (const UnitRename& r : renames)
            parameters.push_back(vb::Variant(r.from));
    }
    return u" from "_s + table.table + u" where "_s + conditions.join(u" or "_s);
}

QHash<QString, QString> newNames(const std::vector<UnitRename>& renames) {
    QHash<QString, QString> to;
    for (const UnitRename& r : renames)
        to.insert(r.from, r.to);
    return to;
}

} // namespace

std::vector<UnitRename> unitRenames(const QHash<ado::Bookmark, QString>& known,
                                    const std::vector<ado::Bookmark>& rows, const QStringList& names) {
    std::vector<UnitRename> renames;
    // Rows and names run in parallel, and the shorter of the two sets the end.
    for (size_t i = 0; i < rows.size() && i < size_t(names.size()); ++i) {
        const auto found = known.constFind(rows[i]);
        // A row without an earlier name is a new unit, so no other table can be waiting for its
        // rename.
        if (found == known.constEnd()) continue;
        // The earlier name is cleaned as the confirm cleans names, so a difference in line breaks
        // or outer blanks alone is no rename. The names passed in must already be cleaned.
        const QString before = cleanUnitName(*found);
        const QString& now = names.at(qsizetype(i));
        if (before.isEmpty() || now.isEmpty() || before == now) continue;
        renames.push_back({before, now});
    }
    return renames;
}

QStringList unitNamingTables() {
    QStringList tables;
    for (const UnitColumns& t : unitColumns())
        tables << t.table;
    return tables;
}

std::vector<RowsNamingUnit> rowsNamingRenamedUnits(const ado::Connection& connection,
                                                   const std::vector<UnitRename>& renames) {
    std::vector<RowsNamingUnit> found;
    QHash<QString, size_t> at;
    for (const UnitRename& r : renames) {
        // Maps an old name to its place in the result, which keeps the order of the renames. Those
        // that no row names stay in it with a total of 0.
        at.insert(r.from, found.size());
        found.push_back({r, {}, 0});
    }
    // Without renames the where clause would hold an empty "in ()", which is not valid SQL.
    if (renames.empty()) return found;
    for (const UnitColumns& table : unitColumns()) {
        std::vector<vb::Variant> parameters;
        const QString from = whereNaming(table, renames, parameters);
        // The columns are selected in the order of the list, so index c below stands for the same
        // column in both.
        ado::RowReader rows(connection, u"select "_s + table.columns.join(u", "_s) + from, parameters);
        std::vector<int> counts(found.size());
        while (rows.next()) {
            // A heat naming one unit in several lanes is one row of that unit.
            QSet<size_t> named;
            for (int c = 0; c < table.columns.size(); ++c) {
                const vb::Variant unit = rows.value(c);
                if (unit.isNull()) continue;
                const auto renamed = at.constFind(unit.text());
                if (renamed != at.constEnd()) named.insert(*renamed);
            }
            for (size_t u : named)
                ++counts[u];
        }
        for (size_t u = 0; u < found.size(); ++u) {
            if (counts[u] == 0) continue;
            found[u].tables.emplace_back(table.table, counts[u]);
            found[u].total += counts[u];
        }
    }
    return found;
}

void giveUnitNamesBack(std::vector<UnitRow>& rows, const std::vector<UnitRename>& renames) {
    // A unit's name now is the new name of at most one rename: the first found is its own.
    for (UnitRow& row : rows)
        for (const UnitRename& r : renames)
            if (row.name.text() == r.to) {
                row.name = vb::Variant(r.from);
                // Needed when two units swap names: with A → B and B → A, a row now named B gets A
                // back, and going on would match the second rename and turn it into B again.
                break;
            }
}

QString unitRenameQuestion(const std::vector<RowsNamingUnit>& found) {
    QStringList lines;
    int total = 0;
    for (const RowsNamingUnit& unit : found) {
        // A renamed unit that no row names needs no decision and is left out of the question.
        if (unit.total == 0) continue;
        QStringList counts;
        for (const auto& [table, rows] : unit.tables)
            counts << table + u' ' + QString::number(rows) + u" 行"_s;
        lines << unit.rename.from + u" → "_s + unit.rename.to + u"："_s + counts.join(u"，"_s);
        // A heat with two renamed units counts once under each, so this sum can exceed the number
        // of rows that carryUnitRenames returns.
        total += unit.total;
    }
    return u"下列单位已改名，各表中写着原名的行将一并改为新名称：\n"_s + lines.join(u'\n') + u"\n共 "_s +
           QString::number(total) + u" 行。要一并改名吗？\n（选“否”则单位恢复原名。）"_s;
}

QString unitNamesRestoredMessage(const std::vector<UnitRename>& renames) {
    QStringList lines;
    // The arrow runs from the new name back to the old one, the reverse of the question's lines.
    for (const UnitRename& r : renames)
        lines << r.to + u" → "_s + r.from;
    return u"单位未改名，已恢复原名：\n"_s + lines.join(u'\n');
}

QString unitRenameFailedMessage(const QString& reason) {
    return u"单位未能改名，各表中的行仍写着原名：\n"_s + reason;
}

int carryUnitRenames(const ado::Connection& connection, const std::vector<UnitRename>& renames) {
    if (renames.empty()) return 0;
    // Each value is looked up once, by what the row held when its table was opened. So A → B and B
    // → A can be carried together without one undoing the other.
    const QHash<QString, QString> to = newNames(renames);
    int written = 0;
    // One transaction spans all the tables, so an error in a later table also takes back the rows
    // rewritten in earlier ones.
    ado::Transaction transaction(connection);
    for (const UnitColumns& table : unitColumns()) {
        std::vector<vb::Variant> parameters;
        const QString from = whereNaming(table, renames, parameters);
        ado::Recordset rows;
        rows.open(u"select *"_s + from, connection, ado::LockType::Optimistic, parameters);
        std::vector<int> fields;
        for (const QString& column : table.columns)
            fields.push_back(rows.fieldIndex(column));
        for (int r = 0; r < rows.recordCount(); ++r) {
            std::vector<int> changed;
            std::vector<vb::Variant> values;
            for (int field : fields) {
                const vb::Variant unit = rows.viewValue(r, field);
                if (unit.isNull()) continue;
                const auto renamed = to.constFind(unit.text());
                // A heat is fetched when one of its lanes matches, so its other lanes may hold
                // units that keep their names.
                if (renamed == to.constEnd()) continue;
                changed.push_back(field);
                values.push_back(vb::Variant(*renamed));
            }
            // The database may compare text more loosely than this exact lookup, so a fetched row
            // can have nothing to change. It is neither written nor counted.
            if (changed.empty()) continue;
            // All renamed lanes of a heat are written in one call, so the row counts once however
            // many lanes changed.
            rows.setRowValues(rows.viewBookmark(r), changed, values);
            ++written;
        }
    }
    transaction.commit();
    return written;
}

} // namespace setup
