// The text entry form: the blank form's bytes, the preview's lines, and a returned form checked line by
// line before its entries are given.

#include "exchange/TextEntryForm.h"
#include "db/TablePupils.h"
#include "exchange/EntryFormRows.h"
#include "meet/MeetData.h"
#include "meet/MeetLists.h"
#include "platform/textcodec/TextCodec.h"
#include "support/ScriptedAsking.h"
#include "support/TempProgramFolder.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

using namespace Qt::StringLiterals;
using testsupport::contains;

namespace {

// Takes the text entry form through its whole round: a unit's pupils written out as GBK bytes, a
// returned file decoded into preview lines, and those lines turned into entries. The tests share
// two units, two events and two groups, which the prompts number from 1, and a scripted asking
// that is told of each prompt before the call that puts it. readTextForm looks for events and for
// the end line first, then asks for the groups, then checks the pupils' lines; a stop at one of
// these steps gives no entries.
class TextEntryForm : public testing::Test {
protected:
    void SetUp() override {
        m_lists.setUnits({u"一中"_s, u"实验中学初中部"_s});
        m_lists.setEvents({u"100M"_s, u"跳远"_s});
        m_lists.setGroups({u"男甲"_s, u"女甲"_s});
    }

    // The group prompts and the question, answered as given.
    void expectGroups(const QString& boys, const QString& girls, const testsupport::TextMatch& question) {
        // The boys' group is asked first, then the girls'. The answers are numbers in the list of
        // groups: with the fixture's groups 1 gives 男甲 and 2 gives 女甲.
        m_asking.expectText(contains(u"此次导入的班级男生是属于哪个分组？"_s)).answer(boys);
        m_asking.expectText(contains(u"此次导入的班级女生是属于哪个分组？"_s)).answer(girls);
        m_asking.expectQuestion(question).answer(testsupport::Yes);
    }

