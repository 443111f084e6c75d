#pragma once

// Internal to the recordset layer: where a store's rows live.

#include "platform/ado/Row.h"

#include <memory>
#include <span>
#include <vector>

namespace ado::detail {

// The rows of one store, made in blocks: reading fifty thousand rows makes a few hundred allocations, not
// two per row, and the cells of neighbouring rows sit side by side. Blocks grow from a few rows to a
// bounded size, and once the rows are read the last block is cut to the rows it holds, so the pool holds
// the rows read and not the room a doubling would have left. A row given back is cleared and its place
// goes to the next new row. Rows keep their address for as long as the pool lives, except across fit().
//
// The stored values of an edited or deleted row (its original, Row.h) take a slot of the pool's originals,
// made in blocks too: an edit of thousands of rows keeps each row's stored values without an allocation
// per row, and copies only the cells it changes. When no row holds an original any more, the blocks beyond
// the first go.
class RowPool {
public:
    explicit RowPool(size_t columns) : m_columns(columns) {}
    RowPool(RowPool&&) noexcept = default;
    RowPool& operator=(RowPool&&) noexcept = default;

    // A row with every cell Empty, Unchanged, bookmark 0, no original.
    Row* make();
    void giveBack(Row* row);

    // `count` rows side by side, Unchanged, bookmark 0, with no cells yet: rows whose values are read
    // later take no room for their values until then. Neither given back nor fitted before giveCells().
    Row* makeBare(size_t count);
    // Cells, every one Empty, for rows made bare.
    void giveCells(std::span<Row* const> rows);

    // Once a read has made `rows` (the rows of this pool in the order made, none given back since): the
    // last block is cut to the rows it holds and its rows moved into the cut block, `rows` following them.
    void fit(std::vector<Row*>& rows);

    // From now on the row keeps its present values as the stored ones (a row that keeps them already is left
    // as it is).
    void holdOriginal(Row& row);
    // The row keeps no stored values any more.
    void dropOriginal(Row& row);
    // No row keeps stored values any more (a batch written or cancelled): `rows`, every row of the pool that
    // is not given back, let go of theirs at once, without each slot's cells cleared one by one.
    void dropEveryOriginal(std::span<Row* const> rows);

private:
    template <typename T> struct Blocks {
        std::vector<std::unique_ptr<T[]>> blocks;
        size_t last = 0; // slots of the last block
        size_t used = 0; // slots of the last block handed out
        // The size of the next block: from `first`, doubling, up to `largest`.
        size_t next(size_t first, size_t largest) const;
    };

    size_t m_columns;
    Blocks<Row> m_rows;
    std::vector<std::unique_ptr<vb::Variant[]>> m_cellBlocks; // beside m_rows' blocks, one for one
    std::vector<std::unique_ptr<Row[]>> m_bareBlocks;         // made bare
    std::vector<std::unique_ptr<vb::Variant[]>> m_laterCells; // given to bare rows
    std::vector<Row*> m_free;

    Blocks<vb::Variant> m_originals; // m_columns cells a slot
    std::vector<vb::Variant*> m_freeOriginals;
    size_t m_originalsHeld = 0;
};

} // namespace ado::detail
