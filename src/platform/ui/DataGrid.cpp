/*
 * Shows a recordset in a table view and keeps the current rows of the two in step. A move in the
 * view reaches viewCurrentChanged(), which moves the recordset; a move of the recordset queues
 * followRecordset(), which moves the view under m_syncing so that it is not taken for the user's.
 * Texts from the cell editor, setText() and writeCell() meet in commitCell(). Widths live in
 * m_columns and picked rows, as bookmarks, in m_selection; applyColumnStates() and syncSelection()
 * copy them to the view, also after a model reset.
 */
#include "platform/ui/DataGrid.h"

#include "platform/ui/Adodc.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Handler.h"
#include "platform/ui/KeyAscii.h"
#include "platform/ui/RecordsetModel.h"
#include "platform/vb/Error.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QItemSelection>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QStyleOptionHeader>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <utility>

namespace ui {

namespace {

// A column a window has not sized yet.
constexpr double DefaultColumnTwips = 1500;
// The row selectors down the left edge.
constexpr double RowSelectorTwips = 270;

// An error without a text of its own is shown with the standard description of its number, so the
// message is not blank.
void showError(const vb::Error& e) {
    showHandlerError(e.description().isEmpty() ? vb::Error::standardDescription(e.number())
                                               : e.description());
}

// The headers' sizes are known without measuring every section, which the base's size hint does again each
// time a column is resized or the rows change: the field names take one line of the header's font, and
// the row selectors are a column of fixed width whose sections carry no text but the current row's mark.
class ColumnNames : public QHeaderView {
public:
    explicit ColumnNames(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {}
    QSize sizeHint() const override {
        if (!m_hint.isValid() || m_hintColumns != count()) {
            m_hint = namesHint();
            m_hintColumns = count();
        }
        return m_hint;
    }

protected:
    void changeEvent(QEvent* event) override {
        // Cleared before the base reacts, so a size hint asked for while it handles the change is
        // measured in the new font.
        if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) m_hint = QSize();
        QHeaderView::changeEvent(event);
    }

private:
    // The base's hint measured in the font the names are drawn in. The base measures them in bold, as a
    // highlighted section would be drawn; no section here is ever highlighted, and a bold line is as high
    // as a regular one, so the height is the same without loading the bold fonts. As the base, it
    // measures the first and the last hundred shown sections.
    QSize namesHint() const {
        ensurePolished();
        QStyleOptionHeader option;
        initStyleOption(&option);
        QSize hint(0, 0);
        const auto measure = [&](int section) {
            option.section = section;
            option.text = model() ? model()->headerData(section, orientation()).toString() : QString();
            hint =
                hint.expandedTo(style()->sizeFromContents(QStyle::CT_HeaderSection, &option, QSize(), this));
        };
        const int sections = count();
        int i = 0;
        for (int checked = 0; checked < 100 && i < sections; ++i) {
            if (isSectionHidden(i)) continue;
            ++checked;
            measure(i);
        }
        // Stops where the first loop ended, so no section is measured twice. Of 250 shown
        // sections, 0 to 99 and 249 down to 150 are measured; of 120, the second loop takes just
        // 119 down to 100.
        for (int j = sections - 1, checked = 0; j >= std::max(i, sections - 100) && checked < 100; --j) {
            if (isSectionHidden(j)) continue;
            ++checked;
            measure(j);
        }
        return hint;
    }

    mutable QSize m_hint;
    mutable int m_hintColumns = 0;
};

class RowSelectors : public QHeaderView {
public:
    explicit RowSelectors(QWidget* parent) : QHeaderView(Qt::Vertical, parent) {
        // As the table's own row header.
        setSectionsClickable(true);
    }
    // The grid's constructor fixes the width, which also sets minimumWidth(), so that is the width
    // returned here.
    QSize sizeHint() const override { return {minimumWidth(), defaultSectionSize()}; }
};

} // namespace

// ---- the table inside the grid ----

class DataGridView : public QTableView {
public:
    explicit DataGridView(DataGrid* grid) : QTableView(grid), m_grid(grid) {}

protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override {
        // The base stores an open cell editor's text into the cell it was opened on first.
        QTableView::currentChanged(current, previous);
        // Comes after the base call so that an editor's text is committed while the recordset is
        // still on the old row. The other way round, commitCell() would have to move the recordset
        // back to it.
        m_grid->viewCurrentChanged(current.isValid() ? current.row() : -1,
                                   current.isValid() ? current.column() : -1,
                                   previous.isValid() ? previous.row() : -1);
    }

