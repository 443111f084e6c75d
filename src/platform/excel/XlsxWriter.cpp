#include "platform/excel/XlsxWriter.h"

#include "platform/excel/Constants.h"
#include "platform/excel/PrintLayout.h"
#include "platform/excel/Workbook.h"
#include "platform/shell/FreedMemory.h"
#include "platform/shell/LoadedLibrary.h"
#include "platform/vb/Error.h"

#include <QFile>

#include <xlsxwriter.h>

#include <malloc.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <mutex>
#include <unordered_map>

using namespace Qt::StringLiterals;

namespace excel {

namespace {

[[noreturn]] void fail(const QString& reason) {
    vb::raise(vb::err::FileAccess, reason);
}

// libxlsxwriter is loaded by the first workbook written, not with the program: it brings libcrypto and
// more, which a start that writes no workbook need not load.
struct Lxw {
    decltype(&::format_set_align) format_set_align = nullptr;
    decltype(&::format_set_bottom) format_set_bottom = nullptr;
    decltype(&::format_set_diag_border) format_set_diag_border = nullptr;
    decltype(&::format_set_diag_type) format_set_diag_type = nullptr;
    decltype(&::format_set_font_name) format_set_font_name = nullptr;
    decltype(&::format_set_font_size) format_set_font_size = nullptr;
    decltype(&::format_set_indent) format_set_indent = nullptr;
    decltype(&::format_set_left) format_set_left = nullptr;
    decltype(&::format_set_num_format) format_set_num_format = nullptr;
    decltype(&::format_set_right) format_set_right = nullptr;
    decltype(&::format_set_rotation) format_set_rotation = nullptr;
    decltype(&::format_set_shrink) format_set_shrink = nullptr;
    decltype(&::format_set_text_wrap) format_set_text_wrap = nullptr;
    decltype(&::format_set_top) format_set_top = nullptr;
    decltype(&::lxw_strerror) lxw_strerror = nullptr;
    decltype(&::workbook_add_format) workbook_add_format = nullptr;
    decltype(&::workbook_add_worksheet) workbook_add_worksheet = nullptr;
    decltype(&::workbook_close) workbook_close = nullptr;
    decltype(&::workbook_new_opt) workbook_new_opt = nullptr;
    decltype(&::workbook_set_properties) workbook_set_properties = nullptr;
    decltype(&::worksheet_activate) worksheet_activate = nullptr;
    decltype(&::worksheet_center_horizontally) worksheet_center_horizontally = nullptr;
    decltype(&::worksheet_fit_to_pages) worksheet_fit_to_pages = nullptr;
    decltype(&::worksheet_hide) worksheet_hide = nullptr;
    decltype(&::worksheet_merge_range) worksheet_merge_range = nullptr;
    decltype(&::worksheet_print_area) worksheet_print_area = nullptr;
    decltype(&::worksheet_repeat_rows) worksheet_repeat_rows = nullptr;
    decltype(&::worksheet_set_column) worksheet_set_column = nullptr;
    decltype(&::worksheet_set_h_pagebreaks) worksheet_set_h_pagebreaks = nullptr;
    decltype(&::worksheet_set_landscape) worksheet_set_landscape = nullptr;
    decltype(&::worksheet_set_margins) worksheet_set_margins = nullptr;
    decltype(&::worksheet_set_paper) worksheet_set_paper = nullptr;
    decltype(&::worksheet_set_portrait) worksheet_set_portrait = nullptr;
    decltype(&::worksheet_set_row) worksheet_set_row = nullptr;
    decltype(&::worksheet_set_selection) worksheet_set_selection = nullptr;
    decltype(&::worksheet_write_blank) worksheet_write_blank = nullptr;
    decltype(&::worksheet_write_boolean) worksheet_write_boolean = nullptr;
    decltype(&::worksheet_write_number) worksheet_write_number = nullptr;
    decltype(&::worksheet_write_string) worksheet_write_string = nullptr;
    QString problem; // why it cannot serve, for the user; empty when loaded
};

Lxw loadLxw() {
    Lxw api;
    shell::LoadedLibrary library("libxlsxwriter.so.4");
    const bool complete =
        library.resolve("format_set_align", api.format_set_align) &&
        library.resolve("format_set_bottom", api.format_set_bottom) &&
        library.resolve("format_set_diag_border", api.format_set_diag_border) &&
        library.resolve("format_set_diag_type", api.format_set_diag_type) &&
        library.resolve("format_set_font_name", api.format_set_font_name) &&
        library.resolve("format_set_font_size", api.format_set_font_size) &&
        library.resolve("format_set_indent", api.format_set_indent) &&
        library.resolve("format_set_left", api.format_set_left) &&
        library.resolve("format_set_num_format", api.format_set_num_format) &&
        library.resolve("format_set_right", api.format_set_right) &&
        library.resolve("format_set_rotation", api.format_set_rotation) &&
        library.resolve("format_set_shrink", api.format_set_shrink) &&
        library.resolve("format_set_text_wrap", api.format_set_text_wrap) &&
        library.resolve("format_set_top", api.format_set_top) &&
        library.resolve("lxw_strerror", api.lxw_strerror) &&
        library.resolve("workbook_add_format", api.workbook_add_format) &&
        library.resolve("workbook_add_worksheet", api.workbook_add_worksheet) &&
        library.resolve("workbook_close", api.workbook_close) &&
        library.resolve("workbook_new_opt", api.workbook_new_opt) &&
        library.resolve("workbook_set_properties", api.workbook_set_properties) &&
        library.resolve("worksheet_activate", api.worksheet_activate) &&
        library.resolve("worksheet_center_horizontally", api.worksheet_center_horizontally) &&
        library.resolve("worksheet_fit_to_pages", api.worksheet_fit_to_pages) &&
        library.resolve("worksheet_hide", api.worksheet_hide) &&
        library.resolve("worksheet_merge_range", api.worksheet_merge_range) &&
        library.resolve("worksheet_print_area", api.worksheet_print_area) &&
        library.resolve("worksheet_repeat_rows", api.worksheet_repeat_rows) &&
        library.resolve("worksheet_set_column", api.worksheet_set_column) &&
        library.resolve("worksheet_set_h_pagebreaks", api.worksheet_set_h_pagebreaks) &&
        library.resolve("worksheet_set_landscape", api.worksheet_set_landscape) &&
        library.resolve("worksheet_set_margins", api.worksheet_set_margins) &&
        library.resolve("worksheet_set_paper", api.worksheet_set_paper) &&
        library.resolve("worksheet_set_portrait", api.worksheet_set_portrait) &&
        library.resolve("worksheet_set_row", api.worksheet_set_row) &&
        library.resolve("worksheet_set_selection", api.worksheet_set_selection) &&
        library.resolve("worksheet_write_blank", api.worksheet_write_blank) &&
        library.resolve("worksheet_write_boolean", api.worksheet_write_boolean) &&
        library.resolve("worksheet_write_number", api.worksheet_write_number) &&
        library.resolve("worksheet_write_string", api.worksheet_write_string);
    if (!complete) api.problem = library.problem(u"写入工作簿的组件"_s, u"libxlsxwriter4"_s);
    return api;
}

// The library, loaded on first use (writeXlsx() says why when it cannot serve).
const Lxw& lxw() {
    static const Lxw api = loadLxw();
    return api;
}

QString reasonOf(lxw_error error) {
    switch (error) {
    case LXW_ERROR_CREATING_XLSX_FILE:
        return QStringLiteral("无法建立文件：文件夹不存在或没有写入权限。");
    case LXW_ERROR_CREATING_TMPFILE:
        return QStringLiteral("无法建立临时文件。");
    case LXW_ERROR_MEMORY_MALLOC_FAILED:
        return QStringLiteral("内存不足。");
    case LXW_ERROR_MAX_STRING_LENGTH_EXCEEDED:
        return QStringLiteral("单元格中的文字超过 32767 个字符，工作簿容纳不下。");
    default:
        return QStringLiteral("写入出错（%1）。").arg(QString::fromUtf8(lxw().lxw_strerror(error)));
    }
}

void check(lxw_error error) {
    if (error != LXW_NO_ERROR) fail(reasonOf(error));
}

bool isHexDigit(char16_t u) {
    return (u >= u'0' && u <= u'9') || (u >= u'a' && u <= u'f') || (u >= u'A' && u <= u'F');
}

// Whether a text holds anything cellText must change: an underscore, a NUL, a surrogate, U+FFFE or U+FFFF.
bool needsEscape(const QString& text) {
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == u'_' || u == 0 || QChar::isSurrogate(u) || u >= 0xFFFE) return true;
    }
    return false;
}

