/*
 * Checks how a scoring text such as 9/7/ turns into points per place, and how a whole table of
 * such texts is confirmed before it becomes the rules of a meet. The string tests call the reader
 * directly and compare the cell it fills and the fields that name a fault. The fixture tests pass
 * rows to confirmScoring, which only returns a result, and hand an accepted result to
 * acceptScoring, which puts it in force. Because these are two steps, a refused confirm can be
 * examined while the earlier rules still answer pointsFor.
 */
#include "meet/ScoringRules.h"
#include "setup/ScoringRulesLogic.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using meet::ScoringRuleRow;

namespace {

// Points is indexed by place number, so reading starts at slot 1. The rules hold fifteen places,
// so upTo must not exceed 15.
std::vector<int> points(const meet::PlaceScoring& cell, int upTo = 15) {
    std::vector<int> out;
    for (int k = 1; k <= upTo; ++k)
        out.push_back(cell.Points[size_t(k)]);
    return out;
}

} // namespace

TEST(ScoringString, PlacesAreTheSlashesAndEveryValueIsAWholeNumberOfPoints) {
    struct Case {
        QString text;
        int places;
        std::vector<int> firstFour;
        int emptyPlace;
        int badPlace;
        QString badPiece;
    };
    // Places are counted by slashes, so "9/7/6" has two places and its unclosed 6 is reported as
    // bad piece 3. Filling ends at the first fault: "9//7/" keeps the 9, reports place 2 as empty
    // and leaves the 7 at zero. Place numbers in the fault fields count from 1, and 0 means no
    // such fault.
    const Case cases[] = {
        {u"9/7/6/5/4/3/2/1/"_s, 8, {9, 7, 6, 5}, 0, 0, {}},
        {u"0/0/"_s, 2, {0, 0, 0, 0}, 0, 0, {}},
        {u" 9 / 7/999/"_s, 3, {9, 7, 999, 0}, 0, 0, {}},
        {u"/9/"_s, 2, {0, 0, 0, 0}, 1, 0, {}},
        {u"9//7/"_s, 3, {9, 0, 0, 0}, 2, 0, {}},
        {u"99999/1e309/-5/nan/"_s, 4, {0, 0, 0, 0}, 0, 1, u"99999"_s},
        {u"9/1e309/"_s, 2, {9, 0, 0, 0}, 0, 2, u"1e309"_s},
        {u"9/7/-5/"_s, 3, {9, 7, 0, 0}, 0, 3, u"-5"_s},
        {u"abc/7/x/"_s, 3, {0, 0, 0, 0}, 0, 1, u"abc"_s},
        {u"x/3.5/"_s, 2, {0, 0, 0, 0}, 0, 1, u"x"_s},
        {u"7/3.5/"_s, 2, {7, 0, 0, 0}, 0, 2, u"3.5"_s},
        {u"7分/"_s, 1, {0, 0, 0, 0}, 0, 1, u"7分"_s},
        {u"9/7/6"_s, 2, {9, 7, 0, 0}, 0, 3, u"6"_s},
        {u"abc"_s, 0, {0, 0, 0, 0}, 0, 1, u"abc"_s},
    };
    for (const Case& c : cases) {
        const meet::ScoringRead read = meet::readScoringString(c.text);
        EXPECT_EQ(read.cell.PlaceCount, c.places) << c.text.toStdString();
        EXPECT_EQ(points(read.cell, 4), c.firstFour) << c.text.toStdString();
        EXPECT_EQ(read.emptyPlace, c.emptyPlace) << c.text.toStdString();
        EXPECT_EQ(read.badPlace, c.badPlace) << c.text.toStdString();
        EXPECT_EQ(read.badPiece, c.badPiece) << c.text.toStdString();
    }
    // Fifteen is the largest accepted number of places, and the last one must land in slot 15, not
    // be dropped.
    const meet::ScoringRead fifteen = meet::readScoringString(u"15/14/13/12/11/10/9/8/7/6/5/4/3/2/1/"_s);
    EXPECT_FALSE(fifteen.refused());
    EXPECT_EQ(fifteen.cell.PlaceCount, 15);
    EXPECT_EQ(fifteen.cell.Points[15], 1);
}