    meet::MeetLists m_lists;
    testsupport::ScriptedAsking m_asking;
};

// All that follows the last pupil's line, whatever the unit. The reading ends at the 结束 line, so
// the instructions below it are not taken for pupils.
const QString formTail =
    u"\r\n\r\n\r\n\r\n结束\r\n\r\n\r\n说明：\r\n"
    u"*每行一名学生报名，各栏目以竖划线做为右边符进行分隔，请保持各行的竖划线和第一行基本对齐，且各行的竖划线"
    u"数目要和第一行相等（不能删或添）。后面一行的“结束”二字必须保留\r\n"
    u"*将学生行内对应于参赛项目的内容编写成‘有’表示报名该项目。维持“--”则表示不报名该项目。\r\n"
    u"*如想要报以单位参赛的集体项目可复制添加新行到尾部，并将行内对应于参赛项目的内容编写成‘有’，姓名栏编写成"
    u"单位名称即可。（例如 接力报名只须用单位名作姓名来报，不须报每个接力队员姓名）\r\n"
    u"*如有学生未出现在表内 可自行添加新行到尾部。如果某生无任何报名项目可删除该生的报名行。\r\n"
    u"*完成此表内的报名编辑后保存文件并传送至编排人以此表为准进行报名导入操作。\r\n\r\n"_s;

TEST_F(TextEntryForm, TheBlankFormHoldsEveryPupilOfTheUnitInGbkWithCrLf) {
    // The unit's pupils lie in two runs of 名单, one of them without a name.
    testsupport::TempProgramFolder folder;
    // The pupil of 一中 stands between the two of the other unit: a reading that stopped at the
    // first change of unit would lose the girl.
    folder.execute(u"insert into 名单 (单位, 姓名, 性别) values ('实验中学初中部', '  欧阳小明 ', '男'), "
                   u"('一中', '张三', '男'), "
                   u"('实验中学初中部', null, '女')"_s);
    const auto pupils =
        exchange::PupilSnapshot::read(*meet::MeetData(folder.mainDatabase()).stored(db::pupils::table));
    // Sex and unit are right-aligned to five characters, events to ten: 100M gets six spaces, 跳远
    // eight, 一 nine. The seven characters of 实验中学初中部 are written whole. The spaces stored around
    // 欧阳小明 are gone.
    const QString expected = u"   姓名|   性别|   单位|      100M|        跳远|\r\n"
                             u"\r\n\r\n 欧阳小明|    男|实验中学初中部|         一|         一|\r\n"
                             u"\r\n\r\n |    女|实验中学初中部|         一|         一|\r\n"_s +
                             formTail;
    const QByteArray bytes =
        exchange::textFormBytes(u"实验中学初中部"_s, pupils.of(u"实验中学初中部"_s), m_lists);
    EXPECT_EQ(bytes, textcodec::toGbk(expected));
    // The comparison of bytes would also hold if toGbk lost the same character on both sides;
    // decoding them again shows that none was lost.
    EXPECT_EQ(textcodec::fromGbk(bytes), expected);
}

TEST_F(TextEntryForm, AUnitWithoutPupilsGetsOneLineToFillIn) {
    const QString expected = u"   姓名|   性别|   单位|      100M|        跳远|\r\n"
                             u"\r\n\r\n||   一中|         一|         一|\r\n"_s +
                             formTail;
    EXPECT_EQ(textcodec::fromGbk(exchange::textFormBytes(u"一中"_s, {}, m_lists)), expected);
}

TEST_F(TextEntryForm, TheUnitPromptTakesANumberOfTheListAndStopsOnCancelOrANumberOutsideIt) {
    struct Case {
        QString answer;
        std::optional<QString> unit;
    };
    // A typed 0 gives a unit with an empty name, which is not the same as no unit. 1.5 is rounded
    // to 2, the second unit. Cancel, 3 and -1 give no unit.
    const Case cases[] = {{u"2"_s, u"实验中学初中部"_s},   {u"0"_s, QString()},
                          {u"1.5"_s, u"实验中学初中部"_s}, {QString(), std::nullopt},
                          {u"3"_s, std::nullopt},          {u"-1"_s, std::nullopt}};
    for (const Case& c : cases) {
        m_asking.expectQuestion(contains(u"导出的文本内将按名单列示各报名项供选报"_s))
            .answer(testsupport::Yes);
        m_asking.expectText(contains(u" 1-一中\r 2-实验中学初中部\r"_s)).answer(c.answer);
        // Cancel stops without a word; only a typed number outside the list, here 3 and -1, is
        // answered with the message.
        if (!c.answer.isEmpty() && !c.unit) m_asking.expectMessage(u"序号超出范围！"_s);
        EXPECT_EQ(exchange::askTextFormUnit(m_asking, m_lists), c.unit) << c.answer.toStdString();
    }
    // A unit's name that cannot be a file name still gives a file in the program folder.
    EXPECT_TRUE(exchange::textFormPath(u"../一中"_s).endsWith(u"/_._一中BM.txt"_s));
}

TEST_F(TextEntryForm, ThePreviewReadsGbkUtf8AndBareLineFeedsAlike) {
    const QString text = u"   姓名|\r\n张三|男|一中|有|\r\n结束\r\n"_s;
    const QByteArray files[] = {textcodec::toGbk(text), "\xEF\xBB\xBF" + text.toUtf8(),
                                textcodec::toGbk(QString(text).remove(u'\r'))};
    const QTemporaryDir dir;
    const QString path = dir.filePath(u"一中BM.txt"_s);
    for (const QByteArray& bytes : files) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        // Closed before the reading, so that the buffered bytes have reached the file.
        file.close();
        const std::optional<QStringList> lines = exchange::readReceivedTextFile(path, m_asking);
        ASSERT_TRUE(lines);
        // The preview begins with an empty line, which puts the form's heading at element 1. The
        // line break after 结束 adds no empty line at the end.
        EXPECT_EQ(exchange::previewLines(*lines),
                  (QStringList{QString(), u"   姓名|"_s, u"张三|男|一中|有|"_s, u"结束"_s}));
    }
}

TEST_F(TextEntryForm, EveryYouCellOfAGoodFormIsAnEntryInTheGroupOfItsSex) {
    // 张三 gives two entries, 李四 one (the spaces inside the name go), the relay team one, 王五 none,
    // and 赵六 none because that line lies below 结束: four in all. 一中接力甲队 has six characters, as many
    // as the name refused as too long in the bad-line test, but it begins with its unit's name.
    const QStringList lines{QString(),
                            u"   姓名|   性别|   单位|      100M|        跳远|"_s,
                            QString(),
                            u"   张三|    男|   一中|        有|        有|"_s,
                            u" 李 四 | 女 |一中|一|有|"_s,
                            u"  一中接力甲队|男|一中|有|"_s,
                            u"   王五|    男|   一中|         一|         一|"_s,
                            u"结束"_s,
                            u"赵六|男|一中|有|"_s};
    expectGroups(u"1"_s, u"2"_s, u"所选的男生和女生分组为 男甲  女甲对吗？不对则需重新操作。"_s);
    const auto entries = exchange::readTextForm(lines, m_lists, m_asking);
    ASSERT_TRUE(entries);
    QStringList got;
    for (const exchange::FormEntry& e : *entries)
        got << e.name + u' ' + e.sex + u' ' + e.unit + u' ' + e.group + u' ' + e.event;
    EXPECT_EQ(got, (QStringList{u"张三 男 一中 男甲 100M"_s, u"张三 男 一中 男甲 跳远"_s,
                                u"李四 女 一中 女甲 跳远"_s, u"一中接力甲队 男 一中 男甲 100M"_s}));
    EXPECT_EQ(exchange::textImportCountMessage(4), u"共计已完成  4 条报名项的导入!"_s);
}

