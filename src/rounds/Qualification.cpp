/*
 * Chooses which athletes of a summary table go on to the next round, writes their marks, and words
 * the refusals and tie notices. A run copies the table into plain rows in view order, lets a
 * selection function answer row indexes, and writes the marks back by those same indexes, so an
 * index holds good just as long as the view is not sorted or queried anew. All refusals come
 * before the first write, and the marks of one run share a transaction. Apart from that, the
 * table's heat numbers are looked up among the stored heats to find the one round its athletes
 * were gathered from.
 */
#include "rounds/Qualification.h"

#include "db/TableHeats.h"
#include "db/TableRoundSummary.h"
#include "meet/EntryRow.h"
#include "meet/EventCode.h"
#include "meet/Places.h"
#include "meet/ResultText.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/Transaction.h"
#include "platform/vb/Runtime.h"

#include <QHash>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

using namespace Qt::StringLiterals;

namespace rounds {

namespace {

bool emptyBox(const QString& typed) {
    return vb::trim(typed).isEmpty();
}

// The places a heat-place quota may ask for.
constexpr int maxHeatPlaces = 8;

QString placeQuotaRefusal(const QString& typed) {
    if (emptyBox(typed)) return u"小组录取名额栏不能为空！"_s;
    // The number is compared unrounded, so 8 passes and 8.4 is refused.
    if (vb::val(vb::trim(typed)) > maxHeatPlaces) return u"小组录取名额大于8，超限！"_s;
    return {};
}

const QString heatOrderRefusal = u"须将当前汇总表按各小组排名次后再录取！"_s;

using meet::cellOf;

// A heat place, read the one way a place is read (meet::readPlace); 0 for none.
int heatPlaceOf(const Cell& place) {
    return place ? meet::readPlace(*place) : 0;
}

} // namespace

QString qualifyRefusal(const QualifyRequest& request) {
    switch (request.principle) {
    case Principle::ByResult:
        if (emptyBox(request.byResultQuota)) return u"按成绩录取名额栏不能为空！"_s;
        // Tested after rounding, as byResult will use it: "0.5" rounds to 0 and is refused, "0.6"
        // counts as 1.
        if (roundedQuota(request.byResultQuota) < 1) return u"按成绩录取名额须大于0！"_s;
        if (!request.sortText.contains(db::roundsummary::col::result))
            return u"须将当前汇总表按成绩排序后再录取！"_s;
        return {};
    case Principle::ByHeatPlace: {
        const QString refusal = placeQuotaRefusal(request.byPlaceQuota);
        if (!refusal.isEmpty()) return refusal;
        // byHeatPlace walks the rows once and tells heats apart by a change of number, so it needs
        // the table sorted. The test asks whether the sort names the place column, not at which
        // position or in which direction.
        if (!request.sortText.contains(db::roundsummary::col::heatPlace)) return heatOrderRefusal;
        return {};
    }
    case Principle::ByPlaceThenResult: {
        const QString refusal = placeQuotaRefusal(request.placeThenResult);
        if (!refusal.isEmpty()) return refusal;
        // The box must be filled, but a typed 0 passes: the run then marks by place and takes no
        // substitutes.
        if (emptyBox(request.substitutes)) return u"按成绩递补名额栏不能为空！"_s;
        if (!request.sortText.contains(db::roundsummary::col::heatPlace)) return heatOrderRefusal;
        return {};
    }
    case Principle::ByHand:
        return {};
    }
    return {};
}

namespace {

bool readsResults(Principle principle) {
    return principle == Principle::ByResult || principle == Principle::ByPlaceThenResult;
}

// What one run of a principle marked: how many rows, and the ties that took more than a quota.
struct RunMarks {
    int total = 0;
    std::vector<TieLine> ties;
};

// Writes the marks and notes each tie with its athletes and lanes, the rows as they stand now.
void writeMarked(ado::Recordset& summary, const std::vector<SummaryRow>& rows, const Marked& marked,
                 const QString& mark, TieLine::Kind kind, const ResultValues& values, RunMarks& run) {
    // The tied rows are copied out with their lanes, not kept as indexes: the message is built at
    // the end of the run, and by then the table may have been sorted anew, so that an index would
    // name another athlete.
    for (const CutTie& tie : marked.ties) {
        TieLine line{kind, {}, {}, tie.taken};
        for (int i : tie.rows) {
            line.athletes.push_back(rows[static_cast<size_t>(i)]);
            line.lanes.push_back(values.laneOf(rows[static_cast<size_t>(i)]));
        }
        run.ties.push_back(std::move(line));
    }
    writeMarks(summary, marked.rows, mark);
    run.total += static_cast<int>(marked.rows.size());
}

// The principle's marks over the rows as the table stands; the substitutes after the table is sorted anew.
RunMarks writePrincipleMarks(ado::Recordset& summary, const std::vector<SummaryRow>& rows,
                             const QualifyRequest& request, meet::RankOrder order,
                             const ResultValues& values) {
    RunMarks run;
    switch (request.principle) {
    case Principle::ByResult:
        writeMarked(summary, rows, byResult(rows, roundedQuota(request.byResultQuota), order, values),
                    qualified, TieLine::Result, values, run);
        break;
    case Principle::ByHeatPlace:
        writeMarked(summary, rows, byHeatPlace(rows, vb::val(vb::trim(request.byPlaceQuota)), values),
                    qualified, TieLine::HeatPlace, values, run);
        break;
    case Principle::ByPlaceThenResult: {
        writeMarked(summary, rows, withinPlaceQuota(rows, vb::val(vb::trim(request.placeThenResult)), values),
                    qualified, TieLine::HeatPlace, values, run);
        // The substitutes are chosen among the rows the first step left unmarked, so its marks
        // have to be read back. The new sort also moves the rows: the indexes into the old
        // snapshot are void from here, and both the choice and the writing use the fresh one.
        summary.setSort(sortSubstitutes);
        summary.requery();
        const std::vector<SummaryRow> sorted = summaryRows(summary);
        writeMarked(summary, sorted,
                    substitutesByResult(sorted, roundedQuota(vb::trim(request.substitutes)), order, values),
                    substitute, TieLine::Substitute, values, run);
        break;
    }
    case Principle::ByHand:
        break;
    }
    return run;
}

} // namespace

QualifyOutcome qualify(ado::Recordset& summary, const QualifyRequest& request, const meet::MeetLists& lists,
                       const ResultValues& values) {
    const std::vector<SummaryRow> rows = summaryRows(summary);
    // A table that already holds qualified marks is refused before the request is looked at, since
    // new marks would mix with those of an earlier run. The cursor is left on the first marked
    // row.
    if (const int marked = firstQualifiedRow(rows); marked >= 0) {
        summary.moveToViewRow(marked);
        return {u"请先清除已录取符号！"_s, {}};
    }
    if (QString refusal = qualifyRefusal(request); !refusal.isEmpty()) return {refusal, {}};
    // A result text that cannot be read would distort a ranking by results, so it stops these two
    // principles; the principle by heat place ranks nothing by result and goes on.
    if (readsResults(request.principle)) {
        const RoundChoice& choice = request.choice;
        QString refusal = summaryResultRefusal(rows, vb::trim(choice.event), vb::trim(choice.group),
                                               vb::trim(choice.round));
        if (!refusal.isEmpty()) return {refusal, {}};
    }
    RunMarks run;
    {
        // The commit is reached after the last mark is written. The principle with substitutes
        // writes two sets of marks, and the second depends on the first, so they belong in one
        // transaction.
        ado::Transaction transaction(summary.connection());
        run = writePrincipleMarks(summary, rows, request,
                                  meet::resultOrder(lists, vb::trim(request.choice.event)), values);
        transaction.commit();
    }
    // This principle leaves the table in the substitutes' sort; the view is queried again now that
    // the substitute marks are stored too.
    if (request.principle == Principle::ByPlaceThenResult) summary.requery();
    return {{}, tieMessage(run.ties, run.total, request.choice)};
}

namespace {

bool sameRound(const RoundChoice& a, const RoundChoice& b) {
    return vb::trim(a.event) == vb::trim(b.event) && vb::trim(a.group) == vb::trim(b.group) &&
           vb::trim(a.round) == vb::trim(b.round);
}

QString roundName(const RoundChoice& r) {
    return meet::lanePlace(r.event, r.group, r.round, {}, 0);
}

} // namespace

TableOrigin tableOrigin(const std::vector<SummaryRow>& rows, const ado::Recordset& heatResults) {
    QHash<QString, bool> named; // the table's heat numbers, trimmed → found among the heats
    // The hash has no order of its own, so this list keeps the heat numbers as the table first
    // shows them, for the messages. Rows without a heat number are passed over, and a repeated
    // number is entered once.
    QStringList order;
    for (const SummaryRow& r : rows) {
        const QString heat = meet::trimmedText(r.heatNumber);
        if (heat.isEmpty() || named.contains(heat)) continue;
        named.insert(heat, false);
        order << heat;
    }
    TableOrigin origin;
    // The walk moves a clone, which leaves the cursor of the caller's recordset where it was.
    const std::unique_ptr<ado::Recordset> cursor = heatResults.clone();
    ado::Recordset& heats = *cursor;
    if (named.isEmpty() || heats.recordCount() < 1) {
        origin.lostHeats = order;
        return origin;
    }
    namespace col = db::heat::col;
    for (heats.moveFirst(); !heats.eof(); heats.moveNext()) {
        const QString heat = meet::trimmedText(meet::cellOf(heats.value(col::heatNumber)));
        const auto found = named.find(heat);
        if (found == named.end()) continue;
        *found = true;
        const RoundChoice round{meet::trimmedText(meet::cellOf(heats.value(col::event))),
                                meet::trimmedText(meet::cellOf(heats.value(col::group))),
                                meet::trimmedText(meet::cellOf(heats.value(col::round)))};
        // Many heats of one round add it once. A heat number stored under two rounds adds both,
        // and the origin is then ambiguous.
        if (std::none_of(origin.rounds.begin(), origin.rounds.end(),
                         [&](const RoundChoice& r) { return sameRound(r, round); }))
            origin.rounds.push_back(round);
    }
    // With heats "1" and "2" in the table and just "1" still stored, the origin has the round of
    // "1" and the lost heat "2".
    for (const QString& heat : order)
        if (!named.value(heat)) origin.lostHeats << heat;
    return origin;
}

QString tableRoundRefusal(const std::vector<SummaryRow>& rows, const TableOrigin& origin,
                          const RoundChoice& choice) {
    if (rows.empty()) return u"赛次汇编记录为空！请先进行编汇操作！"_s;
    // The origin is certain in this case alone: one round found, and no heat number of the table
    // without a match. One lost heat is enough to refuse, even when all the others agree with the
    // choice.
    if (origin.rounds.size() == 1 && origin.lostHeats.isEmpty()) {
        const RoundChoice& gathered = origin.rounds.front();
        if (sameRound(gathered, choice)) return {};
        const QString chosen = roundName(choice);
        const QString from = u"汇总表中的选手是从 "_s + roundName(gathered) + u" 编汇获得的，"_s;
        if (chosen.isEmpty())
            return from + u"请在项目、分组、属性三栏选定 "_s + roundName(gathered) + u" 后再操作！"_s;
        return from + u"与所选的 "_s + chosen + u" 不符！请改选 "_s + roundName(gathered) +
               u"，或清空汇总表后重新编汇。"_s;
    }
    // The heats were renumbered, deleted or moved to another round since the gathering: the table names
    // no one round, and its athletes must not be taken for any.
    QStringList why;
    if (!origin.lostHeats.isEmpty()) {
        QStringList heats;
        for (const QString& h : origin.lostHeats)
            heats << meet::lanePlace({}, {}, {}, h, 0);
        why << heats.join(u"、"_s) + u" 已不在比赛进程中"_s;
    }
    if (origin.rounds.size() > 1) {
        QStringList rounds;
        for (const RoundChoice& r : origin.rounds)
            rounds << roundName(r);
        why << u"其小组分属 "_s + rounds.join(u"、"_s);
    }
    // No reason is at hand when none of the rows has a heat number: nothing is lost and no round
    // is found, so the message goes without its brackets.
    const QString reason = why.isEmpty() ? QString() : u"（"_s + why.join(u"；"_s) + u"）"_s;
    return u"无法确认汇总表中的选手是从哪个项目组编汇获得的"_s + reason + u"！请清空汇总表后重新编汇。"_s;
}

QString tableRoundRefusal(const ado::Recordset& summary, const ado::Recordset& heats,
                          const RoundChoice& choice) {
    const std::vector<SummaryRow> rows = summaryRows(summary);
    return tableRoundRefusal(rows, tableOrigin(rows, heats), choice);
}

int roundedQuota(const QString& typed) {
    const double x = vb::val(typed);
    // The conversion rounds halves to even within 16 bits, so 32767.5 would become 32768 and
    // overflow, while -32768.5 becomes -32768 and still fits; hence the different comparisons. A
    // typed 40000 thus becomes a quota without limit instead of an error.
    if (x >= 32767.5) return std::numeric_limits<int>::max();
    if (x < -32768.5) return std::numeric_limits<int>::min();
    return vb::cint(x);
}

QString summaryResultRefusal(const std::vector<SummaryRow>& rows, const QString& event, const QString& group,
                             const QString& round) {
    for (const SummaryRow& r : rows) {
        // A row without a result passes, because the ranking treats it as unplaced. The first text
        // that is not a result ends the search and is named with its heat and athlete.
        if (!r.result || meet::isResultText(*r.result)) continue;
        const QString heat = meet::lanePlace(event, group, round, r.heatNumber.value_or(QString()), 0);
        return meet::invalidResultMessage(heat + u' ' + vb::trim(r.name.value_or(QString())), *r.result);
    }
    return {};
}

namespace {

// The best `quota` of the rows `eligible` admits by their results in `order`, and every row whose result is
// the same value as the last of them: the rows the one ranking places within the quota.
template <class Eligible>
Marked bestResults(const std::vector<SummaryRow>& rows, int quota, meet::RankOrder order,
                   const ResultValues& values, Eligible eligible) {
    // A row left out, or without a result, counts as a missing result: no place.
    std::vector<double> results(rows.size(), 0.0);
    for (size_t i = 0; i < rows.size(); ++i)
        if (eligible(rows[i])) results[i] = std::max(values.of(rows[i]), 0.0);
    // Places are given among the admitted rows alone, so those left out do not use up the quota.
    const std::vector<int16_t> places = meet::placesAmong(results, order);
    Marked marked;
    int cutPlace = 0;
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
        const int place = places[static_cast<size_t>(i)];
        if (place == 0 || place > quota) continue;
        marked.rows.push_back(i);
        cutPlace = std::max(cutPlace, place);
    }
    // More rows than the quota can come from a tie at the cut alone. With quota 3 and places 1, 2,
    // 3, 3, 5 four rows are taken, the cut place is 3, and the tie names the two rows placed 3
    // with 4 taken.
    if (static_cast<int>(marked.rows.size()) > quota) {
        CutTie tie{{}, static_cast<int>(marked.rows.size())};
        for (int i : marked.rows)
            if (places[static_cast<size_t>(i)] == cutPlace) tie.rows.push_back(i);
        marked.ties.push_back(std::move(tie));
    }
    return marked;
}

} // namespace

