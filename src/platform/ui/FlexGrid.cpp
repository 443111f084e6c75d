/*
 * Shows a table of texts and cell colours through four table views over one model: the scrolling
 * cells, and three panes that keep the heading rows, the heading columns and their corner in view.
 * Setters check their arguments, then change the model or the grid's own state. Merged cells and
 * the visible selection follow through zero-delay timers, so a long run of changes ends in one
 * pass. Mouse events of the four views and the grid's keys move the same current cell and
 * selection end. Scroll bars tied in both directions keep the panes level with the cells.
 */
#include "platform/ui/FlexGrid.h"

#include "platform/ui/Geometry.h"
#include "platform/ui/Handler.h"
#include "platform/vb/Error.h"
#include "platform/vb/Runtime.h"

#include <QAbstractTableModel>
#include <QFontMetrics>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>

#include <algorithm>

namespace ui {

namespace {
// Stands in for a column width stored as -1.
constexpr int DefaultColWidthTwips = 960;
// While a handler fills a grid, merged cells are redrawn at most this often (milliseconds).
constexpr int MergeRefreshMs = 500;
} // namespace

// ---- the cells ----

class FlexGridModel : public QAbstractTableModel {
public:
    explicit FlexGridModel(QObject* parent) : QAbstractTableModel(parent) {}

