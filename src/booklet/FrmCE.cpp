/*
 * Runs the window in which planned times are entered per event and group and from which the
 * booklet workbook is written. The grid control holds the working state: the bulk steps copy its
 * texts with shownGrid, let the booklet functions change the copy and put it back with showGrid.
 * Form_Load fills the grid in a fixed order of heat counts, sub-event rows, entry counts and
 * stored times, each building on the cells left before it. Counts and lookups use m_sources, a
 * snapshot that readSources must rebuild after readEntries. Closing stores the grid, and a
 * finished booklet run ends by the same road.
 */
#include "booklet/FrmCE.h"

#include "booklet/BookletSheets.h"
#include "booklet/PlannedTimeGrid.h"
#include "booklet/PlannedTimes.h"
#include "meet/EventCode.h"
#include "meet/MeetData.h"
#include "meet/MeetLists.h"
#include "platform/ado/Recordset.h"
#include "platform/excel/Application.h"
#include "platform/excel/SheetExport.h"
#include "platform/ui/Adodc.h"
#include "platform/ui/Asking.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridSheetExport.h"
#include "platform/ui/Handler.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/Label.h"
#include "platform/ui/ProportionalLayout.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/WalkGuard.h"
#include "platform/ui/WorkbookDialogs.h"
#include "platform/vb/Error.h"
#include "platform/vb/Runtime.h"
#include "platform/vb/SkippedSteps.h"

#include <QGroupBox>
#include <QPushButton>

#include <cmath>
#include <optional>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

const QString bookletQuestion =
    u"提示:生成检录表之后,才能生成正确的秩序册,如果尚未生成检录表请先生成检录表,现在进行秩序册生成吗?"_s;
const QString loadIncomplete = u"秩序册窗口的以下内容未能读取，表内显示的可能不全："_s;
const QString entriesNotRead = u"未能重新读取报名数据："_s;
const QString bookletDone =
    u"提示：已完成秩序册导出，请检查和按需要选编、修饰后打印或保存！如果要再次生成秩序册，则须关闭本主席台软件后重新运行！"_s;

// Pads to two digits, so 7 gives "07" and 12 gives "12". Planned times are later compared as text,
// where a bare "9" would come after "10".
QString twoDigits(int i) {
    return i < 10 ? u"0"_s + QString::number(i) : QString::number(i);
}

// The connection and the source are set before the refresh, which reads with them. The load binds
// both data controls here, and storeTimes comes back for the stored times when their recordset is
// not open.
void bind(ui::Adodc& data, const QString& source) {
    data.setConnectionString(meet::MeetData::current().connection());
    data.setRecordSource(source);
    data.refresh();
}

// The capacities of 项目 read afresh into the meet lists, an event code's looked up as its heats are
// arranged; none when 项目 has no rows.
std::optional<booklet::CapacityOf> capacitiesReadAfresh() {
    meet::MeetData& meet = meet::MeetData::current();
    meet.publishEvents();
    const meet::MeetLists& lists = meet.lists();
    if (lists.EventCount() == 0) return std::nullopt;
    // The function holds the lists by reference, so it must not outlive them. Both callers use it
    // up before they return.
    return [&lists](const QString& code) { return int(meet::heatCapacityOfEvent(lists, code)); };
}

} // namespace

// Built on the first call and kept, so the capture in the constructor and each later Form_Resize
// work from the same rules.
const layout::WindowLayout& FrmCE::proportions() {
    static const layout::WindowLayout kept = [] {
        layout::LayoutRule rule;
        rule.skipsFailures = true;
        rule.widthOnlyControls =
            QStringList{u"TabStrip1"_s, u"FramML"_s, u"Framface"_s, u"FramIn"_s, u"MSgd1"_s};
        return layout::WindowLayout{layout::menuAndDialogTexts, rule, {}};
    }();
    return kept;
}