    void keyPressEvent(QKeyEvent* event) override {
        const std::optional<int> typed = keyAscii(event);
        // A key the cell editor let through (Enter, Esc) was announced there already.
        if (!typed || state() == EditingState) {
            QTableView::keyPressEvent(event);
            return;
        }
        // The handler gets the code by reference: 0 drops the key, another value replaces it.
        int code = *typed;
        Q_EMIT m_grid->keyPress(code);
        event->accept();
        if (code == 0) return;
        if (code == 27) {
            // Esc outside the cell editor takes back the changes of the whole row.
            m_grid->cancelRowEdit();
            return;
        }
        // Only an editable grid lets characters through (never to a search that would move the row).
        if (code != 13 && !m_grid->typingAllowed()) return;
        // The key that opens the cell editor is handed on to it: announced once, here.
        QScopedValueRollback handing(m_grid->m_keyHandedOn, true);
        if (code == *typed) {
            QTableView::keyPressEvent(event);
            return;
        }
        // A handler that turns 97 (a) into 65 (A) ends up here: the new code travels in a key
        // event of its own, while an unchanged code keeps the original event.
        QKeyEvent replaced = keyEventFor(code, event);
        QTableView::keyPressEvent(&replaced);
    }

    void mousePressEvent(QMouseEvent* event) override {
        // A right click opens a pop-up menu; it does not move the current cell.
        if (event->button() != Qt::RightButton) {
            QTableView::mousePressEvent(event);
            // A plain click on a cell drops the picked rows.
            if (event->button() == Qt::LeftButton &&
                !(event->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier)) &&
                indexAt(event->position().toPoint()).isValid())
                m_grid->m_selection.clear();
        }
        // Sent after the base has dealt with the click, so a handler of mouseDown finds the
        // current cell as the click left it.
        m_grid->emitMouse(true, viewport(), event);
    }

    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() != Qt::RightButton) QTableView::mouseReleaseEvent(event);
        m_grid->emitMouse(false, viewport(), event);
        // Follows mouseUp and gives the position on the screen, where mouseUp gives twips within
        // the grid.
        if (event->button() == Qt::RightButton) Q_EMIT m_grid->rightClick(event->globalPosition().toPoint());
    }

    void mouseDoubleClickEvent(QMouseEvent* event) override {
        if (event->button() == Qt::RightButton) return;
        QTableView::mouseDoubleClickEvent(event);
        if (event->button() == Qt::LeftButton) Q_EMIT m_grid->dblClick();
    }

private:
    DataGrid* m_grid;
};

// The cell editor: a plain line whose typed characters pass the grid's KeyPress first, and whose text is
// written into the recordset by the grid's rules.
class CellDelegate : public QStyledItemDelegate {
public:
    explicit CellDelegate(DataGrid* grid) : QStyledItemDelegate(grid), m_grid(grid) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override {
        auto* editor = new QLineEdit(parent);
        editor->setFrame(false);
        return editor;
    }

    // Goes past the model to commitCell(), so a typed text meets the same checks and the same
    // beforeColUpdate as one set by code. The result needs no handling here, since commitCell()
    // shows the recordset's errors itself.
    void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const override {
        if (auto* line = qobject_cast<QLineEdit*>(editor))
            m_grid->commitCell(index.row(), index.column(), line->text());
    }

protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        // The key has been announced already in two cases: the view is handing on the one that
        // opens the editor, or the replacement sent below is coming back through this filter.
        // Without the two flags keyPress would be raised twice for one key.
        if (event->type() != QEvent::KeyPress || m_replaying || m_grid->m_keyHandedOn)
            return QStyledItemDelegate::eventFilter(object, event);
        auto* key = static_cast<QKeyEvent*>(event);
        const std::optional<int> typed = keyAscii(key);
        if (!typed) return QStyledItemDelegate::eventFilter(object, event);
        int code = *typed;
        Q_EMIT m_grid->keyPress(code);
        // Returning true swallows the key. Enter and Esc pass even where typing is not allowed, so
        // that the editor can still be closed.
        if (code == 0 || (code != 13 && code != 27 && !m_grid->typingAllowed())) return true;
        if (code == *typed) return QStyledItemDelegate::eventFilter(object, event);
        QKeyEvent replaced = keyEventFor(code, key);
        QScopedValueRollback replaying(m_replaying, true);
        // sendEvent() delivers before it returns, so an event on the stack is enough and
        // m_replaying covers just this one key.
        QCoreApplication::sendEvent(object, &replaced);
        return true;
    }