    // A valid parent gets 0 because the cells of a table have no children.
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : m_rows; }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : m_cols; }

    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid()) return {};
        const std::size_t at = slot(index.row(), index.column());
        const bool fixed = index.row() < m_fixedRows || index.column() < m_fixedCols;
        switch (role) {
        case Qt::DisplayRole:
            return m_text[at];
        case Qt::BackgroundRole:
            // The cell's own colour wins over the heading colour; with neither, the empty QVariant
            // leaves the background to the view.
            if (m_back[at] != 0) return oleToColor(m_back[at]);
            if (fixed) return m_fixedColour;
            return {};
        case Qt::TextAlignmentRole:
            // Numbers stand right, other texts left, as a general column shows them.
            return int((vb::isNumber(m_text[at]) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
        default:
            return {};
        }
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override {
        return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
    }

    const QString& text(int r, int c) const { return m_text[slot(r, c)]; }
    // Equal text returns before the signal, so refilling a grid with the same values repaints
    // nothing. The alignment role is announced with the text because data() derives it from
    // whether the text is a number.
    void setText(int r, int c, const QString& t) {
        QString& cell = m_text[slot(r, c)];
        if (cell == t) return;
        cell = t;
        const QModelIndex i = index(r, c);
        Q_EMIT dataChanged(i, i, {Qt::DisplayRole, Qt::TextAlignmentRole});
    }
    uint32_t back(int r, int c) const { return m_back[slot(r, c)]; }
    void setBack(int r, int c, uint32_t ole) {
        m_back[slot(r, c)] = ole;
        const QModelIndex i = index(r, c);
        Q_EMIT dataChanged(i, i, {Qt::BackgroundRole});
    }

    // Cells are stored row by row, so rows added or removed at the end only resize the vectors and
    // no kept cell changes its slot. Vectors and m_rows must change between the begin and end
    // calls, or the attached views lose track of the rows.
    void setRows(int n) {
        if (n > m_rows) {
            beginInsertRows({}, m_rows, n - 1);
            m_text.resize(std::size_t(n) * std::size_t(m_cols));
            m_back.resize(std::size_t(n) * std::size_t(m_cols), 0);
            m_rows = n;
            endInsertRows();
        } else if (n < m_rows) {
            beginRemoveRows({}, n, m_rows - 1);
            m_text.resize(std::size_t(n) * std::size_t(m_cols));
            m_back.resize(std::size_t(n) * std::size_t(m_cols));
            m_rows = n;
            endRemoveRows();
        }
    }

    // The column count is part of the slot formula, so changing it moves cells: from 2 to 3
    // columns, cell (1, 0) goes from slot 2 to slot 3. The kept columns are therefore carried over
    // into new vectors, and added cells start empty and without a colour.
    void setCols(int n) {
        if (n == m_cols) return;
        std::vector<QString> text(std::size_t(m_rows) * std::size_t(n));
        std::vector<uint32_t> back(text.size(), 0);
        const int keep = std::min(n, m_cols);
        for (int r = 0; r < m_rows; ++r)
            for (int c = 0; c < keep; ++c) {
                text[std::size_t(r) * std::size_t(n) + std::size_t(c)] = std::move(m_text[slot(r, c)]);
                back[std::size_t(r) * std::size_t(n) + std::size_t(c)] = m_back[slot(r, c)];
            }
        if (n > m_cols)
            beginInsertColumns({}, m_cols, n - 1);
        else
            beginRemoveColumns({}, n, m_cols - 1);
        // Decided before m_cols takes the new value; afterwards the comparison could no longer
        // tell which end call matches the begin call.
        const bool growing = n > m_cols;
        m_text = std::move(text);
        m_back = std::move(back);
        m_cols = n;
        if (growing)
            endInsertColumns();
        else
            endRemoveColumns();
    }

    // The counts decide which cells take the heading colour, so the whole grid is announced as
    // changed. An empty grid has no corner indexes to announce.
    void setFixed(int rows, int cols) {
        m_fixedRows = rows;
        m_fixedCols = cols;
        if (m_rows > 0 && m_cols > 0)
            Q_EMIT dataChanged(index(0, 0), index(m_rows - 1, m_cols - 1), {Qt::BackgroundRole});
    }
    int fixedRows() const { return m_fixedRows; }
    int fixedCols() const { return m_fixedCols; }
    void setFixedColour(const QColor& c) { m_fixedColour = c; }

    void clearTexts() {
        for (QString& t : m_text)
            t.clear();
        if (m_rows > 0 && m_cols > 0)
            Q_EMIT dataChanged(index(0, 0), index(m_rows - 1, m_cols - 1), {Qt::DisplayRole});
    }

private:
    // With 4 columns, row 2 and column 1 give 2 * 4 + 1 = 9. Nothing is range-checked here, so
    // indexes from callers have to pass checkRow and checkCol first.
    std::size_t slot(int r, int c) const { return std::size_t(r) * std::size_t(m_cols) + std::size_t(c); }

    int m_rows = 0;
    int m_cols = 0;
    int m_fixedRows = 0;
    int m_fixedCols = 0;
    QColor m_fixedColour;
    std::vector<QString> m_text;
    std::vector<uint32_t> m_back; // 0 = the grid's own colour
};

// ---- the heading panes kept in view over the scrolling cells ----

class FlexGridPane : public QTableView {
public:
    // A pane takes no focus, so the keys stay with the grid. Its scroll bars are hidden but still
    // work, and through them the pane follows the grid.
    FlexGridPane(FlexGrid* grid, const QString& name) : QTableView(grid), m_grid(grid) {
        setObjectName(name);
        setFocusPolicy(Qt::NoFocus);
        setFrameShape(QFrame::NoFrame);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }

    // The panes share the grid's current cell; left to themselves they would scroll to it too and show
    // cells in place of the headings. They move only with the grid's scroll bars.
    void scrollTo(const QModelIndex&, ScrollHint) override {}

    // The pane's scroll ranges brought up to date now: left to itself the pane redoes them only when its
    // timer after a change of widths fires, and meanwhile a scroll of the cells, tied to the pane's, would
    // be cut short at the pane's old range.
    void placeNow() { updateGeometries(); }

protected:
    // These handlers replace QTableView's own, so the grid alone decides about the selection. The
    // pane passes itself along because the event's position is in its coordinates.
    void mousePressEvent(QMouseEvent* e) override { m_grid->pointerPress(this, e, false); }
    void mouseMoveEvent(QMouseEvent* e) override { m_grid->pointerMove(this, e); }
    void mouseReleaseEvent(QMouseEvent* e) override { m_grid->pointerRelease(e); }
    void mouseDoubleClickEvent(QMouseEvent* e) override { m_grid->pointerPress(this, e, true); }

private:
    FlexGrid* m_grid;
};

namespace {

// The four views need the same row heights and the same per-pixel scrolling; otherwise a scroll
// value copied from one to another would show different cells.
void styleView(QTableView* v, QAbstractItemModel* model) {
    v->setModel(model);
    v->horizontalHeader()->hide();
    v->verticalHeader()->hide();
    // The style's own minimum could otherwise keep a narrow column wider than its set width.
    v->horizontalHeader()->setMinimumSectionSize(1);
    v->verticalHeader()->setMinimumSectionSize(1);
    v->setEditTriggers(QAbstractItemView::NoEditTriggers);
    v->setSelectionMode(QAbstractItemView::NoSelection);
    v->setTabKeyNavigation(false);
    v->setWordWrap(false);
    v->setTextElideMode(Qt::ElideNone);
    v->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    v->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    v->horizontalHeader()->setDefaultSectionSize(twipsToPxX(DefaultColWidthTwips));
    // The font's height plus 4 pixels takes over when the font is too tall for 240 twips.
    const int rowHeight = std::max(twipsToPxY(240), v->fontMetrics().height() + 4);
    v->verticalHeader()->setDefaultSectionSize(rowHeight);
}

} // namespace

FlexGrid::FlexGrid(QWidget* parent)
    : QTableView(parent), m_model(new FlexGridModel(this)),
      m_top(new FlexGridPane(this, QStringLiteral("fixedRows"))),
      m_left(new FlexGridPane(this, QStringLiteral("fixedCols"))),
      m_corner(new FlexGridPane(this, QStringLiteral("fixedCorner"))) {
    m_model->setFixedColour(palette().color(QPalette::Button));
    for (QTableView* v : views())
        styleView(v, m_model);
    // The panes share the grid's selection, so a selected row shows across the headings as well. They
    // scroll with the cells only: a current cell in a heading must not scroll a pane (and the cells with it).
    for (QTableView* v : {static_cast<QTableView*>(m_top), static_cast<QTableView*>(m_left),
                          static_cast<QTableView*>(m_corner)}) {
        v->setSelectionModel(selectionModel());
        v->setAutoScroll(false);
    }

    // Each pair of scroll bars is tied both ways. QScrollBar emits valueChanged only when the
    // value really changes, so the echo ends after one round.
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, m_top->horizontalScrollBar(),
            &QScrollBar::setValue);
    connect(m_top->horizontalScrollBar(), &QScrollBar::valueChanged, horizontalScrollBar(),
            &QScrollBar::setValue);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, m_left->verticalScrollBar(),
            &QScrollBar::setValue);
    connect(m_left->verticalScrollBar(), &QScrollBar::valueChanged, verticalScrollBar(),
            &QScrollBar::setValue);

    m_mergeTimer.setSingleShot(true);
    connect(&m_mergeTimer, &QTimer::timeout, this, [this] {
        // A handler filling the grid row by row lets events run after every row; redrawing the merged
        // cells each time would cost the whole grid every row.
        if (handlerRunning() && m_sinceMerge.isValid() && m_sinceMerge.elapsed() < MergeRefreshMs) {
            // With 120 ms gone since the last pass, the timer waits the remaining 380 ms and then
            // checks again. The first pass is not held back, since m_sinceMerge is not valid yet.
            m_mergeTimer.start(int(MergeRefreshMs - m_sinceMerge.elapsed()));
            return;
        }
        updateMerges();
    });
    m_visualTimer.setSingleShot(true);
    connect(&m_visualTimer, &QTimer::timeout, this, &FlexGrid::syncVisual);

    // Sizes come before heading counts, because setFixedRows and setFixedCols reject a count above
    // the present size. The result is a 2 by 2 grid with one heading row and one heading column.
    setFixedRows(0);
    setRows(2);
    setCols(2);
    setFixedRows(1);
    setFixedCols(1);
}

