#pragma once

// What saving a writer's workbooks came to, for the window to show: each workbook written to its file or
// the failure that kept it from one, and what the writer could not put into them. Nothing here tells the
// user anything; the window hands it to ui::showSaved.

#include <QString>

#include <optional>
#include <vector>

namespace excel {

// One workbook handed to the host.
struct SavedWorkbook {
    // The file written; when writing failed, the file it was meant to be, or its name when none was found.
    // "" for a host that keeps the workbook instead of writing it.
    QString file;
    // Why the workbook could not be written; nullopt when it was.
    std::optional<QString> failure;
};

struct [[nodiscard]] SaveOutcome {
    // Every workbook that received a value, in the order saved; one without a value is not saved.
    std::vector<SavedWorkbook> books;
    // The message naming the cells or sheets the writer had to skip; "" when everything was written.
    QString skipped;

    // Whether a workbook could not be written.
    bool failed() const {
        for (const SavedWorkbook& b : books)
            if (b.failure) return true;
        return false;
    }
};

} // namespace excel
