/*
 * Tests the program as a whole: its start, the ways out of it, the menus, the lists and recordsets
 * its windows share, and the lock that gives a meet one writer. Most tests run in process: rows go
 * into a temporary program folder, start() brings up the real windows, expected dialogs are queued
 * before the action that shows them, and settleEvents lets queued work finish before the outcome
 * is checked. What was stored is read back from the database. The lock tests and some signal tests
 * run separate processes and watch files to know how far each has come.
 */
#include "app/FrmChair.h"
#include "app/FrmHelp.h"
#include "app/Program.h"
#include "booklet/FrmCE.h"
#include "certificates/FrmJiangZhang.h"
#include "checkin/FrmJLB.h"
#include "db/TableHeats.h"
#include "entries/FrmApply.h"
#include "exchange/FrmNetS.h"
#include "honours/FrmGG.h"
#include "honours/FrmPJL.h"
#include "honours/FrmZF.h"
#include "meet/MeetData.h"
#include "meet/MeetDatabases.h"
#include "meet/MeetLists.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/settings/Settings.h"
#include "platform/shell/FileLock.h"
#include "platform/skin/Skin.h"
#include "platform/ui/Adodc.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Form.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/GridPicker.h"
#include "platform/ui/Label.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/TextBox.h"
#include "recordsheets/FrmTSaiBiao.h"
#include "rounds/FrmSaiXu.h"
#include "rounds/FrmSaici.h"
#include "scenario/WindowSteps.h"
#include "scoring/frmBaoming.h"
#include "setup/FrmHisJL.h"
#include "setup/FrmINname.h"
#include "setup/FrmJFset.h"
#include "setup/FrmUnit.h"
#include "setup/FrmXiang.h"
#include "setup/FrmZu.h"
#include "stats/FrmJX.h"
#include "stats/FrmQurry.h"
#include "stats/FrmRS.h"
#include "stats/FrmRsUnit.h"
#include "stats/FrmUZ.h"
#include "stats/FrmXiangZu.h"
#include "support/Deadlines.h"
#include "support/FilePermissions.h"
#include "support/GuiTestMain.h"
#include "support/MeetRows.h"
#include "support/ProgramTest.h"
#include "support/RecordingDesktop.h"
#include "support/Screenshots.h"
#include "support/ScriptedDialogs.h"
#include "support/SetUpTables.h"
#include "support/SqliteFile.h"
#include "support/TempProgramFolder.h"
#include "support/WindowLooks.h"

#include <QAbstractItemModel>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLockFile>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QSysInfo>
#include <QTableView>
#include <QThread>

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <ostream>
#include <typeinfo>

using namespace Qt::StringLiterals;

namespace {

const QString exitQuestion =
    u"退出主席台软件之前，建议先手工关闭其他已打开的窗口，防止某些数据没有保存！现在确认要退出吗？"_s;

using Row = std::vector<vb::Variant>;

// The fixture behind the in-process tests. A test seeds its tables first and calls start()
// afterwards, because the start reads the lists from the stored tables; a test that starts twice
// calls testsupport::forgetProgramState() in between.
class ShellTest : public testsupport::ProgramTest {
protected:
    // The rows carry the cases the list tests count on: 男子五项 is a combined event, one unit name is
    // only blanks, and another has blanks around it, so three stored units give the two listed
    // names 一中 and 二中.
    void seedMeet() {
        addRows(u"项目"_s, {{u"跳高"_s}, {u"100米"_s}, {u"男子五项"_s}});
        addRows(u"分组"_s, {{u"少年男子"_s}, {u"少年女子"_s}});
        addRows(u"单位"_s, {{u"一中"_s, u"01"_s}, {u"  "_s, u"02"_s}, {u" 二中 "_s, u"03"_s}});
    }

    // For starts that are expected to succeed, since the loaded main window is dereferenced. A
    // message the start will show must be queued before the call. Tests of a refused start call
    // program::Main() themselves.
    FrmChair& start() {
        EXPECT_TRUE(program::Main());
        return *ui::loadedForm<FrmChair>();
    }

    static QStringList items(const ui::ComboBox& box) {
        QStringList out;
        for (int i = 0; i < box.listCount(); ++i)
            out << box.list(i);
        return out;
    }

    // The default stands for a key that was not stored, which an empty default could not tell from
    // a stored empty text.
    static QString savedText(const QString& key) {
        return settings::getSetting(u"Sections"_s, key, u"<none>"_s);
    }
};

// ---- start-up ----

TEST_F(ShellTest, StartsOnAFreshProgramFolderWithEmptyLists) {
    FrmChair& chair = start();
    const meet::MeetLists& lists = meet::MeetData::current().lists();

    EXPECT_TRUE(chair.isVisible());
    EXPECT_EQ(chair.caption(), u"Velarix系统------- Kestrune"_s);
    EXPECT_EQ(meetdb::MainConnection, m_folder.mainDatabase());
    EXPECT_EQ(meetdb::ScoringConnection, m_folder.scoringDatabase());
    EXPECT_TRUE(skin::isActive());
    EXPECT_FALSE(lists.ScoringConfirmed) << "计分值表 is empty: no rules in force";
    EXPECT_EQ(lists.EventCount(), 0) << "the events window's load follows the empty table";
    EXPECT_EQ(lists.GroupCount(), 0);
    EXPECT_EQ(lists.UnitCount(), 0);
    // Place 0 of the event, group and unit lists is an empty text, so names start at 1 and a list
    // with no names still has one element. The count leaves place 0 out.
    EXPECT_EQ(lists.UnitList, QStringList{QString()});
    EXPECT_EQ(items(*chair.CmbZu), QStringList());
    EXPECT_EQ(items(*chair.CmbXiang), QStringList());
}

TEST_F(ShellTest, LoadsTheNineWindowsHiddenInTheirOrderAndTheListsFollowTheTables) {
    seedMeet();
    FrmChair& chair = start();

    QStringList order;
    // The windows are expected in the order they were loaded. The type names are in the
    // implementation's own spelling, so they are compared with names made the same way below, not
    // with written text.
    for (ui::Form* f : ui::loadedForms()) {
        const std::type_info& type = typeid(*f);
        order << QString::fromLatin1(type.name());
        if (f != &chair) {
            EXPECT_FALSE(f->isVisible()) << type.name();
        }
    }
    // The main window comes first, and the nine it loads follow. A window added to the start, or
    // moved within it, changes this list.
    const QStringList expected{
        QString::fromLatin1(typeid(FrmChair).name()),   QString::fromLatin1(typeid(FrmXiang).name()),
        QString::fromLatin1(typeid(FrmZu).name()),      QString::fromLatin1(typeid(FrmUnit).name()),
        QString::fromLatin1(typeid(FrmApply).name()),   QString::fromLatin1(typeid(frmBaoming).name()),
        QString::fromLatin1(typeid(FrmXiangZu).name()), QString::fromLatin1(typeid(FrmHisJL).name()),
        QString::fromLatin1(typeid(FrmZF).name()),      QString::fromLatin1(typeid(FrmNetS).name()),
    };
    EXPECT_EQ(order, expected);

    const meet::MeetLists& lists = meet::MeetData::current().lists();
    EXPECT_EQ(lists.EventCount(), 3);
    EXPECT_EQ(lists.EventList, (QStringList{u""_s, u"跳高"_s, u"100米"_s, u"男子五项"_s}));
    EXPECT_EQ(lists.GroupCount(), 2);
    EXPECT_EQ(lists.GroupList, (QStringList{u""_s, u"少年男子"_s, u"少年女子"_s}));
    EXPECT_EQ(lists.UnitCount(), 2) << "a blank unit name is neither listed nor counted";
    EXPECT_EQ(lists.UnitList, (QStringList{u""_s, u"一中"_s, u"二中"_s}));
    EXPECT_EQ(lists.CombinedEventCount(), 1) << "男子五项 is stored as the events window's confirm takes it";

    FrmApply& entries = *ui::loadedForm<FrmApply>();
    EXPECT_EQ(items(*entries.CmbSex), (QStringList{u"男"_s, u"女"_s}));
    EXPECT_EQ(items(*entries.CmbUnit), (QStringList{u"一中"_s, u"二中"_s}));
    EXPECT_EQ(items(*entries.CmbZu), (QStringList{u"少年男子"_s, u"少年女子"_s}));
    EXPECT_EQ(items(*entries.CmbXiang), (QStringList{u"跳高"_s, u"100米"_s, u"男子五项"_s}));
    for (ui::ComboBox* picker : {entries.CmbSex, entries.CmbUnit, entries.CmbZu, entries.CmbXiang})
        EXPECT_FALSE(picker->isVisible()) << "filling a picker never shows it over the grid";
}

TEST_F(ShellTest, MainWindowStartsWithItsResultsTableUnlockedAndTheMessagingDefaults) {
    FrmChair& chair = start();
    EXPECT_TRUE(chair.editAllow);
    EXPECT_TRUE(chair.DGdm->allowUpdate());
    EXPECT_TRUE(chair.mnuLockTable->isEnabled());
    EXPECT_FALSE(chair.mnuUnlock->isEnabled());
    EXPECT_FALSE(chair.mnuOut->isEnabled());
    EXPECT_TRUE(chair.optUnicode->value());
    EXPECT_EQ(chair.cmbComm->text(), u"COM1"_s);
    EXPECT_EQ(chair.cmbIpr->text(), u"9600"_s);
    EXPECT_EQ(chair.cmbCk->text(), u"无"_s);
    EXPECT_EQ(chair.txtTel->text(), u""_s);
    ASSERT_TRUE(chair.AdcM->recordset().isOpen());
    EXPECT_EQ(chair.AdcM->recordset().fieldCount(), 44);
    ASSERT_EQ(chair.DGdm->columnCount(), 44);
    // Columns 0 to 35 narrowed to 0.7, column 0 then widened by 1.1; the eight place columns keep theirs.
    const double standard = chair.DGdm->columns(40).width();
    // Column 40 is one of the eight place columns, 36 to 43, and so still has the standard width.
    // Column 0 is both narrowed and widened, 0.7 x 1.1 = 0.77. The tolerance is 15 twips, one
    // pixel at 96 dots per inch.
    EXPECT_NEAR(chair.DGdm->columns(35).width(), standard * 0.7, 15);
    EXPECT_NEAR(chair.DGdm->columns(0).width(), standard * 0.77, 15);
}

TEST_F(ShellTest, TheResultsGridFirstShowsOnlyRowsReadBeforeTheWindowIsDrawn) {
    std::vector<std::vector<vb::Variant>> heats;
    // Three times the rows read before the first paint, so the table is longer than the grid needs
    // to fill itself and rows remain to be read afterwards.
    for (int i = 1; i <= 3 * FrmChair::rowsReadBeforeFirstPaint; ++i)
        heats.push_back({QString::number(i), u"100米"_s});
    addRows(db::heat::table, heats);
    FrmChair& chair = start();

    const QTableView* view = chair.DGdm->view();
    // rowAt answers -1 when no row lies at the viewport's last pixel line. The assertion after it
    // rules that out, since -1 would pass the comparison with the limit without showing anything.
    const int lastShown = view->rowAt(view->viewport()->height() - 1);
    ASSERT_GE(lastShown, 0) << "the grid is filled to its bottom";
    EXPECT_LT(lastShown, FrmChair::rowsReadBeforeFirstPaint)
        << "a row the first paint draws beyond them would read the whole table before the paint";
    // The rows after them are all there once the window stands.
    ado::Recordset& rows = chair.AdcM->recordset();
    EXPECT_EQ(rows.recordCount(), 3 * FrmChair::rowsReadBeforeFirstPaint);
    rows.moveLast();
    EXPECT_EQ(rows.value(db::heat::col::heatNumber).text(),
              QString::number(3 * FrmChair::rowsReadBeforeFirstPaint));
}

// Groups and events are filtered differently. A group code that is null or blank is dropped, while
// among the events only null and the empty text are dropped, so a code of two blanks stays and the
// last code keeps its leading blank.
TEST_F(ShellTest, HeatPanelPickersTakeTheCodesInTableOrder) {
    addRows(u"分组"_s, {{u"少年男子"_s}, {u"   "_s}, {vb::Variant::null()}, {u"少年女子"_s}});
    addRows(u"项目"_s, {{u"跳高"_s}, {u"  "_s}, {vb::Variant::null()}, {u""_s}, {u" 100米"_s}});
    FrmChair& chair = start();

    EXPECT_EQ(items(*chair.CmbZu), (QStringList{u"少年男子"_s, u"少年女子"_s}))
        << "a blank group code is left out";
    EXPECT_EQ(items(*chair.CmbXiang), (QStringList{u"跳高"_s, u"  "_s, u" 100米"_s}))
        << "an event code of blanks is kept; codes go in as stored";
    EXPECT_TRUE(chair.CmbZu->filledFlag());
    EXPECT_TRUE(ui::loadedForm<FrmZu>()->Adodc1->recordset().eof());
    EXPECT_TRUE(ui::loadedForm<FrmXiang>()->Adodc1->recordset().eof());
}

// The start must refuse before it creates anything: opening a missing SQLite file for writing
// could otherwise make an empty database, and settings would be stored for a meet that is not
// there.
TEST_F(ShellTest, AMissingMeetDatabaseIsNamedAndNothingIsWritten) {
    QFile::remove(m_folder.mainDatabase());
    m_dialogs.expectMessage(testsupport::contains(m_folder.mainDatabase()));
    EXPECT_FALSE(program::Main());
    EXPECT_FALSE(ui::isLoaded<FrmChair>());
    EXPECT_FALSE(QFileInfo::exists(settings::storeFile())) << "no settings written";
    EXPECT_FALSE(QFileInfo::exists(m_folder.mainDatabase())) << "no database made";
}

TEST_F(ShellTest, AnUnreadableMeetDatabaseIsNamedAndNothingIsWritten) {
    {
        // The inner block closes the file, so the 4096 bytes are on disk before the start opens
        // it.
        QFile f(m_folder.mainDatabase());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QByteArray(4096, 'x'));
    }
    m_dialogs.expectMessage(testsupport::contains(u"无法读取比赛数据库文件 "_s + m_folder.mainDatabase()));
    EXPECT_FALSE(program::Main());
    EXPECT_FALSE(ui::isLoaded<FrmChair>());
    EXPECT_FALSE(QFileInfo::exists(settings::storeFile()));
}

