// How long a whole meet's arrangement takes: the methods alone; the heats appended to 预备进程; a run as
// the window makes it (the entries read from the shared recordset, the heats appended); and the click
// itself in the arrangement window of a started program. The last three stand beside their floor
// (BM_XFloor): raw SQLite reading the same entries and inserting the same heats. Each at 1,000, 5,000 and
// 50,000 entries.

#include "AnsweringDialogs.h"
#include "BenchMeet.h"
#include "SqliteFloor.h"

#include "app/Program.h"

#include "arrangement/BalancedArrangement.h"
#include "arrangement/CapacityTable.h"
#include "arrangement/EntrySnapshot.h"
#include "arrangement/FrmBP.h"
#include "arrangement/HeatWriter.h"
#include "arrangement/LargerFirstArrangement.h"
#include "db/TableHeatRows.h"
#include "meet/MeetData.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/ui/Form.h"
#include "support/GuiTestMain.h"
#include "support/MeetBuilder.h"
#include "support/ProgramTest.h"
#include "support/RecordingDesktop.h"

#include <QStringList>

#include <benchmark/benchmark.h>

#include <utility>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// What the arrangement is given: the meet's entries in entry order, its events with their heat capacities
// and its groups (1-based, as the meet lists hold them).
struct ArrangementInput {
    std::vector<arrangement::EntryRow> entries;
    arrangement::CapacityTable capacities;
    QStringList groups{QString()};
};

ArrangementInput arrangementInput(int entries) {
    const testsupport::MeetBuilder& meet = BenchMeet::withEntries(entries).meet();
    ArrangementInput in;
    for (const testsupport::MeetBuilder::Entry& e : meet.entries())
        in.entries.push_back({e.id, e.name, e.unit, e.group, e.event});
    std::vector<std::pair<QString, int>> events;
    for (const testsupport::MeetBuilder::Event& e : meet.events())
        events.emplace_back(e.code, e.capacity);
    in.capacities = arrangement::CapacityTable::of(events);
    in.groups << meet.groups();
    return in;
}

arrangement::ArrangementRun arrange(const std::vector<arrangement::EntryRow>& entries,
                                    const ArrangementInput& in) {
    return arrangement::LargerFirstArrangement(entries, in.capacities, in.groups);
}

// ---- the methods alone (no floor: work in memory over the entries read) ----

