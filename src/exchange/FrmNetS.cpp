/*
 * Runs a five-page window that compiles a meet's entry options into a local file, sends that file
 * to the server by FTP, reads it back over HTTP and gathers the units' submitted entries. The
 * handlers pass their data through the window's text boxes: TxtXiaoMing supplies the school name
 * from which the file, the server folder and the web path are built, TxtLocal and TxtNet show the
 * options, and Text1 holds the collected submissions. The upload sends the file on disk, so
 * compiling or saving has to come first. Likewise Text1 must be filled from the server or from
 * received files before its text can be exported to a workbook or added to the entries.
 */
#include "exchange/FrmNetS.h"

#include "db/TablePupils.h"
#include "db/TableUnits.h"
#include "entries/FrmApply.h"
#include "exchange/MeetOptions.h"
#include "exchange/UnitSubmissions.h"
#include "meet/MeetData.h"
#include "meet/MeetLists.h"
#include "platform/excel/SheetExport.h"
#include "platform/net/Net.h"
#include "platform/settings/Settings.h"
#include "platform/shell/Desktop.h"
#include "platform/shell/Files.h"
#include "platform/textcodec/TextCodec.h"
#include "platform/ui/Asking.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Handler.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/Label.h"
#include "platform/ui/MultiLineTextBox.h"
#include "platform/ui/ProportionalLayout.h"
#include "platform/ui/QtDialogs.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/WalkGuard.h"
#include "platform/ui/WorkbookDialogs.h"
#include "platform/vb/Error.h"
#include "platform/vb/Runtime.h"

#include <QFile>
#include <QGroupBox>
#include <QPushButton>

#include <memory>

using namespace Qt::StringLiterals;

// The table is a function-local static, built on the first call, so the reference handed out stays
// valid for as long as the program runs.
const layout::WindowLayout& FrmNetS::proportions() {
    // The internet transfer control has no place of its own either.
    static const layout::WindowLayout recorded{
        QStringList{u"Inet"_s, u"mnu"_s, u"MSComm"_s, u"MNU"_s, u"CDg"_s}, std::nullopt, {}};
    return recorded;
}