// A meet on a read-only medium or copied without write permission.
struct ReadOnlyMeet {
    const char* name;
    bool folder; // the folder rather than the file is read-only
    QString reason;
};

// GoogleTest finds this by name and uses it to show the parameter in a failure, in place of a dump
// of its bytes.
void PrintTo(const ReadOnlyMeet& m, std::ostream* os) {
    *os << m.name;
}

class ShellReadOnlyTest : public ShellTest, public testing::WithParamInterface<ReadOnlyMeet> {};

TEST_P(ShellReadOnlyTest, TheStartSaysTheMeetCanOnlyBeViewedAndWhyThenShowsIt) {
    seedMeet();
    const QString path = GetParam().folder ? m_folder.path() : m_folder.mainDatabase();
    // Write permission goes only after the meet is seeded, because seeding writes to the same
    // file.
    testsupport::WithoutWrite readOnly(path);
    testsupport::FilePermissionsObeyed obeyed;
    // A user with root's rights writes in spite of the permission bits, so the start would have
    // nothing to report.
    if (!obeyed.inForce()) GTEST_SKIP() << "file permissions cannot be made to hold for this test's user";

    m_dialogs.expectMessage(u"无法写入比赛数据库文件 "_s + m_folder.mainDatabase() + u"：\n"_s +
                            GetParam().reason + u"\n本次只能查看比赛，所做的修改都不能保存。"_s);
    FrmChair& chair = start();
    m_dialogs.verify();
    EXPECT_TRUE(chair.isVisible());
    EXPECT_EQ(meet::MeetData::current().lists().EventCount(), 3) << "the meet is shown";
}

INSTANTIATE_TEST_SUITE_P(
    Meets, ShellReadOnlyTest,
    testing::Values(ReadOnlyMeet{"ReadOnlyFile", false, u"文件是只读的，不允许写入。"_s},
                    ReadOnlyMeet{"ReadOnlyFolder", true, u"文件所在的文件夹不允许写入。"_s}),
    [](const testing::TestParamInfo<ReadOnlyMeet>& p) { return std::string(p.param.name); });

// ---- shutdown ----

TEST_F(ShellTest, ClosingTheMainWindowUnloadsEveryWindowAndKeepsNoCountersInTheSettings) {
    seedMeet();
    FrmChair& chair = start();
    chair.close();
    // Closing may finish in later events, so the state is checked only after they have run.
    testsupport::settleEvents();

    EXPECT_FALSE(ui::isLoaded<FrmChair>());
    EXPECT_TRUE(ui::loadedForms().isEmpty()) << "every window unloads with the main window";
    EXPECT_TRUE(program::programEndRequested());
    EXPECT_FALSE(skin::isActive());
    EXPECT_EQ(savedText(u"Xiangs"_s), u"<none>"_s) << "nothing reads the event and group counts back";
    EXPECT_EQ(savedText(u"Zus"_s), u"<none>"_s);
}

TEST_F(ShellTest, ExitAnsweredNoChangesNothing) {
    FrmChair& chair = start();
    // The expectation is queued before the trigger so that an answer is ready when the question
    // comes. The chain also states the buttons and the caption the question must have.
    m_dialogs.expectMessage(exitQuestion)
        .buttons(ui::MsgButtons::YesNo)
        .caption(u"Kestrune"_s)
        .answer(ui::msg::No);
    chair.mnuExit->trigger();
    testsupport::settleEvents();
    EXPECT_TRUE(ui::isLoaded<FrmChair>());
    EXPECT_TRUE(chair.isVisible());
    EXPECT_FALSE(program::programEndRequested());
    EXPECT_TRUE(skin::isActive());
}

TEST_F(ShellTest, ExitAnsweredYesEndsTheProgram) {
    seedMeet();
    FrmChair& chair = start();
    m_dialogs.expectMessage(exitQuestion).answer(ui::msg::Yes);
    chair.mnuExit->trigger();
    testsupport::settleEvents();
    EXPECT_TRUE(ui::loadedForms().isEmpty());
    EXPECT_TRUE(program::programEndRequested());
    EXPECT_FALSE(skin::isActive());
}

// Adds one entry to the entries recordset; it stays pending until the batch is committed.
void addPendingEntry(FrmApply& entries, const QString& name) {
    ado::Recordset& rs = entries.Adodc1->recordset();
    rs.addNew();
    rs.setValue(u"ID"_s, u"新1"_s);
    rs.setValue(u"姓名"_s, name);
    rs.setValue(u"单位"_s, u"一中"_s);
    rs.update();
    // If update() wrote straight to the database, the shutdown tests would pass without the
    // shutdown storing anything; this line rules that out. A failure here leaves only this helper
    // and not the test that called it.
    ASSERT_TRUE(rs.hasPendingChanges());
}

const QString heldElsewhere = u"比赛数据库正被另一个主席台程序使用"_s;

TEST_F(ShellTest, AMeetAnotherProgramHoldsOpensForViewingAndTheRefusedChangesStayWithTheUser) {
    seedMeet();
    // The lock is held by an object of this same test process and stands in for the other program.
    // It must be taken before the start, which decides then whether the meet can be written.
    shell::FileLock other(m_folder.mainDatabase());
    ASSERT_EQ(other.take(), shell::FileLock::State::Held);
    m_dialogs.expectMessage(u"比赛数据库文件 "_s + m_folder.mainDatabase() +
                            u" 正被另一个主席台程序使用。\n本次只能查看比赛，所做的修改都不能保存。"_s);
    FrmChair& chair = start();
    m_dialogs.verify();
    EXPECT_TRUE(chair.isVisible());
    EXPECT_EQ(meet::MeetData::current().lists().EventCount(), 3) << "the meet is shown";

    FrmApply& entries = *ui::loadedForm<FrmApply>();
    addPendingEntry(entries, u"张三"_s);
    ado::Recordset& heats = chair.AdcM->recordset();
    // Two kinds of unstored work are open at once: an entry already in the batch, and a heat row
    // still being typed because update() is not called. One message is expected for both.
    heats.addNew();
    heats.setValue(db::heat::col::heatNumber, u"7"_s);
    m_dialogs.expectMessage(testsupport::contains(heldElsewhere));
    chair.close();
    testsupport::settleEvents();
    m_dialogs.verify();
    EXPECT_FALSE(program::programEndRequested());
    EXPECT_TRUE(entries.Adodc1->recordset().hasPendingChanges()) << "nothing typed is lost";
    // The file is read directly, because the recordsets would show the pending rows as if they
    // were stored.
    const SqliteFile meet(m_folder.mainDatabase());
    EXPECT_EQ(meet.rows(u"select 姓名 from 运动员"_s), QStringList());
    EXPECT_EQ(meet.rows(u"select 小组序号 from 比赛进程"_s), QStringList());

    // The user drops the changes; once the other program has ended, the next start writes the meet.
    heats.cancelUpdate();
    // The row in edit is dropped with cancelUpdate and the batch with cancelBatch; either one left
    // over would be work for the next close to store, and would be refused again.
    entries.Adodc1->recordset().cancelBatch();
    chair.close();
    testsupport::settleEvents();
    ASSERT_TRUE(program::programEndRequested());
    // The lock goes first, then the state the first run left in this process; a start made while
    // the lock is held would again only view the meet.
    other.release();
    testsupport::forgetProgramState();
    FrmChair& again = start();
    addPendingEntry(*ui::loadedForm<FrmApply>(), u"李四"_s);
    again.close();
    testsupport::settleEvents();
    EXPECT_EQ(column(u"运动员"_s, u"姓名"_s), QStringList{u"李四"_s});
}

// The two roads out of the program.
enum class Road { CloseBox, ExitItem };

void PrintTo(Road road, std::ostream* os) {
    *os << (road == Road::CloseBox ? "the close box" : "退出(&X)");
}

// Runs each test once by the close box and once by the exit item, which must treat pending work
// alike. The exit item differs in asking its question first.
class ShellRoadTest : public ShellTest, public testing::WithParamInterface<Road> {
protected:
    // refusal: a text of the message that says why the program stays open.
    void leave(FrmChair& chair, const QString& refusal = {}) {
        // Expectations are queued in the order the dialogs appear: the exit question first, then
        // the refusal. The close box asks no question, so queueing one there would leave it
        // unanswered.
        if (GetParam() == Road::ExitItem) m_dialogs.expectMessage(exitQuestion).answer(ui::msg::Yes);
        if (!refusal.isEmpty()) m_dialogs.expectMessage(testsupport::contains(refusal));
        if (GetParam() == Road::ExitItem)
            chair.mnuExit->trigger();
        else
            chair.close();
        testsupport::settleEvents();
    }
};

TEST_P(ShellRoadTest, PendingEntryEditsOfAHiddenEntriesWindowAreStored) {
    seedMeet();
    FrmChair& chair = start();
    addPendingEntry(*ui::loadedForm<FrmApply>(), u"张三"_s);
    leave(chair);
    EXPECT_TRUE(program::programEndRequested());
    EXPECT_EQ(column(u"运动员"_s, u"姓名"_s), QStringList{u"张三"_s});
}

