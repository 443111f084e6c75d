/*
 * Builds and runs the main window of a sports-meet program: menus, the table of heats, an
 * eight-lane panel holding one heat, and a messaging frame. Handlers stay thin: they pass AdcM's
 * recordset, the panel's boxes and the data in MeetData::current() to resultsdesk functions, or
 * open another window. The constructor places the controls, Form_Load reads the lists and binds
 * the table, showAndLoadKeptWindows loads further windows after the first paint, and
 * restoreKeptPanel starts the panel's keeper last. Each way out ends in Form_Unload, which can
 * still refuse until pending edits are stored, then closes the other windows and the program.
 */
#include "app/FrmChair.h"

#include "app/FrmHelp.h"
#include "app/Program.h"
#include "booklet/FrmCE.h"
#include "certificates/FrmJiangZhang.h"
#include "checkin/FrmJLB.h"
#include "db/TableEvents.h"
#include "db/TableGroups.h"
#include "db/TableHeats.h"
#include "entries/EntryGrid.h"
#include "entries/FrmApply.h"
#include "exchange/FrmNetS.h"
#include "honours/FrmGG.h"
#include "honours/FrmPJL.h"
#include "honours/FrmZF.h"
#include "meet/MeetData.h"
#include "meet/MeetDatabases.h"
#include "meet/MeetLists.h"
#include "platform/ado/ColumnTexts.h"
#include "platform/ado/Recordset.h"
#include "platform/shell/Desktop.h"
#include "platform/shell/Files.h"
#include "platform/skin/Skin.h"
#include "platform/ui/Adodc.h"
#include "platform/ui/Asking.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Handler.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/Label.h"
#include "platform/ui/Menus.h"
#include "platform/ui/MultiLineTextBox.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/ProportionalLayout.h"
#include "platform/ui/TableBinding.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/WorkbookDialogs.h"
#include "platform/vb/Error.h"
#include "platform/vb/Runtime.h"
#include "platform/vb/SkippedSteps.h"
#include "recordsheets/FrmTSaiBiao.h"
#include "recordsheets/RecordSheet.h"
#include "resultsdesk/HeatCheck.h"
#include "resultsdesk/HeatMerge.h"
#include "resultsdesk/KeptPanel.h"
#include "resultsdesk/MessageTexts.h"
#include "resultsdesk/PanelKeeper.h"
#include "resultsdesk/ResultsTableCommands.h"
#include "resultsdesk/VenueSheets.h"
#include "rounds/FrmSaiXu.h"
#include "rounds/FrmSaici.h"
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

#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QMenuBar>
#include <QPushButton>

#include <optional>

using namespace Qt::StringLiterals;

namespace {

// Loads the window if it is not loaded and shows it modeless; a window already open comes to the front
// with its state unchanged.
template <class T> T& openWindow() {
    // ui::form gives the one loaded instance of T, so a second click on a menu item finds the same
    // window. The reference goes back to the caller for settings of its own, as mnuApply_Click
    // does with the entries grid.
    T& window = ui::form<T>();
    window.show();
    window.raise();
    window.activateWindow();
    return window;
}

// Asked by mnuExit_Click alone; closeBoxClicked has a shorter question of its own and asks it only
// when panel results would be lost.
const QString exitQuestion =
    u"退出主席台软件之前，建议先手工关闭其他已打开的窗口，防止某些数据没有保存！现在确认要退出吗？"_s;

} // namespace

// One rule set serves both the capture in the constructor and the scaling in Form_Resize, so the
// two treat every control alike. The static is built on the first call and stays unchanged.
const layout::WindowLayout& FrmChair::proportions() {
    static const layout::WindowLayout kept = [] {
        layout::LayoutRule rule;
        // Both spellings of the menu prefix are listed because the names here use both, such as
        // mnuIN and MNUFILE. The next list does the same for the combo boxes: CmbXiang, Combo1 and
        // cmbComm each need their own entry.
        rule.skipTexts = QStringList{u"Tim"_s, u"mnu"_s, u"MSComm"_s, u"MNU"_s, u"CDg"_s};
        rule.heightKeepTexts = QStringList{u"Cmb"_s, u"Comb"_s, u"cmb"_s};
        rule.waitsForMainWindow = true;
        return layout::WindowLayout{
            QStringList{u"mnu"_s, u"MSComm"_s, u"MNU"_s, u"CDg"_s, u"Tim"_s}, rule, {}};
    }();
    return kept;
}

// Order matters here: the window is announced as the main form before anything is laid out, the
// scale is set before controls are placed in its units, and the layout is captured once every
// control stands.
FrmChair::FrmChair() {
    // The member windows that wait for the main window before they lay out their controls ask this one.
    ui::setMainForm(this);
    setCaption(u"Velarix系统------- Kestrune"_s);
    buildMenus();
    // Control rectangles are written in this scale as left, top, width and height. The heats grid,
    // for example, runs from 120 to 15240 of the 15360 across, which leaves the same margin on
    // both sides.
    setScaleSize(15360, 11160);
    buildControls();
    // A control added after this capture would have no designed place recorded for Form_Resize to
    // scale from, so new controls belong in buildControls or the methods it calls.
    layout::captureLayoutOf(*this, proportions());
}

