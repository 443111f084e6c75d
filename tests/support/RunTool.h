#pragma once

// Runs a command-line tool (pdftotext, pdfinfo, pdftoppm …) and answers what it wrote, or a text saying
// that it failed, which no expectation of a test matches.

#include "support/Deadlines.h"

#include <QProcess>
#include <QString>
#include <QStringList>

namespace testsupport {

inline QString runTool(const QString& program, const QStringList& args) {
    QProcess proc;
    proc.start(program, args);
    if (!proc.waitForFinished(HangMs) || proc.exitCode() != 0)
        return QStringLiteral("<%1 failed: %2>").arg(program, QString::fromUtf8(proc.readAllStandardError()));
    return QString::fromUtf8(proc.readAllStandardOutput());
}

} // namespace testsupport
