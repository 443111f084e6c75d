#include "resultsdesk/HeatCheck.h"

#include "db/TableAthletes.h"
#include "db/TableHeats.h"
#include "meet/EditedHeatRow.h"
#include "meet/EventCode.h"
#include "meet/ResultText.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/RecordsetFilters.h"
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

bool checkHeat(const meet::MeetLists& lists, const ado::Recordset& heats, ado::Recordset& athletes,
               ui::Asking& asking) {
    namespace pos = db::heat::pos;
    namespace col = db::athletes::col;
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

    // The combined event of a sub-event heat: its athletes need exactly one entry there.
    const QString combined = meet::combinedOf(event);
    const QString noEntry = u" 在报名表内没有合法的数据！继续检查吗？"_s;
    // Each finding asks whether to go on; a test without a finding goes on by itself.
    const auto goesOn = [&asking](bool finding, const QString& question) {
        return !finding || asking.ask(question);
    };
    bool complete = true;
    for (int lane = 1; lane <= db::lanes::laneCount && complete; ++lane) {
        const Lane& l = lanes[lane - 1];
        const QString prefix = heat + u" 小组 "_s;
        complete = goesOn(!l.name.isEmpty() && ado::FilterOn3(athletes, col::event, event, col::group, group,
                                                              col::name, l.name)
                                                       .recordCount() == 0,
                          prefix + l.name + noEntry) &&
                   goesOn(!l.name.isEmpty() && !l.unit.isEmpty() &&
                              ado::FilterOn4(athletes, col::event, event, col::group, group, col::name,
                                             l.name, col::unit, l.unit)
                                      .recordCount() == 0,
                          prefix + l.name + l.unit + noEntry) &&
                   goesOn(!l.name.isEmpty() && !l.unit.isEmpty() && !l.code.isEmpty() &&
                              ado::FilterOn5(athletes, col::event, event, col::group, group, col::name,
                                             l.name, col::unit, l.unit, col::id, l.code)
                                      .recordCount() == 0,
                          prefix + l.name + l.code + l.unit + noEntry) &&
                   goesOn(meet::isSubEntry(event) && !l.name.isEmpty() &&
                              ado::FilterOn5(athletes, col::event, combined, col::group, group, col::name,
                                             l.name, col::unit, l.unit, col::id, l.code)
                                      .recordCount() != 1,
                          prefix + l.name + u" 全能子项选手在报名表内没有合法的总项报名数据！继续检查吗？"_s);
    }
    athletes.clearFilter();
    return complete;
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
    // One snapshot of the stored entries serves every heat: the walk writes nothing.
    ado::Recordset athletes;
    openSnapshot(athletes, heats, db::athletes::table);
    for (heats.moveFirst(); !heats.eof(); heats.moveNext()) {
        if (trimmedValue(heats, db::heat::pos::round) == final && !checkHeat(lists, heats, athletes, asking))
            checkEndedEarly();
        const vb::Variant event = heats.value(hc::event), group = heats.value(hc::group);
        if (event.isNull() || group.isNull() || finals.value({event.text(), group.text()}) <= 1) continue;
        asking.tell(event.text() + u" "_s + group.text() +
                    u" 组的决赛小组记录在统计表内多于1组，请进行处理后才能正确填写运动员成绩表。"_s);
    }
    asking.tell(u"校核完成！"_s);
}

} // namespace resultsdesk
