#include "platform/ado/RowPool.h"

namespace ado::detail {

namespace {

// Blocks grow from a few rows (most recordsets of the windows hold a handful) to a size where one more
// allocation no longer matters.
constexpr size_t firstBlockRows = 16;
constexpr size_t largestBlockRows = 4096;

} // namespace

Row* RowPool::make() {
    if (!m_free.empty()) {
        Row* row = m_free.back();
        m_free.pop_back();
        return row;
    }
    if (m_used == m_blockSize) {
        const size_t rows = m_blockSize == 0 ? firstBlockRows : std::min(m_blockSize * 2, largestBlockRows);
        auto block = std::make_unique<Row[]>(rows);
        auto cells = std::make_unique<vb::Variant[]>(rows * m_columns);
        for (size_t r = 0; r < rows; ++r) {
            block[r].values.m_data = cells.get() + r * m_columns;
            block[r].values.m_size = m_columns;
        }
        m_rowBlocks.push_back(std::move(block));
        m_cellBlocks.push_back(std::move(cells));
        m_blockSize = rows;
        m_used = 0;
    }
    return &m_rowBlocks.back()[m_used++];
}

void RowPool::giveBack(Row* row) {
    row->values.fill(vb::Variant());
    row->original = {};
    row->state = RowState::Unchanged;
    row->bookmark = 0;
    m_free.push_back(row);
}

} // namespace ado::detail
