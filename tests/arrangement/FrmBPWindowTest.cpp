/*
 * Drives the arrangement window as a user would: a test seeds the tables, starts the program,
 * opens the window from the check-in window and clicks a run button. The answers to message boxes
 * are queued beforehand, because a click runs through its dialogs before it returns. Results are
 * read from the database file and from the recordsets of the other windows. Besides the two kinds
 * of run, the tests cover what must leave the heats untouched: a refusal, missing tables,
 * unreadable capacities, a second click during a run and a failed write.
 */
#include "app/Program.h"
#include "arrangement/FrmBP.h"
#include "checkin/FrmJLB.h"
#include "db/TableEvents.h"
#include "entries/FrmApply.h"
#include "meet/MeetData.h"
#include "meet/MeetLists.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/ui/Adodc.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Form.h"
#include "platform/ui/Label.h"
#include "support/GuiTestMain.h"
#include "support/MeetRows.h"
#include "support/ProgramTest.h"
#include "support/RecordingDesktop.h"
#include "support/ScriptedDialogs.h"
#include "support/SqliteFile.h"
#include "support/TempProgramFolder.h"
#include "support/WindowLooks.h"

#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QPushButton>

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

// The texts are compared as whole messages, so any change of wording in the program has to be
// repeated here.
const QString checkInQuestion =
    u"在编排检录进程表之前请确认,已在报名窗口对运动会名单进行了全面[检查](按菜单操作自动完成),"
    u"特别是运动员姓名的同名检查,"
    u"避免重复报名\\错报\\漏报,避免接力项目按运动员个人报名;否则不能编出正确的检录表和秩序册.现在继续吗?"_s;
const QString runQuestion =
    u"编排初赛检录表之前，必须确保报名表所有内容准确无误,可使用各项排序和检查菜单进行校验,"
    u"也可以通过汇总各类人数统计来检查"
    u"报名表的正确性。现在开始按指定的小组容量做为赛道数或分组人数进行编排吗？(建议先清空检录表内已有内容)"_s;
const QString runTitle = u"编排赛前检录表"_s;

using Row = std::vector<vb::Variant>;

// Stands between the program and the scripted dialogs to look at the window while a run shows a message.
class ProbingDialogs : public ui::Dialogs {
public:
    // Installs itself as the program's dialogs and puts the previous ones back when it goes out of
    // scope. The inner dialogs must outlive it, and nested ones have to end in reverse order. The
    // probe is stored before install() makes this object reachable.
    ProbingDialogs(ui::Dialogs& inner, std::function<void()> probe)
        : m_inner(inner), m_probe(std::move(probe)), m_previous(ui::Dialogs::install(this)) {}
    ~ProbingDialogs() override { ui::Dialogs::install(m_previous); }

    // The probe runs before the message is answered, that is, while the run that asked is still
    // waiting on the stack.
    int msgBox(const QString& text, ui::MsgButtons buttons, const QString& caption) override {
        m_probe();
        return m_inner.msgBox(text, buttons, caption);
    }
    QString inputBox(const QString& p, const QString& t, const QString& d, std::optional<int> x) override {
        return m_inner.inputBox(p, t, d, x);
    }
    QString openFile(const QString& t, const QString& f, const QString& i) override {
        return m_inner.openFile(t, f, i);
    }
    QString saveFile(const QString& t, const QString& f, const QString& i) override {
        return m_inner.saveFile(t, f, i);
    }
    std::optional<uint32_t> pickColour(uint32_t c) override { return m_inner.pickColour(c); }
    int pickItem(const QString& p, const QStringList& i, int s, const QString& t) override {
        return m_inner.pickItem(p, i, s, t);
    }

private:
    ui::Dialogs& m_inner;
    std::function<void()> m_probe;
    ui::Dialogs* m_previous;
};

class ArrangementWindow : public testsupport::ProgramTest {
protected:
    // The capacity is text, as the tests also store values that are not numbers.
    struct Event {
        QString code, capacity;
        QString remark = u""_s; // the sub-events of a combined event
    };
    void addEvents(std::initializer_list<Event> events) {
        namespace col = db::events::col;
        testsupport::MeetRows rows(m_folder.mainDatabase());
        for (const Event& e : events)
            rows.event({{col::code, e.code}, {col::heatCapacity, e.capacity}, {col::remark, e.remark}});
        rows.write();
    }

