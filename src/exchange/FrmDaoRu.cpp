#include "exchange/FrmDaoRu.h"

#include "db/TablePupils.h"
#include "entries/FrmApply.h"
#include "exchange/TextEntryForm.h"
#include "exchange/UnitEntrySheet.h"
#include "meet/MeetData.h"
#include "meet/MeetLists.h"
#include "platform/shell/Desktop.h"
#include "platform/shell/Files.h"
#include "platform/textcodec/TextCodec.h"
#include "platform/ui/Asking.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Handler.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/Label.h"
#include "platform/ui/MultiLineTextBox.h"
#include "platform/ui/WalkGuard.h"
#include "platform/ui/WorkbookDialogs.h"
#include "platform/vb/Error.h"

#include <QFile>
#include <QGroupBox>
#include <QPushButton>

#include <optional>

using namespace Qt::StringLiterals;

FrmDaoRu::FrmDaoRu() {
    setCaption(u"电子报名"_s);
    // Tall enough for the frame of the text entry form to show whole below the example grid, which the
    // resize makes 0.6 of the window's height.
    setScaleSize(13785, 8775);
    Label2 = add<ui::Label>(
        u"Label2"_s, {120, 120, 13095, 1005},
        u"       电子报名利用 Intenet "
        u"互联网技术，可以实现快速报名。方法是：先让各参赛单位按下面所示的例表编写EXCEL文件的报名表，"
        u"并且做为电子邮件的附件（或qq 等其他方式）发送到运动会组织者。再点击“导入”按钮，选取该报名文件，"
        u"Velarix系统会自动将该单位报名内容添入主席台工作站的运动员报名表中。"_s);
    Label2->setWordWrap(true);
    Grid1 = add<ui::FlexGrid>(u"Grid1"_s, {0, 840, 13335, 4815});
    CmdSave = add<QPushButton>(u"CmdSave"_s, {3870, 5880, 2925, 480}, u"EXCEL空白报名表文件"_s);
    CmdDaoRu = add<QPushButton>(u"CmdDaoRu"_s, {6840, 5880, 1305, 480}, u"导 入"_s);
    Command2 = add<QPushButton>(u"Command2"_s, {11160, 5880, 2115, 480}, u"关 闭"_s);
    Frame1 = add<QGroupBox>(u"Frame1"_s, {120, 6840, 13335, 1815},
                            u"另一种电子报名方式：当你的EXCEL兼容性出问题时使用下面的文本导入"_s);
    Command1 = addTo<QPushButton>(Frame1, u"Command1"_s, {600, 240, 6165, 480},
                                  u"将空白报名表保存为文本文件分发给各参赛单位供其填报..."_s);
    COMMAND3 = addTo<QPushButton>(Frame1, u"COMMAND3"_s, {6840, 240, 1305, 480}, u"导入前预览"_s);
    Command4 = addTo<QPushButton>(Frame1, u"Command4"_s, {8280, 240, 1575, 480}, u"导入"_s);
    // The preview stays inside its frame, where it can be read and scrolled.
    Text1 = addTo<ui::MultiLineTextBox>(Frame1, u"Text1"_s, {120, 840, 13095, 855}, 3);

    ui::on(CmdSave, &QPushButton::clicked, this, &FrmDaoRu::CmdSave_Click);
    ui::on(CmdDaoRu, &QPushButton::clicked, this, &FrmDaoRu::CmdDaoRu_Click);
    ui::on(Command2, &QPushButton::clicked, this, &FrmDaoRu::Command2_Click);
    ui::on(Command1, &QPushButton::clicked, this, &FrmDaoRu::Command1_Click);
    ui::on(COMMAND3, &QPushButton::clicked, this, &FrmDaoRu::COMMAND3_Click);
    ui::on(Command4, &QPushButton::clicked, this, &FrmDaoRu::Command4_Click);
}

void FrmDaoRu::Form_Load() {
    centre();
    m_pupils = exchange::PupilSnapshot::read(*meet::MeetData::current().stored(db::pupils::table));
    fillExample();
}

void FrmDaoRu::fillExample() {
    Grid1->setCols(7);
    Grid1->setRows(21);
    Grid1->setColWidth(0, 950);
    const QStringList& headings = exchange::formHeadings();
    for (int c = 0; c < headings.size(); ++c)
        Grid1->setTextMatrix(0, c, headings[c]);
    const QString school = u"示范中学"_s;
    const QStringList names{u"王志强"_s, u"李建国"_s, u"张海涛"_s, u"刘晓东"_s, u"陈明辉"_s,
                            u"杨子豪"_s, u"赵宇航"_s, u"黄俊杰"_s, u"周文斌"_s, u"吴浩然"_s,
                            u"孙丽娜"_s, u"朱晓燕"_s, u"胡佳怡"_s, u"郭雨欣"_s, u"何思琪"_s,
                            u"高雅婷"_s, u"林静怡"_s, u"罗梦瑶"_s, u"郑欣然"_s, u"梁诗涵"_s};
    const QStringList boysEvents{u"100M"_s,    u"100M"_s,     u"200M"_s,     u"200M"_s,     u"4*100米"_s,
                                 u"4*100米"_s, u"110M低栏"_s, u"110M低栏"_s, u"110M高栏"_s, u"110M高栏"_s};
    const QStringList girlsEvents{u"100M"_s, u"100M"_s,     u"200M"_s,     u"200M"_s,     u"800M"_s,
                                  u"800M"_s, u"110M低栏"_s, u"110M低栏"_s, u"110M高栏"_s, u"110M高栏"_s};
    for (int r = 1; r <= 20; ++r) {
        const bool boy = r <= 10;
        QString name = names[r - 1];
        // A relay is entered once per team, under the school's name.
        if (r == 5) name = school + u"A"_s;
        if (r == 6) name = school + u"B"_s;
        Grid1->setTextMatrix(r, 0, u' ' + QString::number(r));
        Grid1->setTextMatrix(r, 1, name);
        Grid1->setTextMatrix(r, 2, boy ? u"男"_s : u"女"_s);
        Grid1->setTextMatrix(r, 3, school);
        const int inHalf = (r - 1) % 10;
        Grid1->setTextMatrix(r, 4, (boy ? u"中学男"_s : u"中学女"_s) + (inHalf < 5 ? u"甲"_s : u"乙"_s));
        Grid1->setTextMatrix(r, 5, boy ? boysEvents[inHalf] : girlsEvents[inHalf]);
    }
}

