#include "platform/excel/WorkbookHost.h"

#include "platform/excel/Workbook.h"
#include "platform/excel/XlsxWriter.h"
#include "platform/shell/Desktop.h"
#include "platform/shell/Files.h"
#include "platform/ui/Dialogs.h"
#include "platform/vb/Error.h"

#include <QDir>

#include <exception>

namespace excel {

namespace {

FileWorkbookHost g_fileHost;
WorkbookHost* g_current = nullptr;
int g_failures = 0;

// The file is named after what the user sees first: the workbook's title, else its first visible tab.
QString fileNameOf(const Workbook& book) {
    if (!book.title().isEmpty()) return book.title();
    for (int i = 0; i < book.sheetCount(); ++i)
        if (book.sheet(i).Visible()) return book.sheet(i).Name();
    return book.ActiveSheet().Name();
}

} // namespace

WorkbookHost& WorkbookHost::current() {
    return g_current ? *g_current : g_fileHost;
}

int WorkbookHost::failureCount() {
    return g_failures;
}

void WorkbookHost::noteFailure() {
    ++g_failures;
}

WorkbookHost* WorkbookHost::install(WorkbookHost* h) {
    WorkbookHost* previous = g_current;
    g_current = h;
    return previous;
}

void FileWorkbookHost::finish(std::unique_ptr<Workbook> book) {
    const QString name = fileNameOf(*book);
    QString path;
    try {
        path = shell::uniqueOutputPath(name, QStringLiteral(".xlsx"));
        writeXlsx(*book, path);
    } catch (const vb::Error& e) {
        const QString shown =
            path.isEmpty() ? name + QStringLiteral(".xlsx") : QDir::toNativeSeparators(path);
        ui::Dialogs::current().msgBox(QStringLiteral("无法写入文件：") + shown + u'\n' + e.description(),
                                      ui::MsgButtons::OK);
        noteFailure();
        return;
    } catch (const std::exception& e) {
        // Out of memory and the like: the release of the application must not swallow it unseen.
        ui::Dialogs::current().msgBox(QStringLiteral("无法写入文件：") + name + QStringLiteral(".xlsx\n") +
                                          QString::fromLocal8Bit(e.what()),
                                      ui::MsgButtons::OK);
        noteFailure();
        return;
    }
    // The file is safe either way; the user must still learn where it is when no program shows it.
    if (!shell::Desktop::current().openFile(path))
        ui::Dialogs::current().msgBox(QStringLiteral("工作簿已保存为：") + QDir::toNativeSeparators(path) +
                                          QStringLiteral("\n但没有能打开它的电子表格程序。"),
                                      ui::MsgButtons::OK);
}

} // namespace excel
