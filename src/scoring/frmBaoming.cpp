/*
 * Runs the athletes' results window: five numbered steps fill the result columns of the meet's
 * shared entries recordset, and menus sort, search, query, clear, save and export it. The
 * calculations sit in the scoring functions; the handlers here put the recordset in the right
 * state, pass in the finals, lists and records, and refresh the grid. A step or a clear blocks
 * other input, brings back the whole entries table, then calls its scoring function. The steps
 * build on one another's columns: 1 before 2, both and 3 before 4, and 5 last. Sorts and queries
 * act on the same recordset the steps write, so pending changes must be stored or knowingly given
 * up before it is read again.
 */
#include "scoring/frmBaoming.h"

#include "db/TableAthletes.h"
#include "db/TableRecords.h"
#include "entries/EntryGrid.h"
#include "entries/EntryRows.h"
#include "meet/MeetData.h"
#include "meet/MeetLists.h"
#include "meet/Points.h"
#include "platform/ado/Recordset.h"
#include "platform/ui/Adodc.h"
#include "platform/ui/Asking.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Handler.h"
#include "platform/ui/Label.h"
#include "platform/ui/Menus.h"
#include "platform/ui/ProportionalLayout.h"
#include "platform/ui/TableBinding.h"
#include "platform/ui/WalkGuard.h"
#include "platform/ui/WorkbookDialogs.h"
#include "platform/vb/Runtime.h"
#include "scoring/ResultsExports.h"
#include "scoring/ScoringSteps.h"

#include <QPushButton>

#include <array>

using namespace Qt::StringLiterals;

namespace {

const QString notice =
    u"提示：完成本表的成绩和总分操作之前必须进行四项确认：1 在输入菜单下确认“项目”表； 2 确认“计分规定”表；3 对主席台统计表数据进行“校验”操作；4 在输出菜单下检查“赛程进度”表，确保主席台统计表内已汇总所有径赛项目组的决赛记录。然后按顺序执行以下五步操作，才能汇总团体总分（详见本窗口帮助菜单）："_s;

const QString helpText =
    u"    要获得各运动员最后总分,必须在完成所有项目决赛(即主席台软件主屏内的统计表内包含了所有项目决赛成绩,并且对全能项目已有转换全能分之后,按照下列顺序依次进行5项操作(对应5个按钮的自动化功能如下):"_s +
    u"\n\n"_s +
    u"1 填写全能成绩和分值 -- 点击该按钮则搜索统计表内各全能子项目的决赛行记录,将成绩填写到运动员表内相应运动员的[全能成绩]栏,同时将相应的转换分值填写到[全能分]栏。正确完成此项操作的前提是在主屏统计表中每一%子项决赛的名次栏已有全能转换分值（在接受赛场比赛结果提交到统计表时进行）"_s +
    u"\n\n"_s +
    u"2 填写全能得分--根据第1项操作结果，将每一运动员的各全能子项分求和，填写到相应的全能总项的[最后成绩]栏。并且按项目分组以此全能得分排出各运动员的名次，将名次写入[名次]栏，将各名次依照既定的计分规定求出得分，写入[得分栏]。"_s +
    u"\n\n"_s +
    u"3 填写最后成绩和名次--根据统计表决赛结果，将所有非全能项目的成绩和名次写入相应运动员的[最后成绩]和[名次]栏，同时计算得分并写入[得分]栏。"_s +
    u"\n\n"_s +
    u"4 破记录加分和奖牌--按照最后成绩和历史记录表给破记录运动员加分，写在[加分]栏，并标示各项目组前三名运动员到[奖牌]栏。"_s +
    u"\n\n"_s + u"5 计算总分--将各运动员的得分和加分相加，写入[总分]栏。"_s;

const QString wholeOrScoredQuestion = u"导出全部运动员数据则选[是]，仅导出有获得总分的运动员数据则选[否]"_s;
// The meaning of the three answers is fixed in CmdEXCEL_Click, where Cancel picks the second half;
// a change of wording here has to be matched there.
const QString partQuestion =
    u"由于数据量较大，一次导出全表数据对于速度较慢的电脑可能有困难，你可以选择下列三种方式导出：选[是]则一次性导出全表，选[否]则导出运动员表的前半部分，选[取消]则导出后半部分。"_s;

// Grid columns 0 to 10 take these parts of the grid's width.
constexpr std::array<int, 11> widthDivisors{16, 12, 20, 5, 12, 10, 14, 14, 14, 18, 16};

} // namespace

