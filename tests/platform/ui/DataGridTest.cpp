/*
 * Drives a data-bound grid through real mouse and key events and compares three things: what the
 * grid shows, what its recordset holds, and what the database has stored. The fixture builds a
 * fresh database and an offscreen window for a test, in which a data control opens a recordset and
 * the grid binds to it. Typed text travels from the cell editor into the recordset's pending edit
 * and reaches the database once the row is left. The grid follows moves made on the recordset only
 * after pending events have run, so tests settle events before they look at the current cell.
 */
#include "platform/ui/DataGrid.h"
#include "platform/ui/Adodc.h"
#include "platform/ui/Geometry.h"
#include "platform/vb/Error.h"
#include "support/Deadlines.h"
#include "support/GridTestDatabase.h"
#include "support/GuiTestMain.h"
#include "support/ProcessorTime.h"
#include "support/Screenshots.h"
#include "support/ScriptedDialogs.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <set>

using namespace Qt::StringLiterals;

namespace {

// The grid of a window, bound to a data control over a small meet database, shown offscreen.
class GridTest : public ::testing::Test {
protected:
    // Tests start on the athletes table, four rows by seven columns. One that needs another
    // source, lock type or changed data calls open again from its body.
    void SetUp() override { open(u"select * from 运动员"_s); }

    // May be called repeatedly. Assigning the new window destroys the previous one together with
    // its child data control and grid, so pointers a test took from the old grid, such as its
    // view, header or model, are dead afterwards and must be fetched again.
    void open(const QString& source, ado::LockType lock = ado::LockType::Optimistic) {
        window = std::make_unique<QWidget>();
        window->resize(1000, 500);
        adodc = new ui::Adodc(lock, window.get());
        adodc->setConnectionString(u"Provider=Microsoft.Jet.OLEDB.4.0;Data Source="_s + db.path());
        adodc->setRecordSource(source);
        // The recordset is opened before the grid is bound, because rebind builds the columns from
        // the recordset's fields.
        adodc->refresh();
        grid = new ui::DataGrid(window.get());
        grid->setGeometry(20, 30, 900, 400);
        grid->setDataSource(adodc);
        grid->rebind();
        window->show();
        // Clicks are aimed at positions computed from the laid-out cells, so the window must be
        // exposed and its layout finished before a test goes on.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        testsupport::settleEvents();
    }

    ado::Recordset& rs() { return adodc->recordset(); }
    QTableView* view() { return grid->view(); }
    QAbstractItemModel* model() { return view()->model(); }
    QString cell(int row, int col) { return model()->index(row, col).data().toString(); }
    // One column of every row the grid shows, joined by ",".
    std::string column(int col) {
        // Reads the model rather than the painted cells, so rows scrolled out of sight are
        // included. A Null adds an empty entry: scores 5, 0, Null and 3 give "5,0,,3".
        QStringList out;
        for (int r = 0; r < model()->rowCount(); ++r)
            out << cell(r, col);
        return out.join(u',').toStdString();
    }

    // visualRect answers in viewport coordinates, and the viewport is also the widget that takes
    // an item view's mouse events, so the click needs no mapping. The cell must be scrolled into
    // sight and its column shown, or the rectangle does not lie on a visible cell.
    void clickCell(int row, int col, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        const QRect r = view()->visualRect(model()->index(row, col));
        QTest::mouseClick(view()->viewport(), Qt::LeftButton, modifiers, r.center());
    }
    // Aims at the middle of the row's header section. With unscrolled rows 20 pixels high, row 2
    // starts at 40 and is clicked at 50.
    void clickSelector(int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QHeaderView* selectors = view()->verticalHeader();
        const QPoint at(selectors->width() / 2,
                        selectors->sectionViewportPosition(row) + selectors->sectionSize(row) / 2);
        QTest::mouseClick(selectors->viewport(), Qt::LeftButton, modifiers, at);
    }
    // The open cell editor (closed ones linger until deleted).
    QLineEdit* editor() {
        for (QLineEdit* e : view()->findChildren<QLineEdit*>())
            if (e->isVisible()) return e;
        return nullptr;
    }
    // Keys go where the user's keys would: into an open cell editor, else to the grid.
    QWidget* keyTarget() {
        QLineEdit* e = editor();
        return e ? static_cast<QWidget*>(e) : view();
    }
    // Types text the way an input method delivers it (QTest types ASCII only).
    void type(const QString& text) {
        // The target is looked up again for each character, since the first one may open a cell
        // editor that must receive the rest. The key code is unknown, so only the event's text
        // tells which character was typed.
        for (QChar ch : text) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
            QCoreApplication::sendEvent(keyTarget(), &press);
        }
    }
    // The cell editor hands its text over once the key has been handled.
    void key(Qt::Key k) {
        QTest::keyClick(keyTarget(), k);
        QCoreApplication::processEvents();
    }
    // Gives bookmarks in the order they were picked. Compare with paintedRows, which gives the
    // highlighted row numbers sorted, so the two together show that the list and the highlight
    // agree.
    std::vector<ado::Bookmark> picked() {
        std::vector<ado::Bookmark> out;
        for (int i = 0; i < grid->selBookmarks().count(); ++i)
            out.push_back(grid->selBookmarks().item(i));
        return out;
    }
    std::vector<int> paintedRows() {
        std::vector<int> out;
        // selectedRows promises no order, hence the sort below. It reports a row only when the
        // whole row is selected, so a lone current cell does not count.
        for (const QModelIndex& i : view()->selectionModel()->selectedRows())
            out.push_back(i.row());
        std::sort(out.begin(), out.end());
        return out;
    }

