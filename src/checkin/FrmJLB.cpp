/*
 * Builds and runs a window of two pages, one for the first round's heats and one for the later
 * rounds'. Each page pairs a grid with a data control: the grid supplies the picked bookmarks, the
 * control's recordset supplies the rows, and the button handlers pass both on to the checkin
 * functions that draw, swap, print or export. Form_Load must have bound the tables before a
 * handler can work. Code that changes rows behind a grid re-reads the recordset first and rebinds
 * the grid after. Copying and box printing are written once and shared by both pages.
 */
#include "checkin/FrmJLB.h"

#include "arrangement/FrmBP.h"
#include "checkin/CheckinPrints.h"
#include "checkin/CheckinText.h"
#include "checkin/CheckinWorkbook.h"
#include "checkin/HeatBox.h"
#include "checkin/HeatMessage.h"
#include "checkin/HeatTable.h"
#include "checkin/LaneDraw.h"
#include "checkin/LaneSwap.h"
#include "checkin/UnitSeparation.h"
#include "db/TableHeatRows.h"
#include "meet/MeetData.h"
#include "platform/ado/Transaction.h"
#include "platform/clipboard/Clipboard.h"
#include "platform/printer/Printer.h"
#include "platform/ui/Adodc.h"
#include "platform/ui/Asking.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Handler.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/Label.h"
#include "platform/ui/PrintoutMessage.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/TableBinding.h"
#include "platform/ui/WorkbookDialogs.h"
#include "platform/vb/Error.h"
#include "platform/vb/Runtime.h"
#include "recordsheets/SpHeatPrint.h"

#include <QGroupBox>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {

// The first-round grid's picked rows, as the manual swap reads and extends them.
class GridSelection : public checkin::SelectionAccess {
public:
    // Holds a reference only, so the grid must outlive this object; Command4_Click keeps it on the
    // stack for the length of one walk.
    explicit GridSelection(ui::DataGrid& grid) : m_grid(grid) {}
    QList<ado::Bookmark> selectedRows() const override { return m_grid.selBookmarks().list(); }
    void addToSelection(ado::Bookmark row) override { m_grid.selBookmarks().add(row); }
    void rebind() override { m_grid.rebind(); }

private:
    ui::DataGrid& m_grid;
};

} // namespace