FlexGrid::~FlexGrid() = default;

// Anything that must be equal in the cells and the panes, such as styles, column widths and spans,
// is applied by looping over this list.
QList<QTableView*> FlexGrid::views() const {
    return {const_cast<FlexGrid*>(this), m_top, m_left, m_corner};
}

int FlexGrid::rows() const {
    return m_model->rowCount();
}
int FlexGrid::cols() const {
    return m_model->columnCount();
}
int FlexGrid::fixedRows() const {
    return m_model->fixedRows();
}
int FlexGrid::fixedCols() const {
    return m_model->fixedCols();
}

// Valid rows run from 0 to rows() - 1, so in a grid without rows even 0 raises the error.
void FlexGrid::checkRow(int r) const {
    if (r < 0 || r >= rows()) vb::raise(vb::err::Subscript);
}

void FlexGrid::checkCol(int c) const {
    if (c < 0 || c >= cols()) vb::raise(vb::err::Subscript);
}

// A count below the heading rows is rejected, which keeps fixedRows() within rows(); to shrink
// further, lower the heading count first. The current row and selection end are pulled back to the
// last row, or to 0 when no row is left.
void FlexGrid::setRows(int n) {
    if (n < 0 || n < fixedRows()) vb::raise(vb::err::InvalidArgument);
    if (n == rows()) return;
    // The spans describe the old rows, so they go before the model changes; scheduleMerges has
    // them rebuilt.
    clearAllSpans();
    m_model->setRows(n);
    const int last = std::max(0, n - 1);
    m_row = std::min(m_row, last);
    m_rowSel = std::min(m_rowSel, last);
    applyFixed();
    scheduleMerges();
    scheduleVisual();
}

