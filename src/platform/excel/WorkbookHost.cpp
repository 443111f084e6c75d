#include "platform/excel/WorkbookHost.h"

#include "platform/excel/Workbook.h"
#include "platform/excel/XlsxWriter.h"
#include "platform/shell/Files.h"
#include "platform/vb/Error.h"

#include <exception>

namespace excel {

namespace {

FileWorkbookHost g_fileHost;
WorkbookHost* g_current = nullptr;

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

WorkbookHost* WorkbookHost::install(WorkbookHost* h) {
    WorkbookHost* previous = g_current;
    g_current = h;
    return previous;
}

SavedWorkbook FileWorkbookHost::save(std::unique_ptr<Workbook> book) {
    const QString name = fileNameOf(*book);
    SavedWorkbook saved;
    try {
        saved.file = shell::uniqueOutputPath(name, QStringLiteral(".xlsx"));
        writeXlsx(*book, saved.file);
    } catch (const vb::Error& e) {
        if (saved.file.isEmpty()) saved.file = name + QStringLiteral(".xlsx");
        saved.failure = e.description();
    } catch (const std::exception& e) {
        // Out of memory and the like: the workbook is lost, and the user must learn of it.
        saved.file = name + QStringLiteral(".xlsx");
        saved.failure = QString::fromLocal8Bit(e.what());
    }
    return saved;
}

} // namespace excel
