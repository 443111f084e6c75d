// The statistics and query windows on a meet of 5,000 entries (25 units, 6 groups, 20 events): each count
// as its button runs it (the entries read from the meet database, then one pass), the event-and-group
// table's load that runs at start-up, a sorted query, and both exports on the largest grid and on the
// whole entries table. Beside each stands its floor (BM_XFloor): SQLite alone grouping or ordering the
// same rows, libxlsxwriter alone writing the same cells.

#include "db/TableAthletes.h"
#include "meet/MeetLists.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/excel/SheetExport.h"
#include "platform/excel/Workbook.h"
#include "platform/excel/XlsxWriter.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridSheetExport.h"
#include "stats/EntryCounts.h"
#include "stats/QueryConditions.h"
#include "support/MeetRows.h"
#include "support/RecordingWorkbookHost.h"
#include "support/TempProgramFolder.h"

#include "SqliteFloor.h"
#include "WorkbookFloor.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;

namespace {

namespace col = db::athletes::col;

constexpr int entries = 5000, units = 25, groups = 6, events = 20;

// The meet: every athlete entered in two events of his group, a relay now and then, some codes stored
// with blanks; names repeat across units, as namesakes do.
struct StatsMeet {
    testsupport::TempProgramFolder folder;
    meet::MeetLists lists;

