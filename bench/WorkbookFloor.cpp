/*
 * Writes and reads workbooks straight through libxlsxwriter, libzip and pugixml, as the floor for
 * the program's own workbook code. A book is first copied into plain structures, so that the
 * writers work from ready bytes and numbers and never touch the excel classes' cells. One copy and
 * writer pair knows a single framed format; the other carries every format, row height, selection
 * and page setup. The measuring functions write a new file in each iteration, then read the last
 * one back to count its cells. The readers unzip and parse the parts themselves.
 */
#include "WorkbookFloor.h"

#include "AnonymousMemory.h"
#include "TimedSection.h"

#include "platform/excel/Constants.h"
#include "platform/excel/Format.h"
#include "platform/excel/PrintLayout.h"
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
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unordered_map>

std::vector<FloorSheet> floorSheetsOf(const excel::Workbook& book) {
    std::vector<FloorSheet> sheets;
    for (int i = 0; i < book.sheetCount(); ++i) {
        const excel::Worksheet& ws = book.sheet(i);
        FloorSheet& sheet = sheets.emplace_back();
        sheet.name = ws.Name().toUtf8();
        sheet.hidden = !ws.Visible();
        ws.forEachCell([&](int row, int column, const vb::Variant& value, const excel::CellFormat& format) {
            // The book counts rows and columns from 1 and libxlsxwriter from 0, so A1 becomes 0,
            // 0. The format index stays -1 because writeFloorWorkbook goes by the framed flag
            // alone.
            sheet.cells.push_back(
                {lxw_row_t(row - 1), lxw_col_t(column - 1), value.kind(),
                 value.kind() == vb::Variant::Kind::Text ? value.rawText().toUtf8() : QByteArray(),
                 value.kind() == vb::Variant::Kind::Number ? value.rawNumber() : 0, !format.isStandard(),
                 -1});
        });
    }
    return sheets;
}

void writeFloorWorkbook(const std::vector<FloorSheet>& sheets, const QString& path) {
    const QByteArray file = path.toUtf8();
    lxw_workbook* out = workbook_new(file.constData());
    // One format object serves all framed cells. It belongs to the workbook, which frees it on
    // closing.
    lxw_format* framed = workbook_add_format(out);
    format_set_border(framed, LXW_BORDER_THIN);
    // The library keeps horizontal and vertical alignment apart, so the second call adds to the
    // first instead of replacing it.
    format_set_align(framed, LXW_ALIGN_CENTER);
    format_set_align(framed, LXW_ALIGN_VERTICAL_CENTER);
    for (const FloorSheet& sheet : sheets) {
        lxw_worksheet* ws = workbook_add_worksheet(out, sheet.name.constData());
        if (sheet.hidden) worksheet_hide(ws);
        for (const FloorSheet::Cell& c : sheet.cells) {
            // An empty cell without a format leaves nothing in the file, since the library ignores
            // blanks that have none. The file can therefore hold fewer cells than the sheet's
            // list.
            lxw_format* format = c.framed ? framed : nullptr;
            if (c.kind == vb::Variant::Kind::Text)
                worksheet_write_string(ws, c.row, c.column, c.text.constData(), format);
            else if (c.kind == vb::Variant::Kind::Number)
                worksheet_write_number(ws, c.row, c.column, c.number, format);
            else
                worksheet_write_blank(ws, c.row, c.column, format);
        }
    }
    // The file is written here, not by the calls above, and closing frees the workbook even when
    // it fails.
    if (workbook_close(out) != LXW_NO_ERROR) qFatal("cannot write %s", file.constData());
}

