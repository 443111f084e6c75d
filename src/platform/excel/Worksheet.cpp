/*
 * Holds one sheet of the workbook model in memory: values, formats, merges, sizes, selection and
 * page setup, with range objects as the handles through which areas of it are addressed. Values
 * sit in rows that grow on demand, while a format setting goes to the sheet, a row, a column, a
 * single cell or a list of blocks, depending on the shape of its area. Settings carry a stamp
 * drawn from the workbook, and reading a cell's format combines the stores that cover it. Typed
 * text is converted according to the number format in force when it is stored, so a text format
 * has to be set before the value. Arguments that break a sheet rule raise an error, in most
 * setters before anything is changed.
 */
#include "platform/excel/Worksheet.h"

#include "platform/excel/Address.h"
#include "platform/excel/Constants.h"
#include "platform/excel/Workbook.h"
#include "platform/vb/Error.h"
#include "platform/vb/Runtime.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace excel {

namespace {

constexpr int maxNameLength = 31;
// A double carries 15 decimal digits faithfully; a longer run of digits, such as a long code,
// would come back altered, so it stays text.
constexpr int maxSignificantDigits = 15;

// Marked as not returning, so callers may use an optional right after testing it and a switch may
// end in it without a return value.
[[noreturn]] void refuse() {
    vb::raise(vb::err::ExcelRefused);
}

// ASCII digits only. QChar::isDigit would also accept digits of other scripts, such as full-width
// ones, which must stay text here.
bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// A typed text that the spreadsheet turns into a number: after leading blanks, a plain decimal
// -?(0|[1-9][0-9]*)(\.[0-9]*[1-9])? other than "-0", with at most 15 significant digits. Anything else
// (leading or trailing zeros, exponents, trailing blanks, signs other than a leading minus) stays text,
// so codes such as "05" and masked results such as "12.50" keep their zeros.
std::optional<double> numberFromEntry(const QString& text) {
    qsizetype start = 0;
    // Only the space character is skipped; a leading tab makes the entry text.
    while (start < text.size() && text[start] == u' ')
        ++start;
    const QStringView s = QStringView(text).mid(start);
    qsizetype i = 0;
    if (i < s.size() && s[i] == u'-') ++i;
    const qsizetype intStart = i;
    while (i < s.size() && isDigit(s[i]))
        ++i;
    const qsizetype intLength = i - intStart;
    // No digit before the point (".5", "-") or a leading zero on a longer integer ("05") means
    // text. A lone "0" passes, so "0.5" can go on.
    if (intLength == 0 || (intLength > 1 && s[intStart] == u'0')) return std::nullopt;
    qsizetype fracLength = 0;
    if (i < s.size() && s[i] == u'.') {
        ++i;
        const qsizetype fracStart = i;
        while (i < s.size() && isDigit(s[i]))
            ++i;
        fracLength = i - fracStart;
        // Refuses "12." (no digit after the point) and "12.50" (last digit 0), since the number
        // would not show those characters again.
        if (fracLength == 0 || s[i - 1] == u'0') return std::nullopt;
    }
    // Whatever is left over, such as a trailing blank, an exponent or a second point, makes the
    // whole entry text.
    if (i != s.size()) return std::nullopt;
    const bool zeroInteger = s[intStart] == u'0';
    // intStart is 1 only when a minus was read. "-0.5" is not caught, because its fraction has a
    // length.
    if (zeroInteger && fracLength == 0 && intStart == 1) return std::nullopt; // "-0"
    qsizetype significant;
    if (!zeroInteger) {
        // Zeros at the end of an integer count too: a 1 followed by fifteen zeros has 16 digits
        // and stays text.
        significant = intLength + fracLength;
    } else {
        // Zeros after the point only place the number and are not significant: for "0.0012" f
        // moves from 2 to 4, and 6 - 4 leaves 2 digits. For a plain "0" f lies past the end and
        // the result is -1, which passes the limit.
        qsizetype f = intStart + 2; // past "0."
        while (f < s.size() && s[f] == u'0')
            ++f;
        significant = s.size() - f;
    }
    if (significant > maxSignificantDigits) return std::nullopt;
    // Only a minus, digits and a point are left.
    return vb::plainDecimal(s);
}

// True for whole rows, whole columns and the whole sheet. Operations that work cell by cell or
// draw on blocks refuse such areas, which would otherwise run to the sheet's limits.
bool isUnbounded(const CellRect& a) {
    return (a.top == 1 && a.bottom == maxRows) || (a.left == 1 && a.right == maxColumns);
}

// Maps a border weight constant to the line code kept in the format; any other number is refused
// rather than rounded to a near weight.
int32_t lineWithWeight(int weight) {
    switch (weight) {
    case xlHairline:
        return HairLine;
    case xlThin:
        return ThinLine;
    case xlMedium:
        return MediumLine;
    case xlThick:
        return ThickLine;
    default:
        refuse();
    }
}

} // namespace