// A cell text as the file library takes it. The library writes control characters as the spreadsheet's
// "_xHHHH_" escapes, but a NUL would end its C string and a text that already holds such a sequence would
// read back as the character it names; the spreadsheet's own way out is to escape the underscore
// ("_x005F_"). XML cannot carry U+FFFE, U+FFFF or half a surrogate pair at all: they are written as
// U+FFFD, the character that stands for an unreadable one.
QByteArray cellText(const QString& text) {
    // Nearly every text holds none of them: it goes as it is.
    if (!needsEscape(text)) return text.toUtf8();
    QString out;
    out.reserve(text.size());
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = text[i].unicode();
        if (u == u'_' && i + 6 < n && text[i + 1] == u'x' && text[i + 6] == u'_' &&
            isHexDigit(text[i + 2].unicode()) && isHexDigit(text[i + 3].unicode()) &&
            isHexDigit(text[i + 4].unicode()) && isHexDigit(text[i + 5].unicode())) {
            out += QStringLiteral("_x005F_");
        } else if (u == 0) {
            out += QStringLiteral("_x0000_");
        } else if (u == 0xFFFE || u == 0xFFFF) {
            out += QChar(QChar::ReplacementCharacter);
        } else if (QChar::isHighSurrogate(u) && i + 1 < n && text[i + 1].isLowSurrogate()) {
            out += text[i];
            out += text[++i];
        } else if (QChar::isSurrogate(u)) {
            out += QChar(QChar::ReplacementCharacter);
        } else {
            out += text[i];
        }
    }
    return out.toUtf8();
}

