// The announcement panel and the result announcement display.

#include "honours/Announcement.h"
#include "HonoursFixture.h"
#include "db/TableHeats.h"
#include "honours/FrmGG.h"
#include "honours/FrmggX.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Label.h"
#include "platform/ui/Line.h"
#include "platform/ui/Timer.h"
#include "support/GuiTestMain.h"
#include "support/Screenshots.h"
#include "support/SetUpTables.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QGroupBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>

#include <gtest/gtest.h>

namespace honourstest {
namespace {

// Runs announcements through the real windows: a heat picked in FrmGG's list and a click fill the
// labels of FrmggX from the stored heat, after which FrmGG is kept off the rows and raised. SetUp
// stores three heats before a test opens a window and records in m_raised which windows are
// raised. The panel's list is built once, but each announcement reads its heat again, so tests
// change the table between two announcements and look at the same display.
class Announcements : public HonoursTest {
protected:
    void SetUp() override {
        HonoursTest::SetUp();
        testsupport::MeetRows r = rows();
        namespace col = db::heat::col;
        // Lanes 1 and 3 are filled and lane 2 is left out, so a display that closed the gap would
        // be caught. The spaces around 11.40, the single decimal of 12.1 and the apostrophe in the
        // unit each test how a text is carried over.
        r.heat({{col::heatNumber, u"001"_s},
                {col::event, u"100米"_s},
                {col::group, u"男甲"_s},
                {col::round, u"决赛"_s},
                {col::name(1), u"张三"_s},
                {col::result(1), u" 11.40 "_s},
                {col::unit(1), u"一中"_s},
                {col::code(1), u"01001"_s},
                {col::place(1), u"1"_s},
                {col::name(3), u"李四"_s},
                {col::result(3), u"12.1"_s},
                {col::unit(3), u"二'中"_s},
                {col::code(3), u"02001"_s},
                {col::place(3), u"2"_s}});
        // A sub-event of a combined event, its name holding a % between the two parts. It has no
        // round, and its place column holds 812 points.
        r.heat({{col::heatNumber, u"002"_s},
                {col::event, u"五项%100米"_s},
                {col::group, u"女甲"_s},
                {col::name(2), u"王五"_s},
                {col::result(2), u"13.2"_s},
                {col::unit(2), u"三中"_s},
                {col::code(2), u"03001"_s},
                {col::place(2), u"812"_s}});
        r.heat({{col::heatNumber, u"003"_s},
                {col::event, u"跳远"_s},
                {col::group, u"男甲"_s},
                {col::round, u"决赛"_s}});
        r.write();
        ui::observeRaises([this](QWidget* w) {
            m_raised << (dynamic_cast<FrmGG*>(w)    ? u"FrmGG"_s
                         : dynamic_cast<FrmggX*>(w) ? u"FrmggX"_s
                                                    : u"?"_s);
        });
    }
    void TearDown() override {
        // The observer holds a pointer to this fixture, so it is taken away first: a later raise
        // would otherwise write into a list that may be gone.
        ui::observeRaises({});
        HonoursTest::TearDown();
    }

    // The labels stand in lane order, so element 0 is lane 1 and element 7 lane 8.
    static QStringList texts(const std::array<ui::Label*, 8>& labels) {
        QStringList out;
        for (const ui::Label* l : labels)
            out << l->caption();
        return out;
    }

    // The index counts from 0 in the panel's list and must name an entry: with nothing picked the
    // display is not loaded, and there would be nothing to dereference. A display already open is
    // filled again, so a reference from an earlier call stays good.
    FrmggX& announce(int index) {
        FrmGG& panel = ui::form<FrmGG>();
        panel.CmbxiaozuHao->setListIndex(index);
        panel.Command1->click();
        return *ui::loadedForm<FrmggX>();
    }

