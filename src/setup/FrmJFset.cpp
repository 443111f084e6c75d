/*
 * Edits the points given for each place, one row per pairing of event and group, in a grid bound
 * to a single table. Loading binds the grid, fills the two pickers from the meet's lists and, when
 * the table is empty, seeds it with the pairs. The pickers only mark rows in the grid; filling and
 * clearing then act on the marked rows through writeSelected. Command1_Click has the meet's data
 * confirm the stored table, so a pending edit must be stored before that call.
 */
#include "setup/FrmJFset.h"

#include "db/TableScoringRules.h"
#include "meet/MeetData.h"
#include "meet/MeetLists.h"
#include "platform/ado/Transaction.h"
#include "platform/ui/Adodc.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Handler.h"
#include "platform/ui/Label.h"
#include "platform/ui/ProportionalLayout.h"
#include "platform/ui/TableBinding.h"
#include "platform/vb/Error.h"
#include "platform/vb/Runtime.h"
#include "setup/ScoringRulesLogic.h"
#include "setup/SetupWindows.h"

#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {

// Each of these texts is both the first entry of a picker and the value Command6_Click tests for,
// so the entry and the wildcard test must go on sharing one constant.
const QString allEvents = u"所有项目"_s;
const QString allGroups = u"所有分组"_s;

} // namespace

const layout::WindowLayout& FrmJFset::proportions() {
    static const layout::WindowLayout recorded{layout::menuAndDialogTexts, std::nullopt, {}};
    return recorded;
}

FrmJFset::FrmJFset() {
    setCaption(u"计分规则设定"_s);
    setScaleSize(10800, 7600);
    Label1 =
        add<ui::Label>(u"Label1"_s, {120, 80, 7600, 560},
                       u"计分值设置表： 格式为分值加斜杠符串连，例如 取前8名计分可输入 9/7/6/5/4/3/2/1/ "_s);
    Label1->setForeColor(ui::ole::Red);
    DGDjf = add<ui::DataGrid>(u"DGDjf"_s, {120, 680, 7600, 5600});
    Combo1 = add<ui::ComboBox>(u"Combo1"_s, {7960, 680, 2700, 360});
    Command2 = add<QPushButton>(u"Command2"_s, {7960, 1160, 2700, 640}, u"将选定分值填入左表指定栏"_s);
    COMMAND3 = add<QPushButton>(u"COMMAND3"_s, {7960, 2200, 2700, 500}, u"全部清空重填"_s);
    CmdDelAll = add<QPushButton>(u"CmdDelAll"_s, {7960, 2820, 2700, 500}, u"指定行清空重填"_s);
    AdcJF = add<ui::Adodc>(u"AdcJF"_s, {7960, 5200, 2700, 360});
    AdcJF->show();
    Command1 = add<QPushButton>(u"Command1"_s, {7960, 5700, 2700, 580}, u"确定保存并关闭"_s);
    CmbXiang = add<ui::ComboBox>(u"CmbXiang"_s, {120, 6480, 2000, 360});
    CmbZu = add<ui::ComboBox>(u"CmbZu"_s, {2220, 6480, 2000, 360});
    Command6 = add<QPushButton>(u"Command6"_s, {4320, 6460, 1000, 420}, u"指 定"_s);
    Command7 = add<QPushButton>(u"Command7"_s, {5420, 6460, 1200, 420}, u"取消指定"_s);
    Command4 = add<QPushButton>(u"Command4"_s, {6720, 6460, 1900, 420}, u"按项目排序"_s);
    Command5 = add<QPushButton>(u"Command5"_s, {8720, 6460, 1900, 420}, u"按分组排序"_s);

    ui::on(Command6, &QPushButton::clicked, this, &FrmJFset::Command6_Click);
    ui::on(Command7, &QPushButton::clicked, this, &FrmJFset::Command7_Click);
    ui::on(Command2, &QPushButton::clicked, this, &FrmJFset::Command2_Click);
    ui::on(CmdDelAll, &QPushButton::clicked, this, &FrmJFset::CmdDelAll_Click);
    ui::on(COMMAND3, &QPushButton::clicked, this, &FrmJFset::COMMAND3_Click);
    ui::on(Command4, &QPushButton::clicked, this, &FrmJFset::Command4_Click);
    ui::on(Command5, &QPushButton::clicked, this, &FrmJFset::Command5_Click);
    ui::on(Command1, &QPushButton::clicked, this, &FrmJFset::Command1_Click);
    // The capture runs after the last add, so that it finds the window with its full set of
    // controls.
    layout::captureLayoutOf(*this, proportions());
}

