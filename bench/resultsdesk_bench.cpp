// The results desk's work on a meet of 5,000 entries, about 700 heats in 比赛进程: 添加到统计表 storing a
// heat over its stored row and as a new row, 接收小组成绩单 reading a result frame into the panel with its
// lookups and places, the results table exported as 主席台统计表 and imported back as a venue sheet, and
// 发送检录表 building the frame of every first-round heat (without the pauses between frames), and the walks
// over the whole table: 校核所有决赛小组 (every sixth heat a final, every question answered Yes; also at
// 50,000 entries), a sort, and the whole-table print to the recording printer. Each figure with a
// meaningful floor (BM_XFloor) stands beside it: raw SQLite writing, counting or sorting the same rows,
// libxlsxwriter writing the same cells, the same boxes drawn straight from SQLite's rows, the check's
// findings written out by plain code over the rows SQLite read. A key typed into the heat panel, kept beside
// the meet on a disk whose every sync takes 20 ms, stands beside the same key with no keeping.

#include "checkin/HeatBox.h"
#include "checkin/HeatMessage.h"
#include "checkin/HeatTable.h"
#include "db/TableAthletes.h"
#include "db/TableHeats.h"
#include "entries/EntryLookups.h"
#include "meet/EntryRow.h"
#include "meet/EventCode.h"
#include "meet/LaneFit.h"
#include "meet/MeetData.h"
#include "meet/MeetLists.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/Transaction.h"
#include "platform/excel/WorkbookReader.h"
#include "platform/excel/XlsxWriter.h"
#include "platform/printer/Printer.h"
#include "platform/ui/Asking.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/TextBox.h"
#include "platform/vb/Runtime.h"
#include "resultsdesk/AddHeat.h"
#include "resultsdesk/HeatCheck.h"
#include "resultsdesk/HeatFrames.h"
#include "resultsdesk/HeatPanel.h"
#include "resultsdesk/HeatPlaces.h"
#include "resultsdesk/KeptPanel.h"
#include "resultsdesk/LaneConversions.h"
#include "resultsdesk/PanelKeeper.h"
#include "resultsdesk/ResultsDeskPanel.h"
#include "resultsdesk/ResultsTableCommands.h"
#include "resultsdesk/VenueRows.h"
#include "resultsdesk/VenueSheets.h"
#include "support/MeetBuilder.h"
#include "support/RecordingPrinter.h"
#include "support/RecordingWorkbookHost.h"
#include "support/TempProgramFolder.h"

#include "AnsweringDialogs.h"
#include "SqliteFloor.h"
#include "TimedSection.h"
#include "WorkbookFloor.h"

#include <QCoreApplication>
#include <QDir>
#include <QSet>
#include <QStringList>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// The meet with its first round in 预备进程 and the results of its heats in 比赛进程, as the builder writes
// them: the three lane events of the builder's pool, so every heat has its result row. Made on first use and
// kept for the run; every figure leaves the tables as it found them.
struct ResultsMeet {
    testsupport::TempProgramFolder folder;
    testsupport::MeetBuilder meet;
    ado::Connection connection;
    // As the meet's owner reads them from the stored set-up tables: each heat is placed in its event's order.
    meet::MeetLists lists;

    explicit ResultsMeet(int entries)
        : meet(
              {.entries = entries, .units = 40, .events = 3, .groups = 8, .eventsPerAthlete = 2, .seed = 7}) {
        meet.write(folder.mainDatabase());
        connection.open(folder.mainDatabase());
        lists = meet::MeetData(folder.mainDatabase()).lists();
    }
};

constexpr int usualEntries = 5000;

// The meet of `entries` entries, made on first use and kept for the run.
const ResultsMeet& made(int entries = usualEntries) {
    static std::map<int, std::unique_ptr<ResultsMeet>> meets;
    std::unique_ptr<ResultsMeet>& meet = meets[entries];
    if (!meet) meet = std::make_unique<ResultsMeet>(entries);
    return *meet;
}

// The main window's data control over 比赛进程, as its grid binds it.
void openResults(ado::Recordset& heats, int entries = usualEntries) {
    heats.open(u"select * from "_s + db::heat::table, made(entries).connection);
}

void oneRun(benchmark::internal::Benchmark* b) {
    b->Unit(benchmark::kMillisecond);
}

// The rows of 比赛进程 that `where` picks, as stored, as the counter `counter`.
void countStoredHeats(benchmark::State& state, const char* counter, const QString& where = u"1"_s) {
    state.counters[counter] =
        SqliteFloor(made().folder.mainDatabase()).number(u"SELECT count(*) FROM 比赛进程 WHERE "_s + where);
}

// ---- 添加到统计表: the panel of a stored heat, its row looked up and written over ----

// The heat in the middle of the table, with lane 1's result changed on every run so each store writes.
struct StoredHeat {
    resultsdesk::HeatPanel panel;
    ado::Bookmark bookmark = 0;
};

StoredHeat middleHeat(ado::Recordset& heats) {
    heats.moveToViewRow(heats.recordCount() / 2);
    return {resultsdesk::panelFromRow(heats), heats.bookmark()};
}

QString resultOfRun(int run) {
    return run % 2 ? u"12.34"_s : u"12.35"_s;
}

void BM_AddHeatOverStoredRow(benchmark::State& state) {
    ado::Recordset heats;
    openResults(heats);
    resultsdesk::HeatPanel panel = middleHeat(heats).panel;
    int run = 0;
    for (auto _ : state) {
        panel.result[0] = resultOfRun(++run);
        const int target = resultsdesk::rowOfHeatNumber(heats, panel);
        if (!resultsdesk::storeHeat(made().lists, heats, panel, target).isEmpty())
            qFatal("the heat was not stored");
    }
    countStoredHeats(state, "heats");
}
BENCHMARK(BM_AddHeatOverStoredRow)->Apply(oneRun);

// Every column of the row the panel is written into, in table order, as the store leaves it.
std::vector<QByteArray> rowTexts(ado::Recordset& heats) {
    std::vector<QByteArray> texts;
    for (int j = 0; j < heats.fieldCount(); ++j)
        texts.push_back(heats.value(j).text().toUtf8());
    return texts;
}

QString placeholders(int count) {
    QStringList marks;
    for (int j = 0; j < count; ++j)
        marks << u"?"_s;
    return marks.join(u", "_s);
}

