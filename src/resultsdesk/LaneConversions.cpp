#include "resultsdesk/LaneConversions.h"

#include "db/TableAthletes.h"
#include "db/TableHeats.h"
#include "platform/ado/Recordset.h"
#include "platform/vb/Runtime.h"

namespace resultsdesk {

AthleteLookup::AthleteLookup(const ado::Recordset& athletes, LaneKey by) : m_by(by) {
    namespace col = db::athletes::col;
    const bool byName = by == LaneKey::Name;
    const int groupColumn = athletes.fieldIndex(col::group);
    const int keyColumn = athletes.fieldIndex(byName ? col::name : col::id);
    const int filledColumn = athletes.fieldIndex(byName ? col::id : col::name);
    const int unitColumn = athletes.fieldIndex(col::unit);
    m_athletes.reserve(athletes.recordCount());
    for (int r = 0; r < athletes.recordCount(); ++r) {
        const vb::Variant group = athletes.viewValue(r, groupColumn);
        const vb::Variant key = athletes.viewValue(r, keyColumn);
        // Text columns match a text only, as the filter compares them.
        if (!group.isText() || !key.isText()) continue;
        // The first in the view's order stays.
        const std::pair<QString, QString> keys{group.rawText(), key.rawText()};
        if (m_athletes.contains(keys)) continue;
        m_athletes.insert(keys, {athletes.viewValue(r, filledColumn), athletes.viewValue(r, unitColumn)});
    }
}

std::optional<LaneIdentity> AthleteLookup::find(const QString& group, const QString& key) const {
    const auto found = m_athletes.constFind({group, key});
    if (found == m_athletes.constEnd()) return std::nullopt;
    return *found;
}

LaneIdentity AthleteLookup::lane(const QString& group, const QString& key) const {
    return find(group, key).value_or(LaneIdentity{QString(), QString()});
}

void convertHeatLanes(ado::Recordset& heats, const AthleteLookup& athletes, const QString& group) {
    namespace pos = db::heat::pos;
    const bool byName = athletes.key() == LaneKey::Name;
    for (int lane = 1; lane <= db::lanes::laneCount; ++lane) {
        const vb::Variant key = heats.value(byName ? pos::name(lane) : pos::code(lane));
        const LaneIdentity found = athletes.lane(group, key.isMissing() ? QString() : vb::trim(key.text()));
        heats.setValue(byName ? pos::code(lane) : pos::name(lane), found.filled);
        heats.setValue(pos::unit(lane), found.unit);
    }
}

} // namespace resultsdesk