private:
    DataGrid* m_grid;
    bool m_replaying = false;
};

// ---- selection ----

ado::Bookmark SelBookmarks::item(int index) const {
    if (index < 0 || index >= m_list.size()) vb::raise(vb::err::Subscript);
    return m_list[index];
}

void SelBookmarks::add(ado::Bookmark bookmark) {
    // A row is held once however often it is added.
    if (m_list.contains(bookmark)) return;
    m_list.append(bookmark);
    m_grid->syncSelection();
}

void SelBookmarks::remove(int index) {
    if (index < 0 || index >= m_list.size()) vb::raise(vb::err::Subscript);
    m_list.removeAt(index);
    m_grid->syncSelection();
}

void SelBookmarks::clear() {
    // Each plain click on a cell calls this, so the usual empty case leaves without rebuilding the
    // view's selection.
    if (m_list.isEmpty()) return;
    m_list.clear();
    m_grid->syncSelection();
}

// Replaces the whole list with a single syncSelection(), where adding a range row by row would
// rebuild the selection for each row.
void SelBookmarks::set(QList<ado::Bookmark> list) {
    m_list = std::move(list);
    m_grid->syncSelection();
}

// ---- columns ----

QString DataGridColumn::caption() const {
    // The column object holds an index, not the column itself. After a statement with fewer fields
    // that index may be out of range, so it is checked at each use and raises a subscript error.
    m_grid->checkColumn(m_index);
    return m_grid->m_names.value(m_index);
}

double DataGridColumn::width() const {
    m_grid->checkColumn(m_index);
    const auto& state = m_grid->m_columns[size_t(m_index)];
    // A width of 0 is a flag beside the stored size, which stays in twips and px for rebind() to
    // bring back.
    return state.zeroWidth ? 0.0 : state.twips;
}

void DataGridColumn::setWidth(double twips) {
    m_grid->checkColumn(m_index);
    // NaN passes the test for a negative number, so isfinite() is needed to refuse it.
    if (twips < 0 || !std::isfinite(twips)) vb::raise(vb::err::InvalidArgument);
    auto& state = m_grid->m_columns[size_t(m_index)];
    if (twips == 0) {
        state.zeroWidth = true;
    } else {
        state.zeroWidth = false;
        // However narrow, a positive width keeps the column on screen.
        state.px = std::max(1, twipsToPxX(twips));
        // Kept as given rather than computed from the rounded pixels, so width() returns what was
        // set: at 15 twips to the pixel, 1000 twips is no whole number of pixels, yet 1000 is read
        // back.
        state.twips = twips;
    }
    m_grid->applyColumnStates();
}

bool DataGridColumn::visible() const {
    m_grid->checkColumn(m_index);
    return m_grid->m_columns[size_t(m_index)].visible;
}

void DataGridColumn::setVisible(bool visible) {
    m_grid->checkColumn(m_index);
    // Independent of the zero width: a column whose width was set to 0 stays hidden after
    // setVisible(true) until it gets a positive width.
    m_grid->m_columns[size_t(m_index)].visible = visible;
    m_grid->applyColumnStates();
}

double DataGridColumn::left() const {
    m_grid->checkColumn(m_index);
    return pxToTwipsX(m_grid->columnLeftPx(m_index));
}

QString DataGridColumn::text() const {
    m_grid->checkColumn(m_index);
    return m_grid->m_model->cellText(m_grid->row(), m_index);
}

// ---- the grid ----

