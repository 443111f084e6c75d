// How long a whole meet's arrangement takes: the methods alone, and a run as the window makes it (the
// entries read from the shared recordset, the heats appended to 预备进程).

#include "arrangement/ArrangementFixtures.h"

#include "arrangement/BalancedArrangement.h"
#include "arrangement/EntrySnapshot.h"
#include "arrangement/HeatWriter.h"
#include "arrangement/LargerFirstArrangement.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/Transaction.h"
#include "support/TempProgramFolder.h"

#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;

namespace {

// 20 events × 6 groups × units: 25 units make the 3,000 entries of a school meet, 42 about 5,000.
void BM_BalancedArrangement(benchmark::State& state) {
    const arrfix::Meet m = arrfix::schoolMeet(20, 6, int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(arrangement::BalancedArrangement(m.entries, m.capacities));
    state.SetItemsProcessed(state.iterations() * int64_t(m.entries.size()));
}
BENCHMARK(BM_BalancedArrangement)->Arg(25)->Arg(42)->Unit(benchmark::kMillisecond);

void BM_LargerFirstArrangement(benchmark::State& state) {
    const arrfix::Meet m = arrfix::schoolMeet(20, 6, int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(arrangement::LargerFirstArrangement(m.entries, m.capacities, m.groups, 6));
    state.SetItemsProcessed(state.iterations() * int64_t(m.entries.size()));
}
BENCHMARK(BM_LargerFirstArrangement)->Arg(25)->Arg(42)->Unit(benchmark::kMillisecond);

// Snapshot of a batch recordset over 运动员, the larger-first run, and the heats stored in one transaction.
void BM_RunFromTableToHeats(benchmark::State& state) {
    testsupport::TempProgramFolder folder;
    const arrfix::Meet m = arrfix::schoolMeet(20, 6, int(state.range(0)));
    ado::Connection connection(folder.mainDatabase());
    {
        ado::Transaction t(connection);
        ado::Recordset rs;
        rs.open(u"select * from 运动员"_s, connection);
        for (const arrangement::EntryRow& e : m.entries) {
            rs.addNew();
            rs.setValue(u"ID"_s, *e.id);
            rs.setValue(u"姓名"_s, *e.name);
            rs.setValue(u"单位"_s, *e.unit);
            rs.setValue(u"组码"_s, *e.group);
            rs.setValue(u"项目码"_s, *e.event);
        }
        rs.update();
        t.commit();
    }
    ado::Recordset shared;
    shared.open(u"select * from 运动员"_s, connection, ado::LockType::BatchOptimistic);
    ado::Recordset heats;
    heats.open(u"select * from 预备进程"_s, connection);
    for (auto _ : state) {
        const std::vector<arrangement::EntryRow> entries = arrangement::entrySnapshot(shared);
        const arrangement::ArrangementRun run =
            arrangement::LargerFirstArrangement(entries, m.capacities, m.groups, 6);
        arrangement::appendHeats(heats, run.heats);
        state.PauseTiming();
        connection.execute(u"delete from 预备进程"_s);
        heats.requery();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * int64_t(m.entries.size()));
}
BENCHMARK(BM_RunFromTableToHeats)->Arg(25)->Arg(42)->Unit(benchmark::kMillisecond);

} // namespace