FrmCE::FrmCE() {
    setCaption(u"秩序册生成"_s);
    // Taller than the design's 8385 twips by what the red note needs to show whole in today's fonts.
    setScaleSize(14430, 8700);

    TabStrip1 = add<ui::TabStrip>(u"TabStrip1"_s, {90, 30, 14010, 7455},
                                  QStringList{u"目录"_s, u"封面"_s, u"内容"_s});
    FramML = add<QGroupBox>(
        u"FramML"_s, {240, 390, 13485, 6945},
        u"请填写各项目分组比赛的预定时间,单元格内没有输入预定时间的项目组则不能输出到秩序册。"_s);
    // Below the frame's caption as today's fonts draw it.
    MSgd1 = addTo<ui::FlexGrid>(FramML, u"MSgd1"_s, {120, 330, 13140, 5295});
    MSgd1->setFixedRows(1);
    MSgd1->setFixedCols(1);
    Label4 = addTo<ui::Label>(FramML, u"Label4"_s, {1260, 5850, 975, 375}, u"预定开始："_s);
    Combo1 = addTo<ui::ComboBox>(FramML, u"Combo1"_s, {2190, 5850, 795, 300});
    Label2 = addTo<ui::Label>(FramML, u"Label2"_s, {3060, 5850, 375, 375}, u"月"_s);
    Combo2 = addTo<ui::ComboBox>(FramML, u"Combo2"_s, {3420, 5850, 735, 300});
    Label3 = addTo<ui::Label>(FramML, u"Label3"_s, {4260, 5850, 375, 255}, u"日"_s);
    Combo3 = addTo<ui::ComboBox>(FramML, u"Combo3"_s, {4740, 5850, 735, 300});
    Label5 = addTo<ui::Label>(FramML, u"Label5"_s, {5580, 5850, 255, 255}, u"时"_s);
    Combo4 = addTo<ui::ComboBox>(FramML, u"Combo4"_s, {6060, 5850, 735, 300});
    Label6 = addTo<ui::Label>(FramML, u"Label6"_s, {6900, 5850, 255, 375}, u"分"_s);
    // Only the months are filled here; formLoad adds the days, hours and minutes.
    for (int i = 1; i <= 12; ++i)
        Combo1->addItem(twoDigits(i));
    CmdWrite =
        addTo<QPushButton>(FramML, u"CmdWrite"_s, {8940, 5730, 2835, 375}, u"填入到上表选定栏内初赛时间"_s);
    Command4 =
        addTo<QPushButton>(FramML, u"Command4"_s, {8940, 6120, 2835, 375}, u"填入到上表选定栏内决赛时间"_s);
    Command3 = addTo<QPushButton>(FramML, u"Command3"_s, {8940, 6510, 1125, 375}, u"导出EXCEL"_s);
    Command5 = addTo<QPushButton>(FramML, u"Command5"_s, {10080, 6510, 1695, 375}, u"删除选定区格时间"_s);
    Label11 = addTo<ui::Label>(
        FramML, u"Label11"_s, {1260, 6330, 7170, 600},
        u"注：先点选表内各单元格，设计 月 日 时 分四栏预定时间后，再点“填入上表选定栏内初赛时间”按纽 或“填入上表选定栏内初赛时间”按纽"_s);
    Label11->setWordWrap(true);
    // The load runs both counts; the buttons themselves are not offered.
    Command1 = addTo<QPushButton>(FramML, u"Command1"_s, {-990, 6330, 2175, 375}, u"补充统计全能径赛项目"_s);
    Command2 = addTo<QPushButton>(FramML, u"Command2"_s, {-990, 6690, 2175, 375}, u"补充统计田赛项目"_s);
    Command1->hide();
    Command2->hide();

    Framface = add<QGroupBox>(u"Framface"_s, {240, 390, 13485, 6975});
    Label13 = addTo<ui::Label>(Framface, u"Label13"_s, {900, 675, 2040, 510}, u"请输入秩序册封面内容:"_s);
    Label1 = addTo<ui::Label>(Framface, u"Label1"_s, {2115, 1560, 555, 255}, u"标题："_s);
    Text1 = addTo<ui::TextBox>(Framface, u"Text1"_s, {2235, 1860, 5415, 375});
    Label7 = addTo<ui::Label>(Framface, u"Label7"_s, {2175, 2460, 1095, 255}, u"举办单位："_s);
    Text2 = addTo<ui::TextBox>(Framface, u"Text2"_s, {2295, 2820, 3975, 375});
    Label8 = addTo<ui::Label>(Framface, u"Label8"_s, {2175, 3300, 1095, 375}, u"比赛日期："_s);
    Text3 = addTo<ui::TextBox>(Framface, u"Text3"_s, {2295, 3780, 3975, 375});
    Label9 = addTo<ui::Label>(Framface, u"Label9"_s, {2175, 4260, 1095, 255}, u"比赛地点："_s);
    Text4 = addTo<ui::TextBox>(Framface, u"Text4"_s, {2295, 4500, 3975, 375});

    FramIn = add<QGroupBox>(u"FramIn"_s, {240, 390, 13485, 6945});
    Label10 = addTo<ui::Label>(FramIn, u"Label10"_s, {1260, 2475, 3975, 420},
                               u"请钩选是否在秩序册中打印运动员编码:"_s);
    ChkBM = addTo<ui::CheckBox>(FramIn, u"ChkBM"_s, {3870, 3375, 2415, 615}, u"不打印运动员编码"_s);

    Label12 = add<ui::Label>(
        u"Label12"_s, {90, 7560, 7110, 1080},
        u"注：先在上方卡片内输入和设定有关选项:只有在上表加注了预定初赛时间的单元格其项目分组才能生成秩序册。如果只有决赛，也要加注初赛时间：在月 日 时 分4个栏内输入2位中划线“--”做为初赛时间填入，才能生成该项目组秩序册内容。"_s);
    Label12->setWordWrap(true);
    Label12->setForeColor(255);
    CmdExcelCE = add<QPushButton>(u"CmdExcelCE"_s, {7470, 7680, 2475, 375}, u"生成秩序册和日程..."_s);
    CmdClose = add<QPushButton>(u"CmdClose"_s, {9960, 7680, 1215, 375}, u"确定并关闭"_s);
    // Neither control is ever shown: they only hold the recordsets of the stored times (Adodc1)
    // and the heats (Adodc2).
    Adodc1 = add<ui::Adodc>(u"Adodc1"_s, {0, 0, 1200, 330});
    Adodc2 = add<ui::Adodc>(u"Adodc2"_s, {0, 0, 1200, 330});
    for (ui::Adodc* control : {Adodc1, Adodc2})
        control->hide();

    ui::on(TabStrip1, &ui::TabStrip::click, this, &FrmCE::TabStrip1_Click);
    ui::on(CmdWrite, &QPushButton::clicked, this, &FrmCE::CmdWrite_Click);
    ui::on(Command4, &QPushButton::clicked, this, &FrmCE::Command4_Click);
    ui::on(Command5, &QPushButton::clicked, this, &FrmCE::Command5_Click);
    ui::on(Command3, &QPushButton::clicked, this, &FrmCE::COMMAND3_Click);
    ui::on(Command1, &QPushButton::clicked, this, &FrmCE::Command1_Click);
    ui::on(Command2, &QPushButton::clicked, this, &FrmCE::Command2_Click);
    ui::on(CmdExcelCE, &QPushButton::clicked, this, &FrmCE::CmdExcelCE_Click);
    ui::on(CmdClose, &QPushButton::clicked, this, &FrmCE::CmdClose_Click);

    // Captured last, so that every control created above belongs to the layout Form_Resize
    // applies.
    layout::captureLayoutOf(*this, proportions());
}

