/*
 * Lays out the certificate window, fills its pickers from the current meet and passes the typed
 * wording to one of the two certificate runs. The constructor creates the controls and connects
 * the buttons, and Form_Load fills the lists. A click on a print button reads the fields at that
 * moment, holds a guard over the buttons while the run works, and gives the run's save outcome to
 * ui::showSaved.
 */
#include "certificates/FrmJiangZhang.h"

#include "certificates/CertificateRuns.h"
#include "certificates/FrmtoAward.h"
#include "db/TableEvents.h"
#include "db/TableGroups.h"
#include "db/TableUnits.h"
#include "meet/MeetData.h"
#include "meet/MeetLists.h"
#include "platform/ado/ColumnTexts.h"
#include "platform/ui/Adodc.h"
#include "platform/ui/Asking.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Handler.h"
#include "platform/ui/Label.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/WalkGuard.h"
#include "platform/ui/WorkbookDialogs.h"

#include <QGroupBox>
#include <QPushButton>

using namespace Qt::StringLiterals;

// Rectangles are left, top, width and height in twips; those of controls added with addTo count
// from their container. Picture1 starts at 240 and is 9120 wide, which leaves the same 240 free at
// the right of the 9600 wide form.
FrmJiangZhang::FrmJiangZhang() {
    setCaption(u"奖状"_s);
    setScaleSize(9600, 6780);

    // The sample certificate: labels only, nothing in it changes.
    Picture1 = add<ui::PictureBox>(u"Picture1"_s, {240, 120, 9120, 2280});
    const struct {
        const char16_t* name;
        ui::TwipsRect where;
        const char16_t* caption;
    } sample[] = {
        {u"Label1", {3720, 120, 1680, 420}, u"[标题]"},
        {u"Label2", {360, 660, 1800, 300}, u"[姓名]："},
        {u"Label3", {720, 1080, 2880, 300}, u"你在 [运动会名称] 上获得 "},
        {u"Label4", {3600, 1080, 1200, 300}, u"[项目名称]"},
        {u"Label5", {4800, 1080, 1320, 300}, u"[分组名称] "},
        {u"Label6", {6120, 1080, 1200, 300}, u"第 [N] 名"},
        {u"Label7", {720, 1500, 1800, 300}, u"[结尾语]"},
        {u"Label8", {6600, 1560, 1800, 300}, u"[署名]"},
        {u"Label9", {6600, 1860, 1800, 300}, u"[时间]"},
    };
    for (const auto& s : sample)
        addTo<ui::Label>(Picture1, QString::fromUtf16(s.name), s.where, QString::fromUtf16(s.caption));
    // The sample labels are not kept in members, so the title is looked up by name; this has to
    // follow the loop that creates it, and the name must match the table's.
    ui::setFontSize(control(u"Label1"_s), 14);

    Label14 = add<ui::Label>(u"Label14"_s, {240, 2480, 9120, 300},
                             u"奖状样式如上，奖状词内括号内容可以改变，输入如下："_s);
    // Adds a text box with its caption 1200 to the left and 40 lower, and returns only the box.
    // Text1 at 1440 puts its caption at 240, in line with the frames below; a box placed further
    // left than 1200 would push its caption off the form.
    const auto textRow = [this](const QString& label, const QString& name, const ui::TwipsRect& where,
                                const QString& initial) {
        add<ui::Label>(name + u"Label"_s, {where.left - 1200, where.top + 40, 1200, 300}, label);
        return add<ui::TextBox>(name, where, initial);
    };
    Text1 = textRow(u"标题："_s, u"Text1"_s, {1440, 2840, 3000, 360}, u"奖 状"_s);
    Text2 = textRow(u"结尾语："_s, u"Text2"_s, {6360, 2840, 3000, 360}, u"特发此状。"_s);
    Text3 = textRow(u"运动会名称："_s, u"Text3"_s, {1440, 3320, 3000, 360}, {});
    Text4 = textRow(u"署名："_s, u"Text4"_s, {6360, 3320, 3000, 360}, {});
    Text5 = textRow(u"时间："_s, u"Text5"_s, {1440, 3800, 3000, 360}, {});

    Frame1 = add<QGroupBox>(u"Frame1"_s, {240, 4320, 5400, 1740});
    // Each option shares its top (180, 720, 1260) with the picker that belongs to it;
    // Command1_Click pairs them the same way, so a reordering must be made in both places.
    Option1 = addTo<ui::OptionButton>(Frame1, u"Option1"_s, {120, 180, 2160, 360}, u"按项目分批打印"_s);
    Option2 = addTo<ui::OptionButton>(Frame1, u"Option2"_s, {120, 720, 2160, 360}, u"按分组分批打印"_s);
    Option3 = addTo<ui::OptionButton>(Frame1, u"Option3"_s, {120, 1260, 2160, 360}, u"按单位分批打印"_s);
    CmbXiang = addTo<ui::ComboBox>(Frame1, u"CmbXiang"_s, {2400, 180, 2880, 360});
    CmbZu = addTo<ui::ComboBox>(Frame1, u"CmbZu"_s, {2400, 720, 2880, 360});
    CmbUnit = addTo<ui::ComboBox>(Frame1, u"CmbUnit"_s, {2400, 1260, 2880, 360});

    Frame2 = add<QGroupBox>(u"Frame2"_s, {5760, 4320, 3600, 1740});
    addTo<ui::Label>(Frame2, u"Label15"_s, {120, 220, 1080, 300}, u"打印字体："_s);
    CmbFont = addTo<ui::ComboBox>(Frame2, u"CmbFont"_s, {1200, 180, 2280, 360});
    Option4 = addTo<ui::OptionButton>(Frame2, u"Option4"_s, {120, 900, 1680, 360}, u"打印前三名"_s);
    Option5 = addTo<ui::OptionButton>(Frame2, u"Option5"_s, {1800, 900, 1680, 360}, u"打印前六名"_s);

    Command1 = add<QPushButton>(u"Command1"_s, {240, 6180, 1800, 450}, u"打印前三名"_s);
    Cmd1 = add<QPushButton>(u"Cmd1"_s, {2160, 6180, 2040, 450}, u"打印各名次奖状"_s);
    CmdTemplate = add<QPushButton>(u"CmdTemplate"_s, {4320, 6180, 2280, 450}, u"奖状模版设计..."_s);
    Command2 = add<QPushButton>(u"Command2"_s, {7560, 6180, 1800, 450}, u"关闭"_s);

    ui::on(Command1, &QPushButton::clicked, this, &FrmJiangZhang::Command1_Click);
    ui::on(Cmd1, &QPushButton::clicked, this, &FrmJiangZhang::Cmd1_Click);
    ui::on(CmdTemplate, &QPushButton::clicked, this, &FrmJiangZhang::CmdTemplate_Click);
    ui::on(Command2, &QPushButton::clicked, this, &FrmJiangZhang::Command2_Click);
}

