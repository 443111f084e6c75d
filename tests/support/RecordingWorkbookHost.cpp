#include "support/RecordingWorkbookHost.h"

#include "platform/excel/WorkbookDump.h"

#include <stdexcept>

namespace testsupport {

RecordingWorkbookHost::RecordingWorkbookHost() : m_previous(excel::WorkbookHost::install(this)) {}

RecordingWorkbookHost::~RecordingWorkbookHost() {
    excel::WorkbookHost::install(m_previous);
}

void RecordingWorkbookHost::finish(std::unique_ptr<excel::Workbook> book) {
    m_books.push_back(std::move(book));
}

const excel::Workbook& RecordingWorkbookHost::last() const {
    if (m_books.empty()) throw std::logic_error("no workbook was finished");
    return *m_books.back();
}

QStringList RecordingWorkbookHost::dumps() const {
    QStringList out;
    for (const auto& b : m_books)
        out << excel::dump(*b);
    return out;
}

} // namespace testsupport
