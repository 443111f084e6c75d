#include "app/Program.h"

#include "app/FrmChair.h"
#include "db/TableHeats.h"
#include "meet/Module1.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/shell/EndRequests.h"
#include "platform/shell/Files.h"
#include "platform/skin/Skin.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Handler.h"
#include "platform/vb/Error.h"
#include "resultsdesk/HeatResults.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <exception>

using namespace Qt::StringLiterals;

namespace Module1 {

namespace {

bool g_endRequested = false;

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

// The desktop's or a terminal's request to end: the main window's exit, without its question.
bool endOnRequest() {
    FrmChair* chair = ui::loadedForm<FrmChair>();
    if (!chair) return true;
    chair->unload();
    return !ui::isLoaded<FrmChair>();
}

} // namespace

QString skinFile() {
    return shell::programFolder() + u"/sap.urf"_s;
}

void registerMainWindow() {
    resultsdesk::setHeatResultsOwner([]() -> ui::Adodc& { return *ui::form<FrmChair>().AdcM; });
}

bool Main() {
    registerMainWindow();
    int skinError = 0;
    skin::start(skinFile(), 2, QString(), 1, 0, &skinError);

    setConnections(shell::programFolder());

    const QString problem = meetDatabaseProblem(MainConnection);
    if (!problem.isEmpty()) {
        ui::Dialogs::current().msgBox(problem);
        return false;
    }
    // Said before anything is typed: a read-only meet still opens, for viewing.
    const QString readOnly = meetWriteProblem(MainConnection);
    if (!readOnly.isEmpty()) ui::Dialogs::current().msgBox(readOnly);
    try {
        FrmChair& chair = ui::form<FrmChair>();
        chair.show();
        // A logout, shutdown or Ctrl+C stores what is pending like the exit; the main window's end ends it.
        new shell::EndRequests(&endOnRequest, &chair);
    } catch (const std::exception& e) {
        const auto* error = dynamic_cast<const vb::Error*>(&e);
        ui::Dialogs::current().msgBox(u"程序无法启动：\n"_s +
                                      (error ? error->description() : QString::fromLocal8Bit(e.what())));
        return false;
    }
    return true;
}

void endAfterFailure(const QString& description) {
    ui::showHandlerError(u"程序遇到无法处理的错误，即将退出：\n"_s + description);
    try {
        if (FrmChair* chair = ui::loadedForm<FrmChair>()) chair->unload();
    } catch (...) {
        ui::showHandlerError(ui::errorDescription(std::current_exception()));
    }
}

void EndProgram() {
    g_endRequested = true;
    QCoreApplication::exit(0);
}

bool programEndRequested() {
    return g_endRequested;
}
void resetProgramEndRequest() {
    g_endRequested = false;
}

} // namespace Module1
