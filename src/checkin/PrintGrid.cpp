#include "checkin/PrintGrid.h"

namespace checkin {

PrintGrid::PrintGrid() {
    m_cells.fill(QString(cellWidth, u' '));
}

void PrintGrid::set(int row, int column, const QString& text) {
    QString kept = text.left(cellWidth);
    // A character outside the BMP that the cut would halve is left out whole, never printed as half a pair.
    if (kept.size() == cellWidth && text.size() > cellWidth && kept.back().isHighSurrogate()) kept.chop(1);
    m_cells[index(row, column)] = kept.leftJustified(cellWidth, u' ');
}

} // namespace checkin
