#include "platform/excel/XlsReader.h"

#include "platform/excel/ReadFailure.h"
#include "platform/excel/XlsRecords.h"
#include "platform/shell/Files.h"

#include <QDate>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTime>

#include <freexl.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <optional>
#include <utility>

extern char** environ;

using namespace Qt::StringLiterals;

namespace excel {

namespace {

using namespace xlsrecords;

struct Failure {
    int number = vb::err::ExcelRefused;
    QString reason;
};

Failure failureOf(int code) {
    switch (code) {
    case PasswordProtected:
        return {vb::err::ExcelRefused, u"工作簿设有密码保护"_s};
    case NoSheets:
        return {vb::err::ExcelRefused, u"工作簿中没有工作表"_s};
    case LargerThanTheFormat:
        return {vb::err::ExcelRefused, u"工作表的行数或列数超出 .xls 格式的上限，文件已损坏"_s};
    case FREEXL_FILE_NOT_FOUND:
        return {vb::err::FileNotFound, u"文件不存在"_s};
    case FREEXL_CFBF_READ_ERROR:
    case FREEXL_CFBF_SEEK_ERROR:
        return {vb::err::FileAccess, u"读取文件出错"_s};
    case FREEXL_INSUFFICIENT_MEMORY:
        return {vb::err::ExcelRefused, u"工作簿过大，读取它所需的内存超过可用的内存"_s};
    case FREEXL_INVALID_CHARACTER:
    case FREEXL_UNSUPPORTED_CHARSET:
        return {vb::err::ExcelRefused, u"文件中的文字编码无法识别"_s};
    default:
        return {vb::err::ExcelRefused, u"不是 .xls 格式的文件，或者文件已损坏（代码 %1）"_s.arg(code)};
    }
}

// A reading that ended before its last record, or records out of order, read as a damaged file: the
// reading program died, or something else answered in its place.
[[noreturn]] void failDamaged(const QString& path) {
    failToRead(path, u"文件已损坏，无法读取"_s);
}

// FreeXL hands dates and times out as texts; the sheet holds them as serial numbers (days since the
// workbook's epoch, the time as a fraction of a day), and that is what a cell's value is.
double serialOf(const QString& text, bool from1904) {
    const QDate epoch = from1904 ? QDate(1904, 1, 1) : QDate(1899, 12, 30);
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

// The records read in order; every read says whether the bytes were there.
class RecordReader {
public:
    explicit RecordReader(const QByteArray& data) : m_data(data) {}
    bool atEnd() const { return m_pos == m_data.size(); }
    bool skip(QByteArrayView expected) {
        if (m_data.size() - m_pos < expected.size() ||
            QByteArrayView(m_data).sliced(m_pos, expected.size()) != expected)
            return false;
        m_pos += expected.size();
        return true;
    }
    template <typename Unsigned> bool integer(Unsigned& v) {
        quint64 wide = 0;
        if (!little(wide, int(sizeof(Unsigned)))) return false;
        v = Unsigned(wide);
        return true;
    }
    bool number(double& v) {
        quint64 bits = 0;
        if (!little(bits, 8)) return false;
        std::memcpy(&v, &bits, sizeof v);
        return true;
    }
    // The length is checked against what is left before anything is made of it.
    bool text(QString& v) {
        quint32 size = 0;
        if (!integer(size) || quint64(size) > quint64(m_data.size() - m_pos)) return false;
        v = QString::fromUtf8(m_data.constData() + m_pos, qsizetype(size));
        m_pos += qsizetype(size);
        return true;
    }

private:
    bool little(quint64& v, int bytes) {
        if (m_data.size() - m_pos < bytes) return false;
        v = 0;
        for (int i = 0; i < bytes; ++i)
            v |= quint64(quint8(m_data[m_pos + i])) << (8 * i);
        m_pos += bytes;
        return true;
    }

    const QByteArray& m_data;
    qsizetype m_pos = 0;
};

// A file descriptor closed on every road out.
class Fd {
public:
    explicit Fd(int fd = -1) : m_fd(fd) {}
    ~Fd() { reset(); }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return m_fd; }
    int release() { return std::exchange(m_fd, -1); }
    void reset() {
        if (m_fd >= 0) ::close(m_fd);
        m_fd = -1;
    }

private:
    int m_fd;
};

[[noreturn]] void failToStart(const QString& path, const QString& program, int error) {
    failToRead(path,
               u"无法启动读取程序 %1（%2）"_s.arg(QDir::toNativeSeparators(program),
                                                  QString::fromLocal8Bit(std::strerror(error))),
               vb::err::FileAccess);
}

struct Started {
    pid_t pid;
    int output;
};

// Starts the reading program on the file, its output into a pipe whose reading end is returned, in a process
// group of its own (its id the program's pid) so that whatever it starts ends with it. Nothing but the C
// library's spawn runs between the fork and the exec, as POSIX asks of a process with threads: the reader
// gets no input, its messages (a sanitizer's report among them) go nowhere, and no other file of this
// process, every signal at its default.
Started startReader(const QString& path, const XlsReading& reading) {
    QByteArray programName = QFile::encodeName(reading.program);
    QByteArray localPath = shell::localFileName(path);
    QByteArray limit = QByteArray::number(reading.memoryLimit);
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) failToStart(path, reading.program, errno);
    Fd readEnd(fds[0]);
    Fd writeEnd(fds[1]);

    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    ::posix_spawn_file_actions_init(&actions);
    ::posix_spawnattr_init(&attributes);
    ::posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    ::posix_spawn_file_actions_adddup2(&actions, writeEnd.get(), STDOUT_FILENO);
    ::posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    ::posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
    sigset_t none;
    sigset_t all;
    sigemptyset(&none);
    sigfillset(&all);
    ::posix_spawnattr_setsigmask(&attributes, &none);
    ::posix_spawnattr_setsigdefault(&attributes, &all);
    ::posix_spawnattr_setpgroup(&attributes, 0);
    ::posix_spawnattr_setflags(&attributes,
                               POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETPGROUP);
    char* argv[] = {programName.data(), localPath.data(), limit.data(), nullptr};
    pid_t pid = -1;
    const int error = ::posix_spawn(&pid, programName.constData(), &actions, &attributes, argv, environ);
    ::posix_spawn_file_actions_destroy(&actions);
    ::posix_spawnattr_destroy(&attributes);
    if (error != 0) failToStart(path, reading.program, error);
    return {pid, readEnd.release()};
}

// Whether the reading program has ended, without reaping it: while it stays unreaped its process group's id
// cannot go to another process, so the group can still be ended safely.
bool hasEnded(pid_t pid) {
    siginfo_t info{};
    for (;;) {
        if (::waitid(P_PID, id_t(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0) return info.si_pid == pid;
        if (errno == EINTR) continue;
        // Reaped elsewhere (a SIGCHLD left ignored): it has ended.
        return true;
    }
}

// Ends whatever is left of the reading program's process group and reaps the program: its wait status.
int endGroup(pid_t pid) {
    ::kill(-pid, SIGKILL);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
        // Reaped elsewhere: its end cannot be known, and its records are checked.
        if (errno != EINTR) return 0;
    }
    return status;
}

enum class Received { Everything, TooLate, TooMuch };

// Everything the pipe brings until every writer has closed it, unless the deadline passes first or the
// reading program sends more than the limit. Once the reading program has ended, what it started and left
// holding the pipe is ended with its group, so that the rest of its output comes at once.
Received readAll(int fd, pid_t pid, QByteArray& out, QDeadlineTimer deadline, qsizetype maxBytes) {
    // How often a quiet pipe looks whether the reading program has ended.
    constexpr qint64 lookEveryMs = 50;
    char buffer[65536];
    bool groupEnded = false;
    for (;;) {
        const qint64 left = deadline.remainingTime();
        if (left == 0) return Received::TooLate;
        pollfd p{fd, POLLIN, 0};
        const int ready =
            ::poll(&p, 1, static_cast<int>(left < 0 ? lookEveryMs : std::min(left, lookEveryMs)));
        if (ready < 0 && errno == EINTR) continue;
        if (ready < 0) return Received::TooLate;
        if (ready == 0) {
            if (!groupEnded && hasEnded(pid)) {
                ::kill(-pid, SIGKILL);
                groupEnded = true;
            }
            continue;
        }
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return Received::TooLate;
        if (n == 0) return Received::Everything;
        if (out.size() + n > maxBytes) return Received::TooMuch;
        out.append(buffer, n);
    }
}

// Whether the reader ends within the deadline after its output closed. It ends right after its last write,
// so a short look now and then is enough.
bool endsInTime(pid_t pid, QDeadlineTimer deadline) {
    for (;;) {
        if (hasEnded(pid)) return true;
        if (deadline.hasExpired()) return false;
        ::poll(nullptr, 0, 1);
    }
}

} // namespace

QString xlsReaderProgram() {
    return QDir(shell::executableFolder()).filePath(u"kestrune-xls"_s);
}

ReadBook readXls(const QString& path) {
    return readXls(path, XlsReading{});
}

ReadBook readXls(const QString& path, const XlsReading& reading) {
    const auto [pid, outputFd] = startReader(path, reading);
    Fd output(outputFd);
    const QDeadlineTimer deadline(reading.timeoutMs);
    QByteArray data;
    const Received received = readAll(output.get(), pid, data, deadline, reading.maxBytes);
    output.reset();
    const bool inTime = received == Received::Everything && endsInTime(pid, deadline);
    // However the reading ended, nothing the reading program started outlives it.
    const int status = endGroup(pid);
    if (received == Received::TooMuch)
        failToRead(path, u"工作簿过大，内容超过 %1 MB"_s.arg(reading.maxBytes >> 20));
    if (!inTime) failToRead(path, u"读取超时，文件可能已损坏"_s);
    if (WIFEXITED(status) && WEXITSTATUS(status) == OutOfMemoryStatus)
        failToRead(path, u"工作簿过大，读取它所需的内存超过 %1 MB"_s.arg(reading.memoryLimit >> 20));
    // A signal, a sanitizer's report or any other failing end: whatever came before it is not believed.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) failDamaged(path);
    return bookFromXlsRecords(path, data);
}

ReadBook bookFromXlsRecords(const QString& path, const QByteArray& records) {
    RecordReader in(records);
    if (!in.skip(QByteArrayView(Header.data(), qsizetype(Header.size())))) failDamaged(path);
    ReadBook book;
    ReadBook::Sheet* sheet = nullptr;
    std::optional<bool> from1904;
    for (;;) {
        quint8 tag = 0;
        if (!in.integer(tag)) failDamaged(path);
        switch (tag) {
        case FailureTag: {
            quint32 code = 0;
            if (!in.integer(code) || !in.atEnd()) failDamaged(path);
            const Failure failure = failureOf(qint32(code));
            failToRead(path, failure.reason, failure.number);
        }
        case DateModeTag: {
            quint8 mode = 0;
            if (from1904 || !in.integer(mode) || mode > 1) failDamaged(path);
            from1904 = mode == 1;
            continue;
        }
        case SheetTag: {
            QString name;
            if (!from1904 || !in.text(name) || book.sheetCount() > 0xFFFF) failDamaged(path);
            sheet = &book.addSheet(name);
            continue;
        }
        case EndTag:
            if (!sheet || !in.atEnd()) failDamaged(path);
            book.setActiveIndex(0);
            return book;
        case NumberTag:
        case TextTag:
        case DateTag:
            break;
        default:
            failDamaged(path);
        }
        quint32 row = 0;
        quint16 column = 0;
        if (!sheet || !in.integer(row) || !in.integer(column) || row >= MaxRows || column >= MaxColumns)
            failDamaged(path);
        const int r = int(row) + 1;
        const int c = int(column) + 1;
        if (tag == NumberTag) {
            double number = 0;
            if (!in.number(number)) failDamaged(path);
            sheet->setValue(r, c, vb::Variant(number));
            continue;
        }
        QString text;
        if (!in.text(text)) failDamaged(path);
        if (tag == TextTag)
            sheet->setValue(r, c, vb::Variant(std::move(text)));
        else
            sheet->setValue(r, c, vb::Variant(serialOf(text, *from1904)));
    }
}

} // namespace excel