const QString frmBaoming::scoredStatement = u"select * from 运动员 where 得分 <> '0'"_s;
const QString frmBaoming::unscoredStatement = u"select * from 运动员 where 得分 = '0'"_s;
// showWholeMeet compares the window's current statement with this exact text to tell whether a
// query has narrowed the table, so whatever shows all entries should set this constant and not a
// variant spelling.
const QString frmBaoming::allStatement = u"select * from 运动员"_s;

// While a step or an export walks the entries, the window starts nothing else.
class ScoringWalk : public ui::WalkGuard {
public:
    // The guard lives as long as the handler's local variable, so the controls listed stay blocked
    // until the handler returns, early returns included. A new control that can start work on the
    // entries belongs in this list.
    explicit ScoringWalk(frmBaoming& w)
        : ui::WalkGuard(&w, {w.menuBar(), w.DataGrid1, w.CmdQN, w.CmdWriteScode, w.CmdWrite, w.Command1,
                             w.CmdZF, w.CmdEXCEL}) {}
};

const layout::WindowLayout& frmBaoming::proportions() {
    // Built on the first call and kept for the program's life, so the reference handed out stays
    // valid.
    static const layout::WindowLayout recorded{layout::menuAndDialogTexts, std::nullopt, {}};
    return recorded;
}

frmBaoming::frmBaoming() {
    setCaption(u"运动员成绩表"_s);
    buildMenus();
    setScaleSize(11880, 8430);
    DataGrid1 = add<ui::DataGrid>(u"DataGrid1"_s, {90, 30, 11475, 6900});
    // Has no size because it serves only as the link between the statement and the grid; the user
    // picks statements through the query menu.
    Adodc1 = add<ui::Adodc>(u"Adodc1"_s, {0, 0, 0, 0});
    labrs = add<ui::Label>(u"labrs"_s, {120, 6945, 2295, 345});
    // At the right end of the count label's band, where it shows at the design size.
    CmdEXCEL = add<QPushButton>(u"CmdEXCEL"_s, {10095, 6945, 1470, 350}, u"导出 EXCEL表"_s);
    // Ends above the step buttons, and its type steps down where the lines would not show whole.
    Label6 = add<ui::Label>(u"Label6"_s, {60, 7320, 11355, 600}, notice);
    Label6->setForeColor(0x0000FF);
    Label6->keepTextWhole();
    // The places of the five step buttons hold for the design size only: Form_Resize sets all five
    // widths again and lines up the last four after this one, which keeps its left edge.
    CmdQN = add<QPushButton>(u"CmdQN"_s, {240, 7920, 2580, 350}, u"1.填写全能成绩并累计全能分"_s);
    CmdWriteScode = add<QPushButton>(u"CmdWriteScode"_s, {2820, 7920, 1845, 350}, u"2.按全能分计算得分"_s);
    CmdWrite = add<QPushButton>(u"CmdWrite"_s, {4635, 7920, 3015, 350}, u"3.填写非全能项最后成绩名次得分"_s);
    Command1 = add<QPushButton>(u"Command1"_s, {7635, 7920, 1995, 350}, u"4.破记录加分和奖牌"_s);
    CmdZF = add<QPushButton>(u"CmdZF"_s, {9615, 7920, 1155, 350}, u"5.计算总分"_s);

    CmdQN->setToolTip(
        u"只对有%的全能子项操作--从主席台汇总表内找出其决赛成绩，写在全能成绩栏，将汇总表名次栏的评分，写在全能分栏目。并累加计算出各运动员的全能总项的全能分，写入该一栏。"_s);
    CmdWriteScode->setToolTip(u"将运动员的汇总全能分写为最后成绩,并依此排名,写出得分."_s);
    CmdWrite->setToolTip(
        u"对非全能项(以及子项)的运动员,以主席台汇总表内决赛记录名次为准,计算得分(同时填写成绩)。"_s);
    Command1->setToolTip(
        u"按历史记录表和加分规则，给最后成绩破记录的运动员加分，统计前三名运动员并标定奖牌。"_s);

    DataGrid1->setFont(QFont(u"宋体"_s, 9));
    // A shared place gives each a share of its points: 22/3 shows as 7.33, as points are written.
    for (const QString& field :
         {db::athletes::col::points, db::athletes::col::bonus, db::athletes::col::total})
        DataGrid1->setNumberText(field, meet::pointsText);

    ui::on(CmdQN, &QPushButton::clicked, this, &frmBaoming::CmdQN_Click);
    ui::on(CmdWriteScode, &QPushButton::clicked, this, &frmBaoming::CmdWriteScode_Click);
    ui::on(CmdWrite, &QPushButton::clicked, this, &frmBaoming::CmdWrite_Click);
    ui::on(Command1, &QPushButton::clicked, this, &frmBaoming::Command1_Click);
    ui::on(CmdZF, &QPushButton::clicked, this, &frmBaoming::CmdZF_Click);
    ui::on(CmdEXCEL, &QPushButton::clicked, this, &frmBaoming::CmdEXCEL_Click);
    ui::on(DataGrid1, &ui::DataGrid::beforeColUpdate, this, &frmBaoming::DataGrid1_BeforeColUpdate);
    // Comes last, once every control has been added with its design place, text and font.
    layout::captureLayoutOf(*this, proportions());
}

