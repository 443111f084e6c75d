#include "resultsdesk/AddHeat.h"

#include "db/TableHeats.h"
#include "platform/ado/Recordset.h"
#include "platform/vb/Error.h"
#include "platform/vb/Runtime.h"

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

QString storeRefusal(const ado::Recordset& heats, const HeatPanel& panel) {
    if (QString refusal = secondFinalRefusal(heats, panel); !refusal.isEmpty()) return refusal;
    if (vb::trim(panel.heatNumber).isEmpty()) return u"序号为空，不能添加！"_s;
    return {};
}

QString storeHeat(ado::Recordset& heats, HeatPanel& panel, int target) {
    if (heats.recordCount() == 0) zeroEmptyResults(panel);
    // Reaching the target stores another row's pending edit first; only once the target is reached is the
    // edit ours to take back.
    bool editing = false;
    try {
        if (target < 0)
            heats.addNew();
        else
            heats.moveToViewRow(target);
        editing = true;
        writePanelToRow(panel, heats);
        heats.update();
        return {};
    } catch (const vb::Error&) {
        if (editing) heats.cancelUpdate();
        return u"数据格式出错,请检查后重做!"_s;
    }
}

} // namespace resultsdesk
