/*
 * Offers three limit checks over the shared entries, one to a tab: events per athlete, entries per
 * unit, and combined events entered alongside others. The tab strip chooses which of three
 * overlapping frames is visible. Each button hands its check to runCheck, which holds back this
 * window and the entries window during the walk and closes this one when the walk completes. The
 * entries come from MeetData, so edits still pending in the entries window are checked too.
 */
#include "entries/FrmBmCheck.h"

#include "entries/EntryLimits.h"
#include "entries/FrmApply.h"
#include "meet/MeetData.h"
#include "platform/ui/Asking.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Handler.h"
#include "platform/ui/Label.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/WalkGuard.h"

#include <QGroupBox>
#include <QMenuBar>
#include <QPushButton>

using namespace Qt::StringLiterals;

FrmBmCheck::FrmBmCheck() {
    setCaption(u"报名限制"_s);
    setScaleSize(6480, 3360);
    TabStrip1 = add<ui::TabStrip>(u"TabStrip1"_s, {120, 120, 6240, 3120},
                                  QStringList{u"个人"_s, u"单位"_s, u"全能"_s});

    // The three frames share this one rectangle, so exactly one may be visible at a time;
    // showFrame sees to that.
    const ui::TwipsRect page{240, 600, 6000, 2520};
    Frame1 = add<QGroupBox>(u"Frame1"_s, page, u"项目数"_s);
    Label1 = addTo<ui::Label>(Frame1, u"Label1"_s, {240, 360, 3600, 300}, u"允许运动员兼项报名最多项目数:"_s);
    Text2 = addTo<ui::TextBox>(Frame1, u"Text2"_s, {3960, 300, 900, 360});
    Label3 = addTo<ui::Label>(Frame1, u"Label3"_s, {240, 840, 3600, 300}, u"(接力赛不计算在内)"_s);
    CmdSexCheck = addTo<QPushButton>(Frame1, u"CmdSexCheck"_s, {2160, 1560, 1455, 495}, u"检  查"_s);

    Frame2 = add<QGroupBox>(u"Frame2"_s, page, u"人数限制"_s);
    Label2 = addTo<ui::Label>(Frame2, u"Label2"_s, {240, 360, 4200, 300},
                              u"每一项目每一分组每单位报名人数不超过："_s);
    Text1 = addTo<ui::TextBox>(Frame2, u"Text1"_s, {4560, 300, 900, 360});
    CmdRsCheck = addTo<QPushButton>(Frame2, u"CmdRsCheck"_s, {2160, 1560, 1455, 495}, u"检   查"_s);

    Frame3 = add<QGroupBox>(u"Frame3"_s, page, u"全能"_s);
    Label5 = addTo<ui::Label>(Frame3, u"Label5"_s, {240, 360, 4800, 300},
                              u"是否允许报名全能项目的运动员兼报其他项:"_s);
    Option1 = addTo<ui::OptionButton>(Frame3, u"Option1"_s, {1200, 780, 900, 300}, u"是"_s);
    Option2 = addTo<ui::OptionButton>(Frame3, u"Option2"_s, {2400, 780, 900, 300}, u"否"_s);
    Label4 = addTo<ui::Label>(Frame3, u"Label4"_s, {240, 1140, 3600, 300}, u"(接力赛不计算在内)"_s);
    CmdQnCheck = addTo<QPushButton>(Frame3, u"CmdQnCheck"_s, {2160, 1560, 1455, 495}, u"检  查"_s);

    ui::on(TabStrip1, &ui::TabStrip::click, this, &FrmBmCheck::TabStrip1_Click);
    ui::on(CmdRsCheck, &QPushButton::clicked, this, &FrmBmCheck::CmdRsCheck_Click);
    ui::on(CmdSexCheck, &QPushButton::clicked, this, &FrmBmCheck::CmdSexCheck_Click);
    ui::on(CmdQnCheck, &QPushButton::clicked, this, &FrmBmCheck::CmdQnCheck_Click);
}

void FrmBmCheck::Form_Load() {
    centre();
    showFrame(Frame1);
    // Preselects "no", the one choice under which CmdQnCheck_Click really runs its check.
    Option2->setValue(true);
}

void FrmBmCheck::showFrame(QGroupBox* frame) {
    for (QGroupBox* f : {Frame1, Frame2, Frame3})
        f->setVisible(f == frame);
    frame->raise();
}

void FrmBmCheck::TabStrip1_Click() {
    const int tab = TabStrip1->selectedIndex();
    // The strip counts its tabs from 1, and 2 and 3 select the second and third frame. Any other
    // value, including one for no selection, falls back to the first.
    showFrame(tab == 2 ? Frame2 : tab == 3 ? Frame3 : Frame1);
}

// A check walks the shared entries: neither this window nor the entries window starts anything else
// meanwhile. A walk that reached its end closes the window.
void FrmBmCheck::runCheck(const std::function<entries::LimitCheckEnd()>& check) {
    // Declared outside the block so that the result outlives the guard. The guard has to be gone
    // before unload, because it refers to controls of this window. Starting from Refused means
    // that only a check's own answer can close the window.
    entries::LimitCheckEnd end = entries::LimitCheckEnd::Refused;
    {
        FrmApply& entriesWindow = ui::form<FrmApply>();
        const ui::WalkGuard busy(
            this, {TabStrip1, Frame1, Frame2, Frame3, entriesWindow.menuBar(), entriesWindow.DataGrid1});
        end = check();
    }
    if (end == entries::LimitCheckEnd::Completed) unload();
}

void FrmBmCheck::CmdRsCheck_Click() {
    ui::DialogsAsking asking;
    // The check runs before runCheck returns, so capturing the local asking by reference holds.
    // The limit is passed as typed, and reading it is left to checkUnitQuota.
    runCheck([this, &asking] {
        return entries::checkUnitQuota(meet::MeetData::current().entries(), Text1->text(), asking);
    });
}

// Despite its name this button has nothing to do with sex: it limits the number of events per
// athlete. It reads Text2 on the first tab, while the unit limit on the second tab reads Text1.
void FrmBmCheck::CmdSexCheck_Click() {
    ui::DialogsAsking asking;
    runCheck([this, &asking] {
        return entries::checkEventsPerAthlete(meet::MeetData::current().entries(), Text2->text(), asking);
    });
}

void FrmBmCheck::CmdQnCheck_Click() {
    ui::DialogsAsking asking;
    // When athletes in combined events may enter others too, no entry can break the rule, so the
    // handler only says so and the window stays open.
    if (Option1->value()) {
        asking.tell(u"如果允许兼报其他项，则不需检查！"_s);
        return;
    }
    runCheck([&asking] { return entries::checkCombinedAlone(meet::MeetData::current().entries(), asking); });
}
