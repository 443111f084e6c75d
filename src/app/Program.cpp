#include "app/Program.h"

#include "app/FrmChair.h"
#include "db/TableHeats.h"
#include "meet/MeetDatabases.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/shell/EndRequests.h"
#include "platform/shell/FileLock.h"
#include "platform/shell/Files.h"
#include "platform/shell/FreedMemory.h"
#include "platform/skin/Skin.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Handler.h"
#include "platform/vb/Error.h"
#include "resultsdesk/KeptPanel.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTimer>

#include <exception>
#include <memory>

using namespace Qt::StringLiterals;

namespace program {

namespace {

bool g_endRequested = false;
// Where the heat panel is kept; "" while this run does not write the meet.
QString g_keptPanelFile;

// Why the meet database cannot serve the program, or "" when it can. Reads only.
QString meetDatabaseProblem(const QString& path) {
    const QString shown = QDir::toNativeSeparators(path);
    if (!QFileInfo(path).isFile()) return u"找不到比赛数据库文件 "_s + shown + u"。\n程序无法启动。"_s;
    try {
        ado::Connection connection(path);
        ado::Recordset probe;
        probe.open(u"select "_s + db::heat::col::heatNumber + u" from "_s + db::heat::table + u" where "_s +
                       db::heat::col::heatNumber + u" = ?"_s,
                   connection, ado::LockType::ReadOnly, {vb::Variant(QString())});
    } catch (const vb::Error& e) {
        return u"无法读取比赛数据库文件 "_s + shown + u"：\n"_s + e.description() + u"\n程序无法启动。"_s;
    }
    return {};
}

// Why changes to the meet cannot be stored, or "" when they can. Tries a write that is taken back.
QString meetWriteProblem(const QString& path) {
    QString reason;
    try {
        reason = ado::Connection(path).writeProblem();
    } catch (const vb::Error& e) {
        reason = e.description();
    }
    if (reason.isEmpty()) return {};
    return u"无法写入比赛数据库文件 "_s + QDir::toNativeSeparators(path) + u"：\n"_s + reason +
           u"\n本次只能查看比赛，所做的修改都不能保存。"_s;
}

// The hold on the meet file that makes this program its one writer, kept for the whole run.
struct MeetLock {
    QString path;
    std::unique_ptr<shell::FileLock> file;
};

MeetLock& meetLock() {
    static MeetLock lock;
    return lock;
}

const QString viewOnlyReason =
    u"比赛数据库正被另一个主席台程序使用，本次只能查看比赛，所做的修改都不能保存。"_s;
const QString unreadableLockReason =
    u"比赛数据库的锁文件无法读取，本次只能查看比赛，所做的修改都不能保存。"_s;

// One program at a time writes a meet: two writing the same file would store one's edit in a row the other
// has just deleted and filled anew. Takes the meet file itself, whatever path names it, and names this
// program in the lock file beside it; answers "" when this program writes the meet, else what the user is
// told before the meet opens for viewing only. A lock file whose program no longer holds the meet (killed,
// crashed, never written, garbage) is taken over.
QString takeMeet(const QString& path) {
    MeetLock& lock = meetLock();
    if (!lock.file || lock.path != path) {
        lock.file = std::make_unique<shell::FileLock>(path);
        lock.path = path;
    }
    using State = shell::FileLock::State;
    const State state = lock.file->take();
    if (state == State::Held) {
        ado::Connection::setViewOnly(path, QString());
        return {};
    }
    const QString shown = QDir::toNativeSeparators(path);
    const QString lockFile = QDir::toNativeSeparators(lock.file->notePath());
    if (state == State::NoteUnreadable) {
        ado::Connection::setViewOnly(path, unreadableLockReason);
        return u"无法读取比赛数据库文件 "_s + shown + u" 的锁文件 "_s + lockFile + u"（"_s +
               lock.file->noteProblem() +
               u"），不能确定是否有另一个主席台程序正在使用比赛。\n本次只能查看比赛，所做的修改都不能保存。\n"
               u"请确认没有其他主席台程序在使用比赛后，删除这个锁文件，再重新启动程序。"_s;
    }
    ado::Connection::setViewOnly(path, viewOnlyReason);
    QString text = u"比赛数据库文件 "_s + shown + u" 正被另一个主席台程序使用"_s;
    const QString host = lock.file->holder().host;
    if (!host.isEmpty()) text += u"（计算机 "_s + host + u"）"_s;
    text += u"。\n本次只能查看比赛，所做的修改都不能保存。"_s;
    // A program of another computer that ended without freeing the meet cannot be told from a running one.
    if (state == State::NamedElsewhere)
        text += u"\n如果那个程序已经不在运行，请删除文件 "_s + lockFile + u" 后重新启动。"_s;
    return text;
}

// Which meet a kept panel belongs to: the number the meet file carries, given at the first start that
// writes it (resultsdesk::MeetNumber). A meet that cannot be numbered now (a full disk) keeps its panels
// unnumbered, as a program before the numbers did: they are still put back beside it, so nothing is lost.
resultsdesk::MeetNumber numberedMeet() {
    ado::Connection meet(meetdb::MainConnection);
    resultsdesk::MeetNumber number;
    number.before = number.now = meet.fileNumber();
    if (number.now == 0) vb::resumeNext([&] { number.now = meet.numberFile(); });
    return number;
}

// The desktop's or a terminal's request to end: the main window's exit, without its question.
bool endOnRequest() {
    FrmChair* chair = ui::loadedForm<FrmChair>();
    if (!chair) return true;
    chair->unloadKeepingPanel();
    return !ui::isLoaded<FrmChair>();
}

} // namespace

QString skinFile() {
    return shell::programFolder() + u"/sap.urf"_s;
}

bool Main() {
    int skinError = 0;
    skin::start(skinFile(), 2, QString(), 1, 0, &skinError);

    meetdb::setConnections(shell::programFolder());

    const QString problem = meetDatabaseProblem(meetdb::MainConnection);
    if (!problem.isEmpty()) {
        ui::msgBox(problem);
        return false;
    }
    // Said before anything is typed: a meet another program writes, or a read-only one, still opens, for
    // viewing.
    const QString taken = takeMeet(meetdb::MainConnection);
    const QString readOnly = taken.isEmpty() ? meetWriteProblem(meetdb::MainConnection) : taken;
    if (!readOnly.isEmpty()) ui::msgBox(readOnly);
    // A run that only views the meet leaves a kept heat panel to the program that writes it.
    g_keptPanelFile = readOnly.isEmpty() ? resultsdesk::keptPanelFile(meetLock().file->file()) : QString();
    try {
        FrmChair& chair = ui::form<FrmChair>();
        chair.showAndLoadKeptWindows();
        // Before the end requests are caught: until the kept panel stands in the panel, its file stays.
        if (!g_keptPanelFile.isEmpty()) chair.restoreKeptPanel(g_keptPanelFile, numberedMeet());
        // What the start read and let go (the windows' first fills) goes back to the system once the window
        // stands, instead of staying with the idle program.
        // On a thread of its own, so that a first click does not wait for it.
        QTimer::singleShot(0, &shell::trimFreedMemoryNow);
        // A logout, shutdown or Ctrl+C stores what is pending like the exit; the main window's end ends it.
        new shell::EndRequests(&endOnRequest, &chair);
    } catch (const std::exception& e) {
        g_keptPanelFile.clear();
        if (meetLock().file) meetLock().file->release();
        const auto* error = dynamic_cast<const vb::Error*>(&e);
        ui::msgBox(u"程序无法启动：\n"_s + (error ? error->description() : QString::fromLocal8Bit(e.what())));
        return false;
    }
    return true;
}

void endAfterFailure(const QString& description) {
    ui::showHandlerError(u"程序遇到无法处理的错误，即将退出：\n"_s + description);
    try {
        // The user was asked nothing: the panel's results are kept for the next start, as at a shutdown.
        if (FrmChair* chair = ui::loadedForm<FrmChair>()) chair->unloadKeepingPanel();
    } catch (...) {
        ui::showHandlerError(ui::errorDescription(std::current_exception()));
    }
}

void EndProgram() {
    g_endRequested = true;
    g_keptPanelFile.clear();
    // Everything is stored by now: the next program may write the meet.
    if (meetLock().file) meetLock().file->release();
    QCoreApplication::exit(0);
}

QString keptPanelFile() {
    return g_keptPanelFile;
}

bool programEndRequested() {
    return g_endRequested;
}
void resetProgramEndRequest() {
    g_endRequested = false;
}

} // namespace program