void FrmJFset::Form_Load() {
    centre();
    // A table that cannot be opened stops the load with the reason: the rules would show as none.
    ui::bindTable(*AdcJF, *DGDjf, meet::MeetData::current().connection(), db::scoringrules::table);
    // The columns are reached by their position in the bound table, so the grid has to be bound
    // first.
    hideKeyColumn();

    const meet::MeetLists& lists = meet::MeetData::current().lists();
    CmbZu->clear();
    CmbZu->addItem(allGroups);
    // The meet lists count from 1, so the loops run from 1 up to and including the count.
    for (int j = 1; j <= lists.GroupCount(); ++j)
        CmbZu->addItem(lists.GroupList[j]);
    CmbXiang->clear();
    CmbXiang->addItem(allEvents);
    for (int i = 1; i <= lists.EventCount(); ++i)
        CmbXiang->addItem(lists.EventList[i]);
    // A blank picker is no wildcard: Command6_Click would then look for rows whose own event or
    // group is empty.
    CmbZu->setText(QString());
    CmbXiang->setText(QString());
    Combo1->addItems(setup::scoringPresets());
    Combo1->setText(setup::initialScoringText());

    // Seeding is for an empty table only. A single stored row is enough to skip it, which keeps
    // points entered earlier, and with no events or no groups there is no pair to make.
    if (AdcJF->recordset().recordCount() > 0 || lists.GroupCount() == 0 || lists.EventCount() == 0) return;
    // A meet that cannot be written (the start said why) opens for viewing as it is; any other refusal
    // leaves the table without its pairs, and the user hears why.
    if (!AdcJF->recordset().connection().writeProblem().isEmpty()) return;
    try {
        addEveryPair();
    } catch (const vb::Error& e) {
        ui::msgBox(u"计分规定表未能填入各项目分组：\n"_s + e.description());
    }
}

// Each mouse move applies the column settings again, so a key column that has reappeared is hidden
// and a scoring width dragged by the user goes back to 3000.
void FrmJFset::Form_MouseMove(int, int, double, double) {
    hideKeyColumn();
}

// The key stays out of sight; the scoring string gets room for twelve places.
void FrmJFset::hideKeyColumn() {
    DGDjf->columns(db::scoringrules::pos::rowNo).setVisible(false);
    DGDjf->columns(db::scoringrules::pos::scoring).setWidth(3000);
}

// Adds events times groups rows: 3 events and 2 groups give 6, the first event with both its
// groups, then the second. The scoring field is not set here and is left for the user to fill.
void FrmJFset::addEveryPair() {
    const meet::MeetLists& lists = meet::MeetData::current().lists();
    ado::Recordset& rs = AdcJF->recordset();
    {
        // One transaction covers the whole set. If an update throws, commit is not reached and no
        // part of the pairs is kept, so the next load finds the table empty again and can seed it.
        ado::Transaction transaction(rs.connection());
        for (int i = 1; i <= lists.EventCount(); ++i)
            for (int j = 1; j <= lists.GroupCount(); ++j) {
                rs.addNew();
                rs.setValue(db::scoringrules::col::event, lists.EventList[i]);
                rs.setValue(db::scoringrules::col::group, lists.GroupList[j]);
                rs.update();
            }
        transaction.commit();
    }
    // Sorting and rebinding wait until the transaction's scope has closed. The column settings are
    // applied again after the rebind, as Command2_Click also does.
    rs.setSort(u"项目码,组码"_s);
    DGDjf->rebind();
    hideKeyColumn();
}

