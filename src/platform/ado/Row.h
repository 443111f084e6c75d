#pragma once

// Internal to the recordset layer: one row a store holds.

#include "platform/ado/Recordset.h"
#include "platform/vb/Variant.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace ado::detail {

enum class RowState {
    Unchanged,
    Modified, // edited since read or stored; `original` holds the stored values
    Added,    // not in the table yet; the bookmark is a negative temporary one
    Deleted,  // delete pending (batch); out of every view; `original` holds the stored values
};

// The values of one row, a cell per column of the store, in table (or select-list) order. The cells
// live in the store's pool of rows (RowPool); this is a view of them. An original the row does not hold
// has no cells.
class Cells {
public:
    size_t size() const noexcept { return m_size; }
    bool empty() const noexcept { return m_size == 0; }
    vb::Variant& operator[](size_t column) noexcept { return m_data[column]; }
    const vb::Variant& operator[](size_t column) const noexcept { return m_data[column]; }
    vb::Variant* begin() noexcept { return m_data; }
    vb::Variant* end() noexcept { return m_data + m_size; }
    const vb::Variant* begin() const noexcept { return m_data; }
    const vb::Variant* end() const noexcept { return m_data + m_size; }

    // Takes the values of another row of the same store, or of a copy of one.
    void assign(const Cells& from) { std::copy(from.begin(), from.end(), begin()); }
    void assign(const std::vector<vb::Variant>& from) { std::copy(from.begin(), from.end(), begin()); }
    void fill(const vb::Variant& value) { std::fill(begin(), end(), value); }

private:
    friend class RowPool;
    vb::Variant* m_data = nullptr;
    size_t m_size = 0;
};

struct Row {
    Bookmark bookmark = 0;
    RowState state = RowState::Unchanged;
    Cells values;
    // The stored values of an edited or deleted row, in a slot of the pool (RowPool::holdOriginal): a cell is
    // saved there before its first change, and an Empty cell is one the row still holds as stored (no stored
    // value is Empty). No cells while the row is Unchanged or Added.
    Cells original;

    // Saves the column's stored value before it changes, where the row keeps its stored values.
    void saveStored(size_t column) {
        if (!original.empty() && original[column].isEmpty()) original[column] = values[column];
    }
    // The column's value differs from its stored one.
    bool changed(size_t column) const {
        return !original.empty() && !original[column].isEmpty() && !(values[column] == original[column]);
    }
    // The stored values back in place of the changes.
    void restoreStored() {
        for (size_t c = 0; c < original.size(); ++c)
            if (!original[c].isEmpty()) values[c] = original[c];
    }
};

} // namespace ado::detail