Worksheet::Worksheet(Workbook* book, QString name, bool initialDefault)
    : m_book(book), m_name(std::move(name)), m_initialDefault(initialDefault), m_baseWidth(standardWidth) {}

// All checks come before the assignment, so a refused name leaves the old one in place. Setting
// the present name again returns at once, without being checked.
void Worksheet::setName(const QString& name) {
    if (name == m_name) return;
    static const QString forbidden = QStringLiteral(":\\/?*[]");
    const bool malformed =
        name.isEmpty() || name.size() > maxNameLength ||
        std::any_of(name.begin(), name.end(), [](QChar c) { return forbidden.contains(c); }) ||
        name.startsWith(u'\'') || name.endsWith(u'\'');
    if (malformed) refuse();
    const Worksheet* other = m_book->findSheet(name);
    // A match that is this very sheet is no clash.
    if (other && other != this) refuse();
    m_name = name;
}

// Showing a sheet always succeeds. Hiding one first needs another visible sheet, which takes over
// if this one is active.
void Worksheet::setVisible(bool visible) {
    if (visible || !m_visible) {
        // Reached when showing, or when hiding a sheet that is already hidden; the latter leaves
        // the flag false.
        m_visible = m_visible || visible;
        return;
    }
    const int count = m_book->sheetCount();
    const int me = m_book->positionOf(*this);
    int replacement = -1;
    // The nearest visible sheet to the right is preferred; the loop to the left runs only if there
    // is none. With sheet 0 visible, sheet 1 hidden and this one last at 2, the replacement is 0.
    for (int i = me + 1; i < count && replacement < 0; ++i)
        if (m_book->sheet(i).Visible()) replacement = i;
    for (int i = me - 1; i >= 0 && replacement < 0; --i)
        if (m_book->sheet(i).Visible()) replacement = i;
    if (replacement < 0) refuse(); // the last visible sheet
    m_visible = false;
    if (&m_book->ActiveSheet() == this) m_book->activate(m_book->sheet(replacement));
}

// Rows and columns count from 1. The range made here is a handle on the sheet; no cell is stored
// for it.
excel::Range Worksheet::Cells(int row, int column) {
    if (row < 1 || row > maxRows || column < 1 || column > maxColumns) refuse();
    return excel::Range(this, {row, column, row, column});
}

excel::Range Worksheet::Cells() {
    return excel::Range(this, {1, 1, maxRows, maxColumns});
}

excel::Range Worksheet::Range(const QString& address) {
    const auto area = parseAddress(address);
    if (!area) refuse();
    return excel::Range(this, *area);
}

// The smallest rectangle holding both ranges, in whatever order they are given: B2 and D1:D5 give
// B1:D5. Both must belong to this sheet.
excel::Range Worksheet::Range(const excel::Range& a, const excel::Range& b) {
    if (&a.sheet() != this || &b.sheet() != this) refuse();
    const CellRect& x = a.area();
    const CellRect& y = b.area();
    return excel::Range(this, {std::min(x.top, y.top), std::min(x.left, y.left), std::max(x.bottom, y.bottom),
                               std::max(x.right, y.right)});
}

excel::Range Worksheet::Rows() {
    return Cells();
}

excel::Range Worksheet::Rows(int row) {
    if (row < 1 || row > maxRows) refuse();
    return excel::Range(this, {row, 1, row, maxColumns});
}

excel::Range Worksheet::Rows(const QString& rows) {
    // A single row is written as a span first, "5" becoming "5:5". The check that follows turns
    // away addresses that parse but do not cover whole rows, such as "A1:B2".
    const auto area = parseAddress(rows.contains(u':') ? rows : rows + u':' + rows);
    if (!area || area->left != 1 || area->right != maxColumns) refuse();
    return excel::Range(this, *area);
}