    // Numbers the athletes from 1 and sets the ID to "ID" plus the name, so a special heat, which
    // stores codes, shows IDB1 where a lane heat would show a name.
    void addAthletes(const QString& event, const QString& group, int n, const QString& prefix) {
        std::vector<Row> rows;
        for (int i = 1; i <= n; ++i) {
            const QString name = prefix + QString::number(i);
            rows.push_back({u"ID"_s + name, name, u"男"_s, u"一中"_s, group, event});
        }
        addRows(u"运动员"_s, rows);
    }

    // 100米 with 8 lanes, 1500米 in special heats of 12, the long jump and the heptathlon not arranged, and
    // the heptathlon's 200米 with 6 lanes.
    void seedMeet() {
        addEvents({{u"100米"_s, u"8"_s},
                   {u"1500米"_s, u"12"_s},
                   {u"跳远"_s, u"0"_s},
                   {u"七项"_s, u"0"_s, u"%200米%跳远%"_s},
                   {u"200米"_s, u"6"_s}});
        addRows(u"分组"_s, {{u"男甲"_s}, {u"女甲"_s}});
        addRows(u"单位"_s, {{u"一中"_s, u"01"_s}});
        addAthletes(u"100米"_s, u"男甲"_s, 9, u"A"_s);
        addAthletes(u"1500米"_s, u"女甲"_s, 13, u"B"_s);
        addAthletes(u"跳远"_s, u"男甲"_s, 2, u"J"_s);
        addAthletes(u"七项%200米"_s, u"女甲"_s, 2, u"Q"_s);
    }

    // Seeding the tables comes first, as the windows read them once the program runs; rows added
    // later need a refresh.
    void start() { ASSERT_TRUE(program::Main()); }

    // Takes the way through the check-in window, so the program must be running and the first
    // round still empty. The question is queued before the click that asks it.
    FrmBP& openArrangement() {
        m_dialogs.expectMessage(checkInQuestion).buttons(ui::MsgButtons::YesNo).answer(ui::msg::Yes);
        ui::form<FrmJLB>().CmdBP->click();
        FrmBP* bp = ui::loadedForm<FrmBP>();
        EXPECT_NE(bp, nullptr);
        return *bp;
    }

    // Must come before the click on a run button. Queue it ahead of any message the run itself
    // will show, in the order they appear.
    void expectRunQuestion(int answer = ui::msg::Yes) {
        m_dialogs.expectMessage(runQuestion).buttons(ui::MsgButtons::YesNo).caption(runTitle).answer(answer);
    }

    // The heats as stored: number, event, group, round and the names (or slots) of lanes 1 to 8.
    QStringList storedHeats() {
        // Reads the file through its own handle, so heats held only in a recordset would not show.
        // Ordering by rowid gives the order in which they were written. In special heats the eight
        // name columns hold slots 1 to 8.
        SqliteFile db(m_folder.mainDatabase());
        return db.rows(
            u"select 小组序号, 项目码, 组码, 属性, 姓名1, 姓名2, 姓名3, 姓名4, 姓名5, 姓名6, 姓名7, 姓名8 "
            u"from 预备进程 order by rowid"_s);
    }
};

TEST_F(ArrangementWindow, OpensFromTheCheckInWindowOnlyWhileTheFirstRoundIsEmpty) {
    seedMeet();
    start();
    // Answering No has to stop before the window is made, not merely leave it hidden.
    m_dialogs.expectMessage(checkInQuestion).answer(ui::msg::No);
    ui::form<FrmJLB>().CmdBP->click();
    EXPECT_FALSE(ui::isLoaded<FrmBP>());

    FrmBP& bp = openArrangement();
    EXPECT_TRUE(bp.isVisible());
    bp.COMMAND3->click();
    testsupport::settleEvents();
    EXPECT_FALSE(ui::isLoaded<FrmBP>());

    addRows(u"预备进程"_s, {{u"001"_s, u"100米"_s}});
    // The row went into the database past the program, so the check-in window's recordset has to
    // be read again before it can notice it.
    ui::form<FrmJLB>().AdcM->refresh();
    m_dialogs.expectMessage(checkInQuestion).answer(ui::msg::Yes);
    m_dialogs
        .expectMessage(
            u"初赛检录表内已有内容，如果添加编排内容可能会造成编号冲突，请先清空后，再进行编排。"_s)
        .buttons(ui::MsgButtons::OK);
    ui::form<FrmJLB>().CmdBP->click();
    EXPECT_FALSE(ui::isLoaded<FrmBP>());
}

