/*
 * Builds a select over the athletes table from conditions the user gathers, runs it, and shows,
 * sorts or exports the rows. A condition passes from the input boxes through stats::makeCondition
 * into m_conditions, with its text in List2 at the same position. Command5_Click turns the
 * conditions and the chosen columns into one statement with parameters, and showResult opens it in
 * the recordset of Adodc1 that feeds the grid. Sorting goes back through showResult with the
 * stored statement, so LastQuerySql and m_parameters must come from the same query. m_holdsResult
 * tells the sorts and exports whether there are rows to work on.
 */
#include "stats/FrmQurry.h"

#include "db/TableAthletes.h"
#include "db/TableEvents.h"
#include "db/TableGroups.h"
#include "db/TableUnits.h"
#include "meet/MeetData.h"
#include "meet/MeetLists.h"
#include "meet/Points.h"
#include "platform/ado/Recordset.h"
#include "platform/excel/SheetExport.h"
#include "platform/ui/Adodc.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Handler.h"
#include "platform/ui/Label.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/ProportionalLayout.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/WorkbookDialogs.h"
#include "platform/vb/Error.h"
#include "platform/vb/Runtime.h"
#include "stats/CountGridView.h"

#include <QFontMetrics>
#include <QGroupBox>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {

// Combo1 takes Label6's top; CmbXiang, CmbZu and CmbUnit start where their labels end.
void pickListsFollowLabels(ui::Form& window) {
    auto c = [&](const QString& name) { return window.control(name); };
    // A control is moved only when both lookups of its pair succeed. At design size Combo1 goes
    // from top 7620 to Label6's 7680.
    if (QWidget* combo = c(u"Combo1"_s); combo && c(u"Label6"_s)) ui::setTop(combo, ui::top(c(u"Label6"_s)));
    const std::pair<QString, QString> followers[] = {
        {u"CmbXiang"_s, u"Label5"_s}, {u"CmbZu"_s, u"Label4"_s}, {u"CmbUnit"_s, u"Label3"_s}};
    // At design size Label5 has left 120 and width 1080, so CmbXiang lands at 1200, where the
    // constructor put it. After scaling, the same sum closes a gap that separate rounding or a
    // changed label width would open.
    for (const auto& [list, label] : followers)
        if (QWidget* l = c(list); l && c(label)) ui::setLeft(l, ui::left(c(label)) + ui::width(c(label)));
}

} // namespace

const layout::WindowLayout& FrmQurry::proportions() {
    // Built once, on the first call, so the capture in the constructor and the later resizes work
    // from the same rules.
    static const layout::WindowLayout kept = [] {
        layout::LayoutRule rule;
        rule.skipTexts = layout::menuTexts + layout::pickListTexts;
        return layout::WindowLayout{layout::menuAndDialogTexts, rule, pickListsFollowLabels};
    }();
    return kept;
}