FrmJLB::FrmJLB() {
    setCaption(u"检录进程表"_s);
    setScaleSize(15390, 8700);
    Label1 = add<ui::Label>(
        u"Label1"_s, {90, 180, 15045, 645},
        u"注：在报名工作全部完成且经多方检查（如：查证各分类统计表，运行报名窗口的各项检查菜单等）之后，"
        u"确信报名无误的情况下，才可以进行本窗口检录表的编辑。第一步：点‘编排...’第二步：点分配赛道；"
        u"第三步：同单位交换道次(高级别运动会使用) 。也可以清除后重复这三步。但须注意：秩序册生成是以本检录表"
        u"最后版本为依据的。如果重编了本检录表则也须在赛前重新生成秩序册！！ "_s);
    // Three lines of the note fit its height only in a slightly smaller type than the controls'.
    ui::setFontSize(Label1, 8);
    // The second tab has no caption until it is first clicked; TabStrip1_Click then writes it.
    TabStrip1 =
        add<ui::TabStrip>(u"TabStrip1"_s, {90, 900, 15105, 7485}, QStringList{u"初始赛次"_s, QString()});

    // Page 1: the grid and one row of controls under it, moved down together when the window resizes.
    Frame1 = add<QGroupBox>(u"Frame1"_s, {330, 1350, 14490, 6615}, u"检录表（初赛预备进程表）"_s);
    DGdm = addTo<ui::DataGrid>(Frame1, u"DGdm"_s, {225, 270, 14025, 5835});
    // Only a starting place, 120 below the grid (270 + 5835 + 120 = 6225); Form_Resize keeps the
    // same distance when it moves the row.
    constexpr int row1 = 6225;
    constexpr int rowHeight = 360;
    AdcM = addTo<ui::Adodc>(Frame1, u"AdcM"_s, {225, row1, 1900, rowHeight});
    AdcM->show();
    // The buttons start one gap right of the data control: 225 + 1900 + 45 = 2170. A change to the
    // control's left or width has to be repeated here.
    ui::ButtonRow buttons1(*this, Frame1, 225 + 1900 + 45, row1, rowHeight, 45);
    CmdBP = buttons1.add(u"CmdBP"_s, 1050, u"编 排..."_s);
    CmdSJ = buttons1.add(u"CmdSJ"_s, 1050, u"分配赛道"_s);
    Cmd1 = buttons1.add(u"Cmd1"_s, 900, u"排 序"_s);
    cmdDel = buttons1.add(u"cmdDel"_s, 900, u"清 除"_s);
    Command1 = buttons1.add(u"Command1"_s, 1400, u"复制赛次数据"_s);
    CmdPrint = buttons1.add(u"CmdPrint"_s, 900, u"打 印 "_s);
    CmdEXCEL = buttons1.add(u"CmdEXCEL"_s, 1500, u"导出EXCEL表.."_s);
    Command4 = buttons1.add(u"Command4"_s, 1650, u"同单位交换道次"_s);
    Command5 = buttons1.add(u"Command5"_s, 1300, u"打印检录表"_s);

    // Page 2 keeps its design size.
    Frame2 = add<QGroupBox>(u"Frame2"_s, {330, 1350, 14490, 6765}, u"后续赛次进程表"_s);
    DataGrid1 = addTo<ui::DataGrid>(Frame2, u"DataGrid1"_s, {120, 240, 14235, 5565});
    constexpr int row2 = 5925;
    Adodc1 = addTo<ui::Adodc>(Frame2, u"Adodc1"_s, {120, row2, 2400, rowHeight});
    Adodc1->show();
    ui::ButtonRow buttons2(*this, Frame2, 120 + 2400 + 120, row2, rowHeight, 120);
    COMMAND3 = buttons2.add(u"COMMAND3"_s, 1200, u"删   除"_s);
    Command2 = buttons2.add(u"Command2"_s, 1500, u"复制赛次数据"_s);
    Command6 = buttons2.add(u"Command6"_s, 2400, u"将所选行打印成检录表"_s);
    Command7 = buttons2.add(u"Command7"_s, 1500, u"保存文本文件"_s);

    ui::on(TabStrip1, &ui::TabStrip::click, this, &FrmJLB::TabStrip1_Click);
    ui::on(CmdBP, &QPushButton::clicked, this, &FrmJLB::CmdBP_Click);
    ui::on(CmdSJ, &QPushButton::clicked, this, &FrmJLB::CmdSJ_Click);
    ui::on(Cmd1, &QPushButton::clicked, this, &FrmJLB::Cmd1_Click);
    ui::on(cmdDel, &QPushButton::clicked, this, &FrmJLB::cmdDel_Click);
    ui::on(Command1, &QPushButton::clicked, this, &FrmJLB::Command1_Click);
    ui::on(CmdPrint, &QPushButton::clicked, this, &FrmJLB::CmdPrint_Click);
    ui::on(CmdEXCEL, &QPushButton::clicked, this, &FrmJLB::CmdEXCEL_Click);
    ui::on(Command4, &QPushButton::clicked, this, &FrmJLB::Command4_Click);
    ui::on(Command5, &QPushButton::clicked, this, &FrmJLB::Command5_Click);
    ui::on(COMMAND3, &QPushButton::clicked, this, &FrmJLB::COMMAND3_Click);
    ui::on(Command2, &QPushButton::clicked, this, &FrmJLB::Command2_Click);
    ui::on(Command6, &QPushButton::clicked, this, &FrmJLB::Command6_Click);
    ui::on(Command7, &QPushButton::clicked, this, &FrmJLB::Command7_Click);
}

void FrmJLB::Form_Load() {
    centre();
    showPage(1);
    meet::MeetData& meet = meet::MeetData::current();
    ui::bindTable(*AdcM, *DGdm, meet.firstRoundHeatsTable());
    ui::bindTable(*Adodc1, *DataGrid1, meet.laterRoundHeatsTable());
}

