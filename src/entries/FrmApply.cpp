/*
 * Runs the entries window: it binds the grid to the shared athletes recordset, lays four pickers
 * over the cells and routes each menu to a procedure that works on that recordset. Edits,
 * additions and deletions stay pending in the recordset until commitEntries sends them as one
 * batch. Handlers ask their questions first, then hold a WalkGuard while a long walk moves through
 * the rows. Where a step binds, rebinds or reopens the table, hideResultColumns follows it, so the
 * result columns stay out of sight. Leaving through the menu commits, while the close box merely
 * hides the window with its changes still pending.
 */
#include "entries/FrmApply.h"

#include "db/TableAthletes.h"
#include "db/TableUnits.h"
#include "entries/CombinedEntrySplit.h"
#include "entries/EntryChecks.h"
#include "entries/EntryExports.h"
#include "entries/EntryGrid.h"
#include "entries/EntryLookups.h"
#include "entries/EntryRows.h"
#include "entries/FrmBmCheck.h"
#include "entries/Numbering.h"
#include "exchange/FrmDaoRu.h"
#include "meet/MeetData.h"
#include "meet/MeetLists.h"
#include "platform/ado/ColumnTexts.h"
#include "platform/ui/Adodc.h"
#include "platform/ui/Asking.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/GridPicker.h"
#include "platform/ui/Handler.h"
#include "platform/ui/Label.h"
#include "platform/ui/Menus.h"
#include "platform/ui/ProportionalLayout.h"
#include "platform/ui/TableBinding.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/WalkGuard.h"
#include "platform/ui/WorkbookDialogs.h"
#include "platform/vb/Runtime.h"
#include "scoring/frmBaoming.h"

#include <QFont>
#include <QMenuBar>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

const QString notice =
    QStringLiteral("须知:在报名操作之前,"
                   "先输入单位表、项目表、分组表，则在报名表相应栏目内只须用鼠标双击选择即可。建单位表时单位"
                   "名称不要用字太多,宜用简称.姓名内统一不夹带空格,特别注意两字姓名."
                   "遇有两个或两个以上运动员姓名相同，必须另取别名（可加A、B、C、等字符以区分）,"
                   "全能项目只用总报一次，其子项拆分报名由电脑完成。非全能的项目码中不得使用“%"
                   "”符号，“自动编号”操作为每运动会分配一个ID编码，完成后建议进行一次检查操作。");

// The rule numbers in this text are the answers mnuHAO_Click compares against, so the two must
// change together. As the text promises, rule 1 numbers a unit's men 1, 3, 5 and its women 2, 4, 6
// after the unit code, while rule 2 runs one series for both.
const QString numberingPrompt =
    u"请选择下列编号规则，输入 1 或 2 "_s + u"\n\n"_s +
    u"1 规则1：5位数码——将表内所有运动员，按单位代号+各单位参赛选手序号来进行编码，男生序号按奇数从1开始递增，女生序号按偶数从2起递增。"_s +
    u"\n\n"_s +
    u"2 规则2：4位数码——将表内所有运动员，按单位代号+各单位参赛选手序号来进行编码。不区分男女。"_s;

// The walks of this window keep its menus and grid from starting a second operation meanwhile.
class WalkGuard : public ui::WalkGuard {
public:
    // The list names what is held back, so the menu bar and DataGrid1 must already exist. The
    // guard lasts as long as its scope, which is why handlers declare it as a local variable just
    // before the walk.
    explicit WalkGuard(FrmApply& window) : ui::WalkGuard(&window, {window.menuBar(), window.DataGrid1}) {}
};

} // namespace

// The layout is built once, on the first call, and the same object is returned from then on. The
// constructor captures the controls under it and Form_Resize applies it, so both work from
// identical rules.
const layout::WindowLayout& FrmApply::proportions() {
    static const layout::WindowLayout kept = [] {
        layout::LayoutRule rule;
        rule.skipTexts = layout::menuTexts;
        rule.waitsForMainWindow = true;
        rule.skipsFailures = true;
        return layout::WindowLayout{layout::menuAndDialogTexts, rule, {}};
    }();
    return kept;
}

