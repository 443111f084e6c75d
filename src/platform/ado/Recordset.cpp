/*
 * Presents the rows of a shared RowStore as a cursor. m_index holds pointers to the store's rows
 * in view order, and m_pos together with m_onDeletedSlot says where the cursor stands in it.
 * Writes go to the store, which calls the store... methods back so that a view adjusts its own
 * index and position and emits its signals. Filter and sort take effect in rebuildIndex(), which
 * walks the store's rows afresh. A move calls requireOpen(), then leaveCurrentRow(), and only then
 * setPosition(), so an edit that cannot be stored leaves the cursor where it was.
 */
#include "platform/ado/Recordset.h"

#include "platform/ado/CollationPlaces.h"
#include "platform/ado/RowStore.h"
#include "platform/ado/SortOrder.h"
#include "platform/vb/Error.h"
#include "platform/vb/Runtime.h"

#include <QDebug>
#include <QMetaMethod>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace ado {

using detail::Row;
using detail::RowState;
using detail::RowStore;

namespace {

[[noreturn]] void unknownField(const QString& name) {
    vb::raise(vb::err::ItemNotFound, u"找不到字段："_s + name);
}

[[noreturn]] void noCurrentRow() {
    vb::raise(vb::err::NoCurrentRecord);
}

// One "field = 'value'" condition, comparing values as data.
class Matcher {
public:
    // On a Single column the number is rounded to float as the stored values are: 0.1 becomes
    // 0.10000000149, which equals a stored 0.1, while the plain double would not.
    Matcher(const detail::ColumnInfo& column, int index, const QString& value)
        : m_index(static_cast<size_t>(index)), m_text(column.kind == ColumnKind::Text), m_value(value) {
        if (!m_text && vb::isNumber(value)) {
            m_numeric = true;
            m_number = vb::val(value);
            if (column.kind == ColumnKind::Single) m_number = static_cast<double>(vb::toSingle(m_number));
        }
    }

    // Null passes neither test. On a number column a text that is not a number leaves m_numeric
    // false, which rejects every row.
    bool operator()(const Row& row) const {
        const vb::Variant& v = row.values[m_index];
        if (m_text) return v.isText() && v.rawText() == m_value;
        return m_numeric && v.isNumber() && v.rawNumber() == m_number;
    }

private:
    size_t m_index;
    bool m_text;
    QString m_value;
    bool m_numeric = false;
    double m_number = 0.0;
};

// Where a value sorts among its column's values: Null, then "", then numbers, then texts.
int sortRank(const vb::Variant& v) {
    if (v.isMissing()) return detail::SortColumn::Null;
    if (v.isText()) return v.rawText().isEmpty() ? detail::SortColumn::EmptyText : detail::SortColumn::Text;
    return detail::SortColumn::Number;
}

} // namespace

Recordset::Recordset(QObject* parent) : QObject(parent) {}

Recordset::~Recordset() {
    if (!m_store) return;
    if (ownsEdit()) {
        // A vb::Error leaving a destructor would end the program, and detach() below must still
        // run so that the store stops calling this view.
        try {
            m_store->endEdit();
        } catch (const vb::Error& e) {
            qWarning("An edited row could not be stored: %s", e.what());
        }
    }
    detach();
}

// ---- opening ----

void Recordset::open(const QString& source, const Connection& connection, LockType lock,
                     const std::vector<vb::Variant>& parameters) {
    openWith(source, connection, lock, parameters, -1);
}

void Recordset::openFirstRows(const QString& source, const Connection& connection, LockType lock,
                              int rowsNow) {
    // A negative count means "every row" to openWith(), so it is raised to 0, which reads no
    // values yet.
    openWith(source, connection, lock, {}, std::max(rowsNow, 0));
}

void Recordset::readRest() {
    if (m_store) m_store->readRest();
}

// The steps that can fail come first: storing the old edit, running the statement, resolving its
// ORDER BY and loading. The members still describe the old source until detach(), so an error
// before that changes nothing here.
void Recordset::openWith(const QString& source, const Connection& connection, LockType lock,
                         const std::vector<vb::Variant>& parameters, int valuesNow) {
    if (!connection.isOpen()) detail::databaseError(u"连接没有打开"_s);
    if (m_store && ownsEdit()) m_store->endEdit();
    auto store = std::make_shared<RowStore>(connection.database(), source, lock, parameters);
    std::vector<SortKey> keys = parseSort(*store, store->source().orderBy, true);
    // Sorted rows need every value before the first of them is known.
    store->load(nullptr, keys.empty() ? valuesNow : -1);

    // Listeners hear this while the old rows are still in place, and viewReset only when index and
    // position fit the new ones.
    Q_EMIT viewAboutToBeReset();
    detach();
    m_connection = connection;
    m_source = source;
    m_lock = lock;
    m_parameters = parameters;
    m_filter.clear();
    m_filterColumns.clear();
    m_sortText = store->source().orderBy;
    m_sortKeys = std::move(keys);
    attach(std::move(store));
    rebuildIndex();
    m_pos = m_index.empty() ? -1 : 0;
    m_onDeletedSlot = false;
    Q_EMIT viewReset();
    Q_EMIT currentChanged();
}

