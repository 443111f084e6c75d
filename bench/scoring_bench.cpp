// The five scoring steps and the whole-table results export on meets of about 1,000, 5,000 and 50,000
// entries: 18 events and two combined events of three sub-events, six groups, a final of eight lanes for
// every event (and sub-event) and group. Each step runs as the window runs it, over the shared batch
// recordset, its commit included. Beside each stands its floor (BM_XFloor): raw SQLite reading the same rows
// and writing the step's columns of every row in one transaction; libxlsxwriter writing the same cells for
// the export.

#include "BenchMeet.h"
#include "CollationFloor.h"
#include "SqliteFloor.h"
#include "TimedSection.h"
#include "WorkbookFloor.h"

#include "db/Column.h"
#include "db/TableAthletes.h"
#include "db/TableHeats.h"
#include "db/TableRecords.h"
#include "meet/EventCode.h"
#include "meet/MeetLists.h"
#include "meet/ScoringRules.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/excel/XlsxWriter.h"
#include "platform/ui/Asking.h"
#include "platform/vb/Runtime.h"
#include "scoring/ResultsExports.h"
#include "scoring/ScoringSteps.h"
#include "support/MeetRows.h"
#include "support/RecordingWorkbookHost.h"
#include "support/TempProgramFolder.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// 比赛进程 and 历史记录 as stored, read as the scoring window hands them over.
scoring::Finals storedFinals(const ado::Connection& connection,
                             scoring::SubEventHeats subEvents = scoring::SubEventHeats::Kept) {
    return scoring::Finals::read(ado::RowReader(connection, scoring::finalsSource()), subEvents);
}

std::vector<scoring::StandingRecord> storedRecords(const ado::Connection& connection) {
    ado::Recordset records;
    records.open(db::records::table, connection, ado::LockType::ReadOnly);
    return scoring::readRecords(records);
}

constexpr int ordinaryEvents = 18;
constexpr int groups = 6;
const QStringList subEvents{u"跳远"_s, u"铅球"_s, u"800米"_s};

QString eventCode(int e) {
    return u"项目"_s + QString::number(e + 1);
}
QString groupCode(int g) {
    return u"组"_s + QString::number(g + 1);
}
QString combinedCode(int c) {
    return c == 0 ? u"男子三项"_s : u"女子三项"_s;
}

// The meet of about `size` entries, written once into a program folder of its own, and the meet lists as the
// set-up leaves them. Of every group's entries, nine in eleven are in the ordinary events, two in the
// combined events (each combined athlete an entry of the combined event and one of each sub-event).
class ScoringMeet {
public:
    explicit ScoringMeet(int size) : m_connection(m_folder.mainDatabase()) {
        const int entriesPerPair = std::max(1, size * 9 / (11 * groups * ordinaryEvents));
        const int combinedAthletesPerGroup =
            std::max(1, size * 2 / (11 * groups * 2 * (1 + int(subEvents.size()))));
        namespace ath = db::athletes::col;
        namespace heat = db::heat::col;
        testsupport::MeetRows rows(m_folder.mainDatabase());
        int serial = 0;
        // An entry, its ID and unit those of the entry `of` where given: a combined athlete's sub-entries
        // carry his total entry's, as the split makes them. Returns the entry's serial.
        auto athlete = [&](const QString& name, const QString& group, const QString& event, int of = 0) {
            const int who = of ? of : serial + 1;
            rows.athlete({{ath::id, vb::zeroPad(who, 5)},
                          {ath::name, name},
                          {ath::sex, u"男"_s},
                          {ath::unit, u"单位"_s + QString::number(who % 40)},
                          {ath::group, group},
                          {ath::event, event}});
            return ++serial;
        };
        int heatNumber = 0;
        // The results rise with the lane; an ordinary final is placed as a desk places it, in its event's
        // order (a race smallest first, a jump or a throw largest first), a sub-event's points stand in
        // its places.
        auto final = [&](const QString& event, const QString& group, const QStringList& names, bool points) {
            auto& row = rows.heat({{heat::heatNumber, vb::zeroPad(++heatNumber, 4)},
                                   {heat::event, event},
                                   {heat::group, group},
                                   {heat::round, u"决赛"_s}});
            const int lanes = std::min(8, int(names.size()));
            const bool largestFirst =
                !points && meet::resultOrder(lists(), event) == meet::RankOrder::LargestFirst;
            for (int lane = 1; lane <= lanes; ++lane) {
                row.set(heat::name(lane), names[lane - 1]);
                row.set(heat::result(lane), QString::number(10 + lane * 0.37, 'f', 2));
                row.set(heat::place(lane), QString::number(points         ? 900 - lane * 20
                                                           : largestFirst ? lanes + 1 - lane
                                                                          : lane));
            }
        };
        for (int g = 0; g < groups; ++g) {
            for (int e = 0; e < ordinaryEvents; ++e) {
                QStringList names;
                for (int i = 0; i < entriesPerPair; ++i) {
                    names << u"选手"_s + QString::number(g) + u'-' + QString::number(e) + u'-' +
                                 QString::number(i);
                    athlete(names.last(), groupCode(g), eventCode(e));
                }
                final(eventCode(e), groupCode(g), names, false);
                rows.record({{db::records::col::event, eventCode(e)},
                             {db::records::col::group, groupCode(g)},
                             {db::records::col::record, u"10.50"_s}});
            }
            for (int c = 0; c < 2; ++c) {
                QStringList names;
                for (int i = 0; i < combinedAthletesPerGroup; ++i) {
                    names << u"全能"_s + QString::number(g) + u'-' + QString::number(c) + u'-' +
                                 QString::number(i);
                    const int total = athlete(names.last(), groupCode(g), combinedCode(c));
                    for (const QString& sub : subEvents)
                        athlete(names.last(), groupCode(g), combinedCode(c) + u'%' + sub, total);
                }
                for (const QString& sub : subEvents)
                    final(combinedCode(c) + u'%' + sub, groupCode(g), names, true);
            }
        }
        rows.write();
        m_entries = serial;
        scoreOnce();
        keepScored();
    }

