#include "checkin/LaneSwap.h"

#include "checkin/HeatTable.h"
#include "checkin/LaneDraw.h"
#include "platform/vb/Error.h"
#include "platform/vb/Runtime.h"

#include <QSet>

#include <optional>

using namespace Qt::StringLiterals;

namespace checkin {

namespace {

using arrangement::Cell;
using arrangement::HeatRow;

// An answer is accepted only when it is one of these texts exactly: "1/2" or " 3" are not lanes.
bool isLane(const QString& answer) {
    static const QStringList lanes{u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s, u"6"_s, u"7"_s, u"8"_s};
    return lanes.contains(answer);
}

bool isOffset(const QString& answer) {
    bool ok = false;
    const int d = answer.toInt(&ok);
    return ok && answer == QString::number(d) && d != 0 && d >= -10 && d <= 10;
}

// The answer to the question when `accepted` takes it; otherwise the refusal is told and nothing comes back.
std::optional<QString> askAccepted(ui::Asking& asking, const QString& question,
                                   bool (*accepted)(const QString&), const QString& refusal) {
    QString answer = asking.askText(question);
    if (accepted(answer)) return answer;
    asking.tell(refusal);
    return std::nullopt;
}

// Null is no unit at all; the empty text is a unit like any other here, so two cleared lanes match.
bool sameUnit(const Cell& a, const Cell& b) {
    return a && b && vb::trim(*a) == vb::trim(*b);
}

// Walks the rows in the recordset's order and announces each lane whose trimmed unit stands in another
// lane of its heat, picking the heat in the grid and making it the current row, where it stays when the
// user stops there.
void searchRepeatedUnits(ado::Recordset& heats, SelectionAccess& selection, ui::Asking& asking) {
    for (const TableHeat& t : readHeatTable(heats)) {
        for (int l = 1; l <= 8; ++l) {
            const QString u = vb::trim(arrangement::textOf(t.heat.unit(l)));
            if (u.isEmpty()) continue;
            bool repeated = false;
            for (int m = 1; m <= 8 && !repeated; ++m)
                repeated = m != l && vb::trim(arrangement::textOf(t.heat.unit(m))) == u;
            if (!repeated) continue;
            selection.addToSelection(t.bookmark);
            heats.setBookmark(t.bookmark);
            if (!asking.ask(u"找到一个小组包含相同单位运动员！在 "_s +
                            vb::trim(arrangement::textOf(t.heat.heatNumber)) +
                            u" 小组。还要继续向下检查吗？"_s))
                return;
        }
    }
}

} // namespace

bool swapLanesWalk(ado::Recordset& heats, SelectionAccess& selection, ui::Asking& asking) {
    if (asking.ask(
            u"本操作检查各小组的还有没有参赛单位相同，高级别的运动会可能需要此项功能。普通运动会可忽略。忽略吗？"_s))
        return false;
    if (asking.ask(u"需要先自动查找有相同单位的小组吗？如果已有指定的一行则可回答“否”。"_s))
        searchRepeatedUnits(heats, selection, asking);

    const QList<ado::Bookmark> picked = selection.selectedRows();
    if (QSet<ado::Bookmark>(picked.begin(), picked.end()).size() != 1) {
        asking.tell(u"本操作要求选中表内一行，方可对其有相同单位的数据进行赛道交换！"_s);
        return false;
    }
    const int originRow = heats.viewRowOfBookmark(picked.first());
    if (originRow < 0) {
        asking.tell(u"所选行已不存在，请重新选择！"_s);
        return false;
    }

    const QString wrongLane = u"输入的赛道不正确."_s;
    const std::optional<QString> laneA =
        askAccepted(asking, u"请输入拟调换本行的第几赛道：（1-8）"_s, isLane, wrongLane);
    if (!laneA) return false;
    const std::optional<QString> offset = askAccepted(
        asking,
        u"请输入拟与本行调换的目标行间隔值（上一行输入-1；上面第二行输入-2；下一行输入1，下面第二行输入2；依次类推）："_s,
        isOffset, u"输入的目标行间隔不正确."_s);
    if (!offset) return false;
    const std::optional<QString> laneB =
        askAccepted(asking, u"请输入拟与本行调换的目标行的第几赛道（1-8）："_s, isLane, wrongLane);
    if (!laneB) return false;
    const int a = laneA->toInt();
    const int b = laneB->toInt();

    // The offset counts rows of the grid in its current order, whatever event group they belong to.
    const int targetRow = originRow + offset->toInt();
    if (targetRow < 0 || targetRow >= heats.recordCount()) {
        asking.tell(u"目标行超出表的范围，不能调换！"_s);
        return false;
    }
    std::vector<TableHeat> rows = readHeatTable(heats);
    TableHeat origin = rows[static_cast<size_t>(originRow)];
    TableHeat target = rows[static_cast<size_t>(targetRow)];

    if (target.heat.key() != origin.heat.key()) {
        heats.setBookmark(target.bookmark);
        asking.tell(u"指定的目标行不属于同一赛次，不能调换！"_s);
        return false;
    }
    // Only the athlete leaving the origin heat is tested: the one coming back may meet his own unit there.
    for (int l = 1; l <= 8; ++l) {
        if (sameUnit(origin.heat.unit(a), target.heat.unit(l))) {
            heats.setBookmark(target.bookmark);
            asking.tell(u"拟交换的运动员在目标行有相同单位运动员，不能交换。"_s);
            return false;
        }
    }

    exchangeLanes(origin.heat, a, target.heat, b);
    try {
        // The origin row last, so that it is the current row after the exchange.
        writeLaneCells(heats, {target, origin});
    } catch (const vb::Error& e) {
        asking.tell(e.description().isEmpty() ? vb::Error::standardDescription(e.number()) : e.description());
        return false;
    }
    selection.rebind();
    asking.tell(u"已完成交换！"_s);
    return true;
}

} // namespace checkin
