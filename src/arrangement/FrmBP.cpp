/*
 * Builds the arrangement window and runs an arrangement from it. Both start buttons lead to
 * arrange, which differs between them only in the function that makes the heats. A run asks for
 * confirmation, takes a snapshot of the entries, publishes the grid's events to the meet lists,
 * and stops with a message if there are no entries, no events or an unreadable capacity. Only then
 * are heats made in memory, appended to the first-round table in one go, and the window closed.
 * The m_running flag keeps a second run, and the close button, out while one is going.
 */
#include "arrangement/FrmBP.h"

#include "arrangement/BalancedArrangement.h"
#include "arrangement/EntrySnapshot.h"
#include "arrangement/HeatWriter.h"
#include "arrangement/LargerFirstArrangement.h"
#include "db/TableAthletes.h"
#include "db/TableEvents.h"
#include "meet/MeetData.h"
#include "meet/MeetLists.h"
#include "platform/ui/Adodc.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Handler.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableBinding.h"
#include "platform/vb/Runtime.h"

#include <QPushButton>

using namespace Qt::StringLiterals;

FrmBP::FrmBP() {
    setCaption(u"编排规则"_s);
    setScaleSize(12240, 6360);

    // The label texts are the user's rules for typing capacities; nothing in this window enforces
    // them, and the meaning of a number is settled later by modeOf.
    const auto label = [this](const QString& name, const ui::TwipsRect& where, const QString& text) {
        ui::Label* l = add<ui::Label>(name, where, text);
        l->setForeColor(ui::ole::Red);
        return l;
    };
    Label1 = label(u"Label1"_s, {120, 240, 3720, 720},
                   u"   请在右表中小组容量栏内确认或输入各项目的最大小组人数："_s);
    Label3 = label(u"Label3"_s, {120, 1080, 3720, 300}, u"要求："_s);
    Label2 = label(u"Label2"_s, {120, 1500, 3720, 480}, u"1、一般径赛项目输入赛道数。但不低于4。"_s);
    Label4 = label(u"Label4"_s, {120, 2040, 3720, 540}, u"2、中长跑项目输入分组人数，最大不得超过24。"_s);
    Label6 = label(u"Label6"_s, {120, 2700, 3720, 540},
                   u"3、田赛项目输入0，则不编排到检录表；可另行编排添入秩序册。"_s);
    Label7 = label(u"Label7"_s, {120, 3360, 3720, 780},
                   u"4、全能项目输入0；并要确保报名表内已按项目表细节拆分了各全能子项报名。"_s);

    DataGrid1 = add<ui::DataGrid>(u"DataGrid1"_s, {3960, 120, 8160, 5400});
    Adodc1 = add<ui::Adodc>(u"Adodc1"_s, {3960, 5700, 2400, 400});
    CmdBP0 = add<QPushButton>(u"CmdBP0"_s, {3960, 5700, 3480, 450}, u"以各小组人数均衡为原则开始编排..."_s);
    Command1 =
        add<QPushButton>(u"Command1"_s, {7560, 5700, 3480, 450}, u"以小组人数先多后少为原则开始编排..."_s);
    COMMAND3 = add<QPushButton>(u"COMMAND3"_s, {11160, 5700, 960, 450}, u"关闭"_s);

    ui::on(CmdBP0, &QPushButton::clicked, this, &FrmBP::CmdBP0_Click);
    ui::on(Command1, &QPushButton::clicked, this, &FrmBP::Command1_Click);
    ui::on(COMMAND3, &QPushButton::clicked, this, &FrmBP::COMMAND3_Click);
}

void FrmBP::Form_Load() {
    centre();
    ui::bindTable(*Adodc1, *DataGrid1, meet::MeetData::current().connection(), db::events::table);
    // The spare columns stay bound and are only hidden by a zero width, so the positions of the
    // other columns do not shift.
    for (int c : {db::events::pos::spare1, db::events::pos::spare2, db::events::pos::spare3})
        DataGrid1->columns(c).setWidth(0);
}

