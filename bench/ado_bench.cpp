// The entries recordset at the size of a large meet: 50,000 entries.

#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

using namespace Qt::StringLiterals;

namespace {

constexpr int kEntries = 50000;

// One database for every benchmark, built once through SQLite directly.
class EntriesDb {
public:
    EntriesDb() {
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
                .arg(kEntries);
        sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr);
        sqlite3_close(db);
        m_connection.open(m_path);
    }
    const ado::Connection& connection() const { return m_connection; }

private:
    QTemporaryDir m_dir;
    QString m_path;
    ado::Connection m_connection;
};

EntriesDb& entriesDb() {
    static EntriesDb db;
    return db;
}

void openEntries(ado::Recordset& rs) {
    rs.open(u"select * from 运动员"_s, entriesDb().connection(), ado::LockType::BatchOptimistic);
}

void BM_Open(benchmark::State& state) {
    for (auto _ : state) {
        ado::Recordset rs;
        openEntries(rs);
        benchmark::DoNotOptimize(rs.recordCount());
    }
}
BENCHMARK(BM_Open)->Unit(benchmark::kMillisecond);

void BM_SortByUnitAndName(benchmark::State& state) {
    ado::Recordset rs;
    openEntries(rs);
    for (auto _ : state)
        rs.setSort(u"单位,姓名"_s);
}
BENCHMARK(BM_SortByUnitAndName)->Unit(benchmark::kMillisecond);

void BM_FilterByTwoFields(benchmark::State& state) {
    ado::Recordset rs;
    openEntries(rs);
    for (auto _ : state) {
        rs.setFilter({{u"项目码"_s, u"项目5"_s}, {u"组码"_s, u"组5"_s}});
        benchmark::DoNotOptimize(rs.recordCount());
    }
}
BENCHMARK(BM_FilterByTwoFields)->Unit(benchmark::kMillisecond);

void BM_FindNearTheEnd(benchmark::State& state) {
    ado::Recordset rs;
    openEntries(rs);
    for (auto _ : state) {
        rs.moveFirst();
        benchmark::DoNotOptimize(rs.find(u"ID"_s, u"49990"_s));
    }
}
BENCHMARK(BM_FindNearTheEnd)->Unit(benchmark::kMillisecond);

// 5,000 edits made through the recordset, then one batch update.
void BM_EditAndUpdateBatch5000(benchmark::State& state) {
    ado::Recordset rs;
    openEntries(rs);
    double score = 0;
    for (auto _ : state) {
        score += 1;
        rs.moveFirst();
        for (int k = 0; k < 5000; ++k) {
            rs.setValue(u"得分"_s, score);
            rs.move(10);
        }
        rs.updateBatch();
    }
}
BENCHMARK(BM_EditAndUpdateBatch5000)->Unit(benchmark::kMillisecond);

// The batch update alone.
void BM_UpdateBatch5000(benchmark::State& state) {
    ado::Recordset rs;
    openEntries(rs);
    double score = 0;
    for (auto _ : state) {
        state.PauseTiming();
        score += 1;
        rs.moveFirst();
        for (int k = 0; k < 5000; ++k) {
            rs.setValue(u"得分"_s, score);
            rs.move(10);
        }
        state.ResumeTiming();
        rs.updateBatch();
    }
}
BENCHMARK(BM_UpdateBatch5000)->Unit(benchmark::kMillisecond);

} // namespace
