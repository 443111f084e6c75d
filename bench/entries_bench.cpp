// The entries window's numbering and its same-name check on the meet's entries, each beside its floor: the
// same rows read by raw SQLite in the same order, numbered and their IDs stored, or grouped by name, in
// plain C++.

#include "AnsweringDialogs.h"
#include "BenchMeet.h"
#include "CollationFloor.h"
#include "SqliteFloor.h"
#include "TimedSection.h"

#include "entries/EntryChecks.h"
#include "entries/EntryLookups.h"
#include "entries/Numbering.h"
#include "meet/PersonName.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/ui/Asking.h"

#include <QFile>
#include <QHash>
#include <QSet>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <map>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// A column of the row a query stands on, as UTF-16 text; Null as the empty text.
QString textOf(const SqliteFloor::Query& query, int column) {
    const auto* text = static_cast<const char16_t*>(sqlite3_column_text16(query.get(), column));
    return text ? QString::fromUtf16(text, sqlite3_column_bytes16(query.get(), column) / 2) : QString();
}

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

// ---- numbering: the entries read in the order of unit and name, every pupil given his code, stored ----

// A copy of the meet of `entries` entries that numbering may write to, made once per size and kept for the
// run: the other figures read the meet's own IDs.
const QString& numberingCopy(int entries) {
    static std::map<int, std::unique_ptr<QTemporaryDir>> copies;
    std::unique_ptr<QTemporaryDir>& dir = copies[entries];
    if (!dir) {
        dir = std::make_unique<QTemporaryDir>();
        if (!QFile::copy(BenchMeet::withEntries(entries).database(), dir->filePath(u"numbering.db"_s)))
            qFatal("cannot copy the meet");
    }
    static std::map<int, QString> paths;
    return paths[entries] = dir->filePath(u"numbering.db"_s);
}

// Every entry's ID a provisional one, as before the meet's first numbering; outside the clock.
void provisionalIds(SqliteFloor& floor) {
    floor.exec(u"UPDATE 运动员 SET ID = '新' || rowid"_s);
}

// The counter "rows_numbered": the entries the run gave a code, read from the file.
void countNumbered(benchmark::State& state, SqliteFloor& floor) {
    state.counters["rows_numbered"] = floor.number(u"SELECT count(*) FROM 运动员 WHERE ID NOT LIKE '新%'"_s);
}

// The entries window's 自动编号 under rule 1 and the commit of its batch: the entries, which the window holds
// open (opened outside the clock), sorted by unit and name and read, every name read as every road reads
// it, the namesakes looked for, every pupil given his code and the changed values stored.
void BM_NumberEntries(benchmark::State& state) {
    const int entries = int(state.range(0));
    const QString& path = numberingCopy(entries);
    AnsweringDialogs dialogs;
    ui::DialogsAsking asking;
    ado::Connection connection;
    connection.open(path);
    ado::Recordset units;
    units.open(u"select * from 单位"_s, connection);
    const QHash<QString, QString> codes = entries::unitCodes(units);
    SqliteFloor floor(path);
    for (auto _ : state) {
        state.PauseTiming();
        provisionalIds(floor);
        ado::Recordset athletes;
        athletes.open(u"select * from 运动员"_s, connection, ado::LockType::BatchOptimistic);
        state.ResumeTiming();
        timedSection([&] {
            entries::numberAthletes(athletes, entries::NumberingRule::OddEvenThreeDigits, codes, asking);
            athletes.updateBatch();
        });
    }
    countNumbered(state, floor);
}
BENCHMARK(BM_NumberEntries)->Apply(meetSizes);

// The floor's pupil: unit, name as read, sex (1 male, 2 female); and the pupil in one event and group.
struct Pupil {
    QString unit, name;
    int sex;
    bool operator==(const Pupil&) const = default;
    friend size_t qHash(const Pupil& p, size_t seed = 0) { return qHashMulti(seed, p.unit, p.name, p.sex); }
};
struct PupilInGroup {
    Pupil pupil;
    QString event, group;
    bool operator==(const PupilInGroup&) const = default;
    friend size_t qHash(const PupilInGroup& p, size_t seed = 0) {
        return qHashMulti(seed, p.pupil, p.event, p.group);
    }
};