// Ties each item to its handler and keeps it in a member under the same name. Later code changes
// some of them by that member: mnuOut waits for the check-in window, mnuLockTable and mnuUnlock
// take turns, and mnuMToid gets a new text for each offer.
void FrmChair::buildMenus() {
    QMenuBar* bar = menuBar();

    MNUFILE = ui::addMenu(bar, u"MNUFILE"_s, u"文件(&F)"_s);
    mnuIN = ui::addItem(MNUFILE, u"mnuIN"_s, u"导入名单"_s, this, &FrmChair::mnuIN_Click);
    mnubm = ui::addSeparator(MNUFILE, u"mnubm"_s);
    mnuNetBM = ui::addItem(MNUFILE, u"mnuNetBM"_s, u"网络报名"_s, this, &FrmChair::mnuNetBM_Click);
    mnudzbm = ui::addItem(MNUFILE, u"mnudzbm"_s, u"电子报名"_s, this, &FrmChair::mnudzbm_Click);
    mnuNet = ui::addSeparator(MNUFILE, u"mnuNet"_s);
    mnuOut = ui::addItem(MNUFILE, u"mnuOut"_s, u"导出检录进程表(&O)"_s, this, &FrmChair::mnuOut_Click);
    mnuspace = ui::addSeparator(MNUFILE, u"mnuspace"_s);
    mnuExit = ui::addItem(MNUFILE, u"mnuExit"_s, u"退出(&X)"_s, this, &FrmChair::mnuExit_Click);

    mnuInput = ui::addMenu(bar, u"mnuInput"_s, u"输入(&I)"_s);
    mnuUnit = ui::addItem(mnuInput, u"mnuUnit"_s, u"单位"_s, this, &FrmChair::mnuUnit_Click);
    mnuspace1 = ui::addSeparator(mnuInput, u"mnuspace1"_s);
    mnuXiang = ui::addItem(mnuInput, u"mnuXiang"_s, u"项目"_s, this, &FrmChair::mnuXiang_Click);
    mnuspace2 = ui::addSeparator(mnuInput, u"mnuspace2"_s);
    mnuZU = ui::addItem(mnuInput, u"mnuZU"_s, u"分组"_s, this, &FrmChair::mnuZU_Click);
    mnuspace5 = ui::addSeparator(mnuInput, u"mnuspace5"_s);
    mnuJF = ui::addItem(mnuInput, u"mnuJF"_s, u"计分规定"_s, this, &FrmChair::mnuJF_Click);
    mnuSpace4 = ui::addSeparator(mnuInput, u"mnuSpace4"_s);
    mnuHisJL = ui::addItem(mnuInput, u"mnuHisJL"_s, u"历史记录"_s, this, &FrmChair::mnuHisJL_Click);
    mnuus = ui::addSeparator(mnuInput, u"mnuus"_s);
    mnuApply = ui::addItem(mnuInput, u"mnuApply"_s, u"报名(&M)"_s, this, &FrmChair::mnuApply_Click);

    mnuEdit = ui::addMenu(bar, u"mnuEdit"_s, u"编辑(&E)"_s);
    mnuCount = ui::addItem(mnuEdit, u"mnuCount"_s, u"查询(&C)"_s, this, &FrmChair::mnuCount_Click);
    MNUTJ = ui::addMenu(mnuEdit, u"MNUTJ"_s, u"统计(&S)"_s);
    mnuJX = ui::addItem(MNUTJ, u"mnuJX"_s, u"运动员兼项"_s, this, &FrmChair::mnuJX_Click);
    mnusss = ui::addSeparator(MNUTJ, u"mnusss"_s);
    mnuFZ = ui::addItem(MNUTJ, u"mnuFZ"_s, u"报名人次-按项目分组"_s, this, &FrmChair::mnuFZ_Click);
    mnuRS = ui::addItem(MNUTJ, u"mnuRS"_s, u"报名人次-按单位项目"_s, this, &FrmChair::mnuRS_Click);
    mnuUZ = ui::addItem(MNUTJ, u"mnuUZ"_s, u"报名人次-按单位分组"_s, this, &FrmChair::mnuUZ_Click);
    mnuline = ui::addSeparator(MNUTJ, u"mnuline"_s);
    mnuRsUnit = ui::addItem(MNUTJ, u"mnuRsUnit"_s, u"运动员人数—按单位"_s, this, &FrmChair::mnuRsUnit_Click);
    mnus10 = ui::addSeparator(mnuEdit, u"mnus10"_s);
    mnuSaici = ui::addItem(mnuEdit, u"mnuSaici"_s, u"录取(&L)"_s, this, &FrmChair::mnuSaici_Click);
    mnuss = ui::addSeparator(mnuEdit, u"mnuss"_s);
    mnuBrush = ui::addItem(mnuEdit, u"mnuBrush"_s, u"检录进程表"_s, this, &FrmChair::mnuBrush_Click);

    mnuShuru = ui::addMenu(bar, u"mnuShuru"_s, u"输出(&O)"_s);
    mnuZhiXuCe =
        ui::addItem(mnuShuru, u"mnuZhiXuCe"_s, u"秩序册和日程[赛前]"_s, this, &FrmChair::mnuZhiXuCe_Click);
    mnuloo = ui::addSeparator(mnuShuru, u"mnuloo"_s);
    mnuBank = ui::addMenu(mnuShuru, u"mnuBank"_s, u"田赛空白表[赛前]"_s);
    mnuTou = ui::addItem(mnuBank, u"mnuTou"_s, u"投掷类"_s, this, &FrmChair::mnuTou_Click);
    mnuYuan = ui::addItem(mnuBank, u"mnuYuan"_s, u"跳远类"_s, this, &FrmChair::mnuYuan_Click);
    mnuGao = ui::addItem(mnuBank, u"mnuGao"_s, u"跳高类"_s, this, &FrmChair::mnuGao_Click);
    mnuBline1 = ui::addSeparator(mnuShuru, u"mnuBline1"_s);
    mnuBMB = ui::addItem(mnuShuru, u"mnuBMB"_s, u"运动员编码表[赛前]"_s, this, &FrmChair::mnuBMB_Click);
    mnuYDY = ui::addItem(mnuShuru, u"mnuYDY"_s, u"运动员记录表-田赛和不分道径赛[赛前]"_s, this,
                         &FrmChair::mnuYDY_Click);
    mnujsj = ui::addItem(mnuShuru, u"mnujsj"_s, u"径赛检录表[赛前]"_s, this, &FrmChair::mnujsj_Click);
    mnus1 = ui::addSeparator(mnuShuru, u"mnus1"_s);
    mnuSC = ui::addItem(mnuShuru, u"mnuSC"_s, u"赛程进度[赛中]"_s, this, &FrmChair::mnuSC_Click);
    mnuSPace3 = ui::addSeparator(mnuShuru, u"mnuSPace3"_s);
    mnuBaoming =
        ui::addItem(mnuShuru, u"mnuBaoming"_s, u"总成绩表[赛后]"_s, this, &FrmChair::mnuBaoming_Click);
    mnuS2 = ui::addSeparator(mnuShuru, u"mnuS2"_s);
    mnuJLtj =
        ui::addItem(mnuShuru, u"mnuJLtj"_s, u"新记录及奖牌统计[赛后]"_s, this, &FrmChair::mnuJLtj_Click);
    mnus4 = ui::addSeparator(mnuShuru, u"mnus4"_s);
    mnuZF = ui::addItem(mnuShuru, u"mnuZF"_s, u"团体总分表[赛后]"_s, this, &FrmChair::mnuZF_Click);

    // Placed on the bar itself with no menu beneath it, so a click runs the handler at once. The
    // certificate, merge and help items work the same way.
    mnuXuan = ui::addItem(bar, u"mnuXuan"_s, u"竞赛规程主持词文选"_s, this, &FrmChair::mnuXuan_Click);

    mnuReport = ui::addMenu(bar, u"mnuReport"_s, u"公告(&G)"_s);
    mnuJSfen = ui::addItem(mnuReport, u"mnuJSfen"_s, u"比赛成绩"_s, this, &FrmChair::mnuJSfen_Click);

    mnuAward = ui::addItem(bar, u"mnuAward"_s, u"奖状证书(&A)"_s, this, &FrmChair::mnuAward_Click);

    mnuX = ui::addMenu(bar, u"mnuX"_s, u"转换(&X)"_s);
    mnuX1 =
        ui::addItem(mnuX, u"mnuX1"_s, u"按姓名转换单位和编码(对统计表操作)"_s, this, &FrmChair::mnuX1_Click);
    mnuX2 =
        ui::addItem(mnuX, u"mnuX2"_s, u"按编码转换姓名和单位(对统计表操作)"_s, this, &FrmChair::mnuX2_Click);
    mnul = ui::addSeparator(mnuX, u"mnul"_s);
    // The numbers do not follow the menu's order: X1 and X4 convert by name, X2 and X3 by code.
    // The first two work on the selected heat of the table, the other two on the panel.
    mnuX4 =
        ui::addItem(mnuX, u"mnuX4"_s, u"按姓名转换单位和编码(对栏目组操作)"_s, this, &FrmChair::mnuX4_Click);
    mnuX3 =
        ui::addItem(mnuX, u"mnuX3"_s, u"按编码转换姓名和单位(对栏目组操作)"_s, this, &FrmChair::mnuX3_Click);

    mnuK = ui::addMenu(bar, u"mnuK"_s, u"校核(&K)"_s);
    mnuKSel = ui::addItem(mnuK, u"mnuKSel"_s, u"校核选定的小组"_s, this, &FrmChair::mnuKSel_Click);
    mnuKAll = ui::addItem(mnuK, u"mnuKAll"_s, u"校核所有决赛小组"_s, this, &FrmChair::mnuKAll_Click);

    mnuLock = ui::addMenu(bar, u"mnuLock"_s, u"锁定(&L)"_s);
    mnuLockTable =
        ui::addItem(mnuLock, u"mnuLockTable"_s, u"禁止编辑统计表"_s, this, &FrmChair::mnuLockTable_Click);
    mnuUnlock = ui::addItem(mnuLock, u"mnuUnlock"_s, u"允许编辑统计表"_s, this, &FrmChair::mnuUnlock_Click);

    mnuMerge = ui::addItem(bar, u"mnuMerge"_s, u"合并(&H)"_s, this, &FrmChair::mnuMerge_Click);
    mnuHelp = ui::addItem(bar, u"mnuHelp"_s, u"帮助(&H)"_s, this, &FrmChair::mnuHelp_Click);

    // This menu hangs on no bar. DGdm_DblClick pops it up after writing the offered name into its
    // single item.
    mnuChange = ui::addPopupMenu(this, u"mnuChange"_s, QString());
    mnuMToid = ui::addItem(mnuChange, u"mnuMToid"_s, u"转换为:"_s, this, &FrmChair::mnuMToid_Click);
}

