/*
 * Fills a grid with groups across and events down, lets the user write a round plan into selected
 * cells, and then counts how far each event has come. Command2_Click copies the grid into a sheet,
 * hands it with the stored heats, entries and results to rounds::countProgress and writes the
 * texts and colours back, so a plan has to stand in its cells before the count. Whether Label3 is
 * hidden serves as the state: Form_Load hides it, a finished count shows it, and a further count
 * is then refused. Form_Resize scales the controls from the proportions captured at the end of the
 * constructor.
 */
#include "rounds/FrmSaiXu.h"

#include "db/TableAthletes.h"
#include "db/TableHeatRows.h"
#include "db/TableHeats.h"
#include "meet/MeetData.h"
#include "meet/MeetLists.h"
#include "platform/ado/Recordset.h"
#include "platform/ui/Adodc.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Handler.h"
#include "platform/ui/Label.h"
#include "platform/ui/ProportionalLayout.h"
#include "platform/ui/WalkGuard.h"
#include "platform/vb/Runtime.h"
#include "rounds/ProgressCount.h"

#include <QGroupBox>
#include <QPushButton>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// Command2 and COMMAND3 sit 100 twips under MSgd1.
void buttonsUnderGrid(ui::Form& window) {
    QWidget* grid = window.control(u"MSgd1"_s);
    QWidget* first = window.control(u"Command2"_s);
    if (!grid || !first) return;
    // At the design sizes this gives 180 + 3840 + 100 = 4120, the top the constructor gives both
    // buttons; once the grid has been scaled, its new height carries them along.
    ui::setTop(first, ui::top(grid) + ui::height(grid) + 100);
    if (QWidget* second = window.control(u"COMMAND3"_s)) ui::setTop(second, ui::top(first));
}

// The copy takes in row 0 and column 0 too, so the count gets the group and event codes along with
// any round plan standing in the cells.
rounds::ProgressSheet sheetOf(const ui::FlexGrid& grid) {
    rounds::ProgressSheet sheet(grid.rows(), grid.cols());
    for (int r = 0; r < grid.rows(); ++r)
        for (int c = 0; c < grid.cols(); ++c)
            sheet.text(r, c) = grid.textMatrix(r, c);
    return sheet;
}

// Row 0 is left out, so the group codes stay as Form_Load wrote them, while column 0 is written
// like the others. The row count is set first because the sheet may come back with another number
// of rows than the grid has.
void writeTexts(ui::FlexGrid& grid, const rounds::ProgressSheet& sheet) {
    if (grid.rows() != sheet.rows()) grid.setRows(sheet.rows());
    for (int r = 1; r < sheet.rows(); ++r)
        for (int c = 0; c < sheet.cols(); ++c)
            if (grid.textMatrix(r, c) != sheet.text(r, c)) grid.setTextMatrix(r, c, sheet.text(r, c));
}

} // namespace

const layout::WindowLayout& FrmSaiXu::proportions() {
    // Built on the first call and kept from then on, so the capture in the constructor and the
    // scaling in Form_Resize work by the same rule.
    static const layout::WindowLayout kept = [] {
        layout::LayoutRule rule;
        rule.skipTexts = QStringList{u"mnu"_s, u"MSComm"_s, u"Comb"_s, u"CDg"_s};
        rule.separatorCheck = layout::SeparatorCheck::EachPastFirst;
        return layout::WindowLayout{layout::menuAndDialogTexts, rule, buttonsUnderGrid};
    }();
    return kept;
}