DataGrid::DataGrid(QWidget* parent) : QFrame(parent), m_selection(*this) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_caption = new QLabel(this);
    m_caption->setObjectName(QStringLiteral("caption"));
    m_caption->setAlignment(Qt::AlignCenter);
    m_caption->setFrameShape(QFrame::Panel);
    m_caption->setFrameShadow(QFrame::Raised);
    m_caption->setMargin(2);
    // Stays hidden until setCaption() gives it a text that is not empty.
    m_caption->hide();
    layout->addWidget(m_caption);

    m_model = new RecordsetModel(this);
    m_view = new DataGridView(this);
    m_view->setObjectName(QStringLiteral("cells"));
    m_view->setModel(m_model);
    m_view->setItemDelegate(new CellDelegate(this));
    // The view's own clicks and keys select nothing; highlighted rows come from syncSelection(),
    // which goes to the selection model directly.
    m_view->setSelectionMode(QAbstractItemView::NoSelection);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->setWordWrap(false);
    m_view->setCornerButtonEnabled(false);
    m_view->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    layout->addWidget(m_view);
    setFocusProxy(m_view);

    auto* columnsHeader = new ColumnNames(m_view);
    m_view->setHorizontalHeader(columnsHeader);
    columnsHeader->setSectionsClickable(false);
    columnsHeader->setHighlightSections(false);
    // setWidth() allows a column of one pixel, which the style's own minimum section size could
    // widen.
    columnsHeader->setMinimumSectionSize(1);
    columnsHeader->setDefaultSectionSize(defaultColumnPx());
    columnsHeader->setSectionResizeMode(QHeaderView::Interactive);
    columnsHeader->setDefaultAlignment(Qt::AlignCenter);
    columnsHeader->viewport()->installEventFilter(this);
    // Sizes set by applyColumnStates() raise this signal too; without the test of m_syncing their
    // rounded pixels would overwrite the twips a window asked for. A new size of 0 comes from
    // hiding a section and is no width to keep.
    connect(columnsHeader, &QHeaderView::sectionResized, this, [this](int logical, int, int newSize) {
        // A column the user drags wider or narrower keeps that width.
        if (m_syncing || newSize <= 0 || logical < 0 || logical >= int(m_columns.size())) return;
        m_columns[size_t(logical)].px = newSize;
        m_columns[size_t(logical)].twips = pxToTwipsX(newSize);
    });

    auto* rowSelectors = new RowSelectors(m_view);
    m_view->setVerticalHeader(rowSelectors);
    rowSelectors->setSectionResizeMode(QHeaderView::Fixed);
    rowSelectors->setHighlightSections(false);
    rowSelectors->setFixedWidth(std::max(8, twipsToPxX(RowSelectorTwips)));
    rowSelectors->setDefaultAlignment(Qt::AlignCenter);
    rowSelectors->viewport()->installEventFilter(this);
    updateRowHeight();

    // Connected after the view and its headers took the model, so their own reset has run by the
    // time modelWasReset() puts widths and picked rows back.
    connect(m_model, &QAbstractItemModel::modelReset, this, &DataGrid::modelWasReset);
    updateEditTriggers();
}

DataGrid::~DataGrid() = default;

QTableView* DataGrid::view() const {
    return m_view;
}

void DataGrid::setDataSource(Adodc* adodc) {
    // Binds to the recordset the control shows at this moment; a later Adodc::share() does not
    // change the grid's pointer.
    setRecordset(adodc ? &adodc->recordset() : nullptr);
}

void DataGrid::setNumberText(const QString& field, std::function<QString(double)> shown) {
    m_model->setNumberText(field, std::move(shown));
}

ado::Recordset* DataGrid::recordset() const {
    return m_recordset;
}

void DataGrid::setRecordset(ado::Recordset* recordset) {
    // Moves of the former recordset must no longer reach this grid, so its connections go before
    // the pointer changes.
    for (const auto& c : m_recordsetConnections)
        disconnect(c);
    m_recordsetConnections.clear();
    m_recordset = recordset;
    // A bookmark means something only in the recordset that gave it, so picked rows do not carry
    // over to the new one.
    m_selection.m_list.clear();
    m_model->setRecordset(recordset);
    if (recordset) {
        m_recordsetConnections << connect(recordset, &ado::Recordset::currentChanged, this,
                                          &DataGrid::scheduleFollow);
    }
    updateEditTriggers();
    followRecordset();
}

void DataGrid::rebind(Widths widths) {
    const QStringList names = fieldNames();
    // Widths survive only when they are to be kept and the field names are the same, in the same
    // order. Hidden columns then come back too: one set to 0 after having 1500 twips is shown at
    // 1500 again.
    if (widths == Widths::Default || names != m_names) {
        m_names = names;
        resetColumnStates();
    } else {
        for (auto& state : m_columns) {
            state.zeroWidth = false;
            state.visible = true;
        }
    }
    applyColumnStates();
    m_selection.m_list.clear();
    syncSelection();
    followRecordset();
    m_view->viewport()->update();
}

QStringList DataGrid::fieldNames() const {
    QStringList names;
    const int n = m_model->columnCount();
    names.reserve(n);
    for (int i = 0; i < n; ++i)
        names << m_model->headerData(i, Qt::Horizontal).toString();
    return names;
}

