#pragma once

// The data grid: the rows of a recordset (usually a data control's) in a table, one column per field
// in field order, headed by the field name, with row selectors down the left and an optional caption
// bar on top.
//
// The grid's current row is the recordset's current row, both ways: clicking a cell or moving with the
// arrows moves the recordset (which stores the edit of the row it leaves), and a move made by code moves
// the grid. When the row being left cannot be stored, the grid shows the database's reason and stays on
// the row; Esc drops the row's edit. The grid repaints on every change the recordset announces, wherever
// it was made (code, sort, filter, a new statement, a pending change made through another window). The
// highlighted cell catches up with moves made by code once window events run, so a walk over many rows
// does not drag the grid along row by row; row(), text() and the columns read the recordset at once.
//
// Typing into a cell writes the field of the current row, converted as the column requires; a value the
// column refuses shows its reason and the cell keeps its old value. beforeColUpdate may refuse an edit.
// Code may write the current cell "as if typed" (setText). The grid never adds or deletes rows.
//
// Selection: whole rows picked with the row selectors (a click picks one row, Ctrl adds or removes a
// row, Shift adds the range from the last picked row, top to bottom); the current cell alone selects
// nothing. selBookmarks() lists the picked rows as bookmarks in the order the user picked them.
//
// Geometry of columns and rows is in twips, relative to the grid. Font and Enabled are the widget's own;
// rows take the height of the font.

#include "platform/ado/Recordset.h"

#include <QFrame>
#include <QList>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <vector>

class QLabel;
class QMouseEvent;
class QTableView;

class QTimer;

namespace ui {

class Adodc;
class CellDelegate;
class DataGrid;
class DataGridView;
class RecordsetModel;

// The rows picked in a data grid, as bookmarks in pick order. Rows leaving the grid's view (deleted,
// filtered out) stay in the list; rebinding or refreshing the grid empties it.
class SelBookmarks {
public:
    int count() const { return int(m_list.size()); }
    // 0-based; out of range: vb::Error 9.
    ado::Bookmark item(int index) const;
    // Adds a row at the end of the pick order (a row already picked stays where it is).
    void add(ado::Bookmark bookmark);
    // Out of range: vb::Error 9.
    void remove(int index);
    void clear();
    bool contains(ado::Bookmark bookmark) const { return m_list.contains(bookmark); }
    const QList<ado::Bookmark>& list() const { return m_list; }

private:
    friend class DataGrid;
    explicit SelBookmarks(DataGrid& grid) : m_grid(&grid) {}
    void set(QList<ado::Bookmark> list);

    DataGrid* m_grid;
    QList<ado::Bookmark> m_list;
};

// One column of a data grid, by position (a light handle, like Columns(i)).
class DataGridColumn {
public:
    int index() const { return m_index; }
    // The heading: the field name.
    QString caption() const;

    // Twips. 0 hides the column; any positive width shows it, however narrow.
    double width() const;
    void setWidth(double twips);
    bool visible() const;
    void setVisible(bool visible);
    // The column's left edge within the grid, as it is scrolled now.
    double left() const;
    // The current row's value in this column as the grid shows it ("" without a current row).
    QString text() const;

private:
    friend class DataGrid;
    DataGridColumn(DataGrid* grid, int index) : m_grid(grid), m_index(index) {}

    DataGrid* m_grid;
    int m_index;
};

class DataGrid : public QFrame {
    Q_OBJECT

public:
    // How rebind() treats the column widths.
    enum class Widths {
        KeepWhileSameColumns, // widths set by code or the user stay while the fields are the same
        Default,              // every column at the default width
    };

    explicit DataGrid(QWidget* parent = nullptr);
    ~DataGrid() override;

    // Binds the grid to a data control's recordset (it stays the same object across the control's
    // refreshes and new statements). nullptr unbinds.
    void setDataSource(Adodc* adodc);
    // Binds the grid to any recordset. nullptr unbinds.
    void setRecordset(ado::Recordset* recordset);
    ado::Recordset* recordset() const;

    // Rebuilds the columns from the recordset: every column shows again at the default width (or, when
    // asked to keep them, at the width it had before while the fields are the same), the selection
    // empties, the current cell follows the recordset.
    void rebind(Widths widths = Widths::Default);
    // The same as rebind().
    void refresh() { rebind(); }

    // How the numbers of a field show in the cells (RecordsetModel::setNumberText): "7.33" for a value
    // whose plain text runs to sixteen digits; typing into the cell still starts from the plain text.
    void setNumberText(const QString& field, std::function<QString(double)> shown);

    int columnCount() const;
    // Out of range: vb::Error 9.
    DataGridColumn columns(int index);