namespace {

// The writer's formats, numbered in the order it first asks for them.
class FloorFormats {
public:
    FloorFormats(FloorBook& out, const excel::Workbook& book) : m_out(out), m_book(book) {}
    int get(const excel::CellFormat& f) {
        // The size is taken before the format is appended, so the first format gets 0, the next
        // new one 1, and a repeated one its earlier number.
        const auto [it, added] = m_index.try_emplace(f, int(m_out.formats.size()));
        if (added) m_out.formats.push_back(excel::fileFormatOf(f, m_book));
        return it->second;
    }

private:
    // The numbers handed out are positions in this book's format list, so nothing else may append
    // to the list, and both referenced books must outlive this object.
    FloorBook& m_out;
    const excel::Workbook& m_book;
    std::unordered_map<excel::CellFormat, int, excel::CellFormatHash> m_index;
};

FloorBook::Sheet floorSheetOf(const excel::Worksheet& ws, FloorFormats& formats) {
    // What the floor cannot write stops the run: a file that silently lacked it would stand for
    // less work than the program does.
    if (!ws.columnWidths().empty() || !ws.columnLayers().empty() || !ws.sheetLayer().isEmpty() ||
        ws.baseWidth() != excel::standardWidth || !ws.merges().empty())
        qFatal("the workbook floor writes no column widths, column or sheet formats, or merges");
    FloorBook::Sheet sheet;
    sheet.content.name = ws.Name().toUtf8();
    sheet.content.hidden = !ws.Visible();
    sheet.active = ws.Visible() && &ws == &ws.Parent().ActiveSheet();
    // Rows ask for their formats before the cells do, the same order in which writeFloorBook uses
    // them, so the library's formats are created in the order of their numbers.
    for (const auto& [r, layer] : ws.rowLayers()) {
        // A row whose layer holds nothing gets no entry, and the file then gives it neither height
        // nor format of its own.
        if (layer.isEmpty()) continue;
        const excel::CellFormat format = ws.rowFormat(r);
        sheet.rows.push_back({lxw_row_t(r - 1), excel::fileRowHeight(format), formats.get(format)});
    }
    const excel::CellFormat standard = excel::CellFormat::standard();
    ws.forEachCell([&](int row, int column, const vb::Variant& value, const excel::CellFormat& format) {
        const bool empty =
            value.kind() != vb::Variant::Kind::Text && value.kind() != vb::Variant::Kind::Number;
        // An empty cell is written only where it shows other than its row (or, without one, the sheet).
        if (empty && format == (ws.rowLayers().contains(row) ? ws.rowFormat(row) : standard)) return;
        if (value.kind() == vb::Variant::Kind::Bool) qFatal("the workbook floor writes no true or false");
        // Here the format number decides what is written; the framed flag is filled in too, but
        // writeFloorBook does not read it.
        sheet.content.cells.push_back(
            {lxw_row_t(row - 1), lxw_col_t(column - 1), value.kind(),
             value.kind() == vb::Variant::Kind::Text ? value.rawText().toUtf8() : QByteArray(),
             value.kind() == vb::Variant::Kind::Number ? value.rawNumber() : 0, !format.isStandard(),
             formats.get(format)});
    });
    // From 1-based to 0-based on all four sides, both ends included: B2:C4 becomes rows 1 to 3 and
    // columns 1 to 2.
    const excel::CellRect& s = ws.selection();
    sheet.selectionTop = lxw_row_t(s.top - 1);
    sheet.selectionLeft = lxw_col_t(s.left - 1);
    sheet.selectionBottom = lxw_row_t(s.bottom - 1);
    sheet.selectionRight = lxw_col_t(s.right - 1);
    sheet.setup = excel::printedPageSetup(ws);
    for (int row : sheet.setup.rowBreaks)
        sheet.breaks.push_back(lxw_row_t(row - 1));
    // The library reads the breaks up to a 0, so a list must end with one. A list without breaks
    // stays empty, and writeFloorPageSetup then skips the call.
    if (!sheet.breaks.empty()) sheet.breaks.push_back(0);
    return sheet;
}

// A zero or empty field means the property is not set, and the library's default is left in place.
lxw_format* addFloorFormat(lxw_workbook* out, const excel::FileFormat& f) {
    lxw_format* x = workbook_add_format(out);
    if (f.horizontal) format_set_align(x, f.horizontal);
    if (f.vertical) format_set_align(x, f.vertical);
    if (f.wrap) format_set_text_wrap(x);
    if (f.shrink) format_set_shrink(x);
    if (f.indent) format_set_indent(x, f.indent);
    if (f.rotation) format_set_rotation(x, f.rotation);
    if (f.fontSize) format_set_font_size(x, f.fontSize);
    format_set_font_name(x, f.fontName.constData());
    if (!f.numberFormat.isEmpty()) format_set_num_format(x, f.numberFormat.constData());
    // Border styles need no test, since 0 is the library's "no border" and also its default.
    format_set_left(x, f.left);
    format_set_top(x, f.top);
    format_set_bottom(x, f.bottom);
    format_set_right(x, f.right);
    // The diagonal's style is passed on only with a direction, as it draws nothing without one.
    if (f.diagonalType) {
        format_set_diag_type(x, f.diagonalType);
        format_set_diag_border(x, f.diagonalBorder);
    }
    return x;
}

void writeFloorPageSetup(lxw_worksheet* ws, const FloorBook::Sheet& sheet) {
    const excel::PageSetup& setup = sheet.setup;
    // With any other orientation neither call is made and the library's default stands.
    if (setup.orientation == excel::xlLandscape)
        worksheet_set_landscape(ws);
    else if (setup.orientation == excel::xlPortrait)
        worksheet_set_portrait(ws);
    if (setup.paperSize) worksheet_set_paper(ws, uint8_t(setup.paperSize));
    if (setup.margins)
        worksheet_set_margins(ws, setup.margins->left, setup.margins->right, setup.margins->top,
                              setup.margins->bottom);
    if (setup.fitToPages)
        worksheet_fit_to_pages(ws, uint16_t(setup.fitToPagesWide), uint16_t(setup.fitToPagesTall));
    // Title rows count from 1 and a first row of 0 means none: rows 1 to 2 are passed as 0 and 1.
    if (setup.titleFirstRow > 0)
        worksheet_repeat_rows(ws, lxw_row_t(setup.titleFirstRow - 1), lxw_row_t(setup.titleLastRow - 1));
    if (const std::optional<excel::CellRect>& a = setup.printArea)
        worksheet_print_area(ws, lxw_row_t(a->top - 1), lxw_col_t(a->left - 1), lxw_row_t(a->bottom - 1),
                             lxw_col_t(a->right - 1));
    if (setup.centerHorizontally) worksheet_center_horizontally(ws);
    // The C interface takes a pointer to non-const but copies the values, so the book is not
    // changed and can be written again in the next iteration.
    if (!sheet.breaks.empty()) worksheet_set_h_pagebreaks(ws, const_cast<lxw_row_t*>(sheet.breaks.data()));
}

} // namespace

