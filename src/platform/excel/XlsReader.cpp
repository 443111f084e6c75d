#include "platform/excel/XlsReader.h"

#include "platform/excel/ReadFailure.h"

#include <QByteArray>
#include <QDataStream>
#include <QDate>
#include <QDeadlineTimer>
#include <QFile>
#include <QTime>

#include <freexl.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace excel {

namespace {

class FreeXlHandle {
public:
    FreeXlHandle() = default;
    ~FreeXlHandle() {
        if (m_handle) freexl_close(m_handle);
    }
    FreeXlHandle(const FreeXlHandle&) = delete;
    FreeXlHandle& operator=(const FreeXlHandle&) = delete;
    const void** out() { return &m_handle; }
    const void* get() const { return m_handle; }

private:
    const void* m_handle = nullptr;
};

struct Failure {
    int number = vb::err::ExcelRefused;
    QString reason;
};

Failure failureOf(int code) {
    switch (code) {
    case FREEXL_FILE_NOT_FOUND:
        return {vb::err::FileNotFound, u"文件不存在"_s};
    case FREEXL_CFBF_READ_ERROR:
    case FREEXL_CFBF_SEEK_ERROR:
        return {vb::err::FileAccess, u"读取文件出错"_s};
    case FREEXL_INSUFFICIENT_MEMORY:
        return {vb::err::ExcelRefused, u"内存不足"_s};
    case FREEXL_INVALID_CHARACTER:
    case FREEXL_UNSUPPORTED_CHARSET:
        return {vb::err::ExcelRefused, u"文件中的文字编码无法识别"_s};
    default:
        return {vb::err::ExcelRefused, u"不是 .xls 格式的文件，或者文件已损坏（代码 %1）"_s.arg(code)};
    }
}

// FreeXL hands dates and times out as texts; the sheet holds them as serial numbers (days since the
// workbook's epoch, the time as a fraction of a day), and that is what a cell's value is.
double serialOf(const QString& text, unsigned dateMode) {
    const QDate epoch = dateMode == FREEXL_BIFF_DATEMODE_1904 ? QDate(1904, 1, 1) : QDate(1899, 12, 30);
    double serial = 0;
    QString timePart = text;
    if (text.size() >= 10 && text[4] == u'-') {
        const QDate date = QDate::fromString(text.left(10), u"yyyy-MM-dd"_s);
        if (date.isValid()) serial = static_cast<double>(epoch.daysTo(date));
        timePart = text.mid(11);
    }
    if (!timePart.isEmpty()) {
        const QTime time = QTime::fromString(timePart, u"HH:mm:ss"_s);
        if (time.isValid()) serial += time.msecsSinceStartOfDay() / 86400000.0;
    }
    return serial;
}

// What the reading process hands back, record by record.
enum Tag : quint8 { SheetTag = 1, NumberTag, TextTag, FailureTag, EndTag };

void writeFailure(QDataStream& out, const Failure& failure) {
    out << quint8(FailureTag) << qint32(failure.number) << failure.reason;
}

// The most a sheet of the format holds.
constexpr unsigned int MaxRows = 65536;
constexpr unsigned short MaxColumns = 256;

void writeBook(const QByteArray& encodedPath, QDataStream& out) {
    FreeXlHandle handle;
    if (const int rc = freexl_open(encodedPath.constData(), handle.out()); rc != FREEXL_OK)
        return writeFailure(out, failureOf(rc));
    unsigned int password = 0;
    if (freexl_get_info(handle.get(), FREEXL_BIFF_PASSWORD, &password) == FREEXL_OK &&
        password == FREEXL_BIFF_OBFUSCATED)
        return writeFailure(out, {vb::err::ExcelRefused, u"工作簿设有密码保护"_s});
    unsigned int dateMode = FREEXL_BIFF_DATEMODE_1900;
    freexl_get_info(handle.get(), FREEXL_BIFF_DATEMODE, &dateMode);
    unsigned int count = 0;
    if (const int rc = freexl_get_info(handle.get(), FREEXL_BIFF_SHEET_COUNT, &count); rc != FREEXL_OK)
        return writeFailure(out, failureOf(rc));
    if (count == 0) return writeFailure(out, {vb::err::ExcelRefused, u"工作簿中没有工作表"_s});

    for (unsigned int i = 0; i < count && i <= 0xFFFF; ++i) {
        const auto index = static_cast<unsigned short>(i);
        const char* name = nullptr;
        if (const int rc = freexl_get_worksheet_name(handle.get(), index, &name); rc != FREEXL_OK)
            return writeFailure(out, failureOf(rc));
        out << quint8(SheetTag) << QString::fromUtf8(name ? name : "");
        if (const int rc = freexl_select_active_worksheet(handle.get(), index); rc != FREEXL_OK)
            return writeFailure(out, failureOf(rc));
        unsigned int rows = 0;
        unsigned short columns = 0;
        if (const int rc = freexl_worksheet_dimensions(handle.get(), &rows, &columns); rc != FREEXL_OK)
            return writeFailure(out, failureOf(rc));
        // FreeXL passes on the size a sheet declares, and a damaged file can declare billions of rows.
        if (rows > MaxRows || columns > MaxColumns)
            return writeFailure(
                out, {vb::err::ExcelRefused, u"工作表的行数或列数超出 .xls 格式的上限，文件已损坏"_s});
        for (unsigned int r = 0; r < rows; ++r) {
            for (unsigned short c = 0; c < columns; ++c) {
                FreeXL_CellValue cell;
                if (const int rc = freexl_get_cell_value(handle.get(), r, c, &cell); rc != FREEXL_OK)
                    return writeFailure(out, failureOf(rc));
                const auto row = static_cast<qint32>(r + 1);
                const auto column = static_cast<qint32>(c + 1);
                const char* text = cell.value.text_value ? cell.value.text_value : "";
                switch (cell.type) {
                case FREEXL_CELL_INT:
                    out << quint8(NumberTag) << row << column << double(cell.value.int_value);
                    break;
                case FREEXL_CELL_DOUBLE:
                    out << quint8(NumberTag) << row << column << cell.value.double_value;
                    break;
                case FREEXL_CELL_TEXT:
                case FREEXL_CELL_SST_TEXT:
                    out << quint8(TextTag) << row << column << QString::fromUtf8(text);
                    break;
                case FREEXL_CELL_DATE:
                case FREEXL_CELL_DATETIME:
                case FREEXL_CELL_TIME:
                    out << quint8(NumberTag) << row << column << serialOf(QString::fromUtf8(text), dateMode);
                    break;
                default:
                    break;
                }
            }
        }
    }
    out << quint8(EndTag);
}

// The reading's records, as the reading process hands them back.
QByteArray recordsOf(const QByteArray& encodedPath) {
    QByteArray data;
    QDataStream out(&data, QIODevice::WriteOnly);
    writeBook(encodedPath, out);
    return data;
}

bool writeAll(int fd, const QByteArray& data) {
    const char* p = data.constData();
    qsizetype left = data.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, static_cast<size_t>(left));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        p += n;
        left -= n;
    }
    return true;
}

