#include "rounds/RoundSummary.h"

#include "db/TableHeats.h"
#include "db/TableRoundSummary.h"
#include "meet/EntryRow.h"
#include "meet/LaneFit.h"
#include "meet/PersonName.h"
#include "meet/ResultText.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/Transaction.h"
#include "platform/vb/Error.h"
#include "platform/vb/Runtime.h"

#include <optional>
#include <span>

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

// Calls lane(number, l) for the lanes 1 to 8 of every heat row of the round, the row current: the heats
// walked from their first row and left past their last.
template <class Lane>
void forEachLane(ado::Recordset& heats, const QString& event, const QString& group, const QString& round,
                 Lane lane) {
    if (heats.recordCount() < 1) return;
    for (heats.moveFirst(); !heats.eof(); heats.moveNext()) {
        if (!matches(heats.value(db::heat::col::event), event) ||
            !matches(heats.value(db::heat::col::group), group) ||
            !matches(heats.value(db::heat::col::round), round))
            continue;
        Cell number = meet::cellOf(heats.value(db::heat::col::heatNumber));
        if (number) number = vb::trim(*number);
        for (int l = 1; l <= db::heat::laneCount; ++l)
            lane(number, l);
    }
}

QString laneKey(const Cell& heatNumber, const Cell& code, const Cell& name) {
    return meet::textOf(heatNumber) + u'\x1f' + meet::textOf(code) + u'\x1f' + meet::textOf(name);
}

// A lane nobody ran in: no name, no code and no result (meet::isMissingResult). It is no athlete of the
// round, so it is no row of the round table; a named lane without a result still is one.
bool isEmptyLane(const ado::Recordset& heats, int lane, const QString& result) {
    namespace pos = db::heat::pos;
    return meet::personName(heats.value(pos::name(lane)).text()).isEmpty() &&
           vb::trim(heats.value(pos::code(lane)).text()).isEmpty() && meet::isMissingResult(result);
}

// The result `full` written as `shown` is: rounded to the decimals the text shows, it names the same value.
bool showsAs(double full, const QString& shown, double shownValue) {
    const qsizetype point = shown.lastIndexOf(u'.');
    int decimals = 0;
    for (qsizetype i = point + 1; point >= 0 && i < shown.size(); ++i)
        if (shown[i].isDigit()) ++decimals;
    const QString mask = decimals > 0 ? u"0."_s + QString(decimals, u'0') : u"0"_s;
    const meet::ResultReading r = meet::readResult(vb::formatMask(full, mask));
    return r.isValue() && r.value == shownValue;
}

} // namespace

QStringList roundTexts() {
    return {u"初赛"_s, u"预赛"_s, u"复赛"_s, u"决赛"_s};
}

QStringList resultMasks() {
    return {u"0.0"_s,     u"0.00"_s,     u"00.0"_s, u"00.00"_s, u"000.0"_s, u"000.00"_s, u"0000.0"_s,
            u"0000.00"_s, u"0000.000"_s, u"0"_s,    u"00"_s,    u"000"_s,   u"0000"_s};
}

QString maskedResult(const QString& result, const QString& mask, meet::ResultForm form) {
    const double value = meet::resultValue(result, u"汇总表"_s);
    const QString masked = vb::formatMask(value, mask);
    constexpr double minute = 60.0;
    if (form != meet::ResultForm::Time || meet::readResult(masked).value < minute) return masked;
    // From a minute on the format's whole digits say nothing a time's minutes would not: only its
    // decimals are kept.
    const qsizetype point = masked.indexOf(u'.');
    return meet::resultDisplayText(value, form, point < 0 ? 0 : static_cast<int>(masked.size() - point - 1));
}

