#pragma once

#include "platform/ado/ColumnKind.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Field.h"
#include "platform/vb/Variant.h"

#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>

#include <functional>
#include <memory>
#include <span>
#include <vector>

namespace ado {

namespace detail {
class RowStore;
struct Row;
} // namespace detail

enum class LockType {
    ReadOnly,        // a snapshot: every write raises vb::Error 3251
    Optimistic,      // immediate: an edited row is stored when the current row changes or on update()
    BatchOptimistic, // adds, edits and deletes stay pending until updateBatch()
};

enum class EditMode {
    None,       // the current row holds no unsaved edit
    InProgress, // fields of the current row were changed since it was last stored
    Add,        // the current row was added and is not stored yet
};

// A row's identity: its SQLite rowid; a new row that is not stored yet has a negative temporary one,
// which keeps finding the row after it is stored.
using Bookmark = qint64;

// One condition of a filter: the field's value equals the value, compared as data.
struct FilterTerm {
    QString field;
    QString value;
};

// A static client-side cursor over the rows of one statement.
//
// Sources: a bare table name (read-only snapshot), "select * from T" with an optional WHERE (updatable),
// or "select <columns> from T where …" with `?` parameters (read-only). A trailing ORDER BY is applied
// as the recordset's sort. Rows are read once, in rowid order, at open and requery; fields are reached by
// name or by position in table (or select-list) order. Failures raise vb::Error: 3000 database refusal
// or refused statement, 3021 no current row, 3251 read-only, 3265 unknown field, 13 a value the column
// cannot hold.
//
// Shared rows: a clone() works on the same rows and the same pending values as the recordset it was
// cloned from, with a position, sort and filter of its own. A change made through any of them (a field
// write, an added or deleted row, an update, a batch update or cancel) is seen by all of them and
// announced by each of them through its signals.
//
// Notifications, for views such as a data grid (signals are emitted after the change; the "about to"
// signals come first so a QAbstractItemModel can bracket the change):
//   viewAboutToBeReset / viewReset   the whole view changed: open, refresh (columns may change too),
//                                    close, requery, resync, sort, filter, cancelBatch, a rolled-back
//                                    transaction guard that took back rows stored through it
//   rowsAboutToBeAppended / rowsAppended  rows added at the end of this view (addNew here or in a view
//                                    sharing the rows)
//   rowAboutToBeRemoved / rowRemoved a row left this view (deleted, or a cancelled new row)
//   rowChanged(viewRow)              values of one row changed (a field write, cancelUpdate, a stored
//                                    new row receiving its key)
//   currentChanged                   this view's current row changed (a move, a find, a new row …)
class Recordset : public QObject {
    Q_OBJECT

public:
    explicit Recordset(QObject* parent = nullptr);
    ~Recordset() override; // stores a pending edit of an immediate recordset; a failure is only logged
    Recordset(const Recordset&) = delete;
    Recordset& operator=(const Recordset&) = delete;

    // ---- opening ----

    // Opens (or re-opens, as a new recordset) on a source: sort and filter empty, first row current.
    // An open recordset is closed first (its pending edit stored; a failure leaves it open as it was).
    // Bare table names and select lists are always read-only, whatever lock is asked for.
    void open(const QString& source, const Connection& connection, LockType lock = LockType::Optimistic,
              const std::vector<vb::Variant>& parameters = {});
    // As open(), except that only the first `rowsNow` rows are read with their values: the rows after them
    // stand in the view (counted, with their bookmarks) and get their values from readRest(), or from the
    // first use that needs them (a value, a move, an edit, a sort, a filter, a find, a clone). For a window
    // that draws its first rows before the rest is wanted. A source with an order of its own is read whole.
    void openFirstRows(const QString& source, const Connection& connection, LockType lock, int rowsNow);
    // Reads the values openFirstRows() left for later; nothing when every row has its values.
    void readRest();
    // The data control's Refresh: runs the statement again as a new recordset. Pending batch changes
    // are dropped; clones keep the rows they had.
    void refresh();
    void close();
    bool isOpen() const { return m_store != nullptr; }

    const QString& source() const { return m_source; }
    LockType lockType() const;
    bool isReadOnly() const { return lockType() == LockType::ReadOnly; }
    const Connection& connection() const { return m_connection; }

    // A second cursor over the same rows and pending values: no sort, no filter, first row current.
    std::unique_ptr<Recordset> clone(QObject* parent = nullptr) const;

    // ---- fields ----

