#pragma once

#include "platform/printer/Backend.h"

#include <QList>
#include <QString>

#include <variant>
#include <vector>

namespace testsupport {

// The printer's device while a test runs: keeps every document, page, text and line for inspection.
// Installs itself on the printer object for its lifetime (the printer starts afresh: portrait A4, its
// default font) and restores the previous device after.
class RecordingPrinter final : public printer::Backend {
public:
    struct Text {
        double x = 0; // top-left corner, twips from the printable area's corner
        double y = 0;
        QString text;
        QString fontName;
        int fontSize = 0;
        bool bold = false;
        uint32_t colour = 0;
    };
    struct Line {
        double x1 = 0;
        double y1 = 0;
        double x2 = 0;
        double y2 = 0;
        uint32_t colour = 0;
        int drawWidth = 1;
    };
    struct Page {
        int paperSize = printer::paper::A4;
        int orientation = printer::Portrait;
        std::vector<std::variant<Text, Line>> items; // in drawing order
        QList<Text> texts() const;
        QList<Line> lines() const;
    };
    struct Document {
        QString name;
        bool ended = false;
        std::vector<Page> pages;
    };

    // A page of the given paper with margins of marginTwips all round outside the printable area.
    explicit RecordingPrinter(double marginTwips = 0);
    ~RecordingPrinter() override;
    RecordingPrinter(const RecordingPrinter&) = delete;
    RecordingPrinter& operator=(const RecordingPrinter&) = delete;

    const std::vector<Document>& documents() const { return m_documents; }
    // Every text of every document, in drawing order.
    QList<Text> allTexts() const;
    // One line per document, page, text and line, positions rounded to a tenth of a twip:
    //   document 1 "Kestrune" ended
    //   page 1 A4 portrait
    //   text 1200,340 "男子100米" "Noto Serif CJK SC" 9 #000000
    //   line 0,0 11906,0 #000000 width 1
    // (" bold" after the size when bold; "open" instead of "ended" for a document not ended.)
    QString dump() const;

    QPageSize defaultPageSize() override { return QPageSize(QPageSize::A4); }
    bool supports(const QPageSize& size) override { return size.isValid(); }
    printer::PageArea area(const printer::PageSetup& setup) override {
        return printer::pageAreaOf(setup, m_margin);
    }
    void beginDocument(const QString& name, const printer::PageSetup& setup) override;
    void newPage(const printer::PageSetup& setup) override;
    void text(double x, double y, const QString& text, const printer::TextStyle& style) override;
    void line(double x1, double y1, double x2, double y2, const printer::LineStyle& style) override;
    printer::Printout endDocument() override;
    // As a device where no printer is set up: every ended document answers it was written to this file
    // (nothing is written).
    void answerPdf(const QString& file) { m_pdfFile = file; }

private:
    Page& page();

    double m_margin;
    QString m_pdfFile;
    printer::Backend* m_previous;
    std::vector<Document> m_documents;
};

} // namespace testsupport
