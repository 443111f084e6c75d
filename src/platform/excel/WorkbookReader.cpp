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

namespace {

// Reads the file with `xlsx` or `xls`, told apart by the file's first bytes.
template <class Xlsx, class Xls> auto readEither(const QString& path, Xlsx xlsx, Xls xls) {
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
        if (magic.startsWith(QByteArrayLiteral("PK"))) return xlsx(path);
        if (magic.startsWith(QByteArrayLiteral("\xD0\xCF\x11\xE0"))) return xls(path);
    } catch (const std::bad_alloc&) {
        failToRead(path, u"内存不足"_s);
    }
    failToRead(path, magic.isEmpty() ? u"文件是空的"_s : u"不是 Excel 工作簿（.xlsx 或 .xls）"_s);
}

template <class Book>
std::optional<Book> readChosen(const QString& path, Book (*open)(const QString&),
                               const std::function<void(const vb::Error&)>& refused) {
    if (path.isEmpty()) return std::nullopt;
    try {
        Book book = open(path);
        if (book.sheetCount() == 0) vb::raise(vb::err::Subscript);
        return book;
    } catch (const vb::Error& e) {
        refused(e);
        return std::nullopt;
    }
}

} // namespace

ReadBook openWorkbook(const QString& path) {
    return readEither(path, readXlsx, [](const QString& p) { return readXls(p); });
}

CellBook openWorkbookCells(const QString& path) {
    return readEither(path, readXlsxCells, [](const QString& p) { return CellBook::fromModel(readXls(p)); });
}

std::optional<ReadBook> readChosenWorkbook(const QString& path,
                                           const std::function<void(const vb::Error&)>& refused) {
    return readChosen(path, openWorkbook, refused);
}

std::optional<CellBook> readChosenWorkbookCells(const QString& path,
                                                const std::function<void(const vb::Error&)>& refused) {
    return readChosen(path, openWorkbookCells, refused);
}

} // namespace excel
