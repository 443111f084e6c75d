/*
 * Stores a workbook's cells compactly and makes values or texts from them on request. Readers add
 * texts and cells first, then a tab that points to its cells; a cell refers to its text by
 * position in storage shared by the whole book. readShownNumber decides whether a number's text
 * from the file may be kept, which lets text() return it without formatting the number again.
 * toModel and fromModel convert to and from the cell-by-cell model.
 */
#include "platform/excel/CellBook.h"

#include "platform/vb/Runtime.h"

#include <array>

namespace excel {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

} // namespace

bool readShownNumber(std::string_view w, double& value) noexcept {
    // vb::cstr writes at most 15 significant digits, in fixed notation from 1E-4 to below 1E15, without a
    // trailing zero behind the point, a point without digits, a plus sign or a minus before zero.
    constexpr size_t digits = 15;
    const bool negative = w.starts_with('-');
    size_t i = negative ? 1 : 0;
    const size_t intStart = i;
    while (i < w.size() && isDigit(w[i]))
        ++i;
    const size_t intEnd = i;
    // Needs a digit before the point and refuses padding: ".5" and "05" fail, "0.5" passes. A
    // refusal leaves value untouched.
    if (intEnd == intStart || (w[intStart] == '0' && intEnd - intStart > 1)) return false;
    size_t fracStart = intEnd;
    if (i < w.size() && w[i] == '.') {
        fracStart = ++i;
        while (i < w.size() && isDigit(w[i]))
            ++i;
        if (i == fracStart || w[i - 1] == '0') return false;
    }
    if (i != w.size()) return false;
    if (w[intStart] != '0') {
        // With a nonzero leading digit every digit counts as significant: "123.45" has five.
        if (intEnd - intStart + (i - fracStart) > digits) return false;
    } else if (fracStart == i) {
        if (negative) return false; // "-0" shows as "0"
    } else {
        size_t first = fracStart;
        // Zeros behind "0." are not significant. The loop needs no bound because a fraction ending
        // in zero was refused above, so a nonzero digit must come. "0.00012" has three such zeros
        // and two digits and passes; "0.00001" has four and fails.
        while (w[first] == '0')
            ++first;
        if (first - fracStart > 3 || i - first > digits) return false;
    }
    // At most 15 digits make a whole number below 2^53 and the decimals at most 18, so both sides of the
    // division are exact and the one division rounds once: the nearest double, as the text reads.
    std::uint64_t whole = 0;
    for (size_t k = intStart; k < i; ++k)
        if (k != intEnd) whole = whole * 10 + std::uint64_t(w[k] - '0');
    constexpr double powers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8, 1e9,
                                 1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18};
    // "12.5" gives whole 125 and one decimal, so 125 / 10. The largest index is 18, from three
    // zeros and fifteen digits.
    const double x = double(whole) / powers[i - fracStart];
    value = negative ? -x : x;
    return true;
}

CellBook::Cell CellBook::numberCell(int row, int column, double number, std::string_view shown) {
    Cell cell{row, column, Cell::Kind::Number, false, 0, 0, number};
    if (!shown.empty()) {
        cell.writtenSize = static_cast<std::uint16_t>(shown.size());
        // The offset is taken before the append. An offset stays valid when the string
        // reallocates, where a pointer would not. With an empty shown, writtenSize stays 0 and
        // text() formats the number instead.
        cell.at = static_cast<std::uint32_t>(m_written.size());
        m_written.append(shown);
    }
    return cell;
}

// The returned position is what textCell stores; texts are only appended, so it stays valid. Equal
// texts are not merged.
std::uint32_t CellBook::addText(QString text) {
    m_texts.push_back(std::move(text));
    return static_cast<std::uint32_t>(m_texts.size() - 1);
}

int CellBook::addSheet(Cells cells) {
    m_sheets.push_back(std::move(cells));
    return static_cast<int>(m_sheets.size() - 1);
}

void CellBook::addTab(QString name, ReadBook::Visibility visibility, int sheet) {
    m_tabs.addSheet(std::move(name), visibility);
    // Grows in step with the tabs, so one index finds both a tab and its cells.
    m_sheetOfTab.push_back(sheet);
}