    // The meet lists of a confirmed set-up: events with their capacities and combined events, groups,
    // scoring rules.
    static const meet::MeetLists& lists() {
        static const meet::MeetLists confirmed = [] {
            meet::MeetLists lists;
            std::vector<meet::EventRow> events;
            for (int e = 0; e < ordinaryEvents; ++e)
                events.push_back({eventCode(e), (e + 1) % 2 ? u"8"_s : u"0"_s, {}});
            for (int c = 0; c < 2; ++c)
                events.push_back({combinedCode(c), u"0"_s, u"%"_s + subEvents.join(u'%') + u"%"_s});
            lists.readEvents(events);
            QStringList groupCodes;
            for (int g = 0; g < groups; ++g)
                groupCodes << groupCode(g);
            lists.setGroups(groupCodes);
            meet::PlaceScoring rule;
            rule.PlaceCount = 8;
            for (int p = 1; p <= 8; ++p)
                rule.Points[size_t(p)] = int16_t(10 - p);
            meet::ScoringConfirm rules;
            for (int e = 1; e <= lists.EventCount(); ++e)
                for (int g = 1; g <= lists.GroupCount(); ++g)
                    rules.cells.insert({lists.EventList[e], lists.GroupList[g]}, rule);
            lists.acceptScoring(rules);
            return lists;
        }();
        return confirmed;
    }

    static const ScoringMeet& withEntries(int size) {
        static std::map<int, std::unique_ptr<ScoringMeet>> meets;
        auto& made = meets[size];
        if (!made) made = std::make_unique<ScoringMeet>(size);
        return *made;
    }

    QString database() const { return m_folder.mainDatabase(); }
    const ado::Connection& connection() const { return m_connection; }

    // The result columns back as the steps before each step leave them, whatever ran since: the runs of
    // the other steps, interleaved with this one's, leave -1 in the columns they write.
    void restoreScored(SqliteFloor& db) const {
        QStringList sets;
        for (const QString& c : resultColumns())
            sets << c + u" = (SELECT "_s + c + u" FROM 评分后 WHERE 行 = 运动员.rowid)"_s;
        db.exec(u"UPDATE 运动员 SET "_s + sets.join(u", "_s));
    }

private:
    // Steps 1 to 3 once, so that each step finds what the steps before it leave.
    void scoreOnce() const;
    // The result columns as scoreOnce() leaves them, in a table of their own.
    void keepScored() const {
        SqliteFloor db(database());
        db.exec(u"CREATE TABLE 评分后 (行 INTEGER PRIMARY KEY, "_s + resultColumns().join(u", "_s) + u')');
        db.exec(u"INSERT INTO 评分后 SELECT rowid, "_s + resultColumns().join(u", "_s) + u" FROM 运动员"_s);
    }
    static QStringList resultColumns() {
        namespace col = db::athletes::col;
        return {col::combinedResult, col::combinedPoints, col::finalResult, col::place, col::points,
                col::bonus,          col::record,         col::medal,       col::total};
    }

public:
    int entries() const { return m_entries; }

private:
    testsupport::TempProgramFolder m_folder;
    ado::Connection m_connection;
    int m_entries = 0;
};

