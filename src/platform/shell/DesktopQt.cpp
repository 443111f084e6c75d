#include "platform/shell/DesktopQt.h"

#include <QDesktopServices>
#include <QUrl>

#include <chrono>
#include <thread>

namespace shell {

void DesktopQt::openTextFile(const QString& path) {
    // The path travels as one URL, so blanks and Chinese characters in it need no quoting.
    QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

bool DesktopQt::openFile(const QString& path) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

void DesktopQt::sleepMs(int ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

} // namespace shell
