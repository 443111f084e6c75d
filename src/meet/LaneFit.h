#pragma once

// Which entry a lane of a heat belongs to: the one rule of every walk that finds an entry's lane (scoring
// steps 1 and 3, the gathering of a round, the certificates, the results sheet), of the heat check and of
// the road that gives a lane a code by its name (按姓名转换), all through one door (laneOwnership). A lane
// fits the entries of its heat's event and group that bear its name (both read by meet::personName); of
// several such namesakes, those whose ID is the lane's code, where one's is; of those still several, those of
// the lane's unit, where the lane has one and one of them is of it. A lane belongs to the one entry it fits,
// unless another lane of its heat fits that entry too. A lane that still fits more than one entry (two pupils
// of one name whom its code and unit do not tell apart), and the lanes of one heat that fit one entry alone
// (one pupil's code given to two lanes), belong to none: a walk that meets them names them and writes
// nothing.
//
//   meet::LaneFit fit;
//   // a lane of heat 0 of 100米 甲组, which is numbered 0
//   const int lane = fit.addLane(0, 0, u"王浩"_s, u"52005"_s, u"五年级二班"_s);
//   fit.addEntry(7, 0, u"王浩"_s, [] { return u"52005"_s; }, [] { return u"五年级二班"_s; });
//   std::vector<int> fits;
//   fit.fitting(lane, fits); // {7}

#include "meet/EntryRow.h"
#include "meet/PersonName.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <concepts>
#include <vector>

namespace ado {
class Recordset;
class RowReader;
} // namespace ado

namespace meet {

// The round of a final, as 属性 holds it: the heats the scoring and the certificates rest on (with every
// heat of a combined event's sub-event).
inline const QString finalRound = QStringLiteral("决赛");

class LaneFit {
public:
    // Room for about `lanes` lanes.
    explicit LaneFit(size_t lanes = 0);

    // A lane of the heat the caller numbers `heat`, of an event and group the caller numbers `group` (one
    // number for one event and group), bearing `name` and the trimmed `code` and `unit` (a cell without a
    // value reads as the empty text). The lanes of one heat are added one after another. Answers the lane's
    // number: 0 for the first lane added, then one more each. Every lane is added before the first entry.
    int addLane(size_t group, size_t heat, const QString& name, const QString& code, const QString& unit);

    // An entry of the event and group numbered `group` bearing `name`; `entry` is the caller's number for it.
    // Only an entry whose name a lane of its group bears is kept, and only its ID and unit are asked of `id`
    // and `unit` (callables answering them trimmed): most entries take no lane that is looked at.
    template <class Id, class Unit>
    void addEntry(int entry, size_t group, const QString& name, Id&& id, Unit&& unit) {
        const QString read = personName(name);
        if (read.isEmpty()) return; // a nameless entry takes no lane
        // The group's sieve turns most of them away without a look into the table.
        const size_t hash = Key::nameHash(read);
        if (group >= m_sieve.size() || !(m_sieve[group] >> (hash % 64) & 1)) return;
        if (const auto found = m_names.constFind({group, read}); found != m_names.cend())
            m_namesakes[size_t(*found - 1)].push_back({entry, id(), unit()});
    }

    // The entries the lane numbered `lane` fits, in the order they were added, into `fits`; none for a lane
    // whose name reads as no name.
    void fitting(int lane, std::vector<int>& fits) const;

