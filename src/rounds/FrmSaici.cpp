/*
 * Takes a finished round from its gathered results to a list of qualifiers, with the summary
 * recordset behind Adodc1 as the state the steps share. Command2_Click fills the empty table with
 * one event, group and round; sortBy orders it by the values of the results; CmdGet_Click marks
 * the qualifiers and CmdLoadto_Click passes the table on to FrmLQset. The three combo boxes can be
 * changed after gathering, so the last two first ask tableRefusal whether the table still belongs
 * to the round picked. The table has to be cleared before another round can be gathered.
 */
#include "rounds/FrmSaici.h"

#include "db/TableEvents.h"
#include "db/TableGroups.h"
#include "db/TableRoundSummary.h"
#include "meet/LaneFit.h"
#include "meet/MeetData.h"
#include "meet/ResultText.h"
#include "platform/ado/ColumnTexts.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/Transaction.h"
#include "platform/ui/Adodc.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Handler.h"
#include "platform/ui/Label.h"
#include "platform/ui/Line.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/TableBinding.h"
#include "platform/ui/TextBox.h"
#include "platform/vb/Error.h"
#include "platform/vb/Runtime.h"
#include "rounds/FrmLQset.h"
#include "rounds/Qualification.h"
#include "rounds/RoundSummary.h"

#include <QGroupBox>
#include <QPushButton>

#include <memory>

using namespace Qt::StringLiterals;

