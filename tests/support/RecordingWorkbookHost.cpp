/*
 * save() takes over each workbook and appends it to the list that last() and dumps() read. The
 * list holds pointers, so a reference to a workbook stays good while more are saved, until the
 * host goes.
 */
#include "support/RecordingWorkbookHost.h"

#include "platform/excel/WorkbookDump.h"
#include "platform/excel/XlsxWriter.h"
#include "platform/shell/Files.h"

#include <QAtomicInt>
#include <QDir>

#include <stdexcept>

namespace testsupport {

RecordingWorkbookHost::RecordingWorkbookHost() : m_previous(excel::WorkbookHost::install(this)) {}

RecordingWorkbookHost::~RecordingWorkbookHost() {
    excel::WorkbookHost::install(m_previous);
}

excel::SavedWorkbook RecordingWorkbookHost::save(std::unique_ptr<excel::Workbook> book) {
    const QString keep = qEnvironmentVariable("KESTRUNE_KEEP_WORKBOOKS");
    if (!keep.isEmpty()) {
        // Shared by all hosts of the process, so numbering runs on from test to test: 001-, 002-
        // and so on.
        static QAtomicInt kept;
        // The active sheet's name serves when no sheet is visible.
        QString name = book->ActiveSheet().Name();
        for (int i = 0; i < book->sheetCount(); ++i)
            if (book->sheet(i).Visible()) {
                name = book->sheet(i).Name();
                break;
            }
        QDir().mkpath(keep);
        // Must come before the move below, which leaves book empty.
        excel::writeXlsx(*book,
                         QDir(keep).filePath(QString::asprintf("%03d-", kept.fetchAndAddRelaxed(1) + 1) +
                                             shell::fileNameSafe(name) + QStringLiteral(".xlsx")));
    }
    m_books.push_back(std::move(book));
    return {};
}

const excel::Workbook& RecordingWorkbookHost::last() const {
    if (m_books.empty()) throw std::logic_error("no workbook was saved");
    return *m_books.back();
}

QStringList RecordingWorkbookHost::dumps() const {
    QStringList out;
    for (const auto& b : m_books)
        out << excel::dump(*b);
    return out;
}

} // namespace testsupport
