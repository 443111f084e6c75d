// The network entries' texts: the meet's options compiled for the units' program, and the units'
// submissions read back section by section.

#include "db/TablePupils.h"
#include "db/TableUnits.h"
#include "exchange/MeetOptions.h"
#include "exchange/UnitSubmissions.h"
#include "meet/MeetData.h"
#include "meet/MeetLists.h"
#include "support/ScriptedAsking.h"
#include "support/TempProgramFolder.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using testsupport::contains;

namespace {

class MeetOptionsTest : public testing::Test {
protected:
    void SetUp() override {
        m_lists.setEvents({u"100M"_s, u"跳远"_s});
        m_lists.setGroups({u"男甲"_s, u"女甲"_s});
        m_lists.setUnits({u"一中"_s, u"二中"_s});
        m_folder.execute(u"insert into 单位 (单位名称, 报名密码) values (' 一中 ', null), ('二中', null)"_s);
    }

    // The text compiled after Yes at the question; with a refusal, that message is expected after it.
    std::optional<QString> compile(const exchange::EntryLimits& limits, const QString& school = u"示范中学"_s,
                                   const std::optional<testsupport::TextMatch>& refusal = std::nullopt) {
        m_asking.expectQuestion(contains(u"编汇到下框内，继续吗？"_s)).answer(testsupport::Yes);
        if (refusal) m_asking.expectMessage(*refusal);
        return exchange::compileMeetOptions(m_asking, m_lists, storedTables(), school, limits);
    }

    // 单位 and 名单 as stored now, through the meet's owner as the window reads them.
    exchange::OptionTables storedTables() {
        m_units = m_meet.stored(db::units::table);
        m_pupils = m_meet.stored(db::pupils::table);
        return {*m_units, *m_pupils};
    }

