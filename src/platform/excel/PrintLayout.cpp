#include "platform/excel/PrintLayout.h"

#include "platform/excel/Constants.h"
#include "platform/excel/Worksheet.h"

#include <QList>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

namespace excel {

namespace {

// A4 in points, and the narrow margins of a report in inches: room for more columns than the
// spreadsheet's own margins leave, still inside what every printer reaches.
constexpr double a4Short = 595.28;
constexpr double a4Long = 841.89;
constexpr PageMargins reportMargins{0.5, 0.5, 0.6, 0.6};
constexpr double pointsPerInch = 72;
// A text shrunk to fit its cell stays at half its size at least; a longer one wraps. In a merge of several
// rows, where the lines cost no room, it wraps as soon as it would shrink below three quarters of its size.
constexpr double smallestShrink = 0.5;
constexpr double smallestShrinkInTallMerge = 0.75;

double portraitWidth() {
    return a4Short - (reportMargins.left + reportMargins.right) * pointsPerInch;
}

// The height the rows have on a page of the setup, in points.
double printableHeight(const PageSetup& setup) {
    const PageMargins m = setup.margins.value_or(PageMargins{});
    return (setup.orientation == xlLandscape ? a4Short : a4Long) - (m.top + m.bottom) * pointsPerInch;
}

// A column of w character units is 7 pixels a unit and 5 of padding wide; a pixel is 0.75 point.
double columnPoints(double width) {
    if (width <= 0) return 0;
    const double pixels = width < 1 ? std::round(width * 12) : std::round(width * 7) + 5;
    return pixels * 0.75;
}

// As the written file makes a row grow for a larger font (XlsxWriter).
double rowPoints(double fontPoints) {
    return fontPoints > standardFontSize ? std::ceil(fontPoints * 1.3 / 0.75) * 0.75 : standardHeight;
}

bool isWide(char32_t c) {
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) || (c >= 0xAC00 && c <= 0xD7A3) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
           (c >= 0xFFE0 && c <= 0xFFE6) || c >= 0x20000;
}

// A cell's inner padding, left and right together.
constexpr double cellPadding = 3;

// The width of each character of a text in ems: a pair of surrogates is one character; a lone one counts
// as a narrow character of its own.
template <typename Visit> void forEachCharacterEms(const QString& text, Visit visit) {
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        char32_t c = text[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < n && text[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text[i].unicode(), text[i + 1].unicode());
            ++i;
        }
        visit(c, isWide(c) ? 1.0 : 0.55);
    }
}

// The width a text takes in a font of the given size, with the cell's inner padding.
double textPoints(const QString& text, double fontPoints) {
    double ems = 0;
    forEachCharacterEms(text, [&](char32_t, double w) { ems += w; });
    return ems * fontPoints + cellPadding;
}

// The lines a wrapped text takes in a cell `cellPoints` wide: each line as long as the cell holds, a
// character that would run past it beginning the next, and a line break of the text's own one more.
// Reckoned with a tenth of the line to spare, as a spreadsheet's own font may be a little wider: a line
// more than it needs shows as room, a line too few would be cut.
int wrappedLines(const QString& text, double fontPoints, double cellPoints) {
    const double room = (cellPoints - cellPadding) * 0.9;
    int lines = 0;
    for (const QString& line : text.split(u'\n')) {
        ++lines;
        double used = 0;
        forEachCharacterEms(line, [&](char32_t, double ems) {
            const double w = ems * fontPoints;
            if (used > 0 && used + w > room) {
                ++lines;
                used = 0;
            }
            used += w;
        });
    }
    return lines;
}

// What the sheet holds, as far as printing goes.
struct Survey {
    int lastRow = 0;
    int lastColumn = 0;
    std::map<int, double> rowFont;    // the largest font of a written cell in the row, where above standard
    std::map<int, double> rowHeights; // the heights rows were given, which hold whatever their fonts
};