Marked byResult(const std::vector<SummaryRow>& rows, int quota, meet::RankOrder order,
                const ResultValues& values) {
    return bestResults(rows, quota, order, values, [](const SummaryRow&) { return true; });
}

Marked byHeatPlace(const std::vector<SummaryRow>& rows, double quota, const ResultValues& values) {
    Marked marked;
    // A blank heat number on the first rows equals this start value; they then pass through the
    // quota branch with a count starting at 0, and are counted correctly as one heat.
    QString lastHeat;
    int count = 0;
    // The rows of the heat placed as the last one taken, and whether they took more than the quota.
    int lastPlace = 0;
    std::vector<int> atLastPlace;
    bool beyondQuota = false;
    // Has to run before the count and the tied rows are reset for the next heat, and once more
    // after the loop, as no change of number follows the last heat.
    const auto endHeat = [&] {
        if (beyondQuota) marked.ties.push_back({atLastPlace, count});
        beyondQuota = false;
    };
    const auto take = [&](int i, int place) {
        marked.rows.push_back(i);
        if (atLastPlace.empty() || place != lastPlace) atLastPlace.clear();
        atLastPlace.push_back(i);
        lastPlace = place;
    };
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
        const SummaryRow& r = rows[static_cast<size_t>(i)];
        // A lane without a result goes on by no place its heat may have given it.
        const int place = heatPlaceOf(r.place);
        if (place == 0 || values.lacksResult(r)) continue;
        const QString heat = vb::trim(arrangement::textOf(r.heatNumber));
        // With quota 2 and places 1, 2, 2, 4 the first row opens the heat, the second fills the
        // quota, the third is taken as tied with it, and the fourth matches neither branch. The
        // tie then names the two rows placed 2, with 3 taken.
        if (heat != lastHeat) {
            endHeat();
            atLastPlace.clear();
            take(i, place);
            count = 1;
            lastHeat = heat;
        } else if (count < quota) {
            ++count;
            take(i, place);
        } else if (place == lastPlace) {
            // Tied with the last one the quota takes: taken too, and named at the end.
            ++count;
            take(i, place);
            beyondQuota = true;
        }
    }
    endHeat();
    return marked;
}

