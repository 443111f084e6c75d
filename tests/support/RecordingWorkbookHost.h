#pragma once

#include "platform/excel/Workbook.h"
#include "platform/excel/WorkbookHost.h"

#include <QStringList>

#include <memory>
#include <vector>

namespace testsupport {

// The workbook host while a test runs: keeps every saved workbook model, in the order the writers saved
// them, and answers no file, so nothing is opened or told. It writes nothing either, unless
// KESTRUNE_KEEP_WORKBOOKS names a folder: then each saved workbook is also written there as an .xlsx file
// (numbered, named after its first visible sheet), for a look at the files a run wrote. Installs itself
// for its lifetime and restores the previous host after.
class RecordingWorkbookHost final : public excel::WorkbookHost {
public:
    RecordingWorkbookHost();
    ~RecordingWorkbookHost() override;
    RecordingWorkbookHost(const RecordingWorkbookHost&) = delete;
    RecordingWorkbookHost& operator=(const RecordingWorkbookHost&) = delete;

    excel::SavedWorkbook save(std::unique_ptr<excel::Workbook> book) override;

    int count() const { return static_cast<int>(m_books.size()); }
    // 0-based, in the order saved.
    const excel::Workbook& book(int index) const { return *m_books.at(static_cast<std::size_t>(index)); }
    // The last one; the test fails when there is none.
    const excel::Workbook& last() const;
    // The text dump of each saved workbook.
    QStringList dumps() const;

private:
    excel::WorkbookHost* m_previous;
    std::vector<std::unique_ptr<excel::Workbook>> m_books;
};

} // namespace testsupport
