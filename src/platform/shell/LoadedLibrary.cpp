/*
 * Opens the library once, in the constructor, and keeps either its handle or the loader's reason,
 * which problem() puts into the message unless the caller gives a failure of its own.
 */
#include "platform/shell/LoadedLibrary.h"

#include <dlfcn.h>

using namespace Qt::StringLiterals;

namespace shell {

LoadedLibrary::LoadedLibrary(const QByteArray& file) : m_file(file) {
    m_handle = dlopen(file.constData(), RTLD_NOW | RTLD_LOCAL);
    if (!m_handle) m_missing = QString::fromLocal8Bit(dlerror());
}

void* LoadedLibrary::symbol(const char* name) {
    if (!m_handle) return nullptr;
    void* found = dlsym(m_handle, name);
    // Reading dlerror() also clears it, so the reason is taken at once, and only for the first
    // missing function.
    if (!found && !m_tooOld) {
        m_tooOld = true;
        m_missing = QString::fromLocal8Bit(dlerror());
    }
    return found;
}

QString LoadedLibrary::problem(const QString& component, const QString& package,
                               const QString& failure) const {
    const QString detail = !failure.isEmpty() ? failure : m_tooOld ? u"版本太旧："_s + m_missing : m_missing;
    return u"无法载入"_s + component + u" "_s + QString::fromLocal8Bit(m_file) + u"（"_s + detail +
           u"），请安装 "_s + package + u" 后再试"_s;
}

} // namespace shell