void FlexGrid::setCols(int n) {
    if (n < 0 || n < fixedCols()) vb::raise(vb::err::InvalidArgument);
    if (n == cols()) return;
    clearAllSpans();
    m_model->setCols(n);
    // Added columns start at the default width and unmerged. The vector must have n entries before
    // applyColumn reads it below.
    m_colWidth.resize(std::size_t(n), -1);
    m_mergeCol.resize(std::size_t(n), 0);
    const int last = std::max(0, n - 1);
    m_col = std::min(m_col, last);
    m_colSel = std::min(m_colSel, last);
    for (int c = 0; c < n; ++c)
        applyColumn(c);
    applyFixed();
    scheduleMerges();
    scheduleVisual();
}

void FlexGrid::setFixedRows(int n) {
    if (n < 0 || n > rows()) vb::raise(vb::err::InvalidArgument);
    m_model->setFixed(n, fixedCols());
    applyFixed();
    scheduleMerges();
}

void FlexGrid::setFixedCols(int n) {
    if (n < 0 || n > cols()) vb::raise(vb::err::InvalidArgument);
    m_model->setFixed(fixedRows(), n);
    // A column that joins or leaves the headings has to be hidden or shown again in the grid and
    // the top pane, which applyColumn works out from the new count.
    for (int c = 0; c < cols(); ++c)
        applyColumn(c);
    applyFixed();
}

void FlexGrid::applyFixed() {
    // The scrolling cells and the left pane leave the heading rows to the panes above them.
    const int fr = fixedRows();
    // Also covers the rows hidden last time: going from 3 heading rows to 1 visits rows 0 to 2,
    // hides row 0 and shows rows 1 and 2 again.
    const int upto = std::min(rows(), std::max(fr, m_hiddenHeadingRows));
    for (int r = 0; r < upto; ++r) {
        const bool heading = r < fr;
        if (isRowHidden(r) != heading) setRowHidden(r, heading);
        if (m_left->isRowHidden(r) != heading) m_left->setRowHidden(r, heading);
    }
    m_hiddenHeadingRows = fr;
    placePanes();
}

// Brings one column to its stored width in the four views. Setting only what differs spares the
// views needless layout work, which counts because setCols and setFixedCols run this for every
// column.
void FlexGrid::applyColumn(int c) {
    const int twips = m_colWidth[std::size_t(c)];
    const int px = twips < 0 ? twipsToPxX(DefaultColWidthTwips) : twipsToPxX(twips);
    // Width 0 hides the column, since the headers' minimum section size of 1 would leave a strip
    // of it visible.
    const bool zero = px <= 0;
    const bool heading = c < fixedCols();
    for (QTableView* v : views()) {
        // The scrolling cells and the pane above them leave the heading columns to the left panes.
        const bool hidden = zero || (heading && (v == this || v == m_top));
        if (v->isColumnHidden(c) != hidden) v->setColumnHidden(c, hidden);
        if (!zero && v->columnWidth(c) != px) v->setColumnWidth(c, px);
    }
}

