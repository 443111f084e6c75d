/*
 * Turns the qualified rows of a round table into the heats of a following round and writes them to
 * the later-round heats. The round and its table come in through takeRound; confirming then checks
 * the typed inputs, checks the table against that round, plans the heats in memory, asks before
 * replacing any, and only then writes. A refusal on the way returns with the window open, so the
 * inputs can be corrected. The grouping rules lie in the rounds functions, while this class orders
 * the steps and talks to the user.
 */
#include "rounds/FrmLQset.h"

#include "checkin/FrmJLB.h"
#include "db/TableHeatRows.h"
#include "db/TableHeats.h"
#include "meet/MeetData.h"
#include "platform/ado/Recordset.h"
#include "platform/ui/Adodc.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Handler.h"
#include "platform/ui/Label.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/WalkGuard.h"
#include "platform/vb/Runtime.h"
#include "rounds/LaterRoundGrouping.h"
#include "rounds/Qualification.h"

#include <QGroupBox>
#include <QPushButton>

using namespace Qt::StringLiterals;

FrmLQset::FrmLQset() {
    setCaption(u"录取后的编组设置"_s);
    setScaleSize(6030, 3600);
    Label1 = add<ui::Label>(u"Label1"_s, {240, 150, 5500, 300});
    Label4 = add<ui::Label>(u"Label4"_s, {240, 600, 300, 300}, u"按"_s);
    Label2 = add<ui::Label>(u"Label2"_s, {560, 600, 1300, 300}, u"每小组人数："_s);
    Combo1 = add<ui::ComboBox>(u"Combo1"_s, {1880, 560, 900, 315});
    Label5 = add<ui::Label>(u"Label5"_s, {2860, 600, 600, 300}, u"编组"_s);
    Label3 = add<ui::Label>(u"Label3"_s, {240, 1020, 4000, 480},
                            u"起始小组序号：（须给定一个比检录进程表中最大小组序号还要大的号码）"_s);
    Text1 = add<ui::TextBox>(u"Text1"_s, {4320, 1080, 1200, 330});
    Label6 = add<ui::Label>(u"Label6"_s, {240, 1680, 500, 300}, u"属性"_s);
    Combo2 = add<ui::ComboBox>(u"Combo2"_s, {780, 1640, 1300, 315});
    Frame1 = add<QGroupBox>(u"Frame1"_s, {2280, 1560, 3480, 1200}, u"编组原则"_s);
    // Children of the frame, so their positions count from its corner, not the window's.
    Option1 = addTo<ui::OptionButton>(Frame1, u"Option1"_s, {120, 300, 1600, 300}, u"随机抽签"_s);
    Option2 = addTo<ui::OptionButton>(Frame1, u"Option2"_s, {1740, 300, 1680, 300}, u"蛇形分组法"_s);
    Option3 = addTo<ui::OptionButton>(Frame1, u"Option3"_s, {120, 750, 1600, 300}, u"按顺序"_s);
    Command1 = add<QPushButton>(u"Command1"_s, {1500, 3000, 1300, 420}, u"确 定"_s);
    Command2 = add<QPushButton>(u"Command2"_s, {3240, 3000, 1300, 420}, u"关  闭"_s);

    // Form_Load preselects by position in this list, so adding or reordering sizes changes the
    // default.
    Combo1->addItems({u"3"_s, u"4"_s, u"5"_s, u"6"_s, u"7"_s, u"8"_s});
    Combo2->addItems({u"次赛"_s, u"复赛"_s, u"决赛"_s});

    ui::on(Command1, &QPushButton::clicked, this, &FrmLQset::Command1_Click);
    ui::on(Command2, &QPushButton::clicked, this, &FrmLQset::Command2_Click);
}

void FrmLQset::Form_Load() {
    centre();
    // Positions count from 0: index 4 of "3" to "8" is "7".
    Combo1->setListIndex(4);
    // No round is preselected, so the user has to choose one.
    Combo2->setListIndex(-1);
    Combo1->setFocus();
}

