#include "platform/printer/Printer.h"

#include "platform/printer/DeviceBackend.h"
#include "platform/ui/Dialogs.h"
#include "platform/vb/Error.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>

#include <algorithm>
#include <optional>
#include <tuple>

using namespace Qt::StringLiterals;

namespace printer {

namespace {

constexpr int invalidPropertyValue = 380;

[[noreturn]] void refuse() {
    vb::raise(invalidPropertyValue, u"无效的属性值"_s);
}

// Texts are measured at 1440 dots per inch, so one dot is one twip on every device.
const QImage& measuringDevice() {
    static const QImage image = [] {
        QImage im(1, 1, QImage::Format_ARGB32);
        const int dotsPerMetre = qRound(1440 / 0.0254);
        im.setDotsPerMeterX(dotsPerMetre);
        im.setDotsPerMeterY(dotsPerMetre);
        return im;
    }();
    return image;
}

// Unhinted outlines grow exactly in proportion to the size, so a text is measured once at a large size
// and scaled: a loop that grows a font point by point until a text fills a width stays quick.
constexpr double referenceSize = 72;

// The reference metrics of one font, with the widths of the texts measured in it.
struct Measure {
    QString fontName;
    bool bold = false;
    std::optional<QFontMetricsF> metrics;
    QHash<QString, double> widths;

    double width(const QString& line) {
        auto it = widths.constFind(line);
        if (it != widths.constEnd()) return *it;
        if (widths.size() > 4096) widths.clear();
        return widths[line] = metrics->horizontalAdvance(line);
    }
};

Measure& measureOf(const TextStyle& style) {
    // Kept for the whole run, like the printer object, so no font outlives the application at exit.
    static Measure& last = *new Measure;
    if (!last.metrics || last.fontName != style.fontName || last.bold != style.bold) {
        TextStyle reference = style;
        reference.fontSize = int(referenceSize);
        last.metrics.emplace(qFontOf(reference), &measuringDevice());
        last.fontName = style.fontName;
        last.bold = style.bold;
        last.widths.clear();
    }
    return last;
}

// The font of a printer nobody has set one on: a serif face that holds every Chinese character.
TextStyle defaultTextStyle() {
    return TextStyle{u"Noto Serif CJK SC"_s, 9, false, 0};
}

} // namespace

Printer& Printer::current() {
    // Never destroyed: a document still open at exit is ended on the way out of the event loop, while the
    // application and its fonts still exist, not by a static destructor after them.
    static Printer* const instance = new Printer;
    return *instance;
}

Printer::Printer() {
    m_text = defaultTextStyle();
    m_documentName = ui::appTitle();
}

Printer::~Printer() = default;

Backend* Printer::install(Backend* backend) {
    Printer& p = current();
    try {
        p.endDoc();
    } catch (const vb::Error&) {
        // The device is going away; its document cannot be saved any more.
    }
    Backend* previous = p.m_installed;
    p.m_installed = backend;
    p.reset();
    return previous;
}

Backend& Printer::backend() {
    if (m_installed) return *m_installed;
    if (!m_device) {
        m_device = std::make_unique<DeviceBackend>();
        m_setup.pageSize = m_device->defaultPageSize();
    }
    return *m_device;
}

void Printer::reset() {
    // The system's printer is asked for its paper only when it is first used (see backend()).
    m_setup = PageSetup{};
    if (m_installed || m_device) m_setup.pageSize = backend().defaultPageSize();
    m_text = defaultTextStyle();
    m_drawWidth = 1;
    m_currentX = 0;
    m_currentY = 0;
    m_documentName = ui::appTitle();
    m_documentOpen = false;
}

void Printer::setOrientation(int value) {
    if (value != Portrait && value != Landscape) refuse();
    m_setup.orientation = value;
}

int Printer::paperSize() {
    backend();
    return paperCodeOf(m_setup.pageSize);
}

void Printer::setPaperSize(int code) {
    const QPageSize size = pageSizeOf(code);
    if (!size.isValid() || !backend().supports(size)) refuse();
    m_setup.pageSize = size;
}

double Printer::width() {
    return backend().area(m_setup).width;
}
double Printer::height() {
    return backend().area(m_setup).height;
}
double Printer::scaleWidth() {
    return backend().area(m_setup).scaleWidth;
}
double Printer::scaleHeight() {
    return backend().area(m_setup).scaleHeight;
}

void Printer::setFontName(const QString& name) {
    if (name.trimmed().isEmpty()) refuse();
    m_text.fontName = name;
}

void Printer::setFontSize(int points) {
    if (points < 1) refuse();
    m_text.fontSize = points;
}

void Printer::setDrawWidth(int dots) {
    if (dots < 1) refuse();
    m_drawWidth = dots;
}

void Printer::beginIfNeeded() {
    if (m_documentOpen) return;
    backend().beginDocument(m_documentName, m_setup);
    m_documentOpen = true;
    // A handler that fails between the first output and endDoc leaves its document open; it is printed
    // when the program quits rather than lost.
    static bool quitHooked = false;
    if (!quitHooked && QCoreApplication::instance()) {
        quitHooked = true;
        QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit,
                         QCoreApplication::instance(), [] {
                             try {
                                 current().endDoc();
                             } catch (const vb::Error&) {
                                 // Nobody is left to tell at this point.
                             }
                         });
    }
}

