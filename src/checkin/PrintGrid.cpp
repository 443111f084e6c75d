#include "checkin/PrintGrid.h"

namespace checkin {

PrintGrid::PrintGrid() {
    m_cells.fill(QString(cellWidth, u' '));
}

void PrintGrid::set(int row, int column, const QString& text) {
    m_cells[index(row, column)] = text.left(cellWidth).leftJustified(cellWidth, u' ');
}

} // namespace checkin