void frmBaoming::DataGrid1_BeforeColUpdate(int colIndex, bool& cancel) {
    // The verdict on the typed text is left to readTypedName: cancel goes through by reference and
    // nothing here sets it.
    entries::readTypedName(*DataGrid1, colIndex, cancel);
}

void frmBaoming::buildMenus() {
    QMenuBar* bar = menuBar();
    mnuArg = ui::addMenu(bar, u"mnuArg"_s, u"排列顺序(&A)"_s);
    auto sortItem = [this](const QString& name, const QString& caption, const QString& key) {
        QAction* item = ui::addItem(mnuArg, name, caption);
        // The key is captured by value because the action fires long after the string passed to
        // sortItem may be gone.
        ui::on(item, &QAction::triggered, this, [this, key] { sortBy(key); });
        return item;
    };
    namespace sortKey = entries::sortKey;
    mnuAXiang = sortItem(u"mnuAXiang"_s, u"按项目"_s, scoring::eventGroupSort);
    mnuXZU = sortItem(u"mnuXZU"_s, u"按项目分组单位"_s, sortKey::byEventGroupUnit);
    ui::addSeparator(mnuArg, u"mnuline2"_s);
    mnuAZu = sortItem(u"mnuAZu"_s, u"按分组"_s, u"组码,项目码"_s);
    mnuZXU = sortItem(u"mnuZXU"_s, u"按分组项目单位"_s, sortKey::byGroupEventUnit);
    ui::addSeparator(mnuArg, u"mnuLine3"_s);
    mnuAUnit = sortItem(u"mnuAUnit"_s, u"按单位"_s, db::athletes::col::unit);
    mnuUZX = sortItem(u"mnuUZX"_s, u"按单位项目分组"_s, u"单位,项目码,组码"_s);
    ui::addSeparator(mnuArg, u"mnuline4"_s);
    mnuAName = sortItem(u"mnuAName"_s, u"按姓名"_s, sortKey::byName);
    mnuXmX = sortItem(u"mnuXmX"_s, u"按姓名项目"_s, sortKey::byNameEvent);
    ui::addSeparator(mnuArg, u"mnuline5"_s);
    mnuASex = sortItem(u"mnuASex"_s, u"按性别"_s, db::athletes::col::sex);
    mnuAID = sortItem(u"mnuAID"_s, u"按编号ID"_s, sortKey::byId);
    mnuAScode = sortItem(u"mnuAScode"_s, u"按得分"_s, u"得分 DESC"_s);
    ui::addSeparator(mnuArg, u"mnuspace1"_s);
    // Has a handler of its own and not a sort key, since it also reads the table again and drops
    // uncommitted changes.
    mnuStore = ui::addItem(mnuArg, u"mnuStore"_s, u"恢复原序"_s, this, &frmBaoming::mnuStore_Click);

    mnuLook = ui::addItem(bar, u"mnuLook"_s, u"寻找(&L)"_s, this, &frmBaoming::mnuLook_Click);

    mnuOut = ui::addMenu(bar, u"mnuOut"_s, u"导出(&O)"_s);
    mnuBig = ui::addItem(mnuOut, u"mnuBig"_s, u"全部"_s, this, &frmBaoming::mnuBig_Click);
    mnuFzu = ui::addItem(mnuOut, u"mnuFzu"_s, u"指定分组"_s, this, &frmBaoming::mnuFzu_Click);
    mnuXmu = ui::addItem(mnuOut, u"mnuXmu"_s, u"指定项目"_s, this, &frmBaoming::mnuXmu_Click);
    mnuDanwei = ui::addItem(mnuOut, u"mnuDanwei"_s, u"指定单位"_s, this, &frmBaoming::mnuDanwei_Click);

    mnuFindOut = ui::addMenu(bar, u"mnuFindOut"_s, u"查询(&F)"_s);
    mnuHaveScode =
        ui::addItem(mnuFindOut, u"mnuHaveScode"_s, u"已得分运动员"_s, this, &frmBaoming::mnuHaveScode_Click);
    mnuHaveNoScode = ui::addItem(mnuFindOut, u"mnuHaveNoScode"_s, u"未得分运动员"_s, this,
                                 &frmBaoming::mnuHaveNoScode_Click);
    mnuAll = ui::addItem(mnuFindOut, u"mnuAll"_s, u"所有运动员"_s, this, &frmBaoming::mnuAll_Click);

    mnuClear = ui::addItem(bar, u"mnuClear"_s, u"清除成绩(&C)"_s, this, &frmBaoming::mnuClear_Click);
    mnuReset = ui::addItem(bar, u"mnuReset"_s, u"刷新保存(&R)"_s, this, &frmBaoming::mnuReset_Click);
    mnuHelp = ui::addItem(bar, u"mnuHelp"_s, u"帮助(&H)"_s, this, &frmBaoming::mnuHelp_Click);
    mnuExit = ui::addItem(bar, u"mnuExit"_s, u"关闭(&E)"_s, this, &frmBaoming::mnuExit_Click);
}