FrmSaici::FrmSaici() {
    setCaption(u"后续赛次录取"_s);
    setScaleSize(11850, 9165);

    Label1 = add<ui::Label>(u"Label1"_s, {120, 120, 4300, 660},
                            u"第一步：选择已完成赛次（三栏内容）并指定成绩格式后点‘编汇’按钮："_s);
    // Makes one pair of label and combo box: the label comes back through the reference, the box
    // as the result. The label stands 30 twips lower than its box.
    const auto picker = [&](const QString& labelName, const QString& caption, const QString& name, int top,
                            ui::Label*& label) {
        label = add<ui::Label>(labelName, {4560, top + 30, 560, 300}, caption);
        return add<ui::ComboBox>(name, {5160, top, 2000, 315});
    };
    // A combo box is as tall as its font needs (390 twips here): the three are stacked that far apart.
    CmbXiang = picker(u"Label2"_s, u"项目"_s, u"CmbXiang"_s, 60, Label2);
    CmbZu = picker(u"Label3"_s, u"分组"_s, u"CmbZu"_s, 450, Label3);
    Combo1 = picker(u"Label5"_s, u"属性"_s, u"Combo1"_s, 840, Label5);
    Label10 = add<ui::Label>(u"Label10"_s, {7440, 120, 1600, 300}, u"成绩格式："_s);
    Combo2 = add<ui::ComboBox>(u"Combo2"_s, {7440, 450, 1600, 315});
    Command2 = add<QPushButton>(u"Command2"_s, {9360, 360, 1300, 560}, u"编 汇"_s);

    DataGrid1 = add<ui::DataGrid>(u"DataGrid1"_s, {120, 1260, 10905, 4335});
    // The navigation bar is wider than the strip beside the grid: it stands under the grid's right end.
    Adodc1 = add<ui::Adodc>(u"Adodc1"_s, {8625, 5640, 2400, 330});
    Adodc1->setCaption(u"赛次表"_s);
    Adodc1->show();

    Label4 = add<ui::Label>(u"Label4"_s, {120, 6110, 2100, 300}, u"第二步：按需要排序："_s);
    ui::ButtonRow sortButtons(*this, client(), 2280, 6030, 420, 90);
    CmdSortUp = sortButtons.add(u"CmdSortUp"_s, 1560, u"按成绩排升序"_s);
    CmdSortDown = sortButtons.add(u"CmdSortDown"_s, 1560, u"按成绩排降序"_s);
    Cmdsort = sortButtons.add(u"Cmdsort"_s, 1700, u"按小组名次排序"_s);
    CmdSortUnit = sortButtons.add(u"CmdSortUnit"_s, 1400, u"按单位排序"_s);
    COMMAND3 = sortButtons.add(u"COMMAND3"_s, 1000, u"清 空"_s);

    // The frame's four columns, one per principle, left to right.
    Frame1 = add<QGroupBox>(u"Frame1"_s, {120, 6540, 11610, 1920}, u"后续赛次的录取原则："_s);
    constexpr int column = 2900;
    // The columns start at 120, 3020, 5920 and 8820.
    const auto columnLeft = [](int i) { return 120 + i * column; };
    // Here i is the place in Label6 and Label7, not the column: boxes 2 and 3 both stand in the
    // third column. With left 120 and beforeWidth 720 the text box starts at 840 and the 名 behind
    // it at 1500.
    const auto box = [&](int i, int left, int top, const QString& before, int beforeWidth,
                         const QString& name) {
        Label6[static_cast<size_t>(i)] =
            addTo<ui::Label>(Frame1, u"Label6"_s, {left, top + 30, beforeWidth, 300}, before);
        ui::TextBox* t = addTo<ui::TextBox>(Frame1, name, {left + beforeWidth, top, 600, 330});
        Label7[static_cast<size_t>(i)] =
            addTo<ui::Label>(Frame1, u"Label7"_s, {left + beforeWidth + 660, top + 30, 300, 300}, u"名"_s);
        return t;
    };
    OptCJ = addTo<ui::OptionButton>(Frame1, u"OptCJ"_s, {columnLeft(0), 330, 2700, 330}, u"按成绩"_s);
    TexCJ = box(0, columnLeft(0), 840, u"录取前"_s, 720, u"TexCJ"_s);
    OptMC = addTo<ui::OptionButton>(Frame1, u"OptMC"_s, {columnLeft(1), 330, 2700, 330}, u"按小组名次"_s);
    TexMC = box(1, columnLeft(1), 840, u"录取各小组前"_s, 1260, u"TexMC"_s);
    OptMCandCJ = addTo<ui::OptionButton>(Frame1, u"OptMCandCJ"_s, {columnLeft(2), 330, 2800, 330},
                                         u"按小组名次录取再加成绩替补"_s);
    TexMCBu = box(2, columnLeft(2), 840, u"录取各小组前"_s, 1260, u"TexMCBu"_s);
    TexBu = box(3, columnLeft(2), 1290, u"再按成绩递补"_s, 1260, u"TexBu"_s);
    OptHand = addTo<ui::OptionButton>(Frame1, u"OptHand"_s, {columnLeft(3), 330, 2700, 330}, u"人工录取"_s);
    Label8 = addTo<ui::Label>(Frame1, u"Label8"_s, {columnLeft(3), 780, 2700, 900},
                              u"人工录取方法：直接在上面的汇编表中的录取栏内键入“Y”。"_s);
    for (int i = 0; i < 3; ++i) {
        ui::Line* line = addTo<ui::Line>(Frame1, u"Line1"_s, {0, 0, 11610, 1920});
        // The lines stand 90 twips left of the second, third and fourth columns, at 2930, 5830 and
        // 8730. The control itself covers the whole frame, so these points count from the frame's
        // corner.
        line->setEndPoints(columnLeft(i + 1) - 90, 300, columnLeft(i + 1) - 90, 1800);
        Line1[static_cast<size_t>(i)] = line;
    }

    Label9 = add<ui::Label>(u"Label9"_s, {120, 8650, 2100, 300}, u"第三步：录取操作："_s);
    CmdGet = add<QPushButton>(u"CmdGet"_s, {2280, 8580, 1300, 450}, u"录 取"_s);
    CmdDelGet = add<QPushButton>(u"CmdDelGet"_s, {3670, 8580, 1300, 450}, u"清除录取"_s);
    CmdLoadto = add<QPushButton>(u"CmdLoadto"_s, {5060, 8580, 1900, 450}, u"录取到后续赛次"_s);
    Command1 = add<QPushButton>(u"Command1"_s, {10430, 8580, 1300, 450}, u"关 闭"_s);

    ui::on(Command2, &QPushButton::clicked, this, &FrmSaici::Command2_Click);
    ui::on(CmdSortUp, &QPushButton::clicked, this, &FrmSaici::CmdSortUp_Click);
    ui::on(CmdSortDown, &QPushButton::clicked, this, &FrmSaici::CmdSortDown_Click);
    ui::on(Cmdsort, &QPushButton::clicked, this, &FrmSaici::Cmdsort_Click);
    ui::on(CmdSortUnit, &QPushButton::clicked, this, &FrmSaici::CmdSortUnit_Click);
    ui::on(COMMAND3, &QPushButton::clicked, this, &FrmSaici::COMMAND3_Click);
    ui::on(Command1, &QPushButton::clicked, this, &FrmSaici::Command1_Click);
    ui::on(CmdGet, &QPushButton::clicked, this, &FrmSaici::CmdGet_Click);
    ui::on(CmdDelGet, &QPushButton::clicked, this, &FrmSaici::CmdDelGet_Click);
    ui::on(CmdLoadto, &QPushButton::clicked, this, &FrmSaici::CmdLoadto_Click);
    connect(DataGrid1, &ui::DataGrid::beforeColUpdate, this, &FrmSaici::DataGrid1_EditGuard);
}

