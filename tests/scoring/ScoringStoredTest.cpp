// What each scoring step leaves in the meet database, read back through a handle of the test's own: a
// step that loses its commit, or commits what it should leave pending, fails here.

#include "ScoringFixture.h"

#include "db/TableAthletes.h"
#include "scoring/ScoringSteps.h"
#include "support/SqliteFile.h"

using namespace Qt::StringLiterals;
using scoring::StepEnd;
using scoringtest::Entry;
using scoringtest::Lane;
using scoringtest::longJump;
using scoringtest::shotPut;
using scoringtest::total;
using testsupport::contains;
using testsupport::Yes;

namespace {

const vb::Variant null = vb::Variant::null();

class ScoringStored : public scoringtest::ScoringFixture {
protected:
    // The stored rows of 运动员 in table order, the columns given joined by "|", Null as "<null>".
    QStringList stored(const QString& columns) const {
        const SqliteFile file(m_folder.mainDatabase());
        return file.rows(u"select "_s + columns + u" from 运动员 order by rowid"_s);
    }
};

TEST_F(ScoringStored, StepOneStoresTheSubEventResultsTheirSumsAndZeroTotals) {
    storeEntries({scoringtest::scored(u"01"_s, u"张三"_s, u"甲组"_s, total,
                                      {null, null, null, null, null, null, null, null, 9.0}),
                  scoringtest::scored(u"01"_s, u"张三"_s, u"甲组"_s, longJump),
                  scoringtest::scored(u"01"_s, u"张三"_s, u"甲组"_s, shotPut),
                  scoringtest::scored(u"02"_s, u"李四"_s, u"甲组"_s, u"100米"_s)});
    storeHeat(u"001"_s, longJump, u"甲组"_s, u"决赛"_s, {{u"张三"_s, u"6.10"_s, u"700"_s}});
    storeHeat(u"002"_s, shotPut, u"甲组"_s, u"决赛"_s, {{u"张三"_s, u"12.5"_s, u"650"_s}});
    m_asking.expectMessage(u"第一步操作结束！"_s);
    ASSERT_EQ(scoring::combinedResults(m_athletes, finals(), m_lists, m_asking), StepEnd::Done);
    EXPECT_EQ(stored(u"项目码, 全能成绩, 全能分, 总分"_s),
              (QStringList{u"男子二项|0.0|1350.0|0.0"_s, u"男子二项%跳远|6.1|700.0|0.0"_s,
                           u"男子二项%铅球|12.5|650.0|0.0"_s, u"100米|0.0|0.0|0.0"_s}));
}

TEST_F(ScoringStored, StepTwoStoresNothingAndStepThreeStoresItsPlacesWithItsOwn) {
    storeEntries({scoringtest::scored(u"01"_s, u"张三"_s, u"甲组"_s, total, {null, 7450.0}),
                  scoringtest::scored(u"02"_s, u"赵六"_s, u"甲组"_s, total, {null, 7600.0}),
                  scoringtest::scored(u"03"_s, u"李四"_s, u"甲组"_s, u"100米"_s)});
    storeHeat(u"001"_s, u"100米"_s, u"甲组"_s, u"决赛"_s, {{u"李四"_s, u"12.85"_s, u"2"_s}});
    const QStringList before = stored(u"最后成绩, 名次, 得分"_s);
    m_asking.expectMessage(u"第二步操作结束！"_s);
    ASSERT_EQ(scoring::combinedPlaces(m_athletes, m_lists, m_asking), StepEnd::Done);
    EXPECT_EQ(stored(u"最后成绩, 名次, 得分"_s), before) << "step 2 leaves its places pending";

    m_asking.expectMessage(u"第三步操作结束！"_s);
    ASSERT_EQ(scoring::finalResults(m_athletes, finals(), m_lists, m_asking), StepEnd::Done);
    EXPECT_EQ(stored(u"项目码, 最后成绩, 名次, 得分, 总分"_s),
              (QStringList{u"男子二项|7450.0|2|7.0|<null>"_s, u"男子二项|7600.0|1|9.0|<null>"_s,
                           u"100米|12.85|2|7.0|0.0"_s}));
}

TEST_F(ScoringStored, StepThreeStoresEveryEntrysResultPlaceAndPointsOverAnEarlierRun) {
    // Each entry starts with what an earlier run stored: result 20, place 5, points 4, total 9.
    const std::vector<vb::Variant> earlier{null, null, 20.0, u"5"_s, 4.0, null, null, null, 9.0};
    storeEntries(
        {scoringtest::scored(u"01"_s, u"甲"_s, u"甲组"_s, u"100米"_s, earlier),
         scoringtest::scored(u"02"_s, u"乙"_s, u"甲组"_s, u"100米"_s, earlier),
         scoringtest::scored(u"03"_s, u"丙"_s, u"甲组"_s, u"100米"_s, earlier),
         scoringtest::scored(u"04"_s, u"丁"_s, u"甲组"_s, u"100米"_s, earlier),
         scoringtest::scored(u"05"_s, u"戊"_s, u"乙组"_s, u"100米"_s, earlier),
         scoringtest::scored(u"06"_s, u"己"_s, u"甲组"_s, longJump, {6.1, 700.0, 6.1, u"1"_s, 9.0})});
    storeHeat(u"001"_s, u"100米"_s, u"甲组"_s, u"决赛"_s,
              {{u"甲"_s, u"12.85"_s, u"2"_s},
               {u"乙"_s, u"13.1"_s, u"9"_s},
               {u"丙"_s, u""_s, u"1"_s},
               {u"丁"_s, u"12.0"_s, null}});
    m_asking.expectMessage(u"第三步操作结束！"_s);
    ASSERT_EQ(scoring::finalResults(m_athletes, finals(), m_lists, m_asking), StepEnd::Done);
    EXPECT_EQ(stored(u"姓名, 最后成绩, 名次, 得分, 总分"_s),
              (QStringList{u"甲|12.85|2|7.0|0.0"_s, u"乙|13.1|9|0.0|0.0"_s, u"丙|0.0||0.0|0.0"_s,
                           u"丁|12.0||0.0|0.0"_s, u"戊|0.0||0.0|0.0"_s, u"己|0.0||0.0|0.0"_s}))
        << "a finalist, ninth place, no result, no place, no final, a combined sub-entry";
}

TEST_F(ScoringStored, StepFourStoresMedalsRecordMarksAndBonusesAndStepFiveTheTotals) {
    storeRecord(u"100米"_s, u"甲组"_s, u"12.35"_s);
    storeEntries(
        {scoringtest::scored(u"01"_s, u"甲"_s, u"甲组"_s, u"100米"_s, {null, null, 12.1, u"1"_s, 9.0}),
         scoringtest::scored(u"02"_s, u"乙"_s, u"甲组"_s, u"100米"_s, {null, null, 12.35, u"2"_s, 7.0}),
         scoringtest::scored(u"03"_s, u"丙"_s, u"甲组"_s, u"100米"_s, {null, null, 12.5, u"3"_s, 6.0}),
         scoringtest::scored(u"04"_s, u"丁"_s, u"甲组"_s, u"100米"_s, {null, null, 12.9, u"4"_s, 5.0})});
    m_asking.expectQuestion(scoring::text::recordsQuestion).answer(Yes);
    m_asking.expectText(scoring::text::schemePrompt).answer(u"1"_s);
    m_asking.expectText(scoring::text::uniformBonusPrompt).answer(u"3"_s);
    m_asking.expectQuestion(contains(u"进行加分，继续吗？"_s)).answer(Yes);
    m_asking.expectMessage(u"第四步操作结束！"_s);
    ASSERT_EQ(scoring::recordsAndMedals(m_athletes, storedRecords(), m_lists, m_asking), StepEnd::Done);
    EXPECT_EQ(
        stored(u"姓名, 奖牌, 记录, 加分"_s),
        (QStringList{u"甲|金牌|破12.35|3.0"_s, u"乙|银牌|平12.35|0.0"_s, u"丙|铜牌||0.0"_s, u"丁|||0.0"_s}));

    m_asking.expectMessage(u"第五步操作结束！"_s);
    ASSERT_EQ(scoring::totals(m_athletes, m_asking), StepEnd::Done);
    EXPECT_EQ(stored(u"姓名, 总分"_s), (QStringList{u"甲|12.0"_s, u"乙|7.0"_s, u"丙|6.0"_s, u"丁|5.0"_s}));
}

} // namespace