// The user of the benchmark: Yes to every question, scheme 1 with a bonus of 2.
class Answers final : public ui::Asking {
public:
    bool ask(const QString&) override { return true; }
    void tell(const QString&) override {}
    QString askText(const QString& prompt, const QString&, const QString&) override {
        return prompt == scoring::text::schemePrompt ? u"1"_s : u"2"_s;
    }
};

void ScoringMeet::scoreOnce() const {
    ado::Recordset entries;
    entries.open(u"select * from 运动员"_s, m_connection, ado::LockType::BatchOptimistic);
    Answers answers;
    const scoring::Finals finals = storedFinals(m_connection);
    if (scoring::combinedResults(entries, finals, lists(), answers) != scoring::StepEnd::Done ||
        scoring::combinedPlaces(entries, lists(), answers) != scoring::StepEnd::Done ||
        scoring::finalResults(entries, finals, lists(), answers) != scoring::StepEnd::Done)
        qFatal("the benchmark meet cannot be scored");
}

void sizes(benchmark::internal::Benchmark* b) {
    meetSizes(b);
    b->Iterations(5);
}

namespace col = db::athletes::col;

// The columns a step writes given other values than any step gives, before each run of the step and of its
// floor, so that both change every one of them, as a first run does.
void unsetColumns(SqliteFloor& db, const QStringList& written) {
    QStringList sets;
    for (const QString& c : written)
        sets << c + u" = -1"_s;
    db.exec(u"UPDATE 运动员 SET "_s + sets.join(u", "_s));
}

// The rows a run gave other values than unsetColumns left in the step's columns: the rows it wrote, as the
// counter "rows_written" that a step and its floor both report.
void countRowsWritten(benchmark::State& state, const SqliteFloor& db, const QStringList& written) {
    QStringList unset;
    for (const QString& c : written)
        unset << u"coalesce("_s + c + u" = -1, 0)"_s;
    state.counters["rows_written"] =
        db.number(u"SELECT count(*) FROM 运动员 WHERE NOT ("_s + unset.join(u" AND "_s) + u')');
}

// One step as the window runs it: over the shared batch recordset, its commit included.
template <class Step> void runStep(benchmark::State& state, const QStringList& written, Step step) {
    const ScoringMeet& meet = ScoringMeet::withEntries(int(state.range(0)));
    SqliteFloor db(meet.database());
    ado::Recordset entries;
    entries.open(u"select * from 运动员"_s, meet.connection(), ado::LockType::BatchOptimistic);
    Answers answers;
    for (auto _ : state) {
        state.PauseTiming();
        meet.restoreScored(db);
        unsetColumns(db, written);
        entries.setSort(QString());
        entries.requery();
        state.ResumeTiming();
        if (timedSection([&] { return step(entries, meet, answers); }) != scoring::StepEnd::Done)
            state.SkipWithError("the step did not run to its end");
    }
    state.counters["entries"] = double(meet.entries());
    countRowsWritten(state, db, written);
}

const QStringList step1Columns{col::combinedResult, col::combinedPoints, col::total};
const QStringList step2Columns{col::place, col::points, col::finalResult};
const QStringList step3Columns{col::finalResult, col::place, col::points, col::total};
const QStringList step4Columns{col::record, col::medal, col::bonus, col::total};
const QStringList step5Columns{col::total};

void BM_ScoringStep1(benchmark::State& state) {
    runStep(state, step1Columns, [](ado::Recordset& entries, const ScoringMeet& meet, Answers& answers) {
        return scoring::combinedResults(entries, storedFinals(meet.connection()), ScoringMeet::lists(),
                                        answers);
    });
}
BENCHMARK(BM_ScoringStep1)->Apply(sizes);

// Step 2 commits nothing; the commit that follows it (step 3's) is measured with it.
void BM_ScoringStep2(benchmark::State& state) {
    runStep(state, step2Columns, [](ado::Recordset& entries, const ScoringMeet&, Answers& answers) {
        const scoring::StepEnd end = scoring::combinedPlaces(entries, ScoringMeet::lists(), answers);
        entries.updateBatch();
        return end;
    });
}
BENCHMARK(BM_ScoringStep2)->Apply(sizes);