// Points of places beyond the fifteen the rules hold would be dropped without a word, and a damaged cell of
// tens of thousands of "/" is no rules at all.
TEST(ScoringString, MorePlacesThanTheRulesHoldAreRefusedWithTheirNumber) {
    // The reported number counts every slash, empty places included: 1 to 16, one empty place,
    // then 3, 2 and 1 make 20.
    const struct {
        const char* name;
        QString text;
        int tooMany;
    } cases[] = {
        {"sixteen places", u"16/15/14/13/12/11/10/9/8/7/6/5/4/3/2/1/"_s, 16},
        {"twenty places, one empty", u"1/2/3/4/5/6/7/8/9/10/11/12/13/14/15/16//3/2/1/"_s, 20},
        {"40,000 slashes", QString(40000, u'/'), 40000},
        {"9/ twenty thousand times", u"9/"_s.repeated(20000), 20000},
    };
    for (const auto& c : cases) {
        const meet::ScoringRead read = meet::readScoringString(c.text);
        EXPECT_TRUE(read.refused()) << c.name;
        EXPECT_EQ(read.tooManyPlaces, c.tooMany) << c.name;
    }
}

// This check looks only at the two ends of the text. "9//7/" therefore passes here with an empty
// refusal, and its gap is found later by the confirm.
TEST(ScoringFill, RefusesEmptyLeadingSlashAndMissingTrailingSlash) {
    const QString refusal = u"填入分值不能为空 并且不能以 / 符开头,但必须以 / 符结尾!"_s;
    EXPECT_EQ(setup::scoringFillRefusal(u""_s), refusal);
    EXPECT_EQ(setup::scoringFillRefusal(u"/9/"_s), refusal);
    EXPECT_EQ(setup::scoringFillRefusal(u"9/7"_s), refusal);
    EXPECT_EQ(setup::scoringFillRefusal(u"9//7/"_s), QString());
    EXPECT_EQ(setup::scoringPresets().size(), 11);
    EXPECT_EQ(setup::scoringPresets()[4], u"36/28/24/20/16/12/8/4/"_s);
}

class ScoringConfirmTest : public testing::Test {
protected:
    void SetUp() override {
        lists.setEvents({u"跳高"_s, u"O'跑"_s});
        lists.setGroups({u"甲组"_s, u"乙组"_s});
    }
    meet::MeetLists lists;
};

TEST_F(ScoringConfirmTest, ListsPairsWithoutScoringAndFirstStoredRowDecides) {
    // Only pairs of a listed event and a listed group are judged. 跳高 甲组 has two rows and takes
    // 9/7/ from the first, O'跑 甲组 is unscored because its value is Null, and 跳高 乙组 because it has
    // no row. 旧项目 is not in the lists, so its "//" refuses nothing.
    const std::vector<ScoringRuleRow> rows{
        {u"跳高"_s, u"甲组"_s, u"9/7/"_s}, {u"跳高"_s, u"甲组"_s, u"1/"_s},
        {u"O'跑"_s, u"乙组"_s, u"5/3/"_s}, {u"O'跑"_s, u"甲组"_s, vb::Variant::null()},
        {u"旧项目"_s, u"甲组"_s, u"//"_s},
    };
    const meet::ScoringConfirm out = meet::confirmScoring(lists, rows);
    EXPECT_TRUE(out.refusal.isEmpty());
    EXPECT_EQ(out.unscoredPairs, (QStringList{u"跳高乙组"_s, u"O'跑甲组"_s}));
    EXPECT_EQ(out.summary, u"除下列项目组没有计分外,计分设置完成! 没有计分的是: 跳高乙组,O'跑甲组,"_s);
    lists.acceptScoring(out);
    EXPECT_TRUE(lists.ScoringConfirmed);
    EXPECT_EQ(lists.pointsFor(u"跳高"_s, u"甲组"_s, 1), 9);
    EXPECT_EQ(lists.pointsFor(u"O'跑"_s, u"乙组"_s, 2), 3);
    EXPECT_EQ(lists.scoringOf(u"跳高"_s, u"乙组"_s).PlaceCount, 0);
}

TEST_F(ScoringConfirmTest, AnEmptyValueRefusesAndLeavesTheEarlierRulesInForce) {
    lists.acceptScoring(meet::confirmScoring(lists, {{u"跳高"_s, u"甲组"_s, u"9/7/"_s}}));
    // The first row is good and would change first place from 9 to 5. The second row refuses the
    // table, so that 5 must not come into force either.
    const meet::ScoringConfirm refused =
        meet::confirmScoring(lists, {{u"跳高"_s, u"甲组"_s, u"5/"_s}, {u"跳高"_s, u"乙组"_s, u"9//7/"_s}});
    EXPECT_EQ(refused.refusal, u"跳高 乙组组的计分设置有误,请修改!"_s);
    EXPECT_TRUE(lists.ScoringConfirmed);
    EXPECT_EQ(lists.pointsFor(u"跳高"_s, u"甲组"_s, 1), 9);
}