Survey survey(const Worksheet& sheet) {
    Survey s;
    struct Overflow {
        int row;
        int column;
        double width;
        bool centred;
    };
    std::vector<Overflow> texts;
    sheet.forEachCell([&](int row, int column, const vb::Variant& value, const CellFormat& format) {
        bool lined = false;
        for (std::size_t side = 0; side < sideCount && !lined; ++side)
            lined = format.line(static_cast<Side>(side)) != NoLine;
        if (value.isMissing() && !lined) return;
        s.lastRow = std::max(s.lastRow, row);
        s.lastColumn = std::max(s.lastColumn, column);
        if (value.isMissing()) return;
        const double points = format[Prop::FontSize] / 100.0;
        if (points > standardFontSize) s.rowFont[row] = std::max(s.rowFont[row], points);
        if (!value.isText() || format[Prop::WrapText] || format[Prop::ShrinkToFit] ||
            sheet.mergeAt(row, column))
            return;
        const int32_t h = format[Prop::HorizontalAlignment];
        const bool centred = h == xlCenter || h == xlCenterAcrossSelection;
        if (h == xlGeneral || h == xlLeft || centred)
            texts.push_back({row, column, textPoints(value.rawText(), points), centred});
    });
    for (const CellRect& m : sheet.merges()) {
        s.lastRow = std::max(s.lastRow, m.bottom);
        s.lastColumn = std::max(s.lastColumn, m.right);
    }
    for (const auto& [row, layer] : sheet.rowLayers()) {
        const double points = sheet.rowFormat(row)[Prop::FontSize] / 100.0;
        if (points > standardFontSize) s.rowFont[row] = std::max(s.rowFont[row], points);
    }
    s.rowHeights = sheet.rowHeights();
    // A text wider than its cell runs on into the empty cells to its right (a centred one by half the
    // excess), and prints only as far as the printed block reaches.
    for (const Overflow& t : texts) {
        double excess = t.width - columnPoints(sheet.columnWidth(t.column));
        if (t.centred) excess /= 2;
        int column = t.column;
        while (excess > 0 && column < maxColumns && sheet.valueAt(t.row, column + 1).isMissing() &&
               !sheet.mergeAt(t.row, column + 1)) {
            ++column;
            excess -= columnPoints(sheet.columnWidth(column));
        }
        s.lastColumn = std::max(s.lastColumn, column);
    }
    return s;
}

double heightOf(const Survey& s, const CellRect& block) {
    double height = block.rows() * standardHeight;
    for (auto it = s.rowFont.lower_bound(block.top); it != s.rowFont.end() && it->first <= block.bottom; ++it)
        if (!s.rowHeights.contains(it->first)) height += rowPoints(it->second) - standardHeight;
    for (auto it = s.rowHeights.lower_bound(block.top); it != s.rowHeights.end() && it->first <= block.bottom;
         ++it)
        height += it->second - standardHeight;
    return height;
}

double widthOf(const Worksheet& sheet, const CellRect& block) {
    double width = 0;
    for (int c = block.left; c <= block.right; ++c)
        width += columnPoints(sheet.columnWidth(c));
    return width;
}

PageSetup a4Setup() {
    PageSetup setup;
    setup.paperSize = xlPaperA4;
    setup.orientation = xlPortrait;
    setup.margins = reportMargins;
    setup.fitToPages = true;
    return setup;
}

PageSetup tableSetup(const Worksheet& sheet, int headingRows) {
    PageSetup setup = a4Setup();
    setup.fitToPagesWide = 1;
    setup.fitToPagesTall = 0;
    const Survey s = survey(sheet);
    if (s.lastRow == 0) return setup;
    const CellRect area{1, 1, s.lastRow, s.lastColumn};
    // A table runs down its pages: portrait, unless a portrait page would shrink it to its width.
    if (widthOf(sheet, area) > portraitWidth()) setup.orientation = xlLandscape;
    setup.printArea = area;
    if (headingRows > 0 && headingRows < area.bottom) {
        setup.titleFirstRow = 1;
        setup.titleLastRow = headingRows;
    }
    return setup;
}

} // namespace

std::optional<CellRect> usedPrintArea(const Worksheet& sheet) {
    const Survey s = survey(sheet);
    if (s.lastRow == 0) return std::nullopt;
    return CellRect{1, 1, s.lastRow, s.lastColumn};
}

double columnWidthToShow(const QString& text, double fontPoints) {
    double points = 0;
    for (const QString& line : text.split(u'\n'))
        points = std::max(points, textPoints(line, fontPoints));
    // columnPoints turned round: the fewest whole pixels past the padding, a unit being 7 of them.
    const double pixels = std::ceil(points / 0.75 - 5);
    return std::clamp(pixels / 7, 0.0, 255.0);
}

BlockSize blockSize(const Worksheet& sheet, const CellRect& block) {
    return {widthOf(sheet, block), heightOf(survey(sheet), block)};
}

void fitTableToPageWidth(Worksheet& sheet, int headingRows) {
    sheet.setPageSetup(tableSetup(sheet, headingRows));
}

