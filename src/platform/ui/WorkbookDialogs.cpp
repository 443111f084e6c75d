/*
 * Connects the workbook code to the user: save results become message boxes, and reading starts
 * from the file picker. The two readAsked functions differ only in the kind of book they return;
 * both pass the chosen path on together with a callback that reports an unreadable file.
 */
#include "platform/ui/WorkbookDialogs.h"

#include "platform/excel/WorkbookReader.h"
#include "platform/shell/Desktop.h"
#include "platform/ui/Asking.h"
#include "platform/ui/Dialogs.h"
#include "platform/vb/Error.h"

#include <QDir>

#include <functional>

using namespace Qt::StringLiterals;

namespace ui {

// Tells what was skipped first, then takes the books in order; one that failed is reported and the
// rest are still handled.
void showSaved(const excel::SaveOutcome& saved) {
    if (!saved.skipped.isEmpty()) msgBox(saved.skipped);
    for (const excel::SavedWorkbook& book : saved.books) {
        const QString shown = QDir::toNativeSeparators(book.file);
        if (book.failure) {
            msgBox(u"无法写入文件："_s + shown + u'\n' + *book.failure);
            continue;
        }
        // A workbook kept in memory has no file to open.
        if (book.file.isEmpty()) continue;
        // The file is safe either way; the user must still learn where it is when no program shows it.
        if (!shell::Desktop::current().openFile(book.file))
            msgBox(u"工作簿已保存为："_s + shown + u"\n但没有能打开它的电子表格程序。"_s);
    }
}

excel::MergeAnswer askedMerge() {
    // OK counts as yes, any other answer as no.
    return excel::MergeAnswer::askedOnce(
        [](const QString& question) { return msgBox(question, MsgButtons::OKCancel) == msg::OK; });
}

QString askWorkbookPath() {
    return Dialogs::current().openFile(u"打开"_s, u"Excel 文件 (*.xlsx *.xls)|*.xlsx;*.xls"_s);
}

namespace {

std::function<void(const vb::Error&)> tellUnreadable(Asking& user, const QString& unreadable) {
    // The callback copies the message but holds user by reference, so user must outlive it.
    return [&user, unreadable](const vb::Error& e) { user.tell(unreadable + u'\n' + e.description()); };
}

} // namespace

std::optional<excel::ReadBook> readAskedWorkbook(Asking& user, const QString& unreadable) {
    return excel::readChosenWorkbook(askWorkbookPath(), tellUnreadable(user, unreadable));
}

std::optional<excel::CellBook> readAskedWorkbookCells(Asking& user, const QString& unreadable) {
    return excel::readChosenWorkbookCells(askWorkbookPath(), tellUnreadable(user, unreadable));
}

} // namespace ui