FrmApply::FrmApply() {
    setCaption(u"报名"_s);
    buildMenus();
    setScaleSize(11445, 8385);

    DataGrid1 = add<ui::DataGrid>(u"DataGrid1"_s, {60, 120, 10995, 6795});
    Text1 = add<ui::TextBox>(u"Text1"_s, {120, 7140, 180, 390});
    // Batch optimistic locking is what keeps edits in the recordset until updateBatch; with an
    // immediate lock type the undo by reopening and the question in savedBeforeReopening would
    // have nothing to act on.
    Adodc1 = add<ui::Adodc>(u"Adodc1"_s, ui::TwipsRect{300, 7140, 1845, 405}, ado::LockType::BatchOptimistic);
    Adodc1->setCaption(u"报名表"_s);
    Adodc1->show();
    Label1 = add<ui::Label>(u"Label1"_s, {270, 7560, 735, 255});
    Label3 = add<ui::Label>(u"Label3"_s, {1110, 7560, 495, 255}, u"人次"_s);
    // Reaches down to the foot of the window: the notice's last line needs the room at the desktop's
    // type sizes.
    Label2 = add<ui::Label>(u"Label2"_s, {2280, 7080, 8835, 1245}, notice);
    Label2->setForeColor(0x0000FF);
    Label2->keepTextWhole();
    CmbZu = add<ui::ComboBox>(u"CmbZu"_s, {7080, 7920, 1095, 315});
    CmbUnit = add<ui::ComboBox>(u"CmbUnit"_s, {8460, 7920, 1095, 315});
    CmbSex = add<ui::ComboBox>(u"CmbSex"_s, {8640, 7920, 1095, 315});
    CmbXiang = add<ui::ComboBox>(u"CmbXiang"_s, {9480, 7920, 1095, 315});

    const QFont gridFont(u"宋体"_s, 9);
    DataGrid1->setFont(gridFont);
    Adodc1->setFont(gridFont);
    QFont pickerFont(u"宋体"_s);
    pickerFont.setPointSizeF(9.75);
    // The order here is that of the grid columns, not of the controls on the form, because
    // DataGrid1_OpenPicker turns a column number straight into an index of m_pickers. Moving a
    // column or a picker means changing both places.
    const std::array<ui::ComboBox*, 4> byColumn{CmbSex, CmbUnit, CmbZu, CmbXiang};
    for (size_t i = 0; i < byColumn.size(); ++i) {
        byColumn[i]->setFont(pickerFont);
        byColumn[i]->hide();
        m_pickers[i] = new ui::GridPicker(DataGrid1, byColumn[i]);
    }

    ui::on(DataGrid1, &ui::DataGrid::dblClick, this, &FrmApply::DataGrid1_OpenPicker);
    ui::on(DataGrid1, &ui::DataGrid::mouseUp, this, &FrmApply::DataGrid1_KeepMouseY);
    ui::on(DataGrid1, &ui::DataGrid::beforeColUpdate, this, &FrmApply::DataGrid1_BeforeColUpdate);
    // Comes last because the proportions are taken from the controls as they stand, so a control
    // added after this line would not be among them.
    layout::captureLayoutOf(*this, proportions());
}

