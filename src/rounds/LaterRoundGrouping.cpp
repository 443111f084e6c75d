/*
 * Turns the qualified rows of a summary into numbered heats of the next round and stores them
 * among the later rounds. groupingRefusal checks the request, laneOrderOf gives one lane order for
 * the run, and groupIntoHeats deals the qualifiers out by it in row order. planHandOver then
 * compares the new heats with the stored ones, changing no table, and reports a refusal or the
 * heats to be replaced. writeHandOver carries the plan out in one transaction; it does not look at
 * the refusal, so the caller must have done so.
 */
#include "rounds/LaterRoundGrouping.h"

#include "arrangement/HeatWriter.h"
#include "db/TableHeatRows.h"
#include "meet/EntryRow.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/Transaction.h"
#include "platform/vb/Error.h"
#include "platform/vb/Runtime.h"
#include "rounds/Qualification.h"

#include <limits>

using namespace Qt::StringLiterals;

namespace rounds {

namespace {

// The serpentine table, the digits in drawnLaneOrder and the refusal texts are written out for
// eight lanes and have to change along with this number.
constexpr int maxLanes = 8;

using meet::trimmed;

bool isQualified(const SummaryRow& r) {
    // A row without a mark is not qualified. The mark is looked for anywhere in the text, so other
    // characters beside it do not undo it.
    return r.qualify && vb::trim(*r.qualify).contains(qualified);
}

} // namespace

int heatSizeOf(const QString& typed) {
    const double x = vb::val(vb::trim(typed));
    // Numbers that would round to something outside 16 bits give 0, which groupingRefusal then
    // rejects as a lane count. The bounds differ because a half goes to the even neighbour:
    // 32767.5 would become 32768, while -32768.5 becomes -32768. By the same rule 8.5 counts as 8.
    if (x >= 32767.5 || x < -32768.5) return 0;
    return vb::cint(x);
}

QString groupingRefusal(const GroupingRequest& request) {
    if (request.round.isEmpty()) return u"请指定属性!"_s;
    if (request.startNumber.isEmpty()) return u"给定序号不能为空！"_s;
    if (vb::trim(request.heatSize).isEmpty()) return u"小组人数不能为空！"_s;
    const int n = heatSizeOf(request.heatSize);
    switch (request.principle) {
    case GroupingPrinciple::None:
        return u"请选择编组原则！"_s;
    case GroupingPrinciple::Random:
        if (n < 3 || n > maxLanes) return u"跑道数超出限制，本软件仅支持3,4,5,6,7,8赛道分组。 "_s;
        return {};
    case GroupingPrinciple::Serpentine:
        if (n < 3 || n > maxLanes) return u"跑道数超出限制，本软件支持3,4，5，6，7，8道。 "_s;
        return {};
    case GroupingPrinciple::InOrder:
        // Two lanes are accepted for this principle alone; the serpentine table has no order for
        // fewer than three.
        if (n < 2 || n > maxLanes) return u"跑道数超出限制，本软件仅支持2,3,4,5,6,7,8赛道分组。 "_s;
        return {};
    }
    return {};
}

LaneOrder serpentineLaneOrder(int n) {
    // Entry k of a row is the lane of the k-th athlete in a heat, and index 0 is unused. With
    // eight lanes the first athlete gets lane 4, the second lane 5 and the eighth lane 8. Each
    // filled row must name every lane from 1 to n once, or one athlete would overwrite another.
    static const std::array<LaneOrder, 9> table{{
        {},
        {},
        {},
        {0, 2, 1, 3},
        {0, 2, 3, 1, 4},
        {0, 3, 4, 2, 1, 5},
        {0, 3, 4, 2, 5, 1, 6},
        {0, 4, 3, 5, 6, 2, 1, 7},
        {0, 4, 5, 3, 6, 2, 7, 1, 8},
    }};
    return n >= 3 && n <= maxLanes ? table[static_cast<size_t>(n)] : LaneOrder{};
}

// Draws without putting back, so no lane comes twice. For n = 3, drawing position 2 of "123" gives
// athlete 3 lane 2 and leaves "13"; position 2 again gives athlete 2 lane 3, and lane 1 is left
// for athlete 1. n may not exceed 8, the number of digits there are to draw from.
LaneOrder drawnLaneOrder(int n, vb::Rng& rng) {
    LaneOrder order{};
    QString digits = u"12345678"_s.left(n);
    for (int k = n; k >= 1; --k) {
        const int r = rng.pick1(k);
        order[static_cast<size_t>(k)] = digits[r - 1].digitValue();
        digits.remove(r - 1, 1);
    }
    return order;
}

LaneOrder inOrderLaneOrder(int n) {
    LaneOrder order{};
    for (int k = 1; k <= n && k <= maxLanes; ++k)
        order[static_cast<size_t>(k)] = k;
    return order;
}

LaneOrder laneOrderOf(GroupingPrinciple principle, int n, vb::Rng& rng) {
    switch (principle) {
    case GroupingPrinciple::Random:
        return drawnLaneOrder(n, rng);
    case GroupingPrinciple::Serpentine:
        return serpentineLaneOrder(n);
    case GroupingPrinciple::InOrder:
    case GroupingPrinciple::None:
        return inOrderLaneOrder(n);
    }
    return inOrderLaneOrder(n);
}

QString nextHeatNumber(const QString& previous) {
    // The number is read as a value and written anew, so "12" becomes "13" and "012" also becomes
    // "13". The first heat keeps the start number as typed.
    return vb::cstr(vb::val(previous) + 1);
}

std::vector<arrangement::HeatRow> groupIntoHeats(const std::vector<SummaryRow>& rows,
                                                 const GroupingRun& run) {
    std::vector<arrangement::HeatRow> heats;
    // A size outside 1 to 8 yields no heats, since the lane order is read at each position up to
    // that size.
    if (run.heatSize < 1 || run.heatSize > maxLanes) return heats;
    QString number = vb::trim(run.startNumber);
    int k = 0;
    for (const SummaryRow& r : rows) {
        if (!isQualified(r)) continue;
        // k counts the athletes in the open heat. A heat is opened only when a qualifier is there
        // to fill it, so none stays empty: ten qualifiers in heats of 4 from number 20 give heats
        // 20, 21 and 22 with 4, 4 and 2 athletes.
        if (k == 0) {
            arrangement::HeatRow h;
            h.heatNumber = number;
            h.event = vb::trim(run.event);
            h.group = vb::trim(run.group);
            h.round = vb::trim(run.round);
            heats.push_back(std::move(h));
            number = nextHeatNumber(number);
        }
        ++k;
        // The order must hold a lane for each position up to heatSize; at a position holding 0
        // nothing of the athlete is written.
        const int lane = run.order[static_cast<size_t>(k)];
        arrangement::HeatRow& h = heats.back();
        if (lane >= 1 && lane <= maxLanes) {
            h.name(lane) = trimmed(r.name);
            h.unit(lane) = trimmed(r.unit);
            h.code(lane) = trimmed(r.code);
            h.result(lane) = trimmed(r.result);
            h.place(lane) = trimmed(r.place);
        }
        if (k == run.heatSize) k = 0;
    }
    return heats;
}

QString takenHeatNumberRefusal(const std::vector<arrangement::HeatRow>& heats, const QSet<QString>& taken) {
    // Stops at the first number already taken. Numbers are compared as trimmed text, so "7" and
    // "07" count as different.
    for (const arrangement::HeatRow& h : heats)
        if (h.heatNumber && taken.contains(vb::trim(*h.heatNumber)))
            return u"小组序号 "_s + vb::trim(*h.heatNumber) +
                   u" 已在检录进程表中，请给定一个比检录进程表中最大小组序号还要大的起始小组序号！"_s;
    return {};
}

QSet<QString> checkinHeatNumbers(const ado::Recordset& firstRound, const ado::Recordset& laterRounds,
                                 const std::vector<LaterHeat>& leaving) {
    QSet<ado::Bookmark> left;
    for (const LaterHeat& h : leaving)
        left.insert(h.bookmark);
    QSet<QString> numbers;
    for (const ado::Recordset* heats : {&firstRound, &laterRounds}) {
        const int number = heats->fieldIndex(db::heatrow::col::heatNumber);
        for (int r = 0; r < heats->recordCount(); ++r) {
            // Bookmarks belong to their own recordset, so they are compared for the later rounds
            // only. The heats about to be replaced do not count as taken, and the new heats may
            // use their numbers again.
            if (heats == &laterRounds && left.contains(heats->viewBookmark(r))) continue;
            if (const vb::Variant v = heats->viewValue(r, number); !v.isMissing())
                numbers.insert(vb::trim(v.text()));
        }
    }
    return numbers;
}

namespace {

// The trimmed text of a cell of a view row; Null reads as the empty text.
QString trimmedAt(const ado::Recordset& rows, int viewRow, int column) {
    // A column that was not found also reads as empty, which lets the comparisons in heatsOf go on
    // without a test of their own.
    return column < 0 ? QString() : vb::trim(rows.viewValue(viewRow, column).text());
}

// The heats of `rows` (over 后续进程 or 比赛进程, whose heat columns are named alike) of the trimmed event
// and group, and of the round unless it is null, in table order.
std::vector<LaterHeat> heatsOf(const ado::Recordset& rows, const QString& event, const QString& group,
                               const QString& round) {
    const int number = rows.fieldIndex(db::heatrow::col::heatNumber);
    const int e = rows.fieldIndex(db::heatrow::col::event);
    const int g = rows.fieldIndex(db::heatrow::col::group);
    const int a = rows.fieldIndex(db::heatrow::col::round);
    std::vector<LaterHeat> heats;
    // Only a null round leaves the round out of the comparison; an empty but non-null one would
    // match just the rows whose round is blank.
    for (int r = 0; r < rows.recordCount(); ++r)
        if (trimmedAt(rows, r, e) == event && trimmedAt(rows, r, g) == group &&
            (round.isNull() || trimmedAt(rows, r, a) == round))
            heats.push_back({rows.viewBookmark(r), trimmedAt(rows, r, number)});
    return heats;
}

QString numbersOf(const std::vector<LaterHeat>& heats) {
    QStringList numbers;
    for (const LaterHeat& h : heats)
        numbers << h.number;
    return numbers.join(u"、"_s);
}

QString roundNamed(const arrangement::HeatRow& heat) {
    return heat.event + u' ' + heat.group + u' ' + heat.round;
}

} // namespace

HandOver planHandOver(std::vector<arrangement::HeatRow> heats, const ado::Recordset& firstRound,
                      const ado::Recordset& laterRounds, const ado::Recordset& heatResults) {
    HandOver out;
    out.heats = std::move(heats);
    // Without heats there is no event, group or round to look up, so the plan comes back with
    // nothing to replace and no refusal.
    if (out.heats.empty()) return out;
    const arrangement::HeatRow& run = out.heats.front();
    out.replaced = heatsOf(laterRounds, run.event, run.group, run.round);
    std::vector<LaterHeat> withResults;
    if (!out.replaced.empty()) {
        QSet<QString> replacedNumbers;
        for (const LaterHeat& h : out.replaced)
            replacedNumbers.insert(h.number);
        // Whatever round the results desk stored it as: a row of the heat's number is that heat.
        for (const LaterHeat& h : heatsOf(heatResults, run.event, run.group, QString()))
            if (replacedNumbers.contains(h.number)) withResults.push_back(h);
    }
    // Results block the replacement before any number is checked, because deleting the old heats
    // would leave the recorded results standing beside newly made heats of the same round.
    if (!withResults.empty()) {
        out.refusal =
            u"后续赛次进程表中已有 "_s + roundNamed(run) + u" 的小组 "_s + numbersOf(out.replaced) +
            u"，统计表中也已有小组 "_s + numbersOf(withResults) +
            u" 的记录，再次录取到后续赛次会使这个项目组的"_s + run.round +
            u"重复，本次什么也没有写入。确需重新编组的，请先在统计表中删除这些小组的记录，再重新录取。"_s;
        return out;
    }
    out.refusal =
        takenHeatNumberRefusal(out.heats, checkinHeatNumbers(firstRound, laterRounds, out.replaced));
    return out;
}

QString replaceQuestion(const HandOver& handOver) {
    if (handOver.heats.empty()) return {};
    const arrangement::HeatRow& run = handOver.heats.front();
    return u"后续赛次进程表中已有 "_s + roundNamed(run) + u" 的小组 "_s + numbersOf(handOver.replaced) +
           u"。同一项目组的"_s + run.round +
           u"只能编排一次：选“是”删除这些小组，换为本次编出的小组；选“否”什么也不写入。继续吗？"_s;
}

// The numbers come from the plan and not from the table, so they can still be named after
// writeHandOver has deleted those heats.
QString handOverDoneMessage(const HandOver& handOver) {
    if (handOver.replaced.empty()) return u"已将录取结果添加到后续赛次进程表中，请查看检录进程表。"_s;
    return u"已将录取结果添加到后续赛次进程表中，替换了原有的小组 "_s + numbersOf(handOver.replaced) +
           u"，请查看检录进程表。"_s;
}

void writeHandOver(ado::Recordset& laterRounds, const HandOver& handOver) {
    ado::Transaction transaction(laterRounds.connection());
    // The old heats go first, since the new ones may carry the same numbers. The bookmarks were
    // taken by planHandOver, so laterRounds has to be the recordset the plan was made from.
    for (const LaterHeat& h : handOver.replaced) {
        // A heat that has gone since the plan was made stops the whole run; the error leaves
        // before the commit, so the deletes already made are taken back too.
        if (laterRounds.viewRowOfBookmark(h.bookmark) < 0)
            vb::raise(vb::err::InvalidArgument,
                      u"后续赛次进程表中找不到要替换的小组 "_s + h.number + u"，什么也没有写入。"_s);
        laterRounds.setBookmark(h.bookmark);
        laterRounds.deleteCurrent();
    }
    // A failure here takes the deletes back with the heats appended so far: the guard rolls back.
    arrangement::appendHeats(laterRounds, handOver.heats);
    transaction.commit();
}

} // namespace rounds
