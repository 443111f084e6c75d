/*
 * Checks the grid control from three sides: the values it stores, the selection driven by code,
 * mouse and keys, and the agreement between the scrolling cells and the separate heading panes.
 * The panes are child table views found by object name, and they take indexes from the grid's own
 * model. FlexGridMouse gives the input tests a shown, filled grid and turns cells into click
 * points. Tests that read scroll positions or geometry first let pending events run, except where
 * the state straight after a change is the point.
 */
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Geometry.h"
#include "platform/vb/Error.h"
#include "support/GuiTestMain.h"

#include <QAbstractItemModel>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Gives each cell a text made from its own position, such as "2,1", so a text that ends up in the
// wrong cell is noticed.
QString cell(int r, int c) {
    return QStringLiteral("%1,%2").arg(r).arg(c);
}

// Covers the headings too, and goes by the size the grid has now: cells added by a later setRows
// or setCols stay empty until it is called again.
void fill(ui::FlexGrid& g) {
    for (int r = 0; r < g.rows(); ++r)
        for (int c = 0; c < g.cols(); ++c)
            g.setTextMatrix(r, c, cell(r, c));
}

TEST(FlexGrid, RoundTripsTextsWidthsColoursAndMergeSettings) {
    ui::FlexGrid g;
    EXPECT_EQ(g.rows(), 2);
    EXPECT_EQ(g.cols(), 2);
    EXPECT_EQ(g.fixedRows(), 1);
    EXPECT_EQ(g.fixedCols(), 1);
    g.setRows(4);
    g.setCols(3);
    g.setTextMatrix(0, 1, u"项目"_s);
    g.setTextMatrix(2, 2, u" 12"_s);
    EXPECT_EQ(g.textMatrix(0, 1), u"项目"_s);
    EXPECT_EQ(g.textMatrix(2, 2), u" 12"_s);
    EXPECT_EQ(g.textMatrix(3, 0), QString());

    // text and setText work on the current cell, here (2, 2), and share their storage with
    // textMatrix.
    g.setRow(2);
    g.setCol(2);
    EXPECT_EQ(g.text(), u" 12"_s);
    g.setText(u"决赛"_s);
    EXPECT_EQ(g.textMatrix(2, 2), u"决赛"_s);

    g.setColWidth(1, 1600);
    // An untouched column is 960 twips wide, so this gives int(1152.5) = 1152.
    g.setColWidth(2, int(g.colWidth(2) * 1.2 + 0.5));
    EXPECT_EQ(g.colWidth(1), 1600);
    EXPECT_EQ(g.colWidth(2), int(960 * 1.2 + 0.5));
    // A width of 0 must be kept as 0 and not read back as the default width.
    g.setColWidth(0, 0);
    EXPECT_EQ(g.colWidth(0), 0);

    // Without a row and column the colour goes to the current cell, still (2, 2). Colour numbers
    // keep red in the lowest byte: 255 is pure red, and 65535 is red plus green, which is yellow.
    g.setCellBackColor(ui::ole::Yellow);
    g.setCellBackColor(1, 1, ui::ole::Red);
    EXPECT_EQ(g.cellBackColor(2, 2), 65535u);
    EXPECT_EQ(g.cellBackColor(1, 1), 255u);
    EXPECT_EQ(g.cellBackColor(1, 2), 0u) << "0 reads as the grid's own colour";
    EXPECT_EQ(g.model()->index(1, 1).data(Qt::BackgroundRole).value<QColor>(), QColor(255, 0, 0));

    g.setMergeCells(3);
    g.setMergeCol(0, true);
    EXPECT_EQ(g.mergeCells(), 3);
    EXPECT_TRUE(g.mergeCol(0));
    EXPECT_FALSE(g.mergeCol(1));
}

TEST(FlexGrid, HeadingCellsAreGreyAndOtherCellsPlain) {
    ui::FlexGrid g;
    g.setRows(3);
    g.setCols(3);
    g.setFixedCols(2);
    const QColor heading = g.palette().color(QPalette::Button);
    // Cell (0, 2) is a heading through its row and (2, 1) through its column. The plain cell (2,
    // 2) returns no background at all, which leaves the colour to the view.
    EXPECT_EQ(g.model()->index(0, 2).data(Qt::BackgroundRole).value<QColor>(), heading);
    EXPECT_EQ(g.model()->index(2, 1).data(Qt::BackgroundRole).value<QColor>(), heading);
    EXPECT_FALSE(g.model()->index(2, 2).data(Qt::BackgroundRole).isValid());
    EXPECT_FALSE(g.model()->flags(g.model()->index(2, 2)) & Qt::ItemIsEditable);
}