QString FlexGrid::textMatrix(int row, int col) const {
    checkRow(row);
    checkCol(col);
    return m_model->text(row, col);
}

void FlexGrid::setTextMatrix(int row, int col, const QString& text) {
    checkRow(row);
    checkCol(col);
    m_model->setText(row, col, text);
    // Only a text in a merging column can change the spans, so other cells are filled without
    // scheduling a pass.
    if (m_mergeCells != 0 && m_mergeCol[std::size_t(col)]) scheduleMerges();
}

// Moving the current row also collapses the selection to the current cell, as setCol does. A
// caller selecting a range therefore sets row and column first, then setRowSel and setColSel.
void FlexGrid::setRow(int r) {
    checkRow(r);
    m_row = m_rowSel = r;
    m_colSel = m_col;
    scheduleVisual();
}

void FlexGrid::setCol(int c) {
    checkCol(c);
    m_col = m_colSel = c;
    m_rowSel = m_row;
    scheduleVisual();
}

QString FlexGrid::text() const {
    return textMatrix(m_row, m_col);
}
void FlexGrid::setText(const QString& text) {
    setTextMatrix(m_row, m_col, text);
}

void FlexGrid::setRowSel(int r) {
    checkRow(r);
    m_rowSel = r;
    scheduleVisual();
}

void FlexGrid::setColSel(int c) {
    checkCol(c);
    m_colSel = c;
    scheduleVisual();
}

// Columns are x and rows are y, both ends included. Current cell (row 5, column 2) with selection
// end (row 2, column 4) gives left 2, top 2, right 4, bottom 5, whichever end came first.
QRect FlexGrid::selectionRect() const {
    return QRect(QPoint(std::min(m_col, m_colSel), std::min(m_row, m_rowSel)),
                 QPoint(std::max(m_col, m_colSel), std::max(m_row, m_rowSel)));
}

int FlexGrid::colWidth(int col) const {
    checkCol(col);
    const int twips = m_colWidth[std::size_t(col)];
    return twips < 0 ? DefaultColWidthTwips : twips;
}

// Negative widths become 0, which hides the column, so the -1 for the default width cannot be
// stored from here. The panes are placed again because a heading column may have changed size.
void FlexGrid::setColWidth(int col, int twips) {
    checkCol(col);
    m_colWidth[std::size_t(col)] = std::max(0, twips);
    applyColumn(col);
    placePanes();
}

// Measures every row's text, headings included, and only ever widens. The cap applies to the
// wanted width: a column already wider than maxTwips keeps its width.
void FlexGrid::widenColToText(int col, int maxTwips) {
    checkCol(col);
    const QFontMetrics metrics(font());
    int widest = 0;
    for (int r = 0; r < rows(); ++r)
        widest = std::max(widest, metrics.horizontalAdvance(m_model->text(r, col)));
    // The cell's margins on both sides.
    const int twips = std::min(pxToTwipsX(widest + 12), maxTwips);
    if (twips > colWidth(col)) setColWidth(col, twips);
}

uint32_t FlexGrid::cellBackColor(int row, int col) const {
    checkRow(row);
    checkCol(col);
    return m_model->back(row, col);
}

// A value of 0 takes the cell's own colour away, as the model reads 0 as none.
void FlexGrid::setCellBackColor(int row, int col, uint32_t ole) {
    checkRow(row);
    checkCol(col);
    m_model->setBack(row, col, ole);
}

// Mode 0 turns merging off. Modes 3 and 4 join rows only where the merging columns further left
// are joined too; other values merge each column by itself.
void FlexGrid::setMergeCells(int mode) {
    m_mergeCells = mode;
    scheduleMerges();
}

bool FlexGrid::mergeCol(int col) const {
    checkCol(col);
    return m_mergeCol[std::size_t(col)] != 0;
}

void FlexGrid::setMergeCol(int col, bool on) {
    checkCol(col);
    m_mergeCol[std::size_t(col)] = on ? 1 : 0;
    scheduleMerges();
}

// Heading texts are emptied too; colours, widths and the grid's size stay.
void FlexGrid::clear() {
    m_model->clearTexts();
    scheduleMerges();
}

// ---- merged cells ----

