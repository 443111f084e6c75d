#include "platform/shell/Files.h"

#include "platform/settings/Settings.h"
#include "platform/vb/Error.h"
#include "platform/vb/Runtime.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace shell {

namespace {

// Longest file name most file systems take, in bytes.
constexpr int maxNameBytes = 255;

} // namespace

// Keeps a name usable on every desktop the files travel to, Windows included. A leading "." would hide
// the file from the user's file manager, so it is replaced like the characters no name can hold.
QString fileNameSafe(const QString& text) {
    static const QString forbidden = QStringLiteral("\\/:*?\"<>|");
    QString out;
    out.reserve(text.size());
    for (QChar c : text)
        out += (c.unicode() < 0x20 || c.unicode() == 0x7f || forbidden.contains(c)) ? QLatin1Char('_') : c;
    if (out.startsWith(QLatin1Char('.'))) out[0] = QLatin1Char('_');
    return out;
}

namespace {

QString fileAccessReason(const QString& path, const QString& reason) {
    return QStringLiteral("无法写入文件 %1：%2").arg(QDir::toNativeSeparators(path), reason);
}

} // namespace

QString programFolder() {
    const QString overridden = qEnvironmentVariable("KESTRUNE_PROGRAM_DIR");
    if (!overridden.isEmpty()) return QDir::cleanPath(overridden);
    if (QCoreApplication::instance()) return QCoreApplication::applicationDirPath();
    // Before the application object exists (tools, early start-up) the executable tells its own folder.
    return executableFolder();
}

QString executableFolder() {
    return QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath()).path();
}

QString programFile(const QString& name) {
    return QDir(programFolder()).filePath(name);
}

QString outputFolder() {
    QString folder = vb::trim(settings::outputFolderSetting());
    if (folder.isEmpty())
        folder = programFile(QStringLiteral("output"));
    else if (QDir::isRelativePath(folder))
        folder = programFile(folder);
    folder = QDir::cleanPath(folder);
    if (!QDir().mkpath(folder) || !QFileInfo(folder).isDir())
        vb::raise(vb::err::PathNotFound,
                  QStringLiteral("无法建立输出文件夹 %1").arg(QDir::toNativeSeparators(folder)));
    return folder;
}

QString uniqueOutputPath(const QString& base, const QString& ext) {
    const QDir folder(outputFolder());
    QString suffix = fileNameSafe(ext.startsWith(QLatin1Char('.')) ? ext.mid(1) : ext);
    if (!suffix.isEmpty()) suffix.prepend(QLatin1Char('.'));
    const QString stamp = QLatin1Char('-') + vb::fileStamp();
    QString name = fileNameSafe(base);
    // Room for the stamp, a counter and the extension; a cut never splits a character.
    while (!name.isEmpty() &&
           (name + stamp + QStringLiteral("-999") + suffix).toUtf8().size() > maxNameBytes) {
        name.chop(1);
        if (!name.isEmpty() && name.back().isHighSurrogate()) name.chop(1);
    }
    QString candidate = folder.filePath(name + stamp + suffix);
    for (int n = 2; QFileInfo::exists(candidate); ++n)
        candidate = folder.filePath(name + stamp + QLatin1Char('-') + QString::number(n) + suffix);
    return candidate;
}

namespace {

bool exists(const QByteArray& localPath) {
    struct stat st {};
    return ::lstat(localPath.constData(), &st) == 0;
}

// The entry of the folder whose name reads as `name`, "" when none does.
QByteArray entryReadAs(const QByteArray& folder, const QString& name) {
    DIR* dir = ::opendir(folder.isEmpty() ? "/" : folder.constData());
    if (!dir) return {};
    QByteArray found;
    while (const dirent* entry = ::readdir(dir)) {
        if (QFile::decodeName(entry->d_name) == name) {
            found = entry->d_name;
            break;
        }
    }
    ::closedir(dir);
    return found;
}

} // namespace