    // Declared before the window so that it is destroyed after it: the recordset and grid close
    // while the database still exists.
    testsupport::GridTestDatabase db;
    testsupport::ScriptedDialogs dialogs;
    std::unique_ptr<QWidget> window;
    // Both pointers are owned by the window through Qt's parent link, and the fixture never
    // deletes them. A test may delete one itself, since a QObject leaves its parent's list when
    // destroyed.
    ui::Adodc* adodc = nullptr;
    ui::DataGrid* grid = nullptr;
};

// ---- what the grid shows ----

TEST_F(GridTest, ShowsEveryRowUnderTheFieldNames) {
    // Fatal on failure, because the checks below index columns up to 6. Valid indexes run from 0
    // to 6, and 7 must throw.
    ASSERT_EQ(grid->columnCount(), 7);
    QStringList headings;
    for (int c = 0; c < grid->columnCount(); ++c)
        headings << model()->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(headings.join(u','), u"ID,姓名,性别,单位,组码,项目码,得分"_s);
    EXPECT_EQ(grid->columns(6).caption(), u"得分"_s);
    EXPECT_EQ(column(1), "张三,李四,王五,赵六");
    EXPECT_EQ(column(6), "5,0,,3") << "numbers plainly, Null as nothing";
    EXPECT_EQ(grid->row(), 0);
    EXPECT_EQ(grid->text(), u"001"_s);
    EXPECT_EQ(grid->columns(1).text(), u"张三"_s);
    EXPECT_EQ(view()->currentIndex(), model()->index(0, 0));
    EXPECT_THROW(grid->columns(7), vb::Error);
}

TEST_F(GridTest, AnInfiniteNumberWrittenByAnotherProgramShowsAsTheOriginalShowedIt) {
    // The literal lies beyond the largest double, about 1.8e308, so it becomes infinity. Writing
    // it directly to the database bypasses the grid's own conversion of typed text.
    db.exec(u"update 运动员 set 得分 = 9e999 where 姓名 = '张三'"_s);
    db.exec(u"update 运动员 set 得分 = -9e999 where 姓名 = '李四'"_s);
    // The recordset from SetUp was filled before the updates, so the table is opened again to read
    // the new values.
    open(u"select * from 运动员"_s);
    EXPECT_FALSE(window->grab().isNull()) << "painting the cells raises nothing";
    EXPECT_EQ(column(6), "1.#INF,-1.#INF,,3");
    EXPECT_EQ(grid->columns(6).text(), u"1.#INF"_s);
}

TEST_F(GridTest, CaptionBarStandsAboveTheCellsAndRowsFitTheFont) {
    // Row positions are measured in the grid's own coordinates, not the viewport's. A caption
    // pushes the viewport down inside the grid, so the same row then has a larger top.
    EXPECT_EQ(grid->rowTopPx(0), view()->viewport()->mapTo(grid, QPoint(0, 0)).y());
    const int before = grid->rowTopPx(0);
    grid->setCaption(u"注意：该表内小组序号不能为空也不能重复！"_s);
    testsupport::settleEvents();
    EXPECT_EQ(grid->caption(), u"注意：该表内小组序号不能为空也不能重复！"_s);
    EXPECT_GT(grid->rowTopPx(0), before) << "rows start below the caption";
    EXPECT_DOUBLE_EQ(grid->rowTop(1), ui::pxToTwipsY(grid->rowTopPx(1)));

    const int rowHeight = view()->rowHeight(0);
    QFont larger = grid->font();
    larger.setPointSize(larger.pointSize() * 2);
    grid->setFont(larger);
    EXPECT_GT(view()->rowHeight(0), rowHeight) << "rows grow with the font";
}