    int fieldCount() const;
    QString fieldName(int index) const;
    int fieldIndex(const QString& name) const; // -1 when there is no such field
    ColumnKind fieldKind(int index) const;

    // Unknown name: vb::Error 3265 "找不到字段：" + name; position out of range: 3265 as well.
    Field field(const QString& name);
    Field field(int index);

    // The current row's value. No current row: 3021.
    vb::Variant value(const QString& name) const;
    vb::Variant value(int index) const;

    // Writes a field of the current row, converted for the column:
    //  number column ← number; a text that is one number (blanks around allowed); "" or Null → Null;
    //                  any other text → vb::Error 13, the value unchanged. Singles are rounded to float.
    //  text column   ← text; number → its plain text ("1", "7.5"); Null → Null.
    // Read-only: 3251. The autonumber key cannot be written: 3251.
    void setValue(const QString& name, const vb::Variant& value);
    void setValue(int index, const vb::Variant& value);

    // ---- position ----

    // An empty view is at BOF and EOF at once. Right after deleteCurrent() neither holds: the cursor
    // stays on the deleted slot (fields raise 3021) until the next move.
    bool bof() const;
    bool eof() const;
    // Rows of this view: the filter applied, pending deletes out, pending adds in.
    int recordCount() const { return static_cast<int>(m_index.size()); }

    // Each move first stores the pending edit of an immediate recordset; when that fails (3000) the
    // cursor stays where it was with the edit kept.
    void moveFirst(); // empty view: no error
    void moveLast();
    void moveNext();     // at EOF: 3021
    void movePrevious(); // at BOF: 3021
    void move(int rows); // relative; past either end stops at BOF/EOF

    Bookmark bookmark() const; // no current row: 3021
    // Makes the row current; a row that is not in this view: 3021.
    void setBookmark(Bookmark bookmark);

    // ---- view access for grids and reports (no move, no save) ----

    int currentViewRow() const;      // 0-based, -1 with no current row
    void moveToViewRow(int viewRow); // like setBookmark of that row; out of range: 3021
    vb::Variant viewValue(int viewRow, int column) const;
    Bookmark viewBookmark(int viewRow) const;
    int viewRowOfBookmark(Bookmark bookmark) const; // -1 when not in this view
    // Every value of a view row at once, in field order, with its pending values: for a walk that reads
    // several cells of thousands of rows without copying each. Valid until the rows change.
    std::span<const vb::Variant> viewRowValues(int viewRow) const;

    // ---- editing ----

    // Appends a row with every column Null at the end of this view (not sorted in, not filtered) and
    // makes it current. An immediate recordset stores its pending edit first.
    void addNew();
    // Appends many rows at the end of this view, as addNew, a setValue of each cell given and update would
    // row after row, without passing each cell through the one-cell write: rows[r][c] is the value of
    // field c (position in table order); a field not given, or given Null, stays Null. Every value is
    // converted first, so a refusal (13, 3251, 3265) adds no row; immediate: the rows are stored together
    // (in the open transaction, or in one of their own), and a failing store adds none (3000); batch: they
    // are pending. The last row added becomes current.
    void appendRows(const std::vector<std::vector<vb::Variant>>& rows);
    // Gives one row new values of several fields at once, as setBookmark, a setValue of each and update
    // would, without moving this view and with each view told once: every value is converted first (13,
    // 3251, 3265 change nothing); a value equal to what the row holds after conversion is left alone, so a
    // row given only what it holds stays as it was. An edit in progress ends first. Batch: the row's changes
    // are pending; immediate: the row is stored at once (3000 keeps them, as update). Not in this view: 3021.
    void setRowValues(Bookmark bookmark, std::span<const int> fields, std::span<const vb::Variant> values);
    // Immediate: stores the current row's edit now (one transaction). Batch: ends the edit, the row stays
    // pending. A failed store raises 3000 and keeps the edit.
    void update();
    // Drops the current row's unsaved edit (values return to what they were before the edit), or the
    // new row itself.
    void cancelUpdate();
    // Immediate: deletes the current row from the table at once. Batch: the delete is pending.
    void deleteCurrent();
    EditMode editMode() const;

    // Batch: writes every pending add, edit (changed fields only) and delete in one transaction, keyed
    // by rowid. All or nothing: on failure it rolls back, raises 3000 with the database's reason and
    // every change stays pending. Immediate: the same as update().
    void updateBatch();
    // Drops every pending change of the shared rows.
    void cancelBatch();
    bool hasPendingChanges() const;

