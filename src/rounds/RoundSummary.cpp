#include "rounds/RoundSummary.h"

#include "db/TableHeats.h"
#include "db/TableRoundSummary.h"
#include "meet/EntryRow.h"
#include "meet/ResultText.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/Transaction.h"
#include "platform/vb/Error.h"
#include "platform/vb/Runtime.h"

using namespace Qt::StringLiterals;

namespace rounds {

namespace {

// A lane value of a heat row: trimmed, and "0" for a column without a value.
Cell laneValue(const ado::Recordset& heats, int position) {
    const vb::Variant v = heats.value(position);
    if (v.isMissing()) return u"0"_s;
    return vb::trim(v.text());
}

bool matches(const vb::Variant& v, const QString& wanted) {
    return !v.isMissing() && vb::trim(v.text()) == wanted;
}

} // namespace

QStringList roundTexts() {
    return {u"初赛"_s, u"预赛"_s, u"复赛"_s, u"决赛"_s};
}

QStringList resultMasks() {
    return {u"0.0"_s,     u"0.00"_s,     u"00.0"_s, u"00.00"_s, u"000.0"_s, u"000.00"_s, u"0000.0"_s,
            u"0000.00"_s, u"0000.000"_s, u"0"_s,    u"00"_s,    u"000"_s,   u"0000"_s};
}

QString maskedResult(const QString& result, const QString& mask) {
    return vb::formatMask(meet::resultValue(result, u"汇总表"_s), mask);
}

std::vector<SummaryRow> gatherRound(ado::Recordset& heats, const QString& event, const QString& group,
                                    const QString& round) {
    namespace pos = db::heat::pos;
    std::vector<SummaryRow> rows;
    if (heats.recordCount() < 1) return rows;
    for (heats.moveFirst(); !heats.eof(); heats.moveNext()) {
        if (!matches(heats.value(db::heat::col::event), event) ||
            !matches(heats.value(db::heat::col::group), group) ||
            !matches(heats.value(db::heat::col::round), round))
            continue;
        Cell number = meet::cellOf(heats.value(db::heat::col::heatNumber));
        if (number) number = vb::trim(*number);
        for (int lane = 1; lane <= db::heat::laneCount; ++lane) {
            const Cell result = laneValue(heats, pos::result(lane));
            // A text that is no result stops the gathering here, naming its lane.
            if (!meet::isResultText(*result))
                meet::resultValue(*result,
                                  meet::lanePlace(event, group, round, number.value_or(QString()), lane));
            rows.push_back({number, laneValue(heats, pos::unit(lane)), laneValue(heats, pos::name(lane)),
                            result, laneValue(heats, pos::code(lane)), laneValue(heats, pos::place(lane)),
                            notQualified});
        }
    }
    return rows;
}

void formatResults(std::vector<SummaryRow>& rows, const QString& mask) {
    for (SummaryRow& r : rows)
        if (r.result) r.result = maskedResult(*r.result, mask);
}

void appendSummary(ado::Recordset& summary, const std::vector<SummaryRow>& rows) {
    namespace pos = db::roundsummary::pos;
    ado::Transaction transaction(summary.connection());
    try {
        for (const SummaryRow& r : rows) {
            summary.addNew();
            const std::pair<int, const Cell*> cells[] = {
                {pos::heatNumber, &r.heatNumber}, {pos::unit, &r.unit}, {pos::name, &r.name},
                {pos::result, &r.result},         {pos::code, &r.code}, {pos::heatPlace, &r.place},
                {pos::qualify, &r.qualify}};
            for (const auto& [p, c] : cells)
                if (*c) summary.setValue(p, **c);
            summary.update();
        }
        transaction.commit();
    } catch (const vb::Error&) {
        // The error goes on to the user; a cancel that fails too takes nothing more away.
        if (summary.editMode() != ado::EditMode::None) vb::resumeNext([&] { summary.cancelUpdate(); });
        throw;
    }
}

} // namespace rounds