// The standard font of a Chinese desktop spreadsheet. A format without a font name of its own is written
// in it, and so is the workbook's Normal style, so that empty cells and new rows show Chinese text in a
// CJK face instead of the file library's Latin default.
constexpr const char* chineseStandardFont = "宋体";

uint8_t borderStyle(int32_t line) {
    switch (line) {
    case HairLine:
        return LXW_BORDER_HAIR;
    case ThinLine:
        return LXW_BORDER_THIN;
    case MediumLine:
        return LXW_BORDER_MEDIUM;
    case ThickLine:
        return LXW_BORDER_THICK;
    default:
        return LXW_BORDER_NONE;
    }
}

uint8_t horizontal(int32_t alignment) {
    switch (alignment) {
    case xlLeft:
        return LXW_ALIGN_LEFT;
    case xlCenter:
        return LXW_ALIGN_CENTER;
    case xlRight:
        return LXW_ALIGN_RIGHT;
    case xlFill:
        return LXW_ALIGN_FILL;
    case xlJustify:
        return LXW_ALIGN_JUSTIFY;
    case xlCenterAcrossSelection:
        return LXW_ALIGN_CENTER_ACROSS;
    case xlDistributed:
        return LXW_ALIGN_DISTRIBUTED;
    default:
        return LXW_ALIGN_NONE;
    }
}

uint8_t vertical(int32_t alignment) {
    switch (alignment) {
    case xlTop:
        return LXW_ALIGN_VERTICAL_TOP;
    case xlCenter:
        return LXW_ALIGN_VERTICAL_CENTER;
    case xlJustify:
        return LXW_ALIGN_VERTICAL_JUSTIFY;
    case xlDistributed:
        return LXW_ALIGN_VERTICAL_DISTRIBUTED;
    default:
        return LXW_ALIGN_NONE; // bottom, the file's default
    }
}

// One file format per distinct resolved format.
class Formats {
public:
    Formats(lxw_workbook* out, const Workbook& book) : m_out(out), m_book(book) {}