excel::Range Worksheet::Columns() {
    return Cells();
}

excel::Range Worksheet::Columns(int column) {
    if (column < 1 || column > maxColumns) refuse();
    return excel::Range(this, {1, column, maxRows, column});
}

excel::Range Worksheet::Columns(const QString& columns) {
    // As for rows: "C" is read as "C:C", and an address that does not run the full height of the
    // sheet is refused.
    const auto area = parseAddress(columns.contains(u':') ? columns : columns + u':' + columns);
    if (!area || area->top != 1 || area->bottom != maxRows) refuse();
    return excel::Range(this, *area);
}

// ---- storage ----

Worksheet::Cell& Worksheet::cell(int row, int column) {
    // Creates the cell if need be, for callers about to write; readers use findCell, which leaves
    // storage alone. Row and column must already be within the sheet. Growth can move cells, so a
    // reference from here should not be kept across another call.
    if (m_cells.size() < static_cast<std::size_t>(row)) m_cells.resize(static_cast<std::size_t>(row));
    auto& cells = m_cells[static_cast<std::size_t>(row - 1)];
    if (cells.size() < static_cast<std::size_t>(column)) {
        // Rows of a sheet tend to be alike: give a new row the width of the widest one at once.
        m_widestRow = std::max<std::size_t>(m_widestRow, static_cast<std::size_t>(column));
        // Only the capacity looks ahead. If the widest row so far has 40 cells and a new row
        // starts at column 3, room for 40 is reserved but the row's size becomes 3, so sizes still
        // tell how far a row is filled.
        if (cells.capacity() < static_cast<std::size_t>(column)) cells.reserve(m_widestRow);
        cells.resize(static_cast<std::size_t>(column));
    }
    return cells[static_cast<std::size_t>(column - 1)];
}

// Gives the cell's own format layer, adding one on first use. A cell keeps an index into m_layers,
// negative for none, so cells without a format stay small and the index holds when m_layers grows.
FormatLayer& Worksheet::cellLayer(int row, int column) {
    Cell& c = cell(row, column);
    if (c.layer < 0) {
        // Taken before the append, so it is the position the new layer will get.
        c.layer = static_cast<int32_t>(m_layers.size());
        m_layers.emplace_back();
    }
    return m_layers[static_cast<std::size_t>(c.layer)];
}

// Null when the position was never stored, which callers treat as an empty cell without a format
// of its own. A cell that is found may still be empty, since rows are filled up to the column
// asked for.
const Worksheet::Cell* Worksheet::findCell(int row, int column) const {
    if (row < 1 || static_cast<std::size_t>(row) > m_cells.size()) return nullptr;
    const auto& cells = m_cells[static_cast<std::size_t>(row - 1)];
    if (column < 1 || static_cast<std::size_t>(column) > cells.size()) return nullptr;
    return &cells[static_cast<std::size_t>(column - 1)];
}

const FormatLayer* Worksheet::layerOf(const Cell* c) const {
    return c && c->layer >= 0 ? &m_layers[static_cast<std::size_t>(c->layer)] : nullptr;
}

const FormatLayer* Worksheet::rowLayer(int row) const {
    const auto it = m_rowLayers.find(row);
    return it == m_rowLayers.end() ? nullptr : &it->second;
}

const FormatLayer* Worksheet::columnLayer(int column) const {
    const auto it = m_columnLayers.find(column);
    return it == m_columnLayers.end() ? nullptr : &it->second;
}

// For a cell that is not stored the answer refers to one shared empty value, so reading far
// outside the filled area costs no memory.
const vb::Variant& Worksheet::valueAt(int row, int column) const {
    static const vb::Variant empty;
    const Cell* c = findCell(row, column);
    return c ? c->value : empty;
}

// Gathers the four layers that can apply to a cell, but not the blocks: formatAt and fontSizeAt
// add those from different lists.
FormatLayer Worksheet::layersAt(int row, int column) const {
    FormatLayer acc;
    acc.absorb(&m_sheetLayer);
    acc.absorb(rowLayer(row));
    acc.absorb(columnLayer(column));
    acc.absorb(layerOf(findCell(row, column)));
    return acc;
}

