#pragma once

// The printer object of the program: the heat sheets and the certificate templates draw on it. All
// lengths are twips; positions count from the top-left corner of the printable area. A print job is one
// document, begun by its first output and ended by endDoc(); settings (orientation, paper, font, colour)
// stay for later documents. Failures raise vb::Error; the callers decide whether to skip them.

#include "platform/printer/Backend.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>

namespace printer {

class Printer {
public:
    // The one printer object.
    static Printer& current();
    // Installs the device to draw on (not owned; tests); nullptr restores the system's printer. A document
    // still open on the previous device is ended first; the printer object then starts afresh with the new
    // device's defaults. Returns the previously installed device.
    static Backend* install(Backend* backend);

    // 1 portrait, 2 landscape; anything else is refused (error 380).
    int orientation() const { return m_setup.orientation; }
    void setOrientation(int value);
    // Paper codes 1 Letter, 8 A3, 9 A4, 11 A5 (256 for the device's own paper when it has no code).
    // A code the printer does not know or the device does not take is refused (error 380).
    int paperSize();
    void setPaperSize(int code);

    // The page, and the printable area (the drawing area), after the orientation.
    double width();
    double height();
    double scaleWidth();
    double scaleHeight();

    double currentX() const { return m_currentX; }
    void setCurrentX(double twips) { m_currentX = twips; }
    double currentY() const { return m_currentY; }
    void setCurrentY(double twips) { m_currentY = twips; }

    // A name the font database does not know prints in the nearest font it has; an empty name is refused.
    QString fontName() const { return m_text.fontName; }
    void setFontName(const QString& name);
    // Whole points, at least 1.
    int fontSize() const { return m_text.fontSize; }
    void setFontSize(int points);
    void setFontBold(bool bold) { m_text.bold = bold; }
    // Text colour as an OLE colour 0x00BBGGRR.
    uint32_t foreColor() const { return m_text.colour; }
    void setForeColor(uint32_t oleColour) { m_text.colour = oleColour; }
    // Width of lines in device dots (each at least 0.1 mm); at least 1.
    int drawWidth() const { return m_drawWidth; }
    void setDrawWidth(int dots);

    // Name of the next document (the PDF is named after it).
    void setDocumentName(const QString& name) { m_documentName = name; }

    // Prints text with its top-left corner at the current position. Then, with a line end, the position
    // moves to the start of the next line (CurrentX 0, CurrentY one line lower); without, it moves right
    // by the text's width. An empty text prints nothing and only moves the position.
    void print(const QString& text, bool lineEnd = false);
    // Prints text like print(text) where it fits in `width`; a text wider than that (trailing blanks left
    // out of the measure) prints from the same corner in a smaller font, down to smallestSize points, and
    // what is still too wide is cut after the last character that fits. The font size stays as it was.
    void printFitted(const QString& text, double width, int smallestSize);
    // The size a text prints at in `width`: the present font size when it fits there, else the largest
    // smaller whole size at which it does, but not below smallestSize (trailing blanks are left out of the
    // measure). The font size stays as it was.
    int fittingFontSize(const QString& text, double width, int smallestSize);
    // How a text is set in a cell `width` wide and `height` high: on one line at the size fittingFontSize
    // gives it, or on two where two lines stand larger, set as Chinese is, their lines 1.2 ems apart (or
    // the font's own line, where that is less), both within the height. Two lines break where the size is
    // largest, after a blank or a middle dot where that costs nothing, else where the two come nearest in
    // width; a pair of surrogates is never parted. No size is below smallestSize; what is still too wide
    // prints cut, as printFitted cuts it.
    struct SetText {
        QStringList lines;
        int fontSize = 0;
        double lineHeight = 0; // twips from one line's top to the next one's
        double height = 0;     // twips from the first line's top to the last one's bottom
    };
    SetText fittingLines(const QString& text, double width, double height, int smallestSize);
    // Prints the lines of a set text from the current position, one under the other, each cut to `width`;
    // the font size stays as it was.
    void printLines(const SetText& set, double width);
    // Size of a text in the current font; an empty text is one line high and has no width.
    double textWidth(const QString& text) const;
    double textHeight(const QString& text = {}) const;
    // A straight line in the text colour, or in the colour given; the position moves to its end.
    void line(double x1, double y1, double x2, double y2);
    void line(double x1, double y1, double x2, double y2, uint32_t oleColour);
    // Ends the page and starts the next; the position returns to the top-left corner.
    void newPage();
    // Ends the document and answers what became of it (the PDF written where no printer is set up).
    // Without a document (nothing printed) it does nothing and answers an empty printout.
    Printout endDoc();
    bool documentOpen() const { return m_documentOpen; }

    Printer(const Printer&) = delete;
    Printer& operator=(const Printer&) = delete;

private:
    Printer();
    ~Printer();
    Backend& backend();
    void reset();
    void beginIfNeeded();
    // Prints the text cut after the last character that fits in `width`, in the present font.
    void printCut(const QString& text, double width);

    Backend* m_installed = nullptr;
    std::unique_ptr<Backend> m_device; // the system's printer, made on first use
    PageSetup m_setup;
    TextStyle m_text;
    int m_drawWidth = 1;
    double m_currentX = 0;
    double m_currentY = 0;
    QString m_documentName;
    bool m_documentOpen = false;
};

} // namespace printer
