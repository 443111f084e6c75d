#include "platform/ado/RowStore.h"

#include "platform/ado/Transaction.h"
#include "platform/vb/Error.h"
#include "platform/vb/Runtime.h"

#include <QDebug>

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>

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

// Columns such as 单位, 组码 and 项目码 repeat a few texts over thousands of rows: those rows share one
// string instead of each holding a copy. A column with many different texts (names, IDs) stops
// collecting after a while and reads its texts plainly.
class TextInterner {
public:
    QString text(const char* bytes, int size) {
        if (!m_collecting) return QString::fromUtf8(bytes, size);
        const std::string_view key(bytes, static_cast<size_t>(size));
        const auto it = m_texts.find(key);
        if (it != m_texts.end()) return it->second;
        QString s = QString::fromUtf8(bytes, size);
        if (m_texts.size() >= kMaxTexts)
            m_collecting = false;
        else
            m_texts.emplace(std::string(key), s);
        return s;
    }

private:
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view v) const noexcept { return std::hash<std::string_view>{}(v); }
    };
    static constexpr size_t kMaxTexts = 2048;
    std::unordered_map<std::string, QString, Hash, std::equal_to<>> m_texts;
    bool m_collecting = true;
};

// Writes rows of one store to its table; one prepared statement per shape, reused across rows.
class RowWriter {
public:
    RowWriter(const Database& db, const SourceStatement& source, const std::vector<ColumnInfo>& columns,
              int count)
        : m_db(db), m_table(quoteIdentifier(source.table)), m_columns(columns), m_count(count) {}

    void remove(Bookmark rowid) {
        if (!m_delete)
            m_delete = std::make_unique<Statement>(m_db, u"DELETE FROM "_s + m_table + u" WHERE rowid = ?"_s);
        m_delete->reset();
        m_delete->bind(1, vb::Variant(static_cast<long long>(rowid)), ColumnKind::Integer);
        m_delete->step();
    }

    // Changed fields only; a row gone from the table is a failure.
    void update(const Row& row) {
        QByteArray shape(m_count, '0');
        bool any = false;
        for (int c = 0; c < m_count; ++c) {
            if (!(row.values[static_cast<size_t>(c)] == row.original[static_cast<size_t>(c)])) {
                shape[c] = '1';
                any = true;
            }
        }
        if (!any) return;
        auto& stmt = m_updates[shape];
        if (!stmt) {
            QStringList sets;
            for (int c = 0; c < m_count; ++c)
                if (shape[c] == '1')
                    sets.append(quoteIdentifier(m_columns[static_cast<size_t>(c)].name) + u" = ?"_s);
            stmt = std::make_unique<Statement>(m_db, u"UPDATE "_s + m_table + u" SET "_s +
                                                         sets.join(u", "_s) + u" WHERE rowid = ?"_s);
        }
        stmt->reset();
        int p = 1;
        for (int c = 0; c < m_count; ++c)
            if (shape[c] == '1')
                stmt->bind(p++, row.values[static_cast<size_t>(c)], m_columns[static_cast<size_t>(c)].kind);
        stmt->bind(p, vb::Variant(static_cast<long long>(row.bookmark)), ColumnKind::Integer);
        stmt->step();
        if (sqlite3_changes(m_db.handle()) == 0) databaseError(u"要保存的行已不在表中"_s);
    }

    // Every column, Null ones included (no defaults); an autonumber key left Null is filled by the table.
    Bookmark insert(const Row& row) {
        QByteArray shape(m_count, '0');
        for (int c = 0; c < m_count; ++c) {
            const auto& col = m_columns[static_cast<size_t>(c)];
            if (!(col.autoKey && row.values[static_cast<size_t>(c)].isMissing())) shape[c] = '1';
        }
        auto& stmt = m_inserts[shape];
        if (!stmt) {
            QStringList names;
            QStringList marks;
            for (int c = 0; c < m_count; ++c) {
                if (shape[c] == '1') {
                    names.append(quoteIdentifier(m_columns[static_cast<size_t>(c)].name));
                    marks.append(u"?"_s);
                }
            }
            stmt = std::make_unique<Statement>(
                m_db, names.isEmpty() ? u"INSERT INTO "_s + m_table + u" DEFAULT VALUES"_s
                                      : u"INSERT INTO "_s + m_table + u" ("_s + names.join(u", "_s) +
                                            u") VALUES ("_s + marks.join(u", "_s) + u')');
        }
        stmt->reset();
        int p = 1;
        for (int c = 0; c < m_count; ++c)
            if (shape[c] == '1')
                stmt->bind(p++, row.values[static_cast<size_t>(c)], m_columns[static_cast<size_t>(c)].kind);
        stmt->step();
        return sqlite3_last_insert_rowid(m_db.handle());
    }

private:
    const Database& m_db;
    QString m_table;
    const std::vector<ColumnInfo>& m_columns;
    int m_count;
    std::unique_ptr<Statement> m_delete;
    std::map<QByteArray, std::unique_ptr<Statement>> m_updates;
    std::map<QByteArray, std::unique_ptr<Statement>> m_inserts;
};

} // namespace

