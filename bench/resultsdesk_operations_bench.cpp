// The results desk's walks over its table on a meet of 5,000 entries, about 700 heats in 比赛进程 of which
// every sixth is a final: 校核所有决赛小组 with every question answered Yes, a sort of the table, and the
// whole-table print to the recording printer. Each stands beside its floor: SQLite counting the same
// entries and finals, sorting the same rows, and the same boxes drawn straight from SQLite's rows.

#include "checkin/HeatBox.h"
#include "db/TableAthletes.h"
#include "db/TableHeats.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/printer/Printer.h"
#include "platform/ui/Asking.h"
#include "platform/ui/Dialogs.h"
#include "resultsdesk/HeatCheck.h"
#include "resultsdesk/ResultsTableCommands.h"
#include "support/MeetBuilder.h"
#include "support/RecordingPrinter.h"
#include "support/TempProgramFolder.h"

#include "SqliteFloor.h"

#include <QStringList>

#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;

namespace {

// The member order matters: the connection is declared after the folder, so it is destroyed first
// and the database is let go before its folder goes.
struct FinalsMeet {
    testsupport::TempProgramFolder folder;
    testsupport::MeetBuilder meet{
        {.entries = 5000, .units = 40, .events = 3, .groups = 8, .eventsPerAthlete = 2, .seed = 7}};
    ado::Connection connection;
    int finals = 0;

    FinalsMeet() {
        meet.write(folder.mainDatabase());
        SqliteFloor file(folder.mainDatabase());
        // Rowids 6, 12, 18 and so on become finals. This runs before the connection below is
        // opened, so its readers start from the changed table.
        file.exec(u"UPDATE 比赛进程 SET 属性 = '决赛' WHERE rowid % 6 = 0"_s);
        connection.open(folder.mainDatabase());
        ado::Recordset heats;
        heats.open(db::heat::table, connection);
        // Counts what the table really holds instead of dividing the row count by six, so a heat
        // that was already a final is included. Each comparison adds 0 or 1.
        for (heats.moveFirst(); !heats.eof(); heats.moveNext())
            finals += heats.value(db::heat::col::round).text() == u"决赛"_s;
    }
};

// The meet is built on the first call and then shared by every benchmark here, so none of them may
// change its tables. Each benchmark reaches this before its timed loop, which keeps the building
// out of the measurements.
const FinalsMeet& made() {
    static const FinalsMeet meet;
    return meet;
}

void openResults(ado::Recordset& heats) {
    heats.open(u"select * from "_s + db::heat::table, made().connection);
}

// Sets only the reporting unit; the number of iterations is left to the benchmark library.
void oneRun(benchmark::internal::Benchmark* b) {
    b->Unit(benchmark::kMillisecond);
}

// Every question answered Yes, every message counted.
struct AnswersYes final : ui::Asking {
    int told = 0;
    // Counts the question and answers it in one expression: told starts at 0 and only grows, so
    // the first question makes it 1 and the result is true.
    bool ask(const QString&) override { return ++told > 0; }
    void tell(const QString&) override { ++told; }
    // Accepts the offered default and, unlike the two methods above, leaves told alone.
    QString askText(const QString&, const QString&, const QString& defaultText) override {
        return defaultText;
    }
};

// Stands in for the user's dialogs while it lives. The constructor keeps whatever install replaced
// and the destructor puts it back, so nested instances must end in reverse order.
struct DialogsYes final : ui::Dialogs {
    DialogsYes() { m_previous = install(this); }
    ~DialogsYes() override { install(m_previous); }
    int msgBox(const QString&, ui::MsgButtons, const QString&) override { return ui::msg::Yes; }
    QString inputBox(const QString&, const QString&, const QString& defaultText,
                     std::optional<int>) override {
        return defaultText;
    }
    QString openFile(const QString&, const QString&, const QString&) override { return {}; }
    QString saveFile(const QString&, const QString&, const QString&) override { return {}; }
    std::optional<uint32_t> pickColour(uint32_t) override { return std::nullopt; }
    int pickItem(const QString&, const QStringList&, int, const QString&) override { return -1; }

private:
    ui::Dialogs* m_previous = nullptr;
};

// ---- 校核所有决赛小组 ----

void BM_CheckAllFinals(benchmark::State& state) {
    ado::Recordset heats;
    openResults(heats);
    int told = 0;
    for (auto _ : state) {
        // A fresh counter for each pass keeps told at the messages of one check, not the sum over
        // all iterations. It is copied out below because asking ends with the pass.
        AnswersYes asking;
        resultsdesk::checkFinals(heats, asking, [] {});
        told = asking.told;
    }
    state.counters["finals"] = made().finals;
    state.counters["messages"] = told;
}
BENCHMARK(BM_CheckAllFinals)->Apply(oneRun);

// A column of the row a query stands on, as UTF-8.
QByteArray columnText(const SqliteFloor::Query& q, int i) {
    // The bytes are copied because SQLite's pointer is valid only until the statement moves on or
    // is reset. A NULL column comes back as an empty array.
    return QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(q.get(), i)),
                      sqlite3_column_bytes(q.get(), i));
}

