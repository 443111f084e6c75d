// The network entry window against a web server that answers slowly, breaks off, sends too much or sends
// what is no submission: every unit's transfer ends within seconds, the fetch shows its progress with 取消,
// keeps what it fetched and names every unit that failed with its reason, and those not submitted yet.

#include "exchange/FrmNetS.h"
#include "meet/MeetData.h"
#include "meet/MeetLists.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/net/Net.h"
#include "platform/settings/Settings.h"
#include "platform/textcodec/TextCodec.h"
#include "platform/ui/MultiLineTextBox.h"
#include "platform/ui/TextBox.h"
#include "support/LoopbackServers.h"
#include "support/ProgramTest.h"
#include "support/SqliteFile.h"

#include <QPushButton>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using testsupport::contains;
using testsupport::LoopbackHttpServer;
using M = LoopbackHttpServer::Misbehaviour;

namespace {

const QString school = u"示范中学"_s;
const QString confirmSchool = u"你的授权校名是： 示范中学 吗？"_s;

// Fixture with six units and one loopback web server. A test scripts the files with answer(),
// opens the window, queues the expected dialogs and then clicks, because the dialogs come up while
// the click is still running.
class FrmNetSFetchTest : public testsupport::ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        ASSERT_TRUE(m_server.isListening());
        // Short enough for a test; the total limit only ends a test whose stall limit failed.
        m_limits = net::setTransferLimits({2, 1, 30, 64 * 1024});
        // The meet lists and the entries window read the units from the table.
        sql(u"insert into 单位 (单位名称) values ('一中'), ('二中'), ('三中'), ('四中'), ('五中'), ('六中')"_s);
        // The server's port is known only at run time, so the entry settings are written here,
        // before open() creates a window that will contact it.
        settings::NetEntry entry;
        entry.host = u"127.0.0.1"_s;
        entry.webPort = QString::number(m_server.port());
        settings::saveNetEntry(entry);
    }
    void TearDown() override {
        // setTransferLimits gave back the limits in force before SetUp; putting them back keeps
        // the one-second stall limit out of later tests in the same process.
        net::setTransferLimits(m_limits);
        ProgramTest::TearDown();
    }

    // The request path of a file of the meet's folder.
    static QByteArray path(const QString& file) {
        // The names are encoded as GBK bytes, not UTF-8: 一中.txt becomes %D2%BB%D6%D0.txt. The
        // slashes are added outside toPercentEncoding, which would turn them into %2F.
        return "/Games/" + textcodec::toGbk(school).toPercentEncoding() + '/' +
               textcodec::toGbk(file).toPercentEncoding();
    }
    // The answer to the request for a file of the meet's folder.
    void answer(const QString& file, const QString& body, M misbehaviour = M::None, int status = 200,
                const QByteArray& headers = {}) {
        // The body is written in Chinese and sent as GBK, like the file names. A file given no
        // answer here counts as not submitted.
        m_server.setAnswer(path(file), {status, textcodec::toGbk(body), "text/plain", misbehaviour, headers});
    }

    FrmNetS& open() {
        FrmNetS& w = ui::form<FrmNetS>();
        w.show();
        w.TxtXiaoMing->setText(school);
        return w;
    }

    LoopbackHttpServer m_server;
    net::TransferLimits m_limits;
};