void FlexGrid::scheduleMerges() {
    // The flag lets mergedRows notice stale spans before the timer fires. An already running timer
    // is left alone, so many changes share one pass.
    m_mergesDirty = true;
    if (!m_mergeTimer.isActive()) m_mergeTimer.start(0);
}

void FlexGrid::clearAllSpans() {
    for (QTableView* v : views())
        v->clearSpans();
    for (auto& spans : m_spans)
        spans.clear();
}

// Rebuilds the spans from the texts and records them per column as (first row, row count). m_spans
// gets one entry per column even when merging is off, so mergedRows can index it without a further
// check.
void FlexGrid::updateMerges() {
    m_mergeTimer.stop();
    m_mergesDirty = false;
    m_sinceMerge.start();
    clearAllSpans();
    m_spans.assign(std::size_t(cols()), {});
    const int n = rows();
    if (m_mergeCells == 0 || n < 2) return;
    const bool restricted = m_mergeCells == 3 || m_mergeCells == 4;
    const int fr = fixedRows();
    // joinedLeft[r]: rows r and r + 1 are joined in every merged column so far.
    std::vector<char> joinedLeft(std::size_t(n - 1), 1);
    std::vector<char> joined(std::size_t(n - 1), 0);
    for (int c = 0; c < cols(); ++c) {
        if (!m_mergeCol[std::size_t(c)]) continue;
        for (int r = 0; r + 1 < n; ++r) {
            // joined[r] says that rows r and r + 1 belong together. With one heading row and the
            // texts "H", "a", "a", "b", only joined[1] is set, which gives the span (1, 2).
            const QString& a = m_model->text(r, c);
            // Headings never join the cells below them; empty cells stay apart.
            joined[std::size_t(r)] = (r + 1 != fr) && !a.isEmpty() && a == m_model->text(r + 1, c) &&
                                     (!restricted || joinedLeft[std::size_t(r)]);
        }
        for (int r = 0; r + 1 < n;) {
            if (!joined[std::size_t(r)]) {
                ++r;
                continue;
            }
            int end = r;
            while (end + 1 < n && joined[std::size_t(end)])
                ++end;
            for (QTableView* v : views())
                v->setSpan(r, c, end - r + 1, 1);
            m_spans[std::size_t(c)].emplace_back(r, end - r + 1);
            // Row end is not joined to the next one, so the loop moves past it on its next turn.
            // Spans are thus stored with rising first rows, the order mergedRows searches by.
            r = end;
        }
        // In mode 3, if column 0 holds "a", "a", "b" and column 1 holds "x" three times, the break
        // after row 1 carries over: column 1 joins rows 0 and 1 only. Columns that do not merge
        // were skipped above and break nothing.
        for (int r = 0; r + 1 < n; ++r)
            joinedLeft[std::size_t(r)] = joinedLeft[std::size_t(r)] && joined[std::size_t(r)];
    }
}

// Gives the row count for the first row of a span, 0 for a row covered by one, and 1 for a cell
// that stands alone. Stale spans are rebuilt at once, even while the timer is holding the redraw
// back.
int FlexGrid::mergedRows(int row, int col) {
    checkRow(row);
    checkCol(col);
    if (m_mergesDirty) updateMerges();
    const auto& spans = m_spans[std::size_t(col)];
    // Finds the first span starting below the row, so the one before it is the only candidate.
    // With spans (1, 2) and (5, 3), row 6 lands on (5, 3) and gives 0, while row 4 lands on (1,
    // 2), which ends at row 2, and gives 1.
    auto it = std::upper_bound(spans.begin(), spans.end(), row,
                               [](int r, const std::pair<int, int>& span) { return r < span.first; });
    if (it == spans.begin()) return 1;
    --it;
    if (it->first == row) return it->second;
    return row < it->first + it->second ? 0 : 1;
}

// ---- what the user sees of the current cell and the selection ----

void FlexGrid::scheduleVisual() {
    // Setting row, column and selection end one after another leads to a single update, after the
    // last of them.
    if (!m_visualTimer.isActive()) m_visualTimer.start(0);
}

