#include "rounds/Qualification.h"

#include "db/TableRoundSummary.h"
#include "meet/EntryRow.h"
#include "meet/ResultText.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/Transaction.h"
#include "platform/vb/Runtime.h"

#include <cmath>
#include <limits>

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
    if (vb::val(vb::trim(typed)) > maxHeatPlaces) return u"小组录取名额大于8，超限！"_s;
    return {};
}

const QString heatOrderRefusal = u"须将当前汇总表按各小组排名次后再录取！"_s;

using meet::cellOf;

// A heat place under 按小组名次: any text other than "0" once trimmed, and not empty.
bool isPlaced(const Cell& place) {
    if (!place) return false;
    const QString p = vb::trim(*place);
    return !p.isEmpty() && p != u"0"_s;
}

// A lane without a result ("0", "0.0", "0:00", empty) goes on by no place its heat may have given it.
bool lacksResult(const Cell& result) {
    return !result || meet::isMissingResult(*result);
}

} // namespace

QString qualifyRefusal(const QualifyRequest& request) {
    switch (request.principle) {
    case Principle::ByResult:
        if (emptyBox(request.byResultQuota)) return u"按成绩录取名额栏不能为空！"_s;
        if (roundedQuota(request.byResultQuota) < 1) return u"按成绩录取名额须大于0！"_s;
        if (!request.sortText.contains(db::roundsummary::col::result))
            return u"须将当前汇总表按成绩排序后再录取！"_s;
        return {};
    case Principle::ByHeatPlace: {
        const QString refusal = placeQuotaRefusal(request.byPlaceQuota);
        if (!refusal.isEmpty()) return refusal;
        if (!request.sortText.contains(db::roundsummary::col::heatPlace)) return heatOrderRefusal;
        return {};
    }
    case Principle::ByPlaceThenResult: {
        const QString refusal = placeQuotaRefusal(request.placeThenResult);
        if (!refusal.isEmpty()) return refusal;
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

// The principle's marks over the rows as the table stands; the substitutes after the table is sorted anew.
void writePrincipleMarks(ado::Recordset& summary, const std::vector<SummaryRow>& rows,
                         const QualifyRequest& request) {
    switch (request.principle) {
    case Principle::ByResult:
        writeMarks(summary, byResult(rows, roundedQuota(request.byResultQuota)), qualified);
        break;
    case Principle::ByHeatPlace:
        writeMarks(summary, byHeatPlace(rows, vb::val(vb::trim(request.byPlaceQuota))), qualified);
        break;
    case Principle::ByPlaceThenResult:
        writeMarks(summary, withinPlaceQuota(rows, vb::val(vb::trim(request.placeThenResult))), qualified);
        summary.setSort(sortSubstitutes);
        summary.requery();
        writeMarks(summary,
                   substitutesByResult(summaryRows(summary), roundedQuota(vb::trim(request.substitutes))),
                   substitute);
        break;
    case Principle::ByHand:
        break;
    }
}

} // namespace

QualifyOutcome qualify(ado::Recordset& summary, const QualifyRequest& request) {
    const std::vector<SummaryRow> rows = summaryRows(summary);
    if (const int marked = firstQualifiedRow(rows); marked >= 0) {
        summary.moveToViewRow(marked);
        return {u"请先清除已录取符号！"_s, true};
    }
    if (QString refusal = qualifyRefusal(request); !refusal.isEmpty()) return {refusal};
    if (readsResults(request.principle)) {
        const RoundChoice& choice = request.choice;
        QString refusal = summaryResultRefusal(rows, vb::trim(choice.event), vb::trim(choice.group),
                                               vb::trim(choice.round));
        if (!refusal.isEmpty()) return {refusal};
    }
    {
        ado::Transaction transaction(summary.connection());
        writePrincipleMarks(summary, rows, request);
        transaction.commit();
    }
    if (request.principle == Principle::ByPlaceThenResult) summary.requery();
    return {};
}

int roundedQuota(const QString& typed) {
    const double x = vb::val(typed);
    if (x >= 32767.5) return std::numeric_limits<int>::max();
    if (x < -32768.5) return std::numeric_limits<int>::min();
    return vb::cint(x);
}

bool hasResult(const Cell& result) {
    if (!result) return false;
    const meet::ResultReading r = meet::readResult(*result);
    return r.isValue() && r.value > 0;
}

QString summaryResultRefusal(const std::vector<SummaryRow>& rows, const QString& event, const QString& group,
                             const QString& round) {
    for (const SummaryRow& r : rows) {
        if (!r.result || meet::isResultText(*r.result)) continue;
        const QString heat = meet::lanePlace(event, group, round, r.heatNumber.value_or(QString()), 0);
        return meet::invalidResultMessage(heat + u' ' + vb::trim(r.name.value_or(QString())), *r.result);
    }
    return {};
}

std::vector<int> byResult(const std::vector<SummaryRow>& rows, int quota) {
    std::vector<int> marked;
    for (int i = 0; i < static_cast<int>(rows.size()) && static_cast<int>(marked.size()) < quota; ++i)
        if (hasResult(rows[static_cast<size_t>(i)].result)) marked.push_back(i);
    return marked;
}

std::vector<int> byHeatPlace(const std::vector<SummaryRow>& rows, double quota) {
    std::vector<int> marked;
    QString lastHeat;
    int count = 0;
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
        const SummaryRow& r = rows[static_cast<size_t>(i)];
        if (!isPlaced(r.place) || lacksResult(r.result)) continue;
        const QString heat = vb::trim(arrangement::textOf(r.heatNumber));
        if (heat != lastHeat) {
            marked.push_back(i);
            count = 1;
            lastHeat = heat;
        } else if (count < quota) {
            ++count;
            marked.push_back(i);
        }
    }
    return marked;
}

std::vector<int> withinPlaceQuota(const std::vector<SummaryRow>& rows, double quota) {
    std::vector<int> marked;
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
        const Cell& place = rows[static_cast<size_t>(i)].place;
        if (!place || lacksResult(rows[static_cast<size_t>(i)].result)) continue;
        const double p = vb::val(vb::trim(*place));
        if (p > 0 && p <= quota) marked.push_back(i);
    }
    return marked;
}

