#include "support/ProgramTest.h"

#include "app/Program.h"
#include "meet/MeetData.h"
#include "meet/MeetLists.h"
#include "meet/Module1.h"
#include "platform/ui/Form.h"
#include "setup/ScoringRulesLogic.h"
#include "support/GuiTestMain.h"

namespace testsupport {

void forgetProgramState() {
    meet::MeetData::forget();
    MeetLists::current() = MeetLists{};
    setup::forgetConfirmedScoring();
    Module1::resetProgramEndRequest();
}

void ProgramTest::SetUp() {
    forgetProgramState();
    // Windows loaded without the start-up (Module1::Main) open the test's databases too.
    Module1::setConnections(m_folder.path());
}

void ProgramTest::TearDown() {
    ui::unloadAll();
    settleEvents();
    forgetProgramState();
}

} // namespace testsupport