// Two good units stand around four failures of different kinds, so a failure must neither end the
// loop nor leave part of its text in the box. 二中 and 三中 carry complete-looking bodies that still
// must not be taken.
TEST_F(FrmNetSFetchTest, EveryUnitThatFailedIsNamedWithItsReasonInOneMessageAndTheOthersAreKept) {
    answer(u"一中.txt"_s, u"[一中]100M,张三,男甲;[一中]"_s);
    answer(u"二中.txt"_s, u"[二中]100M,赵六,男甲;[二中]"_s, M::Stall);
    answer(u"三中.txt"_s, u"[三中]100M,李四,男甲;[三中]"_s, M::BreakOff);
    answer(u"四中.txt"_s, u"[四中]"_s, M::Flood);
    // 五中 has not submitted: the server finds no file.
    answer(u"六中.txt"_s, u"[六中]跳远,王五,女甲;[六中]"_s);

    FrmNetS& w = open();
    // The answer Yes lets the fetch start; the failures are then expected together in a single
    // message, in the order of the units.
    m_dialogs.expectMessage(confirmSchool).answer(ui::msg::Yes);
    m_dialogs.expectMessage(u"下列单位的报名数据未能取得，框内只有其他单位的数据：\n\n"
                            u"二中：服务器没有应答（1秒内没有收到数据）\n"
                            u"三中：传输中断，数据不完整\n"
                            u"四中：应答超过 64 KB，不是报名数据，已停止接收\n"
                            u"五中：尚未提交报名\n\n"
                            u"请稍后再点“汇总显示已提交数据”。"_s);
    w.Command4->click();
    EXPECT_EQ(w.Text1->text(), u"[一中]100M,张三,男甲;[一中][六中]跳远,王五,女甲;[六中]"_s);
    // Six units, six requests: a failed transfer is not tried again.
    EXPECT_EQ(m_server.requestedPaths().size(), 6);

    ASSERT_EQ(m_dialogs.progressRuns().size(), 1u);
    const testsupport::ProgressRun& run = m_dialogs.progressRuns().front();
    EXPECT_EQ(run.title, u"汇总显示已提交数据"_s);
    EXPECT_EQ(run.steps, 6);
    // The labels are indexed from 0 but count from 1 for the user, so label 0 reads 1/6 and label
    // 5 reads 6/6.
    EXPECT_EQ(run.labels.value(0), u"正在读取 一中 的报名数据（1/6）……"_s);
    EXPECT_EQ(run.labels.value(5), u"正在读取 六中 的报名数据（6/6）……"_s);
    EXPECT_TRUE(run.closed) << "closed before the message";
    EXPECT_TRUE(w.Command4->isEnabled());

    // What was fetched is taken in as usual.
    m_dialogs.expectMessage(u"已将  2名选手的报名资料加入到报名表中（ID以‘新’字开头）。"_s);
    w.CmdAddBM->click();
    ado::Recordset& rs = meet::MeetData::current().entries();
    QStringList names;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        names << rs.value(u"姓名"_s).text();
    EXPECT_EQ(names, (QStringList{u"张三"_s, u"王五"_s}));
}

TEST_F(FrmNetSFetchTest, AnswersThatAreNoSubmissionAreNamedWithTheirReasonBesideTheUnitsNotSubmittedYet) {
    answer(u"一中.txt"_s, u"[一中]100M,张三,男甲;[一中]"_s);
    // The error page contains the marker [二中], so looking for the marker alone would accept it;
    // the status 500 has to decide. 三中 below is the reverse: status 200, but no marker.
    answer(u"二中.txt"_s, u"<html><body>Internal Server Error [二中]</body></html>"_s, M::None, 500);
    answer(u"三中.txt"_s, u"<html><body>请先登录</body></html>"_s);
    // Read by the second length alone, the box would show only "[四中]".
    answer(u"四中.txt"_s, u"[四中]100M,李四,男甲;[四中]"_s, M::TwoLengths);
    // 五中 has not submitted.
    answer(u"六中.txt"_s, u"moved"_s, M::None, 302, "Location: " + path(u"六中.txt"_s) + "\r\n");

    FrmNetS& w = open();
    m_dialogs.expectMessage(confirmSchool).answer(ui::msg::Yes);
    m_dialogs.expectMessage(u"下列单位的报名数据未能取得，框内只有其他单位的数据：\n\n"
                            u"二中：服务器答复错误（HTTP 500）\n"
                            u"三中：答复不是报名数据\n"
                            u"四中：服务器答复格式错误\n"
                            u"五中：尚未提交报名\n"
                            u"六中：服务器转向次数过多（可能是循环转向）\n\n"
                            u"请稍后再点“汇总显示已提交数据”。"_s);
    w.Command4->click();
    // Checks that both dialogs have appeared before the box is compared and the next expectation
    // is queued.
    m_dialogs.verify();
    EXPECT_EQ(w.Text1->text(), u"[一中]100M,张三,男甲;[一中]"_s);

    m_dialogs.expectMessage(u"已将  1名选手的报名资料加入到报名表中（ID以‘新’字开头）。"_s);
    w.CmdAddBM->click();
    // Read from the database file rather than from the window's recordset, which shows that the
    // entry was really stored.
    EXPECT_EQ(SqliteFile(m_folder.mainDatabase()).rows(u"select ID, 姓名, 单位 from 运动员"_s),
              QStringList{u"新1|张三|一中"_s});
}