    // An entry that two lanes or more of one heat fit alone, and those lanes in the order they were added.
    struct TwoLanes {
        int entry;
        std::vector<int> lanes;
    };
    // Every such entry, in the order of the first of its lanes.
    std::vector<TwoLanes> entriesOfTwoLanes() const;

private:
    struct Key {
        size_t group;
        QString name;
        bool operator==(const Key&) const = default;
        // FNV-1a over the name's UTF-16 units: a name is a few characters, and every entry's is hashed.
        static size_t nameHash(const QString& name) {
            size_t h = 14695981039346656037u;
            for (const QChar c : name)
                h = (h ^ c.unicode()) * 1099511628211u;
            return h;
        }
        friend size_t qHash(const Key& k, size_t seed = 0) {
            return qHashMulti(seed, k.group, nameHash(k.name));
        }
    };
    struct Namesake {
        int entry;
        QString id, unit;
    };
    struct Lane {
        int name; // its place in m_namesakes; -1 for a lane without a name
        size_t heat;
        QString code, unit;
    };
    QHash<Key, int> m_names;                        // each group's lane names, numbered from 1 as they came
    std::vector<std::vector<Namesake>> m_namesakes; // the entries bearing each of them
    std::vector<Lane> m_lanes;
    std::vector<quint64> m_sieve; // by group: a bit for each of its lane names, by the name's hash
};

// A lane of a heat of 比赛进程: the heat's codes, round and number as stored, the lane from 1, and what the
// lane holds as stored.
struct HeatLane {
    QString event, group, round, heat;
    int lane = 0;
    Cell name, code, unit;
};

// The statement that reads of 运动员 what the rule reads of an entry (ID, 姓名, 单位, 组码, 项目码), for a
// walk that finds lanes among the entries as stored (meet::entryRows of its rows).
QString laneEntriesStatement();

// The rows of a reader over 运动员 (laneEntriesStatement), as entryRows reads them, that the rule may give
// a lane bearing one of `names` (each as personName reads it): a row whose name is plain text (ASCII
// letters, digits and signs and Han characters, blanks at its ends only), which personName reads as it
// stands, and none of `names`, is passed over without a text made of it; a row of any other name is read.
// For a walk whose lanes bear few of the entries' names.
std::vector<EntryRow> entryRowsBearing(ado::RowReader&& entries, const QSet<QString>& names);

// Every lane of the heats of a recordset over 比赛进程 (its present view, in its order, read without moving
// it).
std::vector<HeatLane> heatLanes(const ado::Recordset& heats);

// An entry as the messages name it: "五年级二班 王浩（编码 52005）".
QString namedEntry(const QString& unit, const QString& name, const QString& id);
// Whether one of `fits` is an entry `concerned` marks (by its place among the entries); every one counts
// when `concerned` is empty.
bool concernsAny(const std::vector<int>& fits, const std::vector<bool>& concerned);

// One lane that fits more than one entry: where it stands, whom it holds and the entries it fits, named.
QString sharedLaneLine(const QString& place, const QString& laneName, const QString& laneCode,
                       const QStringList& entries);
// The lanes of one heat that fit one entry: where the heat stands, each lane with whom it holds
// (laneHeld), and the entry, named.
QString twoLanesLine(const QString& heatPlace, const QStringList& lanes, const QString& entry);
// A lane as such a line names it: "第2道 王浩（编码 51005）".
QString laneHeld(int lane, const QString& laneName, const QString& laneCode);

// Whose each lane is: the one door of every walk and road that asks it. Whom each lane of `lanes` belongs
// to among `entries`, by the rule above, and the lines naming the lanes that belong to nobody because of a
// namesake or a second lane: each lane that fits more than one entry (sharedLaneLine) and each entry that
// two lanes of one heat fit (twoLanesLine), in the order of the lanes, each once; only those that concern an
// entry `concerned` marks (by its place among `entries`), when it is given. The lanes of one heat stand one
// after another in `lanes`. An entry without a name takes no lane. Scoring (scoring::LaneOwners), the heat
// check (resultsdesk::checkHeat), the gathering of a round (rounds::gatherRound), the certificates and the
// conversion by name (resultsdesk::convertLanes) all ask it.
struct LaneOwnership {
    static constexpr int nobody = -1;  // the lane fits no entry (or has no name)
    static constexpr int unclear = -2; // it fits several, or its entry another lane of its heat too
    std::vector<int> owners;           // by lane: the entry's place among `entries`, or one of the above
    QStringList lines;
    // By line: the lane it stands at (its place in `lanes`: the lane, or the first of the heat's lanes that
    // fit one entry) and the entries it names.
    struct Line {
        size_t lane;
        std::vector<int> entries;
    };
    std::vector<Line> lineOf;
};
LaneOwnership laneOwnership(const std::vector<EntryRow>& entries, const std::vector<HeatLane>& lanes,
                            const std::vector<bool>& concerned = {});
// The same over entries held elsewhere: the i-th entry is *entries[i].
LaneOwnership laneOwnership(const std::vector<const EntryRow*>& entries, const std::vector<HeatLane>& lanes,
                            const std::vector<bool>& concerned = {});
// The same over rows of a kind of EntryRow (the scoring's), in their order.
template <class Row>
requires(std::derived_from<Row, EntryRow> && !std::same_as<Row, EntryRow>) LaneOwnership
    laneOwnership(const std::vector<Row>& entries, const std::vector<HeatLane>& lanes,
                  const std::vector<bool>& concerned = {}) {
    std::vector<const EntryRow*> rows;
    rows.reserve(entries.size());
    for (const Row& row : entries)
        rows.push_back(&row);
    return laneOwnership(rows, lanes, concerned);
}

// The lines of laneOwnership alone.
QStringList sharedLanes(const std::vector<EntryRow>& entries, const std::vector<HeatLane>& lanes,
                        const std::vector<bool>& concerned = {});

// The beginning of every message naming such lanes: what is wrong with them.
QString sharedLanesHeading();

// The message that names such lanes (the lines of sharedLanes, one a line) and asks for the pupils to be
// told apart: `notDone` says what the walk left undone ("本步骤未进行"), `again` how to go on once they are
// ("再重新进行本步骤的操作").
QString sharedLanesMessage(const QStringList& lines, const QString& notDone, const QString& again);

} // namespace meet
