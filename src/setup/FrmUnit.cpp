/*
 * Maintains the meet's units: rows are added from two boxes, deleted, reordered, confirmed and
 * exported. Rows of other tables refer to a unit by its name, so the meet's data keeps a name for
 * each row of this table, keyed by bookmark. moveUnit keeps that record in step when two rows
 * trade contents, and CmdOK_Click compares it with the grid to find renames. The confirm then
 * carries a rename into the other tables or takes it back, and closing the window sets the list of
 * units from the table once more.
 */
#include "setup/FrmUnit.h"

#include "db/TableUnits.h"
#include "meet/MeetData.h"
#include "meet/MeetLists.h"
#include "platform/ado/ColumnTexts.h"
#include "platform/ado/Transaction.h"
#include "platform/ui/Adodc.h"
#include "platform/ui/Asking.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Handler.h"
#include "platform/ui/Label.h"
#include "platform/ui/ProportionalLayout.h"
#include "platform/ui/TableBinding.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/WorkbookDialogs.h"
#include "platform/vb/Error.h"
#include "platform/vb/Runtime.h"
#include "setup/SetupConfirm.h"
#include "setup/SetupExports.h"
#include "setup/SetupWindows.h"
#include "setup/UnitRenames.h"

#include <QPushButton>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// The cleaned names of the confirm's rows.
QStringList namesOf(const std::vector<setup::UnitRow>& rows) {
    // The result keeps the order and the number of the rows, because the confirm matches it with
    // the bookmarks by index.
    QStringList names;
    for (const setup::UnitRow& row : rows)
        names << row.name.text();
    return names;
}

// The columns that travel with a unit when it moves.
const QStringList& unitColumns() {
    // moveUnit exchanges the values of these columns only. A column missing from the list would
    // stay on its row and so pass to the other unit.
    static const QStringList columns{db::units::col::name, db::units::col::total,
                                     db::units::col::rank, db::units::col::department,
                                     db::units::col::code, db::units::col::entryPassword};
    return columns;
}

} // namespace

const layout::WindowLayout& FrmUnit::proportions() {
    // Built on the first call and kept for the life of the program, so the constructor and each
    // later resize work with the same object.
    static const layout::WindowLayout kept = [] {
        layout::LayoutRule rule;
        rule.skipTexts = layout::menuTexts;
        rule.separatorCheck = layout::SeparatorCheck::AllThree;
        rule.waitsForMainWindow = true;
        rule.skipsFailures = true;
        return layout::WindowLayout{layout::menuAndDialogTexts, rule, {}};
    }();
    return kept;
}

FrmUnit::FrmUnit() {
    setCaption(u"单位"_s);
    setScaleSize(13200, 7200);
    DataGrid1 = add<ui::DataGrid>(u"DataGrid1"_s, {120, 120, 9600, 6900});
    Label1 = add<ui::Label>(u"Label1"_s, {9900, 160, 3180, 300}, u"单位名称:"_s);
    TxtName = add<ui::TextBox>(u"TxtName"_s, {9900, 480, 3180, 360});
    Label2 = add<ui::Label>(u"Label2"_s, {9900, 960, 3180, 300}, u"单位代号:(两位0-9数字组成)"_s);
    TxtDH = add<ui::TextBox>(u"TxtDH"_s, {9900, 1280, 3180, 360});
    CmdAdd = add<QPushButton>(u"CmdAdd"_s, {9900, 1800, 3180, 450}, u"添加到单位表"_s);
    CmdDel = add<QPushButton>(u"CmdDel"_s, {9900, 2400, 1500, 450}, u"删 除"_s);
    CmdUP = add<QPushButton>(u"CmdUP"_s, {11580, 2400, 1500, 450}, u"上移"_s);
    CmdDown = add<QPushButton>(u"CmdDown"_s, {11580, 3000, 1500, 450}, u"下移"_s);
    CmdHide = add<QPushButton>(u"CmdHide"_s, {9900, 3600, 1500, 450}, u"隐藏其他栏"_s);
    Cmdshow = add<QPushButton>(u"Cmdshow"_s, {11580, 3600, 1500, 450}, u"显示其他栏"_s);
    CmdOK = add<QPushButton>(u"CmdOK"_s, {9900, 4400, 3180, 500}, u"确 定"_s);
    CmdEXCEL = add<QPushButton>(u"CmdEXCEL"_s, {9900, 5200, 3180, 450}, u"导出EXCEL表"_s);
    CmdMMbiao = add<QPushButton>(u"CmdMMbiao"_s, {9900, 5800, 3180, 450}, u"导出密码表"_s);
    Adodc1 = add<ui::Adodc>(u"Adodc1"_s, {9900, 6600, 3180, 330});

    ui::on(CmdAdd, &QPushButton::clicked, this, &FrmUnit::CmdaDD_Click);
    ui::on(CmdDel, &QPushButton::clicked, this, &FrmUnit::cmdDel_Click);
    ui::on(CmdUP, &QPushButton::clicked, this, &FrmUnit::CmdUP_Click);
    ui::on(CmdDown, &QPushButton::clicked, this, &FrmUnit::CmdDown_Click);
    ui::on(CmdHide, &QPushButton::clicked, this, &FrmUnit::CmdHide_Click);
    ui::on(Cmdshow, &QPushButton::clicked, this, &FrmUnit::Cmdshow_Click);
    ui::on(CmdOK, &QPushButton::clicked, this, &FrmUnit::CmdOK_Click);
    ui::on(CmdEXCEL, &QPushButton::clicked, this, &FrmUnit::CmdEXCEL_Click);
    ui::on(CmdMMbiao, &QPushButton::clicked, this, &FrmUnit::CmdMMbiao_Click);
    // Records the layout when the controls are in place; Form_Resize later applies the same
    // proportions.
    layout::captureLayoutOf(*this, proportions());
}