FloorBook floorBookOf(const excel::Workbook& book) {
    FloorBook out;
    out.title = book.title().toUtf8();
    // One numbering for the whole book, so a format used on several sheets is stored once.
    FloorFormats formats(out, book);
    for (int i = 0; i < book.sheetCount(); ++i)
        out.sheets.push_back(floorSheetOf(book.sheet(i), formats));
    return out;
}

void writeFloorBook(const FloorBook& book, const QString& path) {
    const QByteArray file = path.toUtf8();
    // Zeroed options leave the constant-memory mode off, so the library holds the sheets until
    // closing and accepts a row's format before its cells.
    lxw_workbook_options options{};
    lxw_workbook* out = workbook_new_opt(file.constData(), &options);
    // The first format in the list is the default one the library adds when it makes the workbook.
    // Changing its font changes the font of whatever has no format of its own.
    format_set_font_name(STAILQ_FIRST(out->formats), "宋体");
    if (!book.title.isEmpty()) {
        lxw_doc_properties properties{};
        properties.title = const_cast<char*>(book.title.constData());
        // The library copies the properties, so the local structure and the cast pointer need to
        // last only for this call.
        workbook_set_properties(out, &properties);
    }
    // Made as the writer makes them, the first time a sheet uses one.
    std::vector<lxw_format*> formats(book.formats.size(), nullptr);
    // The index comes from FloorFormats and is always within the list. A format used a hundred
    // times is created at its first use and looked up for the other ninety-nine.
    auto format = [&](int i) {
        if (!formats[size_t(i)]) formats[size_t(i)] = addFloorFormat(out, book.formats[size_t(i)]);
        return formats[size_t(i)];
    };
    for (const FloorBook::Sheet& sheet : book.sheets) {
        lxw_worksheet* ws = workbook_add_worksheet(out, sheet.content.name.constData());
        for (const FloorBook::Row& r : sheet.rows)
            worksheet_set_row(ws, r.row, r.height, format(r.format));
        for (const FloorSheet::Cell& c : sheet.content.cells) {
            if (c.kind == vb::Variant::Kind::Text)
                worksheet_write_string(ws, c.row, c.column, c.text.constData(), format(c.format));
            else if (c.kind == vb::Variant::Kind::Number)
                worksheet_write_number(ws, c.row, c.column, c.number, format(c.format));
            else
                worksheet_write_blank(ws, c.row, c.column, format(c.format));
        }
        worksheet_set_selection(ws, sheet.selectionTop, sheet.selectionLeft, sheet.selectionBottom,
                                sheet.selectionRight);
        writeFloorPageSetup(ws, sheet);
        // The library takes the first sheet as active unless told otherwise, so a book whose first
        // sheet is hidden needs a visible one activated.
        if (sheet.content.hidden)
            worksheet_hide(ws);
        else if (sheet.active)
            worksheet_activate(ws);
    }
    if (workbook_close(out) != LXW_NO_ERROR) qFatal("cannot write %s", file.constData());
}