// The field names take the height Qt's own header gives the same names in the same font, which measures
// them in bold: a line of Latin letters is lower than one that falls back to the Chinese fonts.
TEST_F(GridTest, TheFieldNamesTakeTheHeightQtsOwnHeaderGivesThem) {
    db.exec(u"create table Latin (A text, B2 text); insert into Latin values ('x', 'y')"_s);
    // The first name starts with a character outside the basic plane, stored as two UTF-16 units,
    // and the second has digits only. They exercise font fallback and plain digits in a single
    // header.
    db.exec(u"create table Rare (\"𠮷喆\" text, \"12\" real); insert into Rare values ('x', 1)"_s);
    const QString sources[] = {u"select * from 运动员"_s, u"select * from Latin"_s, u"select * from Rare"_s};
    // Collects the distinct heights over the nine pairings of source and font. Without the final
    // count, the comparisons could pass even if the names and fonts made no difference to the
    // height.
    std::set<int> heights;
    for (const QString& source : sources) {
        open(source);
        // The tests' Chinese font, and the desktop's default whose Chinese falls back to another font.
        for (const auto& [family, scale] :
             {std::pair{QApplication::font().family(), 1}, std::pair{QApplication::font().family(), 2},
              std::pair{u"Sans Serif"_s, 1}}) {
            QFont font = QApplication::font();
            font.setFamily(family);
            font.setPointSize(font.pointSize() * scale);
            grid->setFont(font);
            testsupport::settleEvents();
            // A plain Qt header that is never shown serves as the reference. It gets the same
            // model and the font the grid's header really uses, so a difference in height can only
            // come from how the grid sizes its header.
            QHeaderView qts(Qt::Horizontal);
            qts.setModel(model());
            qts.setFont(view()->horizontalHeader()->font());
            EXPECT_EQ(view()->horizontalHeader()->height(), qts.sizeHint().height())
                << source.toStdString() << " in " << family.toStdString() << " at " << scale;
            heights.insert(qts.sizeHint().height());
        }
    }
    EXPECT_GE(heights.size(), 3u) << "the names' scripts, the font and its size change the height";
}

// ---- column widths ----

TEST_F(GridTest, ColumnWidthsInTwipsHideAtZeroAndStayNarrowAboveIt) {
    QHeaderView* header = view()->horizontalHeader();
    struct Case {
        double twips;
        bool hidden;
    };
    // A twip is 1/1440 inch, so at 96 dpi 30 twips are 2 pixels and 2400 are 160. One twip is a
    // fraction of a pixel and is held at one whole pixel, because only a width of exactly 0 may
    // hide a column.
    for (const Case& c : {Case{0, true}, Case{1, false}, Case{30, false}, Case{2400, false}}) {
        grid->columns(2).setWidth(c.twips);
        EXPECT_EQ(header->isSectionHidden(2), c.hidden) << c.twips;
        // The width can't be worked out from the pixels: 1 twip is shown as one pixel, which at 96
        // dpi would read back as 15. The grid has to remember the twips it was given.
        EXPECT_DOUBLE_EQ(grid->columns(2).width(), c.twips) << "reads back what was set";
        if (!c.hidden) {
            EXPECT_EQ(header->sectionSize(2), std::max(1, ui::twipsToPxX(c.twips))) << c.twips;
        }
    }
    // Hiding by visibility differs from hiding by width 0: the width is kept, so the column comes
    // back at the 1500 twips it started with.
    grid->columns(3).setVisible(false);
    EXPECT_TRUE(header->isSectionHidden(3));
    grid->columns(3).setVisible(true);
    EXPECT_FALSE(header->isSectionHidden(3));
    EXPECT_EQ(header->sectionSize(3), ui::twipsToPxX(1500)) << "back at the width it had";

    // Column edges follow the widths to their left.
    grid->columns(0).setWidth(1500);
    // A hidden column takes no room, so column 2 starts where column 0 ends.
    grid->columns(1).setWidth(0);
    EXPECT_EQ(grid->columnLeftPx(2), grid->columnLeftPx(0) + ui::twipsToPxX(1500));
}

