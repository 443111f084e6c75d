#pragma once

// Step 3 of the round: who goes on. Each principle takes the gathered rows in the order the round table
// stands and answers which rows to mark; qualify() checks the request and writes them. A row counts as
// qualified when its 录取 holds a capital "Y" anywhere ("Y", and "Yb" for a substitute by result).

#include "meet/Places.h"
#include "rounds/RoundSummary.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace ado {
class Recordset;
}
namespace meet {
struct MeetLists;
}

namespace rounds {

inline const QString qualified = QStringLiteral("Y");
inline const QString substitute = QStringLiteral("Yb");
// The order the substitutes are taken in: the qualified rows first, then by result.
inline const QString sortSubstitutes = QStringLiteral("录取 desc,成绩");

// The four principles of the frame, in the order the options are tested; none on counts as by hand.
enum class Principle { ByResult, ByHeatPlace, ByPlaceThenResult, ByHand };

// The finished round chosen in the qualification window: 项目, 分组 and 属性 as typed. The grouping window
// names the next round's heats by it.
struct RoundChoice {
    QString event;
    QString group;
    QString round;
};

// The round the round table was gathered from, read off the heats of 比赛进程 its rows came from (a heat
// number names one heat): the trimmed 项目码, 组码 and 属性 of those heats, each round once in the order met,
// and the heat numbers of the table that no heat holds any more. Rows without a heat number name none.
// `heats` (a recordset over 比赛进程, its pending values included) is read through a cursor of its own: its
// current row stays where it is.
struct TableOrigin {
    std::vector<RoundChoice> rounds;
    QStringList lostHeats;
};
TableOrigin tableOrigin(const std::vector<SummaryRow>& rows, const ado::Recordset& heats);

// The message that refuses to qualify or to hand over the round table under `choice` (the three list texts):
// an empty table; a table gathered from another event, group or round than the chosen one, both named; a
// table whose heats no longer tell one round. The empty text when the table is the chosen round's.
QString tableRoundRefusal(const std::vector<SummaryRow>& rows, const TableOrigin& origin,
                          const RoundChoice& choice);
// The same of the round table as `summary` (over 赛次汇总) shows it now, its origin read off `heats`.
QString tableRoundRefusal(const ado::Recordset& summary, const ado::Recordset& heats,
                          const RoundChoice& choice);

// What 录 取 reads of the window: the principle, the four number boxes as typed, the sort text and the round.
struct QualifyRequest {
    Principle principle = Principle::ByResult;
    QString byResultQuota;   // TexCJ
    QString byPlaceQuota;    // TexMC
    QString placeThenResult; // TexMCBu
    QString substitutes;     // TexBu
    QString sortText;
    RoundChoice choice{};
};

// The message that refuses the request, checked in the window's order, or the empty text.
QString qualifyRefusal(const QualifyRequest& request);

// What 录 取 did: the message that refused it, or the empty text when the principle's marks were written.
// Refused because a row is already marked "Y", the table's cursor stands on the first such row.
struct QualifyOutcome {
    QString refusal;
    // The end message when a tie at a cut took more than a quota: the number taken, then each tie with its
    // athletes, for 人工录取 to settle where lanes are short; the empty text when no tie did.
    QString ties;
};

// 录 取 over the round table (`summary`, an immediate recordset over 赛次汇总, in the order it stands).
// Refused, in this order: a row already marked "Y", the request (qualifyRefusal), and under the principles
// that read results a result that is no result (summaryResultRefusal, naming the chosen round trimmed).
// Otherwise the principle's marks are written in one transaction: 按成绩 and 按小组名次 "Y" by their quotas;
// 按小组名次录取再 加成绩替补 "Y" within the place quota, then the table sorted in substitute order and "Yb"
// for the substitutes, the table read again after the commit; 人工录取 writes nothing. Results are those of
// `values` and rank in the order of the chosen event (meet::resultOrder: a race fastest first, a jump or
// throw longest first), whichever way the table is sorted. A refusal of the database raises vb::Error with
// nothing written.
QualifyOutcome qualify(ado::Recordset& summary, const QualifyRequest& request, const meet::MeetLists& lists,
                       const ResultValues& values);

// A quota typed into a box, rounded to a whole number (halves to even); one beyond 32767 takes every row.
int roundedQuota(const QString& typed);

// The end message of 录 取 naming its ties (the three list texts trimmed, `total` the rows it marked), or
// the empty text when there are none. Each tie is one line, in the order the ties were met.
struct TieLine {
    enum Kind { HeatPlace, Result, Substitute };
    Kind kind = HeatPlace;
    std::vector<SummaryRow> athletes;
    std::vector<int> lanes; // of each athlete, 0 when not known
    int taken = 0;
};
QString tieMessage(const std::vector<TieLine>& ties, int total, const RoundChoice& choice);

// The message that refuses to qualify from rows one of whose results is no result, naming the round (the
// three list texts), the heat, the athlete and the text; the empty text when every result reads.
QString summaryResultRefusal(const std::vector<SummaryRow>& rows, const QString& event, const QString& group,
                             const QString& round);

// A tie at a cut that took more than the quota: the rows sharing the heat place or the result of the last
// row the quota takes, every one of them taken, and how many were taken with them (in that heat under
// 按小组名次, in all under 按成绩 and for the substitutes).
struct CutTie {
    std::vector<int> rows; // indices into the rows, in their order
    int taken = 0;
};

// The indices a principle marks, in the rows' order, and its ties at the cuts.
struct Marked {
    std::vector<int> rows;
    std::vector<CutTie> ties;
};

// 按成绩: the `quota` rows with the best results (`values`, in `order`), and every row whose result is the
// same value (meet::sameValue) as the last of them; a row without a result takes no place and a quota of 0
// or less marks nobody. Answers the indices to mark "Y".
Marked byResult(const std::vector<SummaryRow>& rows, int quota, meet::RankOrder order,
                const ResultValues& values);
// 按小组名次: the first `quota` placed rows of each heat, the heat's first placed row always, and every
// further row of the heat placed as the last of them. Places are counted as rows where they are not tied
// (1, 2, 3, 3 with a quota of 4 takes those four). A place is read by meet::readPlace ("0", empty or "2.5"
// is no place), and a row without a result (ResultValues::lacksResult: its value, as typed in its heat, is
// 0) takes none.
Marked byHeatPlace(const std::vector<SummaryRow>& rows, double quota, const ResultValues& values);
// 按小组名次录取再加成绩替补, first part: every row with a result (as byHeatPlace) whose place
// (meet::readPlace) is within `quota`, ties included; a heat where a tie at the last place taken took more
// rows than the quota has that tie named, as byHeatPlace names it.
Marked withinPlaceQuota(const std::vector<SummaryRow>& rows, double quota, const ResultValues& values);
// The substitutes: of the rows not yet qualified (mark not "Y" after trimming; a mark without a value takes
// no part), those byResult takes with `quota`. Answers the indices to mark "Yb".
Marked substitutesByResult(const std::vector<SummaryRow>& rows, int quota, meet::RankOrder order,
                           const ResultValues& values);

// The rows of 赛次汇总 as the recordset shows them now, by column name.
std::vector<SummaryRow> summaryRows(const ado::Recordset& summary);
// Writes `mark` into 录取 of the given view rows of an immediate recordset, each row stored as the walk
// moves on.
void writeMarks(ado::Recordset& summary, const std::vector<int>& viewRows, const QString& mark);
// Empties every 录取 that holds something after trimming; marks without a value stay.
void clearMarks(ado::Recordset& summary);

// The first view row whose 录取 is exactly "Y", or -1.
int firstQualifiedRow(const std::vector<SummaryRow>& rows);
// How many rows hold a capital "Y" in 录取.
int qualifiedCount(const std::vector<SummaryRow>& rows);

// The hand-over's question (the three list texts as they stand) and the grouping window's count label.
QString handOverQuestion(const QString& event, const QString& group, const QString& round);
QString qualifiedLabel(int count);

} // namespace rounds
