/*
 * Exercises the data control against a small test database: opening a statement, binding a grid,
 * moving through the rows and closing with the window. A connection string and a record source are
 * set first, and refresh then opens them into the recordset object the control already has, so
 * grids bound to it stay bound. The later tests put the control into windows whose Form_Load does
 * the opening. They check what unloading does to an edited row, and to a recordset that two
 * windows share.
 */
#include "platform/ui/Adodc.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Form.h"
#include "platform/ui/TableBinding.h"
#include "platform/vb/Error.h"
#include "support/GridTestDatabase.h"
#include "support/GuiTestMain.h"
#include "support/ScriptedDialogs.h"

#include <QAbstractItemModel>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include "support/VbErrors.h"
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class AdodcTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture, and with it a new database object, for each test. The tests
    // count on the four rows of 运动员.
    testsupport::GridTestDatabase db;
    testsupport::ScriptedDialogs dialogs;
};

using testsupport::errorOf;

TEST_F(AdodcTest, OpensOnAPathOrTheProgramsConnectionString) {
    for (const QString& connection :
         {db.path(), u"Provider=Microsoft.Jet.OLEDB.4.0;Data Source="_s + db.path()}) {
        ui::Adodc adodc;
        adodc.setConnectionString(connection);
        adodc.setRecordSource(u"select * from 运动员"_s);
        adodc.refresh();
        EXPECT_EQ(adodc.recordset().recordCount(), 4) << connection.toStdString();
        EXPECT_EQ(adodc.recordset().lockType(), ado::LockType::Optimistic);
    }
}

TEST_F(AdodcTest, AMissingFileOrABadStatementLeavesTheRecordsetAsItWas) {
    ui::Adodc adodc;
    adodc.setConnectionString(db.path());
    adodc.setRecordSource(u"select * from 运动员"_s);
    adodc.refresh();
    // View rows count from 0, so the last of four is row 3. It marks the place that neither failed
    // refresh below may move.
    adodc.recordset().moveLast();

    adodc.setRecordSource(u"select * from 没有这个表"_s);
    EXPECT_EQ(errorOf([&] { adodc.refresh(); }), vb::err::Database);
    adodc.setConnectionString(db.path() + u".missing"_s);
    // The statement is valid again, so this time the missing file alone causes the error.
    adodc.setRecordSource(u"select * from 运动员"_s);
    EXPECT_EQ(errorOf([&] { adodc.refresh(); }), vb::err::Database);
    EXPECT_EQ(adodc.recordset().recordCount(), 4);
    EXPECT_EQ(adodc.recordset().currentViewRow(), 3);
}

// A window's table grid: the whole table on the window's connection, the grid on the control's recordset.
TEST_F(AdodcTest, ATableGridShowsTheWholeTableOrStopsTheHandler) {
    struct Case {
        const char* what;
        QString table;
        int error;
        int rows;
    };
    const Case cases[] = {
        {"a table opens with every row", u"运动员"_s, 0, 4},
        {"a missing table stops the handler", u"没有这个表"_s, vb::err::Database, 0},
    };
    for (const Case& c : cases) {
        ui::Adodc adodc;
        ui::DataGrid grid;
        // The statement is expected in the control even when opening fails, while the grid must
        // then have no recordset and show no rows.
        EXPECT_EQ(errorOf([&] { ui::bindTable(adodc, grid, db.path(), c.table); }), c.error) << c.what;
        EXPECT_EQ(adodc.recordSource(), u"select * from "_s + c.table) << c.what;
        EXPECT_EQ(grid.recordset(), c.error ? nullptr : &adodc.recordset()) << c.what;
        EXPECT_EQ(adodc.recordset().recordCount(), c.rows) << c.what;
        EXPECT_EQ(grid.view()->model()->rowCount(), c.rows) << c.what;
    }
}