// Marks the rows that fit both pickers, replacing the earlier marks. With 所有项目 and 少年男子 the event
// test passes for every row and the group test decides, so that group is marked under each of its
// events.
void FrmJFset::Command6_Click() {
    ui::SelBookmarks& picked = DGDjf->selBookmarks();
    picked.clear();
    const QString event = vb::trim(CmbXiang->text());
    const QString group = vb::trim(CmbZu->text());
    ado::Recordset& rs = AdcJF->recordset();
    for (int v = 0; v < rs.recordCount(); ++v) {
        const bool groupMatches =
            group == allGroups || rs.viewValue(v, db::scoringrules::pos::group).text() == group;
        const bool eventMatches =
            rs.viewValue(v, db::scoringrules::pos::event).text() == event || event == allEvents;
        if (groupMatches && eventMatches) picked.add(rs.viewBookmark(v));
    }
    // The walk ends past the last row, which also stores an edit pending in the current one.
    if (rs.recordCount() > 0) {
        rs.moveLast();
        rs.moveNext();
    }
}

void FrmJFset::Command7_Click() {
    DGDjf->selBookmarks().clear();
}

void FrmJFset::writeSelected(const QString& scoring) {
    ado::Recordset& rs = AdcJF->recordset();
    // The bookmarks are copied before the loop, which moves the cursor and should not depend on a
    // selection that might change meanwhile.
    const QList<ado::Bookmark> picked = DGDjf->selBookmarks().list();
    ado::Transaction transaction(rs.connection());
    for (ado::Bookmark row : picked) {
        rs.setBookmark(row);
        rs.setValue(db::scoringrules::col::scoring, scoring);
        rs.update();
    }
    // A throw inside the loop skips this line, so the marked rows take the new string together or
    // not at all.
    transaction.commit();
}

void FrmJFset::Command2_Click() {
    if (DGDjf->selBookmarks().count() == 0) {
        ui::msgBox(u"表内尚无指定行!"_s);
        return;
    }
    const QString text = Combo1->text();
    const QString refusal = setup::scoringFillRefusal(text);
    if (!refusal.isEmpty()) {
        ui::msgBox(refusal);
        return;
    }
    writeSelected(text);
    AdcJF->recordset().requery();
    DGDjf->rebind();
    hideKeyColumn();
}

// Clears by the same path as filling, so the marked rows stay in the table with their event and
// group. The question comes before the check for marked rows, so the message about none being
// marked can follow a Yes.
void FrmJFset::CmdDelAll_Click() {
    if (ui::msgBox(u"将计分值设置表的计分栏所有指定行清空吗？"_s, ui::MsgButtons::YesNo) != ui::msg::Yes)
        return;
    if (DGDjf->selBookmarks().count() == 0) {
        ui::msgBox(u"表内并无指定行"_s);
        return;
    }
    writeSelected(QString(u""_s));
}

// Starts the table over from the present meet lists, so events or groups changed since the last
// seeding are taken into account. The refresh stands between the two steps so that addEveryPair
// adds to a recordset without the cleared rows.
void FrmJFset::COMMAND3_Click() {
    if (ui::msgBox(u"将计分值设置表的计分栏全部清空吗？"_s, ui::MsgButtons::YesNo) != ui::msg::Yes) return;
    meet::MeetData::current().clearTable(db::scoringrules::table);
    AdcJF->refresh();
    addEveryPair();
}

void FrmJFset::Command4_Click() {
    AdcJF->recordset().setSort(u"项目码,组码"_s);
}

// The first field leads the order: here the events of one group stand together, while
// Command4_Click keeps the groups of one event together.
void FrmJFset::Command5_Click() {
    AdcJF->recordset().setSort(u"组码,项目码"_s);
}

void FrmJFset::Command1_Click() {
    ado::Recordset& grid = AdcJF->recordset();
    // A value still being typed, or just filled in, counts: the confirm reads the stored table.
    if (grid.isOpen() && grid.editMode() != ado::EditMode::None) grid.update();
    const meet::ScoringConfirm confirm = meet::MeetData::current().confirmScoringRules();
    // A refusal leaves the window open so that the rules can be corrected, except for an empty
    // table, where the window closes after the message.
    if (!confirm.refusal.isEmpty()) {
        ui::msgBox(confirm.refusal);
        if (confirm.emptyTable) unload();
        return;
    }
    ui::msgBox(confirm.summary);
    if (ui::msgBox(u"现在关闭窗口吗?"_s, ui::MsgButtons::YesNo) == ui::msg::Yes) unload();
}
