#pragma once

// A workbook of the model: its sheets in tab order, the active sheet, the texts its formats name.

#include "platform/excel/Worksheet.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <vector>

namespace excel {

class Workbook;

// The workbook's sheets (Worksheets, Sheets).
class Worksheets {
public:
    explicit Worksheets(Workbook* book) : m_book(book) {}
    // A new sheet "SheetN" in front of the active sheet; it becomes the active sheet.
    Worksheet& Add();
    int Count() const;
    // 1-based tab position; out of range: error 9.
    Worksheet& Item(int index) const;
    // By name in any letter case; a missing name: error 9.
    Worksheet& Item(const QString& name) const;
    Worksheet& operator()(int index) const { return Item(index); }
    Worksheet& operator()(const QString& name) const { return Item(name); }

private:
    Workbook* m_book;
};

class Workbook {
public:
    // A new workbook: the sheets "Sheet1", "Sheet2" and "Sheet3", Sheet1 active.
    Workbook();
    ~Workbook();
    Workbook(const Workbook&) = delete;
    Workbook& operator=(const Workbook&) = delete;

    excel::Worksheets& Worksheets() noexcept { return m_collection; }
    Worksheet& Worksheets(const QString& name) { return m_collection.Item(name); }
    Worksheet& Worksheets(int index) { return m_collection.Item(index); }
    excel::Worksheets& Sheets() noexcept { return m_collection; }
    Worksheet& Sheets(const QString& name) { return m_collection.Item(name); }
    Worksheet& Sheets(int index) { return m_collection.Item(index); }
    Worksheet& ActiveSheet() const { return *m_active; }

    // The title the workbook carries into its file (the application's caption); "" when none.
    const QString& title() const noexcept { return m_title; }
    void setTitle(const QString& title) { m_title = title; }
    // Whether any cell was ever given a value; a workbook without one is not saved.
    bool hasWrittenValue() const noexcept { return m_written; }

    // ---- the model ----

    int sheetCount() const noexcept { return static_cast<int>(m_sheets.size()); }
    Worksheet& sheet(int position) const { return *m_sheets[static_cast<std::size_t>(position)]; } // 0-based
    int positionOf(const Worksheet& sheet) const;                                                  // 0-based
    Worksheet* findSheet(const QString& name) const; // any letter case; nullptr when missing

    // Texts named by formats (font names, number formats); index 0 is "" (the standard one).
    int32_t textIndex(const QString& text);
    const QString& text(int32_t index) const { return m_texts[index]; }

    // ---- used by the sheets ----

    uint32_t nextStamp() noexcept { return ++m_stamp; }
    void markWritten() noexcept { m_written = true; }
    void activate(Worksheet& sheet) { m_active = &sheet; }
    Worksheet& addSheet();

private:
    QString nextDefaultName();

    std::vector<std::unique_ptr<Worksheet>> m_sheets;
    Worksheet* m_active = nullptr;
    excel::Worksheets m_collection{this};
    int m_nextDefault = 1;
    uint32_t m_stamp = 0;
    bool m_written = false;
    QString m_title;
    QStringList m_texts;
    QHash<QString, int32_t> m_textIndex;
};

} // namespace excel