ado::Recordset& frmBaoming::entries() {
    // Asked of the current meet at each call and not owned by the window: a change made through
    // this reference is a change to the recordset other windows use too.
    return meet::MeetData::current().entries();
}

void frmBaoming::Form_Load() {
    ui::bindTable(*Adodc1, *DataGrid1, meet::MeetData::current().entriesTable(), ui::Adodc::OnUnload::Keep);
    SetResultColumnWidths();
    centre();
    // Must follow SetResultColumnWidths, because it multiplies the widths it finds. Column 3
    // starts at 1/5 of the grid, 0.6 makes that 0.12, and the common 0.7 makes it 0.084 of the
    // grid's width.
    narrowColumns(0.6, 0.8);
    // The count follows the rows the shared recordset shows, whoever changes them; it reads the recordset
    // it was given, so that a count while the entries window unloads does not load it again.
    m_counted = &entries();
    // Called once directly, as the signals connected below tell only of later changes.
    showCount();
    for (auto signal : {&ado::Recordset::viewReset, &ado::Recordset::currentChanged})
        connect(m_counted, signal, this, &frmBaoming::showCount);
    connect(m_counted, &ado::Recordset::rowsAppended, this, &frmBaoming::showCount);
    connect(m_counted, &ado::Recordset::rowRemoved, this, &frmBaoming::showCount);
}

void frmBaoming::Form_Resize() {
    const double w = ui::width(this);
    const double gridWidth = 0.95 * w;
    ui::setWidth(DataGrid1, gridWidth);
    ui::setWidth(Label6, gridWidth);
    // Listed from left to right, since each button is placed against the one before it. The
    // factors add up to 4.9 fifths, so the row takes 98% of the grid's width: at a window width of
    // 11880 the grid gets 11286, one fifth is 2257.2, and the first button is 2821.5 wide.
    const std::array<std::pair<QPushButton*, double>, 5> buttons{
        {{CmdQN, 1.25}, {CmdWriteScode, 0.8}, {CmdWrite, 1.25}, {Command1, 0.8}, {CmdZF, 0.8}}};
    QPushButton* before = nullptr;
    for (const auto& [button, factor] : buttons) {
        ui::setWidth(button, gridWidth / 5 * factor);
        if (before) ui::setLeft(button, ui::left(before) + ui::width(before));
        before = button;
    }
}