RowStore::RowStore(std::shared_ptr<Database> db, const QString& sourceText, LockType requestedLock,
                   std::vector<vb::Variant> parameters)
    : m_db(std::move(db)), m_source(SourceStatement::parse(sourceText)), m_lock(requestedLock),
      m_parameters(std::move(parameters)) {
    // Only "select * from T" reads rows that can be written back; snapshots and column lists cannot.
    if (m_source.kind != SourceStatement::Kind::SelectAll || m_db->isReadOnly()) m_lock = LockType::ReadOnly;
    readColumns(sourceText);
    // Prepare once now so a refused statement fails at open, before anything changes.
    Statement check(*m_db, selectSql(false));
    if (!check.isReadOnly()) databaseError(u"不接受的查询语句：“"_s + sourceText + u"”"_s);
    if (check.parameterCount() != static_cast<int>(m_parameters.size()))
        databaseError(u"查询参数的个数不符：“"_s + sourceText + u"”"_s);
}

void RowStore::readColumns(const QString& sourceText) {
    const std::vector<ColumnInfo> table = m_db->tableColumns(m_source.table);
    if (table.empty()) databaseError(u"找不到表“"_s + m_source.table + u"”"_s);
    auto findIn = [&](const QString& name) -> int {
        for (size_t i = 0; i < table.size(); ++i)
            if (table[i].name == name) return static_cast<int>(i);
        for (size_t i = 0; i < table.size(); ++i)
            if (table[i].name.compare(name, Qt::CaseInsensitive) == 0) return static_cast<int>(i);
        return -1;
    };
    if (m_source.kind == SourceStatement::Kind::SelectList) {
        for (const QString& name : m_source.columns) {
            const int i = findIn(name);
            if (i < 0) databaseError(u"找不到列“"_s + name + u"”："_s + sourceText);
            m_columns.push_back(table[static_cast<size_t>(i)]);
        }
    } else {
        m_columns = table;
    }
    m_visibleColumns = static_cast<int>(m_columns.size());
    // A column the ORDER BY names but the select list leaves out is read as a hidden column, so the
    // sort can use it.
    if (!m_source.orderBy.isEmpty()) {
        for (const QString& name : orderByFields(m_source.orderBy)) {
            if (columnIndex(name, true) >= 0) continue;
            const int i = findIn(name);
            if (i < 0) databaseError(u"找不到排序列“"_s + name + u"”："_s + sourceText);
            m_columns.push_back(table[static_cast<size_t>(i)]);
        }
    }
}

