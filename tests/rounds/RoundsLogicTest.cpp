/*
 * Checks the rules that carry athletes from one round to the next: writing results with a mask,
 * choosing who qualifies by result or by heat place, filling up with substitutes, and seating the
 * qualified in the lanes of new heats. Rows built by row() stand for the gathered table, and the
 * qualifying functions answer with indexes into that table together with the ties that stretched a
 * quota. The refusal functions answer with the message for the user, where an empty text means the
 * request may go on. The later tests cover the plan texts and the progress sheet, whose cells are
 * rewritten and coloured in place. The tests that draw lanes seed the one shared random generator
 * first, since its state carries over from draw to draw.
 */
#include "meet/MeetLists.h"
#include "meet/ResultText.h"
#include "platform/vb/Error.h"
#include "platform/vb/Runtime.h"
#include "rounds/LaterRoundGrouping.h"
#include "rounds/ProgressCount.h"
#include "rounds/Qualification.h"
#include "rounds/RoundSummary.h"

#include <algorithm>
#include <limits>
#include <set>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

using rounds::Cell;
using rounds::SummaryRow;

// A gathered row: heat, result, place and mark; "-" for a value without one.
SummaryRow row(const QString& heat, const QString& result, const QString& place,
               const QString& mark = u"N"_s) {
    // A dash gives a cell without a value, while an empty string gives a cell holding empty text;
    // several tests below depend on that difference. The athlete's name is built from the raw heat
    // and place texts, so heat 002 with place 0 is called 姓名0020.
    const auto cell = [](const QString& s) -> Cell { return s == u"-" ? Cell() : Cell(s); };
    return {cell(heat),  u"单位"_s, u"姓名"_s + heat + place, cell(result), u"编码"_s,
            cell(place), cell(mark)};
}

using meet::RankOrder;
using meet::ResultForm;

// The zeros before the point set a least width and never cut digits, so 12345 with 0000 stays
// 12345. The zeros after it set the exact number of decimals.
TEST(ResultMask, WritesEveryListedMaskWithHalvesAwayFromZeroAndWholeDigitsKept) {
    struct Case {
        const char16_t* result;
        const char16_t* mask;
        const char16_t* written;
        // Entries that leave the form out are checked as Plain, where a time with colons is turned
        // into seconds: 2:31.20 becomes 151.20.
        ResultForm form = ResultForm::Plain;
    };
    // 3.05 and 3.005 are stored in binary slightly below the half, yet 3.1 and 3.01 are expected,
    // so rounding has to follow the decimal digits and not the exact binary value. With the Time
    // form, rounding comes before the split into minutes: 59.996 becomes 60.00 and is written
    // 1:00.00, while 59.994 stays 59.99. A mask without any zero, such as 秒, sets no decimals.
    const Case cases[] = {
        {u"9.5", u"00.00", u"09.50"},
        {u"75.4", u"0000.000", u"0075.400"},
        {u"12.5", u"0", u"13"},
        {u"123.456", u"00.00", u"123.46"},
        {u"10.005", u"0.00", u"10.01"},
        {u"10.52", u"0.0", u"10.5"},
        {u"9.87", u"0.0", u"9.9"},
        {u"9.96", u"00.0", u"10.0"},
        {u"5", u"000.0", u"005.0"},
        {u"7.25", u"000.00", u"007.25"},
        {u"3.05", u"0000.0", u"0003.1"},
        {u"3.005", u"0000.00", u"0003.01"},
        {u"44", u"00", u"44"},
        {u"7", u"000", u"007"},
        {u"12345", u"0000", u"12345"},
        {u"", u"00.00", u"00.00"},
        {u"0", u"00.00", u"00.00"},
        {u"1:02.3", u"00.00", u"62.30"},
        {u"2:31.20", u"000.00", u"151.20"},
        {u"2:25", u"000.00", u"145.00"},
        {u" 8.1", u"00.00", u"08.10"},
        {u"6.5", u"000000.0", u"000006.5"},
        {u"6.5", u"秒", u"6.5"},
        // A time of a minute or more reads as minutes and seconds, with the format's decimals; shorter
        // times and every jump or throw keep the format as it is.
        {u"1:04.9", u"0.00", u"1:04.90", ResultForm::Time},
        {u"64.9", u"0000.000", u"1:04.900", ResultForm::Time},
        {u"64.9", u"00.0", u"1:04.9", ResultForm::Time},
        {u"64.9", u"0", u"1:05", ResultForm::Time},
        {u"1:05:31.2", u"000.00", u"1:05:31.20", ResultForm::Time},
        {u"59.996", u"00.00", u"1:00.00", ResultForm::Time},
        {u"59.994", u"00.00", u"59.99", ResultForm::Time},
        {u"64.905", u"0.00", u"1:04.91", ResultForm::Time},
        {u"9.5", u"00.00", u"09.50", ResultForm::Time},
        {u"", u"00.00", u"00.00", ResultForm::Time},
        {u"64.9", u"秒", u"1:04.9", ResultForm::Time},
        {u"64.9", u"0.00", u"64.90", ResultForm::Plain},
    };
    for (const Case& c : cases)
        EXPECT_EQ(rounds::maskedResult(QString::fromUtf16(c.result), QString::fromUtf16(c.mask), c.form),
                  QString::fromUtf16(c.written))
            << QString::fromUtf16(c.result).toStdString() << " with "
            << QString::fromUtf16(c.mask).toStdString();
    // The mask itself keeps a minus sign in front.
    EXPECT_EQ(vb::formatMask(-2.5, u"00.0"_s), u"-02.5"_s);
    // A negative half also moves away from zero, to -2.5 and not to -2.4.
    EXPECT_EQ(vb::formatMask(-2.45, u"0.0"_s), u"-2.5"_s);
    // 1e309 is beyond the range of a double, so it counts as no number. The minus sign that
    // formatMask writes is refused here, because maskedResult takes no negative result.
    for (const QString& bad : {u"犯规"_s, u"1e309"_s, u"-2.5"_s})
        EXPECT_THROW(rounds::maskedResult(bad, u"00.00"_s, ResultForm::Plain), vb::Error)
            << bad.toStdString();
    // The number of masks and both ends of the list are pinned, so adding, removing or reordering
    // entries there shows up here.
    EXPECT_EQ(rounds::resultMasks().size(), 13);
    EXPECT_EQ(rounds::resultMasks().first(), u"0.0"_s);
    EXPECT_EQ(rounds::resultMasks().last(), u"0000"_s);
}

