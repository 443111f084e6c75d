#pragma once

// Where a finished workbook goes when its writer saves it. The program writes it as .xlsx in the output
// folder; tests install a recording host that keeps the model instead. A host tells the user nothing: it
// answers what became of the workbook, and the window shows that.

#include "platform/excel/SaveOutcome.h"

#include <memory>

namespace excel {

class Workbook;

class WorkbookHost {
public:
    virtual ~WorkbookHost() = default;
    // Takes a workbook in which at least one cell received a value; answers the file written or the
    // failure. Never throws.
    virtual SavedWorkbook save(std::unique_ptr<Workbook> book) = 0;

    // The installed host, else the file host.
    static WorkbookHost& current();
    // Installs h (not owned); nullptr restores the file host. Returns the previous one.
    static WorkbookHost* install(WorkbookHost* h);
};

// Writes the workbook to a new file in the output folder, named after the workbook's title or else its
// first visible sheet, and the time. A file that cannot be written leaves nothing behind and is answered
// with the reason.
class FileWorkbookHost final : public WorkbookHost {
public:
    SavedWorkbook save(std::unique_ptr<Workbook> book) override;
};

} // namespace excel