// A submenu is made before its items, since addItem and addMenu hang the new entry on the pointer
// they are handed; mnuName, for instance, has to exist before mnuChkFZ. The order of the calls is
// also the order on screen.
void FrmApply::buildMenus() {
    QMenuBar* bar = menuBar();
    mnuAdd = ui::addItem(bar, u"mnuAdd"_s, u"添加(&A)"_s, this, &FrmApply::mnuAdd_Click);
    mnuDel = ui::addMenu(bar, u"mnuDel"_s, u"删除(&D)"_s);
    mnudelAll = ui::addItem(mnuDel, u"mnudelAll"_s, u"全部"_s, this, &FrmApply::mnudelAll_Click);
    mnudelPart = ui::addItem(mnuDel, u"mnudelPart"_s, u"指定行"_s, this, &FrmApply::mnudelPart_Click);
    mnuOutMenu = ui::addMenu(bar, u"mnuOutMenu"_s, u"导出(&O)"_s);
    mnuOut = ui::addItem(mnuOutMenu, u"mnuOut"_s, u"报名表"_s, this, &FrmApply::mnuOut_Click);
    mnuBMB = ui::addItem(mnuOutMenu, u"mnuBMB"_s, u"编码表"_s, this, &FrmApply::mnuBMB_Click);
    mnuM = ui::addItem(bar, u"mnuM"_s, u"电子报名(&M)"_s, this, &FrmApply::mnuM_Click);
    mnuHAO = ui::addItem(bar, u"mnuHAO"_s, u"自动编号(&H)"_s, this, &FrmApply::mnuHAO_Click);

    mnuCheck = ui::addMenu(bar, u"mnuCheck"_s, u"检查(&C)"_s);
    mnuRS = ui::addItem(mnuCheck, u"mnuRS"_s, u"名额限制"_s, this, &FrmApply::mnuRS_Click);
    ui::addSeparator(mnuCheck, u"mnuSep1"_s);
    mnuName = ui::addMenu(mnuCheck, u"mnuName"_s, u"运动员姓名"_s);
    mnuChkFZ = ui::addItem(mnuName, u"mnuChkFZ"_s, u"有否同名及兼项校验"_s, this, &FrmApply::mnuChkFZ_Click);
    ui::addSeparator(mnuName, u"mnuSep2"_s);
    mnuChkN = ui::addItem(mnuName, u"mnuChkN"_s, u"是否有空名"_s, this, &FrmApply::mnuChkN_Click);
    mnuXMsort = ui::addItem(mnuName, u"mnuXMsort"_s, u"按姓名排序"_s, this, &FrmApply::mnuXMsort_Click);
    mnuOldSort = ui::addItem(mnuName, u"mnuOldSort"_s, u"恢复原序"_s, this, &FrmApply::mnuOldSort_Click);
    ui::addSeparator(mnuCheck, u"mnuSep3"_s);
    mnuChkUnit = ui::addItem(mnuCheck, u"mnuChkUnit"_s, u"单位"_s, this, &FrmApply::mnuChkUnit_Click);
    mnuChkXiang = ui::addItem(mnuCheck, u"mnuChkXiang"_s, u"项目"_s, this, &FrmApply::mnuChkXiang_Click);
    mnuChkZu = ui::addItem(mnuCheck, u"mnuChkZu"_s, u"分组"_s, this, &FrmApply::mnuChkZu_Click);
    mnuChkID = ui::addItem(mnuCheck, u"mnuChkID"_s, u"ID"_s, this, &FrmApply::mnuChkID_Click);
    ui::addSeparator(mnuCheck, u"mnuSep4"_s);
    mnuId = ui::addItem(mnuCheck, u"mnuId"_s, u"修正同名ID"_s, this, &FrmApply::mnuId_Click);
    mnuJTXM = ui::addItem(mnuCheck, u"mnuJTXM"_s, u"集体项目"_s, this, &FrmApply::mnuJTXM_Click);

    mnuLook = ui::addMenu(bar, u"mnuLook"_s, u"寻找(&L)"_s);
    mnuLookName = ui::addItem(mnuLook, u"mnuLookName"_s, u"姓名"_s, this, &FrmApply::mnuLookName_Click);
    mnuLookID = ui::addItem(mnuLook, u"mnuLookID"_s, u"编码"_s, this, &FrmApply::mnuLookID_Click);

    mnuSort = ui::addMenu(bar, u"mnuSort"_s, u"排序(&S)"_s);
    mnuUZX = ui::addItem(mnuSort, u"mnuUZX"_s, u"按单位分组项目"_s, this, &FrmApply::mnuUZX_Click);
    mnuXZU = ui::addItem(mnuSort, u"mnuXZU"_s, u"按项目分组单位"_s, this, &FrmApply::mnuXZU_Click);
    mnuZXU = ui::addItem(mnuSort, u"mnuZXU"_s, u"按分组项目单位"_s, this, &FrmApply::mnuZXU_Click);
    mnuBYID = ui::addItem(mnuSort, u"mnuBYID"_s, u"按ID"_s, this, &FrmApply::mnuBYID_Click);
    mnuXmX = ui::addItem(mnuSort, u"mnuXmX"_s, u"按姓名项目"_s, this, &FrmApply::mnuXmX_Click);
    ui::addSeparator(mnuSort, u"mnuSep5"_s);
    mnuOX = ui::addItem(mnuSort, u"mnuOX"_s, u"恢复原序"_s, this, &FrmApply::mnuOX_Click);

    mnuQN = ui::addMenu(bar, u"mnuQN"_s, u"全能项目"_s);
    mnuAddZiXiang =
        ui::addItem(mnuQN, u"mnuAddZiXiang"_s, u"拆分子项报名"_s, this, &FrmApply::mnuAddZiXiang_Click);
    mnuCutZiXiang =
        ui::addItem(mnuQN, u"mnuCutZiXiang"_s, u"合并一项报名"_s, this, &FrmApply::mnuCutZiXiang_Click);

    mnuReset = ui::addItem(bar, u"mnuReset"_s, u"刷新(&R)"_s, this, &FrmApply::MnuReset_Click);
    mnuExit = ui::addItem(bar, u"mnuExit"_s, u"确认并关闭(&E)"_s, this, &FrmApply::mnuExit_Click);
}