FrmQurry::FrmQurry() {
    setCaption(u"查询"_s);
    setScaleSize(12000, 8400);
    Frame1 = add<QGroupBox>(u"Frame1"_s, {120, 60, 2280, 3120}, u"查询元素"_s);
    List1 = addTo<ui::ListBox>(Frame1, u"List1"_s, {120, 300, 2040, 2700});
    Frame2 = add<QGroupBox>(u"Frame2"_s, {2520, 60, 3720, 3120}, u"查询条件"_s);
    Option1 = addTo<ui::OptionButton>(Frame2, u"Option1"_s, {120, 360, 900, 330}, u"等于"_s);
    Text1 = addTo<ui::TextBox>(Frame2, u"Text1"_s, {1080, 340, 2520, 360});
    Option2 = addTo<ui::OptionButton>(Frame2, u"Option2"_s, {120, 900, 900, 330}, u"包含"_s);
    Text2 = addTo<ui::TextBox>(Frame2, u"Text2"_s, {1080, 880, 2520, 360});
    Option3 = addTo<ui::OptionButton>(Frame2, u"Option3"_s, {120, 1440, 900, 330}, u"介于"_s);
    Text3 = addTo<ui::TextBox>(Frame2, u"Text3"_s, {1080, 1420, 1200, 360});
    Text4 = addTo<ui::TextBox>(Frame2, u"Text4"_s, {2400, 1420, 1200, 360});
    Command2 = addTo<QPushButton>(Frame2, u"Command2"_s, {240, 2460, 1560, 450}, u"加入组合"_s);
    Command1 = addTo<QPushButton>(Frame2, u"Command1"_s, {1980, 2460, 1560, 450}, u"取消"_s);
    Frame3 = add<QGroupBox>(u"Frame3"_s, {6360, 60, 3360, 3120}, u"组合"_s);
    List2 = addTo<ui::ListBox>(Frame3, u"List2"_s, {120, 300, 3120, 2040});
    COMMAND3 = addTo<QPushButton>(Frame3, u"COMMAND3"_s, {120, 2460, 960, 450}, u"删 除"_s);
    Command4 = addTo<QPushButton>(Frame3, u"Command4"_s, {1200, 2460, 960, 450}, u"清 空"_s);
    Command5 = addTo<QPushButton>(Frame3, u"Command5"_s, {2280, 2460, 960, 450}, u"查 询"_s);
    Frame4 = add<QGroupBox>(u"Frame4"_s, {9840, 60, 2040, 3120}, u"显示元素"_s);
    List3 = addTo<ui::ListBox>(Frame4, u"List3"_s, {120, 300, 1800, 2280}, true);
    Check1 = addTo<ui::CheckBox>(Frame4, u"Check1"_s, {120, 2660, 1200, 330}, u"全显"_s);
    DataGrid1 = add<ui::DataGrid>(u"DataGrid1"_s, {120, 3300, 9600, 4140});
    // This control has no size and stays hidden. It is here to own the recordset that the grid is
    // bound to and the exports read.
    Adodc1 = add<ui::Adodc>(u"Adodc1"_s, {0, 0, 0, 0});
    Adodc1->hide();
    Frame5 = add<QGroupBox>(u"Frame5"_s, {9840, 3240, 2040, 4200}, u"基本要素统计"_s);
    Label5 = addTo<ui::Label>(Frame5, u"Label5"_s, {120, 420, 1080, 300}, QString());
    CmbXiang = addTo<ui::ComboBox>(Frame5, u"CmbXiang"_s, {1200, 360, 720, 360});
    Label4 = addTo<ui::Label>(Frame5, u"Label4"_s, {120, 1020, 1080, 300}, QString());
    CmbZu = addTo<ui::ComboBox>(Frame5, u"CmbZu"_s, {1200, 960, 720, 360});
    Label3 = addTo<ui::Label>(Frame5, u"Label3"_s, {120, 1620, 1080, 300}, QString());
    CmbUnit = addTo<ui::ComboBox>(Frame5, u"CmbUnit"_s, {1200, 1560, 720, 360});
    Label1 = add<ui::Label>(u"Label1"_s, {120, 7680, 1200, 300}, u"结果显示行："_s);
    Label2 = add<ui::Label>(u"Label2"_s, {1320, 7680, 780, 300}, QString());
    Label6 = add<ui::Label>(u"Label6"_s, {2160, 7680, 480, 300}, u"按照"_s);
    Combo1 = add<ui::ComboBox>(u"Combo1"_s, {2640, 7620, 1560, 360}, ui::ComboBox::DropDownCombo);
    Label7 = add<ui::Label>(u"Label7"_s, {4260, 7680, 300, 300}, u"排"_s);
    CmdUP = add<QPushButton>(u"CmdUP"_s, {4560, 7600, 900, 420}, u"升 序"_s);
    CmdDown = add<QPushButton>(u"CmdDown"_s, {5520, 7600, 900, 420}, u"降 序"_s);
    Label8 = add<ui::Label>(u"Label8"_s, {6540, 7680, 1380, 300}, u"前        条"_s);
    Text5 = add<ui::TextBox>(u"Text5"_s, {6760, 7620, 450, 360});
    CmdPart = add<QPushButton>(u"CmdPart"_s, {7980, 7600, 780, 420}, u"导出"_s);
    CmdShowAll = add<QPushButton>(u"CmdShowAll"_s, {8820, 7600, 1440, 420}, u"导出全部结果"_s);
    Command7 = add<QPushButton>(u"Command7"_s, {10320, 7600, 780, 420}, u"清 空"_s);
    Command6 = add<QPushButton>(u"Command6"_s, {11160, 7600, 780, 420}, u"关 闭"_s);
    Text5->setText(u"10"_s);
    // The number box stands in the gap of its label, between 前 and 条; the blanks are widened so that
    // four digits fit.
    QFont spaced = Label8->font();
    spaced.setLetterSpacing(QFont::AbsoluteSpacing, 4);
    Label8->setFont(spaced);
    const QFontMetrics metrics(spaced);
    const int before = metrics.horizontalAdvance(u"前"_s);
    // The advance of the whole text less its two characters leaves the eight blanks with their
    // added spacing. If a blank were 4 pixels wide, the gap would be 8 * (4 + 4) = 64, and the box
    // gets 60 pixels, starting 2 pixels after the first character. All widths must be measured
    // with the spaced font, or the box would not fit the gap.
    const int gap = metrics.horizontalAdvance(Label8->text()) - before - metrics.horizontalAdvance(u"条"_s);
    ui::setLeft(Text5, ui::left(Label8) + ui::pxToTwipsX(before + 2));
    ui::setWidth(Text5, ui::pxToTwipsX(gap - 4));
    // The result is read, never typed into; points and totals as points are written (7.33 for 22/3).
    DataGrid1->setAllowUpdate(false);
    for (const QString& field :
         {db::athletes::col::points, db::athletes::col::bonus, db::athletes::col::total})
        DataGrid1->setNumberText(field, meet::pointsText);

    // Qt sends clicked when the user presses a button but not on setChecked, so marking an option
    // from code does not run the handler that enables its boxes.
    ui::on(Option1, &QRadioButton::clicked, this, &FrmQurry::Option1_Click);
    ui::on(Option2, &QRadioButton::clicked, this, &FrmQurry::Option2_Click);
    ui::on(Option3, &QRadioButton::clicked, this, &FrmQurry::Option3_Click);
    ui::on(Command2, &QPushButton::clicked, this, &FrmQurry::Command2_Click);
    ui::on(Command1, &QPushButton::clicked, this, &FrmQurry::Command1_Click);
    ui::on(COMMAND3, &QPushButton::clicked, this, &FrmQurry::COMMAND3_Click);
    ui::on(Command4, &QPushButton::clicked, this, &FrmQurry::Command4_Click);
    ui::on(Command5, &QPushButton::clicked, this, &FrmQurry::Command5_Click);
    ui::on(CmdUP, &QPushButton::clicked, this, &FrmQurry::CmdUP_Click);
    ui::on(CmdDown, &QPushButton::clicked, this, &FrmQurry::CmdDown_Click);
    ui::on(CmdShowAll, &QPushButton::clicked, this, &FrmQurry::CmdShowAll_Click);
    ui::on(CmdPart, &QPushButton::clicked, this, &FrmQurry::CmdPart_Click);
    ui::on(Command7, &QPushButton::clicked, this, &FrmQurry::Command7_Click);
    ui::on(Command6, &QPushButton::clicked, this, &FrmQurry::Command6_Click);
    ui::on(Check1, &QCheckBox::clicked, this, &FrmQurry::Check1_Click);
    // Captured last, when the controls exist and Text5 has been fitted into its label, so the
    // recorded places are the final ones.
    layout::captureLayoutOf(*this, proportions());
}

