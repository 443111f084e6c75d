/*
 * Lays a combo box over a data grid's cell and checks when the picked text reaches the recordset.
 * Each test clicks a cell, which makes it current, then calls open(); what happens afterwards
 * depends on how the combo box loses the focus. Grid and picker work through one batch-mode
 * recordset owned by the data control, so a written value can be seen there while the database row
 * still holds the old one.
 */
#include "platform/ui/GridPicker.h"
#include "platform/ui/Adodc.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DataGrid.h"
#include "support/GridTestDatabase.h"
#include "support/GuiTestMain.h"
#include "support/ScriptedDialogs.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The entries window's arrangement: a batch data control, its grid, a sex picker and a text box.
class GridPickerTest : public ::testing::Test {
protected:
    void SetUp() override {
        window.resize(1000, 500);
        adodc = new ui::Adodc(ado::LockType::BatchOptimistic, &window);
        adodc->setConnectionString(db.path());
        adodc->setRecordSource(u"select * from 运动员"_s);
        adodc->refresh();
        grid = new ui::DataGrid(&window);
        grid->setGeometry(40, 60, 900, 400);
        grid->setDataSource(adodc);
        grid->rebind();
        combo = new ui::ComboBox(ui::ComboBox::DropDownCombo, &window);
        combo->addItems({u"男"_s, u"女"_s});
        combo->hide();
        elsewhere = new QLineEdit(&window);
        elsewhere->setGeometry(10, 470, 100, 20);
        picker = new ui::GridPicker(grid, combo);
        window.show();
        // Qt gives a widget the keyboard focus only inside the active window, so the tests about
        // gaining and losing focus need this wait to succeed first.
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    void clickCell(int row, int col) {
        QTableView* v = grid->view();
        QTest::mouseClick(v->viewport(), Qt::LeftButton, Qt::NoModifier,
                          v->visualRect(v->model()->index(row, col)).center());
    }
    ado::Recordset& rs() { return adodc->recordset(); }

    testsupport::GridTestDatabase db;
    testsupport::ScriptedDialogs dialogs;
    QWidget window;
    ui::Adodc* adodc = nullptr;
    ui::DataGrid* grid = nullptr;
    ui::ComboBox* combo = nullptr;
    QLineEdit* elsewhere = nullptr;
    ui::GridPicker* picker = nullptr;
};

TEST_F(GridPickerTest, OpensOverTheCurrentCellWithItsText) {
    // Column 0 is resized before the click, so the place expected for column 2 has to come from
    // the present column widths.
    grid->columns(0).setWidth(900);
    clickCell(2, 2);
    picker->open();
    EXPECT_TRUE(picker->isOpen());
    // Grid and combo box are both children of the window, so the grid's own offset (40, 60) is
    // added to the cell's place inside it.
    EXPECT_EQ(combo->x(), grid->x() + grid->columnLeftPx(2));
    EXPECT_EQ(combo->y(), grid->y() + grid->rowTopPx(2)) << "the grid's own top is added";
    EXPECT_EQ(combo->width(), grid->view()->columnWidth(2));
    EXPECT_EQ(combo->text(), u"女"_s);
    EXPECT_TRUE(combo->hasFocus());
}

TEST_F(GridPickerTest, LosingTheFocusWritesIntoTheCellItOpenedOnAndHides) {
    clickCell(1, 2);
    picker->open();
    combo->setText(u"女"_s);
    // Code moves the shared recordset meanwhile; the picker still writes where it opened.
    rs().moveFirst();
    elsewhere->setFocus(Qt::TabFocusReason);
    EXPECT_FALSE(picker->isOpen());
    EXPECT_EQ(rs().viewValue(1, 2).text(), u"女"_s);
    EXPECT_EQ(rs().viewValue(0, 2).text(), u"男"_s);
    EXPECT_TRUE(rs().hasPendingChanges()) << "pending in the batch until it is updated";
    // A separate query reads the stored row, which keeps its old value because nothing has updated
    // the batch yet.
    EXPECT_EQ(db.rows(u"select 性别 from 运动员 where ID = '002'"_s), "男");
}

TEST_F(GridPickerTest, AMenuTakingTheFocusNeitherWritesNorHides) {
    clickCell(0, 2);
    picker->open();
    combo->setText(u"女"_s);
    // The event is sent straight to the combo box, with the popup reason as the only sign that a
    // menu took the focus.
    QFocusEvent menuOpens(QEvent::FocusOut, Qt::PopupFocusReason);
    QCoreApplication::sendEvent(combo, &menuOpens);
    EXPECT_TRUE(picker->isOpen());
    EXPECT_EQ(rs().viewValue(0, 2).text(), u"男"_s);
}

} // namespace