// The table is bound as it was last left. Rows gathered earlier are still in it, and
// Command2_Click refuses to gather until they are cleared.
void FrmSaici::Form_Load() {
    ui::bindTable(*Adodc1, *DataGrid1, meet::MeetData::current().connection(), db::roundsummary::table);
    centre();
    Combo1->addItems(rounds::roundTexts());
    Combo1->setListIndex(0);
    Combo2->addItems(rounds::resultMasks());
    // No result format is picked at first; Command2_Click then stores the results as gathered and
    // warns the user.
    Combo2->setListIndex(-1);
    CmbZu->clear();
    CmbZu->addItems(meet::MeetData::current().groupCodes(ado::Blanks::SkipBlank));
    CmbXiang->clear();
    // Unlike the groups, a code of blanks only still reaches the list.
    CmbXiang->addItems(meet::MeetData::current().eventCodes());
    OptCJ->setValue(true);
    if (DataGrid1->columnCount() > 0) DataGrid1->columns(0).setWidth(0);
}

void FrmSaici::Form_Unload(int& /*cancel*/) {
    // The pointer is null while no grouping window is loaded, and then there is nothing to close.
    if (FrmLQset* grouping = ui::loadedForm<FrmLQset>()) grouping->unload();
}

void FrmSaici::Form_MouseMove(int, int, double, double) {
    // This hides the first column by its visibility. Form_Load only makes it zero wide, a width
    // that SummaryGridLayout replaces by a tenth of the grid's.
    if (DataGrid1->columnCount() > 0) DataGrid1->columns(0).setVisible(false);
}

void FrmSaici::SummaryGridLayout() {
    DataGrid1->rebind();
    const double width = ui::width(DataGrid1);
    // The shares add up to 0.8. At the design width of 10905 they give columns of 1090.5 and 2181
    // twips, and a column past the sixth keeps the width it has after the rebind.
    const double shares[] = {0.1, 0.2, 0.1, 0.2, 0.1, 0.1};
    for (int c = 0; c < 6 && c < DataGrid1->columnCount(); ++c)
        DataGrid1->columns(c).setWidth(shares[c] * width);
}

void FrmSaici::Command2_Click() {
    ado::Recordset& summary = Adodc1->recordset();
    // The table may hold one round only, because qualifying and handing over treat its rows as the
    // field of a single round.
    if (!summary.isOpen() || summary.recordCount() > 0) {
        ui::msgBox(u"请先清空下表，才能编汇。"_s);
        return;
    }
    Adodc1->refresh();
    DataGrid1->rebind();
    const QString event = vb::trim(CmbXiang->text());
    const QString group = vb::trim(CmbZu->text());
    const QString round = vb::trim(Combo1->text());
    if (event.isEmpty() || group.isEmpty() || round.isEmpty()) {
        ui::msgBox(u"项目栏，分组栏，属性栏内容均不能为空！"_s);
        return;
    }
    // The rows are collected in memory, and nothing reaches the table before appendSummary below.
    // An error while gathering therefore leaves the table empty, and the user can correct the
    // cause and press again.
    std::vector<rounds::SummaryRow> rows;
    try {
        meet::MeetData& meet = meet::MeetData::current();
        const std::vector<meet::EntryRow> entries =
            meet::entryRows(*meet.stored(meet::laneEntriesStatement()));
        rows = rounds::gatherRound(meet.heatResults(), entries, event, group, round);
    } catch (const vb::Error& e) {
        // A result that is no result, or a lane that fits two entries, is named; the round is not gathered
        // in part.
        ui::msgBox(e.description());
        return;
    }
    const QString mask = vb::trim(Combo2->text());
    // A time of a minute or more is shown as minutes and seconds; a jump or throw stays plain.
    if (!mask.isEmpty())
        rounds::formatResults(rows, mask, meet::resultFormOf(meet::MeetData::current().lists(), event));
    // formatResults has already changed the rows by now, so the table receives the results in the
    // picked format.
    rounds::appendSummary(summary, rows);
    DataGrid1->rebind();
    // Without a format the rows are kept all the same; the warning takes the place of the column
    // layout.
    if (mask.isEmpty()) {
        ui::msgBox(u"提示：没有指定成绩格式，编汇结果会影响成绩排序 建议先指定成绩格式后再编排。"_s);
        return;
    }
    SummaryGridLayout();
}

