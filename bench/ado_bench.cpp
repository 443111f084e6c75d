// The entries recordset at 1,000, 5,000 and 50,000 entries, each figure (BM_X) beside its floor
// (BM_XFloor): raw SQLite doing the same work on the same file.

#include "BenchMeet.h"
#include "CollationFloor.h"
#include "SqliteFloor.h"
#include "TimedSection.h"

#include "db/TableAthletes.h"
#include "platform/ado/Collation.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QCollatorSortKey>
#include <QHash>

#include <algorithm>
#include <numeric>
#include <utility>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

void openEntries(ado::Recordset& rs, int entries) {
    rs.open(u"select * from 运动员"_s, BenchMeet::withEntries(entries).connection(),
            ado::LockType::BatchOptimistic);
}

// The event-group filtered on: the meet's fifth event and fifth group.
QString filteredEvent(int entries) {
    return BenchMeet::withEntries(entries).meet().events()[4].code;
}
QString filteredGroup(int entries) {
    return BenchMeet::withEntries(entries).meet().groups()[4];
}

// ---- open: every row of 运动员 read ----

// The cells of the row a statement stands on, as the open's floor reads them: a text's bytes, a number as a
// double. Returns the bytes of the texts.
size_t touchRow(sqlite3_stmt* st, int columns) {
    size_t bytes = 0;
    for (int c = 0; c < columns; ++c) {
        if (sqlite3_column_type(st, c) == SQLITE_TEXT)
            bytes += size_t(sqlite3_column_bytes(st, c)) + size_t(*sqlite3_column_text(st, c));
        else
            benchmark::DoNotOptimize(sqlite3_column_double(st, c));
    }
    return bytes;
}

void BM_Open(benchmark::State& state) {
    const int entries = int(state.range(0));
    BenchMeet::withEntries(entries); // made before the clock runs
    for (auto _ : state) {
        benchmark::DoNotOptimize(timedSection([&] {
            ado::Recordset rs;
            openEntries(rs, entries);
            return rs.recordCount();
        }));
    }
    // The rows a run reads, from one more run outside the clock.
    ado::Recordset rs;
    openEntries(rs, entries);
    state.counters["rows"] = rs.recordCount();
}
BENCHMARK(BM_Open)->Apply(meetSizes);

void BM_OpenFloor(benchmark::State& state) {
    SqliteFloor floor(BenchMeet::withEntries(int(state.range(0))).database());
    SqliteFloor::Query all(floor, u"SELECT rowid, * FROM 运动员 ORDER BY rowid"_s);
    sqlite3_stmt* st = all.get();
    const int columns = sqlite3_column_count(st);
    for (auto _ : state) {
        benchmark::DoNotOptimize(timedSection([&] {
            size_t bytes = 0;
            while (all.step())
                bytes += touchRow(st, columns);
            all.reset();
            return bytes;
        }));
    }
    int rows = 0;
    while (all.step())
        ++rows;
    all.reset();
    state.counters["rows"] = rows;
}
BENCHMARK(BM_OpenFloor)->Apply(meetSizes);

// ---- sort by unit and name ----

// The rows a sort leaves and their order, as the counters "rows" and "order" (a digest of the units and
// names in the order sorted), which a sort and its floor both report.
void countOrder(benchmark::State& state, const std::vector<QString>& units, const std::vector<QString>& names,
                const std::vector<size_t>& order) {
    size_t digest = 0;
    for (size_t row : order)
        digest = qHashMulti(digest, units[row], names[row]);
    state.counters["rows"] = double(order.size());
    state.counters["order"] = double(digest & 0xffffffffu);
}

void countOrder(benchmark::State& state, ado::Recordset& rs) {
    std::vector<QString> units, names;
    std::vector<size_t> order;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        order.push_back(units.size());
        units.push_back(rs.value(u"单位"_s).text());
        names.push_back(rs.value(u"姓名"_s).text());
    }
    countOrder(state, units, names, order);
}

void BM_Sort(benchmark::State& state) {
    ado::Recordset rs;
    openEntries(rs, int(state.range(0)));
    // The first sort, which places the texts in the collation, is OpenAndSort's: every run here sorts again.
    rs.setSort(u"单位,姓名"_s);
    for (auto _ : state)
        timedSection([&] { rs.setSort(u"单位,姓名"_s); });
    countOrder(state, rs);
}
BENCHMARK(BM_Sort)->Apply(meetSizes);

