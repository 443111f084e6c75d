// The requests to end that come from outside the windows: signals and the desktop's session end.

#include "platform/shell/EndRequests.h"
#include "platform/ui/Handler.h"
#include "support/Deadlines.h"
#include "support/GuiTestMain.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <ostream>

namespace {

// Lets events run until `done` or `ms` milliseconds have passed.
void runEventsUntil(const std::function<bool()>& done, int ms = testsupport::HangMs) {
    QDeadlineTimer deadline(ms);
    // The condition is tested first, so nothing is processed when it already holds. Running out of
    // time is not reported here: the caller's own check has to notice it.
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

struct EndSignal {
    const char* name;
    int number;
};

// GoogleTest finds this by argument lookup and shows the signal's name in place of the raw bytes
// of the struct.
void PrintTo(const EndSignal& s, std::ostream* os) {
    *os << s.name;
}

class EndSignals : public testing::TestWithParam<EndSignal> {};

TEST_P(EndSignals, RunTheProgramsShutdownOnceAsAnEventHandler) {
    QObject program;
    int shutdowns = 0;
    bool asHandler = false;
    shell::EndRequests requests(
        [&] {
            ++shutdowns;
            asHandler = ui::handlerRunning();
            return true;
        },
        &program);
    // Both signals arrive before any event is processed, so the two requests are waiting together
    // when the loop first runs.
    std::raise(GetParam().number);
    std::raise(GetParam().number);
    runEventsUntil([&] { return shutdowns > 0; });
    // Gives a second shutdown the chance to run. Without it the count would be read right after
    // the first and prove nothing.
    testsupport::settleEvents();
    EXPECT_EQ(shutdowns, 1) << "two signals in a row end the program once";
    EXPECT_TRUE(asHandler);
}

INSTANTIATE_TEST_SUITE_P(Signals, EndSignals,
                         testing::Values(EndSignal{"SIGTERM", SIGTERM}, EndSignal{"SIGHUP", SIGHUP},
                                         EndSignal{"SIGINT", SIGINT}),
                         [](const testing::TestParamInfo<EndSignal>& p) {
                             return std::string(p.param.name);
                         });

TEST(EndRequests, AnEndDuringAWalkWaitsUntilTheWalkHasReturned) {
    QObject program;
    int shutdowns = 0;
    shell::EndRequests requests(
        [&] {
            ++shutdowns;
            return true;
        },
        &program);
    {
        ui::NestedLoopScope walk;
        std::raise(SIGTERM);
        // The condition is never true, so the full 100 ms pass and a shutdown that did not wait
        // would have shown itself.
        runEventsUntil([] { return false; }, 100);
        EXPECT_EQ(shutdowns, 0) << "no shutdown in the middle of a walk";
    }
    // No new signal is raised: the request held back during the walk is what runs now.
    runEventsUntil([&] { return shutdowns > 0; });
    EXPECT_EQ(shutdowns, 1);
}

// A global, because a signal handler is a plain function and can capture nothing.
int g_previousHandlerCalls = 0;
void previousHandler(int) {
    ++g_previousHandlerCalls;
}

TEST(EndRequests, WhenTheLastGoesTheSignalsAreHandledAsBefore) {
    struct sigaction mine = {};
    mine.sa_handler = previousHandler;
    sigemptyset(&mine.sa_mask);
    struct sigaction before = {};
    // Installed before the first EndRequests exists, since this is the handler it has to put back.
    // What was there earlier is kept in before.
    sigaction(SIGHUP, &mine, &before);
    g_previousHandlerCalls = 0;
    int shutdowns = 0;
    {
        QObject program;
        shell::EndRequests first(
            [&] {
                ++shutdowns;
                return true;
            },
            &program);
        {
            shell::EndRequests newest(
                [&] {
                    // Adding 10 instead of 1 tells the two apart: 10 after the first signal, then
                    // 11 once the older one has answered the second.
                    shutdowns += 10;
                    return true;
                },
                &program);
            std::raise(SIGHUP);
            runEventsUntil([&] { return shutdowns > 0; });
        }
        std::raise(SIGHUP);
        runEventsUntil([&] { return shutdowns > 10; });
    }
    EXPECT_EQ(shutdowns, 11) << "the newest answers, then the one before";
    EXPECT_EQ(g_previousHandlerCalls, 0);
    // raise runs the handler before it returns, so the count can be checked without running
    // events.
    std::raise(SIGHUP);
    EXPECT_EQ(g_previousHandlerCalls, 1);
    // Signal handlers belong to the whole process, so the earlier one is put back for the tests
    // that follow.
    sigaction(SIGHUP, &before, nullptr);
}

} // namespace

KESTRUNE_GUI_TEST_MAIN()