// Looks through every block setting for a single cell. To read a whole sheet use forEachCell,
// which sorts the blocks by row first.
CellFormat Worksheet::formatAt(int row, int column) const {
    FormatLayer acc = layersAt(row, column);
    for (const AreaSetting& a : m_areas)
        if (a.area.contains(row, column)) acc.offer(a.prop, a.value, a.stamp);
    return acc.format();
}

double Worksheet::fontSizeAt(int row, int column) const {
    FormatLayer acc = layersAt(row, column);
    // Holds positions in m_areas of the blocks that set a font size, so the others need not be
    // looked at.
    for (std::size_t i : m_fontSizeAreas) {
        const AreaSetting& a = m_areas[i];
        if (a.area.contains(row, column)) acc.offer(a.prop, a.value, a.stamp);
    }
    // Sizes are kept in hundredths of a point: 2400 gives 24.0.
    return acc.format()[Prop::FontSize] / 100.0;
}

// A cell counts once it has a value, a format layer of its own or a block over it. Formats of its
// row, its column or the sheet do not count. This is the same test forEachCell applies.
bool Worksheet::isVisited(int row, int column) const {
    if (const Cell* c = findCell(row, column); c && (c->layer >= 0 || !c->value.isMissing())) return true;
    return std::any_of(m_areas.begin(), m_areas.end(),
                       [&](const AreaSetting& a) { return a.area.contains(row, column); });
}

// Visits cells row by row and left to right, with the format formatAt would give, but shares
// resolved formats between cells. The format is passed from a cache or a local, so a visitor that
// needs it later should copy it.
void Worksheet::forEachCell(const CellVisitor& visit) const {
    // Which block settings touch each row, so that a cell looks only at its row's few.
    std::vector<std::vector<uint32_t>> byRow;
    for (std::size_t i = 0; i < m_areas.size(); ++i) {
        const CellRect& a = m_areas[i].area;
        if (byRow.size() < static_cast<std::size_t>(a.bottom))
            byRow.resize(static_cast<std::size_t>(a.bottom));
        for (int r = a.top; r <= a.bottom; ++r)
            byRow[static_cast<std::size_t>(r - 1)].push_back(static_cast<uint32_t>(i));
    }
    std::vector<char> wanted;
    std::vector<uint32_t> segments;
    // A cell without a format of its own shows what the sheet, its row, its column and the blocks over it
    // give, which is the same for its neighbours under the same blocks and column: it is resolved once for
    // them. In rows without a row format or blocks it depends on the column alone (0: no column format).
    std::map<int, CellFormat> columnBase;
    // A block may reach below the last stored row, and its empty cells are visited too.
    const std::size_t lastRow = std::max(m_cells.size(), byRow.size());
    for (std::size_t ri = 0; ri < lastRow; ++ri) {
        const int row = static_cast<int>(ri) + 1;
        static const std::vector<Cell> noCells;
        static const std::vector<uint32_t> noAreas;
        const auto& cells = ri < m_cells.size() ? m_cells[ri] : noCells;
        const auto& areas = ri < byRow.size() ? byRow[ri] : noAreas;
        // Likewise to the right: the row is as wide as its stored cells or its furthest block.
        std::size_t width = cells.size();
        for (uint32_t i : areas)
            width = std::max(width, static_cast<std::size_t>(m_areas[i].area.right));
        wanted.assign(width, 0);
        for (std::size_t ci = 0; ci < cells.size(); ++ci)
            wanted[ci] = cells[ci].layer >= 0 || !cells[ci].value.isMissing();
        // The row cut where a block begins or ends: between two cuts the same blocks cover every cell.
        segments.assign(width, 0);
        for (uint32_t i : areas) {
            const CellRect& a = m_areas[i].area;
            std::fill(wanted.begin() + a.left - 1, wanted.begin() + a.right, 1);
            segments[static_cast<std::size_t>(a.left - 1)] = 1;
            // The column after a block starts a new segment. A block ending at the row's width
            // needs no mark, as no cell follows.
            if (static_cast<std::size_t>(a.right) < width) segments[static_cast<std::size_t>(a.right)] = 1;
        }
        // A running sum turns the marks into segment numbers. With blocks over B:D and D:F in a
        // row six wide the marks are 0 1 0 1 1 0 and the numbers 0 1 1 2 3 3: D lies under both
        // blocks and gets a segment to itself.
        for (std::size_t ci = 1; ci < width; ++ci)
            segments[ci] += segments[ci - 1];
        static const vb::Variant empty;
        const FormatLayer* const rowFormats = rowLayer(row);
        const bool byColumnAlone = !rowFormats && areas.empty();
        // Set anew for each row, because the row's format and blocks are part of the shared
        // result.
        const CellFormat* last = nullptr;
        uint32_t lastSegment = 0;
        const FormatLayer* lastColumn = nullptr;
        CellFormat resolved;
        for (std::size_t ci = 0; ci < width; ++ci) {
            if (!wanted[ci]) continue;
            const int column = static_cast<int>(ci) + 1;
            const Cell* cell = ci < cells.size() ? &cells[ci] : nullptr;
            const vb::Variant& value = cell ? cell->value : empty;
            const FormatLayer* const own = layerOf(cell);
            const FormatLayer* const columnFormats = columnLayer(column);
            if (!own && byColumnAlone) {
                // Columns start at 1, so key 0 is free for the columns without a format. The cache
                // is kept across rows.
                const int key = columnFormats ? column : 0;
                auto it = columnBase.find(key);
                if (it == columnBase.end())
                    it = columnBase.emplace(key, resolve(&m_sheetLayer, nullptr, columnFormats)).first;
                visit(row, column, value, it->second);
                continue;
            }
            // Each formatted column has its own layer, so two cells of a row match here only when
            // neither column has one. A cell with its own format in between does not end the run,
            // as it leaves last untouched.
            if (!own && last && lastSegment == segments[ci] && lastColumn == columnFormats) {
                visit(row, column, value, *last);
                continue;
            }
            FormatLayer acc;
            acc.absorb(&m_sheetLayer);
            acc.absorb(rowFormats);
            acc.absorb(columnFormats);
            acc.absorb(own);
            // These blocks are already known to touch the row, so only the column is tested.
            for (uint32_t i : areas) {
                const AreaSetting& a = m_areas[i];
                if (column >= a.area.left && column <= a.area.right) acc.offer(a.prop, a.value, a.stamp);
            }
            const CellFormat format = acc.format();
            if (!own) {
                resolved = format;
                last = &resolved;
                lastSegment = segments[ci];
                lastColumn = columnFormats;
            }
            visit(row, column, value, format);
        }
    }
}