void measureFloorBookWrites(benchmark::State& state, const FloorBook& book) {
    QTemporaryDir dir;
    int n = 0;
    QString path;
    for (auto _ : state) {
        // A new name each time, so no iteration pays for replacing an earlier file, and the path
        // left after the loop is that of the last file.
        path = QDir(dir.path()).filePath(QStringLiteral("floor-%1.xlsx").arg(++n));
        writeFloorBook(book, path);
    }
    size_t cells = 0;
    for (const FloorBook::Sheet& sheet : book.sheets)
        cells += sheet.content.cells.size();
    state.counters["cells"] = double(cells);
    // Must come before the function returns, because the temporary folder is deleted with its
    // files then.
    countFileCells(state, path);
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
    QString path;
    for (auto _ : state) {
        path = QDir(dir.path()).filePath(QStringLiteral("floor-%1.xlsx").arg(++n));
        // Only the writing goes through timedSection, so a profile toggled on that function leaves
        // out the making of the path.
        timedSection([&] { writeFloorWorkbook(sheets, path); });
    }
    // "cells" is counted from the list in memory and "file_cells" from the written file. Both are
    // counts of work that the smoke run compares with the figure's.
    state.counters["cells"] = double(floorCellCount(sheets));
    countFileCells(state, path);
}

void countFileCells(benchmark::State& state, const QString& path) {
    // Called after the measuring loop, so reading the file back is not part of the time.
    state.counters["file_cells"] = double(readFloorWorkbook(path));
}

// The caller reads `before` ahead of the work it measures; this function only waits and takes the
// second reading.
void countKeptMemory(benchmark::State& state, double before) {
    // The desk idle: long enough for what waits for it (the freed heap given back a second after the last
    // workbook) to have run.
    QEventLoop idle;
    // Half a second more than the one-second delay named above, so that timer has fired before the
    // loop quits.
    QTimer::singleShot(1500, &idle, &QEventLoop::quit);
    idle.exec();
    testsupport::settleEvents();
    // Both names end in "_MiB", which keeps them out of the smoke run's comparison of work.
    state.counters["before_MiB"] = before;
    state.counters["kept_MiB"] = anonymousMiB();
}

size_t readFloorWorkbook(const QString& path) {
    int error = 0;
    zip_t* z = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error);
    // A file that cannot be opened counts as 0 cells, the same answer as a workbook without any.
    if (!z) return 0;
    size_t cells = 0;
    const zip_int64_t entries = zip_get_num_entries(z, 0);
    for (zip_int64_t e = 0; e < entries; ++e) {
        zip_stat_t st;
        zip_stat_index(z, zip_uint64_t(e), 0, &st);
        // As large as the uncompressed part, which is then read in a single call.
        std::string bytes(st.size, '\0');
        zip_file_t* f = zip_fopen_index(z, zip_uint64_t(e), 0);
        zip_fread(f, bytes.data(), st.size);
        zip_fclose(f);
        pugi::xml_document doc;
        // Parsing in place writes into the buffer and leaves the document pointing into it, so the
        // buffer is declared first and outlives the document.
        doc.load_buffer_inplace(bytes.data(), bytes.size());
        // Every part is parsed, but only a worksheet has this path; styles, shared strings and the
        // rest add no cells.
        for (pugi::xml_node row : doc.child("worksheet").child("sheetData").children("row"))
            for (pugi::xml_node c : row.children("c")) {
                // Keeps the compiler from dropping the lookup of a value that nothing else uses.
                benchmark::DoNotOptimize(c.child_value("v"));
                ++cells;
            }
    }
    zip_close(z);
    return cells;
}

