// Start-up to the main window over meets of 1,000, 5,000 and 50,000 entries, their first round arranged and
// its lane heats' results in 比赛进程, and the memory the program then holds while idle.
//
// StartToMainWindow: the program's own start sequence (the skin, the connections, the checks that the meet
// database can be read and written, the main window loaded and shown), offscreen, until the main window has
// been drawn for the first time, in a process that has started before: its libraries loaded, Qt's fonts and
// styles found. The windows the start loads once the main window stands are not part of it. The counter
// "first_ms" is the first start of the process.
// Beside it its floor: raw SQLite opening the meet and reading what the start reads before that paint
// (start/StartReads.h): the checks, the set-up tables, the first rows of 比赛进程 and the rowids of the rest.
//
// StartToFirstPaint: what a user waits for, a fresh process from its start until the main window has been
// drawn (the benchmark program started as the program, StartChild.h). Floor: a fresh process of Qt alone
// that reads what the start reads before its paint and shows a window of the same size that draws every text
// the main window draws at its first paint, in the same places, fonts and colours, and nothing else
// (start/FirstPaintTexts.h), until it has been drawn.
//
// IdleMemory: the anonymous memory of that fresh process once the main window is drawn and its events
// have settled. Floor: the same window's process holding besides the rows of the tables the start shows
// once, as plain values (bench/start/BareWindow.cpp). Compared by the counter anon_MiB, not by time.

#include "AnsweringDialogs.h"
#include "BenchMeet.h"
#include "FirstPaint.h"
#include "SqliteFloor.h"
#include "StartChild.h"
#include "start/StartReads.h"

#include "app/FrmChair.h"
#include "app/Program.h"
#include "platform/ado/Recordset.h"
#include "platform/ui/Adodc.h"
#include "platform/ui/Form.h"
#include "support/GuiTestMain.h"
#include "support/ProgramTest.h"
#include "support/RecordingDesktop.h"

#include <QElapsedTimer>

#include <benchmark/benchmark.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

void BM_StartToMainWindow(benchmark::State& state) {
    static std::optional<double> firstStart;
    const BenchMeet& meet = BenchMeet::withEntries(int(state.range(0)), BenchMeet::Stage::Arranged);
    const ProgramFolderOf folder(meet);
    AnsweringDialogs dialogs;
    testsupport::RecordingDesktop desktop;
    for (auto _ : state) {
        QElapsedTimer clock;
        double drawnSeconds = 0;
        FirstPaint paint([](const QWidget* w) { return w == ui::mainForm(); },
                         [&] { drawnSeconds = double(clock.nsecsElapsed()) / 1e9; });
        clock.start();
        if (!program::Main() || !paint.wait()) {
            state.SkipWithError("the program did not start");
            break;
        }
        state.SetIterationTime(drawnSeconds);
        if (!firstStart) firstStart = drawnSeconds * 1e3;
        // The rows of 比赛进程 the results grid counts, as its floor reads their rowids.
        state.counters["heat_rows"] = ui::form<FrmChair>().AdcM->recordset().recordCount();
        testsupport::settleEvents();
        ui::unloadAll();
        testsupport::settleEvents();
        testsupport::forgetProgramState();
    }
    state.counters["first_ms"] = firstStart.value_or(0);
}
BENCHMARK(BM_StartToMainWindow)->Apply(meetSizes)->UseManualTime();

static_assert(startFirstRows == FrmChair::rowsReadBeforeFirstPaint,
              "the floor reads the rows the main window reads before its first paint");

// The meet opened as the start opens it, what the start reads before its paint read, the meet closed.
void BM_StartToMainWindowFloor(benchmark::State& state) {
    const BenchMeet& meet = BenchMeet::withEntries(int(state.range(0)), BenchMeet::Stage::Arranged);
    size_t bytes = 0;
    for (auto _ : state) {
        SqliteFloor file(meet.database());
        bytes += readWhatTheStartReads(file.handle());
    }
    benchmark::DoNotOptimize(bytes);
    state.counters["heat_rows"] = SqliteFloor(meet.database()).number(u"SELECT count(*) FROM 比赛进程"_s);
}
BENCHMARK(BM_StartToMainWindowFloor)->Apply(meetSizes);

// ---- in a fresh process ----

// The meets the fresh processes start on, each in a folder of its own: the meet lock taken by the starts in
// this process must not make them open it for viewing only.
const BenchMeet& meetForAnotherProcess(int entries) {
    static std::map<int, std::unique_ptr<BenchMeet>> meets;
    auto& made = meets[entries];
    if (!made) made = std::make_unique<BenchMeet>(entries, BenchMeet::Stage::Arranged);
    return *made;
}

// The size the main window takes, learned from the program's start; the bare window is given the same,
// as the window's pixels are memory and paint work of their own.
QSize mainWindowSize(int entries) {
    static std::map<int, QSize> sizes;
    QSize& size = sizes[entries];
    if (size.isEmpty()) size = startProgram(meetForAnotherProcess(entries).folder().path()).windowSize;
    return size;
}

// One child start an iteration: its time to the first paint is the iteration's time, its idle anonymous
// memory the counter `counter`.
void runChildStarts(benchmark::State& state, const std::function<ChildStart()>& start, const char* failure,
                    const char* counter) {
    for (auto _ : state) {
        const ChildStart child = start();
        if (!child.ok) {
            state.SkipWithError(failure);
            break;
        }
        state.SetIterationTime(child.paintSeconds);
        state.counters[counter] = child.anonymousMiB;
        // The pixels of the window drawn, which the program's start and its floor draw alike.
        state.counters["window_px"] = child.windowSize.width() * child.windowSize.height();
    }
}

const char* const programFailed = "the program did not start";
const char* const bareWindowFailed = "the bare window did not start";

void BM_StartToFirstPaint(benchmark::State& state) {
    const QString folder = meetForAnotherProcess(int(state.range(0))).folder().path();
    runChildStarts(
        state, [&] { return startProgram(folder); }, programFailed, "idle_MiB");
}
BENCHMARK(BM_StartToFirstPaint)->Apply(meetSizes)->UseManualTime();

void BM_StartToFirstPaintFloor(benchmark::State& state) {
    const int entries = int(state.range(0));
    const QSize size = mainWindowSize(entries);
    const QString database = meetForAnotherProcess(entries).database();
    runChildStarts(
        state, [&] { return startBareWindow(size, entries, database, BareWindowReads::FirstPaint); },
        bareWindowFailed, "idle_MiB");
}
BENCHMARK(BM_StartToFirstPaintFloor)->Apply(meetSizes)->UseManualTime();

void BM_IdleMemory(benchmark::State& state) {
    const QString folder = meetForAnotherProcess(int(state.range(0))).folder().path();
    runChildStarts(
        state, [&] { return startProgram(folder); }, programFailed, "anon_MiB");
}
BENCHMARK(BM_IdleMemory)->Apply(meetSizes)->UseManualTime()->Iterations(1);

void BM_IdleMemoryFloor(benchmark::State& state) {
    const int entries = int(state.range(0));
    const QSize size = mainWindowSize(entries);
    const QString database = meetForAnotherProcess(entries).database();
    runChildStarts(
        state, [&] { return startBareWindow(size, entries, database, BareWindowReads::WholeTables); },
        bareWindowFailed, "anon_MiB");
}
BENCHMARK(BM_IdleMemoryFloor)->Apply(meetSizes)->UseManualTime()->Iterations(1);

} // namespace
