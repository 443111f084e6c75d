#pragma once

// How a report sheet prints when its writer gives no page setup of its own: on A4 with narrow margins,
// a table shrunk to the width of the page and as many pages long as it needs, with its heading rows at
// the top of every page; a certificate or a form on one page. A table prints landscape when it is too wide
// for a portrait page, a one-page printout when it is wider than tall. Sizes are reckoned as the
// spreadsheet lays the sheet out: column widths from their character units, each row as high as it was
// given or as its largest font needs, a text as wide as its characters (a Chinese character one em,
// others about half of one).
//
//   excel::fitTableToPageWidth(sheet, 1); // row 1 heads every page
//   excel::fitOnOnePage(certificate);

#include "platform/excel/PageSetup.h"

#include <QString>

#include <optional>
#include <vector>

namespace excel {

class Worksheet;

// The block that prints when nobody gave one: from A1 to the last row and column that hold a value or a
// line, widened to the column where a text that runs on into the empty cells to its right ends, so that
// no character is cut at the edge. nullopt for a sheet with nothing on it.
std::optional<CellRect> usedPrintArea(const Worksheet& sheet);

// The width, in the spreadsheet's character units, of a column that shows the text whole in a font of the
// given size in points: its longest line with the cell's padding, no wider than a column can be.
double columnWidthToShow(const QString& text, double fontPoints);

// The width and height of a block in points.
struct BlockSize {
    double width = 0;
    double height = 0;
};
BlockSize blockSize(const Worksheet& sheet, const CellRect& block);

// Gives the sheet the table's page setup for what is written on it now (call it once the sheet is
// complete): A4, narrow margins, landscape only when the table is wider than a portrait page, the used
// block shrunk to one page across and as many pages down as it needs, rows 1 to
// headingRows repeated at the top of every page (none when 0, or when they are the whole table).
void fitTableToPageWidth(Worksheet& sheet, int headingRows = 0);

// Makes every text of the block stand whole and readable in its cell (call it once the block's values,
// merges and widths are written): the cells shrink a text wider than themselves, which then stands at
// half its size at least (a name of eight characters in a standard column); a longer one (a class's full
// name) wraps instead, onto as many lines as it needs, its row made as high as they are. In a merge of
// several rows, whose lines cost no room, a text wraps as soon as it would shrink below three quarters of
// its size; the merge does not grow, its last column widens until the text takes no more lines than its
// rows hold.
void keepTextsWhole(Worksheet& sheet, const CellRect& block);

// Rows that belong together on paper, such as one form: first and last row.
struct RowBlock {
    int first = 1;
    int last = 1;
};
// Starts a new page before each block that would run over the bottom of the page it begins on, in the
// sheet's present page setup (call it after fitting the sheet): blocks are reckoned at full size, as a
// fit to the page width only ever shrinks them, and below the heading rows repeated on every page but the
// first. Where the empty rows between two blocks fill the page, the next page begins among them, so that
// none is left a page of its own; a block longer than a page runs on over the next of its own accord.
void keepBlocksOnOnePage(Worksheet& sheet, const std::vector<RowBlock>& blocks);

// Gives the sheet the page setup of one printed page: A4, narrow margins, landscape when the used block is
// wider than tall, the block shrunk onto one page and centred across it.
void fitOnOnePage(Worksheet& sheet);

// The setup the sheet is written with: its own once a writer gave it one, else that of a table without
// heading rows, fitted to what the sheet holds.
PageSetup printedPageSetup(const Worksheet& sheet);

} // namespace excel
