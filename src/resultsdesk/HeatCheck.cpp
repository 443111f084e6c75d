#include "resultsdesk/HeatCheck.h"

#include "db/TableAthletes.h"
#include "db/TableHeats.h"
#include "meet/EditedHeatRow.h"
#include "meet/EntryRow.h"
#include "meet/EventCode.h"
#include "meet/LaneFit.h"
#include "meet/PersonName.h"
#include "meet/ResultText.h"
#include "platform/ado/Recordset.h"
#include "platform/ui/Asking.h"
#include "platform/vb/Error.h"
#include "platform/vb/Runtime.h"
#include "resultsdesk/HeatPlaces.h"

#include <QHash>
#include <QString>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace resultsdesk {

namespace {

// A value with the blanks at both ends removed; Null reads as empty.
QString trimmedValue(const ado::Recordset& rs, int position) {
    const vb::Variant v = rs.value(position);
    return v.isMissing() ? QString() : vb::trim(v.text());
}

struct Lane {
    QString name, unit, code, place;
};

// A relay's entries are teams: a lane names its team by the unit and carries no athlete code by nature, so
// the unit is all it needs beside its result (judged with the places). Name, unit and code are asked for
// in an individual event's lanes only.
bool isCompleteRelayLane(const QString& event, const Lane& lane) {
    return meet::isRelay(event) && !lane.unit.isEmpty();
}

// Places that contradict the results in the order of the heat's event (placeContradictions). A sub-event
// heat holds points in its place columns, not places.
void tellPlacesAgainstResults(const meet::MeetLists& lists, const ado::Recordset& heats, const QString& heat,
                              const QString& event, ui::Asking& asking) {
    namespace pos = db::heat::pos;
    if (meet::isSubEntry(event)) return;
    QStringList results, places, names;
    for (int lane = 1; lane <= db::lanes::laneCount; ++lane) {
        results << trimmedValue(heats, pos::result(lane));
        places << trimmedValue(heats, pos::place(lane));
        names << trimmedValue(heats, pos::name(lane));
    }
    // Without a result there is nothing to judge the places by, whatever the event's order.
    if (std::all_of(results.begin(), results.end(), meet::isMissingResult)) return;
    QStringList findings;
    try {
        findings = placeContradictions(results, places, meet::resultOrder(lists, event),
                                       meet::lanePlace({}, {}, {}, heat, 0), names);
    } catch (const vb::Error& e) {
        // A result that is no result is named with its lane; the places cannot be judged against it.
        asking.tell(e.description());
        return;
    }
    if (!findings.isEmpty()) asking.tell(placeContradictionReport(heat, findings));
}

// Results of a race below one second (meet::isBelowOneSecond): named, one line a lane, and left as typed;
// it keeps the place its value gives it.
void tellShortRaceResults(const meet::MeetLists& lists, const ado::Recordset& heats, const QString& heat,
                          const QString& event, ui::Asking& asking) {
    if (!meet::isTimedEvent(lists, event)) return;
    QStringList findings;
    for (int lane = 1; lane <= db::lanes::laneCount; ++lane) {
        const QString result = meet::storedResultText(heats.value(db::heat::pos::result(lane)).text());
        const meet::ResultReading r = meet::readResult(result);
        if (r.isValue() && meet::isBelowOneSecond(r.value))
            findings << meet::belowOneSecondMessage(heat + u" 小组 第 %1 道"_s.arg(lane), result);
    }
    if (!findings.isEmpty()) asking.tell(findings.join(u'\n'));
}

} // namespace

namespace {

// The entries a walk of checks asks about, read once: whose each lane is (the one door,
// meet::laneOwnership), and the entries of each combined event by what makes one (name, unit and ID).
class CheckedEntries {
public:
    explicit CheckedEntries(const ado::Recordset& athletes) : m_rows(meet::entryRows(athletes)) {}

    meet::LaneOwnership owners(const std::vector<meet::HeatLane>& lanes) const {
        return meet::laneOwnership(m_rows, lanes);
    }
    const meet::EntryRow& operator[](int entry) const { return m_rows[size_t(entry)]; }

    // The entries of `event` and `group` bearing `name`, `unit` and `id` (the name read as every road reads
    // it, the others trimmed).
    int count(const QString& event, const QString& group, const QString& name, const QString& unit,
              const QString& id) const {
        if (!m_counted) {
            m_counted = true;
            // A cell without a value equals no text a lane holds, not even the empty one.
            for (const meet::EntryRow& e : m_rows)
                if (e.event && e.group && e.name && e.unit && e.id)
                    ++m_counts[key(e.trimmedEvent(), e.trimmedGroup(), meet::personName(*e.name),
                                   meet::trimmedText(e.unit), meet::trimmedText(e.id))];
        }
        return m_counts.value(key(event, group, meet::personName(name), unit, id));
    }

private:
    static QString key(const QString& event, const QString& group, const QString& name, const QString& unit,
                       const QString& id) {
        return QStringList{event, group, name, unit, id}.join(u'\x1f');
    }

