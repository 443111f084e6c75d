// The hostile and the large workbooks of the reader's tests, each read (or refused) by the workbook
// reader. The two that are read stand beside their floor: libzip inflating every part and pugixml parsing
// it, walking the sheet's cells, with no model built.

#include "platform/excel/WorkbookReader.h"
#include "platform/vb/Error.h"
#include "support/HostileWorkbooks.h"

#include "WorkbookFloor.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

struct Written {
    QTemporaryDir dir;
    std::vector<QString> paths;
    std::vector<std::string> names;
};

const Written& written() {
    static const std::unique_ptr<Written> w = [] {
        auto out = std::make_unique<Written>();
        int n = 0;
        for (const testsupport::HostileWorkbook& c : testsupport::hostileWorkbooks()) {
            const QString path = out->dir.filePath(u"w%1.xlsx"_s.arg(++n));
            if (!testsupport::writeWorkbookPackage(path, c.parts).isEmpty()) std::abort();
            out->paths.push_back(path);
            out->names.push_back(c.what);
        }
        return out;
    }();
    return *w;
}

void BM_ReadWorkbook(benchmark::State& state) {
    const Written& w = written();
    const size_t i = size_t(state.range(0));
    state.SetLabel(w.names[i]);
    for (auto _ : state) {
        try {
            benchmark::DoNotOptimize(excel::openWorkbook(w.paths[i]).sheetCount());
        } catch (const vb::Error&) {
            // A refused workbook is measured up to its refusal.
        }
    }
    // The cells read, from one more reading outside the clock: those that hold a value.
    try {
        const excel::ReadBook book = excel::openWorkbook(w.paths[i]);
        size_t cells = 0;
        for (int s = 0; s < book.sheetCount(); ++s)
            for (const auto& [row, values] : book.sheet(s).rows())
                cells += values.size();
        state.counters["cells"] = double(cells);
    } catch (const vb::Error&) {
    }
}
BENCHMARK(BM_ReadWorkbook)->DenseRange(0, 6)->Unit(benchmark::kMillisecond);

// The floor of the workbooks that are read: every part inflated and parsed, each cell's value touched.
void BM_ReadWorkbookFloor(benchmark::State& state) {
    const Written& w = written();
    const size_t i = size_t(state.range(0));
    state.SetLabel(w.names[i]);
    size_t cells = 0;
    for (auto _ : state) {
        cells = readFloorWorkbook(w.paths[i]);
        if (cells == 0) {
            state.SkipWithError("zip_open");
            break;
        }
    }
    state.counters["cells"] = double(cells);
}
// Cases 3 and 6: the twenty thousand rows reaching the last column and the ordinary list of 100,000 rows.
BENCHMARK(BM_ReadWorkbookFloor)->Arg(3)->Arg(6)->Unit(benchmark::kMillisecond);

} // namespace