int DataGrid::defaultColumnPx() const {
    return std::max(1, twipsToPxX(DefaultColumnTwips));
}

void DataGrid::resetColumnStates() {
    const int px = defaultColumnPx();
    m_columns.assign(size_t(m_names.size()), ColumnState{px, double(pxToTwipsX(px)), false, true});
}

void DataGrid::applyColumnStates() {
    QScopedValueRollback guard(m_syncing, true);
    QHeaderView* header = m_view->horizontalHeader();
    // Touches only columns that both m_columns and the header have, so neither is indexed past its
    // end.
    const int n = std::min(int(m_columns.size()), header->count());
    for (int i = 0; i < n; ++i) {
        const ColumnState& state = m_columns[size_t(i)];
        const bool hidden = state.zeroWidth || !state.visible;
        // A hidden section is shown before it is resized, and hidden again below if it should be.
        // A visible one that already has its size is left alone.
        if (header->sectionSize(i) != state.px || header->isSectionHidden(i)) {
            header->showSection(i);
            header->resizeSection(i, state.px);
        }
        header->setSectionHidden(i, hidden);
    }
}

// The header forgets every width on a model reset; m_columns keeps them for the same fields.
void DataGrid::modelWasReset() {
    // Equal names count as the same columns, so running a statement again keeps widths, hidden
    // columns and picked rows.
    const QStringList names = fieldNames();
    if (names != m_names) {
        // Another statement: its columns start afresh, and rows picked among the old ones are gone.
        m_names = names;
        resetColumnStates();
        m_selection.m_list.clear();
    }
    applyColumnStates();
    syncSelection();
    updateEditTriggers();
}

void DataGrid::checkColumn(int index) const {
    if (index < 0 || index >= int(m_columns.size())) vb::raise(vb::err::Subscript);
}

int DataGrid::columnCount() const {
    return int(m_columns.size());
}

DataGridColumn DataGrid::columns(int index) {
    checkColumn(index);
    return DataGridColumn(this, index);
}

int DataGrid::row() const {
    // Gives -1 when there is no recordset or it is closed; callers take any negative row as no
    // current row.
    return m_recordset && m_recordset->isOpen() ? m_recordset->currentViewRow() : -1;
}

void DataGrid::setCol(int col) {
    checkColumn(col);
    // Remembered even without a current row: setViewCurrent() uses the column once the recordset
    // has one.
    m_col = col;
    const int r = row();
    if (r >= 0) m_view->setCurrentIndex(m_model->index(r, col));
}

int DataGrid::columnLeftPx(int col) const {
    // The position is relative to the cells and moves with horizontal scrolling, so it can be
    // negative: with the cells starting at 20, a column at -50 gives -30.
    return m_view->viewport()->mapTo(this, QPoint(m_view->columnViewportPosition(col), 0)).x();
}

int DataGrid::columnWidthPx(int col) const {
    return m_view->columnWidth(col);
}

int DataGrid::rowTopPx(int row) const {
    // A row scrolled off above, or no row at all, counts as the top of the cells: a position of
    // -40 becomes 0.
    const int y = row >= 0 ? m_view->rowViewportPosition(row) : 0;
    return m_view->viewport()->mapTo(this, QPoint(0, std::max(0, y))).y();
}

double DataGrid::rowTop(int row) const {
    return pxToTwipsY(rowTopPx(row));
}

QString DataGrid::text() const {
    const int r = row();
    if (r < 0) vb::raise(vb::err::NoCurrentRecord);
    return m_model->cellText(r, m_col);
}

void DataGrid::setText(const QString& text) {
    const int r = row();
    if (r < 0) vb::raise(vb::err::NoCurrentRecord);
    commitCell(r, m_col, text);
}

bool DataGrid::writeCell(ado::Bookmark bookmark, int col, const QString& text) {
    if (!m_recordset || !m_recordset->isOpen()) return false;
    const int r = m_recordset->viewRowOfBookmark(bookmark);
    // A bookmark with no row in the present view gives false, where setText() raises an error for
    // a missing current row.
    if (r < 0 || col < 0 || col >= m_model->columnCount()) return false;
    return commitCell(r, col, text);
}

