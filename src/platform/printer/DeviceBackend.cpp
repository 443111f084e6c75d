/*
 * Draws documents with Qt on the default printer, or into a PDF when the setting asks for it or no
 * printer exists. beginDocument chooses the device, applies the page setup and starts the painter;
 * text, line and newPage need that running document, and endDocument closes it. A PDF is written
 * under a temporary name and renamed once it is complete. The printer, the painter and the two
 * paths are shared by these steps, and the paths are filled only while a PDF is being made.
 */
#include "platform/printer/DeviceBackend.h"

#include "platform/settings/Settings.h"
#include "platform/shell/Desktop.h"
#include "platform/shell/Files.h"
#include "platform/vb/Error.h"

#include <QDir>
#include <QFile>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPrinter>
#include <QPrinterInfo>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace printer {

namespace {

constexpr int printerError = 482;

// Raises and does not return, so callers put any cleanup before it.
[[noreturn]] void fail(const QString& reason) {
    vb::raise(printerError, u"打印机错误："_s + reason);
}

bool pdfInsteadOfPrinter() {
    // The setting wins even where a printer is installed.
    return settings::printToPdf() || QPrinterInfo::defaultPrinter().isNull();
}

QPageLayout::Orientation qOrientationOf(int orientation) {
    return orientation == Landscape ? QPageLayout::Landscape : QPageLayout::Portrait;
}

} // namespace

DeviceBackend::DeviceBackend() = default;

DeviceBackend::~DeviceBackend() {
    // A document still open here was never ended: the painter stops first, which closes its
    // output, then the partial PDF is removed.
    if (m_painter.isActive()) m_painter.end();
    discardPdf();
}

QPrinter& DeviceBackend::device() {
    // The target is chosen again for every document: the setting may change, a printer may be installed.
    if (m_painter.isActive()) return *m_printer;
    const bool toPdf = pdfInsteadOfPrinter();
    if (!m_printer || toPdf != m_toPdf) {
        if (toPdf) {
            m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
            m_printer->setOutputFormat(QPrinter::PdfFormat);
            m_printer->setPageSize(QPageSize(QPageSize::A4));
        } else {
            m_printer = std::make_unique<QPrinter>(QPrinterInfo::defaultPrinter(), QPrinter::HighResolution);
        }
        m_printer->setCreator(u"Kestrune"_s);
        m_toPdf = toPdf;
    }
    return *m_printer;
}

QPageSize DeviceBackend::defaultPageSize() {
    return device().pageLayout().pageSize();
}

bool DeviceBackend::supports(const QPageSize& size) {
    if (!size.isValid()) return false;
    // A PDF can have a page of any valid size.
    if (device().outputFormat() == QPrinter::PdfFormat) return true;
    const QList<QPageSize> sizes = QPrinterInfo::printerInfo(device().printerName()).supportedPageSizes();
    // A driver that lists no sizes takes what it is given.
    return sizes.isEmpty() ||
           std::any_of(sizes.begin(), sizes.end(), [&](const QPageSize& s) { return s.id() == size.id(); });
}

PageArea DeviceBackend::area(const PageSetup& setup) {
    // Works on a copy of the layout, so asking for an area leaves the printer as it is.
    QPageLayout layout = device().pageLayout();
    layout.setPageSize(setup.pageSize);
    layout.setOrientation(qOrientationOf(setup.orientation));
    // One point is 20 twips.
    const QRectF page = layout.fullRect(QPageLayout::Point);
    const QRectF paint = layout.paintRect(QPageLayout::Point);
    return {page.width() * 20, page.height() * 20, paint.width() * 20, paint.height() * 20};
}

// m_pageSetup changes only after the printer has accepted the layout, so newPage compares with
// what is really in force.
bool DeviceBackend::applySetup(const PageSetup& setup) {
    QPageLayout layout = m_printer->pageLayout();
    layout.setPageSize(setup.pageSize);
    layout.setOrientation(qOrientationOf(setup.orientation));
    if (!m_printer->setPageLayout(layout)) return false;
    m_pageSetup = setup;
    return true;
}

