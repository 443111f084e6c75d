#include "EntryFixture.h"

#include "db/TableAthletes.h"
#include "entries/EntryChecks.h"
#include "entries/EntryLimits.h"

using namespace Qt::StringLiterals;
using entrytest::Entry;
using testsupport::No;
using testsupport::Yes;

namespace {

namespace col = db::athletes::col;

Entry e(const QString& id, const QString& name, const QString& sex, const QString& unit, const QString& group,
        const QString& event) {
    return {id, name, sex, unit, group, event};
}

class EntryChecksTest : public entrytest::EntryFixture {
protected:
    void SetUp() override { useStandardLists(); }
};

TEST_F(EntryChecksTest, SameNameCheckAsksAboutEachDifferenceFromTheNamesFirstRow) {
    storeEntries({e(u"1"_s, u"张 三"_s, u"男"_s, u"一中"_s, u"甲组男子"_s, u"100米"_s),
                  e(u"2"_s, u"张三"_s, u"女"_s, u"三中"_s, u"甲组男子"_s, u"跳高"_s),
                  e(u"1"_s, u"张三"_s, u"男"_s, u"一中"_s, u"甲组男子"_s, u"100米"_s),
                  e(u"9"_s, u"李四"_s, u"男"_s, u"一中"_s, u"甲组男子"_s, u"100米"_s)});
    m_asking.expectQuestion(u"张三 兼项中性别有异！继续检查吗？女男"_s).answer(Yes);
    m_asking.expectQuestion(u"张三 警告：该运动员其单位不同于前！继续检查吗？三中一中"_s).answer(Yes);
    m_asking.expectQuestion(u"张三  同名运动员ID有异！不纠正该ID并继续检查吗？21"_s).answer(Yes);
    m_asking.expectQuestion(u"张三  报名项目有重复！继续检查吗？100米100米"_s).answer(No);
    EXPECT_FALSE(entries::checkSameNames(m_athletes, m_asking));
    EXPECT_EQ(current(), u"1 张三 100米"_s) << "the grid stands on the row asked about";
    EXPECT_EQ(column(col::name).count(u"张三"_s), 3) << "blanks removed from every name reached";
}

// Each further row is compared with the name's first row only: a repeated event is found only when it
// repeats the first row's event.
TEST_F(EntryChecksTest, SameNameCheckFindsARepeatedEventOnlyAgainstTheNamesFirstRow) {
    const auto row = [](const QString& event) {
        return e(u"1"_s, u"张三"_s, u"男"_s, u"一中"_s, u"甲组男子"_s, event);
    };
    storeEntries({row(u"100米"_s), row(u"跳高"_s), row(u"跳高"_s)});
    m_asking.expectMessage(u"除有提示外，未发现同名运动员！"_s);
    EXPECT_TRUE(entries::checkSameNames(m_athletes, m_asking));
    EXPECT_FALSE(m_athletes.hasPendingChanges()) << "names without blanks are left as they are";

    sql(u"delete from 运动员"_s);
    storeEntries({row(u"跳高"_s), row(u"100米"_s), row(u"跳高"_s)});
    m_asking.expectQuestion(u"张三  报名项目有重复！继续检查吗？跳高跳高"_s).answer(Yes);
    m_asking.expectMessage(u"除有提示外，未发现同名运动员！"_s);
    EXPECT_TRUE(entries::checkSameNames(m_athletes, m_asking));
}

// A name stored with an invisible character, a full-width space or a no-break space is the pupil of the
// name without: one pupil, nothing asked, every row stored under the name as it reads. Two forms of one name
// are one name wherever they sort (李 四 sorts before 李 五, 李四 after it): its repeated event is found.
TEST_F(EntryChecksTest, SameNameCheckTakesANameWithInvisibleCharactersOrOddBlanksForTheOnePupil) {
    const auto row = [](const QString& id, const QString& name, const QString& event) {
        return e(id, name, u"女"_s, u"一中"_s, u"甲组女子"_s, event);
    };
    storeEntries({row(u"1"_s, u"王芳"_s, u"100米"_s), row(u"1"_s, u"王\u200b芳"_s, u"跳高"_s),
                  row(u"1"_s, u"王\u3000芳"_s, u"铅球"_s), row(u"1"_s, u"\u00a0王芳"_s, u"跳远"_s),
                  row(u"2"_s, u"李 四"_s, u"100米"_s), row(u"3"_s, u"李 五"_s, u"100米"_s),
                  row(u"2"_s, u"李四"_s, u"100米"_s)});
    m_asking.expectQuestion(u"李四  报名项目有重复！继续检查吗？100米100米"_s).answer(Yes);
    m_asking.expectMessage(u"除有提示外，未发现同名运动员！"_s);
    EXPECT_TRUE(entries::checkSameNames(m_athletes, m_asking));
    m_athletes.updateBatch();
    EXPECT_EQ(storedColumn(col::name),
              (QStringList{u"王芳"_s, u"王芳"_s, u"王芳"_s, u"王芳"_s, u"李四"_s, u"李五"_s, u"李四"_s}));
}

// A class's boys' and girls' relay teams stand under the class's name, as the forms tell classes to enter
// them: they are teams, not a pupil entered twice, and the name check asks nothing about them.
TEST_F(EntryChecksTest, SameNameCheckAsksNothingAboutTheClassesRelayTeams) {
    storeEntries({e(u"1"_s, u"一中"_s, u"男"_s, u"一中"_s, u"甲组男子"_s, u"4*100米"_s),
                  e(u"2"_s, u"一中"_s, u"女"_s, u"一中"_s, u"甲组女子"_s, u"4*100米"_s),
                  e(QString(), u"一中"_s, u"女"_s, u"一中"_s, u"甲组女子"_s, u"4*400米接力"_s),
                  e(u"3"_s, u"张三"_s, u"男"_s, u"一中"_s, u"甲组男子"_s, u"100米"_s)});
    m_asking.expectMessage(u"除有提示外，未发现同名运动员！"_s);
    EXPECT_TRUE(entries::checkSameNames(m_athletes, m_asking));
}

TEST_F(EntryChecksTest, EventCheckPassesSubEntriesAndSaysSoWhenItEnds) {
    storeEntries({e(u"1"_s, u"甲"_s, u"男"_s, u"一中"_s, u"甲组男子"_s, u"男子五项%铅 球"_s),
                  e(u"1"_s, u"甲"_s, u"男"_s, u"一中"_s, u"甲组男子"_s, u" 跳高\r\n"_s)});
    m_asking.expectMessage(u"已完成检查，除已提示和全能子项目外，未发现项目码超出项目表范围。"_s);
    EXPECT_TRUE(entries::checkAgainstList(m_athletes, entries::ListColumn::Event, m_lists, m_asking));
    EXPECT_EQ(column(col::event), (QStringList{u"男子五项%铅 球"_s, u"跳高"_s}));
}

TEST_F(EntryChecksTest, SameNameCheckStopsAtAnEmptyNameAndEndsWithItsClosingMessage) {
    for (const QString& none : {u"  "_s, u"\u200b\u3000"_s}) {
        sql(u"delete from 运动员"_s);
        storeEntries({e(u"1"_s, none, u"男"_s, u"一中"_s, u"甲组男子"_s, u"100米"_s)});
        m_asking.expectMessage(u"运动员姓名不可为空！"_s);
        m_asking.expectMessage(u"除有提示外，未发现同名运动员！"_s);
        EXPECT_FALSE(entries::checkSameNames(m_athletes, m_asking));

        m_asking.expectMessage(u"运动员姓名不能为空！"_s);
        EXPECT_FALSE(entries::checkEmptyNames(m_athletes, m_asking));
    }
}

TEST_F(EntryChecksTest, EmptyNameCheckEndsWithItsClosingMessage) {
    storeEntries({e(u"1"_s, u"张三"_s, u"男"_s, u"一中"_s, u"甲组男子"_s, u"100米"_s)});
    m_asking.expectMessage(u"已完成检查，除已提示外，未发现运动员姓名为空。"_s);
    EXPECT_TRUE(entries::checkEmptyNames(m_athletes, m_asking));
}

TEST_F(EntryChecksTest, ListChecksCleanTheValueAndTakeTheListsOwnText) {
    storeEntries({e(u"1"_s, u"甲"_s, u"男"_s, u"一中 "_s, u"甲组男子"_s, u"100米"_s),
                  e(u"2"_s, u"乙"_s, u"男"_s, u"二中"_s, u"甲组\n男子"_s, u"男子五项%100米"_s),
                  e(u"3"_s, u"丙"_s, u"男"_s, u"二 中"_s, u"乙组"_s, u"1500米"_s),
                  e(u"4"_s, u"丁"_s, u"男"_s, u"四\u00a0中"_s, u"甲组男子"_s, u"100米"_s)});
    m_asking.expectQuestion(u"单位名称  四中  超出单位表范围！继续检查吗？"_s).answer(Yes);
    m_asking.expectMessage(u"已完成检查，除已提示外，未发现单位名称超出单位表范围。"_s);
    EXPECT_TRUE(entries::checkAgainstList(m_athletes, entries::ListColumn::Unit, m_lists, m_asking));
    EXPECT_EQ(column(col::unit), (QStringList{u"一中"_s, u"二 中"_s, u"二 中"_s, u"四中"_s}))
        << "a unit registered with an inner blank keeps its own text; a unit not found is written cleaned";

    m_asking.expectQuestion(u"分组  乙组  超出分组表范围！继续检查吗？"_s).answer(Yes);
    m_asking.expectMessage(u"已完成检查，除已提示外，未发现组码超出分组表范围。"_s);
    EXPECT_TRUE(entries::checkAgainstList(m_athletes, entries::ListColumn::Group, m_lists, m_asking));
    EXPECT_EQ(column(col::group), (QStringList{u"甲组男子"_s, u"甲组男子"_s, u"乙组"_s, u"甲组男子"_s}));

    m_asking.expectQuestion(u"项目  1500米  超出项目表范围！继续检查吗？"_s).answer(No);
    EXPECT_FALSE(entries::checkAgainstList(m_athletes, entries::ListColumn::Event, m_lists, m_asking));
    EXPECT_EQ(current(), u"3 丙 1500米"_s);
}

// A group whose code says one sex: the group check asks about every entry whose 性别 clearly says the other,
// naming it, after the question of a code outside the list; a row of no sex, or of a sex neither clearly
// says, and a group of both sexes or neither ask nothing. No stops on the row asked about.
TEST_F(EntryChecksTest, GroupCheckAsksAboutEveryEntryWhoseSexContradictsItsGroupsCode) {
    m_lists.setGroups({u"甲组男子"_s, u"甲组女子"_s, u"混合组"_s, u"男女混合组"_s});
    storeEntries({e(u"1"_s, u"张三"_s, u"男"_s, u"一中"_s, u"甲组男子"_s, u"100米"_s),
                  e(u"2"_s, u"张 伟"_s, u"男"_s, u"一中"_s, u"甲组女子"_s, u"跳高"_s),
                  e(u"3"_s, u"李四"_s, u""_s, u"一中"_s, u"甲组女子"_s, u"跳高"_s),
                  e(u"4"_s, u"王五"_s, u"M"_s, u"一中"_s, u"甲组女子"_s, u"跳高"_s),
                  e(u"5"_s, u"赵六"_s, u"男女"_s, u"一中"_s, u"甲组女子"_s, u"跳高"_s),
                  e(u"6"_s, u"王芳"_s, u"女"_s, u"三中"_s, u"混合组"_s, u"100米"_s),
                  e(u"7"_s, u"刘丽"_s, u"女"_s, u"三中"_s, u"男女混合组"_s, u"100米"_s),
                  e(u"8"_s, u"陈红"_s, u" 女 "_s, u"三中"_s, u"乙组男子 "_s, u"100米"_s),
                  e(u"9"_s, u"周敏"_s, u"女"_s, u"三中"_s, u"甲组男子"_s, u"跳高"_s)});
    m_asking
        .expectQuestion(
            u"分组  甲组女子  标明为女子组，运动员 张伟（一中，跳高）的性别却为 男！继续检查吗？"_s)
        .answer(Yes);
    m_asking.expectQuestion(u"分组  乙组男子  超出分组表范围！继续检查吗？"_s).answer(Yes);
    m_asking
        .expectQuestion(
            u"分组  乙组男子  标明为男子组，运动员 陈红（三中，100米）的性别却为 女！继续检查吗？"_s)
        .answer(Yes);
    m_asking
        .expectQuestion(
            u"分组  甲组男子  标明为男子组，运动员 周敏（三中，跳高）的性别却为 女！继续检查吗？"_s)
        .answer(No);
    EXPECT_FALSE(entries::checkAgainstList(m_athletes, entries::ListColumn::Group, m_lists, m_asking));
    EXPECT_EQ(current(), u"9 周敏 跳高"_s) << "the grid stands on the row asked about";
}

TEST_F(EntryChecksTest, ListCheckStopsAtAMissingValue) {
    storeEntries({{u"1"_s, u"甲"_s, u"男"_s, vb::Variant::null(), u"甲组男子"_s, u"100米"_s}});
    m_asking.expectMessage(u"单位栏内有空值!"_s);
    EXPECT_FALSE(entries::checkAgainstList(m_athletes, entries::ListColumn::Unit, m_lists, m_asking));
}

TEST_F(EntryChecksTest, IdCheckAsksWhenOneIdCarriesTwoNamesAndPassesOverRowsWithoutId) {
    storeEntries({e(u""_s, u"甲"_s, u"男"_s, u"一中"_s, u"甲组男子"_s, u"100米"_s),
                  e(u""_s, u"乙"_s, u"男"_s, u"一中"_s, u"甲组男子"_s, u"100米"_s),
                  e(u"01001"_s, u"张三"_s, u"男"_s, u"一中"_s, u"甲组男子"_s, u"100米"_s),
                  e(u"01001"_s, u"张三A"_s, u"男"_s, u"一中"_s, u"甲组男子"_s, u"跳高"_s)});
    m_asking.expectQuestion(u"01001 同ID运动员姓名有异！继续检查吗？张三A张三"_s).answer(Yes);
    m_asking.expectMessage(u"除有提示外，未发现不同的运动员，其运动员ID(运动员编码)相同！"_s);
    EXPECT_TRUE(entries::checkIdNames(m_athletes, m_asking));
    EXPECT_EQ(m_athletes.sort(), u"ID,姓名"_s);
}

TEST_F(EntryChecksTest, TeamEventCheckFindsEntriesNotNamedAfterTheirUnit) {
    storeEntries({e(u"1"_s, u"一中"_s, u"男"_s, u"一中"_s, u"甲组男子"_s, u"4*100米"_s),
                  e(u"2"_s, u"张三"_s, u"男"_s, u"三中"_s, u"甲组男子"_s, u"4*100米"_s)});
    EXPECT_TRUE(entries::teamEventPrompt(m_lists).endsWith(u" 4-4*100米\r"_s));
    m_asking.expectMessage(u"将检查项目 ：4*100米"_s);
    m_asking.expectQuestion(u"发现该集体项目报名者姓名不是单位名称，继续吗？"_s).answer(No);
    EXPECT_FALSE(entries::checkTeamEvent(m_athletes, m_lists, u"4"_s, m_asking));
    EXPECT_EQ(current(), u"2 张三 4*100米"_s);

    for (const QString& answer : {u"0"_s, u"abc"_s, u"99"_s}) {
        m_asking.expectMessage(u"将检查项目 ："_s);
        m_asking.expectMessage(u"除提示外，未发现其他不符合该集体项目姓名规定的记录。"_s);
        EXPECT_TRUE(entries::checkTeamEvent(m_athletes, m_lists, answer, m_asking));
    }
}

class EntryLimitsTest : public entrytest::EntryFixture {
protected:
    // Both checks by athlete (a limit of 2 events) reach their end and close naming the rows they could not
    // place, one a line, with their reasons.
    void expectBothCloseNaming(const QString& unplaced) {
        const QString closing = u"蒹项检查完毕,除已提示外，未发现超限！\n\n"
                                u"以下报名行认不出是哪一位运动员的，没有计入兼项检查，改正后请再检查：\n"_s +
                                unplaced;
        m_asking.expectMessage(closing);
        EXPECT_EQ(entries::checkEventsPerAthlete(m_athletes, u"2"_s, m_asking),
                  entries::LimitCheckEnd::Completed);
        m_asking.expectMessage(closing);
        EXPECT_EQ(entries::checkCombinedAlone(m_athletes, m_asking), entries::LimitCheckEnd::Completed);
    }
};

TEST_F(EntryLimitsTest, UnitQuotaReportsEachGroupOverTheLimitWhenTheWalkLeavesIt) {
    std::vector<Entry> rows;
    for (int i = 0; i < 3; ++i)
        rows.push_back(
            e(QString::number(i), u"A"_s + QString::number(i), u"男"_s, u"一中"_s, u"甲组"_s, u"跳高"_s));
    rows.push_back(e(u"9"_s, u"B"_s, u"男"_s, u"二中"_s, u"甲组"_s, u"跳高"_s));
    // Run together these two keys read alike; as keys they differ.
    rows.push_back(e(u"7"_s, u"C"_s, u"男"_s, u"一中"_s, u"甲组"_s, u"跳远"_s));
    rows.push_back(e(u"8"_s, u"D"_s, u"男"_s, u"中"_s, u"甲组一"_s, u"跳远"_s));
    rows.push_back(e(u"10"_s, u"H"_s, u"男"_s, u"中"_s, u"甲组一"_s, u"跳远"_s));
    rows.push_back(e(u"6"_s, u"E"_s, u"男"_s, u"一中"_s, u"甲组"_s, u"铅球"_s));
    rows.push_back(e(u"5"_s, u"F"_s, u"男"_s, u"一中"_s, u"甲组"_s, u"铅球"_s));
    rows.push_back(e(u"4"_s, u"G"_s, u"男"_s, u"一中"_s, u"甲组"_s, u"铅球"_s));
    storeEntries(rows);

    m_asking.expectMessage(u"人数不合理！"_s);
    EXPECT_EQ(entries::checkUnitQuota(m_athletes, u"abc"_s, m_asking), entries::LimitCheckEnd::Refused);

    m_asking.expectQuestion(u"将按照最大人数 2 检查各项目分组，继续吗？"_s).answer(Yes);
    m_asking.expectQuestion(u"铅球甲组一中 报名人数超限！继续检查吗？"_s).answer(Yes);
    m_asking.expectQuestion(u"跳高甲组一中 报名人数超限！继续检查吗？"_s).answer(Yes);
    m_asking.expectMessage(u"检查完毕,除已提示外，未发现超限！"_s);
    EXPECT_EQ(entries::checkUnitQuota(m_athletes, u" 2 "_s, m_asking), entries::LimitCheckEnd::Completed);
    EXPECT_EQ(m_athletes.sort(), u"项目码,组码,单位"_s);
}

TEST_F(EntryLimitsTest, EventsPerAthleteCountNeitherRelaysWithAStarNorSubEntries) {
    storeEntries({e(u"1"_s, u"甲"_s, u"男"_s, u"一中"_s, u"甲组"_s, u"100米"_s),
                  e(u"1"_s, u"甲"_s, u"男"_s, u"一中"_s, u"甲组"_s, u"4*100米"_s),
                  e(u"1"_s, u"甲"_s, u"男"_s, u"一中"_s, u"甲组"_s, u"五项%跳远"_s),
                  e(u"1"_s, u"甲"_s, u"男"_s, u"一中"_s, u"甲组"_s, u"200米"_s),
                  e(u"1"_s, u"甲"_s, u"男"_s, u"一中"_s, u"甲组"_s, u"4x100接力"_s),
                  e(u"2"_s, u"乙"_s, u"男"_s, u"一中"_s, u"甲组"_s, u"跳高"_s),
                  e(u"2"_s, u"乙"_s, u"男"_s, u"一中"_s, u"甲组"_s, u"跳远"_s),
                  e(u"2"_s, u"乙"_s, u"男"_s, u"一中"_s, u"甲组"_s, u"铅球"_s),
                  e(u"2"_s, u"乙"_s, u"男"_s, u"一中"_s, u"甲组"_s, u"标枪"_s),
                  e(u"2"_s, u"乙"_s, u"男"_s, u"一中"_s, u"甲组"_s, u"铁饼"_s)});
    m_asking.expectMessage(u"输入限制项目数不能为空！"_s);
    EXPECT_EQ(entries::checkEventsPerAthlete(m_athletes, QString(), m_asking),
              entries::LimitCheckEnd::Refused);

    m_asking.expectQuestion(u"乙  兼项报名超过限制！继续检查吗？"_s).answer(Yes);
    m_asking.expectQuestion(u"乙  兼项报名超过限制！继续检查吗？"_s).answer(Yes);
    m_asking.expectMessage(u"蒹项检查完毕,除已提示外，未发现超限！"_s);
    EXPECT_EQ(entries::checkEventsPerAthlete(m_athletes, u"3"_s, m_asking),
              entries::LimitCheckEnd::Completed);
}

TEST_F(EntryLimitsTest, AnEventsLimitThatIsNoNumberReportsEveryFurtherEntry) {
    storeEntries({e(u"1"_s, u"甲"_s, u"男"_s, u"一中"_s, u"甲组"_s, u"100米"_s),
                  e(u"2"_s, u"乙"_s, u"男"_s, u"一中"_s, u"甲组"_s, u"跳高"_s),
                  e(u"2"_s, u"乙"_s, u"男"_s, u"一中"_s, u"甲组"_s, u"跳远"_s)});
    m_asking.expectQuestion(u"乙  兼项报名超过限制！继续检查吗？"_s).answer(No);
    EXPECT_EQ(entries::checkEventsPerAthlete(m_athletes, u"abc"_s, m_asking),
              entries::LimitCheckEnd::Stopped);
    EXPECT_EQ(current(), u"2 乙 跳远"_s);
}

// A name stored with a full-width space, a variation selector or a blank inside is the pupil of the name
// without, wherever the forms sort (李 四 sorts before 李 五, 李四 after it): his entries count together,
// and he is named as his name reads.
TEST_F(EntryLimitsTest, ANameStoredInTwoFormsIsOnePupilForTheLimits) {
    const auto row = [](const QString& id, const QString& name, const QString& event) {
        return e(id, name, u"男"_s, u"一中"_s, u"甲组"_s, event);
    };
    storeEntries({row(u"1"_s, u"李 四"_s, u"男子五项"_s), row(u"2"_s, u"李 五"_s, u"100米"_s),
                  row(u"1"_s, u"李四\u3000"_s, u"跳高"_s), row(u"1"_s, u"李四\ufe0f"_s, u"跳远"_s),
                  row(u"2"_s, u"李五"_s, u"男子五项%100米"_s)});
    m_asking.expectQuestion(u"李四  兼项报名超过限制！继续检查吗？"_s).answer(Yes);
    m_asking.expectMessage(u"蒹项检查完毕,除已提示外，未发现超限！"_s);
    EXPECT_EQ(entries::checkEventsPerAthlete(m_athletes, u"2"_s, m_asking),
              entries::LimitCheckEnd::Completed);

    m_asking.expectQuestion(u"李四 超限！继续吗？"_s).answer(No);
    EXPECT_EQ(entries::checkCombinedAlone(m_athletes, m_asking), entries::LimitCheckEnd::Stopped);
    EXPECT_EQ(current(), u"2 李五 男子五项%100米"_s) << "李四 is done only at the end of the walk";
}

// Namesakes of two classes, and a boy and a girl of one name, are two pupils each: two events each pass a
// limit of 2, and one of them in the combined event alone is alone. The limits tell pupils apart as
// numbering does.
TEST_F(EntryLimitsTest, NamesakesOfTwoClassesOrSexesAreCountedApart) {
    storeEntries({e(u"51001"_s, u"王浩"_s, u"男"_s, u"五年级一班"_s, u"甲组"_s, u"100米"_s),
                  e(u"51001"_s, u"王浩"_s, u"男"_s, u"五年级一班"_s, u"甲组"_s, u"跳远"_s),
                  e(u"52001"_s, u"王浩"_s, u"男"_s, u"五年级二班"_s, u"甲组"_s, u"男子五项"_s),
                  e(u"52002"_s, u"王浩"_s, u"女"_s, u"五年级二班"_s, u"甲组"_s, u"跳高"_s),
                  e(u"52002"_s, u"王浩"_s, u""_s, u"五年级二班 "_s, u"甲组"_s, u"铅球"_s)});
    expectBothCloseNaming(
        u"五年级二班 王浩 铅球（编码 52002）：本单位有男、女两名 王浩，此行性别为空，分不清是哪一位"_s);

    // The girl's third event is over the limit; the row without a sex, hers or the boy's, counts for nobody.
    sql(u"insert into 运动员 (ID, 姓名, 性别, 单位, 组码, 项目码) values "
        u"('52002', '王浩', '女', '五年级二班', '甲组', '跳远'), ('52002', '王浩', '女', '五年级二班', '甲组', '实心球')"_s);
    openRecordsets();
    m_asking.expectQuestion(u"王浩  兼项报名超过限制！继续检查吗？"_s).answer(No);
    EXPECT_EQ(entries::checkEventsPerAthlete(m_athletes, u"2"_s, m_asking), entries::LimitCheckEnd::Stopped);
}

// The rows the limits by athlete cannot place count for nobody: a row that may be either of a boy and a
// girl of its name (its sex empty or Null) and a row whose name reads as none. Both checks name them with
// their closing, as numbering names the rows it passes over; a relay's row counts for no athlete and is
// not named.
TEST_F(EntryLimitsTest, TheRowsTheLimitsCannotPlaceAreNamedWithTheClosing) {
    const auto wang = [](const QString& id, const vb::Variant& sex, const QString& event) -> Entry {
        return {id, u"王浩"_s, sex, u"五年级二班"_s, u"甲组"_s, event};
    };
    storeEntries({wang(u"52001"_s, u"男"_s, u"100米"_s), wang(u"52001"_s, u"男"_s, u"跳远"_s),
                  wang(u"52002"_s, u"女"_s, u"跳高"_s), wang(u"52003"_s, u""_s, u"铅球"_s),
                  wang(u"52005"_s, vb::Variant::null(), u"实心球"_s), wang(u"52007"_s, u""_s, u"4*100米"_s),
                  e(u"新1"_s, u"\u3000"_s, u"男"_s, u"五年级二班"_s, u"甲组"_s, u"跳绳"_s)});
    expectBothCloseNaming(
        u"五年级二班 （无姓名） 跳绳（编码 新1）：姓名只有空格或看不见的字符，读不出姓名\n"
        u"五年级二班 王浩 铅球（编码 52003）：本单位有男、女两名 王浩，此行性别为空，分不清是哪一位\n"
        u"五年级二班 王浩 实心球（编码 52005）：本单位有男、女两名 王浩，此行性别为空，分不清是哪一位"_s);
}

TEST_F(EntryLimitsTest, CombinedAthletesMayEnterNothingElse) {
    storeEntries({e(u"1"_s, u"甲"_s, u"男"_s, u"一中"_s, u"甲组"_s, u"男子五项"_s),
                  e(u"1"_s, u"甲"_s, u"男"_s, u"一中"_s, u"甲组"_s, u"男子五项%100米"_s),
                  e(u"2"_s, u"乙"_s, u"男"_s, u"一中"_s, u"甲组"_s, u"男子五项"_s),
                  e(u"2"_s, u"乙"_s, u"男"_s, u"一中"_s, u"甲组"_s, u"跳高"_s),
                  e(u"3"_s, u"丙"_s, u"男"_s, u"一中"_s, u"甲组"_s, u"跳高"_s),
                  e(u"3"_s, u"丙"_s, u"男"_s, u"一中"_s, u"甲组"_s, u"跳远"_s)});
    m_asking.expectQuestion(u"乙 超限！继续吗？"_s).answer(No);
    EXPECT_EQ(entries::checkCombinedAlone(m_athletes, m_asking), entries::LimitCheckEnd::Stopped);
    EXPECT_EQ(current(), u"2 乙 跳高"_s) << "the last name is tested at the end of the walk";
}

} // namespace