    lxw_format* get(const CellFormat& f) {
        // Cells in a run mostly share one format: the last one found is tried first.
        if (m_last && f == m_last->first) return m_last->second;
        const auto it = m_formats.find(f);
        if (it != m_formats.end()) {
            m_last = &*it;
            return it->second;
        }
        lxw_format* x = lxw().workbook_add_format(m_out);
        if (!x) fail(reasonOf(LXW_ERROR_MEMORY_MALLOC_FAILED));
        const FileFormat ff = fileFormatOf(f, m_book);
        if (ff.horizontal) lxw().format_set_align(x, ff.horizontal);
        if (ff.vertical) lxw().format_set_align(x, ff.vertical);
        if (ff.wrap) lxw().format_set_text_wrap(x);
        if (ff.shrink) lxw().format_set_shrink(x);
        if (ff.indent) lxw().format_set_indent(x, ff.indent);
        if (ff.rotation) lxw().format_set_rotation(x, ff.rotation);
        if (ff.fontSize) lxw().format_set_font_size(x, ff.fontSize);
        lxw().format_set_font_name(x, ff.fontName.constData());
        if (!ff.numberFormat.isEmpty()) lxw().format_set_num_format(x, ff.numberFormat.constData());
        lxw().format_set_left(x, ff.left);
        lxw().format_set_top(x, ff.top);
        lxw().format_set_bottom(x, ff.bottom);
        lxw().format_set_right(x, ff.right);
        if (ff.diagonalType) {
            lxw().format_set_diag_type(x, ff.diagonalType);
            lxw().format_set_diag_border(x, ff.diagonalBorder);
        }
        m_last = &*m_formats.emplace(f, x).first;
        return x;
    }

private:
    lxw_workbook* m_out;
    const Workbook& m_book;
    std::unordered_map<CellFormat, lxw_format*, CellFormatHash> m_formats;
    // Elements of an unordered map keep their place as others are added.
    const std::pair<const CellFormat, lxw_format*>* m_last = nullptr;
};

class SheetWriter {
public:
    SheetWriter(const Worksheet& sheet, lxw_worksheet* out, Formats& formats)
        : m_sheet(sheet), m_out(out), m_formats(formats) {}

    void write() {
        writeColumns();
        writeRows();
        writeCells();
        writeIntersections();
        writeMerges();
        const CellRect& s = m_sheet.selection();
        lxw().worksheet_set_selection(m_out, lxw_row_t(s.top - 1), lxw_col_t(s.left - 1),
                                      lxw_row_t(s.bottom - 1), lxw_col_t(s.right - 1));
    }

private:
    const FormatLayer* rowLayer(int row) const {
        const auto it = m_sheet.rowLayers().find(row);
        return it == m_sheet.rowLayers().end() ? nullptr : &it->second;
    }
    const FormatLayer* columnLayer(int column) const {
        const auto it = m_sheet.columnLayers().find(column);
        return it == m_sheet.columnLayers().end() ? nullptr : &it->second;
    }

    // Columns carry the sheet-wide and column formats and the widths, in runs that do not overlap.
    void writeColumns() {
        struct Run {
            int first;
            int last;
            double width;
            CellFormat format;
        };
        std::vector<Run> runs;
        auto add = [&](int first, int last, double width, const CellFormat& format) {
            if (first > last) return;
            if (!runs.empty() && runs.back().last == first - 1 && runs.back().width == width &&
                runs.back().format == format)
                runs.back().last = last;
            else
                runs.push_back({first, last, width, format});
        };
        std::vector<int> special;
        for (const auto& [c, w] : m_sheet.columnWidths())
            special.push_back(c);
        for (const auto& [c, layer] : m_sheet.columnLayers())
            special.push_back(c);
        std::sort(special.begin(), special.end());
        special.erase(std::unique(special.begin(), special.end()), special.end());
        const CellFormat base = resolve(&m_sheet.sheetLayer());
        int next = 1;
        for (int c : special) {
            add(next, c - 1, m_sheet.baseWidth(), base);
            add(c, c, m_sheet.columnWidth(c), m_sheet.columnFormat(c));
            next = c + 1;
        }
        add(next, maxColumns, m_sheet.baseWidth(), base);
        for (const Run& r : runs) {
            if (r.width == standardWidth && r.format.isStandard()) continue;
            check(lxw().worksheet_set_column(m_out, lxw_col_t(r.first - 1), lxw_col_t(r.last - 1), r.width,
                                             r.format.isStandard() ? nullptr : m_formats.get(r.format)));
        }
    }

