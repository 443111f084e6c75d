#pragma once

// A pick list laid over a cell of a data grid. open() places the combo box over the grid's current cell
// (left edge and width of the cell's column, top of its row, the grid's own position added), shows it in
// front of its neighbours, puts the cell's text in it and gives it the focus. It remembers that cell:
// when the focus then moves to another control of the window, the box writes its text into that cell as
// if typed (its Validate, which never holds the focus) and hides itself (its LostFocus). A menu click
// leaves the focus where it is, so it neither writes nor hides an open picker.
//
// The window keeps the combo box (its items, its name) and calls open() from the grid's double-click.

#include "platform/ado/Recordset.h"

#include <QObject>
#include <QPointer>

namespace ui {

class ComboBox;
class DataGrid;

class GridPicker : public QObject {
    Q_OBJECT

public:
    // The picker lives as long as the combo box.
    GridPicker(DataGrid* grid, ComboBox* combo);

    DataGrid* grid() const { return m_grid; }
    ComboBox* combo() const { return m_combo; }

    void open();
    // Open and not yet closed by a focus change.
    bool isOpen() const;

private:
    void writeBack();
    void close();

    QPointer<DataGrid> m_grid;
    ComboBox* m_combo;
    bool m_hasTarget = false;
    ado::Bookmark m_row = 0;
    int m_col = 0;
};

} // namespace ui