// The row's format combined with the sheet's only; blocks, columns and single cells are left out.
// columnFormat does the same for a column.
CellFormat Worksheet::rowFormat(int row) const {
    return resolve(rowLayer(row), &m_sheetLayer);
}

CellFormat Worksheet::columnFormat(int column) const {
    return resolve(columnLayer(column), &m_sheetLayer);
}

// At most one merge can hold a cell, because merge() removes those it overlaps. The pointer leads
// into m_merges, so use it before the next merge or unmerge.
const CellRect* Worksheet::mergeAt(int row, int column) const {
    for (const CellRect& m : m_merges)
        if (m.contains(row, column)) return &m;
    return nullptr;
}

double Worksheet::columnWidth(int column) const {
    const auto it = m_widths.find(column);
    return it == m_widths.end() ? m_baseWidth : it->second;
}

// Nullopt means no height was given, which differs from a given height of 0.
std::optional<double> Worksheet::givenRowHeight(int row) const {
    const auto it = m_heights.find(row);
    if (it == m_heights.end()) return std::nullopt;
    return it->second;
}

// ---- changes ----

void Worksheet::setValue(const CellRect& area, const vb::Variant& value) {
    // Everything is checked before the first cell is written, so a refused value leaves the area
    // as it was. Infinities and NaN are refused along with overlong texts.
    if (isUnbounded(area)) refuse();
    if (value.isText() && value.rawText().size() > maxCellText) refuse();
    if (value.isNumber() && !std::isfinite(value.rawNumber())) refuse();
    for (int r = area.top; r <= area.bottom; ++r)
        for (int c = area.left; c <= area.right; ++c)
            storeValue(r, c, value);
}

