#include "resultsdesk/AddHeat.h"

#include "db/TableHeats.h"
#include "meet/EventCode.h"
#include "meet/ResultText.h"
#include "platform/ado/Recordset.h"
#include "platform/vb/Error.h"
#include "platform/vb/Runtime.h"
#include "resultsdesk/HeatPlaces.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace resultsdesk {

namespace {

namespace pos = db::heat::pos;

QString trimmedAt(const ado::Recordset& heats, int viewRow, int position) {
    return vb::trim(heats.viewValue(viewRow, position).text());
}

} // namespace

QString headingRefusal(const HeatPanel& panel) {
    if (vb::trim(panel.round).isEmpty()) return u"属性栏不能为空！"_s;
    if (vb::trim(panel.group).isEmpty()) return u"分组不能为空！"_s;
    if (vb::trim(panel.event).isEmpty()) return u"项目不能为空！"_s;
    return {};
}

QString secondFinalRefusal(const ado::Recordset& heats, const HeatPanel& panel) {
    const QString final = u"决赛"_s;
    if (vb::trim(panel.round) != final) return {};
    const QString event = vb::trim(panel.event);
    const QString group = vb::trim(panel.group);
    // The pair is compared, not the joined text: "100米"+"男子甲组" is no final of "100米男"+"子甲组".
    for (int row = 0; row < heats.recordCount(); ++row)
        if (trimmedAt(heats, row, pos::round) == final && trimmedAt(heats, row, pos::event) == event &&
            trimmedAt(heats, row, pos::group) == group)
            return u"一个项目分组只能有一组决赛记录！请检查:"_s + event + group;
    return {};
}

int rowOfHeatNumber(const ado::Recordset& heats, const HeatPanel& panel) {
    const QString number = vb::trim(panel.heatNumber);
    for (int row = 0; row < heats.recordCount(); ++row)
        if (trimmedAt(heats, row, pos::heatNumber) == number) return row;
    return -1;
}

namespace {

// The heading of a stored row, as the panel would hold it.
HeatPanel headingOfRow(const ado::Recordset& heats, int viewRow) {
    HeatPanel heading;
    heading.heatNumber = trimmedAt(heats, viewRow, pos::heatNumber);
    heading.event = trimmedAt(heats, viewRow, pos::event);
    heading.group = trimmedAt(heats, viewRow, pos::group);
    heading.round = trimmedAt(heats, viewRow, pos::round);
    return heading;
}

QString describedHeat(const HeatPanel& heading) {
    const QString described = meet::lanePlace(heading.event, heading.group, heading.round, {}, 0);
    return described.isEmpty() ? u"（项目、分组、属性均为空）"_s : described;
}

// The row of the heat number holds the panel's heat, not another event, group or round.
bool holdsPanelHeat(const ado::Recordset& heats, const HeatPanel& panel, int target) {
    HeatPanel heading = headingOfRow(heats, target);
    heading.heatNumber = panel.heatNumber;
    return sameHeat(heading, panel);
}

} // namespace

QString overwriteQuestion(const ado::Recordset& heats, const HeatPanel& panel, int target) {
    if (holdsPanelHeat(heats, panel, target)) return u"统计表中已有相同序号的记录，用新值覆盖它吗？"_s;
    return u"统计表中已有相同序号（"_s + vb::trim(panel.heatNumber) +
           u"）的记录，但它是另一个小组：\n统计表中："_s + describedHeat(headingOfRow(heats, target)) +
           u"\n栏目组中："_s + describedHeat(panel) +
           u"\n用新值覆盖它吗？覆盖后原小组的姓名、成绩、单位、编码和名次都不再保留。"_s;
}

HeatWrite heatWriteOver(const ado::Recordset& heats, HeatPanel& panel, int target) {
    if (heats.recordCount() == 0) zeroEmptyResults(panel);
    HeatWrite write;
    write.target = target;
    // A new row has nothing to keep: its empty boxes leave the columns Null.
    write.emptyBox = target < 0 || holdsPanelHeat(heats, panel, target) ? EmptyResultBox::KeepsStored
                                                                        : EmptyResultBox::Empties;
    // An empty box over its own heat keeps the stored result.
    const bool keepsStored = target >= 0 && write.emptyBox == EmptyResultBox::KeepsStored;
    for (int lane = 1; lane <= db::heat::laneCount; ++lane) {
        const QString& typed = panel.result[lane - 1];
        write.results << (meet::storedResultText(typed).isEmpty() && keepsStored
                              ? heats.viewValue(target, pos::result(lane)).text()
                              : typed);
    }
    return write;
}