void FrmUnit::Form_Load() {
    ui::bindTable(*Adodc1, *DataGrid1, meet::MeetData::current().unitsTable());
    centre();
}

// The count follows the table when the window closes; the list is rebuilt with it (one slot per row),
// so no reader finds a count larger than its list.
void FrmUnit::Form_Unload(int&) {
    ado::Recordset& rs = Adodc1->recordset();
    // Without an open recordset, as after a load that failed, there are no names to read and the
    // lists stay as they are.
    if (!rs.isOpen()) return;
    meet::MeetData::current().listsToConfirm().setUnits(ado::columnTexts(rs, db::units::col::name));
}

void FrmUnit::Form_Resize() {
    layout::applyLayoutOf(*this, proportions());
}

// A unit passes three checks before the table is changed: the two texts must be acceptable, the
// name must be unused, and the code must be unused. The trimmed texts are the ones compared and
// stored.
void FrmUnit::CmdaDD_Click() {
    const QString refusal = setup::unitAddRefusal(TxtName->text(), TxtDH->text());
    if (!refusal.isEmpty()) {
        ui::msgBox(refusal);
        return;
    }
    const QString name = vb::trim(TxtName->text());
    const QString code = vb::trim(TxtDH->text());
    ado::Recordset& rs = Adodc1->recordset();
    // A look-up that fails (the row being left cannot be stored) stops the adding with the reason.
    const auto exists = [&](const QString& field, const QString& value) {
        // Each search starts from the first row, since the search before it may have left the
        // cursor elsewhere. An empty table has no first row to go to.
        if (rs.recordCount() > 0) rs.moveFirst();
        return rs.find(field, value);
    };
    if (exists(db::units::col::name, name)) {
        ui::msgBox(u" 表中已有同名单位！"_s);
        return;
    }
    if (exists(db::units::col::code, code)) {
        ui::msgBox(u" 表中已存在该代号！"_s);
        return;
    }
    try {
        rs.addNew();
        rs.setValue(db::units::col::name, name);
        rs.setValue(db::units::col::code, code);
        rs.update();
    } catch (const vb::Error& e) {
        // The unit is not in the table: its row goes, the boxes keep what was typed, the user hears why.
        if (rs.editMode() == ado::EditMode::Add) vb::resumeNext([&] { rs.cancelUpdate(); });
        ui::msgBox(u"单位未能添加：\n"_s + e.description());
        return;
    }
    rs.moveLast();
}

void FrmUnit::cmdDel_Click() {
    setup::deletePickedRows(*DataGrid1, Adodc1->recordset(), u"单位"_s);
}

// The two rows keep their places and trade values: with A above B, moving A down leaves B in the
// upper row and A in the lower. At either end of the list neighbourRow gives a negative number and
// nothing is moved.
void FrmUnit::moveUnit(int step) {
    ado::Recordset& rs = Adodc1->recordset();
    rs.resync();
    const int neighbour = setup::neighbourRow(rs, step);
    if (neighbour < 0) return;
    if (vb::trim(rs.value(db::units::col::name).text()).isEmpty()) {
        ui::msgBox(u"单位名称不能为空！"_s);
        return;
    }
    // Both bookmarks are taken before the exchange, while the cursor stands on the unit being
    // moved. They let the recorded names trade rows too; otherwise the next confirm would take the
    // swap of A and B for two renames.
    const ado::Bookmark mine = rs.bookmark(), theirs = rs.viewBookmark(neighbour);
    setup::exchangeWithRow(rs, unitColumns(), neighbour);
    // Each unit's rows name it by the name it had, wherever its row now stands.
    meet::MeetData::current().unitRowsExchanged(mine, theirs);
}

void FrmUnit::CmdUP_Click() {
    moveUnit(-1);
}

void FrmUnit::CmdDown_Click() {
    moveUnit(+1);
}

// The columns are narrowed to 30 rather than made invisible. Cmdshow_Click sets them all to 1000,
// whatever width they had before.
void FrmUnit::CmdHide_Click() {
    for (int c : {db::units::pos::total, db::units::pos::rank, db::units::pos::department})
        DataGrid1->columns(c).setWidth(30);
}

void FrmUnit::Cmdshow_Click() {
    for (int c : {db::units::pos::total, db::units::pos::rank, db::units::pos::department})
        DataGrid1->columns(c).setWidth(1000);
}