void frmBaoming::showCount() {
    // Shows 0 while no recordset has been given or the one given is closed; the order of the tests
    // keeps recordCount from being asked then.
    const int count = m_counted && m_counted->isOpen() ? m_counted->recordCount() : 0;
    labrs->setCaption(u"合计人次:"_s + vb::str(count));
}

void frmBaoming::SetResultColumnWidths() {
    const float w = float(ui::width(DataGrid1));
    // Stops at the shorter of the two lists, so a table with fewer columns is never indexed past
    // its end and columns beyond the eleventh keep their widths. The eleven shares add up to about
    // 0.91 of the grid.
    for (int i = 0; i < int(widthDivisors.size()) && i < DataGrid1->columnCount(); ++i)
        DataGrid1->columns(i).setWidth(double(w / float(widthDivisors[size_t(i)])));
}

void frmBaoming::narrowColumns(double factor3, double factor6) {
    // Column 6 is the highest one touched, so at least seven columns are needed; with fewer, no
    // width changes.
    if (DataGrid1->columnCount() < 7) return;
    auto scale = [this](int column, double factor) {
        DataGrid1->columns(column).setWidth(DataGrid1->columns(column).width() * factor);
    };
    scale(3, factor3);
    scale(6, factor6);
    // Column 3 is scaled here a second time, on top of factor3. All factors work on the current
    // widths, so calls in a row add up unless the widths are set anew between them.
    for (int column = 1; column <= 4; ++column)
        scale(column, 0.7);
}

void frmBaoming::rebindKeepingWidths() {
    DataGrid1->rebind(ui::DataGrid::Widths::KeepWhileSameColumns);
}

// ---- the steps ----

// The steps and 清除成绩 work on every entry of the meet, whatever a query left the window showing: a
// narrowed statement gives way to the whole table first, which the window then shows. What is pending is
// stored before that reading drops it, as the step's end would store it; a refused store is told, and the
// step does not run.
bool frmBaoming::showWholeMeet(ui::Asking& asking) {
    // With the whole table already shown nothing is read again, and pending edits stay in the
    // batch for the step's own commit to carry.
    if (Adodc1->recordSource() == allStatement) return true;
    ado::Recordset& rs = entries();
    if (rs.hasPendingChanges() && !scoring::commitEntries(rs, asking)) return false;
    Adodc1->setRecordSource(allStatement);
    Adodc1->refresh();
    return true;
}

// The finals as stored, read once through: the main window's current heat stays where it is.
static scoring::Finals storedFinals(scoring::SubEventHeats subEvents = scoring::SubEventHeats::Kept) {
    // Sub-events are kept unless the caller says otherwise: step 3 leaves them out because it
    // scores the ordinary entries, while step 1 needs them for the 全能分.
    return scoring::Finals::read(meet::MeetData::current().readStored(scoring::finalsSource()), subEvents);
}

void frmBaoming::CmdQN_Click() {
    ui::DialogsAsking asking;
    // Stands before showWholeMeet so that the commit and the fresh reading are guarded as well as
    // the step itself.
    ScoringWalk walk(*this);
    if (!showWholeMeet(asking)) return;
    scoring::combinedResults(entries(), storedFinals(), meet::MeetData::current().lists(), asking);
    // Runs whatever the step's end was, since a step that stopped on the way may still have left
    // its sort on the entries. The result is not looked at here: the step tells its outcome
    // through asking.
    rebindKeepingWidths();
}

void frmBaoming::CmdWriteScode_Click() {
    ui::DialogsAsking asking;
    ScoringWalk walk(*this);
    if (!showWholeMeet(asking)) return;
    // Ranks by the 全能分 that step 1 summed into the total entries, so after a new run of step 1
    // this one is due again.
    scoring::combinedPlaces(entries(), meet::MeetData::current().lists(), asking);
}

