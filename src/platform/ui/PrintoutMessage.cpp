/*
 * Builds one message from the PDF's path, with a second line if no viewer opened it; an empty path
 * shows no box.
 */
#include "platform/ui/PrintoutMessage.h"

#include "platform/ui/Dialogs.h"

#include <QDir>

using namespace Qt::StringLiterals;

namespace ui {

void showPrintout(const printer::Printout& printout) {
    if (printout.pdfFile.isEmpty()) return;
    QString text =
        u"没有可用的打印机，打印内容已保存为 PDF 文件：\n"_s + QDir::toNativeSeparators(printout.pdfFile);
    if (!printout.opened) text += u"\n但没有能打开它的阅读程序。"_s;
    msgBox(text);
}

} // namespace ui