// The sort of rows held in memory by keys made once: every distinct text of the two columns placed in the
// collation when the rows were read, as the recordset places its texts at its first sort; each sort then
// looks up each row's two places and sorts stably by them. No statement runs and no text meets the collator.
struct HeldRows {
    std::vector<QString> unit, name;
};

void countOrder(benchmark::State& state, const HeldRows& rows, const std::vector<size_t>& order) {
    countOrder(state, rows.unit, rows.name, order);
}

// Each distinct text's place in the collation, texts the collation holds equal sharing one.
QHash<QString, int> collationPlaces(const HeldRows& rows) {
    return textPlaces({&rows.unit, &rows.name});
}

// The rows' order by their places, unit first, stable.
std::vector<size_t> sortedByPlaces(const HeldRows& rows, const QHash<QString, int>& places) {
    return orderByPlaces(rows.unit, rows.name, places);
}

QString columnText(sqlite3_stmt* st, int column) {
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, column)),
                             sqlite3_column_bytes(st, column));
}

void BM_SortFloor(benchmark::State& state) {
    SqliteFloor floor(BenchMeet::withEntries(int(state.range(0))).database());
    HeldRows rows;
    {
        SqliteFloor::Query all(floor, u"SELECT 单位, 姓名 FROM 运动员 ORDER BY rowid"_s);
        while (all.step()) {
            rows.unit.push_back(columnText(all.get(), 0));
            rows.name.push_back(columnText(all.get(), 1));
        }
    }
    const QHash<QString, int> places = collationPlaces(rows);
    std::vector<size_t> order;
    for (auto _ : state) {
        order = timedSection([&] { return sortedByPlaces(rows, places); });
        benchmark::DoNotOptimize(order.data());
    }
    countOrder(state, rows, order);
}
BENCHMARK(BM_SortFloor)->Apply(meetSizes);

// ---- open and sort: what a window does that opens the entries and shows them in order ----

// The first sort of a fresh recordset places every text of the sorted columns in the collation.
void BM_OpenAndSort(benchmark::State& state) {
    const int entries = int(state.range(0));
    BenchMeet::withEntries(entries); // made before the clock runs
    for (auto _ : state) {
        benchmark::DoNotOptimize(timedSection([&] {
            ado::Recordset rs;
            openEntries(rs, entries);
            rs.setSort(u"单位,姓名"_s);
            return rs.recordCount();
        }));
    }
    // The order a run leaves, from one more run outside the clock.
    ado::Recordset rs;
    openEntries(rs, entries);
    rs.setSort(u"单位,姓名"_s);
    countOrder(state, rs);
}
BENCHMARK(BM_OpenAndSort)->Apply(meetSizes);

// Every row read as the open's floor reads it, the two sorted columns kept as texts; their distinct texts
// placed in the collation, each given its key once; the rows sorted by those places.
void BM_OpenAndSortFloor(benchmark::State& state) {
    SqliteFloor floor(BenchMeet::withEntries(int(state.range(0))).database());
    SqliteFloor::Query all(floor, u"SELECT rowid, * FROM 运动员 ORDER BY rowid"_s);
    sqlite3_stmt* st = all.get();
    const int columns = sqlite3_column_count(st);
    const int unit = 1 + db::athletes::pos::unit;
    const int name = 1 + db::athletes::pos::name;
    const auto readAndSort = [&] {
        std::pair<HeldRows, std::vector<size_t>> sorted;
        HeldRows& rows = sorted.first;
        size_t bytes = 0;
        while (all.step()) {
            bytes += touchRow(st, columns);
            rows.unit.push_back(columnText(st, unit));
            rows.name.push_back(columnText(st, name));
        }
        all.reset();
        benchmark::DoNotOptimize(bytes);
        sorted.second = sortedByPlaces(rows, collationPlaces(rows));
        return sorted;
    };
    for (auto _ : state)
        timedSection([&] { benchmark::DoNotOptimize(readAndSort().second.data()); });
    // The order a run leaves, from one more run outside the clock.
    const auto [rows, order] = readAndSort();
    countOrder(state, rows, order);
}
BENCHMARK(BM_OpenAndSortFloor)->Apply(meetSizes);

// ---- filter by event and group ----