// The same in SQLite and plain C++: the rows held as the window holds them (read outside the clock), each
// name read by meet::personName, a pupil of unit, name and sex found and looked for twice in one event and
// group, the rows put in the order of unit and name as the recordset sorts (CollationFloor.h), each pupil's
// code made in his unit's series of his sex, and the changed IDs updated in one transaction.
void BM_NumberEntriesFloor(benchmark::State& state) {
    const int entries = int(state.range(0));
    SqliteFloor floor(numberingCopy(entries));
    QHash<QString, QString> codes;
    {
        SqliteFloor::Query units(floor, u"SELECT 单位名称, 代号 FROM 单位"_s);
        while (units.step())
            codes.insert(textOf(units, 0), textOf(units, 1).trimmed());
    }
    // The rows as the entries window holds them, read outside the clock as its recordset is opened.
    struct Row {
        sqlite3_int64 rowid;
        QString id, name, sex, unit, group, event;
    };
    std::vector<Row> held;
    {
        SqliteFloor::Query all(floor,
                               u"SELECT rowid, 姓名, 性别, 单位, 组码, 项目码 FROM 运动员 ORDER BY rowid"_s);
        while (all.step())
            held.push_back({sqlite3_column_int64(all.get(), 0),
                            {},
                            textOf(all, 1),
                            textOf(all, 2),
                            textOf(all, 3),
                            textOf(all, 4),
                            textOf(all, 5)});
    }
    SqliteFloor::Query ids(floor, u"SELECT ID FROM 运动员 ORDER BY rowid"_s);
    SqliteFloor::Query update(floor, u"UPDATE 运动员 SET ID = ? WHERE rowid = ?"_s);
    for (auto _ : state) {
        state.PauseTiming();
        provisionalIds(floor);
        for (Row& row : held) {
            ids.step();
            row.id = textOf(ids, 0);
        }
        ids.reset();
        state.ResumeTiming();
        timedSection([&] {
            std::vector<Pupil> pupils;
            pupils.reserve(held.size());
            std::vector<QString> units, names; // as stored, for the sort
            QSet<PupilInGroup> inEvent;
            bool namesakes = false;
            for (const Row& row : held) {
                units.push_back(row.unit);
                names.push_back(row.name);
                Pupil pupil{row.unit.trimmed(), meet::personName(row.name),
                            row.sex.contains(u'男')   ? 1
                            : row.sex.contains(u'女') ? 2
                                                      : 0};
                PupilInGroup key{pupil, row.event.trimmed(), row.group.trimmed()};
                namesakes = namesakes || inEvent.contains(key);
                inEvent.insert(key);
                pupils.push_back(std::move(pupil));
            }
            if (namesakes) return;
            // The order of unit and name, as the recordset sorts: each distinct text placed once.
            QHash<QString, std::pair<int, int>> series; // by unit: the next male and female serial
            QHash<Pupil, QString> codeOf;
            floor.exec(u"BEGIN IMMEDIATE"_s);
            for (const size_t i : collationOrder(units, names)) {
                const Pupil& pupil = pupils[i];
                auto code = codeOf.constFind(pupil);
                if (code == codeOf.constEnd()) {
                    auto next = series.find(pupil.unit);
                    if (next == series.end()) next = series.insert(pupil.unit, {1, 2});
                    int& serial = pupil.sex == 1 ? next->first : next->second;
                    code = codeOf.insert(pupil, codes.value(pupil.unit) +
                                                    QString::number(serial).rightJustified(3, u'0'));
                    serial += 2;
                }
                if (*code == held[i].id) continue;
                const QByteArray id = code->toUtf8();
                update.bindText(1, id);
                update.bindInt64(2, held[i].rowid);
                update.step();
                update.reset();
            }
            floor.exec(u"COMMIT"_s);
        });
    }
    countNumbered(state, floor);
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