std::span<const CellBook::Cell> CellBook::cells(int index) const {
    (void)m_tabs.sheet(index); // raises error 9 out of range
    // The tab lookup above must come first, since this vector access checks nothing. The result is
    // a view into the book: adding sheets or moving the book may invalidate it.
    const int sheet = m_sheetOfTab[static_cast<size_t>(index)];
    if (sheet < 0) return {};
    return m_sheets[static_cast<size_t>(sheet)];
}

vb::Variant CellBook::value(const Cell& cell) const {
    switch (cell.kind) {
    case Cell::Kind::Number:
        return vb::Variant(cell.number);
    case Cell::Kind::Text:
        return vb::Variant(m_texts[cell.at]);
    case Cell::Kind::Bool:
        return vb::Variant(cell.boolean);
    }
    return {};
}

QString CellBook::text(const Cell& cell) const {
    switch (cell.kind) {
    case Cell::Kind::Number: {
        // Places, lanes and heat numbers fill most number cells: their texts are made once.
        static const std::array<QString, 100> wholes = [] {
            std::array<QString, 100> texts;
            for (int n = 0; n < 100; ++n)
                texts[size_t(n)] = vb::cstr(n);
            return texts;
        }();
        if (cell.writtenSize > 0) {
            const char* written = m_written.data() + cell.at;
            // Relies on the written text having passed readShownNumber: a single character is then
            // a digit.
            if (cell.writtenSize == 1 && written[0] != '-') return wholes[size_t(written[0] - '0')];
            // Two digits index the table directly: "37" gives 3 * 10 + 7. "-5" is excluded by its
            // minus and takes the general path.
            if (cell.writtenSize == 2 && written[0] != '-' && written[1] != '.')
                return wholes[size_t((written[0] - '0') * 10 + written[1] - '0')];
            return QString::fromLatin1(written, cell.writtenSize);
        }
        return vb::cstr(cell.number);
    }
    case Cell::Kind::Text:
        return m_texts[cell.at];
    case Cell::Kind::Bool:
        return vb::Variant(cell.boolean).text();
    }
    return {};
}

// Callable only on an expiring book, because the tabs are moved out at the end. Tabs without cells
// keep their place but receive no values.
ReadBook CellBook::toModel() && {
    for (int tab = 0; tab < m_tabs.sheetCount(); ++tab) {
        const int sheet = m_sheetOfTab[static_cast<size_t>(tab)];
        if (sheet < 0) continue;
        ReadBook::Sheet& model = m_tabs.sheet(tab);
        for (const Cell& cell : m_sheets[static_cast<size_t>(sheet)])
            model.setValue(cell.row, cell.column, value(cell));
    }
    return std::move(m_tabs);
}

CellBook CellBook::fromModel(const ReadBook& book) {
    CellBook out;
    for (int tab = 0; tab < book.sheetCount(); ++tab) {
        const ReadBook::Sheet& sheet = book.sheet(tab);
        Cells cells;
        for (const auto& [row, rowCells] : sheet.rows()) {
            for (const ReadBook::Sheet::Cell& cell : rowCells) {
                const vb::Variant& v = cell.value;
                // The model holds no text from a file, so the written text is empty and text()
                // will format the number. Values of no listed kind, such as empty ones, produce no
                // cell.
                if (v.isNumber())
                    cells.push_back(out.numberCell(row, cell.column, v.rawNumber(), {}));
                else if (v.isBool())
                    cells.push_back(boolCell(row, cell.column, v.boolean()));
                else if (v.isText())
                    cells.push_back(textCell(row, cell.column, out.addText(v.rawText())));
            }
        }
        // Every tab gets a cell list here, even an empty one, so -1 does not occur in a book made
        // this way.
        out.addTab(sheet.name(), sheet.visibility(), out.addSheet(std::move(cells)));
    }
    out.setActiveIndex(book.activeIndex());
    return out;
}

} // namespace excel