// Page 1 follows the window by its own proportions; page 2 keeps its design size.
void FrmJLB::Form_Resize() {
    // The order matters: the grid is a share of the frame and the button row hangs from the grid,
    // so each step reads what the one before has set. A window of 15390 by 8700 gives a frame of
    // 13851 by 6960, a grid about 5916 high and a row at 270 + 5916 + 120 = 6306. The controls in
    // the row change only their top; their widths and lefts stay as built.
    const double w = ui::width(this);
    const double h = ui::height(this);
    ui::setWidth(Frame1, 0.9 * w);
    ui::setHeight(Frame1, 0.8 * h);
    ui::setWidth(DGdm, 0.96 * ui::width(Frame1));
    ui::setHeight(DGdm, 0.85 * ui::height(Frame1));
    const double rowTop = ui::top(DGdm) + ui::height(DGdm) + 120;
    for (QWidget* c : std::initializer_list<QWidget*>{AdcM, CmdBP, CmdSJ, Cmd1, cmdDel, Command1, CmdPrint,
                                                      CmdEXCEL, Command4, Command5})
        ui::setTop(c, rowTop);
}

void FrmJLB::showEvent(QShowEvent* event) {
    ui::Form::showEvent(event);
    // Lays page 1 out on every showing, so its proportions do not depend on a resize having come
    // first.
    Form_Resize();
}

void FrmJLB::showPage(int page) {
    // Both frames stand at the same place, so exactly one may be visible. Any page number other
    // than 2 shows page 1.
    QGroupBox* front = page == 2 ? Frame2 : Frame1;
    for (QGroupBox* f : {Frame1, Frame2})
        f->setVisible(f == front);
    front->raise();
}

void FrmJLB::TabStrip1_Click() {
    // Tabs count from 1 here, as showPage's pages do.
    if (TabStrip1->selectedIndex() == 2) {
        showPage(2);
        TabStrip1->setCaption(2, u"后续赛次"_s);
    } else {
        showPage(1);
        TabStrip1->setCaption(1, u"初赛赛次"_s);
    }
}

void FrmJLB::CmdBP_Click() {
    const int answer = ui::msgBox(
        u"在编排检录进程表之前请确认,已在报名窗口对运动会名单进行了全面[检查](按菜单操作自动完成),"
        u"特别是运动员姓名的同名检查,"
        u"避免重复报名\\错报\\漏报,避免接力项目按运动员个人报名;否则不能编出正确的检录表和秩序册.现在继续吗?"_s,
        ui::MsgButtons::YesNo);
    if (answer != ui::msg::Yes) return;
    // The arrangement window opens only over an empty first-round table; with even one heat
    // present the user gets the message below and nothing changes.
    if (AdcM->recordset().recordCount() < 1) {
        gridSetWidth();
        ui::form<FrmBP>().show();
        return;
    }
    ui::msgBox(u"初赛检录表内已有内容，如果添加编排内容可能会造成编号冲突，请先清空后，再进行编排。"_s);
}

// The draw, the optional separation, then always the check: the heats where a unit still stands twice
// are added to the grid's selection, so the user finds them for the manual swap.
void FrmJLB::CmdSJ_Click() {
    if (ui::msgBox(u"本操作进行抽签分配赛道，继续吗？"_s, ui::MsgButtons::YesNo) != ui::msg::Yes) return;
    ado::Recordset& heats = AdcM->recordset();
    // An empty table has nothing to draw, separate or check: the click ends without another word.
    if (heats.recordCount() < 1) return;
    // The lanes are drawn before the next question is asked, so answering No there keeps the draw
    // and skips only the separation.
    checkin::drawLanes(heats, vb::Rng::instance());
    const int separate = ui::msgBox(
        u"抽签分配赛道工作已完成！接下来是否继续进行“避免同单位选手出现在同一小组”的调整工作？(高级别运动会可能用到)"_s,
        ui::MsgButtons::YesNo);
    if (separate == ui::msg::Yes) checkin::separateUnits(heats);

    // Read only now, after the draw and any separation, so that the check sees the lanes as they
    // finally stand.
    const std::vector<checkin::TableHeat> table = checkin::readHeatTable(heats);
    std::vector<arrangement::HeatRow> rows;
    rows.reserve(table.size());
    for (const checkin::TableHeat& t : table)
        rows.push_back(t.heat);
    // The answers are indexes into rows, which was filled in the order of table; that is why
    // table[i] below gives the right bookmark. Filtering or sorting one list without the other
    // would select the wrong heats.
    const std::vector<size_t> found = checkin::SameUnitCheck(rows);
    for (size_t i : found)
        DGdm->selBookmarks().add(table[i].bookmark);
    const QString message = checkin::sameUnitCheckMessage(static_cast<int>(found.size()));
    if (!message.isEmpty()) ui::msgBox(message);
}