void Printer::print(const QString& text, bool lineEnd) {
    if (!text.isEmpty()) {
        beginIfNeeded();
        backend().text(m_currentX, m_currentY, text, m_text);
    }
    if (lineEnd) {
        m_currentX = 0;
        m_currentY += textHeight();
    } else {
        m_currentX += textWidth(text);
    }
}

namespace {

QString withoutTrailingBlanks(const QString& text) {
    qsizetype visible = text.size();
    while (visible > 0 && text[visible - 1] == u' ')
        --visible;
    return text.left(visible);
}

// Gives the font size back when it goes, whatever way it goes.
class KeptSize {
public:
    explicit KeptSize(int& size) : m_size(size), m_kept(size) {}
    ~KeptSize() { m_size = m_kept; }
    KeptSize(const KeptSize&) = delete;
    KeptSize& operator=(const KeptSize&) = delete;
    int kept() const { return m_kept; }

private:
    int& m_size;
    int m_kept;
};

constexpr double twipsPerPoint = 20;
// Chinese is set with its lines 1.2 ems apart: a font's own line leaves room for accents it has no use for.
constexpr double chineseLineSpacing = 1.2;

bool isLineBreakAfter(QChar c) {
    return c == u' ' || c == u'\u00B7' || c == u'\u30FB';
}

} // namespace

int Printer::fittingFontSize(const QString& text, double width, int smallestSize) {
    const QString measured = withoutTrailingBlanks(text);
    const KeptSize kept(m_text.fontSize);
    int fitted = kept.kept();
    while (fitted > std::max(1, smallestSize) && textWidth(measured) > width)
        m_text.fontSize = --fitted;
    return fitted;
}

void Printer::printCut(const QString& text, double width) {
    QString shown = withoutTrailingBlanks(text);
    while (!shown.isEmpty() && textWidth(shown) > width)
        shown.chop(shown.size() >= 2 && shown.back().isLowSurrogate() ? 2 : 1);
    print(shown);
}

void Printer::printFitted(const QString& text, double width, int smallestSize) {
    if (textWidth(withoutTrailingBlanks(text)) <= width) return print(text);
    const KeptSize kept(m_text.fontSize);
    setFontSize(fittingFontSize(text, width, smallestSize));
    printCut(text, width);
}