int RowStore::columnIndex(const QString& name, bool includeHidden) const {
    const int n = includeHidden ? static_cast<int>(m_columns.size()) : m_visibleColumns;
    for (int i = 0; i < n; ++i)
        if (m_columns[static_cast<size_t>(i)].name == name) return i;
    for (int i = 0; i < n; ++i)
        if (m_columns[static_cast<size_t>(i)].name.compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

QString RowStore::selectSql(bool whole) const {
    QStringList names;
    for (const auto& c : m_columns)
        names.append(quoteIdentifier(c.name));
    QString sql = u"SELECT rowid, "_s + names.join(u", "_s) + u" FROM "_s + quoteIdentifier(m_source.table);
    // The condition is wrapped so nothing in it can reach past the WHERE; a hidden second statement
    // leaves a tail that preparing refuses.
    if (!whole && !m_source.where.isEmpty()) sql += u" WHERE ("_s + m_source.where + u')';
    return sql + u" ORDER BY rowid"_s;
}

std::vector<std::unique_ptr<Row>> RowStore::readRows(bool whole) const {
    Statement stmt(*m_db, selectSql(whole));
    if (!whole)
        for (size_t i = 0; i < m_parameters.size(); ++i)
            stmt.bind(static_cast<int>(i) + 1, m_parameters[i]);
    std::vector<std::unique_ptr<Row>> rows;
    const size_t n = m_columns.size();
    std::vector<TextInterner> texts(n);
    sqlite3_stmt* raw = stmt.get();
    while (stmt.step()) {
        auto row = std::make_unique<Row>();
        row->bookmark = sqlite3_column_int64(raw, 0);
        row->values.reserve(n);
        for (size_t c = 0; c < n; ++c) {
            const int i = static_cast<int>(c) + 1;
            if (sqlite3_column_type(raw, i) == SQLITE_TEXT) {
                const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(raw, i));
                row->values.emplace_back(texts[c].text(bytes, sqlite3_column_bytes(raw, i)));
            } else {
                row->values.push_back(stmt.column(i, m_columns[c].kind));
            }
        }
        rows.push_back(std::move(row));
    }
    return rows;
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

void RowStore::forEachView(const std::function<void(Recordset&)>& fn) const {
    // A slot may close or delete a view while the others are told.
    std::vector<QPointer<Recordset>> views(m_views.begin(), m_views.end());
    for (const auto& v : views)
        if (v) fn(*v);
}

void RowStore::load(Recordset* requester) {
    auto rows = readRows(false);
    QHash<Recordset*, Bookmark> keep;
    for (Recordset* v : m_views) {
        const Row* current = v == requester ? nullptr : v->currentRow();
        keep.insert(v, current ? current->bookmark : 0);
    }
    forEachView([](Recordset& v) { Q_EMIT v.viewAboutToBeReset(); });
    clearEdit();
    m_rows = std::move(rows);
    m_byBookmark.clear();
    m_byBookmark.reserve(static_cast<qsizetype>(m_rows.size()));
    for (const auto& r : m_rows)
        m_byBookmark.insert(r->bookmark, r.get());
    forEachView([&](Recordset& v) { v.storeReloaded(keep.value(&v, 0)); });
}

void RowStore::resync() {
    std::vector<std::unique_ptr<Row>> fresh = readRows(true);
    QHash<Bookmark, Row*> byRowid;
    byRowid.reserve(static_cast<qsizetype>(fresh.size()));
    for (const auto& r : fresh)
        byRowid.insert(r->bookmark, r.get());

    forEachView([](Recordset& v) { Q_EMIT v.viewAboutToBeReset(); });
    std::vector<std::unique_ptr<Row>> kept;
    std::vector<std::unique_ptr<Row>> gone;
    kept.reserve(m_rows.size());
    for (auto& r : m_rows) {
        if (r->state == RowState::Added) {
            kept.push_back(std::move(r));
            continue;
        }
        const Row* now = byRowid.value(r->bookmark, nullptr);
        if (!now) {
            gone.push_back(std::move(r));
            continue;
        }
        // Pending batch values stay; fields nobody edited take the table's values, so the batch update,
        // which writes the fields that differ from what was read, does not write old values back.
        if (r->state == RowState::Modified) {
            for (size_t c = 0; c < r->values.size(); ++c)
                if (r->values[c] == r->original[c]) r->values[c] = now->values[c];
        }
        if (r->state == RowState::Unchanged)
            r->values = now->values;
        else
            r->original = now->values;
        kept.push_back(std::move(r));
    }
    if (m_editRow &&
        std::any_of(gone.begin(), gone.end(), [&](const auto& g) { return g.get() == m_editRow; }))
        clearEdit();
    for (const auto& g : gone)
        m_byBookmark.remove(g->bookmark);
    m_rows = std::move(kept);
    QSet<const Row*> goneSet;
    for (const auto& g : gone)
        goneSet.insert(g.get());
    forEachView([&](Recordset& v) { v.storeResynced(goneSet); });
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

void RowStore::storeRow(Row* row) {
    if (row->state == RowState::Unchanged) return;
    std::vector<std::pair<Row*, Bookmark>> inserted;
    {
        Transaction transaction(m_db);
        RowWriter writer(*m_db, m_source, m_columns, m_visibleColumns);
        if (row->state == RowState::Added)
            inserted.emplace_back(row, writer.insert(*row));
        else if (row->state == RowState::Modified)
            writer.update(*row);
        transaction.commit();
    }
    // Stored for good only when no enclosing guard takes it back.
    m_db->noteWriter(weak_from_this());
    applyStored(inserted);
    row->state = RowState::Unchanged;
    row->original.clear();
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
        m_editSnapshot = row->values;
        m_editStateBefore = row->state;
        if (row->state == RowState::Unchanged) {
            row->original = row->values;
            row->state = RowState::Modified;
        }
    }
    m_editView = by;
    row->values[static_cast<size_t>(column)] = std::move(value);
    forEachView([row](Recordset& v) { v.storeRowChanged(row); });
}

Row* RowStore::addRow(Recordset* by) {
    if (m_editRow) endEdit();
    auto row = std::make_unique<Row>();
    row->bookmark = m_nextTemporary--;
    row->state = RowState::Added;
    row->values.assign(m_columns.size(), vb::Variant::null());
    Row* added = row.get();
    m_rows.push_back(std::move(row));
    m_byBookmark.insert(added->bookmark, added);
    m_editRow = added;
    m_editView = by;
    m_editIsAdd = true;
    m_editStateBefore = RowState::Added;
    m_editSnapshot = added->values;
    forEachView([added](Recordset& v) { v.storeRowAppended(added); });
    return added;
}

void RowStore::removeRow(Row* row, Recordset* by) {
    forEachView([row, by](Recordset& v) { v.storeRowRemoving(row, by); });
    if (m_editRow == row) clearEdit();
    m_byBookmark.remove(row->bookmark);
    const auto it =
        std::find_if(m_rows.begin(), m_rows.end(), [row](const auto& r) { return r.get() == row; });
    if (it != m_rows.end()) m_rows.erase(it);
}

void RowStore::cancelEdit(Recordset* by) {
    Row* row = m_editRow;
    if (!row) return;
    if (m_editIsAdd) {
        removeRow(row, by);
        return;
    }
    row->values = m_editSnapshot;
    row->state = m_editStateBefore;
    if (row->state == RowState::Unchanged) row->original.clear();
    clearEdit();
    forEachView([row](Recordset& v) { v.storeRowChanged(row); });
}

void RowStore::deleteRow(Recordset* by, Row* row) {
    if (m_editRow && m_editRow != row) endEdit();
    if (row->state == RowState::Added) {
        // Never stored: it simply goes.
        removeRow(row, by);
        return;
    }
    if (m_lock == LockType::Optimistic) {
        {
            Transaction transaction(m_db);
            RowWriter writer(*m_db, m_source, m_columns, m_visibleColumns);
            writer.remove(row->bookmark);
            transaction.commit();
        }
        m_db->noteWriter(weak_from_this());
        removeRow(row, by);
        return;
    }
    if (m_editRow == row) clearEdit();
    if (row->state == RowState::Unchanged) row->original = row->values;
    row->state = RowState::Deleted;
    forEachView([row, by](Recordset& v) { v.storeRowRemoving(row, by); });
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
        RowWriter writer(*m_db, m_source, m_columns, m_visibleColumns);
        // Deletes first, so a value a deleted row held is free for a row written after it.
        for (const auto& r : m_rows)
            if (r->state == RowState::Deleted) {
                writer.remove(r->bookmark);
                anyDeleted = true;
            }
        for (const auto& r : m_rows)
            if (r->state == RowState::Modified) writer.update(*r);
        for (const auto& r : m_rows)
            if (r->state == RowState::Added) inserted.emplace_back(r.get(), writer.insert(*r));
        transaction.commit();
    }
    // Stored for good only when no enclosing guard takes it back.
    m_db->noteWriter(weak_from_this());
    // Committed: only now does memory follow.
    if (anyDeleted) {
        for (const auto& r : m_rows)
            if (r->state == RowState::Deleted) m_byBookmark.remove(r->bookmark);
        m_rows.erase(std::remove_if(m_rows.begin(), m_rows.end(),
                                    [](const auto& r) { return r->state == RowState::Deleted; }),
                     m_rows.end());
    }
    for (const auto& r : m_rows) {
        r->state = RowState::Unchanged;
        r->original.clear();
    }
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
    std::vector<std::unique_ptr<Row>> kept;
    kept.reserve(m_rows.size());
    for (auto& r : m_rows) {
        if (r->state == RowState::Added) {
            m_byBookmark.remove(r->bookmark);
            continue;
        }
        if (r->state != RowState::Unchanged) {
            r->values = std::move(r->original);
            r->original.clear();
            r->state = RowState::Unchanged;
        }
        kept.push_back(std::move(r));
    }
    m_rows = std::move(kept);
    forEachView([&](Recordset& v) { v.storeReloaded(keep.value(&v, 0)); });
}

} // namespace ado::detail
