// A workbook file the user picks, read by the in-process .xlsx reader: into the model, and row by row as the
// venue import reads it, where every cell must read as the model reads it.
#include "FuzzInput.h"
#include "platform/excel/XlsxReader.h"

#include <cstdlib>

namespace {

excel::ReadBook readBothWays(const QString& path) {
    const excel::ReadBook model = excel::readXlsx(path);
    const excel::CellBook cells = excel::readXlsxCells(path);
    for (int s = 0; s < model.sheetCount(); ++s) {
        const excel::ReadBook::Sheet& sheet = model.sheet(s);
        size_t walked = 0;
        cells.forEachRow(s, [&](int row, std::span<const excel::CellBook::Cell> rowCells) {
            for (const excel::CellBook::Cell& cell : rowCells) {
                ++walked;
                if (!(cells.value(cell) == sheet.value(row, cell.column)) ||
                    cells.text(cell) != sheet.text(row, cell.column))
                    std::abort();
            }
            return true;
        });
        size_t held = 0;
        for (const auto& [row, rowCells] : sheet.rows())
            held += rowCells.size();
        if (walked != held) std::abort();
    }
    return model;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::readWorkbook(data, size, QStringLiteral(".xlsx"), &readBothWays);
    return 0;
}
