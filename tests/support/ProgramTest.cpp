#include "support/ProgramTest.h"

#include "app/Program.h"
#include "meet/MeetData.h"
#include "meet/MeetDatabases.h"
#include "platform/ui/Form.h"
#include "support/GuiTestMain.h"

namespace testsupport {

void forgetProgramState() {
    // The meet lists and the scoring rules in force go with the owner: the next one reads them afresh.
    meet::MeetData::forget();
    program::resetProgramEndRequest();
}

void ProgramTest::SetUp() {
    forgetProgramState();
    // Windows loaded without the start-up (program::Main) open the test's databases too.
    meetdb::setConnections(m_folder.path());
}

void ProgramTest::TearDown() {
    ui::unloadAll();
    settleEvents();
    forgetProgramState();
}

} // namespace testsupport
