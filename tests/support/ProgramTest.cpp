#include "support/ProgramTest.h"

#include "app/Program.h"
#include "meet/MeetLists.h"
#include "platform/ui/Form.h"
#include "support/GuiTestMain.h"

namespace testsupport {

void ProgramTest::SetUp() {
    MeetLists::current() = MeetLists{};
    Module1::resetProgramEndRequest();
    Module1::registerMainWindow();
}

void ProgramTest::TearDown() {
    ui::unloadAll();
    settleEvents();
}

} // namespace testsupport