// The rows a principle marks by result, the results read from the texts.
std::vector<int> byResult(const std::vector<SummaryRow>& rows, int quota,
                          RankOrder order = RankOrder::SmallestFirst) {
    // Keeps the marked row indexes and drops the ties; tests that look at ties call
    // rounds::byResult directly.
    return rounds::byResult(rows, quota, order, rounds::ResultValues()).rows;
}

TEST(ByResult, MarksTheBestResultsSkippingRowsWithoutAResultAndTakingEveryTieAtTheCut) {
    // Indexes 0 and 1 hold 00.00, which counts as no result although it would sort as the fastest
    // time. The expected lists below are indexes into this vector, in table order and not in order
    // of result.
    const std::vector<SummaryRow> rows{row(u"1"_s, u"00.00"_s, u"0"_s), row(u"1"_s, u"00.00"_s, u"0"_s),
                                       row(u"1"_s, u"10.50"_s, u"1"_s), row(u"2"_s, u"10.62"_s, u"1"_s),
                                       row(u"1"_s, u"10.62"_s, u"2"_s), row(u"2"_s, u"11.01"_s, u"2"_s)};
    // 10.50 and the two 10.62 fill the quota of 3 exactly.
    EXPECT_EQ(byResult(rows, 3), (std::vector<int>{2, 3, 4}));
    EXPECT_EQ(byResult(rows, 1), (std::vector<int>{2}));
    // A quota larger than the field takes the four rows with a result and still leaves out the two
    // zeros.
    EXPECT_EQ(byResult(rows, 100), (std::vector<int>{2, 3, 4, 5}));
    // Two rows of 10.62 at the cut of 2: both go on, and the tie is told with how many were taken.
    const rounds::Marked tie = rounds::byResult(rows, 2, RankOrder::SmallestFirst, rounds::ResultValues());
    EXPECT_EQ(tie.rows, (std::vector<int>{2, 3, 4}));
    ASSERT_EQ(tie.ties.size(), 1u);
    EXPECT_EQ(tie.ties[0].rows, (std::vector<int>{3, 4}));
    // The number taken counts all rows marked, here 10.50 and both 10.62, and not just the two
    // that are tied.
    EXPECT_EQ(tie.ties[0].taken, 3);
    EXPECT_TRUE(rounds::byResult(rows, 3, RankOrder::SmallestFirst, rounds::ResultValues()).ties.empty())
        << "a tie inside the quota takes nobody more";
    // Whichever way the table stands, a race takes its fastest and a field event its longest.
    std::vector<SummaryRow> reversed(rows.rbegin(), rows.rend());
    // Reversing moves index i to 5 - i, so 10.50 goes from 2 to 3.
    EXPECT_EQ(byResult(reversed, 1), (std::vector<int>{3}));
    EXPECT_EQ(byResult(rows, 1, RankOrder::LargestFirst), (std::vector<int>{5}));
    // 11.01 comes first, and the second place falls on the two 10.62, so three rows are taken for
    // a quota of 2.
    EXPECT_EQ(byResult(reversed, 2, RankOrder::LargestFirst), (std::vector<int>{0, 1, 2}));
    // Thousandths are different results.
    const std::vector<SummaryRow> photo{row(u"1"_s, u"10.234"_s, u"2"_s), row(u"2"_s, u"10.231"_s, u"1"_s),
                                        row(u"3"_s, u"10.240"_s, u"3"_s), row(u"4"_s, u"10.2340"_s, u"3"_s)};
    EXPECT_EQ(byResult(photo, 1), (std::vector<int>{1}));
    // The quota of 2 takes 10.231 and then 10.234; the row written 10.2340 comes along because
    // values are compared and not texts.
    EXPECT_EQ(byResult(photo, 2), (std::vector<int>{0, 1, 3})) << "10.234 and 10.2340 are one result";
    // A quota of 0 or less qualifies nobody, whatever the first row holds.
    EXPECT_EQ(byResult(rows, 0), std::vector<int>{});
    EXPECT_EQ(byResult({rows[2], rows[3]}, 0), std::vector<int>{});
    EXPECT_EQ(byResult({rows[2], rows[3]}, -1), std::vector<int>{});
    // The smallest int guards against arithmetic on the quota: subtracting 1 from it would
    // overflow.
    EXPECT_EQ(byResult({rows[2], rows[3]}, std::numeric_limits<int>::min()), std::vector<int>{});
    // A lane without a result, or with a text that is none, takes no place; a time with colons does.
    const std::vector<SummaryRow> odd{row(u"1"_s, u"犯规"_s, u"1"_s), row(u"1"_s, u"-"_s, u"2"_s),
                                      row(u"1"_s, u"0:00"_s, u"3"_s), row(u"1"_s, u"1:02.5"_s, u"4"_s),
                                      row(u"1"_s, u" 9.5 "_s, u"5"_s)};
    // 0:00 is a zero and so no result, 1:02.5 reads as 62.5 seconds, and the blanks around 9.5 do
    // no harm. The faster 9.5 is listed last because the indexes follow the table.
    EXPECT_EQ(byResult(odd, 8), (std::vector<int>{3, 4}));
}