// The arguments are references to this object's own members. openWith() assigns them but must not
// clear them first, or it would empty its own input. close() keeps them too, so a closed recordset
// can be refreshed.
void Recordset::refresh() {
    if (m_source.isEmpty() || !m_connection.isOpen()) detail::databaseError(u"记录集没有记录源"_s);
    open(m_source, m_connection, m_lock, m_parameters);
}

void Recordset::close() {
    if (!m_store) return;
    if (ownsEdit()) m_store->endEdit();
    Q_EMIT viewAboutToBeReset();
    detach();
    m_filter.clear();
    m_filterColumns.clear();
    m_sortText.clear();
    m_sortKeys.clear();
    m_pos = -1;
    m_onDeletedSlot = false;
    Q_EMIT viewReset();
    Q_EMIT currentChanged();
}

// The store's lock can be stricter than the one asked for, as with a bare table name. m_lock keeps
// the request, which refresh() passes on again.
LockType Recordset::lockType() const {
    return m_store ? m_store->lock() : m_lock;
}

// The copy shares the store itself, so the store lives as long as one of its views holds it. No
// signal is emitted because nothing can be connected to the copy yet.
std::unique_ptr<Recordset> Recordset::clone(QObject* parent) const {
    requireOpen();
    auto copy = std::make_unique<Recordset>(parent);
    copy->m_connection = m_connection;
    copy->m_source = m_source;
    copy->m_lock = m_lock;
    copy->m_parameters = m_parameters;
    copy->attach(m_store);
    copy->rebuildIndex();
    copy->m_pos = copy->m_index.empty() ? -1 : 0;
    return copy;
}

void Recordset::attach(std::shared_ptr<detail::RowStore> store) {
    m_store = std::move(store);
    m_store->attach(this);
}

// m_index and m_positions point to the store's rows, so they are emptied together with the
// reference to it. m_pos is left alone: openWith() and close() set it afterwards.
void Recordset::detach() {
    if (m_store) m_store->detach(this);
    m_store.reset();
    m_index.clear();
    m_positions.clear();
    m_positionsValid = false;
}

// Take row pointers and view sizes after this call, not before it: reading the rest may change the
// view, which is why requireCurrent() looks its row up again.
void Recordset::requireOpen() const {
    if (!m_store) detail::databaseError(u"记录集没有打开"_s);
    // Whatever needs an open recordset may reach any row.
    m_store->readRest();
}

// ---- fields ----

int Recordset::fieldCount() const {
    // Visible columns take the first positions in columns() and in a row's cells, so a field index
    // below this count can be used there directly.
    return m_store ? m_store->visibleColumns() : 0;
}

QString Recordset::fieldName(int index) const {
    if (index < 0 || index >= fieldCount()) unknownField(QString::number(index));
    return m_store->columns()[static_cast<size_t>(index)].name;
}

int Recordset::fieldIndex(const QString& name) const {
    return m_store ? m_store->columnIndex(name, false) : -1;
}

ColumnKind Recordset::fieldKind(int index) const {
    if (index < 0 || index >= fieldCount()) unknownField(QString::number(index));
    return m_store->columns()[static_cast<size_t>(index)].kind;
}

int Recordset::resolveField(const QString& name) const {
    const int i = fieldIndex(name);
    if (i < 0) unknownField(name);
    return i;
}

Field Recordset::field(const QString& name) {
    return Field(*this, resolveField(name));
}

Field Recordset::field(int index) {
    if (index < 0 || index >= fieldCount()) unknownField(QString::number(index));
    return Field(*this, index);
}

vb::Variant Recordset::value(const QString& name) const {
    return value(resolveField(name));
}

// There is no requireOpen() here, because it would read every row even when the current one
// already has its values. A closed recordset has no fields and so fails the range check with 3265.
vb::Variant Recordset::value(int index) const {
    if (index < 0 || index >= fieldCount()) unknownField(QString::number(index));
    return requireCurrent()->values[static_cast<size_t>(index)];
}

