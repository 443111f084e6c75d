/*
 * Checks the life cycle, layout and mouse handling of windows through small test forms. ui::form
 * creates and loads a window on first use and returns the same one until it is unloaded; unloading
 * ends that state at once, while the object itself is destroyed later, when events run. The forms
 * report what happened through the shared g_counts and g_log, which the FormLife fixture resets
 * before each of its tests. The layout tests compare positions in twips with the pixels that Qt
 * uses.
 */
#include "platform/ui/Form.h"
#include "platform/ui/Handler.h"
#include "platform/ui/TextBox.h"
#include "support/GuiTestMain.h"

#include <QGuiApplication>
#include <QLabel>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Tells creation, loading and unloading apart: the constructor of FrmCounter counts the first, its
// handlers the other two.
struct Counts {
    int initialize = 0;
    int load = 0;
    int unload = 0;
};
Counts g_counts;
QStringList g_log;

class FrmCounter : public ui::Form {
public:
    FrmCounter() {
        ++g_counts.initialize;
        setCaption(u"计数"_s);
        setScaleSize(4800, 3600);
        Text1 = add<ui::TextBox>(u"Text1"_s, {120, 120, 2400, 315});
        Label1 = add<QLabel>(u"Label1"_s, {120, 600, 2400, 315}, u"姓名"_s);
        CmdClose = add<QPushButton>(u"CmdClose"_s, {120, 1080, 1200, 400}, u"关 闭"_s);
        ui::on(CmdClose, &QPushButton::clicked, this, &FrmCounter::CmdClose_Click);
    }

    ui::TextBox* Text1;
    QLabel* Label1;
    QPushButton* CmdClose;
    QList<QPointF> backgroundMoves;

protected:
    // Runs once per created window, after the constructor, so Text1 already exists. The text set
    // here marks a fresh window.
    void Form_Load() override {
        ++g_counts.load;
        Text1->setText(u"设计时"_s);
    }
    void Form_Unload(int&) override {
        ++g_counts.unload;
        g_log << u"FrmCounter"_s;
    }
    // Keeps the position as it arrives, in twips of the client area.
    void Form_MouseMove(int, int, double x, double y) override { backgroundMoves << QPointF(x, y); }

private:
    // Runs inside the click of a button that belongs to the window being unloaded, so the object
    // must outlive this call. Text1 is read last to show that it did.
    void CmdClose_Click() {
        unload();
        // The handler finishes on the window it started on, also after letting window events run.
        ui::doEvents();
        g_log << u"after unload "_s + Text1->text();
    }
};

class FrmOther : public ui::Form {
protected:
    void Form_Unload(int&) override { g_log << u"FrmOther"_s; }
};

// A window whose unload handler may refuse to go.
class FrmRefusing : public ui::Form {
public:
    // Copied into cancel by the handler: any value but 0 keeps the window loaded.
    int refuse = 1;
    int unloadCalls = 0;

protected:
    void Form_Unload(int& cancel) override {
        ++unloadCalls;
        cancel = refuse;
    }
};

// A window whose close box only hides it.
class FrmKept : public ui::Form {
protected:
    // Replaces the usual unloading, so the window stays loaded with its state.
    void closeBoxClicked() override { hide(); }
};

class FormLife : public testing::Test {
protected:
    void SetUp() override {
        g_counts = {};
        g_log.clear();
    }
};

TEST_F(FormLife, LoadsOnFirstTouchOnceAndAfreshAfterUnload) {
    EXPECT_FALSE(ui::isLoaded<FrmCounter>());
    FrmCounter& f = ui::form<FrmCounter>();
    EXPECT_TRUE(ui::isLoaded<FrmCounter>());
    EXPECT_FALSE(f.isVisible()) << "a touched window loads hidden";
    EXPECT_EQ(&ui::form<FrmCounter>(), &f);
    EXPECT_EQ(g_counts.initialize, 1);
    EXPECT_EQ(g_counts.load, 1);

    f.Text1->setText(u"改过"_s);
    // Becomes null when the window is destroyed. The reference f must not be used after that.
    QPointer<FrmCounter> old = &f;
    f.unload();
    EXPECT_EQ(g_counts.unload, 1);
    EXPECT_FALSE(ui::isLoaded<FrmCounter>());
    EXPECT_EQ(ui::loadedForm<FrmCounter>(), nullptr);
    // Destruction waits for the event loop; before this call the window counts as unloaded but may
    // still exist.
    testsupport::settleEvents();
    EXPECT_TRUE(old.isNull()) << "the unloaded window is destroyed";

    FrmCounter& again = ui::form<FrmCounter>();
    // The counts prove that a second window was made; its address would not, since memory can be
    // reused.
    EXPECT_EQ(g_counts.initialize, 2);
    EXPECT_EQ(g_counts.load, 2);
    EXPECT_EQ(again.Text1->text(), u"设计时"_s) << "a re-created window starts in its design state";
}