void FrmApply::Form_Load() {
    // The binding comes first: the column hiding below, the count and every later handler rely on
    // the recordset it gives to Adodc1.
    ui::bindTable(*Adodc1, *DataGrid1, meet::MeetData::current().entriesTable());
    centre();
    entries::hideResultColumns(*DataGrid1);

    // The two sexes are fixed, so this list is filled here once and RefillEntryPickers leaves it
    // alone.
    CmbSex->clear();
    CmbSex->addItems({u"男"_s, u"女"_s});
    CmbSex->markFilled();
    // The unit, group and event lists, and UnitCount with UnitList, as every confirmed set-up refills them.
    RefillEntryPickers();
    showCount();
}

// Each list is cleared before it is filled, so repeated calls after several confirmed set-ups do
// not pile up duplicates. Only the choices are replaced; entries already in the grid keep their
// unit, group and event texts, and the list checks are there to find those that no longer match.
void FrmApply::RefillEntryPickers() {
    meet::MeetData& meet = meet::MeetData::current();
    const meet::MeetLists& lists = meet.lists();

    CmbUnit->clear();
    // The units come from publishUnits rather than from the lists, since that call also brings
    // UnitCount and UnitList up to date for the other users of the lists.
    CmbUnit->addItems(meet.publishUnits());
    CmbUnit->markFilled();

    CmbZu->clear();
    // The lists count from 1: with a GroupCount of 3 the entries GroupList[1] to GroupList[3] are
    // added, and with 0 the picker stays empty. The event loop below follows the same rule.
    for (int i = 1; i <= lists.GroupCount(); ++i)
        CmbZu->addItem(lists.GroupList[i]);
    CmbZu->markFilled();

    CmbXiang->clear();
    for (int i = 1; i <= lists.EventCount(); ++i)
        CmbXiang->addItem(lists.EventList[i]);
    CmbXiang->markFilled();
}

void FrmApply::Form_Resize() {
    layout::applyLayoutOf(*this, proportions());
}

// The recordset, its pending changes and the results window bound to it stay; the changes go to the
// database with the next commit or when the program ends.
void FrmApply::closeBoxClicked() {
    // A value chosen in an open picker is not yet in its cell, so it is written there before the
    // window disappears and thus joins the pending changes.
    closeOpenPickers();
    hide();
}

ado::Recordset& FrmApply::athletes() {
    return Adodc1->recordset();
}

void FrmApply::showCount() {
    const ado::Recordset& rs = Adodc1->recordset();
    // A recordset that is not open is shown as 0 instead of being asked for its count, so this can
    // also run after a failed refresh.
    Label1->setCaption(vb::str(rs.isOpen() ? rs.recordCount() : 0));
}

// ---- the grid and its pickers ----

void FrmApply::DataGrid1_OpenPicker() {
    const int column = DataGrid1->col();
    // Double-clicks outside the four picker columns do nothing, and this test also keeps the index
    // below within the array. With sex at column 2, a double-click in column 4 gives index 2,
    // which is CmbZu.
    if (column < db::athletes::pos::sex || column > db::athletes::pos::event) return;
    m_pickers[size_t(column - db::athletes::pos::sex)]->open();
}