// The choice is copied, but the table is only pointed to: its rows are read at confirmation, while
// the count in the label stays as handed over.
void FrmLQset::takeRound(const rounds::RoundChoice& choice, ado::Recordset& summary, int qualified) {
    m_round = choice;
    m_summary = &summary;
    Label1->setCaption(rounds::qualifiedLabel(qualified));
}

rounds::GroupingPrinciple FrmLQset::principle() const {
    if (Option1->value()) return rounds::GroupingPrinciple::Random;
    if (Option2->value()) return rounds::GroupingPrinciple::Serpentine;
    if (Option3->value()) return rounds::GroupingPrinciple::InOrder;
    // With no option chosen the request still goes out, and groupingRefusal judges it.
    return rounds::GroupingPrinciple::None;
}

void FrmLQset::Command1_Click() {
    // The inputs are read once, so the values checked here are the ones the whole run uses.
    const rounds::GroupingRequest request{Combo1->text(), Text1->text(), Combo2->text(), principle()};
    if (const QString refusal = rounds::groupingRefusal(request); !refusal.isEmpty()) {
        ui::msgBox(refusal);
        return;
    }
    // The round table may have been emptied and gathered for another round since it was handed over.
    if (m_summary) {
        const QString refusal =
            rounds::tableRoundRefusal(*m_summary, meet::MeetData::current().heatResults(), m_round);
        if (!refusal.isEmpty()) {
            ui::msgBox(refusal);
            return;
        }
    }
    FrmJLB& checkin = ui::form<FrmJLB>();
    // Nothing handed over, nothing to group: the window was opened on its own.
    rounds::HandOver handOver;
    if (m_summary) {
        {
            // The inner block ends this guard before a message or question opens; a second one
            // covers the writing.
            ui::WalkGuard guard(this, {Command1, Command2});
            // The same n sets the heat size and the lane order, which must agree.
            const int n = rounds::heatSizeOf(request.heatSize);
            const rounds::GroupingRun run{n,
                                          rounds::laneOrderOf(request.principle, n, vb::Rng::instance()),
                                          request.startNumber,
                                          m_round.event,
                                          m_round.group,
                                          request.round};
            // As stored now; a table that cannot be read stops the run, so no clash goes unnoticed.
            meet::MeetData& meet = meet::MeetData::current();
            // This only plans: the clashes and heats to replace are found against three stored
            // tables before anything is written.
            handOver = rounds::planHandOver(rounds::groupIntoHeats(rounds::summaryRows(*m_summary), run),
                                            *meet.stored(db::heatrow::firstRoundTable),
                                            *meet.stored(db::heatrow::laterRoundsTable),
                                            *meet.stored(db::heat::table));
        }
        // Refused like the other inputs: nothing written, the window open with what was typed.
        if (!handOver.refusal.isEmpty()) {
            ui::msgBox(handOver.refusal);
            return;
        }
        // Asked only when the plan replaces something; any answer but Yes leaves the tables
        // untouched and the window open.
        if (!handOver.replaced.empty() &&
            ui::msgBox(rounds::replaceQuestion(handOver), ui::MsgButtons::YesNo) != ui::msg::Yes)
            return;
        ui::WalkGuard guard(this, {Command1, Command2});
        // Only where the summary's cursor stands: the heats are written whatever it does.
        vb::resumeNext([&] {
            // Moving to the last row of an empty recordset is an error, hence the count; moveNext
            // then leaves the cursor past the end.
            if (m_summary->recordCount() > 0) {
                m_summary->moveLast();
                m_summary->moveNext();
            }
        });
        ado::Recordset& later = meet::MeetData::current().laterRoundHeats();
        // An error raised here skips the closing message and the unload below.
        rounds::writeHandOver(later, handOver);
        later.requery();
    }
    // Reached without a handed-over table too; the message then describes an empty plan.
    checkin.show();
    checkin.Frame2->raise();
    checkin.TabStrip1->setSelectedIndex(2);
    ui::msgBox(rounds::handOverDoneMessage(handOver));
    unload();
}

void FrmLQset::Command2_Click() {
    unload();
}
