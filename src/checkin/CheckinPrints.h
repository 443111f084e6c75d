#pragma once

// The check-in prints: the selected heats as heat boxes, six to a landscape page (two columns of three,
// the left column first) for the first round, five to a portrait page (one column) for later rounds.

#include "checkin/PrintGrid.h"
#include "db/HeatLanes.h"
#include "platform/ado/Recordset.h"
#include "platform/vb/Variant.h"

#include <QList>
#include <QStringList>

#include <vector>

namespace meet {
struct MeetLists;
}

namespace checkin {

// The picked rows of a heat table sorted for the check-in print: the lane heats it prints, in pick order,
// and the trimmed numbers of the special heats it leaves to their own print (their 24 athletes fit no
// lane box). A pick whose row has left the table's view is counted as gone.
struct PrintablePick {
    QList<ado::Bookmark> laneHeats;
    QStringList specialHeats;
    int gone = 0;
};
PrintablePick printablePick(const ado::Recordset& heats, const QList<ado::Bookmark>& picked);

// What the user is told after a check-in print that left heats out: the special heats by number with the
// way they print, the rows that have gone, then `failure` (what the printer failed at), each when there is
// one; "" when every picked heat was printed.
QString leftOutMessage(const PrintablePick& pick, const QString& failure);

// The values of the recordset's current row, by position, as the print grids read a heat.
std::vector<vb::Variant> currentRowValues(const ado::Recordset& heats);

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
// codes; with results, each result as a person reads it (meet::resultDisplayText by the heat's event: 12.5
// as 12.50, 142.9 in a race as 2:22.90; a zero as 0; one that is no result blank) and each trimmed place.
// Cells of empty columns are blank, never a previous heat's. An event is timed by the lists' capacities.
PrintGrid printGridOf(const std::vector<vb::Variant>& heat, bool withResults, const meet::MeetLists& lists);

// Where a heat table keeps its lanes' blocks (db/TableHeatRows.h, db/TableHeats.h).
struct LaneColumns {
    db::lanes::LaneBlock name, unit, code, result, place;
};
// Whether a result of zero and a place "0" print as they are (the check-in prints) or blank (the results
// desk's, where they stand for a missing result).
enum class Zeros { Shown, Blank };
// The same cells from a row of a heat table whose lanes stand where `lanes` says.
PrintGrid printGridOf(const std::vector<vb::Variant>& heat, bool withResults, const meet::MeetLists& lists,
                      const LaneColumns& lanes, Zeros zeros);

} // namespace checkin