// 800 m gathered with the format 000.00: the times are written as minutes and seconds again and the quota
// takes the fastest by the seconds they name.
TEST(ByResult, TakesTheFastestOfAnEightHundredMetresRoundTypedAsMinutesAndSeconds) {
    // In seconds these are 151.20, 149.5 and 145; the fourth row is a zero.
    std::vector<SummaryRow> rows{row(u"1"_s, u"2:31.20"_s, u"3"_s), row(u"1"_s, u"2:29.5"_s, u"2"_s),
                                 row(u"1"_s, u"2:25"_s, u"1"_s), row(u"1"_s, u"0"_s, u"0"_s)};
    // Rewrites the results of the rows in place, so the quota below works on the formatted texts
    // and has to read the colons back.
    rounds::formatResults(rows, u"000.00"_s, ResultForm::Time);
    QStringList results;
    // Reading through the optional needs a value in each row, which holds here because no row was
    // given a dash.
    for (const SummaryRow& r : rows)
        results << *r.result;
    // The mask gives the times of a minute or more just their two decimals, while the zero keeps
    // its full width as 000.00.
    EXPECT_EQ(results, (QStringList{u"2:31.20"_s, u"2:29.50"_s, u"2:25.00"_s, u"000.00"_s}));
    EXPECT_EQ(byResult(rows, 2), (std::vector<int>{1, 2}));
}

TEST(ByResult, ARoundHoldingAResultThatIsNoResultIsRefusedNamingHeatAthleteAndText) {
    const std::vector<SummaryRow> rows{row(u"001"_s, u"12.5"_s, u"1"_s), row(u"002"_s, u"犯规"_s, u"0"_s),
                                       row(u"003"_s, u"1e309"_s, u"0"_s)};
    // Two rows are bad, but the message names the first of them in table order, 犯规 in heat 002,
    // and not the 1e309 after it.
    EXPECT_EQ(rounds::summaryResultRefusal(rows, u"100米"_s, u"男甲"_s, u"初赛"_s),
              meet::invalidResultMessage(u"100米 男甲 初赛 第002组 姓名0020"_s, u"犯规"_s));
    // A row without any result is no reason to refuse, unlike a text that can't be read as one.
    // The empty answer lets the round through.
    EXPECT_EQ(rounds::summaryResultRefusal({rows[0], row(u"4"_s, u"-"_s, u"-"_s)}, u"100米"_s, u"男甲"_s,
                                           u"初赛"_s),
              QString());
}

// Both 2.5 and 3.5 go to the even neighbour, 2 and 4. This differs from the result masks, where
// halves move away from zero.
TEST(ByResult, RoundsItsQuotaHalvesToEvenAndTakesEveryRowBeyondTheSixteenBitRange) {
    EXPECT_EQ(rounds::roundedQuota(u"2.5"_s), 2);
    EXPECT_EQ(rounds::roundedQuota(u"3.5"_s), 4);
    EXPECT_EQ(rounds::roundedQuota(u" 7"_s), 7);
    // 40000 doesn't fit in sixteen bits, whose largest signed value is 32767. The answer only has
    // to be larger than the number typed, so that no real table reaches the cut; a large negative
    // number must stay negative and so take nobody.
    EXPECT_GT(rounds::roundedQuota(u"40000"_s), 40000);
    EXPECT_LT(rounds::roundedQuota(u"-40000"_s), 0);
}