void FrmDaoRu::Form_Resize() {
    // Only the places of the grid and the buttons; a window made too small for them keeps them where they
    // were.
    vb::resumeNext([&] {
        ui::setHeight(Grid1, 0.6 * ui::height(this));
        ui::setWidth(Grid1, 0.9 * ui::width(this));
    });
    vb::resumeNext([&] {
        const double top = ui::top(Grid1) + ui::height(Grid1) + 200;
        for (QPushButton* b : {CmdSave, CmdDaoRu, Command2})
            ui::setTop(b, top);
    });
}

void FrmDaoRu::CmdSave_Click() {
    ui::DialogsAsking asking;
    ui::showSaved(exchange::writeBlankForms(asking, meet::MeetData::current().lists(), m_pupils));
}

void FrmDaoRu::CmdDaoRu_Click() {
    const meet::MeetLists& lists = meet::MeetData::current().lists();
    ui::DialogsAsking asking;
    if (const QString refusal = exchange::emptyListMessage(lists); !refusal.isEmpty()) {
        asking.tell(refusal);
        return;
    }
    const std::optional<excel::ReadBook> book = ui::readAskedWorkbook(
        asking, u"打开你选定的文件出错，可能不是Excel格式，或者你的系统没有按装正确的Excel程序。"_s);
    // Cancelled, or told why it cannot be read: nothing to read.
    if (!book) return;
    exchange::SheetCheck check;
    {
        ui::WalkGuard guard(this, {CmdSave, CmdDaoRu, Command1, COMMAND3, Command4});
        check = exchange::checkEntrySheet(book->activeSheet(), lists, asking);
    }
    if (!check.passed) return;
    // A form that passed is done with: the window goes, and with it its snapshot of 名单.
    unload();
    if (!exchange::confirmEntryImport(asking)) return;
    FrmApply& entriesWindow = ui::form<FrmApply>();
    ui::Hourglass wait(&entriesWindow);
    const exchange::AddedEntries added =
        exchange::addEntries(meet::MeetData::current().entries(), check.entries, true);
    // An import is stored when it ends, so that nothing taken in is lost to a crash before 确认并关闭; a
    // refusal is told by the entries window and keeps the rows pending there.
    if (!entriesWindow.commitEntries(asking)) return;
    // A form opened again adds only what is new, and says so; so is an entry the form holds twice.
    if (const QString note = exchange::addedEntriesNote(added); !note.isEmpty())
        asking.tell(u"已将 "_s + QString::number(added.added) + u" 条报名项加入报名表。"_s + note);
}

void FrmDaoRu::Command2_Click() {
    hide();
    ui::form<FrmApply>().show();
}

void FrmDaoRu::Command1_Click() {
    ui::DialogsAsking asking;
    const meet::MeetLists& lists = meet::MeetData::current().lists();
    const std::optional<QString> unit = exchange::askTextFormUnit(asking, lists);
    if (!unit) return;
    const QString path = exchange::textFormPath(*unit);
    try {
        shell::writeWholeFile(path, exchange::textFormBytes(*unit, m_pupils.of(*unit), lists),
                              shell::Durability::Whole);
    } catch (const vb::Error& e) {
        asking.tell(e.description());
        return;
    }
    shell::Desktop::current().openTextFile(path);
}

void FrmDaoRu::COMMAND3_Click() {
    ui::DialogsAsking asking;
    const QString path = ui::Dialogs::current().openFile(
        u"可以将获得的文本格式的报名文件内容输入报名表内,请指定文本文件路径和文件名:"_s,
        exchange::receivedTextFilter);
    if (path.isEmpty()) return;
    const std::optional<QStringList> lines = exchange::readReceivedTextFile(path, asking);
    if (!lines) {
        // The previous form, already imported, would otherwise be what 导入 takes.
        Text1->setText(QString());
        return;
    }
    // The box shows the preview's lines, which the import reads back.
    Text1->setText(exchange::previewLines(*lines).join(u'\n'));
    asking.tell(u"已打开预览，预览后请点击【导入】将此报名内容输入到报名表！"_s);
}

void FrmDaoRu::Command4_Click() {
    ui::DialogsAsking asking;
    const QString text = Text1->text();
    if (text.isEmpty()) {
        asking.tell(u"先预览后导入。"_s);
        return;
    }
    ui::WalkGuard guard(this, {CmdSave, CmdDaoRu, Command1, COMMAND3, Command4});
    const auto read =
        exchange::readTextForm(textcodec::splitLines(text), meet::MeetData::current().lists(), asking);
    if (!read) return;
    FrmApply& entriesWindow = ui::form<FrmApply>();
    const exchange::AddedEntries added =
        exchange::addEntries(meet::MeetData::current().entries(), *read, false);
    // Complete means stored; a refusal is told by the entries window and keeps the rows pending there.
    if (!entriesWindow.commitEntries(asking)) return;
    asking.tell(exchange::textImportCountMessage(added.added) + exchange::addedEntriesNote(added));
}
