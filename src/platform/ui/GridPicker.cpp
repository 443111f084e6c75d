/*
 * Lays a combo box over a grid's current cell and carries text both ways. open() fills the box and
 * records the cell as target, writeBack() returns the text to it, and close() forgets the target
 * and hides the box. Because close() clears the target, Validate has to arrive before LostFocus
 * for the text to be written.
 */
#include "platform/ui/GridPicker.h"

#include "platform/ui/ComboBox.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Geometry.h"

namespace ui {

GridPicker::GridPicker(DataGrid* grid, ComboBox* combo) : QObject(combo), m_grid(grid), m_combo(combo) {
    connect(combo, &ComboBox::validate, this, [this](bool&) { writeBack(); });
    connect(combo, &ComboBox::lostFocus, this, &GridPicker::close);
}

void GridPicker::open() {
    if (!m_grid) return;
    const int row = m_grid->row();
    const int col = m_grid->col();
    const ado::Recordset* rs = m_grid->recordset();
    const bool hasRows = rs && rs->isOpen() && rs->recordCount() > 0;
    const QRect cell(m_grid->columnLeftPx(col), m_grid->rowTopPx(row), m_grid->columnWidthPx(col),
                     m_combo->height());
    layOver(m_combo, m_grid, cell);
    // Without a target the box still appears, but writeBack() then does nothing.
    m_hasTarget = hasRows && row >= 0;
    if (m_hasTarget) {
        m_row = rs->viewBookmark(row);
        m_col = col;
        m_combo->setText(m_grid->text());
    }
    m_combo->setFocus(Qt::OtherFocusReason);
}

bool GridPicker::isOpen() const {
    return m_combo->isVisible();
}

void GridPicker::writeBack() {
    if (!m_hasTarget || !m_grid) return;
    const ado::Recordset* rs = m_grid->recordset();
    // The recordset may have been closed or emptied since open().
    if (!rs || !rs->isOpen() || rs->recordCount() == 0) return;
    m_grid->writeCell(m_row, m_col, m_combo->text());
}

void GridPicker::close() {
    m_hasTarget = false;
    m_combo->hide();
}

} // namespace ui