FrmSaiXu::FrmSaiXu() {
    setCaption(u"赛程进度表"_s);
    setScaleSize(9600, 6600);
    Frame2 = add<QGroupBox>(u"Frame2"_s, {120, 60, 9360, 5040});
    MSgd1 = addTo<ui::FlexGrid>(Frame2, u"MSgd1"_s, {120, 180, 9120, 3840});
    Command2 = addTo<QPushButton>(Frame2, u"Command2"_s, {120, 4120, 1800, 450}, u"赛程进度统计"_s);
    COMMAND3 = addTo<QPushButton>(Frame2, u"COMMAND3"_s, {2040, 4120, 1200, 450}, u"关  闭"_s);
    Label3 = addTo<ui::Label>(Frame2, u"Label3"_s, {3360, 4080, 5880, 900},
                              u"说明：绿色单元为已完成决赛项目组，红色单元为尚未完成决赛项目组,"
                              u"黄色为有问题的小组.如果有尚完成决赛的"
                              u"项目组或存在问题，则不能在运动员成绩表进行正确的成绩总分汇总！"_s);
    Label3->setForeColor(255);

    Frame1 = add<QGroupBox>(u"Frame1"_s, {120, 5220, 6000, 1200}, u"设定赛程属性"_s);
    Label2 = addTo<ui::Label>(Frame1, u"Label2"_s, {180, 510, 700, 300}, u"赛次："_s);
    Combo1 = addTo<ui::ComboBox>(Frame1, u"Combo1"_s, {900, 470, 2800, 315});
    Command1 = addTo<QPushButton>(Frame1, u"Command1"_s, {4080, 400, 1500, 450}, u"选  择"_s);
    CmdOK = add<QPushButton>(u"CmdOK"_s, {6900, 5620, 1500, 450}, u"确  定"_s);
    Combo1->addItems({u"先预赛再复赛后决赛"_s, u"先预赛后决赛"_s, u"直接决赛"_s});

    ui::on(Command2, &QPushButton::clicked, this, &FrmSaiXu::Command2_Click);
    ui::on(COMMAND3, &QPushButton::clicked, this, &FrmSaiXu::COMMAND3_Click);
    ui::on(Command1, &QPushButton::clicked, this, &FrmSaiXu::Command1_Click);
    ui::on(CmdOK, &QPushButton::clicked, this, &FrmSaiXu::CmdOK_Click);

    // The capture comes last because the controls must already stand at their design places when
    // it is taken.
    layout::captureLayoutOf(*this, proportions());
}

void FrmSaiXu::Form_Load() {
    centre();
    Label3->hide();
    Combo1->setListIndex(-1);
    const meet::MeetLists& lists = meet::MeetData::current().lists();
    // The grid's size and its cursor below only frame what is written: the codes fill whatever size it
    // took, and the cursor is where the user starts.
    vb::resumeNext([&] {
        MSgd1->setRows(lists.EventCount() + 1);
        MSgd1->setCols(lists.GroupCount() + 1);
        MSgd1->setFixedRows(1);
        MSgd1->setFixedCols(1);
    });
    // Both loops stop at the shorter of list and grid, since an error swallowed above can leave
    // the grid at another size than the lists ask for.
    for (int c = 1; c <= std::min(lists.GroupCount(), MSgd1->cols() - 1); ++c)
        MSgd1->setTextMatrix(0, c, lists.GroupList[c]);
    for (int r = 1; r <= std::min(lists.EventCount(), MSgd1->rows() - 1); ++r)
        MSgd1->setTextMatrix(r, 0, lists.EventList[r]);
    for (int c = 1; c < MSgd1->cols(); ++c)
        MSgd1->setColWidth(c, 1890);
    // The event codes are written last: the current cell stands on the last of them.
    vb::resumeNext([&] {
        MSgd1->setRow(std::min(lists.EventCount(), MSgd1->rows() - 1));
        // Column 0 is a heading, so Command1_Click refuses to write until the user has moved the
        // cursor to a cell inside the grid.
        MSgd1->setCol(0);
    });
}

void FrmSaiXu::Form_Resize() {
    layout::applyLayoutOf(*this, proportions());
}

