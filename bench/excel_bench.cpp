// A large report workbook: 200 sheets of 60 rows by 20 columns, each with a sheet-wide vertical centring,
// three framed blocks (thin grid, medium outline), a merged title and merged runs, built in the model and
// written as one .xlsx. Sheet names and athletes' names are a built meet's, with its hard texts (rare
// characters, an apostrophe in a sheet name). No floor: the model and the writer are timed against each
// other; the reports' workbooks stand beside libxlsxwriter alone.

#include "platform/excel/Application.h"
#include "platform/excel/Constants.h"
#include "platform/excel/XlsxWriter.h"
#include "support/MeetBuilder.h"
#include "support/RecordingWorkbookHost.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;

namespace {

constexpr int sheets = 200;
constexpr int rows = 60;
constexpr int columns = 20;

const testsupport::MeetBuilder& meet() {
    static const testsupport::MeetBuilder built(
        {.entries = 5000, .units = 40, .events = 14, .groups = 8, .eventsPerAthlete = 2, .seed = 7});
    return built;
}

void buildSheets(excel::Application& xl) {
    const testsupport::MeetBuilder& m = meet();
    const auto& units = m.units();
    const auto& entries = m.entries();
    excel::Workbook& wb = xl.Workbooks().Add();
    excel::MergeAnswer merging = excel::MergeAnswer::always(true);
    for (int s = 1; s <= sheets; ++s) {
        excel::Worksheet& ws = wb.Worksheets().Add();
        ws.setName(units[size_t(s - 1) % units.size()].name + u"报名表"_s + QString::number(s));
        ws.Rows().setVerticalAlignment(excel::xlCenter);
        ws.Columns().setHorizontalAlignment(excel::xlCenter);
        for (int c = 1; c <= columns; ++c)
            ws.Columns(c).setColumnWidth(ws.Columns(c).ColumnWidth() * 0.6);
        ws.Range(u"B1:M2"_s).Merge(merging);
        ws.Range(u"B1:M2"_s).Font().setSize(18);
        ws.Cells(1, 2).setValue(u"成绩记录表"_s);
        // Column B holds one value per row pair, as the athlete slots do, so merging a pair asks nothing.
        for (int r = 3; r <= rows; ++r) {
            for (int c = 1; c <= columns; ++c) {
                if (c == 2 && r % 2 == 0) continue;
                if (c == 1)
                    ws.Cells(r, c).setValue(u" "_s + QString::number(r));
                else if (c % 3 == 0)
                    ws.Cells(r, c).setValue(u"0"_s + QString::number(r * c));
                else
                    ws.Cells(r, c).setValue(
                        entries[size_t((s * rows + r) * columns + c) % entries.size()].name);
            }
        }
        for (int block = 0; block < 3; ++block) {
            const int top = 3 + block * 19;
            const excel::Range frame = ws.Range(ws.Cells(top, 1), ws.Cells(top + 17, columns));
            frame.Select();
            xl.Selection().setHorizontalAlignment(excel::xlCenter);
            excel::applyGrid(xl.Selection(), true);
            ws.Range(ws.Cells(top + 1, 2), ws.Cells(top + 2, 2)).Merge(merging);
        }
        ws.Range(u"A5:A6"_s).UnMerge();
    }
}

void BM_BuildAndWriteLargeWorkbook(benchmark::State& state) {
    QTemporaryDir dir;
    int n = 0;
    for (auto _ : state) {
        testsupport::RecordingWorkbookHost host;
        {
            excel::Application xl;
            buildSheets(xl);
            (void)xl.save();
        }
        excel::writeXlsx(host.last(), QDir(dir.path()).filePath(u"bench-%1.xlsx"_s.arg(++n)));
    }
}

void BM_BuildLargeWorkbookModel(benchmark::State& state) {
    for (auto _ : state) {
        testsupport::RecordingWorkbookHost host;
        excel::Application xl;
        buildSheets(xl);
        benchmark::DoNotOptimize(xl.ActiveSheet().storedRows().size());
    }
}

void BM_WriteLargeWorkbook(benchmark::State& state) {
    QTemporaryDir dir;
    testsupport::RecordingWorkbookHost host;
    {
        excel::Application xl;
        buildSheets(xl);
        (void)xl.save();
    }
    int n = 0;
    for (auto _ : state)
        excel::writeXlsx(host.last(), QDir(dir.path()).filePath(u"bench-%1.xlsx"_s.arg(++n)));
}

} // namespace

// One click in a process that has not written a workbook yet: the figure the user waits for.
BENCHMARK(BM_BuildAndWriteLargeWorkbook)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_BuildLargeWorkbookModel)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_WriteLargeWorkbook)->Unit(benchmark::kMillisecond)->Iterations(3);
