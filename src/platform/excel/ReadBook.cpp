#include "platform/excel/ReadBook.h"

#include "platform/vb/Error.h"

#include <algorithm>

namespace excel {

namespace {
const vb::Variant& emptyValue() {
    static const vb::Variant empty;
    return empty;
}
} // namespace

const vb::Variant& ReadBook::Sheet::value(int row, int column) const {
    if (column < 1) return emptyValue();
    const auto it = m_rows.find(row);
    if (it == m_rows.end() || static_cast<size_t>(column) > it->second.size()) return emptyValue();
    return it->second[static_cast<size_t>(column) - 1];
}

QString ReadBook::Sheet::text(int row, int column) const {
    return value(row, column).text();
}

void ReadBook::Sheet::setValue(int row, int column, vb::Variant value) {
    if (row < 1 || column < 1) vb::raise(vb::err::Subscript);
    if (value.isEmpty()) {
        const auto it = m_rows.find(row);
        if (it != m_rows.end() && static_cast<size_t>(column) <= it->second.size())
            it->second[static_cast<size_t>(column) - 1] = vb::Variant();
        return;
    }
    Row& cells = m_rows[row];
    if (cells.size() < static_cast<size_t>(column)) {
        // Rows of a sheet are about equally wide: one allocation per row instead of one per doubling.
        if (cells.capacity() < static_cast<size_t>(column))
            cells.reserve(static_cast<size_t>(std::max(column, m_usedColumns)));
        cells.resize(static_cast<size_t>(column));
    }
    cells[static_cast<size_t>(column) - 1] = std::move(value);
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
    m_sheets.emplace_back(std::move(name), visibility);
    return m_sheets.back();
}

void ReadBook::setActiveIndex(int index) {
    const int count = sheetCount();
    if (index < 0 || index >= count) index = 0;
    if (count > 0 && !m_sheets[static_cast<size_t>(index)].isVisible()) {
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