    void writeRows() {
        std::vector<int> rows;
        for (const auto& [r, layer] : m_sheet.rowLayers())
            if (!layer.isEmpty()) rows.push_back(r);
        for (const auto& [r, height] : m_sheet.rowHeights())
            rows.push_back(r);
        std::sort(rows.begin(), rows.end());
        rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
        for (int r : rows) {
            const FormatLayer* layer = rowLayer(r);
            const bool formatted = layer && !layer->isEmpty();
            const CellFormat format = m_sheet.rowFormat(r);
            // A height the writer gave the row holds; else the row grows for its font as the file says.
            const double height = m_sheet.givenRowHeight(r).value_or(fileRowHeight(format));
            check(lxw().worksheet_set_row(m_out, lxw_row_t(r - 1), height,
                                          formatted ? m_formats.get(format) : nullptr));
        }
    }

    // What the file shows in a cell that is not written: its row's format when the row has one, else
    // its column's.
    const CellFormat& inheritedFormat(int row, int column) {
        if (row != m_cachedRow) {
            m_cachedRow = row;
            m_rowFormatted = rowLayer(row) != nullptr;
            if (m_rowFormatted) m_rowFormat = m_sheet.rowFormat(row);
        }
        if (m_rowFormatted) return m_rowFormat;
        if (!columnLayer(column)) return m_sheetFormat;
        auto it = m_columnFormats.find(column);
        if (it == m_columnFormats.end())
            it = m_columnFormats.emplace(column, m_sheet.columnFormat(column)).first;
        return it->second;
    }

    // A cell with a value gets its own resolved format; an empty cell is written only when its format
    // differs from what its row or column already gives it (or always, inside a merge).
    void writeCell(int row, int column, const vb::Variant& value, const CellFormat& format, bool forceBlank) {
        const auto r = lxw_row_t(row - 1);
        const auto c = lxw_col_t(column - 1);
        switch (value.kind()) {
        case vb::Variant::Kind::Text:
            check(lxw().worksheet_write_string(m_out, r, c, cellText(value.rawText()).constData(),
                                               m_formats.get(format)));
            break;
        case vb::Variant::Kind::Number:
            check(lxw().worksheet_write_number(m_out, r, c, value.rawNumber(), m_formats.get(format)));
            break;
        case vb::Variant::Kind::Bool:
            check(lxw().worksheet_write_boolean(m_out, r, c, value.rawNumber() != 0 ? 1 : 0,
                                                m_formats.get(format)));
            break;
        default:
            if (forceBlank || format != inheritedFormat(row, column))
                check(lxw().worksheet_write_blank(m_out, r, c, m_formats.get(format)));
            break;
        }
    }

    void writeCells() {
        m_sheet.forEachCell([this](int row, int column, const vb::Variant& value, const CellFormat& format) {
            writeCell(row, column, value, format, false);
        });
    }

    // Where a formatted row crosses a formatted column, the file would show the row's format alone.
    void writeIntersections() {
        for (const auto& [row, rowFmt] : m_sheet.rowLayers())
            for (const auto& [column, columnFmt] : m_sheet.columnLayers())
                if (!m_sheet.isVisited(row, column))
                    writeCell(row, column, vb::Variant(), m_sheet.formatAt(row, column), false);
    }

    // The file's merge writes one format into every cell of the area; each cell then gets its own back.
    void writeMerges() {
        for (const CellRect& m : m_sheet.merges()) {
            check(lxw().worksheet_merge_range(m_out, lxw_row_t(m.top - 1), lxw_col_t(m.left - 1),
                                              lxw_row_t(m.bottom - 1), lxw_col_t(m.right - 1), "",
                                              m_formats.get(m_sheet.formatAt(m.top, m.left))));
            for (int r = m.top; r <= m.bottom; ++r)
                for (int c = m.left; c <= m.right; ++c)
                    writeCell(r, c, m_sheet.valueAt(r, c), m_sheet.formatAt(r, c), true);
        }
    }