void FrmApply::DataGrid1_BeforeColUpdate(int colIndex, bool& cancel) {
    entries::readTypedName(*DataGrid1, colIndex, cancel);
}

void FrmApply::DataGrid1_KeepMouseY(int, int, double, double y) {
    // The clamp precedes the cast because converting a double that does not fit int16_t is
    // undefined in C++. A y of 40000 is kept as 32767, and a fraction is rounded to a whole twip
    // first.
    m_gridMouseY = static_cast<int16_t>(std::clamp(std::nearbyint(y), -32768.0, 32767.0));
}

// Raises by hand the two events a picker gets when the focus leaves it, validate before lostFocus.
// The cancel flag is not read back, so lostFocus follows whatever validate answers; mnuExit_Click
// therefore looks afterwards for pickers that are still visible.
void FrmApply::closeOpenPickers() {
    for (ui::GridPicker* picker : m_pickers) {
        if (!picker->isOpen()) continue;
        bool cancel = false;
        Q_EMIT picker->combo()->validate(cancel);
        Q_EMIT picker->combo()->lostFocus();
    }
}

// ---- committing ----

bool FrmApply::commitEntries(ui::Asking& asking) {
    // The results window is bound to the entries; it is loaded afresh over the committed rows. The three
    // window steps only refresh what is shown: the entries are stored, or the refusal is told, whatever
    // they do.
    if (frmBaoming* results = ui::loadedForm<frmBaoming>()) vb::resumeNext([&] { results->unload(); });
    // The reason is kept as text and told only at the end, after the grid and the results window
    // have been brought back. An empty text stands for a stored batch, which makes it the result
    // of the whole method.
    QString refusal;
    try {
        athletes().updateBatch();
    } catch (const vb::Error& e) {
        refusal = e.description();
    }
    vb::resumeNext([&] {
        DataGrid1->setDataSource(Adodc1);
        DataGrid1->rebind();
        entries::hideResultColumns(*DataGrid1);
    });
    showCount();
    // Asking for the form loads it again, now over the rows as they stand after the commit, and it
    // is not shown from here. It happens after a refusal too, since the window was unloaded in
    // either case.
    vb::resumeNext([] { ui::form<frmBaoming>(); });
    if (refusal.isEmpty()) return true;
    asking.tell(u"报名数据未能存入数据库：\n"_s + refusal +
                u"\n\n所有修改仍保留在报名表中，请改正后再刷新。"_s);
    return false;
}

void FrmApply::MnuReset_Click() {
    ui::DialogsAsking asking;
    commitEntries(asking);
}

void FrmApply::mnuExit_Click() {
    ui::DialogsAsking asking;
    // Moving the focus makes an open picker write its value and close in the ordinary way, before
    // anything is committed.
    Text1->setFocus();
    // The focus only moves within the active window; when another window is active (the main window's
    // exit) the open picker is closed as the focus move would close it.
    closeOpenPickers();
    // A picker that is still visible holds a value that has not reached its cell. Committing now
    // would store the row without it, so the user is told and the window stays open with nothing
    // sent.
    for (ui::ComboBox* picker : {CmbSex, CmbXiang, CmbUnit, CmbZu}) {
        if (picker->isVisible()) {
            asking.tell(u"仍然有可见的选项下拉表值未确定！"_s);
            return;
        }
    }
    // The window is hidden and not unloaded, so the recordset other windows share stays open.
    // After a refusal it remains in view with the changes still pending.
    if (commitEntries(asking)) hide();
}

// ---- adding, deleting, finding, sorting ----

void FrmApply::mnuAdd_Click() {
    ui::DialogsAsking asking;
    const QString reply =
        asking.askText(u"可一次添加多行报名，请输入你需要的行数，默认值为 1 行！"_s, u"添加报名行"_s, u"1"_s);
    const int n = entries::addCountOf(reply);
    // A count of 0 ends the handler without a word, whereas a negative or too large one is
    // reported. The upper limit itself is allowed, since only n above maxAddCount is refused.
    if (n == 0) return;
    if (n < 0 || n > entries::maxAddCount) {
        asking.tell(u"行数不合理或太多，请重输！"_s);
        return;
    }
    entries::addProvisionalRows(athletes(), n);
    entries::hideResultColumns(*DataGrid1);
}

