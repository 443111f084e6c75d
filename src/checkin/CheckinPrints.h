#pragma once

// The check-in prints: the selected heats as heat boxes, six to a landscape page (two columns of three,
// the left column first) for the first round, five to a portrait page (one column) for later rounds.

#include "checkin/PrintGrid.h"
#include "platform/vb/Variant.h"

#include <vector>

namespace checkin {

// Where one box goes, in the printer's units, and whether a new page starts before it.
struct BoxPlacement {
    float left = 0;
    float top = 0;
    float width = 0;
    float height = 0;
    bool newPage = false;
    friend bool operator==(const BoxPlacement&, const BoxPlacement&) = default;
};

// The boxes of `count` heats on pages whose drawing area is pageWidth by pageHeight (read after the
// orientation is set): the first round's six to a landscape page, the later rounds' five to a portrait
// page. The sizes are kept in single precision, as the printer positions are.
std::vector<BoxPlacement> firstRoundBoxes(int count, float pageWidth, float pageHeight);
std::vector<BoxPlacement> laterRoundBoxes(int count, float pageWidth, float pageHeight);

// The cells of one heat row (its 44 values by position): the trimmed heat columns, names, units and
// codes; with results, each result in its shortest form (12.50 as 12.5; one that is no number blank) and
// each trimmed place. Cells of empty columns are blank, never a previous heat's.
PrintGrid printGridOf(const std::vector<vb::Variant>& heat, bool withResults);

} // namespace checkin
