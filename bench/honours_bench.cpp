// The honours over scored meets of 1,000, 5,000 and 50,000 entries (25 units, 6 groups, the builder's 14
// events): the
// team totals, the medal tally, the new-record list, the record-break statistics over every record row and
// the sheet "团体总分". Each stands beside its floor: SQLite reading the same columns of the same rows, and
// libxlsxwriter writing the same cells.

#include "db/TableAthletes.h"
#include "db/TableRecords.h"
#include "honours/HonoursSheets.h"
#include "honours/MedalTally.h"
#include "honours/NewRecords.h"
#include "honours/RecordBreakStatistics.h"
#include "honours/TeamTotals.h"
#include "meet/MeetData.h"
#include "meet/MeetDatabases.h"
#include "meet/MeetLists.h"
#include "platform/ado/Recordset.h"
#include "platform/excel/Range.h"
#include "platform/excel/XlsxWriter.h"
#include "support/MeetBuilder.h"
#include "support/RecordingWorkbookHost.h"
#include "support/TempProgramFolder.h"

#include "BenchMeet.h"
#include "SqliteFloor.h"
#include "TimedSection.h"
#include "WorkbookFloor.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <map>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The meet of `entries` entries as the scoring leaves it: totals, medals, record marks and results
// committed. Made on first use; the meet lists and the connection point at it while the honours run.
struct ScoredMeet {
    testsupport::TempProgramFolder folder;
    testsupport::MeetBuilder meet;

    explicit ScoredMeet(int entries)
        : meet({.entries = entries,
                .units = 25,
                .events = 14,
                .groups = 6,
                .eventsPerAthlete = 2,
                .seed = 11}) {
        meet.write(folder.mainDatabase());
        SqliteFloor db(folder.mainDatabase());
        db.exec(
            u"update 运动员 set 最后成绩 = 10 + (rowid % 37) / 10.0, 总分 = (rowid % 9) + (rowid % 2) * 0.5, "
            u"名次 = cast(rowid % 8 + 1 as text), 得分 = 8 - rowid % 8, "
            u"奖牌 = case rowid % 7 when 0 then '金牌' when 1 then '银牌' when 2 then '铜牌' end, "
            u"记录 = case when rowid % 41 = 0 then '破' end"_s);
        db.exec(
            u"insert into 历史记录 (项目码, 组码, 记录) select distinct 项目码, 组码, '12.5' from 运动员"_s);
    }
};

const ScoredMeet& scored(int entries) {
    static std::map<int, std::unique_ptr<ScoredMeet>> meets;
    auto& slot = meets[entries];
    if (!slot) slot = std::make_unique<ScoredMeet>(entries);
    const ScoredMeet& made = *slot;
    meetdb::setConnections(made.folder.path());
    // The meet lists come from its stored tables, as the program reads them.
    return made;
}

// The committed entries and the standing records, opened as the honours windows hand them: each figure
// reads the table, as the windows do, beside a floor that reads it too.
std::unique_ptr<ado::Recordset> storedEntries() {
    return meet::MeetData::current().stored(db::athletes::table);
}

std::unique_ptr<ado::Recordset> storedRecords() {
    return meet::MeetData::current().stored(db::records::table);
}

// The rows of 运动员 a figure reads through `source`, as the counter "rows_read" its floor reports too.
void countRowsRead(benchmark::State& state, const QString& source) {
    state.counters["rows_read"] = meet::MeetData::current().stored(source)->recordCount();
}

