#pragma once

// The gathering of one finished round of one event and group from 比赛进程 into the working table 赛次汇总:
// a row per lane of each heat that holds an athlete, lane by lane, each result rewritten with the result
// format so that the text column 成绩 sorts in numeric order.

#include "arrangement/HeatRow.h"
#include "meet/EntryRow.h"
#include "meet/ResultText.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <vector>

namespace ado {
class Recordset;
}

namespace rounds {

using arrangement::Cell;

// 录取 of a gathered row: not qualified yet.
inline const QString notQualified = QStringLiteral("N");

// The sort texts of the four sort buttons.
inline const QString sortResultUp = QStringLiteral("成绩");
inline const QString sortResultDown = QStringLiteral("成绩 DESC");
inline const QString sortHeatPlace = QStringLiteral("小组序号,小组名次");
inline const QString sortUnit = QStringLiteral("单位");

// One row of 赛次汇总 in table order.
struct SummaryRow {
    Cell heatNumber;
    Cell unit;
    Cell name;
    Cell result;
    Cell code;
    Cell place;
    Cell qualify;
};

// The round list's items ("初赛" first) and the 13 result formats, in the lists' order.
QStringList roundTexts();
QStringList resultMasks();

// A result written with a result format: the seconds or metres it names (meet::readResult: "2:31.20" is
// 151.2; 0 for an empty text) written with the mask (vb::formatMask: "00.00" gives 09.50 for 9.5). A time
// (`form` Time) of a minute or more is written as people read it, m:ss with the mask's decimals
// (meet::resultDisplayText: 64.9 with "0.00" is 1:04.90, with "0000.000" 1:04.900). A text that is no
// result raises vb::Error naming it.
QString maskedResult(const QString& result, const QString& mask, meet::ResultForm form);

// The rows of every heat of `heats` (a recordset over 比赛进程, walked from its first row in its order and
// left past its last) whose trimmed 项目码, 组码 and 属性 equal the given texts exactly: one per lane of a
// heat, lanes 1 to 8, every value trimmed, a lane value without a value "0", 录取 "N"; an empty lane (no
// name, no code and no result, meet::isMissingResult) is no row, a named lane without a result is one. The
// heat number is trimmed only. A lane result that is no result raises vb::Error naming the event, group,
// round, heat, lane and text (meet::invalidResultMessage), and so does a lane that fits more than one of
// `entries` (the meet's entries: meet::LaneFit, two pupils of one name its code does not tell apart), naming
// it and them, so a round is gathered whole or not at all.
std::vector<SummaryRow> gatherRound(ado::Recordset& heats, const std::vector<meet::EntryRow>& entries,
                                    const QString& event, const QString& group, const QString& round);

// Rewrites every result that has a value with the mask, in the form of the round's event.
void formatResults(std::vector<SummaryRow>& rows, const QString& mask, meet::ResultForm form);

// Appends the rows to an immediate recordset over 赛次汇总, all or none (one transaction); a refusal raises
// vb::Error with the database's reason.
void appendSummary(ado::Recordset& summary, const std::vector<SummaryRow>& rows);

// The value each result of the round table is ordered and qualified by. A result gathered with a format
// stands for the result its lane holds in 比赛进程, at full precision: "13.0" gathered from 12.95 and the
// one gathered from 13.02 are different results. Any other text (gathered without a format, typed over in
// the table, or of a lane the heats no longer hold) stands for the value it names (meet::readResult). No
// result, or a text that is none, is 0; a lane typed 0.004 is 0.004 also where its format shows "0.00".
class ResultValues {
public:
    ResultValues() = default;
    // The lanes of the round's heats in `heats` (a recordset over 比赛进程, walked from its first row and
    // left past its last), matched as gatherRound matches them.
    ResultValues(ado::Recordset& heats, const QString& event, const QString& group, const QString& round);
    double of(const SummaryRow& row) const;
    // Whether the row has no result: no text, or one that stands for 0 (of); a text that is no result at
    // all is not "no result" (it is refused where results are read).
    bool lacksResult(const SummaryRow& row) const;
    // The lane the row's athlete ran in: the one lane of the row's heat holding its code and name; 0 when
    // the heats hold none or more than one.
    int laneOf(const SummaryRow& row) const;

private:
    // A lane's trimmed heat number, code and name → the values of the results the heats hold for it.
    QHash<QString, std::vector<double>> m_lanes;
    // The same key → its lane number, 0 when two lanes share the key.
    QHash<QString, int> m_laneNumbers;
};

// From the next sort or requery on, 成绩 of an immediate recordset over 赛次汇总 sorts by `values`, so
// the round table stands in the order of the results, whatever format shows them.
void orderResultsBy(ado::Recordset& summary, ResultValues values);

} // namespace rounds
