// The record-sheet window's work on a meet of 4,000 entries: "显示田赛项目组" (the grid of field events and
// their counts) and "输出全部记录表..." (every field event group's sheet in one workbook, written as .xlsx).
// Beside them their floors: SQLite counting the same event groups, libxlsxwriter writing the same cells.

#include "meet/MeetData.h"
#include "meet/MeetDatabases.h"
#include "meet/MeetLists.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/excel/Workbook.h"
#include "platform/excel/XlsxWriter.h"
#include "platform/ui/Asking.h"
#include "recordsheets/FieldGrid.h"
#include "recordsheets/RecordSheetRuns.h"
#include "support/MeetBuilder.h"
#include "support/RecordingWorkbookHost.h"
#include "support/TempProgramFolder.h"

#include "SqliteFloor.h"
#include "WorkbookFloor.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;

namespace {

struct FieldMeet {
    testsupport::TempProgramFolder folder;
    testsupport::MeetBuilder meet{
        {.entries = 4000, .units = 40, .events = 14, .groups = 8, .eventsPerAthlete = 2, .seed = 11}};

    FieldMeet() { meet.write(folder.mainDatabase()); }
};

const FieldMeet& fieldMeet() {
    static const FieldMeet made;
    return made;
}

// The meet lists, read from the meet's stored tables as the program reads them.
void setLists() {
    meetdb::MainConnection = fieldMeet().folder.mainDatabase();
}

// Every empty-group message would be a mistake here: the meet has none.
class Silent final : public ui::Asking {
public:
    bool ask(const QString&) override { return false; }
    void tell(const QString&) override {}
    QString askText(const QString&, const QString&, const QString&) override { return {}; }
};

void oneRun(benchmark::internal::Benchmark* b) {
    b->Unit(benchmark::kMillisecond);
}

// The lists with 项目 read afresh from `events`, as the window reads it before each fill.
recordsheets::FieldGrid filledGrid(ado::Recordset& entries, ado::Recordset& events) {
    meet::MeetLists lists = meet::MeetData::current().lists();
    lists.readEvents(meet::eventRows(events));
    return recordsheets::fillFieldGrid(entries, lists).grid;
}

// ---- 显示田赛项目组: the entries and events read, the grid filled ----

void BM_FieldGridFill(benchmark::State& state) {
    setLists();
    ado::Connection connection(fieldMeet().folder.mainDatabase());
    int rows = 0, read = 0;
    for (auto _ : state) {
        ado::Recordset entries;
        entries.open(u"select * from 运动员"_s, connection);
        ado::Recordset events;
        events.open(u"select * from 项目"_s, connection);
        rows = filledGrid(entries, events).rows();
        read = entries.recordCount() + events.recordCount();
    }
    state.counters["gridRows"] = rows;
    state.counters["rows_read"] = read;
}
BENCHMARK(BM_FieldGridFill)->Apply(oneRun);

void BM_FieldGridFillFloor(benchmark::State& state) {
    SqliteFloor file(fieldMeet().folder.mainDatabase());
    SqliteFloor::Query count(file, u"select 项目码, 组码, count(*) from 运动员 group by 项目码, 组码"_s);
    SqliteFloor::Query capacities(file, u"select 小组容量 from 项目"_s);
    int groups = 0, read = 0;
    for (auto _ : state) {
        groups = 0;
        read = 0;
        while (sqlite3_step(count.get()) == SQLITE_ROW) {
            ++groups;
            read += sqlite3_column_int(count.get(), 2);
        }
        sqlite3_reset(count.get());
        while (sqlite3_step(capacities.get()) == SQLITE_ROW)
            ++read;
        sqlite3_reset(capacities.get());
    }
    state.counters["eventGroups"] = groups;
    state.counters["rows_read"] = read;
}
BENCHMARK(BM_FieldGridFillFloor)->Apply(oneRun);

// ---- 输出全部记录表...: every sheet in the model, then the .xlsx ----

void BM_AllRecordSheets(benchmark::State& state) {
    setLists();
    ado::Connection connection(fieldMeet().folder.mainDatabase());
    ado::Recordset entries;
    entries.open(u"select * from 运动员"_s, connection);
    ado::Recordset events;
    events.open(u"select * from 项目"_s, connection);
    const recordsheets::FieldGrid grid = filledGrid(entries, events);
    QTemporaryDir dir;
    int n = 0;
    int sheets = 0;
    QString path;
    for (auto _ : state) {
        testsupport::RecordingWorkbookHost host;
        Silent asking;
        (void)recordsheets::writeRecordSheets(grid, entries, recordsheets::SheetRun::All, asking);
        path = QDir(dir.path()).filePath(u"记录表-%1.xlsx"_s.arg(++n));
        excel::writeXlsx(host.last(), path);
        sheets = host.last().sheetCount() - 3;
    }
    state.counters["sheets"] = sheets;
    countFileCells(state, path);
}
BENCHMARK(BM_AllRecordSheets)->Apply(oneRun);

void BM_AllRecordSheetsFloor(benchmark::State& state) {
    setLists();
    std::vector<FloorSheet> sheets;
    {
        ado::Connection connection(fieldMeet().folder.mainDatabase());
        ado::Recordset entries;
        entries.open(u"select * from 运动员"_s, connection);
        ado::Recordset events;
        events.open(u"select * from 项目"_s, connection);
        testsupport::RecordingWorkbookHost host;
        Silent asking;
        (void)recordsheets::writeRecordSheets(filledGrid(entries, events), entries,
                                              recordsheets::SheetRun::All, asking);
        sheets = floorSheetsOf(host.last());
    }
    measureFloorWrites(state, sheets);
}
BENCHMARK(BM_AllRecordSheetsFloor)->Apply(oneRun);

} // namespace