    const Worksheet& m_sheet;
    lxw_worksheet* m_out;
    Formats& m_formats;
    const CellFormat m_sheetFormat = resolve(&m_sheet.sheetLayer());
    std::map<int, CellFormat> m_columnFormats;
    CellFormat m_rowFormat;
    int m_cachedRow = 0;
    bool m_rowFormatted = false;
};

// The sheet's page setup; a sheet whose writer gave none prints as a table fitted to the page width.
void writePageSetup(const Worksheet& sheet, lxw_worksheet* out) {
    const PageSetup setup = printedPageSetup(sheet);
    if (setup.orientation == xlLandscape)
        lxw().worksheet_set_landscape(out);
    else if (setup.orientation == xlPortrait)
        lxw().worksheet_set_portrait(out);
    if (setup.paperSize) lxw().worksheet_set_paper(out, static_cast<uint8_t>(setup.paperSize));
    if (setup.margins)
        lxw().worksheet_set_margins(out, setup.margins->left, setup.margins->right, setup.margins->top,
                                    setup.margins->bottom);
    if (setup.fitToPages)
        lxw().worksheet_fit_to_pages(out, static_cast<uint16_t>(setup.fitToPagesWide),
                                     static_cast<uint16_t>(setup.fitToPagesTall));
    if (setup.titleFirstRow > 0)
        check(lxw().worksheet_repeat_rows(out, lxw_row_t(setup.titleFirstRow - 1),
                                          lxw_row_t(setup.titleLastRow - 1)));
    if (const std::optional<CellRect>& a = setup.printArea)
        check(lxw().worksheet_print_area(out, lxw_row_t(a->top - 1), lxw_col_t(a->left - 1),
                                         lxw_row_t(a->bottom - 1), lxw_col_t(a->right - 1)));
    if (setup.centerHorizontally) lxw().worksheet_center_horizontally(out);
    if (!setup.rowBreaks.empty()) {
        // The file library takes the row after each break, 0-based, and a 0 at the end.
        std::vector<lxw_row_t> breaks;
        for (int row : setup.rowBreaks)
            breaks.push_back(lxw_row_t(row - 1));
        breaks.push_back(0);
        check(lxw().worksheet_set_h_pagebreaks(out, breaks.data()));
    }
}

// Builds the whole file at tmp; libxlsxwriter writes it when the workbook is closed.
void build(const Workbook& book, const QByteArray& tmp) {
    lxw_workbook_options options{};
    options.constant_memory = LXW_FALSE;
    options.use_zip64 = LXW_FALSE;
    lxw_workbook* out = lxw().workbook_new_opt(tmp.constData(), &options);
    if (!out) fail(reasonOf(LXW_ERROR_MEMORY_MALLOC_FAILED));
    try {
        // The file library has no call for the default format: it is the first of the workbook's
        // formats, the one the Normal style and every unformatted cell use.
        if (lxw_format* normal = STAILQ_FIRST(out->formats))
            lxw().format_set_font_name(normal, chineseStandardFont);
        const QByteArray title = book.title().toUtf8();
        if (!title.isEmpty()) {
            lxw_doc_properties properties{};
            properties.title = const_cast<char*>(title.constData());
            check(lxw().workbook_set_properties(out, &properties));
        }
        Formats formats(out, book);
        for (int i = 0; i < book.sheetCount(); ++i) {
            const Worksheet& sheet = book.sheet(i);
            // The model refuses every name the file format refuses, so this cannot fail on a name.
            lxw_worksheet* ws = lxw().workbook_add_worksheet(out, sheet.Name().toUtf8().constData());
            if (!ws) fail(QStringLiteral("工作表名称“%1”无法写入。").arg(sheet.Name()));
            SheetWriter(sheet, ws, formats).write();
            writePageSetup(sheet, ws);
            if (!sheet.Visible())
                lxw().worksheet_hide(ws);
            else if (&sheet == &book.ActiveSheet())
                lxw().worksheet_activate(ws);
        }
    } catch (...) {
        lxw().workbook_close(out);
        throw;
    }
    check(lxw().workbook_close(out));
}

