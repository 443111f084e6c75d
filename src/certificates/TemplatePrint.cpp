#include "certificates/TemplatePrint.h"

#include "certificates/TemplateDesign.h"
#include "platform/printer/Printer.h"
#include "platform/ui/Geometry.h"
#include "platform/vb/Error.h"
#include "platform/vb/SkippedSteps.h"

using namespace Qt::StringLiterals;

namespace certificates {

PrintedTemplate printTemplate(printer::Printer& p, const QString& paperSize, const QString& orientation,
                              double previewWidth, double previewHeight, const std::vector<PrintBox>& boxes) {
    const int paper = paperSize == u"A3"_s   ? printer::paper::A3
                      : paperSize == u"A4"_s ? printer::paper::A4
                      : paperSize == u"A5"_s ? printer::paper::A5
                                             : 0;
    // Each step that fails is skipped and the rest printed; the user hears what the printout lacks.
    vb::SkippedSteps skipped;
    if (paper) skipped.run(u"纸张 "_s + paperSize, [&] { p.setPaperSize(paper); });
    if (orientation == u"横向"_s)
        skipped.run(u"横向打印"_s, [&] { p.setOrientation(printer::Landscape); });
    else if (orientation == u"纵向"_s)
        skipped.run(u"纵向打印"_s, [&] { p.setOrientation(printer::Portrait); });

    double sx = 0;
    double sy = 0;
    skipped.run(u"页面大小"_s, [&] {
        sx = previewWidth / p.scaleWidth();
        sy = previewHeight / p.scaleHeight();
    });
    if (sx > 0 && sy > 0) {
        for (const PrintBox& box : boxes) {
            if (box.text.isEmpty()) continue;
            skipped.run(u"“"_s + box.text + u"”"_s, [&] {
                p.setCurrentX(box.left / sx);
                p.setCurrentY(box.top / sy);
                // The printer takes plain colours: a system colour prints as the desktop shows it.
                p.setForeColor(ui::colorToOle(ui::systemOrOleColor(box.colour)));
                // A box without a font name prints in the printer's present font: the text is all there.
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
    printer::Printout printout;
    skipped.run(u"结束打印"_s, [&] { printout = p.endDoc(); });
    return {skipped.isEmpty() ? QString() : skipped.report(u"奖状未能完整打印，以下内容出错："_s), printout};
}

} // namespace certificates