// A refused store must not lose the entries: they stay pending in MeetData while the file holds
// none, and a later storePendingEntries writes them without the submission being added again.
TEST_F(FrmNetSFetchTest, SubmissionsWhoseStoreIsRefusedStayPendingAndTheReasonIsGiven) {
    const QString viewOnly =
        u"比赛数据库正被另一个主席台程序使用，本次只能查看比赛，所做的修改都不能保存。"_s;
    ado::Connection::setViewOnly(m_folder.mainDatabase(), viewOnly);
    FrmNetS& w = open();
    w.Text1->setText(u"[一中]100M,张三,男甲;[一中]"_s);
    m_dialogs.expectMessage(contains(u"报名数据未能存入数据库：\n数据库错误："_s + viewOnly));
    w.CmdAddBM->click();
    m_dialogs.verify();
    // An empty reason lifts the view-only state, so the store further down can succeed.
    ado::Connection::setViewOnly(m_folder.mainDatabase(), QString());
    EXPECT_TRUE(meet::MeetData::current().hasPendingEntries());
    EXPECT_EQ(SqliteFile(m_folder.mainDatabase()).rows(u"select 姓名 from 运动员"_s), QStringList());
    meet::MeetData::current().storePendingEntries();
    EXPECT_EQ(SqliteFile(m_folder.mainDatabase()).rows(u"select 姓名 from 运动员"_s), QStringList{u"张三"_s});
}

TEST_F(FrmNetSFetchTest, CancellingKeepsWhatWasFetchedAndNamesTheUnitsLeftUnread) {
    answer(u"一中.txt"_s, u"[一中]100M,张三,男甲;[一中]"_s);
    answer(u"二中.txt"_s, u"[二中]100M,赵六,男甲;[二中]"_s);
    answer(u"三中.txt"_s, u"[三中]100M,李四,男甲;[三中]"_s, M::Stall);
    FrmNetS& w = open();
    // Steps count from 0, so 2 is 三中, after 一中 and 二中 were read. Its answer stalls, which keeps
    // the transfer open for the cancel to interrupt.
    m_dialogs.cancelProgressAt(2);
    m_dialogs.expectMessage(confirmSchool).answer(ui::msg::Yes);
    m_dialogs.expectMessage(u"下列单位的报名数据未能取得，框内只有其他单位的数据：\n\n"
                            u"三中：已取消\n四中：已取消\n五中：已取消\n六中：已取消\n\n"
                            u"请稍后再点“汇总显示已提交数据”。"_s);
    w.Command4->click();
    EXPECT_EQ(w.Text1->text(), u"[一中]100M,张三,男甲;[一中][二中]100M,赵六,男甲;[二中]"_s);
    // 三中 may have been requested before the cancel, so it is not checked; 四中 is the next in order
    // and would be the first request made after it.
    for (const QByteArray& path : m_server.requestedPaths())
        EXPECT_FALSE(path.endsWith(textcodec::toGbk(u"四中.txt"_s).toPercentEncoding()))
            << "nothing after 取消";
}

TEST_F(FrmNetSFetchTest, TheReadBackOfTheOptionsSaysWhyItGotNothing) {
    answer(school + u"chairDB.txt"_s, u"[项目]"_s, M::BreakOff);
    FrmNetS& w = open();
    // Old text is put in first so that the final check proves the failed read empties the box;
    // otherwise stale options could pass for what the server holds.
    w.TxtNet->setText(u"旧"_s);
    m_dialogs.expectMessage(testsupport::contains(u"可验证选项数据是否正确完整"_s)).answer(ui::msg::Yes);
    m_dialogs.expectMessage(u"未能读取网络数据：传输中断，数据不完整！"_s);
    w.CmdView->click();
    EXPECT_EQ(w.TxtNet->text(), QString());
}

} // namespace
