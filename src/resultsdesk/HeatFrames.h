#pragma once

// The text frames of the results desk: the result frame of one heat that the venue workstation answers
// with, read back into the heat panel, and the frame of the standing records sent to the venue.

#include <QString>

#include <array>
#include <optional>

namespace meet {
struct MeetLists;
}

namespace ado {
class Recordset;
}

namespace resultsdesk {

constexpr int frameLaneCount = 8;

// One heat as a result frame carries it, every element as received (nothing trimmed).
struct ReceivedHeat {
    QString heatNumber;
    QString event;
    QString group;
    QString round;
    std::array<QString, frameLaneCount> codes;
    // A lane's result when the frame carries one; a lane without one keeps the result box as it was.
    std::array<std::optional<QString>, frameLaneCount> results;
};

// What a selection of the receive box gives: the heat, or the message that refuses the selection.
struct FrameReading {
    QString refusal; // "" when the heat was read
    ReceivedHeat heat;
};

// Reads a result frame: "Z", elements each followed by ",", "E". The marks are checked first (one "Z" at
// the start, one "E" at the end, case-sensitive); a frame that holds more data than one heat (heading,
// eight codes, eight results), one that does not reach the eighth code and one carrying a result that is
// no result (meet::readResult) are refused whole, naming the count or the heat, lane and text, so no box
// is filled from a shifted or half frame. A frame may end its results early; a check-in frame reads as a
// heat without results.
FrameReading readResultFrame(const QString& selection);

// The code to look a lane's athlete up by: a special heat ("SP" in its number) trims the code, any other
// heat uses it exactly as received.
QString lookupCode(const ReceivedHeat& heat, int lane);

struct HeatPanel;

// Fills the heat panel from a received heat: heading, codes, each lane's name and unit looked up among the
// entries by its code, the results the frame carries and the places in the order of the heat's event
// (meet::resultOrder, heatPlaces: a lane without a result takes none).
// A lane without a result in the frame keeps its box while the panel held the same heat (number, event,
// group and round); when it held another heat, the result and place boxes are emptied first. The lookups
// move the entries' current row, as the window's do.
void fillPanelFromFrame(const meet::MeetLists& lists, const ReceivedHeat& heat, ado::Recordset& athletes,
                        HeatPanel& panel);

// "LS", then for every row and every column in table order "," (";" before the row's last column) and the
// value trimmed (Null gives nothing), then "E". Walks the records from the first row to the end, so
// calling it again gives the same frame; a row or value that cannot be read raises, and no frame is made.
QString RecordsMessage(ado::Recordset& records);

} // namespace resultsdesk
