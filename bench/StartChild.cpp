/*
 * Runs a helper program from the benchmark's own folder without a display and turns the lines it
 * prints into a ChildStart. The two public functions differ only in program, arguments and
 * environment; both hand over to runChild. That call blocks until the child has ended or has been
 * killed, so the caller gets a finished report.
 */
#include "StartChild.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

// Reads the child's lines until it ends: the clock stops at "painted".
ChildStart runChild(const QString& program, const QStringList& arguments, const QProcessEnvironment& env) {
    ChildStart report;
    QProcess child;
    child.setProcessEnvironment(env);
    // What the child says on its error channel is shown only when it fails.
    child.setProcessChannelMode(QProcess::SeparateChannels);
    QElapsedTimer clock;
    // Started before the process is, so that creating it and loading its libraries count towards
    // the paint time.
    clock.start();
    child.start(program, arguments, QIODevice::ReadOnly);
    bool painted = false;
    while (true) {
        while (child.canReadLine()) {
            const QList<QByteArray> words = child.readLine().simplified().split(' ');
            // Only the first "painted" stops the clock. An empty line is harmless, as split still
            // returns one empty word.
            if (words[0] == "painted" && !painted) {
                report.paintSeconds = double(clock.nsecsElapsed()) / 1e9;
                painted = true;
            } else if (words[0] == "anon_MiB" && words.size() == 2) {
                report.anonymousMiB = words[1].toDouble();
            } else if (words[0] == "size" && words.size() == 3) {
                report.windowSize = QSize(words[1].toInt(), words[2].toInt());
            }
        }
        // Looked at after the lines are drained: when the child ends during the wait below, the
        // loop comes round once more and reads its last lines before leaving.
        if (child.state() == QProcess::NotRunning) break;
        // The wait also fails when the child ends, so the state and a last short wait tell an
        // ended child from a silent one. Only a child that is still running after 60 seconds
        // without output is killed, and a killed child does not count as a normal exit.
        if (!child.waitForReadyRead(60000) && child.state() != QProcess::NotRunning &&
            !child.waitForFinished(1)) {
            child.kill();
            child.waitForFinished();
            break;
        }
    }
    report.ok = painted && child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0;
    if (!report.ok) std::fputs(child.readAllStandardError().constData(), stderr);
    return report;
}

// Keeps the parent's environment and replaces only the platform plugin.
QProcessEnvironment offscreen() {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    return env;
}

} // namespace

ChildStart startProgram(const QString& programFolder) {
    QProcessEnvironment env = offscreen();
    env.insert(u"KESTRUNE_PROGRAM_DIR"_s, programFolder);
    return runChild(QCoreApplication::applicationDirPath() + u"/kestrune_program_start"_s, {}, env);
}

ChildStart startBareWindow(QSize size, int entries, const QString& database, BareWindowReads reads) {
    const QStringList arguments{QString::number(size.width()), QString::number(size.height()),
                                QString::number(entries), database,
                                reads == BareWindowReads::FirstPaint ? u"paint"_s : u"idle"_s};
    return runChild(QCoreApplication::applicationDirPath() + u"/kestrune_bare_window"_s, arguments,
                    offscreen());
}