void Recordset::setValue(const QString& name, const vb::Variant& value) {
    setValue(resolveField(name), value);
}

void Recordset::setValue(int index, const vb::Variant& value) {
    requireOpen();
    if (index < 0 || index >= fieldCount()) unknownField(QString::number(index));
    if (isReadOnly()) vb::raise(vb::err::ReadOnly);
    Row* row = requireCurrent();
    const auto& column = m_store->columns()[static_cast<size_t>(index)];
    // The autonumber key is the row's identity: the table fills it, nobody writes it.
    if (column.autoKey) vb::raise(vb::err::ReadOnly);
    // The conversion finishes before writeValue() is entered, so a value the column cannot hold
    // raises while the row is still unchanged.
    m_store->writeValue(this, row, index, RowStore::convert(column, value));
}

// ---- position ----

Row* Recordset::currentRow() const {
    // m_pos runs from -1 (BOF) to the view's size (EOF); with three rows, 0 to 2 are rows and 3 is
    // EOF. On a deleted slot the row at m_pos is the one after the deleted row, so it does not
    // count as current.
    if (m_onDeletedSlot || m_pos < 0 || m_pos >= static_cast<int>(m_index.size())) return nullptr;
    return m_index[static_cast<size_t>(m_pos)];
}

Row* Recordset::requireCurrent() const {
    Row* row = currentRow();
    if (row && m_store->isUnread(row)) {
        m_store->readRest();
        row = currentRow();
    }
    if (!row) noCurrentRow();
    return row;
}

bool Recordset::bof() const {
    if (m_onDeletedSlot) return false;
    return m_index.empty() || m_pos < 0;
}

bool Recordset::eof() const {
    if (m_onDeletedSlot) return false;
    return m_index.empty() || m_pos >= static_cast<int>(m_index.size());
}

// The store tracks one edit for all its views. It is this view's to end when it began here, when
// no view is recorded for it, or when this view stands on the edited row, even if a clone began
// it. A clone's edit on another row is left alone by moves here.
bool Recordset::ownsEdit() const {
    const Row* edit = m_store ? m_store->editRow() : nullptr;
    if (!edit) return false;
    return m_store->editView() == this || m_store->editView() == nullptr || edit == currentRow();
}

void Recordset::leaveCurrentRow() {
    if (ownsEdit()) m_store->endEdit();
}

// Signals only a real change. Two positions without a row, such as BOF and EOF, differ by m_pos
// alone. The slot flag is compared as well: after the last of three rows is deleted, m_pos is 2 in
// a view of two, and moveNext() goes from the slot to EOF with the same m_pos and no row on either
// side.
void Recordset::setPosition(int pos, bool onDeletedSlot) {
    const Row* before = currentRow();
    const bool beforeSlot = m_onDeletedSlot;
    const int beforePos = m_pos;
    m_pos = std::clamp(pos, -1, static_cast<int>(m_index.size()));
    m_onDeletedSlot = onDeletedSlot;
    if (currentRow() != before || beforeSlot != m_onDeletedSlot || (!before && beforePos != m_pos))
        Q_EMIT currentChanged();
}

void Recordset::moveFirst() {
    requireOpen();
    leaveCurrentRow();
    setPosition(m_index.empty() ? -1 : 0);
}

void Recordset::moveLast() {
    requireOpen();
    leaveCurrentRow();
    // An empty view gives 0 - 1 = -1, the same place moveFirst() chooses.
    setPosition(static_cast<int>(m_index.size()) - 1);
}

void Recordset::moveNext() {
    requireOpen();
    if (eof()) noCurrentRow();
    leaveCurrentRow();
    // From a deleted slot the next row already sits at the slot's position.
    setPosition(m_onDeletedSlot ? m_pos : m_pos + 1);
}

void Recordset::movePrevious() {
    requireOpen();
    if (bof()) noCurrentRow();
    leaveCurrentRow();
    // This also holds on a deleted slot: after row 2 is deleted m_pos is still 2, and row 1 is the
    // one before it.
    setPosition(m_pos - 1);
}

