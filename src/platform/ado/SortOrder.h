#pragma once

// Internal to the recordset layer: the order of a view's rows by its sort keys.

#include <cstddef>
#include <vector>

namespace ado::detail {

// Where each row's value stands in one key column of a sort.
struct SortColumn {
    enum Rank : unsigned char { Null, EmptyText, Number, Text };

    bool descending = false;
    std::vector<unsigned char> rank; // by row
    std::vector<double> key;         // by row: the number, or the text's place in the collation
};

// The rows' order (their positions, 0 … rows - 1) by the columns, the first deciding first: Null, then the
// empty text, then numbers by value, then texts by place, all reversed in a descending column; rows equal in
// every column keep their order. Each row's keys are packed into unsigned integers first (one for a sort by
// one column, or by two whose values fit 32 bits each, as texts and whole numbers do), so the sort compares
// plain integers.
std::vector<size_t> sortedOrder(const std::vector<SortColumn>& columns, size_t rows);

} // namespace ado::detail