void FrmCE::Form_Resize() {
    layout::applyLayoutOf(*this, proportions());
}

void FrmCE::Form_Load() {
    // Each step runs even when the one before failed; the grid then lacks what failed, and the user hears
    // which part that is.
    ui::DialogsAsking asking;
    vb::SkippedSteps skipped;
    // formLoad gets the same collector, so a table that fails inside it is listed under its own
    // name while the rest of the load goes on.
    skipped.run(u"项目分组表格"_s, [&] { formLoad(skipped); });
    // The sub-event rows must exist before the entries are counted, because countEntries fills
    // only rows the grid already has.
    skipped.run(u"全能子项"_s, [&] { Command1_Click(); });
    // The entries were read a moment ago by the load: counting them needs no second reading.
    skipped.run(u"报名人数"_s, [&] { countEntries(asking); });
    // Stored times come last: entry counts go only into blank cells, so a time written earlier
    // would keep the count out of its cell.
    skipped.run(u"预定时间"_s, [&] { appendStoredTimes(); });
    if (!skipped.isEmpty()) asking.tell(skipped.report(loadIncomplete));
}

void FrmCE::readEntries() {
    meet::MeetData::current().openStored(m_entries, booklet::BookletSources::entriesSource());
}

// Rebuilds the whole index from both recordsets. Only m_entries is read again between calls; the
// heats come from the recordset formLoad bound.
void FrmCE::readSources() {
    m_sources = booklet::BookletSources::read(Adodc2->recordset(), m_entries);
}