void Worksheet::storeValue(int row, int column, const vb::Variant& value) {
    if (value.isMissing() || (value.isText() && value.rawText().isEmpty())) {
        // Clearing keeps the cell's format, does not create a cell that was never stored, and does
        // not mark the workbook as written.
        if (findCell(row, column)) cell(row, column).value = vb::Variant();
        return;
    }
    vb::Variant stored = value;
    // The format at this moment decides: "12" becomes the number 12 under the standard format and
    // stays text under "@". Setting "@" afterwards does not turn the number back into text.
    if (value.isText() && m_book->text(numberFormatAt(row, column)) != u"@") {
        if (const auto number = numberFromEntry(value.rawText())) stored = vb::Variant(*number);
    }
    cell(row, column).value = std::move(stored);
    m_book->markWritten();
}

int32_t Worksheet::numberFormatAt(int row, int column) const {
    // The one property a typed text looks at, resolved alone: the latest setting among the cell's layers
    // and the blocks that set it.
    constexpr Prop p = Prop::NumberFormat;
    // The newest stamp wins, not the smallest area: a column set at stamp 5 loses to a block set
    // at 9, and both lose to the whole sheet set at 12. If nothing has a stamp above 0, format 0
    // is the answer.
    uint32_t stamp = 0;
    int32_t format = 0;
    const auto offer = [&](uint32_t s, int32_t value) {
        if (s > stamp) {
            stamp = s;
            format = value;
        }
    };
    for (const FormatLayer* layer :
         {&m_sheetLayer, rowLayer(row), columnLayer(column), layerOf(findCell(row, column))})
        if (layer) offer(layer->stamp(p), layer->value(p));
    // This list holds only blocks that set the number format, so the property need not be
    // compared.
    for (std::size_t i : m_textFormatAreas) {
        const AreaSetting& a = m_areas[i];
        if (a.area.contains(row, column)) offer(a.stamp, a.value);
    }
    return format;
}

// Chooses the store by the area's shape. Whole sheet, rows, columns and single cells each have a
// layer where a later setting can take the earlier one's place; other blocks are appended to
// m_areas, where earlier entries stay and the stamp decides.
void Worksheet::setOn(const CellRect& area, Prop p, int32_t value, uint32_t stamp) {
    const bool allRows = area.top == 1 && area.bottom == maxRows;
    const bool allColumns = area.left == 1 && area.right == maxColumns;
    if (allRows && allColumns) {
        m_sheetLayer.set(p, value, stamp);
    } else if (allColumns) {
        // Each row gets its own layer, created on first use.
        for (int r = area.top; r <= area.bottom; ++r)
            m_rowLayers[r].set(p, value, stamp);
    } else if (allRows) {
        for (int c = area.left; c <= area.right; ++c)
            m_columnLayers[c].set(p, value, stamp);
    } else if (area.isSingleCell()) {
        cellLayer(area.top, area.left).set(p, value, stamp);
    } else {
        // The position is noted before the append, when the size is still the index of the new
        // entry. These lists rely on m_areas keeping its order.
        if (p == Prop::NumberFormat) m_textFormatAreas.push_back(m_areas.size());
        if (p == Prop::FontSize) m_fontSizeAreas.push_back(m_areas.size());
        m_areas.push_back({area, stamp, value, p});
    }
}

void Worksheet::setProperty(const CellRect& area, Prop p, int32_t value) {
    // A fresh stamp for each call lets a later setting override an earlier one, whatever the
    // shapes of the two areas.
    setOn(area, p, value, m_book->nextStamp());
}

