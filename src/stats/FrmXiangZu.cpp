#include "stats/FrmXiangZu.h"

#include "db/TableAthletes.h"
#include "meet/MeetData.h"
#include "meet/MeetLists.h"
#include "platform/ado/Recordset.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridSheetExport.h"
#include "platform/ui/Handler.h"
#include "platform/ui/Label.h"
#include "platform/vb/Runtime.h"
#include "stats/CountGridView.h"
#include "stats/CountWindowLayout.h"

#include <QPushButton>
#include <QShowEvent>

using namespace Qt::StringLiterals;

const layout::WindowLayout& FrmXiangZu::proportions() {
    return stats::countWindowLayout();
}

FrmXiangZu::FrmXiangZu() {
    setCaption(u"项目与分组的统计"_s);
    setScaleSize(9600, 6600);
    MSgd1 = add<ui::FlexGrid>(u"MSgd1"_s, {120, 120, 9360, 4900});
    Label1 = add<ui::Label>(
        u"Label1"_s, {240, 5130, 9120, 600},
        u"提示:上表单位为人次，如果没有兼项则人次等于人数，否则，人次大于人数。选择上表内的某一单元可以浏览其详细名单。"_s);
    Label1->setWordWrap(true);
    CmdView = add<QPushButton>(u"CmdView"_s, {1200, 5880, 2400, 495}, u"浏览详细名单..."_s);
    CmdClear = add<QPushButton>(u"CmdClear"_s, {3960, 5880, 1800, 495}, u"清 零"_s);
    CmdEXCEL = add<QPushButton>(u"CmdEXCEL"_s, {6120, 5880, 2400, 495}, u"导出EXCEL表..."_s);
    MSgd1->setRows(2);
    MSgd1->setCols(2);
    MSgd1->setFixedRows(1);
    MSgd1->setFixedCols(1);

    ui::on(CmdView, &QPushButton::clicked, this, &FrmXiangZu::CmdView_Click);
    ui::on(CmdClear, &QPushButton::clicked, this, &FrmXiangZu::CmdClear_Click);
    ui::on(CmdEXCEL, &QPushButton::clicked, this, &FrmXiangZu::CmdEXCEL_Click);
    layout::captureLayoutOf(*this, proportions());
}

namespace {

// The columns the count and its names read, of every entry stored, read once and let go.
std::vector<stats::EntryRow> storedEntries() {
    namespace col = db::athletes::col;
    const std::unique_ptr<ado::Recordset> entries =
        meet::MeetData::current().stored(u"select "_s + col::group + u", "_s + col::event + u", "_s +
                                         col::name + u" from "_s + db::athletes::table);
    return stats::entryRows(*entries);
}

} // namespace

void FrmXiangZu::Form_Load() {
    centre();
}

void FrmXiangZu::Form_Resize() {
    layout::applyLayoutOf(*this, proportions());
}

// The main window loads this window hidden at start-up, before the day's entries are made: it counts
// whenever it is shown, from the lists and the entries stored by then. A fresh meet has no events yet, and
// the user learns why the table is empty when he opens it, not by a box at every start.
void FrmXiangZu::showEvent(QShowEvent* event) {
    ui::Form::showEvent(event);
    // The desktop showing it again (restored from the task bar) changes nothing it counted.
    if (event->spontaneous()) return;
    const meet::MeetLists& lists = meet::MeetData::current().lists();
    if (lists.EventCount() == 0 || lists.GroupCount() == 0) {
        m_names = {};
        stats::showCountGrid(*MSgd1, stats::CountGrid(2, 2));
        ui::msgBox(u"提示：当前项目数或者分组数为零！"_s);
        return;
    }
    const std::vector<stats::EntryRow> rows = storedEntries();
    m_names = stats::NamesBehind(rows);
    stats::showCountGrid(*MSgd1, stats::eventGroupCounts(rows, lists));
}

// The codes come from the grid's own headings and the cell is tested against the grid as laid out, so
// the names always belong to the count the user picked, whatever the lists became since the count.
void FrmXiangZu::CmdView_Click() {
    if (MSgd1->rowSel() != MSgd1->row() || MSgd1->colSel() != MSgd1->col()) {
        ui::msgBox(u"一次只能浏览一个单元的名单！"_s);
        return;
    }
    const int r = MSgd1->row(), c = MSgd1->col();
    if (r < 1 || c < 1 || r >= MSgd1->rows() - 1 || c >= MSgd1->cols() - 1) {
        ui::msgBox(u"请重新选择单元！"_s);
        return;
    }
    const QString count = vb::trim(MSgd1->textMatrix(r, c));
    if (count == u"0"_s || count.isEmpty()) {
        ui::msgBox(u"名单为空！"_s);
        return;
    }
    const QString event = vb::trim(MSgd1->textMatrix(r, 0)), group = vb::trim(MSgd1->textMatrix(0, c));
    ui::msgBox(event + group + u" 的名单为："_s + m_names.of(event, group));
}

void FrmXiangZu::CmdClear_Click() {
    for (int r = 1; r < MSgd1->rows(); ++r)
        for (int c = 1; c < MSgd1->cols(); ++c)
            MSgd1->setTextMatrix(r, c, QString());
}

void FrmXiangZu::CmdEXCEL_Click() {
    ui::GridSheetExport(*MSgd1, u"项目分组运动员统计表"_s);
}
