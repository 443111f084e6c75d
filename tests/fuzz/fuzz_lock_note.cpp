// The lock file beside the meet (dbchair.db.lock), read at every start: whatever a program of this or another
// computer, a power cut midway through its writing, a hand or a damaged disk left in it.
#include "platform/shell/FileLock.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

namespace {

// The meet's folder, in memory where the machine has a memory file system, so that a busy disk never counts
// as the reader's time.
const QTemporaryDir& meetFolder() {
    static const QTemporaryDir dir(
        (QFileInfo(QStringLiteral("/dev/shm")).isWritable() ? QStringLiteral("/dev/shm") : QDir::tempPath()) +
        QStringLiteral("/fuzz-lock-XXXXXX"));
    return dir;
}

QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (!meetFolder().isValid()) return 0;
    const QString meet = meetFolder().filePath(QStringLiteral("dbchair.db"));
    {
        QFile meetFile(meet);
        if (!meetFile.exists() && !meetFile.open(QIODevice::WriteOnly)) return 0;
        QFile note(meet + QStringLiteral(".lock"));
        if (!note.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            note.write(reinterpret_cast<const char*>(data), qint64(size)) != qint64(size))
            return 0;
    }
    using State = shell::FileLock::State;
    shell::FileLock lock(meet);
    switch (lock.take()) {
    case State::Held: {
        // Taken over: the note now names this program, and goes when it lets the meet go.
        const QByteArray own = QByteArray::number(QCoreApplication::applicationPid()) + '\n';
        if (!contents(lock.notePath()).startsWith(own)) __builtin_trap();
        lock.release();
        if (QFileInfo::exists(lock.notePath())) __builtin_trap();
        break;
    }
    case State::NamedElsewhere:
        // Kept from the user only by a computer the note names.
        if (lock.holder().host.isEmpty()) __builtin_trap();
        break;
    case State::HeldHere:
        // Nothing else holds the meet here; a running program the note names counts only where the file
        // system takes no hold.
        if (lock.holder().pid <= 0) __builtin_trap();
        break;
    case State::NoteUnreadable:
    case State::Free:
        // A note that is a plain file this program wrote can always be read.
        __builtin_trap();
    }
    return 0;
}
