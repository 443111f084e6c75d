// What each scoring step leaves in the meet database, read back through a handle of the test's own: a
// step that loses its commit, or commits what it should leave pending, fails here.

#include "ScoringFixture.h"

#include "db/TableAthletes.h"
#include "db/TableEvents.h"
#include "resultsdesk/AddHeat.h"
#include "scoring/ScoringSteps.h"
#include "support/MeetRows.h"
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
using Athlete = std::pair<QString, QString>; // ID, 姓名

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

// A 三项 of 100米, 跳远 and 铅球, its sub-event heats as the draw makes them: 初赛.
class ThreeEvents : public ScoringStored {
protected:
    void SetUp() override {
        testsupport::MeetRows tables(m_folder.mainDatabase());
        tables.event({{db::events::col::code, three},
                      {db::events::col::heatCapacity, u"0"_s},
                      {db::events::col::remark, u"%100米%跳远%铅球%"_s}});
        tables.write();
        readLists();
    }
    // The total entry and the three sub-entries of each athlete, in that order, in a group.
    void enter(const std::vector<Athlete>& athletes, const QString& group) {
        std::vector<Entry> rows;
        for (const auto& [id, name] : athletes)
            for (const QString& code : {three, run, jump, shot})
                rows.push_back(scoringtest::scored(id, name, group, code));
        storeEntries(rows);
    }
    const QString three = u"男子三项"_s, run = u"男子三项%100米"_s, jump = u"男子三项%跳远"_s,
                  shot = u"男子三项%铅球"_s;
};

// The draw made the sub-event heats 初赛 and step 1 looked for finals only: every 全能成绩 and 全能分 stayed
// 0 and the step said "第一步操作结束！" as if all was well.
TEST_F(ThreeEvents, StepOneScoresSubEventHeatsDrawnAsFirstRoundAndSumsThem) {
    enter({{u"01"_s, u"张三"_s}, {u"02"_s, u"赵六"_s}}, u"甲组"_s);
    storeEntries({scoringtest::scored(u"03"_s, u"李四"_s, u"甲组"_s, u"100米"_s)});
    // The 100米 of the 三项 in two heats, one athlete each; the ordinary 100米 heat is no sub-event's.
    storeHeat(u"QN001"_s, run, u"甲组"_s, u"初赛"_s, {{u"张三"_s, u"12.10"_s, u"720"_s}});
    storeHeat(u"QN002"_s, run, u"甲组"_s, u"初赛"_s, {{u"赵六"_s, u"12.50"_s, u"680"_s}});
    storeHeat(u"QN003"_s, jump, u"甲组"_s, u"初赛"_s,
              {{u"赵六"_s, u"5.80"_s, u"620"_s}, {u"张三"_s, u"6.10"_s, u"700"_s}});
    storeHeat(u"QN004"_s, shot, u"甲组"_s, u"初赛"_s,
              {{u"张三"_s, u"12.5"_s, u"650"_s}, {u"赵六"_s, u"11.0"_s, u"560"_s}});
    storeHeat(u"005"_s, u"100米"_s, u"甲组"_s, u"初赛"_s, {{u"李四"_s, u"12.0"_s, u"1"_s}});
    m_asking.expectMessage(u"第一步操作结束！"_s);
    ASSERT_EQ(scoring::combinedResults(m_athletes, finals(), m_lists, m_asking), StepEnd::Done);
    EXPECT_EQ(stored(u"姓名, 项目码, 全能成绩, 全能分"_s),
              (QStringList{u"张三|男子三项|0.0|2070.0"_s, u"张三|男子三项%100米|12.1|720.0"_s,
                           u"张三|男子三项%跳远|6.1|700.0"_s, u"张三|男子三项%铅球|12.5|650.0"_s,
                           u"赵六|男子三项|0.0|1860.0"_s, u"赵六|男子三项%100米|12.5|680.0"_s,
                           u"赵六|男子三项%跳远|5.8|620.0"_s, u"赵六|男子三项%铅球|11.0|560.0"_s,
                           u"李四|100米|0.0|0.0"_s}));
}