// One UPDATE of the row's 44 columns by its rowid, in its own transaction as the store's.
void BM_AddHeatOverStoredRowFloor(benchmark::State& state) {
    std::vector<QByteArray> texts;
    ado::Bookmark bookmark = 0;
    QStringList assignments;
    {
        ado::Recordset heats;
        openResults(heats);
        bookmark = middleHeat(heats).bookmark;
        texts = rowTexts(heats);
        for (int j = 0; j < heats.fieldCount(); ++j)
            assignments << heats.fieldName(j) + u" = ?"_s;
    }
    SqliteFloor file(made().folder.mainDatabase());
    SqliteFloor::Query update(file, u"UPDATE "_s + db::heat::table + u" SET "_s + assignments.join(u", "_s) +
                                        u" WHERE rowid = ?"_s);
    const int lane1 = int(texts.size()) + 1;
    const QByteArray results[] = {resultOfRun(0).toUtf8(), resultOfRun(1).toUtf8()};
    int run = 0;
    for (auto _ : state) {
        for (size_t j = 0; j < texts.size(); ++j)
            update.bindText(int(j) + 1, texts[j]);
        update.bindText(db::heat::pos::result(1) + 1, results[++run % 2]);
        update.bindInt64(lane1, bookmark);
        file.exec(u"BEGIN IMMEDIATE"_s);
        update.step();
        update.reset();
        file.exec(u"COMMIT"_s);
    }
    countStoredHeats(state, "heats");
}
BENCHMARK(BM_AddHeatOverStoredRowFloor)->Apply(oneRun);

void removeAddedRows(int entries = usualEntries) {
    SqliteFloor(made(entries).folder.mainDatabase())
        .exec(u"DELETE FROM "_s + db::heat::table + u" WHERE 小组序号 LIKE '新%'"_s);
}

// Heat numbers the table does not hold (新加1, 新加2 …), each stored as a new row at the end. The rows
// added are taken out after the runs.
void BM_AddHeatAsNewRow(benchmark::State& state) {
    ado::Recordset heats;
    openResults(heats);
    resultsdesk::HeatPanel panel = middleHeat(heats).panel;
    int run = 0;
    for (auto _ : state) {
        panel.heatNumber = u"新加"_s + QString::number(++run);
        if (!resultsdesk::storeHeat(made().lists, heats, panel, -1).isEmpty())
            qFatal("the heat was not stored");
    }
    countStoredHeats(state, "rows_added", u"小组序号 LIKE '新%'"_s);
    removeAddedRows();
}
BENCHMARK(BM_AddHeatAsNewRow)->Apply(oneRun);

void BM_AddHeatAsNewRowFloor(benchmark::State& state) {
    std::vector<QByteArray> texts;
    {
        ado::Recordset heats;
        openResults(heats);
        middleHeat(heats);
        texts = rowTexts(heats);
    }
    SqliteFloor file(made().folder.mainDatabase());
    SqliteFloor::Query insert(file, u"INSERT INTO "_s + db::heat::table + u" VALUES ("_s +
                                        placeholders(int(texts.size())) + u")"_s);
    int run = 0;
    for (auto _ : state) {
        const QByteArray number = (u"新加"_s + QString::number(++run)).toUtf8();
        insert.bindText(1, number);
        for (size_t j = 1; j < texts.size(); ++j)
            insert.bindText(int(j) + 1, texts[j]);
        file.exec(u"BEGIN IMMEDIATE"_s);
        insert.step();
        insert.reset();
        file.exec(u"COMMIT"_s);
    }
    countStoredHeats(state, "rows_added", u"小组序号 LIKE '新%'"_s);
    removeAddedRows();
}
BENCHMARK(BM_AddHeatAsNewRowFloor)->Apply(oneRun);

// ---- 接收小组成绩单: one result frame into the panel, lane by lane through the entries (no floor) ----

// The venue's answer for every lane heat: "Z", the heat, event, group and round, the eight codes and the
// eight results, each followed by ",", then "E".
QStringList resultFrames() {
    const testsupport::MeetBuilder& meet = made().meet;
    QStringList frames;
    for (const testsupport::MeetBuilder::Heat& heat : meet.heats()) {
        if (heat.special) continue;
        QStringList elements{QString(), heat.number, heat.event, heat.group, u"初赛"_s};
        for (int k = 0; k < resultsdesk::frameLaneCount; ++k)
            elements << (size_t(k) < heat.entries.size() ? meet.entries()[size_t(heat.entries[size_t(k)])].id
                                                         : QString());
        for (int k = 0; k < resultsdesk::frameLaneCount; ++k)
            elements << heat.results.value(k);
        frames << u"Z"_s + elements.join(u","_s) + u",E"_s;
    }
    return frames;
}

void BM_ReceiveResultFrame(benchmark::State& state) {
    const QStringList frames = resultFrames();
    // The entries window's data control, in its order.
    ado::Recordset athletes;
    athletes.open(u"select * from 运动员"_s, made().connection, ado::LockType::BatchOptimistic);
    resultsdesk::HeatPanel panel;
    qsizetype next = 0;
    for (auto _ : state) {
        const resultsdesk::FrameReading reading = resultsdesk::readResultFrame(frames[next]);
        next = (next + 1) % frames.size();
        if (!reading.refusal.isEmpty()) qFatal("%s", qPrintable(reading.refusal));
        resultsdesk::fillPanelFromFrame(made().lists, reading.heat, athletes, panel);
        benchmark::DoNotOptimize(panel);
    }
    state.counters["entries"] = double(athletes.recordCount());
}
BENCHMARK(BM_ReceiveResultFrame)->Unit(benchmark::kMicrosecond);

// ---- 导出: the results table as 主席台统计表, built in the model and written as .xlsx ----

void BM_ExportResultsTable(benchmark::State& state) {
    ado::Recordset heats;
    openResults(heats);
    QTemporaryDir dir;
    int n = 0;
    QString path;
    for (auto _ : state) {
        testsupport::RecordingWorkbookHost host;
        resultsdesk::exportHeatsSheet(heats);
        path = QDir(dir.path()).filePath(u"主席台统计表-%1.xlsx"_s.arg(++n));
        excel::writeXlsx(host.last(), path);
    }
    state.counters["heats"] = double(heats.recordCount());
    countFileCells(state, path);
}
BENCHMARK(BM_ExportResultsTable)->Apply(oneRun);