// Asks twice because the whole table is affected, though the deletes are only pending: until a
// commit, reopening the table brings the rows back. The grid's own selection carries the list, so
// the user sees every row marked before it goes.
void FrmApply::mnudelAll_Click() {
    ui::DialogsAsking asking;
    if (!asking.ask(u"确认删除全表所有报名运动员吗?"_s)) return;
    if (!asking.ask(u"确认删除全表所有报名运动员吗?请再确认一次."_s)) return;
    if (athletes().recordCount() == 0) return;
    ui::SelBookmarks& picked = DataGrid1->selBookmarks();
    for (const ado::Bookmark row : entries::allRows(athletes()))
        picked.add(row);
    entries::deleteRows(athletes(), picked.list());
    // The deleted rows are no longer there to be picked.
    picked.clear();
    showCount();
}

void FrmApply::mnudelPart_Click() {
    // The selection is copied before the question is put, so the rows deleted are exactly the ones
    // counted in it: three picked rows give a question about 3 and three deletes.
    const QList<ado::Bookmark> picked = DataGrid1->selBookmarks().list();
    if (picked.isEmpty()) return;
    const QString question = u"确认要删除所选的 "_s + vb::str(picked.size()) + u" 行运动员吗?"_s;
    if (ui::msgBox(question, ui::MsgButtons::YesNo, u"Edit records"_s) != ui::msg::Yes) return;
    entries::deleteRows(athletes(), picked);
    // The bookmarks now point at deleted rows, and a second use of the menu would otherwise hand
    // them to deleteRows again.
    DataGrid1->selBookmarks().clear();
    showCount();
}

namespace {

// Serves both searches, which differ only in prompt and field. Blanks around the typed text are
// cut off, so a name typed with a trailing blank still matches, and an empty or all-blank answer
// searches nothing.
void lookFor(ado::Recordset& rs, const QString& prompt, const QString& field, ui::Asking& asking) {
    const QString s = vb::trim(asking.askText(prompt));
    if (!s.isEmpty()) entries::findAndTell(rs, field, s, asking);
}

} // namespace

void FrmApply::mnuLookName_Click() {
    ui::DialogsAsking asking;
    lookFor(athletes(), u"输入要寻找的运动员姓名:"_s, db::athletes::col::name, asking);
}
void FrmApply::mnuLookID_Click() {
    ui::DialogsAsking asking;
    lookFor(athletes(), u"输入要寻找的运动员编码:"_s, db::athletes::col::id, asking);
}

// Sorting changes the order of the open recordset and commits nothing, so pending changes survive
// it. Going back to the stored order is different: that reopens the table and has to pass
// savedBeforeReopening first.
void FrmApply::sortBy(const QString& key) {
    entries::sortEntries(athletes(), key);
}
void FrmApply::mnuUZX_Click() {
    sortBy(entries::sortKey::byUnitGroupEvent);
}
void FrmApply::mnuXZU_Click() {
    sortBy(entries::sortKey::byEventGroupUnit);
}
void FrmApply::mnuZXU_Click() {
    sortBy(entries::sortKey::byGroupEventUnit);
}
void FrmApply::mnuBYID_Click() {
    sortBy(entries::sortKey::byId);
}
void FrmApply::mnuXmX_Click() {
    sortBy(entries::sortKey::byNameEvent);
}
void FrmApply::mnuXMsort_Click() {
    sortBy(entries::sortKey::byName);
}

// Re-reading the table is the undo of pending deletes: every change not committed goes with it.
bool FrmApply::savedBeforeReopening(ui::Asking& asking) {
    // With nothing pending the table can be reopened at no loss, so no question is put and no
    // commit is made.
    if (!athletes().hasPendingChanges()) return true;
    if (!asking.ask(u"表内有尚未保存的修改，恢复原序要重新打开报名表。先保存这些修改吗？"
                    u"（选“否”则不恢复原序，修改仍保留在表内）"_s))
        return false;
    // The commit's own result decides: if the database refuses the batch, the caller gets false
    // and must not reopen, or the changes just refused would be lost.
    return commitEntries(asking);
}