// A sub-event whose heat is missing or holds no result is named at the step's end, by group, instead of
// being summed as 0 without a word; so is an athlete summed over the other sub-events for want of a result
// in one, who was placed without a word.
TEST_F(ThreeEvents, StepOneNamesEverySubEventAndAthleteItFoundNoResultsFor) {
    enter({{u"01"_s, u"张三"_s}}, u"甲组"_s);
    enter({{u"02"_s, u"王五"_s}, {u"04"_s, u"孙七"_s}}, u"乙组"_s);
    storeHeat(u"QN001"_s, run, u"甲组"_s, u"初赛"_s, {{u"张三"_s, u"12.10"_s, u"720"_s}});
    // 甲组's 跳远 has no heat at all; its 铅球 heat holds no result yet: named by sub-event only.
    storeHeat(u"QN002"_s, shot, u"甲组"_s, u"初赛"_s, {{u"张三"_s, u""_s, u""_s}});
    storeHeat(u"QN003"_s, run, u"乙组"_s, u"决赛"_s,
              {{u"王五"_s, u"12.90"_s, u"610"_s}, {u"孙七"_s, u"13.20"_s, u"560"_s}});
    // 孙七 did not jump, and stands in the 铅球 heat without a result.
    storeHeat(u"QN004"_s, jump, u"乙组"_s, u"初赛"_s, {{u"王五"_s, u"5.10"_s, u"500"_s}});
    storeHeat(u"QN005"_s, shot, u"乙组"_s, u"初赛"_s,
              {{u"王五"_s, u"9.8"_s, u"480"_s}, {u"孙七"_s, u""_s, u""_s}});
    m_asking.expectQuestion(u"进入决赛的 孙七 所报全能项目的子项 男子三项%铅球 尚无成绩!继续吗？"_s)
        .answer(Yes);
    m_asking.expectQuestion(u"进入决赛的 张三 所报全能项目的子项 男子三项%铅球 尚无成绩!继续吗？"_s)
        .answer(Yes);
    // In code order, 铅 (qian) before 跳 (tiao).
    m_asking.expectMessage(
        u"第一步操作结束！\n\n以下全能子项在主席台统计表中找不到成绩，其全能分按0累计：\n"_s
        u"男子三项%铅球 甲组\n男子三项%跳远 甲组\n"_s
        u"请在主席台统计表中补上这些子项的成绩和评分，再重新进行本步骤的操作。\n\n"_s
        u"以下运动员的全能子项没有成绩，其全能分只累计了其余子项：\n"_s
        u"男子三项%铅球 乙组 孙七\n男子三项%跳远 乙组 孙七\n"_s
        u"如是漏录，请在主席台统计表中补上其成绩和评分，再重新进行本步骤的操作。"_s);
    ASSERT_EQ(scoring::combinedResults(m_athletes, finals(), m_lists, m_asking), StepEnd::Done);
    EXPECT_EQ(stored(u"姓名, 项目码, 全能分"_s),
              (QStringList{
                  u"张三|男子三项|720.0"_s, u"张三|男子三项%100米|720.0"_s, u"张三|男子三项%跳远|0.0"_s,
                  u"张三|男子三项%铅球|0.0"_s, u"王五|男子三项|1590.0"_s, u"王五|男子三项%100米|610.0"_s,
                  u"王五|男子三项%跳远|500.0"_s, u"王五|男子三项%铅球|480.0"_s, u"孙七|男子三项|560.0"_s,
                  u"孙七|男子三项%100米|560.0"_s, u"孙七|男子三项%跳远|0.0"_s, u"孙七|男子三项%铅球|0.0"_s}))
        << "summed over the sub-events with results";
}

// Step 2's places lived only in the pending batch: a "否" to saving the table threw them away.
TEST_F(ScoringStored, StepTwoStoresItsPlacesWhenItEndsAndStepThreeStoresItsOwnBesideThem) {
    storeEntries({scoringtest::scored(u"01"_s, u"张三"_s, u"甲组"_s, total, {null, 7450.0}),
                  scoringtest::scored(u"02"_s, u"赵六"_s, u"甲组"_s, total, {null, 7600.0}),
                  scoringtest::scored(u"03"_s, u"李四"_s, u"甲组"_s, u"100米"_s)});
    storeHeat(u"001"_s, u"100米"_s, u"甲组"_s, u"决赛"_s, {{u"李四"_s, u"12.85"_s, u"1"_s}});
    m_asking.expectMessage(u"第二步操作结束！"_s);
    ASSERT_EQ(scoring::combinedPlaces(m_athletes, m_lists, m_asking), StepEnd::Done);
    EXPECT_EQ(stored(u"最后成绩, 名次, 得分"_s),
              (QStringList{u"7450.0|2|7.0"_s, u"7600.0|1|9.0"_s, u"<null>|<null>|<null>"_s}))
        << "in the file as the step ends";
    EXPECT_FALSE(m_athletes.hasPendingChanges());

    m_asking.expectMessage(u"第三步操作结束！"_s);
    ASSERT_EQ(scoring::finalResults(m_athletes, finals(), m_lists, m_asking), StepEnd::Done);
    EXPECT_EQ(stored(u"项目码, 最后成绩, 名次, 得分, 总分"_s),
              (QStringList{u"男子二项|7450.0|2|7.0|<null>"_s, u"男子二项|7600.0|1|9.0|<null>"_s,
                           u"100米|12.85|1|9.0|0.0"_s}));
}