void Worksheet::setBorder(const CellRect& area, int index, BorderOp op, int value) {
    if (index < xlDiagonalDown || index > xlInsideHorizontal) vb::raise(vb::err::Subscript);
    // Borders are drawn on blocks only; the reports never rule whole rows or columns.
    if (isUnbounded(area))
        vb::raise(vb::err::ExcelRefused, QStringLiteral("整行、整列或整个工作表不能设置边框"));
    int32_t weight = NoLine;
    switch (op) {
    case BorderOp::LineStyle:
        if (value != xlContinuous && value != xlNone) refuse();
        break;
    case BorderOp::Weight:
        weight = lineWithWeight(value);
        break;
    case BorderOp::ColorIndex:
        // Lines are drawn in the automatic colour; no report asks for another.
        if (value != xlColorIndexAutomatic && value != xlColorIndexNone) refuse();
        // The colour is checked but not kept, and no stamp is used.
        return;
    }
    // One stamp serves all parts of the call, so both faces of an inside line and its style and
    // weight are equally new.
    const uint32_t stamp = m_book->nextStamp();
    auto apply = [&](int top, int left, int bottom, int right, Side side) {
        if (top > bottom || left > right) return; // inside lines of a single row or column
        const CellRect part{top, left, bottom, right};
        // Changes only whether there is a line; a weight stored earlier for that side is left as
        // it is.
        if (op == BorderOp::LineStyle) {
            setOn(part, styleOf(side), value == xlContinuous ? 1 : 0, stamp);
        } else {
            // A weight given to a side without a line draws one.
            setOn(part, styleOf(side), 1, stamp);
            setOn(part, weightOf(side), weight, stamp);
        }
    };
    const CellRect& a = area;
    switch (index) {
    case xlDiagonalDown:
        // Unlike the edges, a diagonal is set on every cell of the area.
        apply(a.top, a.left, a.bottom, a.right, Side::DiagonalDown);
        break;
    case xlDiagonalUp:
        apply(a.top, a.left, a.bottom, a.right, Side::DiagonalUp);
        break;
    case xlEdgeLeft:
        // Edges are set on the area's own outermost cells; the neighbours outside are not touched.
        apply(a.top, a.left, a.bottom, a.left, Side::Left);
        break;
    case xlEdgeTop:
        apply(a.top, a.left, a.top, a.right, Side::Top);
        break;
    case xlEdgeBottom:
        apply(a.bottom, a.left, a.bottom, a.right, Side::Bottom);
        break;
    case xlEdgeRight:
        apply(a.top, a.right, a.bottom, a.right, Side::Right);
        break;
    case xlInsideVertical:
        // An inside line is shared by two cells, and both get it: for B2:D4 the left sides of
        // C2:D4 and the right sides of B2:C4. A single column leaves nothing to draw, and apply
        // returns.
        apply(a.top, a.left + 1, a.bottom, a.right, Side::Left);
        apply(a.top, a.left, a.bottom, a.right - 1, Side::Right);
        break;
    case xlInsideHorizontal:
        // The same between rows: for B2:D4 the tops of B3:D4 and the bottoms of B2:D3.
        apply(a.top + 1, a.left, a.bottom, a.right, Side::Top);
        apply(a.top, a.left, a.bottom - 1, a.right, Side::Bottom);
        break;
    default:
        break;
    }
}

int Worksheet::countValues(const CellRect& area) const {
    int n = 0;
    // Cells beyond the stored rows and columns are empty, so the count stops there instead of
    // walking the whole area.
    const int lastRow = std::min<int>(area.bottom, static_cast<int>(m_cells.size()));
    for (int r = area.top; r <= lastRow; ++r) {
        const auto& cells = m_cells[static_cast<std::size_t>(r - 1)];
        const int lastColumn = std::min<int>(area.right, static_cast<int>(cells.size()));
        for (int c = area.left; c <= lastColumn; ++c)
            if (!cells[static_cast<std::size_t>(c - 1)].value.isMissing()) ++n;
    }
    return n;
}

void Worksheet::merge(const CellRect& area, MergeAnswer& answer) {
    if (isUnbounded(area)) refuse();
    // Returns before unmerge, so merging one cell inside an existing merge leaves that merge
    // alone.
    if (area.isSingleCell()) return;
    // The question is put only when values would be lost. A refusal leaves values and merges
    // unchanged.
    if (countValues(area) > 1 && !answer.merges()) return;
    // The first value in reading order stays, in the top-left cell; the others go.
    vb::Variant kept;
    const int lastRow = std::min<int>(area.bottom, static_cast<int>(m_cells.size()));
    for (int r = area.top; r <= lastRow; ++r) {
        auto& cells = m_cells[static_cast<std::size_t>(r - 1)];
        const int lastColumn = std::min<int>(area.right, static_cast<int>(cells.size()));
        for (int c = area.left; c <= lastColumn; ++c) {
            vb::Variant& v = cells[static_cast<std::size_t>(c - 1)].value;
            // With A1 empty, "x" in B1 and 5 in A2, merging A1:B2 keeps "x", which moves to A1,
            // and drops the 5.
            if (!v.isMissing() && kept.isMissing()) kept = v;
            v = vb::Variant();
        }
    }
    // Done after the loop, which clears the top-left cell as well. The value is placed directly
    // rather than through storeValue, so a kept text is not converted to a number by the new
    // cell's format.
    if (!kept.isMissing()) cell(area.top, area.left).value = std::move(kept);
    // Older merges that touch the area go first, which keeps the list free of overlaps.
    unmerge(area);
    m_merges.push_back(area);
}