// The same counts in SQL: the finals of each event and group, and for every named lane of every final the
// entries of its event, group and name, with the unit, and with the code.
void BM_CheckAllFinalsFloor(benchmark::State& state) {
    namespace pos = db::heat::pos;
    // Declared ahead of the queries so that it outlives the statements prepared on it.
    SqliteFloor file(made().folder.mainDatabase());
    SqliteFloor::Query finals(file, u"SELECT * FROM 比赛进程 WHERE trim(属性) = '决赛'"_s);
    SqliteFloor::Query count(
        file, u"SELECT 项目码, 组码, count(*) FROM 比赛进程 WHERE 属性 = '决赛' GROUP BY 1, 2"_s);
    SqliteFloor::Query byName(file,
                              u"SELECT count(*) FROM 运动员 WHERE 项目码 = ?1 AND 组码 = ?2 AND 姓名 = ?3"_s);
    SqliteFloor::Query byUnit(
        file, u"SELECT count(*) FROM 运动员 WHERE 项目码 = ?1 AND 组码 = ?2 AND 姓名 = ?3 AND 单位 = ?4"_s);
    SqliteFloor::Query byCode(file,
                              u"SELECT count(*) FROM 运动员 WHERE 项目码 = ?1 AND 组码 = ?2 AND 姓名 = ?3 "
                              u"AND 单位 = ?4 AND ID = ?5"_s);
    int64_t total = 0;
    for (auto _ : state) {
        while (count.step())
            total += sqlite3_column_int64(count.get(), 2);
        count.reset();
        while (finals.step()) {
            // Both values stay fixed for the eight lanes, so they are read once per final. The
            // lookups below are separate statements and leave this row current.
            const QByteArray event = columnText(finals, pos::event), group = columnText(finals, pos::group);
            for (int lane = 1; lane <= 8; ++lane) {
                const QByteArray name = columnText(finals, pos::name(lane));
                if (name.trimmed().isEmpty()) continue;
                const QByteArray unit = columnText(finals, pos::unit(lane)),
                                 code = columnText(finals, pos::code(lane));
                // Each query narrows the one before and takes one more parameter, so the pointer
                // comparisons bind ?4 and ?5 only where they exist. A final with eight named lanes
                // costs 24 lookups.
                for (SqliteFloor::Query* q : {&byName, &byUnit, &byCode}) {
                    q->bindText(1, event);
                    q->bindText(2, group);
                    q->bindText(3, name);
                    if (q != &byName) q->bindText(4, unit);
                    if (q == &byCode) q->bindText(5, code);
                    // A bare count(*) yields one row even when nothing matches, so column 0 can be
                    // read without testing the step.
                    q->step();
                    total += sqlite3_column_int64(q->get(), 0);
                    q->reset();
                }
            }
        }
        finals.reset();
    }
    // Uses the sum so the compiler cannot drop the work that produced it.
    benchmark::DoNotOptimize(total);
}
BENCHMARK(BM_CheckAllFinalsFloor)->Apply(oneRun);

// ---- 排序: by event, round and group, read again ----

void BM_SortHeats(benchmark::State& state) {
    ado::Recordset heats;
    openResults(heats);
    for (auto _ : state) {
        heats.setSort(u"项目码,属性,组码"_s);
        heats.requery();
        // Clearing the sort lets the next pass set it anew instead of repeating one already in
        // place. This call is timed too.
        heats.setSort(QString());
    }
    state.counters["rows"] = heats.recordCount();
}
BENCHMARK(BM_SortHeats)->Apply(oneRun);