TEST(ByHeatPlace, MarksTheFirstPlacesOfEveryHeatAndTakesNoEmptyPlace) {
    // Index 0 has place 0, meaning no place, and sorts ahead of the winner of heat 001. It must
    // not use up a part of that heat's quota.
    const std::vector<SummaryRow> rows{row(u"001"_s, u"0"_s, u"0"_s),    row(u"001"_s, u"11.2"_s, u"1"_s),
                                       row(u"001"_s, u"11.3"_s, u"2"_s), row(u"001"_s, u"11.4"_s, u"3"_s),
                                       row(u"002"_s, u"11.1"_s, u"1"_s), row(u"002"_s, u"11.5"_s, u"2"_s)};
    EXPECT_EQ(rounds::byHeatPlace(rows, 2, rounds::ResultValues()).rows, (std::vector<int>{1, 2, 4, 5}));
    // The quota isn't rounded here: after two rows 2 is still less than 2.5, so heat 001 gives a
    // third. Heat 002 has only two to give.
    EXPECT_EQ(rounds::byHeatPlace(rows, 2.5, rounds::ResultValues()).rows, (std::vector<int>{1, 2, 3, 4, 5}));
    // A quota of 0 still takes the first of each heat, whereas byResult with 0 takes nobody.
    // Callers can't treat the two quotas alike.
    EXPECT_EQ(rounds::byHeatPlace(rows, 0, rounds::ResultValues()).rows, (std::vector<int>{1, 4}));
    EXPECT_TRUE(rounds::byHeatPlace(rows, 2, rounds::ResultValues()).ties.empty());
    // Two athletes placed 2 at the cut of 2: both go on.
    const std::vector<SummaryRow> tie{row(u"1"_s, u"1"_s, u"1"_s), row(u"1"_s, u"2"_s, u"2"_s),
                                      row(u"1"_s, u"2"_s, u"2"_s)};
    EXPECT_EQ(rounds::byHeatPlace(tie, 2, rounds::ResultValues()).rows, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(rounds::withinPlaceQuota(tie, 2, rounds::ResultValues()).rows, (std::vector<int>{0, 1, 2}));
    // The empty lanes of a heat (empty places) sort first; they take no quota and no lane in the next round.
    const std::vector<SummaryRow> emptyLanes{row(u"1"_s, u""_s, u""_s), row(u"1"_s, u""_s, u"  "_s),
                                             row(u"1"_s, u"-"_s, u"-"_s), row(u"1"_s, u"10.1"_s, u"1"_s),
                                             row(u"1"_s, u"10.2"_s, u"2"_s)};
    // Empty text, blanks and a cell without a value all count as no place, so the quota of 2 goes
    // to places 1 and 2 at indexes 3 and 4.
    EXPECT_EQ(rounds::byHeatPlace(emptyLanes, 2, rounds::ResultValues()).rows, (std::vector<int>{3, 4}));
}

// Places are counted as rows where they are not tied, and a tie at the last place the quota takes is taken
// whole and told, heat by heat; the place quota before the substitutes takes and tells the same.
TEST(ByHeatPlace, TakesEveryAthletePlacedAsTheLastOneTheQuotaTakes) {
    // Builds one heat with a row per place, the result following from the place (place 3 gives
    // 11.3), so rows that share a place share a result too.
    const auto heat = [](const QString& number, const QStringList& places) {
        std::vector<SummaryRow> rows;
        for (const QString& p : places)
            rows.push_back(row(number, u"11."_s + p, p));
        return rows;
    };
    // With places 1,2,3,3,5 and a quota of 4, the two thirds fit and no tie is told. With a quota
    // of 3, the third row has place 3, so the other athlete placed 3 comes in as well and both are
    // told as tied. Places are counted as rows: three firsts use up a quota of 1 at once.
    const struct {
        const char* name;
        QStringList places;
        double quota;
        std::vector<int> marked;
        std::vector<int> tied; // empty: no tie took more than the quota
    } cases[] = {
        {"1,2,3,3 with 4", {u"1"_s, u"2"_s, u"3"_s, u"3"_s, u"5"_s}, 4, {0, 1, 2, 3}, {}},
        {"1,2,3,4,4 with 4", {u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"4"_s, u"6"_s}, 4, {0, 1, 2, 3, 4}, {3, 4}},
        {"1,2,3,3 with 3", {u"1"_s, u"2"_s, u"3"_s, u"3"_s, u"5"_s}, 3, {0, 1, 2, 3}, {2, 3}},
        {"three firsts with 1", {u"1"_s, u"1"_s, u"1"_s, u"4"_s}, 1, {0, 1, 2}, {0, 1, 2}},
        {"1,2,2,2 with 3", {u"1"_s, u"2"_s, u"2"_s, u"2"_s}, 3, {0, 1, 2, 3}, {1, 2, 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<SummaryRow> rows = heat(u"016"_s, c.places);
        const rounds::Marked one = rounds::byHeatPlace(rows, c.quota, rounds::ResultValues());
        EXPECT_EQ(one.rows, c.marked);
        if (c.tied.empty()) {
            EXPECT_TRUE(one.ties.empty());
        } else {
            // Asserted and not merely expected, because the next lines index the first tie.
            ASSERT_EQ(one.ties.size(), 1u);
            EXPECT_EQ(one.ties[0].rows, c.tied);
            EXPECT_EQ(one.ties[0].taken, static_cast<int>(c.marked.size()));
        }
        // A second heat behind it is counted afresh and its own tie told apart.
        const std::vector<SummaryRow> next = heat(u"017"_s, c.places);
        // The second heat goes behind the first, keeping the rows of each heat together. Its
        // indexes are shifted by the size of the first heat, which is why the checks on both heats
        // compare sizes.
        rows.insert(rows.end(), next.begin(), next.end());
        const rounds::Marked two = rounds::byHeatPlace(rows, c.quota, rounds::ResultValues());
        EXPECT_EQ(two.rows.size(), 2 * c.marked.size());
        EXPECT_EQ(two.ties.size(), c.tied.empty() ? 0u : 2u);
        // The place step of the combined principle has to agree with byHeatPlace row for row, or
        // the substitutes would be chosen from the wrong remainder.
        const rounds::Marked within = rounds::withinPlaceQuota(rows, c.quota, rounds::ResultValues());
        EXPECT_EQ(within.rows, two.rows) << "按小组名次录取再加成绩替补";
        ASSERT_EQ(within.ties.size(), two.ties.size()) << "按小组名次录取再加成绩替补";
        for (size_t t = 0; t < within.ties.size(); ++t) {
            EXPECT_EQ(within.ties[t].rows, two.ties[t].rows);
            EXPECT_EQ(within.ties[t].taken, two.ties[t].taken);
        }
    }
}

TEST(Substitutes, TakeTheBestResultsOfTheRowsNotQualifiedTiesIncludedAndNeverAZeroResult) {
    // In the order "录取 desc,成绩" leaves them: the qualified first.
    const std::vector<SummaryRow> rows{
        row(u"1"_s, u"10.1"_s, u"1"_s, u"Y"_s), row(u"1"_s, u"00.0"_s, u"0"_s),
        row(u"1"_s, u"10.3"_s, u"3"_s),         row(u"2"_s, u"10.4"_s, u"3"_s, u"-"_s),
        row(u"2"_s, u"10.5"_s, u"4"_s, u""_s),  row(u"1"_s, u"10.6"_s, u"4"_s)};
    const rounds::ResultValues texts;
    // Index 3 ran 10.4 but its mark has no value, and it is passed over; index 4 with an empty
    // mark counts as not qualified and gets the second place. Index 1 is out because of its zero,
    // index 0 because it already has its Y.
    EXPECT_EQ(rounds::substitutesByResult(rows, 2, RankOrder::SmallestFirst, texts).rows,
              (std::vector<int>{2, 4}));
    EXPECT_EQ(rounds::substitutesByResult(rows, 0, RankOrder::SmallestFirst, texts).rows, std::vector<int>{});
    // A jump or throw: the longest not yet qualified.
    EXPECT_EQ(rounds::substitutesByResult(rows, 1, RankOrder::LargestFirst, texts).rows, std::vector<int>{5});
    // Equal results at the cut both come in.
    std::vector<SummaryRow> tied = rows;
    // 10.50 equals the 10.5 at index 4 by value, although the texts differ.
    tied[5].result = u"10.50"_s;
    const rounds::Marked both = rounds::substitutesByResult(tied, 2, RankOrder::SmallestFirst, texts);
    EXPECT_EQ(both.rows, (std::vector<int>{2, 4, 5}));
    ASSERT_EQ(both.ties.size(), 1u);
    EXPECT_EQ(both.ties[0].rows, (std::vector<int>{4, 5}));
}

TEST(QualifyRequest, IsRefusedWithThePrinciplesMessagesInTheirOrder) {
    using rounds::Principle;
    struct Case {
        const char* name;
        // The texts in order are the quota by result, the quota by heat place, the place quota and
        // the substitutes of the combined principle, and last the sort order of the table. A
        // principle is checked on its own quota fields, and the others stay empty here.
        rounds::QualifyRequest request;
        QString refusal;
    };
    // Where a request breaks two rules, the quota message comes before the sort message: a place
    // quota of 9 on a table sorted by 成绩 is told as over the limit. A result quota of 0.4 rounds
    // to 0 and is refused like 0. Sorting by 录取 first and 成绩 second still counts as sorted by
    // result, while ByHand passes with everything empty.
    const Case cases[] = {
        {"result quota empty",
         {Principle::ByResult, u" "_s, {}, {}, {}, u"成绩"_s},
         u"按成绩录取名额栏不能为空！"_s},
        {"result by heat order",
         {Principle::ByResult, u"3"_s, {}, {}, {}, u"小组序号,小组名次"_s},
         u"须将当前汇总表按成绩排序后再录取！"_s},
        {"result by unit",
         {Principle::ByResult, u"3"_s, {}, {}, {}, u"单位"_s},
         u"须将当前汇总表按成绩排序后再录取！"_s},
        {"result unsorted",
         {Principle::ByResult, u"3"_s, {}, {}, {}, {}},
         u"须将当前汇总表按成绩排序后再录取！"_s},
        {"result quota 0",
         {Principle::ByResult, u"0"_s, {}, {}, {}, u"成绩"_s},
         u"按成绩录取名额须大于0！"_s},
        {"result quota -2",
         {Principle::ByResult, u"-2"_s, {}, {}, {}, u"成绩"_s},
         u"按成绩录取名额须大于0！"_s},
        {"result quota 0.4",
         {Principle::ByResult, u"0.4"_s, {}, {}, {}, u"成绩"_s},
         u"按成绩录取名额须大于0！"_s},
        {"result quota of letters",
         {Principle::ByResult, u"三"_s, {}, {}, {}, u"成绩"_s},
         u"按成绩录取名额须大于0！"_s},
        {"result descending", {Principle::ByResult, u"3"_s, {}, {}, {}, u"成绩 DESC"_s}, {}},
        {"result after substitutes", {Principle::ByResult, u"3"_s, {}, {}, {}, u"录取 desc,成绩"_s}, {}},
        {"place quota empty",
         {Principle::ByHeatPlace, {}, u""_s, {}, {}, u"成绩"_s},
         u"小组录取名额栏不能为空！"_s},
        {"place quota 9",
         {Principle::ByHeatPlace, {}, u"9"_s, {}, {}, u"成绩"_s},
         u"小组录取名额大于8，超限！"_s},
        {"place by result",
         {Principle::ByHeatPlace, {}, u"8"_s, {}, {}, u"成绩"_s},
         u"须将当前汇总表按各小组排名次后再录取！"_s},
        {"place by heat", {Principle::ByHeatPlace, {}, u"8"_s, {}, {}, u"小组序号,小组名次"_s}, {}},
        {"both quota empty",
         {Principle::ByPlaceThenResult, {}, {}, u""_s, u"2"_s, {}},
         u"小组录取名额栏不能为空！"_s},
        {"both substitutes empty",
         {Principle::ByPlaceThenResult, {}, {}, u"2"_s, u" "_s, {}},
         u"按成绩递补名额栏不能为空！"_s},
        {"both unsorted",
         {Principle::ByPlaceThenResult, {}, {}, u"2"_s, u"2"_s, u"成绩 DESC"_s},
         u"须将当前汇总表按各小组排名次后再录取！"_s},
        {"by hand", {Principle::ByHand, {}, {}, {}, {}, {}}, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(rounds::qualifyRefusal(c.request), c.refusal) << c.name;
}

TEST(HandOver, CountsEveryMarkWithACapitalYAndAsksWithTheListsAsTheyStand) {
    const std::vector<SummaryRow> rows{
        row(u"1"_s, u"1"_s, u"1"_s, u"Y"_s), row(u"1"_s, u"1"_s, u"1"_s, u"Yb"_s),
        row(u"1"_s, u"1"_s, u"1"_s, u"y"_s), row(u"1"_s, u"1"_s, u"1"_s, u"-"_s),
        row(u"1"_s, u"1"_s, u"1"_s, u"N"_s)};
    // Y and Yb both count, the small y does not.
    EXPECT_EQ(rounds::qualifiedCount(rows), 2);
    EXPECT_EQ(rounds::firstQualifiedRow(rows), 0);
    // The search for the first qualified row wants the mark to be exactly Y, so Yb is counted
    // above but not found here. The answer -1 means there is none.
    EXPECT_EQ(rounds::firstQualifiedRow({rows[1], rows[2]}), -1);
    EXPECT_EQ(rounds::qualifiedLabel(12), u"共有:  12 名选手被录取。"_s);
    EXPECT_EQ(
        rounds::handOverQuestion(u"100米"_s, u"男甲"_s, u"初赛 "_s),
        u"确认已录取符合要求的选手了吗，这些有‘Y’录取符的运动员都是从 100米 男甲 初赛 项目组 编汇 获得且经过排序后刚刚录取的吗？"_s);
}

TEST(LaneOrder, FollowsTheSerpentineTableAndDrawsOnePermutation) {
    // One line per heat size from 3 to 8, so size n is found at n - 3. The k-th number is the lane
    // of the k-th athlete: in a heat of eight the first goes to lane 4 and the last to lane 8.
    const std::vector<std::vector<int>> serpentine{
        {2, 1, 3},          {2, 3, 1, 4},          {3, 4, 2, 1, 5},
        {3, 4, 2, 5, 1, 6}, {4, 3, 5, 6, 2, 1, 7}, {4, 5, 3, 6, 2, 7, 1, 8}};
    for (int n = 3; n <= 8; ++n) {
        const rounds::LaneOrder order = rounds::serpentineLaneOrder(n);
        // Slot 0 of a lane order is not used; the lanes start at index 1.
        EXPECT_EQ(std::vector<int>(order.begin() + 1, order.begin() + 1 + n),
                  serpentine[static_cast<size_t>(n - 3)]);
        const rounds::LaneOrder inOrder = rounds::inOrderLaneOrder(n);
        for (int k = 1; k <= n; ++k)
            EXPECT_EQ(inOrder[static_cast<size_t>(k)], k);
        vb::Rng::instance().seed(static_cast<uint64_t>(n));
        const rounds::LaneOrder drawn = rounds::drawnLaneOrder(n, vb::Rng::instance());
        // Being n different numbers shows that no lane is given twice. The maximum below is taken
        // over the whole array, so the slots beyond n may not hold a larger number either.
        EXPECT_EQ(std::set<int>(drawn.begin() + 1, drawn.begin() + 1 + n).size(), static_cast<size_t>(n));
        EXPECT_EQ(*std::max_element(drawn.begin(), drawn.end()), n);
        // The first draw moved the shared generator on, so it has to be seeded again before the
        // second draw can match.
        vb::Rng::instance().seed(static_cast<uint64_t>(n));
        EXPECT_EQ(rounds::drawnLaneOrder(n, vb::Rng::instance()), drawn)
            << "the same seed draws the same lanes";
    }
}

TEST(HeatNumber, CountsOnFromTheNumberTheStartBeginsWith) {
    EXPECT_EQ(rounds::nextHeatNumber(u"101"_s), u"102"_s);
    // Leading zeros are lost when the number is counted on, so 007 is followed by 8. A text that
    // doesn't begin with a digit counts as 0 and is followed by 1.
    EXPECT_EQ(rounds::nextHeatNumber(u"007"_s), u"8"_s);
    EXPECT_EQ(rounds::nextHeatNumber(u"099"_s), u"100"_s);
    EXPECT_EQ(rounds::nextHeatNumber(u"A7"_s), u"1"_s);
    EXPECT_EQ(rounds::nextHeatNumber(u""_s), u"1"_s);
}

TEST(Grouping, FillsHeatsOneAfterAnotherInTheTablesOrderWithTheLaneOrder) {
    // Athlete i has result 10 + i and place i, so a result read from a lane tells which athlete
    // stands there.
    std::vector<SummaryRow> rows;
    for (int i = 1; i <= 10; ++i)
        rows.push_back(row(u"1"_s, QString::number(10 + i), QString::number(i), u"Y"_s));
    rows.insert(rows.begin() + 2, row(u"1"_s, u"9"_s, u"9"_s, u"N"_s));
    // After the insertion above, index 3 is athlete 3; before it, this would have been athlete 4.
    rows[3].result.reset();
    // The blanks around 21 and 100米 must be gone in the heats, as the checks on heat number and
    // event show.
    const rounds::GroupingRun run{
        4, rounds::serpentineLaneOrder(4), u" 21 "_s, u" 100米 "_s, u"男甲"_s, u"复赛"_s};
    const auto heats = rounds::groupIntoHeats(rows, run);
    // Ten qualified athletes in heats of four make 4, 4 and 2.
    ASSERT_EQ(heats.size(), 3u);
    EXPECT_EQ(heats[0].heatNumber, u"21"_s);
    EXPECT_EQ(heats[1].heatNumber, u"22"_s);
    EXPECT_EQ(heats[2].heatNumber, u"23"_s);
    EXPECT_EQ(heats[0].event, u"100米"_s);
    EXPECT_EQ(heats[2].round, u"复赛"_s);
    // Athletes 1 to 4 in lanes 2, 3, 1, 4; the N row passed over.
    EXPECT_EQ(heats[0].result(2), u"11"_s);
    EXPECT_EQ(heats[0].result(3), u"12"_s);
    EXPECT_EQ(heats[0].result(1), Cell()) << "athlete 3's result is Null and stays Null";
    EXPECT_EQ(heats[0].place(1), u"3"_s);
    EXPECT_EQ(heats[0].result(4), u"14"_s);
    // Athletes 9 and 10 open the third heat, so they take the first two lanes of the order, 2 and
    // 3.
    EXPECT_EQ(heats[2].result(2), u"19"_s);
    EXPECT_EQ(heats[2].result(3), u"20"_s);
    // Lanes left over in a short heat, and those beyond the heat size of 4, have no name at all.
    for (int lane : {1, 4, 5, 6, 7, 8})
        EXPECT_FALSE(heats[2].name(lane)) << lane;
    // Nine athletes in order by eight: one heat of eight and one of one.
    rows.resize(10);
    // The N row is still among the ten rows kept, which leaves nine athletes.
    const auto byEight =
        rounds::groupIntoHeats(rows, {8, rounds::inOrderLaneOrder(8), u"1"_s, u"E"_s, u"G"_s, u"决赛"_s});
    ASSERT_EQ(byEight.size(), 2u);
    EXPECT_TRUE(byEight[1].name(1));
    EXPECT_FALSE(byEight[1].name(2));
}

TEST(Grouping, DrawsOneLaneOrderForEveryHeatOfARun) {
    std::vector<SummaryRow> rows;
    for (int i = 1; i <= 24; ++i)
        rows.push_back(row(u"1"_s, QString::number(i), u"1"_s, u"Y"_s));
    vb::Rng::instance().seed(42);
    // The order is drawn once, before the grouping, and handed over with the run; grouping itself
    // draws nothing that could differ from heat to heat.
    const rounds::LaneOrder order = rounds::drawnLaneOrder(8, vb::Rng::instance());
    const auto heats = rounds::groupIntoHeats(rows, {8, order, u"1"_s, u"E"_s, u"G"_s, u"决赛"_s});
    ASSERT_EQ(heats.size(), 3u);
    // The result is the athlete's number in the table, so with h = 1 and k = 3 athlete 11 must
    // stand in the lane drawn for the third.
    for (int h = 0; h < 3; ++h)
        for (int k = 1; k <= 8; ++k)
            EXPECT_EQ(heats[static_cast<size_t>(h)].result(order[static_cast<size_t>(k)]),
                      QString::number(h * 8 + k))
                << "athlete " << k << " of heat " << h + 1 << " in the run's lane for the k-th";
}

TEST(GroupingRequest, IsRefusedInOrderIncludingAMissingPrincipleAndSizesNoHeatTakes) {
    using P = rounds::GroupingPrinciple;
    struct Case {
        const char* name;
        // The fields are heat size, starting number, attribute and principle, in that order.
        rounds::GroupingRequest request;
        QString refusal;
    };
    // Each principle has its own text for a size it can't take. Drawing and the serpentine need 3
    // to 8, while seating in order also accepts 2.
    const QString drawSize = u"跑道数超出限制，本软件仅支持3,4,5,6,7,8赛道分组。 "_s;
    const QString serpentineSize = u"跑道数超出限制，本软件支持3,4，5，6，7，8道。 "_s;
    const QString orderSize = u"跑道数超出限制，本软件仅支持2,3,4,5,6,7,8赛道分组。 "_s;
    // A size of blanks is refused as empty, but a single blank passes as starting number or
    // attribute. A size that is no number, or one beyond sixteen bits such as 70000, gets the
    // ordinary message about the size and raises no error.
    const Case cases[] = {
        {"no attribute", {u"7"_s, u"1"_s, u""_s, P::Random}, u"请指定属性!"_s},
        {"no start", {u"7"_s, u""_s, u"决赛"_s, P::Random}, u"给定序号不能为空！"_s},
        {"blank size", {u"  "_s, u"1"_s, u"决赛"_s, P::Random}, u"小组人数不能为空！"_s},
        {"no principle", {u"7"_s, u"1"_s, u"决赛"_s, P::None}, u"请选择编组原则！"_s},
        {"draw of 2", {u"2"_s, u"1"_s, u"决赛"_s, P::Random}, drawSize},
        {"draw of 9", {u"9"_s, u"1"_s, u"决赛"_s, P::Random}, drawSize},
        {"draw of text", {u"七"_s, u"1"_s, u"决赛"_s, P::Random}, drawSize},
        {"serpentine of 0", {u"0"_s, u"1"_s, u"决赛"_s, P::Serpentine}, serpentineSize},
        {"order of 1", {u"1"_s, u"1"_s, u"决赛"_s, P::InOrder}, orderSize},
        {"order of 9", {u"9"_s, u"1"_s, u"决赛"_s, P::InOrder}, orderSize},
        {"order of 70000", {u"70000"_s, u"1"_s, u"决赛"_s, P::InOrder}, orderSize},
        {"order of 2", {u"2"_s, u"1"_s, u"决赛"_s, P::InOrder}, {}},
        {"blanks pass", {u" 6 "_s, u" "_s, u" "_s, P::Serpentine}, {}},
        {"7.5 is 8", {u"7.5"_s, u"1"_s, u"决赛"_s, P::Random}, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(rounds::groupingRefusal(c.request), c.refusal) << c.name;
    EXPECT_EQ(rounds::heatSizeOf(u"7.5"_s), 8);
    // Halves go to the even number, so 6.5 becomes 6 while 7.5 becomes 8.
    EXPECT_EQ(rounds::heatSizeOf(u"6.5"_s), 6);
}

TEST(RoundPlan, WritesThePlanTextsAndAsksWithTheNumbersInPickOrder) {
    EXPECT_EQ(rounds::roundPlan(0), u"预赛复赛决赛"_s);
    EXPECT_EQ(rounds::roundPlan(1), u"预赛决赛"_s);
    EXPECT_EQ(rounds::roundPlan(2), u"决赛"_s);
    // The arguments are first row, last row, first column and last column. They are written as
    // picked, so a selection dragged upwards reads from row 5 to 2.
    EXPECT_EQ(rounds::roundPlanQuestion(2, 4, 1, 3),
              u"你确是要给上表内的第 2 行至 4 行，第 1 列至第 3 列的项目组设定属性吗？"_s);
    EXPECT_EQ(rounds::roundPlanQuestion(5, 2, 3, 1),
              u"你确是要给上表内的第 5 行至 2 行，第 3 列至第 1 列的项目组设定属性吗？"_s);
}

TEST(ProgressPasses, ColourEveryCellByItsFinalsAndKeepAPlanWrittenBefore) {
    // Row 0 holds the groups and column 0 the events, so results start at cell (1, 1).
    rounds::ProgressSheet sheet(4, 3);
    sheet.text(0, 1) = u"男甲"_s;
    sheet.text(0, 2) = u"女甲"_s;
    sheet.text(1, 0) = u"100米"_s;
    sheet.text(2, 0) = u"跳远"_s;
    sheet.text(3, 0) = u"五项"_s;
    sheet.text(1, 1) = u"2小组12人"_s;
    sheet.text(1, 2) = u"预赛决赛"_s;
    sheet.text(2, 1) = u"14 人"_s;
    // A value of 1 turns the cell green and 2 turns it yellow; an event and group without an entry
    // turn red if the cell has text.
    const QHash<rounds::EventGroupKey, int> finals{{{u"100米"_s, u"男甲"_s}, 1}, {{u"跳远"_s, u"男甲"_s}, 2}};
    EXPECT_TRUE(rounds::finalsPass(sheet, 2, finals, {}));
    // The text from before is kept behind 预定: and the state is added after it, so the pass changes
    // the sheet it is given.
    EXPECT_EQ(sheet.text(1, 1), u"预定:2小组12人/现在:完成决赛"_s);
    EXPECT_EQ(sheet.colour(1, 1), rounds::progressGreen);
    EXPECT_EQ(sheet.text(1, 2), u"预定:预赛决赛/现在:未决赛"_s);
    EXPECT_EQ(sheet.colour(1, 2), rounds::progressRed);
    EXPECT_EQ(sheet.colour(2, 1), rounds::progressYellow);
    // A cell that was empty stays empty and white: with nothing planned, a missing final is not
    // reported.
    EXPECT_EQ(sheet.text(2, 2), u""_s);
    EXPECT_EQ(sheet.colour(2, 2), rounds::progressWhite);
}

// The sub-events of a combined event run in first-round heats only, which the scoring takes as they are:
// after a complete, rightly scored meet they stood red, 未决赛, under the note that scoring is then wrong.
TEST(ProgressPasses, TheSubEventsOfAScoredCombinedEventCountAsDoneInTheirGroup) {
    rounds::ProgressSheet sheet(5, 3);
    sheet.text(0, 1) = u"男甲"_s;
    sheet.text(0, 2) = u"女甲"_s;
    // A sub-event is named after its combined event, with a percent sign between the two. 七项 has
    // no row of its own here, so its sub-event must find the final through the table of finals and
    // not through the sheet.
    const QString events[] = {u"五项"_s, u"五项%跳远"_s, u"七项%跳高"_s, u"跳远"_s};
    for (int r = 1; r <= 4; ++r) {
        // The sheet's events start at row 1, the array at 0.
        sheet.text(r, 0) = events[r - 1];
        for (int c = 1; c <= 2; ++c)
            sheet.text(r, c) = u"1小组6人"_s;
    }
    // 五项 scored in 男甲 only; 七项 has a final of its own in 女甲.
    const QSet<rounds::EventGroupKey> scored{{u"五项"_s, u"男甲"_s}};
    // The final belongs to 七项 itself and to 女甲 alone, so 七项%跳高 may turn green in that column only.
    const QHash<rounds::EventGroupKey, int> finals{{{u"七项"_s, u"女甲"_s}, 1}};
    EXPECT_FALSE(rounds::finalsPass(sheet, 2, finals, scored));
    const struct {
        int row, col;
        bool done;
        const char* why;
    } cells[] = {
        {2, 1, true, "a sub-event of the combined event scored in its group"},
        {2, 2, false, "the same sub-event in a group where the combined event is not scored"},
        {3, 2, true, "a sub-event of a combined event whose own final stands"},
        {3, 1, false, "that final is of another group"},
        {1, 1, false, "the combined event itself goes by its own finals"},
        {4, 1, false, "an ordinary event of the same name as a sub-event goes by its own finals"},
    };
    // A sub-event is done when its combined event is scored or has a final in the same group. For
    // 五项 itself being scored isn't enough, so cell (1, 1) stays red without a final of its own.
    for (const auto& k : cells) {
        EXPECT_EQ(sheet.text(k.row, k.col),
                  k.done ? u"预定:1小组6人/现在:完成决赛"_s : u"预定:1小组6人/现在:未决赛"_s)
            << k.why;
        EXPECT_EQ(sheet.colour(k.row, k.col), k.done ? rounds::progressGreen : rounds::progressRed) << k.why;
    }
}

} // namespace