void keepBlocksOnOnePage(Worksheet& sheet, const std::vector<RowBlock>& blocks) {
    PageSetup setup = sheet.pageSetup();
    const Survey s = survey(sheet);
    const int titleLast = setup.titleFirstRow > 0 ? setup.titleLastRow : 0;
    const double titles = titleLast > 0 ? heightOf(s, {setup.titleFirstRow, 1, titleLast, 1}) : 0;
    const double page = printableHeight(setup);
    // Whether the rows from `top` to `last` fit on the page that begins with `top`: below the heading
    // rows, which stand at the top of every page but the first, where they are the page's own first rows.
    auto fits = [&](int top, int last) {
        return last < top || heightOf(s, {top, 1, last, 1}) + (top > titleLast ? titles : 0) <= page;
    };
    // The row the spreadsheet begins the next page with of its own accord, the page beginning with `top`
    // being full before `last`.
    auto nextPage = [&](int top, int last) {
        int row = top;
        while (row < last && fits(top, row + 1))
            ++row;
        return row + 1;
    };
    constexpr std::size_t mostBreaks = 1023;
    setup.rowBreaks.clear();
    int pageTop = 1;
    auto breakBefore = [&](int row) {
        if (setup.rowBreaks.size() < mostBreaks) setup.rowBreaks.push_back(row);
        pageTop = row;
    };
    for (const RowBlock& b : blocks) {
        if (b.last < b.first || b.last < pageTop) continue;
        // Where the rows between two blocks fill the page, it ends among them: a break before the block
        // would leave those rows a page of their own.
        while (!fits(pageTop, b.first - 1))
            breakBefore(nextPage(pageTop, b.first - 1));
        if (fits(pageTop, b.last)) continue;
        if (b.first > pageTop) breakBefore(b.first);
        // A block longer than a page runs on over the next one of its own accord.
        while (!fits(pageTop, b.last))
            pageTop = nextPage(pageTop, b.last);
    }
    sheet.setPageSetup(setup);
}

void keepTextsWhole(Worksheet& sheet, const CellRect& block) {
    sheet.Range(sheet.Cells(block.top, block.left), sheet.Cells(block.bottom, block.right))
        .setShrinkToFit(true);
    for (int r = block.top; r <= block.bottom; ++r)
        for (int c = block.left; c <= block.right; ++c) {
            const vb::Variant& value = sheet.valueAt(r, c);
            if (!value.isText()) continue;
            const CellRect* merge = sheet.mergeAt(r, c);
            if (merge && (merge->top != r || merge->left != c)) continue;
            const CellRect area = merge ? *merge : CellRect{r, c, r, c};
            const double font = sheet.fontSizeAt(r, c);
            const QString& text = value.rawText();
            const double needed = textPoints(text, font);
            double width = widthOf(sheet, area);
            const bool tall = area.rows() > 1;
            if (needed <= width || width / needed >= (tall ? smallestShrinkInTallMerge : smallestShrink))
                continue;
            const excel::Range cell = sheet.Cells(r, c);
            cell.setShrinkToFit(false);
            cell.setWrapText(true);
            const double line = rowPoints(font);
            if (tall) {
                // The merge's rows do not grow: its last column widens till they hold the lines.
                double rowsHeight = 0;
                for (int row = area.top; row <= area.bottom; ++row)
                    rowsHeight += sheet.givenRowHeight(row).value_or(standardHeight);
                const int room = std::max(1, int(rowsHeight / line));
                const excel::Range last = sheet.Columns(area.right);
                while (wrappedLines(text, font, width) > room && last.ColumnWidth() + 0.5 <= 255) {
                    last.setColumnWidth(last.ColumnWidth() + 0.5);
                    width = widthOf(sheet, area);
                }
            } else {
                const double height = wrappedLines(text, font, width) * line;
                if (height > sheet.givenRowHeight(r).value_or(line)) sheet.Rows(r).setRowHeight(height);
            }
        }
}

void fitOnOnePage(Worksheet& sheet) {
    PageSetup setup = a4Setup();
    setup.fitToPagesWide = 1;
    setup.fitToPagesTall = 1;
    setup.centerHorizontally = true;
    const Survey s = survey(sheet);
    if (s.lastRow > 0) {
        const CellRect area{1, 1, s.lastRow, s.lastColumn};
        if (widthOf(sheet, area) > heightOf(s, area)) setup.orientation = xlLandscape;
        setup.printArea = area;
    }
    sheet.setPageSetup(setup);
}

PageSetup printedPageSetup(const Worksheet& sheet) {
    return sheet.pageSetup() == PageSetup{} ? tableSetup(sheet, 0) : sheet.pageSetup();
}

} // namespace excel