TEST_F(GridTest, WidthsSurviveSortsAndARebindRestoresTheDefaultWidths) {
    QHeaderView* header = view()->horizontalHeader();
    grid->columns(1).setWidth(3000);
    grid->columns(2).setWidth(0);

    rs().setSort(u"姓名 DESC"_s);
    EXPECT_DOUBLE_EQ(grid->columns(1).width(), 3000);
    EXPECT_TRUE(header->isSectionHidden(2)) << "a sort leaves the layout alone";

    grid->rebind();
    EXPECT_EQ(header->sectionSize(1), ui::twipsToPxX(1500))
        << "a rebind rebuilds the columns at the default width";
    EXPECT_FALSE(header->isSectionHidden(2)) << "rebinding shows every column again";

    grid->columns(1).setWidth(3000);
    grid->columns(2).setWidth(0);
    grid->refresh();
    EXPECT_EQ(header->sectionSize(1), ui::twipsToPxX(1500));
    EXPECT_FALSE(header->isSectionHidden(2));

    // A window that keeps its widths across rebinds asks for it.
    grid->columns(1).setWidth(3000);
    grid->columns(2).setWidth(0);
    // Keeping applies to widths, not to hiding: column 1 stays at 3000 while column 2, hidden by
    // its zero width, is shown again.
    grid->rebind(ui::DataGrid::Widths::KeepWhileSameColumns);
    EXPECT_DOUBLE_EQ(grid->columns(1).width(), 3000);
    EXPECT_FALSE(header->isSectionHidden(2));

    // Changing the source takes effect with the refresh, and the rebind then finds two fields
    // instead of seven. The columns no longer match, so the 3000 set above is not carried over to
    // the new column 1.
    adodc->setRecordSource(u"select * from 比赛进程"_s);
    adodc->refresh();
    grid->rebind(ui::DataGrid::Widths::KeepWhileSameColumns);
    EXPECT_EQ(grid->columnCount(), 2);
    EXPECT_EQ(header->sectionSize(1), ui::twipsToPxX(1500)) << "other fields start at the default width";
    EXPECT_EQ(column(1), "100米,跳高");
}

// ---- picking rows ----

TEST_F(GridTest, PickedRowsKeepTheOrderTheUserPickedThem) {
    // Bookmarks are taken by position before anything is sorted. They go on naming the same rows
    // when a sort moves them, which row numbers would not.
    const ado::Bookmark b0 = rs().viewBookmark(0), b1 = rs().viewBookmark(1), b2 = rs().viewBookmark(2),
                        b3 = rs().viewBookmark(3);
    clickCell(1, 1);
    EXPECT_EQ(grid->selBookmarks().count(), 0) << "the current cell alone selects nothing";
    EXPECT_EQ(grid->row(), 1);

    clickSelector(2);
    clickSelector(0, Qt::ControlModifier);
    clickSelector(3, Qt::ControlModifier);
    EXPECT_EQ(picked(), (std::vector<ado::Bookmark>{b2, b0, b3}));
    EXPECT_EQ(paintedRows(), (std::vector<int>{0, 2, 3}));
    EXPECT_EQ(grid->row(), 3) << "a row selector makes its row current";

    clickSelector(0, Qt::ControlModifier);
    EXPECT_EQ(picked(), (std::vector<ado::Bookmark>{b2, b3})) << "Ctrl on a picked row drops it";

    // A plain selector click starts over, dropping b2 and b3 and leaving row 1 as the anchor.
    // Shift on row 3 then covers rows 1 to 3.
    clickSelector(1);
    clickSelector(3, Qt::ShiftModifier);
    EXPECT_EQ(picked(), (std::vector<ado::Bookmark>{b1, b2, b3})) << "Shift adds the range top to bottom";

    // The order is the user's, whatever the order of the rows.
    rs().setSort(u"姓名"_s);
    testsupport::settleEvents();
    EXPECT_EQ(picked(), (std::vector<ado::Bookmark>{b1, b2, b3}));
    // Only the number of highlighted rows is checked, since the sort has moved the picked rows to
    // other positions.
    EXPECT_EQ(paintedRows().size(), 3u);

    // Removal goes by place in the list, so b1 leaves and b2, b3 remain. Adding appends b0 at the
    // end although its row was first in the table, and index 3 is then one past the last.
    grid->selBookmarks().remove(0);
    grid->selBookmarks().add(b0);
    EXPECT_EQ(picked(), (std::vector<ado::Bookmark>{b2, b3, b0}));
    EXPECT_THROW(grid->selBookmarks().item(3), vb::Error);

    grid->setCaption(u"注意：该表内小组序号不能为空也不能重复！"_s);
    testsupport::settleEvents();
    testsupport::keepScreenshot(window->grab().toImage(), u"data-grid-picked-rows.png"_s);
    clickCell(0, 2);
    EXPECT_EQ(grid->selBookmarks().count(), 0) << "a plain click on a cell drops the picked rows";

    grid->selBookmarks().add(b1);
    grid->rebind();
    EXPECT_EQ(grid->selBookmarks().count(), 0);
    EXPECT_TRUE(paintedRows().empty());
}