void FrmJiangZhang::Form_Load() {
    centre();
    // The pickers take the codes and names as stored; empty ones add nothing.
    CmbUnit->clear();
    meet::MeetData& meet = meet::MeetData::current();
    CmbUnit->addItems(meet.unitNames());
    CmbZu->clear();
    CmbZu->addItems(meet.groupCodes());
    CmbXiang->clear();
    CmbXiang->addItems(meet.eventCodes());
    // These are only names offered for the workbook's fonts. If the workbook refuses the one
    // chosen, the text keeps the standard font and its size is still applied.
    CmbFont->addItems({u"黑体"_s, u"宋体"_s, u"楷体_GB2312"_s, u"隶书"_s});
}

namespace {

// The values are matched by position to the fields of CertificateTexts: font, title, closing, meet
// name, signature, date. All are QString, so a swapped pair would compile and print in the wrong
// place. Trimming is left to the run.
certificates::CertificateTexts typedTexts(const FrmJiangZhang& w) {
    return {w.CmbFont->text(), w.Text1->text(), w.Text2->text(),
            w.Text3->text(),   w.Text4->text(), w.Text5->text()};
}

} // namespace

void FrmJiangZhang::Command1_Click() {
    using certificates::Batch;
    // Stays None when no option is chosen; medallistRun then tells the user and returns before it
    // opens a workbook.
    Batch batch = Batch::None;
    QString picker;
    if (Option1->value()) {
        batch = Batch::Event;
        picker = CmbXiang->text();
    } else if (Option2->value()) {
        batch = Batch::Group;
        picker = CmbZu->text();
    } else if (Option3->value()) {
        batch = Batch::Unit;
        picker = CmbUnit->text();
    }
    // Held until the handler returns, so it covers the run as well as the showing of its result.
    ui::WalkGuard guard(this, {Command1, Cmd1, CmdTemplate, Command2});
    ui::DialogsAsking user;
    // A run that stops early returns a default outcome, so showSaved is also called when nothing
    // was saved.
    ui::showSaved(
        certificates::medallistRun(user, meet::MeetData::current(), typedTexts(*this), batch, picker).saved);
}

void FrmJiangZhang::Cmd1_Click() {
    meet::MeetData& meet = meet::MeetData::current();
    const meet::MeetLists& lists = meet.lists();
    // Leaves out slot 0, since placeRun adds a sheet for every slot it is given: a list of three
    // slots gives two sheets. The result is a list of its own, so the run does not depend on the
    // meet's list staying unchanged while the user is asked for the place. A list with no more
    // than slot 0 gives an empty one, and the run then writes no certificate.
    const QStringList events = lists.EventList.mid(1);
    ui::WalkGuard guard(this, {Command1, Cmd1, CmdTemplate, Command2});
    ui::DialogsAsking user;
    ui::showSaved(certificates::placeRun(user, meet, typedTexts(*this), events).saved);
}

void FrmJiangZhang::Command2_Click() {
    unload();
}

void FrmJiangZhang::CmdTemplate_Click() {
    // Nothing typed in this window is handed over to the form shown here.
    ui::form<FrmtoAward>().show();
}
