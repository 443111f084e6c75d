#pragma once

// How a worksheet prints: the part of the spreadsheet's page setup the reports give a sheet.

#include "platform/excel/Format.h"

#include <optional>
#include <vector>

namespace excel {

// Page margins in inches.
struct PageMargins {
    double left = 0.7;
    double right = 0.7;
    double top = 0.75;
    double bottom = 0.75;
    friend bool operator==(const PageMargins&, const PageMargins&) = default;
};

struct PageSetup {
    // xlPortrait or xlLandscape; 0 when none was given (the spreadsheet prints portrait).
    int orientation = 0;
    // xlPaperA4 and the other paper codes of the file format; 0 when none was given (the printer's own).
    int paperSize = 0;
    // Zoom off: the printed block is shrunk to fitToPagesWide pages across and fitToPagesTall pages down;
    // 0 on one side (not both) takes as many pages that way as the block needs.
    bool fitToPages = false;
    int fitToPagesWide = 1;
    int fitToPagesTall = 1;
    std::optional<PageMargins> margins;
    // PrintTitleRows: the rows repeated at the top of every printed page; both 0 when none.
    int titleFirstRow = 0;
    int titleLastRow = 0;
    // The block that prints; the cells in use when none was given.
    std::optional<CellRect> printArea;
    bool centerHorizontally = false;
    // The rows that begin a new printed page, in ascending order (each above 1).
    std::vector<int> rowBreaks;

    friend bool operator==(const PageSetup&, const PageSetup&) = default;
};

} // namespace excel