void Recordset::move(int rows) {
    requireOpen();
    // A move by 0 still stores the pending edit, but raises 3021 when there is no current row.
    if (rows == 0) {
        requireCurrent();
        leaveCurrentRow();
        return;
    }
    if ((rows > 0 && eof()) || (rows < 0 && bof())) noCurrentRow();
    leaveCurrentRow();
    // On a deleted slot the next row already sits at m_pos, so a forward move counts from one
    // place earlier: at slot 2, move(1) gives 1 + 1 = 2. The sum is 64 bits wide so that a very
    // large count cannot overflow before it is clamped.
    const long long base = (m_onDeletedSlot && rows > 0) ? m_pos - 1LL : m_pos;
    const long long target = std::clamp(base + rows, -1LL, static_cast<long long>(m_index.size()));
    setPosition(static_cast<int>(target));
}

Bookmark Recordset::bookmark() const {
    return requireCurrent()->bookmark;
}

void Recordset::setBookmark(Bookmark bookmark) {
    requireOpen();
    // The target is looked up before the edit is ended, so a bookmark outside this view raises
    // without storing anything.
    const Row* row = m_store->rowOf(bookmark);
    const int pos = row ? positionOf(row) : -1;
    if (pos < 0) noCurrentRow();
    leaveCurrentRow();
    setPosition(pos);
}

// Builds the row-to-position hash on the first call after the index changed, so repeated lookups
// need no search. Code that removes or reorders entries of m_index must reset m_positionsValid;
// the append methods extend a valid hash instead.
int Recordset::positionOf(const Row* row) const {
    if (!m_positionsValid) {
        m_positions.clear();
        m_positions.reserve(static_cast<qsizetype>(m_index.size()));
        for (size_t i = 0; i < m_index.size(); ++i)
            m_positions.insert(m_index[i], static_cast<int>(i));
        m_positionsValid = true;
    }
    return m_positions.value(row, -1);
}

// ---- view access ----

int Recordset::currentViewRow() const {
    return currentRow() ? m_pos : -1;
}

void Recordset::moveToViewRow(int viewRow) {
    requireOpen();
    if (viewRow < 0 || viewRow >= recordCount()) noCurrentRow();
    leaveCurrentRow();
    setPosition(viewRow);
}

vb::Variant Recordset::viewValue(int viewRow, int column) const {
    if (viewRow < 0 || viewRow >= recordCount()) noCurrentRow();
    if (column < 0 || column >= fieldCount()) unknownField(QString::number(column));
    // The rows a window draws first are read; drawing the others reads them all.
    if (m_store->isUnread(m_index[static_cast<size_t>(viewRow)])) {
        m_store->readRest();
        // The row count is checked again because the view may be shorter after the read.
        if (viewRow >= recordCount()) noCurrentRow();
    }
    return m_index[static_cast<size_t>(viewRow)]->values[static_cast<size_t>(column)];
}

std::span<const vb::Variant> Recordset::viewRowValues(int viewRow) const {
    if (viewRow < 0 || viewRow >= recordCount()) noCurrentRow();
    if (m_store->isUnread(m_index[static_cast<size_t>(viewRow)])) {
        m_store->readRest();
        if (viewRow >= recordCount()) noCurrentRow();
    }
    // The span points into the row's own cells and stops at fieldCount(), which leaves out columns
    // that are not visible.
    const detail::Cells& cells = m_index[static_cast<size_t>(viewRow)]->values;
    return {cells.begin(), static_cast<size_t>(fieldCount())};
}

// A row whose values are not read yet already has its bookmark, so nothing is read here.
Bookmark Recordset::viewBookmark(int viewRow) const {
    if (viewRow < 0 || viewRow >= recordCount()) noCurrentRow();
    return m_index[static_cast<size_t>(viewRow)]->bookmark;
}

int Recordset::viewRowOfBookmark(Bookmark bookmark) const {
    if (!m_store) return -1;
    const Row* row = m_store->rowOf(bookmark);
    return row ? positionOf(row) : -1;
}

// ---- editing ----

void Recordset::addNew() {
    requireOpen();
    if (isReadOnly()) vb::raise(vb::err::ReadOnly);
    // The bookmark is taken before addRow() because the new row becomes current afterwards. It is
    // kept as a bookmark, not a position, so cancelUpdate() can find the row again even if the
    // view has changed; 0 stands for no row.
    const Row* before = currentRow();
    const Bookmark beforeBookmark = before ? before->bookmark : 0;
    m_store->addRow(this);
    // Set only after addRow() succeeds: if the previous edit cannot be stored, that edit goes on
    // and still needs its own return place.
    m_beforeAdd = beforeBookmark;
    setPosition(static_cast<int>(m_index.size()) - 1);
}