// True means the text was accepted, also when the cell held it already and nothing was written.
// False means a closed recordset, a cell out of range, a row that could not be left, a cancel by
// the handler or a refused value.
bool DataGrid::commitCell(int row, int col, const QString& text) {
    ado::Recordset* rs = m_recordset;
    if (!rs || !rs->isOpen() || row < 0 || row >= rs->recordCount() || col < 0 || col >= rs->fieldCount())
        return false;
    // setValue() writes to the current row, so the cell's row must become current first. That move
    // can fail on the row being left, and then nothing is written.
    if (row != rs->currentViewRow()) {
        try {
            rs->moveToViewRow(row);
        } catch (const vb::Error& e) {
            showError(e);
            return false;
        }
    }
    // An unchanged cell is no edit: a Null stays Null rather than becoming an empty text.
    if (m_model->cellText(row, col) == text) return true;
    bool cancel = false;
    m_typedText = text;
    Q_EMIT beforeColUpdate(col, cancel);
    // m_typedText holds the text only while beforeColUpdate runs. Whatever stands there afterwards
    // is what gets written: if 7 was replaced by 07, the cell gets 07. It is emptied before the
    // test of cancel, so a cancelled text does not linger.
    const QString written = std::exchange(m_typedText, QString());
    if (cancel) return false;
    // The text put in place of the typed one may be what the cell holds already.
    if (m_model->cellText(row, col) == written) return true;
    try {
        // This changes only the row being edited; with immediate locking the row is stored when
        // the recordset leaves it, so a later move can still be refused because of it.
        rs->setValue(col, vb::Variant(written));
    } catch (const vb::Error& e) {
        showError(e);
        return false;
    }
    return true;
}

void DataGrid::cancelRowEdit() {
    if (!m_recordset || !m_recordset->isOpen() || m_recordset->editMode() == ado::EditMode::None) return;
    try {
        m_recordset->cancelUpdate();
    } catch (const vb::Error& e) {
        showError(e);
    }
}

bool DataGrid::typingAllowed() const {
    return m_allowUpdate && m_recordset && m_recordset->isOpen() && !m_recordset->isReadOnly();
}

void DataGrid::setAllowUpdate(bool allow) {
    m_allowUpdate = allow;
    updateEditTriggers();
}

// The triggers are a stored copy of typingAllowed(), so this must run again whenever the
// permission, the recordset or its open state changes.
void DataGrid::updateEditTriggers() {
    m_model->setEditable(m_allowUpdate);
    m_view->setEditTriggers(typingAllowed()
                                ? QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed
                                : QAbstractItemView::NoEditTriggers);
}

QString DataGrid::caption() const {
    return m_caption->text();
}

void DataGrid::setCaption(const QString& caption) {
    m_caption->setText(caption);
    m_caption->setVisible(!caption.isEmpty());
}

void DataGrid::updateRowHeight() {
    // One line of text and 4 pixels: a font 16 pixels high gives rows of 20.
    m_view->verticalHeader()->setDefaultSectionSize(m_view->fontMetrics().height() + 4);
}

void DataGrid::changeEvent(QEvent* event) {
    QFrame::changeEvent(event);
    if (event->type() == QEvent::FontChange) updateRowHeight();
}

// ---- current cell ----

void DataGrid::viewCurrentChanged(int row, int col, int previousRow) {
    // Set while setViewCurrent() moves the view: the recordset is where it should be and must not
    // be moved again.
    if (m_syncing) return;
    if (col >= 0) m_col = col;
    ado::Recordset* rs = m_recordset;
    // A move within the row changes only m_col and leaves the recordset, and the edit of that row,
    // alone.
    if (row < 0 || !rs || !rs->isOpen() || row == rs->currentViewRow()) return;
    try {
        rs->moveToViewRow(row);
    } catch (const vb::Error& e) {
        // The row being left could not be stored: the grid stays on it, the edit kept for Esc or repair.
        setViewCurrent(rs->currentViewRow() >= 0 ? rs->currentViewRow() : previousRow, m_col);
        // The view is back on its row before the window hears of the refusal, so a handler of
        // rowRefused finds grid and recordset in step.
        QString message =
            e.description().isEmpty() ? vb::Error::standardDescription(e.number()) : e.description();
        Q_EMIT rowRefused(message);
        showHandlerError(message);
    }
}

void DataGrid::scheduleFollow() {
    // A walk by code moves the recordset row by row; the grid catches up once the walk lets it.
    if (m_followPending) return;
    // A hundred moves in one go start one timer, which fires when control is back in the event
    // loop; by then row() gives the final position.
    m_followPending = true;
    QTimer::singleShot(0, this, [this] { followRecordset(); });
}

