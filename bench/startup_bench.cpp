// Start-up to the main window over meets of 1,000, 5,000 and 50,000 entries, their first round arranged and
// its lane heats' results in 比赛进程: the program's own start sequence (the skin, the connections, the
// checks that the meet database can be read and written, the main window loaded with the windows it opens,
// shown), offscreen, until the posted events have run. Beside it its floor: raw SQLite reading every row of
// the tables the start shows.
//
// Each run is a start in a process that has started before: its libraries loaded, Qt's fonts and styles
// found. The counter "first_ms" is the first start of the process, the only cold one; run the start-up alone
// (--benchmark_filter=StartToMainWindow) for the cold figure a user waits for once.

#include "AnsweringDialogs.h"
#include "BenchMeet.h"
#include "SqliteFloor.h"

#include "app/Program.h"
#include "db/TableAthletes.h"
#include "db/TableEvents.h"
#include "db/TableGroups.h"
#include "db/TableHeats.h"
#include "db/TableRecords.h"
#include "db/TableUnits.h"
#include "platform/ui/Form.h"
#include "support/GuiTestMain.h"
#include "support/ProgramTest.h"
#include "support/RecordingDesktop.h"

#include <QElapsedTimer>

#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// The program folder of the meet in force while the object lives, as the program finds its own.
class ProgramFolderOf {
public:
    explicit ProgramFolderOf(const BenchMeet& meet) : m_previous(qgetenv("KESTRUNE_PROGRAM_DIR")) {
        qputenv("KESTRUNE_PROGRAM_DIR", meet.folder().path().toUtf8());
    }
    ~ProgramFolderOf() { qputenv("KESTRUNE_PROGRAM_DIR", m_previous); }
    ProgramFolderOf(const ProgramFolderOf&) = delete;
    ProgramFolderOf& operator=(const ProgramFolderOf&) = delete;

private:
    QByteArray m_previous;
};

void BM_StartToMainWindow(benchmark::State& state) {
    static std::optional<double> firstStart;
    const BenchMeet& meet = BenchMeet::withEntries(int(state.range(0)), BenchMeet::Stage::Arranged);
    const ProgramFolderOf folder(meet);
    AnsweringDialogs dialogs;
    testsupport::RecordingDesktop desktop;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        if (!Module1::Main()) state.SkipWithError("the program did not start");
        testsupport::settleEvents();
        if (!firstStart) firstStart = double(clock.nsecsElapsed()) / 1e6;
        state.PauseTiming();
        ui::unloadAll();
        testsupport::settleEvents();
        testsupport::forgetProgramState();
        state.ResumeTiming();
    }
    state.counters["first_ms"] = *firstStart;
}
BENCHMARK(BM_StartToMainWindow)->Apply(meetSizes);

void BM_StartToMainWindowFloor(benchmark::State& state) {
    const BenchMeet& meet = BenchMeet::withEntries(int(state.range(0)), BenchMeet::Stage::Arranged);
    SqliteFloor file(meet.database());
    std::vector<std::unique_ptr<SqliteFloor::Query>> reads;
    for (const QString& table : {db::heat::table, db::athletes::table, db::events::table, db::groups::table,
                                 db::units::table, db::records::table})
        reads.push_back(std::make_unique<SqliteFloor::Query>(file, u"SELECT * FROM "_s + table));
    size_t bytes = 0;
    for (auto _ : state) {
        for (const auto& q : reads)
            bytes += q->readEveryRow();
    }
    benchmark::DoNotOptimize(bytes);
}
BENCHMARK(BM_StartToMainWindowFloor)->Apply(meetSizes);

} // namespace
