#include "checkin/FrmJLB.h"

#include "arrangement/FrmBP.h"
#include "db/TableHeatRows.h"
#include "meet/Module1.h"
#include "platform/ui/Adodc.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Handler.h"
#include "platform/ui/TableBinding.h"

#include <QPushButton>

using namespace Qt::StringLiterals;

FrmJLB::FrmJLB() {
    setCaption(u"检录进程表"_s);
    setScaleSize(9600, 6600);
    DGdm = add<ui::DataGrid>(u"DGdm"_s, {120, 120, 9360, 5640});
    AdcM = add<ui::Adodc>(u"AdcM"_s, {120, 5940, 3600, 400});
    AdcM->show();
    CmdBP = add<QPushButton>(u"CmdBP"_s, {3840, 5940, 1335, 400}, u"编 排..."_s);

    ui::on(CmdBP, &QPushButton::clicked, this, &FrmJLB::CmdBP_Click);
}

void FrmJLB::Form_Load() {
    centre();
    ui::bindTable(*AdcM, *DGdm, Module1::MainConnection, db::heatrow::firstRoundTable);
}

void FrmJLB::CmdBP_Click() {
    const int answer = ui::Dialogs::current().msgBox(
        u"在编排检录进程表之前请确认,已在报名窗口对运动会名单进行了全面[检查](按菜单操作自动完成),"
        u"特别是运动员姓名的同名检查,"
        u"避免重复报名\\错报\\漏报,避免接力项目按运动员个人报名;否则不能编出正确的检录表和秩序册.现在继续吗?"_s,
        ui::MsgButtons::YesNo);
    if (answer != ui::msg::Yes) return;
    if (AdcM->recordset().recordCount() < 1) {
        gridSetWidth();
        ui::form<FrmBP>().show();
        return;
    }
    ui::Dialogs::current().msgBox(
        u"初赛检录表内已有内容，如果添加编排内容可能会造成编号冲突，请先清空后，再进行编排。"_s);
}

void FrmJLB::gridSetWidth() {
    const double g = ui::width(DGdm);
    const int columns = DGdm->columnCount();
    const auto set = [&](int column, double twips) {
        if (column < columns) DGdm->columns(column).setWidth(twips);
    };
    set(db::heatrow::pos::heatNumber, g / 12);
    set(db::heatrow::pos::event, g / 12);
    set(db::heatrow::pos::group, g / 13);
    set(db::heatrow::pos::round, g / 16);
    for (int lane = 1; lane <= db::heatrow::laneCount; ++lane)
        set(db::heatrow::pos::name(lane), g / 14);
}
