// The heat panel kept beside the meet at an end from outside: whatever an interrupted end, a full disk or
// another program leaves in that file is read at the next start.
#include "FuzzInput.h"
#include "resultsdesk/KeptPanel.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString path = fuzz::asFile(data, size, QStringLiteral(".panel"));
    if (path.isEmpty()) return 0;
    const resultsdesk::KeptPanelReading reading = resultsdesk::readKeptPanel(path);
    // A file is either a whole panel or refused with its reason, never both nor neither.
    if (reading.panel.has_value() == !reading.problem.isEmpty()) __builtin_trap();
    if (reading.panel) (void)resultsdesk::restoredPanelMessage(*reading.panel);
    return 0;
}
