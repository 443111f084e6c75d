#pragma once

// A whole meet for tests and benchmarks: units, events, groups, the entries of the athletes, the first
// round's heats in 预备进程 and the results of its lane heats in 比赛进程, made from a seed (the same shape
// and seed always give the same meet) and written into a meet database in one transaction.
//
//   testsupport::MeetBuilder meet({.entries = 5000, .units = 40, .seed = 7});
//   meet.write(folder.mainDatabase());
//
// The texts are the hard ones of a real meet: Chinese names with rare characters (𠮷, a character outside
// the Basic Multilingual Plane, so two UTF-16 units; 喆; 堃), an apostrophe and a percent sign in unit
// names. The first three athletes are 陶喆, 王堃 and 𠮷祥云; the second unit's name holds the apostrophe, the
// third's the percent sign, the fourth's 𠮷. Names are unique in the meet; one athlete keeps one ID, his
// unit's two-digit code followed by a serial within the unit (001, 002 …), and his group's sex.
//
// Heats: every event with a heat capacity of 1 to 8 is run in lane heats, 9 to 24 in special heats
// (athlete IDs in the 24 slots), 0 not arranged (the field events). Each event-group's entries fill heats
// of its capacity in entry order, lanes (slots) from 1, numbered 001, 002 … across the meet ("SP" after a
// special heat's number), 属性 初赛. Every lane heat has its result row in 比赛进程 under the same number:
// names, units, codes, results in seconds with two decimals and the places in the heat (equal results
// share a place).
//
// Free of GoogleTest: the benchmarks build their meets with it too.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace testsupport {

struct MeetShape {
    int entries = 120;        // rows of 运动员
    int units = 8;            // 1 to 99
    int events = 8;           // 1 to MeetBuilder::eventPool()
    int groups = 4;           // 1 to MeetBuilder::groupPool()
    int eventsPerAthlete = 2; // 1 to events; the last athlete may have fewer
    std::uint64_t seed = 1;
};

class MeetBuilder {
public:
    struct Unit {
        QString name;
        QString code;
    };
    struct Event {
        QString code;
        int capacity = 0; // 小组容量
    };
    struct Entry {
        QString id, name, sex, unit, group, event;
    };
    struct Heat {
        QString number, event, group;
        bool special = false;
        std::vector<int> entries; // indices into entries(), lane (or slot) 1 first
        QStringList results;      // lane heats: lane by lane; empty for a special heat
        QStringList places;
    };

    // A shape out of the ranges above raises std::invalid_argument.
    explicit MeetBuilder(const MeetShape& shape = {});

    static int eventPool();
    static int groupPool();

    const MeetShape& shape() const { return m_shape; }
    const std::vector<Unit>& units() const { return m_units; }
    const std::vector<Event>& events() const { return m_events; }
    const QStringList& groups() const { return m_groups; }
    const std::vector<Entry>& entries() const { return m_entries; }
    const std::vector<Heat>& heats() const { return m_heats; }
    // The heats that have a result row.
    int resultCount() const;

    // Appends the meet to the tables of a meet database (usually an empty one), in one transaction; a
    // refusal raises vb::Error and stores nothing.
    void write(const QString& database) const;

private:
    MeetShape m_shape;
    std::vector<Unit> m_units;
    std::vector<Event> m_events;
    QStringList m_groups;
    std::vector<Entry> m_entries;
    std::vector<Heat> m_heats;
};

} // namespace testsupport
