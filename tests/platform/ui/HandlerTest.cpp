/*
 * Checks how handlers connected through ui::on behave when they fail, when they let events run and
 * when a modal window is open, and how timers, wait pointers and control guards restore what they
 * changed. Most tests put a body into command1Body, click Command1 and then read the form's log,
 * whose order shows what ran inside the handler and what was held back. Held events run only after
 * the outer handler has returned and the event loop turns again, which is why settleEvents() comes
 * before the second look at the log.
 */
#include "platform/ui/Handler.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Form.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/Timer.h"
#include "platform/ui/WalkGuard.h"
#include "platform/vb/Error.h"
#include "support/Deadlines.h"
#include "support/GuiTestMain.h"
#include "support/ScriptedDialogs.h"

#include <QCloseEvent>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace {

// Writes one log line per handler run, and for Command1 one at each end, so a missing end line
// shows that the body was left by an exception.
class FrmHandlers : public ui::Form {
public:
    FrmHandlers() {
        setScaleSize(6000, 3000);
        Command1 = add<QPushButton>(u"Command1"_s, {120, 120, 1500, 450}, u"编 排"_s);
        Command2 = add<QPushButton>(u"Command2"_s, {1800, 120, 1500, 450}, u"清 空"_s);
        Combo1 = add<ui::ComboBox>(u"Combo1"_s, {120, 900, 2000, 315});
        Combo1->addItems({u"初赛"_s, u"决赛"_s});
        ui::on(Command1, &QPushButton::clicked, this, &FrmHandlers::Command1_Click);
        ui::on(Command2, &QPushButton::clicked, this, &FrmHandlers::Command2_Click);
        ui::on(Combo1, &ui::ComboBox::click, this, &FrmHandlers::Combo1_Click);
        ui::on(Combo1, &ui::ComboBox::validate, this, &FrmHandlers::Combo1_Validate);
    }

    QPushButton* Command1;
    QPushButton* Command2;
    ui::ComboBox* Combo1;
    // Set by each test before it clicks Command1; when empty, the handler only writes its two log
    // lines.
    std::function<void()> command1Body;
    QStringList log;

private:
    void Command1_Click() {
        log << u"Command1 start"_s;
        if (command1Body) command1Body();
        log << u"Command1 end"_s;
    }
    void Command2_Click() { log << u"Command2"_s; }
    void Combo1_Click() { log << u"Combo1_Click"_s; }
    void Combo1_Validate(bool& cancel) { cancel = true; }
};

