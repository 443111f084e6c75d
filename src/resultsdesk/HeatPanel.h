#pragma once

// The heat panel under the results grid (栏目组): one heat's boxes, held apart from the table. Nothing
// ties them to a row; they are loaded from the current row of 比赛进程 and written into a row by the
// table's positions, where the results come before the units (never the order of 预备进程).

#include <QString>

#include <array>

namespace ado {
class Recordset;
}

namespace resultsdesk {

struct HeatPanel {
    using Lanes = std::array<QString, 8>; // lane L at index L - 1

    QString heatNumber{}; // TexXz
    QString event{};      // TexXiang
    QString group{};      // TexZu
    QString round{};      // the text of CmbProp
    Lanes name{};         // TexName
    Lanes unit{};         // TexUnit
    Lanes code{};         // TexNumb
    Lanes result{};       // TexScode
    Lanes place{};        // TexSort: the place, or a sub-event heat's combined-event points

    bool operator==(const HeatPanel&) const = default;
};

// 预览: every box from the recordset's current row, as stored, a Null giving an empty box.
HeatPanel panelFromRow(const ado::Recordset& heats);

// 抄统计表: the lanes, the event and the group of the current row; the heat number and the round stay
// what the panel held.
void copyRowIntoPanel(const ado::Recordset& heats, HeatPanel& panel);

// 清  除: every box emptied but the round, which the next heat typed in keeps.
void clearPanel(HeatPanel& panel);

// An empty table has no stored result to keep: its empty result boxes get "0", shown and written.
void zeroEmptyResults(HeatPanel& panel);

// Whether two headings name one heat: heat number, event, group and round, each trimmed, all equal.
bool sameHeat(const HeatPanel& a, const HeatPanel& b);

// The message that refuses the first result box holding no result (meet::readResult), naming the heat,
// the lane and the text; "" when every box is empty or a result.
QString invalidPanelResult(const HeatPanel& panel);

// The first place box that holds what is no place (meet::isPlaceText: "2.5", "二"), as the message that
// refuses the heat, naming the heat, the lane and the text; "" when every box holds a place or none. The
// boxes of a combined event's sub-entry hold points and are not judged.
QString invalidPanelPlace(const HeatPanel& panel);

// What an empty result box does to a stored row: over a row of the same heat it keeps the stored result
// (the box was not filled in again); a row that held another heat keeps nothing of it.
enum class EmptyResultBox { KeepsStored, Empties };

// Writes the panel into the recordset's current row (new or existing), every value without its blanks at
// both ends, a result also without control characters (meet::storedResultText); the caller stores it. A
// result box empty once so cleaned keeps or empties the stored result as `emptyBox` says. A place box holding
// exactly the empty text writes "0" (one holding only blanks writes the empty text); a place is written in
// its one stored form (meet::placeText: " 02" is "2"), a sub-entry's points as typed.
void writePanelToRow(const HeatPanel& panel, ado::Recordset& heats,
                     EmptyResultBox emptyBox = EmptyResultBox::KeepsStored);

// Whether the panel holds results the table does not: a result box that is not empty after trimming, while
// the table has no row of the panel's heat (number, event, group and round) holding that result in that
// lane. Such results are lost when the program ends.
bool holdsUnaddedResults(const ado::Recordset& heats, const HeatPanel& panel);

} // namespace resultsdesk