// More than any real .xls can hold: a reading process that sends more is stopped.
constexpr qsizetype MaxReadBytes = 256 << 20;

enum class Received { Everything, TooLate, TooMuch };

// Everything the pipe brings until the writer closes it, unless the deadline passes first or the reading
// process sends more than any workbook holds.
Received readAll(int fd, QByteArray& out, QDeadlineTimer deadline) {
    char buffer[65536];
    for (;;) {
        pollfd p{fd, POLLIN, 0};
        const int ready = ::poll(&p, 1, static_cast<int>(deadline.remainingTime()));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) return Received::TooLate;
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return Received::TooLate;
        if (n == 0) return Received::Everything;
        if (out.size() + n > MaxReadBytes) return Received::TooMuch;
        out.append(buffer, n);
    }
}

// A reading that ended before its last record (the reading process died) reads as a damaged file.
ReadBook bookFrom(const QString& path, const QByteArray& data) {
    QDataStream in(data);
    ReadBook book;
    ReadBook::Sheet* sheet = nullptr;
    for (;;) {
        quint8 tag = 0;
        in >> tag;
        if (in.status() != QDataStream::Ok) break;
        if (tag == EndTag && sheet) {
            book.setActiveIndex(0);
            return book;
        }
        if (tag == FailureTag) {
            qint32 number = 0;
            QString reason;
            in >> number >> reason;
            failToRead(path, reason, number);
        }
        if (tag == SheetTag) {
            QString name;
            in >> name;
            sheet = &book.addSheet(name);
            continue;
        }
        qint32 row = 0;
        qint32 column = 0;
        in >> row >> column;
        if (!sheet || row < 1 || column < 1) break;
        if (tag == NumberTag) {
            double number = 0;
            in >> number;
            sheet->setValue(row, column, vb::Variant(number));
        } else if (tag == TextTag) {
            QString text;
            in >> text;
            sheet->setValue(row, column, vb::Variant(std::move(text)));
        } else {
            break;
        }
    }
    failToRead(path, u"文件已损坏，无法读取"_s);
}

// A damaged or hostile file can still take longer than any real workbook.
constexpr int ReadTimeoutMs = 60000;

} // namespace

ReadBook readXlsInThisProcess(const QString& path) {
    return bookFrom(path, recordsOf(QFile::encodeName(path)));
}

ReadBook readXls(const QString& path) {
    // FreeXL trusts the record lengths and cell positions a file declares, and a damaged .xls can make it
    // write out of bounds. It therefore reads in a process of its own: a damaged file ends that process,
    // never the program, and what it read comes back through a pipe.
    const QByteArray encodedPath = QFile::encodeName(path);
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0)
        failToRead(path, u"无法开始读取（"_s + QString::fromLocal8Bit(std::strerror(errno)) + u"）"_s,
                   vb::err::FileAccess);
    const pid_t pid = ::fork();
    if (pid < 0) {
        const int error = errno;
        ::close(fds[0]);
        ::close(fds[1]);
        failToRead(path, u"无法开始读取（"_s + QString::fromLocal8Bit(std::strerror(error)) + u"）"_s,
                   vb::err::FileAccess);
    }
    if (pid == 0) {
        // A fault in here is the file's, not the program's: die quietly, the caller reports it.
        for (const int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT})
            ::signal(sig, SIG_DFL);
        ::close(fds[0]);
        ::_exit(writeAll(fds[1], recordsOf(encodedPath)) ? 0 : 1);
    }
    ::close(fds[1]);
    QByteArray data;
    const Received received = readAll(fds[0], data, QDeadlineTimer(ReadTimeoutMs));
    const bool complete = received == Received::Everything;
    ::close(fds[0]);
    if (!complete) ::kill(pid, SIGKILL);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (received == Received::TooMuch)
        failToRead(path, u"工作簿过大，内容超过 %1 MB"_s.arg(MaxReadBytes >> 20));
    if (!complete) failToRead(path, u"读取超时，文件可能已损坏"_s);
    return bookFrom(path, data);
}

} // namespace excel