// Queues a press and a release, unlike QPushButton::click(), which emits at once. The click
// therefore happens when the event loop next delivers the button's events, as a real one would. Qt
// owns and deletes the posted events.
void postClick(QWidget* button) {
    const QPointF at = QRectF(button->rect()).center();
    const QPointF global = button->mapToGlobal(at);
    QCoreApplication::postEvent(button, new QMouseEvent(QEvent::MouseButtonPress, at, global, Qt::LeftButton,
                                                        Qt::LeftButton, Qt::NoModifier));
    QCoreApplication::postEvent(button, new QMouseEvent(QEvent::MouseButtonRelease, at, global,
                                                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
}

// One way for an error to leave a handler; name becomes the suffix of the test's name and shown is
// the message the user must see.
struct EscapingError {
    const char* name;
    std::function<void()> raise;
    QString shown;
};

class HandlerBoundary : public testing::TestWithParam<EscapingError> {};

// Covers a raised error with its standard text, one with its own description, and a plain C++
// exception whose what() text is shown.
TEST_P(HandlerBoundary, ShowsTheDescriptionOfAnEscapingErrorAndTheProgramGoesOn) {
    testsupport::ScriptedDialogs dialogs;
    dialogs.expectMessage(GetParam().shown).buttons(ui::MsgButtons::OK);
    FrmHandlers& f = ui::form<FrmHandlers>();
    f.command1Body = GetParam().raise;

    // click() emits directly, so the exception has to be caught between the signal and the slot;
    // otherwise it would leave this call and the second click would never come.
    f.Command1->click();
    f.Command2->click();

    EXPECT_EQ(f.log, (QStringList{u"Command1 start"_s, u"Command2"_s}))
        << "the failing handler stops at the error; the next one runs";
}

INSTANTIATE_TEST_SUITE_P(
    Errors, HandlerBoundary,
    testing::Values(
        EscapingError{"StatementError", [] { vb::raise(vb::err::TypeMismatch); }, u"类型不匹配"_s},
        EscapingError{"OwnDescription", [] { vb::raise(vb::err::Database, u"字段“组码”不能为空"_s); },
                      u"字段“组码”不能为空"_s},
        EscapingError{"OtherException", [] { throw std::runtime_error("磁盘已满"); }, u"磁盘已满"_s}),
    [](const testing::TestParamInfo<EscapingError>& p) { return std::string(p.param.name); });

// Errors raised where no handler of the program runs: in Qt's own delivery of an event.
struct EscapingEntry {
    const char* name;
    std::function<void(QObject& raising)> deliver; // makes the event loop call `raising`, which fails
};

// Raises from every event it receives once armed, paints included.
class FailingWidget : public QWidget {
public:
    bool armed = false;

protected:
    bool event(QEvent* e) override {
        // Other events go on to QWidget even while armed, so the widget can still be handled
        // normally around the failure.
        if (armed && (e->type() == QEvent::Paint || e->type() == QEvent::User)) vb::raise(vb::err::Overflow);
        return QWidget::event(e);
    }
};

class EventLoopGuard : public testing::TestWithParam<EscapingEntry> {};

// The error is raised during delivery and the message is expected by the time settleEvents() has
// run, so the dialog need not open in the middle of a paint.
TEST_P(EventLoopGuard, ShowsTheErrorOnceTheEventHasReturnedAndTheProgramGoesOn) {
    testsupport::ScriptedDialogs dialogs;
    dialogs.expectMessage(u"溢出"_s).buttons(ui::MsgButtons::OK);
    FailingWidget widget;
    widget.resize(200, 100);
    widget.armed = true;
    GetParam().deliver(widget);
    testsupport::settleEvents();
    dialogs.verify();

    // Disarmed first, because grab() paints the widget and would raise again.
    widget.armed = false;
    EXPECT_FALSE(widget.grab().isNull()) << "the widget still paints";
}

INSTANTIATE_TEST_SUITE_P(
    Entries, EventLoopGuard,
    testing::Values(EscapingEntry{"Paint", [](QObject& w) { static_cast<QWidget&>(w).grab(); }},
                    EscapingEntry{
                        "PostedEvent",
                        [](QObject& w) { QCoreApplication::postEvent(&w, new QEvent(QEvent::User)); }},
                    EscapingEntry{"Timer",
                                  [](QObject& w) {
                                      // Static, so the timer's lambda needs no reference to a
                                      // local that could be gone if the deadline ends the wait
                                      // first. It outlives the call, hence the reset on the next
                                      // line.
                                      static bool fired = false;
                                      fired = false;
                                      QTimer::singleShot(1, &w, [] {
                                          fired = true;
                                          vb::raise(vb::err::Overflow);
                                      });
                                      // Bounds the wait, so a timer that never fires fails the
                                      // test instead of hanging it.
                                      QDeadlineTimer deadline(testsupport::HangMs);
                                      while (!fired && !deadline.hasExpired())
                                          QCoreApplication::processEvents();
                                  }},
                    EscapingEntry{"QueuedCall",
                                  [](QObject& w) {
                                      QMetaObject::invokeMethod(
                                          &w, [] { vb::raise(vb::err::Overflow); }, Qt::QueuedConnection);
                                  }}),
    [](const testing::TestParamInfo<EscapingEntry>& p) { return std::string(p.param.name); });

TEST(EventLoopGuard, APaintThatKeepsFailingIsReportedOnce) {
    testsupport::ScriptedDialogs dialogs;
    dialogs.expectMessage(u"溢出"_s);
    FailingWidget widget;
    widget.resize(200, 100);
    widget.armed = true;
    // Three failing paints, each followed by a full turn of the events, against a single expected
    // message.
    for (int i = 0; i < 3; ++i) {
        widget.grab();
        testsupport::settleEvents();
    }
    dialogs.verify();
}

TEST(HandlerReentry, AClickWaitsWhileAHandlerLetsEventsRun) {
    FrmHandlers& f = ui::form<FrmHandlers>();
    f.show();
    testsupport::settleEvents();
    struct FrmElsewhere : ui::Form {};
    FrmElsewhere& other = ui::form<FrmElsewhere>();
    other.show();
    bool otherLoadedAfterWalk = false;
    f.command1Body = [&] {
        // The click and the close are both queued before the loop, so each of the five passes has
        // the chance to deliver them too early.
        postClick(f.Command2);
        // The close box too waits: no window is closed under a running walk.
        QCoreApplication::postEvent(&other, new QCloseEvent);
        for (int i = 0; i < 5; ++i)
            ui::doEvents();
        otherLoadedAfterWalk = ui::isLoaded<FrmElsewhere>();
        f.log << u"walk done"_s;
    };

    f.Command1->click();
    // Command2 is still absent when click() returns: the held click is not run at the tail of the
    // handler but from the event loop later.
    EXPECT_EQ(f.log, (QStringList{u"Command1 start"_s, u"walk done"_s, u"Command1 end"_s}));
    EXPECT_TRUE(otherLoadedAfterWalk);
    testsupport::settleEvents();
    EXPECT_EQ(f.log, (QStringList{u"Command1 start"_s, u"walk done"_s, u"Command1 end"_s, u"Command2"_s}))
        << "the waiting click runs once the handler has returned";
    EXPECT_FALSE(ui::isLoaded<FrmElsewhere>()) << "then the close box unloads the other window";
}

// With a 5 ms interval and a walk of at least 60 ms, about a dozen ticks fall due, yet none may
// arrive during the walk and just one after it.
TEST(HandlerReentry, TimerTicksWaitForTheRunningWalkAndComeAsOne) {
    FrmHandlers& f = ui::form<FrmHandlers>();
    ui::Timer timer(&f);
    int ticks = 0;
    // Starts at -1 so that a body that never ran cannot pass for one that saw no ticks.
    int ticksDuringWalk = -1;
    ui::on(&timer, &ui::Timer::tick, &f, [&ticks] { ++ticks; });
    timer.setInterval(5);
    f.command1Body = [&] {
        // Events are let run at least once after the tick fell due, however late the machine runs us.
        QElapsedTimer clock;
        clock.start();
        for (bool due = false; !due;) {
            // The time is read before the events are run, so the last pass is sure to begin after
            // the 60 ms are over.
            due = clock.elapsed() >= 60;
            ui::doEvents();
        }
        ticksDuringWalk = ticks;
        // Stops further ticks, which makes the count of one exact; the tick already held back is
        // still delivered afterwards.
        timer.setEnabled(false);
    };
    f.Command1->click();
    EXPECT_EQ(ticksDuringWalk, 0);
    testsupport::settleEvents();
    EXPECT_EQ(ticks, 1);
}

TEST(HandlerReentry, EventsRaisedByAHandlersOwnStatementsRunAtOnce) {
    FrmHandlers& f = ui::form<FrmHandlers>();
    // Changing the list index emits click from inside the handler. That must run in place, between
    // the start and end lines, and not be held like a user's click.
    f.command1Body = [&f] { f.Combo1->setListIndex(1); };
    f.Command1->click();
    EXPECT_EQ(f.log, (QStringList{u"Command1 start"_s, u"Combo1_Click"_s, u"Command1 end"_s}));
}

TEST(HandlerReentry, InsideAModalWindowOnlyThatWindowsHandlersRun) {
    FrmHandlers& f = ui::form<FrmHandlers>();
    QWidget dialog;
    auto* ok = new QPushButton(u"确定"_s, &dialog);
    QStringList log;
    ui::on(ok, &QPushButton::clicked, &dialog, [&log] { log << u"dialog OK"_s; });
    f.command1Body = [&] {
        // Lasts until the body ends, so both clicks below fall inside it.
        ui::NestedLoopScope modal(&dialog);
        ok->click();
        // This button belongs to the form behind the dialog, so its handler is held even though
        // click() emits directly; it runs once Command1 has returned.
        f.Command2->click();
        f.log << u"modal done"_s;
    };
    f.Command1->click();
    testsupport::settleEvents();
    EXPECT_EQ(log, (QStringList{u"dialog OK"_s}));
    EXPECT_EQ(f.log, (QStringList{u"Command1 start"_s, u"modal done"_s, u"Command1 end"_s, u"Command2"_s}));
}

// The handler sets cancel through a bool&. A connection that passed on a copy would leave the
// caller's false unchanged.
TEST(HandlerReentry, ReferenceArgumentsComeBackFromTheHandler) {
    FrmHandlers& f = ui::form<FrmHandlers>();
    bool cancel = false;
    Q_EMIT f.Combo1->validate(cancel);
    EXPECT_TRUE(cancel);
}

TEST(Timer, TicksOnlyWhenEnabledWithAnInterval) {
    ui::Timer timer;
    int ticks = 0;
    QObject::connect(&timer, &ui::Timer::tick, [&ticks] { ++ticks; });
    // Runs events for at most ms milliseconds and stops early once enough ticks have come, so the
    // long limit used below costs time only on failure.
    auto runFor = [&ticks](int ms, int enough) {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < ms && ticks < enough)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    };
    runFor(30, 1);
    EXPECT_EQ(ticks, 0) << "interval 0 gives no ticks";
    timer.setInterval(5);
    // Now the interval is valid and only the enabled flag is off, so each of the two conditions is
    // tested alone.
    timer.setEnabled(false);
    runFor(30, 1);
    EXPECT_EQ(ticks, 0);
    timer.setEnabled(true);
    runFor(testsupport::HangMs, 2);
    // At least two: a machine that keeps the loop waiting between two passes lets one more fall due.
    EXPECT_GE(ticks, 2);
}

TEST(Hourglass, ThePreviousPointerComesBackAfterAnError) {
    QWidget window;
    window.setCursor(Qt::PointingHandCursor);
    QWidget plain;
    try {
        // Without a widget the hourglass sets the application's override pointer; with one it sets
        // that widget's own. All three objects are destroyed as the exception unwinds.
        ui::Hourglass all;
        ui::Hourglass overWindow(&window);
        ui::Hourglass overPlain(&plain);
        EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        EXPECT_EQ(window.cursor().shape(), Qt::WaitCursor);
        vb::raise(vb::err::Overflow);
    } catch (const vb::Error&) {
    }
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(window.cursor().shape(), Qt::PointingHandCursor);
    // This widget had no pointer of its own before, so it must end with the default arrow.
    EXPECT_EQ(plain.cursor().shape(), Qt::ArrowCursor);
}

TEST(Hourglass, AHandlerFailingUnderTheHourglassLeavesTheNormalPointer) {
    testsupport::ScriptedDialogs dialogs;
    dialogs.expectMessage(u"溢出"_s);
    FrmHandlers& f = ui::form<FrmHandlers>();
    f.command1Body = [&f] {
        ui::Hourglass wait(&f);
        vb::raise(vb::err::Overflow);
    };
    f.Command1->click();
    EXPECT_EQ(f.cursor().shape(), Qt::ArrowCursor);
}

TEST(WalkGuard, AWalkEndedByAnErrorGivesBackTheControlsItTookAndLeavesTheOthersAsTheyWere) {
    QWidget window;
    auto* start = new QPushButton(&window);
    auto* save = new QPushButton(&window);
    auto* alreadyOff = new QPushButton(&window);
    alreadyOff->setEnabled(false);
    try {
        // A control that was already disabled and a null entry are both accepted in the list; the
        // first must stay disabled at the end.
        const ui::WalkGuard outer(&window, {start, save, alreadyOff, nullptr});
        EXPECT_FALSE(start->isEnabled());
        EXPECT_FALSE(save->isEnabled());
        EXPECT_EQ(window.cursor().shape(), Qt::WaitCursor);
        {
            // A walk inside the walk must not hand the controls back before the outer one ends.
            const ui::WalkGuard inner(&window, {start, save});
        }
        EXPECT_FALSE(start->isEnabled());
        EXPECT_FALSE(save->isEnabled());
        vb::raise(vb::err::Overflow);
    } catch (const vb::Error&) {
    }
    EXPECT_TRUE(start->isEnabled());
    EXPECT_TRUE(save->isEnabled());
    EXPECT_FALSE(alreadyOff->isEnabled());
    EXPECT_EQ(window.cursor().shape(), Qt::ArrowCursor);
}

TEST(WalkGuard, AControlClosedDuringTheWalkIsPassedOverAtItsEnd) {
    QWidget window;
    auto* closing = new QPushButton(&window);
    auto* staying = new QPushButton(&window);
    {
        const ui::WalkGuard guard(&window, {closing, staying});
        // Deleted while the guard still lists it, so the guard's destructor must notice that the
        // button is gone and still enable the other one.
        delete closing;
    }
    EXPECT_TRUE(staying->isEnabled());
}

} // namespace
