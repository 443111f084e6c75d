#pragma once

// The heats of the next round from the qualified rows of the round table: the first n qualified athletes
// form the first heat, the next n the second, the last heat takes what remains. The principle decides only
// the lane each athlete of a heat gets.

#include "arrangement/HeatRow.h"
#include "platform/ado/Recordset.h"
#include "rounds/RoundSummary.h"

#include <QSet>
#include <QString>

#include <array>
#include <vector>

namespace vb {
class Rng;
}

namespace rounds {

// 随机抽签, 蛇形分组法, 按顺序, or no option selected.
enum class GroupingPrinciple { None, Random, Serpentine, InOrder };

// What 确 定 reads of the grouping window, as typed.
struct GroupingRequest {
    QString heatSize;    // Combo1
    QString startNumber; // Text1
    QString round;       // Combo2
    GroupingPrinciple principle = GroupingPrinciple::None;
};

// The heat size typed: the number the trimmed text begins with, rounded halves to even; a size beyond the
// 16-bit range gives 0, which every principle refuses.
int heatSizeOf(const QString& typed);

// The message that refuses the request, in the window's order of tests, or the empty text: the attribute,
// the start number, the heat size typed, the principle chosen, then the size each principle takes (3 to 8
// for the draw and the serpentine, 2 to 8 for 按顺序).
QString groupingRefusal(const GroupingRequest& request);

// The lane of the k-th athlete of a heat, k = 1 to n (slot 0 unused).
using LaneOrder = std::array<int, 9>;
// 蛇形分组法 for n = 3 to 8: starts in the middle lanes, the last athlete of a full heat in lane n.
LaneOrder serpentineLaneOrder(int n);
// 随机抽签: one permutation of the lanes 1 to n drawn from the generator (not reseeded).
LaneOrder drawnLaneOrder(int n, vb::Rng& rng);
// 按顺序: lane k.
LaneOrder inOrderLaneOrder(int n);
// The lane order of a principle: drawn from the generator for 随机抽签, lane k for 按顺序 and for none.
LaneOrder laneOrderOf(GroupingPrinciple principle, int n, vb::Rng& rng);

// The number of the heat after `previous`: the number its text begins with plus one, in plain digits
// ("007" → "8", "A7" → "1").
QString nextHeatNumber(const QString& previous);

// The heats of one run. Athletes are the qualified rows in the round table's order; the first heat takes
// the trimmed start number, each further heat nextHeatNumber of the one before. Event, group and attribute
// are trimmed; every lane value of an athlete trimmed, a value without one left Null.
struct GroupingRun {
    int heatSize = 0;
    LaneOrder order{};
    QString startNumber;
    QString event;
    QString group;
    QString round;
};
std::vector<arrangement::HeatRow> groupIntoHeats(const std::vector<SummaryRow>& rows, const GroupingRun& run);

// The message that refuses a run one of whose heats would take a number a heat of the check-in tables
// already has (`taken`, trimmed), or the empty text. A heat number names one heat: the results desk keeps
// one row a number, so two heats of one number could not both have their results.
QString takenHeatNumberRefusal(const std::vector<arrangement::HeatRow>& heats, const QSet<QString>& taken);

// A heat of 后续进程: its row's bookmark and its trimmed number.
struct LaterHeat {
    ado::Bookmark bookmark = 0;
    QString number;
};

// The heat numbers of both check-in tables (预备进程, 后续进程: recordsets over them as stored now), trimmed;
// the rows of `leaving` (later-round heats a hand-over replaces) left out.
QSet<QString> checkinHeatNumbers(const ado::Recordset& firstRound, const ado::Recordset& laterRounds,
                                 const std::vector<LaterHeat>& leaving = {});

// A hand-over of the qualified into the next round. A group holds one set of heats of a round (one final):
// the heats 后续进程 already holds of the run's event, group and round, those of an earlier hand-over, are
// replaced after a question, all in one write, never stood beside. Their replacement is refused while
// 比赛进程 holds a row of one of them: its results would be left to a heat that is gone.
struct HandOver {
    std::vector<arrangement::HeatRow> heats;
    std::vector<LaterHeat> replaced; // in table order
    QString refusal;                 // why nothing may be written, or the empty text
};
// The hand-over of `heats` (of one event, group and round, trimmed, as groupIntoHeats makes them) over the
// tables as stored now: 预备进程, 后续进程 and 比赛进程. Refused, in this order: heats to replace of which
// 比赛进程 holds a row of the same heat number, event and group; a heat number the check-in tables hold
// outside the heats replaced (takenHeatNumberRefusal).
HandOver planHandOver(std::vector<arrangement::HeatRow> heats, const ado::Recordset& firstRound,
                      const ado::Recordset& laterRounds, const ado::Recordset& heatResults);
// The question before heats are replaced, naming them.
QString replaceQuestion(const HandOver& handOver);
// The end message: the heats added, or those replaced named.
QString handOverDoneMessage(const HandOver& handOver);
// Writes the hand-over into an immediate recordset over 后续进程 (the check-in window's) in one transaction:
// the heats replaced deleted and the new heats appended (arrangement::appendHeats), together or not at all.
// A failure raises vb::Error with the database's reason; the table and the recordset stay as they were.
void writeHandOver(ado::Recordset& laterRounds, const HandOver& handOver);

} // namespace rounds
