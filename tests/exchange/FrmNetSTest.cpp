// The network entry window against the entry server's script on loopback ports: the options compiled,
// saved, uploaded and read back, and the units' submissions gathered and taken in.

#include "exchange/FrmNetS.h"
#include "meet/MeetData.h"
#include "meet/MeetLists.h"
#include "platform/ado/Recordset.h"
#include "platform/excel/WorkbookDump.h"
#include "platform/settings/Settings.h"
#include "platform/textcodec/TextCodec.h"
#include "platform/ui/MultiLineTextBox.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/TextBox.h"
#include "support/Deadlines.h"
#include "support/LoopbackServers.h"
#include "support/ProgramTest.h"
#include "support/RecordingWorkbookHost.h"
#include "support/SetUpTables.h"
#include "support/SqliteFile.h"
#include "support/WindowLooks.h"

#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QProcess>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using testsupport::contains;

namespace {

const QString school = u"示范中学"_s;

QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

class FrmNetSTest : public testsupport::ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        ASSERT_TRUE(m_server.isListening()) << m_server.startError().toStdString();
        sql(u"insert into 单位 (单位名称, 报名密码) values ('一中', 'abc'), ('二中', null)"_s);
        testsupport::storeEvents(m_folder.mainDatabase(), {u"100M"_s, u"跳远"_s});
        testsupport::storeGroups(m_folder.mainDatabase(), {u"男甲"_s, u"女甲"_s});
        settings::NetEntry entry;
        entry.host = m_server.host();
        entry.user = u"kestrune"_s;
        entry.password = u"secret"_s;
        entry.webPort = QString::number(m_server.webPort());
        settings::saveNetEntry(entry);
        // The meet's folder, made as the server's keeper makes it.
        QProcess make;
        make.start(u"/usr/bin/python3"_s,
                   {QString::fromUtf8(KESTRUNE_TEST_SOURCE_DIR) + u"/tools/entry-server/entry_server.py"_s,
                    m_server.root(), u"--make-meet"_s, school});
        ASSERT_TRUE(make.waitForFinished(testsupport::HangMs));
        ASSERT_TRUE(QDir(meetFolder()).exists());
    }

    QString meetFolder() const { return m_server.root() + u"/httpdocs/Games/"_s + school; }

    FrmNetS& open() {
        FrmNetS& w = ui::form<FrmNetS>();
        w.show();
        w.TxtXiaoMing->setText(u" "_s + school + u" "_s);
        w.Text3->setText(u"3"_s);
        w.Text4->setText(u"1"_s);
        w.Text5->setText(u"2"_s);
        return w;
    }

    void compile(FrmNetS& w) {
        m_dialogs.expectMessage(contains(u"编汇到下框内，继续吗？"_s)).answer(ui::msg::Yes);
        w.CmdEdit->click();
    }

    void upload(FrmNetS& w, const QString& message) {
        m_dialogs.expectMessage(message);
        w.CmdUP->click();
    }

    // 汇总显示已提交数据 and 加入报名表, the second ending with the messages told, in order.
    void collectAndAdd(FrmNetS& w, const QStringList& told) {
        w.TxtXiaoMing->setText(school);
        m_dialogs.expectMessage(u"你的授权校名是： 示范中学 吗？"_s).answer(ui::msg::Yes);
        m_dialogs.expectMessage().optional(); // what has not been submitted yet
        w.Command4->click();
        for (const QString& message : told)
            m_dialogs.expectMessage(message);
        w.CmdAddBM->click();
        m_dialogs.verify();
    }

    // A unit's submission as the entry server keeps it.
    void submit(const QString& unit, const QString& text) {
        writeFile(meetFolder() + u'/' + unit + u".txt"_s, textcodec::toGbk(text));
    }

    // The entries numbered since they were taken in: their IDs are others, the entries the same.
    void numberEntries() {
        sql(u"update 运动员 set ID = '01' || rowid"_s);
        meet::MeetData::current().entries().requery();
    }

    // "ID|姓名|单位|项目码" of every entry in the meet's file.
    QStringList storedEntries() const {
        return SqliteFile(m_folder.mainDatabase())
            .rows(u"select ID, 姓名, 单位, 项目码 from 运动员 order by rowid"_s);
    }

    static QString addedMessage(int added) {
        return u"已将  "_s + QString::number(added) + u"名选手的报名资料加入到报名表中（ID以‘新’字开头）。"_s;
    }

    static QString uploaded() {
        return u"上传操作完成! 检验是否提交成功的方法是重新运行本程序 点击[开始报名表编写]后，看当前报名表内容是否显示正确。"_s;
    }

    testsupport::LoopbackFtpServer m_server{u"kestrune"_s, u"secret"_s, u"gbk"_s, true};
};

