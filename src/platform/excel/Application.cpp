/*
 * Keeps the workbooks a report writer creates and gives them up on saving. The list's last entry
 * is the active workbook, from which the sheet and selection lookups start. After save the list is
 * empty, so those lookups raise until another book is added.
 */
#include "platform/excel/Application.h"

#include "platform/excel/Constants.h"
#include "platform/excel/WorkbookHost.h"
#include "platform/vb/Error.h"

namespace excel {

namespace {

constexpr int objectNotSet = 91;

} // namespace

Workbook& Workbooks::Add() {
    // Each book has its own allocation, so references handed out earlier survive the list's
    // growth.
    m_app->m_books.push_back(std::make_unique<Workbook>());
    return *m_app->m_books.back();
}

int Workbooks::Count() const {
    return static_cast<int>(m_app->m_books.size());
}

Workbook& Workbooks::Item(int index) const {
    if (index < 1 || index > Count()) vb::raise(vb::err::Subscript);
    return *m_app->m_books[static_cast<std::size_t>(index - 1)];
}

Application::Application() = default;

// Only what save() did not take goes: a writer that did not save wrote nothing for the user.
Application::~Application() = default;

SaveOutcome Application::save() {
    SaveOutcome outcome;
    for (auto& book : m_books) {
        if (!book->hasWrittenValue()) continue;
        book->setTitle(m_caption);
        // Ownership leaves here, so the title must be set before; the null pointer left behind
        // goes with the clear below.
        outcome.books.push_back(WorkbookHost::current().save(std::move(book)));
    }
    m_books.clear();
    return outcome;
}

Workbook& Application::ActiveWorkbook() const {
    if (m_books.empty()) vb::raise(objectNotSet, QStringLiteral("对象变量或 With 块变量未设置"));
    return *m_books.back();
}

Worksheet& Application::ActiveSheet() const {
    return ActiveWorkbook().ActiveSheet();
}

Range Application::Selection() const {
    Worksheet& sheet = ActiveSheet();
    return Range(&sheet, sheet.selection());
}

} // namespace excel
