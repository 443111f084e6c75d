/*
 * Keeps each sheet's cells as a map of rows, each row a vector sorted by column. setValue() keeps
 * that order, and value() and text() depend on it through the binary search in findColumn().
 * Sheets must be added before setActiveIndex() is called, because it checks the index against
 * those already there.
 */
#include "platform/excel/ReadBook.h"

#include "platform/vb/Error.h"

#include <algorithm>

namespace excel {

namespace {
// One shared object, so that value() can return a reference for a cell that is not stored.
const vb::Variant& emptyValue() {
    static const vb::Variant empty;
    return empty;
}
} // namespace

namespace {
// The first cell at or after the column: among columns 1, 4 and 7, asking for 5 gives 7. Callers
// must therefore compare the column themselves.
ReadBook::Sheet::Row::const_iterator findColumn(const ReadBook::Sheet::Row& cells, int column) {
    return std::lower_bound(cells.begin(), cells.end(), column,
                            [](const ReadBook::Sheet::Cell& cell, int c) { return cell.column < c; });
}
} // namespace

const vb::Variant& ReadBook::Sheet::value(int row, int column) const {
    const auto it = m_rows.find(row);
    if (it == m_rows.end()) return emptyValue();
    const auto cell = findColumn(it->second, column);
    return cell == it->second.end() || cell->column != column ? emptyValue() : cell->value;
}

QString ReadBook::Sheet::text(int row, int column) const {
    return value(row, column).text();
}

void ReadBook::Sheet::setValue(int row, int column, vb::Variant value) {
    if (row < 1 || column < 1) vb::raise(vb::err::Subscript);
    if (value.isEmpty()) {
        const auto it = m_rows.find(row);
        if (it == m_rows.end()) return;
        Row& cells = it->second;
        const auto cell = findColumn(cells, column);
        if (cell != cells.end() && cell->column == column) cells.erase(cell);
        // An emptied row must go, since usedRows() takes the map's last key for the last row.
        if (cells.empty()) m_rows.erase(it);
        return;
    }
    // Readers hand out cells row by row, left to right: the row is then the last one and the cell goes last.
    const auto last = m_rows.empty() ? m_rows.end() : std::prev(m_rows.end());
    Row& cells = last != m_rows.end() && last->first == row ? last->second : m_rows[row];
    if (cells.empty() || cells.back().column < column) {
        cells.push_back({column, std::move(value)});
    } else {
        // The row's last cell is not left of the column here, so the search cannot return the end.
        const auto at = cells.begin() + (findColumn(cells, column) - cells.cbegin());
        if (at->column == column)
            at->value = std::move(value);
        else
            cells.insert(at, {column, std::move(value)});
    }
    if (column > m_usedColumns) m_usedColumns = column;
}

const ReadBook::Sheet& ReadBook::sheet(int index) const {
    if (index < 0 || index >= sheetCount()) vb::raise(vb::err::Subscript);
    return m_sheets[static_cast<size_t>(index)];
}

ReadBook::Sheet& ReadBook::sheet(int index) {
    if (index < 0 || index >= sheetCount()) vb::raise(vb::err::Subscript);
    return m_sheets[static_cast<size_t>(index)];
}

const ReadBook::Sheet* ReadBook::sheetByName(const QString& name) const {
    for (const Sheet& s : m_sheets) {
        if (s.name().compare(name, Qt::CaseInsensitive) == 0) return &s;
    }
    return nullptr;
}

ReadBook::Sheet& ReadBook::addSheet(QString name, Visibility visibility) {
    // Growing the vector may move the sheets, so the returned reference holds only until the next
    // addSheet().
    m_sheets.emplace_back(std::move(name), visibility);
    return m_sheets.back();
}

void ReadBook::setActiveIndex(int index) {
    const int count = sheetCount();
    if (index < 0 || index >= count) index = 0;
    if (count > 0 && !m_sheets[static_cast<size_t>(index)].isVisible()) {
        // With only sheets 0 and 2 visible, index 1 becomes 2. When no sheet is visible, the index
        // stays.
        int visible = -1;
        for (int i = index + 1; i < count && visible < 0; ++i) {
            if (m_sheets[static_cast<size_t>(i)].isVisible()) visible = i;
        }
        for (int i = index - 1; i >= 0 && visible < 0; --i) {
            if (m_sheets[static_cast<size_t>(i)].isVisible()) visible = i;
        }
        if (visible >= 0) index = visible;
    }
    m_active = index;
}

} // namespace excel