QByteArray localFileName(const QString& path) {
    const QByteArray encoded = QFile::encodeName(path);
    if (path.isEmpty() || exists(encoded)) return encoded;
    // Folder by folder from the root, each name as written where it exists, else as its folder lists it.
    QByteArray found;
    for (const QString& part : QFileInfo(path).absoluteFilePath().split(u'/', Qt::SkipEmptyParts)) {
        QByteArray next = found + '/' + QFile::encodeName(part);
        if (!exists(next)) {
            const QByteArray entry = entryReadAs(found, part);
            if (entry.isEmpty()) return encoded;
            next = found + '/' + entry;
        }
        found = next;
    }
    return found;
}

bool syncToDisk(int fd) {
    return ::fsync(fd) == 0;
}

namespace {

QString systemReason(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

// Writes every byte to `fd`, going on after a write cut short by a signal; false (errno set) on a failure.
bool writeAll(int fd, const QByteArray& bytes) {
    const char* at = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, at, static_cast<size_t>(left));
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            if (written == 0) errno = EIO;
            return false;
        }
        at += written;
        left -= written;
    }
    return true;
}

} // namespace

QString writingFile(const QString& path) {
    const QFileInfo file(path);
    return file.dir().filePath(QLatin1Char('.') + file.fileName() + QStringLiteral(".kestrune-writing"));
}

void writeWholeFile(const QString& path, const QByteArray& bytes, Durability durability,
                    ReadOnlyFile readOnly, const FileSync& sync) {
    const bool lasting = durability == Durability::Lasting;
    const QByteArray target = QFile::encodeName(path);
    const QByteArray fresh = QFile::encodeName(writingFile(path));
    const auto fail = [&path](int error) {
        vb::raise(vb::err::FileAccess, fileAccessReason(path, systemReason(error)));
    };
    // A file its owner made read-only is not replaced behind his back, though the folder would allow it,
    // unless the caller may replace it.
    struct stat old {};
    const bool replacing = ::lstat(target.constData(), &old) == 0 && S_ISREG(old.st_mode);
    if (replacing && readOnly == ReadOnlyFile::Refused) {
        // Opened for writing and closed at once, nothing written: the one test of the rights that holds
        // whoever the program runs as.
        const int probe = ::open(target.constData(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
        if (probe < 0 && (errno == EACCES || errno == EPERM)) fail(errno);
        if (probe >= 0) ::close(probe);
    }
    // Created afresh, never opened through a link or over what another write left.
    if (::unlink(fresh.constData()) != 0 && errno != ENOENT) fail(errno);
    const int fd = ::open(fresh.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) fail(errno);
    // Whoever could read or write the file before still can; a link's own permissions mean nothing.
    if (replacing) static_cast<void>(::fchmod(fd, old.st_mode & 07777));
    // A file system that cannot sync (some network folders) still gets the whole file unless it must last.
    if (!writeAll(fd, bytes) || (!sync(fd) && lasting)) {
        const int error = errno;
        ::close(fd);
        ::unlink(fresh.constData());
        fail(error);
    }
    if (::close(fd) != 0 || ::rename(fresh.constData(), target.constData()) != 0) {
        const int error = errno;
        ::unlink(fresh.constData());
        fail(error);
    }
    if (!lasting) return;
    // The rename itself reaches the disk with the folder. A folder that cannot be synced (some network
    // folders refuse it) holds the whole new file, but a power cut may still take the rename back: the
    // write must not pass for lasting, so that the caller keeps its bytes another way.
    const QString folderPath = QFileInfo(path).absolutePath();
    const int folder = ::open(QFile::encodeName(folderPath).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const bool synced = folder >= 0 && sync(folder);
    const int error = errno;
    if (folder >= 0) ::close(folder);
    if (!synced)
        vb::raise(
            vb::err::FileAccess,
            fileAccessReason(path, QStringLiteral("无法把文件夹 %1 同步到磁盘（%2）")
                                       .arg(QDir::toNativeSeparators(folderPath), systemReason(error))));
}

} // namespace shell
