#pragma once

// The heats of the next round from the qualified rows of the round table: the first n qualified athletes
// form the first heat, the next n the second, the last heat takes what remains. The principle decides only
// the lane each athlete of a heat gets.

#include "arrangement/HeatRow.h"
#include "rounds/RoundSummary.h"

#include <QSet>
#include <QString>

#include <array>
#include <vector>

namespace ado {
class Recordset;
}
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
// The heat numbers of both check-in tables (预备进程, 后续进程: recordsets over them as stored now), trimmed.
QSet<QString> checkinHeatNumbers(const ado::Recordset& firstRound, const ado::Recordset& laterRounds);

} // namespace rounds