void Recordset::appendRows(const std::vector<std::vector<vb::Variant>>& rows) {
    requireOpen();
    if (isReadOnly()) vb::raise(vb::err::ReadOnly);
    if (rows.empty()) return;
    const auto& columns = m_store->columns();
    std::vector<std::vector<vb::Variant>> converted;
    converted.reserve(rows.size());
    for (const std::vector<vb::Variant>& given : rows) {
        // A row may be shorter than the field list but not longer. With five fields, a row of
        // seven values is refused with position 6, its last one.
        if (given.size() > static_cast<size_t>(fieldCount())) unknownField(QString::number(given.size() - 1));
        std::vector<vb::Variant>& values = converted.emplace_back(given.size(), vb::Variant::null());
        for (size_t c = 0; c < given.size(); ++c) {
            // Null is skipped before the key check, so a full-width row may be passed with Null in
            // the autonumber's place.
            if (given[c].isNull()) continue;
            // The autonumber key is the row's identity: the table fills it, nobody writes it.
            if (columns[c].autoKey) vb::raise(vb::err::ReadOnly);
            values[c] = RowStore::convert(columns[c], given[c]);
        }
    }
    m_store->addRows(std::move(converted));
    // addRows() has already told this view through storeRowsAppended(), so the last entry of
    // m_index is the last row added.
    setPosition(static_cast<int>(m_index.size()) - 1);
}

void Recordset::setRowValues(Bookmark bookmark, std::span<const int> fields,
                             std::span<const vb::Variant> values) {
    requireOpen();
    if (isReadOnly()) vb::raise(vb::err::ReadOnly);
    if (fields.size() != values.size()) unknownField(QString::number(fields.size()));
    const auto& columns = m_store->columns();
    // Kept from row to row: a walk over thousands of rows makes it once.
    thread_local std::vector<vb::Variant> converted;
    // clear() keeps the capacity for the next row and drops whatever an earlier call left behind,
    // including one that ended in an error.
    converted.clear();
    for (size_t i = 0; i < fields.size(); ++i) {
        const int f = fields[i];
        if (f < 0 || f >= fieldCount()) unknownField(QString::number(f));
        if (columns[static_cast<size_t>(f)].autoKey) vb::raise(vb::err::ReadOnly);
        converted.push_back(RowStore::convert(columns[static_cast<size_t>(f)], values[i]));
    }
    // positionOf() may have to hash the whole view, so the test below asks it only when a filter
    // could hide the row.
    Row* row = m_store->rowOf(bookmark);
    // Without a filter every row of the store but a deleted one is in the view.
    if (!row || row->state == RowState::Deleted || (!m_filter.empty() && positionOf(row) < 0)) noCurrentRow();
    m_store->writeValues(row, fields, converted);
}

void Recordset::update() {
    requireOpen();
    if (ownsEdit()) m_store->endEdit();
}

void Recordset::cancelUpdate() {
    requireOpen();
    if (!ownsEdit()) return;
    // Read first, because cancelEdit() ends the edit. A cancelled new row leaves through
    // storeRowRemoving(), which puts the cursor on a deleted slot; setPosition() below then takes
    // it off again, to EOF when there is no earlier row to return to.
    const bool wasAdd = m_store->editIsAdd();
    m_store->cancelEdit();
    if (wasAdd) {
        // Back to the row that was current before the new one.
        const int back = m_beforeAdd != 0 ? viewRowOfBookmark(m_beforeAdd) : -1;
        setPosition(back >= 0 ? back : static_cast<int>(m_index.size()));
    }
}

void Recordset::deleteCurrent() {
    requireOpen();
    if (isReadOnly()) vb::raise(vb::err::ReadOnly);
    // The store answers with storeRowRemoving(), which takes the row out of m_index and leaves the
    // cursor on the deleted slot.
    m_store->deleteRow(requireCurrent());
}

// Speaks of this view's current row only: an edit of another row in the shared store gives None.
EditMode Recordset::editMode() const {
    const Row* row = currentRow();
    if (!row || !m_store || m_store->editRow() != row) return EditMode::None;
    return m_store->editIsAdd() ? EditMode::Add : EditMode::InProgress;
}

void Recordset::updateBatch() {
    requireOpen();
    switch (lockType()) {
    case LockType::BatchOptimistic:
        m_store->updateBatch();
        break;
    case LockType::Optimistic:
        update();
        break;
    // Nothing can be pending here, so the call returns quietly instead of raising 3251 as a write
    // does.
    case LockType::ReadOnly:
        break;
    }
}

void Recordset::cancelBatch() {
    requireOpen();
    if (lockType() == LockType::BatchOptimistic)
        m_store->cancelBatch();
    else
        cancelUpdate();
}