// ---- typing ----

TEST_F(GridTest, ATypedEditIsStoredWhenTheUserLeavesTheRow) {
    clickCell(1, 1);
    type(u"李四海"_s);
    ASSERT_NE(editor(), nullptr);
    // Return ends the cell edit, not the row edit: the text goes into the recordset's pending row,
    // which stays in progress until the current row changes.
    key(Qt::Key_Return);
    EXPECT_EQ(rs().value(u"姓名"_s).text(), u"李四海"_s);
    EXPECT_EQ(rs().editMode(), ado::EditMode::InProgress);
    EXPECT_EQ(db.rows(u"select 姓名 from 运动员 where ID = '002'"_s), "李四") << "not yet stored";

    // Leaving the row is what stores it. Down moves to row 2, and the pending name for row 1 is
    // written on the way.
    key(Qt::Key_Down);
    EXPECT_EQ(grid->row(), 2);
    EXPECT_EQ(db.rows(u"select 姓名 from 运动员 where ID = '002'"_s), "李四海");
    EXPECT_EQ(cell(1, 1), u"李四海"_s);
}

// The leading blank is part of the test: " 7.5" must still convert to 7.5. Text that is no number
// raises a message and leaves the field at the last accepted value, 7.5, not at the 5 the row was
// opened with.
TEST_F(GridTest, ATypedNumberIsConvertedAndARefusedOneKeepsTheOldValue) {
    clickCell(0, 6);
    type(u" 7.5"_s);
    key(Qt::Key_Return);
    EXPECT_EQ(rs().value(u"得分"_s).number(), 7.5);

    // The message must be announced before the key is pressed, since it comes up while the edit is
    // being handed over.
    dialogs.expectMessage(vb::Error::standardDescription(vb::err::TypeMismatch));
    type(u"七"_s);
    key(Qt::Key_Return);
    dialogs.verify();
    EXPECT_EQ(rs().value(u"得分"_s).number(), 7.5);
    EXPECT_EQ(cell(0, 6), u"7.5"_s);
}

// The editor shows a Null as empty text. Writing that back unchanged would turn Null into a value
// and mark the row as edited, so an untouched editor must write nothing.
TEST_F(GridTest, OpeningAndClosingAnEditorWithoutTypingLeavesANullAlone) {
    clickCell(2, 6);
    key(Qt::Key_F2);
    ASSERT_NE(editor(), nullptr);
    key(Qt::Key_Return);
    EXPECT_TRUE(rs().value(u"得分"_s).isNull());
    EXPECT_EQ(rs().editMode(), ado::EditMode::None);
}

TEST_F(GridTest, CodeWritesTheCurrentCellAsIfTyped) {
    clickCell(3, 2);
    grid->setText(u"男"_s);
    EXPECT_EQ(rs().value(u"性别"_s).text(), u"男"_s);
    dialogs.expectMessage(vb::Error::standardDescription(vb::err::TypeMismatch));
    // Moves the column only, so the refused text is aimed at row 3, whose score of 3 must survive.
    grid->setCol(6);
    grid->setText(u"abc"_s);
    EXPECT_EQ(rs().value(u"得分"_s).number(), 3);
}

TEST_F(GridTest, AColumnGuardCanRefuseAnEdit) {
    // The guard answers through a reference, which works because a direct connection runs the slot
    // before the signal returns. Only column 5 is refused; the edit in column 4 further down shows
    // that others still pass.
    QObject::connect(grid, &ui::DataGrid::beforeColUpdate, grid,
                     [](int col, bool& cancel) { cancel = col == 5; });
    clickCell(0, 5);
    type(u"跳远"_s);
    key(Qt::Key_Return);
    EXPECT_EQ(rs().value(u"项目码"_s).text(), u"跳高"_s);
    EXPECT_EQ(cell(0, 5), u"跳高"_s);

    clickCell(0, 4);
    type(u"丙组"_s);
    key(Qt::Key_Return);
    EXPECT_EQ(rs().value(u"组码"_s).text(), u"丙组"_s);
}