Marked withinPlaceQuota(const std::vector<SummaryRow>& rows, double quota, const ResultValues& values) {
    // The place itself is held against the quota, not the number of rows taken, so the order of
    // the view does not matter. If the heat's first has no result, quota 2 takes the athlete
    // placed 2 alone, where byHeatPlace would take those placed 2 and 3.
    Marked marked;
    // Per heat, in the order the heats are met: the rows taken, and the highest place among them.
    struct Heat {
        std::vector<int> taken;
        int lastPlace = 0;
    };
    std::vector<Heat> heats;
    QHash<QString, size_t> heatIndex;
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
        const SummaryRow& r = rows[static_cast<size_t>(i)];
        const int place = heatPlaceOf(r.place);
        if (place == 0 || place > quota || values.lacksResult(r)) continue;
        marked.rows.push_back(i);
        const QString heat = vb::trim(arrangement::textOf(r.heatNumber));
        if (!heatIndex.contains(heat)) {
            heatIndex.insert(heat, heats.size());
            heats.emplace_back();
        }
        // Taken after the vector may have grown, since growth would leave an earlier reference
        // dangling; the hash stores positions for the same reason.
        Heat& h = heats[heatIndex.value(heat)];
        h.taken.push_back(i);
        h.lastPlace = std::max(h.lastPlace, place);
    }
    // A tie at the quota's place took more than the quota: named as 按小组名次 names it.
    for (const Heat& h : heats) {
        // Places 1, 2, 2 with quota 2 give three rows taken, and the two at the highest place form
        // the tie.
        if (static_cast<double>(h.taken.size()) <= quota) continue;
        CutTie tie{{}, static_cast<int>(h.taken.size())};
        for (int i : h.taken)
            if (heatPlaceOf(rows[static_cast<size_t>(i)].place) == h.lastPlace) tie.rows.push_back(i);
        marked.ties.push_back(std::move(tie));
    }
    return marked;
}