bool Recordset::hasPendingChanges() const {
    return m_store && m_store->hasPendingChanges();
}

void Recordset::requery() {
    requireOpen();
    // Ended whichever view began it, without asking ownsEdit(), because the reload concerns the
    // shared rows and not just this view's position.
    m_store->endEdit();
    m_store->load(this);
}

void Recordset::resync() {
    requireOpen();
    m_store->endEdit();
    m_store->resync();
}

// ---- filter, sort, find ----

void Recordset::setFilter(std::vector<FilterTerm> terms) {
    requireOpen();
    // Names are resolved before the edit is ended or the old filter touched. columns stays
    // parallel to terms, one entry each in the same order, which rebuildIndex() relies on.
    std::vector<int> columns;
    columns.reserve(terms.size());
    for (const auto& t : terms)
        columns.push_back(resolveField(t.field));
    leaveCurrentRow();
    resetView(
        [&] {
            m_filter = std::move(terms);
            m_filterColumns = std::move(columns);
        },
        0);
}

QString Recordset::filterText() const {
    QStringList parts;
    for (const auto& t : m_filter)
        parts.append(t.field + u" = '"_s + t.value + u'\'');
    return parts.join(u" and "_s);
}

// Splits at commas, takes a closing asc or desc off each piece and looks up the rest, with
// brackets removed: "[得分] DESC" gives the column 得分, descending. Blank text gives no keys, which
// means table order.
std::vector<Recordset::SortKey> Recordset::parseSort(const RowStore& store, const QString& sort,
                                                     bool forStatement) {
    std::vector<SortKey> keys;
    if (vb::trim(sort).isEmpty()) return keys;
    for (const QString& piece : sort.split(u',')) {
        QString spaced = piece;
        QStringList words = spaced.replace(u'\t', u' ').split(u' ', Qt::SkipEmptyParts);
        bool descending = false;
        // A lone word is always a column name, so a column called "desc" can still be sorted by.
        if (words.size() > 1) {
            if (words.last().compare(u"desc"_s, Qt::CaseInsensitive) == 0) {
                descending = true;
                words.removeLast();
            } else if (words.last().compare(u"asc"_s, Qt::CaseInsensitive) == 0) {
                words.removeLast();
            }
        }
        QString name = words.join(u' ');
        if (name.size() >= 2 && name.front() == u'[' && name.back() == u']')
            name = name.mid(1, name.size() - 2);
        const int column = store.columnIndex(name, true);
        if (column < 0) {
            // In a statement's own ORDER BY an unknown column is a refused statement; in setSort()
            // it is an unknown field.
            if (forStatement) detail::databaseError(u"找不到排序列“"_s + name + u"”"_s);
            unknownField(name);
        }
        keys.push_back({column, descending});
    }
    return keys;
}

void Recordset::setSort(const QString& sort) {
    requireOpen();
    // Parsed before the edit is ended, so a sort text that is refused neither stores the edit nor
    // changes the order.
    std::vector<SortKey> keys = parseSort(*m_store, sort, false);
    leaveCurrentRow();
    resetView(
        [&] {
            m_sortText = sort;
            m_sortKeys = std::move(keys);
        },
        0);
}

// Kept by name because open() may bring other columns at other positions. A name that fits no
// column is not refused; it simply matches no sort key.
void Recordset::setColumnOrder(const QString& column, ColumnOrder key) {
    if (key)
        m_columnOrders.insert(column, std::move(key));
    else
        m_columnOrders.remove(column);
}

bool Recordset::find(const QString& fieldName, const QString& value) {
    requireOpen();
    const int column = resolveField(fieldName);
    const int n = static_cast<int>(m_index.size());
    // At BOF or EOF there is nowhere to start, so the search fails at once. A deleted slot does
    // have a start: m_pos, where the following row now sits.
    if (!currentRow() && !m_onDeletedSlot) {
        setPosition(n);
        return false;
    }
    leaveCurrentRow();
    const Matcher match(m_store->columns()[static_cast<size_t>(column)], column, value);
    // The current row is tested too, so a caller walking through all matches has to move on
    // between two calls.
    for (int r = m_pos; r < n; ++r) {
        if (match(*m_index[static_cast<size_t>(r)])) {
            setPosition(r);
            return true;
        }
    }
    setPosition(n);
    return false;
}