TEST_F(ArrangementWindow, ShowsTheCapacitiesOfEveryEventBesideItsRedInstructions) {
    seedMeet();
    start();
    FrmBP& bp = openArrangement();
    EXPECT_EQ(bp.caption(), u"编排规则"_s);
    // The list follows the order on the screen, which is not the order of the label numbers; the
    // loop below relies on it.
    const std::pair<ui::Label*, QString> labels[] = {
        {bp.Label1, u"   请在右表中小组容量栏内确认或输入各项目的最大小组人数："_s},
        {bp.Label3, u"要求："_s},
        {bp.Label2, u"1、一般径赛项目输入赛道数。但不低于4。"_s},
        {bp.Label4, u"2、中长跑项目输入分组人数，最大不得超过24。"_s},
        {bp.Label6, u"3、田赛项目输入0，则不编排到检录表；可另行编排添入秩序册。"_s},
        {bp.Label7, u"4、全能项目输入0；并要确保报名表内已按项目表细节拆分了各全能子项报名。"_s},
    };
    // Starts at -1 so that a first label at the very top would still pass.
    int previousTop = -1;
    for (const auto& [label, text] : labels) {
        EXPECT_EQ(label->caption(), text);
        EXPECT_EQ(label->foreColor(), ui::ole::Red) << label->objectName().toStdString();
        // One column on the left, in this order, beside the grid.
        EXPECT_GT(label->y(), previousTop) << label->objectName().toStdString();
        EXPECT_LT(label->geometry().right(), bp.DataGrid1->x());
        previousTop = label->y();
    }
    for (QPushButton* b : {bp.CmdBP0, bp.Command1, bp.COMMAND3})
        EXPECT_GE(b->y(), bp.DataGrid1->geometry().bottom()) << b->objectName().toStdString();
    EXPECT_EQ(bp.CmdBP0->text(), u"以各小组人数均衡为原则开始编排..."_s);
    EXPECT_EQ(bp.Command1->text(), u"以小组人数先多后少为原则开始编排..."_s);
    EXPECT_EQ(bp.COMMAND3->text(), u"关闭"_s);
    EXPECT_EQ(bp.DataGrid1->recordset()->recordCount(), 5);
    // A width of 0 hides a column while it keeps its place, so the capacity stays column 4 for
    // code that writes to the grid.
    for (int c : {1, 2, 3})
        EXPECT_EQ(bp.DataGrid1->columns(c).width(), 0) << c;
    for (int c : {0, 4, 5})
        EXPECT_GT(bp.DataGrid1->columns(c).width(), 0) << c;

    // Pending layout and paint events are let through before the picture is taken.
    testsupport::settleEvents();
    EXPECT_EQ(testsupport::keepLookedOverPicture(bp, u"FrmBP"_s, u"frmbp.png"_s), QStringList());
}

// "８ ８" once read 88 and left 100米 out without a word, "0.4" 0 and stored a race heat slowest first: the
// arrangement names every event whose capacity is not digits and arranges nothing.
TEST_F(ArrangementWindow, ACapacityThatCannotBeReadIsNamedAndNothingIsArranged) {
    // 跳远 with 0 is the one readable capacity and is missing from the message. 99999 is named
    // although it consists of digits, so a number can also be refused for its size. Six of the bad
    // events have no code among the entries at all or nearly so, yet the check covers the whole
    // event table.
    addEvents({{u"100米"_s, u"八"_s},
               {u"1500米"_s, u"99999"_s},
               {u"跳远"_s, u"0"_s},
               {u"200米"_s, u"6人"_s},
               {u"60米"_s, u"８ ８"_s},
               {u"400米"_s, u"1 6"_s},
               {u"800米"_s, u"8abc"_s},
               {u"50米"_s, u"0x10"_s},
               {u"4x100米接力"_s, u".5"_s},
               {u"110米栏"_s, u"0.4"_s}});
    addRows(u"分组"_s, {{u"男甲"_s}});
    addRows(u"单位"_s, {{u"一中"_s, u"01"_s}});
    addAthletes(u"100米"_s, u"男甲"_s, 3, u"A"_s);
    addAthletes(u"200米"_s, u"男甲"_s, 3, u"B"_s);
    start();
    FrmBP& bp = openArrangement();
    expectRunQuestion();
    // One message names the events together, in the order of the table and with the text as it was
    // typed, blanks and wide digits included.
    m_dialogs.expectMessage(
        u"下列项目的小组容量无法读取，请在项目表中改正后再编排：\n100米（八）、1500米（99999）、200米（6人）"
        u"、"
        u"60米（８ ８）、400米（1 6）、800米（8abc）、50米（0x10）、4x100米接力（.5）、110米栏（0.4）"_s);
    bp.Command1->click();
    testsupport::settleEvents();
    m_dialogs.verify();
    EXPECT_TRUE(storedHeats().isEmpty());
}

