#pragma once

// Saved workbooks read by another program: a script run by Debian's own Python with openpyxl.

#include <QString>

namespace testsupport {

// True when /usr/bin/python3 can import openpyxl.
bool openpyxlAvailable();

// Runs `script` with `argument` as sys.argv[1] and gives what it printed, or "python failed: " and the
// reason.
QString runPython(const QString& script, const QString& argument);

} // namespace testsupport