// Creates the table and its buttons before the heat panel, because buildHeatPanel also connects
// their signals and needs those pointers set.
void FrmChair::buildControls() {
    DGdm = add<ui::DataGrid>(u"DGdm"_s, {120, 120, 15120, 3120});
    DGdm->setCaption(u"注意：该表内小组序号不能为空也不能重复！"_s);

    const std::pair<QPushButton**, std::pair<QString, QString>> tableButtons[] = {
        {&CmdaDD, {u"CmdaDD"_s, u"添加"_s}},           {&CmdDao, {u"CmdDao"_s, u"导出"_s}},
        {&CmdView, {u"CmdView"_s, u"预览"_s}},         {&cmdDel, {u"cmdDel"_s, u"删除"_s}},
        {&CmdPaixu, {u"CmdPaixu"_s, u"排序"_s}},       {&CmdXiao, {u"CmdXiao"_s, u"收缩"_s}},
        {&COMMAND3, {u"COMMAND3"_s, u"造成绩名次"_s}}, {&Command7, {u"Command7"_s, u"打印"_s}},
    };
    // Buttons are laid out from left to right, with a wider one for a caption of more than two
    // characters. The six short ones start at 120, 1080, 2040, 3000, 3960 and 4920; the
    // five-character caption takes 1320 at 5880, so the last button starts at 5880 + 1320 + 60 =
    // 7260.
    int left = 120;
    for (const auto& [button, text] : tableButtons) {
        const int width = text.second.size() > 2 ? 1320 : 900;
        *button = add<QPushButton>(text.first, {left, 3690, width, 360}, text.second);
        left += width + 60;
    }
    AdcM = add<ui::Adodc>(u"AdcM"_s, {120, 3300, 15120, 330});
    AdcM->show();
    AdcM->setCaption(
        u"非全能项目以主席台汇总表的名次栏名次为准主席台首屏统计表内必须决赛小组的成绩和名次两者都缺一不可"_s);

    buildHeatPanel();

    FramStep = add<QGroupBox>(u"FramStep"_s, {120, 7320, 9060, 3720}, u"操作步骤"_s);
    const QString steps[] = {
        u"1 输入运动会的 项目 分组 单位（分别在【输入】菜单下进行。）"_s,
        u"2 导入全校学生名单。【文件菜单下导入可使后续报名环节免去运动员姓名的打字输入】"_s,
        u"3 在【电子报名】窗口导出各单位（一般以班级为单位）空白报名表"_s,
        u"4 在【电子报名】窗口导入各单位完成填报的报名表"_s,
        u"5 全部单位完成报名后在报名窗口统一对运动员编码并逐项检查报名数据"_s,
        u"6 在【输出】菜单下进行检录表编排操作"_s,
        u"7 在【文件】菜单导出检录表或在【输出】检录表窗口导出EXCEL."_s,
        u"8 在【输出】菜单导出秩序册 日程表 田赛表 运动员名单编码等"_s,
    };
    // Eight labels, 420 apart: the last one starts at 300 + 7 * 420 = 3240 and ends at 3630,
    // inside the frame's height of 3720. The loop's limit is written out, so a step added to the
    // array needs the limit and the frame's height changed too.
    int top = 300;
    for (int i = 0; i < 8; ++i, top += 420)
        LblSteps << addTo<ui::Label>(FramStep, u"LblStep%1"_s.arg(i + 1), {120, top, 8820, 390}, steps[i]);

    buildMessaging();
}