TEST(FlexGrid, ResizingKeepsTheTextsOfTheRemainingCells) {
    ui::FlexGrid g;
    g.setRows(3);
    g.setCols(3);
    fill(g);

    g.setRows(5);
    // Narrowing to 2 columns drops the texts of column 2, and widening again must not bring them
    // back: (2, 1) still reads "2,1" while (2, 2) is empty.
    g.setCols(2);
    g.setCols(4);
    g.setRows(4);

    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            const QString expected = r < 3 && c < 2 ? cell(r, c) : QString();
            EXPECT_EQ(g.textMatrix(r, c), expected) << "cell " << r << "," << c;
        }
}

TEST(FlexGrid, CellsOutsideTheGridAreAnError) {
    ui::FlexGrid g;
    // A new grid has 2 rows and 2 columns, so row 2 is already one past the end. It also has one
    // heading row, which makes 1 the smallest row count.
    EXPECT_THROW(g.textMatrix(2, 0), vb::Error);
    EXPECT_THROW(g.setTextMatrix(0, -1, u"x"_s), vb::Error);
    EXPECT_THROW(g.setRow(5), vb::Error);
    EXPECT_THROW(g.setRows(0), vb::Error) << "fewer rows than headings";
}

TEST(FlexGrid, SettingRowAndColMakesTheSelectionOneCellAndTheCornerFollows) {
    ui::FlexGrid g;
    g.setRows(6);
    g.setCols(5);
    g.setRow(4);
    g.setCol(3);
    EXPECT_EQ(g.rowSel(), 4);
    EXPECT_EQ(g.colSel(), 3);
    // Moves only the far corner. The rectangle is put in order whichever way the selection runs: x
    // counts columns and y counts rows, so anchor (4, 3) with corner (1, 1) gives columns 1 to 3
    // and rows 1 to 4.
    g.setRowSel(1);
    g.setColSel(1);
    EXPECT_EQ(g.row(), 4) << "the anchor stays where it was";
    EXPECT_EQ(g.col(), 3);
    EXPECT_EQ(g.selectionRect(), QRect(QPoint(1, 1), QPoint(3, 4)));
    // Moving the anchor's row resets both ends of the selection: colSel returns from 1 to the
    // current column 3.
    g.setRow(2);
    EXPECT_EQ(g.rowSel(), 2);
    EXPECT_EQ(g.colSel(), 3);
}

TEST(FlexGrid, AHeadingCellMadeCurrentScrollsNeitherThePanesNorTheCells) {
    ui::FlexGrid g;
    // Too low for 12 rows, so there is room to scroll and a wrong jump to row 11 would show in the
    // scroll bars.
    g.resize(400, 120);
    g.setRows(12);
    g.setCols(4);
    fill(g);
    g.show();
    testsupport::settleEvents();
    g.setRow(11);
    g.setCol(0);
    testsupport::settleEvents();
    EXPECT_EQ(g.verticalScrollBar()->value(), 0);
    for (const char16_t* pane : {u"fixedCols", u"fixedCorner"})
        EXPECT_EQ(g.findChild<QTableView*>(QString::fromUtf16(pane))->verticalScrollBar()->value(), 0);
}

class FlexGridMouse : public testing::Test {
protected:
    void SetUp() override {
        g.resize(600, 300);
        g.setRows(8);
        g.setCols(6);
        g.setFixedCols(2);
        fill(g);
        g.show();
        testsupport::settleEvents();
    }
    // Centre of a cell in the coordinates of the grid's viewport, which is where the mouse events
    // must be sent. A cell in a heading column needs headingAt, which measures in that pane.
    QPoint at(int r, int c) { return g.visualRect(g.model()->index(r, c)).center(); }
    QTableView* headingColumns() { return g.findChild<QTableView*>(u"fixedCols"_s); }
    QPoint headingAt(int r, int c) {
        QTableView* pane = headingColumns();
        return pane->visualRect(g.model()->index(r, c)).center();
    }

    ui::FlexGrid g;
};

TEST_F(FlexGridMouse, HeadingsStayInViewWhenTheCurrentCellIsFarDownAndRight) {
    g.setRows(60);
    g.setCols(30);
    // The grid has grown since SetUp, so the new cells need texts.
    fill(g);
    g.setRow(59);
    g.setCol(29);
    testsupport::settleEvents();
    QTableView* headingRows = g.findChild<QTableView*>(u"fixedRows"_s);
    EXPECT_GT(g.verticalScrollBar()->value(), 0);
    EXPECT_GT(g.horizontalScrollBar()->value(), 0);
    // The headings follow the cells along their own direction only.
    EXPECT_EQ(headingRows->verticalScrollBar()->value(), 0);
    EXPECT_EQ(headingColumns()->horizontalScrollBar()->value(), 0);
    EXPECT_EQ(headingRows->horizontalScrollBar()->value(), g.horizontalScrollBar()->value());
    EXPECT_EQ(headingColumns()->verticalScrollBar()->value(), g.verticalScrollBar()->value());
}