Marked substitutesByResult(const std::vector<SummaryRow>& rows, int quota, meet::RankOrder order,
                           const ResultValues& values) {
    // The ranking starts afresh among rows not yet qualified: the best of them has place 1, so the
    // quota counts substitutes only. A row whose mark is Null is not admitted, one with a blank
    // text is.
    return bestResults(rows, quota, order, values,
                       [](const SummaryRow& r) { return r.qualify && vb::trim(*r.qualify) != qualified; });
}

std::vector<SummaryRow> summaryRows(const ado::Recordset& summary) {
    namespace col = db::roundsummary::col;
    const int heat = summary.fieldIndex(col::heatNumber), unit = summary.fieldIndex(col::unit),
              name = summary.fieldIndex(col::name), result = summary.fieldIndex(col::result),
              code = summary.fieldIndex(col::code), place = summary.fieldIndex(col::heatPlace),
              mark = summary.fieldIndex(col::qualify);
    std::vector<SummaryRow> rows;
    rows.reserve(static_cast<size_t>(summary.recordCount()));
    // Element r of the answer is view row r, which is what lets the selections hand their indexes
    // to writeMarks. The values are listed in the field order of SummaryRow and must follow it if
    // that changes.
    for (int r = 0; r < summary.recordCount(); ++r)
        rows.push_back({cellOf(summary.viewValue(r, heat)), cellOf(summary.viewValue(r, unit)),
                        cellOf(summary.viewValue(r, name)), cellOf(summary.viewValue(r, result)),
                        cellOf(summary.viewValue(r, code)), cellOf(summary.viewValue(r, place)),
                        cellOf(summary.viewValue(r, mark))});
    return rows;
}