    StatsMeet() {
        QStringList unitNames, groupCodes, eventCodes;
        for (int u = 1; u <= units; ++u)
            unitNames << u"第%1中学"_s.arg(u);
        for (int g = 1; g <= groups; ++g)
            groupCodes << u"组别%1"_s.arg(g);
        for (int e = 1; e <= events; ++e)
            eventCodes << (e % 10 == 0 ? u"4×%1米接力"_s.arg(e * 10) : u"项目%1"_s.arg(e));
        lists.setUnits(unitNames);
        lists.setGroups(groupCodes);
        lists.setEvents(eventCodes);
        testsupport::MeetRows rows(folder.mainDatabase());
        for (int i = 0; i < entries; ++i) {
            const int athlete = i / 2;
            rows.athlete({{col::name, u"运动员%1"_s.arg(athlete % 1800)},
                          {col::unit, unitNames.at(athlete % units)},
                          {col::group, groupCodes.at((athlete / units) % groups)},
                          {col::event,
                           eventCodes.at((athlete * 3 + i % 2 * 7) % events) + (i % 97 ? QString() : u" "_s)},
                          {col::total, double(i % 50)}});
        }
        rows.write();
    }
};

const StatsMeet& meet() {
    static const StatsMeet made;
    return made;
}

void oneRun(benchmark::internal::Benchmark* b) {
    b->Unit(benchmark::kMillisecond);
}

std::vector<stats::EntryRow> storedRows() {
    ado::Recordset rs;
    rs.open(u"select * from "_s + db::athletes::table, ado::Connection(meet().folder.mainDatabase()));
    return stats::entryRows(rs);
}

// The floor of a count: SQLite grouping the trimmed columns the count reads. The counter "rows_read" counts
// the entries grouped, as a count's counts the entries it reads.
void groupedFloor(benchmark::State& state, const QString& columns) {
    SqliteFloor file(meet().folder.mainDatabase());
    SqliteFloor::Query query(file, u"select "_s + columns + u", count(*) from 运动员 group by "_s + columns);
    const int count = sqlite3_column_count(query.get()) - 1;
    int read = 0;
    for (auto _ : state) {
        int n = 0;
        read = 0;
        while (query.step()) {
            ++n;
            read += sqlite3_column_int(query.get(), count);
        }
        query.reset();
        benchmark::DoNotOptimize(n);
    }
    state.counters["rows_read"] = read;
}

template <class Count> void countRun(benchmark::State& state, Count count) {
    size_t read = 0;
    for (auto _ : state) {
        const std::vector<stats::EntryRow> rows = storedRows();
        const stats::CountGrid grid = count(rows);
        benchmark::DoNotOptimize(grid.rows());
        read = rows.size();
    }
    state.counters["rows_read"] = double(read);
}

const QString unitGroupEvent = u"trim(单位), trim(组码), trim(项目码)"_s;

void BM_UnitEventCount(benchmark::State& state) {
    countRun(state, [](const auto& rows) { return stats::unitEventCounts(rows, meet().lists); });
}
BENCHMARK(BM_UnitEventCount)->Apply(oneRun);
void BM_UnitEventCountFloor(benchmark::State& state) {
    groupedFloor(state, unitGroupEvent);
}
BENCHMARK(BM_UnitEventCountFloor)->Apply(oneRun);

// The load of 项目与分组的统计, which the main window runs at every start.
void BM_EventGroupLoad(benchmark::State& state) {
    countRun(state, [](const auto& rows) { return stats::eventGroupCounts(rows, meet().lists); });
}
BENCHMARK(BM_EventGroupLoad)->Apply(oneRun);
void BM_EventGroupLoadFloor(benchmark::State& state) {
    groupedFloor(state, u"trim(项目码), trim(组码)"_s);
}
BENCHMARK(BM_EventGroupLoadFloor)->Apply(oneRun);

void BM_UnitGroupCount(benchmark::State& state) {
    countRun(state, [](const auto& rows) { return stats::unitGroupCounts(rows, meet().lists); });
}
BENCHMARK(BM_UnitGroupCount)->Apply(oneRun);
void BM_UnitGroupCountFloor(benchmark::State& state) {
    groupedFloor(state, u"trim(单位), trim(组码)"_s);
}
BENCHMARK(BM_UnitGroupCountFloor)->Apply(oneRun);

void BM_MultipleEntries(benchmark::State& state) {
    countRun(state, [](const auto& rows) { return stats::multipleEntries(rows, meet().lists); });
}
BENCHMARK(BM_MultipleEntries)->Apply(oneRun);
// SQLite pairing the events of every name.
void BM_MultipleEntriesFloor(benchmark::State& state) {
    SqliteFloor file(meet().folder.mainDatabase());
    SqliteFloor::Query query(file, u"select a.项目码, b.项目码, count(*) from 运动员 a join (select distinct "
                                   u"trim(姓名) as n, 项目码 from 运动员) b on trim(a.姓名) = b.n "
                                   u"group by a.项目码, b.项目码"_s);
    for (auto _ : state) {
        while (query.step()) {
        }
        query.reset();
    }
    // The join reads every entry.
    state.counters["rows_read"] = file.number(u"select count(*) from 运动员"_s);
}
BENCHMARK(BM_MultipleEntriesFloor)->Apply(oneRun);

void BM_AthletesPerUnit(benchmark::State& state) {
    countRun(state, [](const auto& rows) { return stats::athletesPerUnit(rows, meet().lists); });
}
BENCHMARK(BM_AthletesPerUnit)->Apply(oneRun);
void BM_AthletesPerUnitFloor(benchmark::State& state) {
    groupedFloor(state, u"trim(单位), trim(组码), trim(姓名)"_s);
}
BENCHMARK(BM_AthletesPerUnitFloor)->Apply(oneRun);

// ---- 查询 then 升 序: the statement with its parameter, sorted by name in the program's collation ----

void BM_SortedQuery(benchmark::State& state) {
    stats::QueryCondition condition;
    condition.column = col::unit;
    condition.op = stats::QueryOperator::Contains;
    condition.value = u"中"_s;
    const stats::QueryStatement s = stats::queryStatement({col::name, col::unit, col::total}, {condition});
    const ado::Connection connection(meet().folder.mainDatabase());
    int rows = 0;
    for (auto _ : state) {
        ado::Recordset rs;
        rs.open(s.sql + u" ORDER BY 姓名 ASC"_s, connection, ado::LockType::ReadOnly, s.parameters);
        benchmark::DoNotOptimize(rows = rs.recordCount());
    }
    state.counters["rows"] = rows;
}
BENCHMARK(BM_SortedQuery)->Apply(oneRun);
void BM_SortedQueryFloor(benchmark::State& state) {
    SqliteFloor file(meet().folder.mainDatabase());
    file.addTextCollation();
    SqliteFloor::Query query(
        file, u"select 姓名, 单位, 总分 from 运动员 where 单位 like ? order by 姓名 collate zh_CN"_s);
    const QByteArray pattern = u"%中%"_s.toUtf8();
    int rows = 0;
    for (auto _ : state) {
        query.bindText(1, pattern);
        rows = 0;
        while (query.step())
            ++rows;
        query.reset();
    }
    state.counters["rows"] = rows;
}
BENCHMARK(BM_SortedQueryFloor)->Apply(oneRun);

// ---- the exports: 单位项目运动员统计表 (the largest grid) and the whole entries table as 结果表 ----

void exportGrid() {
    ui::FlexGrid grid;
    const stats::CountGrid counts = stats::unitEventCounts(storedRows(), meet().lists);
    grid.setRows(counts.rows());
    grid.setCols(counts.cols());
    for (int r = 0; r < counts.rows(); ++r)
        for (int c = 0; c < counts.cols(); ++c)
            grid.setTextMatrix(r, c, counts.at(r, c));
    ui::GridSheetExport(grid, u"单位项目运动员统计表"_s);
}

void exportEntries() {
    ado::Recordset rs;
    rs.open(u"select * from "_s + db::athletes::table, ado::Connection(meet().folder.mainDatabase()));
    (void)excel::RecordsetSheetExport(rs, u"结果表"_s);
}

template <class Export> void exportRun(benchmark::State& state, Export run) {
    QTemporaryDir dir;
    int n = 0;
    QString path;
    for (auto _ : state) {
        testsupport::RecordingWorkbookHost host;
        run();
        path = QDir(dir.path()).filePath(u"export-%1.xlsx"_s.arg(++n));
        excel::writeXlsx(host.last(), path);
    }
    countFileCells(state, path);
}

template <class Export> void exportFloor(benchmark::State& state, Export run) {
    std::vector<FloorSheet> sheets;
    {
        testsupport::RecordingWorkbookHost host;
        run();
        sheets = floorSheetsOf(host.last());
    }
    measureFloorWrites(state, sheets);
}

void BM_ExportUnitEventGrid(benchmark::State& state) {
    exportRun(state, exportGrid);
}
BENCHMARK(BM_ExportUnitEventGrid)->Apply(oneRun);
void BM_ExportUnitEventGridFloor(benchmark::State& state) {
    exportFloor(state, exportGrid);
}
BENCHMARK(BM_ExportUnitEventGridFloor)->Apply(oneRun);

void BM_ExportEntriesTable(benchmark::State& state) {
    exportRun(state, exportEntries);
}
BENCHMARK(BM_ExportEntriesTable)->Apply(oneRun);
void BM_ExportEntriesTableFloor(benchmark::State& state) {
    exportFloor(state, exportEntries);
}
BENCHMARK(BM_ExportEntriesTableFloor)->Apply(oneRun);

} // namespace