void FrmCE::formLoad(vb::SkippedSteps& skipped) {
    ui::Hourglass wait(this);
    // Each table is read in a step of its own, so a refused one does not stop the other two.
    skipped.run(u"运动员表"_s, [&] { readEntries(); });
    skipped.run(u"预备进程表"_s, [&] { bind(*Adodc2, u"select * from 预备进程"_s); });
    skipped.run(u"赛次预时表"_s, [&] { bind(*Adodc1, u"select * from 赛次预时"_s); });
    // Must follow the readings of entries and heats above, and precede heatCountGrid below, which
    // takes its counts from m_sources.
    readSources();
    centre();

    for (int i = 1; i <= 60; ++i) {
        const QString item = twoDigits(i);
        if (i <= 31) Combo2->addItem(item);
        if (i <= 24) Combo3->addItem(item);
        Combo4->addItem(item);
    }
    // The three pages lie over one another inside the tab strip, below its tabs.
    const ui::TwipsRect strip = ui::geometry(TabStrip1);
    for (QGroupBox* page : {FramIn, Framface, FramML}) {
        const ui::TwipsRect at = ui::geometry(page);
        ui::setGeometry(page, {strip.left + 150, strip.top + 450, at.width, at.height});
    }
    // The cover page stands in front while the grid is filled; the grid's page replaces it once
    // the columns have their widths.
    showPage(Framface);

    showGrid(booklet::heatCountGrid(meet::MeetData::current().lists(), m_sources));
    for (int c = 1; c < MSgd1->cols(); ++c) {
        MSgd1->setColWidth(c, 3200);
        // Widens the 3200 just set by a fifth, to 3840.
        MSgd1->setColWidth(c, static_cast<int>(std::nearbyint(MSgd1->colWidth(c) * 1.2)));
    }
    showPage(FramML);
    // Column 0 holds the event codes and gets half again its present width. In the default
    // rounding mode nearbyint takes a half to the even number, so a width of 1035 gives 1552.5 and
    // then 1552.
    MSgd1->setColWidth(0, static_cast<int>(std::nearbyint(MSgd1->colWidth(0) * 1.5)));
}

// Serves the load as well as its button. Without combined events the user is told and the grid
// stays as it is.
void FrmCE::Command1_Click() {
    ui::DialogsAsking asking;
    const meet::MeetLists& lists = meet::MeetData::current().lists();
    if (lists.CombinedEventCount() == 0) {
        asking.tell(u"当前全能项目数为0，若有全能比赛项目，请到项目表窗口重新确认。"_s);
        return;
    }
    booklet::TimeGrid grid = shownGrid();
    booklet::addSubEventRows(grid, lists, m_sources);
    showGrid(grid);
}

void FrmCE::Command2_Click() {
    ui::DialogsAsking asking;
    vb::SkippedSteps skipped;
    // The entries as last read still count: the user hears that they are not the present ones.
    skipped.run(u"运动员表"_s, [&] { readEntries(); });
    // Runs even after a refused reading: the index is then rebuilt from the entries m_entries
    // still holds.
    readSources();
    countEntries(asking);
    if (!skipped.isEmpty()) asking.tell(skipped.report(entriesNotRead));
}

// Both refusals come before the grid is copied, so an early return changes nothing on the screen.
// The caller must have rebuilt m_sources, since this reads no entries itself.
void FrmCE::countEntries(ui::Asking& asking) {
    if (!m_sources.hasEntrants()) {
        asking.tell(u"读取运动员表为空.请刷新报名表后再操作！"_s);
        return;
    }
    const std::optional<booklet::CapacityOf> capacityOf = capacitiesReadAfresh();
    if (!capacityOf) {
        asking.tell(meet::emptyEventsMessage);
        return;
    }
    booklet::TimeGrid grid = shownGrid();
    // Cells with text are passed over, so counting again leaves earlier counts and times alone.
    booklet::addEntryCounts(grid, m_sources, *capacityOf);
    showGrid(grid);
}