void FrmJLB::Cmd1_Click() {
    const int answer = ui::msgBox(u"请选择按什么排序:点'是'按小组序号,点'否'按组码,点'取消'按项目码."_s,
                                  ui::MsgButtons::YesNoCancel);
    // Every answer has an order: anything but Yes or No, Cancel included, sorts by 项目码 and then
    // 组码. The workbook export reads this same recordset, so its rows follow the order chosen here.
    const QString order = answer == ui::msg::Yes  ? u"小组序号"_s
                          : answer == ui::msg::No ? u"组码,项目码"_s
                                                  : u"项目码,组码"_s;
    AdcM->recordset().setSort(order);
    DGdm->rebind();
}

void FrmJLB::cmdDel_Click() {
    if (ui::msgBox(u"确实要删除所有行吗？"_s, ui::MsgButtons::YesNo) != ui::msg::Yes) return;
    // The rows are removed through MeetData and not through this recordset, so the data control
    // has to re-read the table before the grid is bound to it again.
    meet::MeetData::current().clearTable(db::heatrow::firstRoundTable);
    AdcM->refresh();
    DGdm->rebind();
}

void FrmJLB::COMMAND3_Click() {
    const int n = DataGrid1->selBookmarks().count();
    if (n == 0) return;
    if (ui::msgBox(u"确认要删除所选的 "_s + vb::str(n) + u" 个记录吗?"_s, ui::MsgButtons::YesNo,
                   u"后续进程"_s) != ui::msg::Yes)
        return;
    ado::Recordset& heats = Adodc1->recordset();
    // The picks are listed before the first delete, so the loop does not depend on what deleting
    // does to the grid's selection.
    const QList<ado::Bookmark> picked = DataGrid1->selBookmarks().list();
    // Every selected heat goes, or none: a failure takes back the rows already deleted.
    try {
        // Leaving the block without reaching commit undoes the deletes: if the third of three
        // picked heats fails, the first two come back.
        ado::Transaction transaction(heats.connection());
        for (ado::Bookmark b : picked) {
            // A pick that has already left the view is passed over, so it does not make the
            // remaining deletes fail.
            if (heats.viewRowOfBookmark(b) < 0) continue;
            heats.setBookmark(b);
            heats.deleteCurrent();
        }
        transaction.commit();
    } catch (const vb::Error&) {
        // The error goes on to the user; a re-read that fails too takes nothing more away.
        vb::resumeNext([&] { heats.requery(); });
        // The grid may still show rows as deleted that the rollback has restored, so it is bound
        // anew before the error travels on.
        DataGrid1->rebind();
        throw;
    }
    heats.requery();
    DataGrid1->rebind();
}

// Serves both pages; the grid and the recordset passed in must belong together, since a bookmark
// from one is looked up in the other.
void FrmJLB::copyHeat(ui::DataGrid& grid, ado::Recordset& heats) {
    if (grid.selBookmarks().count() != 1) {
        ui::msgBox(u"一次必须且只能选择复制一个小组记录！"_s);
        return;
    }
    const ado::Bookmark picked = grid.selBookmarks().item(0);
    heats.setBookmark(picked);
    // The whole table is read and the picked heat found by its bookmark, not by its position, so
    // the sort order does not matter. If no row carries the bookmark, the clipboard stays as it
    // was and no message appears.
    for (const checkin::TableHeat& t : checkin::readHeatTable(heats)) {
        if (t.bookmark != picked) continue;
        clipboard::setText(checkin::HeatMessage(t.heat));
        ui::msgBox(u"初赛进程的第 "_s + vb::trim(arrangement::textOf(t.heat.heatNumber)) +
                   u" 小组复制完成。请到主窗口发送信息框内粘贴。"_s);
        return;
    }
}