void FrmQurry::Form_Load() {
    centre();
    // The codes and names as stored, empty ones left out.
    meet::MeetData& meet = meet::MeetData::current();
    for (auto [box, texts] : {std::pair{CmbUnit, meet.unitNames()}, std::pair{CmbZu, meet.groupCodes()},
                              std::pair{CmbXiang, meet.eventCodes()}}) {
        // Emptied first, because a second load would otherwise append the same texts again.
        box->clear();
        box->addItems(texts);
    }
    const meet::MeetLists& lists = meet::MeetData::current().lists();
    Label5->setText(vb::str(lists.EventCount()) + u"个项目："_s);
    Label4->setText(vb::str(lists.GroupCount()) + u"个分组："_s);
    Label3->setText(vb::str(lists.UnitCount()) + u"个单位："_s);
    List1->clear();
    List3->clear();
    List2->clear();
    Combo1->clear();
    // The three lists get the same names in the same order. The names in Combo1 are also the ones
    // sortResult accepts as a sort column, so they must be spelled as the database knows them.
    for (const db::Column& column : db::athletes::columns()) {
        List1->addItem(column.name);
        List3->addItem(column.name);
        Combo1->addItem(column.name);
    }
    // The statement is static and outlives a window object, so a load starts it empty.
    LastQuerySql.clear();
    // With every column selected, a query can run without the user touching this list.
    List3->selectAllItems();
}

void FrmQurry::Form_Resize() {
    layout::applyLayoutOf(*this, proportions());
}

