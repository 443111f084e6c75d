#include "platform/ado/SortOrder.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

namespace ado::detail {

namespace {

// Whole numbers in [-2^30, 2^30) and texts' places below 2^31 - 2 pack into 32 bits with Null and "".
constexpr double narrowLimit = 1 << 30;
constexpr uint64_t narrowTexts = (uint64_t{1} << 31) + 2;
constexpr uint64_t narrowTop = 0xFFFF'FFFFu;

// A double's bits as an unsigned number in the order of the values (negative zero as zero).
uint64_t orderedBits(double v) {
    constexpr uint64_t sign = uint64_t{1} << 63;
    const uint64_t bits = std::bit_cast<uint64_t>(v == 0.0 ? 0.0 : v);
    return (bits & sign) ? ~bits : bits | sign;
}

// Every number above the one of +∞ and below the one of -∞ is a NaN's, free for what sorts after or
// before the numbers.
constexpr uint64_t wideNaN = 0xFFF0'0000'0000'0001u;
constexpr uint64_t wideTexts = 0xFFF8'0000'0000'0000u;

bool fitsNarrow(const SortColumn& column) {
    for (size_t i = 0; i < column.rank.size(); ++i) {
        const double v = column.key[i];
        if (column.rank[i] == SortColumn::Number &&
            !(v >= -narrowLimit && v < narrowLimit && v == std::floor(v)))
            return false;
        if (column.rank[i] == SortColumn::Text && v >= double(narrowTop - narrowTexts)) return false;
    }
    return true;
}

uint64_t narrowKey(const SortColumn& column, size_t row) {
    const double v = column.key[row];
    uint64_t k = column.rank[row];
    if (column.rank[row] == SortColumn::Number)
        k = 2 + static_cast<uint64_t>(static_cast<int64_t>(v) + (int64_t{1} << 30));
    else if (column.rank[row] == SortColumn::Text)
        k = narrowTexts + static_cast<uint64_t>(v);
    return column.descending ? narrowTop - k : k;
}

uint64_t wideKey(const SortColumn& column, size_t row) {
    const double v = column.key[row];
    uint64_t k = column.rank[row];
    if (column.rank[row] == SortColumn::Number)
        k = std::isnan(v) ? wideNaN : orderedBits(v);
    else if (column.rank[row] == SortColumn::Text)
        k = wideTexts + static_cast<uint64_t>(v);
    return column.descending ? ~k : k;
}

} // namespace

std::vector<size_t> sortedOrder(const std::vector<SortColumn>& columns, size_t rows) {
    std::vector<size_t> order(rows);
    const bool pairPacks = columns.size() == 2 && fitsNarrow(columns[0]) && fitsNarrow(columns[1]);
    if (columns.size() == 1 || pairPacks) {
        // One integer a row: the row's position breaks ties, which keeps equal rows in their order.
        struct Keyed {
            uint64_t key;
            uint32_t row;
        };
        std::vector<Keyed> keyed(rows);
        for (size_t i = 0; i < rows; ++i) {
            const uint64_t key = pairPacks ? narrowKey(columns[0], i) << 32 | narrowKey(columns[1], i)
                                           : wideKey(columns[0], i);
            keyed[i] = {key, static_cast<uint32_t>(i)};
        }
        std::sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
            return a.key != b.key ? a.key < b.key : a.row < b.row;
        });
        for (size_t i = 0; i < rows; ++i)
            order[i] = keyed[i].row;
        return order;
    }
    // Several columns: each row's keys side by side.
    const size_t width = columns.size();
    std::vector<uint64_t> keys(rows * width);
    for (size_t c = 0; c < width; ++c)
        for (size_t i = 0; i < rows; ++i)
            keys[i * width + c] = wideKey(columns[c], i);
    for (size_t i = 0; i < rows; ++i)
        order[i] = i;
    std::sort(order.begin(), order.end(), [&keys, width](size_t a, size_t b) {
        const uint64_t* ka = keys.data() + a * width;
        const uint64_t* kb = keys.data() + b * width;
        for (size_t c = 0; c < width; ++c)
            if (ka[c] != kb[c]) return ka[c] < kb[c];
        return a < b;
    });
    return order;
}

} // namespace ado::detail