TEST_F(ArrangementWindow, ABalancedRunAppendsTheWholeTableWithPendingEntriesAndCloses) {
    seedMeet();
    start();
    // The entries window holds an entry not yet committed and a deletion not yet committed, and another
    // window left a filter on its recordset.
    ado::Recordset& entries = ui::form<FrmApply>().Adodc1->recordset();
    // A1 is the first row because its athletes were added first. Its deletion and the new row stay
    // in the recordset, so a run reading the table alone would still seat A1 and miss 新人.
    entries.moveFirst();
    entries.deleteCurrent(); // A1
    entries.addNew();
    for (const auto& [field, value] : {std::pair{u"ID"_s, u"IDN"_s},
                                       {u"姓名"_s, u"新人"_s},
                                       {u"组码"_s, u"男甲"_s},
                                       {u"项目码"_s, u"100米"_s},
                                       {u"单位"_s, u"一中"_s}})
        entries.setValue(field, value);
    entries.update();
    // 跳远 has capacity 0, so if the run kept to this filter it would make no heats at all.
    entries.setFilter({{u"项目码"_s, u"跳远"_s}});

    FrmBP& bp = openArrangement();
    expectRunQuestion();
    bp.CmdBP0->click();
    testsupport::settleEvents();

    EXPECT_FALSE(ui::isLoaded<FrmBP>()) << "a finished run closes the window";
    // With A1 gone and 新人 added there are again nine athletes in 8 lanes: five from lane 2 and
    // four from lane 3. The 13 of 1500米 split into 7 and 6, and the two of the sub-event stand in
    // lanes 3 and 4 of 6. One counter runs through all five numbers.
    EXPECT_EQ(storedHeats(),
              (QStringList{
                  u"001|100米|男甲|初赛|<null>|A2|A3|A4|A5|A6|<null>|<null>"_s,
                  u"002|100米|男甲|初赛|<null>|<null>|A7|A8|A9|新人|<null>|<null>"_s,
                  u"003SP|1500米|女甲|初赛|IDB1|IDB2|IDB3|IDB4|IDB5|IDB6|IDB7|<null>"_s,
                  u"004SP|1500米|女甲|初赛|IDB8|IDB9|IDB10|IDB11|IDB12|IDB13|<null>|<null>"_s,
                  u"QN005|七项%200米|女甲|初赛|<null>|<null>|Q1|Q2|<null>|<null>|<null>|<null>"_s,
              }));
    EXPECT_EQ(ui::form<FrmJLB>().AdcM->recordset().recordCount(), 5)
        << "the check-in window shows the new heats";
    // A run leaves the entries sorted by event and group. Code that uses this recordset afterwards
    // cannot count on the order it had before.
    EXPECT_EQ(entries.sort(), u"项目码,组码"_s);
    EXPECT_TRUE(entries.hasPendingChanges()) << "the arrangement commits nothing of the entries";

    // A second arrangement waits until the first round is emptied.
    m_dialogs.expectMessage(checkInQuestion).answer(ui::msg::Yes);
    // The guard looks at the heats the first run has just stored, so it works without a refresh by
    // the test.
    m_dialogs.expectMessage(
        u"初赛检录表内已有内容，如果添加编排内容可能会造成编号冲突，请先清空后，再进行编排。"_s);
    ui::form<FrmJLB>().CmdBP->click();
    EXPECT_FALSE(ui::isLoaded<FrmBP>());
}