TEST_F(AdodcTest, ANewStatementStaysAndOpensAFreshRecordsetInTheSameObject) {
    // With batch locking an edit stays pending in the recordset, which gives the refresh further
    // down something to drop.
    ui::Adodc adodc(ado::LockType::BatchOptimistic, nullptr);
    adodc.setConnectionString(db.path());
    adodc.setRecordSource(u"select * from 运动员"_s);
    adodc.refresh();
    // The grid is bound to this object, so a refresh has to reopen it in place; a new object would
    // leave the grid on the old one.
    ado::Recordset* shared = &adodc.recordset();
    ui::DataGrid grid;
    grid.setDataSource(&adodc);

    // Sort, filter and a pending edit are all set before the refresh, so that the checks below can
    // tell that it clears each of them.
    adodc.recordset().setSort(u"姓名"_s);
    adodc.recordset().setFilter({{u"单位"_s, u"一中"_s}});
    adodc.recordset().setValue(u"姓名"_s, u"改名"_s);

    adodc.setRecordSource(u"select * from 运动员 where 得分 = '0'"_s);
    adodc.refresh();
    EXPECT_EQ(&adodc.recordset(), shared);
    EXPECT_EQ(adodc.recordSource(), u"select * from 运动员 where 得分 = '0'"_s);
    EXPECT_EQ(adodc.recordset().recordCount(), 1);
    EXPECT_TRUE(adodc.recordset().sort().isEmpty());
    EXPECT_TRUE(adodc.recordset().filter().empty());
    EXPECT_FALSE(adodc.recordset().hasPendingChanges()) << "a refresh drops the pending batch";
    EXPECT_EQ(grid.view()->model()->rowCount(), 1);
    // The grid is read through its model to show that it follows the reopened recordset without
    // being bound again.
    EXPECT_EQ(grid.view()->model()->index(0, 1).data().toString(), u"李四"_s);

    adodc.refresh();
    EXPECT_EQ(adodc.recordset().recordCount(), 1) << "the statement stays for the next refresh";
}

TEST_F(AdodcTest, TheNavigationBarShowsOnlyWhereAWindowShowsItAndStopsAtTheEnds) {
    QWidget window;
    auto* adodc = new ui::Adodc(&window);
    adodc->setGeometry(0, 0, 400, 24);
    adodc->setConnectionString(db.path());
    adodc->setRecordSource(u"select * from 运动员"_s);
    adodc->refresh();
    adodc->setCaption(u"赛次表"_s);
    window.show();
    EXPECT_FALSE(adodc->isVisible());
    adodc->show();
    EXPECT_TRUE(adodc->isVisible());
    EXPECT_EQ(adodc->caption(), u"赛次表"_s);

    // Finds a button by its object name, clicks it and returns the view row reached, counted from
    // 0.
    auto press = [&](const char* name) {
        QTest::mouseClick(adodc->findChild<QToolButton*>(QString::fromLatin1(name)), Qt::LeftButton);
        return adodc->recordset().currentViewRow();
    };
    EXPECT_EQ(press("previous"), 0);
    EXPECT_EQ(press("next"), 1);
    EXPECT_EQ(press("last"), 3);
    EXPECT_EQ(press("next"), 3);
    // Next on the last row must not step past it: the row stays 3, eof stays false, and previous
    // then leads to 2.
    EXPECT_FALSE(adodc->recordset().eof());
    EXPECT_EQ(press("previous"), 2);
    EXPECT_EQ(press("first"), 0);
}

// ui::form builds the window without arguments, so Form_Load takes the path from here. It has to
// be set before the window is asked for.
QString g_databasePath;

// A window with a data control, as the set-up windows have.
class FrmWithData : public ui::Form {
public:
    FrmWithData() { Adodc1 = add<ui::Adodc>(u"Adodc1"_s, {0, 0, 3000, 330}); }
    ui::Adodc* Adodc1;

protected:
    void Form_Load() override {
        Adodc1->setConnectionString(g_databasePath);
        Adodc1->setRecordSource(u"select * from 运动员"_s);
        Adodc1->refresh();
    }
};

