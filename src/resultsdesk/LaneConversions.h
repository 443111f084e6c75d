#pragma once

// The conversions between names and athlete codes: a lane that carries only a name gets its athlete's
// code and unit from the entries, a lane that carries only a code its name and unit. The athlete is
// looked up by group and name, or by group and code; the event plays no part, and of several matching
// entries the first in table order gives its values, as stored.

#include "platform/vb/Variant.h"

#include <QHash>
#include <QString>

#include <optional>
#include <utility>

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

// The athletes of a snapshot of 运动员, read once, found as the conversions find them: the first row of the
// recordset's view whose 组码 and 姓名 (by name) or ID (by code) equal the keys exactly, as a filter on
// them would; a Null never matches.
class AthleteLookup {
public:
    AthleteLookup(const ado::Recordset& athletes, LaneKey by);

    LaneKey key() const { return m_by; }
    // The identity of the athlete of `group` whose name or code is `key`; nullopt when no entry has it.
    std::optional<LaneIdentity> find(const QString& group, const QString& key) const;
    // What a lane keyed `key` gets: the identity found, or the empty text in both.
    LaneIdentity lane(const QString& group, const QString& key) const;

private:
    LaneKey m_by;
    QHash<std::pair<QString, QString>, LaneIdentity> m_athletes;
};

// The eight lanes of the current row of `heats` (比赛进程, by position) converted by `athletes`: each
// lane's key (trimmed; Null reads as empty) looked up in `group`, the two other columns written. A write
// the recordset refuses raises with its reason, the lanes before it converted.
void convertHeatLanes(ado::Recordset& heats, const AthleteLookup& athletes, const QString& group);

} // namespace resultsdesk