size_t readFloorSheetRows(const QString& path, int firstRow, int columns,
                          const std::function<void(const std::vector<const char*>& cells)>& row) {
    int error = 0;
    zip_t* z = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error);
    if (!z) return 0;
    const zip_int64_t entries = zip_get_num_entries(z, 0);
    // Sized once and never grown: the documents, and later the cell pointers, point into these
    // buffers until the function returns, and moving a short string would break them.
    std::vector<std::string> parts(static_cast<size_t>(entries));
    std::vector<pugi::xml_document> docs(static_cast<size_t>(entries));
    pugi::xml_node sst, sheetData;
    for (zip_int64_t e = 0; e < entries; ++e) {
        zip_stat_t st;
        zip_stat_index(z, zip_uint64_t(e), 0, &st);
        std::string& bytes = parts[size_t(e)];
        bytes.assign(st.size, '\0');
        zip_file_t* f = zip_fopen_index(z, zip_uint64_t(e), 0);
        zip_fread(f, bytes.data(), st.size);
        zip_fclose(f);
        pugi::xml_document& doc = docs[size_t(e)];
        doc.load_buffer_inplace(bytes.data(), bytes.size());
        if (!sst) sst = doc.child("sst");
        // The first worksheet in the archive's order is the one read; later ones are parsed but
        // not used.
        if (!sheetData) sheetData = doc.child("worksheet").child("sheetData");
    }
    zip_close(z);
    // A shared string's text: its one text, or its runs joined.
    std::vector<const char*> shared;
    // Growing this vector can move short strings, so no pointer into it is taken until it is
    // complete. A null in `shared` holds the place of each joined text.
    std::vector<std::string> joined;
    for (pugi::xml_node si : sst.children("si")) {
        if (pugi::xml_node t = si.child("t")) {
            shared.push_back(t.child_value());
            continue;
        }
        std::string& text = joined.emplace_back();
        for (pugi::xml_node r : si.children("r"))
            text += r.child_value("t");
        shared.push_back(nullptr);
    }
    // The nulls are filled in the order they were pushed: with nulls at 1 and 3, joined[0] goes to
    // 1 and joined[1] to 3.
    for (size_t i = 0, j = 0; i < shared.size(); ++i)
        if (!shared[i]) shared[i] = joined[j++].c_str();
    std::vector<const char*> cells(static_cast<size_t>(columns));
    // One buffer per column, so that several reshaped numbers of the same row can be pointed to at
    // once.
    std::vector<std::array<char, 32>> shown(static_cast<size_t>(columns));
    size_t handed = 0;
    int rowNumber = 0;
    for (pugi::xml_node r : sheetData.children("row")) {
        // A row without a number follows the one before it: after row 4 it is taken as 5.
        rowNumber = r.attribute("r").as_int(rowNumber + 1);
        if (rowNumber < firstRow) continue;
        // Cells the file leaves out must read as null, not as the previous row's text.
        std::fill(cells.begin(), cells.end(), nullptr);
        int column = 0;
        for (pugi::xml_node c : r.children("c")) {
            // Its position and type in one pass over its attributes.
            const char* ref = "";
            const char* type = "";
            for (pugi::xml_attribute a = c.first_attribute(); a; a = a.next_attribute()) {
                const char* name = a.name();
                if (name[0] == 'r' && !name[1]) ref = a.value();
                if (name[0] == 't' && !name[1]) type = a.value();
            }
            if (*ref) {
                column = 0;
                // The letters are read as a number in base 26 with A as 1, stopping at the first
                // digit: for AB12, A gives 1 and B gives 1 * 26 + 2 = 28.
                for (; *ref >= 'A' && *ref <= 'Z'; ++ref)
                    column = column * 26 + (*ref - 'A' + 1);
            } else {
                // A cell without a reference stands right after the one before it.
                ++column;
            }
            // Relies on a row's cells standing in column order, so nothing wanted can follow.
            if (column > columns) break;
            const char* text =
                std::strcmp(type, "inlineStr") == 0 ? c.child("is").child_value("t") : c.child_value("v");
            if (std::strcmp(type, "s") == 0) {
                // The value of such a cell is a 0-based position in the shared strings, not its
                // text.
                text = shared[size_t(std::atoi(text))];
            } else if (!*type || std::strcmp(type, "n") == 0) {
                // A number written with more digits than the spreadsheet shows (66.01 as 66.01000000000001)
                // is stored as it shows, at 15 significant digits.
                if (std::count_if(text, text + std::strlen(text),
                                  [](char ch) { return ch >= '0' && ch <= '9'; }) > 15) {
                    // 66.01000000000001 has 16 digits and becomes 66.01. A number of up to 15
                    // digits skips the conversion and keeps the file's own text.
                    std::snprintf(shown[size_t(column - 1)].data(), shown[0].size(), "%.15G",
                                  std::strtod(text, nullptr));
                    text = shown[size_t(column - 1)].data();
                }
            }
            cells[size_t(column - 1)] = text;
        }
        // An empty first column ends the table, so `columns` must be at least 1. The first row
        // asked for is handed over even when its first cell is empty.
        if (rowNumber > firstRow && (!cells[0] || !*cells[0])) break;
        // The pointers and the vector are reused for the next row, so the callback must copy what
        // it wants to keep.
        row(cells);
        ++handed;
    }
    return handed;
}