// The change and the rebuild both run between the two reset signals, so listeners are not told of
// a new filter or sort while the index is still the old one. currentChanged is sent even when the
// same row ends up current.
void Recordset::resetView(const std::function<void()>& change, int position) {
    Q_EMIT viewAboutToBeReset();
    change();
    rebuildIndex();
    m_pos = m_index.empty() ? -1 : std::clamp(position, -1, static_cast<int>(m_index.size()));
    m_onDeletedSlot = false;
    Q_EMIT viewReset();
    Q_EMIT currentChanged();
}

// Filters first and sorts only the rows that passed. It leaves m_pos alone, so each caller has to
// set a position that fits the new index.
void Recordset::rebuildIndex() {
    m_index.clear();
    m_positions.clear();
    m_positionsValid = false;
    if (!m_store) return;
    std::vector<Matcher> matchers;
    for (size_t i = 0; i < m_filter.size(); ++i) {
        const int c = m_filterColumns[i];
        matchers.emplace_back(m_store->columns()[static_cast<size_t>(c)], c, m_filter[i].value);
    }
    m_index.reserve(m_store->rows().size());
    for (Row* r : m_store->rows()) {
        if (r->state == RowState::Deleted) continue;
        if (std::all_of(matchers.begin(), matchers.end(), [&](const Matcher& m) { return m(*r); }))
            m_index.push_back(r);
    }
    if (m_sortKeys.empty() || m_index.size() < 2) return;

    // Each row gets one number per key, so the sort itself compares numbers only: numbers are their own
    // key; a text's key is its place in the collation, which the store works out once for every text it
    // holds, not on every sort.
    const size_t n = m_index.size();
    detail::CollationPlaces& collation = m_store->collationPlaces();
    std::vector<detail::SortColumn> keys;
    std::vector<std::vector<int>> textIds; // by key column, then row; -1 where the value is not a text
    keys.reserve(m_sortKeys.size());
    textIds.reserve(m_sortKeys.size());
    bool anyText = false;
    for (const SortKey& k : m_sortKeys) {
        detail::SortColumn kc{k.descending, std::vector<unsigned char>(n), std::vector<double>(n)};
        std::vector<int>& ids = textIds.emplace_back();
        const ColumnOrder* own = nullptr;
        // Names are compared through columnIndex(), as parseSort() does, so an entry applies
        // however the sort text spelled the column.
        for (auto it = m_columnOrders.cbegin(); it != m_columnOrders.cend() && !own; ++it)
            if (m_store->columnIndex(it.key(), true) == k.column) own = &it.value();
        for (size_t i = 0; i < n; ++i) {
            const detail::Cells& row = m_index[i]->values;
            const vb::Variant& v = row[static_cast<size_t>(k.column)];
            const int rank = sortRank(v);
            // Null rows are left out, so they keep their rank and the caller's function is not run
            // for them. Empty texts, numbers and texts all get the number rank, so the returned
            // number alone orders them.
            if (own && rank > 0) {
                kc.rank[i] = detail::SortColumn::Number;
                kc.key[i] = (*own)(std::span<const vb::Variant>(row.begin(), row.size()));
                continue;
            }
            kc.rank[i] = static_cast<unsigned char>(rank);
            if (rank == detail::SortColumn::Number) {
                kc.key[i] = v.number();
            } else if (rank == detail::SortColumn::Text) {
                // Allocated at the first text, so a key column without texts keeps an empty list
                // and is passed over when places are filled in.
                if (ids.empty()) ids.assign(n, -1);
                ids[i] = collation.idOf(v.rawText());
                anyText = true;
            }
        }
        keys.push_back(std::move(kc));
    }
    if (anyText) {
        // Places are asked for once every key's texts are known, so new texts are placed in one go.
        const std::vector<int>& places = collation.places();
        // Turns ids into places: a text with id 4 sorts by places[4]. Rows marked -1 keep the
        // number they already have.
        for (size_t c = 0; c < keys.size(); ++c)
            for (size_t i = 0; i < textIds[c].size(); ++i)
                if (textIds[c][i] >= 0) keys[c].key[i] = places[static_cast<size_t>(textIds[c][i])];
    }
    std::vector<Row*> sorted;
    sorted.reserve(n);
    // sortedOrder() gives positions in the old index: 2, 0, 1 puts the former third row first.
    // m_index is therefore replaced only after the loop.
    for (size_t i : detail::sortedOrder(keys, n))
        sorted.push_back(m_index[i]);
    m_index = std::move(sorted);
}

// ---- following the shared rows ----

void Recordset::storeRowAppended(Row* row) {
    const int n = static_cast<int>(m_index.size());
    Q_EMIT rowsAboutToBeAppended(n, n);
    m_index.push_back(row);
    if (m_positionsValid) m_positions.insert(row, n);
    // A view at EOF stays at EOF.
    if (!m_onDeletedSlot && m_pos >= n) m_pos = n + 1;
    Q_EMIT rowsAppended(n, n);
}

