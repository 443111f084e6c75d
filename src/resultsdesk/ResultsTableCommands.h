#pragma once

// The main window's commands on the results table and its grid: the name and code conversions of the
// table's selected row and of the heat panel, the grid's pop-up conversion of a special heat's code, and
// the table's own buttons. The main window owns the controls and calls these from its handlers.

#include "resultsdesk/LaneConversions.h"
#include "resultsdesk/ResultsDeskPanel.h"

#include <QString>

class QPushButton;

namespace resultsdesk {

// 转换 on the row selected in the grid (exactly one), after the question under "Edit records".
void convertSelectedHeat(ui::DataGrid& grid, ado::Recordset& heats, LaneKey by);
// 转换 on the heat panel's eight lanes, in the panel's group.
void convertPanelLanes(ui::DataGrid& grid, const PanelBoxes& boxes, LaneKey by);

// The name a double-click on a name cell of a special heat (heat number with "SP") offers: the trimmed
// name of the first entry, pending ones included, whose code is the cell's trimmed text. Empty when the
// click offers nothing; the entries recordset is left on the entry found (or past its end).
QString offeredName(ui::DataGrid& grid, const ado::Recordset& heats);
// The name an item captioned "转换为:" + name writes: the caption after its first colon.
QString nameOfOffer(const QString& caption);

} // namespace resultsdesk