TEST_F(FormLife, HideKeepsControlsAndState) {
    FrmCounter& f = ui::form<FrmCounter>();
    f.show();
    f.Text1->setText(u"张三"_s);
    f.hide();
    testsupport::settleEvents();
    EXPECT_TRUE(ui::isLoaded<FrmCounter>());
    EXPECT_EQ(&ui::form<FrmCounter>(), &f);
    EXPECT_EQ(f.Text1->text(), u"张三"_s);
    EXPECT_EQ(g_counts.load, 1);
}

TEST_F(FormLife, HandlerThatUnloadsItsWindowFinishesOnTheOldObject) {
    FrmCounter& f = ui::form<FrmCounter>();
    QPointer<FrmCounter> old = &f;
    f.Text1->setText(u"李四"_s);
    f.show();
    // Queues the click so that it arrives from the event loop, as a user's click would, while
    // settleEvents runs.
    QTimer::singleShot(0, f.CmdClose, &QPushButton::click);
    testsupport::settleEvents();
    // The window may already be gone here: what its handler saw is in the log.
    EXPECT_EQ(g_log, (QStringList{u"FrmCounter"_s, u"after unload 李四"_s}));
    EXPECT_FALSE(ui::isLoaded<FrmCounter>());
    testsupport::settleEvents();
    EXPECT_TRUE(old.isNull());
}

TEST_F(FormLife, CloseBoxUnloadsUnlessTheWindowKeepsItself) {
    FrmCounter& f = ui::form<FrmCounter>();
    f.show();
    f.close();
    EXPECT_FALSE(ui::isLoaded<FrmCounter>());
    // No events have run since close, so the unloaded object can still be asked.
    EXPECT_FALSE(f.isVisible());

    FrmKept& kept = ui::form<FrmKept>();
    kept.show();
    kept.close();
    EXPECT_TRUE(ui::isLoaded<FrmKept>());
    EXPECT_FALSE(kept.isVisible());
}

TEST_F(FormLife, AnUnloadHandlerThatCancelsKeepsTheWindowLoadedAndShown) {
    FrmRefusing& f = ui::form<FrmRefusing>();
    QPointer<FrmRefusing> kept = &f;
    f.show();
    // unload and close both go through Form_Unload, which gives the 2 calls expected below.
    f.unload();
    f.close();
    testsupport::settleEvents();
    ASSERT_FALSE(kept.isNull()) << "a cancelled unload destroys nothing";
    EXPECT_EQ(f.unloadCalls, 2);
    EXPECT_TRUE(ui::isLoaded<FrmRefusing>());
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(&ui::form<FrmRefusing>(), &f);

    f.refuse = 0;
    f.unload();
    EXPECT_FALSE(ui::isLoaded<FrmRefusing>());
    testsupport::settleEvents();
    EXPECT_TRUE(kept.isNull());
}

TEST_F(FormLife, UnloadAllUnloadsEveryWindowLastLoadedFirst) {
    ui::form<FrmCounter>();
    ui::form<FrmOther>();
    ui::unloadAll();
    EXPECT_EQ(g_log, (QStringList{u"FrmOther"_s, u"FrmCounter"_s}));
    EXPECT_TRUE(ui::loadedForms().isEmpty());
}