// Lays out lanes as columns and fields as rows, then wires the table, the panel and the keeper.
// Lane index i stands at 960 + i * 1000 and is shown as i + 1, so the eighth lane has index 7 and
// runs from 7960 to 8900.
void FrmChair::buildHeatPanel() {
    constexpr int laneLeft = 960;
    constexpr int laneStep = 1000;
    constexpr int laneWidth = 940;
    add<ui::Label>(u"LabLane"_s, {120, 4140, 780, 270}, u"赛道"_s);
    for (int i = 0; i < 8; ++i) {
        ui::Label* number = add<ui::Label>(
            u"LabDao%1"_s.arg(i), {laneLeft + i * laneStep, 4140, laneWidth, 270}, QString::number(i + 1));
        number->setAlignment(Qt::AlignCenter);
        LabDao << number;
    }
    // Each entry pairs a member array with the name stem and the caption of its row, so one loop
    // can create all five rows. The array is reached through a pointer because the loop fills the
    // member itself.
    const std::pair<std::array<ui::TextBox*, 8>*, std::pair<QString, QString>> rows[] = {
        {&TexName, {u"TexName"_s, u"姓名"_s}}, {&TexUnit, {u"TexUnit"_s, u"单位"_s}},
        {&TexNumb, {u"TexNumb"_s, u"编码"_s}}, {&TexScode, {u"TexScode"_s, u"成绩"_s}},
        {&TexSort, {u"TexSort"_s, u"名次"_s}},
    };
    // The rows start at 4440 and follow at steps of 360, so the fifth starts at 5880 and ends at
    // 6210, clear of the row of heat fields at 6330. A sixth row would run into those fields.
    int top = 4440;
    for (const auto& [boxes, text] : rows) {
        // The label takes the stem without its first three letters: TexName gives LabName. The
        // boxes take the stem and the zero-based lane index, from TexName0 to TexName7.
        add<ui::Label>(u"Lab"_s + text.first.mid(3), {120, top + 30, 780, 270}, text.second);
        for (int i = 0; i < 8; ++i)
            (*boxes)[i] = add<ui::TextBox>(text.first + QString::number(i),
                                           {laneLeft + i * laneStep, top, laneWidth, 330});
        top += 360;
    }

    add<ui::Label>(u"LblXz"_s, {120, 6390, 1140, 270}, u"当前小组序号"_s);
    TexXz = add<ui::TextBox>(u"TexXz"_s, {1260, 6330, 900, 330});
    add<ui::Label>(u"LblXiang"_s, {2280, 6390, 420, 270}, u"项目"_s);
    TexXiang = add<ui::TextBox>(u"TexXiang"_s, {2700, 6330, 900, 330});
    // The list stands beside the text box and does not replace it: a pick is copied into TexXiang
    // by CmbXiang_Click, and the rest of the panel's code gets the text box. The group's pair
    // works likewise.
    CmbXiang = add<ui::ComboBox>(u"CmbXiang"_s, {3600, 6330, 1260, 330});
    add<ui::Label>(u"LblZu"_s, {4980, 6390, 420, 270}, u"分组"_s);
    TexZu = add<ui::TextBox>(u"TexZu"_s, {5400, 6330, 900, 330});
    CmbZu = add<ui::ComboBox>(u"CmbZu"_s, {6300, 6330, 1260, 330});
    add<ui::Label>(u"LblProp"_s, {7680, 6390, 420, 270}, u"属性"_s);
    CmbProp = add<ui::ComboBox>(u"CmbProp"_s, {8100, 6330, 1080, 330});
    CmbProp->addItems({u"预赛"_s, u"复赛"_s, u"决赛"_s});

    CmdPass = add<QPushButton>(u"CmdPass"_s, {120, 6780, 1800, 420}, u"添加到统计表"_s);
    Command8 = add<QPushButton>(u"Command8"_s, {2040, 6780, 1300, 420}, u"抄统计表"_s);
    Command6 = add<QPushButton>(u"Command6"_s, {3460, 6780, 1100, 420}, u"清  除"_s);

    ui::on(DGdm, &ui::DataGrid::rowRefused, this, &FrmChair::DGdm_RowRefused);
    ui::on(DGdm, &ui::DataGrid::beforeColUpdate, this, &FrmChair::DGdm_BeforeColUpdate);
    ui::on(DGdm, &ui::DataGrid::dblClick, this, &FrmChair::DGdm_DblClick);
    ui::on(CmdaDD, &QPushButton::clicked, this, &FrmChair::CmdaDD_Click);
    ui::on(CmdDao, &QPushButton::clicked, this, &FrmChair::CmdDao_Click);
    ui::on(CmdView, &QPushButton::clicked, this, &FrmChair::CmdView_Click);
    ui::on(cmdDel, &QPushButton::clicked, this, &FrmChair::cmdDel_Click);
    ui::on(CmdPaixu, &QPushButton::clicked, this, &FrmChair::CmdPaixu_Click);
    ui::on(CmdXiao, &QPushButton::clicked, this, &FrmChair::CmdXiao_Click);
    ui::on(COMMAND3, &QPushButton::clicked, this, &FrmChair::COMMAND3_Click);
    ui::on(Command7, &QPushButton::clicked, this, &FrmChair::Command7_Click);
    ui::on(Command8, &QPushButton::clicked, this, &FrmChair::Command8_Click);
    ui::on(Command6, &QPushButton::clicked, this, &FrmChair::Command6_Click);
    ui::on(CmdPass, &QPushButton::clicked, this, &FrmChair::CmdPass_Click);
    ui::on(CmbXiang, &ui::ComboBox::click, this, &FrmChair::CmbXiang_Click);
    ui::on(CmbZu, &ui::ComboBox::click, this, &FrmChair::CmbZu_Click);

    // The panel is kept beside the meet as it changes (resultsdesk::PanelKeeper): the window says each
    // change; the keeper reads the panel and writes it. The start and the end tell the keeper the rest.
    m_keptPanel = std::make_unique<resultsdesk::PanelKeeper>(resultsdesk::PanelKeeper::Window{
        .panel = [this] { return panelBoxes().read(); },
        .heats = [this]() -> const ado::Recordset& { return AdcM->recordset(); },
        .tell = [](const QString& message) { ui::msgBox(message); },
        .run = [this](const std::function<void()>& work) { ui::runHandler(this, m_keptPanel.get(), work); }});
    // The keeper has to exist before these connections are made, since the lambda uses m_keptPanel
    // without a test. Qt sends textChanged for text set by code as well as typed text, so commands
    // that fill or clear the panel report their change without a call of their own.
    const auto changed = [this] { m_keptPanel->changed(); };
    // The boxes watched here and below are the same ones panelBoxes hands out; a new panel field
    // has to be added in both places. CmbXiang and CmbZu are left out because their picks arrive
    // through TexXiang and TexZu.
    for (ui::TextBox* box : {TexXz, TexXiang, TexZu})
        connect(box, &QLineEdit::textChanged, this, changed);
    for (const auto* lanes : {&TexName, &TexUnit, &TexNumb, &TexScode, &TexSort})
        for (ui::TextBox* box : *lanes)
            connect(box, &QLineEdit::textChanged, this, changed);
    connect(CmbProp, &QComboBox::currentTextChanged, this, changed);
}

// Positions in this method count from the corner of FramComm, not of the window, because addTo
// places each control inside the frame.
void FrmChair::buildMessaging() {
    FramComm = add<QGroupBox>(u"FramComm"_s, {9300, 4110, 5940, 6930}, u"消息收发"_s);
    addTo<ui::Label>(FramComm, u"LblSend"_s, {120, 270, 1500, 270}, u"发送信息:"_s);
    TexSend = addTo<ui::MultiLineTextBox>(FramComm, u"TexSend"_s, {120, 540, 5700, 1260}, 0);
    TexSend->setToolTip(
        u"在本框内键入文本 或者粘贴从检录表及录取的续赛赛次中复制的小组数据,就可以发送到赛场工作站或检录处电脑."_s);
    addTo<ui::Label>(FramComm, u"LblAccept"_s, {120, 1860, 1500, 270}, u"接收信息:"_s);
    TexAccept = addTo<ui::MultiLineTextBox>(FramComm, u"TexAccept"_s, {120, 2130, 5700, 1500}, 2);
    TexAccept->setToolTip(u"在本框内以Z开头,以E结尾用鼠标选取文本,就可以进行\"接收小组成绩单\"操作."_s);
    Combo1 = addTo<ui::ComboBox>(FramComm, u"Combo1"_s, {120, 3720, 3240, 330});
    Combo1->addItems(resultsdesk::messagePhrases());
    Combo1->setText(u"通迅常用语"_s);
    Combo2 = addTo<ui::ComboBox>(FramComm, u"Combo2"_s, {3480, 3720, 2340, 330});
    addTo<ui::Label>(FramComm, u"LblTel"_s, {120, 4170, 1140, 270}, u"对方号码："_s);
    txtTel = addTo<ui::TextBox>(FramComm, u"txtTel"_s, {1320, 4110, 2040, 330});

    const std::pair<QPushButton**, std::pair<QString, QString>> buttons[] = {
        {&Command1, {u"Command1"_s, u"附加时间"_s}},     {&Command2, {u"Command2"_s, u"发送"_s}},
        {&Command4, {u"Command4"_s, u"清空"_s}},         {&Command5, {u"Command5"_s, u"清空接收区"_s}},
        {&CmdNext, {u"CmdNext"_s, u"粘贴赛次数据"_s}},   {&Command9, {u"Command9"_s, u"发送检录表"_s}},
        {&CmdPreLs, {u"CmdPreLs"_s, u"准备历史记录"_s}}, {&CmdPas, {u"CmdPas"_s, u"接收小组成绩单"_s}},
    };
    // Three buttons to a row, 1920 apart across and 420 apart down. Index 4 falls in column 1 of
    // row 1, at 2040 and 4980. Index 7 is the last and takes two columns, 1920 + 1860 = 3780,
    // which brings its right edge to 5820, level with the text boxes above.
    int i = 0;
    for (const auto& [button, text] : buttons) {
        const int width = i == 7 ? 3780 : 1860;
        *button = addTo<QPushButton>(FramComm, text.first,
                                     {120 + (i % 3) * 1920, 4560 + (i / 3) * 420, width, 360}, text.second);
        ++i;
    }
    CmdPas->setToolTip(u"先在接收信息区选中成绩单内容（自ZHU至END），再点击本按钮即填充到屏幕中部显示区。"_s);

    optAscii = addTo<ui::OptionButton>(FramComm, u"optAscii"_s, {120, 5880, 1400, 330}, u"纯文本"_s);
    optUnicode = addTo<ui::OptionButton>(FramComm, u"optUnicode"_s, {1560, 5880, 1500, 330}, u"混合字符"_s);
    btnOpenComm = addTo<QPushButton>(FramComm, u"btnOpenComm"_s, {3120, 5850, 1200, 360}, u"打开串口"_s);
    lbCommState = addTo<ui::Label>(FramComm, u"lbCommState"_s, {4380, 5910, 1440, 270}, u"串口已关闭"_s);
    addTo<ui::Label>(FramComm, u"LblComm"_s, {120, 6390, 480, 270}, u"端口"_s);
    // These three lists are fixed choices the user cannot type into. Form_Load selects their
    // entries by position, so a changed order of items here changes the defaults there.
    cmbComm = addTo<ui::ComboBox>(FramComm, u"cmbComm"_s, {600, 6330, 1200, 330}, ui::ComboBox::DropDownList);
    cmbComm->addItems({u"COM1"_s, u"COM2"_s, u"COM3"_s, u"COM4"_s});
    addTo<ui::Label>(FramComm, u"LblIpr"_s, {1920, 6390, 680, 270}, u"波特率"_s);
    cmbIpr = addTo<ui::ComboBox>(FramComm, u"cmbIpr"_s, {2600, 6330, 1200, 330}, ui::ComboBox::DropDownList);
    cmbIpr->addItems({u"1200"_s, u"2400"_s, u"4800"_s, u"9600"_s, u"19200"_s, u"38400"_s, u"57600"_s});
    addTo<ui::Label>(FramComm, u"LblCk"_s, {3920, 6390, 480, 270}, u"校验"_s);
    cmbCk = addTo<ui::ComboBox>(FramComm, u"cmbCk"_s, {4440, 6330, 1380, 330}, ui::ComboBox::DropDownList);
    cmbCk->addItems({u"无"_s, u"偶"_s, u"奇"_s});

    // This desk has no serial link to the venue workstation or the check-in desk: frames go through the
    // clipboard (粘贴赛次数据, 接收小组成绩单). The two buttons of the link stay in their places, greyed, so
    // they do not look as if they sent or opened anything.
    const QString noLink = u"本程序不连接串口，赛次数据经剪贴板交换（粘贴赛次数据、接收小组成绩单）。"_s;
    // A disabled button sends no click when the user presses it, though both are still connected
    // below. Command9_Click does not depend on the button, as it calls Command2_Click directly.
    for (QPushButton* linkButton : {Command2, btnOpenComm}) {
        linkButton->setEnabled(false);
        linkButton->setToolTip(noLink);
    }

    ui::on(Combo1, &ui::ComboBox::click, this, &FrmChair::Combo1_Click);
    ui::on(Combo2, &ui::ComboBox::click, this, &FrmChair::Combo2_Click);
    ui::on(Combo2, &ui::ComboBox::keyPress, this, &FrmChair::Combo2_KeyPress);
    ui::on(Command1, &QPushButton::clicked, this, &FrmChair::Command1_Click);
    ui::on(Command2, &QPushButton::clicked, this, &FrmChair::Command2_Click);
    ui::on(Command4, &QPushButton::clicked, this, &FrmChair::Command4_Click);
    ui::on(Command5, &QPushButton::clicked, this, &FrmChair::Command5_Click);
    ui::on(CmdNext, &QPushButton::clicked, this, &FrmChair::CmdNext_Click);
    ui::on(Command9, &QPushButton::clicked, this, &FrmChair::Command9_Click);
    ui::on(CmdPreLs, &QPushButton::clicked, this, &FrmChair::CmdPreLs_Click);
    ui::on(CmdPas, &QPushButton::clicked, this, &FrmChair::CmdPas_Click);
    ui::on(btnOpenComm, &QPushButton::clicked, this, &FrmChair::btnOpenComm_Click);
}