std::vector<FloorSheet> exportedCells() {
    ado::Recordset heats;
    openResults(heats);
    testsupport::RecordingWorkbookHost host;
    resultsdesk::exportHeatsSheet(heats);
    return floorSheetsOf(host.last());
}

void BM_ExportResultsTableFloor(benchmark::State& state) {
    const std::vector<FloorSheet> sheets = exportedCells();
    measureFloorWrites(state, sheets);
}
BENCHMARK(BM_ExportResultsTableFloor)->Apply(oneRun);

// ---- 添加 from a venue sheet: the exported table read back and stored as 新k rows ----

// The user goes on past the hundredth row.
class GoOn final : public ui::Asking {
public:
    bool ask(const QString&) override { return true; }
    void tell(const QString&) override {}
    QString askText(const QString&, const QString&, const QString&) override { return {}; }
};

// The exported workbook of the meet of `entries` entries, once: the sheet the user picks in it is
// 主席台统计表.
const QString& exportedWorkbook(int entries) {
    static QTemporaryDir dir;
    static std::map<int, QString> paths;
    QString& path = paths[entries];
    if (path.isEmpty()) {
        const QString file = QDir(dir.path()).filePath(u"主席台统计表-%1.xlsx"_s.arg(entries));
        ado::Recordset heats;
        openResults(heats, entries);
        testsupport::RecordingWorkbookHost host;
        resultsdesk::exportHeatsSheet(heats);
        excel::writeXlsx(host.last(), file);
        path = file;
    }
    return path;
}

int resultsSheet(const excel::CellBook& book) {
    for (int i = 0; i < book.sheetCount(); ++i)
        if (book.sheetName(i) == u"主席台统计表"_s) return i;
    qFatal("the exported workbook has no 主席台统计表");
}

// The import past its checks (row 2 is a heat of the meet; the table holding that heat already is not
// asked about here): the file read, the rows cleaned, numbered and stored in one transaction, and shown by
// the grid's recordset in its order, as the window's import does.
void BM_ImportResultsSheet(benchmark::State& state) {
    const int entries = int(state.range(0));
    const QString& path = exportedWorkbook(entries);
    ado::Recordset heats;
    openResults(heats, entries);
    size_t imported = 0;
    for (auto _ : state) {
        imported = timedSection([&] {
            const excel::CellBook book = excel::openWorkbookCells(path);
            const resultsdesk::VenueSheetTexts sheet(book, resultsSheet(book), heats.fieldCount());
            GoOn asking;
            const std::vector<resultsdesk::VenueRow> rows =
                resultsdesk::readVenueRows(sheet, heats.fieldCount(), asking).rows;
            (void)resultsdesk::storeVenueRows(heats, rows);
            heats.setFilter(heats.filter());
            return rows.size();
        });

        state.PauseTiming();
        removeAddedRows(entries);
        heats.requery();
        state.ResumeTiming();
    }
    state.counters["rows"] = double(imported);
}
BENCHMARK(BM_ImportResultsSheet)->Arg(usualEntries)->Arg(50000)->Apply(oneRun);

// The same work without a layer of ours: the workbook inflated and parsed, the sheet's rows taken from row 2
// while column A holds something, each cell's text as the file holds it (readFloorSheetRows), and inserted
// in one transaction after its new heat number. Like the import, it does not read the table again. Before
// the clock runs, the rows it inserts are checked to be the import's rows, cell for cell.
void BM_ImportResultsSheetFloor(benchmark::State& state) {
    const int entries = int(state.range(0));
    const QString& path = exportedWorkbook(entries);
    std::vector<resultsdesk::VenueRow> imported;
    int fields = 0;
    {
        ado::Recordset heats;
        openResults(heats, entries);
        fields = heats.fieldCount();
        const excel::CellBook book = excel::openWorkbookCells(path);
        const resultsdesk::VenueSheetTexts sheet(book, resultsSheet(book), fields);
        GoOn asking;
        imported = resultsdesk::readVenueRows(sheet, fields, asking).rows;
    }
    size_t checked = 0;
    readFloorSheetRows(path, 2, fields, [&](const std::vector<const char*>& cells) {
        const resultsdesk::VenueRow& row = imported.at(checked++);
        for (size_t c = 0; c < row.size(); ++c)
            if ((cells[c + 1] && *cells[c + 1] ? std::optional(QString::fromUtf8(cells[c + 1]))
                                               : std::nullopt) != row[c])
                qFatal("the floor would store other rows than the import: row %zu, column %zu: %s / %s",
                       checked, c, cells[c + 1] ? cells[c + 1] : "(none)",
                       qPrintable(row[c].value_or(u"(none)"_s)));
    });
    if (checked != imported.size()) qFatal("the floor would store other rows than the import");
    std::vector<QByteArray> numbers;
    for (const QString& number : resultsdesk::venueHeatNumbers(int(imported.size()), {}))
        numbers.push_back(number.toUtf8());

    SqliteFloor file(made(entries).folder.mainDatabase());
    SqliteFloor::Query insert(file, u"INSERT INTO "_s + db::heat::table + u" VALUES ("_s +
                                        placeholders(fields) + u")"_s);
    size_t rows = 0;
    for (auto _ : state) {
        rows = timedSection([&] {
            file.exec(u"BEGIN IMMEDIATE"_s);
            size_t r = 0;
            readFloorSheetRows(path, 2, fields, [&](const std::vector<const char*>& cells) {
                insert.bindText(1, numbers[r++]);
                for (int j = 1; j < fields; ++j) {
                    const char* text = cells[size_t(j)];
                    text&&* text ? sqlite3_bind_text(insert.get(), j + 1, text, -1, SQLITE_STATIC)
                                 : sqlite3_bind_null(insert.get(), j + 1);
                }
                insert.step();
                insert.reset();
            });
            file.exec(u"COMMIT"_s);
            return r;
        });

        state.PauseTiming();
        removeAddedRows(entries);
        state.ResumeTiming();
    }
    state.counters["rows"] = double(rows);
}
BENCHMARK(BM_ImportResultsSheetFloor)->Arg(usualEntries)->Arg(50000)->Apply(oneRun);

// ---- 发送检录表: the frame of every first-round heat, from the check-in table (no floor) ----