// Builds the controls page by page, then connects the handlers, and captures the layout as the
// last step, once the controls exist at their design places. A control added to this window
// belongs before that call.
FrmNetS::FrmNetS() {
    setCaption(u"网络报名"_s);
    setScaleSize(9600, 6600);
    Label1 = add<ui::Label>(u"Label1"_s, {120, 150, 1100, 300}, u"授权校名："_s);
    TxtXiaoMing = add<ui::TextBox>(u"TxtXiaoMing"_s, {1230, 90, 3600, 360});
    TabStrip1 = add<ui::TabStrip>(
        u"TabStrip1"_s, {120, 570, 9360, 5250},
        QStringList{u"报名限制"_s, u"本地数据"_s, u"网络数据"_s, u"开启报名"_s, u"收集数据"_s});
    // The five frames share one rectangle and lie on top of each other, in the order of the tab
    // captions above: frame 0 belongs to the first tab, frame 4 to the last. A new tab needs its
    // frame at the same position.
    for (int i = 0; i < 5; ++i)
        FrmNetBM[std::size_t(i)] = add<QGroupBox>(u"FrmNetBM%1"_s.arg(i), {240, 1020, 9120, 4680}, QString());

    // Page 0: the entry limits.
    QGroupBox* page = FrmNetBM[0];
    // Each row pairs a caption with the address of the member pointer to be filled, so the loop
    // can both create the box and store it in Text3, Text4 or Text5.
    const std::pair<const char16_t*, ui::TextBox**> limits[] = {{u"各单位每个项目报名人数上限：", &Text3},
                                                                {u"各单位每个项目报名人数下限：", &Text4},
                                                                {u"每个运动员报名项目数上限：", &Text5}};
    // The rows start at 600, 1320 and 2040. The counter starts at 3 so that the object names match
    // the members: Label3 with Text3, up to Label5 with Text5.
    int y = 600;
    int n = 3;
    for (const auto& [caption, box] : limits) {
        addTo<ui::Label>(page, u"Label%1"_s.arg(n), {600, y + 45, 3600, 300}, QString::fromUtf16(caption));
        *box = addTo<ui::TextBox>(page, u"Text%1"_s.arg(n), {4260, y, 900, 360});
        y += 720;
        ++n;
    }

    // Page 1: the options as compiled here.
    page = FrmNetBM[1];
    addTo<ui::Label>(page, u"Label6"_s, {120, 120, 1500, 300}, u"本地数据："_s);
    TxtLocal = addTo<ui::MultiLineTextBox>(page, u"TxtLocal"_s, {120, 450, 6900, 4080}, 2);
    TxtLocal->setToolTip(u"本栏内容由电脑自动编汇，请不要使用键盘修改。"_s);
    CmdEdit = addTo<QPushButton>(page, u"CmdEdit"_s, {7200, 450, 1800, 480}, u"编  汇"_s);
    CmdUP = addTo<QPushButton>(page, u"CmdUP"_s, {7200, 1110, 1800, 480}, u"上 传"_s);
    CmdW = addTo<QPushButton>(page, u"CmdW"_s, {7200, 1770, 1800, 480}, u"保存为本地文件"_s);

    // Page 2: the options as the server holds them.
    page = FrmNetBM[2];
    addTo<ui::Label>(page, u"Label7"_s, {120, 120, 1500, 300}, u"网络数据："_s);
    TxtNet = addTo<ui::MultiLineTextBox>(page, u"TxtNet"_s, {120, 450, 6900, 3480}, 2);
    CmdView = addTo<QPushButton>(page, u"CmdView"_s, {7200, 450, 1800, 480}, u"刷新显示"_s);
    ui::Label* note =
        addTo<ui::Label>(page, u"Label8"_s, {120, 4020, 8880, 540},
                         u"注：请注意本框的网络数据是否和前页的本地数据相符，否则须重新上传！"_s);
    note->setWordWrap(true);

    // Page 3: opening the entries to the units.
    page = FrmNetBM[3];
    const QString opening =
        u"开启报名：\n当在本主席台软件里完成了三个基本表： 项目 分组 单位 的输入并成功上传了报名选项数据，"
        u"打印出各单位报名密码（随密码也可附报名细则等）一并交给报名负责人，即可以开始报名工作。\n\n"
        u"报名操作：\n各单位的报名负责人取得并安装报名端程序，运行它即可开始本单位的网络报名。\n"
        u"如果使用自有的服务器，则需将该服务器地址、FTP用户名、FTP密码 三项内容一并告诉各单位报名主管，"
        u"各单位才能据此进行报名操作。\n\n"
        u"重要提示：如果在单位表确定了参赛单位就可以“开启报名”，如果“开启报名”操作后又添加了新的单位，"
        u"则可以且必须再次点击“开启报名”（不会影响各单位已从网络提交的报名内容）。如果对单位表进行了删除或更"
        u"名"
        u"操作，则须进行“重新开启报名”，“重新开启报名”操作将删除所有已提交的报名内容，请在之前谨慎查看报名结"
        u"果"
        u"或者做好备份后再做决定。"_s;
    ui::Label* text = addTo<ui::Label>(page, u"Label9"_s, {120, 120, 8880, 3840}, opening);
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    CmdServer = addTo<QPushButton>(page, u"CmdServer"_s, {120, 4050, 3000, 480}, u"服务器地址与FTP账号..."_s);

    // Page 4: the units' submissions.
    page = FrmNetBM[4];
    addTo<ui::Label>(page, u"Label10"_s, {120, 120, 1500, 300}, u"收集数据："_s);
    Text1 = addTo<ui::MultiLineTextBox>(page, u"Text1"_s, {120, 450, 6300, 4080}, 2);
    CmdaDD = addTo<QPushButton>(page, u"CmdaDD"_s, {6600, 450, 2400, 480}, u"本地报名文件添加显示"_s);
    Command4 = addTo<QPushButton>(page, u"Command4"_s, {6600, 1110, 2400, 480}, u"汇总显示已提交数据"_s);
    COMMAND3 = addTo<QPushButton>(page, u"COMMAND3"_s, {6600, 1770, 2400, 480}, u"保存到EXCEL表。。。"_s);
    CmdAddBM = addTo<QPushButton>(page, u"CmdAddBM"_s, {6600, 2430, 2400, 480}, u"加入报名表"_s);

    Command1 = add<QPushButton>(u"Command1"_s, {7920, 5970, 1560, 480}, u"关 闭"_s);

    ui::on(TabStrip1, &ui::TabStrip::click, this, &FrmNetS::TabStrip1_Click);
    ui::on(CmdEdit, &QPushButton::clicked, this, &FrmNetS::CmdEdit_Click);
    ui::on(CmdUP, &QPushButton::clicked, this, &FrmNetS::CmdUP_Click);
    ui::on(CmdW, &QPushButton::clicked, this, &FrmNetS::CmdW_Click);
    ui::on(CmdView, &QPushButton::clicked, this, &FrmNetS::CmdView_Click);
    ui::on(CmdServer, &QPushButton::clicked, this, &FrmNetS::CmdServer_Click);
    ui::on(CmdaDD, &QPushButton::clicked, this, &FrmNetS::CmdaDD_Click);
    ui::on(Command4, &QPushButton::clicked, this, &FrmNetS::Command4_Click);
    ui::on(COMMAND3, &QPushButton::clicked, this, &FrmNetS::COMMAND3_Click);
    ui::on(CmdAddBM, &QPushButton::clicked, this, &FrmNetS::CmdAddBM_Click);
    ui::on(Command1, &QPushButton::clicked, this, &FrmNetS::Command1_Click);
    // Comes after the last add, when the controls of all five pages and the close button are in
    // place.
    layout::captureLayoutOf(*this, proportions());
}