void BM_BalancedArrangement(benchmark::State& state) {
    const ArrangementInput in = arrangementInput(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(arrangement::BalancedArrangement(in.entries, in.capacities));
    state.SetItemsProcessed(state.iterations() * int64_t(in.entries.size()));
}
BENCHMARK(BM_BalancedArrangement)->Apply(meetSizes);

void BM_LargerFirstArrangement(benchmark::State& state) {
    const ArrangementInput in = arrangementInput(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(arrange(in.entries, in));
    state.SetItemsProcessed(state.iterations() * int64_t(in.entries.size()));
}
BENCHMARK(BM_LargerFirstArrangement)->Apply(meetSizes);

// The floor's write: the heats' written columns (小组序号 … 编码8) in one prepared statement and one
// transaction; the result and place columns stay Null, as the recordset leaves them.
void insertHeats(SqliteFloor& file, const std::vector<arrangement::HeatRow>& heats) {
    namespace pos = db::heatrow::pos;
    QStringList names;
    QStringList marks;
    for (int c = 0; c <= pos::slot(db::heatrow::slotCount); ++c) {
        names << db::heatrow::columns()[size_t(c)].name;
        marks << u"?"_s;
    }
    SqliteFloor::Query insert(file, u"INSERT INTO 预备进程 ("_s + names.join(u", "_s) + u") VALUES ("_s +
                                        marks.join(u", "_s) + u')');
    file.exec(u"BEGIN IMMEDIATE"_s);
    for (const arrangement::HeatRow& h : heats) {
        QByteArray texts[4 + db::heatrow::slotCount];
        texts[0] = arrangement::textOf(h.heatNumber).toUtf8();
        texts[1] = h.event.toUtf8();
        texts[2] = h.group.toUtf8();
        texts[3] = h.round.toUtf8();
        for (int c = 0; c < 4; ++c)
            insert.bindText(c + 1, texts[c]);
        for (int s = 0; s < db::heatrow::slotCount; ++s) {
            const arrangement::Cell& cell = h.cells[size_t(s)];
            if (cell) {
                texts[4 + s] = cell->toUtf8();
                insert.bindText(5 + s, texts[4 + s]);
            } else {
                insert.bindNull(5 + s);
            }
        }
        insert.step();
        insert.reset();
    }
    file.exec(u"COMMIT"_s);
}

// The heats a run stored, as 预备进程 holds them before they are deleted: the counter "heats_stored".
void countStoredHeats(benchmark::State& state, const QString& database) {
    state.counters["heats_stored"] = SqliteFloor(database).number(u"SELECT count(*) FROM 预备进程"_s);
}

// ---- the heats of a whole meet appended to 预备进程 ----

void BM_AppendHeats(benchmark::State& state) {
    const int entries = int(state.range(0));
    const ArrangementInput in = arrangementInput(entries);
    const std::vector<arrangement::HeatRow> heats = arrange(in.entries, in).heats;
    ado::Connection connection(BenchMeet::withEntries(entries).database());
    ado::Recordset rs;
    rs.open(u"select * from 预备进程"_s, connection);
    for (auto _ : state) {
        arrangement::appendHeats(rs, heats);
        state.PauseTiming();
        countStoredHeats(state, BenchMeet::withEntries(entries).database());
        connection.execute(u"delete from 预备进程"_s);
        rs.requery();
        state.ResumeTiming();
    }
    state.counters["heats"] = double(heats.size());
}
BENCHMARK(BM_AppendHeats)->Apply(meetSizes);

void BM_AppendHeatsFloor(benchmark::State& state) {
    const int entries = int(state.range(0));
    const ArrangementInput in = arrangementInput(entries);
    const std::vector<arrangement::HeatRow> heats = arrange(in.entries, in).heats;
    SqliteFloor db(BenchMeet::withEntries(entries).database());
    for (auto _ : state) {
        insertHeats(db, heats);
        state.PauseTiming();
        countStoredHeats(state, BenchMeet::withEntries(entries).database());
        db.exec(u"DELETE FROM 预备进程"_s);
        state.ResumeTiming();
    }
    state.counters["heats"] = double(heats.size());
}
BENCHMARK(BM_AppendHeatsFloor)->Apply(meetSizes);

// ---- the whole run from the table: entries read, arranged larger-first, heats stored ----

// As the window runs it: a snapshot of the shared batch recordset over 运动员, the heats appended through
// the check-in window's immediate recordset.
void BM_RunFromTableToHeats(benchmark::State& state) {
    const int size = int(state.range(0));
    const ArrangementInput in = arrangementInput(size);
    ado::Connection connection(BenchMeet::withEntries(size).database());
    ado::Recordset shared;
    shared.open(u"select * from 运动员"_s, connection, ado::LockType::BatchOptimistic);
    ado::Recordset heats;
    heats.open(u"select * from 预备进程"_s, connection);
    for (auto _ : state) {
        const std::vector<arrangement::EntryRow> entries = arrangement::entrySnapshot(shared);
        arrangement::appendHeats(heats, arrange(entries, in).heats);
        state.PauseTiming();
        countStoredHeats(state, BenchMeet::withEntries(size).database());
        connection.execute(u"delete from 预备进程"_s);
        heats.requery();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * int64_t(in.entries.size()));
}
BENCHMARK(BM_RunFromTableToHeats)->Apply(meetSizes);

// The entries read with one SELECT, the same arrangement, the heats inserted in one transaction.
void runFromTableToHeatsFloor(benchmark::State& state) {
    const int size = int(state.range(0));
    const ArrangementInput in = arrangementInput(size);
    SqliteFloor db(BenchMeet::withEntries(size).database());
    SqliteFloor::Query select(db, u"SELECT ID, 姓名, 单位, 组码, 项目码 FROM 运动员 ORDER BY rowid"_s);
    sqlite3_stmt* st = select.get();
    const auto cell = [st](int c) -> arrangement::Cell {
        if (sqlite3_column_type(st, c) == SQLITE_NULL) return std::nullopt;
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, c)),
                                 sqlite3_column_bytes(st, c));
    };
    for (auto _ : state) {
        std::vector<arrangement::EntryRow> entries;
        while (select.step())
            entries.push_back({cell(0), cell(1), cell(2), cell(3), cell(4)});
        select.reset();
        insertHeats(db, arrange(entries, in).heats);
        state.PauseTiming();
        countStoredHeats(state, BenchMeet::withEntries(size).database());
        db.exec(u"DELETE FROM 预备进程"_s);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * int64_t(in.entries.size()));
}

void BM_RunFromTableToHeatsFloor(benchmark::State& state) {
    runFromTableToHeatsFloor(state);
}
BENCHMARK(BM_RunFromTableToHeatsFloor)->Apply(meetSizes);

// ---- the click in the arrangement window ----

// 以小组人数先多后少为原则开始编排... in the arrangement window of the started program, its question answered
// Yes: the entries read from the shared recordset, the capacities from the window's grid, the arrangement,
// the heats appended to the shared first round, the shared entries sorted by event and group, the window
// closed. Between clicks the heats are deleted and the window opened again, the clock stopped.
void BM_ArrangementClick(benchmark::State& state) {
    const int size = int(state.range(0));
    const BenchMeet& meet = BenchMeet::withEntries(size);
    const ProgramFolderOf folder(meet);
    AnsweringDialogs dialogs;
    testsupport::RecordingDesktop desktop;
    if (!program::Main()) {
        state.SkipWithError("the program did not start");
        return;
    }
    testsupport::settleEvents();
    ado::Recordset& heats = meet::MeetData::current().firstRoundHeats();
    for (auto _ : state) {
        ui::form<FrmBP>().Command1_Click();
        state.PauseTiming();
        testsupport::settleEvents();
        countStoredHeats(state, meet.database());
        ado::Connection(meet.database()).execute(u"delete from 预备进程"_s);
        heats.requery();
        meet::MeetData::current().entries().setSort(QString());
        ui::form<FrmBP>().show();
        testsupport::settleEvents();
        state.ResumeTiming();
    }
    ui::unloadAll();
    testsupport::settleEvents();
    testsupport::forgetProgramState();
    state.SetItemsProcessed(state.iterations() * int64_t(size));
}
BENCHMARK(BM_ArrangementClick)->Apply(meetSizes);

void BM_ArrangementClickFloor(benchmark::State& state) {
    runFromTableToHeatsFloor(state);
}
BENCHMARK(BM_ArrangementClickFloor)->Apply(meetSizes);

} // namespace
