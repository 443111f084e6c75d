#include "platform/excel/WorkbookReader.h"

#include "platform/excel/ReadFailure.h"
#include "platform/excel/XlsReader.h"
#include "platform/excel/XlsxReader.h"
#include "platform/vb/Error.h"

#include <QFile>
#include <QFileInfo>

#include <new>

using namespace Qt::StringLiterals;

namespace excel {

ReadBook openWorkbook(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists()) failToRead(path, u"文件不存在"_s, vb::err::FileNotFound);
    if (info.isDir()) failToRead(path, u"这是一个文件夹"_s, vb::err::FileAccess);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        failToRead(path, u"无法打开文件（"_s + file.errorString() + u"）"_s, vb::err::FileAccess);
    const QByteArray magic = file.read(8);
    file.close();

    // An .xlsx is a zip package; an .xls is an OLE compound file.
    try {
        if (magic.startsWith(QByteArrayLiteral("PK"))) return readXlsx(path);
        if (magic.startsWith(QByteArrayLiteral("\xD0\xCF\x11\xE0"))) return readXls(path);
    } catch (const std::bad_alloc&) {
        failToRead(path, u"内存不足"_s);
    }
    failToRead(path, magic.isEmpty() ? u"文件是空的"_s : u"不是 Excel 工作簿（.xlsx 或 .xls）"_s);
}

std::optional<ReadBook> readChosenWorkbook(const QString& path,
                                           const std::function<void(const vb::Error&)>& refused) {
    if (path.isEmpty()) return std::nullopt;
    try {
        ReadBook book = openWorkbook(path);
        (void)book.activeSheet();
        return book;
    } catch (const vb::Error& e) {
        refused(e);
        return std::nullopt;
    }
}

} // namespace excel
