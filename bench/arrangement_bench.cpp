// How long a whole meet's arrangement takes: the methods alone; the heats appended to 预备进程; and a run as
// the window makes it (the entries read from the shared recordset, the heats appended). The last two stand
// beside their floor (BM_XFloor): raw SQLite reading the same entries and inserting the same heats.

#include "arrangement/ArrangementFixtures.h"

#include "SqliteFloor.h"

#include "arrangement/BalancedArrangement.h"
#include "arrangement/EntrySnapshot.h"
#include "arrangement/HeatWriter.h"
#include "arrangement/LargerFirstArrangement.h"
#include "db/TableHeatRows.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "support/TempProgramFolder.h"

#include <benchmark/benchmark.h>

#include <map>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// A school meet (20 events × 6 groups × `units` units, one athlete of every unit in every event-group) and
// a program folder whose 运动员 holds its entries in entry order.
struct MeetFolder {
    testsupport::TempProgramFolder folder;
    arrfix::Meet meet;
};

// The one data generator of this file: one folder per size, made on first use and kept for the run. The
// entries are written through SQLite directly, so making them measures nothing of what is measured.
const MeetFolder& meetFolder(int units) {
    static std::map<int, std::unique_ptr<MeetFolder>> folders;
    auto& made = folders[units];
    if (made) return *made;
    made = std::make_unique<MeetFolder>();
    made->meet = arrfix::schoolMeet(20, 6, units);
    SqliteFloor db(made->folder.mainDatabase());
    SqliteFloor::Query insert(db,
                              u"INSERT INTO 运动员 (ID, 姓名, 单位, 组码, 项目码) VALUES (?, ?, ?, ?, ?)"_s);
    db.exec(u"BEGIN"_s);
    for (const arrangement::EntryRow& e : made->meet.entries) {
        const QByteArray cells[] = {e.id->toUtf8(), e.name->toUtf8(), e.unit->toUtf8(), e.group->toUtf8(),
                                    e.event->toUtf8()};
        for (int c = 0; c < 5; ++c)
            insert.bindText(c + 1, cells[c]);
        insert.step();
        insert.reset();
    }
    db.exec(u"COMMIT"_s);
    return *made;
}

arrangement::ArrangementRun arrange(const std::vector<arrangement::EntryRow>& entries,
                                    const arrfix::Meet& m) {
    return arrangement::LargerFirstArrangement(entries, m.capacities, m.groups, 6);
}

// 25 units make the 3,000 entries of a school meet, 42 about 5,000.
void BM_BalancedArrangement(benchmark::State& state) {
    const arrfix::Meet& m = meetFolder(int(state.range(0))).meet;
    for (auto _ : state)
        benchmark::DoNotOptimize(arrangement::BalancedArrangement(m.entries, m.capacities));
    state.SetItemsProcessed(state.iterations() * int64_t(m.entries.size()));
}
BENCHMARK(BM_BalancedArrangement)->Arg(25)->Arg(42)->Unit(benchmark::kMillisecond);

void BM_LargerFirstArrangement(benchmark::State& state) {
    const arrfix::Meet& m = meetFolder(int(state.range(0))).meet;
    for (auto _ : state)
        benchmark::DoNotOptimize(arrange(m.entries, m));
    state.SetItemsProcessed(state.iterations() * int64_t(m.entries.size()));
}
BENCHMARK(BM_LargerFirstArrangement)->Arg(25)->Arg(42)->Unit(benchmark::kMillisecond);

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
        texts[0] = h.heatNumber.toUtf8();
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

// ---- the heats of a whole meet appended to 预备进程, at about 1,000, 5,000 and 50,000 entries ----

void heatSizes(benchmark::internal::Benchmark* b) {
    b->Arg(8)->Arg(42)->Arg(417)->Unit(benchmark::kMillisecond);
}

void BM_AppendHeats(benchmark::State& state) {
    const MeetFolder& f = meetFolder(int(state.range(0)));
    const std::vector<arrangement::HeatRow> heats = arrange(f.meet.entries, f.meet).heats;
    ado::Connection connection(f.folder.mainDatabase());
    ado::Recordset rs;
    rs.open(u"select * from 预备进程"_s, connection);
    for (auto _ : state) {
        arrangement::appendHeats(rs, heats);
        state.PauseTiming();
        connection.execute(u"delete from 预备进程"_s);
        rs.requery();
        state.ResumeTiming();
    }
    state.counters["heats"] = double(heats.size());
}
BENCHMARK(BM_AppendHeats)->Apply(heatSizes);

void BM_AppendHeatsFloor(benchmark::State& state) {
    const MeetFolder& f = meetFolder(int(state.range(0)));
    const std::vector<arrangement::HeatRow> heats = arrange(f.meet.entries, f.meet).heats;
    SqliteFloor db(f.folder.mainDatabase());
    for (auto _ : state) {
        insertHeats(db, heats);
        state.PauseTiming();
        db.exec(u"DELETE FROM 预备进程"_s);
        state.ResumeTiming();
    }
    state.counters["heats"] = double(heats.size());
}
BENCHMARK(BM_AppendHeatsFloor)->Apply(heatSizes);

// ---- the whole run from the table: entries read, arranged larger-first, heats stored ----

// As the window runs it: a snapshot of the shared batch recordset over 运动员, the heats appended through
// the check-in window's immediate recordset.
void BM_RunFromTableToHeats(benchmark::State& state) {
    const MeetFolder& f = meetFolder(int(state.range(0)));
    ado::Connection connection(f.folder.mainDatabase());
    ado::Recordset shared;
    shared.open(u"select * from 运动员"_s, connection, ado::LockType::BatchOptimistic);
    ado::Recordset heats;
    heats.open(u"select * from 预备进程"_s, connection);
    for (auto _ : state) {
        const std::vector<arrangement::EntryRow> entries = arrangement::entrySnapshot(shared);
        arrangement::appendHeats(heats, arrange(entries, f.meet).heats);
        state.PauseTiming();
        connection.execute(u"delete from 预备进程"_s);
        heats.requery();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * int64_t(f.meet.entries.size()));
}
BENCHMARK(BM_RunFromTableToHeats)->Arg(25)->Arg(42)->Unit(benchmark::kMillisecond);

// The entries read with one SELECT, the same arrangement, the heats inserted in one transaction.
void BM_RunFromTableToHeatsFloor(benchmark::State& state) {
    const MeetFolder& f = meetFolder(int(state.range(0)));
    SqliteFloor db(f.folder.mainDatabase());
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
        insertHeats(db, arrange(entries, f.meet).heats);
        state.PauseTiming();
        db.exec(u"DELETE FROM 预备进程"_s);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * int64_t(f.meet.entries.size()));
}
BENCHMARK(BM_RunFromTableToHeatsFloor)->Arg(25)->Arg(42)->Unit(benchmark::kMillisecond);

} // namespace