void FrmBP::CmdBP0_Click() {
    arrange(Method::Balanced);
}

void FrmBP::Command1_Click() {
    arrange(Method::LargerFirst);
}

void FrmBP::COMMAND3_Click() {
    // Closing by this button is ignored during a run, because arrange still uses the window's
    // members after its message boxes.
    if (!m_running) unload();
}

void FrmBP::setButtonsEnabled(bool enabled) {
    for (QPushButton* b : {CmdBP0, Command1, COMMAND3})
        b->setEnabled(enabled);
}

void FrmBP::arrange(Method method) {
    // A click that waited while a run was going finds the window closed, or still running.
    if (m_running || !isLoaded()) return;
    // Set before the first message box, since a click handled while a box is open must already
    // find the run marked as going.
    m_running = true;
    setButtonsEnabled(false);
    // The destructor restores the flag and the buttons on every way out: an early return, an error
    // thrown by the append, or the normal end. At the normal end it runs after unload, so the
    // window object has to outlive that call.
    struct Reenable {
        FrmBP* window;
        ~Reenable() {
            window->m_running = false;
            window->setButtonsEnabled(true);
        }
    } reenable{this};

    if (ui::msgBox(
            u"编排初赛检录表之前，必须确保报名表所有内容准确无误,可使用各项排序和检查菜单进行校验,"
            u"也可以通过汇总各类人数统计来检查报名表的正确性。现在开始按指定的小组容量做为赛道数或分组人数"
            u"进行编排吗？(建议先清空检录表内已有内容)"_s,
            ui::MsgButtons::YesNo, u"编排赛前检录表"_s) != ui::msg::Yes)
        return;

    // The whole entries table with every pending change, whatever another window left on the shared
    // recordset.
    ado::Recordset& shared = meet::MeetData::current().entries();
    const std::vector<arrangement::EntryRow> entries = arrangement::entrySnapshot(shared);
    if (entries.empty()) {
        ui::msgBox(u"报名表为空！"_s);
        return;
    }

    // The events as the grid shows them, a capacity just typed in included.
    meet::MeetData& meet = meet::MeetData::current();
    // Must come before the checks below: the event count, the unreadable capacities and the
    // capacity table are all taken from the lists this call fills.
    meet.publishEvents(Adodc1->recordset());
    const meet::MeetLists& lists = meet.lists();
    if (lists.EventCount() == 0) {
        ui::msgBox(meet::emptyEventsMessage);
        return;
    }
    // An event whose capacity reads as none would get no heats: nothing is arranged until it is put right.
    if (!lists.unreadableCapacities().isEmpty()) {
        ui::msgBox(u"下列项目的小组容量无法读取，请在项目表中改正后再编排：\n"_s +
                   lists.unreadableCapacities().join(u"、"_s));
        return;
    }

    ui::Hourglass hourglass(this);
    // The table takes its lists by value, so the run works on its own copy of the capacities.
    const arrangement::CapacityTable capacities(lists);
    const arrangement::ArrangementRun run =
        method == Method::Balanced
            ? arrangement::BalancedArrangement(entries, capacities)
            : arrangement::LargerFirstArrangement(entries, capacities, lists.GroupList);
    // One box for each such entry, so three entries without a code mean three boxes, all shown
    // before any heat is stored. They are a notice only and do not stop the run.
    for (int i = 0; i < run.entriesWithoutEvent; ++i)
        ui::msgBox(u"报名表中有空项目码！"_s);

    // Rows already in the table are kept, and numbers start again with each run, so running twice
    // leaves two sets of heats with repeated numbers. If the append throws, the sort and the
    // unload are skipped and the window stays open for another try.
    arrangement::appendHeats(meet::MeetData::current().firstRoundHeats(), run.heats);
    // The entries window lists the entries in the order they were arranged in. Only that order: the heats
    // are stored by now whatever the sort does.
    vb::resumeNext([&] { shared.setSort(db::athletes::col::event + u',' + db::athletes::col::group); });
    unload();
}
