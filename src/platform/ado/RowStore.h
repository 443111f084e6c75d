#pragma once

// Internal to the recordset layer: the rows of one opened statement, shared by a recordset and its
// clones, with the pending changes and the one edit in progress.

#include "platform/ado/CollationPlaces.h"
#include "platform/ado/Database.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/Row.h"
#include "platform/ado/RowPool.h"
#include "platform/ado/RowWriter.h"
#include "platform/ado/SourceStatement.h"
#include "platform/vb/Variant.h"

#include <QHash>
#include <QPointer>

#include <functional>
#include <memory>
#include <span>
#include <vector>

namespace ado::detail {

class RowStore : public std::enable_shared_from_this<RowStore> {
public:
    // Prepares the statement and learns the columns; reads no rows yet. Refusals raise 3000.
    RowStore(std::shared_ptr<Database> db, const QString& sourceText, LockType requestedLock,
             std::vector<vb::Variant> parameters);

    const std::shared_ptr<Database>& database() const { return m_db; }
    const SourceStatement& source() const { return m_source; }
    LockType lock() const { return m_lock; }
    const std::vector<ColumnInfo>& columns() const { return m_columns; }
    int visibleColumns() const { return m_visibleColumns; }
    // Exact name first, then ignoring ASCII case as the database does; -1 when unknown.
    int columnIndex(const QString& name, bool includeHidden) const;
    const std::vector<Row*>& rows() const { return m_rows; }
    Row* rowOf(Bookmark bookmark) const; // temporary bookmarks of stored rows still find them

    // Value a column takes for an assigned value; refusal raises 13.
    static vb::Variant convert(const ColumnInfo& column, const vb::Variant& value);

    void attach(Recordset* view);
    void detach(Recordset* view);
    const std::vector<Recordset*>& views() const { return m_views; }

    // Reads every row again (open, requery); pending changes and the edit are dropped. Each view
    // rebuilds itself; `requester` goes to its first row, the others stay on their row when it is
    // still there. With `valuesNow` >= 0 only the first `valuesNow` rows get their values: the rows after
    // them stand in their places, bookmark only, until readRest() fills them.
    void load(Recordset* requester, int valuesNow = -1);
    void resync();

    // Rows whose values load() left for later.
    bool restPending() const { return m_firstUnread != 0; }
    bool isUnread(const Row* row) const { return m_firstUnread != 0 && row->bookmark >= m_firstUnread; }
    // Gives the rows load() left for later their values. Should the table no longer hold those rows as
    // they were, every row is read again, as by load(nullptr).
    void readRest();

    // ---- the edit in progress (one per store) ----
    Row* editRow() const { return m_editRow; }
    Recordset* editView() const { return m_editView; }
    bool editIsAdd() const { return m_editIsAdd; }
    // Ends the edit: immediate stores the row (3000 on failure, edit kept); batch keeps it pending.
    void endEdit();
    void cancelEdit();
    void writeValue(Recordset* by, Row* row, int column, vb::Variant value);
    Row* addRow(Recordset* by);
    // Converted values of some columns of one row, outside any edit: the edit in progress ends first; only
    // values that differ from the row's are written; batch keeps them pending, immediate stores the row.
    void writeValues(Row* row, std::span<const int> columns, std::span<vb::Variant> values);
    // Rows of converted values (by column, Null where not given) added after the others, stored at once by
    // an immediate store (all or none), pending in a batch one; no edit stays open.
    void addRows(std::vector<std::vector<vb::Variant>> values);
    void deleteRow(Row* row);

    // The collation places of the texts the rows hold, for sorting them; dropped when the rows are read
    // again.
    CollationPlaces& collationPlaces() { return m_collationPlaces; }

    // ---- batch ----
    void updateBatch();
    void cancelBatch();
    bool hasPendingChanges() const;

    // Inline, not through a std::function: a walk writing thousands of rows tells the views of each.
    template <typename Fn> void forEachView(Fn&& fn) const {
        if (m_views.size() == 1) {
            fn(*m_views.front());
            return;
        }
        // A slot may close or delete a view while the others are told.
        std::vector<QPointer<Recordset>> views(m_views.begin(), m_views.end());
        for (const auto& v : views)
            if (v) fn(*v);
    }

private:
    void readColumns(const QString& sourceText);
    QString selectSql(bool whole, const ReadRange& range = {}) const;
    std::vector<Row*> readRows(bool whole, RowPool& pool, const ReadRange& range = {}) const;
    std::vector<Bookmark> readBookmarks(const ReadRange& range) const;
    RowWriter& writer();
    // Writes one row (one statement) as a transaction of its own, or as part of the open one.
    template <typename Write> void writeOneRow(Write&& write);
    void storeRow(Row* row);
    void removeRow(Row* row); // from the views and the store
    void applyStored(const std::vector<std::pair<Row*, Bookmark>>& inserted);
    void clearEdit();

    std::shared_ptr<Database> m_db;
    SourceStatement m_source;
    LockType m_lock;
    std::vector<vb::Variant> m_parameters;
    std::vector<ColumnInfo> m_columns;
    int m_visibleColumns = 0;

    RowPool m_pool;
    std::vector<Row*> m_rows; // rowid order, then added rows in the order added; all in m_pool
    // The bookmark of the first row whose values are still to be read (it and every row after it); 0 when
    // every row has its values. Nothing is added, written or sorted before they are read.
    Bookmark m_firstUnread = 0;
    QHash<Bookmark, Row*> m_byBookmark;
    QHash<Bookmark, Bookmark> m_storedTemporaries;
    Bookmark m_nextTemporary = -1;
    std::vector<Recordset*> m_views;
    std::unique_ptr<RowWriter> m_writer; // made on the first write
    CollationPlaces m_collationPlaces;

    Row* m_editRow = nullptr;
    Recordset* m_editView = nullptr;
    bool m_editIsAdd = false;
    RowState m_editStateBefore = RowState::Unchanged;
    std::vector<vb::Variant> m_editSnapshot;
};

} // namespace ado::detail