// Having no operator is a real case, since the constructor presets none of the options.
// Command2_Click needs to tell it from Equals.
std::optional<stats::QueryOperator> FrmQurry::chosenOperator() const {
    if (Option1->value()) return stats::QueryOperator::Equals;
    if (Option2->value()) return stats::QueryOperator::Contains;
    if (Option3->value()) return stats::QueryOperator::Between;
    return std::nullopt;
}

// An operator needs a column first; each enables the boxes of its values.
bool FrmQurry::columnPicked() {
    // Index 0 is the first column, so it must pass. Command1_Click and Command2_Click set the
    // index to -1, after which a column has to be picked anew.
    if (List1->listIndex() >= 0) return true;
    ui::msgBox(u"请先选择一项查询元素！"_s);
    return false;
}

// Sets all four boxes at once, so switching operator also locks the boxes of the previous one.
// Passing three false values locks them all, as happens when a column refuses the between
// operator.
void FrmQurry::enableValueBoxes(bool equals, bool contains, bool between) {
    Text1->setEnabled(equals);
    Text2->setEnabled(contains);
    Text3->setEnabled(between);
    Text4->setEnabled(between);
}

void FrmQurry::Option1_Click() {
    if (columnPicked()) enableValueBoxes(true, false, false);
}

void FrmQurry::Option2_Click() {
    if (columnPicked()) enableValueBoxes(false, true, false);
}

void FrmQurry::Option3_Click() {
    if (!columnPicked()) return;
    // The returned text serves as both message and decision: a refusal is shown and leaves Text3
    // and Text4 disabled, an empty one enables them.
    const QString refusal = stats::betweenRefusal(List1->text());
    if (!refusal.isEmpty()) ui::msgBox(refusal);
    enableValueBoxes(false, false, refusal.isEmpty());
}

void FrmQurry::Command2_Click() {
    const QString column = List1->listIndex() < 0 ? QString() : List1->text();
    const std::optional<stats::QueryOperator> op = chosenOperator();
    // A column without an operator ends here without a message. With no column the call goes on,
    // so that makeCondition answers for it. The fallback to Equals below is reached just when both
    // are missing.
    if (!column.isEmpty() && !op) return;
    const stats::ConditionOutcome out =
        stats::makeCondition(column, op.value_or(stats::QueryOperator::Equals), Text1->text(), Text2->text(),
                             Text3->text(), Text4->text());
    // Message and result are separate: showing a message does not stop the condition from being
    // added, only the added flag decides that.
    if (!out.message.isEmpty()) ui::msgBox(out.message);
    if (!out.added) return;
    // Both appends go to the end, which keeps the row number in List2 equal to the index in
    // m_conditions. COMMAND3_Click relies on this, so List2 must not be sorted or filled on its
    // own.
    m_conditions.push_back(out.condition);
    List2->addItem(out.condition.text());
    // Empties the boxes of the operator just used. Text typed for the other operators stays.
    switch (out.condition.op) {
    case stats::QueryOperator::Equals:
        Text1->setText(QString());
        break;
    case stats::QueryOperator::Contains:
        Text2->setText(QString());
        break;
    case stats::QueryOperator::Between:
        Text3->setText(QString());
        Text4->setText(QString());
        break;
    }
    List1->setListIndex(-1);
}

// Drops the input in progress. The marked operator and the conditions already gathered are left as
// they are.
void FrmQurry::Command1_Click() {
    List1->setListIndex(-1);
    for (ui::TextBox* box : {Text1, Text2, Text3, Text4})
        box->setText(QString());
}

void FrmQurry::COMMAND3_Click() {
    const int picked = List2->listIndex();
    if (picked < 0) {
        ui::msgBox(u"没有指定要删除的组合项！"_s);
        return;
    }
    // The index is taken before the row goes, as removal may change the selection. With three
    // conditions and row 1 picked, the former row 2 becomes row 1 in both the list and the vector.
    List2->removeItem(picked);
    m_conditions.erase(m_conditions.begin() + picked);
}

void FrmQurry::Command4_Click() {
    // Any answer other than Yes keeps both the list and the conditions behind it.
    if (ui::msgBox(u"真的要请空当前拟定查询组合吗？"_s, ui::MsgButtons::YesNo) != ui::msg::Yes) return;
    List2->clear();
    m_conditions.clear();
}