// Collects pointers to the live boxes, not their texts: a command given the result reads and
// writes the panel as it stands at that moment. It is built anew for each command, so nothing has
// to be kept up to date.
resultsdesk::PanelBoxes FrmChair::panelBoxes() const {
    resultsdesk::PanelBoxes boxes;
    boxes.TexXz = TexXz;
    boxes.TexXiang = TexXiang;
    boxes.TexZu = TexZu;
    boxes.CmbProp = CmbProp;
    boxes.TexName = TexName;
    boxes.TexUnit = TexUnit;
    boxes.TexNumb = TexNumb;
    boxes.TexScode = TexScode;
    boxes.TexSort = TexSort;
    return boxes;
}

// Fills what the constructor built. The meet's lists come first, then the table is bound, and only
// then are column widths and pickers set, since those depend on the bound columns and on the
// lists.
void FrmChair::Form_Load() {
    meet::MeetData& meet = meet::MeetData::current();
    {
        ui::Hourglass wait(this);
        // Every window below reads the meet's lists: they stand, read from the stored set-up tables as their
        // confirms would take them, before any of them loads.
        meet.readLists();

        // Stays grey until mnuBrush_Click has opened the check-in window, from whose recordset the
        // export takes its heats.
        mnuOut->setEnabled(false);

        optUnicode->setValue(true);
        cmbComm->setListIndex(0);
        // Position 3 counts from zero and selects 9600; the entries chosen around it are COM1 and
        // no parity.
        cmbIpr->setListIndex(3);
        cmbCk->setListIndex(0);
        txtTel->clear();
        OpenPort(true);

        // The grid draws its first rows; the rest of 比赛进程 is read once the window stands
        // (showAndLoadKeptWindows), or by whatever needs it first.
        ui::bindTable(*AdcM, *DGdm, meet.heatResultsFirstRows(rowsReadBeforeFirstPaint));
        // Narrows all columns but the last eight to 70 percent. With 20 columns the loop covers 0
        // to 11 and leaves 12 to 19 at full width; with eight or fewer the limit is negative and
        // the loop does not run.
        const int columns = DGdm->columnCount();
        for (int i = 0; i <= columns - 9; ++i) {
            ui::DataGridColumn column = DGdm->columns(i);
            column.setWidth(column.width() * 0.7);
        }
        // Widens the first column a little again. Where the loop has run, it ends at 0.7 * 1.1 =
        // 0.77 of its bound width. The test keeps an unbound grid without columns from being asked
        // for column 0.
        if (columns > 0) {
            ui::DataGridColumn first = DGdm->columns(0);
            first.setWidth(first.width() * 1.1);
        }
    }
    centre();

    // The start takes the same state as mnuUnlock_Click leaves: the grid can be edited and only
    // the locking item can be chosen.
    editAllow = true;
    DGdm->setAllowUpdate(true);
    mnuUnlock->setEnabled(false);

    fillHeatPanelPickers();
}

// Second stage of the start, after Form_Load. The windows are loaded through ui::form without
// being shown, so they stay hidden, and a later openWindow finds them ready with their tables
// read.
void FrmChair::showAndLoadKeptWindows() {
    // The user sees the main window without waiting for the windows kept loaded, which take most of the
    // start (the entries window reads every entry). A window the platform never draws waits no longer
    // than this.
    constexpr int firstPaintWaitMs = 1000;
    ui::showUntilDrawn(*this, firstPaintWaitMs);

    ui::Hourglass wait(this);
    AdcM->recordset().readRest();
    // Each takes its tables and lists from the meet's data, so the order is free.
    ui::form<FrmXiang>();
    ui::form<FrmZu>();
    ui::form<FrmUnit>();
    ui::form<FrmApply>();
    ui::form<frmBaoming>();
    ui::form<FrmXiangZu>();
    ui::form<FrmHisJL>();
    ui::form<FrmZF>();
    ui::form<FrmNetS>();
    // Damaged rules are never in force: the teacher is told at once, not at the first scoring step.
    if (const QString& refused = meet::MeetData::current().storedScoringRefusal(); !refused.isEmpty())
        ui::msgBox(refused);
}

