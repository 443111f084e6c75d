// The entry exchange on a meet of 100 units: an Excel entry form of 5,000 rows read and taken into the
// entries batch, 加入报名表 of 5,000 submitted records, and 编  汇 over 5,000 pupils. Each stands beside
// raw SQLite doing the part that has a floor: storing the same 5,000 entries, or reading the same rows.

#include "db/TablePupils.h"
#include "db/TableUnits.h"
#include "exchange/EntryFormRows.h"
#include "exchange/MeetOptions.h"
#include "exchange/UnitEntrySheet.h"
#include "exchange/UnitSubmissions.h"
#include "meet/MeetData.h"
#include "meet/MeetLists.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/excel/Workbook.h"
#include "platform/excel/WorkbookReader.h"
#include "platform/excel/Worksheet.h"
#include "platform/excel/XlsxWriter.h"
#include "platform/ui/Asking.h"
#include "support/TempProgramFolder.h"

#include "SqliteFloor.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;

namespace {

// With 5,000 rows over 100 units, every unit gets exactly 50 entries, one for each pass of the row
// number through the units.
constexpr int rows = 5000;
constexpr int unitCount = 100;

// Answers yes to each question, drops each message and returns an empty text where one is asked
// for, so the timed code never waits for a person.
class GoOn final : public ui::Asking {
public:
    bool ask(const QString&) override { return true; }
    void tell(const QString&) override {}
    QString askText(const QString&, const QString&, const QString&) override { return {}; }
};

QString unitName(int u) {
    return u"第%1中学"_s.arg(u);
}

// The lists, 名单 with 5,000 pupils, a filled form of 5,000 rows and the units' submissions, made once.
struct ExchangeMeet {
    // The database in this folder and the form in `dir` are used by every benchmark below, so both
    // folders must live as long as the meet does. QTemporaryDir deletes its folder when destroyed,
    // and `form` would then name no file.
    testsupport::TempProgramFolder folder;
    QTemporaryDir dir;
    meet::MeetLists lists;
    QString form;
    QString submissions;
    std::vector<exchange::FormEntry> entries;

