#include "platform/ado/RowStore.h"

#include "platform/ado/TextsByBytes.h"
#include "platform/ado/Transaction.h"
#include "platform/vb/Error.h"
#include "platform/vb/Runtime.h"

#include <QDebug>

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <string_view>

using namespace Qt::StringLiterals;

namespace ado::detail {

namespace {

QString unquote(const QString& name) {
    if (name.size() >= 2 && name.front() == u'[' && name.back() == u']') return name.mid(1, name.size() - 2);
    return name;
}

// The sort keys' field names of an ORDER BY text ("总分 DESC, 姓名").
QStringList orderByFields(const QString& orderBy) {
    QStringList names;
    for (const QString& piece : orderBy.split(u',')) {
        QStringList words = piece.split(u' ', Qt::SkipEmptyParts);
        if (words.size() > 1 && (words.last().compare(u"asc"_s, Qt::CaseInsensitive) == 0 ||
                                 words.last().compare(u"desc"_s, Qt::CaseInsensitive) == 0))
            words.removeLast();
        names.append(unquote(words.join(u' ')));
    }
    return names;
}

} // namespace

RowStore::RowStore(std::shared_ptr<Database> db, const QString& sourceText, LockType requestedLock,
                   std::vector<vb::Variant> parameters)
    : m_db(std::move(db)), m_source(SourceStatement::parse(sourceText)), m_lock(requestedLock),
      m_parameters(std::move(parameters)), m_pool(0) {
    // Only "select * from T" reads rows that can be written back; snapshots and column lists cannot.
    if (m_source.kind != SourceStatement::Kind::SelectAll || m_db->isReadOnly()) m_lock = LockType::ReadOnly;
    readColumns(sourceText);
    m_pool = RowPool(m_columns.size());
    // Prepare once now so a refused statement fails at open, before anything changes. A condition that
    // reads another table could bring that table's rows in under this table's rowids, where an edit would
    // write them into the wrong rows.
    CachedStatement check(*m_db, selectSql(false), m_source.table);
    checkSourceStatement(*check, m_source, sourceText, m_parameters.size());
}

void RowStore::readColumns(const QString& sourceText) {
    m_columns = sourceColumns(*m_db, m_source, sourceText);
    m_visibleColumns = static_cast<int>(m_columns.size());
    // A column the ORDER BY names but the select list leaves out is read as a hidden column, so the
    // sort can use it.
    if (!m_source.orderBy.isEmpty()) {
        const std::vector<ColumnInfo> table = m_db->tableColumns(m_source.table);
        for (const QString& name : orderByFields(m_source.orderBy)) {
            if (columnIndex(name, true) >= 0) continue;
            const int i = columnOf(table, name);
            if (i < 0) databaseError(u"找不到排序列“"_s + name + u"”："_s + sourceText);
            m_columns.push_back(table[static_cast<size_t>(i)]);
        }
    }
}

int RowStore::columnIndex(const QString& name, bool includeHidden) const {
    const size_t n = includeHidden ? m_columns.size() : static_cast<size_t>(m_visibleColumns);
    return columnOf(std::span(m_columns).first(n), name);
}

QString RowStore::selectSql(bool whole, const ReadRange& range) const {
    return rowsStatement(m_source, m_columns, whole, range);
}

std::vector<Row*> RowStore::readRows(bool whole, RowPool& pool, const ReadRange& range) const {
    CachedStatement stmt(*m_db, selectSql(whole, range));
    if (!whole)
        for (size_t i = 0; i < m_parameters.size(); ++i)
            stmt->bind(static_cast<int>(i) + 1, m_parameters[i]);
    std::vector<Row*> rows;
    const size_t n = m_columns.size();
    std::vector<SharedTexts> texts(n);
    sqlite3_stmt* raw = stmt->get();
    while (stmt->step()) {
        Row* row = pool.make();
        row->bookmark = sqlite3_column_int64(raw, 0);
        // Each cell is taken once and read as stored: a text by its bytes, shared where its column repeats
        // it.
        for (size_t c = 0; c < n; ++c) {
            const StoredCell cell = storedCell(sqlite3_column_value(raw, static_cast<int>(c) + 1));
            row->values[c] =
                cell.kind == StoredCell::Kind::Text
                    ? vb::Variant(texts[c].text(cell.text.data(), static_cast<int>(cell.text.size())))
                    : cellValue(cell, m_columns[c].kind);
        }
        rows.push_back(row);
    }
    return rows;
}

std::vector<Bookmark> RowStore::readBookmarks(const ReadRange& range) const {
    ReadRange bookmarks = range;
    bookmarks.bookmarksOnly = true;
    CachedStatement stmt(*m_db, selectSql(false, bookmarks));
    for (size_t i = 0; i < m_parameters.size(); ++i)
        stmt->bind(static_cast<int>(i) + 1, m_parameters[i]);
    std::vector<Bookmark> found;
    while (stmt->step())
        found.push_back(sqlite3_column_int64(stmt->get(), 0));
    return found;
}

Row* RowStore::rowOf(Bookmark bookmark) const {
    if (bookmark < 0) bookmark = m_storedTemporaries.value(bookmark, bookmark);
    return m_byBookmark.value(bookmark, nullptr);
}

vb::Variant RowStore::convert(const ColumnInfo& column, const vb::Variant& value) {
    if (value.isMissing()) return vb::Variant::null();
    if (column.kind == ColumnKind::Text) {
        if (value.isText()) return value;
        if (value.isNumber()) return vb::Variant(vb::cstr(value.rawNumber()));
        return vb::Variant(value.text());
    }
    double x = 0.0;
    if (value.isText()) {
        if (value.rawText().isEmpty()) return vb::Variant::null();
        if (!vb::isNumber(value.rawText())) vb::raise(vb::err::TypeMismatch);
        x = vb::val(value.rawText());
    } else {
        x = value.number();
    }
    switch (column.kind) {
    case ColumnKind::Single:
        return vb::Variant(static_cast<double>(vb::toSingle(x)));
    case ColumnKind::Integer:
        return vb::Variant(std::nearbyint(x));
    default:
        return vb::Variant(x);
    }
}

void RowStore::attach(Recordset* view) {
    m_views.push_back(view);
}

void RowStore::detach(Recordset* view) {
    m_views.erase(std::remove(m_views.begin(), m_views.end(), view), m_views.end());
    if (m_editView == view) m_editView = nullptr;
}

void RowStore::load(Recordset* requester, int valuesNow) {
    RowPool pool(m_columns.size());
    ReadRange first;
    first.limit = valuesNow;
    std::vector<Row*> rows = readRows(false, pool, first);
    pool.fit(rows);
    Bookmark firstUnread = 0;
    if (valuesNow >= 0 && rows.size() == static_cast<size_t>(valuesNow)) {
        // The rows after them take their places now, so every view counts them from the start; their
        // cells come with their values.
        ReadRange rest;
        rest.after = rows.empty() ? 0 : rows.back()->bookmark;
        const std::vector<Bookmark> later = readBookmarks(rest);
        if (!later.empty()) {
            firstUnread = later.front();
            Row* bare = pool.makeBare(later.size());
            for (size_t i = 0; i < later.size(); ++i) {
                bare[i].bookmark = later[i];
                rows.push_back(&bare[i]);
            }
        }
    }
    QHash<Recordset*, Bookmark> keep;
    for (Recordset* v : m_views) {
        const Row* current = v == requester ? nullptr : v->currentRow();
        keep.insert(v, current ? current->bookmark : 0);
    }
    forEachView([](Recordset& v) { Q_EMIT v.viewAboutToBeReset(); });
    clearEdit();
    m_rows = std::move(rows);
    m_pool = std::move(pool);
    m_firstUnread = firstUnread;
    m_collationPlaces.clear();
    m_byBookmark.clear();
    m_byBookmark.reserve(static_cast<qsizetype>(m_rows.size()));
    for (Row* r : m_rows)
        m_byBookmark.insert(r->bookmark, r);
    forEachView([&](Recordset& v) { v.storeReloaded(keep.value(&v, 0)); });
}

void RowStore::readRest() {
    if (!restPending()) return;
    const auto first = std::find_if(m_rows.begin(), m_rows.end(), [&](const Row* r) { return isUnread(r); });
    const size_t from = static_cast<size_t>(first - m_rows.begin());
    // The first rows are read again with the others: a row another program changed or deleted since they
    // were drawn must not stand beside rows read later, as two moments of the table.
    RowPool pool(m_columns.size());
    const std::vector<Row*> read = readRows(false, pool, ReadRange{});
    bool same = read.size() == m_rows.size();
    for (size_t i = 0; same && i < read.size(); ++i) {
        const Row* held = m_rows[i];
        same = read[i]->bookmark == held->bookmark;
        // A row being edited or waiting in a batch holds the user's values, not the table's.
        if (same && i < from && held->state == RowState::Unchanged && held != m_editRow)
            same = std::equal(held->values.begin(), held->values.end(), read[i]->values.begin());
    }
    m_firstUnread = 0;
    if (!same) {
        load(nullptr);
        return;
    }
    m_pool.giveCells(std::span<Row* const>(m_rows).subspan(from));
    for (size_t i = from; i < read.size(); ++i)
        for (size_t c = 0; c < m_columns.size(); ++c)
            m_rows[i]->values[c] = std::move(read[i]->values[c]);
}

void RowStore::resync() {
    // Rows left for later have no cells to compare yet.
    readRest();
    RowPool freshPool(m_columns.size());
    const std::vector<Row*> fresh = readRows(true, freshPool);
    QHash<Bookmark, Row*> byRowid;
    byRowid.reserve(static_cast<qsizetype>(fresh.size()));
    for (Row* r : fresh)
        byRowid.insert(r->bookmark, r);

    forEachView([](Recordset& v) { Q_EMIT v.viewAboutToBeReset(); });
    std::vector<Row*> kept;
    std::vector<Row*> gone;
    kept.reserve(m_rows.size());
    for (Row* r : m_rows) {
        if (r->state == RowState::Added) {
            kept.push_back(r);
            continue;
        }
        const Row* now = byRowid.value(r->bookmark, nullptr);
        if (!now) {
            gone.push_back(r);
            continue;
        }
        // Pending batch values stay; fields nobody edited take the table's values, so the batch update,
        // which writes the fields that differ from what was read, does not write old values back.
        if (r->state == RowState::Unchanged) {
            r->values.assign(now->values);
        } else {
            // The table's values become the stored ones; a deleted row keeps its values for a cancel.
            m_pool.holdOriginal(*r);
            for (size_t c = 0; c < r->values.size(); ++c) {
                if (r->state == RowState::Modified && !r->changed(c)) r->values[c] = now->values[c];
                r->original[c] = r->values[c] == now->values[c] ? vb::Variant() : now->values[c];
            }
        }
        kept.push_back(r);
    }
    if (m_editRow && std::find(gone.begin(), gone.end(), m_editRow) != gone.end()) clearEdit();
    for (const Row* g : gone)
        m_byBookmark.remove(g->bookmark);
    m_rows = std::move(kept);
    const QSet<const Row*> goneSet(gone.begin(), gone.end());
    forEachView([&](Recordset& v) { v.storeResynced(goneSet); });
    for (Row* g : gone)
        m_pool.giveBack(g);
}

void RowStore::clearEdit() {
    m_editRow = nullptr;
    m_editView = nullptr;
    m_editIsAdd = false;
    m_editSnapshot.clear();
}

void RowStore::endEdit() {
    if (!m_editRow) return;
    if (m_lock == LockType::Optimistic) storeRow(m_editRow);
    clearEdit();
}

RowWriter& RowStore::writer() {
    if (!m_writer) m_writer = std::make_unique<RowWriter>(*m_db, m_source.table, m_columns, m_visibleColumns);
    return *m_writer;
}

template <typename Write> void RowStore::writeOneRow(Write&& write) {
    // One row is one statement, which SQLite applies whole or not at all: inside an open transaction (a
    // walk's guard) it needs no savepoint of its own, and alone it is a transaction of its own.
    if (sqlite3_get_autocommit(m_db->handle())) {
        Transaction transaction(m_db);
        write(writer());
        transaction.commit();
    } else {
        write(writer());
    }
    // Stored for good only when no enclosing guard takes it back.
    m_db->noteWriter(weak_from_this());
}

void RowStore::storeRow(Row* row) {
    if (row->state == RowState::Unchanged) return;
    std::vector<std::pair<Row*, Bookmark>> inserted;
    writeOneRow([&](RowWriter& w) {
        if (row->state == RowState::Added)
            inserted.emplace_back(row, w.insert(*row));
        else if (row->state == RowState::Modified)
            w.update(*row);
    });
    applyStored(inserted);
    row->state = RowState::Unchanged;
    m_pool.dropOriginal(*row);
}

void RowStore::applyStored(const std::vector<std::pair<Row*, Bookmark>>& inserted) {
    int keyColumn = -1;
    for (int c = 0; c < m_visibleColumns; ++c)
        if (m_columns[static_cast<size_t>(c)].autoKey) keyColumn = c;
    for (const auto& [row, rowid] : inserted) {
        m_byBookmark.remove(row->bookmark);
        m_storedTemporaries.insert(row->bookmark, rowid);
        row->bookmark = rowid;
        m_byBookmark.insert(rowid, row);
        if (keyColumn >= 0)
            row->values[static_cast<size_t>(keyColumn)] = vb::Variant(static_cast<double>(rowid));
    }
    if (keyColumn >= 0)
        for (const auto& entry : inserted) {
            const Row* row = entry.first;
            forEachView([row](Recordset& v) { v.storeRowChanged(row); });
        }
}

void RowStore::writeValue(Recordset* by, Row* row, int column, vb::Variant value) {
    if (m_editRow && m_editRow != row) endEdit();
    if (m_editRow != row) {
        m_editRow = row;
        m_editIsAdd = false;
        m_editStateBefore = row->state;
        if (row->state == RowState::Unchanged) {
            // The stored values are the row as the edit found it: a cancel takes the values back from there,
            // so the edit of a stored row copies only the cells it changes.
            m_pool.holdOriginal(*row);
            row->state = RowState::Modified;
            m_editSnapshot.clear();
        } else {
            m_editSnapshot.assign(row->values.begin(), row->values.end());
        }
    }
    m_editView = by;
    row->saveStored(static_cast<size_t>(column));
    row->values[static_cast<size_t>(column)] = std::move(value);
    forEachView([row](Recordset& v) { v.storeRowChanged(row); });
}

void RowStore::writeValues(Row* row, std::span<const int> columns, std::span<vb::Variant> values) {
    if (m_editRow) endEdit();
    bool any = false;
    for (size_t i = 0; i < columns.size(); ++i) {
        const auto c = static_cast<size_t>(columns[i]);
        if (row->values[c] == values[i]) continue;
        if (!any && row->state == RowState::Unchanged) {
            m_pool.holdOriginal(*row);
            row->state = RowState::Modified;
        }
        any = true;
        row->saveStored(c);
        row->values[c] = std::move(values[i]);
    }
    if (!any) return;
    if (m_lock == LockType::Optimistic) {
        try {
            storeRow(row);
        } catch (...) {
            // Kept as an edit, as a failing update keeps it.
            m_editRow = row;
            m_editView = nullptr;
            m_editIsAdd = false;
            m_editStateBefore = RowState::Unchanged;
            m_editSnapshot.clear();
            forEachView([row](Recordset& v) { v.storeRowChanged(row); });
            throw;
        }
    }
    forEachView([row](Recordset& v) { v.storeRowChanged(row); });
}

Row* RowStore::addRow(Recordset* by) {
    if (m_editRow) endEdit();
    Row* added = m_pool.make();
    added->bookmark = m_nextTemporary--;
    added->state = RowState::Added;
    added->values.fill(vb::Variant::null());
    m_rows.push_back(added);
    m_byBookmark.insert(added->bookmark, added);
    m_editRow = added;
    m_editView = by;
    m_editIsAdd = true;
    m_editStateBefore = RowState::Added;
    m_editSnapshot.assign(added->values.begin(), added->values.end());
    forEachView([added](Recordset& v) { v.storeRowAppended(added); });
    return added;
}

void RowStore::addRows(std::vector<std::vector<vb::Variant>> values) {
    if (m_editRow) endEdit();
    std::vector<Row*> added;
    added.reserve(values.size());
    for (std::vector<vb::Variant>& given : values) {
        Row* row = m_pool.make();
        row->bookmark = m_nextTemporary--;
        row->state = RowState::Added;
        row->values.fill(vb::Variant::null());
        for (size_t c = 0; c < given.size(); ++c)
            if (!given[c].isNull()) row->values[c] = std::move(given[c]);
        added.push_back(row);
    }
    if (m_lock == LockType::Optimistic) {
        // Stored before any view sees them: a refusal leaves the store as it was.
        std::vector<std::pair<Row*, Bookmark>> inserted;
        inserted.reserve(added.size());
        try {
            writeOneRow([&](RowWriter& w) {
                Transaction together(m_db);
                for (Row* row : added)
                    inserted.emplace_back(row, w.insert(*row));
                together.commit();
            });
        } catch (...) {
            for (Row* row : added)
                m_pool.giveBack(row);
            throw;
        }
        applyStored(inserted);
        for (Row* row : added)
            row->state = RowState::Unchanged;
    }
    m_rows.insert(m_rows.end(), added.begin(), added.end());
    m_byBookmark.reserve(static_cast<qsizetype>(m_byBookmark.size() + added.size()));
    for (Row* row : added)
        m_byBookmark.insert(row->bookmark, row);
    forEachView([&added](Recordset& v) { v.storeRowsAppended(added); });
}

void RowStore::removeRow(Row* row) {
    forEachView([row](Recordset& v) { v.storeRowRemoving(row); });
    if (m_editRow == row) clearEdit();
    m_byBookmark.remove(row->bookmark);
    const auto it = std::find(m_rows.begin(), m_rows.end(), row);
    if (it != m_rows.end()) {
        m_rows.erase(it);
        m_pool.giveBack(row);
    }
}

void RowStore::cancelEdit() {
    Row* row = m_editRow;
    if (!row) return;
    if (m_editIsAdd) {
        removeRow(row);
        return;
    }
    if (m_editStateBefore == RowState::Unchanged) {
        row->restoreStored();
        m_pool.dropOriginal(*row);
    } else {
        row->values.assign(m_editSnapshot);
    }
    row->state = m_editStateBefore;
    clearEdit();
    forEachView([row](Recordset& v) { v.storeRowChanged(row); });
}

void RowStore::deleteRow(Row* row) {
    if (m_editRow && m_editRow != row) endEdit();
    if (row->state == RowState::Added) {
        // Never stored: it simply goes.
        removeRow(row);
        return;
    }
    if (m_lock == LockType::Optimistic) {
        writeOneRow([&](RowWriter& w) { w.remove(row->bookmark); });
        removeRow(row);
        return;
    }
    if (m_editRow == row) clearEdit();
    if (row->state == RowState::Unchanged) m_pool.holdOriginal(*row);
    row->state = RowState::Deleted;
    forEachView([row](Recordset& v) { v.storeRowRemoving(row); });
}

bool RowStore::hasPendingChanges() const {
    if (m_lock != LockType::BatchOptimistic)
        return m_editRow != nullptr && m_editRow->state != RowState::Unchanged;
    return std::any_of(m_rows.begin(), m_rows.end(),
                       [](const auto& r) { return r->state != RowState::Unchanged; });
}

void RowStore::updateBatch() {
    // The edit ends either way: its values are pending like every other change.
    clearEdit();
    std::vector<std::pair<Row*, Bookmark>> inserted;
    bool anyDeleted = false;
    {
        Transaction transaction(m_db);
        RowWriter& w = writer();
        // Deletes first, so a value a deleted row held is free for a row written after it.
        for (Row* r : m_rows)
            if (r->state == RowState::Deleted) {
                w.remove(r->bookmark);
                anyDeleted = true;
            }
        for (Row* r : m_rows)
            if (r->state == RowState::Modified) w.update(*r);
        for (Row* r : m_rows)
            if (r->state == RowState::Added) inserted.emplace_back(r, w.insert(*r));
        transaction.commit();
    }
    // Stored for good only when no enclosing guard takes it back.
    m_db->noteWriter(weak_from_this());
    // Committed: only now does memory follow.
    if (anyDeleted) {
        std::vector<Row*> kept;
        kept.reserve(m_rows.size());
        for (Row* r : m_rows) {
            if (r->state != RowState::Deleted) {
                kept.push_back(r);
                continue;
            }
            m_byBookmark.remove(r->bookmark);
            m_pool.giveBack(r);
        }
        m_rows = std::move(kept);
    }
    for (Row* r : m_rows)
        r->state = RowState::Unchanged;
    m_pool.dropEveryOriginal(m_rows);
    applyStored(inserted);
}

void RowStore::cancelBatch() {
    clearEdit();
    QHash<Recordset*, Bookmark> keep;
    for (Recordset* v : m_views) {
        const Row* current = v->currentRow();
        keep.insert(v, current && current->state != RowState::Added ? current->bookmark : 0);
    }
    forEachView([](Recordset& v) { Q_EMIT v.viewAboutToBeReset(); });
    std::vector<Row*> kept;
    std::vector<Row*> dropped;
    kept.reserve(m_rows.size());
    for (Row* r : m_rows) {
        if (r->state == RowState::Added) {
            m_byBookmark.remove(r->bookmark);
            dropped.push_back(r);
            continue;
        }
        if (r->state != RowState::Unchanged) {
            r->restoreStored();
            m_pool.dropOriginal(*r);
            r->state = RowState::Unchanged;
        }
        kept.push_back(r);
    }
    m_rows = std::move(kept);
    forEachView([&](Recordset& v) { v.storeReloaded(keep.value(&v, 0)); });
    for (Row* r : dropped)
        m_pool.giveBack(r);
}

} // namespace ado::detail