void Recordset::storeRowsAppended(const std::vector<Row*>& rows) {
    if (rows.empty()) return;
    const int n = static_cast<int>(m_index.size());
    // Three rows and two new ones give n = 3 and last = 4, announced as one range; a cursor at EOF
    // goes to 5.
    const int last = n + static_cast<int>(rows.size()) - 1;
    Q_EMIT rowsAboutToBeAppended(n, last);
    m_index.insert(m_index.end(), rows.begin(), rows.end());
    if (m_positionsValid)
        for (int i = n; i <= last; ++i)
            m_positions.insert(m_index[static_cast<size_t>(i)], i);
    // A view at EOF stays at EOF.
    if (!m_onDeletedSlot && m_pos >= n) m_pos = last + 1;
    Q_EMIT rowsAppended(n, last);
}

// Finds the position by the cheapest way at hand. An invalid hash is not rebuilt for this, since
// the removal would discard it straight away.
void Recordset::storeRowRemoving(Row* row) {
    int pos = -1;
    if (currentRow() == row)
        pos = m_pos;
    else if (m_positionsValid)
        pos = m_positions.value(row, -1);
    else {
        const auto it = std::find(m_index.begin(), m_index.end(), row);
        pos = it == m_index.end() ? -1 : static_cast<int>(it - m_index.begin());
    }
    // A row that this view's filter hides leaves without any signal.
    if (pos < 0) return;
    Q_EMIT rowAboutToBeRemoved(pos);
    // If the cursor is already on a deleted slot, the row at m_pos is not current: removing it
    // keeps the slot, and the row behind it moves up. Removing row 1 with the cursor on row 3
    // makes m_pos 2, still the same row.
    const bool wasCurrent = !m_onDeletedSlot && pos == m_pos;
    m_index.erase(m_index.begin() + pos);
    m_positions.clear();
    m_positionsValid = false;
    if (wasCurrent)
        m_onDeletedSlot = true; // the row after it now sits at m_pos
    else if (pos < m_pos)
        --m_pos;
    Q_EMIT rowRemoved(pos);
    if (wasCurrent) Q_EMIT currentChanged();
}

void Recordset::storeRowChanged(const Row* row) {
    static const QMetaMethod signal = QMetaMethod::fromSignal(&Recordset::rowChanged);
    // Without a listener the position is not worked out, as that could mean hashing the whole view
    // for each value written.
    if (!isSignalConnected(signal)) return;
    const int pos = currentRow() == row ? m_pos : positionOf(row);
    if (pos >= 0) Q_EMIT rowChanged(pos);
}

// Sends only the closing half of the reset, so viewAboutToBeReset has to go out before the rows
// are reloaded. A bookmark of 0, or one no longer in this view, makes the first row current.
void Recordset::storeReloaded(Bookmark keep) {
    rebuildIndex();
    int pos = m_index.empty() ? -1 : 0;
    if (keep != 0) {
        const int kept = viewRowOfBookmark(keep);
        if (kept >= 0) pos = kept;
    }
    m_pos = pos;
    m_onDeletedSlot = false;
    Q_EMIT viewReset();
    Q_EMIT currentChanged();
}

// Drops the rows in gone and keeps the others in their order, without filtering or sorting again.
// With A, B, C, D and the cursor on B, losing B leaves A, C, D with m_pos 1, which is C. Rows are
// compared by address only, so the values of a row in gone are not read.
void Recordset::storeResynced(const QSet<const Row*>& gone) {
    std::vector<Row*> kept;
    kept.reserve(m_index.size());
    int pos = -1;
    const int oldPos = m_pos;
    for (size_t i = 0; i < m_index.size(); ++i) {
        if (gone.contains(m_index[i])) continue;
        // The current row, or the first row after it that is still there.
        if (pos < 0 && static_cast<int>(i) >= oldPos) pos = static_cast<int>(kept.size());
        kept.push_back(m_index[i]);
    }
    m_index = std::move(kept);
    m_positions.clear();
    m_positionsValid = false;
    // BOF stays BOF. Otherwise, when no row at or after the old position is left, the cursor goes
    // to EOF.
    if (oldPos < 0)
        m_pos = -1;
    else
        m_pos = pos < 0 ? static_cast<int>(m_index.size()) : pos;
    Q_EMIT viewReset();
    Q_EMIT currentChanged();
}

} // namespace ado