void FlexGrid::syncVisual() {
    QItemSelectionModel* sel = selectionModel();
    // A grid without cells has no index to make current; the constructor passes through this state
    // between setRows and setCols.
    if (!sel || rows() == 0 || cols() == 0) return;
    const QModelIndex current = m_model->index(std::min(m_row, rows() - 1), std::min(m_col, cols() - 1));
    // One cell alone shows as the focus frame only, so its own colour stays visible.
    if (m_row == m_rowSel && m_col == m_colSel) {
        sel->clearSelection();
    } else {
        const QRect r = selectionRect();
        sel->select(QItemSelection(m_model->index(r.top(), r.left()), m_model->index(r.bottom(), r.right())),
                    QItemSelectionModel::ClearAndSelect);
    }
    // NoUpdate moves the current cell without touching the selection made just above.
    sel->setCurrentIndex(current, QItemSelectionModel::NoUpdate);
}

// ---- mouse and keys ----

void FlexGrid::pointerPress(QTableView* view, QMouseEvent* event, bool doubleClick) {
    setFocus(Qt::MouseFocusReason);
    const QModelIndex at = view->indexAt(event->position().toPoint());
    m_pressed = true;
    m_drag = Drag::None;
    if (at.isValid() && event->button() == Qt::LeftButton) {
        const int r = at.row();
        const int c = at.column();
        const bool extend = event->modifiers() & Qt::ShiftModifier;
        if (r >= fixedRows() && c < fixedCols()) {
            // A click in a heading column selects whole rows.
            if (!extend) m_row = r;
            // When all columns are headings, fixedCols() equals cols(), and the last column is
            // taken instead. With Shift held, m_row stays as the anchor and the rows from there to
            // r are selected.
            m_col = std::min(fixedCols(), cols() - 1);
            m_rowSel = r;
            m_colSel = cols() - 1;
            m_drag = Drag::Rows;
        } else if (r >= fixedRows() && c >= fixedCols()) {
            if (!extend) {
                m_row = r;
                m_col = c;
            }
            m_rowSel = r;
            m_colSel = c;
            m_drag = Drag::Cells;
        }
        syncVisual();
    }
    if (doubleClick) Q_EMIT dblClick();
}

void FlexGrid::pointerMove(QTableView* view, QMouseEvent* event) {
    if (m_drag == Drag::None || !(event->buttons() & Qt::LeftButton)) return;
    const QModelIndex at = view->indexAt(event->position().toPoint());
    // Over the heading rows or outside the cells the selection keeps its last valid end.
    if (!at.isValid() || at.row() < fixedRows()) return;
    m_rowSel = at.row();
    // A drag that began in a heading column changes only the row, so whole rows stay selected. A
    // cell drag passing over a heading column still follows the row.
    if (m_drag == Drag::Cells && at.column() >= fixedCols()) m_colSel = at.column();
    syncVisual();
}

// After a double click this emits click once more, because pointerPress sets m_pressed for the
// second press as well.
void FlexGrid::pointerRelease(QMouseEvent* event) {
    m_drag = Drag::None;
    if (!m_pressed || event->button() != Qt::LeftButton) return;
    m_pressed = false;
    Q_EMIT click();
}

void FlexGrid::mousePressEvent(QMouseEvent* event) {
    pointerPress(this, event, false);
}
void FlexGrid::mouseMoveEvent(QMouseEvent* event) {
    pointerMove(this, event);
}
void FlexGrid::mouseReleaseEvent(QMouseEvent* event) {
    pointerRelease(event);
}
void FlexGrid::mouseDoubleClickEvent(QMouseEvent* event) {
    pointerPress(this, event, true);
}