void DataGrid::followRecordset() {
    // Cleared first, so a recordset move raised while the view is being placed queues another
    // follow instead of being lost.
    m_followPending = false;
    setViewCurrent(row(), m_col);
}

void DataGrid::setViewCurrent(int row, int col) {
    QScopedValueRollback guard(m_syncing, true);
    QItemSelectionModel* sm = m_view->selectionModel();
    const int columns = m_model->columnCount();
    if (row < 0 || row >= m_model->rowCount() || columns == 0) {
        if (sm->currentIndex().isValid()) sm->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
        return;
    }
    // The remembered column may be beyond the present fields: column 7 of a recordset with 5
    // fields becomes 4.
    const QModelIndex index = m_model->index(row, std::clamp(col, 0, columns - 1));
    // NoUpdate moves the current cell without touching the highlighted rows, which belong to
    // syncSelection().
    if (sm->currentIndex() != index) sm->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
}

// ---- picking rows ----

void DataGrid::syncSelection() {
    QItemSelection selection;
    const int columns = m_model->columnCount();
    if (m_recordset && m_recordset->isOpen() && columns > 0) {
        for (ado::Bookmark bookmark : m_selection.m_list) {
            // Bookmarks are turned into view rows anew each time, so the highlight follows a new
            // sort or filter. A row not in view is skipped here but stays in the list.
            const int r = m_recordset->viewRowOfBookmark(bookmark);
            if (r >= 0) selection.select(m_model->index(r, 0), m_model->index(r, columns - 1));
        }
    }
    m_view->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
}

QList<ado::Bookmark> DataGrid::rangeAdded(QList<ado::Bookmark> base, int from, int to) const {
    // Works in both directions: from 7 to 4 adds rows 4, 5, 6 and 7. Bookmarks already in base
    // keep their place and are not doubled.
    for (int r = std::min(from, to); r <= std::max(from, to); ++r) {
        const ado::Bookmark bookmark = m_recordset->viewBookmark(r);
        if (!base.contains(bookmark)) base.append(bookmark);
    }
    return base;
}

// Ctrl toggles one row, Shift adds the range from the anchor, and a plain click picks the row
// alone. Each also prepares a drag: m_dragRow is where its range starts and m_dragBase holds the
// picks it adds to.
void DataGrid::pickRow(int row, Qt::KeyboardModifiers modifiers) {
    ado::Recordset* rs = m_recordset;
    if (!rs || !rs->isOpen() || row < 0 || row >= rs->recordCount()) return;
    // A row selector makes its row current; when the row being left cannot be stored, nothing is picked.
    m_view->setFocus(Qt::MouseFocusReason);
    if (row != rs->currentViewRow()) {
        // Moves through the view, so viewCurrentChanged() moves the recordset and reports a
        // refusal. Whether that worked shows only in the recordset's row, tested next.
        m_view->setCurrentIndex(
            m_model->index(row, std::clamp(m_col, 0, std::max(0, m_model->columnCount() - 1))));
        if (rs->currentViewRow() != row) return;
    }
    const ado::Bookmark bookmark = rs->viewBookmark(row);
    QList<ado::Bookmark> list = m_selection.m_list;
    if (modifiers & Qt::ControlModifier) {
        if (list.contains(bookmark))
            list.removeAll(bookmark);
        else
            list.append(bookmark);
        m_anchorRow = row;
        // The picks from before this click, so a drag that goes on from it adds its range to
        // those.
        m_dragBase = m_selection.m_list;
    } else if ((modifiers & Qt::ShiftModifier) && m_anchorRow >= 0 && m_anchorRow < rs->recordCount()) {
        // With the anchor at 2, Shift on row 5 adds rows 2 to 5. The anchor stays, so a further
        // Shift click again counts from 2.
        list = rangeAdded(list, m_anchorRow, row);
        m_dragBase = m_selection.m_list;
    } else {
        list = {bookmark};
        m_anchorRow = row;
        m_dragBase.clear();
    }
    m_dragRow = m_anchorRow;
    m_selection.set(list);
}

