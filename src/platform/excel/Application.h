#pragma once

// The spreadsheet application a report writer starts: one per click. Its window is the user's from then
// on, so Visible changes nothing here; its caption names the workbooks. save() hands every workbook that
// received a value to the installed WorkbookHost and answers what became of each, for the window to show
// (ui::showSaved); a workbook in which nothing was written is dropped. Released unsaved (an error left the
// writer), the application discards its workbooks.
//
// A report writer reads like the spreadsheet's own automation:
//
//   excel::Application xl;
//   excel::Workbook& wb = xl.Workbooks().Add();          // Sheet1..Sheet3, Sheet1 active
//   excel::Worksheet& ws = wb.Worksheets().Add();        // in front of the active sheet, now active
//   vb::resumeNext([&] { ws.setName(u"项目表"_s); });    // a refused name keeps "Sheet4"
//   ws.Rows().setVerticalAlignment(excel::xlCenter);    // whole sheet, also cells written later
//   ws.Cells(1, 1).setValue(u"项目码"_s);                 // "16" becomes a number; "05", "12.50" stay text
//   ws.Range(ws.Cells(1, 1), ws.Cells(k + 3, n)).Select();
//   xl.Selection().setHorizontalAlignment(excel::xlCenter);
//   excel::applyGrid(xl.Selection(), true);              // thin grid, then a medium outline
//   ws.Columns(1).setColumnWidth(ws.Columns(1).ColumnWidth() * 0.6);
//   vb::resumeNext([&] { wb.Worksheets(u"sheet1"_s).setVisible(false); });
//   return xl.save();

#include "platform/excel/Range.h"
#include "platform/excel/SaveOutcome.h"
#include "platform/excel/Workbook.h"

#include <QString>

#include <memory>
#include <vector>

namespace excel {

class Application;

class Workbooks {
public:
    explicit Workbooks(Application* app) : m_app(app) {}
    // A new workbook with the three default sheets; it becomes the active workbook.
    Workbook& Add();
    int Count() const;
    Workbook& Item(int index) const; // 1-based; out of range: error 9
    Workbook& operator()(int index) const { return Item(index); }

private:
    Application* m_app;
};

class Application {
public:
    Application();
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    bool Visible() const noexcept { return m_visible; }
    void setVisible(bool visible) noexcept { m_visible = visible; }
    // Becomes the title of the workbooks and the name of their files.
    void setCaption(const QString& caption) { m_caption = caption; }

    excel::Workbooks& Workbooks() noexcept { return m_collection; }
    // The workbook added last; none yet: error 91.
    Workbook& ActiveWorkbook() const;
    Worksheet& ActiveSheet() const;
    // The active sheet's selection.
    Range Selection() const;

    // Hands every workbook that received a value to the installed host, titled with the caption, and
    // answers what became of each. The workbooks are the host's then: the application holds none.
    SaveOutcome save();

private:
    friend class excel::Workbooks;

    std::vector<std::unique_ptr<Workbook>> m_books;
    excel::Workbooks m_collection{this};
    QString m_caption;
    bool m_visible = false;
};

} // namespace excel
