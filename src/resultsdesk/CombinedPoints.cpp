#include "resultsdesk/CombinedPoints.h"

#include "db/TableCombinedScoring.h"
#include "meet/ResultText.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/ui/Asking.h"
#include "platform/vb/Error.h"
#include "platform/vb/Runtime.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace qn = db::combinedscoring;

namespace resultsdesk {

namespace {

// Performances are stored to the hundredth: distances closer than this are half way, and half way goes
// to the better row, whatever the binary fractions of the two subtractions say.
constexpr double tieMargin = 1e-9;

// A performance as the desk compares it with a typed result: a number in its plain text form.
QString performanceText(const vb::Variant& v) {
    return v.isNumber() ? vb::cstr(v.number()) : vb::trim(vb::concat({v}));
}

// For 米数 a row beyond the result holds less, for 秒数 more.
bool beyond(const ScoringTable& table, double rowValue, double x) {
    return table.metres ? rowValue < x : rowValue > x;
}

} // namespace

QString scoringTablePrompt() {
    QString prompt =
        u"   此为全能项目，须查评分表将其成绩转换为全能分数（全能分数将写到名次栏内），请从下列评分表中选择对应于该项目的表，并将其表号输入到最后一栏："_s +
        u'\n';
    for (int n = 1; n <= qn::tableCount; ++n)
        prompt += vb::str(n) + u' ' + qn::tableName(n) + u'\n';
    return prompt;
}

int scoringTableNumber(const QString& answer) {
    const double v = vb::val(answer);
    if (v < 1 || v > qn::tableCount) return 0;
    return vb::cint(v);
}

std::optional<ScoringTable> readScoringTable(int number, const QString& scoringConnection) {
    if (number < 1 || number > qn::tableCount) return std::nullopt;
    try {
        ado::Recordset rs;
        rs.open(qn::tableName(number), ado::Connection(scoringConnection), ado::LockType::ReadOnly);
        ScoringTable table;
        table.metres = qn::isMetresTable(number);
        const QString column = qn::performanceColumn(number);
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
            const vb::Variant performance = rs.value(column);
            table.rows.push_back({vb::val(performance), performanceText(performance),
                                  vb::trim(vb::concat({rs.value(qn::col::points)}))});
        }
        return table;
    } catch (const vb::Error&) {
        return std::nullopt;
    }
}

LanePoints lookupPoints(const ScoringTable& table, const QString& result) {
    const std::vector<ScoringRow>& rows = table.rows;
    if (rows.empty()) return {};
    const QString s = vb::trim(result);
    // A run of 800 m typed "2:31.20" is looked up as the 151.2 seconds the tables hold.
    const meet::ResultReading reading = meet::readResult(s);
    if (!reading.isValue()) return {LanePoints::Outside, {}};
    const double x = reading.value;
    const double first = rows.front().value;
    const double last = rows.back().value;
    if (table.metres ? (x > first || x < last) : (x < first || x > last)) return {LanePoints::Outside, {}};

    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].text == s) return {LanePoints::Points, rows[i].points};
        if (!beyond(table, rows[i].value, x)) continue;
        // The first row beyond the result and the last one not beyond it: the nearer wins, a tie the
        // better performance, i.e. the row before.
        const ScoringRow& after = rows[i];
        const ScoringRow& before = rows[i == 0 ? 0 : i - 1];
        const double dAfter = std::abs(x - after.value);
        const double dBefore = std::abs(x - before.value);
        const ScoringRow& nearer = dAfter < dBefore - tieMargin ? after : before;
        return {LanePoints::Points, vb::str(vb::val(nearer.points))};
    }
    // No row lies beyond a result equal in value to the last row ("11.20" against 11.2): it is that row.
    if (std::abs(x - last) <= tieMargin) return {LanePoints::Points, vb::str(vb::val(rows.back().points))};
    return {};
}

QStringList convertHeatPoints(const ScoringTable& table, const LaneTexts& results, LaneTexts& places) {
    QStringList notFound;
    for (int i = 0; i < pointsLaneCount; ++i) {
        const QString s = vb::trim(results[i]);
        if (s.isEmpty()) continue;
        if (!meet::isResultText(s)) {
            places[i].clear();
            notFound << meet::invalidResultMessage(meet::lanePlace({}, {}, {}, {}, i + 1), s);
            continue;
        }
        const LanePoints lane = lookupPoints(table, s);
        if (lane.outcome == LanePoints::Points) {
            places[i] = lane.points;
        } else if (lane.outcome == LanePoints::Outside) {
            places[i].clear();
            notFound << u"第"_s + vb::str(i + 1) + u"道成绩"_s + s + u" 在评分表内没有查到!"_s;
        }
    }
    return notFound;
}

bool convertCombinedPoints(ui::Asking& asking, const QString& scoringConnection, const LaneTexts& results,
                           LaneTexts& places) {
    const int number = scoringTableNumber(asking.askText(scoringTablePrompt(), u"查表"_s));
    if (number == 0) {
        places.fill(QString());
        return asking.ask(
            u"选择了不正确的表号,如果继续，则仍将比赛数据添加到统计表但不转换全能分。继续吗？"_s);
    }
    const std::optional<ScoringTable> table = readScoringTable(number, scoringConnection);
    if (!table) {
        asking.tell(u"评分表无法打开！"_s);
        return false;
    }
    if (table->rows.empty()) return asking.ask(u"评分表为空！继续吗？"_s);
    for (const QString& message : convertHeatPoints(*table, results, places))
        asking.tell(message);
    return true;
}

} // namespace resultsdesk
