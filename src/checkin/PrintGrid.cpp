#include "checkin/PrintGrid.h"

namespace checkin {

PrintGrid::PrintGrid() {
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column)
            clear(row, column);
}

void PrintGrid::set(int row, int column, const QString& text) {
    const int width = keptOf(row);
    QString kept = text.left(width);
    // A character outside the BMP that the cut would halve is left out whole, never printed as half a pair.
    if (kept.size() == width && text.size() > width && kept.back().isHighSurrogate()) kept.chop(1);
    m_cells[index(row, column)] = kept.leftJustified(widthOf(row), u' ');
}

} // namespace checkin