// Uses the same meet as the balanced run, so the two expected lists can be compared line by line.
TEST_F(ArrangementWindow, ALargerFirstRunFillsBalancesAndEvensOut) {
    seedMeet();
    start();
    FrmBP& bp = openArrangement();
    expectRunQuestion();
    bp.Command1->click();
    testsupport::settleEvents();

    EXPECT_FALSE(ui::isLoaded<FrmBP>());
    // The nine of 100米 end as six and three, not five and four: A1 and A8 stand on either side of
    // A9 in heat 002, and lanes 1 and 8 of heat 001 are empty text, not Null. The 13 of 1500米 end
    // as 6 and 7. The sub-event has a count of its own and gets QN01 where the balanced run gave
    // QN005.
    EXPECT_EQ(storedHeats(), (QStringList{
                                 u"001|100米|男甲|初赛||A2|A3|A4|A5|A6|A7|"_s,
                                 u"002|100米|男甲|初赛||<null>|A1|A9|A8|<null>|<null>|<null>"_s,
                                 u"003SP|1500米|女甲|初赛|IDB1|IDB2|IDB3|IDB4|IDB5|IDB6||"_s,
                                 u"004SP|1500米|女甲|初赛|IDB7|IDB8|IDB9|IDB10|IDB11|IDB12|IDB13|"_s,
                                 u"QN01|七项%200米|女甲|初赛||Q1|Q2|<null>|<null>|<null>|<null>|<null>"_s,
                             }));
    // Special heats: the slots after the athletes up to the capacity are emptied, the rest stay Null.
    SqliteFile db(m_folder.mainDatabase());
    // Slots 9 to 12 lie in 单位1 to 单位4, so with capacity 12 the clearing ends there and 单位5 stays
    // Null. In SQL, joining Null to text gives Null, so the result "//null" also proves that 单位1
    // and 单位4 are empty text.
    EXPECT_EQ(db.value(u"select 单位1 || '/' || 单位4 || '/' || ifnull(单位5, 'null') from 预备进程 "
                       u"where 小组序号 = '003SP'"_s),
              u"//null"_s);
}

TEST_F(ArrangementWindow, AnsweringNoOrMissingTablesChangeNothingAndKeepTheWindowOpen) {
    addEvents({{u"100米"_s, u"8"_s}});
    addRows(u"分组"_s, {{u"男甲"_s}});
    start();
    FrmBP& bp = openArrangement();

    // After No the window must be ready for the next click; the same window is used for the three
    // attempts.
    expectRunQuestion(ui::msg::No);
    bp.CmdBP0->click();
    expectRunQuestion();
    m_dialogs.expectMessage(u"报名表为空！"_s).buttons(ui::MsgButtons::OK).caption(u"Kestrune"_s);
    bp.Command1->click();
    EXPECT_TRUE(ui::isLoaded<FrmBP>());

    addAthletes(u"100米"_s, u"男甲"_s, 2, u"A"_s);
    // The entries window holds the recordset the run reads, so the new athletes count only after
    // its refresh.
    ui::form<FrmApply>().Adodc1->refresh();
    // The events are deleted in the file behind the window's back, and the refresh of its data
    // control makes the run see the empty table.
    SqliteFile(m_folder.mainDatabase(), SqliteFile::ReadWrite).exec(u"delete from 项目"_s);
    bp.Adodc1->refresh();
    expectRunQuestion();
    m_dialogs.expectMessage(u"项目表为空！"_s);
    bp.CmdBP0->click();
    testsupport::settleEvents();
    EXPECT_TRUE(ui::isLoaded<FrmBP>());
    EXPECT_TRUE(bp.CmdBP0->isEnabled());
    EXPECT_TRUE(storedHeats().isEmpty());
}

TEST_F(ArrangementWindow, ReportsEveryEntryWithoutEventOnceAndArrangesTheRest) {
    seedMeet();
    addRows(u"运动员"_s, {{u"X1"_s, u"无项1"_s, u"男"_s, u"一中"_s, u"男甲"_s, vb::Variant::null()},
                          {u"X2"_s, u"无项2"_s, u"男"_s, u"一中"_s, u"男甲"_s, vb::Variant::null()}});
    start();
    FrmBP& bp = openArrangement();
    expectRunQuestion();
    // One message for each of the two entries without an event. Both are queued before the click,
    // and the run goes on after them to the same five heats as without these rows.
    for (int i = 0; i < 2; ++i)
        m_dialogs.expectMessage(u"报名表中有空项目码！"_s).buttons(ui::MsgButtons::OK).caption(u"Kestrune"_s);
    bp.Command1->click();
    EXPECT_EQ(storedHeats().size(), 5);
}