void BM_Filter(benchmark::State& state) {
    const int entries = int(state.range(0));
    const QString event = filteredEvent(entries);
    const QString group = filteredGroup(entries);
    ado::Recordset rs;
    openEntries(rs, entries);
    for (auto _ : state) {
        rs.setFilter({{u"项目码"_s, event}, {u"组码"_s, group}});
        benchmark::DoNotOptimize(rs.recordCount());
    }
    state.counters["rows"] = rs.recordCount();
}
BENCHMARK(BM_Filter)->Apply(meetSizes);

void BM_FilterFloor(benchmark::State& state) {
    const int entries = int(state.range(0));
    SqliteFloor floor(BenchMeet::withEntries(entries).database());
    SqliteFloor::Query matching(floor, u"SELECT rowid FROM 运动员 WHERE 项目码 = ? AND 组码 = ?"_s);
    const QByteArray event = filteredEvent(entries).toUtf8();
    const QByteArray group = filteredGroup(entries).toUtf8();
    std::vector<sqlite3_int64> rows;
    for (auto _ : state) {
        rows.clear();
        matching.bindText(1, event);
        matching.bindText(2, group);
        while (matching.step())
            rows.push_back(sqlite3_column_int64(matching.get(), 0));
        matching.reset();
        benchmark::DoNotOptimize(rows.data());
    }
    state.counters["rows"] = double(rows.size());
}
BENCHMARK(BM_FilterFloor)->Apply(meetSizes);

// ---- find near the end (no floor: a walk of the rows held) ----

void BM_FindNearTheEnd(benchmark::State& state) {
    const int entries = int(state.range(0));
    ado::Recordset rs;
    openEntries(rs, entries);
    const QString id = BenchMeet::withEntries(entries).meet().entries()[size_t(entries - 10)].id;
    for (auto _ : state) {
        rs.moveFirst();
        benchmark::DoNotOptimize(rs.find(u"ID"_s, id));
    }
}
BENCHMARK(BM_FindNearTheEnd)->Apply(meetSizes);

// ---- batch update: 5,000 scores edited (every row when there are fewer), then written at once ----

int batchEdits(int entries) {
    return std::min(5000, entries);
}

// The rows the last batch wrote, as stored: those holding its score, as the counter "rows_written".
void countScored(benchmark::State& state, int entries, double score) {
    state.counters["rows_written"] =
        SqliteFloor(BenchMeet::withEntries(entries).database())
            .number(u"SELECT count(*) FROM 运动员 WHERE 得分 = "_s + QString::number(score));
}

void BM_BatchUpdate(benchmark::State& state) {
    const int entries = int(state.range(0));
    const int edits = batchEdits(entries);
    const int stride = entries / edits;
    ado::Recordset rs;
    openEntries(rs, entries);
    double score = 0;
    for (auto _ : state) {
        score += 1;
        rs.moveFirst();
        for (int k = 0; k < edits; ++k) {
            rs.setValue(u"得分"_s, score);
            rs.move(stride);
        }
        rs.updateBatch();
    }
    countScored(state, entries, score);
}
BENCHMARK(BM_BatchUpdate)->Apply(meetSizes);

void BM_BatchUpdateFloor(benchmark::State& state) {
    const int entries = int(state.range(0));
    const int edits = batchEdits(entries);
    const int stride = entries / edits;
    SqliteFloor floor(BenchMeet::withEntries(entries).database());
    // The rows the recordset edits: every stride-th from the first, in the order it holds them.
    std::vector<sqlite3_int64> rowids;
    {
        SqliteFloor::Query all(floor, u"SELECT rowid FROM 运动员 ORDER BY rowid"_s);
        while (all.step())
            rowids.push_back(sqlite3_column_int64(all.get(), 0));
    }
    SqliteFloor::Query update(floor, u"UPDATE 运动员 SET 得分 = ? WHERE rowid = ?"_s);
    double score = 0;
    for (auto _ : state) {
        score += 1;
        floor.exec(u"BEGIN IMMEDIATE"_s);
        for (int k = 0; k < edits; ++k) {
            update.bindDouble(1, score);
            update.bindInt64(2, rowids[size_t(k) * size_t(stride)]);
            update.step();
            update.reset();
        }
        floor.exec(u"COMMIT"_s);
    }
    countScored(state, entries, score);
}
BENCHMARK(BM_BatchUpdateFloor)->Apply(meetSizes);

} // namespace
