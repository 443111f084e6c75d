/*
 * Keeps printing calls as data instead of drawing them. beginDocument() appends a document with
 * its first page, newPage() adds a page to the last document, and text() and line() append to that
 * document's last page. The calls must come in that order, because the current page is simply the
 * last one stored. texts(), lines() and allTexts() pick items out for a test, while dump() turns
 * everything into text that can be compared as a whole.
 */
#include "support/RecordingPrinter.h"

#include "platform/printer/Printer.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace testsupport {

namespace {

printer::Printer& thePrinter() {
    return printer::Printer::current();
}

QString number(double v) {
    const double tenths = std::round(v * 10) / 10;
    // A value such as -0.04 rounds to minus zero, which would print as "-0"; it equals 0, so a
    // plain 0 is printed instead. Twelve digits keep a position like 11906.3 out of exponent form.
    return QString::number(tenths == 0 ? 0.0 : tenths, 'g', 12);
}

QString colourText(uint32_t ole) {
    return printer::qColourOf(ole).name().toUpper();
}

QString paperText(int code) {
    switch (code) {
    case printer::paper::Letter:
        return u"Letter"_s;
    case printer::paper::A3:
        return u"A3"_s;
    case printer::paper::A4:
        return u"A4"_s;
    case printer::paper::A5:
        return u"A5"_s;
    default:
        // A size without a name here still shows its code, so two different papers never look
        // alike in a dump.
        return u"paper "_s + QString::number(code);
    }
}

} // namespace

QList<RecordingPrinter::Text> RecordingPrinter::Page::texts() const {
    QList<Text> out;
    for (const auto& item : items)
        if (const auto* t = std::get_if<Text>(&item)) out.append(*t);
    return out;
}

QList<RecordingPrinter::Line> RecordingPrinter::Page::lines() const {
    QList<Line> out;
    for (const auto& item : items)
        if (const auto* l = std::get_if<Line>(&item)) out.append(*l);
    return out;
}

// m_margin is declared before m_previous and so is set before install() runs; area() has its
// margin even if it is asked for during the installation.
RecordingPrinter::RecordingPrinter(double marginTwips)
    : m_margin(marginTwips), m_previous(thePrinter().install(this)) {}

RecordingPrinter::~RecordingPrinter() {
    thePrinter().install(m_previous);
}

QList<RecordingPrinter::Text> RecordingPrinter::allTexts() const {
    QList<Text> out;
    for (const Document& d : m_documents)
        for (const Page& p : d.pages)
            out.append(p.texts());
    return out;
}

QString RecordingPrinter::dump() const {
    // Built by concatenation: a printed text may itself hold "%1".
    QString out;
    const QString q = u"\""_s;
    // Documents count from 1, and page numbers start again at 1 in each document.
    for (size_t di = 0; di < m_documents.size(); ++di) {
        const Document& d = m_documents[di];
        out += u"document "_s + QString::number(di + 1) + u" "_s + q + d.name + q +
               (d.ended ? u" ended\n"_s : u" open\n"_s);
        for (size_t pi = 0; pi < d.pages.size(); ++pi) {
            const Page& p = d.pages[pi];
            out += u"page "_s + QString::number(pi + 1) + u" "_s + paperText(p.paperSize) +
                   (p.orientation == printer::Landscape ? u" landscape\n"_s : u" portrait\n"_s);
            for (const auto& item : p.items) {
                if (const auto* t = std::get_if<Text>(&item)) {
                    out += u"text "_s + number(t->x) + u","_s + number(t->y) + u" "_s + q + t->text + q +
                           u" "_s + q + t->fontName + q + u" "_s + QString::number(t->fontSize) +
                           (t->bold ? u" bold"_s : QString()) + u" "_s + colourText(t->colour) + u"\n"_s;
                } else {
                    // An item is either a Text or a Line, so what is not a Text must be a Line. A
                    // third kind added to the variant would make this std::get throw.
                    const Line& l = std::get<Line>(item);
                    out += u"line "_s + number(l.x1) + u","_s + number(l.y1) + u" "_s + number(l.x2) +
                           u","_s + number(l.y2) + u" "_s + colourText(l.colour) + u" width "_s +
                           QString::number(l.drawWidth) + u"\n"_s;
                }
            }
        }
    }
    return out;
}

void RecordingPrinter::beginDocument(const QString& name, const printer::PageSetup& setup) {
    m_documents.push_back(Document{name, false, {}});
    // The first page comes with the document, so newPage() is needed from the second page on.
    newPage(setup);
}

void RecordingPrinter::newPage(const printer::PageSetup& setup) {
    Page p;
    // The page size is turned into a paper code, the form that Page::paperSize holds and
    // paperText() names.
    p.paperSize = printer::paperCodeOf(setup.pageSize);
    p.orientation = setup.orientation;
    m_documents.back().pages.push_back(std::move(p));
}

void RecordingPrinter::text(double x, double y, const QString& text, const printer::TextStyle& style) {
    page().items.emplace_back(Text{x, y, text, style.fontName, style.fontSize, style.bold, style.colour});
}

void RecordingPrinter::line(double x1, double y1, double x2, double y2, const printer::LineStyle& style) {
    page().items.emplace_back(Line{x1, y1, x2, y2, style.colour, style.drawWidth});
}

printer::Printout RecordingPrinter::endDocument() {
    m_documents.back().ended = true;
    // The flag is true only when answerPdf() has named a file; otherwise the answer is an empty
    // name and false.
    return {m_pdfFile, !m_pdfFile.isEmpty()};
}

RecordingPrinter::Page& RecordingPrinter::page() {
    // Needs a document begun before: back() on an empty list is undefined behaviour.
    return m_documents.back().pages.back();
}

} // namespace testsupport
