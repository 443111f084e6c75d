#include "resultsdesk/HeatMerge.h"

#include "db/TableHeats.h"
#include "meet/EventCode.h"
#include "meet/ResultText.h"
#include "meet/StoredTables.h"
#include "platform/ado/RecordsetFilters.h"
#include "platform/ado/Transaction.h"
#include "platform/ui/Asking.h"
#include "platform/vb/Error.h"
#include "platform/vb/Runtime.h"
#include "resultsdesk/AddHeat.h"
#include "resultsdesk/HeatPlaces.h"

#include <memory>
#include <vector>

using namespace Qt::StringLiterals;

namespace resultsdesk {

namespace {

namespace pos = db::heat::pos;
constexpr int laneCount = db::lanes::laneCount;

// An athlete of a source heat: the four values of its lane, as stored.
struct Athlete {
    vb::Variant name, result, unit, code;
    int lane = 0; // in its own heat
};

struct SourceHeat {
    QString number, event, group, round;
    vb::Variant eventValue, groupValue;
    std::vector<Athlete> athletes; // the named lanes, in lane order
};

SourceHeat readHeat(const ado::Recordset& heats) {
    SourceHeat heat;
    heat.number = heats.value(pos::heatNumber).text();
    heat.eventValue = heats.value(pos::event);
    heat.groupValue = heats.value(pos::group);
    heat.event = heat.eventValue.text();
    heat.group = heat.groupValue.text();
    heat.round = heats.value(pos::round).text();
    for (int lane = 1; lane <= laneCount; ++lane) {
        const vb::Variant name = heats.value(pos::name(lane));
        if (name.isMissing() || vb::trim(name.text()).isEmpty()) continue;
        heat.athletes.push_back({name, heats.value(pos::result(lane)), heats.value(pos::unit(lane)),
                                 heats.value(pos::code(lane)), lane});
    }
    return heat;
}

// A result as the merged heat stores it: without the control characters of a pasted row.
vb::Variant mergedResult(const Athlete& a) {
    return a.result.isMissing() ? a.result : vb::Variant(meet::storedResultText(a.result.text()));
}

// The refusal of the first stored result of either heat that is no result, naming that heat and its own
// lane; "" when both heats read.
QString badResultRefusal(const SourceHeat& first, const SourceHeat& second) {
    for (const SourceHeat* heat : {&first, &second})
        for (const Athlete& a : heat->athletes) {
            const QString text = mergedResult(a).text();
            if (meet::readResult(text).isInvalid())
                return u"无法合并："_s +
                       meet::invalidResultMessage(
                           meet::lanePlace(heat->event, heat->group, heat->round, heat->number, a.lane),
                           text);
        }
    return {};
}

} // namespace

bool mergeHeats(const meet::MeetLists& lists, meet::StoredTables& tables, ado::Recordset& heats,
                const QList<ado::Bookmark>& selected, ui::Asking& asking,
                const std::function<void()>& rebind) {
    // The heat numbers as stored when the command starts, a number typed into the row being edited among
    // them.
    const std::unique_ptr<ado::Recordset> stored =
        tables.stored(u"select "_s + db::heat::col::heatNumber + u" from "_s + db::heat::table);
    if (selected.size() != 2) {
        asking.tell(u"先须指定两个小组，才能进行合并操作！"_s);
        return false;
    }
    heats.setBookmark(selected[0]);
    const SourceHeat first = readHeat(heats);
    heats.setBookmark(selected[1]);
    const SourceHeat second = readHeat(heats);
    if (const QString refusal = badResultRefusal(first, second); !refusal.isEmpty()) {
        asking.tell(refusal);
        return false;
    }

    if (!asking.ask(
            u"确实要将 "_s + first.number + u" "_s + first.event + u" "_s + first.group + u" 和 "_s +
            second.number + u" "_s + second.event + u" "_s + second.group +
            u" 两个小组合并吗？如果不属于同一个项目分组 建议不要这样做，如果总人数超过8道，则后一组尾部运动员忽略。合并后原两个小组不会删除。现在继续吗？"_s))
        return false;
    // The number is kept as typed, blanks included, and compared so.
    const QString number = asking.askText(u"请输入合并新小组的小组号："_s);
    if (number.isEmpty()) {
        asking.tell(u"小组序号不能为空，请输新小组的小组号！"_s);
        return false;
    }
    if (ado::FilterOn1(*stored, db::heat::col::heatNumber, number).recordCount() > 0) {
        asking.tell(u"表内已有该小组序号，请重新输入不重复的小组序号。"_s);
        return false;
    }
    const QString round = asking.askText(u"请输入新小组的属性（决赛？复赛？）："_s);
    if (round.isEmpty()) {
        asking.tell(u"属性不能为空，请输新小组的属性！"_s);
        return false;
    }

    std::vector<vb::Variant> row(pos::count, vb::Variant::null());
    row[pos::heatNumber] = number;
    row[pos::event] = first.eventValue;
    row[pos::group] = first.groupValue;
    row[pos::round] = round;
    int lane = 0;
    for (const SourceHeat* heat : {&first, &second})
        for (const Athlete& a : heat->athletes) {
            // The tail of the second heat beyond lane 8 is left out.
            if (++lane > laneCount) break;
            row[pos::name(lane)] = a.name;
            // A result stored before control characters were dropped goes into the new heat without them.
            row[pos::result(lane)] = mergedResult(a);
            row[pos::unit(lane)] = a.unit;
            row[pos::code(lane)] = a.code;
        }
    QStringList results;
    for (int l = 1; l <= laneCount; ++l)
        results << row[pos::result(l)].text();
    // The new heat is of the first heat's event: its places follow that event's order.
    const QStringList places = heatPlaces(results, meet::resultOrder(lists, first.event));
    for (int l = 1; l <= laneCount; ++l)
        row[pos::place(l)] = places[l - 1];

    try {
        ado::Transaction transaction(heats.connection());
        heats.addNew();
        for (int i = 0; i < pos::count; ++i)
            if (!row[std::size_t(i)].isNull()) heats.setValue(i, row[std::size_t(i)]);
        heats.update();
        transaction.commit();
    } catch (const vb::Error& e) {
        // The failure is told below; a cancel that fails too takes nothing more away.
        vb::resumeNext([&] {
            if (heats.editMode() == ado::EditMode::Add) heats.cancelUpdate();
        });
        asking.tell(heatRowRefusal(u"合并的新小组（"_s + number + u"）"_s, e));
        return false;
    }
    heats.resync();
    rebind();
    asking.tell(u"已按要求完成合并！如要删除被合并的原两个小组请手工进行。"_s);
    return true;
}

} // namespace resultsdesk