// Empties each list before filling it, so that calling this again after the set-up lists change
// does not double the entries. The text boxes beside the lists are not touched.
void FrmChair::fillHeatPanelPickers() {
    CmbZu->clear();
    CmbZu->addItems(meet::MeetData::current().groupCodes(ado::Blanks::SkipBlank));
    CmbZu->markFilled();

    CmbXiang->clear();
    // Unlike the groups, a code of blanks only still reaches the list.
    CmbXiang->addItems(meet::MeetData::current().eventCodes());
    CmbXiang->markFilled();
}

void FrmChair::Form_Resize() {
    layout::applyLayoutOf(*this, proportions());
}

// Stores every pending edit of the entries and returns false when the program must stay open. It
// does not load the entries window for this: loadedForm gives null when the window is not there,
// and the pending edits are then stored straight from the meet's data.
bool FrmChair::saveEntries() {
    meet::MeetData& meet = meet::MeetData::current();
    try {
        if (FrmApply* entries = ui::loadedForm<FrmApply>()) {
            // An open picker would keep its value out of the entries: it goes into its cell first.
            entries->closeOpenPickers();
            // A visible window is closed through its own exit command, so that it does its own
            // checks and messages. A hidden one is passed by, and storePendingEntries below takes
            // its edits.
            if (entries->isVisible()) {
                entries->mnuExit_Click();
                // The entries window reports a refused commit itself and stays open.
                if (meet.hasPendingEntries()) return false;
            }
        }
        // Edits made while the entries window was closed are pending all the same.
        meet.storePendingEntries();
    } catch (const vb::Error& e) {
        // A refusal by the database arrives as an error. It is turned into a message and a false
        // result here, so that the callers need only stop.
        ui::msgBox(u"报名数据的修改未能存入数据库：\n"_s + e.description() +
                   u"\n\n程序没有退出。请在报名窗口改正后再退出。"_s);
        return false;
    }
    return true;
}

// The heats table's counterpart to saveEntries. Without AdcM there is no row being edited, which
// counts as success. The advice is handed to the store because the error's description is then
// shown as it comes.
bool FrmChair::saveResultsRow() {
    if (!AdcM) return true;
    try {
        // The grid shows the owner's 比赛进程: its one store of the row being edited.
        meet::MeetData::current().storeEditedHeatResult(
            u"程序没有退出。请改正这一行（或按 Esc 放弃修改）后再退出。"_s);
    } catch (const vb::Error& e) {
        ui::msgBox(e.description());
        return false;
    }
    return true;
}

// Entries go first, and && stops there on a refusal: the results row is then not tried, and the
// user gets one problem to correct at a time. Both halves can be called again, as mnuExit_Click
// and Form_Unload both do on the way out.
bool FrmChair::savePending() {
    return saveEntries() && saveResultsRow();
}

// The last point where closing can be refused, by setting cancel to 1. The steps run from those
// that can still be refused to those that cannot be undone: keep the panel, store the edits, then
// drop the panel, the skin and the other windows.
void FrmChair::Form_Unload(int& cancel) {
    // From here on what stays of the panel is this end's to decide; a refused end keeps the panel again.
    m_keptPanel->pause();
    // Both refusals below leave through this lambda. A return that set cancel without resuming the
    // keeper would leave the program open with the panel's changes no longer kept.
    const auto stayOpen = [this, &cancel] {
        cancel = 1;
        m_keptPanel->resume();
    };
    // Kept first: a commit refused below keeps the program open, and a shutdown may not wait for the user.
    if (m_endingOnRequest) {
        if (const QString failure = m_keptPanel->keepNow(); !failure.isEmpty()) {
            ui::msgBox(resultsdesk::panelNotKeptAtEndMessage(failure));
            stayOpen();
            return;
        }
    }
    // After the exit menu this is a second pass over edits already stored. For the close box and
    // for an end on request it is the first.
    if (!savePending()) {
        stayOpen();
        return;
    }
    // On the exit and the close box the user has answered for the panel: nothing of it outlives the run.
    if (!m_endingOnRequest) m_keptPanel->letGo();
    // Nothing below sets cancel any more, so the program's look is given up only once the end is
    // certain.
    skin::remove();
    // Works on a copy of the list, so windows that drop out as they unload do not disturb the
    // walk. This window is taken out because it is already unloading.
    QList<ui::Form*> others = ui::loadedForms();
    others.removeAll(this);
    // Every window closes even when one before it failed; the user hears which failed and why.
    vb::SkippedSteps failed;
    for (auto it = others.rbegin(); it != others.rend(); ++it) {
        ui::Form* window = *it;
        // The caption is read before the window unloads and names it in the report if the unload
        // fails.
        failed.run(window->caption(), [window] { window->unload(); });
    }
    // Has to come before EndProgram, the last chance to show the user anything.
    if (!failed.isEmpty()) ui::msgBox(failed.report(u"以下窗口关闭时出错："_s));
    program::EndProgram();
}

// Puts any warning about results not yet added in front of the usual question, so the user answers
// once for both. Edits are stored before the window starts to unload, and a refusal leaves
// everything as it was.
void FrmChair::mnuExit_Click() {
    const QString unadded = resultsdesk::unaddedResultsWarning(AdcM->recordset(), panelBoxes());
    const QString question = unadded.isEmpty() ? exitQuestion : unadded + u"\n"_s + exitQuestion;
    if (ui::msgBox(question, ui::MsgButtons::YesNo) == ui::msg::No) return;
    if (!savePending()) return;
    skin::remove();
    unload();
}

// Takes the user's answer about the panel but stores nothing itself; pending edits are left to
// Form_Unload, which can still keep the window open.
void FrmChair::closeBoxClicked() {
    // The close box asks nothing, unless results typed into the panel would be lost with the window.
    const QString unadded = resultsdesk::unaddedResultsWarning(AdcM->recordset(), panelBoxes());
    if (!unadded.isEmpty() &&
        ui::msgBox(unadded + u"现在确认要退出吗？"_s, ui::MsgButtons::YesNo) != ui::msg::Yes)
        return;
    unload();
}

// The way out for an end that is not the user's own choice here: Form_Unload sees the flag and
// writes the panel to its file instead of letting it go. The flag is cleared afterwards because a
// refused unload comes back here, and a later exit by the user must follow the usual path.
void FrmChair::unloadKeepingPanel() {
    m_endingOnRequest = true;
    unload();
    m_endingOnRequest = false;
}

// Runs once at the start, with the heats table at hand to judge whether the kept panel still
// applies. The keeper is started in every case, also when there was nothing to restore, since
// changes are kept only from then on.
void FrmChair::restoreKeptPanel(const QString& file, const resultsdesk::MeetNumber& meet) {
    const resultsdesk::KeptPanelAtStart kept = resultsdesk::keptPanelToRestore(file, meet, AdcM->recordset());
    if (!kept.message.isEmpty()) ui::msgBox(kept.message);
    if (kept.panel) {
        panelBoxes().show(*kept.panel);
        // Before the panel is kept again: a start ended while the word is shown finds the file as it was.
        ui::msgBox(resultsdesk::restoredPanelMessage(*kept.panel));
    }
    // Only now, once the kept panel was read: a change before it (the start's own) would have let it go.
    m_keptPanel->start(file, meet.now);
}

// Without a serial link there is no port to open or close; the start and the (greyed) button still call it.
void FrmChair::OpenPort(bool) {}

// The message comes in by reference with the reason for the refusal and is replaced by the wording
// meant for the heats table.
void FrmChair::DGdm_RowRefused(QString& message) {
    message = resultsdesk::refusedHeatRowMessage(message);
}