// The frames overlap, so one page has to be chosen before the window is used; it opens on the
// entry limits.
void FrmNetS::Form_Load() {
    centre();
    showPage(0);
}

// Shows one frame and hides the other four, then raises it. The page must be 0 to 4, because it
// indexes the frame array directly.
void FrmNetS::showPage(int page) {
    for (std::size_t i = 0; i < FrmNetBM.size(); ++i)
        FrmNetBM[i]->setVisible(int(i) == page);
    FrmNetBM[std::size_t(page)]->raise();
}

void FrmNetS::TabStrip1_Click() {
    // The strip counts its tabs from 1 and the frames count from 0, so tab 3 shows FrmNetBM[2].
    showPage(TabStrip1->selectedIndex() - 1);
}

namespace {

// The boxes show bare line feeds; the files and the server's answers have CR LF.
QString shown(const QString& text) {
    // The replacement works in place, hence the copy of the argument. Just the CR LF pairs change:
    // "a\r\nb" becomes "a\nb", while a carriage return standing alone stays.
    return QString(text).replace(u"\r\n"_s, u"\n"_s);
}

} // namespace

// Gives the school name exactly as it stands in the box, without trimming, or nullopt once the
// user has been told why it cannot be used. The empty name is tested first because its message is
// the caller's own.
std::optional<QString> FrmNetS::usableSchoolName(ui::Asking& asking, const QString& emptyMessage) const {
    const QString school = TxtXiaoMing->text();
    if (school.isEmpty()) {
        asking.tell(emptyMessage);
        return std::nullopt;
    }
    if (const QString refusal = exchange::schoolNameRefusal(school); !refusal.isEmpty()) {
        asking.tell(refusal);
        return std::nullopt;
    }
    return school;
}

// Clears the box before anything else, so a compilation that yields nothing leaves it empty and
// CmdW_Click then refuses to save. The three limits are passed on as typed.
void FrmNetS::CmdEdit_Click() {
    TxtLocal->setText(QString());
    ui::DialogsAsking asking;
    const QString school = vb::trim(TxtXiaoMing->text());
    std::optional<QString> text;
    {
        ui::Hourglass wait(this);
        meet::MeetData& meet = meet::MeetData::current();
        // Both recordsets are owned here and lent to the compiler by reference, so they must
        // outlive the call; they are released at the end of the block.
        const std::unique_ptr<ado::Recordset> units = meet.stored(db::units::table);
        const std::unique_ptr<ado::Recordset> pupils = meet.stored(db::pupils::table);
        text = exchange::compileMeetOptions(asking, meet.lists(), {*units, *pupils}, school,
                                            {Text3->text(), Text4->text(), Text5->text()});
    }
    // The trimmed name goes back into the box even when nothing was compiled. CmdUP_Click and
    // CmdView_Click read the box untrimmed, and a leftover blank would give them a different file
    // name from the one written here.
    TxtXiaoMing->setText(school);
    if (!text) return;
    // A failed write is told but does not end the handler: the text is still shown, and CmdW_Click
    // can write it again from the box.
    try {
        shell::writeWholeFile(exchange::optionsFilePath(school), textcodec::toGbk(*text),
                              shell::Durability::Whole);
    } catch (const vb::Error& e) {
        asking.tell(e.description());
    }
    TxtLocal->setText(shown(*text));
}