TEST(FormLayout, ControlsKeepTheirOrderNamesTagsAndTwipsGeometry) {
    FrmCounter& f = ui::form<FrmCounter>();
    QStringList names;
    for (QWidget* w : f.controls())
        names << w->objectName();
    EXPECT_EQ(names, (QStringList{u"Text1"_s, u"Label1"_s, u"CmdClose"_s}));
    EXPECT_EQ(f.control(u"Label1"_s), f.Label1);
    EXPECT_EQ(ui::tag(f.Label1), QString());
    ui::setTag(f.Label1, u"0.1 0.2"_s);
    EXPECT_EQ(ui::tag(f.Label1), u"0.1 0.2"_s);

    const double dpi = QGuiApplication::primaryScreen()->logicalDotsPerInchX();
    // 1440 twips make an inch. At 96 dots per inch a pixel is 15 twips, so the button's left edge
    // of 120 twips falls on pixel 8.
    EXPECT_EQ(ui::twipsToPxX(1440), qRound(dpi));
    // Twips round to whole pixels and come back as the twips of those pixels.
    EXPECT_EQ(f.CmdClose->geometry().x(), qRound(120 * dpi / 1440));
    // These values are whole pixels at 96 dots per inch (96, 48, 192 and 32), so they come back
    // exactly.
    ui::setGeometry(f.CmdClose, {1440, 720, 2880, 480});
    EXPECT_EQ(ui::left(f.CmdClose), 1440);
    EXPECT_EQ(ui::top(f.CmdClose), 720);
    EXPECT_EQ(ui::width(f.CmdClose), 2880);
    ui::setWidth(f.CmdClose, 1440);
    EXPECT_EQ(ui::width(f.CmdClose), 1440);
    EXPECT_EQ(ui::left(f.CmdClose), 1440);
}

TEST(FormLayout, ControlsKeepTheirOwnVisibleAndEnabledInsideAHiddenWindow) {
    FrmCounter& f = ui::form<FrmCounter>();
    f.Label1->hide();
    // ui::visible reports a control's own flag, whereas Qt's isVisible is also false when a parent
    // is hidden.
    EXPECT_FALSE(ui::visible(&f));
    EXPECT_TRUE(ui::visible(f.Text1)) << "a hidden window does not hide the flag of its controls";
    EXPECT_FALSE(ui::visible(f.Label1));
    f.show();
    EXPECT_TRUE(ui::visible(&f));
    // Qt's isEnabled would now be false for the controls inside as well; ui::enabled must still
    // report what was set on Text1 itself.
    f.client()->setEnabled(false);
    EXPECT_TRUE(ui::enabled(f.Text1));
    f.Text1->setEnabled(false);
    EXPECT_FALSE(ui::enabled(f.Text1));
}

TEST(FormLayout, CentresOnTheScreenWithItsOuterSize) {
    FrmCounter& f = ui::form<FrmCounter>();
    f.setOuterSize(6000, 4500);
    f.centre();
    // The tolerance of 15 twips is one pixel at 96 dots per inch, which covers the rounding to
    // whole pixels.
    EXPECT_NEAR(ui::left(&f), (ui::screenWidth() - ui::width(&f)) / 2, 15);
    EXPECT_NEAR(ui::top(&f), (ui::screenHeight() - ui::height(&f)) / 2, 15);
    EXPECT_NEAR(ui::width(&f), 6000, 15);
}

TEST(FormLayout, MenuBarLeavesTheClientAreaItsSize) {
    FrmCounter& f = ui::form<FrmCounter>();
    const int before = f.scaleHeight();
    f.menuBar()->addMenu(u"文件(&F)"_s);
    // The menu bar must add to the outer height and not take its room from the client area.
    EXPECT_NEAR(f.scaleHeight(), before, 15);
    EXPECT_GT(ui::height(&f), f.scaleHeight());
}

TEST(FormEvents, MouseMoveOverTheBackgroundOnlyReachesTheWindow) {
    FrmCounter& f = ui::form<FrmCounter>();
    f.show();
    auto move = [](QWidget* target, QPoint at) {
        QMouseEvent e(QEvent::MouseMove, at, target->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                      Qt::NoModifier);
        QCoreApplication::sendEvent(target, &e);
    };
    // Clear of the controls, which end at 2520 twips across and 1480 down, and inside the client
    // area of 4800 by 3600.
    const QPoint background(ui::twipsToPxX(3600), ui::twipsToPxY(3000));
    move(f.client(), background);
    // Qt passes a mouse event that a widget ignores on to its parent, so a move over the label
    // could reach the window too; it must not be recorded.
    move(f.Label1, QPoint(3, 3));
    // Stops the test here if the count is wrong, because the lines below read the first entry.
    ASSERT_EQ(f.backgroundMoves.size(), 1);
    EXPECT_NEAR(f.backgroundMoves[0].x(), 3600, 15);
    EXPECT_NEAR(f.backgroundMoves[0].y(), 3000, 15);
}

} // namespace