// A long jump final of 6.12, 6.12, 5.98 left to the program was placed 1, 1, 2: the third-best jump got a
// silver and place 2's points, the fourth-best a bronze. A place counts the athletes ahead, from the heat
// typed without places to its points and medals.
TEST_F(ScoringStored, TiedAthletesShareAPlaceAndTheNextIsPlacedByTheAthletesAheadOfHim) {
    struct Final {
        QString event, group;
        QStringList names, results;
    };
    const Final finals[] = {
        {u"跳远"_s,
         u"甲组"_s,
         {u"甲"_s, u"乙"_s, u"丙"_s, u"丁"_s},
         {u"6.12"_s, u"6.12"_s, u"5.98"_s, u"5.90"_s}},
        {u"100米"_s,
         u"甲组"_s,
         {u"子"_s, u"丑"_s, u"寅"_s, u"卯"_s},
         {u"10.1"_s, u"10.3"_s, u"10.30"_s, u"10.5"_s}},
        {u"100米"_s,
         u"乙组"_s,
         {u"天"_s, u"地"_s, u"玄"_s, u"黄"_s, u"宇"_s},
         {u"10.1"_s, u"10.2"_s, u"10.3"_s, u"10.3"_s, u"10.5"_s}},
    };
    std::vector<Entry> entries{scoringtest::scored(u"91"_s, u"张"_s, u"甲组"_s, total, {null, 1350.0}),
                               scoringtest::scored(u"92"_s, u"王"_s, u"甲组"_s, total, {null, 1350.0}),
                               scoringtest::scored(u"93"_s, u"李"_s, u"甲组"_s, total, {null, 1200.0})};
    for (const Final& f : finals)
        for (const QString& name : f.names)
            entries.push_back(
                scoringtest::scored(u"0"_s + QString::number(entries.size()), name, f.group, f.event));
    storeEntries(entries);

    // Each final typed into the heat panel without places and added to the table, as the desk does.
    ado::Recordset heats;
    heats.open(u"select * from 比赛进程"_s, m_connection);
    int number = 0;
    for (const Final& f : finals) {
        resultsdesk::HeatPanel panel{
            .heatNumber = QString::number(++number), .event = f.event, .group = f.group, .round = u"决赛"_s};
        for (int lane = 0; lane < f.names.size(); ++lane) {
            panel.name[size_t(lane)] = f.names[lane];
            panel.result[size_t(lane)] = f.results[lane];
        }
        ASSERT_EQ(resultsdesk::storeHeat(m_lists, heats, panel, -1), QString());
    }
    const SqliteFile file(m_folder.mainDatabase());
    EXPECT_EQ(file.rows(u"select 名次1, 名次2, 名次3, 名次4, 名次5 from 比赛进程 order by rowid"_s),
              (QStringList{u"1|1|3|4|0"_s, u"1|2|2|4|0"_s, u"1|2|3|3|5"_s}));

    m_asking.expectMessage(u"第二步操作结束！"_s);
    ASSERT_EQ(scoring::combinedPlaces(m_athletes, m_lists, m_asking), StepEnd::Done);
    m_asking.expectMessage(u"第三步操作结束！"_s);
    ASSERT_EQ(scoring::finalResults(m_athletes, this->finals(), m_lists, m_asking), StepEnd::Done);
    m_asking.expectQuestion(scoring::text::recordsQuestion).answer(Yes);
    m_asking.expectMessage(scoring::text::medalsWithoutRecords);
    ASSERT_EQ(scoring::recordsAndMedals(m_athletes, storedRecords(), this->finals(), m_lists, m_asking),
              StepEnd::Done);
    EXPECT_EQ(stored(u"姓名, 名次, 得分, 奖牌"_s),
              (QStringList{u"张|1|8.0|金牌"_s, u"王|1|8.0|金牌"_s, u"李|3|6.0|铜牌"_s, u"甲|1|8.0|金牌"_s,
                           u"乙|1|8.0|金牌"_s, u"丙|3|6.0|铜牌"_s, u"丁|4|5.0|"_s, u"子|1|9.0|金牌"_s,
                           u"丑|2|6.5|银牌"_s, u"寅|2|6.5|银牌"_s, u"卯|4|5.0|"_s, u"天|1|9.0|金牌"_s,
                           u"地|2|7.0|银牌"_s, u"玄|3|5.5|铜牌"_s, u"黄|3|5.5|铜牌"_s, u"宇|5|4.0|"_s}))
        << "combined totals, a shared first, a shared second, a shared third, each sharing the points of "
           "the places filled";
}