std::vector<SummaryRow> gatherRound(ado::Recordset& heats, const std::vector<meet::EntryRow>& entries,
                                    const QString& event, const QString& group, const QString& round) {
    namespace pos = db::heat::pos;
    std::vector<SummaryRow> rows;
    std::vector<meet::HeatLane> lanes;
    forEachLane(heats, event, group, round, [&](const Cell& number, int lane) {
        const Cell result = laneValue(heats, pos::result(lane));
        if (isEmptyLane(heats, lane, *result)) return;
        // The heats are the round's by their trimmed codes: so are their lanes' entries.
        lanes.push_back(
            {event, group, round, meet::textOf(number), lane, meet::cellOf(heats.value(pos::name(lane))),
             meet::cellOf(heats.value(pos::code(lane))), meet::cellOf(heats.value(pos::unit(lane)))});
        // A text that is no result stops the gathering here, naming its lane.
        if (!meet::isResultText(*result))
            meet::resultValue(*result,
                              meet::lanePlace(event, group, round, number.value_or(QString()), lane));
        rows.push_back({number, laneValue(heats, pos::unit(lane)), laneValue(heats, pos::name(lane)), result,
                        laneValue(heats, pos::code(lane)), laneValue(heats, pos::place(lane)), notQualified});
    });
    if (const QStringList shared = meet::sharedLanes(entries, lanes); !shared.isEmpty())
        vb::raise(vb::err::InvalidArgument, meet::sharedLanesMessage(shared, u"未编汇"_s, u"再重新编汇"_s));
    return rows;
}

void formatResults(std::vector<SummaryRow>& rows, const QString& mask, meet::ResultForm form) {
    for (SummaryRow& r : rows)
        if (r.result) r.result = maskedResult(*r.result, mask, form);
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

ResultValues::ResultValues(ado::Recordset& heats, const QString& event, const QString& group,
                           const QString& round) {
    namespace pos = db::heat::pos;
    forEachLane(heats, event, group, round, [&](const Cell& number, int lane) {
        const QString key =
            laneKey(number, laneValue(heats, pos::code(lane)), laneValue(heats, pos::name(lane)));
        m_laneNumbers[key] = m_laneNumbers.contains(key) ? 0 : lane;
        // A lane without a result is kept as 0, so the empty lanes of a heat, which share a key, cannot
        // stand for a result one of them holds.
        m_lanes[key].push_back(meet::readResult(*laneValue(heats, pos::result(lane))).value);
    });
}

int ResultValues::laneOf(const SummaryRow& row) const {
    return m_laneNumbers.value(laneKey(row.heatNumber, row.code, row.name), 0);
}

double ResultValues::of(const SummaryRow& row) const {
    if (!row.result) return 0.0;
    // A text that shows 0 may stand for a result above 0 that the format rounded away ("0.00" for 0.004):
    // the lane's own result decides, as it decided its place.
    const meet::ResultReading shown = meet::readResult(*row.result);
    if (!shown.isValue()) return 0.0;
    const auto lane = m_lanes.constFind(laneKey(row.heatNumber, row.code, row.name));
    if (lane == m_lanes.cend()) return shown.value;
    std::optional<double> full;
    for (double v : *lane) {
        if (!showsAs(v, *row.result, shown.value)) continue;
        // Two lanes of one athlete in one heat whose results the text cannot tell apart: the text decides.
        if (full && *full != v) return shown.value;
        full = v;
    }
    return full.value_or(shown.value);
}

bool ResultValues::lacksResult(const SummaryRow& row) const {
    return !row.result || (!meet::readResult(*row.result).isInvalid() && of(row) == 0.0);
}

void orderResultsBy(ado::Recordset& summary, ResultValues values) {
    summary.setColumnOrder(
        db::roundsummary::col::result, [values = std::move(values)](std::span<const vb::Variant> cells) {
            namespace pos = db::roundsummary::pos;
            if (cells.size() < static_cast<size_t>(pos::count)) return 0.0;
            const auto cell = [&](int p) { return meet::cellOf(cells[static_cast<size_t>(p)]); };
            return values.of({cell(pos::heatNumber), cell(pos::unit), cell(pos::name), cell(pos::result),
                              cell(pos::code), cell(pos::heatPlace), cell(pos::qualify)});
        });
}

} // namespace rounds
