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
// A meet with team events (MeetBuilder::schoolMeet) adds two relays ("*" in their codes), entered once per
// unit and group under the unit's name, and the five-event combined event 五项, whose total entry replaces
// one event of some athletes. Such a meet is also plain data to feed through the windows: the set-up rows,
// every unit's Excel entry form (the last unit's entries are typed instead), a result for every entry,
// drawn in tenths (of a second, of a metre) so that a heat sees ties, and the result frame the venue sends.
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
    // Two relays and a five-event combined event after `events` (which must then be 9 or more); their
    // relay entries come on top of `entries`.
    bool teamEvents = false;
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
        QString remark;   // 备注: a combined event's sub-event codes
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

    // The whole meet of a school: 24 units, 18 events (team events among them), 6 groups, about 3,000
    // entries.
    static MeetBuilder schoolMeet(std::uint64_t seed);

    // The places of results (smaller is better, or larger in a field event): one more than the number of
    // better results, equal results sharing a place (1, 1, 3), as the results desk gives them; an empty
    // result gets the empty text.
    static QStringList placesOf(const QStringList& results, bool largerIsBetter = false);
    // A jump or a throw, or a combined sub-entry's (combined code, "%", sub-event): measured in metres, the
    // longest first.
    static bool isFieldEvent(const QString& event);
    // The frame the venue answers a heat with: "Z", the heading, eight codes, eight results, "E".
    static QString resultFrame(const QStringList& heading, const QStringList& codes,
                               const QStringList& results);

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

    // Plain data for the windows. A team's entry is named after its unit.
    bool isTeamEntry(const Entry& e) const { return e.name == e.unit; }
    // The entries the units send on their Excel entry forms, unit by unit; the last unit's are typed.
    const QString& typingUnit() const { return m_units.back().name; }
    std::vector<Entry> entriesOf(const QString& unit) const;
    // Unit `unit`'s entry form: the heading 序 姓名 性别 单位 分组 项目, then a row per entry.
    std::vector<QStringList> entryForm(const QString& unit) const;
    // The result of an athlete (or a team) in an event, or of a combined sub-entry (combined code, "%",
    // sub-event) in its sub-event: the same whatever heat, lane or slot the entry runs in; seconds in a track
    // event, metres in a field event, both in tenths. "" for the combined event itself.
    QString resultOf(const QString& unit, const QString& name, const QString& event) const;
    // The standing record of an event (in any group): an eighth of the way from the best result drawn (the
    // fastest, the longest) to the worst, so that a few entries break it. "" for a combined event and its
    // sub-entries.
    QString standingRecord(const QString& event) const;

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
