/*
 * Translates the printer object's own values (paper codes, twips, text styles, OLE colours) into
 * Qt's types, with papers also going back to codes. The functions keep no state and do not depend
 * on each other.
 */
#include "platform/printer/Backend.h"

#include <QSizeF>

#include <algorithm>
#include <utility>

namespace printer {

namespace {
constexpr double twipsPerMm = 1440.0 / 25.4;
} // namespace

QPageSize pageSizeOf(int paperCode) {
    switch (paperCode) {
    case paper::Letter:
        return QPageSize(QPageSize::Letter);
    case paper::A3:
        return QPageSize(QPageSize::A3);
    case paper::A4:
        return QPageSize(QPageSize::A4);
    case paper::A5:
        return QPageSize(QPageSize::A5);
    default:
        return QPageSize();
    }
}

int paperCodeOf(const QPageSize& size) {
    switch (size.id()) {
    case QPageSize::Letter:
        return paper::Letter;
    case QPageSize::A3:
        return paper::A3;
    case QPageSize::A4:
        return paper::A4;
    case QPageSize::A5:
        return paper::A5;
    default:
        return paper::Other;
    }
}

PageArea pageAreaOf(const PageSetup& setup, double marginTwips) {
    const QSizeF mm = setup.pageSize.size(QPageSize::Millimeter);
    double w = mm.width() * twipsPerMm;
    double h = mm.height() * twipsPerMm;
    // Swapped before the margins come off. A4, 210 x 297 mm, is about 11906 x 16838 twips, and
    // 16838 x 11906 in landscape. Margins wider than the page give a printable size of 0, not a
    // negative one.
    if (setup.orientation == Landscape) std::swap(w, h);
    return {w, h, std::max(0.0, w - 2 * marginTwips), std::max(0.0, h - 2 * marginTwips)};
}

QFont qFontOf(const TextStyle& style) {
    QFont font(style.fontName);
    font.setPointSize(style.fontSize);
    font.setBold(style.bold);
    // Widths are measured on one device and drawn on another: unhinted outlines keep them equal.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

// Red is in the lowest byte: 0x0000FF is pure red, 0xFF0000 pure blue.
QColor qColourOf(uint32_t oleColour) {
    return QColor(int(oleColour & 0xFF), int((oleColour >> 8) & 0xFF), int((oleColour >> 16) & 0xFF));
}

} // namespace printer