// Saves what the box holds now, including anything changed by hand since it was compiled, to the
// same path that CmdEdit_Click writes and CmdUP_Click reads.
void FrmNetS::CmdW_Click() {
    ui::DialogsAsking asking;
    const QString school = vb::trim(TxtXiaoMing->text());
    TxtXiaoMing->setText(school);
    if (school.isEmpty()) {
        asking.tell(u"授权校名不能为空!"_s);
        return;
    }
    if (const QString refusal = exchange::schoolNameRefusal(school); !refusal.isEmpty()) {
        asking.tell(refusal);
        return;
    }
    if (TxtLocal->text().isEmpty()) {
        asking.tell(u"本地数据不能为空!请先编汇。"_s);
        return;
    }
    const QString path = exchange::optionsFilePath(school);
    // The box shows its lines with bare line feeds; the file keeps CR LF, with one more at its end.
    const QString text = textcodec::joinLines(textcodec::splitLines(TxtLocal->text())) + u"\r\n"_s;
    try {
        // A box text that ends in a line feed gets another CR LF here, on top of the one already
        // added to the joined lines.
        shell::writeWholeFile(
            path, textcodec::toGbk(text + (TxtLocal->text().endsWith(u'\n') ? u"\r\n"_s : QString())),
            shell::Durability::Whole);
    } catch (const vb::Error& e) {
        asking.tell(e.description());
        return;
    }
    asking.tell(
        u"已将报名表内容保存到："_s + path +
        u" 文件里，请记住该文件名和所在目录!以便必要时打开该文件重新上传或编辑。当本机不能上传时也可以用邮箱或QQ等其他方式发送该本地文件到网管或Quillmere管理员协助操作。"_s);
}

// Sends the file on disk, not the text in TxtLocal: an edit made in the box reaches the server
// only after CmdW_Click has saved it.
void FrmNetS::CmdUP_Click() {
    ui::DialogsAsking asking;
    const QString school = TxtXiaoMing->text();
    if (const QString refusal = exchange::schoolNameRefusal(school); !refusal.isEmpty()) {
        asking.tell(refusal);
        return;
    }
    // Without the local file there is nothing to send: the server keeps what it had.
    QFile file(exchange::optionsFilePath(school));
    // A file that cannot be opened is told with the same message as a failed store on the server,
    // and no connection is tried.
    if (!file.open(QIODevice::ReadOnly)) {
        asking.tell(net::uploadMessage(net::UploadResult::StorFailed));
        return;
    }
    // The bytes go out as they were written, already in GBK, so they need no further conversion.
    const QByteArray bytes = file.readAll();
    net::UploadResult result;
    {
        ui::Hourglass wait(this);
        shell::Desktop::current().sleepMs(500);
        // The server's address and account are read at each upload and are not kept in the window.
        const settings::NetEntry server = settings::netEntry();
        result = net::ftpUpload(server.host, server.user, server.password, exchange::ftpMeetFolder(school),
                                exchange::optionsFileName(school), bytes);
    }
    if (result != net::UploadResult::Ok) {
        asking.tell(net::uploadMessage(result));
        return;
    }
    asking.tell(
        u"上传操作完成! 检验是否提交成功的方法是重新运行本程序 点击[开始报名表编写]后，看当前报名表内容是否显示正确。"_s);
}