    // The current cell: the recordset's current row in the grid's view (-1 without one) and the column.
    int row() const;
    int col() const { return m_col; }
    void setCol(int col);
    // The top edge of a row of the view within the grid, as it is scrolled now (twips).
    double rowTop(int row) const;
    // The current cell's text; writing it is an edit "as if typed" (guard, conversion, refusal message).
    // Without a current row: vb::Error 3021.
    QString text() const;
    void setText(const QString& text);
    // Writes a cell "as if typed": the row is made current first when it is not. Returns false when the
    // row is no longer in the grid, or the move or the value was refused (the user has seen why).
    bool writeCell(ado::Bookmark row, int col, const QString& text);

    // While beforeColUpdate runs: the text about to be written; empty otherwise. A handler may put another
    // text in its place, which the cell then takes.
    const QString& typedText() const { return m_typedText; }
    void setTypedText(const QString& text) { m_typedText = text; }

    // Whether typing edits the cells. A locked grid opens no cell editor and drops typed characters;
    // arrows still move. Code writes whatever the lock.
    bool allowUpdate() const { return m_allowUpdate; }
    void setAllowUpdate(bool allow);

    // The bar above the cells; hidden while empty.
    QString caption() const;
    void setCaption(const QString& caption);

    SelBookmarks& selBookmarks() { return m_selection; }
    const SelBookmarks& selBookmarks() const { return m_selection; }

    // Pixel geometry for laying controls over a cell (relative to the grid).
    int columnLeftPx(int col) const;
    int columnWidthPx(int col) const;
    int rowTopPx(int row) const;

    // The table view inside (for tests and painting).
    QTableView* view() const;

Q_SIGNALS:
    void dblClick();
    // button, shift (Geometry.h codes), x, y in twips within the grid.
    void mouseDown(int button, int shift, double x, double y);
    void mouseUp(int button, int shift, double x, double y);
    // The right button was released over the grid, at this screen position (for a pop-up menu).
    void rightClick(const QPoint& globalPos);
    // A typed character (13 Enter, 8 Backspace, 27 Esc, else the character): set it to 0 to drop the
    // key, or to another code to type that instead.
    void keyPress(int& keyAscii);
    // A typed value (typedText()) is about to be written into column colIndex of the current row; setting
    // cancel refuses it (the cell keeps its old value), setTypedText writes another in its place.
    void beforeColUpdate(int colIndex, bool& cancel);
    // The row being left could not be stored: message holds the database's reason, and the window may
    // put its own words in its place before the grid shows it.
    void rowRefused(QString& message);

protected:
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class DataGridColumn;
    friend class SelBookmarks;
    friend class DataGridView;
    friend class CellDelegate;

    struct ColumnState {
        int px = 0;       // width in pixels while shown
        double twips = 0; // the same width as code set it (or as the user dragged it), read back exactly
        bool zeroWidth = false;
        bool visible = true;
    };

    void modelWasReset();
    void applyColumnStates();
    void resetColumnStates();
    QStringList fieldNames() const;
    int defaultColumnPx() const;
    void updateRowHeight();
    void updateEditTriggers();
    bool typingAllowed() const;
    void checkColumn(int index) const;

    // The view's current cell changed (a click, an arrow): the recordset follows.
    void viewCurrentChanged(int row, int col, int previousRow);
    // The recordset's current row changed: the view follows.
    void scheduleFollow();
    void followRecordset();
    void setViewCurrent(int row, int col);
    // A typed value for a cell; false when refused.
    bool commitCell(int row, int col, const QString& text);
    void cancelRowEdit();

    void syncSelection();
    QList<ado::Bookmark> rangeAdded(QList<ado::Bookmark> base, int from, int to) const;
    void pickRow(int row, Qt::KeyboardModifiers modifiers);
    void dragPick(int row);
    // A drag held past the top or bottom edge of the row selectors: the grid scrolls a row at a time and
    // the range reaches the row at that edge, so rows out of sight can be picked.
    void dragScroll();
    void emitMouse(bool down, QWidget* from, QMouseEvent* event);

    QLabel* m_caption = nullptr;
    DataGridView* m_view = nullptr;
    RecordsetModel* m_model = nullptr;
    QPointer<ado::Recordset> m_recordset;
    QList<QMetaObject::Connection> m_recordsetConnections;
    SelBookmarks m_selection;
    std::vector<ColumnState> m_columns;
    QStringList m_names;
    int m_col = 0;
    QString m_typedText;
    bool m_allowUpdate = true;
    bool m_syncing = false; // the grid is bringing its own view in line: not the user's doing
    bool m_followPending = false;
    bool m_keyHandedOn = false;
    int m_anchorRow = -1;
    int m_dragRow = -1;
    int m_dragDirection = 0; // -1 above the rows, 1 below them, 0 over them
    QTimer* m_dragScrollTimer = nullptr;
    QList<ado::Bookmark> m_dragBase;
};

} // namespace ui
