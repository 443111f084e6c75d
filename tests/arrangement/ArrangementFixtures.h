#pragma once

// Small builders and a readable picture of heats for the arrangement tests.
//
// An athlete "A7" of the builders has the unit "单位A7" and the ID "A7#", so a lane whose three cells belong
// to different athletes is seen at once. Lanes are pictured as eight words: the name, "·" for a Null name
// (never written) and "_" for the empty text (cleared).

#include "arrangement/CapacityTable.h"
#include "arrangement/HeatRow.h"
#include "support/MeetBuilder.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace arrfix {

using arrangement::Cell;
using arrangement::EntryRow;
using arrangement::HeatRow;

inline EntryRow entry(const QString& name, const QString& event, const QString& group) {
    return {name + u'#', name, QStringLiteral("单位") + name, group, event};
}

// Athletes prefix1 … prefixN of one event-group.
inline std::vector<EntryRow> athletes(const QString& event, const QString& group, int n,
                                      const QString& prefix = QStringLiteral("A"), int from = 1) {
    std::vector<EntryRow> out;
    for (int i = from; i < from + n; ++i)
        out.push_back(entry(prefix + QString::number(i), event, group));
    return out;
}

inline void append(std::vector<EntryRow>& to, const std::vector<EntryRow>& more) {
    to.insert(to.end(), more.begin(), more.end());
}

inline QString word(const Cell& c) {
    if (!c) return QStringLiteral("·");
    if (c->isEmpty()) return QStringLiteral("_");
    return *c;
}

// The names of lanes 1 to 8.
inline QString lanes(const HeatRow& h) {
    QStringList words;
    for (int lane = 1; lane <= 8; ++lane)
        words << word(h.name(lane));
    return words.join(u' ');
}

// Slots 1 to `count` of a special heat.
inline QString slots(const HeatRow& h, int count) {
    QStringList words;
    for (int s = 1; s <= count; ++s)
        words << word(h.slot(s));
    return words.join(u' ');
}

// Every named lane carries its own athlete's unit and code.
inline bool lanesConsistent(const HeatRow& h) {
    for (int lane = 1; lane <= 8; ++lane) {
        const Cell& n = h.name(lane);
        if (!n || n->isEmpty()) continue;
        if (h.unit(lane) != Cell(QStringLiteral("单位") + *n) || h.code(lane) != Cell(*n + u'#'))
            return false;
    }
    return true;
}

// The lanes (or slots) an event's heats occupy, heat by heat: "2-7 2-7 2-6".
inline QString occupied(const std::vector<HeatRow>& heats, bool special) {
    QStringList out;
    for (const HeatRow& h : heats) {
        int first = 0;
        int last = 0;
        for (int s = 1; s <= (special ? 24 : 8); ++s) {
            const Cell& c = special ? h.slot(s) : h.name(s);
            if (c && !c->isEmpty()) {
                if (!first) first = s;
                last = s;
            }
        }
        out << QString::number(first) + u'-' + QString::number(last);
    }
    return out.join(u' ');
}

inline QStringList heatNumbers(const std::vector<HeatRow>& heats) {
    QStringList out;
    for (const HeatRow& h : heats)
        out << arrangement::textOf(h.heatNumber);
    return out;
}

// The arrangement's view of a meet: its entries, its events' capacities and its groups (slot 0 unused).
struct Meet {
    std::vector<EntryRow> entries;
    arrangement::CapacityTable capacities;
    QStringList groups{QString()};
};

// The school meet of the shared meet builder (24 units, 18 events with relays and a combined event, 6
// groups, about 3,000 entries), as the arrangement reads it.
inline Meet schoolMeet(std::uint64_t seed) {
    const testsupport::MeetBuilder built = testsupport::MeetBuilder::schoolMeet(seed);
    Meet m;
    std::vector<std::pair<QString, int>> list;
    for (const testsupport::MeetBuilder::Event& e : built.events())
        list.emplace_back(e.code, e.capacity);
    m.capacities = arrangement::CapacityTable::of(list);
    m.groups << built.groups();
    for (const testsupport::MeetBuilder::Entry& e : built.entries())
        m.entries.push_back({e.id, e.name, e.unit, e.group, e.event});
    return m;
}

} // namespace arrfix
