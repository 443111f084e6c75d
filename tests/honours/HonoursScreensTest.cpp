// The honours' windows with a meet's worth of data: what their pictures must show, the pictures kept for
// people to look at.

#include "HonoursFixture.h"
#include "honours/FrmGG.h"
#include "honours/FrmPJL.h"
#include "honours/FrmZF.h"
#include "honours/FrmggX.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Geometry.h"
#include "support/GuiTestMain.h"
#include "support/MeetBuilder.h"
#include "support/Screenshots.h"
#include "support/WindowLooks.h"

#include <QPainter>
#include <QPushButton>

#include <gtest/gtest.h>

namespace honourstest {
namespace {

class HonoursScreens : public testsupport::ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        const testsupport::MeetBuilder meet(
            {.entries = 900, .units = 12, .events = 14, .groups = 3, .seed = 5});
        meet.write(m_folder.mainDatabase());
        // The meet lists read the builder's units, groups and events, and a combined event besides.
        sql(u"insert into 项目 (项目码) values ('五项')"_s);
        // What the scoring would have committed.
        sql(u"update 运动员 set 最后成绩 = 10 + (rowid % 37) / 10.0, 总分 = (rowid % 9) + (rowid % 2) * 0.5, "
            u"奖牌 = case rowid % 7 when 0 then '金牌' when 1 then '银牌' when 2 then '铜牌' end, "
            u"记录 = case when rowid % 41 = 0 then '破' end"_s);
        sql(u"insert into 历史记录 (项目码, 组码, 记录) select distinct 项目码, 组码, '12.5' from 运动员"_s);
    }
};

// Whether a column of the grid stands whole within the cells the grid shows, across.
bool inSight(const ui::FlexGrid& grid, int col) {
    const QRect cell = grid.visualRect(grid.model()->index(grid.fixedRows(), col));
    const QRect shown = grid.viewport()->rect();
    return cell.width() > 0 && cell.left() >= shown.left() && cell.right() <= shown.right();
}

// Fifteen events put the totals and the places past the right edge of both windows: the ranks stood out of
// sight until the teacher scrolled.
TEST_F(HonoursScreens, TheTotalsAndThePlacesStandInSightAtTheWindowsOpeningSize) {
    FrmZF& totals = ui::form<FrmZF>();
    totals.show();
    totals.CmdZF->click();
    totals.CmdZfXu->click();
    testsupport::settleEvents();
    const ui::FlexGrid& zf = *totals.MSgdZF;
    ASSERT_EQ(zf.textMatrix(0, zf.cols() - 1), u"名次"_s);
    EXPECT_TRUE(inSight(zf, zf.cols() - 1)) << "名次";
    EXPECT_TRUE(inSight(zf, zf.cols() - 2)) << "总计";

    FrmPJL& medals = ui::form<FrmPJL>();
    medals.show();
    medals.Cmdtj->click();
    testsupport::settleEvents();
    const ui::FlexGrid& jp = *medals.MSGdJP;
    ASSERT_EQ(jp.textMatrix(0, jp.cols() - 2), u"总计"_s);
    EXPECT_TRUE(inSight(jp, jp.cols() - 2)) << "总计";
    EXPECT_TRUE(inSight(jp, jp.cols() - 1)) << "the last column";
}

TEST_F(HonoursScreens, TheRecordsAndMedalsWindowWithBothGridsFilled) {
    FrmPJL& w = ui::form<FrmPJL>();
    w.show();
    w.CmdJL->click();
    w.Cmdtj->click();
    w.MSGdPJL->setRow(1);
    w.MSGdPJL->setCol(0);
    w.MSGdPJL->setRowSel(4);
    w.MSGdPJL->setColSel(5);
    w.Command1->click();
    EXPECT_GT(w.MSGdJP->rows(), 30);
    testsupport::settleEvents();
    EXPECT_EQ(testsupport::keepLookedOverPicture(w, u"FrmPJL"_s, u"frmpjl.png"_s), QStringList());
}

TEST_F(HonoursScreens, TheTeamTotalsCompiledForTwelveUnitsThreeGroupsAndFifteenEvents) {
    FrmZF& w = ui::form<FrmZF>();
    w.show();
    w.CmdZF->click();
    w.CmdZfXu->click();
    EXPECT_EQ(w.MSgdZF->rows(), 37);
    EXPECT_EQ(w.MSgdZF->cols(), 20);
    testsupport::settleEvents();
    EXPECT_EQ(testsupport::keepLookedOverPicture(w, u"FrmZF"_s, u"frmzf.png"_s), QStringList());
}

// The windows as the screen shows them, each at its place, the later ones over the earlier.
QImage asTheScreenShows(std::initializer_list<QWidget*> windows) {
    QRect all;
    for (QWidget* w : windows)
        all |= w->frameGeometry();
    QImage picture(all.size(), QImage::Format_ARGB32);
    picture.fill(Qt::darkGray);
    QPainter p(&picture);
    for (QWidget* w : windows)
        p.drawImage(w->geometry().topLeft() - all.topLeft(), w->grab().toImage());
    p.end();
    return picture;
}

// What a user sees at once on the display: every text whole, no control over another or cut at an edge,
// the announced heat's rows in its grid.
void expectShownWhole(const ui::Form& window, const char* state) {
    EXPECT_EQ(testsupport::clippedTexts(window), QStringList()) << state << ": texts cut off";
    EXPECT_EQ(testsupport::overlaps(window, u"FrmggX"_s), QStringList())
        << state << ": controls over each other";
    EXPECT_EQ(testsupport::cutAtTheEdge(window, u"FrmggX"_s), QStringList()) << state << ": controls cut off";
    EXPECT_EQ(testsupport::gridsWithoutRows(window), QStringList()) << state << ": grids without rows";
}

TEST_F(HonoursScreens, TheDisplayShowsTheHeatWholeAtItsInitialSizeAndWhenMadeTall) {
    FrmGG& panel = ui::form<FrmGG>();
    panel.show();
    panel.CmbxiaozuHao->setListIndex(0);
    panel.Command1->click();
    FrmggX& x = *ui::loadedForm<FrmggX>();
    testsupport::settleEvents();
    expectShownWhole(x, "initial size");
    testsupport::keepScreenshot(x.grab().toImage(), u"frmggx-initial.png"_s);
    testsupport::keepScreenshot(asTheScreenShows({&x, &panel}), u"frmggx-initial-with-panel.png"_s);

    x.move(x.pos().x(), 0);
    x.setOuterSize(14000, static_cast<int>(ui::screenHeight() * 0.9));
    testsupport::settleEvents();
    expectShownWhole(x, "tall");
    testsupport::keepScreenshot(asTheScreenShows({&x, &panel}), u"frmggx-tall.png"_s);
}

} // namespace
} // namespace honourstest