TEST_F(AdodcTest, UnloadingTheWindowStoresTheEditedRowAndLetsTheRecordsetGo) {
    g_databasePath = db.path();
    // Form_Load has run by the time the window is returned, which is why the four rows can be
    // counted at once.
    FrmWithData& window = ui::form<FrmWithData>();
    ado::Recordset& rs = window.Adodc1->recordset();
    EXPECT_EQ(rs.recordCount(), 4);
    // Nothing saves this edit explicitly; the unload has to write it to the database.
    rs.setValue(u"姓名"_s, u"张三丰"_s);
    window.unload();
    // The recordset is reached through the window's control, so it is looked at before events
    // settle and the window is gone.
    EXPECT_FALSE(rs.isOpen());
    EXPECT_EQ(db.rows(u"select 姓名 from 运动员 where ID = '001'"_s), "张三丰");
    testsupport::settleEvents();
    EXPECT_FALSE(ui::isLoaded<FrmWithData>());
}

// Two windows showing one table the meet keeps for the run: its home, and one that only shows it.
ado::SharedRecordset* g_table = nullptr;

// The parameter decides whether unloading closes the shared recordset. Each value makes a type of
// its own, so ui::form can hold the home and the viewer as two separate windows.
template <ui::Adodc::OnUnload onUnload> class FrmSharing : public ui::Form {
public:
    FrmSharing() {
        Adodc1 = add<ui::Adodc>(u"Adodc1"_s, {0, 0, 3000, 330});
        DataGrid1 = add<ui::DataGrid>(u"DataGrid1"_s, {0, 400, 3000, 3000});
    }
    ui::Adodc* Adodc1;
    ui::DataGrid* DataGrid1;

protected:
    void Form_Load() override { ui::bindTable(*Adodc1, *DataGrid1, *g_table, onUnload); }
};
using FrmTableHome = FrmSharing<ui::Adodc::OnUnload::Close>;
using FrmTableViewer = FrmSharing<ui::Adodc::OnUnload::Keep>;

TEST_F(AdodcTest, ControlsSharingATableShowOneRecordsetAndOnlyItsHomeClosesIt) {
    ado::SharedRecordset table(db.path(), u"select * from 运动员"_s, ado::LockType::BatchOptimistic);
    // Both windows read this pointer in Form_Load, so it is set before either is created.
    g_table = &table;
    FrmTableHome& home = ui::form<FrmTableHome>();
    FrmTableViewer& viewer = ui::form<FrmTableViewer>();
    ASSERT_EQ(&home.Adodc1->recordset(), &viewer.Adodc1->recordset());
    EXPECT_EQ(viewer.DataGrid1->view()->model()->rowCount(), 4);

    home.Adodc1->recordset().setValue(u"姓名"_s, u"改名"_s);
    viewer.Adodc1->setRecordSource(u"select * from 运动员 where 得分 = '0'"_s);
    EXPECT_EQ(home.Adodc1->recordSource(), viewer.Adodc1->recordSource()) << "one record source for all";

    viewer.unload();
    EXPECT_TRUE(table.recordset().isOpen()) << "a window that only shows the table leaves it open";
    EXPECT_TRUE(table.recordset().hasPendingChanges()) << "and the pending edits with it";
    home.Adodc1->refresh();
    // The statement set through the viewer selects the one row with 得分 '0', so the home's grid
    // drops from 4 rows to 1.
    EXPECT_EQ(home.DataGrid1->view()->model()->rowCount(), 1) << "the record source set by the other stays";
    home.unload();
    EXPECT_FALSE(table.recordset().isOpen()) << "the table's home closes it with its window";
    // The recordset was closed just above; opened() opens it again with the same statement, hence
    // 1 row and not 4.
    EXPECT_EQ(table.opened().recordCount(), 1) << "the next user opens it afresh";
    // Lets the unloaded windows go while table, a local of this test, still exists.
    testsupport::settleEvents();
    g_table = nullptr;
}

} // namespace
