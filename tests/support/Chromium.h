#pragma once

// Pages written by the program, rendered the way a reader's browser renders them.

#include <QByteArray>
#include <QStringList>

namespace testsupport {

// Whether Debian's chromium is installed.
bool chromiumAvailable();

// Runs Debian's chromium headless on a fresh profile that reaches out to nothing, with `arguments` added
// ("--dump-dom", url; "--screenshot=…", url), and gives what it printed; nothing when it is not installed.
QByteArray headlessChromium(const QStringList& arguments);

} // namespace testsupport