void BM_ScoringStep3(benchmark::State& state) {
    runStep(state, step3Columns, [](ado::Recordset& entries, const ScoringMeet& meet, Answers& answers) {
        return scoring::finalResults(entries, storedFinals(meet.connection(), scoring::SubEventHeats::Left),
                                     ScoringMeet::lists(), answers);
    });
}
BENCHMARK(BM_ScoringStep3)->Apply(sizes);

void BM_ScoringStep4(benchmark::State& state) {
    runStep(state, step4Columns, [](ado::Recordset& entries, const ScoringMeet& meet, Answers& answers) {
        return scoring::recordsAndMedals(entries, storedRecords(meet.connection()),
                                         storedFinals(meet.connection()), ScoringMeet::lists(), answers);
    });
}
BENCHMARK(BM_ScoringStep4)->Apply(sizes);

void BM_ScoringStep5(benchmark::State& state) {
    runStep(state, step5Columns, [](ado::Recordset& entries, const ScoringMeet&, Answers& answers) {
        return scoring::totals(entries, answers);
    });
}
BENCHMARK(BM_ScoringStep5)->Apply(sizes);

// Which rows a step writes, by the event code of the entry: every row, the combined total entries only
// (step 2), or every row but those (step 3).
enum class Written { Every, CombinedTotals, AllButCombinedTotals };

bool isCombinedTotal(const QString& event) {
    return event == combinedCode(0) || event == combinedCode(1);
}

// The floor of a step, doing the step's work with nothing of ours between: the entries read with one
// SELECT while the clock is paused, as the step's recordset is read again then; `reads` read inside the
// clock, where the step reads them: the columns of 比赛进程 the steps score from (steps 1, 3 and 4: step 4
// looks there for the lane of an entry without a place) and 历史记录 (step 4); the entries put in the order
// the step leaves the grid in (steps 1, 2 and 4: `sortedBy`), their texts held since the read and placed in
// the collation inside the clock, as the recordset places them at its first sort after a read; then the
// step's columns of the rows the step writes, and only those, written by rowid in one transaction, a text
// column given a text and a number column a number, as the step gives them. Before each run those columns
// hold other values, as before the step's own runs: SQLite leaves a page it would write unchanged
// untouched, so values equal to the stored ones would spare the floor its journal, its page writes and
// their waits for the disk.
void floorStep(benchmark::State& state, const QStringList& written, Written rows, const QStringList& reads,
               const std::vector<int>& sortedBy = {}) {
    const ScoringMeet& meet = ScoringMeet::withEntries(int(state.range(0)));
    SqliteFloor db(meet.database());
    SqliteFloor::Query entries(db, u"SELECT rowid, * FROM 运动员"_s);
    std::vector<std::unique_ptr<SqliteFloor::Query>> read;
    for (const QString& statement : reads)
        read.push_back(std::make_unique<SqliteFloor::Query>(db, statement));
    QStringList sets;
    std::vector<bool> text;
    for (const QString& c : written) {
        sets << c + u" = ?"_s;
        const auto& columns = db::athletes::columns();
        text.push_back(std::find_if(columns.begin(), columns.end(), [&](const db::Column& k) {
                           return k.name == c;
                       })->kind == db::Kind::Text);
    }
    SqliteFloor::Query update(db, u"UPDATE 运动员 SET "_s + sets.join(u", "_s) + u" WHERE rowid = ?"_s);
    const int eventColumn = 1 + db::athletes::pos::event;
    std::vector<int> sortColumns;
    for (int position : sortedBy)
        sortColumns.push_back(1 + position);
    const QByteArray emptyText(""); // bound as it is, for the whole run
    std::vector<sqlite3_int64> rowids;
    std::vector<std::vector<QString>> texts(sortColumns.size());
    for (auto _ : state) {
        state.PauseTiming();
        meet.restoreScored(db);
        unsetColumns(db, written);
        rowids.clear();
        for (std::vector<QString>& column : texts)
            column.clear();
        while (entries.step()) {
            entries.touchCells(1);
            for (size_t c = 0; c < sortColumns.size(); ++c)
                texts[c].push_back(QString::fromUtf16(
                    reinterpret_cast<const char16_t*>(sqlite3_column_text16(entries.get(), sortColumns[c]))));
            const auto* event =
                reinterpret_cast<const char16_t*>(sqlite3_column_text16(entries.get(), eventColumn));
            const bool total = isCombinedTotal(QString::fromUtf16(event));
            if (rows == Written::Every || (rows == Written::CombinedTotals) == total)
                rowids.push_back(sqlite3_column_int64(entries.get(), 0));
        }
        entries.reset();
        state.ResumeTiming();
        timedSection([&] {
            for (const auto& query : read) {
                while (query->step())
                    query->touchCells();
                query->reset();
            }
            if (texts.size() == 2) benchmark::DoNotOptimize(collationOrder(texts[0], texts[1]).data());
            db.exec(u"BEGIN IMMEDIATE"_s);
            for (sqlite3_int64 rowid : rowids) {
                for (int c = 1; c <= written.size(); ++c) {
                    if (text[size_t(c - 1)])
                        update.bindText(c, emptyText);
                    else
                        update.bindDouble(c, 0);
                }
                update.bindInt64(int(written.size()) + 1, rowid);
                update.step();
                update.reset();
            }
            db.exec(u"COMMIT"_s);
        });
    }
    state.counters["entries"] = double(meet.entries());
    countRowsWritten(state, db, written);
}