void FrmApply::reopenInStoredOrder() {
    // The sort key is cleared before the refresh so that the reopened table is not put under the
    // last chosen order again. Callers must have had true from savedBeforeReopening, because the
    // refresh drops whatever is still pending.
    athletes().setSort(QString());
    Adodc1->refresh();
    entries::hideResultColumns(*DataGrid1);
}

void FrmApply::mnuOX_Click() {
    // An empty table ends here, before any question, because moveFirst below needs a row to move
    // to. mnuOldSort_Click has no such move and reopens an empty table as well.
    if (athletes().recordCount() == 0) return;
    ui::DialogsAsking asking;
    if (!savedBeforeReopening(asking)) return;
    athletes().moveFirst();
    reopenInStoredOrder();
}

void FrmApply::mnuOldSort_Click() {
    ui::DialogsAsking asking;
    if (savedBeforeReopening(asking)) reopenInStoredOrder();
}

// ---- combined events ----

void FrmApply::mnuAddZiXiang_Click() {
    ui::DialogsAsking asking;
    if (!asking.ask(
            u"该项操作将表内的全能项报名扩展出各相应子项报名，请慎重操作，正确的方法是当所有的全能总项都报名完毕后，才在最后进行一次性扩展！继续吗？"_s))
        return;
    const meet::MeetLists& lists = meet::MeetData::current().lists();
    // The event lists are checked before the sort and the split, so a faulty set-up is reported
    // while the entries are still untouched.
    if (const QString fault = entries::combinedEventsFault(lists); !fault.isEmpty()) {
        asking.tell(fault);
        return;
    }
    {
        WalkGuard busy(*this);
        // The split walks the rows in name and event order, which brings the entries of one name
        // together. The sort stays in force afterwards until another one is chosen or the stored
        // order is restored.
        athletes().setSort(entries::sortKey::byNameEvent);
        if (athletes().recordCount() == 0) return;
        entries::splitCombinedEntries(athletes(), lists);
    }
    // The block above has ended, so the menus and grid are released before this message waits for
    // the user. The number told is that of the combined events in the lists, not of the rows
    // added.
    asking.tell(u"共完成 "_s + vb::str(lists.CombinedEventCount()) + u" 个全能项目的子项报名！"_s);
    DataGrid1->rebind();
    entries::hideResultColumns(*DataGrid1);
}

void FrmApply::mnuCutZiXiang_Click() {
    ui::DialogsAsking asking;
    if (!asking.ask(
            u"该项操作将删去表内的全能子项报名，请慎重操作，一旦有比赛成绩写入表内则不能进行此项删除！继续吗？"_s))
        return;
    if (athletes().recordCount() == 0) return;
    // Checked before the rows are counted and the second question is put: one sub-entry with
    // points blocks the whole deletion, since deleting it would take the result along.
    if (entries::subEntryHasPoints(athletes())) {
        asking.tell(u"全能子项已有成绩，不能删除！"_s);
        return;
    }
    const int n = entries::subEntryCount(athletes());
    if (!asking.ask(u"共有 "_s + vb::str(n) + u" 行全能子项，都删除吗？"_s)) return;
    asking.tell(u"删除操作如果有异常出错，则关闭程序后重新运行即可！"_s);
    {
        WalkGuard busy(*this);
        entries::deleteSubEntries(athletes());
    }
    DataGrid1->rebind();
    entries::hideResultColumns(*DataGrid1);
}

// ---- numbering ----