void writeMarks(ado::Recordset& summary, const std::vector<int>& viewRows, const QString& mark) {
    // The rows are positions in the present view, so they must come from a snapshot taken since
    // the last sort or requery. The cursor ends on the last row written; an empty list leaves it
    // alone.
    for (int r : viewRows) {
        summary.moveToViewRow(r);
        summary.setValue(db::roundsummary::col::qualify, mark);
        summary.update();
    }
}

void clearMarks(ado::Recordset& summary) {
    std::vector<int> marked;
    const std::vector<SummaryRow> rows = summaryRows(summary);
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
        const Cell& mark = rows[static_cast<size_t>(i)].qualify;
        // Any mark that is not blank is cleared, the substitutes' as well as the qualified; rows
        // without one are not written.
        if (mark && !vb::trim(*mark).isEmpty()) marked.push_back(i);
    }
    writeMarks(summary, marked, QString());
}

int firstQualifiedRow(const std::vector<SummaryRow>& rows) {
    // The mark must equal the sign exactly. A Null mark or another text does not match, and -1
    // says that none did.
    for (int i = 0; i < static_cast<int>(rows.size()); ++i)
        if (rows[static_cast<size_t>(i)].qualify == qualified) return i;
    return -1;
}

int qualifiedCount(const std::vector<SummaryRow>& rows) {
    int count = 0;
    for (const SummaryRow& r : rows)
        if (r.qualify && r.qualify->contains(qualified)) ++count;
    return count;
}

