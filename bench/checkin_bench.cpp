// The check-in desk's work on the first round of meets of 1,000, 5,000 and 50,000 entries: 分配赛道 (the lane
// draw, the same-unit separation and the check), the check-in text file, the check-in workbook and every heat
// printed. Each figure with a meaningful floor (BM_XFloor) stands beside it: raw SQLite for the draw's
// write-backs, a plain file write for the text file, libxlsxwriter writing the same cells for the workbook.

#include "checkin/CheckinPrints.h"
#include "checkin/CheckinText.h"
#include "checkin/CheckinWorkbook.h"
#include "checkin/HeatBox.h"
#include "checkin/HeatTable.h"
#include "checkin/LaneDraw.h"
#include "checkin/UnitSeparation.h"
#include "db/TableHeatRows.h"
#include "meet/MeetLists.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/excel/Workbook.h"
#include "platform/excel/XlsxWriter.h"
#include "platform/printer/Printer.h"
#include "platform/textcodec/TextCodec.h"
#include "platform/vb/Runtime.h"
#include "support/RecordingPrinter.h"
#include "support/RecordingWorkbookHost.h"

#include "AnonymousMemory.h"
#include "BenchMeet.h"
#include "SqliteFloor.h"
#include "TimedSection.h"
#include "WorkbookFloor.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <vector>

using namespace Qt::StringLiterals;

