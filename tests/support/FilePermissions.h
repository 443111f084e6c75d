#pragma once

// Read-only files and folders that hold for the tests, root or not, and a file size limit.

#include <QFileDevice>
#include <QString>

#include <sys/resource.h>

namespace testsupport {

// Takes the write permission of a file or folder away while it lives.
class WithoutWrite {
public:
    explicit WithoutWrite(const QString& path);
    ~WithoutWrite();
    WithoutWrite(const WithoutWrite&) = delete;
    WithoutWrite& operator=(const WithoutWrite&) = delete;

private:
    QString m_path;
    QFileDevice::Permissions m_before;
};

// While it lives, the calling thread obeys file permissions even when the tests run as root: the
// thread's effective rights to override them (CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH) are dropped and raised
// again at the end.
// Permissions are checked against the thread that opens a file, and SQLite opens in the caller's thread,
// so a read-only file or folder then refuses writes as it would for the desk's user.

class FilePermissionsObeyed {
public:
    FilePermissionsObeyed();
    ~FilePermissionsObeyed();
    FilePermissionsObeyed(const FilePermissionsObeyed&) = delete;
    FilePermissionsObeyed& operator=(const FilePermissionsObeyed&) = delete;

    // False when the override could not be dropped (root in a container that forbids it): a read-only
    // file would still take writes, and the test cannot run.
    bool inForce() const { return m_inForce; }

private:
    bool m_inForce = false;
    bool m_dropped = false;
};

// While it lives, no file the process writes grows past `bytes`, a full disk's stand-in: a write beyond it
// fails (EFBIG) instead of ending the process. inForce() is false when the limit could not be set.
class FileSizeLimit {
public:
    explicit FileSizeLimit(qint64 bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

    bool inForce() const { return m_inForce; }

private:
    rlimit m_before{};
    void (*m_handlerBefore)(int) = nullptr;
    bool m_inForce = false;
};

} // namespace testsupport