    std::vector<meet::EntryRow> m_rows;
    mutable bool m_counted = false; // the counts are made when a sub-event's heat first asks
    mutable QHash<QString, int> m_counts;
};

// The eight lanes of the current row of `heats`, as the door reads them.
std::vector<meet::HeatLane> currentLanes(const ado::Recordset& heats) {
    namespace pos = db::heat::pos;
    std::vector<meet::HeatLane> lanes;
    for (int lane = 1; lane <= db::lanes::laneCount; ++lane)
        lanes.push_back({trimmedValue(heats, pos::event), trimmedValue(heats, pos::group),
                         trimmedValue(heats, pos::round), trimmedValue(heats, pos::heatNumber), lane,
                         meet::cellOf(heats.value(pos::name(lane))),
                         meet::cellOf(heats.value(pos::code(lane))),
                         meet::cellOf(heats.value(pos::unit(lane)))});
    return lanes;
}

// The check of the current row of `heats`, whose lanes are those of `owned` from `first` on.
bool checkRow(const meet::MeetLists& lists, const ado::Recordset& heats, const CheckedEntries& entries,
              const meet::LaneOwnership& owned, size_t first, ui::Asking& asking) {
    namespace pos = db::heat::pos;
    const QString heat = trimmedValue(heats, pos::heatNumber);
    const QString event = trimmedValue(heats, pos::event);
    const QString group = trimmedValue(heats, pos::group);
    if (heat.isEmpty() || event.isEmpty() || group.isEmpty()) {
        asking.tell(u"小组序号 项目码 组码 三者都不能为空！"_s);
        return false;
    }

    Lane lanes[db::lanes::laneCount];
    for (int lane = 1; lane <= db::lanes::laneCount; ++lane)
        lanes[lane - 1] = {trimmedValue(heats, pos::name(lane)), trimmedValue(heats, pos::unit(lane)),
                           trimmedValue(heats, pos::code(lane)), trimmedValue(heats, pos::place(lane))};

    int emptyLanes = 0;
    for (int lane = 1; lane <= db::lanes::laneCount; ++lane) {
        const Lane& l = lanes[lane - 1];
        if (l.name.isEmpty())
            ++emptyLanes;
        else if (l.place.isEmpty())
            asking.tell(heat + u" 小组的 名次"_s + u" "_s + QString::number(lane) + u" 栏目不应为空！"_s);
    }
    if (emptyLanes > 6) asking.tell(heat + u" 小组  至少应有两名选手！"_s);
    tellPlacesAgainstResults(lists, heats, heat, event, asking);
    tellShortRaceResults(lists, heats, heat, event, asking);

    for (int lane = 1; lane <= db::lanes::laneCount; ++lane) {
        const Lane& l = lanes[lane - 1];
        if (isCompleteRelayLane(event, l)) continue;
        const int filled = int(!l.name.isEmpty()) + int(!l.unit.isEmpty()) + int(!l.code.isEmpty());
        if ((filled == 1 || filled == 2) && !asking.ask(u"第 "_s + u" "_s + QString::number(lane) +
                                                        u" 道的 姓名 单位 编码 三者不全！继续检查吗？"_s))
            return false;
    }

    // Each lane's entry as the one door gives it: a lane of nobody's name is not in the entries; of the one
    // entry it belongs to, the unit and code it holds are asked for; a lane of two pupils, or whose pupil
    // another lane of the heat holds too, is named as every walk names it.
    const QString combined = meet::combinedOf(event);
    const QString noEntry = u" 在报名表内没有合法的数据！继续检查吗？"_s;
    // Each finding asks whether to go on; a test without a finding goes on by itself.
    const auto goesOn = [&asking](bool finding, const QString& question) {
        return !finding || asking.ask(question);
    };
    auto line = std::lower_bound(owned.lineOf.begin(), owned.lineOf.end(), first,
                                 [](const meet::LaneOwnership::Line& l, size_t at) { return l.lane < at; });
    for (int lane = 1; lane <= db::lanes::laneCount; ++lane) {
        const Lane& l = lanes[lane - 1];
        if (l.name.isEmpty()) continue;
        const QString prefix = heat + u" 小组 "_s;
        const size_t at = first + size_t(lane - 1);
        const int owner = owned.owners[at];
        bool goOn = goesOn(owner == meet::LaneOwnership::nobody, prefix + l.name + noEntry);
        for (; goOn && line != owned.lineOf.end() && line->lane == at; ++line)
            goOn = asking.ask(meet::sharedLanesHeading() + u"不能确定成绩属于谁：\n"_s +
                              owned.lines[line - owned.lineOf.begin()] + u"\n继续检查吗？"_s);
        if (goOn && owner != meet::LaneOwnership::unclear) {
            // Of nobody's entry, no unit or code is; of the lane's entry, its own.
            const meet::EntryRow* e = owner >= 0 ? &entries[owner] : nullptr;
            const bool otherUnit = !l.unit.isEmpty() && (!e || meet::trimmedText(e->unit) != l.unit);
            goOn = goesOn(otherUnit, prefix + l.name + l.unit + noEntry) &&
                   goesOn(!l.unit.isEmpty() && !l.code.isEmpty() &&
                              (otherUnit || meet::trimmedText(e->id) != l.code),
                          prefix + l.name + l.code + l.unit + noEntry);
        }
        // The combined event of a sub-event heat: its athletes need exactly one entry there.
        goOn = goOn &&
               goesOn(meet::isSubEntry(event) && entries.count(combined, group, l.name, l.unit, l.code) != 1,
                      prefix + l.name + u" 全能子项选手在报名表内没有合法的总项报名数据！继续检查吗？"_s);
        if (!goOn) return false;
    }
    return true;
}

} // namespace

