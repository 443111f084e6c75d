#pragma once

// The conversions between names and athlete codes: a lane that carries only a name gets its athlete's
// code and unit from the entries, a lane that carries only a code its name and unit. By name, a lane's
// athlete is the entry it belongs to by the one rule of an entry's lane (meet::LaneFit: the heat's event
// and group, the name, and the lane's code and unit where they tell namesakes apart), so no lane is given a
// namesake's code. By code, the athlete is looked up by group and code: one code is one pupil, whatever his
// event, and of several matching entries (his entries of several events) the first in table order gives his
// values. The values written are the entry's as stored.

#include "meet/LaneFit.h"
#include "platform/vb/Variant.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>
#include <vector>

namespace ado {
class Recordset;
}

namespace resultsdesk {

enum class LaneKey { Name, Code };

// What a lane gets: by name the athlete's code and unit, by code the name and unit. A lane without a
// match gets the empty text in both.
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
    // What a lane of code `code` gets: the identity found, or the empty text in both.
    LaneIdentity lane(const QString& group, const QString& code) const;

private:
    QHash<std::pair<QString, QString>, LaneIdentity> m_athletes;
};

// What the lanes of one heat (one after another, each as it stands, its event and group trimmed) get among
// the entries of a snapshot of 运动员, in the order of `lanes`. By name (按姓名转换) each lane's code and
// unit come from the entry it belongs to (meet::laneOwnership); a lane without a name gets the empty text in
// both; a lane whose name fits no entry of its event and group keeps what it holds and is named in
// `unmatched`; and a lane that belongs to nobody for a namesake its code and unit do not tell apart, or for
// another lane of the heat that fits its entry too, gets no code and keeps its unit, and is named in
// `unclear` (meet::laneOwnership's lines). By code (按编码转换) each lane's trimmed code (Null read as empty)
// is looked up in the heat's group.
struct LaneConversion {
    std::vector<LaneIdentity> lanes;
    QStringList unclear;
    QStringList unmatched;
};
LaneConversion convertLanes(const ado::Recordset& athletes, const std::vector<meet::HeatLane>& lanes,
                            LaneKey by);

// The message that names the lanes a conversion by name left as they were, or without a code; empty when
// every lane was converted.
QString unconvertedLanesMessage(const LaneConversion& converted);

// The eight lanes of the current row of `heats` (比赛进程, by position) converted among `athletes`
// (convertLanes, in the row's trimmed event and group): by name their codes and units written, by code their
// names and units. Answers what convertLanes answered. A write the recordset refuses raises with its reason,
// the lanes before it converted.
LaneConversion convertHeatLanes(ado::Recordset& heats, const ado::Recordset& athletes, LaneKey by);

} // namespace resultsdesk