TEST_F(FlexGridMouse, DraggingSetsTheFarCornerAndClickReportsTheCell) {
    QSignalSpy clicks(&g, &ui::FlexGrid::click);
    QWidget* cells = g.viewport();
    QTest::mousePress(cells, Qt::LeftButton, {}, at(5, 4));
    // A move has no button of its own; the held left button is passed in the buttons argument,
    // which is what makes this a drag.
    QMouseEvent move(QEvent::MouseMove, at(2, 3), cells->mapToGlobal(at(2, 3)), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(cells, &move);
    QTest::mouseRelease(cells, Qt::LeftButton, {}, at(2, 3));
    // The whole press, drag and release counts as one click, and the anchor stays at the pressed
    // cell (5, 4).
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_EQ(g.row(), 5);
    EXPECT_EQ(g.col(), 4);
    EXPECT_EQ(g.rowSel(), 2);
    EXPECT_EQ(g.colSel(), 3);
    EXPECT_EQ(g.selectionRect(), QRect(QPoint(3, 2), QPoint(4, 5)));

    QTest::mouseClick(cells, Qt::LeftButton, Qt::ShiftModifier, at(7, 5));
    EXPECT_EQ(g.row(), 5) << "Shift keeps the anchor";
    EXPECT_EQ(g.rowSel(), 7);
    EXPECT_EQ(g.colSel(), 5);
}

TEST_F(FlexGridMouse, AClickInAHeadingColumnSelectsWholeRowsAndShiftExtends) {
    QSignalSpy clicks(&g, &ui::FlexGrid::click);
    ASSERT_NE(headingColumns(), nullptr);
    QTest::mouseClick(headingColumns()->viewport(), Qt::LeftButton, {}, headingAt(3, 1));
    EXPECT_EQ(g.row(), 3);
    EXPECT_EQ(g.rowSel(), 3);
    // The selection starts at the first column after the two heading columns and runs to the last
    // one, whichever heading column was clicked.
    EXPECT_EQ(g.col(), 2);
    EXPECT_EQ(g.colSel(), g.cols() - 1);
    QTest::mouseClick(headingColumns()->viewport(), Qt::LeftButton, Qt::ShiftModifier, headingAt(6, 0));
    EXPECT_EQ(g.row(), 3);
    EXPECT_EQ(g.rowSel(), 6);
    EXPECT_EQ(g.colSel(), g.cols() - 1);
    EXPECT_EQ(clicks.count(), 2);
}

TEST_F(FlexGridMouse, KeysMoveTheCurrentCellAndShiftExtendsWithoutEditing) {
    g.setRow(2);
    g.setCol(2);
    QTest::keyClick(&g, Qt::Key_Down);
    QTest::keyClick(&g, Qt::Key_Right, Qt::ShiftModifier);
    // A plain letter must neither open an editor nor change the text of the current cell.
    QTest::keyClick(&g, Qt::Key_A);
    EXPECT_EQ(g.row(), 3);
    EXPECT_EQ(g.col(), 2);
    EXPECT_EQ(g.colSel(), 3);
    EXPECT_EQ(g.textMatrix(3, 2), cell(3, 2));
}

TEST(FlexGridMerge, EqualNeighboursJoinWhereTheMergedColumnsToTheLeftJoin) {
    ui::FlexGrid g;
    g.setRows(7);
    g.setCols(3);
    const QStringList units = {u"A"_s, u"A"_s, u"A"_s, u"A"_s, u"B"_s, u"B"_s, u""_s};
    const QStringList totals = {u"总计"_s, u"9"_s, u"9"_s, u"7"_s, u"7"_s, u"7"_s, u""_s};
    for (int r = 0; r < 7; ++r) {
        g.setTextMatrix(r, 0, units[r]);
        g.setTextMatrix(r, 2, totals[r]);
    }
    g.setTextMatrix(6, 0, QString());
    g.setMergeCells(3);
    g.setMergeCol(0, true);
    g.setMergeCol(2, true);

    struct Case {
        int row, col, rows;
    };
    // The expected number is the height of the joined block at its top cell, 0 for a cell covered
    // by the one above, and 1 for a cell standing alone. Column 1 does not merge, so it does not
    // split column 2; column 0 does.
    const Case cases[] = {
        {0, 0, 1}, // the heading stays apart from the equal text below it
        {1, 0, 3}, {2, 0, 0}, {3, 0, 0}, {4, 0, 2}, {5, 0, 0}, {6, 0, 1}, // empty cells stay apart
        {1, 2, 2}, {3, 2, 1},            // 7 of unit A and 7 of unit B do not join across the units
        {4, 2, 2}, {5, 2, 0}, {1, 1, 1}, // a column without merging
    };
    for (const Case& c : cases)
        EXPECT_EQ(g.mergedRows(c.row, c.col), c.rows) << "cell " << c.row << "," << c.col;
    EXPECT_EQ(g.textMatrix(3, 0), u"A"_s) << "a merged cell keeps its own text";

    // Turns merging off for the whole grid although columns 0 and 2 are still marked for it.
    g.setMergeCells(0);
    EXPECT_EQ(g.mergedRows(1, 0), 1);
}

TEST(FlexGridMerge, ClearingEmptiesTextsAndKeepsSizeWidthsAndMerging) {
    ui::FlexGrid g;
    g.setRows(4);
    g.setCols(3);
    fill(g);
    g.setColWidth(1, 2000);
    g.setMergeCells(3);
    g.setMergeCol(0, true);

    // The headings are emptied as well: the loop below starts at row 0 and column 0.
    g.clear();

    EXPECT_EQ(g.rows(), 4);
    EXPECT_EQ(g.cols(), 3);
    EXPECT_EQ(g.colWidth(1), 2000);
    EXPECT_EQ(g.mergeCells(), 3);
    EXPECT_TRUE(g.mergeCol(0));
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 3; ++c)
            EXPECT_TRUE(g.textMatrix(r, c).isEmpty());
}

} // namespace

