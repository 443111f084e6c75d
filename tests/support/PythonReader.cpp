#include "support/PythonReader.h"
#include "support/Deadlines.h"

#include <QProcess>
#include <QProcessEnvironment>

using namespace Qt::StringLiterals;

namespace testsupport {

bool openpyxlAvailable() {
    return QProcess::execute(u"/usr/bin/python3"_s, {u"-c"_s, u"import openpyxl"_s}) == 0;
}

QString runPython(const QString& script, const QString& argument) {
    QProcess python;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u"PYTHONIOENCODING"_s, u"utf-8"_s);
    python.setProcessEnvironment(env);
    python.start(u"/usr/bin/python3"_s, {u"-c"_s, script, argument});
    if (!python.waitForFinished(HangMs) || python.exitCode() != 0)
        return u"python failed: "_s + QString::fromUtf8(python.readAllStandardError());
    return QString::fromUtf8(python.readAllStandardOutput());
}

} // namespace testsupport