    // The lists are filled first, because the entry loop picks groups and events out of them. That
    // loop then feeds the table 名单, the workbook and `entries` from one and the same entry, and
    // the submissions are put together from `entries` afterwards.
    ExchangeMeet() {
        QStringList units;
        for (int u = 1; u <= unitCount; ++u)
            units << unitName(u);
        lists.setUnits(units);
        lists.setEvents({u"100M"_s, u"200M"_s, u"400M"_s, u"800M"_s, u"1500M"_s, u"跳远"_s, u"跳高"_s,
                         u"铅球"_s, u"实心球"_s, u"三级跳远"_s, u"110M栏"_s, u"100M栏"_s, u"4*100米"_s,
                         u"4*400米"_s});
        lists.setGroups(
            {u"男甲"_s, u"女甲"_s, u"男乙"_s, u"女乙"_s, u"男丙"_s, u"女丙"_s, u"男丁"_s, u"女丁"_s});
        SqliteFloor db(folder.mainDatabase());
        // One transaction takes in the 100 units and 5,000 pupils. Without it SQLite would commit
        // each insert on its own, which makes the set-up far slower.
        db.exec(u"begin"_s);
        for (int u = 1; u <= unitCount; ++u)
            db.exec(u"insert into 单位 (单位名称, 报名密码) values ('%1', 'pw%2')"_s.arg(unitName(u)).arg(u));
        excel::Workbook book;
        excel::Worksheet& sheet = book.Worksheets(1);
        const QStringList headings{u"序"_s, u"姓名"_s, u"性别"_s, u"单位"_s, u"分组"_s, u"项目"_s};
        for (int c = 0; c < 6; ++c)
            sheet.Cells(1, c + 1).setValue(headings[c]);
        QString collected;
        for (int i = 0; i < rows; ++i) {
            // Row 0 is a boy of unit 1 with group and event index 1; row 107 is a girl of unit 8
            // with group index 4 and event index 10. As 100, 8 and 14 are all even, boys and girls
            // never share a unit, group index or event index. The divisors 8 and 14 must match the
            // lengths of the lists set above.
            const int u = i % unitCount + 1;
            const bool boy = i % 2 == 0;
            const exchange::FormEntry e{u"生%1"_s.arg(i), boy ? u"男"_s : u"女"_s, unitName(u),
                                        lists.GroupList[1 + i % 8], lists.EventList[1 + i % 14]};
            entries.push_back(e);
            // The values go into the SQL text between quotes, which holds only while the names
            // made here contain no apostrophe.
            db.exec(u"insert into 名单 (单位, 姓名, 性别) values ('%1', '%2', '%3')"_s.arg(e.unit, e.name,
                                                                                           e.sex));
            const QString values[] = {QString::number(i + 1), e.name, e.sex, e.unit, e.group, e.event};
            // Cells count from 1 and row 1 holds the headings, so entry 0 goes to row 2 and the
            // last one, 4999, to row 5001.
            for (int c = 0; c < 6; ++c)
                sheet.Cells(i + 2, c + 1).setValue(values[c]);
        }
        db.exec(u"commit"_s);
        for (int u = 1; u <= unitCount; ++u) {
            // The unit's marker stands both before and after its records. Each record gives event,
            // name and group; the sex is not in the text.
            const QString marker = u'[' + unitName(u) + u']';
            collected += marker;
            // Steps through one unit's entries only: unit 3 takes rows 2, 102, 202 and so on to
            // 4902, 50 records. The submissions therefore run unit by unit, while the form keeps
            // the row order.
            for (int i = u - 1; i < rows; i += unitCount)
                collected += entries[std::size_t(i)].event + u',' + entries[std::size_t(i)].name + u',' +
                             entries[std::size_t(i)].group + u";\r\n"_s;
            collected += marker;
        }
        submissions = collected;
        form = QDir(dir.path()).filePath(u"报名表.xlsx"_s);
        excel::writeXlsx(book, form);
    }
};

// Built on the first call and then shared. Each benchmark calls this before its loop, so the
// set-up stays out of the measured time. As the database is shared too, a run must leave no
// entries behind in it.
const ExchangeMeet& meet() {
    static const ExchangeMeet made;
    return made;
}

// Sets the time unit and nothing else; the number of iterations is left to Google Benchmark.
void oneRun(benchmark::internal::Benchmark* b) {
    b->Unit(benchmark::kMillisecond);
}

// The entries recordset as the entries window holds it; its pending rows are dropped after each run.
// Answers the rows added.
int addToBatch(const std::vector<exchange::FormEntry>& entries, bool provisionalIds) {
    ado::Recordset athletes;
    athletes.open(u"select * from 运动员"_s, ado::Connection(meet().folder.mainDatabase()),
                  ado::LockType::BatchOptimistic);
    const int stored = athletes.recordCount();
    exchange::addEntries(athletes, entries, provisionalIds);
    // Taken as a difference, so rows already stored do not count, and before cancelBatch, which
    // drops the rows being counted.
    const int added = athletes.recordCount() - stored;
    athletes.cancelBatch();
    return added;
}

// The floor of both imports: SQLite storing the same entries with one prepared statement, rolled back.
void storeFloor(benchmark::State& state) {
    const ExchangeMeet& m = meet();
    // Connecting and preparing the statement stay outside the loop. Each iteration pays for the
    // transaction, the UTF-8 conversion, the binding and the inserts.
    SqliteFloor db(m.folder.mainDatabase());
    SqliteFloor::Query insert(
        db, u"insert into 运动员 (ID, 姓名, 性别, 单位, 组码, 项目码) values (?, ?, ?, ?, ?, ?)"_s);
    int n = 0;
    for (auto _ : state) {
        db.exec(u"begin"_s);
        // Starts again at 0, so each iteration stores the same IDs, 新1 to 新5000. The rollback has
        // removed the previous ones by then.
        n = 0;
        for (const exchange::FormEntry& e : m.entries) {
            const QByteArray texts[] = {(u"新"_s + QString::number(++n)).toUtf8(),
                                        e.name.toUtf8(),
                                        e.sex.toUtf8(),
                                        e.unit.toUtf8(),
                                        e.group.toUtf8(),
                                        e.event.toUtf8()};
            for (int s = 0; s < 6; ++s)
                insert.bindText(s + 1, texts[s]);
            insert.step();
        }
        db.exec(u"rollback"_s);
    }
    // Carries the same counter name as the two imports, so that the work of a figure and its floor
    // can be compared.
    state.counters["rows"] = n;
}

void BM_ExcelEntryFormImport(benchmark::State& state) {
    const ExchangeMeet& m = meet();
    GoOn asking;
    int added = 0;
    for (auto _ : state) {
        // The workbook is opened afresh in each iteration, so the time covers the whole path from
        // file to pending rows.
        const excel::ReadBook book = excel::openWorkbook(m.form);
        const exchange::SheetCheck check = exchange::checkEntrySheet(book.activeSheet(), m.lists, asking);
        if (!check.passed) state.SkipWithError("the form was refused");
        added = addToBatch(check.entries, true);
    }
    state.counters["rows"] = added;
}
BENCHMARK(BM_ExcelEntryFormImport)->Apply(oneRun);

void BM_ExcelEntryFormImportFloor(benchmark::State& state) {
    storeFloor(state);
}
BENCHMARK(BM_ExcelEntryFormImportFloor)->Apply(oneRun);

void BM_SubmissionsAdded(benchmark::State& state) {
    const ExchangeMeet& m = meet();
    int added = 0;
    for (auto _ : state) {
        const exchange::SubmissionRead read = exchange::readSubmissions(m.submissions, m.lists);
        // A lost record would make the run do less work than its floor, so the count is checked
        // against the 5,000 written by the set-up.
        if (read.entries.size() != std::size_t(rows)) state.SkipWithError("records lost");
        added = addToBatch(read.entries, true);
    }
    state.counters["rows"] = added;
}
BENCHMARK(BM_SubmissionsAdded)->Apply(oneRun);

void BM_SubmissionsAddedFloor(benchmark::State& state) {
    storeFloor(state);
}
BENCHMARK(BM_SubmissionsAddedFloor)->Apply(oneRun);

void BM_MeetOptionsCompiled(benchmark::State& state) {
    const ExchangeMeet& m = meet();
    GoOn asking;
    int read = 0;
    for (auto _ : state) {
        // 单位 and 名单 as the window hands them over.
        meet::MeetData owner(m.folder.mainDatabase());
        // The owner is made anew in each iteration, so both tables are read within the measured
        // time.
        const auto units = owner.stored(db::units::table);
        const auto pupils = owner.stored(db::pupils::table);
        // The set-up's rows make up 5,100 of this, 100 units and 5,000 pupils. The floor counts
        // its rows under the same counter name.
        read = units->recordCount() + pupils->recordCount();
        const auto text = exchange::compileMeetOptions(asking, m.lists, {*units, *pupils}, u"示范中学"_s,
                                                       {u"3"_s, u"1"_s, u"2"_s});
        if (!text) state.SkipWithError("refused");
        benchmark::DoNotOptimize(text->size());
    }
    state.counters["pupils"] = rows;
    state.counters["rows_read"] = read;
}
BENCHMARK(BM_MeetOptionsCompiled)->Apply(oneRun);

// The floor: SQLite reading the units' names and passwords and every pupil's unit and name.
void BM_MeetOptionsCompiledFloor(benchmark::State& state) {
    SqliteFloor db(meet().folder.mainDatabase());
    SqliteFloor::Query units(db, u"select 单位名称, 报名密码 from 单位"_s);
    SqliteFloor::Query pupils(db, u"select 单位, 姓名 from 名单"_s);
    int read = 0;
    for (auto _ : state) {
        qsizetype bytes = 0;
        read = 0;
        for (SqliteFloor::Query* q : {&units, &pupils}) {
            // The statements are prepared once and have run to their end in the iteration before,
            // so each is rewound to read from its first row.
            sqlite3_reset(q->get());
            // The count rises only when a row has come, since && skips ++read otherwise. The
            // raised count is never zero, so it does not end the loop.
            while (sqlite3_step(q->get()) == SQLITE_ROW && ++read)
                bytes +=
                    QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(q->get(), 0)))
                        .size() +
                    QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(q->get(), 1))).size();
        }
        // Using the summed lengths keeps the compiler from dropping the text conversions as unused
        // work.
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["rows_read"] = read;
}
BENCHMARK(BM_MeetOptionsCompiledFloor)->Apply(oneRun);

} // namespace
