#pragma once

// Internal to the recordset layer: where a store's rows live.

#include "platform/ado/Row.h"

#include <memory>
#include <vector>

namespace ado::detail {

// The rows of one store, made in blocks: reading fifty thousand rows makes a few dozen allocations, not
// two per row, and the cells of neighbouring rows sit side by side. A row given back is cleared and its
// place goes to the next new row. Rows keep their address for as long as the pool lives.
class RowPool {
public:
    explicit RowPool(size_t columns) : m_columns(columns) {}
    RowPool(RowPool&&) noexcept = default;
    RowPool& operator=(RowPool&&) noexcept = default;

    // A row with every cell Empty, Unchanged, bookmark 0.
    Row* make();
    void giveBack(Row* row);

private:
    size_t m_columns;
    std::vector<std::unique_ptr<Row[]>> m_rowBlocks;
    std::vector<std::unique_ptr<vb::Variant[]>> m_cellBlocks;
    size_t m_blockSize = 0; // rows of the last block
    size_t m_used = 0;      // rows of the last block handed out
    std::vector<Row*> m_free;
};

} // namespace ado::detail