// Checks typed text before it reaches the recordset, which is why it reads typedText and not the
// field. The place is checked only when the result check has no objection, so one edit brings at
// most one message.
void FrmChair::DGdm_BeforeColUpdate(int colIndex, bool& cancel) {
    QString refusal = resultsdesk::typedResultRefusal(AdcM->recordset(), colIndex, DGdm->typedText());
    if (refusal.isEmpty())
        refusal = resultsdesk::typedPlaceRefusal(AdcM->recordset(), colIndex, DGdm->typedText());
    if (refusal.isEmpty()) return;
    ui::msgBox(refusal);
    cancel = true;
}

void FrmChair::CmdaDD_Click() {
    ui::DialogsAsking asking;
    resultsdesk::addHeatRows(AdcM->recordset(), *DGdm, asking);
    // A venue sheet may have added the panel's heat.
    m_keptPanel->changed();
}

void FrmChair::CmdDao_Click() {
    resultsdesk::exportHeatsSheet(AdcM->recordset());
}

// Makes no call to the keeper: text put into the panel's boxes reaches it through their
// textChanged signals. The same goes for the other commands that only write the panel.
void FrmChair::CmdView_Click() {
    ui::DialogsAsking asking;
    resultsdesk::viewSelectedHeat(*DGdm, AdcM->recordset(), panelBoxes(), asking);
}

void FrmChair::cmdDel_Click() {
    resultsdesk::deleteSelectedHeat(*DGdm, AdcM->recordset());
    // The panel's heat may be gone from the table: its results are the panel's alone again.
    m_keptPanel->changed();
}

void FrmChair::CmdPaixu_Click() {
    resultsdesk::sortHeats(AdcM->recordset());
}

void FrmChair::CmdXiao_Click() {
    resultsdesk::narrowOrRestore(*CmdXiao, *DGdm);
}

void FrmChair::COMMAND3_Click() {
    resultsdesk::demonstrationResults(AdcM->recordset());
}

void FrmChair::Command7_Click() {
    resultsdesk::printHeats(DGdm->selBookmarks().list(), AdcM->recordset());
}

// Gets no grid, unlike CmdView_Click, so it goes by the recordset's current row and not by a
// selection in the grid.
void FrmChair::Command8_Click() {
    resultsdesk::copyCurrentHeat(AdcM->recordset(), panelBoxes());
}

void FrmChair::Command6_Click() {
    resultsdesk::clearHeatPanel(panelBoxes());
}

// The panel itself is no part of the change reported here. The table is, since the keeper compares
// the panel with the heats, and a row added to the table sends no signal from the boxes.
void FrmChair::CmdPass_Click() {
    ui::DialogsAsking asking;
    resultsdesk::addPanelHeat(AdcM->recordset(), panelBoxes(), meetdb::ScoringConnection, asking);
    // Once in the table, the panel's results are no longer kept beside it.
    m_keptPanel->changed();
}

// Writing the text box also tells the keeper of the change, which the list itself would not do.
void FrmChair::CmbXiang_Click() {
    TexXiang->setText(CmbXiang->text());
}

void FrmChair::CmbZu_Click() {
    TexZu->setText(CmbZu->text());
}

// Works on the text the user has marked in the receiving box, from ZHU to END as the button's tip
// says, and puts the frame's results into the panel.
void FrmChair::CmdPas_Click() {
    ui::DialogsAsking asking;
    resultsdesk::receiveResultFrame(*TexAccept, panelBoxes(), asking);
}

void FrmChair::Combo1_Click() {
    TexSend->setText(resultsdesk::withPhrase(TexSend->text(), Combo1->text()));
}

void FrmChair::Combo2_Click() {
    txtTel->setText(resultsdesk::dialledDigits(Combo2->text()));
}

// Lets the user edit the list of numbers from the keyboard: Enter adds the typed text as an item,
// Backspace removes the chosen one. The first item, at index 0, is not removed because the test
// asks for an index above zero. The key itself is left unchanged.
void FrmChair::Combo2_KeyPress(int& keyAscii) {
    constexpr int enter = 13;
    constexpr int backspace = 8;
    if (keyAscii == enter) {
        Combo2->addItem(Combo2->text());
    } else if (keyAscii == backspace && Combo2->listIndex() > 0) {
        Combo2->removeItem(Combo2->listIndex());
    }
}

void FrmChair::Command1_Click() {
    TexSend->setText(TexSend->text() + resultsdesk::timeOfDayTail(vb::nowText()));
}

// No transport carries the send box's text: it leaves through the clipboard.
// Sending needs the serial link this desk does not have: 发送检录表 leaves each frame in the send box for
// the clipboard, and this step after each frame passes.
void FrmChair::Command2_Click() {}

void FrmChair::Command4_Click() {
    TexSend->clear();
}

void FrmChair::Command5_Click() {
    TexAccept->clear();
}

void FrmChair::CmdNext_Click() {
    ui::DialogsAsking asking;
    resultsdesk::pasteHeatData(*TexSend, asking);
}

void FrmChair::Command9_Click() {
    ui::DialogsAsking asking;
    resultsdesk::sendCheckinHeats(*TexSend, asking, [this] { Command2_Click(); });
}

void FrmChair::CmdPreLs_Click() {
    ui::DialogsAsking asking;
    resultsdesk::prepareRecords(*TexSend, asking);
}

// The caption tells which way the button goes: while it reads 打开串口 the request is to open, with
// any other text to close.
void FrmChair::btnOpenComm_Click() {
    OpenPort(btnOpenComm->text() == u"打开串口"_s);
}

void FrmChair::mnuIN_Click() {
    openWindow<FrmINname>();
}
void FrmChair::mnuNetBM_Click() {
    openWindow<FrmNetS>();
}

// Opens no window. It explains how the two kinds of entry differ and names the menu where this one
// is done; mnuBMB_Click and mnujsj_Click point the way in the same manner.
void FrmChair::mnudzbm_Click() {
    ui::msgBox(
        u"电子报名与网络报名是两种模式:网络报名可使用互联网按单位在线提交报名内容.电子报名则是在主席台整体将EXCEL报名表导入系统.电子报名的操作在‘输入’-‘报名’菜单下进行"_s);
}

void FrmChair::mnuUnit_Click() {
    openWindow<FrmUnit>();
}
void FrmChair::mnuXiang_Click() {
    openWindow<FrmXiang>();
}
void FrmChair::mnuZU_Click() {
    openWindow<FrmZu>();
}
void FrmChair::mnuJF_Click() {
    openWindow<FrmJFset>();
}
void FrmChair::mnuHisJL_Click() {
    openWindow<FrmHisJL>();
}

// The entries window stays loaded between openings, so the result columns are hidden again each
// time it is opened from here, whatever was shown in it before.
void FrmChair::mnuApply_Click() {
    entries::hideResultColumns(*openWindow<FrmApply>().DataGrid1);
}

void FrmChair::mnuCount_Click() {
    openWindow<FrmQurry>();
}
void FrmChair::mnuJX_Click() {
    openWindow<FrmJX>();
}

void FrmChair::mnuFZ_Click() {
    ui::Hourglass wait(this);
    openWindow<FrmXiangZu>();
}

void FrmChair::mnuRS_Click() {
    // This window is not among those loaded at the start, so its first opening also has to load
    // it, under the waiting pointer.
    ui::Hourglass wait(this);
    openWindow<FrmRS>();
}

void FrmChair::mnuUZ_Click() {
    openWindow<FrmUZ>();
}
void FrmChair::mnuRsUnit_Click() {
    openWindow<FrmRsUnit>();
}
void FrmChair::mnuSaici_Click() {
    openWindow<FrmSaici>();
}

void FrmChair::mnuBrush_Click() {
    openWindow<FrmJLB>();
    // Reached only when the window has opened; an error while loading it leaves the export grey.
    mnuOut->setEnabled(true);
}