rounds::ResultValues FrmSaici::roundValues() const {
    // The choice comes as typed and is trimmed below, as Command2_Click trims it when gathering,
    // so blanks around a code do not make the two disagree.
    const rounds::RoundChoice choice = roundChoice();
    // A cursor of its own: the main window's current heat stays where it is.
    const std::unique_ptr<ado::Recordset> heats = meet::MeetData::current().heatResults().clone();
    return rounds::ResultValues(*heats, vb::trim(choice.event), vb::trim(choice.group),
                                vb::trim(choice.round));
}

void FrmSaici::orderResultsByValue() {
    rounds::orderResultsBy(Adodc1->recordset(), roundValues());
}

// The comparison by value has to be in place before the sort text is set and the rows are read
// again, or they would be ordered without it. The layout comes last because its rebind brings the
// new order into the grid. An empty table is left alone, without a message.
void FrmSaici::sortBy(const QString& sortText) {
    ado::Recordset& summary = Adodc1->recordset();
    if (summary.recordCount() < 1) return;
    orderResultsByValue();
    summary.setSort(sortText);
    summary.requery();
    SummaryGridLayout();
}

void FrmSaici::CmdSortUp_Click() {
    sortBy(rounds::sortResultUp);
}

void FrmSaici::CmdSortDown_Click() {
    sortBy(rounds::sortResultDown);
}

void FrmSaici::Cmdsort_Click() {
    sortBy(rounds::sortHeatPlace);
}

void FrmSaici::CmdSortUnit_Click() {
    sortBy(rounds::sortUnit);
}

void FrmSaici::COMMAND3_Click() {
    try {
        meet::MeetData::current().clearTable(db::roundsummary::table);
    } catch (const vb::Error& e) {
        // Nothing was deleted: the summary stays as the grid shows it.
        ui::msgBox(u"汇总表未能清空：\n"_s + e.description());
        return;
    }
    // Binding again, as Form_Load does, gives the grid a recordset over the emptied table, so that
    // Command2_Click finds no rows and can gather the next round.
    ui::bindTable(*Adodc1, *DataGrid1, meet::MeetData::current().connection(), db::roundsummary::table);
}

void FrmSaici::Command1_Click() {
    unload();
}

// The buttons are asked in turn and ByHand is what remains, so it is also the answer if none of
// them is set.
rounds::Principle FrmSaici::principle() const {
    if (OptCJ->value()) return rounds::Principle::ByResult;
    if (OptMC->value()) return rounds::Principle::ByHeatPlace;
    if (OptMCandCJ->value()) return rounds::Principle::ByPlaceThenResult;
    return rounds::Principle::ByHand;
}

// Both callers ask this before they reorder, mark or hand over rows, so a table of another round
// stays as it is.
QString FrmSaici::tableRefusal(const rounds::RoundChoice& choice) const {
    return rounds::tableRoundRefusal(Adodc1->recordset(), meet::MeetData::current().heatResults(), choice);
}

// The texts are left untrimmed here; roundValues and CmdLoadto_Click trim them where they use
// them.
rounds::RoundChoice FrmSaici::roundChoice() const {
    return {CmbXiang->text(), CmbZu->text(), Combo1->text()};
}

