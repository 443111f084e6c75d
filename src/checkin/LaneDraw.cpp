/*
 * Shuffles athletes among the occupied lanes within each event group. drawLanes sorts and reads
 * the table, has forEachLaneEventGroup cut it into runs, lets LaneDraw rearrange each run in
 * memory, and stores the result only after the last run is done. The heats change in place,
 * through pointers into the list that is returned.
 */
#include "checkin/LaneDraw.h"

#include "platform/vb/Runtime.h"

#include <utility>

using namespace Qt::StringLiterals;

namespace checkin {

namespace {

using arrangement::HeatRow;

constexpr int drawRounds = 100;

bool takesLanes(const HeatRow& h) {
    if (!h.heatNumber || h.isSpecial()) return false;
    // A row with neither event nor group belongs to no event group; it is passed over like a special heat.
    const HeatRow::Key k = h.key();
    return !k.event.isEmpty() || !k.group.isEmpty();
}

void loadLanes(HeatRow& h) {
    for (int s = 1; s <= db::heatrow::slotCount; ++s)
        h.slot(s) = vb::trim(arrangement::textOf(h.slot(s)));
}

} // namespace

std::vector<TableHeat> forEachLaneEventGroup(const std::vector<TableHeat>& rows,
                                             const std::function<void(LaneHeats&)>& work) {
    std::vector<TableHeat> out;
    size_t open = 0; // where the open run starts in `out`
    std::optional<HeatRow::Key> openKey;
    const auto close = [&] {
        if (!openKey) return;
        // The pointers are taken only once the run is complete, because a later push_back may move
        // the elements; `work` must not keep them.
        LaneHeats group;
        for (size_t i = open; i < out.size(); ++i)
            group.push_back(&out[i].heat);
        work(group);
    };
    for (const TableHeat& t : rows) {
        // Rows A, special, A, B give the runs {A, A} and {B}.
        if (!takesLanes(t.heat)) continue;
        const HeatRow::Key k = t.heat.key();
        if (openKey != k) {
            close();
            openKey = k;
            open = out.size();
        }
        out.push_back(t);
        loadLanes(out.back().heat);
    }
    // No key change follows the last run, so it is closed here.
    close();
    return out;
}

void exchangeLanes(HeatRow& a, int laneA, HeatRow& b, int laneB) {
    const arrangement::Lane leaving = a.lane(laneA);
    a.setLane(laneA, b.lane(laneB));
    b.setLane(laneB, leaving);
}

void LaneDraw(LaneHeats& group, vb::Rng& rng) {
    const int n = static_cast<int>(group.size());
    const auto occupied = [&](int h, int l) {
        return arrangement::hasText(group[static_cast<size_t>(h - 1)]->name(l));
    };
    for (int round = 0; round < drawRounds; ++round) {
        rng.randomize();
        const int h1 = rng.pick1(n);
        const int l1 = rng.pick1(db::heatrow::laneCount);
        // Drawing an empty lane still uses up the round.
        if (!occupied(h1, l1)) continue;
        const int h2 = rng.pick1(n);
        const int l2 = rng.pick1(db::heatrow::laneCount);
        if (!occupied(h2, l2)) continue;
        exchangeLanes(*group[static_cast<size_t>(h1 - 1)], l1, *group[static_cast<size_t>(h2 - 1)], l2);
    }
}

void drawLanes(ado::Recordset& heats, vb::Rng& rng) {
    // Runs are consecutive rows, so without this sort a group's scattered heats would be drawn
    // separately.
    heats.setSort(u"项目码,组码"_s);
    const std::vector<TableHeat> drawn =
        forEachLaneEventGroup(readHeatTable(heats), [&](LaneHeats& group) { LaneDraw(group, rng); });
    writeLaneCells(heats, drawn);
}

} // namespace checkin
