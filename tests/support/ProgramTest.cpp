#include "support/ProgramTest.h"

#include "app/MeetLists.h"
#include "app/Module1Windows.h"
#include "platform/ui/Form.h"
#include "support/GuiTestMain.h"

namespace testsupport {

void ProgramTest::SetUp() {
    MeetLists::current() = MeetLists{};
    Module1::resetProgramEndRequest();
}

void ProgramTest::TearDown() {
    ui::unloadAll();
    settleEvents();
}

} // namespace testsupport
