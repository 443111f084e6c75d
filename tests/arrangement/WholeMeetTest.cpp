/*
 * Runs both arrangement methods over whole meets and checks that no entry is lost, seated twice or
 * invented. seatedCodes turns the heats back into counted keys, and expectEveryEntryOnce compares
 * these with the entries and then checks the unit and code beside each named lane. One test uses a
 * large school meet, the other forty random small ones that vary events, capacities, groups and
 * entry order.
 */
#include "ArrangementFixtures.h"

#include "arrangement/BalancedArrangement.h"
#include "arrangement/LargerFirstArrangement.h"

#include <QHash>
#include <QRandomGenerator>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace arrangement;
using namespace arrfix;

namespace {

// Every athlete's code in the heats, counted: lane codes of lane heats, slots of special heats.
QHash<QString, int> seatedCodes(const std::vector<HeatRow>& heats, const CapacityTable& capacities) {
    // The key joins code, event and group, since one athlete may enter several events and must
    // count once in each. A special heat holds the code in the slot itself; a lane heat is tested
    // by its name and read by its code.
    QHash<QString, int> seen;
    for (const HeatRow& h : heats) {
        const int c = capacities.capacityOfEventCode(h.event);
        if (modeOf(c) == HeatMode::Special) {
            for (int s = 1; s <= 24; ++s)
                if (hasText(h.slot(s))) ++seen[*h.slot(s) + u'@' + h.event + u'@' + h.group];
        } else {
            for (int lane = 1; lane <= 8; ++lane)
                if (hasText(h.name(lane))) ++seen[*h.code(lane) + u'@' + h.event + u'@' + h.group];
        }
    }
    return seen;
}

void expectEveryEntryOnce(const Meet& m, const std::vector<HeatRow>& heats, const char* method) {
    const QHash<QString, int> seen = seatedCodes(heats, m.capacities);
    // Entries of capacity 0 get no heats and are left out. A count of 1 for each other entry shows
    // that none is missing or doubled; the equal totals then rule out a seat that belongs to no
    // entry.
    int expected = 0;
    for (const EntryRow& e : m.entries) {
        if (m.capacities.capacityOfEventCode(*e.event) == 0) continue;
        ++expected;
        EXPECT_EQ(seen.value(*e.id + u'@' + *e.event + u'@' + *e.group), 1)
            << method << ": " << e.id->toStdString() << " in " << e.event->toStdString();
    }
    int total = 0;
    for (int n : seen)
        total += n;
    EXPECT_EQ(total, expected) << method;
    // A named lane carries its own athlete's unit and code.
    QHash<QString, QString> unitAndCode;
    // Keyed by name, so entries sharing a name must also share unit and code, or the last one
    // would win.
    for (const EntryRow& e : m.entries)
        unitAndCode[*e.name] = *e.unit + u'|' + *e.id;
    for (const HeatRow& h : heats) {
        if (h.isSpecial()) continue;
        for (int lane = 1; lane <= 8; ++lane)
            if (hasText(h.name(lane))) {
                EXPECT_EQ(textOf(h.unit(lane)) + u'|' + textOf(h.code(lane)),
                          unitAndCode.value(*h.name(lane)))
                    << method << " " << textOf(h.heatNumber).toStdString() << " lane " << lane;
            }
    }
}

TEST(WholeMeet, ArrangesEveryEntryOfAThreeThousandEntryMeetExactlyOnce) {
    const Meet m = schoolMeet(24);
    ASSERT_GT(m.entries.size(), 2800u);
    expectEveryEntryOnce(m, BalancedArrangement(m.entries, m.capacities).heats, "balanced");
    expectEveryEntryOnce(m, LargerFirstArrangement(m.entries, m.capacities, m.groups).heats, "larger-first");
}

TEST(WholeMeet, ArrangesEveryEntryOnceWhateverTheSizesAndCapacities) {
    // The fixed seed gives the same forty meets in each run, so a failing round can be repeated.
    QRandomGenerator random(20240611);
    for (int round = 0; round < 40; ++round) {
        Meet m;
        std::vector<std::pair<QString, int>> events;
        const int eventCount = 1 + int(random.bounded(6));
        for (int e = 0; e < eventCount; ++e)
            events.emplace_back(u"E"_s + QString::number(e), 1 + int(random.bounded(24)));
        events.emplace_back(u"F"_s, 8);
        m.capacities = CapacityTable::of(events);
        const int groupCount = 1 + int(random.bounded(3));
        for (int g = 1; g <= groupCount; ++g)
            m.groups << u"G"_s + QString::number(g);
        int serial = 0;
        for (const auto& [event, capacity] : events)
            for (int g = 1; g <= groupCount; ++g) {
                // Drawn anew for each group, so one event can be a plain event in one group and a
                // sub-event of 十项 in another. About a quarter become sub-events.
                const QString code = random.bounded(4) == 0 ? u"十项%"_s + event : event;
                // 0 to 79 entries; 0 leaves the event group out of the meet altogether.
                const int n = int(random.bounded(80));
                for (int i = 0; i < n; ++i) {
                    const QString name = u"A"_s + QString::number(++serial);
                    m.entries.push_back({name + u'#', name, u"单位"_s + name, m.groups[g], code});
                }
            }
        // The entries in a shuffled order.
        for (size_t i = m.entries.size(); i > 1; --i)
            std::swap(m.entries[i - 1], m.entries[random.bounded(quint32(i))]);
        expectEveryEntryOnce(m, BalancedArrangement(m.entries, m.capacities).heats, "balanced");
        expectEveryEntryOnce(m, LargerFirstArrangement(m.entries, m.capacities, m.groups).heats,
                             "larger-first");
    }
}

} // namespace