void FrmSaiXu::Command2_Click() {
    if (!Label3->isHidden()) {
        ui::msgBox(u"要重新统计则须先关闭窗口再打开！"_s);
        return;
    }
    meet::MeetData& meet = meet::MeetData::current();
    const meet::MeetLists& lists = meet.lists();
    if (lists.CombinedEventCount() == 0 &&
        ui::msgBox(u"提示：当前全能项目数为0，如果有全能项目请先到项目表窗口重新确认。不需确认并继续吗"_s,
                   ui::MsgButtons::YesNo) != ui::msg::Yes) {
        unload();
        return;
    }
    bool duplicate = false;
    {
        ui::WalkGuard guard(this, {Command2, COMMAND3, Command1, CmdOK});
        // The first-round passes go by the lists the grid was laid out from; the capacities as 项目 holds
        // them now decide which sub-entries run in heats.
        const meet::MeetLists listed = lists;
        const std::unique_ptr<ado::Recordset> heats = meet.stored(db::heatrow::firstRoundTable);
        const std::unique_ptr<ado::Recordset> entries = meet.stored(db::athletes::table);
        const std::unique_ptr<ado::Recordset> results = meet.stored(db::heat::table);
        // lists is a reference and listed a copy taken before this call, which is how
        // countProgress can be given both states.
        meet.publishEvents();
        const rounds::ProgressCount count =
            rounds::countProgress(sheetOf(*MSgd1), listed, lists, {*heats, *entries, *results});

        // A group column still at the 1890 of Form_Load becomes 2268 wide.
        for (int c = 1; c <= std::min(listed.GroupCount(), MSgd1->cols() - 1); ++c)
            MSgd1->setColWidth(c, static_cast<int>(std::lround(MSgd1->colWidth(c) * 1.2)));
        MSgd1->setColWidth(0, static_cast<int>(std::lround(MSgd1->colWidth(0) * 1.5)));
        writeTexts(*MSgd1, count.sheet);
        // When the count reports a stop, its texts are already in the grid, but no cell is
        // coloured and the legend stays hidden, so the button can be pressed again.
        if (!count.stop.isEmpty()) {
            ui::msgBox(count.stop);
            return;
        }
        for (int r = 1; r < count.sheet.rows(); ++r)
            for (int c = 1; c <= std::min(lists.GroupCount(), count.sheet.cols() - 1); ++c)
                MSgd1->setCellBackColor(r, c, count.sheet.colour(r, c));
        // Carried out of the block so that the message opens after the guard has ended and the
        // legend is on show.
        duplicate = count.duplicateFinals;
    }
    Label3->show();
    if (duplicate) ui::msgBox(u"主席台统计表内有决赛小组重复！请看黄色栏目。"_s);
}

void FrmSaiXu::COMMAND3_Click() {
    unload();
}

void FrmSaiXu::Command1_Click() {
    int row = MSgd1->row(), rowSel = MSgd1->rowSel(), col = MSgd1->col(), colSel = MSgd1->colSel();
    if (ui::msgBox(rounds::roundPlanQuestion(row, rowSel, col, colSel), ui::MsgButtons::YesNo,
                   u"消息确认"_s) != ui::msg::Yes)
        return;
    // A selection dragged upwards or to the left ends before it starts: rows 5 to 2 become 2 to 5.
    // Without the swap the loops below would write nothing.
    if (row > rowSel) std::swap(row, rowSel);
    if (col > colSel) std::swap(col, colSel);
    if (row == 0 || rowSel == 0 || col == 0 || colSel == 0) {
        ui::msgBox(u"不能进行标题栏的操作！请先选定合适的目标范围！"_s);
        return;
    }
    if (Combo1->listIndex() < 0) {
        ui::msgBox(u"下拉列表尚未选中内容！"_s);
        return;
    }
    // The plan is picked by position, so the order of the items the constructor puts into Combo1
    // must agree with rounds::roundPlan.
    const QString plan = rounds::roundPlan(Combo1->listIndex());
    for (int r = row; r <= rowSel; ++r)
        for (int c = col; c <= colSel; ++c)
            MSgd1->setTextMatrix(r, c, plan);
}

// 确  定 only acknowledges: the plan is already in the grid's cells when 选  择 writes it, and nothing
// stores a plan, so there is nothing left to do.
void FrmSaiXu::CmdOK_Click() {}
