#pragma once

// The conversions between names and athlete codes: a lane that carries only a name gets its athlete's
// code and unit from the entries, a lane that carries only a code its name and unit. By name, a lane's
// athlete is the entry it belongs to by the one rule of an entry's lane (meet::LaneFit: the heat's event
// and group, the name, and the lane's code and unit where they tell namesakes apart), so no lane is given a
// namesake's code. By code, the athlete is looked up by group and code: one code is one pupil, whatever his
// event, and of several matching entries (his entries of several events) the first in table order gives his
// values. The values written are the entry's as stored. A lane the conversion cannot fill (no key, a key of
// nobody, a lane of namesakes it cannot tell apart) keeps what it holds and is named: nothing typed into a
// lane is emptied in its place.

#include "meet/LaneFit.h"
#include "meet/StoredTables.h"
#include "platform/vb/Variant.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace ado {
class Recordset;
}

namespace resultsdesk {

enum class LaneKey { Name, Code };

// An athlete's identity as a lane gets it: by name his code and unit, by code his name and unit.
struct LaneIdentity {
    vb::Variant filled; // ID by name, 姓名 by code
    vb::Variant unit;
};

// The athletes of a snapshot of 运动员, read once, found by code as the conversions find them: the first row
// of the recordset's view whose 组码 and ID equal the keys exactly, as a filter on them would; a Null never
// matches.
class AthleteLookup {
public:
    explicit AthleteLookup(const ado::Recordset& athletes);

    // The identity of the athlete of `group` whose code is `code`; nullopt when no entry has it.
    std::optional<LaneIdentity> find(const QString& group, const QString& code) const;

private:
    QHash<std::pair<QString, QString>, LaneIdentity> m_athletes;
};

// The stored entries (read through the owner's door, `stored`: the rows as stored, not the entries window's
// pending edits) a conversion of a heat of `event` and `group` (each trimmed) looks
// among, in table order: by name those of the event and group as the lane rule matches them
// (their event and group trimmed, Null read as the empty text), by code those whose group is `group`, as
// AthleteLookup finds them. Only what the rule and the lookup read (meet::laneEntriesStatement's columns).
std::unique_ptr<ado::Recordset> conversionEntries(meet::StoredTables& stored, LaneKey by,
                                                  const QString& event, const QString& group);

// What the lanes of one heat (one after another, each as it stands, its event and group trimmed) get among
// the entries of a snapshot of 运动员, in the order of `lanes`; nullopt for a lane that keeps what it holds.
// By name (按姓名转换) each lane's code and unit come from the entry it belongs to (meet::laneOwnership). By
// code (按编码转换) each lane's trimmed code (Null read as empty) is looked up in the heat's group
// (AthleteLookup). A lane the conversion cannot fill keeps what it holds: a lane without its key (no name by
// name, no code by code) that holds something else is named in `keyless`; a lane whose name or code fits no
// entry (of its event and group by name, of its group by code) in `unmatched`; and by name a lane that
// belongs to nobody for a namesake its code and unit do not tell apart, or for another lane of the heat that
// fits its entry too, in `unclear` (meet::laneOwnership's lines). A lane holding nothing keeps its nothing
// unnamed.
struct LaneConversion {
    std::vector<std::optional<LaneIdentity>> lanes;
    QStringList unclear;
    QStringList unmatched;
    QStringList keyless;
    LaneKey by = LaneKey::Name;
};
LaneConversion convertLanes(const ado::Recordset& athletes, const std::vector<meet::HeatLane>& lanes,
                            LaneKey by);
// The same among the stored entries of the lanes' heat (conversionEntries); every lane is of one heat.
LaneConversion convertLanes(meet::StoredTables& stored, const std::vector<meet::HeatLane>& lanes, LaneKey by);

// The message that names the lanes a conversion left as they were, each kind with what to do about it;
// empty when every lane that holds something was converted.
QString unconvertedLanesMessage(const LaneConversion& converted);

// The eight lanes of the current row of `heats` (比赛进程, by position) converted among the stored entries
// (convertLanes, in the row's trimmed event and group): by name their codes and units written, by code their
// names and units; a lane that keeps what it holds is not written. Answers what convertLanes answered. A
// write the recordset refuses raises with its reason, the lanes before it converted.
LaneConversion convertHeatLanes(meet::StoredTables& stored, ado::Recordset& heats, LaneKey by);

} // namespace resultsdesk