// The question on the two groups says plainly when the form's girls would go into a group whose code says
// 男, or its boys into one that says 女, counting the pupils who enter an event; No takes nothing.
TEST_F(TextEntryForm, TheGroupQuestionSaysPlainlyWhenGirlsWouldGoIntoABoysGroupOrBoysIntoAGirlsGroup) {
    m_lists.setGroups({u"初一男子组"_s, u"初一女子组"_s, u"混合组"_s});
    // 张三 enters two events but counts as one boy. Of the three girls 赵敏 enters nothing, so the
    // warning speaks of 2.
    const QStringList lines{QString(),
                            u"姓名|性别|单位|100M|跳远|"_s,
                            u"张三|男|一中|有|有|"_s,
                            u"李四|女|一中|有|一|"_s,
                            u"王芳|女|一中|一|有|"_s,
                            u"赵敏|女|一中|一|一|"_s,
                            u"结束"_s};
    const QString girlsIntoBoys =
        u"注意：所选的女生分组 初一男子组 标明为男子组，本表的 2 名女生将分入该组！\r"_s;
    const QString boysIntoGirls =
        u"注意：所选的男生分组 初一女子组 标明为女子组，本表的 1 名男生将分入该组！\r"_s;
    // With both groups crossed the boys' warning comes before the girls'. Without a warning the
    // question follows the group names directly, with no line breaks, and 混合组 names neither sex,
    // so it never warns.
    const struct {
        QString boys, girls, question;
    } cases[] = {
        {u"1"_s, u"1"_s,
         u"所选的男生和女生分组为 初一男子组  初一男子组\r\r"_s + girlsIntoBoys +
             u"\r对吗？不对则需重新操作。"_s},
        {u"2"_s, u"2"_s,
         u"所选的男生和女生分组为 初一女子组  初一女子组\r\r"_s + boysIntoGirls +
             u"\r对吗？不对则需重新操作。"_s},
        {u"2"_s, u"1"_s,
         u"所选的男生和女生分组为 初一女子组  初一男子组\r\r"_s + boysIntoGirls + girlsIntoBoys +
             u"\r对吗？不对则需重新操作。"_s},
        {u"1"_s, u"2"_s, u"所选的男生和女生分组为 初一男子组  初一女子组对吗？不对则需重新操作。"_s},
        {u"3"_s, u"3"_s, u"所选的男生和女生分组为 混合组  混合组对吗？不对则需重新操作。"_s},
    };
    for (const auto& c : cases) {
        m_asking.expectText(contains(u"男生"_s)).answer(c.boys);
        m_asking.expectText(contains(u"女生"_s)).answer(c.girls);
        m_asking.expectQuestion(c.question).answer(testsupport::No);
        EXPECT_FALSE(exchange::readTextForm(lines, m_lists, m_asking)) << c.question.toStdString();
    }
    // A form without girls warns of nothing, whatever group they would go into.
    expectGroups(u"1"_s, u"1"_s, u"所选的男生和女生分组为 初一男子组  初一男子组对吗？不对则需重新操作。"_s);
    EXPECT_TRUE(exchange::readTextForm({QString(), u"张三|男|一中|有|"_s, u"结束"_s}, m_lists, m_asking));
}

