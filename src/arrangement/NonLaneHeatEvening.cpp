/*
 * Evens out special heats one run of equal keys at a time. evenOutSpecialHeats collects the row
 * positions and athletes of a run until the key changes, then evenOut takes the new sizes from
 * evenedSpecialHeatSizes and writes the athletes back in unchanged order.
 */
#include "arrangement/NonLaneHeatEvening.h"

namespace arrangement {

std::vector<int> evenedSpecialHeatSizes(int t, int h) {
    if (h < 1) return {};
    const int share = t / h;
    std::vector<int> sizes(static_cast<size_t>(h), share);
    // 71 athletes over 3 heats: share 23 and last 25, one above the 24 slots, so the heat before
    // takes it: 23, 24, 24.
    int last = t - share * (h - 1);
    // The remainder t Mod h is below h, so the excess always finds enough heats before the last, and
    // those hold at most 23 (a share of 24 leaves no remainder).
    const int excess = std::max(last - maxSpecialHeat, 0);
    last -= excess;
    for (int k = 0; k < excess; ++k)
        ++sizes[static_cast<size_t>(h - 2 - k)];
    sizes.back() = last;
    return sizes;
}

namespace {

void evenOut(std::vector<HeatRow>& heats, const std::vector<size_t>& rows, const std::vector<Cell>& athletes,
             int capacity) {
    if (rows.size() < 2) return;
    const std::vector<int> sizes =
        evenedSpecialHeatSizes(static_cast<int>(athletes.size()), static_cast<int>(rows.size()));
    // The sizes add up to the number of athletes, so next ends just past the last one. The
    // athletes are copies, so overwriting the slots loses nobody.
    size_t next = 0;
    for (size_t j = 0; j < rows.size(); ++j) {
        HeatRow& h = heats[rows[j]];
        const int size = sizes[j];
        for (int s = 1; s <= size; ++s)
            h.slot(s) = athletes[next++];
        for (int s = size + 1; s <= capacity; ++s)
            h.slot(s) = QString();
    }
}

} // namespace

void evenOutSpecialHeats(std::vector<HeatRow>& heats, const CapacityTable& capacities) {
    bool gathering = false;
    HeatRow::Key key;
    int capacity = 0;
    std::vector<size_t> rows;
    std::vector<Cell> athletes;
    for (size_t i = 0; i < heats.size(); ++i) {
        const int c = capacities.capacityOfEventCode(heats[i].event);
        if (modeOf(c) != HeatMode::Special) continue;
        const HeatRow::Key rowKey = heats[i].key();
        if (!gathering || !(rowKey == key)) {
            if (gathering) evenOut(heats, rows, athletes, capacity);
            gathering = true;
            key = rowKey;
            capacity = c;
            rows.clear();
            athletes.clear();
        }
        rows.push_back(i);
        for (int s = 1; s <= c; ++s)
            if (heats[i].slot(s)) athletes.push_back(heats[i].slot(s));
    }
    // No key change follows the last run, so it is evened out here.
    if (gathering) evenOut(heats, rows, athletes, capacity);
}

} // namespace arrangement