// A window may store what the user meant rather than what was typed; when that is what the cell holds
// already, nothing is edited.
TEST_F(GridTest, AColumnGuardCanPutAnotherTextInPlaceOfTheTypedOne) {
    QObject::connect(grid, &ui::DataGrid::beforeColUpdate, grid, [this](int col, bool&) {
        if (col == 1) grid->setTypedText(grid->typedText().trimmed());
    });
    clickCell(0, 1);
    type(u" 李四  "_s);
    key(Qt::Key_Return);
    EXPECT_EQ(rs().value(u"姓名"_s).text(), u"李四"_s);
    EXPECT_EQ(cell(0, 1), u"李四"_s);
    // Stores the first edit so that the row is no longer in progress. Otherwise the edit mode
    // checked below would still reflect that edit and say nothing about the second.
    rs().update();

    // Trimmed, this equals what the cell already holds, so no edit may start even though the typed
    // text differs.
    type(u"李四 "_s);
    key(Qt::Key_Return);
    EXPECT_EQ(rs().editMode(), ado::EditMode::None);
    EXPECT_EQ(cell(0, 1), u"李四"_s);
    EXPECT_TRUE(grid->typedText().isEmpty()) << "only while the guard runs";
}

TEST_F(GridTest, ALockedGridTakesNoTypingButArrowsStillMove) {
    grid->setAllowUpdate(false);
    clickCell(0, 1);
    type(u"x"_s);
    key(Qt::Key_F2);
    EXPECT_EQ(editor(), nullptr);
    EXPECT_EQ(rs().value(u"姓名"_s).text(), u"张三"_s);
    key(Qt::Key_Down);
    EXPECT_EQ(grid->row(), 1);

    // The Down key has made row 1 current, so this writes to the second athlete, whose name is
    // then read back.
    grid->setText(u"李老四"_s);
    EXPECT_EQ(rs().value(u"姓名"_s).text(), u"李老四"_s) << "code writes whatever the lock";
}

TEST_F(GridTest, KeyPressMayReplaceOrDropTypedCharacters) {
    // Records the codes as they arrive, before the handler changes them. Code 13 is Enter and 0
    // drops the key.
    std::vector<int> seen;
    QObject::connect(grid, &ui::DataGrid::keyPress, grid, [&seen](int& code) {
        seen.push_back(code);
        if (code == u'x')
            code = 13; // as a window locks its table
        else if (code == u'y')
            code = 0;
        else if (code == u'a')
            code = u'b';
    });
    clickCell(0, 1);
    type(u"x"_s);
    EXPECT_EQ(editor(), nullptr) << "Enter opens no editor";
    type(u"y"_s);
    EXPECT_EQ(editor(), nullptr);
    type(u"a"_s);
    type(u"a"_s);
    key(Qt::Key_Return);
    EXPECT_EQ(rs().value(u"姓名"_s).text(), u"bb"_s) << "in the cell editor too";
    // Return passes through the same signal, which gives the fifth entry. The first "a" opens the
    // editor and the second is typed into it, and both turn into "b".
    EXPECT_EQ(seen, (std::vector<int>{'x', 'y', 'a', 'a', 13}));
}

// ---- a row that cannot be stored ----

TEST_F(GridTest, ARowTheDatabaseRefusesKeepsTheGridOnItUntilEscDropsTheEdit) {
    open(u"select * from 比赛进程"_s);
    // The second group's number is changed from 2 to 1, which the first row already uses. The
    // recordset accepts the edit; the clash surfaces only when the row is stored.
    clickCell(1, 0);
    type(u"1"_s);
    key(Qt::Key_Return);
    EXPECT_EQ(rs().value(0).text(), u"1"_s);

    dialogs.expectMessage(testsupport::contains(u"小组序号"_s));
    // Clicking another row tries to store the pending one. The refusal shows a message and undoes
    // the move, in the grid's current row as well as in the view's current cell.
    clickCell(0, 1);
    dialogs.verify();
    EXPECT_EQ(grid->row(), 1) << "the grid stays on the row";
    EXPECT_EQ(view()->currentIndex().row(), 1);
    EXPECT_EQ(rs().editMode(), ado::EditMode::InProgress);

    // No cell editor is open at this point, so Esc drops the whole pending row edit and the 2
    // returns. After that nothing needs storing and the next click can leave the row.
    key(Qt::Key_Escape);
    EXPECT_EQ(rs().editMode(), ado::EditMode::None);
    EXPECT_EQ(cell(1, 0), u"2"_s);
    clickCell(0, 1);
    EXPECT_EQ(grid->row(), 0);
    EXPECT_EQ(db.rows(u"select 小组序号 from 比赛进程"_s), "1; 2");
}