// The heading row scrolls with the cells, and its range followed a widening only when its own timer fired:
// a scroll right after columns widened stopped short at the heading row's old end.
TEST(FlexGrid, CellsScrolledByCodeRightAfterTheirColumnsWidenReachTheirEnd) {
    ui::FlexGrid g;
    g.resize(400, 200);
    g.setRows(6);
    g.setCols(12);
    fill(g);
    g.show();
    testsupport::settleEvents();
    for (int c = 1; c < g.cols(); ++c)
        g.setColWidth(c, g.colWidth(c) * 2);
    QScrollBar* across = g.horizontalScrollBar();
    // No events run between the widening and this scroll, so the maximum must already count the
    // new widths; a scroll bar cuts larger values down to its maximum.
    across->setValue(across->maximum());
    const QRect last = g.visualRect(g.model()->index(1, g.cols() - 1));
    EXPECT_EQ(across->value(), across->maximum());
    // The right edge of the last column must lie within the viewport, so the end of the cells is
    // really reached.
    EXPECT_LE(last.right(), g.viewport()->rect().right());
    testsupport::settleEvents();
    EXPECT_EQ(across->value(), across->maximum()) << "after the panes' own pass";
    EXPECT_EQ(g.findChild<QTableView*>(u"fixedRows"_s)->horizontalScrollBar()->value(), across->value())
        << "the headings above the cells";
}

TEST(FlexGrid, AShownGridResizedByCodeKeepsItsHeadingRowAndColumnsBesideTheScrollingCells) {
    QWidget window;
    window.resize(600, 400);
    auto* grid = new ui::FlexGrid(&window);
    grid->setGeometry(10, 10, 500, 300);
    grid->setRows(2);
    grid->setCols(5);
    grid->setFixedRows(1);
    grid->setFixedCols(2);
    window.show();
    testsupport::settleEvents();
    // Grows the grid after it was shown, so the panes have to be laid out again around the new
    // cells.
    grid->setRows(40);
    grid->setCols(12);
    testsupport::settleEvents();
    // The top-left heading cell stands in the grid's top-left corner, the first scrolling cell just
    // below and to the right of the heading row and columns.
    const QWidget* corner = grid->childAt(5, 5);
    ASSERT_NE(corner, nullptr);
    const QRect first = grid->visualRect(grid->model()->index(1, 2));
    const QPoint firstInGrid = grid->viewport()->mapTo(grid, first.topLeft());
    // Two heading columns of the default 960 twips lie to the left; at 96 dots per inch that is 2
    // * 64 = 128 pixels, less 2 pixels of tolerance.
    EXPECT_GE(firstInGrid.x(), 2 * ui::twipsToPxX(960) - 2);
    EXPECT_GE(firstInGrid.y(), grid->rowHeight(0) - 2);
    EXPECT_GE(grid->viewport()->geometry().x(), 2 * ui::twipsToPxX(960) - 2);
}