// The times are added behind whatever a cell already shows, so this runs once per load; a second
// run would write each stored time twice.
void FrmCE::appendStoredTimes() {
    booklet::TimeGrid grid = shownGrid();
    booklet::appendStoredTimes(grid, Adodc1->recordset());
    showGrid(grid);
    // The last cell becomes the current one. The test keeps -1 from being set as row or column
    // when the grid has none.
    if (MSgd1->rows() > 0 && MSgd1->cols() > 0) {
        MSgd1->setRow(MSgd1->rows() - 1);
        MSgd1->setCol(MSgd1->cols() - 1);
    }
}

// The result is a separate copy: changes to it stay unseen until showGrid, so a handler can drop
// it and leave the window as it was.
booklet::TimeGrid FrmCE::shownGrid() const {
    booklet::TimeGrid grid(MSgd1->rows(), MSgd1->cols());
    for (int r = 0; r < grid.rows(); ++r)
        for (int c = 0; c < grid.cols(); ++c)
            grid.setText(r, c, MSgd1->textMatrix(r, c));
    return grid;
}

void FrmCE::showGrid(const booklet::TimeGrid& grid) {
    // The size is set before the texts, since addSubEventRows may have made the data longer than
    // the control.
    MSgd1->setRows(grid.rows());
    MSgd1->setCols(grid.cols());
    // Only cells whose text differs are written, so clearing a few times in a large grid costs a
    // few writes.
    for (int r = 0; r < grid.rows(); ++r)
        for (int c = 0; c < grid.cols(); ++c)
            if (MSgd1->textMatrix(r, c) != grid.text(r, c)) MSgd1->setTextMatrix(r, c, grid.text(r, c));
}

// Expects one of the three pages: the loop hides the other two, and any other frame would leave
// all three hidden.
void FrmCE::showPage(QGroupBox* page) {
    for (QGroupBox* f : {FramML, Framface, FramIn})
        f->setVisible(f == page);
    page->raise();
}

// Tabs count from 1 in the order given to the strip: 1 is 目录 with the grid, 2 is 封面 with the
// cover, 3 is 内容 with the code option. Any other index falls back to the grid.
void FrmCE::TabStrip1_Click() {
    const int tab = TabStrip1->selectedIndex();
    showPage(tab == 2 ? Framface : tab == 3 ? FramIn : FramML);
}

// The order is month, day, hour, minute. The check and the time text both take the fields by
// position, so it must not change.
QStringList FrmCE::timeFields() const {
    return {Combo1->text(), Combo2->text(), Combo3->text(), Combo4->text()};
}

// splice gets the cell's present text and the new time and returns the whole new text, which lets
// the first-round and final buttons share the checks. The far corner of the selection goes to the
// check only; the text is written to the current cell alone.
void FrmCE::writeTime(QString (*splice)(const QString&, const QString&), ui::Asking& asking) {
    const QStringList fields = timeFields();
    if (const auto refusal = booklet::timeButtonRefusal(MSgd1->row(), MSgd1->col(), MSgd1->rowSel(),
                                                        MSgd1->colSel(), MSgd1->text(), fields)) {
        asking.tell(*refusal);
        return;
    }
    MSgd1->setText(splice(MSgd1->text(), booklet::timeText(fields)));
}

void FrmCE::CmdWrite_Click() {
    ui::DialogsAsking asking;
    writeTime(&booklet::withFirstRoundTime, asking);
}

void FrmCE::Command4_Click() {
    ui::DialogsAsking asking;
    writeTime(&booklet::withFinalTime, asking);
}

void FrmCE::Command5_Click() {
    ui::DialogsAsking asking;
    if (!asking.ask(u"提示：接下来将上表内各项目分组的设定时间清除。现在开始吗？"_s)) return;
    // The block as selected, whichever way it was dragged.
    const QRect block = MSgd1->selectionRect();
    booklet::TimeGrid grid = shownGrid();
    booklet::clearTimes(grid, block);
    showGrid(grid);
    // QRect counts its bottom and right as inside: a block of three rows from row 2 has bottom 4.
    // The current cell thus ends at the block's lower right corner.
    MSgd1->setRow(block.bottom());
    MSgd1->setCol(block.right());
}