// A women's high jump of a dual meet placed 1, 2, 2, 4, 4, 6 under 7/5/4/3/2/1: the published result gives
// the two sharing 2nd (5 + 4) / 2 and the two sharing 4th (3 + 2) / 2, so the event hands out 22 points; the
// full points of the shared place to each handed out 24. The totals keep the halves; so does a combined
// event's shared place.
TEST_F(ScoringStored, AthletesSharingAPlaceStoreTheirShareOfItsPointsAndTheTotalsKeepTheHalves) {
    addScoredEvent(u"跳高"_s, u"0"_s, u"7/5/4/3/2/1/"_s);
    const QStringList names{u"甲"_s, u"乙"_s, u"丙"_s, u"丁"_s, u"戊"_s, u"己"_s};
    std::vector<Entry> entries;
    std::vector<Lane> lanes;
    const QStringList results{u"1.60"_s, u"1.55"_s, u"1.55"_s, u"1.50"_s, u"1.50"_s, u"1.45"_s};
    const QStringList places{u"1"_s, u"2"_s, u"2"_s, u"4"_s, u"4"_s, u"6"_s};
    for (int i = 0; i < names.size(); ++i) {
        entries.push_back(scoringtest::scored(u"0"_s + QString::number(i), names[i], u"乙组"_s, u"跳高"_s));
        lanes.push_back({names[i], results[i], places[i]});
    }
    // A combined event whose two best totals are equal: (9 + 7) / 2 each.
    entries.push_back(scoringtest::scored(u"91"_s, u"张"_s, u"甲组"_s, total, {null, 7450.0}));
    entries.push_back(scoringtest::scored(u"92"_s, u"王"_s, u"甲组"_s, total, {null, 7450.0}));
    entries.push_back(scoringtest::scored(u"93"_s, u"李"_s, u"甲组"_s, total, {null, 7300.0}));
    storeEntries(entries);
    storeHeat(u"001"_s, u"跳高"_s, u"乙组"_s, u"决赛"_s, lanes);

    m_asking.expectMessage(u"第二步操作结束！"_s);
    ASSERT_EQ(scoring::combinedPlaces(m_athletes, m_lists, m_asking), StepEnd::Done);
    m_asking.expectMessage(u"第三步操作结束！"_s);
    ASSERT_EQ(scoring::finalResults(m_athletes, finals(), m_lists, m_asking), StepEnd::Done);
    m_asking.expectQuestion(scoring::text::recordsQuestion).answer(Yes);
    m_asking.expectMessage(scoring::text::medalsWithoutRecords);
    ASSERT_EQ(scoring::recordsAndMedals(m_athletes, storedRecords(), finals(), m_lists, m_asking),
              StepEnd::Done);
    m_asking.expectMessage(u"第五步操作结束！"_s);
    ASSERT_EQ(scoring::totals(m_athletes, m_asking), StepEnd::Done);

    EXPECT_EQ(stored(u"姓名, 名次, 得分, 总分"_s),
              (QStringList{u"甲|1|7.0|7.0"_s, u"乙|2|4.5|4.5"_s, u"丙|2|4.5|4.5"_s, u"丁|4|2.5|2.5"_s,
                           u"戊|4|2.5|2.5"_s, u"己|6|1.0|1.0"_s, u"张|1|8.0|8.0"_s, u"王|1|8.0|8.0"_s,
                           u"李|3|6.0|6.0"_s}));
    const SqliteFile file(m_folder.mainDatabase());
    EXPECT_EQ(file.rows(u"select sum(得分), sum(总分) from 运动员 where 项目码 = '跳高'"_s),
              QStringList{u"22.0|22.0"_s})
        << "the event hands out the points of the six places filled";
}

