#pragma once

// Cell formats of the workbook model. A format is a fixed set of properties, each a small number. Every
// assignment of a property (on a cell, a block, whole rows, whole columns or the whole sheet) is stamped
// with the workbook's next sequence number; a cell's effective property is the one with the highest stamp
// among the settings that cover it. That is how a later general horizontal alignment on a block keeps the
// vertical centring the whole sheet got earlier, and how a whole-row font reaches a cell written later.

#include <array>
#include <cstddef>
#include <cstdint>

namespace excel {

// A rectangle of cells, 1-based and inclusive.
struct CellRect {
    int top = 1;
    int left = 1;
    int bottom = 1;
    int right = 1;

    int rows() const noexcept { return bottom - top + 1; }
    int columns() const noexcept { return right - left + 1; }
    bool contains(int row, int column) const noexcept {
        return row >= top && row <= bottom && column >= left && column <= right;
    }
    bool intersects(const CellRect& o) const noexcept {
        return top <= o.bottom && o.top <= bottom && left <= o.right && o.left <= right;
    }
    bool isSingleCell() const noexcept { return top == bottom && left == right; }
    friend bool operator==(const CellRect&, const CellRect&) = default;
};

// The six lines a cell can carry.
enum class Side : uint8_t { Left, Top, Bottom, Right, DiagonalDown, DiagonalUp };
constexpr std::size_t sideCount = 6;

enum class Prop : uint8_t {
    HorizontalAlignment, // the spreadsheet's constant (xlGeneral, xlCenter …)
    VerticalAlignment,
    WrapText, // 0 or 1
    ShrinkToFit,
    AddIndent,
    IndentLevel,
    Orientation,  // degrees -90 … 90, or stackedOrientation
    FontSize,     // hundredths of a point
    FontName,     // index into the workbook's texts, 0 = the standard font
    NumberFormat, // index into the workbook's texts, 0 = General
    // Per side: whether a line is drawn (0 or 1), and its weight (a BorderLine). The spreadsheet sets
    // them separately (LineStyle, Weight), so they layer separately.
    LeftStyle,
    LeftWeight,
    TopStyle,
    TopWeight,
    BottomStyle,
    BottomWeight,
    RightStyle,
    RightWeight,
    DiagonalDownStyle,
    DiagonalDownWeight,
    DiagonalUpStyle,
    DiagonalUpWeight,
    Count
};
constexpr std::size_t propCount = static_cast<std::size_t>(Prop::Count);

constexpr Prop styleOf(Side s) {
    return static_cast<Prop>(static_cast<int>(Prop::LeftStyle) + 2 * static_cast<int>(s));
}
constexpr Prop weightOf(Side s) {
    return static_cast<Prop>(static_cast<int>(styleOf(s)) + 1);
}

constexpr int32_t stackedOrientation = 255;

// The weight of a drawn line.
enum BorderLine : int32_t { NoLine = 0, HairLine = 1, ThinLine = 2, MediumLine = 3, ThickLine = 4 };

// A fully resolved format: one value per property. A side without a line carries the standard weight,
// so formats that look alike compare equal.
class CellFormat {
public:
    CellFormat();
    int32_t operator[](Prop p) const noexcept { return m_values[static_cast<std::size_t>(p)]; }
    int32_t& operator[](Prop p) noexcept { return m_values[static_cast<std::size_t>(p)]; }
    // The line of a side: NoLine or its weight.
    int32_t line(Side s) const noexcept { return (*this)[styleOf(s)] ? (*this)[weightOf(s)] : NoLine; }
    bool isStandard() const noexcept;
    std::size_t hash() const noexcept;
    friend bool operator==(const CellFormat&, const CellFormat&) = default;

    static const CellFormat& standard();

private:
    std::array<int32_t, propCount> m_values;
};

struct CellFormatHash {
    std::size_t operator()(const CellFormat& f) const noexcept { return f.hash(); }
};

// Properties with their stamps: what one layer (a cell, a row, a column, the sheet) was given, or a
// resolution in progress. Stamp 0 means "not set".
class FormatLayer {
public:
    void set(Prop p, int32_t value, uint32_t stamp) noexcept {
        const auto i = static_cast<std::size_t>(p);
        m_values[i] = value;
        m_stamps[i] = stamp;
    }
    // Keeps value unless this one already holds a later setting.
    void offer(Prop p, int32_t value, uint32_t stamp) noexcept {
        if (stamp > m_stamps[static_cast<std::size_t>(p)]) set(p, value, stamp);
    }
    // Offers every property the other layer sets.
    void absorb(const FormatLayer* other) noexcept;
    bool has(Prop p) const noexcept { return m_stamps[static_cast<std::size_t>(p)] != 0; }
    int32_t value(Prop p) const noexcept { return m_values[static_cast<std::size_t>(p)]; }
    uint32_t stamp(Prop p) const noexcept { return m_stamps[static_cast<std::size_t>(p)]; }
    bool isEmpty() const noexcept;
    // The properties set here over the standard format.
    CellFormat format() const noexcept;

private:
    std::array<int32_t, propCount> m_values{};
    std::array<uint32_t, propCount> m_stamps{};
};

// The effective format under up to four layers (any may be null): per property the latest stamp wins,
// the standard value where no layer sets it.
CellFormat resolve(const FormatLayer* a, const FormatLayer* b = nullptr, const FormatLayer* c = nullptr,
                   const FormatLayer* d = nullptr);

} // namespace excel
