#pragma once

// The flex grid: a table of texts that only code fills. Rows and columns count from 0; the first
// FixedRows rows and FixedCols columns are heading cells, drawn grey and kept in view while the rest
// scrolls. The user moves the current cell (Row, Col) and drags or Shift-clicks the far corner of a
// selection (RowSel, ColSel); a click in a fixed column selects whole rows (Shift extends). Code reads a
// cell either with textMatrix(r, c) or by making it current (setRow, setCol) and reading text().
//
// MergeCells 3 with MergeCol(c): equal neighbouring texts down a merged column show as one cell, and a
// merged column joins two rows only where every merged column to its left joins them too (a unit's name
// in column 0, its total further right). Every cell keeps its own text.

#include <QElapsedTimer>
#include <QRect>
#include <QString>
#include <QTableView>
#include <QTimer>

#include <cstdint>
#include <utility>
#include <vector>

namespace ui {

class FlexGridModel;
class FlexGridPane;

class FlexGrid : public QTableView {
    Q_OBJECT

public:
    explicit FlexGrid(QWidget* parent = nullptr);
    ~FlexGrid() override;

    int rows() const;
    void setRows(int n); // keeps the texts of the remaining cells
    int cols() const;
    void setCols(int n);
    int fixedRows() const;
    void setFixedRows(int n);
    int fixedCols() const;
    void setFixedCols(int n);

    QString textMatrix(int row, int col) const;
    void setTextMatrix(int row, int col, const QString& text);

    // The current cell. Setting Row or Col makes the selection that one cell.
    int row() const { return m_row; }
    void setRow(int r);
    int col() const { return m_col; }
    void setCol(int c);
    QString text() const;
    void setText(const QString& text);
    // The far corner of the selection; the current cell is its anchor. Either order.
    int rowSel() const { return m_rowSel; }
    void setRowSel(int r);
    int colSel() const { return m_colSel; }
    void setColSel(int c);
    // The selection as a rectangle with top <= bottom and left <= right (rows are y, columns x).
    QRect selectionRect() const;

    // Column width in twips; 0 hides the column.
    int colWidth(int col) const;
    void setColWidth(int col, int twips);
    // Widens the column so that its longest text reads whole in the grid's font, up to `maxTwips`; a
    // column already wide enough keeps its width.
    void widenColToText(int col, int maxTwips);

    // Background of a cell as an OLE colour (255 red, 65280 green, 65535 yellow); 0 = the grid's own colour.
    uint32_t cellBackColor(int row, int col) const;
    void setCellBackColor(int row, int col, uint32_t ole);
    // The same for the current cell.
    uint32_t cellBackColor() const { return cellBackColor(m_row, m_col); }
    void setCellBackColor(uint32_t ole) { setCellBackColor(m_row, m_col, ole); }

    // 0 no merging; 3 merging restricted by the merged columns to the left.
    int mergeCells() const { return m_mergeCells; }
    void setMergeCells(int mode);
    bool mergeCol(int col) const;
    void setMergeCol(int col, bool on);

    // Empties every cell's text, headings included; size, widths, colours and merge settings stay.
    void clear();

    // Merged cells are drawn shortly after the texts change; this draws them now.
    void updateMerges();
    // How many rows the merged cell starting at (row, col) covers: 1 for a cell on its own, 0 for a cell
    // inside a block that starts higher up.
    int mergedRows(int row, int col);

Q_SIGNALS:
    void click();
    void dblClick();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void updateGeometries() override;

private:
    friend class FlexGridPane;
    enum class Drag { None, Cells, Rows };

    void pointerPress(QTableView* view, QMouseEvent* event, bool doubleClick);
    void pointerMove(QTableView* view, QMouseEvent* event);
    void pointerRelease(QMouseEvent* event);

    void checkRow(int r) const;
    void checkCol(int c) const;
    void applyColumn(int c);
    void applyFixed();
    void placePanes();
    void scheduleMerges();
    void scheduleVisual();
    void syncVisual();
    void clearAllSpans();
    QList<QTableView*> views() const;

    FlexGridModel* m_model;
    FlexGridPane* m_top;
    FlexGridPane* m_left;
    FlexGridPane* m_corner;
    std::vector<int> m_colWidth; // twips; -1 = default
    std::vector<char> m_mergeCol;
    std::vector<std::vector<std::pair<int, int>>>
        m_spans; // per column: first row and row count of each block
    int m_hiddenHeadingRows = 0;
    int m_mergeCells = 0;
    int m_row = 0, m_col = 0, m_rowSel = 0, m_colSel = 0;
    Drag m_drag = Drag::None;
    bool m_pressed = false;
    bool m_mergesDirty = false;
    bool m_placing = false;
    QTimer m_mergeTimer;
    QTimer m_visualTimer;
    QElapsedTimer m_sinceMerge;
};

} // namespace ui
