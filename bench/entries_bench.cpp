// The entries window's numbering and its same-name check on the meet's entries, each beside its floor: the
// same rows read by raw SQLite in the same order and given their IDs, or grouped by name, in plain C++.

#include "AnsweringDialogs.h"
#include "BenchMeet.h"
#include "SqliteFloor.h"

#include "entries/EntryChecks.h"
#include "entries/EntryLookups.h"
#include "entries/Numbering.h"
#include "platform/ado/Recordset.h"
#include "platform/ui/Asking.h"

#include <QHash>

#include <benchmark/benchmark.h>

#include <map>

using namespace Qt::StringLiterals;

namespace {

// Times `walk` over the entries opened afresh in batch mode each time, the opening and the dropping of its
// pending edits left out, as the entries window holds the recordset open before and after. The counter
// "rows" counts the rows walked.
template <class Walk> void timeOnFreshEntries(benchmark::State& state, int entries, Walk walk) {
    int rows = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ado::Recordset athletes;
        athletes.open(u"select * from 运动员"_s, BenchMeet::withEntries(entries).connection(),
                      ado::LockType::BatchOptimistic);
        state.ResumeTiming();
        walk(athletes);
        state.PauseTiming();
        rows = athletes.recordCount();
        athletes.cancelBatch();
        state.ResumeTiming();
    }
    state.counters["rows"] = rows;
}

// ---- numbering: sorted by unit and name, every row given its unit's code and a serial ----

void BM_NumberEntries(benchmark::State& state) {
    const int entries = int(state.range(0));
    AnsweringDialogs dialogs;
    ui::DialogsAsking asking;
    ado::Recordset units;
    units.open(u"select * from 单位"_s, BenchMeet::withEntries(entries).connection());
    const QHash<QString, QString> codes = entries::unitCodes(units);
    timeOnFreshEntries(state, entries, [&](ado::Recordset& athletes) {
        entries::numberAthletes(athletes, entries::NumberingRule::OddEvenThreeDigits, codes, asking);
        entries::repairSameNameIds(athletes, asking);
    });
}
BENCHMARK(BM_NumberEntries)->Apply(meetSizes);

void BM_NumberEntriesFloor(benchmark::State& state) {
    SqliteFloor floor(BenchMeet::withEntries(int(state.range(0))).database());
    floor.addTextCollation();
    SqliteFloor::Query sorted(floor, u"SELECT rowid, 单位, 姓名 FROM 运动员 ORDER BY 单位 COLLATE zh_CN, "
                                     u"姓名 COLLATE zh_CN"_s);
    int rows = 0;
    for (auto _ : state) {
        std::map<QString, int> serials;
        QHash<QString, QString> idOfName;
        rows = 0;
        while (sorted.step()) {
            ++rows;
            const QString unit =
                QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(sorted.get(), 1)));
            const QString name =
                QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(sorted.get(), 2)));
            const QString id = unit.left(2) + QString::number(++serials[unit]).rightJustified(3, u'0');
            idOfName.insert(name, id);
        }
        sorted.reset();
        benchmark::DoNotOptimize(idOfName.size());
    }
    state.counters["rows"] = rows;
}
BENCHMARK(BM_NumberEntriesFloor)->Apply(meetSizes);

// ---- the same-name check: every row of one name compared with the name's first row ----

void BM_CheckSameNames(benchmark::State& state) {
    const int entries = int(state.range(0));
    AnsweringDialogs dialogs;
    ui::DialogsAsking asking;
    timeOnFreshEntries(state, entries, [&](ado::Recordset& athletes) {
        benchmark::DoNotOptimize(entries::checkSameNames(athletes, asking));
    });
}
BENCHMARK(BM_CheckSameNames)->Apply(meetSizes);

void BM_CheckSameNamesFloor(benchmark::State& state) {
    SqliteFloor floor(BenchMeet::withEntries(int(state.range(0))).database());
    floor.addTextCollation();
    SqliteFloor::Query sorted(floor, u"SELECT 姓名, 性别, 单位, 组码, ID, 项目码 FROM 运动员 "
                                     u"ORDER BY 姓名 COLLATE zh_CN"_s);
    int rows = 0;
    for (auto _ : state) {
        QHash<QString, QString> first;
        int differing = 0;
        rows = 0;
        while (sorted.step()) {
            ++rows;
            QString row;
            for (int c = 1; c < 5; ++c)
                row += QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(sorted.get(), c)));
            const QString name =
                QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(sorted.get(), 0)));
            const auto it = first.constFind(name);
            if (it == first.cend())
                first.insert(name, row);
            else if (*it != row)
                ++differing;
        }
        sorted.reset();
        benchmark::DoNotOptimize(differing);
    }
    state.counters["rows"] = rows;
}
BENCHMARK(BM_CheckSameNamesFloor)->Apply(meetSizes);

} // namespace
