#include "app/Program.h"
#include "platform/shell/Desktop.h"
#include "platform/shell/DesktopQt.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Handler.h"
#include "platform/ui/QtChineseTexts.h"
#include "platform/ui/QtDialogs.h"

#include <exception>

int main(int argc, char** argv) {
    ui::Application app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kestrune"));
    QApplication::setOrganizationName(QStringLiteral("Kestrune"));
    // The program ends through the main window alone, whichever window closes last.
    QApplication::setQuitOnLastWindowClosed(false);
    // Qt's own dialogs and buttons speak Chinese like the rest of the program.
    const ui::QtChineseTexts qtTexts;

    ui::QtDialogs dialogs;
    ui::Dialogs::install(&dialogs);
    shell::DesktopQt desktop;
    shell::Desktop::install(&desktop);

    try {
        if (!program::Main()) return 1;
        return QApplication::exec();
    } catch (...) {
        // Whatever the event loop's guard did not catch: say why and store what is pending.
        program::endAfterFailure(ui::errorDescription(std::current_exception()));
    }
    return 1;
}
