/*
 * Sets up Google Test, the application and its font, then runs the tests. After each test a
 * listener unloads the windows and settles the events they leave behind.
 */
#include "support/GuiTestMain.h"

#include "platform/ui/Application.h"
#include "platform/ui/Form.h"
#include "support/ScriptedDialogs.h"

#include <QApplication>
#include <QEvent>
#include <QFont>
#include <QFontDatabase>

#include <gtest/gtest.h>

namespace testsupport {

namespace {

class UnloadWindowsAfterEachTest : public testing::EmptyTestEventListener {
    void OnTestEnd(const testing::TestInfo&) override {
        ui::unloadAll();
        settleEvents();
    }
};

} // namespace

void settleEvents() {
    QCoreApplication::processEvents();
    // With no event loop running, processEvents leaves deleteLater requests waiting, so they are
    // sent by hand. The second processEvents runs what the deletions posted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

int runGuiTests(int argc, char** argv) {
    // Set before the application is built, which is when Qt reads it; a platform already named in
    // the environment wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    testing::InitGoogleTest(&argc, argv);
    ui::Application app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kestrune"));
    QApplication::setOrganizationName(QStringLiteral("Kestrune"));
    // The offscreen platform picks no fallback for Chinese on its own: name the font.
    const QString cjk = QStringLiteral("Noto Sans CJK SC");
    if (QFontDatabase::families().contains(cjk)) {
        QFont f(cjk);
        f.setPointSize(9);
        QApplication::setFont(f);
    }
    ScriptedDialogs strict;
    // The listener list takes ownership of the object.
    testing::UnitTest::GetInstance()->listeners().Append(new UnloadWindowsAfterEachTest);
    return RUN_ALL_TESTS();
}

} // namespace testsupport