void frmBaoming::CmdWrite_Click() {
    ui::DialogsAsking asking;
    ScoringWalk walk(*this);
    if (!showWholeMeet(asking)) return;
    // Once the rules are confirmed the main window's results grid shows the heats as stored, as the step
    // reads them: every heat another program or a statement stored since they were read too.
    bool wentAhead = false;
    // Called from inside finalResults, while wentAhead is still in scope, which makes the capture
    // by reference sound. If the rules are not confirmed it never runs, the entries are untouched,
    // and the grid needs no rebinding below.
    const auto showStoredHeats = [this, &wentAhead] {
        wentAhead = true;
        meet::MeetData::current().heatResults().requery();
        // Brings this window back to the front after the main window's heats have been read again.
        show();
        activateWindow();
    };
    scoring::finalResults(entries(), storedFinals(scoring::SubEventHeats::Left),
                          meet::MeetData::current().lists(), asking, showStoredHeats);
    if (wentAhead) rebindKeepingWidths();
}

void frmBaoming::Command1_Click() {
    ui::DialogsAsking asking;
    ScoringWalk walk(*this);
    if (!showWholeMeet(asking)) return;
    meet::MeetData& meet = meet::MeetData::current();
    // Copied into plain values up front, so the step compares against one fixed set of records
    // however long its questions stay open.
    const std::vector<scoring::StandingRecord> records =
        scoring::readRecords(*meet.stored(db::records::table));
    // The capacities as 项目 holds them now decide which results break a record.
    meet.publishEvents();
    // Needs the places and results that steps 2 and 3 wrote. By the lists' capacities, an event
    // with capacity 0 is broken by a larger result and one with any other capacity by a smaller
    // one: with capacity 8 and a record of 11.2, 11.1 breaks it.
    scoring::recordsAndMedals(entries(), records, storedFinals(), meet.lists(), asking);
    rebindKeepingWidths();
}

void frmBaoming::CmdZF_Click() {
    ui::DialogsAsking asking;
    ScoringWalk walk(*this);
    if (!showWholeMeet(asking)) return;
    // Comes after step 4, whose bonus it adds: 得分 22/3 and 加分 9 give 49/3, shown as 16.33. Step 1
    // sets every 总分 to 0, so running that again calls for this step again.
    scoring::totals(entries(), asking);
    rebindKeepingWidths();
}

// ---- exports ----

void frmBaoming::CmdEXCEL_Click() {
    scoring::ResultsSheetPart part = scoring::ResultsSheetPart::WithTotal;
    // No keeps WithTotal and skips the second question. After Yes, any answer but Yes or No means
    // the second half, so Cancel there does not call off the export.
    if (ui::msgBox(wholeOrScoredQuestion, ui::MsgButtons::YesNo) == ui::msg::Yes) {
        const int answer = ui::msgBox(partQuestion, ui::MsgButtons::YesNoCancel);
        part = answer == ui::msg::Yes  ? scoring::ResultsSheetPart::Whole
               : answer == ui::msg::No ? scoring::ResultsSheetPart::FirstHalf
                                       : scoring::ResultsSheetPart::SecondHalf;
    }
    ui::DialogsAsking asking;
    ScoringWalk walk(*this);
    // The entries go in as they stand, without showWholeMeet, so a query in force still narrows
    // the recordset handed over. When the export returns no value, no saved message is shown.
    if (const auto saved = scoring::exportResultsSheet(entries(), storedFinals(),
                                                       meet::MeetData::current().lists(), part, asking))
        ui::showSaved(*saved);
}

void frmBaoming::mnuBig_Click() {
    ui::DialogsAsking asking;
    ScoringWalk walk(*this);
    if (const auto saved =
            scoring::exportAllResults(entries(), storedFinals(), meet::MeetData::current().lists(), asking))
        ui::showSaved(*saved);
}

