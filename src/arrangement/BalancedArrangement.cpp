#include "arrangement/BalancedArrangement.h"

#include "arrangement/EventGroups.h"
#include "arrangement/HeatNumber.h"
#include "meet/EventCode.h"
#include "meet/LaneFit.h"
#include "platform/vb/Runtime.h"

#include <QHash>

using namespace Qt::StringLiterals;

namespace arrangement {

std::vector<int> balancedHeatSizes(int n, int c) {
    if (n <= 0 || c <= 0) return {};
    if (n % c == 0) return std::vector<int>(static_cast<size_t>(n / c), c);
    const int heats = n / c + 1;
    const int base = n / heats;
    std::vector<int> sizes(static_cast<size_t>(heats), base);
    for (int j = 0; j < n % heats; ++j)
        ++sizes[static_cast<size_t>(j)];
    return sizes;
}

int balancedLane(int k, int s, int c) {
    return k + (c - s) / 2;
}

namespace {

HeatRow newHeat(const QString& number, const HeatRow::Key& key) {
    HeatRow h;
    h.heatNumber = number;
    h.event = key.event;
    h.group = key.group;
    h.round = firstRound;
    return h;
}

} // namespace

QStringList completeLanes(std::vector<HeatRow>& heats, const std::vector<EntryRow>& entries) {
    const auto blank = [](const Cell& c) { return vb::trim(textOf(c)).isEmpty(); };
    // The named lanes, heat by heat, found among the entries at once.
    std::vector<meet::HeatLane> lanes;
    std::vector<std::pair<HeatRow*, int>> at;
    for (HeatRow& h : heats) {
        if (h.isSpecial()) continue;
        for (int lane = 1; lane <= maxLanes; ++lane) {
            if (blank(h.name(lane))) continue;
            lanes.push_back({h.event, h.group, h.round, textOf(h.heatNumber), lane, h.name(lane),
                             h.code(lane), h.unit(lane)});
            at.push_back({&h, lane});
        }
    }
    const meet::LaneOwnership owned = meet::laneOwnership(entries, lanes);
    for (size_t i = 0; i < lanes.size(); ++i) {
        // A lane of nobody's name, or of more than one entry, keeps its cells as they are.
        if (owned.owners[i] < 0) continue;
        const EntryRow& e = entries[size_t(owned.owners[i])];
        auto& [h, lane] = at[i];
        if (blank(h->code(lane))) h->code(lane) = meet::trimmedText(e.id);
        if (blank(h->unit(lane))) h->unit(lane) = meet::trimmedText(e.unit);
    }
    for (HeatRow& h : heats) {
        if (h.isSpecial()) continue;
        for (int lane = 1; lane <= maxLanes; ++lane) {
            if (!blank(h.name(lane))) continue;
            h.code(lane) = QString();
            h.unit(lane) = QString();
        }
    }
    return owned.lines;
}

QString unclearLanesMessage(const QStringList& lines) {
    return u"编排已完成。"_s + meet::sharedLanesHeading() + u"未能补上编码和单位：\n"_s + lines.join(u'\n') +
           u"\n同名的运动员请在报名表中另取别名加以区分（可在姓名后加A、B、C等字符），重新自动编号后再编排。"_s;
}

ArrangementRun BalancedArrangement(const std::vector<EntryRow>& entries, const CapacityTable& capacities) {
    ArrangementRun run;
    const std::vector<int> order = sortedByEventAndGroup(entries);
    for (int i : order)
        if (!entries[static_cast<size_t>(i)].event) ++run.entriesWithoutEvent;

    int counter = 0;
    for (const EventGroup& g : collectEventGroups(entries, order)) {
        const int c = capacities.capacityOfEventCode(g.key.event);
        const HeatMode mode = modeOf(c);
        if (mode == HeatMode::None) continue;
        const bool sub = meet::isSubEntry(g.key.event);
        size_t next = 0;
        for (int s : balancedHeatSizes(static_cast<int>(g.entries.size()), c)) {
            HeatRow h = newHeat(HeatNumber::balanced(++counter, sub, mode == HeatMode::Special), g.key);
            for (int k = 1; k <= s; ++k) {
                const EntryRow& e = entries[static_cast<size_t>(g.entries[next++])];
                if (mode == HeatMode::Lane)
                    h.setLane(balancedLane(k, s, c), laneOf(e));
                else
                    h.slot(k) = trimmed(e.id);
            }
            run.heats.push_back(std::move(h));
        }
    }

    run.unclearLanes = completeLanes(run.heats, entries);
    return run;
}

} // namespace arrangement
