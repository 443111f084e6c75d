// The programme booklet over meets of 1,000, 5,000 and 50,000 entries, each with its first round arranged and
// every event group given a planned time: opening the planned-time window (the grid of counts and stored
// times) and the whole booklet run (time order, the seven sheets, the .xlsx file, the times stored). Beside
// them their floors: raw SQLite reading the three tables the window reads, and libxlsxwriter writing the
// booklet's cells.

#include "booklet/FrmCE.h"
#include "meet/MeetDatabases.h"
#include "meet/MeetLists.h"
#include "platform/excel/Workbook.h"
#include "platform/excel/WorkbookHost.h"
#include "platform/excel/XlsxWriter.h"
#include "platform/shell/FreedMemory.h"
#include "platform/ui/Adodc.h"
#include "platform/ui/FlexGrid.h"
#include "support/GuiTestMain.h"
#include "support/MeetBuilder.h"

#include "AnonymousMemory.h"
#include "AnsweringDialogs.h"
#include "BenchMeet.h"
#include "SqliteFloor.h"
#include "TimedSection.h"
#include "WorkbookFloor.h"

#include <QDir>
#include <QPushButton>
#include <QSet>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// The meet of `entries` entries with its first round, and a planned time for every event group with heats or
// entries, stored once; then the program's state at the window's opening: the meet's connection and its
// event and group lists.
const BenchMeet& bookletMeet(int entries) {
    static QSet<int> timed;
    const BenchMeet& made = BenchMeet::withEntries(entries, BenchMeet::Stage::Arranged);
    const testsupport::MeetBuilder& meet = made.meet();
    if (!timed.contains(entries)) {
        timed.insert(entries);
        QSet<std::pair<QString, QString>> groups;
        for (const testsupport::MeetBuilder::Entry& e : meet.entries())
            groups.insert({e.event, e.group});
        std::vector<std::vector<vb::Variant>> times;
        int minute = 0;
        for (const auto& [event, group] : groups) {
            ++minute;
            times.push_back({event, group,
                             u"预时05-%1-%2:%3"_s.arg(12 + minute / 600)
                                 .arg((minute / 60) % 10 + 8, 2, 10, QChar(u'0'))
                                 .arg(minute % 60, 2, 10, QChar(u'0'))});
        }
        made.folder().addRows(u"赛次预时"_s, times);
    }
    // The meet lists come from its stored tables, as the program reads them.
    meetdb::MainConnection = made.database();
    return made;
}

// Writes each saved workbook as the program's host does, into a folder of its own, and keeps the last; it
// answers no file, so the window opens nothing.
class FileKeepingHost final : public excel::WorkbookHost {
public:
    FileKeepingHost() : m_previous(install(this)) {}
    ~FileKeepingHost() override { install(m_previous); }
    excel::SavedWorkbook save(std::unique_ptr<excel::Workbook> book) override {
        lastPath = QDir(m_dir.path()).filePath(u"秩序册-%1.xlsx"_s.arg(++m_written));
        excel::writeXlsx(*book, lastPath);
        last = std::move(book);
        return {};
    }
    std::unique_ptr<excel::Workbook> last;
    QString lastPath;

private:
    excel::WorkbookHost* m_previous;
    QTemporaryDir m_dir;
    int m_written = 0;
};

// ---- opening the window: heats, entries and stored times read, the grid filled ----

void BM_OpenBookletWindow(benchmark::State& state) {
    bookletMeet(int(state.range(0)));
    AnsweringDialogs dialogs;
    int cells = 0, rows = 0;
    for (auto _ : state) {
        FrmCE& w = ui::form<FrmCE>();
        cells = (w.MSgd1->rows() - 1) * (w.MSgd1->cols() - 1);
        rows = w.Adodc1->recordset().recordCount() + w.Adodc2->recordset().recordCount();
        w.unload();
        testsupport::settleEvents();
    }
    state.counters["cells"] = cells;
    state.counters["heat_and_time_rows"] = rows;
}
BENCHMARK(BM_OpenBookletWindow)->Apply(meetSizes);

// Every column of the three tables the window reads, each read as text.
void BM_OpenBookletWindowFloor(benchmark::State& state) {
    SqliteFloor file(bookletMeet(int(state.range(0))).database());
    SqliteFloor::Query heats(file, u"SELECT * FROM 预备进程"_s);
    SqliteFloor::Query athletes(file, u"SELECT * FROM 运动员"_s);
    SqliteFloor::Query times(file, u"SELECT * FROM 赛次预时"_s);
    size_t bytes = 0;
    for (auto _ : state) {
        for (SqliteFloor::Query* q : {&heats, &athletes, &times})
            bytes += q->readEveryRow();
    }
    benchmark::DoNotOptimize(bytes);
    // The rows of the first round and of the planned times read, which the window holds.
    state.counters["heat_and_time_rows"] = file.number(u"SELECT (SELECT count(*) FROM 预备进程) + "
                                                       u"(SELECT count(*) FROM 赛次预时)"_s);
}
BENCHMARK(BM_OpenBookletWindowFloor)->Apply(meetSizes);

// ---- the booklet: order, seven sheets, the file, the times stored and the window closed ----

void BM_ProgrammeBooklet(benchmark::State& state) {
    bookletMeet(int(state.range(0)));
    AnsweringDialogs dialogs;
    FileKeepingHost host;
    const double before = anonymousMiB();
    for (auto _ : state) {
        state.PauseTiming();
        // The freed heap of the click before goes back to the system, as the idle desk gives it back, here
        // and not inside the next click.
        shell::settleFreedMemory();
        FrmCE& w = ui::form<FrmCE>();
        state.ResumeTiming();
        timedSection([&] {
            w.CmdExcelCE->click();
            testsupport::settleEvents();
        });
    }
    state.counters["cells"] = double(floorCellCount(floorSheetsOf(*host.last)));
    countFileCells(state, host.lastPath);
    countKeptMemory(state, before);
}
BENCHMARK(BM_ProgrammeBooklet)->Apply(meetSizes);

void BM_ProgrammeBookletFloor(benchmark::State& state) {
    std::vector<FloorSheet> sheets;
    {
        bookletMeet(int(state.range(0)));
        AnsweringDialogs dialogs;
        FileKeepingHost host;
        ui::form<FrmCE>().CmdExcelCE->click();
        testsupport::settleEvents();
        sheets = floorSheetsOf(*host.last);
    }
    measureFloorWrites(state, sheets);
}
BENCHMARK(BM_ProgrammeBookletFloor)->Apply(meetSizes);

} // namespace