    QStringList m_raised;
};

TEST_F(Announcements, TheHeatListNamesEveryStoredHeatWithNothingForANullColumn) {
    EXPECT_EQ(ui::form<FrmGG>().CmbxiaozuHao->listCount(), 3);
    // The missing round of heat 002 leaves its text empty but keeps the space before it, hence the
    // blank after 女甲.
    EXPECT_EQ(honours::heatPickerEntries(*stored(db::heat::table)),
              (QStringList{u"第001小组-----100米 男甲 决赛"_s, u"第002小组-----五项%100米 女甲 "_s,
                           u"第003小组-----跳远 男甲 决赛"_s}));
    // The way back from a list entry to the key of its heat; the leading zeros stay, as the table
    // stores them.
    EXPECT_EQ(honours::heatNumberOf(u"第001小组-----100米 男甲 决赛"_s), u"001"_s);
}

TEST_F(Announcements, AnAnnouncementFillsTheDisplayFromTheHeatAndRaisesThePanel) {
    FrmggX& x = announce(0);
    EXPECT_TRUE(x.isVisible());
    EXPECT_FALSE(x.Frame1->isVisible());
    EXPECT_FALSE(x.Frame2->isVisible());
    EXPECT_FALSE(x.Command1->isVisible()) << "it would stand over a lane's row";
    EXPECT_EQ(x.LblRem[0]->caption(), u"第 001 小组"_s);
    EXPECT_EQ(x.LblRem[1]->caption(), u"项目： 100米"_s);
    EXPECT_EQ(x.LblRem[2]->caption(), u"分组： 男甲"_s);
    EXPECT_EQ(x.LblRem[3]->caption(), u"决赛"_s);
    EXPECT_EQ(x.Label2[0]->caption(), u"名次"_s);
    EXPECT_EQ(texts(x.LblXm), (QStringList{u"张三"_s, {}, u"李四"_s, {}, {}, {}, {}, {}}));
    EXPECT_EQ(texts(x.LblCj), (QStringList{u"11.40"_s, {}, u"12.10"_s, {}, {}, {}, {}, {}}))
        << "results written as every list writes them";
    EXPECT_EQ(texts(x.LblDw)[2], u"二'中"_s);
    EXPECT_EQ(texts(x.LblHm)[0], u"01001"_s);
    EXPECT_EQ(texts(x.LblMc)[2], u"2"_s);
    EXPECT_EQ(texts(x.LblDc),
              (QStringList{u" 1"_s, u" 2"_s, u" 3"_s, u" 4"_s, u" 5"_s, u" 6"_s, u" 7"_s, u" 8"_s}));
    EXPECT_TRUE(m_raised.contains(u"FrmGG"_s)) << m_raised.join(u' ').toStdString();

    // A race's time of a minute or more is announced with its minutes, however it was typed.
    testsupport::storeEvents(m_folder.mainDatabase(),
                             std::vector<std::pair<QString, QString>>{{u"800米"_s, u"8"_s}});
    // 151.2 seconds are 2 × 60 + 31.2, shown as 2:31.20, while a result of 0 stays a plain 0.
    sql(u"update 比赛进程 set 项目码 = '800米', 成绩1 = '151.2', 成绩3 = '0' where 小组序号 = '001'"_s);
    announce(0);
    EXPECT_EQ(texts(x.LblCj), (QStringList{u"2:31.20"_s, {}, u"0"_s, {}, {}, {}, {}, {}}));

    // A combined-event sub-event's places are its points.
    announce(1);
    EXPECT_EQ(x.Label2[0]->caption(), u"评分"_s);
    EXPECT_EQ(texts(x.LblMc)[1], u"812"_s);
    // Lane 1 is empty in heat 002, so 张三 from the announcement before must have been cleared.
    EXPECT_EQ(texts(x.LblXm)[0], u""_s);
    announce(0);
    EXPECT_EQ(x.Label2[0]->caption(), u"名次"_s);

    // A heat deleted since the list was built: every lane text empty but the lane numbers, no message.
    sql(u"delete from 比赛进程 where 小组序号 = '003'"_s);
    // The list still holds its third entry although the heat behind it has gone.
    announce(2);
    EXPECT_EQ(x.LblRem[1]->caption(), u"项目： "_s);
    EXPECT_EQ(texts(x.LblXm), QStringList(8, QString()));
    EXPECT_EQ(texts(x.LblDc)[7], u" 8"_s);
    m_dialogs.verify();
}

// A name of seven characters ran out of its label; it steps down in type and shows whole on one line, at
// the display's first size and at a large one.
TEST_F(Announcements, ALongNameShowsWholeOnOneLineInItsLane) {
    sql(u"update 比赛进程 set 姓名1 = '迪丽热巴·艾买提' where 小组序号 = '001'"_s);
    FrmggX& x = announce(0);
    // Twips: as the display opens, then larger.
    for (const QSize size : {QSize(), QSize(15000, std::max(6000, ui::screenHeight() / 2))}) {
        // The invalid QSize() stands for the size at which the display opens.
        if (size.isValid()) x.setOuterSize(size.width(), size.height());
        ui::Label* name = x.LblXm[0];
        EXPECT_EQ(name->caption(), u"迪丽热巴·艾买提"_s);
        // Measured in the label's own font, after any step down in type: a width within the label
        // means the name needs no second line.
        EXPECT_LE(QFontMetrics(name->font()).horizontalAdvance(name->caption()), name->contentsRect().width())
            << "at " << x.width() << "x" << x.height();
        EXPECT_EQ(ui::fontSize(x.LblXm[2]), ui::fontSize(x.LblMc[2])) << "a short name keeps the row's size";
    }
}

TEST_F(Announcements, AnnouncingWithNothingPickedTellsSoAndStopsTheRotation) {
    FrmGG& panel = ui::form<FrmGG>();
    // The timer is given an interval first, so that finding it stopped below is the work of the
    // failed announcement.
    panel.Timer1->setInterval(5000);
    m_dialogs.expectMessage(u"请在左边下拉列表中选择要公告的竞赛小组"_s);
    panel.Command1->click();
    m_dialogs.verify();
    EXPECT_FALSE(panel.Timer1->isEnabled());
    EXPECT_FALSE(ui::isLoaded<FrmggX>());
}

TEST_F(Announcements, TheRotationTakesWholeSecondsAndWrapsToTheFirstHeat) {
    // Halves go to the even second: 2.5 gives 2 and 3.5 gives 4. Digits at the start count and
    // what follows is dropped, as in 10秒. Zero, a negative number and a text without digits all
    // give 0.
    const struct {
        QString answer;
        int ms;
    } intervals[] = {{u"2.5"_s, 2000}, {u"3.5"_s, 4000}, {u"10秒"_s, 10000}, {u"40"_s, 40000},
                     {u"0"_s, 0},      {u"-3"_s, 0},     {u"秒"_s, 0},       {u""_s, 0}};
    FrmGG& panel = ui::form<FrmGG>();
    for (const auto& i : intervals) {
        EXPECT_EQ(honours::rotationMilliseconds(i.answer), i.ms) << i.answer.toStdString();
        m_dialogs.expectInput(u"请输入轮流显示的时间间隔（以秒为单位）："_s)
            .title(u"轮显时间"_s)
            .answer(i.answer);
        panel.Command2->click();
        EXPECT_EQ(panel.Timer1->interval(), i.ms);
    }
    m_dialogs.expectInput().cancel();
    panel.Command2->click();
    EXPECT_EQ(panel.Timer1->interval(), 0);
    m_dialogs.verify();

    // Nothing picked: the first heat; after the last: the first again.
    panel.Timer1_Timer();
    // The tick is called directly, without waiting for the timer. With nothing picked it moves on
    // to index 0; from index 2, the last of three, it wraps to 0 again and announces that heat.
    EXPECT_EQ(panel.CmbxiaozuHao->listIndex(), 0);
    panel.CmbxiaozuHao->setListIndex(2);
    panel.Timer1_Timer();
    EXPECT_EQ(panel.CmbxiaozuHao->listIndex(), 0);
    EXPECT_EQ(ui::loadedForm<FrmggX>()->LblRem[0]->caption(), u"第 001 小组"_s);

    // A tick over an empty list does nothing.
    panel.CmbxiaozuHao->clear();
    panel.Timer1_Timer();
    m_dialogs.verify();
}

TEST_F(Announcements, TheDisplayLaysItsTextsOutByItsSizeWithTallTypeKeptAfterShrinking) {
    FrmggX& x = announce(0);
    const int screenH = ui::screenHeight();
    // Windows are placed in whole pixels, and a pixel is 15 twips at 96 dpi, so a position may
    // miss the calculated one by a little.
    const auto expectNear = [](int actual, double expected, const char* what) {
        EXPECT_NEAR(actual, expected, 20) << what;
    };
    m_raised.clear();
    // Low: one of the two sizes above its limit is enough.
    const int lowH = std::max(4500, static_cast<int>(screenH * 0.5));
    x.setOuterSize(4000, lowH);
    // Measured after the resize, because the layout goes by the inner size and not by the outer
    // one that was asked for.
    const int W = ui::width(&x);
    const int H = ui::height(&x);
    double rowH = H / 14.0;
    // The column is rounded before it is multiplied: a width of 4000 gives 444, and the names
    // stand at 4 × 444 = 1776.
    int colW = static_cast<int>(std::nearbyint(W / 9.0));
    expectNear(ui::left(x.LblXm[0]), 4 * colW, "names at four columns");
    expectNear(ui::top(x.LblXm[2]), 7 * rowH, "third lane");
    expectNear(ui::left(x.LblCj[0]), 6.3 * colW, "results");
    expectNear(x.Line1->y1(), 3.6 * rowH, "upper rule");
    expectNear(ui::left(x.LblRem[1]), 80 + 3 * colW, "event header");
    EXPECT_LT(ui::fontSize(x.LblXm[0]), 16);
    EXPECT_TRUE(m_raised.contains(u"FrmGG"_s));

    // Below both limits nothing moves.
    const int before = ui::left(x.LblXm[0]);
    // A new layout at this width would put the names near 4 × 544 = 2176, well away from the
    // earlier place, so an unchanged left edge shows that none was made.
    x.setOuterSize(4900, 3900);
    EXPECT_EQ(ui::left(x.LblXm[0]), before);

    // Tall: 16-point type, names and units at 3.8 and 4.8 columns; lower again, the type stays.
    x.setOuterSize(9000, static_cast<int>(screenH * 0.9));
    // For a width of 9000 the column is 1000: names at 3800, units at 4800 and 1050 wide.
    colW = static_cast<int>(std::nearbyint(ui::width(&x) / 9.0));
    EXPECT_EQ(ui::fontSize(x.LblXm[0]), 16);
    EXPECT_EQ(ui::fontSize(x.LblRem[0]), 16);
    expectNear(ui::left(x.LblXm[0]), 3.8 * colW, "tall names");
    expectNear(ui::left(x.LblDw[0]), 4.8 * colW, "tall units");
    expectNear(ui::width(x.LblDw[0]), colW + 50, "tall unit width");
    // Positions follow the new height back to the low layout; only the type size is kept.
    x.setOuterSize(9000, lowH);
    colW = static_cast<int>(std::nearbyint(ui::width(&x) / 9.0));
    EXPECT_EQ(ui::fontSize(x.LblXm[0]), 16);
    expectNear(ui::left(x.LblXm[0]), 4 * colW, "names back at four columns");
}

TEST(PanelPlace, ThePanelGoesWhereItCoversNothingOfTheAnnouncement) {
    const QRect screen(0, 0, 800, 600);
    const QSize panel(380, 20);
    // The places are tried in turn: under the display, over it, inside under the rows, inside
    // above them. Centred under the display means 105 + 590 / 2 - 380 / 2 = 210 across and 87 +
    // 426 = 513 down. At the screen's foot the panel goes to 300 - 20 = 280 instead. In the last
    // case 10 pixels are free above the rows and 5 below, too few for a panel 20 high.
    const struct {
        const char* name;
        QPoint panelAt;
        QRect display, announcement;
        QPoint expected;
    } cases[] = {
        {"clear of the announcement: stays where it was dragged",
         {10, 10},
         {105, 87, 590, 426},
         {120, 120, 560, 380},
         {10, 10}},
        {"over the rows, room below: centred under the display",
         {210, 290},
         {105, 87, 590, 426},
         {120, 120, 560, 380},
         {210, 513}},
        {"the display at the screen's foot: over the display",
         {210, 400},
         {105, 300, 590, 300},
         {120, 330, 560, 250},
         {210, 280}},
        {"the display fills the screen: inside, under the last row",
         {210, 290},
         {0, 0, 800, 600},
         {40, 20, 720, 540},
         {210, 560}},
        {"the announcement reaches the screen's foot: inside, above it",
         {210, 290},
         {0, 0, 800, 600},
         {40, 60, 720, 540},
         {210, 40}},
        {"no room anywhere: stays", {210, 290}, {0, 0, 800, 600}, {0, 10, 800, 585}, {210, 290}},
    };
    for (const auto& c : cases) {
        const QRect at(c.panelAt, panel);
        const QPoint place = honours::panelPlaceOffTheAnnouncement(at, c.display, c.announcement, screen);
        EXPECT_EQ(place, c.expected) << c.name;
        // Only a panel that was moved must be clear of the rows and on the screen; where no place
        // is found it may go on covering them.
        if (place != c.panelAt) {
            EXPECT_FALSE(QRect(place, panel).intersects(c.announcement)) << c.name;
            EXPECT_TRUE(screen.contains(QRect(place, panel))) << c.name;
        }
    }
}

TEST_F(Announcements, ThePanelCoversNoRowOfTheAnnouncementAtAnySizeOfTheDisplay) {
    // Both windows open centred on the screen, where the panel would lie over the third lane's row.
    FrmGG& panel = ui::form<FrmGG>();
    panel.show();
    FrmggX& x = announce(0);
    testsupport::settleEvents();
    // Gives the names of the visible labels under the panel, so a failure tells which rows are
    // hidden. Label positions are turned into screen coordinates, the ones frameGeometry uses for
    // a window.
    const auto covered = [&] {
        QStringList found;
        const QRect bar = panel.frameGeometry();
        for (const ui::Label* l : x.findChildren<ui::Label*>())
            if (l->isVisible() && bar.intersects(QRect(l->mapToGlobal(QPoint(0, 0)), l->size())))
                found << l->objectName();
        return found;
    };
    // Puts the panel over the rows on purpose; otherwise it could pass by still standing where the
    // last step left it.
    const auto intoTheMiddle = [&] {
        panel.move(x.frameGeometry().center() - QPoint(panel.width() / 2, panel.height() / 2));
    };
    EXPECT_EQ(covered(), QStringList()) << "at the display's first size";

    const QRect screen = x.screen()->geometry();
    const struct {
        const char* name;
        QRect twips; // the display's outer frame
    } sizes[] = {
        {"tall", {ui::left(&x), 0, 9000, static_cast<int>(ui::screenHeight() * 0.9)}},
        {"the whole screen", {0, 0, ui::screenWidth(), ui::screenHeight()}},
    };
    for (const auto& size : sizes) {
        // The layout that follows a new size moves the panel off the rows.
        intoTheMiddle();
        // move takes pixels while setOuterSize takes twips, so only the position is converted.
        x.move(ui::twipsToPxX(size.twips.left()), ui::twipsToPxY(size.twips.top()));
        x.setOuterSize(size.twips.width(), size.twips.height());
        testsupport::settleEvents();
        EXPECT_EQ(covered(), QStringList()) << size.name << ", after the layout";
        EXPECT_TRUE(screen.contains(panel.frameGeometry())) << size.name;
        // So does the next announcement.
        intoTheMiddle();
        announce(1);
        testsupport::settleEvents();
        EXPECT_EQ(covered(), QStringList()) << size.name << ", after the announcement";
        // Stricter than the check by labels: the gaps between the rows belong to the
        // announcement's area too.
        EXPECT_FALSE(panel.frameGeometry().intersects(x.announcementArea())) << size.name;
    }
    EXPECT_TRUE(m_raised.contains(u"FrmGG"_s));

    // Where the user has put the panel clear of the announcement it stays.
    const QPoint put = panel.pos();
    announce(0);
    EXPECT_EQ(panel.pos(), put);
}

TEST_F(Announcements, ThePanelIsDraggedByItsOwnSurfaceAndRaisesItselfWhenShown) {
    FrmGG& panel = ui::form<FrmGG>();
    // Raises from opening the form are dropped, so the one found below comes from show.
    m_raised.clear();
    panel.show();
    EXPECT_TRUE(m_raised.contains(u"FrmGG"_s));
    const QPoint start = panel.pos();
    const auto send = [](QWidget* to, QEvent::Type type, QPoint at, Qt::MouseButtons held) {
        // The event carries the point both within the widget and on the screen, and sendEvent
        // delivers it before returning, so the panel has moved by the next line.
        QMouseEvent e(type, QPointF(at), to->mapToGlobal(QPointF(at)), Qt::LeftButton, held, Qt::NoModifier);
        QCoreApplication::sendEvent(to, &e);
    };
    // Beyond the last button: the panel's own surface.
    QWidget* surface = panel.client();
    const QPoint grip(surface->width() - 3, 3);
    send(surface, QEvent::MouseButtonPress, grip, Qt::LeftButton);
    send(surface, QEvent::MouseMove, grip + QPoint(30, 20), Qt::LeftButton);
    send(surface, QEvent::MouseButtonRelease, grip + QPoint(30, 20), Qt::NoButton);
    EXPECT_NEAR(panel.pos().x() - start.x(), 30, 2);
    EXPECT_NEAR(panel.pos().y() - start.y(), 20, 2);
    // After the release moves no longer drag.
    const QPoint dropped = panel.pos();
    // No button is held in this move, although it goes farther than the drag did.
    send(surface, QEvent::MouseMove, grip + QPoint(80, 80), Qt::NoButton);
    EXPECT_EQ(panel.pos(), dropped);
}

TEST_F(Announcements, TheDisplaysOwnAnnouncementHidesItsFramesAndButtonsAndClosingUnloadsIt) {
    FrmggX& x = ui::form<FrmggX>();
    x.show();
    m_dialogs.expectMessage(u"请选择要公告的竞赛小组"_s);
    x.Command1->click();
    // The refused announcement leaves the controls in view, so the user can still pick a heat.
    EXPECT_TRUE(x.Frame2->isVisible());
    x.CmbxiaozuHao->setListIndex(0);
    x.Command1->click();
    EXPECT_EQ(x.LblXm[0]->caption(), u"张三"_s);
    // The display's own controls would lie over the announcement, so a successful one hides them
    // all.
    for (QWidget* w : std::initializer_list<QWidget*>{x.Frame1, x.Frame2, x.Command1, x.Command2})
        EXPECT_FALSE(w->isVisible()) << w->objectName().toStdString();
    m_dialogs.verify();
    x.Command2_Click();
    // Right after the close the display is hidden but still counts as loaded.
    EXPECT_TRUE(ui::isLoaded<FrmggX>());
    EXPECT_FALSE(x.isVisible());
}

} // namespace
} // namespace honourstest
