#include "certificates/TemplatePrint.h"

#include "certificates/TemplateDesign.h"
#include "platform/printer/Printer.h"
#include "platform/ui/Geometry.h"
#include "platform/vb/Error.h"

using namespace Qt::StringLiterals;

namespace certificates {

void printTemplate(printer::Printer& p, const QString& paperSize, const QString& orientation,
                   double previewWidth, double previewHeight, const std::vector<PrintBox>& boxes) {
    const int paper = paperSize == u"A3"_s   ? printer::paper::A3
                      : paperSize == u"A4"_s ? printer::paper::A4
                      : paperSize == u"A5"_s ? printer::paper::A5
                                             : 0;
    if (paper) vb::resumeNext([&] { p.setPaperSize(paper); });
    if (orientation == u"横向"_s)
        vb::resumeNext([&] { p.setOrientation(printer::Landscape); });
    else if (orientation == u"纵向"_s)
        vb::resumeNext([&] { p.setOrientation(printer::Portrait); });

    double sx = 0;
    double sy = 0;
    vb::resumeNext([&] {
        sx = previewWidth / p.scaleWidth();
        sy = previewHeight / p.scaleHeight();
    });
    if (sx > 0 && sy > 0) {
        for (const PrintBox& box : boxes) {
            if (box.text.isEmpty()) continue;
            vb::resumeNext([&] {
                p.setCurrentX(box.left / sx);
                p.setCurrentY(box.top / sy);
                // The printer takes plain colours: a system colour prints as the desktop shows it.
                p.setForeColor(ui::colorToOle(ui::systemOrOleColor(box.colour)));
                vb::resumeNext([&] { p.setFontName(box.fontName); });
                const double scaled = box.width / sx;
                const int size = grownFontSize(box.fontSize, scaled, [&](int points) {
                    p.setFontSize(points);
                    return p.textWidth(box.text);
                });
                p.setFontSize(size);
                p.print(box.text, true);
            });
        }
    }
    vb::resumeNext([&] { p.endDoc(); });
}

} // namespace certificates