// ---- following the recordset ----

TEST_F(GridTest, FollowsMovesSortsFiltersAndChangesMadeElsewhere) {
    clickCell(0, 1);
    rs().moveLast();
    testsupport::settleEvents();
    EXPECT_EQ(view()->currentIndex(), model()->index(3, 1)) << "a move by code moves the current cell";
    EXPECT_EQ(grid->text(), u"赵六"_s);

    // Ties on the school are settled by name: 王五 and 张三 share 一中 and come out in that order. The
    // filter that follows keeps the sort.
    rs().setSort(u"单位,姓名"_s);
    EXPECT_EQ(column(1), "李四,赵六,王五,张三") << "二中, 三中, 一中 in pinyin order";
    rs().setFilter({{u"单位"_s, u"一中"_s}});
    EXPECT_EQ(column(1), "王五,张三");

    // A change through another view of the same rows is painted at once.
    auto other = rs().clone();
    QSignalSpy repaints(model(), &QAbstractItemModel::dataChanged);
    other->moveFirst();
    other->setValue(u"姓名"_s, u"张三丰"_s);
    // Counted before the clone's update, so the pending value itself must reach the grid, with a
    // single notification.
    EXPECT_EQ(repaints.count(), 1);
    EXPECT_EQ(column(1), "王五,张三丰");
    other->update();

    rs().clearFilter();
    // The new row appears at the end straight away, before it is stored, and cancelling takes it
    // out again.
    rs().addNew();
    EXPECT_EQ(model()->rowCount(), 5);
    testsupport::settleEvents();
    EXPECT_EQ(view()->currentIndex().row(), 4);
    rs().cancelUpdate();
    EXPECT_EQ(model()->rowCount(), 4);
}

TEST_F(GridTest, BatchChangesOfAnotherWindowShowWhilePending) {
    open(u"select * from 运动员"_s, ado::LockType::BatchOptimistic);
    // The lookup clone stands in for a second window on the same rows. It changes athlete 003 and
    // then deletes it, both only pending, so cancelling the batch must bring the row back in its
    // old place with its old school.
    auto lookup = rs().clone();
    lookup->find(u"ID"_s, u"003"_s);
    lookup->setValue(u"单位"_s, u"四中"_s);
    lookup->deleteCurrent();
    EXPECT_EQ(column(3), "一中,二中,三中");
    rs().cancelBatch();
    EXPECT_EQ(column(3), "一中,二中,一中,三中");
}

TEST_F(GridTest, UnbindsWhenTheRecordsetGoes) {
    // The data control takes its recordset with it while the grid lives on. The grid must let go
    // by itself: no rows, no current row (-1) and no recordset.
    delete adodc;
    EXPECT_EQ(model()->rowCount(), 0);
    EXPECT_EQ(grid->row(), -1);
    EXPECT_EQ(grid->recordset(), nullptr);
}

// ---- the window's events ----

