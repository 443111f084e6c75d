// The figure of the start-up and of the idle memory: the program as its main() starts it, built from the
// same libraries as the program, on the meet its program folder (KESTRUNE_PROGRAM_DIR) holds, with a user
// who answers every question. It writes "painted" once the main window has been drawn, then, once the start
// has done the rest of its work, its idle memory (IdleReport.h), and ends there: how the program ends is no
// part of what is measured.

#include "AnsweringDialogs.h"
#include "FirstPaint.h"
#include "start/IdleReport.h"

#include "app/Program.h"
#include "platform/shell/Desktop.h"
#include "platform/shell/DesktopQt.h"
#include "platform/shell/FreedMemory.h"
#include "platform/ui/Application.h"
#include "platform/ui/Form.h"
#include "platform/ui/QtChineseTexts.h"

#include <cstdlib>

using namespace Qt::StringLiterals;

int main(int argc, char** argv) {
    ui::Application app(argc, argv);
    QApplication::setApplicationName(u"Kestrune"_s);
    QApplication::setOrganizationName(u"Kestrune"_s);
    QApplication::setQuitOnLastWindowClosed(false);
    const ui::QtChineseTexts qtTexts;
    AnsweringDialogs dialogs;
    shell::DesktopQt desktop;
    shell::Desktop::install(&desktop);
    // Reported the moment the main window has been drawn: what the start does after that is done while the
    // user already sees the window.
    FirstPaint paint([](const QWidget* w) { return w == ui::mainForm(); }, &reportPainted);
    if (!program::Main() || !paint.wait()) return 1;
    reportIdle(*ui::mainForm(), &shell::settleFreedMemory);
    std::_Exit(0);
}
