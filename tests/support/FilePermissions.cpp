/*
 * Takes away write flags, override capabilities or file size for as long as a guard object lives.
 * The capability guard works through raw capget and capset calls and reads the state back after
 * changing it. That guard and the size guard record whether they took hold, for a test to ask
 * before it relies on them.
 */
#include "support/FilePermissions.h"

#include <QFile>

#include <csignal>

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace testsupport {

namespace {

struct Capabilities {
    // The 0 names the calling thread.
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3] = {};
};

bool readCapabilities(Capabilities& caps) {
    return ::syscall(SYS_capget, &caps.header, caps.data) == 0;
}

// Writing, and reading or searching, whatever the permissions say.
constexpr unsigned overrides = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH);

bool setOverride(bool on) {
    Capabilities caps;
    if (!readCapabilities(caps)) return false;
    // Only rights in the permitted set can be made effective. Dropping touches the effective set
    // alone, which is what makes raising them again possible.
    if (on)
        caps.data[0].effective |= overrides & caps.data[0].permitted;
    else
        caps.data[0].effective &= ~overrides;
    return ::syscall(SYS_capset, &caps.header, caps.data) == 0;
}

bool hasOverride() {
    Capabilities caps;
    return readCapabilities(caps) && (caps.data[0].effective & overrides) != 0;
}

} // namespace

WithoutWrite::WithoutWrite(const QString& path) : m_path(path), m_before(QFile::permissions(path)) {
    QFile::setPermissions(
        path, m_before & ~(QFile::WriteOwner | QFile::WriteUser | QFile::WriteGroup | QFile::WriteOther));
}

WithoutWrite::~WithoutWrite() {
    QFile::setPermissions(m_path, m_before);
}

FilePermissionsObeyed::FilePermissionsObeyed() {
    if (!hasOverride()) {
        m_inForce = true;
        return;
    }
    m_dropped = setOverride(false);
    m_inForce = m_dropped && !hasOverride();
}

FilePermissionsObeyed::~FilePermissionsObeyed() {
    if (m_dropped) setOverride(true);
}

FileSizeLimit::FileSizeLimit(qint64 bytes) {
    if (::getrlimit(RLIMIT_FSIZE, &m_before) != 0) return;
    m_handlerBefore = std::signal(SIGXFSZ, SIG_IGN);
    // The copy keeps the hard limit, so even an unprivileged process may raise the soft limit back
    // afterwards.
    rlimit limited = m_before;
    limited.rlim_cur = static_cast<rlim_t>(bytes);
    m_inForce = ::setrlimit(RLIMIT_FSIZE, &limited) == 0;
}

FileSizeLimit::~FileSizeLimit() {
    if (m_inForce) ::setrlimit(RLIMIT_FSIZE, &m_before);
    if (m_handlerBefore) std::signal(SIGXFSZ, m_handlerBefore);
}

} // namespace testsupport
