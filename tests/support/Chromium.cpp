/*
 * Looks chromium up on the PATH and runs it once per call, handing back its standard output.
 */
#include "support/Chromium.h"
#include "support/Deadlines.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace testsupport {

bool chromiumAvailable() {
    return !QStandardPaths::findExecutable(u"chromium"_s).isEmpty();
}

QByteArray headlessChromium(const QStringList& arguments) {
    const QString program = QStandardPaths::findExecutable(u"chromium"_s);
    if (program.isEmpty()) return {};
    QTemporaryDir profile;
    // Declared after the profile folder, so it is destroyed first: the process is gone before its
    // folder is removed.
    QProcess p;
    p.start(program, QStringList{u"--headless"_s, u"--no-sandbox"_s, u"--disable-gpu"_s, u"--disable-quic"_s,
                                 u"--no-first-run"_s, u"--disable-background-networking"_s,
                                 u"--disable-component-update"_s, u"--disable-sync"_s,
                                 u"--user-data-dir="_s + profile.path()} +
                         arguments);
    // The result is not looked at: after HangMs the caller gets whatever was printed by then.
    p.waitForFinished(HangMs);
    return p.readAllStandardOutput();
}

} // namespace testsupport