bool checkHeat(const meet::MeetLists& lists, const ado::Recordset& heats, const ado::Recordset& athletes,
               ui::Asking& asking) {
    const CheckedEntries entries(athletes);
    return checkRow(lists, heats, entries, entries.owners(currentLanes(heats)), 0, asking);
}

namespace {

// A fresh snapshot of a table as stored, on the connection of `heats`.
void openSnapshot(ado::Recordset& rs, const ado::Recordset& heats, const QString& table) {
    rs.open(table, heats.connection(), ado::LockType::ReadOnly);
}

} // namespace

void checkSelectedHeat(const meet::MeetLists& lists, ado::Recordset& heats,
                       const QList<ado::Bookmark>& selected, ui::Asking& asking) {
    if (selected.size() != 1) {
        asking.tell(u"须一次选定一个小组进行校核！"_s);
        return;
    }
    // The heat the user picked, whichever row the grid's cursor stands on.
    heats.setBookmark(selected.first());
    ado::Recordset athletes;
    openSnapshot(athletes, heats, db::athletes::table);
    if (checkHeat(lists, heats, athletes, asking)) asking.tell(u"校核完成！"_s);
}

void checkFinals(const meet::MeetLists& lists, ado::Recordset& heats, ui::Asking& asking,
                 const std::function<void()>& checkEndedEarly) {
    namespace hc = db::heat::col;
    const QString final = u"决赛"_s;
    // The finals of each event and group in the table as it stands now; rows the walk meets later (or
    // changes) do not count. Codes as stored: a Null code is no text and counts no final.
    QHash<std::pair<QString, QString>, int> finals;
    {
        // A correction still being typed into a row counts as the grid shows it.
        meet::storeEditedHeatRow(heats);
        ado::Recordset snapshot;
        openSnapshot(snapshot, heats, db::heat::table);
        for (snapshot.moveFirst(); !snapshot.eof(); snapshot.moveNext()) {
            const vb::Variant event = snapshot.value(hc::event), group = snapshot.value(hc::group);
            if (event.isNull() || group.isNull() || snapshot.value(hc::round).text() != final) continue;
            ++finals[{event.text(), group.text()}];
        }
    }
    // One snapshot of the stored entries serves every heat, and the one door is asked once for the lanes of
    // every final: the walk writes nothing.
    ado::Recordset athletes;
    openSnapshot(athletes, heats, db::athletes::table);
    const CheckedEntries entries(athletes);
    std::vector<meet::HeatLane> lanes;
    for (heats.moveFirst(); !heats.eof(); heats.moveNext())
        if (trimmedValue(heats, db::heat::pos::round) == final) {
            const std::vector<meet::HeatLane> row = currentLanes(heats);
            lanes.insert(lanes.end(), row.begin(), row.end());
        }
    const meet::LaneOwnership owned = entries.owners(lanes);
    size_t first = 0;
    for (heats.moveFirst(); !heats.eof(); heats.moveNext()) {
        if (trimmedValue(heats, db::heat::pos::round) == final) {
            if (!checkRow(lists, heats, entries, owned, first, asking)) checkEndedEarly();
            first += db::lanes::laneCount;
        }
        const vb::Variant event = heats.value(hc::event), group = heats.value(hc::group);
        if (event.isNull() || group.isNull() || finals.value({event.text(), group.text()}) <= 1) continue;
        asking.tell(event.text() + u" "_s + group.text() +
                    u" 组的决赛小组记录在统计表内多于1组，请进行处理后才能正确填写运动员成绩表。"_s);
    }
    asking.tell(u"校核完成！"_s);
}

} // namespace resultsdesk