TEST_F(FrmNetSTest, TheOptionsAreCompiledUploadedIntoTheMeetsFolderAndReadBackFromTheWeb) {
    FrmNetS& w = open();
    compile(w);
    EXPECT_EQ(w.TxtXiaoMing->text(), school);
    const QString local = m_folder.file(school + u"chairDB.txt"_s);
    const QByteArray compiled = readFile(local);
    EXPECT_TRUE(
        textcodec::fromGbk(compiled).startsWith(u"[校名]\r\n示范中学\r\n\r\n[项目]\r\n100M,跳远\r\n"_s));
    EXPECT_TRUE(compiled.endsWith(textcodec::toGbk(u"[报名密码]\r\n一中,abc;\r\n"_s)));
    EXPECT_EQ(w.TxtLocal->text(), textcodec::fromGbk(compiled).replace(u"\r\n"_s, u"\n"_s));
    w.TabStrip1->setSelectedIndex(2);
    EXPECT_EQ(testsupport::keepLookedOverPicture(w, u"FrmNetS"_s, u"frmnets-local.png"_s), QStringList());

    upload(w, uploaded());
    EXPECT_EQ(readFile(meetFolder() + u"/"_s + school + u"chairDB.txt"_s), compiled);
    EXPECT_EQ(m_desktop.sleeps(), QList<int>{500});

    m_dialogs.expectMessage(contains(u"可验证选项数据是否正确完整"_s)).answer(ui::msg::Yes);
    w.CmdView->click();
    EXPECT_EQ(w.TxtNet->text(), w.TxtLocal->text());

    // Saved again after an edit: one CR LF longer, and the second upload replaces the first.
    w.TxtLocal->setText(w.TxtLocal->text() + u"[备注]\n"_s);
    m_dialogs.expectMessage(contains(u"已将报名表内容保存到："_s));
    w.CmdW->click();
    const QByteArray saved = readFile(local);
    EXPECT_EQ(saved, compiled + "[" + textcodec::toGbk(u"备注"_s) + "]\r\n\r\n");
    upload(w, uploaded());
    EXPECT_EQ(readFile(meetFolder() + u"/"_s + school + u"chairDB.txt"_s), saved);
}

