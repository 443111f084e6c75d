#pragma once

// The device under the printer object: the system's printer (or a PDF in its place) in the program, a
// recording device in tests. Every coordinate is in twips (1/1440 inch) from the top-left corner of the
// page's printable area; every text position is the top-left corner of the text.

#include <QColor>
#include <QFont>
#include <QPageSize>
#include <QString>

#include <cstdint>

namespace printer {

// Paper codes of the printer device settings.
namespace paper {
constexpr int Letter = 1;
constexpr int A3 = 8;
constexpr int A4 = 9;
constexpr int A5 = 11;
constexpr int Other = 256; // a paper without a code of its own
} // namespace paper

constexpr int Portrait = 1;
constexpr int Landscape = 2;

// The paper of a code, or an invalid QPageSize for a code the printer does not know.
QPageSize pageSizeOf(int paperCode);
// The code of a paper; paper::Other for one without a code.
int paperCodeOf(const QPageSize& size);

struct PageSetup {
    QPageSize pageSize{QPageSize::A4};
    int orientation = Portrait;
    bool operator==(const PageSetup&) const = default;
};

// The page and its printable area after the orientation, in twips.
struct PageArea {
    double width = 0;
    double height = 0;
    double scaleWidth = 0;
    double scaleHeight = 0;
};

// The page of a paper in an orientation with equal margins all round (twips).
PageArea pageAreaOf(const PageSetup& setup, double marginTwips);

struct TextStyle {
    QString fontName;
    int fontSize = 9; // points
    bool bold = false;
    uint32_t colour = 0; // OLE colour 0x00BBGGRR
};

QFont qFontOf(const TextStyle& style);
QColor qColourOf(uint32_t oleColour);

// What became of an ended document: printed on the system's printer, or written to a PDF in the output
// folder (no printer set up) that the desktop's viewer did or did not open. The window tells the user
// where a PDF is (ui::showPrintout).
struct Printout {
    QString pdfFile; // "" when it went to a printer, or when nothing was printed
    bool opened = false;
};

struct LineStyle {
    uint32_t colour = 0;
    int drawWidth = 1; // in device dots, each at least 0.1 mm
};

class Backend {
public:
    virtual ~Backend() = default;

    // The paper a fresh printer object starts with.
    virtual QPageSize defaultPageSize() = 0;
    // Whether the device takes this paper; the printer object refuses the setting otherwise.
    virtual bool supports(const QPageSize& size) = 0;
    virtual PageArea area(const PageSetup& setup) = 0;

    // A document begins with its first output and ends with endDocument; pages in between. Failures raise
    // vb::Error.
    virtual void beginDocument(const QString& name, const PageSetup& setup) = 0;
    virtual void newPage(const PageSetup& setup) = 0;
    virtual void text(double x, double y, const QString& text, const TextStyle& style) = 0;
    virtual void line(double x1, double y1, double x2, double y2, const LineStyle& style) = 0;
    virtual Printout endDocument() = 0;
};

} // namespace printer