// The first round's heats in a text file, through the check-in window (loaded hidden when it is closed).
void FrmChair::mnuOut_Click() {
    FrmJLB::saveHeatText(CDg1, ui::form<FrmJLB>().AdcM->recordset(), this);
}

void FrmChair::mnuZhiXuCe_Click() {
    ui::Hourglass wait(this);
    openWindow<FrmCE>();
}

void FrmChair::mnuBMB_Click() {
    ui::msgBox(
        u"点‘输入’-‘报名’菜单进入报名窗口，在完成‘自动编号’操作后，点‘导出’-‘编码表’即可。（导出前须确信已完成所有报名工作且报名内容全部正确无误。）"_s);
}

void FrmChair::mnuYDY_Click() {
    ui::Hourglass wait(this);
    openWindow<FrmTSaiBiao>();
}

void FrmChair::mnuTou_Click() {
    ui::showSaved(recordsheets::BlankSheetFrame(recordsheets::throwingSheet()));
}

void FrmChair::mnuYuan_Click() {
    ui::showSaved(recordsheets::BlankSheetFrame(recordsheets::blankLongJumpSheet()));
}

void FrmChair::mnuGao_Click() {
    ui::showSaved(recordsheets::BlankSheetFrame(recordsheets::bareHighJumpSheet()));
}

void FrmChair::mnujsj_Click() {
    ui::msgBox(u"点‘编辑’-‘检录进程表’ 在多项操作完成检录表的编排后 点‘导出EXCEL’或者‘打印检录表’即可得。"_s);
}

void FrmChair::mnuSC_Click() {
    openWindow<FrmSaiXu>();
}

void FrmChair::mnuBaoming_Click() {
    // Only what the grid shows; the table is stored below, or the refusal told.
    vb::resumeNext([&] {
        // An error in these three calls is passed over, since they only redraw the grid. The store
        // below stands outside on purpose, so that its error is not swallowed with them.
        DGdm->refresh();
        DGdm->setDataSource(AdcM);
        DGdm->rebind();
    });
    // The athletes' results are scored from this table: a row the database refuses is not passed over.
    try {
        // Has to succeed before frmBaoming opens, because a refusal returns and leaves that window
        // closed. A recordset that is not open has nothing to store and does not stop the opening.
        if (AdcM->recordset().isOpen()) AdcM->recordset().updateBatch();
    } catch (const vb::Error& e) {
        ui::msgBox(u"统计表的修改未能存入数据库：\n"_s + e.description());
        return;
    }
    openWindow<frmBaoming>();
}

void FrmChair::mnuJLtj_Click() {
    openWindow<FrmPJL>();
}
void FrmChair::mnuZF_Click() {
    openWindow<FrmZF>();
}

// Adds a separator only when the folder does not end in one, and accepts either kind: both D:/meet
// and D:/meet/ give the same path to the text file.
QString FrmChair::rulesTextPath() {
    QString folder = vb::trim(shell::programFolder());
    if (!folder.endsWith(u'/') && !folder.endsWith(u'\\')) folder += u'/';
    return folder + u"竞赛规程主持词文选.txt"_s;
}

void FrmChair::mnuXuan_Click() {
    const QString path = rulesTextPath();
    // isFile is false for a missing path and for a folder of that name, so in both cases the user
    // gets a message with the full path and the desktop is not asked to open it.
    if (!QFileInfo(path).isFile()) {
        ui::msgBox(u"找不到文件 "_s + QDir::toNativeSeparators(path) + u"，无法打开竞赛规程主持词文选。"_s);
        return;
    }
    shell::Desktop::current().openTextFile(path);
}

void FrmChair::mnuJSfen_Click() {
    openWindow<FrmGG>();
}

void FrmChair::mnuAward_Click() {
    const int answer = ui::msgBox(u"以下进行个人或集体单项的奖状证书打印操作！继续吗？"_s,
                                  ui::MsgButtons::YesNo, u"关于奖状证书"_s);
    if (answer == ui::msg::No) return;
    openWindow<FrmJiangZhang>();
}

// Checks the heats selected in the grid, while mnuKAll_Click goes through the finals without
// looking at the selection. The pointer shows waiting until the handler returns.
void FrmChair::mnuKSel_Click() {
    const ui::Hourglass wait(this);
    ui::DialogsAsking asking;
    meet::MeetData& meet = meet::MeetData::current();
    resultsdesk::checkSelectedHeat(meet.lists(), meet, AdcM->recordset(), DGdm->selBookmarks().list(),
                                   asking);
}

void FrmChair::mnuKAll_Click() {
    // Held in an optional so that the callback below can end the waiting pointer before the
    // handler returns. Resetting an empty optional does nothing, so the callback may come more
    // than once. If it never comes, the pointer returns to normal at the end of the handler.
    std::optional<ui::Hourglass> wait;
    wait.emplace(this);
    ui::DialogsAsking asking;
    // After a heat's check ends early the pointer stays normal for the rest of the walk.
    meet::MeetData& meet = meet::MeetData::current();
    resultsdesk::checkFinals(meet.lists(), meet, AdcM->recordset(), asking, [&wait] { wait.reset(); });
}

// The grid is rebound through a callback, which leaves the moment to mergeHeats and keeps the grid
// itself out of the merging code.
void FrmChair::mnuMerge_Click() {
    ui::DialogsAsking asking;
    meet::MeetData& meet = meet::MeetData::current();
    resultsdesk::mergeHeats(meet.lists(), meet, AdcM->recordset(), DGdm->selBookmarks().list(), asking,
                            [this] { DGdm->rebind(); });
}

void FrmChair::mnuX1_Click() {
    resultsdesk::convertSelectedHeat(*DGdm, AdcM->recordset(), resultsdesk::LaneKey::Name);
}

void FrmChair::mnuX2_Click() {
    resultsdesk::convertSelectedHeat(*DGdm, AdcM->recordset(), resultsdesk::LaneKey::Code);
}

void FrmChair::mnuX3_Click() {
    resultsdesk::convertPanelLanes(*DGdm, panelBoxes(), resultsdesk::LaneKey::Code);
}

void FrmChair::mnuX4_Click() {
    resultsdesk::convertPanelLanes(*DGdm, panelBoxes(), resultsdesk::LaneKey::Name);
}

// Offers to replace the double-clicked text by the name found for it. Without a name no menu
// appears.
void FrmChair::DGdm_DblClick() {
    const QString name = resultsdesk::offeredName(*DGdm, AdcM->recordset());
    if (name.isEmpty()) return;
    mnuMToid->setVisible(true);
    // The item's text carries the name to mnuMToid_Click, which has nameOfOffer take it out again:
    // 转换为:甲 stands for 甲. The words in front must stay as nameOfOffer expects them.
    mnuMToid->setText(u"转换为:"_s + name);
    ui::popupMenu(mnuChange);
}

void FrmChair::mnuMToid_Click() {
    DGdm->setText(resultsdesk::nameOfOffer(mnuMToid->text()));
}

// Flag, grid and both menu items change together here and in mnuUnlock_Click, so that just one of
// the two items can be chosen at a time. The lock covers typing in the grid; the buttons below it,
// such as 添加 and 删除, stay enabled.
void FrmChair::mnuLockTable_Click() {
    editAllow = false;
    DGdm->setAllowUpdate(false);
    mnuLockTable->setEnabled(false);
    mnuUnlock->setEnabled(true);
}

void FrmChair::mnuUnlock_Click() {
    editAllow = true;
    DGdm->setAllowUpdate(true);
    mnuLockTable->setEnabled(true);
    mnuUnlock->setEnabled(false);
}

void FrmChair::mnuHelp_Click() {
    openWindow<FrmHelp>();
}