void BM_SendCheckinFrames(benchmark::State& state) {
    ado::Recordset heats;
    heats.open(u"select * from 预备进程"_s, made().connection);
    size_t frames = 0;
    for (auto _ : state) {
        const std::vector<checkin::TableHeat> rows = checkin::readHeatTable(heats);
        QString sent;
        for (const checkin::TableHeat& row : rows)
            sent = checkin::HeatMessage(row.heat);
        benchmark::DoNotOptimize(sent);
        frames = rows.size();
    }
    state.counters["frames"] = double(frames);
}
BENCHMARK(BM_SendCheckinFrames)->Apply(oneRun);

// ---- 校核所有决赛小组, 排序, 打印: the walks over the whole results table ----

// Every sixth heat a final while a figure runs (about 120 of the 700 at 5,000 entries), the rounds put back
// after.
struct SomeFinals {
    explicit SomeFinals(int entries = usualEntries) : m_entries(entries) {
        SqliteFloor(made(m_entries).folder.mainDatabase())
            .exec(u"UPDATE 比赛进程 SET 属性 = '决赛' WHERE rowid % 6 = 0"_s);
    }
    ~SomeFinals() {
        SqliteFloor(made(m_entries).folder.mainDatabase()).exec(u"UPDATE 比赛进程 SET 属性 = '初赛'"_s);
    }
    SomeFinals(const SomeFinals&) = delete;
    SomeFinals& operator=(const SomeFinals&) = delete;

private:
    int m_entries;
};

// Every question answered Yes, every message counted (and kept in `said`, when given).
struct AnswersYes final : ui::Asking {
    int told = 0;
    QStringList* said = nullptr;
    bool ask(const QString& question) override {
        if (said) *said << question;
        return ++told > 0;
    }
    void tell(const QString& message) override {
        if (said) *said << message;
        ++told;
    }
    QString askText(const QString&, const QString&, const QString& defaultText) override {
        return defaultText;
    }
};

// ---- 校核所有决赛小组: every final checked, every event and group of several finals named ----

// The finals and the messages of a run, as both the figure and its floor count them.
void countCheckedFinals(benchmark::State& state, int entries, int told) {
    state.counters["messages"] = told;
    state.counters["finals"] = SqliteFloor(made(entries).folder.mainDatabase())
                                   .number(u"SELECT count(*) FROM 比赛进程 WHERE trim(属性) = '决赛'"_s);
}

// As the main window runs it: the grid's recordset is the owner's 比赛进程, open before the walk, and the
// walk reads the stored finals and entries through the owner (its connection open, as a desk's is by then).
void BM_CheckAllFinals(benchmark::State& state) {
    const int entries = int(state.range(0));
    const SomeFinals finals(entries);
    meet::MeetData owner(made(entries).folder.mainDatabase());
    ado::Recordset& heats = owner.heatResults();
    owner.readStored(meet::laneEntriesStatement()).next();
    int told = 0;
    for (auto _ : state) {
        AnswersYes asking;
        timedSection([&] { resultsdesk::checkFinals(made(entries).lists, owner, heats, asking, [] {}); });
        told = asking.told;
    }
    countCheckedFinals(state, entries, told);
}
BENCHMARK(BM_CheckAllFinals)->Arg(usualEntries)->Arg(50000)->Apply(oneRun);

// A cell of the row a query stands on as a value: Null, or its text.
vb::Variant floorCell(const SqliteFloor::Query& q, int column) {
    if (sqlite3_column_type(q.get(), column) == SQLITE_NULL) return vb::Variant::null();
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(q.get(), column)),
                             sqlite3_column_bytes(q.get(), column));
}

// ---- The plain floor of 校核所有决赛小组: the same reads, the same answers, by plain code ----

// The text of a held cell with the blanks at both ends removed; Null reads as empty.
QString plainTrimmed(const vb::Variant& v) {
    if (v.isMissing()) return {};
    const QString text = v.text();
    qsizetype b = 0, e = text.size();
    while (b < e && text[b] == u' ')
        ++b;
    while (e > b && text[e - 1] == u' ')
        --e;
    return b == 0 && e == text.size() ? text : text.mid(b, e - b);
}

// A column of the row a query stands on, as UTF-8 bytes without the blanks at both ends; Null reads as
// empty.
std::string_view plainBytes(const SqliteFloor::Query& q, int column) {
    const char* text = reinterpret_cast<const char*>(sqlite3_column_text(q.get(), column));
    std::string_view bytes(text ? text : "", text ? size_t(sqlite3_column_bytes(q.get(), column)) : 0);
    while (!bytes.empty() && bytes.front() == ' ')
        bytes.remove_prefix(1);
    while (!bytes.empty() && bytes.back() == ' ')
        bytes.remove_suffix(1);
    return bytes;
}

// The key of a lane's or an entry's event, group and name: their UTF-8 bytes, each ended by a 0 byte.
void plainKey(std::string& key, std::string_view event, std::string_view group, std::string_view name) {
    key.clear();
    key.append(event).push_back('\0');
    key.append(group).push_back('\0');
    key.append(name);
}

// A result's value: seconds or metres as a decimal, or a time with colons; 0 for no result, NaN for a text
// that is no result.
double plainResult(const QString& text) {
    double value = 0;
    bool ok = true;
    for (const QStringView part : QStringView(text).trimmed().split(u':')) {
        if (part.isEmpty() && text.trimmed().isEmpty()) return 0;
        value = value * 60 + part.toDouble(&ok);
        if (!ok) return std::numeric_limits<double>::quiet_NaN();
    }
    return value;
}

// What the plain check reads of a final: its heading and lanes, trimmed; a lane's result as stored.
struct PlainFinal {
    struct Lane {
        QString name, unit, code, place, result;
        int fits = -1;      // its namesakes: their place in the floor's table, -1 for none
        int totalFits = -1; // of a sub-event's lane: the namesakes among its combined event's entries
    };
    int row = 0;
    QString heat, event, group;
    std::array<Lane, 8> lanes;
};

// An entry bearing a lane's event, group and name: its place among the entries, its ID and unit trimmed.
struct PlainNamesake {
    int entry;
    std::string id, unit;
};

// The entries a lane fits by the lane rule, into `fits`: the namesakes of its event, group and name; of
// several, those whose ID is its code where one's is; of those still several, those of its unit where one is.
void plainFits(const std::vector<PlainNamesake>& namesakes, const std::string& code, const std::string& unit,
               std::vector<const PlainNamesake*>& fits) {
    fits.clear();
    for (const PlainNamesake& n : namesakes)
        if (namesakes.size() == 1 || n.id == code) fits.push_back(&n);
    if (fits.empty())
        for (const PlainNamesake& n : namesakes)
            fits.push_back(&n);
    if (fits.size() > 1 && !unit.empty() &&
        std::any_of(fits.begin(), fits.end(), [&](const PlainNamesake* n) { return n->unit == unit; }))
        std::erase_if(fits, [&](const PlainNamesake* n) { return n->unit != unit; });
}