TEST_F(FrmNetSTest, AMissingFolderAWrongAccountAMissingFileAndAStoppedServerEachHaveTheirMessage) {
    FrmNetS& w = open();
    // A school whose folder the server has not: nothing is stored anywhere.
    w.TxtXiaoMing->setText(u"无此校"_s);
    compile(w);
    upload(w, u"连接远程目录失败。"_s);
    EXPECT_TRUE(QDir(m_server.root()).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(QDir(m_server.root() + u"/httpdocs/Games"_s).entryList(QDir::Files).isEmpty());

    // No local file for the meet's school yet.
    w.TxtXiaoMing->setText(school);
    upload(w, u"上传障碍！请稍后再试。"_s);
    EXPECT_FALSE(QFile::exists(meetFolder() + u"/"_s + school + u"chairDB.txt"_s));

    compile(w);
    settings::NetEntry entry = settings::netEntry();
    entry.password = u"wrong"_s;
    settings::saveNetEntry(entry);
    upload(w, u"连网障碍！请梢后再试。"_s);
    entry.host = u"127.0.0.1:%1"_s.arg(testsupport::closedLoopbackPort());
    settings::saveNetEntry(entry);
    upload(w, u"连网障碍！请梢后再试。"_s);

    // Read back before anything was uploaded: the web service's error page.
    m_dialogs.expectMessage(contains(u"可验证选项数据是否正确完整"_s)).answer(ui::msg::Yes);
    m_dialogs.expectMessage(u"网络报名选项还未准备就绪！"_s);
    w.CmdView->click();
    // A school name that cannot name a folder goes nowhere.
    w.TxtXiaoMing->setText(u"../示范中学"_s);
    m_dialogs.expectMessage(contains(u"授权校名不能含有"_s));
    w.CmdUP->click();
}

TEST_F(FrmNetSTest, TheUnitsSubmissionsAreGatheredFromTheServerAndStoredInTheEntries) {
    // 一中 has submitted; 二中 has not (the web service answers with its error page).
    writeFile(meetFolder() + u"/一中.txt"_s,
              textcodec::toGbk(u"[一中]100M,张 三,男甲;\r\n跳远,李四,女甲;[一中]"_s));
    FrmNetS& w = open();
    w.TxtXiaoMing->setText(school);
    m_dialogs.expectMessage(u"你的授权校名是： 示范中学 吗？"_s).answer(ui::msg::Yes);
    m_dialogs.expectMessage(contains(u"\n二中：尚未提交报名\n"_s));
    w.Command4->click();
    EXPECT_EQ(w.Text1->text(), u"[一中]100M,张 三,男甲;\n跳远,李四,女甲;[一中]"_s);
    w.TabStrip1->setSelectedIndex(5);
    EXPECT_EQ(testsupport::keepLookedOverPicture(w, u"FrmNetS"_s, u"frmnets-collected.png"_s), QStringList());

    {
        testsupport::RecordingWorkbookHost host;
        w.COMMAND3->click();
        ASSERT_EQ(host.count(), 1);
        const QString dump = excel::dump(host.last());
        EXPECT_TRUE(dump.contains(u"sheet \"网络报名表\" visible active"_s)) << dump.toStdString();
        EXPECT_TRUE(dump.contains(
            u"  A2 text \"张三\" | v=center\n  B2 text \"男\" | v=center\n  C2 text \"一中\""_s))
            << dump.toStdString();
    }

    m_dialogs.expectMessage(u"已将  2名选手的报名资料加入到报名表中（ID以‘新’字开头）。"_s);
    w.CmdAddBM->click();
    ado::Recordset& rs = meet::MeetData::current().entries();
    QStringList rows;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        rows << rs.value(u"ID"_s).text() + u' ' + rs.value(u"姓名"_s).text() + u' ' +
                    rs.value(u"性别"_s).text();
    EXPECT_EQ(rows, (QStringList{u"新1 张三 男"_s, u"新2 李四 女"_s}));
    // Stored when they are taken in, without 确认并关闭.
    EXPECT_EQ(SqliteFile(m_folder.mainDatabase()).rows(u"select ID, 姓名 from 运动员 order by rowid"_s),
              (QStringList{u"新1|张三"_s, u"新2|李四"_s}));
    EXPECT_FALSE(meet::MeetData::current().hasPendingEntries());
}

// A class that submits late is collected with its school's others again: 加入报名表 adds only its entries,
// however the earlier ones have been numbered since, and says how many were there already.
TEST_F(FrmNetSTest, CollectingAgainAndAddingAddsOnlyTheEntriesNotInTheTableYet) {
    submit(u"一中"_s, u"[一中]100M,张 三,男甲;\r\n跳远,李四,女甲;[一中]"_s);
    FrmNetS& w = open();
    collectAndAdd(w, {addedMessage(2)});
    numberEntries();

    submit(u"一中"_s, u"[一中]100M,张 三,男甲;\r\n跳远,李四,女甲;\r\n100M,王五,男甲;[一中]"_s);
    collectAndAdd(w, {addedMessage(1) + u"另有 2 条报名项已在报名表中，没有重复加入。"_s});
    EXPECT_EQ(storedEntries(),
              (QStringList{u"011|张三|一中|100M"_s, u"012|李四|一中|跳远"_s, u"新1|王五|一中|100M"_s}));
}

// Two pupils named 王芳 in one class run the same event: both are entered, collecting again adds neither,
// and the message names the line standing twice, in case it was typed twice.
TEST_F(FrmNetSTest, TwoPupilsOfOneNameInOneClassAndEventAreTwoEntriesAndCollectingAgainAddsNeither) {
    submit(u"一中"_s, u"[一中]100M,王芳,女甲;\r\n100M,王芳,女甲;\r\n跳远,李四,女甲;[一中]"_s);
    FrmNetS& w = open();
    const QString twice =
        u"\n\n下列报名项在本次报名中出现不止一次，已按出现的次数计入报名表：\n"
        u"一中  王芳  女  女甲  100M（2 次）\n如为同名的不同运动员，请另取别名（可加A、B等字符）"
        u"以区分；如为误填，请删去多余的行。请报名单位同样改正其报名，以免再次加入时又多出。"_s;
    collectAndAdd(w, {addedMessage(3) + twice});
    const QStringList both{u"新1|王芳|一中|100M"_s, u"新2|王芳|一中|100M"_s, u"新3|李四|一中|跳远"_s};
    EXPECT_EQ(storedEntries(), both);

    collectAndAdd(w, {addedMessage(0) + u"另有 3 条报名项已在报名表中，没有重复加入。"_s + twice});
    EXPECT_EQ(storedEntries(), both);
}

// A class replaces a runner and submits again: the new runner is added, and the one its submission no
// longer holds is named and left in the table for the teacher to decide. A name that differs only by a
// full-width space at its end is the entry already there; a unit that has not submitted again, and a
// combined event's sub-entry, which no submission holds, are not named.
TEST_F(FrmNetSTest, AClassThatReplacesARunnerHasTheWithdrawnEntryNamedAndKept) {
    submit(u"一中"_s, u"[一中]100M,张三,男甲;\r\n100M,李四,男甲;[一中]"_s);
    FrmNetS& w = open();
    collectAndAdd(w, {addedMessage(2)});
    numberEntries();
    // 张三's sub-entry of a combined event made; 二中, which has not submitted, entered from its form.
    sql(u"insert into 运动员 (ID, 姓名, 性别, 单位, 组码, 项目码) values "
        u"('011', '张三', '男', '一中', '男甲', '五项%100M'), ('021', '赵六', '女', '二中', '女甲', '跳远')"_s);
    meet::MeetData::current().entries().requery();

    submit(u"一中"_s, u"[一中]100M,张三\u3000,男甲;\r\n100M,王五,男甲;[一中]"_s);
    collectAndAdd(w, {addedMessage(1) + u"另有 1 条报名项已在报名表中，没有重复加入。"_s,
                      u"下列 1 条报名项仍在报名表中，但其单位最新提交的报名中已没有（可能已更换或撤下）。"
                      u"报名表中没有删除，请与报名单位核对后自行处理：\n012  一中  李四  男  男甲  100M"_s});
    EXPECT_EQ(storedEntries(),
              (QStringList{u"011|张三|一中|100M"_s, u"012|李四|一中|100M"_s, u"011|张三|一中|五项%100M"_s,
                           u"021|赵六|二中|跳远"_s, u"新1|王五|一中|100M"_s}));
}

// A class mails its submission: five records carry no name (nothing, blanks, a zero-width and a
// full-width space, a Hangul filler, a braille blank: a chat's "blank" names), one names 王芳 with a
// zero-width space inside, one 赵六 with a variation selector after. 加入报名表 stores 李四, finds 王芳 and
// 赵六 in the table already, names the five records by class and place, and stores nothing for them.
TEST_F(FrmNetSTest, RecordsWithoutANameAreNamedAndNothingIsStoredForThem) {
    sql(u"insert into 运动员 (ID, 姓名, 性别, 单位, 组码, 项目码) values ('011', '王芳', '女', '一中', "
        u"'女甲', '100M'), "
        u"('012', '赵六', '女', '一中', '女甲', '跳远')"_s);
    meet::MeetData::current().entries().requery();
    const QString path = m_folder.file(u"一中.txt"_s);
    writeFile(path, "\xEF\xBB\xBF" + u"[一中]100M,,男甲;\r\n100M,   ,男甲;\r\n跳远,\u200b\u3000,男甲;\r\n"
                                     u"100M,王\u200b芳,女甲;\r\n跳远,\u3164,男甲;\r\n跳远,\u2800,男甲;\r\n"
                                     u"跳远,赵六\ufe0f,女甲;\r\n跳远,李四,男甲;[一中]"_s.toUtf8());
    FrmNetS& w = open();
    m_dialogs.expectOpenFile().answer(path);
    m_dialogs.expectMessage(contains(u"已完成添加"_s));
    w.CmdaDD->click();
    m_dialogs.expectMessage(addedMessage(1) + u"另有 2 条报名项已在报名表中，没有重复加入。"_s);
    m_dialogs.expectMessage(u"下列报名记录没有姓名（只有空格或不可见字符），已略过，请与报名单位核对：\n"
                            u"一中 第 1 条：100M,,男甲;\n一中 第 2 条：100M,   ,男甲;\n"
                            u"一中 第 3 条：跳远,\u200b\u3000,男甲;\n一中 第 5 条：跳远,\u3164,男甲;\n"
                            u"一中 第 6 条：跳远,\u2800,男甲;"_s);
    w.CmdAddBM->click();
    EXPECT_EQ(storedEntries(),
              (QStringList{u"011|王芳|一中|100M"_s, u"012|赵六|一中|跳远"_s, u"新1|李四|一中|跳远"_s}));
}

TEST_F(FrmNetSTest, ClosingEmptiesUpTxtOnlyWhenItExistsAndThePagesFollowTheTabs) {
    FrmNetS& w = open();
    w.TabStrip1->setSelectedIndex(4);
    EXPECT_TRUE(w.FrmNetBM[3]->isVisible());
    EXPECT_FALSE(w.FrmNetBM[0]->isVisible());
    EXPECT_EQ(testsupport::keepLookedOverPicture(w, u"FrmNetS"_s, u"frmnets-opening.png"_s), QStringList());
    w.Command1->click();
    EXPECT_FALSE(w.isVisible());
    EXPECT_FALSE(QFile::exists(m_folder.file(u"up.txt"_s)));
    writeFile(m_folder.file(u"up.txt"_s), "old");
    w.show();
    w.Command1->click();
    EXPECT_EQ(readFile(m_folder.file(u"up.txt"_s)), QByteArray());
}

} // namespace
