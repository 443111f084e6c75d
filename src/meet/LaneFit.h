#pragma once

// Which entry a lane of a heat belongs to: the one rule of every walk that finds an entry's lane (scoring
// steps 1 and 3, the gathering of a round, the certificates, the results sheet). A lane fits the entries
// of its heat's event and group that bear its name (both trimmed); of several such namesakes, those whose
// ID is the lane's code, where one's is. A lane that still fits more than one entry belongs to none of
// them: two pupils of one name whom its code does not tell apart (one code given to both, or no code). A
// walk that meets such a lane names it with the entries it fits and writes nothing.
//
//   meet::LaneFit fit;
//   fit.add(0, u"100米"_s, u"甲组"_s, u"王浩"_s, u"52005"_s);
//   fit.fitting(u"100米"_s, u"甲组"_s, u"王浩"_s, u"52005"_s); // {0}

#include "meet/EntryRow.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <vector>

namespace ado {
class Recordset;
}

namespace meet {

// The round of a final, as 属性 holds it: the heats the scoring and the certificates rest on (with every
// heat of a combined event's sub-event).
inline const QString finalRound = QStringLiteral("决赛");

class LaneFit {
public:
    // An entry that may take lanes in the heats whose 项目码 and 组码, as stored, equal its codes; the codes,
    // the name and the ID trimmed. `entry` is the caller's number for it.
    void add(int entry, const QString& event, const QString& group, const QString& name, const QString& id);

    // The entries a lane of a heat of that event and group fits, in the order they were added; the lane's
    // name and code trimmed (a code without a value reads as the empty text).
    std::vector<int> fitting(const QString& event, const QString& group, const QString& laneName,
                             const QString& laneCode) const;

private:
    struct Key {
        QString event, group, name;
        bool operator==(const Key&) const = default;
        friend size_t qHash(const Key& k, size_t seed = 0) {
            return qHashMulti(seed, k.event, k.group, k.name);
        }
    };
    struct Namesake {
        int entry;
        QString id;
    };
    QHash<Key, std::vector<Namesake>> m_namesakes;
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

// Every lane of the heats of a recordset over 比赛进程 (its present view, in its order, read without moving
// it).
std::vector<HeatLane> heatLanes(const ado::Recordset& heats);

// An entry as the messages name it: "五年级二班 王浩（编码 52005）".
QString namedEntry(const QString& unit, const QString& name, const QString& id);
// The entries `fits` names among `entries` (rows of EntryRow or a kind of it), each as namedEntry names it.
template <class Row> QStringList namedEntries(const std::vector<int>& fits, const std::vector<Row>& entries) {
    QStringList named;
    for (int i : fits) {
        const Row& e = entries[size_t(i)];
        named << namedEntry(trimmedText(e.unit), e.trimmedName(), trimmedText(e.id));
    }
    return named;
}
// Whether one of `fits` is an entry `concerned` marks (by its place among the entries); every one counts
// when `concerned` is empty.
bool concernsAny(const std::vector<int>& fits, const std::vector<bool>& concerned);

// One lane that fits more than one entry: where it stands, whom it holds and the entries it fits, named.
QString sharedLaneLine(const QString& place, const QString& laneName, const QString& laneCode,
                       const QStringList& entries);

// The lines naming each lane of `lanes` that fits more than one of `entries`, in the order of the lanes,
// each lane once; only the lanes that fit an entry `concerned` marks (by its place among `entries`), when
// it is given. An entry without a name takes no lane.
QStringList sharedLanes(const std::vector<EntryRow>& entries, const std::vector<HeatLane>& lanes,
                        const std::vector<bool>& concerned = {});

// The message that names such lanes (sharedLaneLine, one a line) and asks for the pupils to be told
// apart: `notDone` says what the walk left undone ("本步骤未进行"), `again` how to go on once they are
// ("再重新进行本步骤的操作").
QString sharedLanesMessage(const QStringList& lines, const QString& notDone, const QString& again);

} // namespace meet