TEST_P(ShellRoadTest, AnOpenPickerIsClosedKeepingItsValueAndTheEntriesAreStored) {
    seedMeet();
    FrmChair& chair = start();
    chair.mnuApply->trigger();
    FrmApply& entries = *ui::loadedForm<FrmApply>();
    ASSERT_TRUE(entries.isVisible());
    addPendingEntry(entries, u"李四"_s);

    // The user has the unit picker open over the new row's unit cell with another unit in it.
    testsupport::settleEvents();
    // Column 3 is the unit, after ID, name and sex, and the picker belongs to that cell.
    entries.DataGrid1->setCol(3);
    auto* picker = entries.CmbUnit->findChild<ui::GridPicker*>();
    ASSERT_NE(picker, nullptr);
    picker->open();
    ASSERT_TRUE(picker->isOpen());
    // The new text is in the picker but not yet in the row, which still holds 一中. Leaving has to
    // carry it into the row before the batch is stored, or 一中 would be stored.
    entries.CmbUnit->setText(u"二中"_s);

    leave(chair);
    EXPECT_TRUE(program::programEndRequested());
    EXPECT_EQ(column(u"运动员"_s, u"姓名"_s), QStringList{u"李四"_s});
    EXPECT_EQ(column(u"运动员"_s, u"单位"_s), QStringList{u"二中"_s}) << "the picker's value is kept";
}

TEST_P(ShellRoadTest, ATypedRowOfTheResultsTableIsStored) {
    seedMeet();
    addRows(db::heat::table, {{u"1"_s, u"100米"_s, u"少年男子"_s, u"决赛"_s}});
    FrmChair& chair = start();
    ado::Recordset& heats = chair.AdcM->recordset();
    heats.moveFirst();
    // No update() follows, so the row is still in edit when the program is left; the exit has to
    // finish the edit before the value can reach the table.
    heats.setValue(u"成绩1"_s, u"12.3"_s);
    leave(chair);
    EXPECT_TRUE(program::programEndRequested());
    EXPECT_EQ(column(db::heat::table, u"成绩1"_s), QStringList{u"12.3"_s});
}

TEST_P(ShellRoadTest, AResultsRowTheTableRefusesIsReportedAndKeepsTheProgramOpen) {
    seedMeet();
    addRows(db::heat::table, {{u"1"_s, u"100米"_s}, {u"2"_s, u"跳高"_s}});
    FrmChair& chair = start();
    ado::Recordset& heats = chair.AdcM->recordset();
    heats.moveFirst();
    // Heat number 2 already belongs to the second row, so storing this edit breaks the table's
    // rule that the number is unique.
    heats.setValue(db::heat::col::heatNumber, u"2"_s);
    leave(chair, u"小组序号不能为空也不能重复！"_s);
    m_dialogs.verify();
    EXPECT_FALSE(program::programEndRequested());
    EXPECT_TRUE(ui::isLoaded<FrmChair>());
    EXPECT_EQ(heats.editMode(), ado::EditMode::InProgress) << "the typed row is kept for repair";

    // The user drops the edit; the program then closes.
    heats.cancelUpdate();
}

INSTANTIATE_TEST_SUITE_P(BothRoadsOut, ShellRoadTest, testing::Values(Road::CloseBox, Road::ExitItem),
                         [](const testing::TestParamInfo<Road>& road) {
                             return road.param == Road::CloseBox ? "CloseBox" : "ExitItem";
                         });

TEST_F(ShellTest, AnErrorThatEscapedEverythingIsReportedAndThePendingEntriesAreStored) {
    seedMeet();
    start();
    addPendingEntry(*ui::loadedForm<FrmApply>(), u"张三"_s);
    m_dialogs.expectMessage(testsupport::contains(u"磁盘已满"_s));
    // The failure path asks no exit question: the one dialog is the report, and the pending batch
    // is stored on the way out.
    program::endAfterFailure(u"磁盘已满"_s);
    testsupport::settleEvents();
    EXPECT_TRUE(program::programEndRequested());
    EXPECT_EQ(column(u"运动员"_s, u"姓名"_s), QStringList{u"张三"_s});
}

// The entries reached after their window was closed (an import, the results window) keep their edits
// pending in the meet's entries; the exit stores them as it stores the entries window's.
TEST_F(ShellTest, TheExitStoresEntriesEditedWhileTheEntriesWindowWasClosed) {
    seedMeet();
    FrmChair& chair = start();
    ui::loadedForm<FrmApply>()->unload();
    testsupport::settleEvents();
    // With its window gone, the entries recordset is reached through MeetData, which opens it
    // without loading the window again.
    ado::Recordset& rs = meet::MeetData::current().entries();
    rs.addNew();
    rs.setValue(u"ID"_s, u"新1"_s);
    rs.setValue(u"姓名"_s, u"张三"_s);
    rs.update();
    ASSERT_TRUE(rs.hasPendingChanges());
    m_dialogs.expectMessage(exitQuestion).answer(ui::msg::Yes);
    chair.mnuExit->trigger();
    testsupport::settleEvents();
    EXPECT_TRUE(program::programEndRequested());
    EXPECT_EQ(column(u"运动员"_s, u"姓名"_s), QStringList{u"张三"_s});
}

// Ends from outside the windows: a shutdown's SIGTERM, a lost terminal's SIGHUP, a Ctrl+C.
std::string signalName(const testing::TestParamInfo<int>& p) {
    return p.param == SIGTERM ? "SIGTERM" : p.param == SIGHUP ? "SIGHUP" : "SIGINT";
}

class ShellEndSignalTest : public ShellTest, public testing::WithParamInterface<int> {};

TEST_P(ShellEndSignalTest, PendingEntriesAreStoredAndTheProgramEnds) {
    seedMeet();
    start();
    FrmApply& entries = *ui::loadedForm<FrmApply>();
    QStringList names;
    // Fifty pending rows make the check cover the whole batch in its order: losing the tail of the
    // batch would show in the comparison of the names.
    for (int i = 1; i <= 50; ++i) {
        names << u"运动员"_s + QString::number(i);
        addPendingEntry(entries, names.back());
    }
    // raise() returns once the handler has run, and whatever the shutdown leaves to the event loop
    // gets its turn in the loop below, until the end is requested or the deadline passes. Without
    // a handler the signal would end the test process.
    std::raise(GetParam());
    QDeadlineTimer deadline(testsupport::HangMs);
    while (!program::programEndRequested() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    testsupport::settleEvents();
    EXPECT_TRUE(program::programEndRequested());
    EXPECT_TRUE(ui::loadedForms().isEmpty());
    EXPECT_EQ(column(u"运动员"_s, u"姓名"_s), names);
}

INSTANTIATE_TEST_SUITE_P(EverySignal, ShellEndSignalTest, testing::Values(SIGTERM, SIGHUP, SIGINT),
                         signalName);

// The program itself, started offscreen in a fresh program folder and ended by a signal.
class RunningProgramTest : public testing::TestWithParam<int> {};

// Whether the process catches SIGTERM, SIGHUP and SIGINT yet (its start has come that far).
bool catchesEndSignals(qint64 pid) {
    // Linux lists the signals a process has handlers for in the SigCgt line of this file, as a
    // hexadecimal mask. Reading it lets a test see from outside how far the start has come. A file
    // that cannot be opened counts as not yet.
    QFile status(u"/proc/"_s + QString::number(pid) + u"/status"_s);
    if (!status.open(QIODevice::ReadOnly)) return false;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (!line.startsWith("SigCgt:")) continue;
        const quint64 caught = line.mid(7).trimmed().toULongLong(nullptr, 16);
        // Signal n is bit n-1. On Linux SIGHUP is 1, SIGINT 2 and SIGTERM 15, which makes 1 + 2 +
        // 0x4000 = 0x4003. The three bits are needed together, so a start that has installed only
        // some of its handlers does not pass.
        const quint64 wanted = (1ULL << (SIGTERM - 1)) | (1ULL << (SIGHUP - 1)) | (1ULL << (SIGINT - 1));
        return (caught & wanted) == wanted;
    }
    return false;
}

TEST_P(RunningProgramTest, EndsThroughItsShutdownOnTheSignal) {
    testsupport::TempProgramFolder folder;
    folder.addRows(u"项目"_s, {{u"跳高"_s}, {u"100米"_s}});
    QProcess program;
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    program.start(QString::fromUtf8(KESTRUNE_TEST_BUILD_DIR) + u"/bin/kestrune"_s, {});
    ASSERT_TRUE(program.waitForStarted(testsupport::HangMs));
    QDeadlineTimer deadline(testsupport::HangMs);
    // Polls until the handlers are in place, and gives up early if the program ends by itself, so
    // a failed start does not cost the full wait.
    while (!catchesEndSignals(program.processId()) && !deadline.hasExpired() &&
           program.state() == QProcess::Running)
        QThread::msleep(20);
    // A signal sent before the handlers exist would take its default action and kill the program,
    // which the exit status would then report as a crash.
    ASSERT_TRUE(catchesEndSignals(program.processId()));

    ::kill(static_cast<pid_t>(program.processId()), GetParam());
    ASSERT_TRUE(program.waitForFinished(testsupport::HangMs));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0) << "the signal ends the program through its own shutdown";
}

INSTANTIATE_TEST_SUITE_P(EverySignal, RunningProgramTest, testing::Values(SIGTERM, SIGHUP, SIGINT),
                         signalName);

QString programFile() {
    return QString::fromUtf8(KESTRUNE_TEST_BUILD_DIR) + u"/bin/kestrune"_s;
}

// Whether the program came through its start: nothing stopped it at a message box on the way.
bool cameThroughItsStart(QProcess& program) {
    // The signal handlers serve as the sign that the start is through: a start held at a message
    // box has not installed them, so the wait runs out and the answer is false.
    QDeadlineTimer deadline(testsupport::HangMs);
    while (!catchesEndSignals(program.processId()) && !deadline.hasExpired() &&
           program.state() == QProcess::Running)
        QThread::msleep(20);
    return catchesEndSignals(program.processId());
}

TEST(RunningPrograms, AMeetLockLeftByAKilledProgramIsTakenOverByTheNextStart) {
    testsupport::TempProgramFolder folder;
    folder.addRows(u"项目"_s, {{u"跳高"_s}});
    const QString lock = folder.mainDatabase() + u".lock"_s;
    QProcess killed;
    killed.setProcessChannelMode(QProcess::ForwardedChannels);
    killed.start(programFile(), {});
    ASSERT_TRUE(killed.waitForStarted(testsupport::HangMs));
    ASSERT_TRUE(cameThroughItsStart(killed));
    ::kill(static_cast<pid_t>(killed.processId()), SIGKILL);
    // SIGKILL cannot be caught, so none of the program's shutdown runs and the lock file stays.
    ASSERT_TRUE(killed.waitForFinished(testsupport::HangMs));
    ASSERT_TRUE(QFileInfo::exists(lock)) << "a killed program frees nothing";

    QProcess next;
    next.setProcessChannelMode(QProcess::ForwardedChannels);
    next.start(programFile(), {});
    ASSERT_TRUE(next.waitForStarted(testsupport::HangMs));
    EXPECT_TRUE(cameThroughItsStart(next)) << "no word that another program holds the meet";
    qint64 holder = 0;
    QString host, program;
    // Only reads the file: this QLockFile is never locked, so it neither takes the lock from the
    // program nor removes the file when it goes.
    EXPECT_TRUE(QLockFile(lock).getLockInfo(&holder, &host, &program));
    EXPECT_EQ(holder, next.processId());

    ::kill(static_cast<pid_t>(next.processId()), SIGTERM);
    ASSERT_TRUE(next.waitForFinished(testsupport::HangMs));
    EXPECT_EQ(next.exitCode(), 0);
    EXPECT_FALSE(QFileInfo::exists(lock)) << "a program that ends frees the meet";
}