QString tieMessage(const std::vector<TieLine>& ties, int total, const RoundChoice& choice) {
    if (ties.empty()) return {};
    const QString event = vb::trim(choice.event), group = vb::trim(choice.group),
                  round = vb::trim(choice.round);
    QStringList lines{u"录取完成，共录取"_s + vb::str(total) +
                      u" 名选手。以下选手在录取线上并列，均已录取；如后续赛次赛道不足，请用人工录取调整："_s};
    for (const TieLine& tie : ties) {
        if (tie.athletes.empty()) continue;
        const SummaryRow& first = tie.athletes.front();
        QStringList athletes;
        for (size_t k = 0; k < tie.athletes.size(); ++k) {
            const SummaryRow& a = tie.athletes[k];
            // Within one heat the heat is named once, before the place.
            const QString heat = tie.kind == TieLine::HeatPlace ? QString() : meet::textOf(a.heatNumber);
            // The lanes run parallel to the athletes; where one is missing, 0 stands for no lane.
            const QString where = meet::lanePlace({}, {}, {}, heat, k < tie.lanes.size() ? tie.lanes[k] : 0);
            const QString name = vb::trim(meet::textOf(a.name));
            athletes << (where.isEmpty() ? name : where + u' ' + name);
        }
        const QString result = vb::trim(meet::textOf(first.result));
        QString line;
        // Tied athletes share what ties them, so the first one speaks for all: its heat and place
        // for a tie within a heat, its result for the other two kinds, whose athletes may come
        // from different heats and are named with theirs.
        switch (tie.kind) {
        case TieLine::HeatPlace:
            line = meet::lanePlace(event, group, round, meet::textOf(first.heatNumber), 0) + u" 第"_s +
                   vb::trim(meet::textOf(first.place)) + u"名并列："_s + athletes.join(u"、"_s) +
                   u"，该组录取"_s + vb::str(tie.taken) + u" 名。"_s;
            break;
        case TieLine::Result:
            line = meet::lanePlace(event, group, round, {}, 0) + u" 录取线成绩 "_s + result + u" 并列："_s +
                   athletes.join(u"、"_s) + u"，共录取"_s + vb::str(tie.taken) + u" 名。"_s;
            break;
        case TieLine::Substitute:
            line = meet::lanePlace(event, group, round, {}, 0) + u" 递补线成绩 "_s + result + u" 并列："_s +
                   athletes.join(u"、"_s) + u"，递补"_s + vb::str(tie.taken) + u" 名。"_s;
            break;
        }
        lines << line;
    }
    return lines.join(u'\n');
}

QString handOverQuestion(const QString& event, const QString& group, const QString& round) {
    // The three names go in as passed, without the trimming that tieMessage gives its choice.
    return u"确认已录取符合要求的选手了吗，这些有‘Y’录取符的运动员都是从 "_s + event + u' ' + group + u' ' +
           round + u"项目组 编汇 获得且经过排序后刚刚录取的吗？"_s;
}

QString qualifiedLabel(int count) {
    return u"共有: "_s + vb::str(count) + u" 名选手被录取。"_s;
}

} // namespace rounds