// The whole check by plain code: the finals counted by event and group, each final's lanes given their
// entries by the lane rule, every finding told as the check words it.
void plainCheckFinals(SqliteFloor& file, const std::vector<std::vector<vb::Variant>>& held,
                      const QHash<QString, bool>& timed, ui::Asking& asking) {
    namespace pos = db::heat::pos;
    const QString finalRound = u"决赛"_s;
    QHash<std::pair<QString, QString>, int> finals;
    {
        SqliteFloor::Query stored(file, u"SELECT 项目码, 组码 FROM 比赛进程 WHERE 属性 = '决赛'"_s);
        while (stored.step())
            if (sqlite3_column_type(stored.get(), 0) != SQLITE_NULL &&
                sqlite3_column_type(stored.get(), 1) != SQLITE_NULL)
                ++finals[{
                    QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stored.get(), 0)),
                                      sqlite3_column_bytes(stored.get(), 0)),
                    QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stored.get(), 1)),
                                      sqlite3_column_bytes(stored.get(), 1))}];
    }

    // The finals as held, each lane's event, group and name a key of the namesakes' table.
    std::vector<PlainFinal> checked;
    std::unordered_map<std::string, int> keys;
    std::vector<std::vector<PlainNamesake>> namesakes;
    std::string key;
    const auto slot = [&](const QString& event, const QString& group, const QString& name) {
        plainKey(key, event.toStdString(), group.toStdString(), name.toStdString());
        const auto [at, added] = keys.try_emplace(key, int(namesakes.size()));
        if (added) namesakes.emplace_back();
        return at->second;
    };
    for (size_t r = 0; r < held.size(); ++r) {
        const std::vector<vb::Variant>& row = held[r];
        if (plainTrimmed(row[pos::round]) != finalRound) continue;
        PlainFinal& f = checked.emplace_back();
        f.row = int(r);
        f.heat = plainTrimmed(row[pos::heatNumber]);
        f.event = plainTrimmed(row[pos::event]);
        f.group = plainTrimmed(row[pos::group]);
        const qsizetype percent = f.event.indexOf(u'%');
        for (int lane = 1; lane <= 8; ++lane) {
            PlainFinal::Lane& l = f.lanes[size_t(lane - 1)];
            l.name = plainTrimmed(row[size_t(pos::name(lane))]);
            l.unit = plainTrimmed(row[size_t(pos::unit(lane))]);
            l.code = plainTrimmed(row[size_t(pos::code(lane))]);
            l.place = plainTrimmed(row[size_t(pos::place(lane))]);
            const vb::Variant& result = row[size_t(pos::result(lane))];
            l.result = result.isMissing() ? QString() : result.text();
            if (l.name.isEmpty()) continue;
            l.fits = slot(f.event, f.group, l.name);
            if (percent >= 0) l.totalFits = slot(f.event.left(percent), f.group, l.name);
        }
    }

    // Every entry that bears a lane's event, group and name, by its bytes.
    {
        SqliteFloor::Query read(file, u"SELECT ID, 姓名, 单位, 组码, 项目码 FROM 运动员"_s);
        int entry = 0;
        while (read.step()) {
            const std::string_view name = plainBytes(read, 1);
            if (!name.empty()) {
                plainKey(key, plainBytes(read, 4), plainBytes(read, 3), name);
                if (const auto found = keys.find(key); found != keys.end())
                    namesakes[size_t(found->second)].push_back(
                        {entry, std::string(plainBytes(read, 0)), std::string(plainBytes(read, 2))});
            }
            ++entry;
        }
    }

    std::vector<const PlainNamesake*> fits;
    size_t next = 0;
    for (size_t r = 0; r < held.size(); ++r) {
        if (next < checked.size() && size_t(checked[next].row) == r) {
            const PlainFinal& f = checked[next++];
            [&] {
                if (f.heat.isEmpty() || f.event.isEmpty() || f.group.isEmpty()) {
                    asking.tell(u"小组序号 项目码 组码 三者都不能为空！"_s);
                    return;
                }
                int empty = 0;
                for (int lane = 1; lane <= 8; ++lane) {
                    const PlainFinal::Lane& l = f.lanes[size_t(lane - 1)];
                    if (l.name.isEmpty())
                        ++empty;
                    else if (l.place.isEmpty())
                        asking.tell(f.heat + u" 小组的 名次 "_s + QString::number(lane) +
                                    u" 栏目不应为空！"_s);
                }
                if (empty > 6) asking.tell(f.heat + u" 小组  至少应有两名选手！"_s);

                const bool isTimed = timed.value(f.event);
                std::array<double, 8> values{};
                bool anyResult = false;
                for (size_t k = 0; k < 8; ++k) {
                    values[k] = plainResult(f.lanes[k].result);
                    anyResult = anyResult || values[k] != 0;
                }
                // Each lane of a result against the lanes of better ones, a sub-event's places being points.
                if (!f.event.contains(u'%') && anyResult) {
                    QStringList findings;
                    for (size_t k = 0; k < 8; ++k) {
                        if (values[k] == 0) continue;
                        if (std::isnan(values[k])) {
                            findings << u"第 %1 道的成绩不是有效的成绩。"_s.arg(k + 1);
                            continue;
                        }
                        int rank = 1, sharing = 0;
                        for (const double other : values) {
                            if (other == 0 || std::isnan(other)) continue;
                            rank += isTimed ? other < values[k] : other > values[k];
                            sharing += other == values[k];
                        }
                        const int place = f.lanes[k].place.toInt();
                        if (place < rank || place >= rank + sharing)
                            findings << u"第 %1 道的名次不合成绩。"_s.arg(k + 1);
                    }
                    if (!findings.isEmpty())
                        asking.tell(f.heat + u" 小组的名次与成绩不符：\n"_s + findings.join(u'\n'));
                }
                if (isTimed) {
                    QStringList findings;
                    for (size_t k = 0; k < 8; ++k)
                        if (values[k] > 0 && values[k] < 1)
                            findings << f.heat + u" 小组 第 %1 道"_s.arg(k + 1) +
                                            u"成绩 %1 不足 1 秒，可能是输入错误。"_s.arg(
                                                f.lanes[k].result.trimmed());
                    if (!findings.isEmpty()) asking.tell(findings.join(u'\n'));
                }

                const bool relay = f.event.contains(u"接力"_s) || f.event.contains(u'*');
                for (int lane = 1; lane <= 8; ++lane) {
                    const PlainFinal::Lane& l = f.lanes[size_t(lane - 1)];
                    if (relay && !l.unit.isEmpty()) continue;
                    const int filled =
                        int(!l.name.isEmpty()) + int(!l.unit.isEmpty()) + int(!l.code.isEmpty());
                    if ((filled == 1 || filled == 2) &&
                        !asking.ask(u"第  "_s + QString::number(lane) +
                                    u" 道的 姓名 单位 编码 三者不全！继续检查吗？"_s))
                        return;
                }

                // Whose each lane is: the one entry it fits, unless another lane of the heat fits that one
                // alone too.
                std::array<int, 8> owner;
                std::array<std::string, 8> codes, units;
                std::array<std::vector<const PlainNamesake*>, 8> fitting;
                for (size_t k = 0; k < 8; ++k) {
                    const PlainFinal::Lane& l = f.lanes[k];
                    owner[k] = -1;
                    if (l.fits < 0) continue;
                    codes[k] = l.code.toStdString();
                    units[k] = l.unit.toStdString();
                    plainFits(namesakes[size_t(l.fits)], codes[k], units[k], fitting[k]);
                    owner[k] = fitting[k].size() == 1 ? fitting[k].front()->entry
                               : fitting[k].empty()   ? -1
                                                      : -2;
                }
                std::array<bool, 8> twice{};
                for (size_t k = 0; k < 8; ++k)
                    for (size_t j = 0; j < 8; ++j)
                        if (j != k && owner[k] >= 0 && owner[j] == owner[k]) twice[k] = true;
                for (int lane = 1; lane <= 8; ++lane) {
                    const size_t k = size_t(lane - 1);
                    const PlainFinal::Lane& l = f.lanes[k];
                    if (l.name.isEmpty()) continue;
                    const QString named = f.heat + u" 小组 第 %1 道 "_s.arg(lane) + l.name;
                    QStringList said;
                    bool inEntries = owner[k] != -1;
                    if (owner[k] >= 0 && !twice[k]) {
                        const PlainNamesake& e = *fitting[k].front();
                        inEntries = (units[k].empty() || e.unit == units[k]) &&
                                    (units[k].empty() || codes[k].empty() || e.id == codes[k]);
                    }
                    if (!inEntries) said << named + l.code + l.unit + u" 在报名表内没有合法的数据！"_s;
                    if (owner[k] == -2) said << named + u" 同时符合不止一名运动员，不能确定成绩属于谁：\n"_s;
                    if (twice[k] &&
                        std::find(owner.begin(), owner.end(), owner[k]) - owner.begin() == ptrdiff_t(k))
                        said << named + u" 与同组的其他道次符合同一名运动员，不能确定成绩属于谁：\n"_s;
                    if (l.totalFits >= 0 && owner[k] != -2 && !twice[k]) {
                        plainFits(namesakes[size_t(l.totalFits)], codes[k], units[k], fitting[k]);
                        if (fitting[k].size() != 1)
                            said << named + u" 全能子项选手在报名表内没有合法的总项报名数据！"_s;
                    }
                    if (said.isEmpty()) continue;
                    if (!asking.ask(said.join(u'\n') + (said.last().contains(u'\n') ? u"\n"_s : QString()) +
                                    u"继续检查吗？"_s))
                        return;
                }
            }();
        }
        const std::vector<vb::Variant>& row = held[r];
        const vb::Variant &event = row[pos::event], &group = row[pos::group];
        if (event.isNull() || group.isNull() || finals.value({event.text(), group.text()}) <= 1) continue;
        asking.tell(event.text() + u" "_s + group.text() +
                    u" 组的决赛小组记录在统计表内多于1组，请进行处理后才能正确填写运动员成绩表。"_s);
    }
    asking.tell(u"校核完成！"_s);
}