// Two programs on one meet: the second deletes the first's last entry and adds another, which SQLite would
// store under the freed row number; the first then stores its edit of that entry. See DeskChild.cpp.
TEST(RunningPrograms, TwoProgramsOnOneMeetLetOnlyTheFirstWriteAndItsEditLandsOnItsOwnEntry) {
    testsupport::TempProgramFolder folder;
    folder.addRows(u"项目"_s, {{u"跳高"_s}});
    folder.addRows(u"运动员"_s, {{u"01"_s, u"张三"_s}, {u"02"_s, u"李四"_s}, {u"03"_s, u"王五"_s}});
    const QString desk = QString::fromUtf8(KESTRUNE_TEST_BUILD_DIR) + u"/tests/app_desk_child"_s;
    QProcess first, second;
    first.setProcessChannelMode(QProcess::ForwardedChannels);
    second.setProcessChannelMode(QProcess::ForwardedChannels);

    // The first desk must hold the meet before the second starts, or the second could become the
    // writer and the roles would be swapped. Its first.ready file says that its start is over.
    first.start(desk, {u"--gtest_filter=Desk.First"_s});
    QDeadlineTimer deadline(testsupport::HangMs);
    while (!QFileInfo::exists(folder.file(u"first.ready"_s)) && first.state() != QProcess::NotRunning &&
           !deadline.hasExpired())
        QThread::msleep(20);
    ASSERT_TRUE(QFileInfo::exists(folder.file(u"first.ready"_s))) << "the first desk came up";

    second.start(desk, {u"--gtest_filter=Desk.Second"_s});
    ASSERT_TRUE(second.waitForFinished(testsupport::HangMs));
    // An expectation, not an assertion, so that after a failure the first desk is still released
    // and its result still seen.
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0) << "the second desk was told, and refused";
    // Whatever became of the second desk, the first now stores its edit.
    QFile done(folder.file(u"second.done"_s));
    if (!done.exists()) {
        ASSERT_TRUE(done.open(QIODevice::WriteOnly));
    }
    ASSERT_TRUE(first.waitForFinished(testsupport::HangMs));
    EXPECT_EQ(first.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(first.exitCode(), 0);

    const SqliteFile meet(folder.mainDatabase());
    // Had the second desk's delete been stored, its new entry 04 could sit in the row of 03 and
    // take the first desk's edit. The three rows with their own IDs, the last one renamed, show
    // that neither happened.
    EXPECT_EQ(meet.rows(u"select ID, 姓名 from 运动员 order by rowid"_s),
              (QStringList{u"01|张三"_s, u"02|李四"_s, u"03|王五（改）"_s}));
    EXPECT_FALSE(QFileInfo::exists(folder.mainDatabase() + u".lock"_s));
}

// ---- one writer per meet, whatever becomes of its lock file ----

// One desk of the lock tests (Desk.Stays in DeskChild.cpp): the program in a process of its own on a program
// folder, running until it is ended.
class Desk {
public:
    // Starts the desk and does not return until its report is there, the process has ended or the
    // deadline has passed. Names must differ among the desks of one folder, because the marker
    // files stay behind: a second desk named alike would find the earlier .started and .end at
    // once.
    Desk(const QString& folder, const QString& name) : m_folder(folder), m_name(name) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(u"KESTRUNE_PROGRAM_DIR"_s, folder);
        environment.insert(u"KESTRUNE_DESK"_s, name);
        m_process.setProcessEnvironment(environment);
        m_process.setProcessChannelMode(QProcess::ForwardedChannels);
        m_process.start(QString::fromUtf8(KESTRUNE_TEST_BUILD_DIR) + u"/tests/app_desk_child"_s,
                        {u"--gtest_filter=Desk.Stays"_s});
        // Kept here because QProcess gives 0 as the process number once the process has ended.
        m_pid = m_process.processId();
        // The desk writes its report whole, through a rename: once it is there it is complete.
        const QString started = marker(u".started"_s);
        QDeadlineTimer deadline(testsupport::HangMs);
        while (!QFileInfo::exists(started) && m_process.state() != QProcess::NotRunning &&
               !deadline.hasExpired())
            QThread::msleep(20);
        QFile report(started);
        // Without a report cameUp() stays false, and so does writes(); tests that expect a desk
        // only to view check cameUp() first, so that a dead desk does not pass for a viewing one.
        if (!report.open(QIODevice::ReadOnly)) return;
        const QString text = QString::fromUtf8(report.readAll());
        m_cameUp = true;
        // The first line is the verdict and the rest is the message: writes followed by nothing
        // gives an empty said(), while a message of several lines keeps its own line breaks.
        m_writes = text.section(u'\n', 0, 0) == u"writes"_s;
        m_said = text.section(u'\n', 1);
    }
    // An assertion that returns from a test early still ends the desk here.
    ~Desk() { end(); }
    Desk(const Desk&) = delete;
    Desk& operator=(const Desk&) = delete;

    bool cameUp() const { return m_cameUp; }
    // Whether the desk writes the meet, and the message it was shown at the start ("" for none).
    bool writes() const { return m_writes; }
    const QString& said() const { return m_said; }
    qint64 pid() const { return m_pid; }

    // Leaves through the main window; answers whether the desk ended soundly.
    bool end() {
        // Can be called again: once the process is gone, no marker is made and only the stored
        // exit result is answered. The desk is a GoogleTest run, so exit code 0 also says that its
        // own checks passed.
        if (m_process.state() != QProcess::NotRunning) {
            QFile(marker(u".end"_s)).open(QIODevice::WriteOnly);
            m_process.waitForFinished(testsupport::HangMs);
        }
        return m_process.state() == QProcess::NotRunning && m_process.exitStatus() == QProcess::NormalExit &&
               m_process.exitCode() == 0;
    }

private:
    QString marker(const QString& suffix) const { return QDir(m_folder).filePath(m_name + suffix); }

    QString m_folder;
    QString m_name;
    QProcess m_process;
    qint64 m_pid = 0;
    bool m_cameUp = false;
    bool m_writes = false;
    QString m_said;
};

// The program a lock file names, 0 when it names none.
qint64 lockHolder(const QString& lock) {
    // Zero also covers a lock file that is missing or cannot be read.
    qint64 pid = 0;
    QString host, program;
    return QLockFile(lock).getLockInfo(&pid, &host, &program) ? pid : 0;
}

QString heldElsewhereMessage(const QString& meet) {
    return u"比赛数据库文件 "_s + meet +
           u" 正被另一个主席台程序使用。\n本次只能查看比赛，所做的修改都不能保存。"_s;
}

// What a lock file may hold that names no program holding the meet: what a power cut between its making and
// its first write leaves, bytes of anything else, the number of a program gone, or of one that is now
// another process's. "HOST" stands for this computer's name.
struct StaleLock {
    const char* name;
    QByteArray bytes;
};

void PrintTo(const StaleLock& lock, std::ostream* os) {
    *os << lock.name;
}

class StaleMeetLock : public testing::TestWithParam<StaleLock> {};

TEST_P(StaleMeetLock, IsTakenOverByTheNextStartWhichRemovesItsOwnAtTheEnd) {
    testsupport::TempProgramFolder folder;
    const QString lock = folder.mainDatabase() + u".lock"_s;
    QByteArray bytes = GetParam().bytes;
    // A process number can only be judged on the computer it came from, so the lock must carry
    // this computer's name; under another host's name it could not be told that the program is
    // gone.
    bytes.replace("HOST", QSysInfo::machineHostName().toUtf8());
    {
        QFile file(lock);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }

    Desk desk(folder.path(), u"desk"_s);
    ASSERT_TRUE(desk.cameUp());
    EXPECT_EQ(desk.said(), QString()) << "no word that another program holds the meet";
    EXPECT_TRUE(desk.writes());
    EXPECT_EQ(lockHolder(lock), desk.pid());
    EXPECT_TRUE(desk.end());
    EXPECT_FALSE(QFileInfo::exists(lock));
}

// These files name no running writer. 2147483647 is above the process numbers Linux gives out, so
// nothing runs under it; process 1 does run but is a different program, so a living number alone
// must not count as a holder.
INSTANTIATE_TEST_SUITE_P(
    NamingNoRunningProgram, StaleMeetLock,
    testing::Values(StaleLock{"Empty", {}},
                    StaleLock{"Garbage", QByteArray::fromHex("00fffe0189504e470d0a1a0a")},
                    StaleLock{"GarbageLines", "锁\n\n\n\n"},
                    StaleLock{"AProgramGone", "2147483647\nkestrune\nHOST\n"},
                    StaleLock{"ANumberNowAnotherProcesss", "1\nkestrune\nHOST\n"}),
    [](const testing::TestParamInfo<StaleLock>& p) { return std::string(p.param.name); });

// A lock file the program cannot read: whom it names cannot be told, so nobody writes until it is removed.
struct UnreadableLock {
    const char* name;
    bool folder; // else a file nobody may read
    const char16_t* problem;
};

void PrintTo(const UnreadableLock& lock, std::ostream* os) {
    *os << lock.name;
}

class UnreadableMeetLock : public testing::TestWithParam<UnreadableLock> {};