void DeviceBackend::beginDocument(const QString& name, const PageSetup& setup) {
    QPrinter& printer = device();
    // Applied without comparing with m_pageSetup, because device() may just have made a new
    // printer that has not seen that setup.
    if (!applySetup(setup)) fail(u"打印机不接受所设的纸张或方向。"_s);
    printer.setDocName(name);
    if (m_toPdf) {
        m_pdfPath = shell::uniqueOutputPath(name, u".pdf"_s);
        // The final name appears only with a complete document behind it.
        m_partPath = m_pdfPath + u".part"_s;
        printer.setOutputFileName(m_partPath);
    }
    if (!m_painter.begin(&printer)) {
        // Copied first, as discardPdf clears the path the message needs.
        const QString target = m_toPdf ? m_pdfPath : printer.printerName();
        discardPdf();
        fail(u"无法开始打印 "_s + target);
    }
}

void DeviceBackend::newPage(const PageSetup& setup) {
    // A changed orientation or paper applies from the next page on.
    if (!(setup == m_pageSetup) && !applySetup(setup)) fail(u"打印机不接受所设的纸张或方向。"_s);
    if (!m_printer->newPage()) fail(u"无法开始新的一页。"_s);
}

double DeviceBackend::dotsPerTwip() const {
    // At 600 dots per inch, 1440 twips (one inch) become 600 dots.
    return m_printer->resolution() / 1440.0;
}

void DeviceBackend::text(double x, double y, const QString& text, const TextStyle& style) {
    const QFont font = qFontOf(style);
    m_painter.setFont(font);
    m_painter.setPen(qColourOf(style.colour));
    // QPainter places text on its baseline; the caller gives the top-left corner.
    const double ascent = QFontMetricsF(font, m_printer.get()).ascent();
    const double k = dotsPerTwip();
    m_painter.drawText(QPointF(x * k, y * k + ascent), text);
}

void DeviceBackend::line(double x1, double y1, double x2, double y2, const LineStyle& style) {
    const double k = dotsPerTwip();
    // One dot of a fine printer is too thin to see: a dot is at least 0.1 mm.
    const double dot = std::max(1.0, m_printer->resolution() * 0.1 / 25.4);
    QPen pen(qColourOf(style.colour));
    pen.setWidthF(dot * style.drawWidth);
    pen.setStyle(Qt::SolidLine);
    m_painter.setPen(pen);
    m_painter.drawLine(QPointF(x1 * k, y1 * k), QPointF(x2 * k, y2 * k));
}

Printout DeviceBackend::endDocument() {
    const bool ended = m_painter.end();
    if (!m_toPdf) {
        if (!ended) fail(u"打印作业未能完成。"_s);
        return {};
    }
    // QFile::rename does not overwrite: if a file has taken the final name meanwhile, this fails,
    // the partial file is removed and the error names the intended path.
    if (!ended || !QFile::rename(m_partPath, m_pdfPath)) {
        const QString path = m_pdfPath;
        discardPdf();
        vb::raise(vb::err::FileAccess, u"无法写入文件 "_s + path);
    }
    const QString path = m_pdfPath;
    // The PDF now belongs to the user; with the paths cleared, discardPdf no longer touches it. If
    // the viewer does not open, the file still stays.
    m_pdfPath.clear();
    m_partPath.clear();
    return {path, shell::Desktop::current().openFile(path)};
}

void DeviceBackend::discardPdf() {
    // Only the partial file is deleted, never one under the final name. With no PDF in progress
    // this does nothing.
    if (!m_partPath.isEmpty()) QFile::remove(m_partPath);
    m_partPath.clear();
    m_pdfPath.clear();
}

} // namespace printer