// Works in stages: read the table, check and clean a copy, settle the renames, store the changes.
// rows, keys and cleaned run in parallel, so index i has to mean the same unit in all three down
// to the end.
void FrmUnit::CmdOK_Click() {
    ado::Recordset& rs = Adodc1->recordset();
    std::vector<setup::UnitRow> rows;
    std::vector<ado::Bookmark> keys;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        rows.push_back({rs.value(db::units::col::name), rs.value(db::units::col::code),
                        rs.value(db::units::col::entryPassword)});
        keys.push_back(rs.bookmark());
    }
    meet::MeetData& meet = meet::MeetData::current();
    meet::MeetLists& lists = meet.listsToConfirm();
    // Draws come from the program's one generator, seeded once: passwords of one confirm never share a
    // number because of the clock.
    const auto draw = [] { return vb::Rng::instance().uniformInt(1, 100); };
    // The checks work on a copy, and rows keeps the values as they were read, so that the storing
    // loop can tell which names changed.
    std::vector<setup::UnitRow> cleaned = rows;
    setup::ConfirmOutcome out = setup::confirmUnits(cleaned, lists, draw);

    // A unit whose name changed while rows name it takes them along, or gets its name back.
    std::vector<setup::UnitRename> carried;
    // Renames are settled only when the checks pass. If A was changed to B while another unit is
    // refused, the grid's B remains, the recorded name is still A, and the next confirm that
    // passes finds the rename and can ask.
    if (!out.stopped) {
        const std::vector<setup::UnitRename> renames =
            setup::unitRenames(meet.unitNamesByRow(), keys, namesOf(cleaned));
        const std::vector<setup::RowsNamingUnit> naming =
            setup::rowsNamingRenamedUnits(rs.connection(), renames);
        // One renamed unit with rows naming it is enough for the question, and a Yes carries the
        // whole list of renames. When no row names any of them, nothing has to follow and carried
        // stays empty.
        const bool named = std::any_of(naming.begin(), naming.end(),
                                       [](const setup::RowsNamingUnit& u) { return u.total > 0; });
        if (named && ui::msgBox(setup::unitRenameQuestion(naming), ui::MsgButtons::YesNo) == ui::msg::Yes) {
            carried = renames;
        } else if (named) {
            setup::giveUnitNamesBack(cleaned, renames);
            // The names back may meet a unit added since under one of them: the checks run again.
            out = setup::confirmUnits(cleaned, lists, draw);
            out.messages.prepend(setup::unitNamesRestoredMessage(renames));
        }
    }

    // Cleaned names and new passwords are stored whether the checks pass or not; the rows naming a renamed
    // unit follow it in the same transaction.
    try {
        // Edits pending in the tables that name units are stored before the transaction begins, so
        // that the renaming meets them as stored rows.
        if (!carried.empty()) meet.storeEditsOf(setup::unitNamingTables());
        ado::Transaction transaction(rs.connection());
        for (size_t i = 0; i < rows.size(); ++i) {
            const bool nameChanged = !(cleaned[i].name == rows[i].name);
            // A row with neither a changed name nor a new password is skipped, so a confirm
            // without changes writes no unit row.
            if (!nameChanged && !cleaned[i].passwordMade) continue;
            rs.setBookmark(keys[i]);
            if (nameChanged) rs.setValue(db::units::col::name, cleaned[i].name);
            if (cleaned[i].passwordMade) rs.setValue(db::units::col::entryPassword, cleaned[i].password);
            rs.update();
        }
        setup::carryUnitRenames(rs.connection(), carried);
        transaction.commit();
    } catch (const vb::Error& e) {
        // Without renames to carry, the error goes on to the caller. With them the user hears the
        // reason and the confirm ends here; the recorded names stay as they were, so a further
        // confirm can find the renames again.
        if (carried.empty()) throw;
        ui::msgBox(setup::unitRenameFailedMessage(e.description()));
        return;
    }
    // The other tables were changed over the connection, so what was read from them earlier still
    // holds the former names.
    if (!carried.empty()) meet.rereadTables(setup::unitNamingTables());
    // The accepted names become the ones the next confirm compares with. This waits for the commit
    // and is skipped when the checks stopped, so that a refused or failed confirm is not recorded
    // as accepted.
    if (!out.stopped) {
        QHash<ado::Bookmark, QString> accepted;
        for (size_t i = 0; i < keys.size(); ++i)
            accepted.insert(keys[i], cleaned[i].name.text());
        meet.setUnitNamesByRow(std::move(accepted));
    }
    // The storing loop may have moved the cursor; it goes back past the last row, where the
    // reading walk had left it.
    if (rs.recordCount() > 0) {
        rs.moveLast();
        rs.moveNext();
    }

    setup::finishListConfirm(*this, out);
}

void FrmUnit::CmdEXCEL_Click() {
    ui::DialogsAsking asking;
    ui::showSaved(setup::exportUnitsSheet(Adodc1->recordset(), asking));
}

void FrmUnit::CmdMMbiao_Click() {
    ui::DialogsAsking asking;
    ui::showSaved(setup::exportPasswordsSheet(Adodc1->recordset(), asking));
}
