#include "resultsdesk/LaneConversions.h"

#include "db/TableAthletes.h"
#include "db/TableHeats.h"
#include "meet/EntryRow.h"
#include "meet/PersonName.h"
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

namespace {

vb::Variant storedValue(const meet::Cell& cell) {
    return cell ? vb::Variant(*cell) : vb::Variant::null();
}

// What a lane holds, as the lines naming it say it: "第2道 李四（编码 0192）", "第3道 编码 71014",
// "第5道 单位 一中".
QString heldLine(const meet::HeatLane& lane) {
    const QString place = meet::lanePlace(lane.event, lane.group, lane.round, lane.heat, 0);
    const QString name = meet::trimmedText(lane.name), code = meet::trimmedText(lane.code);
    if (!name.isEmpty()) return place + u' ' + meet::laneHeld(lane.lane, name, code);
    const QString held = code.isEmpty() ? u"单位 "_s + meet::trimmedText(lane.unit) : u"编码 "_s + code;
    return place + QStringLiteral(" 第%1道 ").arg(lane.lane) + held;
}

bool holdsAnything(const meet::HeatLane& lane) {
    return !meet::trimmedText(lane.name).isEmpty() || !meet::trimmedText(lane.code).isEmpty() ||
           !meet::trimmedText(lane.unit).isEmpty();
}

} // namespace

std::unique_ptr<ado::Recordset> conversionEntries(meet::StoredTables& stored, LaneKey by,
                                                  const QString& event, const QString& group) {
    namespace col = db::athletes::col;
    if (by == LaneKey::Code)
        return stored.stored(meet::laneEntriesStatement() + u" where "_s + col::group + u" = ?"_s,
                             {vb::Variant(group)});
    // The column equals the key as the rule reads an entry's event and group (meet::trimmedText: Null as the
    // empty text, the blanks at the ends left aside). A text that trims to the key holds it: that cheap test
    // turns most rows away before the trim makes a text of each.
    const auto equals = [](const QString& column) {
        const QString cell = u"coalesce("_s + column + u", '')"_s;
        return u"instr("_s + cell + u", ?) > 0 and trim("_s + cell + u", ' ') = ?"_s;
    };
    // The group first: of the two, it turns more entries away.
    return stored.stored(meet::laneEntriesStatement() + u" where "_s + equals(col::group) + u" and "_s +
                             equals(col::event),
                         {vb::Variant(group), vb::Variant(group), vb::Variant(event), vb::Variant(event)});
}

LaneConversion convertLanes(const ado::Recordset& athletes, const std::vector<meet::HeatLane>& lanes,
                            LaneKey by) {
    LaneConversion converted;
    converted.by = by;
    converted.lanes.reserve(lanes.size());
    // A lane without its key keeps what it holds; one that holds something is named.
    const auto keyless = [&](const meet::HeatLane& lane) {
        converted.lanes.push_back(std::nullopt);
        if (holdsAnything(lane)) converted.keyless << heldLine(lane);
    };
    // A key of nobody: a mistyped name or code, or a pupil not entered; what else the lane holds may well be
    // right.
    const auto unmatched = [&](const meet::HeatLane& lane) {
        converted.lanes.push_back(std::nullopt);
        converted.unmatched << heldLine(lane);
    };
    if (by == LaneKey::Code) {
        const AthleteLookup lookup(athletes);
        for (const meet::HeatLane& lane : lanes) {
            const QString code = meet::trimmedText(lane.code);
            if (code.isEmpty()) {
                keyless(lane);
            } else if (const std::optional<LaneIdentity> found = lookup.find(lane.group, code)) {
                converted.lanes.push_back(found);
            } else {
                unmatched(lane);
            }
        }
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
            converted.lanes.push_back(LaneIdentity{storedValue(e.id), storedValue(e.unit)});
        } else if (owner == meet::LaneOwnership::unclear) {
            converted.lanes.push_back(std::nullopt);
        } else if (meet::personName(meet::textOf(lane.name)).isEmpty()) {
            keyless(lane);
        } else {
            unmatched(lane);
        }
    }
    return converted;
}

LaneConversion convertLanes(meet::StoredTables& stored, const std::vector<meet::HeatLane>& lanes,
                            LaneKey by) {
    if (lanes.empty()) return {{}, {}, {}, {}, by};
    const std::unique_ptr<ado::Recordset> entries =
        conversionEntries(stored, by, lanes.front().event, lanes.front().group);
    return convertLanes(*entries, lanes, by);
}

QString unconvertedLanesMessage(const LaneConversion& converted) {
    const bool byName = converted.by == LaneKey::Name;
    QStringList parts;
    // Each kind of lane left as it was: what the lanes are, one a line, and what to do about them.
    const auto name = [&](const QStringList& lanes, const QString& heading, const QString& advice) {
        if (!lanes.isEmpty()) parts << heading + u'\n' + lanes.join(u'\n') + u'\n' + advice;
    };
    name(converted.unclear, meet::sharedLanesHeading() + u"这些道次未能转换，编码和单位保持原样："_s,
         u"同名的运动员请在报名表中另取别名加以区分（可在姓名后加A、B、C等字符），或在这些道次的编码栏填入"
         u"各自的编码，再重新转换。"_s);
    name(converted.unmatched,
         byName ? u"以下道次的姓名在本项目本组的报名中找不到，这些道次的编码和单位保持原样："_s
                : u"以下道次的编码在本组的报名中找不到，这些道次的姓名和单位保持原样："_s,
         (byName ? u"请核对这些道次的姓名"_s : u"请核对这些道次的编码"_s) +
             u"（或在报名表中补报这些运动员），再重新转换。"_s);
    name(converted.keyless,
         byName ? u"以下道次没有姓名，未能转换，所填内容保持原样："_s
                : u"以下道次没有编码，未能转换，所填内容保持原样："_s,
         byName ? u"只填了编码的道次请用“按编码转换姓名和单位”。"_s
                : u"只填了姓名的道次请用“按姓名转换单位和编码”。"_s);
    return parts.join(u"\n\n"_s);
}

LaneConversion convertHeatLanes(meet::StoredTables& stored, ado::Recordset& heats, LaneKey by) {
    namespace pos = db::heat::pos;
    const auto text = [&](int position) { return vb::trim(heats.value(position).text()); };
    const auto cell = [&](int position) { return meet::cellOf(heats.value(position)); };
    std::vector<meet::HeatLane> lanes;
    for (int lane = 1; lane <= db::lanes::laneCount; ++lane)
        lanes.push_back({text(pos::event), text(pos::group), text(pos::round), text(pos::heatNumber), lane,
                         cell(pos::name(lane)), cell(pos::code(lane)), cell(pos::unit(lane))});
    const LaneConversion converted = convertLanes(stored, lanes, by);
    for (int lane = 1; lane <= db::lanes::laneCount; ++lane) {
        const std::optional<LaneIdentity>& found = converted.lanes[size_t(lane - 1)];
        if (!found) continue;
        heats.setValue(by == LaneKey::Name ? pos::code(lane) : pos::name(lane), found->filled);
        heats.setValue(pos::unit(lane), found->unit);
    }
    return converted;
}

} // namespace resultsdesk