TEST_F(TextEntryForm, TheFirstBadLineIsToldWithItsNumberInThePreviewAndNothingIsGiven) {
    struct Case {
        QString line;
        QString message;
    };
    const QString tail = u"行内容！请修改存盘后再导入。"_s;
    const Case cases[] = {
        {u"欧阳小明明明|男|一中|有|"_s,
         u"姓名不能为空，也不能超过长度！请改正报名文件的 4行内容！请修改后再导入。"_s},
        {u"|男|一中|有|"_s, u"姓名不能为空，也不能超过长度！请改正报名文件的 4行内容！请修改后再导入。"_s},
        {u"\u200b\u3000|男|一中|有|"_s,
         u"姓名不能为空，也不能超过长度！请改正报名文件的 4行内容！请修改后再导入。"_s},
        {u"\u3164|男|一中|有|"_s,
         u"姓名不能为空，也不能超过长度！请改正报名文件的 4行内容！请修改后再导入。"_s},
        {u"\u2800|男|一中|有|"_s,
         u"姓名不能为空，也不能超过长度！请改正报名文件的 4行内容！请修改后再导入。"_s},
        {u"张三|M|一中|有|"_s, u"性别只能为男，或者为女！请改正 4"_s + tail},
        {u"张三|男|三中|有|"_s, u"单位名称超出规定的范围！请对照单位表改正 4列 4"_s + tail},
        {u"说明："_s, u"姓名、性别、单位三栏不全！请改正报名文件的 4"_s + tail},
        {u"张三|男|一中|一|一|有|"_s, u"“有”所在的栏超出了项目的数目！请改正报名文件的 4"_s + tail},
    };
    for (const Case& c : cases) {
        const QStringList lines{QString(), u"姓名|性别|单位|100M|跳远|"_s, u"李四|女|一中|有|"_s, c.line,
                                u"结束"_s};
        expectGroups(u"1"_s, u"2"_s, contains(u"对吗？"_s));
        m_asking.expectMessage(c.message);
        EXPECT_FALSE(exchange::readTextForm(lines, m_lists, m_asking)) << c.line.toStdString();
    }
}

TEST_F(TextEntryForm, AFormCutOffBeforeItsEndLineIsRefusedBeforeAnyQuestionAndGivesNothing) {
    const QString missing = u"报名文件缺少“结束”行，可能不完整！请检查并补全报名文件后再导入。"_s;
    const QStringList cases[] = {
        // Cut off in the middle of a pupil's line.
        exchange::previewLines(
            textcodec::splitLines(u"   姓名|性别|   单位|      100M|\r\n张三|男|一中|有|\r\n李四"_s)),
        // Cut off after a whole line.
        exchange::previewLines(
            textcodec::splitLines(u"   姓名|性别|   单位|      100M|\r\n张三|男|一中|有|\r\n"_s)),
    };
    for (const QStringList& lines : cases) {
        // No group prompt is scripted, only the message. In the second case every line is whole,
        // so the missing 结束 alone shows that something may be lost.
        m_asking.expectMessage(missing);
        EXPECT_FALSE(exchange::readTextForm(lines, m_lists, m_asking)) << lines.join(u'/').toStdString();
    }
}

TEST_F(TextEntryForm, TheGroupPromptsStopOnCancelOrANumberOutsideTheListAndZeroIsAnEmptyGroup) {
    const QStringList lines{QString(), u"张三|男|一中|有|"_s, u"李四|女|一中|有|"_s, u"结束"_s};
    // Cancel at the boys' prompt ends the reading: the girls' prompt is not put and no message
    // follows.
    m_asking.expectText(contains(u"男生"_s)).answer(QString());
    EXPECT_FALSE(exchange::readTextForm(lines, m_lists, m_asking));

    m_asking.expectText(contains(u" 1--男甲 2--女甲"_s)).answer(u"1"_s);
    m_asking.expectText(contains(u"女生"_s)).answer(u"3"_s);
    m_asking.expectMessage(u"序号超出范围！"_s);
    EXPECT_FALSE(exchange::readTextForm(lines, m_lists, m_asking));

    expectGroups(u"1"_s, u"0"_s, u"所选的男生和女生分组为 男甲  对吗？不对则需重新操作。"_s);
    const auto entries = exchange::readTextForm(lines, m_lists, m_asking);
    ASSERT_TRUE(entries);
    ASSERT_EQ(entries->size(), 2u);
    // Entries follow the order of the lines, so element 1 is 李四, whose group was answered with 0.
    EXPECT_EQ((*entries)[1].group, QString());

    meet::MeetLists noEvents;
    m_asking.expectMessage(u"当前项目数为0，请到输入菜单下确定项目表！"_s);
    EXPECT_FALSE(exchange::readTextForm(lines, noEvents, m_asking));
}

} // namespace
