#include "resultsdesk/LaneConversions.h"

#include "db/TableAthletes.h"
#include "db/TableHeats.h"
#include "meet/EntryRow.h"
#include "meet/ResultText.h"
#include "platform/ado/Recordset.h"
#include "platform/vb/Runtime.h"

using namespace Qt::StringLiterals;

namespace resultsdesk {

AthleteLookup::AthleteLookup(const ado::Recordset& athletes) {
    namespace col = db::athletes::col;
    const int groupColumn = athletes.fieldIndex(col::group);
    const int idColumn = athletes.fieldIndex(col::id);
    const int nameColumn = athletes.fieldIndex(col::name);
    const int unitColumn = athletes.fieldIndex(col::unit);
    m_athletes.reserve(athletes.recordCount());
    for (int r = 0; r < athletes.recordCount(); ++r) {
        const vb::Variant group = athletes.viewValue(r, groupColumn);
        const vb::Variant id = athletes.viewValue(r, idColumn);
        // Text columns match a text only, as the filter compares them.
        if (!group.isText() || !id.isText()) continue;
        // The first in the view's order stays.
        const std::pair<QString, QString> keys{group.rawText(), id.rawText()};
        if (m_athletes.contains(keys)) continue;
        m_athletes.insert(keys, {athletes.viewValue(r, nameColumn), athletes.viewValue(r, unitColumn)});
    }
}

std::optional<LaneIdentity> AthleteLookup::find(const QString& group, const QString& code) const {
    const auto found = m_athletes.constFind({group, code});
    if (found == m_athletes.constEnd()) return std::nullopt;
    return *found;
}

LaneIdentity AthleteLookup::lane(const QString& group, const QString& code) const {
    return find(group, code).value_or(LaneIdentity{QString(), QString()});
}

namespace {

vb::Variant storedValue(const meet::Cell& cell) {
    return cell ? vb::Variant(*cell) : vb::Variant::null();
}

} // namespace

LaneConversion convertLanes(const ado::Recordset& athletes, const std::vector<meet::HeatLane>& lanes,
                            LaneKey by) {
    LaneConversion converted;
    converted.lanes.reserve(lanes.size());
    if (by == LaneKey::Code) {
        const AthleteLookup lookup(athletes);
        for (const meet::HeatLane& lane : lanes)
            converted.lanes.push_back(lookup.lane(lane.group, meet::trimmedText(lane.code)));
        return converted;
    }
    const std::vector<meet::EntryRow> entries = meet::entryRows(athletes);
    meet::LaneOwnership owned = meet::laneOwnership(entries, lanes);
    converted.unclear = std::move(owned.lines);
    for (size_t i = 0; i < lanes.size(); ++i) {
        const meet::HeatLane& lane = lanes[i];
        const int owner = owned.owners[i];
        if (owner >= 0) {
            const meet::EntryRow& e = entries[size_t(owner)];
            converted.lanes.push_back({storedValue(e.id), storedValue(e.unit)});
        } else if (owner == meet::LaneOwnership::unclear) {
            converted.lanes.push_back({QString(), storedValue(lane.unit)});
        } else if (meet::trimmedText(lane.name).isEmpty()) {
            converted.lanes.push_back({QString(), QString()});
        } else {
            // A mistyped name, or a pupil not entered: the code and unit the lane holds may well be right.
            converted.lanes.push_back({storedValue(lane.code), storedValue(lane.unit)});
            converted.unmatched << meet::lanePlace(lane.event, lane.group, lane.round, lane.heat, 0) + u' ' +
                                       meet::laneHeld(lane.lane, meet::trimmedText(lane.name),
                                                      meet::trimmedText(lane.code));
        }
    }
    return converted;
}

QString unconvertedLanesMessage(const LaneConversion& converted) {
    QStringList parts;
    if (!converted.unclear.isEmpty())
        parts
            << meet::sharedLanesHeading() + u"这些道次没有填写编码：\n"_s + converted.unclear.join(u'\n') +
                   u"\n同名的运动员请在报名表中另取别名加以区分（可在姓名后加A、B、C等字符），或在这些道次的"
                   u"编码栏填入各自的编码，再重新转换。"_s;
    if (!converted.unmatched.isEmpty())
        parts << u"以下道次的姓名在本项目本组的报名中找不到，这些道次的编码和单位保持原样：\n"_s +
                     converted.unmatched.join(u'\n') +
                     u"\n请核对这些道次的姓名（或在报名表中补报这些运动员），再重新转换。"_s;
    return parts.join(u"\n\n"_s);
}

LaneConversion convertHeatLanes(ado::Recordset& heats, const ado::Recordset& athletes, LaneKey by) {
    namespace pos = db::heat::pos;
    const auto text = [&](int position) { return vb::trim(heats.value(position).text()); };
    const auto cell = [&](int position) { return meet::cellOf(heats.value(position)); };
    std::vector<meet::HeatLane> lanes;
    for (int lane = 1; lane <= db::lanes::laneCount; ++lane)
        lanes.push_back({text(pos::event), text(pos::group), text(pos::round), text(pos::heatNumber), lane,
                         cell(pos::name(lane)), cell(pos::code(lane)), cell(pos::unit(lane))});
    const LaneConversion converted = convertLanes(athletes, lanes, by);
    for (int lane = 1; lane <= db::lanes::laneCount; ++lane) {
        const LaneIdentity& found = converted.lanes[size_t(lane - 1)];
        heats.setValue(by == LaneKey::Name ? pos::code(lane) : pos::name(lane), found.filled);
        heats.setValue(pos::unit(lane), found.unit);
    }
    return converted;
}

} // namespace resultsdesk