namespace {

// The meet of `entries` entries with its first round stored as the builder writes it: lane heats and special
// heats in 预备进程.
QString database(int entries) {
    return BenchMeet::withEntries(entries, BenchMeet::Stage::Arranged).database();
}

// The check-in window's recordset over the first round.
void openHeats(ado::Recordset& heats, const ado::Connection& connection) {
    heats.open(u"select * from 预备进程"_s, connection);
}

std::vector<arrangement::HeatRow> heatRowsOf(const std::vector<checkin::TableHeat>& table) {
    std::vector<arrangement::HeatRow> rows;
    rows.reserve(table.size());
    for (const checkin::TableHeat& t : table)
        rows.push_back(t.heat);
    return rows;
}

std::vector<arrangement::HeatRow> firstRound(int entries) {
    ado::Connection connection(database(entries));
    ado::Recordset heats;
    openHeats(heats, connection);
    return heatRowsOf(checkin::readHeatTable(heats));
}

// ---- 分配赛道: the draw and the separation, each written back in one transaction, then the check ----

void BM_DrawLanesSeparateAndCheck(benchmark::State& state) {
    ado::Connection connection(database(int(state.range(0))));
    ado::Recordset heats;
    openHeats(heats, connection);
    size_t found = 0;
    for (auto _ : state) {
        checkin::drawLanes(heats, vb::Rng::instance());
        checkin::separateUnits(heats);
        found = checkin::SameUnitCheck(heatRowsOf(checkin::readHeatTable(heats))).size();
    }
    state.counters["heats"] = double(heats.recordCount());
    state.counters["sameUnit"] = double(found);
    // The rows each write-back writes: the heats of the event groups, as the floor writes them.
    state.counters["rows"] = double(
        checkin::forEachLaneEventGroup(checkin::readHeatTable(heats), [](checkin::LaneHeats&) {}).size());
}
BENCHMARK(BM_DrawLanesSeparateAndCheck)->Apply(meetSizes);

// The click's two write-backs alone: the 24 lane cells of every lane heat, each row by its rowid, in one
// transaction for the draw and one for the separation.
void BM_DrawLanesSeparateAndCheckFloor(benchmark::State& state) {
    std::vector<checkin::TableHeat> written;
    {
        ado::Connection connection(database(int(state.range(0))));
        ado::Recordset heats;
        openHeats(heats, connection);
        heats.setSort(u"项目码,组码"_s);
        written = checkin::forEachLaneEventGroup(checkin::readHeatTable(heats), checkin::SameUnitSeparation);
    }
    namespace pos = db::heatrow::pos;
    QStringList assignments;
    for (int s = 1; s <= db::heatrow::slotCount; ++s)
        assignments << db::heatrow::columns()[size_t(pos::slot(s))].name + u" = ?"_s;
    SqliteFloor file(database(int(state.range(0))));
    SqliteFloor::Query update(file,
                              u"UPDATE 预备进程 SET "_s + assignments.join(u", "_s) + u" WHERE rowid = ?"_s);
    const auto writeBack = [&] {
        file.exec(u"BEGIN IMMEDIATE"_s);
        for (const checkin::TableHeat& t : written) {
            QByteArray texts[db::heatrow::slotCount];
            for (int s = 1; s <= db::heatrow::slotCount; ++s) {
                texts[s - 1] = arrangement::textOf(t.heat.slot(s)).toUtf8();
                update.bindText(s, texts[s - 1]);
            }
            update.bindInt64(db::heatrow::slotCount + 1, t.bookmark);
            update.step();
            update.reset();
        }
        file.exec(u"COMMIT"_s);
    };
    for (auto _ : state) {
        writeBack();
        writeBack();
    }
    state.counters["rows"] = double(written.size());
}
BENCHMARK(BM_DrawLanesSeparateAndCheckFloor)->Apply(meetSizes);

// ---- the check-in text file of the table ----

void BM_CheckinTextFile(benchmark::State& state) {
    const std::vector<arrangement::HeatRow> rows = firstRound(int(state.range(0)));
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(u"检录.txt"_s);
    for (auto _ : state)
        checkin::writeCheckinTextFile(path, rows);
    state.counters["bytes"] = double(QFile(path).size());
}
BENCHMARK(BM_CheckinTextFile)->Apply(meetSizes);

// The same GBK bytes, made once, written over the file in one write.
void BM_CheckinTextFileFloor(benchmark::State& state) {
    const QByteArray bytes = textcodec::gbkLines(checkin::CheckinTextFile(firstRound(int(state.range(0)))));
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(u"检录.txt"_s);
    for (auto _ : state) {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
            qFatal("cannot write %s", qPrintable(path));
    }
    state.counters["bytes"] = double(bytes.size());
}
BENCHMARK(BM_CheckinTextFileFloor)->Apply(meetSizes);

// ---- the check-in workbook: read from the recordset, built in the model, written as .xlsx ----

void BM_CheckinWorkbook(benchmark::State& state) {
    ado::Connection connection(database(int(state.range(0))));
    ado::Recordset heats;
    openHeats(heats, connection);
    QTemporaryDir dir;
    int n = 0;
    QString path;
    const double before = anonymousMiB();
    for (auto _ : state) {
        testsupport::RecordingWorkbookHost host;
        path = QDir(dir.path()).filePath(u"检录表-%1.xlsx"_s.arg(++n));
        timedSection([&] {
            (void)checkin::exportCheckinWorkbook(heats);
            excel::writeXlsx(host.last(), path);
        });
    }
    countFileCells(state, path);
    countKeptMemory(state, before);
}
BENCHMARK(BM_CheckinWorkbook)->Apply(meetSizes);

std::vector<FloorSheet> workbookCells(int entries) {
    ado::Connection connection(database(entries));
    ado::Recordset heats;
    openHeats(heats, connection);
    testsupport::RecordingWorkbookHost host;
    (void)checkin::exportCheckinWorkbook(heats);
    return floorSheetsOf(host.last());
}

void BM_CheckinWorkbookFloor(benchmark::State& state) {
    const std::vector<FloorSheet> sheets = workbookCells(int(state.range(0)));
    measureFloorWrites(state, sheets);
}
BENCHMARK(BM_CheckinWorkbookFloor)->Apply(meetSizes);

// ---- every heat printed, six boxes to a landscape page, on the recording printer (no floor) ----

void BM_PrintEveryFirstRoundHeat(benchmark::State& state) {
    ado::Connection connection(database(int(state.range(0))));
    ado::Recordset heats;
    openHeats(heats, connection);
    const checkin::StoredHeats table = checkin::storedHeatsOf(heats);
    size_t pages = 0;
    for (auto _ : state) {
        testsupport::RecordingPrinter recording;
        printer::Printer& p = printer::Printer::current();
        p.setOrientation(printer::Landscape);
        const std::vector<checkin::BoxPlacement> boxes =
            checkin::firstRoundBoxes(int(table.rows.size()), float(p.scaleWidth()), float(p.scaleHeight()));
        for (size_t i = 0; i < boxes.size(); ++i) {
            const checkin::BoxPlacement& b = boxes[i];
            if (b.newPage) p.newPage();
            checkin::PrintHeatSheet(checkin::printGridOf(table.rows[i], false, meet::MeetLists{}), b.left,
                                    b.top, b.width, b.height, QString());
        }
        p.endDoc();
        pages = recording.documents().front().pages.size();
    }
    state.counters["heats"] = double(table.rows.size());
    state.counters["pages"] = double(pages);
}
BENCHMARK(BM_PrintEveryFirstRoundHeat)->Apply(meetSizes);

} // namespace
