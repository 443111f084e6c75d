// One desk of the two-desk test (ShellWindowTest.cpp, TwoDesks): a process of its own that starts the
// program through its start-up on the program folder it inherits, makes one user's changes to the entries
// and leaves through the main window. The two desks take turns through marker files in that folder.
//   app_desk_child --gtest_filter=Desk.First    holds the meet; edits its last entry after the second desk
//   app_desk_child --gtest_filter=Desk.Second   deletes that entry and adds another, and is refused
// The lock tests start any number of desks, each named by KESTRUNE_DESK:
//   app_desk_child --gtest_filter=Desk.Stays    starts, writes in <name>.started whether it writes the meet
//                                               ("writes" or "views") and what it was told at the start, and
//                                               leaves once <name>.end appears

#include "app/FrmChair.h"
#include "app/Program.h"
#include "db/TableAthletes.h"
#include "meet/MeetData.h"
#include "meet/MeetDatabases.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/shell/Files.h"
#include "platform/ui/Form.h"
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
    shell::writeFileAtomically(marker(name + u".started"_s), report);

    ASSERT_TRUE(waitFor(name + u".end"_s));
    leave();
    EXPECT_TRUE(program::programEndRequested());
}

} // namespace

KESTRUNE_GUI_TEST_MAIN()