// The box is emptied before the question is asked, so declining, an unusable name or a failed
// fetch leaves it empty and not showing an older answer.
void FrmNetS::CmdView_Click() {
    TxtNet->setText(QString());
    ui::DialogsAsking asking;
    if (!asking.ask(
            u"本操作将已上传的（如果上传成功的话）报名选项数据显示在下框，可验证选项数据是否正确完整，否则不能开启报名。继续吗？"_s))
        return;
    const std::optional<QString> school = usableSchoolName(asking, u"授权校名不能为空!"_s);
    if (!school) return;
    net::FetchResult answer;
    {
        ui::Hourglass wait(this);
        answer = net::httpGet(settings::netEntry().webHost(),
                              {u"Games"_s, *school, exchange::optionsFileName(*school)});
    }
    if (!answer.ok()) {
        asking.tell(u"未能读取网络数据："_s + answer.reason + u"！"_s);
        return;
    }
    TxtNet->setText(shown(answer.text));
    // The answer is shown whatever it contains. Without the [项目] heading it is not taken for
    // finished options, and the user is told so.
    if (!TxtNet->text().contains(u"[项目]"_s)) asking.tell(u"网络报名选项还未准备就绪！"_s);
}

void FrmNetS::CmdServer_Click() {
    ui::editNetEntry();
}

// Replaces the collected text with what the server holds, one fetch over the meet's units; without
// units there is nothing to ask for.
void FrmNetS::Command4_Click() {
    ui::DialogsAsking asking;
    const meet::MeetLists& lists = meet::MeetData::current().lists();
    if (lists.UnitCount() == 0) {
        asking.tell(u"单位没有输入。"_s);
        return;
    }
    const std::optional<QString> school = usableSchoolName(asking, u"授权校名不能为空！"_s);
    if (!school) return;
    if (!asking.ask(u"你的授权校名是： "_s + *school + u" 吗？"_s)) return;
    // Cleared after both the name check and the confirmation, so backing out keeps what was
    // collected before. From here on, text added from local files is gone and has to be added
    // again.
    Text1->setText(QString());
    exchange::FetchedSubmissions fetched;
    {
        // The guard is given the four buttons whose handlers read or write Text1, and it lasts
        // until the fetch is over.
        ui::WalkGuard guard(this, {CmdaDD, Command4, COMMAND3, CmdAddBM});
        const std::unique_ptr<ui::Progress> progress =
            ui::Dialogs::current().progress(u"汇总显示已提交数据"_s, lists.UnitCount());
        fetched = exchange::fetchSubmissions(settings::netEntry().webHost(), *school, lists, *progress);
    }
    // What did arrive is shown first, and the failures are told afterwards, so some units failing
    // does not cost the others their submissions.
    Text1->setText(shown(fetched.collected));
    if (const QString failed = exchange::fetchFailuresMessage(fetched.failed); !failed.isEmpty())
        asking.tell(failed);
}

// Appends to the collected text and replaces nothing, so files can be added one after another or
// on top of what the server gave. The same unit may then appear twice, which the closing message
// asks the user to check.
void FrmNetS::CmdaDD_Click() {
    ui::DialogsAsking asking;
    const QString path = ui::Dialogs::current().openFile(
        u"可以将获得的【报名端保存后用邮件或QQ等其他方式传至本机】文本格式的本地报名文件内容输入到左侧收集数据框内,请指定文本文件路径和文件名:"_s,
        exchange::receivedTextFilter);
    if (path.isEmpty()) return;
    const std::optional<QStringList> lines = exchange::readReceivedTextFile(path, asking);
    if (!lines) return;
    QString text = Text1->text();
    // Every line is preceded by its line feed, which keeps the new text off the last line already
    // there. Adding "a" and "b" to an empty box gives "\na\nb", with a blank first line.
    for (const QString& line : *lines)
        text += u'\n' + line;
    Text1->setText(text);
    asking.tell(u"已完成添加，请自行检查框内是否有重复单位报名，如有请进行处理！"_s);
}

