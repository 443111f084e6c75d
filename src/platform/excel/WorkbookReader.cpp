#include "platform/excel/WorkbookReader.h"

#include "platform/excel/ReadFailure.h"
#include "platform/excel/XlsReader.h"
#include "platform/excel/XlsxReader.h"
#include "platform/shell/Files.h"
#include "platform/vb/Error.h"

#include <cerrno>
#include <cstring>
#include <new>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace excel {

namespace {

[[noreturn]] void failToOpen(const QString& path, int error) {
    if (error == ENOENT || error == ENOTDIR) failToRead(path, u"文件不存在"_s, vb::err::FileNotFound);
    failToRead(path, u"无法打开文件（"_s + QString::fromLocal8Bit(std::strerror(error)) + u"）"_s,
               vb::err::FileAccess);
}

// Only a regular file is a workbook: a named pipe would hold the reading until some other program writes
// into it, and a device may never end. Nothing but a look at its kind is done to anything else.
void refuseAllButARegularFile(const QString& path, mode_t mode) {
    if (S_ISREG(mode)) return;
    if (S_ISDIR(mode)) failToRead(path, u"这是一个文件夹"_s, vb::err::FileAccess);
    if (S_ISFIFO(mode)) failToRead(path, u"这是一个命名管道，不是文件"_s, vb::err::FileAccess);
    failToRead(path, u"这是一个设备或特殊文件，不是普通文件"_s, vb::err::FileAccess);
}

// The first bytes of the file, which tell its kind.
QByteArray firstBytes(const QString& path) {
    const QByteArray local = shell::localFileName(path);
    struct stat st {};
    if (::stat(local.constData(), &st) != 0) failToOpen(path, errno);
    refuseAllButARegularFile(path, st.st_mode);
    // Not blocking, and looked at again once open: whatever took the file's place since is refused alike.
    const int fd = ::open(local.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) failToOpen(path, errno);
    QByteArray magic(8, '\0');
    ssize_t got = -1;
    int error = 0;
    if (::fstat(fd, &st) != 0) {
        error = errno;
    } else if (S_ISREG(st.st_mode)) {
        do {
            got = ::pread(fd, magic.data(), size_t(magic.size()), 0);
        } while (got < 0 && errno == EINTR);
        if (got < 0) error = errno;
    }
    ::close(fd);
    if (error != 0) failToOpen(path, error);
    refuseAllButARegularFile(path, st.st_mode);
    magic.truncate(got);
    return magic;
}

// Reads the file with `xlsx` or `xls`, told apart by the file's first bytes.
template <class Xlsx, class Xls> auto readEither(const QString& path, Xlsx xlsx, Xls xls) {
    const QByteArray magic = firstBytes(path);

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
