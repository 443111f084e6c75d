// One desk of the two-desk test (ShellWindowTest.cpp, TwoDesks): a process of its own that starts the
// program through its start-up on the program folder it inherits, makes one user's changes to the entries
// and leaves through the main window. The two desks take turns through marker files in that folder.
//   app_desk_child --gtest_filter=Desk.First    holds the meet; edits its last entry after the second desk
//   app_desk_child --gtest_filter=Desk.Second   deletes that entry and adds another, and is refused
// The lock tests start any number of desks, each named by KESTRUNE_DESK:
//   app_desk_child --gtest_filter=Desk.Stays    starts, writes in <name>.started whether it writes the meet
//                                               ("writes" or "views") and what it was told at the start, and
//                                               leaves once <name>.end appears
// The panel kill test (PanelKillTest.cpp) starts one desk at a time and kills it while it types:
//   app_desk_child --gtest_filter=Desk.Types    starts, says "ready", types the keys of TypedPanel.h into
//                                               the heat panel, saying "kept <n>" once the keeper has written
//                                               the panel after key n and the kept panel's file holds it,
//                                               then "done", and leaves once types.end appears, letting the
//                                               panel go

#include "TypedPanel.h"
#include "app/FrmChair.h"
#include "app/Program.h"
#include "db/TableAthletes.h"
#include "meet/MeetData.h"
#include "meet/MeetDatabases.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/shell/Files.h"
#include "platform/ui/Form.h"
#include "resultsdesk/KeptPanel.h"
#include "support/Deadlines.h"
#include "support/GuiTestMain.h"
#include "support/ScriptedDialogs.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

using namespace Qt::StringLiterals;

namespace {

namespace col = db::athletes::col;

QString marker(const QString& name) {
    return QDir(shell::programFolder()).filePath(name);
}

void mark(const QString& name) {
    QFile f(marker(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
}

bool waitFor(const QString& name) {
    QDeadlineTimer deadline(testsupport::HangMs);
    while (!QFileInfo::exists(marker(name)) && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return QFileInfo::exists(marker(name));
}

// Leaves through the main window's close box, which stores what is pending.
void leave() {
    ui::loadedForm<FrmChair>()->close();
    testsupport::settleEvents();
}

TEST(Desk, First) {
    testsupport::ScriptedDialogs dialogs;
    ASSERT_TRUE(program::Main());
    ado::Recordset& entries = meet::MeetData::current().entries();
    entries.moveLast();
    ASSERT_EQ(entries.value(col::name).text(), u"王五"_s);
    mark(u"first.ready"_s);

    ASSERT_TRUE(waitFor(u"second.done"_s));
    entries.setValue(col::name, u"王五（改）"_s);
    entries.update();
    leave();
    EXPECT_TRUE(program::programEndRequested());
}

TEST(Desk, Second) {
    testsupport::ScriptedDialogs dialogs;
    const QString meet = QDir::toNativeSeparators(QDir(shell::programFolder()).filePath(u"dbchair.db"_s));
    dialogs.expectMessage(u"比赛数据库文件 "_s + meet +
                          u" 正被另一个主席台程序使用。\n本次只能查看比赛，所做的修改都不能保存。"_s);
    ASSERT_TRUE(program::Main());
    dialogs.verify();

    ado::Recordset& entries = meet::MeetData::current().entries();
    entries.moveLast();
    entries.deleteCurrent();
    entries.addNew();
    entries.setValue(col::id, u"04"_s);
    entries.setValue(col::name, u"赵六"_s);
    entries.update();
    dialogs.expectMessage(testsupport::contains(u"比赛数据库正被另一个主席台程序使用"_s));
    leave();
    dialogs.verify();
    EXPECT_FALSE(program::programEndRequested()) << "the refused changes stay for the user to see";

    entries.cancelBatch();
    leave();
    EXPECT_TRUE(program::programEndRequested());
    mark(u"second.done"_s);
}

TEST(Desk, Stays) {
    const QString name = qEnvironmentVariable("KESTRUNE_DESK");
    ASSERT_FALSE(name.isEmpty());
    testsupport::ScriptedDialogs dialogs;
    dialogs.expectMessage().optional();
    ASSERT_TRUE(program::Main());
    const bool writes = ado::Connection(meetdb::MainConnection).writeProblem().isEmpty();
    const QByteArray report = (writes ? "writes\n" : "views\n") + dialogs.messages().join(u'\n').toUtf8();
    shell::writeWholeFile(marker(name + u".started"_s), report, shell::Durability::Whole);

    ASSERT_TRUE(waitFor(name + u".end"_s));
    leave();
    EXPECT_TRUE(program::programEndRequested());
}

// What the test that kills this desk reads, a line at a time, on the desk's output.
void say(const std::string& line) {
    std::fputs(("panel: " + line + "\n").c_str(), stdout);
    std::fflush(stdout);
}

// Whether the kept panel's file holds `panel`, or no file is there when the panel holds no result.
bool keptAs(const QString& file, const resultsdesk::HeatPanel& panel) {
    if (!typedpanel::holdsResult(panel)) return !QFileInfo::exists(file);
    const resultsdesk::KeptPanelReading kept = resultsdesk::readKeptPanel(file);
    return kept.panel && *kept.panel == panel;
}

TEST(Desk, Types) {
    testsupport::ScriptedDialogs dialogs;
    ASSERT_TRUE(program::Main());
    dialogs.verify();
    FrmChair& chair = *ui::loadedForm<FrmChair>();
    const QString file = program::keptPanelFile();
    ASSERT_FALSE(file.isEmpty()) << "the desk writes the meet";
    ASSERT_FALSE(QFileInfo::exists(file));
    testsupport::settleEvents();
    say("ready");

    const std::vector<typedpanel::Key> keys = typedpanel::keys();
    for (std::size_t n = 1; n <= keys.size(); ++n) {
        typedpanel::type(chair, keys[n - 1]);
        const resultsdesk::HeatPanel expected = typedpanel::after(n);
        ASSERT_EQ(typedpanel::shown(chair), expected);
        // The key's events run, the keeper hands the panel over and its writer writes it.
        QCoreApplication::processEvents();
        chair.settleKeptPanelForTests();
        ASSERT_TRUE(keptAs(file, expected)) << "key " << n;
        say("kept " + std::to_string(n));
    }
    say("done");

    // Typed whole: the panel stays as kept until the test lets the desk go.
    ASSERT_TRUE(waitFor(u"types.end"_s));
    dialogs.expectMessage(testsupport::contains(u"尚未添加到统计表"_s)).answer(ui::msg::Yes);
    leave();
    dialogs.verify();
    EXPECT_TRUE(program::programEndRequested());
    EXPECT_FALSE(QFileInfo::exists(file)) << "the user let the panel go";
}

} // namespace

KESTRUNE_GUI_TEST_MAIN()