// The same reads and answers by plain code, no layer of ours in between: the rows of 比赛进程 held as the
// grid holds them, read before the clock (with whether each event is a race, from the meet's lists); inside
// it the stored finals' codes and the five columns of 运动员 the lane rule reads, by SQLite's own statements,
// the entries kept only where a final's lane bears their event, group and name (a table keyed by those
// UTF-8 bytes, trimmed), each lane's entry by the lane rule, and each finding of the check worded as it
// words it. Before the clock the floor's messages are checked to be the figure's, one by one.
void BM_CheckAllFinalsFloor(benchmark::State& state) {
    const int entries = int(state.range(0));
    const SomeFinals someFinals(entries);
    const ResultsMeet& meet = made(entries);
    SqliteFloor file(meet.folder.mainDatabase());
    std::vector<std::vector<vb::Variant>> held;
    QHash<QString, bool> timed;
    {
        SqliteFloor::Query all(file, u"SELECT * FROM 比赛进程"_s);
        while (all.step()) {
            std::vector<vb::Variant>& row = held.emplace_back();
            for (int c = 0; c < db::heat::pos::count; ++c)
                row.push_back(floorCell(all, c));
            const QString event = vb::trim(row[db::heat::pos::event].text());
            if (!timed.contains(event)) timed.insert(event, meet::isTimedEvent(meet.lists, event));
        }
    }
    {
        AnswersYes figure, floor;
        QStringList figureSaid, floorSaid;
        figure.said = &figureSaid;
        floor.said = &floorSaid;
        meet::MeetData owner(meet.folder.mainDatabase());
        resultsdesk::checkFinals(meet.lists, owner, owner.heatResults(), figure, [] {});
        plainCheckFinals(file, held, timed, floor);
        if (floorSaid != figureSaid)
            for (qsizetype i = 0; i < std::max(floorSaid.size(), figureSaid.size()); ++i)
                if (floorSaid.value(i) != figureSaid.value(i))
                    qFatal("the floor tells other than the check: message %lld: %s / %s", qlonglong(i),
                           qPrintable(floorSaid.value(i)), qPrintable(figureSaid.value(i)));
    }
    int told = 0;
    for (auto _ : state) {
        AnswersYes asking;
        timedSection([&] { plainCheckFinals(file, held, timed, asking); });
        told = asking.told;
    }
    countCheckedFinals(state, entries, told);
}
BENCHMARK(BM_CheckAllFinalsFloor)->Arg(usualEntries)->Arg(50000)->Apply(oneRun);

