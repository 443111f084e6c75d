#include "platform/shell/FileLock.h"

#include "platform/shell/Files.h"
#include "platform/vb/Error.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QSysInfo>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <optional>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace shell {

namespace {

// A note is a few short lines; what lies beyond this is garbage that needs no reading.
constexpr qint64 noteReadLimit = 64 * 1024;

struct Note {
    QByteArray bytes; // empty when there is no note
    QString problem;  // why the note cannot be read, "" when it can (or there is none)
};

QString readFailure(int error) {
    if (error == EACCES || error == EPERM) return u"没有读取它的权限"_s;
    return u"读取失败（"_s + QString::fromLocal8Bit(std::strerror(error)) + u"）"_s;
}

Note readNote(const QString& path) {
    Note note;
    // Non-blocking: a pipe put in the note's place must not hold the start up. A link in its place is not
    // followed: a note is never a link, and what the link names is somebody else's file, which names nobody.
    const int fd =
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW);
    if (fd < 0) {
        if (errno != ENOENT && errno != ELOOP) note.problem = readFailure(errno);
        return note;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        note.problem = readFailure(errno);
    else if (S_ISDIR(st.st_mode))
        note.problem = u"它是一个文件夹，不是文件"_s;
    else if (!S_ISREG(st.st_mode))
        note.problem = u"它不是普通文件"_s;
    while (note.problem.isEmpty() && note.bytes.size() < noteReadLimit) {
        char chunk[4096];
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) note.problem = readFailure(errno);
        if (got <= 0) break;
        note.bytes.append(chunk, got);
    }
    ::close(fd);
    return note;
}

// The holder a note names: its process number, program and computer, each line ended by a line break.
// An empty note, or one whose first line is no process number, names nobody.
std::optional<LockHolder> holderOf(const QByteArray& note) {
    const QList<QByteArray> lines = note.split('\n');
    if (lines.size() < 4) return std::nullopt;
    bool ok = false;
    const qint64 pid = lines[0].toLongLong(&ok);
    if (!ok || pid <= 0) return std::nullopt;
    LockHolder holder{pid, QString::fromUtf8(lines[1]), QString::fromUtf8(lines[2])};
    if (holder.host == QSysInfo::machineHostName()) holder.host.clear();
    return holder;
}

// This program's note, in QLockFile's layout, so that any program reading such notes finds its holder.
QByteArray ownNote() {
    const QString program = QFileInfo(QFileInfo(u"/proc/self/exe"_s).canonicalFilePath()).fileName();
    return QByteArray::number(QCoreApplication::applicationPid()) + '\n' + program.toUtf8() + '\n' +
           QSysInfo::machineHostName().toUtf8() + '\n' + QSysInfo::machineUniqueId() + '\n' +
           QSysInfo::bootUniqueId() + '\n';
}

// Writes the note whole (a link standing there is replaced, never followed: the file it names is left as it
// was), readable by the programs of every user of this computer, whose starts read who holds the meet. The
// note of another user's program, which no longer holds the meet, is this lock's to replace, though that
// user alone may write it.
void writeNote(const QString& path, const QByteArray& note) {
    writeWholeFile(path, note, Durability::Whole, ReadOnlyFile::Replaced);
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                                    QFileDevice::ReadOther);
}

bool processRunning(qint64 pid) {
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

} // namespace

FileLock::FileLock(const QString& file) {
    const QFileInfo info(file);
    const QString real = info.canonicalFilePath();
    m_file = real.isEmpty() ? info.absoluteFilePath() : real;
    m_notePath = m_file + u".lock"_s;
}

FileLock::~FileLock() {
    release();
    if (m_fd >= 0) ::close(m_fd);
}

FileLock::State FileLock::take() {
    if (m_state == State::Held) return m_state;
    m_state = State::Free;
    m_holder = {};
    m_noteProblem.clear();
    m_note.clear();

    if (m_fd < 0) m_fd = ::open(QFile::encodeName(m_file).constData(), O_RDONLY | O_CLOEXEC);
    bool sole = false; // the system's hold on the file is this program's
    if (m_fd >= 0) {
        int rc = 0;
        do {
            rc = ::flock(m_fd, LOCK_EX | LOCK_NB);
        } while (rc != 0 && errno == EINTR);
        if (rc == 0) {
            sole = true;
        } else if (errno == EWOULDBLOCK) {
            if (const auto named = holderOf(readNote(m_notePath).bytes)) m_holder = *named;
            return m_state = State::HeldHere;
        }
    }

    const Note note = readNote(m_notePath);
    const std::optional<LockHolder> named = holderOf(note.bytes);
    State refused = State::Free;
    if (!note.problem.isEmpty()) {
        m_noteProblem = note.problem;
        refused = State::NoteUnreadable;
    } else if (named && !named->host.isEmpty()) {
        // Another computer's program may hold the file through a share this computer's hold never meets.
        refused = State::NamedElsewhere;
    } else if (named && !sole && named->pid != QCoreApplication::applicationPid() &&
               processRunning(named->pid)) {
        // A file system that takes no hold: the note alone tells whether its program still runs.
        refused = State::HeldHere;
    }
    if (refused != State::Free) {
        if (named) m_holder = *named;
        if (sole) ::flock(m_fd, LOCK_UN);
        return m_state = refused;
    }

    m_note = ownNote();
    try {
        writeNote(m_notePath, m_note);
    } catch (const vb::Error&) {
        // A folder that takes no note still leaves the hold standing, which every program of this computer
        // meets; whether the file itself can be written is for its own users to find out.
        m_note.clear();
    }
    return m_state = State::Held;
}

void FileLock::release() {
    if (m_state == State::Held) {
        // The note goes before the hold, so no program that takes the file next ever loses its own note.
        if (!m_note.isEmpty() && readNote(m_notePath).bytes == m_note) QFile::remove(m_notePath);
        if (m_fd >= 0) ::flock(m_fd, LOCK_UN);
    }
    m_state = State::Free;
    m_note.clear();
}

} // namespace shell
