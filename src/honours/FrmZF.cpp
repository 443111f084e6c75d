/*
 * Compiles the team totals into a grid, ranks the units, and passes the grid on as a workbook
 * sheet or a web page. CmdZF_Click comes first: it fills the grid and sets m_compiledGroups and
 * m_standings, on which the later steps depend. Ranking, sheet and page stop with a message while
 * m_compiledGroups is 0. The sheet and the page read the grid's cells back, so places written by
 * CmdZfXu_Click beforehand go out with them.
 */
#include "honours/FrmZF.h"

#include "honours/HonoursGrid.h"
#include "honours/HonoursSheets.h"
#include "honours/TeamTotals.h"
#include "honours/TeamTotalsPage.h"
#include "meet/MeetData.h"
#include "meet/MeetLists.h"
#include "platform/shell/Files.h"
#include "platform/textcodec/TextCodec.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Handler.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/Label.h"
#include "platform/ui/ProportionalLayout.h"
#include "platform/ui/WorkbookDialogs.h"
#include "platform/vb/Error.h"
#include "platform/vb/Runtime.h"

#include <QDir>
#include <QPushButton>

using namespace Qt::StringLiterals;

// One object, built at the first call and kept, serves both the capture in the constructor and the
// applying in Form_Resize, so that the two follow the same rule.
const layout::WindowLayout& FrmZF::proportions() {
    static const layout::WindowLayout kept = [] {
        layout::LayoutRule rule;
        rule.skipTexts = layout::menuTexts;
        rule.waitsForMainWindow = true;
        rule.skipsFailures = true;
        return layout::WindowLayout{layout::menuTexts, rule, {}};
    }();
    return kept;
}

FrmZF::FrmZF() {
    setCaption(u"团体总分表"_s);
    setScaleSize(9600, 6600);
    MSgdZF = add<ui::FlexGrid>(u"MSgdZF"_s, {120, 120, 9360, 4800});
    MSgdZF->setRows(2);
    MSgdZF->setCols(2);
    MSgdZF->setFixedRows(1);
    MSgdZF->setFixedCols(1);
    // Room for a school's full name, shown once for its block.
    MSgdZF->setColWidth(0, 1800);
    Label1 = add<ui::Label>(u"Label1"_s, {120, 5040, 7080, 900},
                            u"注意：汇编总分之前，请检查前期操作，确认各项目分组的决赛是否都已完成。"
                            u"并已在运动员成绩表内进行了成绩总分计算（包扩4项确认和5步操作过程）。"_s);
    Label1->setForeColor(255);
    Check1 = add<ui::CheckBox>(u"Check1"_s, {7320, 5040, 2160, 300}, u"导出时保留空白行"_s);
    const QString captions[] = {u"汇编总分"_s,     u"按总分排名次"_s, u"导出EXCEL..."_s,
                                u"网络发布文件"_s, u"清 空"_s,        u"关 闭"_s};
    // The three arrays go by the same index and must keep one order, or a button would get
    // another's caption. Left edges run from 120 in steps of 1560: the sixth starts at 7920 and
    // ends at 9360, inside the scale width of 9600.
    QPushButton** buttons[] = {&CmdZF, &CmdZfXu, &CmdPrint, &CmdWeb, &CmdClear, &CmdClose};
    const QString names[] = {u"CmdZF"_s,  u"CmdZfXu"_s,  u"CmdPrint"_s,
                             u"CmdWeb"_s, u"CmdClear"_s, u"CmdClose"_s};
    for (int i = 0; i < 6; ++i)
        *buttons[i] = add<QPushButton>(names[i], {120 + i * 1560, 6030, 1440, 450}, captions[i]);

    ui::on(CmdZF, &QPushButton::clicked, this, &FrmZF::CmdZF_Click);
    ui::on(CmdZfXu, &QPushButton::clicked, this, &FrmZF::CmdZfXu_Click);
    ui::on(CmdPrint, &QPushButton::clicked, this, &FrmZF::CmdPrint_Click);
    ui::on(CmdWeb, &QPushButton::clicked, this, &FrmZF::CmdWeb_Click);
    ui::on(CmdClear, &QPushButton::clicked, this, &FrmZF::CmdClear_Click);
    ui::on(CmdClose, &QPushButton::clicked, this, &FrmZF::CmdClose_Click);
    ui::on(MSgdZF, &ui::FlexGrid::click, this, &FrmZF::MSgdZF_Click);
    // Stands after the last add, as it captures the controls at their designed places for
    // Form_Resize to work from.
    layout::captureLayoutOf(*this, proportions());
}

void FrmZF::Form_Load() {
    centre();
}

void FrmZF::Form_Resize() {
    layout::applyLayoutOf(*this, proportions());
}

