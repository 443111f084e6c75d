/*
 * Settles the format a cell ends up with when several layers cover it. resolve folds the layers
 * into an empty one, keeping the latest stamp per property, and format lays the result over the
 * standard values.
 */
#include "platform/excel/Format.h"

#include "platform/excel/Constants.h"

#include <algorithm>

namespace excel {

CellFormat::CellFormat() {
    m_values.fill(0);
    (*this)[Prop::HorizontalAlignment] = xlGeneral;
    (*this)[Prop::VerticalAlignment] = xlBottom;
    (*this)[Prop::FontSize] = static_cast<int32_t>(standardFontSize * 100);
    for (std::size_t s = 0; s < sideCount; ++s)
        (*this)[weightOf(static_cast<Side>(s))] = ThinLine;
}

const CellFormat& CellFormat::standard() {
    static const CellFormat s;
    return s;
}

bool CellFormat::isStandard() const noexcept {
    return *this == standard();
}

std::size_t CellFormat::hash() const noexcept {
    std::size_t h = 1469598103934665603ull;
    for (int32_t v : m_values) {
        // The unsigned cast stops negative constants such as xlCenter from filling the upper 32
        // bits.
        h ^= static_cast<uint32_t>(v);
        h *= 1099511628211ull;
    }
    return h;
}

void FormatLayer::absorb(const FormatLayer* other) noexcept {
    if (!other) return;
    for (std::size_t i = 0; i < propCount; ++i)
        if (other->m_stamps[i] > m_stamps[i]) {
            m_stamps[i] = other->m_stamps[i];
            m_values[i] = other->m_values[i];
        }
}

bool FormatLayer::isEmpty() const noexcept {
    return std::all_of(m_stamps.begin(), m_stamps.end(), [](uint32_t s) { return s == 0; });
}

CellFormat FormatLayer::format() const noexcept {
    CellFormat out;
    for (std::size_t i = 0; i < propCount; ++i)
        if (m_stamps[i]) out[static_cast<Prop>(i)] = m_values[i];
    // A weight without a drawn line is reset: medium (3) with style 0 becomes thin (2), so the
    // cell compares and hashes like a standard one.
    for (std::size_t s = 0; s < sideCount; ++s)
        if (!out[styleOf(static_cast<Side>(s))]) out[weightOf(static_cast<Side>(s))] = ThinLine;
    return out;
}

CellFormat resolve(const FormatLayer* a, const FormatLayer* b, const FormatLayer* c, const FormatLayer* d) {
    FormatLayer acc;
    acc.absorb(a);
    acc.absorb(b);
    acc.absorb(c);
    acc.absorb(d);
    return acc.format();
}

} // namespace excel