const QString recordsRead = u"SELECT * FROM "_s + db::records::table;

void BM_ScoringStep1Floor(benchmark::State& state) {
    floorStep(state, step1Columns, Written::Every, {scoring::finalsSource()},
              {db::athletes::pos::name, db::athletes::pos::event});
}
BENCHMARK(BM_ScoringStep1Floor)->Apply(sizes);

void BM_ScoringStep2Floor(benchmark::State& state) {
    floorStep(state, step2Columns, Written::CombinedTotals, {},
              {db::athletes::pos::event, db::athletes::pos::group});
}
BENCHMARK(BM_ScoringStep2Floor)->Apply(sizes);

void BM_ScoringStep3Floor(benchmark::State& state) {
    floorStep(state, step3Columns, Written::AllButCombinedTotals, {scoring::finalsSource()});
}
BENCHMARK(BM_ScoringStep3Floor)->Apply(sizes);

void BM_ScoringStep4Floor(benchmark::State& state) {
    floorStep(state, step4Columns, Written::Every, {recordsRead, scoring::finalsSource()},
              {db::athletes::pos::event, db::athletes::pos::group});
}
BENCHMARK(BM_ScoringStep4Floor)->Apply(sizes);

void BM_ScoringStep5Floor(benchmark::State& state) {
    floorStep(state, step5Columns, Written::Every, {});
}
BENCHMARK(BM_ScoringStep5Floor)->Apply(sizes);

// ---- the whole table into the results sheet, written as .xlsx ----

void BM_ResultsSheetExport(benchmark::State& state) {
    const ScoringMeet& meet = ScoringMeet::withEntries(int(state.range(0)));
    ado::Recordset entries;
    entries.open(u"select * from 运动员"_s, meet.connection(), ado::LockType::BatchOptimistic);
    const scoring::Finals finals = storedFinals(meet.connection());
    Answers answers;
    QTemporaryDir dir;
    int n = 0;
    QString path;
    for (auto _ : state) {
        testsupport::RecordingWorkbookHost host;
        if (!scoring::exportResultsSheet(entries, finals, ScoringMeet::lists(),
                                         scoring::ResultsSheetPart::Whole, answers)) {
            state.SkipWithError("the results sheet was not written");
            break;
        }
        path = QDir(dir.path()).filePath(u"成绩-%1.xlsx"_s.arg(++n));
        excel::writeXlsx(host.last(), path);
    }
    state.counters["entries"] = double(meet.entries());
    countFileCells(state, path);
}
BENCHMARK(BM_ResultsSheetExport)->Apply(sizes);

void BM_ResultsSheetExportFloor(benchmark::State& state) {
    const ScoringMeet& meet = ScoringMeet::withEntries(int(state.range(0)));
    ado::Recordset entries;
    entries.open(u"select * from 运动员"_s, meet.connection(), ado::LockType::BatchOptimistic);
    testsupport::RecordingWorkbookHost host;
    Answers answers;
    if (!scoring::exportResultsSheet(entries, storedFinals(meet.connection()), ScoringMeet::lists(),
                                     scoring::ResultsSheetPart::Whole, answers)) {
        state.SkipWithError("the results sheet was not written");
        return;
    }
    const std::vector<FloorSheet> sheets = floorSheetsOf(host.last());
    measureFloorWrites(state, sheets);
}
BENCHMARK(BM_ResultsSheetExportFloor)->Apply(sizes);

} // namespace
