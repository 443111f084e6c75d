#pragma once

#include "platform/printer/Backend.h"

#include <QPainter>

#include <memory>

class QPrinter;

namespace printer {

// The system's default printer, without a dialog. When no printer is installed, or the setting
// "Print/ToPdf" is on, each document becomes a PDF in the output folder, named after the document and
// opened with the desktop's viewer when it is complete; the ended document names it.
class DeviceBackend final : public Backend {
public:
    DeviceBackend();
    ~DeviceBackend() override;

    QPageSize defaultPageSize() override;
    bool supports(const QPageSize& size) override;
    PageArea area(const PageSetup& setup) override;
    void beginDocument(const QString& name, const PageSetup& setup) override;
    void newPage(const PageSetup& setup) override;
    void text(double x, double y, const QString& text, const TextStyle& style) override;
    void line(double x1, double y1, double x2, double y2, const LineStyle& style) override;
    Printout endDocument() override;

private:
    QPrinter& device();
    bool applySetup(const PageSetup& setup);
    double dotsPerTwip() const;
    void discardPdf();

    std::unique_ptr<QPrinter> m_printer;
    bool m_toPdf = false;
    QPainter m_painter;
    PageSetup m_pageSetup; // of the page being drawn
    QString m_pdfPath;     // the finished file
    QString m_partPath;    // where it is written until it is complete
};

} // namespace printer