void FrmZF::CmdZF_Click() {
    meet::MeetData& meet = meet::MeetData::current();
    const meet::MeetLists& lists = meet.lists();
    ui::Hourglass busy(this);
    honours::TextRows rows;
    std::vector<honours::UnitStanding> standings;
    QString unlisted;
    const QString refusal = honours::compileTeamTotals(lists, meet.readStored(honours::teamTotalsSource()),
                                                       rows, standings, unlisted);
    // A refusal returns before the grid or the members are touched, so an earlier compilation
    // stays usable.
    if (!refusal.isEmpty()) {
        ui::msgBox(refusal);
        return;
    }
    const int events = lists.EventCount();
    honours::fillGrid(*MSgdZF, rows);
    // Columns are unit, group, the events, subtotal, total and place. With 10 events, the events
    // fill columns 2 to 11, the total is column 13 and the place column 14.
    honours::widenColumns(*MSgdZF, 2, events + 1, 1.2);
    honours::mergeUnitColumns(*MSgdZF, events + 3);
    honours::showUnitNamesWhole(*MSgdZF);
    // Scrolled last, since widening the columns above moves the right end.
    honours::showLastColumn(*MSgdZF);
    m_compiledGroups = lists.GroupCount();
    m_standings = std::move(standings);
    // The rest stand totalled; the points no row holds are named, never dropped unseen.
    if (!unlisted.isEmpty()) ui::msgBox(unlisted);
}

bool FrmZF::compiled() {
    if (m_compiledGroups != 0) return true;
    ui::msgBox(u"请先汇编总分！"_s);
    return false;
}

// Copies the cells as they show now, not the rows the compilation made; on false the caller's rows
// are untouched.
bool FrmZF::compiledGrid(honours::TextRows& rows) {
    if (!compiled()) return false;
    rows.assign(static_cast<size_t>(MSgdZF->rows()), {});
    for (int r = 0; r < MSgdZF->rows(); ++r)
        for (int c = 0; c < MSgdZF->cols(); ++c)
            rows[static_cast<size_t>(r)] << MSgdZF->textMatrix(r, c);
    return true;
}

void FrmZF::CmdZfXu_Click() {
    if (!compiled()) return;
    // The units as the compilation read them from the lists, whatever the grid's cells hold now.
    const honours::UnitRanks ranks = honours::unitRanks(m_standings);
    const int cols = MSgdZF->cols();
    // Each unit owns m_compiledGroups rows below the heading. With 3 groups, rows 1 to 3 give
    // index 0 and rows 4 to 6 index 1, so the whole block gets its unit's place.
    for (int r = 1; r < MSgdZF->rows(); ++r)
        MSgdZF->setTextMatrix(r, cols - 1, ranks.places[static_cast<size_t>((r - 1) / m_compiledGroups)]);
    honours::showLastColumn(*MSgdZF);
    if (!ranks.ties.isEmpty()) ui::msgBox(ranks.ties);
}

void FrmZF::CmdPrint_Click() {
    honours::TextRows rows;
    if (!compiledGrid(rows)) return;
    if (ui::msgBox(
            u"提示：接下来将总分表内容输出到EXCEL表，如果需要各单位的总分排名，则在输出过程中请选择不合并单元"
            u"格，"
            u"输出完后再在EXCEL中按总分进行递减排序操作，得出名次之后，可以再按单位合并单元格。现在开始输出吗？"_s,
            ui::MsgButtons::YesNo) != ui::msg::Yes)
        return;
    excel::MergeAnswer merging = ui::askedMerge();
    ui::showSaved(honours::writeTeamTotalsSheet(rows, Check1->value() == 1, merging));
}

void FrmZF::CmdWeb_Click() {
    honours::TextRows rows;
    if (!compiledGrid(rows)) return;
    ui::Dialogs& d = ui::Dialogs::current();
    const QString title = d.inputBox(u"输入网页标题或运动会名称："_s);
    const QString name = vb::trim(d.inputBox(u"输入网页文件名称："_s));
    if (name.isEmpty()) {
        ui::msgBox(u"网页文件名称不能为空！"_s);
        return;
    }
    if (const QString problem = honours::pageNameProblem(name); !problem.isEmpty()) {
        ui::msgBox(problem);
        return;
    }
    // Beside the workbooks and printouts of the meet, where the user looks for what the program wrote.
    QString path = name + u".htm"_s;
    // The path is declared outside the try so that the message below can name it: the bare file
    // name if finding the folder failed, the full path if writing did.
    try {
        path = QDir(shell::outputFolder()).filePath(path);
        // Characters that GBK lacks go out as HTML entities, which a browser still shows.
        shell::writeWholeFile(path,
                              textcodec::gbkLines(honours::teamTotalsPage(rows, m_compiledGroups, title),
                                                  textcodec::Unencodable::HtmlEntity),
                              shell::Durability::Whole);
    } catch (const vb::Error& e) {
        ui::msgBox(u"网络发布文件未能保存：\n"_s + path + u"\n"_s + e.description());
        return;
    }
    ui::msgBox(u"已导出网络发布文件，保存在以下目录中： "_s + path + u" 可打开浏览或上传到互联网！"_s);
}

void FrmZF::CmdClear_Click() {
    if (ui::msgBox(u"真的要清除汇总表内容吗!"_s, ui::MsgButtons::YesNo) != ui::msg::Yes) return;
    MSgdZF->clear();
    // Zero makes compiled() refuse until the next compilation, which also keeps CmdZfXu_Click from
    // dividing by it.
    m_compiledGroups = 0;
    m_standings.clear();
}

void FrmZF::CmdClose_Click() {
    hide();
}

void FrmZF::MSgdZF_Click() {
    ui::msgBox(QString::number(MSgdZF->col()));
    ui::msgBox(QString::number(MSgdZF->row()));
}