TEST_F(ArrangementWindow, UsesAndKeepsACapacityTypedIntoTheGrid) {
    seedMeet();
    start();
    FrmBP& bp = openArrangement();
    ado::Recordset& events = *bp.DataGrid1->recordset();
    events.moveFirst();
    // Column 4 of the first row is the capacity of 100米, changed from 8 to 4 without a separate
    // save by the user.
    ASSERT_TRUE(bp.DataGrid1->writeCell(events.bookmark(), 4, u"4"_s));
    expectRunQuestion();
    bp.CmdBP0->click();

    const QStringList heats = storedHeats();
    ASSERT_EQ(heats.size(), 6);
    // Nine athletes at 4 a heat make three heats of 3, each starting in lane (4 - 3) / 2 + 1 = 1.
    // With two heats of 1500米 and one of the sub-event that gives the six above.
    EXPECT_EQ(heats[0], u"001|100米|男甲|初赛|A1|A2|A3|<null>|<null>|<null>|<null>|<null>"_s);
    SqliteFile db(m_folder.mainDatabase());
    EXPECT_EQ(db.value(u"select 小组容量 from 项目 where 项目码 = '100米'"_s), u"4"_s);
    // Index 0 is unused, and the rest follow the event table: 100米 with the new 4, then 12, 0, 0
    // and 6.
    EXPECT_EQ(meet::MeetData::current().lists().capacities(), (std::vector<int16_t>{0, 4, 12, 0, 0, 6}))
        << "the meet lists read the events as the grid showed them";
}

TEST_F(ArrangementWindow, DisablesItsButtonsWhileARunGoesSoASecondClickAppendsNothing) {
    seedMeet();
    // The entry without an event is there to make the run show a message midway, which gives the
    // probe a second moment to look.
    addRows(u"运动员"_s, {{u"X1"_s, u"无项1"_s, u"男"_s, u"一中"_s, u"男甲"_s, vb::Variant::null()}});
    start();
    FrmBP& bp = openArrangement();
    int probes = 0;
    // Runs inside each message box, while the click on CmdBP0 has not yet returned.
    ProbingDialogs probing(m_dialogs, [&] {
        if (!ui::isLoaded<FrmBP>()) return;
        ++probes;
        for (QPushButton* b : {bp.CmdBP0, bp.Command1, bp.COMMAND3})
            EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
        // Qt ignores click() on a disabled button, so the next two lines call the handlers
        // directly: they must refuse on their own during a run, and closing must not take the
        // window away from under it.
        bp.Command1->click();
        bp.CmdBP0_Click();
        bp.COMMAND3_Click();
    });
    expectRunQuestion();
    m_dialogs.expectMessage(u"报名表中有空项目码！"_s);
    bp.CmdBP0->click();
    testsupport::settleEvents();
    // One look during the run question and one during the message about the empty event. Without
    // this count the checks in the probe might never have run.
    EXPECT_EQ(probes, 2);
    EXPECT_EQ(storedHeats().size(), 5) << "one run's heats, once";
    EXPECT_FALSE(ui::isLoaded<FrmBP>());
}

TEST_F(ArrangementWindow, AFailedWriteAppendsNothingAndKeepsTheWindowOpen) {
    seedMeet();
    // QN005 is the last heat of the balanced run, so four heats are already written when the
    // trigger refuses.
    ASSERT_TRUE(SqliteFile(m_folder.mainDatabase(), SqliteFile::ReadWrite)
                    .exec(u"create trigger refuse before insert on 预备进程 when new.小组序号 = 'QN005' "
                          u"begin select raise(abort, '检录表拒绝写入'); end"_s));
    start();
    FrmBP& bp = openArrangement();
    expectRunQuestion();
    // Looks for the trigger's own text within the message, so the user is told the database's
    // reason whatever stands around it.
    m_dialogs.expectMessage(testsupport::contains(u"检录表拒绝写入"_s));
    bp.CmdBP0->click();
    testsupport::settleEvents();
    // Neither the file nor the check-in window's recordset may keep the first four heats. The
    // window stays open with its buttons enabled again, so the run can be repeated.
    EXPECT_TRUE(storedHeats().isEmpty());
    EXPECT_EQ(ui::form<FrmJLB>().AdcM->recordset().recordCount(), 0);
    ASSERT_TRUE(ui::isLoaded<FrmBP>());
    EXPECT_TRUE(bp.CmdBP0->isEnabled());
}

} // namespace