void FrmSaici::CmdGet_Click() {
    ado::Recordset& summary = Adodc1->recordset();
    if (summary.recordCount() < 1) return;
    // A table gathered for another round would be ranked in the chosen round's order, by its heats' results.
    if (const QString refusal = tableRefusal(roundChoice()); !refusal.isEmpty()) {
        ui::msgBox(refusal);
        return;
    }
    // The rows stand again in the order of their results as they are now: a result typed over since the
    // sort, or the round chosen only after it, is qualified by its value.
    const rounds::ResultValues values = roundValues();
    // The same values order the rows here and go to qualify below, so both steps work from one
    // reading of the heats, even if a result is changed in the meantime.
    rounds::orderResultsBy(summary, values);
    // Without a sort the rows keep their order, and qualify is told so by the empty sort text in
    // the request.
    if (!summary.sort().isEmpty()) summary.requery();
    // All four number boxes go along as typed, whichever principle is set.
    const rounds::QualifyRequest request{principle(),   TexCJ->text(),  TexMC->text(), TexMCBu->text(),
                                         TexBu->text(), summary.sort(), roundChoice()};
    const rounds::QualifyOutcome outcome =
        rounds::qualify(summary, request, meet::MeetData::current().lists(), values);
    if (!outcome.refusal.isEmpty()) {
        // A refusal leaves 录 取 as it was: the user mends what it names and presses again.
        ui::msgBox(outcome.refusal);
        return;
    }
    SummaryGridLayout();
    // A tie does not undo the marks: the message opens after the grid has been laid out again, so
    // the user can look at the rows it speaks of.
    if (!outcome.ties.isEmpty()) ui::msgBox(outcome.ties);
}

void FrmSaici::CmdDelGet_Click() {
    ado::Recordset& summary = Adodc1->recordset();
    if (summary.recordCount() > 0) {
        // One transaction covers all the marks, so they are cleared together or not at all: an
        // error in clearMarks leaves the block before the commit. The rows are read again only
        // once the change is final.
        ado::Transaction transaction(summary.connection());
        rounds::clearMarks(summary);
        transaction.commit();
        summary.requery();
    }
    DataGrid1->rebind();
}

void FrmSaici::DataGrid1_EditGuard(int colIndex, bool& cancel) {
    // The flag is set here but not reset, so an edit of another column keeps whatever value cancel
    // came in with.
    if (colIndex == db::roundsummary::pos::qualify && !OptHand->value()) cancel = true;
}

void FrmSaici::CmdLoadto_Click() {
    const rounds::RoundChoice choice = roundChoice();
    // The test uses trimmed texts because a combo box holding only blanks names no round.
    if (vb::trim(choice.event).isEmpty() || vb::trim(choice.group).isEmpty() ||
        vb::trim(choice.round).isEmpty()) {
        ui::msgBox(u"项目码和组码 属性均不能为空！请选定这三项后重新进行 编汇 操作。"_s);
        return;
    }
    ado::Recordset& summary = Adodc1->recordset();
    if (summary.recordCount() < 1) {
        ui::msgBox(u"赛次汇编记录为空！请先进行编汇操作！"_s);
        return;
    }
    // The grouping names the next round's heats after the chosen round: it must be the table's own.
    if (const QString refusal = tableRefusal(choice); !refusal.isEmpty()) {
        ui::msgBox(refusal);
        return;
    }
    // The table is the chosen round's: the question names that round.
    if (ui::msgBox(
            rounds::handOverQuestion(vb::trim(choice.event), vb::trim(choice.group), vb::trim(choice.round)),
            ui::MsgButtons::YesNo) != ui::msg::Yes)
        return;
    // Counted from the rows as they stand after the user has agreed, so marks typed by hand count
    // as well. The same number goes to the grouping window.
    const int count = rounds::qualifiedCount(rounds::summaryRows(summary));
    if (count == 0) {
        ui::msgBox(u"尚没有录取任何选手！请先进行录取操作。"_s);
        return;
    }
    FrmLQset& grouping = ui::form<FrmLQset>();
    // The grouping window gets its round before it is shown. If it was already open behind this
    // window, raise brings it to the front with the new round in it.
    grouping.takeRound(choice, summary, count);
    grouping.show();
    grouping.raise();
}