void BM_SortHeatsFloor(benchmark::State& state) {
    SqliteFloor file(made().folder.mainDatabase());
    // SQLite looks up a COLLATE name when it prepares a statement, so the collation has to be
    // registered before the query below.
    file.addTextCollation();
    SqliteFloor::Query sorted(
        file,
        u"SELECT * FROM 比赛进程 ORDER BY 项目码 COLLATE zh_CN, 属性 COLLATE zh_CN, 组码 COLLATE zh_CN"_s);
    for (auto _ : state) {
        int rows = 0;
        while (sorted.step()) {
            // Every column is turned into a QString, so the floor pays for fetching and decoding
            // the rows as well as for ordering them.
            for (int i = 0; i < db::heat::pos::count; ++i)
                benchmark::DoNotOptimize(QString::fromUtf8(columnText(sorted, i)));
            ++rows;
        }
        sorted.reset();
        benchmark::DoNotOptimize(rows);
    }
}
BENCHMARK(BM_SortHeatsFloor)->Apply(oneRun);

// ---- 打印: the whole table to the recording printer ----

void BM_PrintWholeTable(benchmark::State& state) {
    ado::Recordset heats;
    openResults(heats);
    // Installed for the whole run, so questions raised while printing are answered without a
    // window.
    DialogsYes dialogs;
    size_t pages = 0;
    for (auto _ : state) {
        // A new printer each pass keeps recorded documents from piling up. The page count must be
        // taken before it is destroyed at the end of the pass.
        testsupport::RecordingPrinter printer;
        resultsdesk::printHeats({}, heats);
        pages = printer.documents().empty() ? 0 : printer.documents().front().pages.size();
    }
    state.counters["heats"] = heats.recordCount();
    state.counters["pages"] = double(pages);
}
BENCHMARK(BM_PrintWholeTable)->Apply(oneRun);

// The same boxes drawn straight from SQLite's rows on the same recording printer: the print's own walk,
// questions and notes are what stands above this floor.
void BM_PrintWholeTableFloor(benchmark::State& state) {
    SqliteFloor file(made().folder.mainDatabase());
    SqliteFloor::Query all(file, u"SELECT * FROM 比赛进程"_s);
    for (auto _ : state) {
        testsupport::RecordingPrinter printer;
        printer::Printer& p = printer::Printer::current();
        p.setOrientation(printer::Portrait);
        // Read after the orientation is set, since that decides which side of the paper is the
        // width.
        const float width = float(p.scaleWidth()), height = float(p.scaleHeight());
        int n = 0;
        while (all.step()) {
            // Starts empty for each heat, so no text carries over from the previous box.
            checkin::PrintGrid cells;
            cells.set(checkin::PrintGrid::header, checkin::PrintGrid::heatNumber,
                      QString::fromUtf8(columnText(all, 0)));
            for (int lane = 1; lane <= 8; ++lane) {
                cells.set(checkin::PrintGrid::names, lane,
                          QString::fromUtf8(columnText(all, db::heat::pos::name(lane))));
                cells.set(checkin::PrintGrid::units, lane,
                          QString::fromUtf8(columnText(all, db::heat::pos::unit(lane))));
                cells.set(checkin::PrintGrid::codes, lane,
                          QString::fromUtf8(columnText(all, db::heat::pos::code(lane))));
            }
            // Five boxes fill a page. Breaking before a box is drawn avoids a blank first page and
            // a blank last one: 12 heats break at n = 5 and n = 10, giving three pages.
            if (n > 0 && n % 5 == 0) p.newPage();
            const int k = n % 5;
            // Each box takes a fifth of the height, so heat n = 7 has k = 2 and starts at 0.4 of
            // the page. The 0.075 left margin and 0.85 width leave an equal margin on the right.
            checkin::PrintHeatSheet(cells, width * 0.075f, float(k) * height * 0.2f, width * 0.85f,
                                    height * 0.2f, QString());
            ++n;
        }
        all.reset();
        p.endDoc();
    }
}
BENCHMARK(BM_PrintWholeTableFloor)->Apply(oneRun);

} // namespace