// The file library allocates and frees, sheet by sheet, buffers larger than the allocator's default
// limits (compression windows, cell trees); by default each of them is mapped afresh from the system and
// handed back at once, so every sheet pays for new pages. Keeping freed memory in the process while a
// workbook is written, and returning it once the desk is idle, makes a large workbook several times
// faster.
class AllocatorTuning {
public:
    AllocatorTuning() {
        static std::once_flag once;
        std::call_once(once, [] {
            mallopt(M_MMAP_THRESHOLD, 64 << 20);
            mallopt(M_TRIM_THRESHOLD, 256 << 20);
        });
    }
    ~AllocatorTuning() { shell::trimFreedMemoryWhenIdle(); }
    AllocatorTuning(const AllocatorTuning&) = delete;
    AllocatorTuning& operator=(const AllocatorTuning&) = delete;
};

} // namespace

FileFormat fileFormatOf(const CellFormat& f, const Workbook& book) {
    FileFormat ff;
    ff.horizontal = horizontal(f[Prop::HorizontalAlignment]);
    ff.vertical = vertical(f[Prop::VerticalAlignment]);
    ff.wrap = f[Prop::WrapText] != 0;
    ff.shrink = f[Prop::ShrinkToFit] != 0;
    ff.indent = static_cast<uint8_t>(f[Prop::IndentLevel]);
    if (const int32_t o = f[Prop::Orientation]; o != 0)
        ff.rotation = static_cast<int16_t>(o == stackedOrientation ? 270 : o);
    if (f[Prop::FontSize] != CellFormat::standard()[Prop::FontSize]) ff.fontSize = f[Prop::FontSize] / 100.0;
    ff.fontName = f[Prop::FontName] ? book.text(f[Prop::FontName]).toUtf8() : QByteArray(chineseStandardFont);
    if (f[Prop::NumberFormat]) ff.numberFormat = book.text(f[Prop::NumberFormat]).toUtf8();
    ff.left = borderStyle(f.line(Side::Left));
    ff.top = borderStyle(f.line(Side::Top));
    ff.bottom = borderStyle(f.line(Side::Bottom));
    ff.right = borderStyle(f.line(Side::Right));
    const int32_t down = f.line(Side::DiagonalDown);
    const int32_t up = f.line(Side::DiagonalUp);
    if (down || up) {
        // The file keeps one style for both diagonals: the heavier one.
        ff.diagonalType = down && up ? LXW_DIAGONAL_BORDER_UP_DOWN
                          : down     ? LXW_DIAGONAL_BORDER_DOWN
                                     : LXW_DIAGONAL_BORDER_UP;
        ff.diagonalBorder = borderStyle(std::max(down, up));
    }
    return ff;
}

// A row given a larger font as a whole grows with it, as the spreadsheet makes it grow when the font is
// set; readers keep a formatted row at the height the file states.
double fileRowHeight(const CellFormat& rowFormat) {
    const double points = rowFormat[Prop::FontSize] / 100.0;
    return points > standardFontSize ? std::ceil(points * 1.3 / 0.75) * 0.75 : LXW_DEF_ROW_HEIGHT;
}

void writeXlsx(const Workbook& book, const QString& path) {
    if (!lxw().problem.isEmpty()) fail(lxw().problem);
    const AllocatorTuning tuning;
    const QString tmpPath = path + QStringLiteral(".part");
    const QByteArray tmp = QFile::encodeName(tmpPath);
    try {
        build(book, tmp);
    } catch (...) {
        QFile::remove(tmpPath);
        throw;
    }
    if (std::rename(tmp.constData(), QFile::encodeName(path).constData()) != 0) {
        const QString reason = QString::fromLocal8Bit(std::strerror(errno));
        QFile::remove(tmpPath);
        fail(QStringLiteral("无法把临时文件改名为目标文件（%1）。").arg(reason));
    }
}

} // namespace excel