void frmBaoming::exportBy(scoring::KeyedExport item, ui::Asking& asking) {
    // The guard is taken here for all three keyed exports, whose handlers differ only in the key
    // they pass.
    ScoringWalk walk(*this);
    const meet::MeetLists& lists = meet::MeetData::current().lists();
    if (const auto saved = scoring::ExportResultsByKey(entries(), storedFinals(), lists,
                                                       scoring::keyedExport(item, lists), asking))
        ui::showSaved(*saved);
}

void frmBaoming::mnuFzu_Click() {
    ui::DialogsAsking asking;
    exportBy(scoring::KeyedExport::Group, asking);
}

void frmBaoming::mnuXmu_Click() {
    ui::DialogsAsking asking;
    exportBy(scoring::KeyedExport::Event, asking);
}

void frmBaoming::mnuDanwei_Click() {
    ui::DialogsAsking asking;
    exportBy(scoring::KeyedExport::Unit, asking);
}

// ---- sorts, find, queries ----

void frmBaoming::sortBy(const QString& key) {
    // Orders the shared recordset itself and not just this grid; the statement in force stays as
    // it is.
    entries::sortEntries(entries(), key);
}

void frmBaoming::mnuStore_Click() {
    // The undo of the window: what was not committed is dropped, as in the entries window.
    ado::Recordset& rs = entries();
    // Cleared before the refresh so that the rows come back in the order the statement gives. The
    // statement itself is not changed: after a query, its narrowed rows are what is read again.
    rs.setSort(QString());
    Adodc1->refresh();
    SetResultColumnWidths();
}

void frmBaoming::mnuLook_Click() {
    ui::DialogsAsking asking;
    const QString name = vb::trim(asking.askText(u"输入要寻找的运动员姓名:"_s));
    // An empty or blank answer ends here, before the sort is changed. Otherwise the sort by name
    // stays on after the search.
    if (name.isEmpty()) return;
    ado::Recordset& rs = entries();
    rs.setSort(entries::sortKey::byName);
    entries::findAndTell(rs, db::athletes::col::name, name, asking);
}

void frmBaoming::runStatement(const QString& statement, ui::Asking& asking) {
    ado::Recordset& rs = entries();
    // Yes with a successful commit goes on, and Yes with a refused one returns with the old
    // statement and the pending changes in place. No goes on too, and the refresh below then drops
    // those changes. With nothing pending, no question is asked.
    if (rs.hasPendingChanges() && asking.ask(u"表内有尚未保存的修改，先保存吗？"_s) &&
        !scoring::commitEntries(rs, asking))
        return;
    Adodc1->setRecordSource(statement);
    Adodc1->refresh();
    DataGrid1->rebind();
    // The rebinding above does not ask to keep the widths, so they are set from the divisors
    // again.
    SetResultColumnWidths();
}

void frmBaoming::mnuHaveScode_Click() {
    ui::DialogsAsking asking;
    runStatement(scoredStatement, asking);
}

void frmBaoming::mnuHaveNoScode_Click() {
    ui::DialogsAsking asking;
    runStatement(unscoredStatement, asking);
}

void frmBaoming::mnuAll_Click() {
    ui::DialogsAsking asking;
    runStatement(allStatement, asking);
}

// ---- clear, save, help, close ----

void frmBaoming::mnuClear_Click() {
    ui::DialogsAsking asking;
    ScoringWalk walk(*this);
    // Entries hidden by a query are cleared too. The whole table is brought back before
    // clearResults runs, so a No to its question still leaves the window showing every entry, with
    // earlier pending edits stored.
    if (!showWholeMeet(asking)) return;
    scoring::clearResults(entries(), asking);
    rebindKeepingWidths();
}

void frmBaoming::mnuReset_Click() {
    ui::DialogsAsking asking;
    DataGrid1->rebind();
    // A refused commit only suppresses the closing message: the column widths and the count are
    // renewed either way.
    const bool saved = scoring::commitEntries(entries(), asking);
    narrowColumns(0.6, 0.6);
    if (saved) asking.tell(u"已保存表内数据！"_s);
    showCount();
}

void frmBaoming::mnuHelp_Click() {
    ui::DialogsAsking asking;
    asking.tell(helpText);
}

void frmBaoming::mnuExit_Click() {
    // Only hides the window: nothing is committed or dropped, so pending changes stay in the
    // shared recordset, and the count goes on following it.
    hide();
}