QString storeRefusal(const ado::Recordset& heats, const HeatPanel& panel) {
    if (QString refusal = secondFinalRefusal(heats, panel); !refusal.isEmpty()) return refusal;
    if (vb::trim(panel.heatNumber).isEmpty()) return u"序号为空，不能添加！"_s;
    return {};
}

namespace {

QString heatWords(const HeatPanel& panel) {
    return meet::lanePlace(panel.event, panel.group, panel.round, panel.heatNumber, 0);
}

// The panel as the row gets it. A heat typed by hand comes without places; it gets them as a received heat
// does, in its event's order, from the results the row holds once written, or scoring would find nobody
// placed. A place typed into any box is the user's: all stay as typed.
HeatPanel panelWithPlaces(const meet::MeetLists& lists, const HeatPanel& panel, const HeatWrite& write) {
    const std::optional<QStringList> places =
        placesOfUnplacedHeat(lists, panel.event, write.results,
                             QStringList(panel.place.begin(), panel.place.end()), heatWords(panel));
    if (!places) return panel;
    HeatPanel placed = panel;
    for (int lane = 1; lane <= db::heat::laneCount; ++lane)
        placed.place[lane - 1] = (*places)[lane - 1];
    return placed;
}

} // namespace

QStringList typedPlaceContradictions(const meet::MeetLists& lists, const HeatPanel& panel,
                                     const HeatWrite& write) {
    // Computed places agree with the results; a sub-event heat's boxes hold points.
    if (meet::isSubEntry(panel.event) || std::none_of(panel.place.begin(), panel.place.end(), holdsPlace))
        return {};
    try {
        return placeContradictions(write.results, QStringList(panel.place.begin(), panel.place.end()),
                                   meet::resultOrder(lists, panel.event), heatWords(panel),
                                   QStringList(panel.name.begin(), panel.name.end()));
    } catch (const vb::Error&) {
        // A stored result that is no result: the store names it, and 校核 after it.
        return {};
    }
}

QString athletelessResultsQuestion(const HeatPanel& panel) {
    const bool relay = meet::isRelay(vb::trim(panel.event));
    QStringList lanes;
    for (int i = 0; i < db::heat::laneCount; ++i) {
        if (meet::isMissingResult(panel.result[i])) continue;
        if (!vb::trim(panel.name[i]).isEmpty() || !vb::trim(panel.code[i]).isEmpty()) continue;
        if (relay && !vb::trim(panel.unit[i]).isEmpty()) continue;
        lanes << QStringLiteral("第%1道 成绩 ").arg(i + 1) + vb::trim(panel.result[i]);
    }
    if (lanes.isEmpty()) return {};
    const QString heat = vb::trim(panel.heatNumber);
    return (heat.isEmpty() ? u"栏目组内"_s : u"第 "_s + heat + u" 小组"_s) +
           u"以下道次有成绩，却既没有姓名也没有编码，这些成绩不属于任何运动员：\n"_s + lanes.join(u'\n') +
           u"\n可先填写这些道次的姓名或编码（只有编码的道次可用“按编码转换姓名和单位”填出姓名和单位）。"_s +
           u"\n仍要写入统计表吗？"_s;
}

QString typedPlacesQuestion(const HeatPanel& panel, const QStringList& findings) {
    return placeContradictionReport(u"第 "_s + vb::trim(panel.heatNumber), findings) +
           u"\n仍按栏目组内的名次写入统计表吗？"_s;
}

QString storeHeat(const meet::MeetLists& lists, ado::Recordset& heats, const HeatPanel& panel,
                  const HeatWrite& write) {
    // Reaching the target stores another row's pending edit first; only once the target is reached is the
    // edit ours to take back.
    bool editing = false;
    try {
        const HeatPanel written = panelWithPlaces(lists, panel, write);
        if (write.target < 0)
            heats.addNew();
        else
            heats.moveToViewRow(write.target);
        editing = true;
        writePanelToRow(written, heats, write.emptyBox);
        heats.update();
        return {};
    } catch (const vb::Error& e) {
        if (editing) heats.cancelUpdate();
        return heatRowRefusal(u"第 "_s + vb::trim(panel.heatNumber) + u" 小组的成绩"_s, e);
    }
}

QString storeHeat(const meet::MeetLists& lists, ado::Recordset& heats, HeatPanel& panel, int target) {
    const HeatWrite write = heatWriteOver(heats, panel, target);
    return storeHeat(lists, heats, panel, write);
}

QString heatRowRefusal(const QString& what, const vb::Error& failure) {
    if (failure.number() == vb::err::Database)
        return what + u"未能存入统计表：\n"_s + refusedHeatRowMessage(failure.description());
    const QString words = failure.description();
    return u"数据格式出错,请检查后重做!"_s + (words.isEmpty() ? QString() : u"\n"_s + words);
}

} // namespace resultsdesk
