#include "platform/ado/RowPool.h"

#include <algorithm>
#include <utility>

namespace ado::detail {

namespace {

// Blocks grow from a few rows (most recordsets of the windows hold a handful) to a size where one more
// allocation no longer matters and the cut of the last block moves few rows.
constexpr size_t firstBlockRows = 16;
constexpr size_t largestBlockRows = 256;

} // namespace

template <typename T> size_t RowPool::Blocks<T>::next(size_t first, size_t largest) const {
    return last == 0 ? first : std::min(last * 2, largest);
}

Row* RowPool::make() {
    if (!m_free.empty()) {
        Row* row = m_free.back();
        m_free.pop_back();
        return row;
    }
    if (m_rows.used == m_rows.last) {
        const size_t rows = m_rows.next(firstBlockRows, largestBlockRows);
        auto block = std::make_unique<Row[]>(rows);
        auto cells = std::make_unique<vb::Variant[]>(rows * m_columns);
        for (size_t r = 0; r < rows; ++r) {
            block[r].values.m_data = cells.get() + r * m_columns;
            block[r].values.m_size = m_columns;
        }
        m_rows.blocks.push_back(std::move(block));
        m_cellBlocks.push_back(std::move(cells));
        m_rows.last = rows;
        m_rows.used = 0;
    }
    return &m_rows.blocks.back()[m_rows.used++];
}

Row* RowPool::makeBare(size_t count) {
    m_bareBlocks.push_back(std::make_unique<Row[]>(count));
    return m_bareBlocks.back().get();
}

void RowPool::giveCells(std::span<Row* const> rows) {
    auto cells = std::make_unique<vb::Variant[]>(rows.size() * m_columns);
    for (size_t r = 0; r < rows.size(); ++r) {
        rows[r]->values.m_data = cells.get() + r * m_columns;
        rows[r]->values.m_size = m_columns;
    }
    m_laterCells.push_back(std::move(cells));
}

void RowPool::giveBack(Row* row) {
    row->values.fill(vb::Variant());
    dropOriginal(*row);
    row->state = RowState::Unchanged;
    row->bookmark = 0;
    m_free.push_back(row);
}

void RowPool::fit(std::vector<Row*>& rows) {
    const size_t used = m_rows.used;
    if (used == m_rows.last || !m_free.empty() || used > rows.size()) return;
    if (used == 0) {
        m_rows.blocks.pop_back();
        m_cellBlocks.pop_back();
    } else {
        auto block = std::make_unique<Row[]>(used);
        auto cells = std::make_unique<vb::Variant[]>(used * m_columns);
        Row* const old = m_rows.blocks.back().get();
        const size_t first = rows.size() - used;
        for (size_t r = 0; r < used; ++r) {
            Row& from = old[r];
            Row& to = block[r];
            to.bookmark = from.bookmark;
            to.state = from.state;
            to.original = from.original;
            to.values.m_data = cells.get() + r * m_columns;
            to.values.m_size = m_columns;
            std::move(from.values.begin(), from.values.end(), to.values.begin());
            rows[first + r] = &to;
        }
        m_rows.blocks.back() = std::move(block);
        m_cellBlocks.back() = std::move(cells);
    }
    // The next row added starts a small block again.
    m_rows.last = 0;
    m_rows.used = 0;
}

void RowPool::holdOriginal(Row& row) {
    if (!row.original.empty()) return;
    // Every cell of a slot handed out is Empty: nothing saved yet.
    vb::Variant* slot = nullptr;
    if (!m_freeOriginals.empty()) {
        slot = m_freeOriginals.back();
        m_freeOriginals.pop_back();
    } else {
        if (m_originals.used == m_originals.last) {
            const size_t slots = m_originals.next(firstBlockRows, largestBlockRows);
            m_originals.blocks.push_back(std::make_unique<vb::Variant[]>(slots * m_columns));
            m_originals.last = slots;
            m_originals.used = 0;
        }
        slot = m_originals.blocks.back().get() + m_originals.used++ * m_columns;
    }
    row.original.m_data = slot;
    row.original.m_size = m_columns;
    ++m_originalsHeld;
}

void RowPool::dropOriginal(Row& row) {
    if (row.original.empty()) return;
    for (vb::Variant& saved : row.original)
        if (!saved.isEmpty()) saved = vb::Variant();
    m_freeOriginals.push_back(row.original.m_data);
    row.original = Cells();
    if (--m_originalsHeld > 0 || m_originals.blocks.size() <= 1) return;
    // Every original is dropped (a batch written or cancelled): the room of a large edit goes, the first
    // block stays for the next edit.
    m_originals.blocks.resize(1);
    m_originals.last = firstBlockRows;
    m_originals.used = 0;
    m_freeOriginals.clear();
}

void RowPool::dropEveryOriginal(std::span<Row* const> rows) {
    for (Row* row : rows)
        row->original = Cells();
    m_freeOriginals.clear();
    m_originalsHeld = 0;
    if (m_originals.blocks.empty()) return;
    // The room of a large edit goes with its blocks; the first block stays for the next edit, every cell of
    // it Empty again.
    m_originals.blocks.resize(1);
    std::fill_n(m_originals.blocks.front().get(), firstBlockRows * m_columns, vb::Variant());
    m_originals.last = firstBlockRows;
    m_originals.used = 0;
}

} // namespace ado::detail
