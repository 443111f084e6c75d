#pragma once

// The points of a combined-event sub-event: each lane's result looked up in one of the 24 points tables
// of dbQN.db that the user picks by number, the points going into the lane's place box.

#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

namespace ui {
class Asking;
}

namespace resultsdesk {

constexpr int pointsLaneCount = 8;
using LaneTexts = std::array<QString, pointsLaneCount>;

// One row of a points table: its performance as a number and as the text compared with a result, and its
// points as text.
struct ScoringRow {
    double value = 0;
    QString text;
    QString points;
};

// A points table's rows as stored, best performance first.
struct ScoringTable {
    bool metres = false; // 米数: more is better; 秒数: less is better
    std::vector<ScoringRow> rows;
};

// The prompt of the input box "查表": the explanation, then one line " n name" per table.
QString scoringTablePrompt();

// The table number an answer to "查表" names: the number the answer begins with, tested against 1 to 24
// and only then rounded, halves to even (2.5 is table 2, 3.5 table 4); 0 when outside.
int scoringTableNumber(const QString& answer);

// Table n (1..24) of the points database; nothing when the file or the table cannot be opened or read.
std::optional<ScoringTable> readScoringTable(int number, const QString& scoringConnection);

// What one result gets from a table.
struct LanePoints {
    enum Outcome { Points, Outside, Unchanged } outcome = Unchanged;
    QString points; // for Points
};

// A result (blanks at both ends ignored) equal in text to a stored performance gets its points as
// stored; one between two rows gets the points of the nearer, a tie going to the better row, written with
// the leading blank of a number; one beyond the first or last row, or one that is no result, lies outside
// the table. Results are read by meet::readResult ("2:31.20" is 151.2 seconds).
LanePoints lookupPoints(const ScoringTable& table, const QString& result);

// Converts the eight results into the place boxes: a lane with an empty result keeps its box, a lane
// outside the table or whose result is no result gets an empty box and its message, in lane order, in the
// answer.
QStringList convertHeatPoints(const ScoringTable& table, const LaneTexts& results, LaneTexts& places);

// The whole conversion before a sub-event heat is added: asks for the table, converts, tells the lanes
// not found. Answers whether the heat is still to be added; a refused table number empties every place
// box first.
bool convertCombinedPoints(ui::Asking& asking, const QString& scoringConnection, const LaneTexts& results,
                           LaneTexts& places);

} // namespace resultsdesk