TEST_P(UnreadableMeetLock, LeavesTheMeetForViewingAndNamesTheFileToRemove) {
    testsupport::TempProgramFolder folder;
    const QString lock = folder.mainDatabase() + u".lock"_s;
    // The two unreadable kinds: a folder where the file should be, and a file with its permissions
    // taken away.
    if (GetParam().folder) {
        ASSERT_TRUE(QDir().mkdir(lock));
    } else {
        {
            QFile file(lock);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
        ASSERT_TRUE(QFile::setPermissions(lock, {}));
        // Opening the file shows whether the permissions bind this user. Root reads it regardless,
        // and the case is then skipped, since the lock would not be unreadable.
        if (QFile file(lock); file.open(QIODevice::ReadOnly)) GTEST_SKIP() << "this user reads every file";
    }

    {
        Desk desk(folder.path(), u"viewing"_s);
        ASSERT_TRUE(desk.cameUp());
        EXPECT_FALSE(desk.writes());
        // The message has to carry three things the user needs: the path of the lock file, why it
        // cannot be read, and what to do before restarting.
        EXPECT_EQ(desk.said(),
                  u"无法读取比赛数据库文件 "_s + folder.mainDatabase() + u" 的锁文件 "_s + lock + u"（"_s +
                      QString::fromUtf16(GetParam().problem) +
                      u"），不能确定是否有另一个主席台程序正在使用比赛。\n"
                      u"本次只能查看比赛，所做的修改都不能保存。\n"
                      u"请确认没有其他主席台程序在使用比赛后，删除这个锁文件，再重新启动程序。"_s);
        EXPECT_TRUE(desk.end());
    }
    EXPECT_TRUE(QFileInfo(lock).exists()) << "what the program cannot read it leaves alone";

    // Done as the message says.
    ASSERT_TRUE(GetParam().folder ? QDir(lock).removeRecursively() : QFile::remove(lock));
    // A second desk under another name, as the marker files of the first are still in the folder.
    // With the lock gone the meet can be written again.
    Desk next(folder.path(), u"writing"_s);
    EXPECT_TRUE(next.writes());
}

INSTANTIATE_TEST_SUITE_P(EveryKind, UnreadableMeetLock,
                         testing::Values(UnreadableLock{"AFolder", true, u"它是一个文件夹，不是文件"},
                                         UnreadableLock{"NoPermission", false, u"没有读取它的权限"}),
                         [](const testing::TestParamInfo<UnreadableLock>& p) {
                             return std::string(p.param.name);
                         });

TEST(RunningPrograms, AMeetLockDeletedWhileItsProgramRunsLetsNoOtherProgramWrite) {
    testsupport::TempProgramFolder folder;
    const QString lock = folder.mainDatabase() + u".lock"_s;
    Desk first(folder.path(), u"first"_s);
    ASSERT_TRUE(first.writes());
    // On Linux a file in use can be deleted by name, so the first desk keeps running while nothing
    // is left at the lock's path. A later program that went by the lock file alone would take the
    // meet.
    ASSERT_TRUE(QFile::remove(lock)) << "a clean-up removes the lock file";
    // The hold keeps no other program's own database locks waiting: this one writes the file meanwhile.
    folder.addRows(u"项目"_s, {{u"跳高"_s}});

    Desk second(folder.path(), u"second"_s);
    Desk third(folder.path(), u"third"_s);
    for (const Desk* later : {&second, &third}) {
        ASSERT_TRUE(later->cameUp());
        EXPECT_FALSE(later->writes());
        EXPECT_EQ(later->said(), heldElsewhereMessage(folder.mainDatabase()));
    }
    EXPECT_TRUE(first.end());

    // Started while the second and third desks are still open, so viewers must not keep a new
    // writer out.
    Desk fourth(folder.path(), u"fourth"_s);
    EXPECT_TRUE(fourth.writes()) << "the first has ended";
    EXPECT_TRUE(second.end());
    EXPECT_TRUE(third.end());
    EXPECT_EQ(lockHolder(lock), fourth.pid()) << "programs that only viewed leave the writer's lock file";
    EXPECT_TRUE(fourth.end());
    EXPECT_FALSE(QFileInfo::exists(lock));
}

TEST(RunningPrograms, AMeetReachedThroughALinkFromAnotherProgramFolderHasOneWriter) {
    testsupport::TempProgramFolder meetFolder;
    testsupport::TempProgramFolder linkFolder;
    // QFile::link does not replace an existing file, so the folder's own database goes first.
    ASSERT_TRUE(QFile::remove(linkFolder.mainDatabase()));
    ASSERT_TRUE(QFile::link(meetFolder.mainDatabase(), linkFolder.mainDatabase()));
    const QString lock = meetFolder.mainDatabase() + u".lock"_s;

    // The linked desk starts first, so it is the path through the link that has to find the meet's
    // real folder; a lock beside the link could let the direct desk write as well.
    Desk linked(linkFolder.path(), u"linked"_s);
    ASSERT_TRUE(linked.cameUp());
    EXPECT_TRUE(linked.writes());
    EXPECT_EQ(lockHolder(lock), linked.pid()) << "the lock file lies beside the meet itself";
    EXPECT_FALSE(QFileInfo::exists(linkFolder.mainDatabase() + u".lock"_s));

    Desk direct(meetFolder.path(), u"direct"_s);
    ASSERT_TRUE(direct.cameUp());
    EXPECT_FALSE(direct.writes());
    EXPECT_EQ(direct.said(), heldElsewhereMessage(meetFolder.mainDatabase()));
    EXPECT_TRUE(direct.end());
    EXPECT_TRUE(linked.end());
    EXPECT_FALSE(QFileInfo::exists(lock));
}

TEST_F(ShellTest, AFailingCommitShowsTheReasonAndKeepsTheProgramOpen) {
    seedMeet();
    // The trigger refuses one name only, so the failure comes from the database at the commit and
    // not from the edit; addPendingEntry still succeeds.
    sql(u"CREATE TRIGGER 拒绝 BEFORE INSERT ON 运动员 WHEN NEW.姓名 = '王五' "
        u"BEGIN SELECT RAISE(ABORT, '该运动员不能报名'); END"_s);
    FrmChair& chair = start();
    addPendingEntry(*ui::loadedForm<FrmApply>(), u"王五"_s);

    m_dialogs.expectMessage(testsupport::contains(u"该运动员不能报名"_s));
    chair.close();
    testsupport::settleEvents();
    EXPECT_TRUE(ui::isLoaded<FrmChair>());
    EXPECT_TRUE(ui::isLoaded<FrmApply>());
    EXPECT_FALSE(program::programEndRequested());
    EXPECT_TRUE(ui::loadedForm<FrmApply>()->Adodc1->recordset().hasPendingChanges()) << "nothing is lost";

    // The same refusal by the other road: the entry is still pending, so a second attempt must
    // fail for the same reason instead of ending the program.
    m_dialogs.expectMessage(exitQuestion).answer(ui::msg::Yes);
    m_dialogs.expectMessage(testsupport::contains(u"该运动员不能报名"_s));
    chair.mnuExit->trigger();
    testsupport::settleEvents();
    EXPECT_TRUE(ui::isLoaded<FrmChair>());
    EXPECT_FALSE(program::programEndRequested());
    m_dialogs.verify();

    // The user drops the refused entry; the program then closes.
    ui::loadedForm<FrmApply>()->Adodc1->recordset().cancelBatch();
}

TEST_F(ShellTest, AFailingCommitOfTheOpenEntriesWindowIsReportedOnce) {
    seedMeet();
    sql(u"CREATE TRIGGER 拒绝 BEFORE INSERT ON 运动员 WHEN NEW.姓名 = '王五' "
        u"BEGIN SELECT RAISE(ABORT, '该运动员不能报名'); END"_s);
    FrmChair& chair = start();
    FrmApply& entries = *ui::loadedForm<FrmApply>();
    addPendingEntry(entries, u"王五"_s);
    // The entries window is visible this time, so both its own closing and the program's exit have
    // a batch to store. The one expectation queued for the refusal leaves no room for a second
    // report.
    entries.show();

    m_dialogs.expectMessage(exitQuestion).answer(ui::msg::Yes);
    m_dialogs.expectMessage(testsupport::contains(u"该运动员不能报名"_s));
    chair.mnuExit->trigger();
    testsupport::settleEvents();
    m_dialogs.verify();
    EXPECT_FALSE(program::programEndRequested());
    EXPECT_TRUE(entries.isVisible()) << "the entries window stays open with its changes";
    EXPECT_TRUE(entries.Adodc1->recordset().hasPendingChanges());

    entries.Adodc1->recordset().cancelBatch();
}

// ---- menus ----

QStringList captions(const QList<QAction*>& actions) {
    // Separators come out as a dash, so the lists below check the grouping of a menu along with
    // its items.
    QStringList out;
    for (const QAction* a : actions)
        out << (a->isSeparator() ? u"-"_s : a->text());
    return out;
}

TEST_F(ShellTest, TheMenuBarHoldsEveryMenuInItsOrder) {
    FrmChair& chair = start();
    EXPECT_EQ(captions(chair.menuBar()->actions()),
              (QStringList{u"文件(&F)"_s, u"输入(&I)"_s, u"编辑(&E)"_s, u"输出(&O)"_s,
                           u"竞赛规程主持词文选"_s, u"公告(&G)"_s, u"奖状证书(&A)"_s, u"转换(&X)"_s,
                           u"校核(&K)"_s, u"锁定(&L)"_s, u"合并(&H)"_s, u"帮助(&H)"_s}));
    EXPECT_EQ(captions(chair.MNUFILE->actions()),
              (QStringList{u"导入名单"_s, u"-"_s, u"网络报名"_s, u"电子报名"_s, u"-"_s,
                           u"导出检录进程表(&O)"_s, u"-"_s, u"退出(&X)"_s}));
    EXPECT_EQ(captions(chair.mnuInput->actions()),
              (QStringList{u"单位"_s, u"-"_s, u"项目"_s, u"-"_s, u"分组"_s, u"-"_s, u"计分规定"_s, u"-"_s,
                           u"历史记录"_s, u"-"_s, u"报名(&M)"_s}));
    EXPECT_EQ(captions(chair.mnuEdit->actions()),
              (QStringList{u"查询(&C)"_s, u"统计(&S)"_s, u"-"_s, u"录取(&L)"_s, u"-"_s, u"检录进程表"_s}));
    EXPECT_EQ(captions(chair.MNUTJ->actions()),
              (QStringList{u"运动员兼项"_s, u"-"_s, u"报名人次-按项目分组"_s, u"报名人次-按单位项目"_s,
                           u"报名人次-按单位分组"_s, u"-"_s, u"运动员人数—按单位"_s}));
    EXPECT_EQ(captions(chair.mnuShuru->actions()),
              (QStringList{u"秩序册和日程[赛前]"_s, u"-"_s, u"田赛空白表[赛前]"_s, u"-"_s,
                           u"运动员编码表[赛前]"_s, u"运动员记录表-田赛和不分道径赛[赛前]"_s,
                           u"径赛检录表[赛前]"_s, u"-"_s, u"赛程进度[赛中]"_s, u"-"_s, u"总成绩表[赛后]"_s,
                           u"-"_s, u"新记录及奖牌统计[赛后]"_s, u"-"_s, u"团体总分表[赛后]"_s}));
    EXPECT_EQ(captions(chair.mnuBank->actions()), (QStringList{u"投掷类"_s, u"跳远类"_s, u"跳高类"_s}));
    EXPECT_EQ(captions(chair.mnuReport->actions()), QStringList{u"比赛成绩"_s});
    EXPECT_EQ(
        captions(chair.mnuX->actions()),
        (QStringList{u"按姓名转换单位和编码(对统计表操作)"_s, u"按编码转换姓名和单位(对统计表操作)"_s, u"-"_s,
                     u"按姓名转换单位和编码(对栏目组操作)"_s, u"按编码转换姓名和单位(对栏目组操作)"_s}));
    EXPECT_EQ(captions(chair.mnuK->actions()), (QStringList{u"校核选定的小组"_s, u"校核所有决赛小组"_s}));
    EXPECT_EQ(captions(chair.mnuLock->actions()), (QStringList{u"禁止编辑统计表"_s, u"允许编辑统计表"_s}));
    EXPECT_EQ(captions(chair.mnuChange->actions()), QStringList{u"转换为:"_s});
    EXPECT_FALSE(chair.menuBar()->actions().contains(chair.mnuChange->menuAction()))
        << "the pop-up is off the bar";
    EXPECT_EQ(chair.mnul->objectName(), u"mnul"_s);
    EXPECT_EQ(chair.mnuMToid->objectName(), u"mnuMToid"_s);
}

// Every item of a menu by its name, a submenu by the name of its menu, depth first.
void collectItems(const QList<QAction*>& actions, QList<QAction*>& out) {
    // A submenu's action is added before its items, and the walk then goes down into it. The name
    // list in the next test depends on this order.
    for (QAction* a : actions) {
        out << a;
        if (a->menu()) collectItems(a->menu()->actions(), out);
    }
}

QString nameOf(const QAction* a) {
    return a->menu() ? a->menu()->objectName() : a->objectName();
}

TEST_F(ShellTest, EveryMenuItemHasItsNameAndStartsEnabledUncheckedAndWithoutShortcut) {
    FrmChair& chair = start();
    QList<QAction*> all;
    collectItems(chair.menuBar()->actions(), all);
    // The pop-up is not on the menu bar, so its items are added separately; that is why mnuMToid
    // stands last in the expected names.
    collectItems(chair.mnuChange->actions(), all);
    QStringList names;
    for (const QAction* a : all)
        names << nameOf(a);
    EXPECT_EQ(names, (QStringList{
                         u"MNUFILE"_s,   u"mnuIN"_s,      u"mnubm"_s,     u"mnuNetBM"_s,     u"mnudzbm"_s,
                         u"mnuNet"_s,    u"mnuOut"_s,     u"mnuspace"_s,  u"mnuExit"_s,      u"mnuInput"_s,
                         u"mnuUnit"_s,   u"mnuspace1"_s,  u"mnuXiang"_s,  u"mnuspace2"_s,    u"mnuZU"_s,
                         u"mnuspace5"_s, u"mnuJF"_s,      u"mnuSpace4"_s, u"mnuHisJL"_s,     u"mnuus"_s,
                         u"mnuApply"_s,  u"mnuEdit"_s,    u"mnuCount"_s,  u"MNUTJ"_s,        u"mnuJX"_s,
                         u"mnusss"_s,    u"mnuFZ"_s,      u"mnuRS"_s,     u"mnuUZ"_s,        u"mnuline"_s,
                         u"mnuRsUnit"_s, u"mnus10"_s,     u"mnuSaici"_s,  u"mnuss"_s,        u"mnuBrush"_s,
                         u"mnuShuru"_s,  u"mnuZhiXuCe"_s, u"mnuloo"_s,    u"mnuBank"_s,      u"mnuTou"_s,
                         u"mnuYuan"_s,   u"mnuGao"_s,     u"mnuBline1"_s, u"mnuBMB"_s,       u"mnuYDY"_s,
                         u"mnujsj"_s,    u"mnus1"_s,      u"mnuSC"_s,     u"mnuSPace3"_s,    u"mnuBaoming"_s,
                         u"mnuS2"_s,     u"mnuJLtj"_s,    u"mnus4"_s,     u"mnuZF"_s,        u"mnuXuan"_s,
                         u"mnuReport"_s, u"mnuJSfen"_s,   u"mnuAward"_s,  u"mnuX"_s,         u"mnuX1"_s,
                         u"mnuX2"_s,     u"mnul"_s,       u"mnuX4"_s,     u"mnuX3"_s,        u"mnuK"_s,
                         u"mnuKSel"_s,   u"mnuKAll"_s,    u"mnuLock"_s,   u"mnuLockTable"_s, u"mnuUnlock"_s,
                         u"mnuMerge"_s,  u"mnuHelp"_s,    u"mnuMToid"_s}));
    for (const QAction* a : all) {
        const QString name = nameOf(a);
        // The two items that start disabled wait for something: the export for the check-in window
        // to have been opened, and the unlock for the table to be locked.
        const bool disabledAtLoad = a == chair.mnuOut || a == chair.mnuUnlock;
        EXPECT_EQ(a->isEnabled(), !disabledAtLoad) << name.toStdString();
        EXPECT_FALSE(a->isCheckable()) << name.toStdString();
        EXPECT_TRUE(a->shortcut().isEmpty()) << name.toStdString();
    }
    EXPECT_EQ(chair.mnuChange->title(), u""_s);

    EXPECT_EQ(testsupport::keepLookedOverPicture(chair, u"FrmChair"_s, u"frmchair.png"_s), QStringList());
    for (QMenu* menu : {chair.MNUFILE, chair.mnuInput, chair.mnuEdit, chair.mnuShuru})
        testsupport::keepScreenshot(menu->grab().toImage(), u"frmchair-"_s + menu->objectName() + u".png"_s);
}

// Items that open a window: the window loaded on first use and shown over the main window, centred as the
// main window is; chosen again, the same window. The field events' record sheets alone open where the
// desktop puts a new window.
TEST_F(ShellTest, EveryItemThatOpensAWindowShowsItOverTheMainWindow) {
    seedMeet();
    FrmChair& chair = start();
    // The window is given as a function, not a pointer, because it is looked up after the item has
    // been triggered: a window loaded on first use does not exist when this table is built.
    const struct {
        QAction* item;
        std::function<ui::Form*()> window;
    } cases[] = {
        {chair.mnuIN, [] { return ui::loadedForm<FrmINname>(); }},
        {chair.mnuNetBM, [] { return ui::loadedForm<FrmNetS>(); }},
        {chair.mnuUnit, [] { return ui::loadedForm<FrmUnit>(); }},
        {chair.mnuXiang, [] { return ui::loadedForm<FrmXiang>(); }},
        {chair.mnuZU, [] { return ui::loadedForm<FrmZu>(); }},
        {chair.mnuJF, [] { return ui::loadedForm<FrmJFset>(); }},
        {chair.mnuHisJL, [] { return ui::loadedForm<FrmHisJL>(); }},
        {chair.mnuApply, [] { return ui::loadedForm<FrmApply>(); }},
        {chair.mnuCount, [] { return ui::loadedForm<FrmQurry>(); }},
        {chair.mnuJX, [] { return ui::loadedForm<FrmJX>(); }},
        {chair.mnuFZ, [] { return ui::loadedForm<FrmXiangZu>(); }},
        {chair.mnuRS, [] { return ui::loadedForm<FrmRS>(); }},
        {chair.mnuUZ, [] { return ui::loadedForm<FrmUZ>(); }},
        {chair.mnuRsUnit, [] { return ui::loadedForm<FrmRsUnit>(); }},
        {chair.mnuSaici, [] { return ui::loadedForm<FrmSaici>(); }},
        {chair.mnuBrush, [] { return ui::loadedForm<FrmJLB>(); }},
        {chair.mnuZhiXuCe, [] { return ui::loadedForm<FrmCE>(); }},
        {chair.mnuYDY, [] { return ui::loadedForm<FrmTSaiBiao>(); }},
        {chair.mnuSC, [] { return ui::loadedForm<FrmSaiXu>(); }},
        {chair.mnuJLtj, [] { return ui::loadedForm<FrmPJL>(); }},
        {chair.mnuZF, [] { return ui::loadedForm<FrmZF>(); }},
        {chair.mnuJSfen, [] { return ui::loadedForm<FrmGG>(); }},
        {chair.mnuHelp, [] { return ui::loadedForm<FrmHelp>(); }},
    };
    for (const auto& c : cases) {
        const std::string name = c.item->objectName().toStdString();
        if (c.item == chair.mnuZhiXuCe) {
            // The booklet window's load tells what its grid lacks in this meet (男子五项 is known: stored
            // as the events window's confirm takes it).
            m_dialogs.expectMessage(u"读取运动员表为空.请刷新报名表后再操作！"_s);
        }
        c.item->trigger();
        testsupport::settleEvents();
        ui::Form* window = c.window();
        ASSERT_NE(window, nullptr) << name;
        EXPECT_TRUE(window->isVisible()) << name;
        if (c.item != chair.mnuYDY) {
            // A few pixels apart at most: a window that settles its size after it has centred itself.
            const QPoint off = window->frameGeometry().center() - chair.frameGeometry().center();
            // The larger of the two distances counts: an offset of 3 and -4 pixels is judged as 4
            // and passes, while 6 on either axis fails.
            EXPECT_LE(std::max(std::abs(off.x()), std::abs(off.y())), 5)
                << name << ": centred " << off.x() << ", " << off.y() << " off the main window's centre";
        }
        // A second trigger on an open window has to find it again rather than load another one;
        // the pointers are compared to see that.
        c.item->trigger();
        testsupport::settleEvents();
        EXPECT_EQ(c.window(), window) << name << ": chosen again, the same window";
        EXPECT_EQ(chair.cursor().shape(), Qt::ArrowCursor) << name << ": the hourglass is gone";
    }
}

TEST_F(ShellTest, ExportOfTheCheckInTableWaitsUntilTheCheckInWindowWasOpened) {
    FrmChair& chair = start();
    EXPECT_FALSE(chair.mnuOut->isEnabled());
    chair.mnuBrush->trigger();
    ASSERT_TRUE(ui::isLoaded<FrmJLB>());
    EXPECT_TRUE(ui::loadedForm<FrmJLB>()->isVisible());
    EXPECT_TRUE(chair.mnuOut->isEnabled());
    // Unloads the window to show that the item depends on the window having been opened once and
    // not on its still being loaded.
    ui::loadedForm<FrmJLB>()->unload();
    testsupport::settleEvents();
    EXPECT_TRUE(chair.mnuOut->isEnabled()) << "it stays enabled after the check-in window closes";
}

TEST_F(ShellTest, AUnitsTotalBeyondEveryNumberShowsInTheUnitsWindowWithoutEndingTheProgram) {
    // 9e999 is too large for a double, so SQLite stores infinity in the total. The value is put in
    // before the start, so the grid meets it when it first loads.
    sql(u"insert into 单位(单位名称,总分) values('二班',9e999)"_s);
    FrmChair& chair = start();
    chair.mnuUnit->trigger();
    FrmUnit& units = *ui::loadedForm<FrmUnit>();
    ASSERT_TRUE(units.isVisible());
    // Grabbing the window forces a paint of it, so the infinite total also goes through the grid's
    // drawing before its text is read from the model below.
    EXPECT_FALSE(units.grab().isNull());
    testsupport::settleEvents();
    const int total = units.Adodc1->recordset().fieldIndex(u"总分"_s);
    EXPECT_EQ(units.DataGrid1->view()->model()->index(0, total).data().toString(), u"1.#INF"_s);
}

TEST_F(ShellTest, ExportOfTheCheckInTableWritesTheFirstRoundThroughAHiddenCheckInWindow) {
    addRows(u"预备进程"_s, {{u"001"_s, u"100米"_s, u"甲"_s, u"初赛"_s}});
    FrmChair& chair = start();
    // Opening the check-in window once enables the export item. It is unloaded again so that the
    // export has to load the window itself, which must then stay hidden.
    chair.mnuBrush->trigger();
    ui::loadedForm<FrmJLB>()->unload();
    testsupport::settleEvents();

    const QString path = m_folder.path() + u"/初赛.txt"_s;
    m_dialogs.expectSaveFile(u"将当前检录表内容另存为文本文件,请指定路径和文件名:"_s).answer(path);
    m_dialogs.expectMessage(u"确实要导出到  '"_s + path + u"' 文件吗?"_s).answer(ui::msg::Yes);
    m_dialogs.expectMessage(u"已完成检录表导出，共  1 行记录。"_s);
    chair.mnuOut->trigger();
    testsupport::settleEvents();
    ASSERT_TRUE(ui::isLoaded<FrmJLB>());
    EXPECT_FALSE(ui::loadedForm<FrmJLB>()->isVisible());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Compares raw bytes, so the file's character encoding is checked along with its text. The
    // four stored fields need 3 commas and 40 more follow, 43 in all, which makes one line of 44
    // fields with a carriage return and line feed at its end.
    EXPECT_EQ(f.readAll(), QByteArray("001,100") + QByteArray("\xc3\xd7", 2) + ",\xbc\xd7,\xb3\xf5\xc8\xfc" +
                               QByteArray(40, ',') + "\r\n");
}

TEST_F(ShellTest, LockingAndUnlockingTheResultsTableSwapTheTwoItems) {
    FrmChair& chair = start();
    chair.mnuLockTable->trigger();
    EXPECT_FALSE(chair.editAllow);
    EXPECT_FALSE(chair.DGdm->allowUpdate());
    EXPECT_FALSE(chair.mnuLockTable->isEnabled());
    EXPECT_TRUE(chair.mnuUnlock->isEnabled());
    chair.mnuUnlock->trigger();
    EXPECT_TRUE(chair.editAllow);
    EXPECT_TRUE(chair.DGdm->allowUpdate());
    EXPECT_TRUE(chair.mnuLockTable->isEnabled());
    EXPECT_FALSE(chair.mnuUnlock->isEnabled());
}

TEST_F(ShellTest, InformationItemsOnlyShowTheirMessage) {
    FrmChair& chair = start();
    const int loaded = int(ui::loadedForms().size());
    m_dialogs.expectMessage(testsupport::contains(u"电子报名与网络报名是两种模式"_s))
        .buttons(ui::MsgButtons::OK);
    chair.mnudzbm->trigger();
    m_dialogs.expectMessage(testsupport::contains(u"在完成‘自动编号’操作后"_s));
    chair.mnuBMB->trigger();
    m_dialogs.expectMessage(
        u"点‘编辑’-‘检录进程表’ 在多项操作完成检录表的编排后 点‘导出EXCEL’或者‘打印检录表’即可得。"_s);
    chair.mnujsj->trigger();
    m_dialogs.verify();
    EXPECT_EQ(int(ui::loadedForms().size()), loaded);
}

TEST_F(ShellTest, TheEntriesItemHidesTheResultColumnsEveryTime) {
    FrmChair& chair = start();
    chair.mnuApply->trigger();
    FrmApply& entries = *ui::loadedForm<FrmApply>();
    EXPECT_TRUE(entries.isVisible());
    ASSERT_EQ(entries.DataGrid1->columnCount(), 15);
    // Columns 0 to 5 describe the entry; the results start at column 6, and a width of 0 is what
    // hides them.
    for (int c = 6; c < 15; ++c)
        EXPECT_EQ(entries.DataGrid1->columns(c).width(), 0) << c;
    EXPECT_GT(entries.DataGrid1->columns(5).width(), 0);

    // Widening a hidden column by hand shows that the second choice of the item hides it again,
    // and not only the first showing of the window.
    entries.DataGrid1->columns(9).setWidth(1200);
    chair.mnuApply->trigger();
    EXPECT_EQ(entries.DataGrid1->columns(9).width(), 0);
}

TEST_F(ShellTest, ShowingAWindowLoadedAtStartUpDoesNotLoadItAgain) {
    FrmChair& chair = start();
    // Taken before an item is chosen, because the start has already loaded this window hidden; the
    // same pointer afterwards means it was shown and not replaced.
    FrmZF* totals = ui::loadedForm<FrmZF>();
    chair.mnuZF->trigger();
    EXPECT_EQ(ui::loadedForm<FrmZF>(), totals);
    EXPECT_TRUE(totals->isVisible());
    chair.mnuNetBM->trigger();
    EXPECT_TRUE(ui::loadedForm<FrmNetS>()->isVisible());
}

TEST_F(ShellTest, TheResultsItemStoresTheResultsTableAndShowsTheAthletesResults) {
    FrmChair& chair = start();
    ado::Recordset& heats = chair.AdcM->recordset();
    heats.addNew();
    // update() is left out, so the row is still in edit when the item is chosen. The item has to
    // store it first, as the results window is not to be shown over a table that is not stored.
    heats.setValue(db::heat::col::heatNumber, u"7"_s);
    chair.mnuBaoming->trigger();
    EXPECT_EQ(column(u"比赛进程"_s, db::heat::col::heatNumber), QStringList{u"7"_s});
    ASSERT_TRUE(ui::isLoaded<frmBaoming>());
    EXPECT_TRUE(ui::loadedForm<frmBaoming>()->isVisible());
}

TEST_F(ShellTest, TheResultsItemReportsAResultsRowTheDatabaseRefuses) {
    sql(u"CREATE TRIGGER 拒绝 BEFORE INSERT ON 比赛进程 "
        u"BEGIN SELECT RAISE(ABORT, '小组序号重复'); END"_s);
    FrmChair& chair = start();
    ado::Recordset& heats = chair.AdcM->recordset();
    heats.addNew();
    heats.setValue(db::heat::col::heatNumber, u"7"_s);
    m_dialogs.expectMessage(testsupport::contains(u"小组序号重复"_s));
    chair.mnuBaoming->trigger();
    m_dialogs.verify();
    EXPECT_FALSE(ui::loadedForm<frmBaoming>()->isVisible()) << "no results are shown over a table not stored";
    heats.cancelUpdate();
}

TEST_F(ShellTest, CertificatesOpenOnlyWhenTheQuestionIsNotAnsweredNo) {
    FrmChair& chair = start();
    const QString question = u"以下进行个人或集体单项的奖状证书打印操作！继续吗？"_s;
    m_dialogs.expectMessage(question)
        .caption(u"关于奖状证书"_s)
        .buttons(ui::MsgButtons::YesNo)
        .answer(ui::msg::No);
    chair.mnuAward->trigger();
    EXPECT_FALSE(ui::isLoaded<FrmJiangZhang>());
    m_dialogs.expectMessage(question).answer(ui::msg::Yes);
    chair.mnuAward->trigger();
    ASSERT_TRUE(ui::isLoaded<FrmJiangZhang>());
    EXPECT_TRUE(ui::loadedForm<FrmJiangZhang>()->isVisible());
}

TEST_F(ShellTest, TheRulesTextOpensInTheTextEditorOrIsReportedMissing) {
    FrmChair& chair = start();
    const QString path = m_folder.file(u"竞赛规程主持词文选.txt"_s);
    m_dialogs.expectMessage(testsupport::contains(u"找不到文件 "_s + path));
    chair.mnuXuan->trigger();
    m_dialogs.verify();
    EXPECT_TRUE(m_desktop.openedTextFiles().isEmpty());

    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The byte order mark alone is content enough: the item needs the file to exist, and the
    // test's desktop records the path that was to be opened.
    f.write("\xEF\xBB\xBF");
    f.close();
    chair.mnuXuan->trigger();
    EXPECT_EQ(m_desktop.openedTextFiles(), QStringList{path});
}

TEST_F(ShellTest, TheProgramDeliversTheRulesTextInUtf8WithAByteOrderMark) {
    // Reads the text from the delivered folder rather than the test's temporary one, so it checks
    // the file that goes out with the program. The mark at the front lets an editor recognise
    // UTF-8.
    QFile f(testsupport::TempProgramFolder::deliveredFolder() + u"/竞赛规程主持词文选.txt"_s);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    EXPECT_TRUE(QString::fromUtf8(bytes).contains(u"竞赛规程"_s));
}

TEST_F(ShellTest, TheHelpWindowShowsTheChartCentred) {
    FrmChair& chair = start();
    chair.mnuHelp->trigger();
    ASSERT_TRUE(ui::isLoaded<FrmHelp>());
    FrmHelp& help = *ui::loadedForm<FrmHelp>();
    EXPECT_TRUE(help.isVisible());
    EXPECT_EQ(help.caption(), u"Velarix帮助"_s);
    // Sizes are in twips, 15 to a pixel at 96 dots per inch: 10515 is 701 pixels and 6900 is 460,
    // and one pixel of difference is allowed.
    EXPECT_NEAR(help.scaleWidth(), 10515, 15);
    EXPECT_NEAR(help.scaleHeight(), 6900, 15);
    EXPECT_EQ(help.Chart->boxes().size(), 16u);
    EXPECT_EQ(help.Chart->boxes().front().texts, QStringList{u"开始"_s});
    EXPECT_EQ(help.Chart->boxes().back().texts, QStringList{u"结束"_s});
    int dotted = 0;
    for (const FlowChart::Arrow& a : help.Chart->arrows())
        dotted += a.dotted ? 1 : 0;
    EXPECT_EQ(dotted, 2);
    EXPECT_EQ(help.Chart->arrows().size(), 15u);
    EXPECT_EQ(testsupport::keepLookedOverPicture(help, u"FrmHelp"_s, u"frmhelp.png"_s), QStringList());
}

TEST_F(ShellTest, TheHelpChartJoinsTheStepsOfTheWork) {
    FrmHelp& help = ui::form<FrmHelp>();
    QStringList arrows;
    for (const FlowChart::Arrow& a : help.Chart->arrows())
        arrows << u"%1>%2%3"_s.arg(a.from).arg(a.to).arg(a.dotted ? u" dotted"_s : QString());
    // The arrows number the boxes from 1, while boxes() counts from 0: boxes()[8] below is box 9,
    // where the dotted arrow from 8 ends.
    EXPECT_EQ(arrows, (QStringList{u"1>2"_s, u"2>3"_s, u"3>4"_s, u"3>5"_s, u"3>6"_s, u"6>7"_s, u"6>11"_s,
                                   u"9>10"_s, u"9>14"_s, u"12>14"_s, u"13>14"_s, u"14>15"_s, u"15>16"_s,
                                   u"7>8 dotted"_s, u"8>9 dotted"_s}));
    EXPECT_EQ(help.Chart->boxes()[1].texts,
              (QStringList{u"输入项目表 "_s, u"输入单位表 "_s, u"输入分组表"_s}));
    EXPECT_EQ(help.Chart->boxes()[8].texts, QStringList{u"主席台接收赛场工作站发送的比赛结果"_s});
    ASSERT_EQ(help.Chart->freeTexts().size(), 1u);
    EXPECT_EQ(help.Chart->freeTexts()[0].text, u"经检录处检录后传送到赛场工作站"_s);
    EXPECT_EQ(help.LblNote->caption(), u"注:流程中虚线部分由检录处和赛场工作站完成。"_s);
}

// ---- the meet lists through the windows ----

// The meet lists are read from the stored tables at every start: scoring rules and combined events confirmed
// once hold after a restart, so step 3 and the sub-entry split run without a second confirm; a stored set
// the confirms would refuse stays unconfirmed, and the windows say so as before any confirm.
TEST_F(ShellTest, ARestartKeepsTheConfirmedScoringRulesAndCombinedEventsWithoutConfirmingAgain) {
    seedMeet();
    // The remark lists the sub-events between percent signs. Five of them fit the 五 in the event's
    // name, and they return below as entries of their own, 男子五项%100米 and so on.
    sql(u"update 项目 set 备注 = '%100米%跳远%铅球%跳高%400米%' where 项目码 = '男子五项'"_s);
    // A race, placed fastest first: step 3 judges the final's places in that order.
    sql(u"update 项目 set 小组容量 = '8' where 项目码 = '100米'"_s);
    addRows(u"运动员"_s, {{u"01"_s, u"张三"_s, u"男"_s, u"一中"_s, u"少年男子"_s, u"100米"_s},
                          {u"02"_s, u"李四"_s, u"男"_s, u"一中"_s, u"少年男子"_s, u"100米"_s},
                          {u"03"_s, u"王五"_s, u"男"_s, u"二中"_s, u"少年男子"_s, u"男子五项"_s}});
    {
        namespace heat = db::heat::col;
        testsupport::MeetRows rows(m_folder.mainDatabase());
        rows.heat({{heat::heatNumber, u"101"_s},
                   {heat::event, u"100米"_s},
                   {heat::group, u"少年男子"_s},
                   {heat::round, u"决赛"_s},
                   {heat::name(3), u"张三"_s},
                   {heat::result(3), u"11.85"_s},
                   {heat::place(3), u"2"_s},
                   {heat::code(3), u"01"_s},
                   {heat::name(4), u"李四"_s},
                   {heat::result(4), u"11.50"_s},
                   {heat::place(4), u"1"_s},
                   {heat::code(4), u"02"_s}});
        rows.write();
    }

    // The first run: the events window and the scoring rules confirmed, the program closed.
    FrmChair& first = start();
    FrmXiang& events = ui::form<FrmXiang>();
    m_dialogs.expectMessage(u"系统已接受  3个项目及其名称的设定，现在要关闭项目窗口吗？"_s)
        .answer(ui::msg::Yes);
    // Confirming the events here, and the scoring rules after it, is the work that the second run
    // must not need again.
    events.CmdOK->click();
    scenario::confirmScoringRules(first, m_dialogs);
    first.close();
    testsupport::settleEvents();
    m_dialogs.verify();
    ASSERT_TRUE(ui::loadedForms().isEmpty());
    // Drops what the program keeps in this process. Without it the second start could find the
    // confirmed lists still in memory, and the test would not show that they come from the stored
    // tables.
    testsupport::forgetProgramState();

    // The second run: nothing confirmed again.
    start();
    frmBaoming& results = ui::form<frmBaoming>();
    m_dialogs.expectMessage(u"第三步操作结束！"_s);
    results.CmdWrite->click();
    SqliteFile db(m_folder.mainDatabase());
    // Place 1 earns 9 points and place 2 earns 7. The cast gives whole numbers, so the comparison
    // does not depend on how the points are stored.
    EXPECT_EQ(
        db.rows(u"select 姓名, 名次, cast(得分 as integer) from 运动员 where 项目码 = '100米' order by ID"_s),
        (QStringList{u"张三|2|7"_s, u"李四|1|9"_s}));
    FrmApply& entries = ui::form<FrmApply>();
    m_dialogs.expectMessage(testsupport::contains(u"该项操作将表内的全能项报名扩展出各相应子项报名"_s))
        .answer(ui::msg::Yes);
    m_dialogs.expectMessage(u"共完成  1 个全能项目的子项报名！"_s);
    entries.mnuAddZiXiang_Click();
    entries.MnuReset_Click();
    // The combined entry stays, and one row per sub-event is added after it: 1 + 5 = 6 rows, in
    // the order of the remark.
    EXPECT_EQ(db.rows(u"select 项目码 from 运动员 where 姓名 = '王五' order by rowid"_s),
              (QStringList{u"男子五项"_s, u"男子五项%100米"_s, u"男子五项%跳远"_s, u"男子五项%铅球"_s,
                           u"男子五项%跳高"_s, u"男子五项%400米"_s}));
    m_dialogs.verify();
    ui::loadedForm<FrmChair>()->close();
    testsupport::settleEvents();
    ASSERT_TRUE(ui::loadedForms().isEmpty());
    testsupport::forgetProgramState();

    // A third run over tables the confirms would refuse: a damaged value in the scoring rules, told at the
    // start in the confirm's words, and a combined event whose number of sub-events cannot be read.
    sql(u"update 计分值表 set 计分值 = '99999/1e309/-5/nan/' where 项目码 = '跳高' and 组码 = '少年女子'"_s);
    // The renamed event no longer has a count that can be read from its name, so it falls out of
    // the combined events and their number becomes 0, although its remark still lists five
    // sub-events.
    sql(u"update 项目 set 项目码 = '男子两项' where 项目码 = '男子五项'"_s);
    // Of the damaged points the first bad value is the one reported, 99999 for place 1; the start
    // still goes on after the message.
    m_dialogs.expectMessage(
        u"跳高 少年女子组的计分设置有误：第1名的分值“99999”不是0到999之间的整数,请修改!"_s);
    start();
    m_dialogs.expectMessage(
        u"尚未确定计分规则，请先打开“计分规定”菜单并在“设定计分规则”窗口里做相应的确认处理！"_s);
    ui::form<frmBaoming>().CmdWrite->click();
    m_dialogs.expectMessage(testsupport::contains(u"该项操作将表内的全能项报名扩展出各相应子项报名"_s))
        .answer(ui::msg::Yes);
    m_dialogs.expectMessage(u"当前全能项目数为0!请检查项目表输入。"_s);
    ui::form<FrmApply>().mnuAddZiXiang_Click();
    m_dialogs.verify();
}

// A points cell of tens of thousands of places is a damaged cell: the start names it as it names any
// damaged points string, and the meet opens with no rules in force so that the cell can be mended.
TEST_F(ShellTest, AStartOverAPointsCellOfThousandsOfPlacesNamesItAndOpensWithTheRulesUnconfirmed) {
    seedMeet();
    const struct {
        const char* name;
        QString scoring;
        int places;
    } cases[] = {{"40,000 slashes", QString(40000, u'/'), 40000},
                 {"9/ twenty thousand times", u"9/"_s.repeated(20000), 20000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each pass begins with an empty scoring table and then stores one sound row and the
        // damaged one, so the message must pick out the second.
        sql(u"delete from 计分值表"_s);
        sql(u"insert into 计分值表 (项目码, 组码, 计分值) values ('跳高', '少年男子', '9/7/'), "_s
            u"('100米', '少年女子', '%1')"_s.arg(c.scoring));
        testsupport::forgetProgramState();
        // The places are counted by their slashes: 9/ repeated 20000 times is 40000 characters but
        // 20000 places. The limit is 15.
        m_dialogs.expectMessage(
            u"100米 少年女子组的计分设置有误：计分名次有%1个，最多只能有15个,请修改!"_s.arg(c.places));
        FrmChair& chair = start();
        m_dialogs.verify();
        EXPECT_TRUE(chair.isVisible());
        EXPECT_FALSE(meet::MeetData::current().lists().ScoringConfirmed);
        chair.close();
        testsupport::settleEvents();
    }
}

TEST_F(ShellTest, RefillingTheEntryPickersRebuildsTheUnitList) {
    seedMeet();
    start();
    // The new unit goes in through the units window's recordset, while the groups are written by a
    // helper that is given the database file. The refill must pick up both changes.
    ado::Recordset& units = ui::loadedForm<FrmUnit>()->Adodc1->recordset();
    units.addNew();
    units.setValue(u"单位名称"_s, u"三中"_s);
    units.setValue(u"代号"_s, u"04"_s);
    units.update();
    testsupport::storeGroups(m_folder.mainDatabase(), {u"少年男子"_s, u" "_s});

    ui::form<FrmApply>().RefillEntryPickers();
    FrmApply& entries = *ui::loadedForm<FrmApply>();
    EXPECT_EQ(items(*entries.CmbXiang), (QStringList{u"跳高"_s, u"100米"_s, u"男子五项"_s}));
    EXPECT_EQ(items(*entries.CmbUnit), (QStringList{u"一中"_s, u"二中"_s, u"三中"_s}));
    EXPECT_EQ(items(*entries.CmbZu), (QStringList{u"少年男子"_s, u""_s}))
        << "an empty slot adds an empty item";
    // Four units are stored by now, but the refill counts named ones: the row of blanks is left
    // out, which leaves 3.
    EXPECT_EQ(meet::MeetData::current().lists().UnitCount(), 3);
    EXPECT_EQ(meet::MeetData::current().lists().UnitList,
              (QStringList{u""_s, u"一中"_s, u"二中"_s, u"三中"_s}));
    EXPECT_TRUE(units.eof()) << "the units recordset is left past its last row";
    EXPECT_EQ(items(*entries.CmbSex), (QStringList{u"男"_s, u"女"_s}));
    for (ui::ComboBox* picker : {entries.CmbUnit, entries.CmbZu, entries.CmbXiang}) {
        EXPECT_TRUE(picker->filledFlag()) << "left as the entries window's own load leaves it";
        EXPECT_FALSE(picker->isVisible()) << "a refill never shows a grid picker";
    }
}

TEST_F(ShellTest, ClosingTheGroupsOrUnitsWindowKeepsTheCountWithinItsList) {
    seedMeet();
    start();
    ado::Recordset& groups = ui::loadedForm<FrmZu>()->Adodc1->recordset();
    groups.addNew();
    groups.setValue(u"组码"_s, u"青年男子"_s);
    groups.update();
    ui::loadedForm<FrmZu>()->unload();
    // Two seeded groups and the new one make 3. The list has 4 elements because of its empty place
    // 0, so the new name sits at index 3; a count above the list's last index would lead readers
    // past its end.
    EXPECT_EQ(meet::MeetData::current().lists().GroupCount(), 3);
    EXPECT_EQ(meet::MeetData::current().lists().GroupList.size(), 4);
    EXPECT_EQ(meet::MeetData::current().lists().GroupList[3], u"青年男子"_s);

    ado::Recordset& units = ui::loadedForm<FrmUnit>()->Adodc1->recordset();
    units.addNew();
    units.setValue(u"单位名称"_s, u"三中"_s);
    units.setValue(u"代号"_s, u"04"_s);
    units.update();
    ui::loadedForm<FrmUnit>()->unload();
    // Closing this window counts the 3 seeded rows and the new one, 4 with the blank name.
    // RefillEntryPickers gives 3 for the same rows, so the count depends on which of the two ran
    // last.
    EXPECT_EQ(meet::MeetData::current().lists().UnitCount(), 4)
        << "every row of the units table, the blank name too";
    EXPECT_EQ(meet::MeetData::current().lists().UnitList.size(), 5);
}

// ---- proportional layout ----

TEST_F(ShellTest, DoublingTheMainWindowsWidthDoublesLeftsAndWidths) {
    FrmChair& chair = start();
    const ui::TwipsRect grid = ui::geometry(chair.DGdm);
    const ui::TwipsRect frame = ui::geometry(chair.FramStep);
    const ui::TwipsRect picker = ui::geometry(chair.CmbZu);
    const QSize design = chair.size();

    chair.resize(design.width() * 2, design.height());
    testsupport::settleEvents();
    // Doubling can also double a rounding of one pixel, hence 30 twips, two pixels, where the
    // checks after the return to the design size allow 15.
    EXPECT_NEAR(ui::geometry(chair.DGdm).left, grid.left * 2, 30);
    EXPECT_NEAR(ui::geometry(chair.DGdm).width, grid.width * 2, 30);
    EXPECT_NEAR(ui::geometry(chair.DGdm).top, grid.top, 30);
    EXPECT_NEAR(ui::geometry(chair.DGdm).height, grid.height, 30);
    EXPECT_NEAR(ui::geometry(chair.FramStep).left, frame.left * 2, 30);
    EXPECT_NEAR(ui::geometry(chair.CmbZu).left, picker.left * 2, 30);
    EXPECT_EQ(ui::geometry(chair.CmbZu).height, picker.height) << "a pick list keeps its height";

    // Goes through half size before coming back. If each resize worked from the controls' current
    // places, the rounding at the small size would stay; working from the recorded ratios brings
    // the design places back.
    chair.resize(design.width() / 2, design.height() / 2);
    testsupport::settleEvents();
    chair.resize(design);
    testsupport::settleEvents();
    EXPECT_NEAR(ui::geometry(chair.DGdm).left, grid.left, 15);
    EXPECT_NEAR(ui::geometry(chair.DGdm).width, grid.width, 15);
    EXPECT_NEAR(ui::geometry(chair.FramStep).top, frame.top, 15);
    EXPECT_NEAR(ui::geometry(chair.FramStep).height, frame.height, 15);
}

// ---- the shared recordsets ----

TEST_F(ShellTest, TheMeetsSharedTablesOpenWithoutTheirWindowsWhichShowTheSameRowsWhenLoaded) {
    // This test does not run the start, so the database paths have to be set here before a
    // recordset can be opened.
    meetdb::setConnections(m_folder.path());
    const struct {
        const char* what;
        // A pointer to the MeetData method that reaches the rows, so that one loop can run the
        // three tables; it is called below as (meet.*c.reach)().
        ado::Recordset& (meet::MeetData::*reach)();
        std::function<ui::Adodc*()> homeControl;
        std::function<ui::Form*()> home;
    } cases[] = {
        {"the entries", &meet::MeetData::entries, [] { return ui::form<FrmApply>().Adodc1; },
         [] { return ui::loadedForm<FrmApply>(); }},
        {"the first round's heats", &meet::MeetData::firstRoundHeats, [] { return ui::form<FrmJLB>().AdcM; },
         [] { return ui::loadedForm<FrmJLB>(); }},
        {"the heat results", &meet::MeetData::heatResults, [] { return ui::form<FrmChair>().AdcM; },
         [] { return ui::loadedForm<FrmChair>(); }},
    };
    for (const auto& c : cases) {
        meet::MeetData& meet = meet::MeetData::current();
        ado::Recordset& rows = (meet.*c.reach)();
        EXPECT_TRUE(rows.isOpen()) << c.what;
        // The order matters: homeControl() on the next line loads the window, so its absence can
        // only be checked before that.
        EXPECT_EQ(c.home(), nullptr) << c.what << ": reaching the rows loads no window";
        EXPECT_EQ(&c.homeControl()->recordset(), &rows) << c.what << ": the window shows the same rows";
        c.home()->unload();
        testsupport::settleEvents();
        // rows stays usable after its window is gone, because the recordset belongs to the meet:
        // it is closed, not destroyed, and the next reach opens the same object.
        EXPECT_FALSE(rows.isOpen()) << c.what << ": the table's home lets the rows go";
        EXPECT_EQ(&(meet.*c.reach)(), &rows) << c.what << ": and the next reach opens them afresh";
        EXPECT_TRUE(rows.isOpen()) << c.what;
        // Unloads what is left so the next case again begins with no window loaded, which its
        // first check on the window needs.
        ui::unloadAll();
        testsupport::settleEvents();
    }
}

TEST_F(ShellTest, AMemberWindowWaitsUntilTheMainWindowIsShown) {
    // The window is made here without the main window. Its grid gets its ratios at once, but a
    // resize does not apply them yet, so doubling the window's width leaves the grid as it was.
    FrmUnit& units = ui::form<FrmUnit>();
    const ui::TwipsRect grid = ui::geometry(units.DataGrid1);
    EXPECT_FALSE(ui::tag(units.DataGrid1).isEmpty()) << "ratios recorded when the window is made";
    units.resize(units.width() * 2, units.height());
    testsupport::settleEvents();
    EXPECT_EQ(ui::geometry(units.DataGrid1).width, grid.width);
}

} // namespace