void FrmApply::mnuHAO_Click() {
    ui::DialogsAsking asking;
    const QString answer = ui::Dialogs::current().inputBox(numberingPrompt, u"选定编号规则"_s, u"1"_s, 0);
    // The comparison is exact, so "1" with a blank after it is refused, and so is the empty text
    // that a cancelled box returns.
    if (answer != u"1"_s && answer != u"2"_s) {
        asking.tell(u"选择错误，只能输入1 或者 2！"_s);
        return;
    }
    if (athletes().recordCount() == 0) return;
    const meet::MeetLists& lists = meet::MeetData::current().lists();
    asking.tell(u"系统当前设定的 单位数是: "_s + vb::str(lists.UnitCount()) + u"     运动员分组数是 : "_s +
                vb::str(lists.GroupCount()) + u"     比赛项目数是:  "_s + vb::str(lists.EventCount()));
    // The athletes' numbers are built on the unit codes, so without at least one unit there is
    // nothing to number by.
    if (lists.UnitCount() < 1) {
        asking.tell(u"请确定单位数不少于一！"_s);
        return;
    }
    const auto codes = entries::unitCodes(meet::MeetData::current().units());
    WalkGuard busy(*this);
    // Only "1" or "2" can reach this point, so everything that is not "1" means the second rule.
    // The new numbers go into the pending batch like any other edit and reach the database with
    // the next commit.
    entries::numberAthletes(athletes(),
                            answer == u"1"_s ? entries::NumberingRule::OddEvenThreeDigits
                                             : entries::NumberingRule::SharedTwoDigits,
                            codes, asking);
}

void FrmApply::mnuId_Click() {
    ui::DialogsAsking asking;
    // The empty table is tested before the question, so the user is not asked to confirm a repair
    // that has no rows to work on.
    if (athletes().recordCount() == 0) return;
    if (!asking.ask(entries::repairSameNameQuestion)) return;
    WalkGuard busy(*this);
    entries::repairSameNameIds(athletes(), asking);
}

// ---- checks ----

void FrmApply::mnuChkFZ_Click() {
    ui::DialogsAsking asking;
    WalkGuard busy(*this);
    entries::checkSameNames(athletes(), asking);
}

void FrmApply::mnuChkN_Click() {
    ui::DialogsAsking asking;
    WalkGuard busy(*this);
    entries::checkEmptyNames(athletes(), asking);
}

// The unit, event and group checks share one procedure and differ only in the column named. Each
// reads the lists at the moment of the click, so a set-up confirmed while this window was open
// already counts.
void FrmApply::mnuChkUnit_Click() {
    ui::DialogsAsking asking;
    WalkGuard busy(*this);
    entries::checkAgainstList(athletes(), entries::ListColumn::Unit, meet::MeetData::current().lists(),
                              asking);
}

void FrmApply::mnuChkXiang_Click() {
    ui::DialogsAsking asking;
    WalkGuard busy(*this);
    entries::checkAgainstList(athletes(), entries::ListColumn::Event, meet::MeetData::current().lists(),
                              asking);
}

void FrmApply::mnuChkZu_Click() {
    ui::DialogsAsking asking;
    WalkGuard busy(*this);
    entries::checkAgainstList(athletes(), entries::ListColumn::Group, meet::MeetData::current().lists(),
                              asking);
}

void FrmApply::mnuChkID_Click() {
    ui::DialogsAsking asking;
    WalkGuard busy(*this);
    entries::checkIdNames(athletes(), asking);
}

void FrmApply::mnuJTXM_Click() {
    ui::DialogsAsking asking;
    const meet::MeetLists& lists = meet::MeetData::current().lists();
    // The prompt is built from the current lists and the reply is handed on as typed, so
    // checkTeamEvent has to be given the same lists for the answer to mean what the user saw.
    const QString answer = asking.askText(entries::teamEventPrompt(lists), u"集体项目检查："_s, u"1"_s);
    WalkGuard busy(*this);
    entries::checkTeamEvent(athletes(), lists, answer, asking);
}

// ---- other windows and the workbooks ----

void FrmApply::mnuRS_Click() {
    ui::form<FrmBmCheck>().show();
}

void FrmApply::mnuM_Click() {
    ui::form<FrmDaoRu>().show();
}

void FrmApply::mnuOut_Click() {
    ui::DialogsAsking asking;
    WalkGuard busy(*this);
    // The guard is still held while showSaved runs, because it lives to the end of the handler;
    // mnuBMB_Click works the same way.
    ui::showSaved(entries::exportEntryList(athletes(), asking));
}

void FrmApply::mnuBMB_Click() {
    ui::DialogsAsking asking;
    WalkGuard busy(*this);
    ui::showSaved(entries::exportCodeList(athletes(), asking));
}
