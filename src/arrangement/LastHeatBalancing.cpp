#include "arrangement/LastHeatBalancing.h"

#include "platform/vb/Runtime.h"

#include <algorithm>
#include <array>
#include <utility>

namespace arrangement {

namespace {

// A lane of the last heat as the rules carry it: its own values, a Null cell as the empty text.
Lane gathered(const Lane& l) {
    return {textOf(l.name), textOf(l.unit), textOf(l.code)};
}

// A lane taken from a heat before: trimmed, a Null cell as the empty text.
Lane carried(const Lane& l) {
    return {vb::trim(textOf(l.name)), vb::trim(textOf(l.unit)), vb::trim(textOf(l.code))};
}

// Takes a lane's athlete out of a heat before, as carried, leaving the lane empty.
Lane takeFrom(HeatRow& before, int lane) {
    const Lane taken = carried(before.lane(lane));
    before.clearLane(lane);
    return taken;
}

// The athletes of a heat before's first and outer lanes, taken out of it; empty lanes when there is none.
std::pair<Lane, Lane> takeEnds(HeatRow* before, int outerLane) {
    if (!before) return {};
    Lane first = takeFrom(*before, 1);
    return {first, takeFrom(*before, outerLane)};
}

// The last event-group's rule carries a heat before's lane with a Null name as an empty name, but its unit
// and code without a value.
Lane carriedToLastGroup(const Lane& l) {
    const auto trimmedOrNull = [](const Cell& c) -> Cell {
        if (!c) return std::nullopt;
        return vb::trim(*c);
    };
    return {vb::trim(textOf(l.name)), trimmedOrNull(l.unit), trimmedOrNull(l.code)};
}

using Buffer = std::array<Lane, maxLanes + 1>; // slots 1..8

Buffer gather(const HeatRow& h) {
    Buffer b;
    for (int lane = 1; lane <= maxLanes; ++lane)
        b[static_cast<size_t>(lane)] = gathered(h.lane(lane));
    return b;
}

const Lane& at(const Buffer& b, int lane) {
    return b[static_cast<size_t>(lane)];
}

int emptyLanes(const HeatRow& h, int capacity) {
    int e = 0;
    for (int lane = 1; lane <= capacity; ++lane)
        if (!h.name(lane)) ++e;
    return e;
}

// Seven and eight lanes: the rules use eight lanes whatever the capacity.
void balanceSevenOrEight(HeatRow& last, HeatRow* before, int e) {
    if (e == 2 || e == 3) {
        const Buffer b = gather(last);
        last.clearLane(1);
        for (int lane = 2; lane <= 9 - e; ++lane)
            last.setLane(lane, at(b, lane - 1));
        for (int lane = 10 - e; lane <= maxLanes; ++lane)
            last.clearLane(lane);
        return;
    }
    struct Row {
        int slots; // buffer slots 1..slots placed from lane `from` on
        int from;
        int cleared;      // lanes 1..cleared emptied
        int firstToLane;  // where the heat before's lane-1 athlete goes
        int eighthToLane; // where its lane-8 athlete goes
    };
    static constexpr std::array<Row, 4> rows{{
        {4, 3, 2, 2, 7}, // e = 4
        {3, 3, 2, 2, 6}, // e = 5
        {2, 4, 2, 3, 6}, // e = 6
        {1, 4, 1, 3, 5}, // e = 7
    }};
    if (e < 4 || e > 7) return;
    const Row& r = rows[static_cast<size_t>(e - 4)];
    const auto [first, eighth] = takeEnds(before, maxLanes);
    const Buffer b = gather(last);
    for (int k = 1; k <= r.slots; ++k)
        last.setLane(r.from + k - 1, at(b, k));
    for (int lane = 1; lane <= r.cleared; ++lane)
        last.clearLane(lane);
    if (before) {
        last.setLane(r.firstToLane, first);
        last.setLane(r.eighthToLane, eighth);
    }
}

// Four to six lanes.
void balanceFourToSix(HeatRow& last, HeatRow* before, HeatRow* twoBefore, int c, int e) {
    if ((c == 6 || c == 5) && (e == 2 || e == 3)) {
        const int n = c - e;
        const Buffer b = gather(last);
        last.clearLane(1);
        for (int k = 1; k <= n; ++k)
            last.setLane(k + 1, at(b, k));
        for (int lane = n + 2; lane <= c; ++lane)
            last.clearLane(lane);
        return;
    }
    if ((c == 6 && (e == 4 || e == 5)) || (c == 5 && e == 4)) {
        const auto [first, outer] = takeEnds(before, c);
        const Buffer b = gather(last);
        if (e == 5) {
            last.setLane(3, at(b, 1));
            last.clearLane(1);
            if (before) {
                last.setLane(2, first);
                last.setLane(4, outer);
            }
            return;
        }
        last.setLane(3, at(b, 1));
        last.setLane(4, at(b, 2));
        last.clearLane(1);
        last.clearLane(2);
        if (before) {
            last.setLane(2, first);
            last.setLane(hasText(last.name(4)) ? 5 : 4, outer);
        }
        return;
    }
    if (c == 4 && e == 2) {
        if (before) last.setLane(3, takeFrom(*before, 4));
        return;
    }
    if (c == 4 && e == 3) {
        if (before) last.setLane(2, takeFrom(*before, 4));
        if (twoBefore) last.setLane(3, takeFrom(*twoBefore, 4));
    }
}

// Every event-group the walk leaves behind: heats first..last of one key.
void balanceWalked(std::vector<HeatRow>& heats, size_t first, size_t last, int c) {
    HeatRow& h = heats[last];
    if (c < 4 || c > maxLanes) return;
    const int e = emptyLanes(h, c);
    if (e < 2) return;
    HeatRow* before = last > first ? &heats[last - 1] : nullptr;
    HeatRow* twoBefore = last >= first + 2 ? &heats[last - 2] : nullptr;
    if (c >= 7)
        balanceSevenOrEight(h, before, e);
    else
        balanceFourToSix(h, before, twoBefore, c, e);
}

// The table's last event-group.
void balanceLastGroup(std::vector<HeatRow>& heats, size_t first, size_t last, int capacity) {
    HeatRow& h = heats[last];
    if (capacity < 4 || capacity > maxLanes) return;
    const int c = capacity / 2;
    HeatRow* before = last > first ? &heats[last - 1] : nullptr;
    const bool firstPresent = before && hasText(before->name(1));
    int n = 0;
    while (n < capacity && h.name(n + 1))
        ++n;
    const Buffer b = gather(h);
    if (n == 1) {
        h.setLane(c, at(b, 1));
        h.clearLane(1);
        if (firstPresent) {
            h.setLane(c - 1, carriedToLastGroup(before->lane(1)));
            h.setLane(c + 1, carriedToLastGroup(before->lane(maxLanes)));
            before->clearLane(1);
            before->clearLane(maxLanes);
        }
        return;
    }
    if (n == 2) {
        h.clearLane(1);
        h.clearLane(2);
        h.setLane(c - 1, at(b, 1));
        h.setLane(c, at(b, 2));
        if (firstPresent) {
            h.setLane(c + 1, carriedToLastGroup(before->lane(maxLanes)));
            before->clearLane(maxLanes);
        }
        return;
    }
    if ((n == 3 || n == 4) && capacity >= 6) {
        h.clearLane(1);
        h.clearLane(2);
        for (int k = 1; k <= n; ++k)
            h.setLane(k + 2, at(b, k));
    }
}

} // namespace

bool balanceable(const HeatRow& heat) {
    bool seenEmpty = false;
    for (int lane = 1; lane <= maxLanes; ++lane) {
        const bool named = hasText(heat.name(lane));
        if (!named && (hasText(heat.unit(lane)) || hasText(heat.code(lane)))) return false;
        if (!heat.name(lane))
            seenEmpty = true;
        else if (seenEmpty)
            return false;
    }
    return true;
}

void balanceLastHeats(std::vector<HeatRow>& heats, const CapacityTable& capacities) {
    if (heats.empty()) return;
    std::vector<HeatRow::Key> keys;
    keys.reserve(heats.size());
    for (const HeatRow& h : heats)
        keys.push_back(h.key());
    size_t first = 0;
    for (size_t i = 1; i <= heats.size(); ++i) {
        if (i < heats.size() && keys[i] == keys[first]) continue;
        const size_t last = i - 1;
        const int c = capacities.capacityOfEventCode(heats[last].event);
        const bool sound = std::all_of(heats.begin() + static_cast<std::ptrdiff_t>(first),
                                       heats.begin() + static_cast<std::ptrdiff_t>(last) + 1, balanceable);
        if (sound && i < heats.size())
            balanceWalked(heats, first, last, c);
        else if (sound)
            balanceLastGroup(heats, first, last, c);
        first = i;
    }
}

} // namespace arrangement
