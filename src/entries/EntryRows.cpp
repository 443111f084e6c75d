/*
 * Reads and changes one shared entries recordset, mostly through its current row. Single-row
 * readers such as trimmedValue, nameRead and rowLabel take whatever row is current, so the caller
 * must position the recordset first. Scans over the whole table go by view index instead and leave
 * the current row alone, while adding, deleting, finding and sorting move it. Rows to delete are
 * named by bookmark, since view positions shift as rows go.
 */
#include "entries/EntryRows.h"

#include "db/TableAthletes.h"
#include "meet/PersonName.h"
#include "platform/ui/Asking.h"
#include "platform/vb/Runtime.h"

#include <limits>

using namespace Qt::StringLiterals;

namespace entries {

std::optional<qint64> provisionalNumber(const QString& id) {
    if (!id.startsWith(u'新')) return std::nullopt;
    // Only the whole number counts: "新1.5" and "新1e3" are 1, never a fraction or a thousand.
    qint64 n = 0;
    for (qsizetype i = 1; i < id.size(); ++i) {
        const QChar c = id.at(i);
        if (c == u' ') continue;
        if (c < u'0' || c > u'9') break;
        // Stops while n * 10 + 9 still fits in 64 bits, so an ID with too many digits yields its
        // leading digits instead of overflowing.
        if (n > (std::numeric_limits<qint64>::max() - 9) / 10) break;
        n = n * 10 + (c.unicode() - u'0');
    }
    return n;
}

qint64 largestProvisional(const ado::Recordset& athletes) {
    qint64 largest = 0;
    const int idCol = athletes.fieldIndex(db::athletes::col::id);
    for (int r = 0; r < athletes.recordCount(); ++r) {
        const vb::Variant id = athletes.viewValue(r, idCol);
        if (id.isMissing()) continue;
        if (const auto n = provisionalNumber(id.text()); n && *n > largest) largest = *n;
    }
    return largest;
}

int addCountOf(const QString& reply) {
    try {
        // "2.5" gives 2 and "3.5" gives 4; "40000" makes cint raise, which ends as 0.
        return vb::cint(vb::val(reply));
    } catch (const vb::Error&) {
        return 0;
    }
}

void addProvisionalRows(ado::Recordset& athletes, int n) {
    // Scanned once, before any row is added; the counter then runs on by itself. With "新3" and
    // "新12" present, n = 2 adds "新13" and "新14".
    qint64 largest = largestProvisional(athletes);
    // Pending rows of the batch: a row that cannot be added stops the adding with the reason, the rows
    // added before it stay in view.
    for (int i = 0; i < n; ++i) {
        athletes.addNew();
        athletes.setValue(db::athletes::col::id, vb::Variant(u"新"_s + QString::number(++largest)));
    }
    // In ADO, AddNew posts a new row still being edited, so only the last one is left for this
    // update.
    athletes.update();
}

QString trimmedValue(const ado::Recordset& athletes, const QString& field) {
    return vb::trim(athletes.value(field).text());
}

QString nameRead(const ado::Recordset& athletes) {
    const vb::Variant v = athletes.value(db::athletes::col::name);
    return v.isMissing() ? QString() : meet::personName(v.text());
}

std::optional<QString> typedName(const QString& typed) {
    QString name = meet::personName(typed);
    if (name.isEmpty() && !typed.isEmpty()) return std::nullopt;
    return name;
}

QString rowLabel(const ado::Recordset& athletes) {
    return trimmedValue(athletes, db::athletes::col::id) + u' ' +
           trimmedValue(athletes, db::athletes::col::name);
}

void tellSkipped(const vb::SkippedSteps& skipped, ui::Asking& asking) {
    if (!skipped.isEmpty()) asking.tell(skipped.report(u"以下修改未能写入报名表，请自行检查改正："_s));
}

QList<ado::Bookmark> allRows(const ado::Recordset& athletes) {
    QList<ado::Bookmark> rows;
    rows.reserve(athletes.recordCount());
    for (int r = 0; r < athletes.recordCount(); ++r)
        rows << athletes.viewBookmark(r);
    return rows;
}

int deleteRows(ado::Recordset& athletes, const QList<ado::Bookmark>& rows) {
    int deleted = 0;
    for (const ado::Bookmark row : rows) {
        if (athletes.viewRowOfBookmark(row) < 0) continue;
        // A pending delete of the batch: one refused stops the deleting with the reason, the rows deleted
        // before it stay deleted in view.
        athletes.setBookmark(row);
        athletes.deleteCurrent();
        ++deleted;
    }
    return deleted;
}

bool findFromFirst(ado::Recordset& athletes, const QString& field, const QString& value) {
    if (athletes.recordCount() == 0) return false;
    // The search runs on from the current row, so without this step matches above it would be
    // missed.
    athletes.moveFirst();
    return athletes.find(field, value);
}

void findAndTell(ado::Recordset& athletes, const QString& field, const QString& value, ui::Asking& asking) {
    // findFromFirst answers false for an empty recordset too; returning here keeps that from being
    // told as not found.
    if (athletes.recordCount() == 0) return;
    const bool found = findFromFirst(athletes, field, value);
    asking.tell(value + (found ? u" 已找到！"_s : u" 没有找到！"_s));
}

void sortEntries(ado::Recordset& athletes, const QString& key) {
    if (athletes.recordCount() == 0) return;
    athletes.moveFirst();
    athletes.setSort(key);
}

} // namespace entries