TEST_F(GridTest, ReportsDoubleClicksMouseReleasesAndRightClicks) {
    QSignalSpy dbl(grid, &ui::DataGrid::dblClick);
    QSignalSpy up(grid, &ui::DataGrid::mouseUp);
    QSignalSpy right(grid, &ui::DataGrid::rightClick);
    const QRect r = view()->visualRect(model()->index(2, 3));
    QTest::mouseDClick(view()->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
    EXPECT_EQ(dbl.count(), 1);
    EXPECT_EQ(grid->row(), 2);
    EXPECT_EQ(grid->col(), 3);
    EXPECT_EQ(editor(), nullptr) << "a double click is the window's";

    // The double click also involves mouse releases, so the spy is emptied to count just the
    // single click below.
    up.clear();
    QTest::mouseClick(view()->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
    ASSERT_EQ(up.count(), 1);
    // The signal reports the position in twips within the grid, so the click's point is mapped out
    // of the viewport before it is compared.
    const int y = view()->viewport()->mapTo(grid, r.center()).y();
    EXPECT_EQ(up.at(0).at(0).toInt(), 1);
    EXPECT_DOUBLE_EQ(up.at(0).at(3).toDouble(), ui::pxToTwipsY(y));

    const QRect other = view()->visualRect(model()->index(0, 1));
    QTest::mouseClick(view()->viewport(), Qt::RightButton, Qt::NoModifier, other.center());
    EXPECT_EQ(right.count(), 1);
    EXPECT_EQ(grid->row(), 2) << "a right click leaves the current row";
}

TEST_F(GridTest, ADragHeldBelowTheRowSelectorsScrollsAndPicksTheRowsOutOfSight) {
    db.addManyAthletes(40);
    adodc->refresh();
    grid->rebind();
    testsupport::settleEvents();
    const int rows = model()->rowCount();
    QHeaderView* selectors = view()->verticalHeader();
    QWidget* area = selectors->viewport();
    ASSERT_LT(view()->rowAt(area->height() - 1), rows - 1) << "the last rows start out of sight";

    const int x = selectors->width() / 2;
    QTest::mousePress(area, Qt::LeftButton, Qt::NoModifier,
                      QPoint(x, selectors->sectionViewportPosition(0) + 2));
    // One move to a point 20 pixels below the header is sent, and the mouse then stays still. The
    // further scrolling and picking must therefore come from the grid itself while events are
    // processed, not from more mouse moves.
    const QPointF below(x, area->height() + 20);
    QMouseEvent held(QEvent::MouseMove, below, area->mapToGlobal(below), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(area, &held);
    QDeadlineTimer deadline(testsupport::HangMs);
    // Ends when the last row has been picked. The deadline turns a grid that stops scrolling into
    // a failed check instead of an endless loop.
    while (grid->selBookmarks().count() < rows && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QTest::mouseRelease(area, Qt::LeftButton, Qt::NoModifier, below.toPoint());
    EXPECT_EQ(grid->selBookmarks().count(), rows);
    EXPECT_EQ(view()->rowAt(area->height() - 1), rows - 1) << "the grid scrolled to the last row";

    // Released, the grid stops scrolling and the picked rows stay.
    view()->scrollToTop();
    testsupport::settleEvents();
    EXPECT_EQ(view()->rowAt(0), 0);
    EXPECT_EQ(grid->selBookmarks().count(), rows);
}

// ---- many rows ----

TEST_F(GridTest, FiftyThousandRowsOpenInOneResetAndAWalkByCodeMovesTheGridOnce) {
    db.addManyAthletes(50000);
    // The spies are attached before the refresh and stay valid because the grid keeps one model
    // through the rebind. Refresh and rebind together may reset it only once.
    QSignalSpy inserted(model(), &QAbstractItemModel::rowsInserted);
    QSignalSpy resets(model(), &QAbstractItemModel::modelReset);
    const testsupport::ProcessorClock clock;
    adodc->refresh();
    grid->rebind();
    testsupport::settleEvents();
    view()->scrollToBottom();
    view()->verticalScrollBar()->setValue(view()->verticalScrollBar()->maximum() / 2);
    rs().moveLast();
    testsupport::settleEvents();
    window->grab();
    // Read before the checks, so the time covers opening, scrolling, the move to the last row and
    // one painting.
    const long long ms = clock.elapsedMs();
    EXPECT_EQ(model()->rowCount(), 50004);
    EXPECT_EQ(inserted.count(), 0) << "the rows arrive in one reset, not row by row";
    EXPECT_EQ(resets.count(), 1);
    EXPECT_EQ(view()->currentIndex().row(), 50003);
    // Only a runaway (a pass over every row for each row) crosses this: the open takes well under a second
    // of processor time. Its speed is the benchmark's.
    EXPECT_LT(ms, 120'000) << "took " << ms << " ms of processor time";

    // A walk by code over every row does not drag the grid along row by row: the grid follows the
    // recordset's row once the walk has ended.
    QSignalSpy moved(view()->selectionModel(), &QItemSelectionModel::currentRowChanged);
    // The loop processes no events, so the grid has no chance to follow until it ends. Afterwards
    // at most one change of the current row may be seen for 50004 moves.
    for (rs().moveFirst(); !rs().eof(); rs().moveNext()) {
    }
    testsupport::settleEvents();
    EXPECT_LE(moved.count(), 1);
}

} // namespace

KESTRUNE_GUI_TEST_MAIN()
