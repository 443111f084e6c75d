/*
 * Runs the floating strip from which heats are announced, singly or in rotation. Loading fills the
 * heat list; the 公告 button and the timer both end in ggShow, which reads the picked entry and
 * hands the finished texts to the display window. The list's current index is the rotation's only
 * position, so picking another heat by hand moves the rotation there too.
 */
#include "honours/FrmGG.h"

#include "db/TableHeats.h"
#include "honours/Announcement.h"
#include "honours/FrmggX.h"
#include "meet/MeetData.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Handler.h"
#include "platform/ui/Timer.h"

#include <QPushButton>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

FrmGG::FrmGG() {
    makeFloatingPanel();
    CmbxiaozuHao = add<ui::ComboBox>(u"CmbxiaozuHao"_s, {0, 0, 3795, 300}, ui::ComboBox::DropDownList);
    // The strip is as tall as its heat list, which takes the height its font needs, so the list shows
    // whole; the buttons stand the same height, a sliver of the strip between them to grab it by.
    const int tall = std::max(285, ui::height(CmbxiaozuHao));
    setScaleSize(5700, tall);
    Command1 = add<QPushButton>(u"Command1"_s, {3810, 0, 525, tall}, u"公告"_s);
    Command2 = add<QPushButton>(u"Command2"_s, {4350, 0, 525, tall}, u"轮显"_s);
    COMMAND3 = add<QPushButton>(u"COMMAND3"_s, {4890, 0, 525, tall}, u"关闭"_s);
    Timer1 = new ui::Timer(this);
    Timer1->setInterval(0);

    ui::on(Command1, &QPushButton::clicked, this, &FrmGG::Command1_Click);
    ui::on(Command2, &QPushButton::clicked, this, &FrmGG::Command2_Click);
    ui::on(COMMAND3, &QPushButton::clicked, this, &FrmGG::COMMAND3_Click);
    ui::on(Timer1, &ui::Timer::tick, this, &FrmGG::Timer1_Timer);
}

void FrmGG::Form_Load() {
    centre();
    // Filled at load only, whereas ggShow reads the table afresh. A heat removed since then is
    // still listed but announces with empty texts.
    CmbxiaozuHao->addItems(honours::heatPickerEntries(*meet::MeetData::current().stored(db::heat::table)));
}

void FrmGG::ggShow() {
    if (CmbxiaozuHao->listIndex() < 0) {
        ui::msgBox(u"请在左边下拉列表中选择要公告的竞赛小组"_s);
        return;
    }
    FrmggX& display = ui::form<FrmggX>();
    display.show();
    display.announce(honours::announcementOf(meet::MeetData::current().lists(),
                                             *meet::MeetData::current().stored(db::heat::table),
                                             honours::heatNumberOf(CmbxiaozuHao->currentText())));
    // Comes last, once the display is shown and has its new announcement, so that the panel is
    // lifted over the finished window.
    display.liftPanel();
}

void FrmGG::Command1_Click() {
    ggShow();
    // A heat announced by hand ends a running rotation, which would otherwise replace it at the
    // next tick.
    Timer1->setEnabled(false);
}

void FrmGG::Command2_Click() {
    const QString answer =
        ui::Dialogs::current().inputBox(u"请输入轮流显示的时间间隔（以秒为单位）："_s, u"轮显时间"_s, u"5"_s);
    // The answer "5" becomes 5000. Nothing is announced here: the first change waits for the
    // timer's tick.
    Timer1->setInterval(honours::rotationMilliseconds(answer));
    Timer1->setEnabled(true);
}

void FrmGG::COMMAND3_Click() {
    unload();
}

void FrmGG::Timer1_Timer() {
    const int count = CmbxiaozuHao->listCount();
    if (count == 0) return;
    const int at = CmbxiaozuHao->listIndex();
    // With three heats the index runs 0, 1, 2, 0. With nothing picked it is below 0 and becomes 0,
    // so ggShow finds a selection and does not stop to ask for one.
    CmbxiaozuHao->setListIndex(at < count - 1 ? at + 1 : 0);
    ggShow();
}

void FrmGG::Form_MouseDown(int, int, double x, double y) {
    m_dragging = true;
    // The grip point, in the form's own coordinates, stays fixed for the whole drag.
    m_x0 = std::nearbyint(x);
    m_y0 = std::nearbyint(y);
}

void FrmGG::Form_MouseMove(int, int, double x, double y) {
    if (!m_dragging) return;
    // Since x and y are measured from the form, the distance from the grip is how far the form
    // lags behind the pointer. Gripped at 100 and now at 130, it moves 30 to the right, which
    // brings the pointer back over the grip; updating m_x0 or m_y0 here would break that.
    ui::setTop(this, ui::top(this) + y - m_y0);
    ui::setLeft(this, ui::left(this) + x - m_x0);
}

void FrmGG::Form_MouseUp(int, int, double, double) {
    m_dragging = false;
}

void FrmGG::showEvent(QShowEvent* event) {
    Form::showEvent(event);
    ui::raiseWindow(this);
}
