/*
 * Writes a workbook as plain text, one fact to a line, leaving out most of what equals the
 * standard. dump() of a workbook joins the dumps of its sheets in tab order; each sheet gives its
 * head line, then its layers of formats, widths, heights, merges and cells. describe() turns a
 * format into words and gives an empty text for a standard one, which the callers use to drop
 * lines. Neighbouring rows or columns that read alike are joined into runs by joinRuns().
 */
#include "platform/excel/WorkbookDump.h"

#include "platform/excel/Address.h"
#include "platform/excel/Constants.h"
#include "platform/excel/PrintLayout.h"
#include "platform/excel/Workbook.h"

#include <QStringList>

#include <functional>
#include <utility>
#include <vector>

namespace excel {

namespace {

// Serves both the horizontal and the vertical alignment, which share the centre constant. A value
// without a name is printed as its number, so it still shows in the dump.
QString alignmentName(int32_t a) {
    switch (a) {
    case xlGeneral:
        return QStringLiteral("general");
    case xlLeft:
        return QStringLiteral("left");
    case xlCenter:
        return QStringLiteral("center");
    case xlRight:
        return QStringLiteral("right");
    case xlFill:
        return QStringLiteral("fill");
    case xlJustify:
        return QStringLiteral("justify");
    case xlCenterAcrossSelection:
        return QStringLiteral("across");
    case xlDistributed:
        return QStringLiteral("distributed");
    case xlTop:
        return QStringLiteral("top");
    case xlBottom:
        return QStringLiteral("bottom");
    default:
        return QString::number(a);
    }
}

// NoLine and any unlisted weight both read "none"; describe() leaves NoLine out before it gets
// here.
QString lineName(int32_t line) {
    switch (line) {
    case HairLine:
        return QStringLiteral("hair");
    case ThinLine:
        return QStringLiteral("thin");
    case MediumLine:
        return QStringLiteral("medium");
    case ThickLine:
        return QStringLiteral("thick");
    default:
        return QStringLiteral("none");
    }
}

// Fifteen significant digits hide the rounding noise of binary fractions: 0.1 + 0.2 prints as 0.3.
QString number(double x) {
    return QString::number(x, 'g', 15);
}

QString quoted(const QString& s) {
    QString out = s;
    // The backslash has to come first: replaced later, it would double the backslashes that the
    // other replacements put in. Escaping line breaks also keeps each text on one line of the
    // dump.
    out.replace(u'\\', QStringLiteral("\\\\"));
    out.replace(u'"', QStringLiteral("\\\""));
    out.replace(u'\n', QStringLiteral("\\n"));
    out.replace(u'\r', QStringLiteral("\\r"));
    out.replace(u'\t', QStringLiteral("\\t"));
    return u'"' + out + u'"';
}

QString valueText(const vb::Variant& v) {
    switch (v.kind()) {
    case vb::Variant::Kind::Text:
        return QStringLiteral("text ") + quoted(v.rawText());
    case vb::Variant::Kind::Number:
        return QStringLiteral("number ") + number(v.rawNumber());
    case vb::Variant::Kind::Bool:
        return v.rawNumber() != 0 ? QStringLiteral("bool TRUE") : QStringLiteral("bool FALSE");
    default:
        return QStringLiteral("empty");
    }
}

// A run of consecutive indices (rows or columns) whose values are alike; it keeps its first value.
template <class T> struct IndexRun {
    // Both ends belong to the run, so a run of one index has first equal to last.
    int first;
    int last;
    T value;
};

// The indices in order, each joined to the run before it while it follows on and `alike` holds its value
// equal to the run's first.
template <class T, class Alike>
std::vector<IndexRun<T>> joinRuns(const std::vector<std::pair<int, T>>& items, Alike alike) {
    // Items must come in ascending order of index. Indices 1, 2, 3 and 5 with equal values give
    // the runs 1 to 3 and 5 alone, because 5 does not follow on 3.
    std::vector<IndexRun<T>> runs;
    for (const auto& [index, value] : items) {
        // The comparison is with the run's first value, not with the neighbour, so small
        // differences cannot add up along a run.
        if (!runs.empty() && index == runs.back().last + 1 && alike(value, runs.back().value))
            runs.back().last = index;
        else
            runs.push_back({index, index, value});
    }
    return runs;
}

// "4" for a run of one index, "1:4" for a longer one.
template <class T> QString spanName(const IndexRun<T>& run, QString (*name)(int)) {
    return run.first == run.last ? name(run.first) : name(run.first) + u':' + name(run.last);
}

// Consecutive indices with the same description joined: "1:4: size=24".
template <class Map, class Describe>
void dumpLayers(QStringList& lines, const QString& what, const Map& layers, Describe describeOne,
                QString (*name)(int)) {
    // Only the keys of the layers are used; the text comes from describeOne, which looks the
    // format up by index.
    std::vector<std::pair<int, QString>> described;
    for (const auto& layer : layers)
        described.emplace_back(layer.first, describeOne(layer.first));
    // Empty descriptions form runs of their own and are dropped only when the lines are written.
    for (const IndexRun<QString>& run : joinRuns(described, std::equal_to<>()))
        if (!run.value.isEmpty())
            lines << QStringLiteral("  %1 %2: %3").arg(what, spanName(run, name), run.value);
}

QString rowName(int r) {
    return QString::number(r);
}

} // namespace

// The book must be the one the format belongs to, since font names and number formats are stored
// as indices into its texts. The parts come in a fixed order, so equal formats give equal texts
// and can be joined into runs.
QString describe(const CellFormat& f, const Workbook& book) {
    const CellFormat& s = CellFormat::standard();
    QStringList parts;
    if (f[Prop::HorizontalAlignment] != s[Prop::HorizontalAlignment])
        parts << QStringLiteral("h=") + alignmentName(f[Prop::HorizontalAlignment]);
    if (f[Prop::VerticalAlignment] != s[Prop::VerticalAlignment])
        parts << QStringLiteral("v=") + alignmentName(f[Prop::VerticalAlignment]);
    // From here on a property without a comparison to the standard is shown when it is not zero.
    if (f[Prop::WrapText]) parts << QStringLiteral("wrap");
    if (f[Prop::ShrinkToFit]) parts << QStringLiteral("shrink");
    if (f[Prop::AddIndent]) parts << QStringLiteral("addindent");
    if (f[Prop::IndentLevel]) parts << QStringLiteral("indent=") + QString::number(f[Prop::IndentLevel]);
    if (const int32_t o = f[Prop::Orientation]; o != 0)
        parts << QStringLiteral("rot=") +
                     (o == stackedOrientation ? QStringLiteral("stacked") : QString::number(o));
    // Index 0 is the standard font, so there is no name to print; the number format below works
    // the same way.
    if (f[Prop::FontName]) parts << QStringLiteral("font=") + book.text(f[Prop::FontName]);
    // Sizes are kept in hundredths of a point: 1050 prints as 10.5.
    if (f[Prop::FontSize] != s[Prop::FontSize])
        parts << QStringLiteral("size=") + number(f[Prop::FontSize] / 100.0);
    if (f[Prop::NumberFormat]) parts << QStringLiteral("fmt=") + book.text(f[Prop::NumberFormat]);
    const std::pair<Side, const char16_t*> sides[] = {{Side::Left, u"L"},          {Side::Top, u"T"},
                                                      {Side::Bottom, u"B"},        {Side::Right, u"R"},
                                                      {Side::DiagonalDown, u"DD"}, {Side::DiagonalUp, u"DU"}};
    for (const auto& [side, label] : sides)
        if (f.line(side) != NoLine) parts << QString::fromUtf16(label) + u'=' + lineName(f.line(side));
    return parts.join(u' ');
}

// Describes the setup that printedPageSetup() gives for the sheet, not the stored one directly.
// Fields that are zero or unset are left out, so the result may be empty.
QString describePageSetup(const Worksheet& sheet) {
    const PageSetup s = printedPageSetup(sheet);
    QStringList parts;
    if (s.paperSize == xlPaperA4)
        parts << QStringLiteral("A4");
    else if (s.paperSize)
        parts << QStringLiteral("paper ") + QString::number(s.paperSize);
    if (s.orientation)
        parts << (s.orientation == xlLandscape ? QStringLiteral("landscape") : QStringLiteral("portrait"));
    if (s.fitToPages) parts << QStringLiteral("fit %1x%2").arg(s.fitToPagesWide).arg(s.fitToPagesTall);
    if (s.titleFirstRow) parts << QStringLiteral("titles %1:%2").arg(s.titleFirstRow).arg(s.titleLastRow);
    if (s.printArea) parts << QStringLiteral("area ") + addressOf(*s.printArea);
    // The order is left, right, top, bottom.
    if (s.margins)
        parts << QStringLiteral("margins ") + QStringList{number(s.margins->left), number(s.margins->right),
                                                          number(s.margins->top), number(s.margins->bottom)}
                                                  .join(u',');
    if (s.centerHorizontally) parts << QStringLiteral("centred");
    if (!s.rowBreaks.empty()) {
        QStringList rows;
        for (int r : s.rowBreaks)
            rows << QString::number(r);
        parts << QStringLiteral("pages from ") + rows.join(u',');
    }
    return parts.join(u' ');
}

QString dump(const Worksheet& sheet) {
    const Workbook& book = sheet.Parent();
    QStringList lines;
    QString head = QStringLiteral("sheet ") + quoted(sheet.Name()) +
                   (sheet.Visible() ? QStringLiteral(" visible") : QStringLiteral(" hidden"));
    // Compared by address: the active sheet is this very object, not one that looks like it.
    if (&book.ActiveSheet() == &sheet) head += QStringLiteral(" active");
    head += QStringLiteral(" selection ") + addressOf(sheet.selection());
    lines << head;

    // The format of the whole sheet, resolved from its sheet layer alone.
    const QString all = describe(resolve(&sheet.sheetLayer()), book);
    if (!all.isEmpty()) lines << QStringLiteral("  all: ") + all;
    dumpLayers(
        lines, QStringLiteral("rows"), sheet.rowLayers(),
        [&](int r) { return describe(sheet.rowFormat(r), book); }, &rowName);
    dumpLayers(
        lines, QStringLiteral("columns"), sheet.columnLayers(),
        [&](int c) { return describe(sheet.columnFormat(c), book); }, &columnLetters);

    // Widths as factors of the standard width, equal neighbours joined.
    QStringList widths;
    if (sheet.baseWidth() != standardWidth)
        widths << QStringLiteral("all=") + number(sheet.baseWidth() / standardWidth);
    // Columns as wide as the sheet's base width are left out, as the "all" entry or the standard
    // already covers them.
    std::vector<std::pair<int, double>> ownWidths;
    for (const auto& [c, w] : sheet.columnWidths())
        if (w != sheet.baseWidth()) ownWidths.emplace_back(c, w);
    // Widths that print alike are one run.
    const auto printAlike = [](double a, double b) {
        // Widths are compared as six-digit texts, so 8.38 and 8.3800001 count as alike and do not
        // split a run.
        return QString::number(a, 'g', 6) == QString::number(b, 'g', 6);
    };
    // A column twice the standard width prints as 2, and a joined run shows the factor of its
    // first column.
    for (const IndexRun<double>& run : joinRuns(ownWidths, printAlike))
        widths << spanName(run, &columnLetters) + u'=' + QString::number(run.value / standardWidth, 'g', 6);
    if (!widths.isEmpty()) lines << QStringLiteral("  widths ") + widths.join(u' ');
    QStringList heights;
    // Heights are printed as stored, neither divided by a standard nor joined into runs.
    for (const auto& [r, h] : sheet.rowHeights())
        heights << QString::number(r) + u'=' + QString::number(h, 'g', 6);
    if (!heights.isEmpty()) lines << QStringLiteral("  heights ") + heights.join(u' ');

    for (const CellRect& m : sheet.merges())
        lines << QStringLiteral("  merge ") + addressOf(m);

    sheet.forEachCell([&](int r, int c, const vb::Variant& value, const CellFormat& f) {
        const QString format = describe(f, book);
        // A cell without a value still gets a line when its format differs from the standard.
        if (value.isMissing() && format.isEmpty()) return;
        // A centred text in the second column of row 3 reads: B3 text "abc" | h=center.
        QString line = QStringLiteral("  ") + columnLetters(c) + QString::number(r) + u' ' + valueText(value);
        if (!format.isEmpty()) line += QStringLiteral(" | ") + format;
        lines << line;
    });
    // The closing line break lets the workbook's dump append the next sheet directly.
    return lines.join(u'\n') + u'\n';
}

QString dump(const Workbook& book) {
    QString out;
    if (!book.title().isEmpty()) out += QStringLiteral("title ") + quoted(book.title()) + u'\n';
    for (int i = 0; i < book.sheetCount(); ++i)
        out += dump(book.sheet(i));
    return out;
}

} // namespace excel
