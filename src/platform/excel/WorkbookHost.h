#pragma once

// Where a finished workbook goes when its application is released. The program saves it as .xlsx in the
// output folder and opens it with the desktop's spreadsheet program; tests install a recording host that
// keeps the model instead.

#include <memory>

namespace excel {

class Workbook;

class WorkbookHost {
public:
    virtual ~WorkbookHost() = default;
    // Takes a workbook in which at least one cell received a value. Reports its own failures to the
    // user; never throws.
    virtual void finish(std::unique_ptr<Workbook> book) = 0;

    // The installed host, else the file host.
    static WorkbookHost& current();
    // Installs h (not owned); nullptr restores the file host. Returns the previous one.
    static WorkbookHost* install(WorkbookHost* h);

    // How many workbooks a host could not write since the program started: a writer that tells the user
    // its workbook is done compares this before and after releasing its application.
    static int failureCount();
    // Called by a host once it has reported a workbook it could not write.
    static void noteFailure();
};

// Writes the workbook to a new file in the output folder, named after the workbook's title or else its
// first visible sheet, and the time, and opens it with the desktop's spreadsheet program. A failure to
// write is shown in a message box; when no program opens the file, a message names where it was saved.
class FileWorkbookHost final : public WorkbookHost {
public:
    void finish(std::unique_ptr<Workbook> book) override;
};

} // namespace excel