std::vector<int> substitutesByResult(const std::vector<SummaryRow>& rows, int quota) {
    std::vector<int> marked;
    int count = 0;
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
        const SummaryRow& r = rows[static_cast<size_t>(i)];
        if (!r.qualify || vb::trim(*r.qualify) == qualified) continue;
        if (hasResult(r.result) && count < quota) {
            ++count;
            marked.push_back(i);
        }
    }
    return marked;
}

std::vector<SummaryRow> summaryRows(const ado::Recordset& summary) {
    namespace col = db::roundsummary::col;
    const int heat = summary.fieldIndex(col::heatNumber), unit = summary.fieldIndex(col::unit),
              name = summary.fieldIndex(col::name), result = summary.fieldIndex(col::result),
              code = summary.fieldIndex(col::code), place = summary.fieldIndex(col::heatPlace),
              mark = summary.fieldIndex(col::qualify);
    std::vector<SummaryRow> rows;
    rows.reserve(static_cast<size_t>(summary.recordCount()));
    for (int r = 0; r < summary.recordCount(); ++r)
        rows.push_back({cellOf(summary.viewValue(r, heat)), cellOf(summary.viewValue(r, unit)),
                        cellOf(summary.viewValue(r, name)), cellOf(summary.viewValue(r, result)),
                        cellOf(summary.viewValue(r, code)), cellOf(summary.viewValue(r, place)),
                        cellOf(summary.viewValue(r, mark))});
    return rows;
}

void writeMarks(ado::Recordset& summary, const std::vector<int>& viewRows, const QString& mark) {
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
        if (mark && !vb::trim(*mark).isEmpty()) marked.push_back(i);
    }
    writeMarks(summary, marked, QString());
}

int firstQualifiedRow(const std::vector<SummaryRow>& rows) {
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

QString handOverQuestion(const QString& event, const QString& group, const QString& round) {
    return u"确认已录取符合要求的选手了吗，这些有‘Y’录取符的运动员都是从 "_s + event + u' ' + group + u' ' +
           round + u"项目组 编汇 获得且经过排序后刚刚录取的吗？"_s;
}

QString qualifiedLabel(int count) {
    return u"共有: "_s + vb::str(count) + u" 名选手被录取。"_s;
}

} // namespace rounds