TEST_F(ScoringStored, StepThreeWithoutConfirmedRulesIsRefusedBeforeTheMainGridIsShownAgain) {
    storeEntries({scoringtest::scored(u"01"_s, u"李四"_s, u"甲组"_s, u"100米"_s)});
    storeHeat(u"001"_s, u"100米"_s, u"甲组"_s, u"决赛"_s, {{u"李四"_s, u"12.85"_s, u"1"_s}});
    const QStringList before = stored(u"最后成绩, 名次, 得分"_s);
    meet::MeetLists unconfirmed = m_lists;
    unconfirmed.ScoringConfirmed = false;
    int shown = 0;
    const auto showHeats = [&shown] { ++shown; };
    m_asking.expectMessage(scoring::text::scoringNotConfirmed);
    EXPECT_EQ(scoring::finalResults(m_athletes, finals(), unconfirmed, m_asking, showHeats),
              StepEnd::Refused);
    EXPECT_EQ(shown, 0) << "the main window's heats stay as they are";
    EXPECT_EQ(stored(u"最后成绩, 名次, 得分"_s), before);

    m_asking.expectMessage(u"第三步操作结束！"_s);
    ASSERT_EQ(scoring::finalResults(m_athletes, finals(), m_lists, m_asking, showHeats), StepEnd::Done);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(stored(u"最后成绩, 名次, 得分"_s), QStringList{u"12.85|1|9.0"_s});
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
               {u"乙"_s, u"13.1"_s, u"3"_s},
               {u"丙"_s, u""_s, u"1"_s},
               {u"丁"_s, u"12.0"_s, u"1"_s}});
    // 乙组's entry held the earlier run's place and has no final now: the closing names his group.
    m_asking.expectMessage(
        contains(u"第三步操作结束！\n\n以下项目组的报名原有成绩，主席台统计表中却已没有其决赛行，"_s
                 u"这些运动员的最后成绩、名次和得分已清空：\n100米 乙组（1 人）\n"_s));
    ASSERT_EQ(scoring::finalResults(m_athletes, finals(), m_lists, m_asking), StepEnd::Done);
    EXPECT_EQ(stored(u"姓名, 最后成绩, 名次, 得分, 总分"_s),
              (QStringList{u"甲|12.85|2|7.0|0.0"_s, u"乙|13.1|3|6.0|0.0"_s, u"丙|0.0||0.0|0.0"_s,
                           u"丁|12.0|1|9.0|0.0"_s, u"戊|0.0||0.0|0.0"_s, u"己|0.0||0.0|0.0"_s}))
        << "a finalist, third place, no result, the winner, no final, a combined sub-entry";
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
    ASSERT_EQ(scoring::recordsAndMedals(m_athletes, storedRecords(), this->finals(), m_lists, m_asking),
              StepEnd::Done);
    EXPECT_EQ(
        stored(u"姓名, 奖牌, 记录, 加分"_s),
        (QStringList{u"甲|金牌|破12.35|3.0"_s, u"乙|银牌|平12.35|0.0"_s, u"丙|铜牌||0.0"_s, u"丁|||0.0"_s}));

    m_asking.expectMessage(u"第五步操作结束！"_s);
    ASSERT_EQ(scoring::totals(m_athletes, m_asking), StepEnd::Done);
    EXPECT_EQ(stored(u"姓名, 总分"_s), (QStringList{u"甲|12.0"_s, u"乙|7.0"_s, u"丙|6.0"_s, u"丁|5.0"_s}));
}