// A false result keeps the window open in CmdClose_Click, with the times still in the grid for
// another try.
bool FrmCE::storeTimes(ui::Asking& asking) {
    try {
        // The recordset is not open when its reading failed during the load, so it is bound once
        // more here; a second failure is told like a failed save.
        if (!Adodc1->recordset().isOpen()) bind(*Adodc1, u"select * from 赛次预时"_s);
        booklet::storePlannedTimes(Adodc1->recordset(), shownGrid());
    } catch (const vb::Error& e) {
        asking.tell(u"预定时间未能保存：\n"_s + e.description());
        return false;
    }
    return true;
}

void FrmCE::CmdClose_Click() {
    ui::DialogsAsking asking;
    if (storeTimes(asking)) unload();
}

void FrmCE::COMMAND3_Click() {
    ui::DialogsAsking asking;
    if (!asking.ask(
            u"提示：接下来将上表内各项目分组及其时间内容输出到EXCEL表，可以保存和备查这些时间。现在开始吗？"_s))
        return;
    // The count includes the heading row, so the frame drawn below takes in the group codes too.
    const int rows = MSgd1->rows();
    const int columns = MSgd1->cols();
    excel::SheetExport out(u"初赛预定时间表"_s);
    for (int c = 1; c <= 10; ++c)
        out.scaleColumn(c, 1.6);
    // The grid's own columns: groups confirmed since the window opened are not in it.
    ui::copyGridCells(*MSgd1, out, columns);
    out.frame(rows, columns, true);
    out.hideDefaultSheets();
    ui::showSaved(out.save());
}

void FrmCE::CmdExcelCE_Click() {
    ui::DialogsAsking asking;
    if (!asking.ask(bookletQuestion)) return;
    // Decides only whether the closing message appears. After a failed save the times are still
    // stored and the window still closes.
    bool written = false;
    {
        // Writing the booklet runs doEvents in between, so the user could otherwise start another
        // step halfway. The guard lives only to the end of this block and is gone before the
        // closing message and CmdClose_Click.
        const ui::WalkGuard busy(this, {TabStrip1, FramML, Framface, FramIn, CmdExcelCE, CmdClose});
        // A booklet of entries that could not be read afresh would be written from stale ones: none is.
        vb::SkippedSteps skipped;
        if (!skipped.run(u"运动员表"_s, [&] { readEntries(); })) {
            asking.tell(skipped.report(entriesNotRead));
            return;
        }
        readSources();
        // Checked before any cell is taken, so an early stop leaves the grid as it was.
        const std::optional<booklet::CapacityOf> capacityOf = capacitiesReadAfresh();
        if (!capacityOf) {
            asking.tell(meet::emptyEventsMessage);
            return;
        }
        booklet::TimeGrid grid = shownGrid();
        // The taken marks go into the local copy; the returns before showGrid leave the window
        // without them.
        const std::vector<booklet::BookletItem> items = booklet::takeBookletItems(grid, *capacityOf);
        // A booklet of no event group would be a cover before empty sheets: none is written, the times
        // are not stored and the window stays open for the user to enter them.
        if (items.empty()) {
            asking.tell(booklet::untimedBookletMessage(grid));
            return;
        }
        // From here the taken cells show their "/" on the screen. storePlannedTimes removes the
        // mark again before a time is stored.
        showGrid(grid);
        const booklet::Cover cover{Text1->text(), Text2->text(), Text3->text(), Text4->text()};
        excel::Application xl;
        xl.setVisible(true);
        excel::Workbook& book = xl.Workbooks().Add();
        // The box asks for codes not to be printed, so its unchecked value 0 passes true.
        booklet::writeProgrammeBooklet(book, items, m_sources, cover, ChkBM->value() == 0, &ui::doEvents);
        xl.setCaption(u"秩序册"_s);
        const excel::SaveOutcome saved = xl.save();
        ui::showSaved(saved);
        written = !saved.failed();
    }
    if (written) asking.tell(bookletDone);
    CmdClose_Click();
}