void DataGrid::dragPick(int row) {
    ado::Recordset* rs = m_recordset;
    // A negative m_dragRow means that no drag is going on. The recordset may also have lost rows
    // since the press, so the start row is checked as well as the end.
    if (m_dragRow < 0 || !rs || !rs->isOpen() || row < 0 || row >= rs->recordCount() ||
        m_dragRow >= rs->recordCount())
        return;
    // Built from m_dragBase and not from the present picks, so a drag can shrink: from 3 to 8 and
    // back to 5 leaves rows 3 to 5.
    m_selection.set(rangeAdded(m_dragBase, m_dragRow, row));
}

void DataGrid::dragScroll() {
    // The timer stops itself here once the button is up or the mouse is back beside the rows.
    if (m_dragRow < 0 || m_dragDirection == 0) {
        m_dragScrollTimer->stop();
        return;
    }
    QScrollBar* bar = m_view->verticalScrollBar();
    bar->setValue(bar->value() + m_dragDirection * bar->singleStep());
    const int edge = m_dragDirection < 0 ? 0 : m_view->viewport()->height() - 1;
    int row = m_view->rowAt(edge);
    // No row lies at the bottom edge when the rows end above it; the range then runs to the last
    // one.
    if (row < 0) row = m_dragDirection < 0 ? 0 : m_model->rowCount() - 1;
    dragPick(row);
}

// ---- mouse ----

void DataGrid::emitMouse(bool down, QWidget* from, QMouseEvent* event) {
    // Positions are mapped to the grid, so cells, headings and row selectors report in the same
    // coordinates.
    const QPoint at = from->mapTo(this, event->position().toPoint());
    const int button = mouseButtonCode(event->button());
    const int shift = shiftCode(event->modifiers());
    if (down)
        Q_EMIT mouseDown(button, shift, pxToTwipsX(at.x()), pxToTwipsY(at.y()));
    else
        Q_EMIT mouseUp(button, shift, pxToTwipsX(at.x()), pxToTwipsY(at.y()));
}

bool DataGrid::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    const bool mouse = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease ||
                       type == QEvent::MouseButtonDblClick || type == QEvent::MouseMove;
    if (!mouse) return QFrame::eventFilter(watched, event);
    auto* me = static_cast<QMouseEvent*>(event);
    auto* from = static_cast<QWidget*>(watched);

    if (watched == m_view->horizontalHeader()->viewport()) {
        // Headings only resize columns; the window still hears the buttons.
        if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease)
            emitMouse(type == QEvent::MouseButtonPress, from, me);
        // Returning false lets the header have the event, which it needs for dragging a column's
        // edge.
        return false;
    }
    if (watched != m_view->verticalHeader()->viewport()) return QFrame::eventFilter(watched, event);

    // Row selectors: picking whole rows is the grid's own.
    const int row = m_view->verticalHeader()->logicalIndexAt(me->position().toPoint().y());
    switch (type) {
    case QEvent::MouseButtonPress:
        if (me->button() == Qt::LeftButton && row >= 0) pickRow(row, me->modifiers());
        emitMouse(true, from, me);
        break;
    case QEvent::MouseMove: {
        if (!(me->buttons() & Qt::LeftButton)) break;
        const int y = me->position().toPoint().y();
        // While the button is held, moves still come here from outside the header. With a height
        // of 200, y = -3 scrolls up, 200 scrolls down and 199 does not scroll.
        m_dragDirection = y < 0 ? -1 : y >= from->height() ? 1 : 0;
        if (m_dragDirection != 0) {
            if (!m_dragScrollTimer) {
                m_dragScrollTimer = new QTimer(this);
                m_dragScrollTimer->setInterval(50);
                connect(m_dragScrollTimer, &QTimer::timeout, this, &DataGrid::dragScroll);
            }
            if (!m_dragScrollTimer->isActive()) {
                // The first step comes at once, the next ones every 50 ms as long as the mouse
                // stays outside, even if it does not move.
                dragScroll();
                m_dragScrollTimer->start();
            }
        } else if (row >= 0) {
            dragPick(row);
        }
        break;
    }
    case QEvent::MouseButtonRelease:
        // Ends the drag: later moves and timer steps find no start row and pick nothing.
        m_dragRow = -1;
        m_dragDirection = 0;
        if (m_dragScrollTimer) m_dragScrollTimer->stop();
        emitMouse(false, from, me);
        if (me->button() == Qt::RightButton) Q_EMIT rightClick(me->globalPosition().toPoint());
        break;
    default:
        break;
    }
    // Keeps the event from the header, whose own answer to a press would be the table's row
    // selection beside the grid's.
    return true;
}

} // namespace ui