void FrmJLB::Command1_Click() {
    copyHeat(*DGdm, AdcM->recordset());
}

void FrmJLB::Command2_Click() {
    copyHeat(*DataGrid1, Adodc1->recordset());
}

void FrmJLB::CmdPrint_Click() {
    ui::DialogsAsking asking;
    recordsheets::printSelectedSpecialHeat(*DGdm, AdcM->recordset(), asking);
}

void FrmJLB::CmdEXCEL_Click() {
    // Declared outside the inner block so that the hourglass is gone before showSaved speaks to
    // the user.
    excel::SaveOutcome saved;
    {
        const ui::Hourglass wait(this);
        saved = checkin::exportCheckinWorkbook(AdcM->recordset());
    }
    ui::showSaved(saved);
}

void FrmJLB::Command4_Click() {
    GridSelection selection(*DGdm);
    ui::DialogsAsking asking;
    checkin::swapLanesWalk(AdcM->recordset(), selection, asking);
}

// Prints one box per row as a single document. Errors are caught at two levels: one inside the
// loop costs only its own heat, while one in the setup or in endDoc ends the job. Either way the
// text comes back in the result instead of being raised, so the callers can still report the rest.
FrmJLB::HeatBoxesPrinted FrmJLB::printHeatBoxes(ado::Recordset& heats, const QList<ado::Bookmark>& rows,
                                                int orientation, BoxLayout boxesOf, bool withResults) {
    QString failure;
    printer::Printout printout;
    try {
        printer::Printer& p = printer::Printer::current();
        // Has to come before scaleWidth and scaleHeight are read, because turning the page swaps
        // its sides and the boxes are computed from them.
        p.setOrientation(orientation);
        const meet::MeetLists& lists = meet::MeetData::current().lists();
        // One placement per row in the same order, which lets boxes[i] go with rows[i] below. The
        // layout passed in must suit the orientation.
        const std::vector<checkin::BoxPlacement> boxes =
            boxesOf(static_cast<int>(rows.size()), static_cast<float>(p.scaleWidth()),
                    static_cast<float>(p.scaleHeight()));
        for (qsizetype i = 0; i < rows.size(); ++i) {
            // Lives outside the try so that the handler can name the heat; it is still empty if
            // the error comes before the row's values are read.
            QString heat;
            try {
                heats.setBookmark(rows[i]);
                const std::vector<vb::Variant> values = checkin::currentRowValues(heats);
                if (!values.empty()) heat = vb::trim(values[db::heatrow::pos::heatNumber].text());
                const checkin::BoxPlacement& box = boxes[static_cast<size_t>(i)];
                if (box.newPage) p.newPage();
                printb(checkin::printGridOf(values, withResults, lists), box.left, box.top, box.width,
                       box.height);
            } catch (const vb::Error& e) {
                // Only the first failing heat is reported; later ones are still tried but add
                // nothing to the message.
                if (failure.isEmpty()) failure = u"第 "_s + heat + u" 小组未能打印完整："_s + e.description();
            }
        }
        printout = p.endDoc();
    } catch (const vb::Error& e) {
        // Replaces any message about a single heat, since the document as a whole has failed;
        // printout keeps its default value.
        failure = u"检录表未能打印："_s + e.description();
    }
    return {failure, printout};
}

