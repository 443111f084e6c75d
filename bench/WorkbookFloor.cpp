#include "WorkbookFloor.h"

#include "AnonymousMemory.h"

#include "platform/excel/Format.h"
#include "platform/excel/Workbook.h"
#include "platform/excel/Worksheet.h"

#include <QDir>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>
#include <QtGlobal>

#include "support/GuiTestMain.h"

#include <benchmark/benchmark.h>
#include <pugixml.hpp>
#include <zip.h>

#include <QFile>
#include <string>

std::vector<FloorSheet> floorSheetsOf(const excel::Workbook& book) {
    std::vector<FloorSheet> sheets;
    for (int i = 0; i < book.sheetCount(); ++i) {
        const excel::Worksheet& ws = book.sheet(i);
        FloorSheet& sheet = sheets.emplace_back();
        sheet.name = ws.Name().toUtf8();
        sheet.hidden = !ws.Visible();
        ws.forEachCell([&](int row, int column, const vb::Variant& value, const excel::CellFormat& format) {
            sheet.cells.push_back(
                {lxw_row_t(row - 1), lxw_col_t(column - 1), value.kind(),
                 value.kind() == vb::Variant::Kind::Text ? value.rawText().toUtf8() : QByteArray(),
                 value.kind() == vb::Variant::Kind::Number ? value.rawNumber() : 0, !format.isStandard()});
        });
    }
    return sheets;
}

void writeFloorWorkbook(const std::vector<FloorSheet>& sheets, const QString& path) {
    const QByteArray file = path.toUtf8();
    lxw_workbook* out = workbook_new(file.constData());
    lxw_format* framed = workbook_add_format(out);
    format_set_border(framed, LXW_BORDER_THIN);
    format_set_align(framed, LXW_ALIGN_CENTER);
    format_set_align(framed, LXW_ALIGN_VERTICAL_CENTER);
    for (const FloorSheet& sheet : sheets) {
        lxw_worksheet* ws = workbook_add_worksheet(out, sheet.name.constData());
        if (sheet.hidden) worksheet_hide(ws);
        for (const FloorSheet::Cell& c : sheet.cells) {
            lxw_format* format = c.framed ? framed : nullptr;
            if (c.kind == vb::Variant::Kind::Text)
                worksheet_write_string(ws, c.row, c.column, c.text.constData(), format);
            else if (c.kind == vb::Variant::Kind::Number)
                worksheet_write_number(ws, c.row, c.column, c.number, format);
            else
                worksheet_write_blank(ws, c.row, c.column, format);
        }
    }
    if (workbook_close(out) != LXW_NO_ERROR) qFatal("cannot write %s", file.constData());
}

size_t floorCellCount(const std::vector<FloorSheet>& sheets) {
    size_t cells = 0;
    for (const FloorSheet& sheet : sheets)
        cells += sheet.cells.size();
    return cells;
}

void measureFloorWrites(benchmark::State& state, const std::vector<FloorSheet>& sheets) {
    QTemporaryDir dir;
    int n = 0;
    for (auto _ : state)
        writeFloorWorkbook(sheets, QDir(dir.path()).filePath(QStringLiteral("floor-%1.xlsx").arg(++n)));
    state.counters["cells"] = double(floorCellCount(sheets));
}

void countKeptMemory(benchmark::State& state, double before) {
    // The desk idle: long enough for what waits for it (the freed heap given back a second after the last
    // workbook) to have run.
    QEventLoop idle;
    QTimer::singleShot(1500, &idle, &QEventLoop::quit);
    idle.exec();
    testsupport::settleEvents();
    state.counters["before_MiB"] = before;
    state.counters["kept_MiB"] = anonymousMiB();
}

size_t readFloorWorkbook(const QString& path) {
    int error = 0;
    zip_t* z = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error);
    if (!z) return 0;
    size_t cells = 0;
    const zip_int64_t entries = zip_get_num_entries(z, 0);
    for (zip_int64_t e = 0; e < entries; ++e) {
        zip_stat_t st;
        zip_stat_index(z, zip_uint64_t(e), 0, &st);
        std::string bytes(st.size, '\0');
        zip_file_t* f = zip_fopen_index(z, zip_uint64_t(e), 0);
        zip_fread(f, bytes.data(), st.size);
        zip_fclose(f);
        pugi::xml_document doc;
        doc.load_buffer_inplace(bytes.data(), bytes.size());
        for (pugi::xml_node row : doc.child("worksheet").child("sheetData").children("row"))
            for (pugi::xml_node c : row.children("c")) {
                benchmark::DoNotOptimize(c.child_value("v"));
                ++cells;
            }
    }
    zip_close(z);
    return cells;
}