// Every row of 运动员, the given columns read as the recordset reads them: a number as a number (not written
// out as text), a text in the program's own form of texts, UTF-16.
void readEntriesFloor(benchmark::State& state, const QString& columns) {
    SqliteFloor db(scored(int(state.range(0))).folder.mainDatabase());
    SqliteFloor::Query q(db, u"select "_s + columns + u" from 运动员"_s);
    int rows = 0;
    for (auto _ : state) {
        rows = timedSection([&] {
            int n = 0;
            while (q.step()) {
                for (int c = 0; c < sqlite3_column_count(q.get()); ++c) {
                    if (sqlite3_column_type(q.get(), c) == SQLITE_TEXT)
                        benchmark::DoNotOptimize(sqlite3_column_text16(q.get(), c));
                    else
                        benchmark::DoNotOptimize(sqlite3_column_double(q.get(), c));
                }
                ++n;
            }
            q.reset();
            return n;
        });
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows_read"] = rows;
}

void BM_TeamTotals(benchmark::State& state) {
    scored(int(state.range(0)));
    // The lists stand read from the program's start, as the window finds them.
    const meet::MeetLists& lists = meet::MeetData::current().lists();
    for (auto _ : state) {
        honours::TextRows rows;
        std::vector<honours::UnitStanding> units;
        QString unlisted;
        benchmark::DoNotOptimize(timedSection([&] {
            return honours::compileTeamTotals(
                lists, meet::MeetData::current().readStored(honours::teamTotalsSource()), rows, units,
                unlisted);
        }));
    }
    countRowsRead(state, honours::teamTotalsSource());
}
BENCHMARK(BM_TeamTotals)->Apply(meetSizes);

// Every row of 运动员, the given columns read as the row reader reads them: a text as its UTF-8 bytes, as
// SQLite keeps it, a number as a number.
void readEntriesAsStoredFloor(benchmark::State& state, const QString& columns) {
    SqliteFloor db(scored(int(state.range(0))).folder.mainDatabase());
    SqliteFloor::Query q(db, u"select "_s + columns + u" from 运动员"_s);
    int rows = 0;
    for (auto _ : state) {
        rows = timedSection([&] {
            int n = 0;
            while (q.step()) {
                q.touchCells();
                ++n;
            }
            q.reset();
            return n;
        });
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows_read"] = rows;
}
// The columns the totals read.
void BM_TeamTotalsFloor(benchmark::State& state) {
    readEntriesAsStoredFloor(state, u"单位, 组码, 项目码, 总分, 名次, 得分"_s);
}
BENCHMARK(BM_TeamTotalsFloor)->Apply(meetSizes);

void BM_MedalTally(benchmark::State& state) {
    scored(int(state.range(0)));
    const meet::MeetLists& lists = meet::MeetData::current().lists();
    for (auto _ : state) {
        honours::TextRows rows;
        benchmark::DoNotOptimize(timedSection([&] {
            return honours::medalTally(
                lists, meet::MeetData::current().readStored(honours::medalTallySource()), rows);
        }));
    }
    countRowsRead(state, db::athletes::table);
}
BENCHMARK(BM_MedalTally)->Apply(meetSizes);

// The columns the tally reads.
void BM_MedalTallyFloor(benchmark::State& state) {
    readEntriesAsStoredFloor(state, u"单位, 组码, 项目码, 奖牌"_s);
}
BENCHMARK(BM_MedalTallyFloor)->Apply(meetSizes);

void BM_NewRecordList(benchmark::State& state) {
    scored(int(state.range(0)));
    for (auto _ : state) {
        honours::TextRows rows;
        benchmark::DoNotOptimize(honours::newRecordList(meet::MeetData::current().lists(), *storedRecords(),
                                                        *storedEntries(), rows));
    }
    countRowsRead(state, db::athletes::table);
}
BENCHMARK(BM_NewRecordList)->Apply(meetSizes);

void BM_NewRecordListFloor(benchmark::State& state) {
    readEntriesFloor(state, u"姓名, 单位, 组码, 项目码, 最后成绩, 记录"_s);
}
BENCHMARK(BM_NewRecordListFloor)->Apply(meetSizes);

void BM_RecordBreakStatistics(benchmark::State& state) {
    scored(int(state.range(0)));
    honours::TextRows records;
    honours::newRecordList(meet::MeetData::current().lists(), *storedRecords(), *storedEntries(), records);
    for (auto _ : state) {
        const honours::RecordBreakStatistics statistics(meet::MeetData::current().lists(), *storedEntries());
        for (size_t r = 1; r < records.size(); ++r)
            benchmark::DoNotOptimize(statistics.row(records[r][0], records[r][1], records[r][2]));
    }
    state.counters["rows"] = double(records.size() - 1);
    countRowsRead(state, db::athletes::table);
}
BENCHMARK(BM_RecordBreakStatistics)->Apply(meetSizes);

void BM_RecordBreakStatisticsFloor(benchmark::State& state) {
    readEntriesFloor(state, u"姓名, 单位, 组码, 项目码, 最后成绩, 名次"_s);
}
BENCHMARK(BM_RecordBreakStatisticsFloor)->Apply(meetSizes);

// The sheet of every grid row, each unit's rows merged (the question answered OK), written out as the
// program leaves it.
void BM_TeamTotalsSheet(benchmark::State& state) {
    scored(int(state.range(0)));
    honours::TextRows grid;
    std::vector<honours::UnitStanding> units;
    QString unlisted;
    honours::compileTeamTotals(meet::MeetData::current().lists(),
                               meet::MeetData::current().readStored(honours::teamTotalsSource()), grid, units,
                               unlisted);
    QTemporaryDir dir;
    int n = 0;
    QString path;
    for (auto _ : state) {
        testsupport::RecordingWorkbookHost host;
        excel::MergeAnswer merging = excel::MergeAnswer::always(true);
        (void)honours::writeTeamTotalsSheet(grid, true, merging);
        path = QDir(dir.path()).filePath(u"团体总分-%1.xlsx"_s.arg(++n));
        excel::writeXlsx(host.last(), path);
    }
    countFileCells(state, path);
}
BENCHMARK(BM_TeamTotalsSheet)->Apply(meetSizes);

void BM_TeamTotalsSheetFloor(benchmark::State& state) {
    scored(int(state.range(0)));
    honours::TextRows grid;
    std::vector<honours::UnitStanding> units;
    QString unlisted;
    honours::compileTeamTotals(meet::MeetData::current().lists(),
                               meet::MeetData::current().readStored(honours::teamTotalsSource()), grid, units,
                               unlisted);
    std::vector<FloorSheet> sheets;
    {
        testsupport::RecordingWorkbookHost host;
        excel::MergeAnswer merging = excel::MergeAnswer::always(true);
        (void)honours::writeTeamTotalsSheet(grid, true, merging);
        sheets = floorSheetsOf(host.last());
    }
    measureFloorWrites(state, sheets);
}
BENCHMARK(BM_TeamTotalsSheetFloor)->Apply(meetSizes);

} // namespace