void FlexGrid::keyPressEvent(QKeyEvent* event) {
    // Without a cell outside the headings there is nowhere to go, and the clamps below would get a
    // lower bound above their upper one.
    if (rows() <= fixedRows() || cols() <= fixedCols()) {
        event->ignore();
        return;
    }
    // Counts the default-height rows that fit in the viewport, at least 1, so the page keys move
    // even in a very low grid.
    const int page = std::max(1, viewport()->height() / std::max(1, verticalHeader()->defaultSectionSize()));
    int dr = 0;
    int dc = 0;
    switch (event->key()) {
    case Qt::Key_Up:
        dr = -1;
        break;
    case Qt::Key_Down:
        dr = 1;
        break;
    case Qt::Key_Left:
        dc = -1;
        break;
    case Qt::Key_Right:
        dc = 1;
        break;
    case Qt::Key_PageUp:
        dr = -page;
        break;
    case Qt::Key_PageDown:
        dr = page;
        break;
    case Qt::Key_Home:
        // A step of all columns overshoots on purpose; the clamp turns it into the first column
        // after the headings, and Key_End likewise into the last one.
        dc = -cols();
        break;
    case Qt::Key_End:
        dc = cols();
        break;
    default:
        event->ignore();
        return;
    }
    const auto clampRow = [this](int r) { return std::clamp(r, fixedRows(), rows() - 1); };
    const auto clampCol = [this](int c) { return std::clamp(c, fixedCols(), cols() - 1); };
    // Shift moves only the selection end and leaves the current cell as the anchor. Without it
    // both move, starting from the current cell. With one heading row, page up by 5 from row 2
    // gives -3, clamped to row 1.
    if (event->modifiers() & Qt::ShiftModifier) {
        m_rowSel = clampRow(m_rowSel + dr);
        m_colSel = clampCol(m_colSel + dc);
    } else {
        m_row = m_rowSel = clampRow(m_row + dr);
        m_col = m_colSel = clampCol(m_col + dc);
    }
    syncVisual();
    // Follows the moving end, which with Shift held can be far from the current cell.
    scrollTo(m_model->index(m_rowSel, m_colSel));
}

// ---- the heading panes ----

// The cells keep clear of the headings the way QTableView keeps clear of its own headers: the hidden headers
// take the headings' size, QTableView's geometry pass sets the margins and scroll ranges from them, and the
// panes lie over the headers. Setting the margins directly would not last: QTableView's next pass, which a
// margin change on a shown grid runs at once, sets them back to its headers' size.
void FlexGrid::updateGeometries() {
    // Resizing and showing the headers, or the base class's pass, can lead back here; the flag
    // stops that recursion.
    if (m_placing) return;
    m_placing = true;
    // Sizes are read from the panes, since the grid itself hides its heading rows and columns.
    // Heading columns of 40 and 60 pixels make the left pane 100 wide, starting 100 pixels left of
    // the viewport.
    int headingWidth = 0;
    for (int c = 0; c < fixedCols() && c < cols(); ++c)
        if (!m_left->isColumnHidden(c)) headingWidth += m_left->columnWidth(c);
    int headingHeight = 0;
    for (int r = 0; r < fixedRows() && r < rows(); ++r)
        headingHeight += m_top->rowHeight(r);
    QHeaderView* side = verticalHeader();
    QHeaderView* above = horizontalHeader();
    side->setFixedWidth(headingWidth);
    side->setVisible(headingWidth > 0);
    above->setFixedHeight(headingHeight);
    above->setVisible(headingHeight > 0);
    QTableView::updateGeometries();

    // Read after the base class's pass, which has just moved the viewport clear of the headers.
    const QRect vp = viewport()->geometry();
    m_top->setGeometry(vp.x(), vp.y() - headingHeight, vp.width(), headingHeight);
    m_left->setGeometry(vp.x() - headingWidth, vp.y(), headingWidth, vp.height());
    m_corner->setGeometry(vp.x() - headingWidth, vp.y() - headingHeight, headingWidth, headingHeight);
    m_top->setVisible(headingHeight > 0);
    m_left->setVisible(headingWidth > 0);
    m_corner->setVisible(headingWidth > 0 && headingHeight > 0);
    for (FlexGridPane* pane : {m_top, m_left, m_corner}) {
        pane->raise();
        pane->placeNow();
    }
    // Comes after placeNow, as a value set against an old range could be cut short.
    m_top->horizontalScrollBar()->setValue(horizontalScrollBar()->value());
    m_left->verticalScrollBar()->setValue(verticalScrollBar()->value());
    m_placing = false;
}

// Lets the setters bring the panes up to date at once, without waiting for the view's next own
// pass.
void FlexGrid::placePanes() {
    updateGeometries();
}

} // namespace ui