    testsupport::TempProgramFolder m_folder;
    meet::MeetData m_meet{m_folder.mainDatabase()};
    std::unique_ptr<ado::Recordset> m_units;
    std::unique_ptr<ado::Recordset> m_pupils;
    meet::MeetLists m_lists;
    testsupport::ScriptedAsking m_asking;
};

const QString head =
    u"[校名]\r\n示范中学\r\n\r\n[项目]\r\n100M,跳远\r\n\r\n[分组]\r\n男甲,女甲\r\n\r\n[单位]\r\n一中,二中\r\n"_s;

TEST_F(MeetOptionsTest, TheOptionsListTheMeetAndTheLimitsAndEndWithThePasswordsHeadingWhenNoneIsSet) {
    EXPECT_EQ(
        compile({u"3"_s, u"1"_s, u"2"_s}),
        head +
            u"[项目报名人数上限]\r\n 3\r\n[项目报名人数下限]\r\n 1\r\n[运动员报名项目数上限]\r\n 2\r\n[报名密码]\r\n"_s);
}

TEST_F(MeetOptionsTest, PasswordsAndPupilsFollowWithEveryUnitsMarkersAndLimitsLoseTheirLeadingZeros) {
    m_folder.execute(u"update 单位 set 报名密码 = ' ab12 ' where 单位名称 = ' 一中 '"_s);
    m_folder.execute(u"insert into 单位 (单位名称, 报名密码) values ('三中', '')"_s);
    m_folder.execute(
        u"insert into 名单 (单位, 姓名, 性别) values ('一中', '张三', '男'), ('一中', null, '女'), "
        u"(null, '无名', '男'), ('一中', '李四', '女')"_s);
    EXPECT_EQ(compile({u"015"_s, u"00"_s, u"3"_s}),
              head +
                  u"[项目报名人数上限]\r\n 15\r\n[项目报名人数下限]\r\n 0\r\n[运动员报名项目数上限]\r\n 3\r\n"
                  u"[报名密码]\r\n一中,ab12;\r\n三中,;\r\n"
                  u"[一中名单]\r\n张三,李四,\r\n[一中名单]\r\n[二中名单]\r\n\r\n[二中名单]\r\n"_s);
}

TEST_F(MeetOptionsTest, WrongLimitsAndItemsThatWouldSplitTheFileAreRefusedByName) {
    struct Case {
        exchange::EntryLimits limits;
        QString message;
    };
    const Case cases[] = {
        {{u" 3"_s, u"1"_s, u"2"_s}, u"各单位每个项目报名人数上限输入有误。请重输！"_s},
        {{u"1000"_s, u"1"_s, u"2"_s}, u"各单位每个项目报名人数上限输入有误。请重输！"_s},
        {{u"3"_s, QString(), u"2"_s}, u"各单位每个项目报名人数下限输入有误。请重输！"_s},
        {{u"3"_s, u"１"_s, u"2"_s}, u"各单位每个项目报名人数下限输入有误。请重输！"_s},
        {{u"2"_s, u"3"_s, u"2"_s}, u"每个项目报名人数上限不能小于下限！"_s},
        {{u"3"_s, u"3"_s, u"x"_s}, u"各运动员报名项目数上限输入有误。请重输！"_s},
    };
    for (const Case& c : cases)
        EXPECT_FALSE(compile(c.limits, u"示范中学"_s, c.message)) << c.message.toStdString();
    const exchange::EntryLimits good{u"3"_s, u"1"_s, u"2"_s};
    EXPECT_FALSE(compile(good, QString(), u"校名不能为空！"_s));
    EXPECT_FALSE(compile(good, u"示范/中学"_s, contains(u"授权校名不能含有"_s)));

    m_lists.setEvents({u"100M"_s, u"4,100米"_s});
    EXPECT_FALSE(compile(good, u"示范中学"_s,
                         u"项目码“4,100米”含有逗号、分号、方括号或换行，报名端无法读出！请修改后再编汇。"_s));
    m_lists.setEvents({u"100M"_s});
    m_folder.execute(u"update 单位 set 报名密码 = 'a;b' where 单位名称 = '二中'"_s);
    EXPECT_FALSE(compile(good, u"示范中学"_s, contains(u"二中 的报名密码“a;b”"_s)));
}

TEST_F(MeetOptionsTest, NoAtTheQuestionCompilesNothing) {
    m_asking.expectQuestion(contains(u"编汇到下框内，继续吗？"_s)).answer(testsupport::No);
    EXPECT_FALSE(exchange::compileMeetOptions(m_asking, m_lists, storedTables(), u"示范中学"_s,
                                              {u"3"_s, u"1"_s, u"2"_s}));
}

TEST(MeetOptionsNames, TheOptionsFileAndTheMeetsFolderAreNamedAfterTheSchool) {
    EXPECT_EQ(exchange::ftpMeetFolder(u"示范中学"_s), u"/httpdocs/Games/示范中学"_s);
    EXPECT_TRUE(exchange::optionsFilePath(u"示范中学"_s).endsWith(u"/示范中学chairDB.txt"_s));
}

// ---- the submissions ----

QString entriesOf(const QString& collected, const QStringList& units, int* skipped = nullptr) {
    meet::MeetLists lists;
    lists.setUnits(units);
    const exchange::SubmissionRead read = exchange::readSubmissions(collected, lists);
    if (skipped) *skipped = read.skipped;
    QStringList rows;
    for (const exchange::FormEntry& e : read.entries)
        rows << QStringList{e.unit, e.event, e.name, e.group, e.sex}.join(u'/');
    return rows.join(u' ');
}

TEST(UnitSubmissions, EachUnitsSectionGivesItsRecordsInTheOrderOfTheUnitList) {
    struct Case {
        QString collected;
        QString entries;
        int skipped;
    };
    const Case cases[] = {
        // Markers repeated after the records.
        {u"[甲]100M,张 三,男甲;跳远,李四,女甲;[甲][乙]100M,王五,男乙;[乙]"_s,
         u"甲/100M/张三/男甲/男 甲/跳远/李四/女甲/女 乙/100M/王五/男乙/男"_s, 0},
        // Without its closing marker 甲's section ends where 乙's begins.
        {u"[甲]100M,张三,男甲;[乙]100M,王五,男乙;"_s, u"甲/100M/张三/男甲/男 乙/100M/王五/男乙/男"_s, 0},
        // 乙 first in the text, 甲 first in the list; a last record without ";" is not one.
        {u"[乙]100M,王五,男乙;[乙][甲]跳远,李四,女甲;100M,赵六,女甲"_s,
         u"甲/跳远/李四/女甲/女 乙/100M/王五/男乙/男"_s, 0},
        // CR LF anywhere inside a section mean nothing; blanks around codes stay; no 男/女 gives no sex.
        {u"[甲]\r\n 100M ,张\r\n三,少\r\n年组;\r\n[甲]"_s, u"甲/ 100M /张三/少年组/"_s, 0},
        // A name reads as every name does: a blank between Han characters goes, one between letters stays.
        {u"[乙]100M,王\u3000五 ,男乙;跳远, Zo\u00e9  Li,男乙;[乙]"_s,
         u"乙/100M/王五/男乙/男 乙/跳远/Zo\u00e9 Li/男乙/男"_s, 0},
        // Malformed records are skipped and counted; a unit outside the list is never read.
        {u"[甲]100M,张三;;跳远,李四,女甲,多余;[甲][丙]100M,钱七,男甲;[丙]"_s, u"甲/跳远/李四/女甲/女"_s, 2},
        {u"<html>404</html>"_s, QString(), 0},
    };
    for (const Case& c : cases) {
        int skipped = -1;
        EXPECT_EQ(entriesOf(c.collected, {u"甲"_s, u"乙"_s}, &skipped), c.entries)
            << c.collected.toStdString();
        EXPECT_EQ(skipped, c.skipped) << c.collected.toStdString();
    }
    EXPECT_EQ(exchange::skippedRecordsMessage(0), QString());
    EXPECT_EQ(exchange::skippedRecordsMessage(2),
              u"有 2 条报名记录不足三项（项目,姓名,分组），已略过，请与报名单位核对！"_s);
}

// Records whose name reads as none are no entries: each is named by its unit and its place in the unit's
// section; the records around them are read.
TEST(UnitSubmissions, ARecordWithoutANameIsSetAsideAndNamedByItsUnitAndPlace) {
    meet::MeetLists lists;
    lists.setUnits({u"甲"_s, u"乙"_s});
    const exchange::SubmissionRead read = exchange::readSubmissions(
        u"[甲]100M,,男甲;100M,   ,男甲;[甲][乙]跳远,\u200b\u3000,女乙;100M,王五,男乙;[乙]"_s, lists);
    ASSERT_EQ(read.entries.size(), 1u);
    EXPECT_EQ(read.entries[0].name, u"王五"_s);
    EXPECT_EQ(read.skipped, 0);
    EXPECT_EQ(
        exchange::namelessRecordsMessage(read.nameless),
        u"下列报名记录没有姓名（只有空格或不可见字符），已略过，请与报名单位核对：\n甲 第 1 条：100M,,男甲;\n"
        u"甲 第 2 条：100M,   ,男甲;\n乙 第 1 条：跳远,\u200b\u3000,女乙;"_s);
    EXPECT_EQ(exchange::namelessRecordsMessage({}), QString());
}

} // namespace
