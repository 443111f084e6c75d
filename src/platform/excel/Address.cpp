/*
 * Turns A1-style addresses into rectangles of cells and back. parseAddress splits at the first
 * colon and has parseCorner read each side; which of row and column each side gave then decides
 * between a block, whole columns and whole rows. addressOf picks the spelling from the rectangle's
 * extent alone, so "A1:B1048576" comes back as "A:B".
 */
#include "platform/excel/Address.h"

#include "platform/excel/Constants.h"

namespace excel {

namespace {

struct Corner {
    int row = 0;    // 0: no row given
    int column = 0; // 0: no column given
};

// ASCII only, because columnNumber computes with the distance from 'A'.
bool isLetter(QChar c) {
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}
bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// One side of an address: "$A$1", "A1", "A", "1". nullopt when malformed or out of the sheet.
std::optional<Corner> parseCorner(QStringView s) {
    qsizetype i = 0;
    if (i < s.size() && s[i] == u'$') ++i;
    const qsizetype lettersStart = i;
    while (i < s.size() && isLetter(s[i]))
        ++i;
    const QStringView letters = s.mid(lettersStart, i - lettersStart);
    if (i < s.size() && s[i] == u'$') {
        if (letters.isEmpty()) return std::nullopt;
        ++i;
    }
    const qsizetype digitsStart = i;
    while (i < s.size() && isDigit(s[i]))
        ++i;
    const QStringView digits = s.mid(digitsStart, i - digitsStart);
    // Leftover characters make the side malformed: in "A1:B2:C3" the second side is "B2:C3" and
    // stops at its colon.
    if (i != s.size() || (letters.isEmpty() && digits.isEmpty())) return std::nullopt;
    Corner c;
    if (!letters.isEmpty()) {
        c.column = columnNumber(letters);
        if (c.column == 0) return std::nullopt;
    }
    if (!digits.isEmpty()) {
        // Seven digits at most keep toInt from overflowing, and refusing a leading zero also
        // refuses row 0, which would read as "no row given".
        if (digits.size() > 7 || digits[0] == u'0') return std::nullopt;
        c.row = digits.toInt();
        if (c.row > maxRows) return std::nullopt;
    }
    return c;
}

} // namespace

QString columnLetters(int column) {
    QString out;
    while (column > 0) {
        // The letters have no zero digit, hence the minus one: 28 gives remainder 1, "B", then 27
        // / 26 = 1 gives "A", so "AB". Zero or less yields an empty string.
        const int rem = (column - 1) % 26;
        out.prepend(QChar(u'A' + rem));
        column = (column - 1) / 26;
    }
    return out;
}

int columnNumber(QStringView letters) {
    if (letters.isEmpty() || letters.size() > 3) return 0;
    int n = 0;
    for (QChar c : letters) {
        if (!isLetter(c)) return 0;
        // "XFD" runs 24, then 24 * 26 + 6 = 630, then 630 * 26 + 4 = 16384.
        n = n * 26 + (c.toUpper().unicode() - u'A' + 1);
    }
    return n <= maxColumns ? n : 0;
}

std::optional<CellRect> parseAddress(QStringView address) {
    const QStringView s = address.trimmed();
    const qsizetype colon = s.indexOf(u':');
    const auto first = parseCorner(colon < 0 ? s : s.left(colon));
    if (!first) return std::nullopt;
    // Without a colon the one corner serves as both, so "B2" becomes a single cell.
    const auto second = colon < 0 ? first : parseCorner(s.mid(colon + 1));
    if (!second) return std::nullopt;
    const bool firstCell = first->row && first->column;
    const bool secondCell = second->row && second->column;
    CellRect r;
    if (firstCell && secondCell) {
        r = {first->row, first->column, second->row, second->column};
    } else if (colon >= 0 && !first->row && !second->row) {
        r = {1, first->column, maxRows, second->column}; // "A:N"
    } else if (colon >= 0 && !first->column && !second->column) {
        r = {first->row, 1, second->row, maxColumns}; // "1:4"
    } else {
        // Mixed forms such as "A1:B" end here, and so does a lone "A" or "1".
        return std::nullopt;
    }
    // Each axis is ordered by itself: "B3:A5" becomes A3:B5.
    if (r.top > r.bottom) std::swap(r.top, r.bottom);
    if (r.left > r.right) std::swap(r.left, r.right);
    return r;
}

QString addressOf(const CellRect& a) {
    const bool allRows = a.top == 1 && a.bottom == maxRows;
    const bool allColumns = a.left == 1 && a.right == maxColumns;
    // Tested before allRows because the whole sheet meets both conditions.
    if (allColumns) return QString::number(a.top) + u':' + QString::number(a.bottom);
    if (allRows) return columnLetters(a.left) + u':' + columnLetters(a.right);
    const QString topLeft = columnLetters(a.left) + QString::number(a.top);
    if (a.isSingleCell()) return topLeft;
    return topLeft + u':' + columnLetters(a.right) + QString::number(a.bottom);
}

} // namespace excel