TEST_F(ScoringConfirmTest, ADamagedValueIsRefusedNamingItsEventGroupAndPiece) {
    // The message depends on the kind of fault: a bad value is named with its place, text after
    // the last slash is quoted, and too many places are given as a count with the limit of 15.
    const struct {
        QString scoring;
        QString refusal;
    } cases[] = {
        {u"99999/1e309/-5/nan/"_s,
         u"O'跑 乙组组的计分设置有误：第1名的分值“99999”不是0到999之间的整数,请修改!"_s},
        {u"9/7/-5/"_s, u"O'跑 乙组组的计分设置有误：第3名的分值“-5”不是0到999之间的整数,请修改!"_s},
        {u"abc/7/x/"_s, u"O'跑 乙组组的计分设置有误：第1名的分值“abc”不是0到999之间的整数,请修改!"_s},
        {u"9/7/6"_s, u"O'跑 乙组组的计分设置有误：最后一个“/”之后还有“6”,请修改!"_s},
        {QString(40000, u'/'), u"O'跑 乙组组的计分设置有误：计分名次有40000个，最多只能有15个,请修改!"_s},
    };
    for (const auto& c : cases) {
        const meet::ScoringConfirm out = meet::confirmScoring(
            lists, {{u"跳高"_s, u"甲组"_s, u"9/7/"_s}, {u"O'跑"_s, u"乙组"_s, c.scoring}});
        EXPECT_EQ(out.refusal, c.refusal) << c.scoring.toStdString();
        EXPECT_TRUE(out.cells.isEmpty());
    }
}

TEST_F(ScoringConfirmTest, PointsFollowTheirCodesWhenGroupsMoveOrEventsAreAdded) {
    lists.acceptScoring(
        meet::confirmScoring(lists, {{u"跳高"_s, u"甲组"_s, u"9/"_s}, {u"跳高"_s, u"乙组"_s, u"5/"_s}}));
    // 跳高 moves from first to second event and 乙组 from second to first group. A lookup by position
    // would now read the old O'跑 甲组, which has no points, instead of 5.
    lists.setGroups({u"乙组"_s, u"甲组"_s});
    lists.setEvents({u"铅球"_s, u"跳高"_s, u"O'跑"_s});
    EXPECT_EQ(lists.pointsFor(u"跳高"_s, u"乙组"_s, 1), 5);
    EXPECT_EQ(lists.pointsFor(u"跳高"_s, u"甲组"_s, 1), 9);
    EXPECT_EQ(lists.scoringOf(u"铅球"_s, u"乙组"_s).PlaceCount, 0);
}

TEST_F(ScoringConfirmTest, AStoredTableWithoutRowsIsRefusedAsTheWindowRefusesIt) {
    // confirmStoredScoring refuses an empty table, whereas confirmScoring given no rows simply
    // reports the pairs as unscored, as the next test shows.
    const meet::ScoringConfirm none = meet::confirmStoredScoring(lists, {});
    EXPECT_EQ(none.refusal, u"本表所列的项目数=0，请处理！建议[关闭]后再打开。"_s);
    EXPECT_TRUE(none.emptyTable);
    const meet::ScoringConfirm one = meet::confirmStoredScoring(lists, {{u"跳高"_s, u"甲组"_s, u"9/"_s}});
    EXPECT_TRUE(one.refusal.isEmpty());
    EXPECT_FALSE(one.emptyTable);
}

TEST_F(ScoringConfirmTest, ALongSummaryNamesTheFirstPairsAndCountsTheRest) {
    QStringList events;
    for (int i = 0; i < 30; ++i)
        events << u"项目"_s + QString::number(i);
    lists.setEvents(events);
    const meet::ScoringConfirm out = meet::confirmScoring(lists, {});
    // Thirty events in the fixture's two groups give 60 pairs without scoring.
    EXPECT_EQ(out.unscoredPairs.size(), 60);
    EXPECT_TRUE(out.summary.endsWith(u"……共 60 组"_s)) << out.summary.toStdString();
    EXPECT_LT(out.summary.size(), 600);

    // Without events and groups there is no pair to miss, so the confirm reports completion and
    // ignores the row for a and b.
    meet::MeetLists none;
    EXPECT_EQ(meet::confirmScoring(none, {{u"a"_s, u"b"_s, u"1/"_s}}).summary, u"计分设置全部完成!"_s);
}