Printer::SetText Printer::fittingLines(const QString& text, double width, double height, int smallestSize) {
    const KeptSize kept(m_text.fontSize);
    const int smallest = std::max(1, std::min(smallestSize, kept.kept()));
    auto lineHeightAt = [&](int size) {
        m_text.fontSize = size;
        return std::min(textHeight(), size * twipsPerPoint * chineseLineSpacing);
    };
    // Two lines from the first one's top to the second one's bottom.
    auto twoLinesAt = [&](int size) {
        const double pitch = lineHeightAt(size);
        return pitch + textHeight();
    };
    auto widthAt = [&](const QString& line, int size) {
        m_text.fontSize = size;
        return textWidth(line);
    };
    const QString measured = withoutTrailingBlanks(text);
    SetText one{{text}, fittingFontSize(text, width, smallestSize), 0, 0};
    one.lineHeight = lineHeightAt(one.fontSize);
    one.height = textHeight();
    const bool oneFits = widthAt(measured, one.fontSize) <= width;
    if (oneFits && one.fontSize == kept.kept()) return one;
    if (twoLinesAt(smallest) > height) return one;

    // The largest size of the two lines, and whether they fit at it.
    struct Candidate {
        SetText set;
        bool fits = false;
        bool afterSeparator = false;
        double wider = 0;
    };
    std::optional<Candidate> best;
    for (qsizetype i = 1; i < measured.size(); ++i) {
        if (measured[i].isLowSurrogate()) continue;
        const QString first = withoutTrailingBlanks(measured.left(i));
        QString second = measured.mid(i);
        while (second.startsWith(u' '))
            second.remove(0, 1);
        if (first.isEmpty() || second.isEmpty()) continue;
        int size = kept.kept();
        auto fitsAt = [&](int s) {
            return widthAt(first, s) <= width && widthAt(second, s) <= width && twoLinesAt(s) <= height;
        };
        while (size > smallest && !fitsAt(size))
            --size;
        Candidate c{{{first, second}, size, lineHeightAt(size), twoLinesAt(size)},
                    fitsAt(size),
                    isLineBreakAfter(measured[i - 1]),
                    std::max(widthAt(first, size), widthAt(second, size))};
        const auto rank = [](const Candidate& x) {
            return std::tuple(x.fits, x.set.fontSize, x.afterSeparator, -x.wider);
        };
        if (!best || rank(c) > rank(*best)) best = std::move(c);
    }
    if (!best) return one;
    const bool twoBetter = best->fits ? (!oneFits || best->set.fontSize > one.fontSize) : !oneFits;
    return twoBetter ? best->set : one;
}

void Printer::printLines(const SetText& set, double width) {
    const KeptSize kept(m_text.fontSize);
    setFontSize(set.fontSize);
    const double x = m_currentX;
    double y = m_currentY;
    for (const QString& line : set.lines) {
        m_currentX = x;
        m_currentY = y;
        printCut(line, width);
        y += set.lineHeight;
    }
}

double Printer::textWidth(const QString& text) const {
    if (text.isEmpty()) return 0;
    Measure& m = measureOf(m_text);
    double widest = 0;
    for (const QString& l : text.split(u'\n'))
        widest = std::max(widest, m.width(l));
    return widest * m_text.fontSize / referenceSize;
}

double Printer::textHeight(const QString& text) const {
    return measureOf(m_text).metrics->height() * m_text.fontSize / referenceSize * (text.count(u'\n') + 1);
}

void Printer::line(double x1, double y1, double x2, double y2) {
    line(x1, y1, x2, y2, m_text.colour);
}

void Printer::line(double x1, double y1, double x2, double y2, uint32_t oleColour) {
    beginIfNeeded();
    backend().line(x1, y1, x2, y2, LineStyle{oleColour, m_drawWidth});
    m_currentX = x2;
    m_currentY = y2;
}

void Printer::newPage() {
    beginIfNeeded();
    backend().newPage(m_setup);
    m_currentX = 0;
    m_currentY = 0;
}

Printout Printer::endDoc() {
    m_currentX = 0;
    m_currentY = 0;
    if (!m_documentOpen) return {};
    // Closed even when ending fails: the next output begins a fresh document instead of writing into a
    // broken one.
    m_documentOpen = false;
    return backend().endDocument();
}

} // namespace printer