// A column of the row a query stands on, as UTF-8.
QByteArray columnText(const SqliteFloor::Query& q, int i) {
    return QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(q.get(), i)),
                      sqlite3_column_bytes(q.get(), i));
}

// ---- 排序: by event, round and group, read again ----

void BM_SortHeats(benchmark::State& state) {
    ado::Recordset heats;
    openResults(heats);
    for (auto _ : state) {
        heats.setSort(u"项目码,属性,组码"_s);
        heats.requery();
        heats.setSort(QString());
    }
    state.counters["rows"] = heats.recordCount();
}
BENCHMARK(BM_SortHeats)->Apply(oneRun);

void BM_SortHeatsFloor(benchmark::State& state) {
    SqliteFloor file(made().folder.mainDatabase());
    file.addTextCollation();
    SqliteFloor::Query sorted(
        file,
        u"SELECT * FROM 比赛进程 ORDER BY 项目码 COLLATE zh_CN, 属性 COLLATE zh_CN, 组码 COLLATE zh_CN"_s);
    int rows = 0;
    for (auto _ : state) {
        rows = 0;
        while (sorted.step()) {
            for (int i = 0; i < db::heat::pos::count; ++i)
                benchmark::DoNotOptimize(QString::fromUtf8(columnText(sorted, i)));
            ++rows;
        }
        sorted.reset();
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = rows;
}
BENCHMARK(BM_SortHeatsFloor)->Apply(oneRun);

// ---- 打印: the whole table to the recording printer ----

void BM_PrintWholeTable(benchmark::State& state) {
    ado::Recordset heats;
    openResults(heats);
    AnsweringDialogs dialogs;
    size_t pages = 0;
    for (auto _ : state) {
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
    int heats = 0;
    size_t pages = 0;
    for (auto _ : state) {
        testsupport::RecordingPrinter printer;
        printer::Printer& p = printer::Printer::current();
        p.setOrientation(printer::Portrait);
        const float width = float(p.scaleWidth()), height = float(p.scaleHeight());
        int n = 0;
        while (all.step()) {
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
            if (n > 0 && n % 5 == 0) p.newPage();
            const int k = n % 5;
            checkin::PrintHeatSheet(cells, width * 0.075f, float(k) * height * 0.2f, width * 0.85f,
                                    height * 0.2f, QString());
            ++n;
        }
        all.reset();
        p.endDoc();
        heats = n;
        pages = printer.documents().empty() ? 0 : printer.documents().front().pages.size();
    }
    state.counters["heats"] = heats;
    state.counters["pages"] = double(pages);
}
BENCHMARK(BM_PrintWholeTableFloor)->Apply(oneRun);

// ---- a key in the heat panel, kept beside the meet on a slow disk ----

// The heat panel's boxes as the main window has them, outside a window: a heat of eight lanes typed in, with
// a heat number the table does not hold, so that every key is judged against the whole table.
struct TypedPanel {
    QWidget owner;
    resultsdesk::PanelBoxes boxes;

    TypedPanel() {
        const auto box = [this] { return new ui::TextBox(&owner); };
        boxes.TexXz = box();
        boxes.TexXiang = box();
        boxes.TexZu = box();
        boxes.CmbProp = new ui::ComboBox(&owner);
        for (int i = 0; i < 8; ++i) {
            boxes.TexName[i] = box();
            boxes.TexUnit[i] = box();
            boxes.TexNumb[i] = box();
            boxes.TexScode[i] = box();
            boxes.TexSort[i] = box();
        }
        resultsdesk::HeatPanel heat;
        heat.heatNumber = u"9999"_s;
        heat.event = u"100米"_s;
        heat.group = u"甲组"_s;
        heat.round = u"决赛"_s;
        for (int i = 0; i < 8; ++i) {
            heat.name[i] = u"运动员"_s + QString::number(i + 1);
            heat.unit[i] = u"一中"_s;
            heat.code[i] = u"01"_s + QString::number(i + 1);
            heat.result[i] = u"12."_s + QString::number(i + 10);
        }
        boxes.show(heat);
    }

    // One key: a digit typed at the end of a lane's result, or taken back, the lanes in turn, and the
    // window's event loop run once after it, as after every key.
    void key(int n) {
        ui::TextBox* result = boxes.TexScode[std::size_t(n / 2 % 8)];
        if (n % 2 == 0)
            result->insert(u"5"_s);
        else
            result->backspace();
        QCoreApplication::processEvents();
    }

    // What the keys left in the lanes' results, the same with the keeping or without.
    double resultCharacters() const {
        qsizetype n = 0;
        for (const ui::TextBox* result : boxes.TexScode)
            n += result->text().size();
        return double(n);
    }
};

// A disk whose every sync takes 20 ms more: a slow USB stick, an old laptop's disk, a network folder. Each
// write of the panel syncs twice, its new file and the folder.
std::atomic<int> slowSyncs = 0;
bool slowSync(int fd) {
    ++slowSyncs;
    const bool synced = ::fsync(fd) == 0;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    return synced;
}

void BM_PanelKeyOnASlowDisk(benchmark::State& state) {
    ado::Recordset heats;
    openResults(heats);
    TypedPanel panel;
    const QString file = resultsdesk::keptPanelFile(made().folder.mainDatabase());
    resultsdesk::PanelKeeper keeper(
        {.panel = [&panel] { return panel.boxes.read(); },
         .heats = [&heats]() -> const ado::Recordset& { return heats; },
         .tell = [](const QString& message) { qFatal("%s", qPrintable(message)); },
         .run = {}},
        &slowSync);
    const auto changed = [&keeper] { keeper.changed(); };
    for (ui::TextBox* box : panel.boxes.TexScode)
        QObject::connect(box, &QLineEdit::textChanged, changed);
    keeper.start(file, 1);
    keeper.settleForTests();
    slowSyncs = 0;
    int n = 0;
    for (auto _ : state)
        timedSection([&] { panel.key(n++); });
    // What the keys left is written, then let go, before the next figure.
    keeper.settleForTests();
    if (!resultsdesk::readKeptPanel(file).panel) qFatal("the panel was not kept");
    // The keys the writer took as one: a fast typist's keys coalesce while a write waits for the disk.
    state.counters["keys_per_write"] = double(n) / std::max(1, slowSyncs / 2);
    state.counters["result_chars"] = panel.resultCharacters();
    keeper.letGo();
}
BENCHMARK(BM_PanelKeyOnASlowDisk)->Unit(benchmark::kMicrosecond);

void BM_PanelKeyOnASlowDiskFloor(benchmark::State& state) {
    TypedPanel panel;
    int n = 0;
    for (auto _ : state)
        timedSection([&] { panel.key(n++); });
    state.counters["result_chars"] = panel.resultCharacters();
}
BENCHMARK(BM_PanelKeyOnASlowDiskFloor)->Unit(benchmark::kMicrosecond);

// ---- 按姓名转换: one heat's lanes given their codes and units from the entries of its event and group ----

// The heat in the middle of the results table of the meet of `entries` entries, current in `heats`: a lane
// heat whose lanes hold the names, units and codes of their entries.
void openMiddleHeat(ado::Recordset& heats, int entries) {
    openResults(heats, entries);
    heats.moveToViewRow(heats.recordCount() / 2);
}

// The codes the conversion gives the lanes, lane by lane ("" where it gives none).
std::vector<QString> convertedCodes(const resultsdesk::LaneConversion& converted) {
    std::vector<QString> codes;
    for (const std::optional<resultsdesk::LaneIdentity>& lane : converted.lanes)
        codes.push_back(lane ? lane->filled.text() : QString());
    return codes;
}

double filledLanes(const std::vector<QString>& codes) {
    return double(std::count_if(codes.begin(), codes.end(), [](const QString& c) { return !c.isEmpty(); }));
}

// The click's work past its question: the stored entries of the heat's event and group read, whose each
// lane is asked of the lane rule's door, the codes and units written into the heat's row.
void BM_ConvertHeatByName(benchmark::State& state) {
    const int entries = int(state.range(0));
    ado::Recordset heats;
    openMiddleHeat(heats, entries);
    meet::MeetData meetData(made(entries).folder.mainDatabase());
    // The owner's connection is open by the time a user converts a heat, as the floor's file is.
    resultsdesk::LaneConversion converted =
        resultsdesk::convertHeatLanes(meetData, heats, resultsdesk::LaneKey::Name);
    for (auto _ : state)
        converted = timedSection(
            [&] { return resultsdesk::convertHeatLanes(meetData, heats, resultsdesk::LaneKey::Name); });
    if (const QString untold = resultsdesk::unconvertedLanesMessage(converted); !untold.isEmpty())
        qFatal("%s", qPrintable(untold));
    state.counters["lanes_filled"] = filledLanes(convertedCodes(converted));
    state.counters["entries_read"] =
        resultsdesk::conversionEntries(meetData, resultsdesk::LaneKey::Name,
                                       vb::trim(heats.value(db::heat::pos::event).text()),
                                       vb::trim(heats.value(db::heat::pos::group).text()))
            ->recordCount();
}
BENCHMARK(BM_ConvertHeatByName)->Arg(usualEntries)->Arg(50000)->Unit(benchmark::kMicrosecond);

// The same entries read by SQLite (the same condition: the event and group with their blanks at the ends
// left aside, a text that holds the key trimmed only), each one's name compared with the eight lanes' names
// as UTF-8, and the code and unit of the one entry bearing a lane's name kept. Before the clock runs, its
// codes are checked to be the figure's.
void BM_ConvertHeatByNameFloor(benchmark::State& state) {
    namespace pos = db::heat::pos;
    const int entries = int(state.range(0));
    QByteArray event, group;
    std::array<QByteArray, db::heat::laneCount> names;
    std::vector<QString> expected;
    {
        ado::Recordset heats;
        openMiddleHeat(heats, entries);
        event = vb::trim(heats.value(pos::event).text()).toUtf8();
        group = vb::trim(heats.value(pos::group).text()).toUtf8();
        for (int lane = 1; lane <= db::heat::laneCount; ++lane)
            names[size_t(lane - 1)] = vb::trim(heats.value(pos::name(lane)).text()).toUtf8();
        meet::MeetData meetData(made(entries).folder.mainDatabase());
        expected = convertedCodes(resultsdesk::convertHeatLanes(meetData, heats, resultsdesk::LaneKey::Name));
    }
    SqliteFloor file(made(entries).folder.mainDatabase());
    SqliteFloor::Query read(file,
                            u"SELECT ID, 姓名, 单位 FROM 运动员 WHERE instr(coalesce(组码, ''), ?2) > 0 "
                            u"AND trim(coalesce(组码, ''), ' ') = ?2 AND instr(coalesce(项目码, ''), ?1) > 0 "
                            u"AND trim(coalesce(项目码, ''), ' ') = ?1"_s);
    std::array<int, db::heat::laneCount> bearers{};
    std::array<QString, db::heat::laneCount> codes, units;
    int rows = 0;
    const auto convert = [&] {
        bearers.fill(0);
        rows = 0;
        read.bindText(1, event);
        read.bindText(2, group);
        while (read.step()) {
            ++rows;
            const QByteArrayView name(reinterpret_cast<const char*>(sqlite3_column_text(read.get(), 1)),
                                      sqlite3_column_bytes(read.get(), 1));
            for (size_t lane = 0; lane < names.size(); ++lane) {
                if (names[lane].isEmpty() || names[lane] != name) continue;
                ++bearers[lane];
                codes[lane] = QString::fromUtf8(columnText(read, 0));
                units[lane] = QString::fromUtf8(columnText(read, 2));
            }
        }
        read.reset();
    };
    const auto answers = [&] {
        std::vector<QString> answer;
        for (size_t lane = 0; lane < names.size(); ++lane)
            answer.push_back(bearers[lane] == 1 ? codes[lane] : QString());
        return answer;
    };
    convert();
    if (answers() != expected) qFatal("the floor gives the lanes other codes than the conversion");
    for (auto _ : state) {
        timedSection(convert);
        benchmark::DoNotOptimize(units);
    }
    state.counters["lanes_filled"] = filledLanes(answers());
    state.counters["entries_read"] = rows;
}
BENCHMARK(BM_ConvertHeatByNameFloor)->Arg(usualEntries)->Arg(50000)->Unit(benchmark::kMicrosecond);

} // namespace
