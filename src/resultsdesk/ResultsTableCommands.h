#pragma once

// The main window's commands on the results table and its grid: the name and code conversions of the
// table's selected row and of the heat panel, the grid's pop-up conversion of a special heat's code, and
// the table's own buttons. The main window owns the controls and calls these from its handlers.

#include "platform/ado/Recordset.h"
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
// 删除: the one selected row, after the question under "Edit records".
void deleteSelectedHeat(ui::DataGrid& grid, ado::Recordset& heats);
// 排序: by heat number (Yes), by round (No) or by event (Cancel, the close box too); the rows are read again
// in that order. Nothing happens to an empty table.
void sortHeats(ado::Recordset& heats);
// 收缩 narrows the grid's columns as they are now and turns the button into 放大; 放大 rebinds the grid at
// its default widths and turns it back.
void narrowOrRestore(QPushButton& button, ui::DataGrid& grid);
// 造成绩名次: random results and places for the named lanes of the current row, after asking for the best
// and the lowest result. A heat that holds results already is named first, with the question whether its
// results may be replaced by made-up ones; No leaves it as it was.
void demonstrationResults(ado::Recordset& heats);

// A text typed into a result column (成绩1 to 成绩8) of the current row that is no result
// (meet::readResult), or that holds a control character (a line break or tab pasted with it, which the
// grid would store as typed), is refused with a message naming the heat, lane and text; "" lets it
// through, as every other column's typing.
QString typedResultRefusal(const ado::Recordset& heats, int column, const QString& typed);

// A text typed into a place column (名次1 to 名次8) of the current row that is no place (meet::isPlaceText:
// "2.5") is refused with a message naming the heat, lane and text; so is no place (blank, "0") beside the
// lane's result while another lane of the row holds a place (unplacedLanes). A combined event's sub-entry
// keeps its points there and is not judged; "" lets it through.
QString typedPlaceRefusal(const ado::Recordset& heats, int column, const QString& typed);

// 打印: the selected heats (their bookmarks in the grid) in the order picked, or every heat of the table when
// none is selected, as heat boxes five to a portrait page in one document, after the questions and the note
// input. A box that fails is left out; a document that cannot be produced at all is reported.
void printHeats(const QList<ado::Bookmark>& selected, ado::Recordset& heats);

// The name an item captioned "转换为:" + name writes: the caption after its first colon.
QString nameOfOffer(const QString& caption);

} // namespace resultsdesk
