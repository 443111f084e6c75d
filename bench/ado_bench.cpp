// The entries recordset at 1,000, 5,000 and 50,000 entries, each figure (BM_X) beside its floor
// (BM_XFloor): raw SQLite doing the same work on the same file.

#include "SqliteFloor.h"

#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// A 运动员 table of `entries` rows in a file of its own: 120 units, 8 groups, 24 events, two-character
// names, every third score Null.
class EntriesFile {
public:
    explicit EntriesFile(int entries) {
        m_path = m_dir.filePath(u"dbchair.db"_s);
        sqlite3* db = nullptr;
        sqlite3_open(m_path.toUtf8().constData(), &db);
        const QString sql =
            u"PRAGMA synchronous = OFF;"
            u"CREATE TABLE 运动员 (ID TEXT, 姓名 TEXT, 性别 TEXT, 单位 TEXT, 组码 TEXT, 项目码 TEXT, "
            u"全能成绩 REAL, "
            u"全能分 REAL, 最后成绩 REAL, 名次 TEXT, 得分 REAL, 加分 REAL, 记录 TEXT, 奖牌 TEXT, 总分 REAL);"
            u"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
            u"INSERT INTO 运动员 (ID, 姓名, 性别, 单位, 组码, 项目码, 最后成绩, 名次, 得分) SELECT "
            u"printf('%05d', i), char(0x4e00 + (i * 7919) % 20000) || char(0x4e00 + (i * 31) % 5000), "
            u"CASE i % 2 WHEN 0 THEN '男' ELSE '女' END, '第' || (i % 120) || '中学', '组' || (i % 8), "
            u"'项目' || (i % 24), (i % 1000) / 10.0, '', CASE WHEN i % 3 = 0 THEN NULL ELSE i % 9 END FROM n;"_s
                .arg(entries);
        sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr);
        sqlite3_close(db);
        m_connection.open(m_path);
    }
    const QString& path() const { return m_path; }
    const ado::Connection& connection() const { return m_connection; }

private:
    QTemporaryDir m_dir;
    QString m_path;
    ado::Connection m_connection;
};

// The one data generator of this file: one file per size, made on first use and kept for the run.
const EntriesFile& entriesFile(int entries) {
    static std::map<int, std::unique_ptr<EntriesFile>> files;
    auto& file = files[entries];
    if (!file) file = std::make_unique<EntriesFile>(entries);
    return *file;
}

void openEntries(ado::Recordset& rs, int entries) {
    rs.open(u"select * from 运动员"_s, entriesFile(entries).connection(), ado::LockType::BatchOptimistic);
}

void sizes(benchmark::internal::Benchmark* b) {
    b->Arg(1000)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond);
}

// ---- open: every row of 运动员 read ----

void BM_Open(benchmark::State& state) {
    const int entries = int(state.range(0));
    for (auto _ : state) {
        ado::Recordset rs;
        openEntries(rs, entries);
        benchmark::DoNotOptimize(rs.recordCount());
    }
}
BENCHMARK(BM_Open)->Apply(sizes);

void BM_OpenFloor(benchmark::State& state) {
    SqliteFloor floor(entriesFile(int(state.range(0))).path());
    SqliteFloor::Query all(floor, u"SELECT rowid, * FROM 运动员 ORDER BY rowid"_s);
    sqlite3_stmt* st = all.get();
    const int columns = sqlite3_column_count(st);
    for (auto _ : state) {
        size_t bytes = 0;
        while (all.step()) {
            for (int c = 0; c < columns; ++c) {
                if (sqlite3_column_type(st, c) == SQLITE_TEXT)
                    bytes += size_t(sqlite3_column_bytes(st, c)) + size_t(*sqlite3_column_text(st, c));
                else
                    benchmark::DoNotOptimize(sqlite3_column_double(st, c));
            }
        }
        all.reset();
        benchmark::DoNotOptimize(bytes);
    }
}
BENCHMARK(BM_OpenFloor)->Apply(sizes);

// ---- sort by unit and name ----

void BM_Sort(benchmark::State& state) {
    ado::Recordset rs;
    openEntries(rs, int(state.range(0)));
    for (auto _ : state)
        rs.setSort(u"单位,姓名"_s);
}
BENCHMARK(BM_Sort)->Apply(sizes);

void BM_SortFloor(benchmark::State& state) {
    SqliteFloor floor(entriesFile(int(state.range(0))).path());
    floor.addTextCollation();
    SqliteFloor::Query sorted(floor,
                              u"SELECT rowid FROM 运动员 ORDER BY 单位 COLLATE zh_CN, 姓名 COLLATE zh_CN"_s);
    std::vector<sqlite3_int64> order;
    for (auto _ : state) {
        order.clear();
        while (sorted.step())
            order.push_back(sqlite3_column_int64(sorted.get(), 0));
        sorted.reset();
        benchmark::DoNotOptimize(order.data());
    }
}
BENCHMARK(BM_SortFloor)->Apply(sizes);

// ---- filter by event and group ----

void BM_Filter(benchmark::State& state) {
    ado::Recordset rs;
    openEntries(rs, int(state.range(0)));
    for (auto _ : state) {
        rs.setFilter({{u"项目码"_s, u"项目5"_s}, {u"组码"_s, u"组5"_s}});
        benchmark::DoNotOptimize(rs.recordCount());
    }
}
BENCHMARK(BM_Filter)->Apply(sizes);

void BM_FilterFloor(benchmark::State& state) {
    SqliteFloor floor(entriesFile(int(state.range(0))).path());
    SqliteFloor::Query matching(floor, u"SELECT rowid FROM 运动员 WHERE 项目码 = ? AND 组码 = ?"_s);
    const QByteArray event = u"项目5"_s.toUtf8();
    const QByteArray group = u"组5"_s.toUtf8();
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
}
BENCHMARK(BM_FilterFloor)->Apply(sizes);

// ---- find near the end (no floor: a walk of the rows held) ----

void BM_FindNearTheEnd(benchmark::State& state) {
    const int entries = int(state.range(0));
    ado::Recordset rs;
    openEntries(rs, entries);
    const QString id = QString::number(entries - 10).rightJustified(5, u'0');
    for (auto _ : state) {
        rs.moveFirst();
        benchmark::DoNotOptimize(rs.find(u"ID"_s, id));
    }
}
BENCHMARK(BM_FindNearTheEnd)->Apply(sizes);

// ---- batch update: 5,000 scores edited (every row when there are fewer), then written at once ----

int batchEdits(int entries) {
    return std::min(5000, entries);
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
}
BENCHMARK(BM_BatchUpdate)->Apply(sizes);

void BM_BatchUpdateFloor(benchmark::State& state) {
    const int entries = int(state.range(0));
    const int edits = batchEdits(entries);
    const int stride = entries / edits;
    SqliteFloor floor(entriesFile(entries).path());
    SqliteFloor::Query update(floor, u"UPDATE 运动员 SET 得分 = ? WHERE rowid = ?"_s);
    double score = 0;
    for (auto _ : state) {
        score += 1;
        floor.exec(u"BEGIN IMMEDIATE"_s);
        for (int k = 0; k < edits; ++k) {
            update.bindDouble(1, score);
            update.bindInt64(2, 1 + sqlite3_int64(k) * stride);
            update.step();
            update.reset();
        }
        floor.exec(u"COMMIT"_s);
    }
}
BENCHMARK(BM_BatchUpdateFloor)->Apply(sizes);

} // namespace