// A merge that only partly overlaps the area is removed whole. Values stay where they are, in its
// top-left cell.
void Worksheet::unmerge(const CellRect& area) {
    std::erase_if(m_merges, [&](const CellRect& m) { return m.intersects(area); });
}

void Worksheet::setColumnWidth(const CellRect& area, double width) {
    // Written as a negation so that NaN, which fails every comparison, is refused too.
    if (!(width >= 0 && width <= 255)) refuse();
    // An area spanning all columns changes the base width and forgets widths set one by one. Only
    // the columns are looked at, so whole rows have this effect as well.
    if (area.left == 1 && area.right == maxColumns) {
        m_baseWidth = width;
        m_widths.clear();
        return;
    }
    for (int c = area.left; c <= area.right; ++c)
        m_widths[c] = width;
}

void Worksheet::setRowHeight(const CellRect& area, double points) {
    // NaN is refused as for widths. There is no base height to change, so an area covering all
    // rows is refused.
    if (!(points >= 0 && points <= 409) || (area.top == 1 && area.bottom == maxRows)) refuse();
    for (int r = area.top; r <= area.bottom; ++r)
        m_heights[r] = points;
}

// The setup is checked as a whole and then replaces the old one as a whole; after a refusal the
// previous setup still stands.
void Worksheet::setPageSetup(const excel::PageSetup& setup) {
    const auto inSheet = [](const CellRect& a) {
        return a.top >= 1 && a.left >= 1 && a.top <= a.bottom && a.left <= a.right && a.bottom <= maxRows &&
               a.right <= maxColumns;
    };
    // Two zeros mean no title rows. A zero on one side only, such as 0 and 3, is refused, as is a
    // first row after the last.
    const bool titlesValid = (setup.titleFirstRow == 0 && setup.titleLastRow == 0) ||
                             (setup.titleFirstRow >= 1 && setup.titleFirstRow <= setup.titleLastRow &&
                              setup.titleLastRow <= maxRows);
    const bool marginsValid = !setup.margins || (setup.margins->left >= 0 && setup.margins->right >= 0 &&
                                                 setup.margins->top >= 0 && setup.margins->bottom >= 0);
    constexpr std::size_t maxBreaks = 1023;
    bool breaksValid = setup.rowBreaks.size() <= maxBreaks;
    // Breaks must rise strictly and the first must be at least row 2: 52, 102 passes, while 52, 52
    // or a first break at 1 is refused.
    for (std::size_t i = 0; i < setup.rowBreaks.size() && breaksValid; ++i)
        breaksValid =
            setup.rowBreaks[i] > (i == 0 ? 1 : setup.rowBreaks[i - 1]) && setup.rowBreaks[i] <= maxRows;
    // A 0 for orientation is accepted. When fitting to pages one direction may be 0, as in 1x0,
    // but not both.
    const bool valid =
        breaksValid &&
        (setup.orientation == 0 || setup.orientation == xlPortrait || setup.orientation == xlLandscape) &&
        setup.paperSize >= 0 && setup.paperSize <= 255 && setup.fitToPagesWide >= 0 &&
        setup.fitToPagesWide <= 32767 && setup.fitToPagesTall >= 0 && setup.fitToPagesTall <= 32767 &&
        !(setup.fitToPages && setup.fitToPagesWide == 0 && setup.fitToPagesTall == 0) && titlesValid &&
        marginsValid && (!setup.printArea || inSheet(*setup.printArea));
    if (!valid) refuse();
    m_pageSetup = setup;
}

void Worksheet::select(const CellRect& area) {
    // Only the sheet in view has a selection one can change.
    if (&m_book->ActiveSheet() != this) refuse();
    m_selection = area;
}

} // namespace excel