    // Stores the current edit (immediate), reads the rows again, keeps sort and filter, first row
    // current. Pending batch changes are dropped.
    void requery();
    // Stores the current edit (immediate), then reads again the values of the rows held, by rowid: rows
    // gone from the table leave, no new rows come in, the current row stays current (when it left, the
    // row after it becomes current). Rows with pending batch changes keep them.
    void resync();

    // ---- filter, sort, find ----

    // Keeps the rows whose fields equal the values, compared as data: quotes, "%" and blanks are plain
    // characters; '' matches the empty text, never Null; on a number column a numeric value compares by
    // number, any other value matches no row. Unknown field: 3265 and the previous filter stays. The
    // first passing row becomes current. An empty list clears the filter.
    void setFilter(std::vector<FilterTerm> terms);
    void clearFilter() { setFilter({}); }
    const std::vector<FilterTerm>& filter() const { return m_filter; }
    // The filter as the program writes it: 项目码 = '跳高' and 组码 = '少年男子'.
    QString filterText() const;

    // "项目码,组码", "得分 DESC", "录取 desc,成绩"; "" restores table order. Texts by the Chinese
    // collation, numbers by value, Null first (last when descending), stable. Unknown field: 3265 and
    // the sort stays. The first row of the new order becomes current. Kept verbatim for sort().
    void setSort(const QString& sort);
    const QString& sort() const { return m_sortText; }

    // A column whose values sort by a number the caller works out from the whole row (its values in field
    // order), where their own order would mislead: wherever a sort names the column, a row whose value
    // there is not Null sorts by `key` of the row; Null still comes first. Applies from the next sort or
    // requery on and stays through open and refresh; an empty key gives the column its own order back.
    using ColumnOrder = std::function<double(std::span<const vb::Variant> row)>;
    void setColumnOrder(const QString& column, ColumnOrder key);

    // From the current row (included) forward in this view: makes the first row whose field equals the
    // value (as in setFilter) current and returns true; no match or no current row: EOF, false.
    bool find(const QString& field, const QString& value);

Q_SIGNALS:
    void viewAboutToBeReset();
    void viewReset();
    void rowsAboutToBeAppended(int first, int last);
    void rowsAppended(int first, int last);
    void rowAboutToBeRemoved(int viewRow);
    void rowRemoved(int viewRow);
    void rowChanged(int viewRow);
    void currentChanged();

private:
    friend class detail::RowStore;

    struct SortKey {
        int column;
        bool descending;
    };

    void openWith(const QString& source, const Connection& connection, LockType lock,
                  const std::vector<vb::Variant>& parameters, int valuesNow);
    void requireOpen() const;                    // and every row read
    detail::Row* currentRow() const;             // nullptr when none
    detail::Row* requireCurrent() const;         // 3021 when none
    int resolveField(const QString& name) const; // 3265 when unknown
    void leaveCurrentRow();                      // stores the pending edit before the current row changes
    void setPosition(int pos, bool onDeletedSlot = false);
    void rebuildIndex();
    void resetView(const std::function<void()>& change, int position);
    void attach(std::shared_ptr<detail::RowStore> store);
    void detach();
    static std::vector<SortKey> parseSort(const detail::RowStore& store, const QString& sort,
                                          bool forStatement);
    bool ownsEdit() const;                        // the store's edit is this view's to end
    int positionOf(const detail::Row* row) const; // -1 when not in this view

    // Called by the shared store so every view of the rows follows a change and announces it.
    void storeRowAppended(detail::Row* row);
    void storeRowsAppended(const std::vector<detail::Row*>& rows);
    void storeRowRemoving(detail::Row* row);
    void storeRowChanged(const detail::Row* row);
    void storeReloaded(Bookmark keep); // index rebuilt; `keep` stays current when still there
    void storeResynced(const QSet<const detail::Row*>& gone);

    std::shared_ptr<detail::RowStore> m_store;
    Connection m_connection;
    QString m_source;
    LockType m_lock = LockType::Optimistic;
    std::vector<vb::Variant> m_parameters;
    std::vector<detail::Row*> m_index;
    int m_pos = -1;
    bool m_onDeletedSlot = false;
    std::vector<FilterTerm> m_filter;
    std::vector<int> m_filterColumns;
    QString m_sortText;
    std::vector<SortKey> m_sortKeys;
    QHash<QString, ColumnOrder> m_columnOrders; // by field name
    Bookmark m_beforeAdd = 0;
    mutable QHash<const detail::Row*, int> m_positions;
    mutable bool m_positionsValid = false;
};

} // namespace ado