// A step run again over results that did not change stores nothing again; an entry changed since is the
// only one stored.
TEST_F(ScoringStored, StepFiveRunAgainStoresOnlyTheEntryWhosePointsChanged) {
    storeEntries(
        {scoringtest::scored(u"01"_s, u"甲"_s, u"甲组"_s, u"100米"_s, {null, null, 12.1, u"1"_s, 9.0}),
         scoringtest::scored(u"02"_s, u"乙"_s, u"甲组"_s, u"100米"_s, {null, null, 12.3, u"2"_s, 7.0}),
         scoringtest::scored(u"03"_s, u"丙"_s, u"甲组"_s, u"100米"_s, {null, null, 12.5, u"3"_s, 6.0})});
    m_asking.expectMessage(u"第五步操作结束！"_s);
    ASSERT_EQ(scoring::totals(m_athletes, m_asking), StepEnd::Done);
    {
        SqliteFile file(m_folder.mainDatabase(), SqliteFile::ReadWrite);
        ASSERT_TRUE(file.exec(u"create table 写过 (姓名 text); create trigger 记下 after update on 运动员 "
                              u"begin insert into 写过 values (new.姓名); end"_s))
            << file.lastError().toStdString();
    }
    const auto rerun = [&] {
        m_asking.expectMessage(u"第五步操作结束！"_s);
        ASSERT_EQ(scoring::totals(m_athletes, m_asking), StepEnd::Done);
    };
    rerun();
    EXPECT_EQ(SqliteFile(m_folder.mainDatabase()).rows(u"select 姓名 from 写过"_s), QStringList{});

    m_athletes.moveFirst();
    m_athletes.moveNext();
    m_athletes.setValue(db::athletes::col::points, 8.0);
    rerun();
    EXPECT_EQ(SqliteFile(m_folder.mainDatabase()).rows(u"select 姓名 from 写过"_s), QStringList{u"乙"_s});
    EXPECT_EQ(stored(u"姓名, 总分"_s), (QStringList{u"甲|9.0"_s, u"乙|8.0"_s, u"丙|6.0"_s}));
}

// With no row in 历史记录 step 4 stopped at "历史记录表为空！" before touching an entry: nobody got a medal.
// With a row for every event and group (as the start fills it) and a record in none, it asked the bonus
// scheme as if there were records to break.
TEST_F(ScoringStored, StepFourWithoutStandingRecordsGivesTheMedalsByPlaceAndSaysNoRecordWasCompared) {
    const std::vector<vb::Variant> earlier{null, null, null, null, null, 2.0, u"破1"_s, u"金牌"_s, 11.0};
    const auto placed = [&](const QString& id, const QString& name, const QString& event, double result,
                            const QString& place) {
        std::vector<vb::Variant> values = earlier;
        values[2] = result;
        values[3] = place;
        values[4] = 9.0;
        return scoringtest::scored(id, name, u"甲组"_s, event, values);
    };
    for (const bool rowsWithoutRecords : {false, true}) {
        SCOPED_TRACE(rowsWithoutRecords ? "rows holding no record" : "no row");
        m_folder.execute(u"delete from 运动员"_s);
        storeEntries({placed(u"01"_s, u"甲"_s, u"100米"_s, 12.1, u"1"_s),
                      placed(u"02"_s, u"乙"_s, u"100米"_s, 12.3, u"2"_s),
                      placed(u"03"_s, u"丙"_s, u"100米"_s, 12.3, u"2"_s),
                      placed(u"04"_s, u"丁"_s, u"100米"_s, 12.5, u"4"_s),
                      placed(u"05"_s, u"戊"_s, u"100米"_s, 12.9, u"5"_s),
                      placed(u"06"_s, u"己"_s, u"跳远"_s, 6.52, u"1"_s),
                      placed(u"07"_s, u"庚"_s, longJump, 6.52, u"1"_s)});
        if (rowsWithoutRecords) {
            storeRecord(u"100米"_s, u"甲组"_s, null);
            storeRecord(u"跳远"_s, u"甲组"_s, u" "_s);
            storeRecord(longJump, u"甲组"_s, u"0"_s);
        }
        ASSERT_EQ(storedRecords().size(), rowsWithoutRecords ? 3u : 0u);
        // No bonus scheme is asked: with no record nobody can earn a bonus.
        m_asking.expectQuestion(scoring::text::recordsQuestion).answer(Yes);
        m_asking.expectMessage(scoring::text::medalsWithoutRecords);
        ASSERT_EQ(scoring::recordsAndMedals(m_athletes, storedRecords(), this->finals(), m_lists, m_asking),
                  StepEnd::Done);
        EXPECT_EQ(
            stored(u"姓名, 奖牌, 记录, 加分, 总分"_s),
            (QStringList{u"甲|金牌||0.0|0.0"_s, u"乙|银牌||0.0|0.0"_s, u"丙|银牌||0.0|0.0"_s,
                         u"丁|||0.0|0.0"_s, u"戊|||0.0|0.0"_s, u"己|金牌||0.0|0.0"_s, u"庚|||0.0|0.0"_s}))
            << "a shared second: the next is fourth, no bronze";
    }
    EXPECT_TRUE(scoring::text::medalsWithoutRecords.contains(u"历史记录表为空！"_s));
}

} // namespace