void FrmJLB::Command5_Click() {
    const QList<ado::Bookmark> picked = DGdm->selBookmarks().list();
    if (picked.isEmpty()) {
        ui::msgBox(u"没有选择小组！"_s);
        return;
    }
    // A special heat has no lanes: its 24 athletes print through "打 印", one heat at a time.
    const checkin::PrintablePick pick = checkin::printablePick(AdcM->recordset(), picked);
    // Stays at its defaults when the picks hold no lane heat, so no document is begun and only the
    // left-out message has something to tell.
    HeatBoxesPrinted printed;
    if (!pick.laneHeats.isEmpty())
        printed = printHeatBoxes(AdcM->recordset(), pick.laneHeats, printer::Landscape,
                                 checkin::firstRoundBoxes, false);
    const QString leftOut = checkin::leftOutMessage(pick, printed.failure);
    if (!leftOut.isEmpty()) ui::msgBox(leftOut);
    ui::showPrintout(printed.printout);
}

void FrmJLB::Command6_Click() {
    const QList<ado::Bookmark> picked = DataGrid1->selBookmarks().list();
    if (picked.isEmpty()) {
        ui::msgBox(u"没有选择小组！"_s);
        return;
    }
    if (ui::msgBox(u"将按所选的行打印出表格,成绩栏内容是否打印?"_s, ui::MsgButtons::YesNoCancel,
                   u"打印小组表"_s) == ui::msg::Cancel)
        return;
    // Only Yes prints results and places; any other answer still prints the boxes, with those
    // cells blank.
    const bool withResults = ui::msgBox(u"是否打印各录取选手的成绩和名次?"_s, ui::MsgButtons::YesNoCancel,
                                        u"打印小组表"_s) == ui::msg::Yes;
    const HeatBoxesPrinted printed =
        printHeatBoxes(Adodc1->recordset(), picked, printer::Portrait, checkin::laterRoundBoxes, withResults);
    if (!printed.failure.isEmpty()) ui::msgBox(printed.failure);
    ui::showPrintout(printed.printout);
}

void FrmJLB::Command7_Click() {
    saveHeatText(CDg1, Adodc1->recordset(), this);
}

void FrmJLB::saveHeatText(ui::CommonDialog& dialog, ado::Recordset& heats, QWidget* window) {
    dialog.showSave(u"将当前检录表内容另存为文本文件,请指定路径和文件名:"_s, u"文本文件|*.txt"_s);
    // A cancelled dialog keeps the last name, which the question then offers again.
    const QString path = dialog.fileName();
    if (path.isEmpty()) return;
    if (ui::msgBox(u"确实要导出到  '"_s + path + u"' 文件吗?"_s, ui::MsgButtons::YesNo) != ui::msg::Yes)
        return;
    const ui::Hourglass wait(window);
    const std::vector<checkin::TableHeat> table = checkin::readHeatTable(heats);
    std::vector<arrangement::HeatRow> rows;
    rows.reserve(table.size());
    for (const checkin::TableHeat& t : table)
        rows.push_back(t.heat);
    // Written before the emptiness is looked at, so an empty table still creates, or empties, the
    // chosen file. A failed write raises an error, and neither closing message appears.
    checkin::writeCheckinTextFile(path, rows);
    if (rows.empty())
        ui::msgBox(u"当前检录表内容为空，请先编排出完整的检录表之后，再导出。"_s);
    else
        ui::msgBox(u"已完成检录表导出，共 "_s + vb::str(static_cast<double>(rows.size())) + u" 行记录。"_s);
}

void FrmJLB::printb(const checkin::PrintGrid& grid, float left, float top, float width, float height) {
    checkin::PrintHeatSheet(grid, left, top, width, height, QString());
}

void FrmJLB::gridSetWidth() {
    // Widths are shares of the grid's present width: at 14025 a lane's name column gets about 1002
    // and the heat number about 1169. The twelve columns together take about 88% of the grid.
    const double g = ui::width(DGdm);
    const int columns = DGdm->columnCount();
    const auto set = [&](int column, double twips) {
        // A grid that has fewer columns, for instance before its table is bound, is left alone at
        // those positions.
        if (column < columns) DGdm->columns(column).setWidth(twips);
    };
    set(db::heatrow::pos::heatNumber, g / 12);
    set(db::heatrow::pos::event, g / 12);
    set(db::heatrow::pos::group, g / 13);
    set(db::heatrow::pos::round, g / 16);
    for (int lane = 1; lane <= db::heatrow::laneCount; ++lane)
        set(db::heatrow::pos::name(lane), g / 14);
}