// Reads the collected text into entries, adds them to the entries recordset and commits at once
// through the entries window. The messages wait until the guarded block is over, which is why its
// results are declared outside it.
void FrmNetS::CmdAddBM_Click() {
    ui::DialogsAsking asking;
    const QString collected = Text1->text();
    // Refuses only when the text has neither bracket; a single "[" or "]" is enough to go on to
    // the reader, which reports the records it skips.
    if (!collected.contains(u'[') && !collected.contains(u']')) {
        asking.tell(u"下表未正确显示各单位报名数据！检查是否已开启报名，各单位是否进行了报名？"_s);
        return;
    }
    FrmApply& entriesWindow = ui::form<FrmApply>();
    entriesWindow.show();
    // The box shows line feeds where the files had CR LF; the reader removes the pairs.
    const exchange::SubmissionRead read = exchange::readSubmissions(
        QString(collected).replace(u'\n', u"\r\n"_s), meet::MeetData::current().lists());
    bool stored = false;
    exchange::AddedEntries added;
    std::vector<exchange::HeldEntry> withdrawn;
    {
        ui::WalkGuard guard(this, {CmdaDD, Command4, COMMAND3, CmdAddBM});
        ado::Recordset& entries = meet::MeetData::current().entries();
        // A unit that corrected its entries: what its latest submission no longer holds stays for the
        // teacher to decide, named at the end.
        withdrawn = exchange::withdrawnEntries(entries, read.entries, read.units);
        // The last argument asks for provisional IDs, the 新 numbers that the closing message
        // mentions.
        added = exchange::addEntries(entries, read.entries, true);
        // Stored at once, as an entry form's import is; a refusal is told by the entries window and keeps
        // the rows pending there.
        stored = entriesWindow.commitEntries(asking);
    }
    if (stored)
        asking.tell(u"已将 "_s + u' ' + QString::number(added.added) +
                    u"名选手的报名资料加入到报名表中（ID以‘新’字开头）。"_s +
                    exchange::addedEntriesNote(added));
    // Withdrawn entries are named only after a successful commit. The nameless and skipped records
    // below are told in either case, since they concern the text that was read and not what was
    // stored.
    if (const QString message = exchange::withdrawnEntriesMessage(withdrawn); stored && !message.isEmpty())
        asking.tell(message);
    if (const QString nameless = exchange::namelessRecordsMessage(read.nameless); !nameless.isEmpty())
        asking.tell(nameless);
    if (const QString skipped = exchange::skippedRecordsMessage(read.skipped); !skipped.isEmpty())
        asking.tell(skipped);
}

// Writes the entries of the collected text to a workbook without touching the entries recordset.
// It uses the same reader and line-end conversion as CmdAddBM_Click, but lists all the entries
// read, including those the meet already holds.
void FrmNetS::COMMAND3_Click() {
    ui::DialogsAsking asking;
    if (vb::trim(Text1->text()).isEmpty()) {
        asking.tell(u"报名内容为空，请先点“汇总显示”"_s);
        return;
    }
    const exchange::SubmissionRead read = exchange::readSubmissions(
        QString(Text1->text()).replace(u'\n', u"\r\n"_s), meet::MeetData::current().lists());
    {
        ui::WalkGuard guard(this, {CmdaDD, Command4, COMMAND3, CmdAddBM});
        excel::SheetExport out(u"网络报名表"_s);
        const char16_t* headings[] = {u"姓名", u"性别", u"单位", u"分组", u"项目"};
        for (int c = 0; c < 5; ++c)
            out.set(1, c + 1, QString::fromUtf16(headings[c]));
        // Row 1 holds the headings and the counter is raised before each entry, so the first entry
        // lands in row 2. The values must stay in the order of the headings array. With no entries
        // the sheet is saved with its headings alone.
        int row = 1;
        for (const exchange::FormEntry& e : read.entries) {
            ++row;
            const QString values[] = {e.name, e.sex, e.unit, e.group, e.event};
            for (int c = 0; c < 5; ++c)
                out.set(row, c + 1, values[c]);
        }
        ui::showSaved(out.save());
    }
    if (const QString nameless = exchange::namelessRecordsMessage(read.nameless); !nameless.isEmpty())
        asking.tell(nameless);
    if (const QString skipped = exchange::skippedRecordsMessage(read.skipped); !skipped.isEmpty())
        asking.tell(skipped);
}

// Empties up.txt if it exists and does not create it otherwise. The result of the opening is
// ignored on purpose of closing in any case: if the file cannot be opened it keeps its content and
// the window is hidden all the same.
void FrmNetS::Command1_Click() {
    const QString upTxt = shell::programFile(u"up.txt"_s);
    if (QFile::exists(upTxt)) {
        QFile file(upTxt);
        (void)file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    }
    hide();
}
