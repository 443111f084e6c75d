#include "ScoringFixture.h"

#include "db/TableAthletes.h"
#include "db/TableEvents.h"
#include "meet/Places.h"
#include "meet/ResultText.h"
#include "platform/excel/Workbook.h"
#include "platform/excel/Worksheet.h"
#include "scoring/ResultsExports.h"
#include "scoring/ScoringSteps.h"
#include "support/MeetRows.h"
#include "support/RecordingWorkbookHost.h"
#include "support/SqliteFile.h"

#include <functional>
#include <optional>

using namespace Qt::StringLiterals;
using scoring::StepEnd;
using scoringtest::Entry;
using scoringtest::Lane;
using scoringtest::longJump;
using scoringtest::scored;
using scoringtest::shotPut;
using scoringtest::total;
using testsupport::contains;
using testsupport::No;
using testsupport::Yes;

namespace col = db::athletes::col;

namespace {

const vb::Variant null = vb::Variant::null();

Entry e(const QString& id, const QString& name, const QString& group, const QString& event) {
    return {id, name, u"男"_s, u"一中"_s, group, event};
}
// The part of step 3's closing that names the groups scored before whose final is gone, one a line.
QString withoutFinal(const QString& groups) {
    return u"\n\n以下项目组的报名原有成绩，主席台统计表中却已没有其决赛行，这些运动员的最后成绩、名次和得分"
           u"已清空：\n"_s +
           groups + u"\n如是误删了决赛行，请在主席台统计表中补回该组的决赛，再重新进行本步骤的操作。"_s;
}

class StepsTest : public scoringtest::ScoringFixture {
protected:
    // Whatever another window left pending: 单位 of the first row changed.
    void leavePendingEdit() {
        m_athletes.moveFirst();
        m_athletes.setValue(col::unit, vb::Variant(u"二中"_s));
    }
    // A stop leaves the stored table and the pending batch as they were before the step.
    void expectUntouched(const QStringList& storedBefore, const QString& field) {
        EXPECT_EQ(storedColumn(field), storedBefore) << "nothing committed";
        EXPECT_EQ(valueOf(m_firstId, m_firstEvent, col::unit), u"二中"_s) << "another window's change stays";
    }
    void combinedMeet() {
        storeEntries({e(u"01"_s, u"张三"_s, u"甲组"_s, total), e(u"01"_s, u"张三"_s, u"甲组"_s, longJump),
                      e(u"01"_s, u"张三"_s, u"甲组"_s, shotPut), e(u"02"_s, u"赵六"_s, u"甲组"_s, total),
                      e(u"02"_s, u"赵六"_s, u"甲组"_s, longJump), e(u"02"_s, u"赵六"_s, u"甲组"_s, shotPut),
                      e(u"03"_s, u"李四"_s, u"甲组"_s, u"100米"_s)});
        storeHeat(u"001"_s, longJump, u"甲组"_s, u"决赛"_s,
                  {{u"赵六"_s, u"5.80"_s, u"620"_s}, {u" 张三 "_s, u"6.10"_s, u"700"_s}});
        storeHeat(u"002"_s, shotPut, u"甲组"_s, u"决赛"_s,
                  {{u"张三"_s, u"12.5"_s, u"650"_s}, {u"赵六"_s, u"11.0"_s, u"560"_s}});
    }
    QString m_firstId = u"01"_s, m_firstEvent = total;
};

// ---- step 1 ----

TEST_F(StepsTest, StepOneCopiesSubEventFinalsAndSumsThemIntoTheCombinedEntry) {
    combinedMeet();
    m_asking.expectMessage(u"第一步操作结束！"_s);
    EXPECT_EQ(scoring::combinedResults(m_athletes, finals(), m_lists, m_asking), StepEnd::Done);
    EXPECT_EQ(valueOf(u"01"_s, longJump, col::combinedResult), u"6.1"_s);
    EXPECT_EQ(valueOf(u"01"_s, longJump, col::combinedPoints), u"700"_s);
    EXPECT_EQ(valueOf(u"01"_s, shotPut, col::combinedPoints), u"650"_s);
    EXPECT_EQ(valueOf(u"01"_s, total, col::combinedPoints), u"1350"_s);
    EXPECT_EQ(valueOf(u"02"_s, total, col::combinedPoints), u"1180"_s);
    EXPECT_EQ(valueOf(u"03"_s, u"100米"_s, col::combinedPoints), u"0"_s);
    EXPECT_EQ(column(col::total), QStringList(7, u"0"_s));
    EXPECT_EQ(m_athletes.sort(), u"姓名,项目码"_s);
    EXPECT_FALSE(m_athletes.hasPendingChanges()) << "committed";
    EXPECT_TRUE(storedColumn(col::combinedPoints).contains(u"1350"_s));
}

TEST_F(StepsTest, StepOneRefusesWithoutCombinedEventsHeatsOrEntries) {
    const meet::MeetLists noCombinedEvents;
    m_asking.expectMessage(u"当前项目数为0,请打开项目表进行确定."_s);
    EXPECT_EQ(scoring::combinedResults(m_athletes, finals(), noCombinedEvents, m_asking), StepEnd::Refused);
    m_asking.expectMessage(u"比赛进程表为空！"_s);
    EXPECT_EQ(scoring::combinedResults(m_athletes, finals(), m_lists, m_asking), StepEnd::Refused);
    storeHeat(u"001"_s, longJump, u"甲组"_s, u"决赛"_s, {});
    m_asking.expectMessage(u"运动员表为空！"_s);
    EXPECT_EQ(scoring::combinedResults(m_athletes, finals(), m_lists, m_asking), StepEnd::Refused);
}

TEST_F(StepsTest, StepOneAsksAboutAFinalistWithoutResultAndMissingSubEvents) {
    storeEntries({e(u"01"_s, u"张三"_s, u"甲组"_s, total), e(u"01"_s, u"张三"_s, u"甲组"_s, longJump),
                  e(u"01"_s, u"张三"_s, u"甲组"_s, u"跳高"_s), e(u"05"_s, u"赵七"_s, u"甲组"_s, total)});
    storeHeat(u"001"_s, longJump, u"甲组"_s, u"决赛"_s, {{u"张三"_s, u"0"_s, u"0"_s}});
    storeHeat(u"002"_s, u"跳高"_s, u"甲组"_s, u"决赛"_s, {{u"张三"_s, u"1.60"_s, u"1"_s}});
    // In name and code order his 跳高 entry follows the total's first sub-entry.
    m_asking.expectQuestion(u"进入决赛的 张三 所报全能项目的子项 男子二项%跳远 尚无成绩!继续吗？"_s)
        .answer(Yes);
    m_asking.expectQuestion(u"进入决赛的 张三 所报全能项目 跳高 不属于全能子项，继续吗？"_s).answer(Yes);
    m_asking.expectQuestion(u"进入决赛的 张三 所报全能项目的子项 跳高 尚无成绩!继续吗？"_s).answer(Yes);
    m_asking.expectQuestion(u"张三 应报全能子项%铅球%在表内未找到，继续吗？"_s).answer(Yes);
    // The last athlete's rows run out before his sub-events: he is asked about, not left at 0 silently.
    m_asking.expectQuestion(u"赵七 应报全能子项%跳远%铅球%在表内未找到，继续吗？"_s).answer(Yes);
    // The 跳远 final holds no result: its 全能分 are summed as 0, which the end says.
    m_asking.expectMessage(
        contains(u"第一步操作结束！\n\n以下全能子项在主席台统计表中找不到成绩，其全能分按0累计：\n"_s
                 u"男子二项%跳远 甲组\n"_s));
    EXPECT_EQ(scoring::combinedResults(m_athletes, finals(), m_lists, m_asking), StepEnd::Done);
}

TEST_F(StepsTest, StepOneStoppedByNoLeavesEverythingAsBeforeAndNeverSumsAnotherAthletesRow) {
    combinedMeet();
    // 张三 has no 铅球 sub-entry: the next row in name order is 赵六's total.
    m_folder.execute(u"delete from 运动员 where 姓名 = '张三' and 项目码 = '男子二项%铅球'"_s);
    openEntries();
    // The other window's change is to 李四's row, first in code order: 张三's rows stay one pupil's.
    m_athletes.setSort(col::event);
    leavePendingEdit();
    m_firstId = u"03"_s;
    m_firstEvent = u"100米"_s;
    const QStringList before = storedColumn(col::combinedPoints);
    m_asking.expectQuestion(u"张三 应报全能子项%铅球%在表内未找到，继续吗？"_s).answer(No);
    EXPECT_EQ(scoring::combinedResults(m_athletes, finals(), m_lists, m_asking), StepEnd::Stopped);
    expectUntouched(before, col::combinedPoints);
    EXPECT_EQ(column(col::combinedPoints), QStringList(6, u"<null>"_s)) << "no zeroing left pending";
    EXPECT_EQ(m_athletes.sort(), u"姓名,项目码"_s) << "the sort stays";

    // Another athlete's row of the same combined event is no sub-entry of this one, wherever it sorts.
    m_folder.execute(u"delete from 运动员 where 姓名 = '赵六' and 项目码 = '男子二项%铅球'"_s);
    m_folder.execute(
        u"update 运动员 set 项目码 = '男子二项%铅球' where 姓名 = '赵六' and 项目码 = '男子二项'"_s);
    openEntries();
    m_firstId = u"01"_s;
    m_firstEvent = total;
    m_asking.expectQuestion(u"张三 应报全能子项%铅球%在表内未找到，继续吗？"_s).answer(Yes);
    m_asking.expectMessage(contains(u"第一步操作结束！"_s));
    EXPECT_EQ(scoring::combinedResults(m_athletes, finals(), m_lists, m_asking), StepEnd::Done);
    EXPECT_EQ(valueOf(u"01"_s, total, col::combinedPoints), u"700"_s) << "his 跳远 alone";

    m_asking.expectQuestion(contains(u"不属于全能子项"_s)).answer(No);
    m_folder.execute(u"update 运动员 set 姓名 = '张三' where 姓名 = '赵六' and 项目码 = '男子二项%铅球'"_s);
    m_folder.execute(u"delete from 运动员 where 姓名 = '赵六'"_s);
    m_folder.execute(u"insert into 运动员 (ID, 姓名, 性别, 单位, 项目码, 组码) values "
                     u"('01', '张三', '男', '一中', '男子二项%跳高', '甲组')"_s);
    // His rows of the class the pending edit gives his total entry: one pupil's rows.
    m_folder.execute(u"update 运动员 set 单位 = '二中' where 姓名 = '张三'"_s);
    openEntries();
    leavePendingEdit();
    const QStringList stored = storedColumn(col::combinedPoints);
    EXPECT_EQ(scoring::combinedResults(m_athletes, finals(), m_lists, m_asking), StepEnd::Stopped);
    expectUntouched(stored, col::combinedPoints);
}

// A total entry of which no sub-entry is its pupil's, while a namesake of another class or of the other sex
// holds sub-entries of its event, is never summed from them: the step stops saying whose they are and what
// tells them apart.
TEST_F(StepsTest, StepOneSumsNoNamesakesSubEntriesIntoATotalAndSaysWhatTellsThemApart) {
    const struct {
        const char* what;
        QString sex, unit, namesake;
    } namesakes[] = {{"of another class", u"男"_s, u"二中"_s, u"二中 张三（男，单位不同）"_s},
                     {"of the other sex", u"女"_s, u"一中"_s, u"一中 张三（女，性别不同）"_s},
                     {"of both", u"女"_s, u"二中"_s, u"二中 张三（女，单位和性别不同）"_s}};
    for (const auto& n : namesakes) {
        SCOPED_TRACE(n.what);
        // 张三's total entry; the namesake's two sub-entries of the same event come next in name and code
        // order.
        storeEntries({e(u"01"_s, u"张三"_s, u"甲组"_s, total),
                      {u"07"_s, u"张三"_s, n.sex, n.unit, u"甲组"_s, longJump},
                      {u"07"_s, u"张三"_s, n.sex, n.unit, u"甲组"_s, shotPut}});
        storeHeat(u"001"_s, longJump, u"甲组"_s, u"决赛"_s, {{u"张三"_s, u"6.10"_s, u"700"_s, u"07"_s}});
        storeHeat(u"002"_s, shotPut, u"甲组"_s, u"决赛"_s, {{u"张三"_s, u"12.5"_s, u"650"_s, u"07"_s}});
        m_asking.expectMessage(
            u"张三 全能项没有展开子项！\n一中 张三（男） 在报名表中没有 男子二项 的子项报名；"_s
            u"以下同名运动员的子项报名不是他的，不能累计到他的全能分：\n"_s +
            n.namesake +
            u"\n请在报名表中改正这些报名的单位或性别，或为他扩展子项报名，再重新进行本步骤的操作。"_s);
        EXPECT_EQ(scoring::combinedResults(m_athletes, finals(), m_lists, m_asking), StepEnd::Stopped);
        EXPECT_EQ(storedColumn(col::combinedPoints), QStringList(3, u"<null>"_s)) << "nothing summed";
        m_folder.execute(u"delete from 运动员"_s);
        m_folder.execute(u"delete from 比赛进程"_s);
    }
}

// Two 王浩 of two classes, or a boy and a girl 王浩 of one class, both in one combined event with every
// sub-event scored: in name and code order their rows interleave, and step 1 stopped at the first total
// ("王浩 全能项没有展开子项！"). Each total is his own sub-entries' sum.
TEST_F(StepsTest, StepOneSumsEachNamesakesTotalFromHisOwnSubEntries) {
    const struct {
        const char* what;
        QString sexA, unitA, sexB, unitB;
    } pairs[] = {{"two classes", u"男"_s, u"五年级一班"_s, u"男"_s, u"五年级二班"_s},
                 {"a boy and a girl of one class", u"男"_s, u"五年级二班"_s, u"女"_s, u"五年级二班"_s}};
    for (const auto& p : pairs) {
        SCOPED_TRACE(p.what);
        m_folder.execute(u"delete from 运动员"_s);
        m_folder.execute(u"delete from 比赛进程"_s);
        std::vector<Entry> rows;
        for (const QString& event : {total, longJump, shotPut}) {
            rows.push_back({u"51005"_s, u"王浩"_s, p.sexA, p.unitA, u"甲组"_s, event});
            rows.push_back({u"52005"_s, u"王浩"_s, p.sexB, p.unitB, u"甲组"_s, event});
        }
        storeEntries(rows);
        storeHeat(
            u"001"_s, longJump, u"甲组"_s, u"决赛"_s,
            {{u"王浩"_s, u"6.10"_s, u"700"_s, u"51005"_s}, {u"王浩"_s, u"5.20"_s, u"520"_s, u"52005"_s}});
        storeHeat(
            u"002"_s, shotPut, u"甲组"_s, u"决赛"_s,
            {{u"王浩"_s, u"12.5"_s, u"650"_s, u"51005"_s}, {u"王浩"_s, u"9.0"_s, u"400"_s, u"52005"_s}});
        m_asking.expectMessage(u"第一步操作结束！"_s);
        EXPECT_EQ(scoring::combinedResults(m_athletes, finals(), m_lists, m_asking), StepEnd::Done);
        EXPECT_EQ(valueOf(u"51005"_s, total, col::combinedPoints), u"1350"_s);
        EXPECT_EQ(valueOf(u"52005"_s, total, col::combinedPoints), u"920"_s);
    }
}

// A total entry nobody can say whose it is (no sex, beside a boy and a girl of its name and class) has no
// pupil whose sub-entries it could sum: the step stops saying why.
TEST_F(StepsTest, StepOneStopsAtATotalEntryNobodyCanSayWhoseItIs) {
    storeEntries({{u"52005"_s, u"王浩"_s, u"男"_s, u"五年级二班"_s, u"甲组"_s, u"100米"_s},
                  {u"52006"_s, u"王浩"_s, u"女"_s, u"五年级二班"_s, u"甲组"_s, u"100米"_s},
                  {u"52005"_s, u"王浩"_s, u""_s, u"五年级二班"_s, u"甲组"_s, total},
                  {u"52005"_s, u"王浩"_s, u"男"_s, u"五年级二班"_s, u"甲组"_s, longJump},
                  {u"52005"_s, u"王浩"_s, u"男"_s, u"五年级二班"_s, u"甲组"_s, shotPut}});
    storeHeat(u"001"_s, longJump, u"甲组"_s, u"决赛"_s, {{u"王浩"_s, u"6.10"_s, u"700"_s, u"52005"_s}});
    m_asking.expectMessage(
        u"王浩 全能项没有展开子项！\n该全能报名没有填写性别，而 五年级二班 王浩 有男有女，"_s
        u"不能确定是谁的报名。请在报名表中填写其性别，再重新进行本步骤的操作。"_s);
    EXPECT_EQ(scoring::combinedResults(m_athletes, finals(), m_lists, m_asking), StepEnd::Stopped);
    EXPECT_EQ(storedColumn(col::combinedPoints), QStringList(5, u"<null>"_s)) << "nothing summed";
}

TEST_F(StepsTest, StepOneGivesANamesakeTheLaneThatCarriesHisCode) {
    storeEntries({e(u"11"_s, u"王五"_s, u"甲组"_s, longJump), e(u"12"_s, u"王五"_s, u"甲组"_s, longJump)});
    storeHeat(u"001"_s, longJump, u"甲组"_s, u"决赛"_s,
              {{u"王五"_s, u"6.2"_s, u"700"_s, u"12"_s}, {u"王五"_s, u"5.9"_s, u"600"_s, u" 11 "_s}});
    m_asking.expectMessage(u"第一步操作结束！"_s);
    EXPECT_EQ(scoring::combinedResults(m_athletes, finals(), m_lists, m_asking), StepEnd::Done);
    EXPECT_EQ(valueOf(u"11"_s, longJump, col::combinedPoints), u"600"_s);
    EXPECT_EQ(valueOf(u"12"_s, longJump, col::combinedPoints), u"700"_s);
}

// ---- step 2 ----

TEST_F(StepsTest, StepTwoPlacesEachBlockByRoundedPointsCountingTheEntriesAhead) {
    struct Case {
        const char* name;
        std::vector<double> totals;
        QStringList places, points;
    };
    const std::vector<Case> cases{
        {"a shared second: both share the points of 2nd and 3rd, the next is fourth",
         {7450, 7600, 7300, 7450},
         {u"2"_s, u"1"_s, u"4"_s, u"2"_s},
         {u"6.5"_s, u"9"_s, u"5"_s, u"6.5"_s}},
        {"rounded totals tie", {7523.4, 7522.6}, {u"1"_s, u"1"_s}, {u"8"_s, u"8"_s}},
        {"three sharing 7th: 8th's points and none beyond",
         {10, 9, 8, 7, 6, 5, 4, 4, 4},
         {u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s, u"6"_s, u"7"_s, u"7"_s, u"7"_s},
         {u"9"_s, u"7"_s, u"6"_s, u"5"_s, u"4"_s, u"3"_s, u"1"_s, u"1"_s, u"1"_s}},
        {"a total of 0 gets no place", {7000, 0}, {u"1"_s, u""_s}, {u"9"_s, u"0"_s}},
        {"ninth and tenth lose an earlier run's place",
         {10, 9, 8, 7, 6, 5, 4, 3, 2, 1},
         {u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s, u"6"_s, u"7"_s, u"8"_s, u""_s, u""_s},
         {u"9"_s, u"7"_s, u"6"_s, u"5"_s, u"4"_s, u"3"_s, u"2"_s, u"1"_s, u"0"_s, u"0"_s}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_folder.execute(u"delete from 运动员"_s);
        std::vector<Entry> rows;
        for (size_t i = 0; i < c.totals.size(); ++i)
            rows.push_back(scored(QString::number(10 + i), u"甲"_s + QString::number(i), u"甲组"_s, total,
                                  {null, c.totals[i], 5.0, u"1"_s, 9.0}));
        rows.push_back(scored(u"99"_s, u"乙"_s, u"甲组"_s, u"100米"_s, {null, null, 11.0, u"4"_s, 5.0}));
        storeEntries(rows);
        m_athletes.setSort(col::id);
        m_asking.expectMessage(u"第二步操作结束！"_s);
        EXPECT_EQ(scoring::combinedPlaces(m_athletes, m_lists, m_asking), StepEnd::Done);
        m_athletes.setSort(col::id);
        QStringList places = column(col::place), points = column(col::points);
        EXPECT_EQ(places.mid(0, int(c.totals.size())), c.places);
        EXPECT_EQ(points.mid(0, int(c.totals.size())), c.points);
        EXPECT_EQ(places.last(), u"4"_s) << "other entries are not touched";
        EXPECT_FALSE(m_athletes.hasPendingChanges()) << "stored when the step ends";
        EXPECT_EQ(storedColumn(col::place).mid(0, int(c.totals.size())), c.places);
        EXPECT_EQ(storedColumn(col::points).mid(0, int(c.totals.size())), c.points);
    }
    EXPECT_EQ(valueOf(u"18"_s, total, col::finalResult), u"0"_s);
    EXPECT_EQ(valueOf(u"10"_s, total, col::finalResult), u"10"_s);
}

TEST_F(StepsTest, StepTwoStopsOnANullTotalBeforeWritingAnything) {
    storeEntries({scored(u"01"_s, u"甲"_s, u"甲组"_s, total, {null, 7000.0}),
                  scored(u"02"_s, u"乙"_s, u"乙组"_s, total, {null, null})});
    m_asking.expectMessage(u"过程中出错！全能分为空：乙（项目 男子二项，组 乙组）"_s);
    EXPECT_EQ(scoring::combinedPlaces(m_athletes, m_lists, m_asking), StepEnd::Stopped);
    EXPECT_FALSE(m_athletes.hasPendingChanges());
    EXPECT_EQ(m_athletes.sort(), u"项目码,组码"_s);

    meet::MeetLists unconfirmed = m_lists;
    unconfirmed.ScoringConfirmed = false;
    m_asking.expectMessage(scoring::text::scoringNotConfirmed);
    EXPECT_EQ(scoring::combinedPlaces(m_athletes, unconfirmed, m_asking), StepEnd::Refused);
}

TEST_F(StepsTest, StepTwoStopsAtAnEntryWithoutEventCodeHoweverManyOrdinaryEntriesStandAroundIt) {
    storeEntries({scored(u"01"_s, u"甲"_s, u"甲组"_s, total, {null, 7000.0}),
                  scored(u"02"_s, u"乙"_s, u"甲组"_s, u"100米"_s, {null, null, 11.0, u"1"_s, 9.0}),
                  Entry{u"03"_s, u"丙"_s, u"男"_s, u"一中"_s, u"乙组"_s, null, null, 6000.0},
                  scored(u"04"_s, u"丁"_s, u"乙组"_s, u"跳远"_s, {null, null, 6.0, u"1"_s, 9.0})});
    m_asking.expectMessage(u"过程中出错！项目码为空：丙（项目 ，组 乙组）"_s);
    EXPECT_EQ(scoring::combinedPlaces(m_athletes, m_lists, m_asking), StepEnd::Stopped);
    EXPECT_FALSE(m_athletes.hasPendingChanges());
}

// ---- step 3 ----

TEST_F(StepsTest, StepThreeScoresEachLaneCase) {
    struct Case {
        const char* name;
        Lane lane;
        QString result, place, points;
        QString untaken = {};    // the lane the closing message names
        QString notFitting = {}; // the finding that stops the step before it writes anything
    };
    const std::vector<Case> cases{
        {"a finalist", {u"甲"_s, u"12.85"_s, u"2"_s}, u"12.85"_s, u"2"_s, u"7"_s},
        {"ninth place in a final of eight does not fit",
         {u"甲"_s, u"13.1"_s, u"9"_s},
         {},
         {},
         {},
         {},
         u"第 2 道成绩 13.1 前面有 2 名选手成绩更好，名次应为 3，却为 9。"_s},
        {"sixteenth place does not fit",
         {u"甲"_s, u"13.1"_s, u"16"_s},
         {},
         {},
         {},
         {},
         u"第 2 道成绩 13.1 前面有 2 名选手成绩更好，名次应为 3，却为 16。"_s},
        {"a place without result", {u"甲"_s, u""_s, u"1"_s}, u"0"_s, u""_s, u"0"_s},
        {"a time with a colon is the seconds it names",
         {u"甲"_s, u"1:02.3"_s, u"3"_s},
         u"62.3"_s,
         u"3"_s,
         u"6"_s},
        {"blanks and a tab around", {u"甲"_s, u" 12.5\t"_s, u"3"_s}, u"12.5"_s, u"3"_s, u"6"_s},
        {"place 0 beside a result",
         {u"甲"_s, u"12.0"_s, u"0"_s},
         {},
         {},
         {},
         {},
         u"第 2 道 甲 成绩 12.0 却没有名次。"_s},
        {"Null place beside a result",
         {u"甲"_s, u"12.0"_s, null},
         {},
         {},
         {},
         {},
         u"第 2 道 甲 成绩 12.0 却没有名次。"_s},
        {"a name with a blank inside", {u"甲 "_s + u" "_s, u"12.0"_s, u"2"_s}, u"12"_s, u"2"_s, u"7"_s},
        {"another athlete",
         {u"乙"_s, u"12.0"_s, u"2"_s},
         u"0"_s,
         u""_s,
         u"0"_s,
         u"100米 甲组 决赛 第001组 第2道：姓名 乙，成绩 12.0"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_folder.execute(u"delete from 运动员"_s);
        m_folder.execute(u"delete from 比赛进程"_s);
        storeEntries({scored(u"01"_s, u"甲"_s, u"甲组"_s, u"100米"_s,
                             {1.0, 2.0, 3.0, u"5"_s, 4.0, 1.0, null, null, 9.0}),
                      scored(u"02"_s, u"丙"_s, u"甲组"_s, u"100米"_s),
                      scored(u"03"_s, u"丁"_s, u"甲组"_s, u"100米"_s)});
        // 丙 won; 丁 ran behind everyone, so the places ahead of 甲's fit his.
        const QString place = c.lane.place.isNull() ? QString() : c.lane.place.text();
        std::vector<Lane> lanes{{u"丙"_s, u"10.5"_s, u"1"_s}, c.lane};
        if (meet::readPlace(place) > 2) lanes.push_back({u"丁"_s, u"11.0"_s, u"2"_s});
        storeHeat(u"001"_s, u"100米"_s, u"甲组"_s, u"决赛"_s, lanes);
        if (!c.notFitting.isEmpty()) {
            m_asking.expectMessage(contains(
                u"以下决赛的名次与成绩不符，本步骤未进行：\n100米 甲组 决赛 第001组：\n"_s + c.notFitting));
            EXPECT_EQ(scoring::finalResults(m_athletes, finals(), m_lists, m_asking), StepEnd::Stopped);
            EXPECT_EQ(storedColumn(col::place), (QStringList{u"5"_s, u"<null>"_s, u"<null>"_s}));
            EXPECT_FALSE(m_athletes.hasPendingChanges()) << "nothing written";
            continue;
        }
        if (c.untaken.isEmpty())
            m_asking.expectMessage(u"第三步操作结束！"_s);
        else
            m_asking.expectMessage(contains(c.untaken));
        EXPECT_EQ(scoring::finalResults(m_athletes, finals(), m_lists, m_asking), StepEnd::Done);
        EXPECT_EQ(valueOf(u"01"_s, u"100米"_s, col::finalResult), c.result);
        EXPECT_EQ(valueOf(u"01"_s, u"100米"_s, col::place), c.place);
        EXPECT_EQ(valueOf(u"01"_s, u"100米"_s, col::points), c.points);
        EXPECT_EQ(valueOf(u"01"_s, u"100米"_s, col::total), u"0"_s);
        EXPECT_EQ(valueOf(u"01"_s, u"100米"_s, col::combinedPoints), u"2"_s) << "not step 3's";
    }
}

// Namesakes are the entries of one event and group sharing a name: the same name in another group is
// another athlete, whose lane is his whatever code it carries, and blanks around the codes do not matter.
TEST_F(StepsTest, StepThreeTellsNamesakesApartOnlyWithinTheirOwnEventAndGroup) {
    storeEntries({e(u"11"_s, u"王五"_s, u"甲组"_s, u"100米"_s),
                  e(u"12"_s, u"王五"_s, u" 甲组"_s, u"100米 "_s),
                  e(u"13"_s, u"王五"_s, u"乙组 "_s, u" 100米"_s)});
    storeHeat(u"001"_s, u"100米"_s, u"甲组"_s, u"决赛"_s,
              {{u"王五"_s, u"11.0"_s, u"1"_s, u"12"_s}, {u"王五"_s, u"11.5"_s, u"2"_s, u"11"_s}});
    storeHeat(u"002"_s, u"100米"_s, u"乙组"_s, u"决赛"_s, {{u" 王五"_s, u"12.0"_s, u"1"_s, u"11"_s}});
    m_asking.expectMessage(u"第三步操作结束！"_s);
    EXPECT_EQ(scoring::finalResults(m_athletes, finals(), m_lists, m_asking), StepEnd::Done);
    m_athletes.setSort(col::id);
    EXPECT_EQ(column(col::finalResult), (QStringList{u"11.5"_s, u"11"_s, u"12"_s}));
    EXPECT_EQ(column(col::place), (QStringList{u"2"_s, u"1"_s, u"1"_s}));
}

TEST_F(StepsTest, StepThreeHandlesRelaysNamesakesCombinedEntriesAndNewPairs) {
    storeEntries({e(u"0101"_s, u"王五"_s, u"甲组"_s, u"100米"_s),
                  e(u"0202"_s, u"王五"_s, u"甲组"_s, u"100米"_s),
                  e(u"07"_s, u"一中"_s, u"甲组"_s, u"4*100米接力"_s),
                  scored(u"01"_s, u"张三"_s, u"甲组"_s, total, {null, 1350.0, 1350.0, u"1"_s, 9.0}),
                  scored(u"01"_s, u"张三"_s, u"甲组"_s, longJump, {6.1, 700.0, 5.0, u"2"_s, 7.0}),
                  e(u"08"_s, u"孙八"_s, u"甲组"_s, u"跳高"_s), e(u"09"_s, u"周九"_s, u"乙组"_s, u"跳远"_s)});
    storeHeat(u"001"_s, u"100米"_s, u"甲组"_s, u"决赛"_s,
              {{u"王五"_s, u"11.0"_s, u"1"_s, u"0202"_s}, {u"王五"_s, u"11.5"_s, u"2"_s, u"0101"_s}});
    storeHeat(u"002"_s, u"4*100米接力"_s, u"甲组"_s, u"决赛"_s,
              {{u"二中"_s, u"50"_s, u"1"_s}, {u"一中"_s, u"51"_s, u"2"_s}});
    // 跳高 came after the scoring rules were confirmed: placed, 0 points.
    testsupport::MeetRows tables(m_folder.mainDatabase());
    tables.event({{db::events::col::code, u"跳高"_s}, {db::events::col::heatCapacity, u"0"_s}});
    tables.event({{db::events::col::code, u"4*100米接力"_s}, {db::events::col::heatCapacity, u"8"_s}});
    tables.write();
    readLists();
    storeHeat(u"003"_s, u"跳高"_s, u"甲组"_s, u"决赛"_s, {{u"孙八"_s, u"1.80"_s, u"1"_s}});
    // 二中 entered no relay: its lane is named, the others are all taken.
    m_asking.expectMessage(
        contains(u"：\n4*100米接力 甲组 决赛 第002组 第1道：姓名 二中，成绩 50\n请在主席台统计表中"_s));
    EXPECT_EQ(scoring::finalResults(m_athletes, finals(), m_lists, m_asking), StepEnd::Done);
    EXPECT_EQ(valueOf(u"0101"_s, u"100米"_s, col::place), u"2"_s) << "the lane with his code";
    EXPECT_EQ(valueOf(u"0202"_s, u"100米"_s, col::place), u"1"_s);
    EXPECT_EQ(valueOf(u"07"_s, u"4*100米接力"_s, col::place), u"2"_s) << "found by unit name";
    EXPECT_EQ(valueOf(u"01"_s, total, col::place), u"1"_s) << "step 2's values stay";
    EXPECT_EQ(valueOf(u"01"_s, longJump, col::place), u"");
    EXPECT_EQ(valueOf(u"01"_s, longJump, col::combinedPoints), u"700"_s);
    EXPECT_EQ(valueOf(u"08"_s, u"跳高"_s, col::place), u"1"_s);
    EXPECT_EQ(valueOf(u"08"_s, u"跳高"_s, col::points), u"0"_s);
    EXPECT_EQ(valueOf(u"09"_s, u"跳远"_s, col::finalResult), u"0"_s) << "a pair without a final";
}

// The window reads 比赛进程 for step 3 leaving the sub-events' heats out: the step stores what it stores
// over every heat, and a table holding only such heats is not taken for an empty one.
TEST_F(StepsTest, StepThreeStoresTheSameOverTheFinalsReadWithoutTheSubEventsHeats) {
    combinedMeet();
    storeHeat(u"003"_s, u"100米"_s, u"甲组"_s, u"决赛"_s, {{u"李四"_s, u"12.5"_s, u"1"_s}});
    storeHeat(u"004"_s, longJump, u"甲组"_s, u"初赛"_s, {{u"张三"_s, u"5.0"_s, u"500"_s}});
    const auto read = [this](scoring::SubEventHeats subEvents) {
        return scoring::Finals::read(ado::RowReader(m_connection, scoring::finalsSource()), subEvents);
    };
    const scoring::Finals left = read(scoring::SubEventHeats::Left);
    ASSERT_EQ(left.rows().size(), 1u);
    EXPECT_EQ(left.rows().front().event, u"100米"_s);
    EXPECT_EQ(read(scoring::SubEventHeats::Kept).rows().size(), 4u) << "steps 1 and 4 read every one";

    std::vector<QStringList> stored;
    for (const scoring::SubEventHeats subEvents :
         {scoring::SubEventHeats::Kept, scoring::SubEventHeats::Left}) {
        m_folder.execute(u"update 运动员 set 最后成绩 = 9, 名次 = '9', 得分 = 9, 总分 = 9"_s);
        openEntries();
        m_asking.expectMessage(u"第三步操作结束！"_s);
        ASSERT_EQ(scoring::finalResults(m_athletes, read(subEvents), m_lists, m_asking), StepEnd::Done);
        stored.push_back(storedColumn(col::finalResult) + storedColumn(col::place) +
                         storedColumn(col::points) + storedColumn(col::total));
    }
    EXPECT_EQ(stored[0], stored[1]);
    EXPECT_EQ(valueOf(u"03"_s, u"100米"_s, col::place), u"1"_s);
    EXPECT_EQ(valueOf(u"01"_s, longJump, col::finalResult), u"0"_s);
    EXPECT_EQ(valueOf(u"01"_s, total, col::place), u"9"_s) << "the combined total entry is step 2's";

    m_folder.execute(u"delete from 比赛进程 where 小组序号 = '003'"_s);
    EXPECT_TRUE(read(scoring::SubEventHeats::Left).rows().empty());
    EXPECT_FALSE(read(scoring::SubEventHeats::Left).noHeats());
}

// A final imported from a venue sheet with codes and no names scored nobody, and the step ended as if all
// was well.
TEST_F(StepsTest, StepThreeNamesTheFinalLanesWithAResultThatNoEntryOfTheirEventAndGroupTook) {
    storeEntries({e(u"01"_s, u"甲"_s, u"甲组"_s, u"100米"_s), e(u"02"_s, u"乙"_s, u"甲组"_s, u"跳远"_s)});
    storeHeat(u"001"_s, u"100米"_s, u"甲组"_s, u"决赛"_s,
              {{u"甲"_s, u"12.5"_s, u"1"_s},
               {null, u"12.9"_s, u"2"_s, u"02002"_s},
               {u"丙"_s, u"13.1"_s, u"3"_s},
               {u"乙"_s, u"13.5"_s, u"4"_s}, // entered in 跳远, not in this race
               {u"丁"_s, u""_s, null},
               {u"戊"_s, u"0"_s, null}});
    storeHeat(u"002"_s, u"跳远"_s, u"甲组"_s, u"决赛"_s, {{u" 乙 "_s, u"6.0"_s, u"1"_s}});
    storeHeat(u"003"_s, longJump, u"甲组"_s, u"决赛"_s, {{u"某"_s, u"5.0"_s, u"700"_s}}); // step 1's
    storeHeat(u"004"_s, u"跳远"_s, u"乙组"_s, u"预赛"_s, {{u"某"_s, u"5.0"_s, u"1"_s}});  // no final
    m_asking.expectMessage(
        u"第三步操作结束！\n\n以下决赛成绩在本项目本组的报名中找不到其运动员（按姓名查找），没有填入运动员成绩表：\n"_s
        u"100米 甲组 决赛 第001组 第2道：姓名为空，编码 02002，成绩 12.9\n"_s
        u"100米 甲组 决赛 第001组 第3道：姓名 丙，成绩 13.1\n"_s
        u"100米 甲组 决赛 第001组 第4道：姓名 乙，成绩 13.5\n"_s
        u"请在主席台统计表中改正或补上姓名（只有编码时可用“转换”菜单按编码转换姓名和单位），"_s
        u"再重新进行本步骤的操作。"_s);
    EXPECT_EQ(scoring::finalResults(m_athletes, finals(), m_lists, m_asking), StepEnd::Done);
    EXPECT_EQ(storedColumn(col::place), (QStringList{u"1"_s, u"1"_s})) << "the lanes found are scored";

    // A final whose every lane with a result was taken names no lane; the final of 100米 gone, its scored
    // entry is named as emptied.
    m_folder.execute(u"delete from 比赛进程 where 小组序号 = '001'"_s);
    m_asking.expectMessage(u"第三步操作结束！"_s + withoutFinal(u"100米 甲组（1 人）"_s));
    EXPECT_EQ(scoring::finalResults(m_athletes, finals(), m_lists, m_asking), StepEnd::Done);
}

// With a group's final deleted from the results table by mistake, step 3 emptied every place and point of
// the group and said it was done. Its closing names each group whose entries held something of an earlier
// run and that has no final now, with how many it emptied; a group never scored is not named.
TEST_F(StepsTest, StepThreeNamesEveryGroupScoredBeforeWhoseFinalIsGone) {
    std::vector<Entry> rows;
    for (int i = 1; i <= 10; ++i)
        rows.push_back(
            scored(u"2"_s + QString::number(i), u"跳"_s + QString::number(i), u"乙组"_s, u"跳远"_s,
                   {null, null, 4.0 - i / 10.0, QString::number(i), 10.0 - i, 0.0, u""_s, u""_s, 10.0 - i}));
    rows.push_back(scored(u"31"_s, u"甲"_s, u"甲组"_s, u"跳远"_s, {null, null, 5.0, u"1"_s, 9.0}));
    rows.push_back(scored(u"41"_s, u"乙"_s, u"乙组"_s, u"100米"_s)); // never scored
    rows.push_back(scored(u"42"_s, u"丙"_s, u"甲组"_s, u"100米"_s, {null, null, null, u"3"_s})); // a place
    storeEntries(rows);
    storeHeat(u"001"_s, u"跳远"_s, u"甲组"_s, u"决赛"_s, {{u"甲"_s, u"5.20"_s, u"1"_s}});
    m_asking.expectMessage(u"第三步操作结束！"_s + withoutFinal(u"100米 甲组（1 人）\n跳远 乙组（10 人）"_s));
    EXPECT_EQ(scoring::finalResults(m_athletes, finals(), m_lists, m_asking), StepEnd::Done);
    EXPECT_EQ(storedColumn(col::place), (QStringList(10, u""_s) << u"1"_s << u""_s << u""_s));
    EXPECT_EQ(storedColumn(col::points), (QStringList(10, u"0"_s) << u"9"_s << u"0"_s << u"0"_s));
}

// A result corrected in the results grid after its heat was placed kept the old places, and a place of 0
// beside a result dropped its athlete: step 3 scored them as they stood (a wrong medal, wrong points).
TEST_F(StepsTest, StepThreeNamesEachFinalWhosePlacesDoNotFitItsResultsBeforeWritingAnything) {
    addScoredEvent(u"跳高"_s, u"0"_s);
    std::vector<Entry> rows;
    const QStringList sprinters{u"甲"_s, u"乙"_s, u"丙"_s}, jumpers{u"赵"_s, u"钱"_s, u"孙"_s, u"李"_s},
        highJumpers{u"子"_s, u"丑"_s, u"寅"_s, u"卯"_s, u"辰"_s, u"巳"_s};
    for (const QString& name : sprinters)
        rows.push_back(e(u"0"_s + name, name, u"甲组"_s, u"100米"_s));
    for (const QString& name : jumpers)
        rows.push_back(e(u"1"_s + name, name, u"甲组"_s, u"跳远"_s));
    for (const QString& name : highJumpers)
        rows.push_back(e(u"2"_s + name, name, u"甲组"_s, u"跳高"_s));
    storeEntries(rows);
    storeHeat(u"001"_s, u"100米"_s, u"甲组"_s, u"决赛"_s,
              {{u"甲"_s, u"12.1"_s, u"1"_s}, {u"乙"_s, u"12.3"_s, u"2"_s}, {u"丙"_s, u"12.5"_s, u"3"_s}});
    // 丙's 12.5 was a typing slip for 12.0, corrected after the heat was placed.
    m_folder.execute(u"update 比赛进程 set 成绩3 = '12.0' where 小组序号 = '001'"_s);
    storeHeat(u"002"_s, u"跳远"_s, u"甲组"_s, u"决赛"_s,
              {{u"赵"_s, u"3.90"_s, u"1"_s},
               {u"钱"_s, u"3.90"_s, u"0"_s},
               {u"孙"_s, u"3.80"_s, u"3"_s},
               {u"李"_s, u"3.70"_s, u"4"_s}});
    // Four equal heights behind two others, decided by countback: 3, 3, 3, 6 fit, as 校核 finds.
    storeHeat(u"003"_s, u"跳高"_s, u"甲组"_s, u"决赛"_s,
              {{u"子"_s, u"1.80"_s, u"1"_s},
               {u"丑"_s, u"1.75"_s, u"2"_s},
               {u"寅"_s, u"1.70"_s, u"3"_s},
               {u"卯"_s, u"1.70"_s, u"3"_s},
               {u"辰"_s, u"1.70"_s, u"3"_s},
               {u"巳"_s, u"1.70"_s, u"6"_s}});
    leavePendingEdit();
    m_firstId = u"0甲"_s;
    m_firstEvent = u"100米"_s;
    const QStringList before = storedColumn(col::place);
    m_asking.expectMessage(
        u"以下决赛的名次与成绩不符，本步骤未进行：\n"_s
        u"100米 甲组 决赛 第001组：\n"_s
        u"第 3 道成绩 12.0 好于第 1 道成绩 12.1，名次 3 却排在名次 1 之后。\n"_s
        u"第 3 道成绩 12.0 好于第 2 道成绩 12.3，名次 3 却排在名次 2 之后。\n"_s
        u"跳远 甲组 决赛 第002组：\n"_s
        u"第 2 道 钱 成绩 3.90 却没有名次。\n"_s
        u"请在主席台统计表中改正这些名次（“校核”也会指出它们），再重新进行本步骤的操作。"_s);
    EXPECT_EQ(scoring::finalResults(m_athletes, finals(), m_lists, m_asking), StepEnd::Stopped);
    expectUntouched(before, col::place);
    EXPECT_EQ(column(col::place), QStringList(13, u"<null>"_s)) << "nothing left pending";

    m_folder.execute(u"update 比赛进程 set 名次1 = '2', 名次2 = '3', 名次3 = '1' where 小组序号 = '001'"_s);
    m_folder.execute(u"update 比赛进程 set 名次2 = '1' where 小组序号 = '002'"_s);
    m_asking.expectMessage(u"第三步操作结束！"_s);
    EXPECT_EQ(scoring::finalResults(m_athletes, finals(), m_lists, m_asking), StepEnd::Done);
    const SqliteFile db(m_folder.mainDatabase());
    EXPECT_EQ(db.rows(u"select 姓名, 名次 from 运动员 order by rowid"_s),
              (QStringList{u"甲|2"_s, u"乙|3"_s, u"丙|1"_s, u"赵|1"_s, u"钱|1"_s, u"孙|3"_s, u"李|4"_s,
                           u"子|1"_s, u"丑|2"_s, u"寅|3"_s, u"卯|3"_s, u"辰|3"_s, u"巳|6"_s}));
}

TEST_F(StepsTest, StepThreeFindsASecondFinalBeforeWritingAnything) {
    storeEntries({e(u"01"_s, u"甲"_s, u"甲组"_s, u"100米"_s), e(u"02"_s, u"乙"_s, u"甲组"_s, u"跳远"_s)});
    storeHeat(u"001"_s, u"跳远"_s, u"甲组"_s, u"决赛"_s, {{u"乙"_s, u"6.0"_s, u"1"_s}});
    storeHeat(u"002"_s, u"跳远"_s, u"甲组"_s, u"决赛"_s, {{u"乙"_s, u"6.1"_s, u"1"_s}});
    leavePendingEdit();
    m_firstId = u"01"_s;
    m_firstEvent = u"100米"_s;
    const QStringList before = storedColumn(col::finalResult);
    m_asking.expectMessage(
        u"提示：主席台主屏内统计表中的 跳远  甲组 组的决赛记录行不能多于一行，请处理后再重新进行本步骤的操作！"_s);
    EXPECT_EQ(scoring::finalResults(m_athletes, finals(), m_lists, m_asking), StepEnd::Stopped);
    expectUntouched(before, col::finalResult);
    EXPECT_EQ(column(col::finalResult), (QStringList{u"<null>"_s, u"<null>"_s}));
}

// ---- two pupils of one name ----

// The message that names a lane fitting more than one entry, as the walk says what it left undone.
QString sharedLaneMessage(const QString& line, const QString& notDone, const QString& again) {
    return u"以下道次的姓名和编码在本项目本组的报名中同时符合不止一名运动员，或同一小组的几个道次符合"
           u"同一名运动员，不能确定成绩属于谁，"_s +
           notDone + u"：\n"_s + line +
           u"\n同名的运动员请在报名表中另取别名加以区分（可在姓名后加A、B、C等字符），并在主席台统计表中"
           u"把这些道次的姓名改为各自的别名、编码改为各自的编码，"_s +
           again + u"。"_s;
}

// Two boys named 王浩 of one class were numbered alike; one reached the final and shared 2nd: step 3 gave
// both 名次 2 and 6.5 points, and 100米 handed out 28.5 points for 22. Step 3 now refuses the lane, and a
// meet scored that way before keeps no such credit: the refused step 3 empties them, so step 5 (and the
// team totals, which add up 总分) give the class the points of its places alone. So it does whatever else
// would stop it (a final whose places do not fit): those lanes are judged first.
TEST_F(StepsTest, StepThreeScoresNeitherOfTwoPupilsWhoseFinalLaneFitsThemBothAndLeavesThemNoEarlierCredit) {
    const auto boy = [](const QString& id, const QString& name, const QString& unit,
                        std::vector<vb::Variant> earlier) -> Entry {
        Entry row{id, name, u"男"_s, unit, u"甲组"_s, u"100米"_s};
        row.insert(row.end(), earlier.begin(), earlier.end());
        return row;
    };
    // As the run before the namesakes were told apart left them: both 王浩 2nd, 6.5 points, a silver.
    const std::vector<vb::Variant> second{null, null, 12.3, u"2"_s, 6.5, 0.0, u""_s, u"银牌"_s, 6.5};
    storeEntries({boy(u"52005"_s, u"王浩"_s, u"五年级二班"_s, second),
                  boy(u"52005"_s, u"王浩"_s, u"五年级二班"_s, second),
                  boy(u"52001"_s, u"李明"_s, u"五年级二班"_s,
                      {null, null, 12.0, u"1"_s, 9.0, 0.0, u""_s, u"金牌"_s, 9.0}),
                  boy(u"51003"_s, u"张强"_s, u"五年级一班"_s, second),
                  {u"61001"_s, u"赵亮"_s, u"男"_s, u"六年级一班"_s, u"甲组"_s, u"跳远"_s}});
    storeHeat(u"101"_s, u"100米"_s, u"甲组"_s, u"决赛"_s,
              {{u"李明"_s, u"12.0"_s, u"1"_s, u"52001"_s},
               {u"王浩"_s, u"12.3"_s, u"2"_s, u"52005"_s},
               {u"张强"_s, u"12.3"_s, u"2"_s, u"51003"_s}});
    // A result with no place: this final alone would stop the step before it writes anything.
    storeHeat(u"102"_s, u"跳远"_s, u"甲组"_s, u"决赛"_s, {{u"赵亮"_s, u"5.10"_s, null}});
    m_asking.expectMessage(sharedLaneMessage(u"100米 甲组 决赛 第101组 第2道 王浩（编码 52005）：同时符合 "
                                             u"五年级二班 王浩（编码 52005）、五年级二班 "
                                             u"王浩（编码 52005）"_s,
                                             scoring::text::sharedLanesUnplaced,
                                             u"再重新进行本步骤的操作"_s));
    EXPECT_EQ(scoring::finalResults(m_athletes, finals(), m_lists, m_asking), StepEnd::Unplaced);
    EXPECT_FALSE(m_athletes.hasPendingChanges()) << "stored";
    const SqliteFile db(m_folder.mainDatabase());
    EXPECT_EQ(
        db.rows(u"select 姓名, 最后成绩, 名次, 得分, 加分, 记录, 奖牌, 总分 from 运动员 order by rowid"_s),
        (QStringList{u"王浩|0.0||0.0|0.0|||0.0"_s, u"王浩|0.0||0.0|0.0|||0.0"_s,
                     u"李明|12.0|1|9.0|0.0||金牌|9.0"_s, u"张强|12.3|2|6.5|0.0||银牌|6.5"_s,
                     u"赵亮|<null>|<null>|<null>|<null>|<null>|<null>|<null>"_s}))
        << "only the refused lane's entries emptied";

    m_asking.expectMessage(u"第五步操作结束！"_s);
    EXPECT_EQ(scoring::totals(m_athletes, m_asking), StepEnd::Done);
    EXPECT_EQ(db.rows(u"select 单位, sum(总分) from 运动员 group by 单位 order by 单位"_s),
              (QStringList{u"五年级一班|6.5"_s, u"五年级二班|9.0"_s, u"六年级一班|0.0"_s}))
        << "the class's places alone";

    // Told apart, the one in the final is scored, and 100米 hands out the points of places 1 to 3.
    m_folder.execute(u"update 运动员 set 姓名 = '王浩B' where rowid = 2"_s);
    m_folder.execute(u"update 比赛进程 set 名次1 = '1' where 小组序号 = '102'"_s);
    openEntries();
    m_asking.expectMessage(u"第三步操作结束！"_s);
    EXPECT_EQ(scoring::finalResults(m_athletes, finals(), m_lists, m_asking), StepEnd::Done);
    EXPECT_EQ(storedColumn(col::place), (QStringList{u"2"_s, u""_s, u"1"_s, u"2"_s, u"1"_s}));
    EXPECT_EQ(storedColumn(col::points), (QStringList{u"6.5"_s, u"0"_s, u"9"_s, u"6.5"_s, u"9"_s}));
}

// Two 王浩 of two classes ran the final, and a completion by name gave both lanes the first one's code: step
// 3 stored 51005 its second lane's 3rd place and 52005 nothing. Neither lane is anyone's until told apart.
TEST_F(StepsTest, StepThreeScoresNoPupilWhomTwoLanesOfOneFinalFit) {
    const auto boy = [](const QString& id, const QString& name, const QString& unit) -> Entry {
        return {id, name, u"男"_s, unit, u"甲组"_s, u"100米"_s};
    };
    storeEntries({boy(u"52001"_s, u"李明"_s, u"五年级二班"_s), boy(u"51005"_s, u"王浩"_s, u"五年级一班"_s),
                  boy(u"52005"_s, u"王浩"_s, u"五年级二班"_s)});
    const auto heat = [&](const QString& thirdCode, const QString& thirdUnit) {
        m_folder.execute(u"delete from 比赛进程"_s);
        storeHeat(u"101"_s, u"100米"_s, u"甲组"_s, u"决赛"_s,
                  {{u"李明"_s, u"12.0"_s, u"1"_s, u"52001"_s, u"五年级二班"_s},
                   {u"王浩"_s, u"12.3"_s, u"2"_s, u"51005"_s, u"五年级一班"_s},
                   {u"王浩"_s, u"12.5"_s, u"3"_s, thirdCode, thirdUnit}});
    };
    heat(u"51005"_s, u"五年级一班"_s);
    m_asking.expectMessage(sharedLaneMessage(u"100米 甲组 决赛 第101组 第2道 王浩（编码 51005）、第3道 "
                                             u"王浩（编码 51005）：都符合 五年级一班 王浩（编码 51005）"_s,
                                             scoring::text::sharedLanesUnplaced,
                                             u"再重新进行本步骤的操作"_s));
    EXPECT_EQ(scoring::finalResults(m_athletes, finals(), m_lists, m_asking), StepEnd::Unplaced);
    EXPECT_FALSE(m_athletes.hasPendingChanges());
    EXPECT_EQ(storedColumn(col::place), (QStringList{u"<null>"_s, u""_s, u"<null>"_s}))
        << "only 51005 left unplaced";

    // The third lane's unit alone tells the pupils apart once its code is gone.
    heat(u""_s, u"五年级二班"_s);
    m_asking.expectMessage(u"第三步操作结束！"_s);
    EXPECT_EQ(scoring::finalResults(m_athletes, finals(), m_lists, m_asking), StepEnd::Done);
    EXPECT_EQ(storedColumn(col::place), (QStringList{u"1"_s, u"2"_s, u"3"_s}));
}

// Scoring asks the one door whose each lane is, and names the lanes it leaves to nobody in the door's words
// and order, lane by lane, as the heat check and the gathering of a round name them.
TEST_F(StepsTest, StepThreeNamesTheUnclearLanesInTheOrderOfTheLanes) {
    const auto boy = [](const QString& id, const QString& name, const QString& unit) -> Entry {
        return {id, name, u"男"_s, unit, u"甲组"_s, u"100米"_s};
    };
    storeEntries({boy(u"51005"_s, u"王浩"_s, u"五年级一班"_s), boy(u"52005"_s, u"王浩"_s, u"五年级二班"_s),
                  boy(u"52001"_s, u"李明"_s, u"五年级二班"_s), boy(u"52001"_s, u"李明"_s, u"五年级二班"_s)});
    storeHeat(u"101"_s, u"100米"_s, u"甲组"_s, u"决赛"_s,
              {{u"王浩"_s, u"12.0"_s, u"1"_s, u"51005"_s, u"五年级一班"_s},
               {u"李明"_s, u"12.3"_s, u"2"_s, u"52001"_s, u"五年级二班"_s},
               {u"王浩"_s, u"12.5"_s, u"3"_s, u"51005"_s, u"五年级一班"_s}});
    m_asking.expectMessage(sharedLaneMessage(
        u"100米 甲组 决赛 第101组 第1道 王浩（编码 51005）、第3道 王浩（编码 51005）：都符合 五年级一班 "
        u"王浩（编码 51005）\n"
        u"100米 甲组 决赛 第101组 第2道 李明（编码 52001）：同时符合 五年级二班 李明（编码 "
        u"52001）、五年级二班 "
        u"李明（编码 52001）"_s,
        scoring::text::sharedLanesUnplaced, u"再重新进行本步骤的操作"_s));
    EXPECT_EQ(scoring::finalResults(m_athletes, finals(), m_lists, m_asking), StepEnd::Unplaced);
    EXPECT_EQ(storedColumn(col::place), (QStringList{u""_s, u"<null>"_s, u""_s, u""_s}));
}

// Every other walk that finds entries' lanes in the finals refuses the same way: a lane that fits two
// entries is named with them, and nothing is written.
TEST_F(StepsTest, EveryWalkOverTheFinalsNamesALaneThatFitsTwoEntriesAndWritesNothing) {
    m_lists.setUnits({u"一中"_s});
    const scoring::ResultsKey unit = scoring::keyedExport(scoring::KeyedExport::Unit, m_lists);
    const auto exported = [](const std::optional<excel::SaveOutcome>& saved) { return saved.has_value(); };
    struct Case {
        const char* name;
        QString event;
        std::function<void()> asks;  // the questions before the walk looks at the lanes
        std::function<bool()> wrote; // runs the walk: whether it wrote anything
        QString notDone, again;
    };
    const std::vector<Case> cases{
        {"step 1", longJump, [] {},
         [&] {
             return scoring::combinedResults(m_athletes, finals(), m_lists, m_asking) != StepEnd::Stopped;
         },
         u"本步骤未进行"_s, u"再重新进行本步骤的操作"_s},
        {"the results sheet", u"100米"_s, [] {},
         [&] {
             return exported(scoring::exportResultsSheet(m_athletes, finals(), m_lists,
                                                         scoring::ResultsSheetPart::WithTotal, m_asking));
         },
         u"未导出成绩表"_s, u"重新计分后再导出"_s},
        {"导出 > 全部", u"100米"_s, [&] { m_asking.expectQuestion(contains(u"按单位排序吗"_s)).answer(Yes); },
         [&] { return exported(scoring::exportAllResults(m_athletes, finals(), m_lists, m_asking)); },
         u"未导出成绩表"_s, u"重新计分后再导出"_s},
        {"导出 > 单位", u"100米"_s, [&] { m_asking.expectText(unit.prompt).answer(u"一中"_s); },
         [&] { return exported(scoring::ExportResultsByKey(m_athletes, finals(), m_lists, unit, m_asking)); },
         u"未导出成绩表"_s, u"重新计分后再导出"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_folder.execute(u"delete from 运动员"_s);
        m_folder.execute(u"delete from 比赛进程"_s);
        // As an earlier scoring left them: each holding the lane's result, place and points.
        const std::vector<vb::Variant> results{6.2, 700.0, 12.1, u"2"_s, 7.0, 0.0, u""_s, u"银牌"_s, 7.0};
        storeEntries({scored(u"11"_s, u"王五"_s, u"甲组"_s, c.event, results),
                      scored(u"11"_s, u"王五"_s, u"甲组"_s, c.event, results),
                      scored(u"12"_s, u"赵六"_s, u"甲组"_s, c.event, results)});
        storeHeat(u"001"_s, c.event, u"甲组"_s, u"决赛"_s,
                  {{u"赵六"_s, u"12.0"_s, u"1"_s, u"12"_s}, {u" 王五 "_s, u"12.1"_s, u"2"_s, u"11"_s}});
        testsupport::RecordingWorkbookHost host;
        c.asks();
        m_asking.expectMessage(
            sharedLaneMessage(c.event + u" 甲组 决赛 第001组 第2道 王五（编码 11）：同时符合 一中 "
                                        u"王五（编码 11）、一中 王五（编码 11）"_s,
                              c.notDone, c.again));
        EXPECT_FALSE(c.wrote());
        EXPECT_EQ(host.count(), 0) << "no workbook";
        EXPECT_FALSE(m_athletes.hasPendingChanges());
        EXPECT_EQ(storedColumn(col::combinedPoints), (QStringList(3, u"700"_s)));
    }
}

// ---- step 4 ----

class StepFourTest : public StepsTest {
protected:
    void SetUp() override {
        storeRecord(u"跳远"_s, u"甲组"_s, u"6.40"_s);
        storeRecord(u"100米"_s, u"甲组"_s, u"12.35"_s);
        storeRecord(u"跳远"_s, u"乙组"_s, u"0"_s);
    }
    // The questions up to the bonus; what the walk asks and tells after them follows in the test.
    void expectStart(const QString& scheme, const QString& bonus = {}) {
        m_asking.expectQuestion(scoring::text::recordsQuestion).answer(Yes);
        m_asking.expectText(scoring::text::schemePrompt).answer(scheme);
        if (scheme.trimmed() == u"1"_s || scheme == u"2"_s) {
            m_asking
                .expectText(scheme.trimmed() == u"1"_s ? scoring::text::uniformBonusPrompt
                                                       : scoring::text::factorPrompt)
                .answer(bonus);
            m_asking.expectQuestion(contains(u"进行加分，继续吗？"_s)).answer(Yes);
        }
    }
    StepEnd run() {
        return scoring::recordsAndMedals(m_athletes, storedRecords(), finals(), m_lists, m_asking);
    }
};

TEST_F(StepFourTest, MarksRecordsGivesMedalsAndBonusesBySchemeAndDirection) {
    storeEntries({scored(u"01"_s, u"甲"_s, u"甲组"_s, u"跳远"_s,
                         {null, null, 6.52, u"1"_s, 9.0, 5.0, u"x"_s, u"x"_s, 9.0}),
                  scored(u"02"_s, u"乙"_s, u"甲组"_s, u"跳远"_s, {null, null, 6.60, u"2"_s, 7.0}),
                  scored(u"03"_s, u"丙"_s, u"甲组"_s, u"跳远"_s, {null, null, 6.40, u"3"_s, 6.0}),
                  scored(u"04"_s, u"丁"_s, u"甲组"_s, u"100米"_s, {null, null, 12.1, u"1"_s, 9.0}),
                  scored(u"05"_s, u"戊"_s, u"乙组"_s, u"跳远"_s, {null, null, 7.0, u"1"_s, 9.0}),
                  scored(u"06"_s, u"己"_s, u"甲组"_s, longJump,
                         {6.5, 700.0, 6.5, u"1"_s, 9.0, 3.0, u"破"_s, u"金牌"_s, 9.0})});
    expectStart(u" 1 "_s, u"3"_s);
    m_asking.expectMessage(u"第四步操作结束！"_s);
    EXPECT_EQ(run(), StepEnd::Done);
    EXPECT_EQ(valueOf(u"01"_s, u"跳远"_s, col::record), u"破6.40"_s) << "larger is better at capacity 0";
    EXPECT_EQ(valueOf(u"01"_s, u"跳远"_s, col::bonus), u"3"_s);
    EXPECT_EQ(valueOf(u"01"_s, u"跳远"_s, col::medal), u"金牌"_s);
    EXPECT_EQ(valueOf(u"01"_s, u"跳远"_s, col::total), u"0"_s);
    EXPECT_EQ(valueOf(u"02"_s, u"跳远"_s, col::record), u""_s) << "only a winner breaks the record";
    EXPECT_EQ(valueOf(u"02"_s, u"跳远"_s, col::medal), u"银牌"_s);
    EXPECT_EQ(valueOf(u"03"_s, u"跳远"_s, col::record), u"平6.40"_s);
    EXPECT_EQ(valueOf(u"03"_s, u"跳远"_s, col::bonus), u"0"_s);
    EXPECT_EQ(valueOf(u"04"_s, u"100米"_s, col::record), u"破12.35"_s) << "smaller is better in a race";
    EXPECT_EQ(valueOf(u"05"_s, u"跳远"_s, col::record), u""_s) << "a record 0 is no record";
    EXPECT_EQ(valueOf(u"06"_s, longJump, col::medal), u""_s) << "sub-entries are only cleared";
    EXPECT_EQ(valueOf(u"06"_s, longJump, col::bonus), u"0"_s);
    EXPECT_EQ(m_athletes.sort(), u"项目码,组码"_s);
    EXPECT_FALSE(m_athletes.hasPendingChanges());
}

TEST_F(StepFourTest, SchemeTwoMultipliesAndSchemeThreeAsksEachWinnerUntilDigits) {
    storeEntries({scored(u"01"_s, u"甲"_s, u"甲组"_s, u"跳远"_s, {null, null, 6.52, u"1"_s, 9.0}),
                  scored(u"04"_s, u"丁"_s, u"甲组"_s, u"100米"_s, {null, null, 12.5, u"1"_s, 9.0})});
    expectStart(u"2"_s, u"2"_s);
    m_asking.expectMessage(u"第四步操作结束！"_s);
    EXPECT_EQ(run(), StepEnd::Done);
    EXPECT_EQ(valueOf(u"01"_s, u"跳远"_s, col::bonus), u"18"_s);

    expectStart(u"3"_s);
    const QString prompt100 =
        u"100米 甲组  组的 丁 成绩是:12.50 名次是:1 得分: 9 该项目组的当前记录是： 12.35 ,请输入其加分值:"_s;
    m_asking.expectText(prompt100).answer(u"1.5"_s);
    m_asking.expectMessage(u"加分值不合法 请重输"_s);
    m_asking.expectText(prompt100).answer(u" 4"_s);
    m_asking.expectMessage(u"加分值不合法 请重输"_s);
    m_asking.expectText(prompt100).answer(u"5"_s);
    m_asking.expectText(contains(u"跳远 甲组  组的 甲"_s)).answer(u"12"_s);
    m_asking.expectMessage(u"第四步操作结束！"_s);
    EXPECT_EQ(run(), StepEnd::Done);
    EXPECT_EQ(valueOf(u"04"_s, u"100米"_s, col::bonus), u"5"_s)
        << "a winner without a record keeps the typed value";
    EXPECT_EQ(valueOf(u"04"_s, u"100米"_s, col::record), u""_s);
    EXPECT_EQ(valueOf(u"01"_s, u"跳远"_s, col::bonus), u"12"_s);
}

TEST_F(StepFourTest, StopsBeforeWritingOnAWrongAnswerABonusOutOfRangeOrAMissingPlace) {
    storeEntries({scored(u"01"_s, u"甲"_s, u"甲组"_s, u"100米"_s, {null, null, 12.0, u"1"_s, 9.0}),
                  scored(u"02"_s, u"乙"_s, u"甲组"_s, u"跳远"_s, {null, null, 6.0, u"1"_s, 9.0})});
    leavePendingEdit();
    m_firstId = u"01"_s;
    m_firstEvent = u"100米"_s;
    const QStringList before = storedColumn(col::medal);

    m_asking.expectQuestion(scoring::text::recordsQuestion).answer(Yes);
    m_asking.expectText(scoring::text::schemePrompt).answer(u"4"_s);
    m_asking.expectMessage(u"输入错误，只能是1，2，3"_s);
    EXPECT_EQ(run(), StepEnd::Refused);

    m_asking.expectQuestion(scoring::text::recordsQuestion).answer(Yes);
    m_asking.expectText(scoring::text::schemePrompt).answer(u"1"_s);
    m_asking.expectText(scoring::text::uniformBonusPrompt).answer(u"40000"_s);
    m_asking.expectQuestion(u"将按照分值 40000 进行加分，继续吗？"_s).answer(Yes);
    m_asking.expectMessage(contains(u"超出范围"_s));
    EXPECT_EQ(run(), StepEnd::Refused);

    // A result without a place is named before the bonus is asked, with the heat and lane of its final, in
    // an event and group without a record too ("3.90 placed 0" went without its medal).
    m_folder.execute(u"update 运动员 set 名次 = ' ' where ID = '02'"_s);
    m_folder.execute(
        u"insert into 运动员 (ID, 姓名, 组码, 项目码, 最后成绩) values ('03', '丁', '乙组', '100米', 12.8)"_s);
    storeHeat(u"001"_s, u"跳远"_s, u"甲组"_s, u"决赛"_s,
              {{u"丙"_s, u"6.2"_s, u"1"_s}, {u"乙"_s, u"6.0"_s, u"0"_s}});
    openEntries();
    leavePendingEdit();
    m_asking.expectQuestion(scoring::text::recordsQuestion).answer(Yes);
    m_asking.expectMessage(
        u"以下运动员有最后成绩却没有名次，不能据此标定奖牌、破记录和加分，本步骤未进行：\n"_s
        u"100米 乙组 丁 成绩 12.80\n"_s
        u"跳远 甲组 决赛 第001组 第2道 乙 成绩 6.00\n"_s
        u"请在主席台统计表中补上这些名次（“校核”也会指出它们），重新进行第三步后，再进行本步骤的操作。"_s);
    EXPECT_EQ(run(), StepEnd::Refused);
    EXPECT_EQ(storedColumn(col::medal), before + QStringList{u"<null>"_s}) << "nothing committed";
    EXPECT_EQ(column(col::medal), QStringList(3, u"<null>"_s));
}

// A record is broken or equalled at every decimal typed: a thousandth apart is another result, while a
// total that differs from the record only by the noise of its sum equals it.
TEST_F(StepFourTest, RecordsAreBrokenOrEqualledByTheSameValueAtEveryDecimal) {
    storeRecord(u"100米"_s, u"乙组"_s, u"10.41"_s);
    storeRecord(total, u"甲组"_s, u"1350.3"_s);
    struct Case {
        const char* name;
        QString event, group;
        double result;
        QString record;
    };
    const std::vector<Case> cases{
        {"a race a thousandth slower", u"100米"_s, u"乙组"_s, 10.411, u""_s},
        {"a race a thousandth faster", u"100米"_s, u"乙组"_s, 10.409, u"破10.41"_s},
        {"a race in the same time", u"100米"_s, u"乙组"_s, 10.410, u"平10.41"_s},
        {"a jump a thousandth longer", u"跳远"_s, u"甲组"_s, 6.401, u"破6.40"_s},
        {"a jump a thousandth shorter", u"跳远"_s, u"甲组"_s, 6.399, u""_s},
        {"a combined total summed from points with decimals", total, u"甲组"_s, 700.1 + 650.2, u"平1350.3"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_folder.execute(u"delete from 运动员"_s);
        storeEntries({scored(u"01"_s, u"甲"_s, c.group, c.event, {null, null, c.result, u"1"_s, 9.0})});
        expectStart(u"1"_s, u"2"_s);
        m_asking.expectMessage(u"第四步操作结束！"_s);
        EXPECT_EQ(run(), StepEnd::Done);
        const SqliteFile db(m_folder.mainDatabase());
        EXPECT_EQ(db.value(u"select 记录 from 运动员"_s), c.record);
        EXPECT_EQ(db.value(u"select 奖牌 from 运动员"_s), u"金牌"_s);
    }
}

// A race result below one second (0.004 typed for 10.04) took gold, "破" and the bonus; only 校核 named it.
TEST_F(StepFourTest, ARaceResultBelowOneSecondIsNamedBeforeAnyMedalIsGiven) {
    storeEntries({scored(u"01"_s, u"甲"_s, u"乙组"_s, u"100米"_s, {null, null, 0.5, u"1"_s, 9.0}),
                  scored(u"02"_s, u"乙"_s, u"甲组"_s, u"100米"_s, {null, null, 12.5, u"2"_s, 7.0}),
                  scored(u"03"_s, u"丙"_s, u"甲组"_s, u"100米"_s, {null, null, 0.004, u"1"_s, 9.0}),
                  scored(u"04"_s, u"丁"_s, u"甲组"_s, u"跳远"_s, {null, null, 0.85, u"1"_s, 9.0})});
    leavePendingEdit();
    m_firstEvent = u"100米"_s;
    const QStringList before = storedColumn(col::medal);
    m_asking.expectQuestion(scoring::text::recordsQuestion).answer(Yes);
    m_asking.expectMessage(
        u"以下径赛的最后成绩不足 1 秒，不能据此标定奖牌、破记录和加分，本步骤未进行：\n"_s
        u"100米 甲组 丙 成绩 0.004 不足 1 秒，可能是输入错误。\n"_s
        u"100米 乙组 甲 成绩 0.50 不足 1 秒，可能是输入错误。\n"_s // a jump of 0.85 is no race
        u"请在主席台统计表中改正这些成绩（“校核”也会指出它们），重新进行第三步后，再进行本步骤的操作。"_s);
    EXPECT_EQ(run(), StepEnd::Refused);
    expectUntouched(before, col::medal);
    EXPECT_EQ(column(col::medal), QStringList(4, u"<null>"_s));
    EXPECT_EQ(m_athletes.sort(), u""_s);
}

// ---- results typed as minutes and seconds, and results that are no result ----

// 800 m typed as the officials write it: "2:31.20" used to be scored as 2, and "2:25" equalled a record of
// "2:26" instead of breaking it.
class EightHundredMetres : public StepFourTest {
protected:
    void SetUp() override {
        StepFourTest::SetUp();
        addScoredEvent(u"800米"_s, u"8"_s);
        storeEntries({e(u"01"_s, u"甲"_s, u"甲组"_s, u"800米"_s), e(u"02"_s, u"乙"_s, u"甲组"_s, u"800米"_s),
                      e(u"03"_s, u"丙"_s, u"甲组"_s, u"800米"_s),
                      e(u"04"_s, u"丁"_s, u"乙组"_s, u"800米"_s)});
        storeHeat(
            u"801"_s, u"800米"_s, u"甲组"_s, u"决赛"_s,
            {{u"甲"_s, u"2:31.20"_s, u"3"_s}, {u"乙"_s, u"2:29.5"_s, u"2"_s}, {u"丙"_s, u"2:25"_s, u"1"_s}});
        storeHeat(u"802"_s, u"800米"_s, u"乙组"_s, u"决赛"_s, {{u"丁"_s, u"2：25.00"_s, u"1"_s}});
    }
};

TEST_F(EightHundredMetres, ResultsTypedAsMinutesAreScoredAsSecondsAndBreakTheRecordBySeconds) {
    storeRecord(u"800米"_s, u"甲组"_s, u"2:26"_s);
    storeRecord(u"800米"_s, u"乙组"_s, u"145"_s);
    m_asking.expectMessage(u"第三步操作结束！"_s);
    EXPECT_EQ(scoring::finalResults(m_athletes, finals(), m_lists, m_asking), StepEnd::Done);
    EXPECT_EQ(storedColumn(col::finalResult), (QStringList{u"151.2"_s, u"149.5"_s, u"145"_s, u"145"_s}));
    EXPECT_EQ(storedColumn(col::place), (QStringList{u"3"_s, u"2"_s, u"1"_s, u"1"_s}));
    EXPECT_EQ(storedColumn(col::points), (QStringList{u"6"_s, u"7"_s, u"9"_s, u"9"_s}));

    expectStart(u"1"_s, u"2"_s);
    m_asking.expectMessage(u"第四步操作结束！"_s);
    EXPECT_EQ(run(), StepEnd::Done);
    // The mark writes the record as every result of the event is written, whatever way it was typed.
    EXPECT_EQ(valueOf(u"03"_s, u"800米"_s, col::record), u"破2:26.00"_s) << "2:25 beats 2:26";
    EXPECT_EQ(valueOf(u"03"_s, u"800米"_s, col::bonus), u"2"_s);
    EXPECT_EQ(valueOf(u"01"_s, u"800米"_s, col::record), u""_s);
    EXPECT_EQ(valueOf(u"04"_s, u"800米"_s, col::record), u"平2:25.00"_s) << "2：25.00 equals a record of 145";
    EXPECT_EQ(valueOf(u"04"_s, u"800米"_s, col::bonus), u"0"_s);
    const SqliteFile db(m_folder.mainDatabase());
    EXPECT_EQ(db.rows(u"select 项目码, 组码, 姓名, 记录 from 运动员 where 记录 <> '' order by ID"_s),
              (QStringList{u"800米|甲组|丙|破2:26.00"_s, u"800米|乙组|丁|平2:25.00"_s}));
}

TEST_F(EightHundredMetres, AStoredResultOrRecordThatIsNoResultStopsTheStepNamingItAndWritesNothing) {
    const QStringList before = storedColumn(col::finalResult);
    for (const QString& bad : {u"1e309"_s, u"inf"_s, u"NaN"_s, u"1e-400"_s, u"犯规"_s}) {
        SCOPED_TRACE(bad.toStdString());
        m_folder.execute(u"update 比赛进程 set 成绩2 = '"_s + bad + u"' where 小组序号 = '801'"_s);
        m_asking.expectMessage(meet::invalidResultMessage(u"800米 甲组 决赛 第801组 第2道"_s, bad));
        EXPECT_EQ(scoring::finalResults(m_athletes, finals(), m_lists, m_asking), StepEnd::Stopped);
        EXPECT_EQ(storedColumn(col::finalResult), before) << "nothing committed";
        EXPECT_FALSE(m_athletes.hasPendingChanges()) << "nothing pending";
    }

    // A standing record that is no result stops step 4 before any record mark is written.
    m_folder.execute(u"update 比赛进程 set 成绩2 = '2:29.5' where 小组序号 = '801'"_s);
    m_asking.expectMessage(u"第三步操作结束！"_s);
    ASSERT_EQ(scoring::finalResults(m_athletes, finals(), m_lists, m_asking), StepEnd::Done);
    const QStringList records = storedColumn(col::record), bonuses = storedColumn(col::bonus);
    // "13 00" once read as 1300 s: the winner of 2:25 got "破13 00" and the bonus.
    for (const QString& record : {u"2分26秒"_s, u"13 00"_s, u"2:26\t00"_s, u"2\u300026"_s}) {
        SCOPED_TRACE(record.toStdString());
        m_folder.execute(u"delete from 历史记录"_s);
        storeRecord(u"800米"_s, u"甲组"_s, record);
        expectStart(u"1"_s, u"2"_s);
        m_asking.expectMessage(meet::invalidResultMessage(u"历史记录 800米 甲组"_s, record));
        EXPECT_EQ(run(), StepEnd::Stopped);
        EXPECT_EQ(storedColumn(col::record), records);
        EXPECT_EQ(storedColumn(col::bonus), bonuses);
        EXPECT_FALSE(m_athletes.hasPendingChanges());
    }
}

// The scheme-3 question names the winner's result and the record as every list writes them.
TEST_F(EightHundredMetres, TheSchemeThreeQuestionWritesTheWinnersTimeAndTheRecordWithMinutes) {
    storeRecord(u"800米"_s, u"甲组"_s, u"146"_s);
    m_asking.expectMessage(u"第三步操作结束！"_s);
    ASSERT_EQ(scoring::finalResults(m_athletes, finals(), m_lists, m_asking), StepEnd::Done);
    expectStart(u"3"_s);
    m_asking
        .expectText(u"800米 甲组  组的 丙 成绩是:2:25.00 名次是:1 得分: 9 该项目组的当前记录是： 2:26.00 "_s
                    u",请输入其加分值:"_s)
        .answer(u"3"_s);
    m_asking.expectMessage(u"第四步操作结束！"_s);
    EXPECT_EQ(run(), StepEnd::Done);
    EXPECT_EQ(valueOf(u"03"_s, u"800米"_s, col::record), u"破2:26.00"_s)
        << "the record as the question wrote it";
    EXPECT_EQ(valueOf(u"03"_s, u"800米"_s, col::bonus), u"3"_s);
}

// An 800米 record typed in seconds was marked "平165.3" on the results sheet beside a record sheet's 2:45.30.
TEST_F(EightHundredMetres, ARecordTypedInSecondsIsMarkedInMinutesInTheTableAndOnTheResultsSheet) {
    m_folder.execute(u"update 比赛进程 set 成绩1 = '2:45.3' where 小组序号 = '802'"_s);
    storeRecord(u"800米"_s, u"乙组"_s, u"165.3"_s);
    m_asking.expectMessage(u"第三步操作结束！"_s);
    ASSERT_EQ(scoring::finalResults(m_athletes, finals(), m_lists, m_asking), StepEnd::Done);
    expectStart(u"1"_s, u"2"_s);
    m_asking.expectMessage(u"第四步操作结束！"_s);
    ASSERT_EQ(run(), StepEnd::Done);
    const SqliteFile db(m_folder.mainDatabase());
    EXPECT_EQ(db.value(u"select 记录 from 运动员 where 姓名 = '丁'"_s), u"平2:45.30"_s);

    testsupport::RecordingWorkbookHost host;
    m_athletes.requery();
    const auto saved = scoring::exportResultsSheet(m_athletes, finals(), m_lists,
                                                   scoring::ResultsSheetPart::Whole, m_asking);
    ASSERT_TRUE(saved && !saved->failed());
    const excel::Worksheet& sheet = *host.last().findSheet(scoring::resultsSheet);
    QStringList marks;
    for (int row = 2; !sheet.valueAt(row, 1).isMissing(); ++row)
        marks << sheet.valueAt(row, m_athletes.fieldIndex(col::record) + 1).text();
    EXPECT_TRUE(marks.contains(u"平2:45.30"_s)) << marks.join(u'|').toStdString();
}

TEST_F(StepsTest, StepOneStopsOnASubEventResultThatIsNoResult) {
    combinedMeet();
    m_folder.execute(u"update 比赛进程 set 成绩2 = '1e309' where 小组序号 = '001'"_s);
    const QStringList before = storedColumn(col::combinedResult);
    m_asking.expectMessage(
        meet::invalidResultMessage(u"男子二项%跳远 甲组 决赛 第001组 第2道"_s, u"1e309"_s));
    EXPECT_EQ(scoring::combinedResults(m_athletes, finals(), m_lists, m_asking), StepEnd::Stopped);
    EXPECT_EQ(storedColumn(col::combinedResult), before);
    EXPECT_FALSE(m_athletes.hasPendingChanges());
}

// ---- step 5 and 清除成绩 ----

// Shared places give halves and thirds: the total keeps them, where it once rounded 4.5 to 4.
TEST_F(StepsTest, StepFiveAddsPointsAndBonusKeepingTheirFractions) {
    const std::vector<std::pair<vb::Variant, vb::Variant>> cases{
        {7.0, 3.0}, {null, 3.0}, {null, null}, {6.0, 2.5}, {7.0, 2.5}, {30000.0, 30000.0}, {4.5, null}};
    std::vector<Entry> rows;
    for (size_t i = 0; i < cases.size(); ++i)
        rows.push_back(scored(QString::number(i), u"甲"_s, u"甲组"_s, u"100米"_s,
                              {null, null, null, null, cases[i].first, cases[i].second}));
    storeEntries(rows);
    m_asking.expectMessage(u"第五步操作结束！"_s);
    EXPECT_EQ(scoring::totals(m_athletes, m_asking), StepEnd::Done);
    EXPECT_EQ(storedColumn(col::total),
              (QStringList{u"10"_s, u"3"_s, u"0"_s, u"8.5"_s, u"9.5"_s, u"60000"_s, u"4.5"_s}));
}

TEST_F(StepsTest, AFailedCommitShowsTheReasonKeepsEverythingPendingAndNoClosingMessage) {
    storeEntries({scored(u"01"_s, u"甲"_s, u"甲组"_s, u"100米"_s, {null, null, null, null, 7.0, 3.0})});
    m_folder.execute(
        u"create trigger refuse before update on 运动员 begin select raise(abort, '磁盘已满'); end"_s);
    m_asking.expectMessage(contains(u"磁盘已满"_s));
    EXPECT_EQ(scoring::totals(m_athletes, m_asking), StepEnd::CommitFailed);
    EXPECT_TRUE(m_athletes.hasPendingChanges());
    EXPECT_EQ(column(col::total), QStringList{u"10"_s});
    EXPECT_EQ(storedColumn(col::total), QStringList{u"<null>"_s});
}

TEST_F(StepsTest, ClearResultsEmptiesTheNineColumnsOnYesOnly) {
    storeEntries({scored(u"01"_s, u"甲"_s, u"甲组"_s, u"100米"_s,
                         {1.0, 2.0, 3.0, u"1"_s, 9.0, 3.0, u"破1"_s, u"金牌"_s, 12.0})});
    m_asking.expectQuestion(scoring::text::clearQuestion).answer(No);
    EXPECT_EQ(scoring::clearResults(m_athletes, m_asking), StepEnd::Refused);
    EXPECT_EQ(storedColumn(col::medal), QStringList{u"金牌"_s});
    m_asking.expectQuestion(scoring::text::clearQuestion).answer(Yes);
    EXPECT_EQ(scoring::clearResults(m_athletes, m_asking), StepEnd::Done);
    QStringList after;
    for (const db::Column& c : db::athletes::columns())
        if (c.name != col::id && c.name != col::name && c.name != col::sex && c.name != col::unit &&
            c.name != col::group && c.name != col::event)
            after << storedColumn(c.name);
    EXPECT_EQ(after, (QStringList{u"0"_s, u"0"_s, u"0"_s, u""_s, u"0"_s, u"0"_s, u""_s, u""_s, u"0"_s}));
}

} // namespace
