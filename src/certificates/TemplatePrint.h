#pragma once

// Printing a certificate template: every shown box's text at the place on the page that answers to its
// place in the preview, in its colour and font, its size grown until the text fills the box scaled to the
// page. One page, one document.

#include "platform/printer/Backend.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace printer {
class Printer;
}

namespace certificates {

struct PrintBox {
    QString text;
    double left = 0; // twips in the preview
    double top = 0;
    double width = 0;
    uint32_t colour = 0; // OLE colour or a system colour code
    QString fontName;
    float fontSize = 0;
};

// What a template's printing came to: what the printout lacks, for the user ("" when nothing), and what
// became of the document.
struct PrintedTemplate {
    QString missing;
    printer::Printout printout;
};

// Paper "A3"/"A4"/"A5" and orientation "横向"/"纵向" are set when known; the preview's size maps onto the
// page's printable area. A box without text prints nothing. The document is always ended; a failing
// printer step is skipped and the rest printed.
PrintedTemplate printTemplate(printer::Printer& printer, const QString& paperSize, const QString& orientation,
                              double previewWidth, double previewHeight, const std::vector<PrintBox>& boxes);

} // namespace certificates