void FrmQurry::Command5_Click() {
    if (m_conditions.empty()) {
        ui::msgBox(u"组合列表内至少要有一项查询条件！"_s);
        return;
    }
    QStringList columns;
    // Columns are gathered in list order, whatever order the user selected them in.
    for (int i = 0; i < List3->listCount(); ++i)
        if (List3->isSelected(i)) columns << List3->list(i);
    if (columns.isEmpty()) {
        ui::msgBox(u"显示元素列表内至少要选一项！"_s);
        return;
    }
    const stats::QueryStatement statement = stats::queryStatement(columns, m_conditions);
    // Statement and parameters are stored before the run because showResult takes its values from
    // m_parameters. If the database refuses the statement, m_holdsResult becomes false and keeps
    // the sorts from using it.
    LastQuerySql = statement.sql;
    m_parameters = statement.parameters;
    showResult(statement.sql);
}

void FrmQurry::showResult(const QString& sql) {
    ado::Recordset& rs = Adodc1->recordset();
    // A refused statement also discards the result shown before: the recordset is closed, the grid
    // unbound and the count set to 0. After a failed sort the user therefore has to query again.
    // Errors of other types than vb::Error pass on to the caller.
    try {
        meet::MeetData::current().openStored(rs, sql, m_parameters);
    } catch (const vb::Error& e) {
        rs.close();
        DataGrid1->setDataSource(nullptr);
        Label2->setText(vb::str(0));
        m_holdsResult = false;
        ui::msgBox(e.description());
        return;
    }
    DataGrid1->setDataSource(Adodc1);
    DataGrid1->rebind();
    Label2->setText(vb::str(rs.recordCount()));
    // A query that succeeds with no rows is still bound to the grid and shows 0, but counts as no
    // result, so sorts and exports refuse it.
    m_holdsResult = rs.recordCount() > 0;
}

// The sort runs the query's own statement again with one ORDER BY, so a second sort replaces the first.
void FrmQurry::sortResult(const QString& direction) {
    // Combo1 accepts typed text, and a column name cannot be passed as a parameter but becomes
    // part of the statement. The exact match against the list limits it to the names filled in at
    // load; empty or unknown text gives -1 and a message.
    const QString column = vb::trim(Combo1->text());
    if (Combo1->findText(column, Qt::MatchExactly) < 0) {
        ui::msgBox(u"请选择照按什么排序！"_s);
        return;
    }
    if (!m_holdsResult) {
        ui::msgBox(u"没有查询结果，不能排序！"_s);
        return;
    }
    // The direction brings its own leading blank, as in " ASC". ORDER BY adds no parameter, so
    // m_parameters still fits. The stored statement must end where an ORDER BY may follow.
    showResult(LastQuerySql + u" ORDER BY "_s + column + direction);
}

void FrmQurry::CmdUP_Click() {
    sortResult(u" ASC"_s);
}

void FrmQurry::CmdDown_Click() {
    sortResult(u" DESC"_s);
}

// No number means the whole result. The rows come from the open recordset, so after a sort the
// first 10 are the first 10 in that order.
void FrmQurry::exportResult(std::optional<double> firstRows) {
    excel::RecordsetSheetChoices choices;
    choices.firstRows = firstRows;
    ui::showSaved(excel::RecordsetSheetExport(Adodc1->recordset(), u"结果表"_s, choices));
}

void FrmQurry::CmdShowAll_Click() {
    if (!m_holdsResult) {
        ui::msgBox(u"没有查询结果！"_s);
        return;
    }
    exportResult(std::nullopt);
}

void FrmQurry::CmdPart_Click() {
    if (!m_holdsResult) {
        ui::msgBox(u"没有查询结果！"_s);
        return;
    }
    const std::optional<double> n = stats::firstRowsOf(Text5->text());
    // An unreadable number must stop here: passed on, the empty value would mean no limit to
    // exportResult and write out the whole result.
    if (!n) {
        ui::msgBox(u"条数框内未输入合法的值!"_s);
        return;
    }
    exportResult(n);
}

// Unbinds the grid but leaves the recordset and LastQuerySql alone. Clearing the flag is what
// makes the sorts and exports refuse until the next query.
void FrmQurry::Command7_Click() {
    DataGrid1->setDataSource(nullptr);
    DataGrid1->rebind();
    Label2->setText(u"0"_s);
    m_holdsResult = false;
}

void FrmQurry::Command6_Click() {
    hide();
}

void FrmQurry::Check1_Click() {
    // Unticking the box deselects every column, and Command5_Click then asks for at least one.
    for (int i = 0; i < List3->listCount(); ++i)
        List3->setSelected(i, Check1->value() != 0);
}
