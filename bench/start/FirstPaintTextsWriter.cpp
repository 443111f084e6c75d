// Writes the list of texts the first-paint floor draws (FirstPaintTexts.h): every text the main window
// draws at its first paint on the benchmark's meets, where and in which font and colour, as the window
// hands them to its painter. Run by hand when the main window's first paint changes:
//
//   kestrune_first_paint_texts bench/start/FirstPaintTexts.h
//
// With --check it writes nothing and fails when the list it was built with is no longer what the window
// draws, saying how to write it again; the tests run it so, and the floor never draws a stale paint.
//
// It makes the meets of the start-up figures and starts itself on each, a fresh process as the program
// starts (`--one <program folder>`), which records the window's texts once it has been drawn. A text the
// window draws in runs (a line mixing scripts) is kept as the one text it draws.

#include "AnsweringDialogs.h"
#include "BenchMeet.h"
#include "FirstPaint.h"

#include "app/Program.h"
#include "platform/shell/Desktop.h"
#include "platform/shell/DesktopQt.h"
#include "platform/ui/Application.h"
#include "platform/ui/Form.h"
#include "platform/ui/QtChineseTexts.h"
#include "start/FirstPaintTexts.h"

#include <QFile>
#include <QFont>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTextItem>
#include <QTransform>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

struct DrawnText {
    QPointF baseline;
    QString font;
    QRgb colour = 0;
    QString text;
    qreal width = 0;
};

// A paint engine that keeps every text item handed to it, its place, font and colour, and draws nothing.
class TextRecorder final : public QPaintEngine {
public:
    TextRecorder() : QPaintEngine(QPaintEngine::AllFeatures) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    Type type() const override { return QPaintEngine::User; }
    void updateState(const QPaintEngineState& changed) override {
        if (changed.state() & QPaintEngine::DirtyTransform) m_transform = changed.transform();
        if (changed.state() & QPaintEngine::DirtyPen) m_colour = changed.pen().color().rgba();
    }
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {}
    void drawTiledPixmap(const QRectF&, const QPixmap&, const QPointF&) override {}
    void drawPath(const QPainterPath&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawPolygon(const QPoint*, int, PolygonDrawMode) override {}
    void drawRects(const QRectF*, int) override {}
    void drawRects(const QRect*, int) override {}
    void drawLines(const QLineF*, int) override {}
    void drawLines(const QLine*, int) override {}
    void drawEllipse(const QRectF&) override {}
    void drawEllipse(const QRect&) override {}
    void drawPoints(const QPointF*, int) override {}
    void drawPoints(const QPoint*, int) override {}

    void drawTextItem(const QPointF& p, const QTextItem& item) override {
        const QPointF at = m_transform.map(p);
        const QString font = item.font().toString();
        // The runs of one text drawn in one call come one after another on the same baseline: kept as one.
        if (!texts.empty()) {
            DrawnText& last = texts.back();
            if (last.font == font && last.colour == m_colour && std::abs(last.baseline.y() - at.y()) < 0.01 &&
                std::abs(last.baseline.x() + last.width - at.x()) < 0.5) {
                last.text += item.text();
                last.width += item.width();
                return;
            }
        }
        texts.push_back({at, font, m_colour, item.text(), item.width()});
    }

    std::vector<DrawnText> texts;

private:
    QTransform m_transform;
    QRgb m_colour = 0;
};

class TextDevice final : public QPaintDevice {
public:
    explicit TextDevice(const QWidget& like) : m_like(like) {}
    QPaintEngine* paintEngine() const override { return &recorder; }
    mutable TextRecorder recorder;

protected:
    int metric(PaintDeviceMetric metric) const override {
        switch (metric) {
        case PdmWidth:
            return m_like.width();
        case PdmHeight:
            return m_like.height();
        case PdmWidthMM:
            return m_like.widthMM();
        case PdmHeightMM:
            return m_like.heightMM();
        case PdmNumColors:
            return m_like.colorCount();
        case PdmDepth:
            return m_like.depth();
        case PdmDpiX:
            return m_like.logicalDpiX();
        case PdmDpiY:
            return m_like.logicalDpiY();
        case PdmPhysicalDpiX:
            return m_like.physicalDpiX();
        case PdmPhysicalDpiY:
            return m_like.physicalDpiY();
        case PdmDevicePixelRatio:
            return int(m_like.devicePixelRatio());
        case PdmDevicePixelRatioScaled:
            return int(m_like.devicePixelRatio() * devicePixelRatioFScale());
        }
        return 0;
    }

private:
    const QWidget& m_like;
};

QString cppText(const QString& text) {
    QString out;
    for (const QChar c : text) {
        if (c == u'\\' || c == u'"') out += u'\\';
        if (c.unicode() < 0x20)
            out += u"\\x%1\"u\""_s.arg(uint(c.unicode()), 2, 16, QChar(u'0'));
        else
            out += c;
    }
    return out;
}

// One text as a line of the list: {x, y, u"font", 0xcolour, u"text"},
QString listLine(double x, double y, const QString& font, QRgb colour, const QString& text) {
    return u"{%1, %2, u\"%3\", 0x%4u, u\"%5\"},"_s.arg(x)
        .arg(y)
        .arg(cppText(font))
        .arg(uint(colour), 8, 16, QChar(u'0'))
        .arg(cppText(text));
}

// The child: the program's start as kestrune_program_start makes it. The moment the main window has been
// drawn, it is drawn once more, as it stands, onto the recorder; its texts are written to the output.
int recordOne() {
    const ui::QtChineseTexts qtTexts;
    AnsweringDialogs dialogs;
    shell::DesktopQt desktop;
    shell::Desktop::install(&desktop);
    std::vector<DrawnText> texts;
    FirstPaint paint([](const QWidget* w) { return w == ui::mainForm(); },
                     [&texts] {
                         TextDevice device(*ui::mainForm());
                         ui::mainForm()->render(&device);
                         texts = std::move(device.recorder.texts);
                     });
    if (!program::Main() || !paint.wait()) return 1;
    for (const DrawnText& t : texts)
        std::printf("%s\n", qPrintable(listLine(t.baseline.x(), t.baseline.y(), t.font, t.colour, t.text)));
    std::fflush(stdout);
    std::_Exit(0);
}

constexpr int listedMeets[] = {1000, 5000, 50000};

// The lines of the texts the main window draws at its first paint on the meet of `entries` entries, from a
// fresh process started on it; nullopt when that process fails.
std::optional<QStringList> drawnLines(int entries) {
    BenchMeet meet(entries, BenchMeet::Stage::Arranged);
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    child.setProcessEnvironment(env);
    child.start(QApplication::applicationFilePath(), {u"--one"_s, meet.folder().path()});
    // However long a busy machine takes: a start that hangs is the test runner's to end.
    if (!child.waitForFinished(-1) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
        return std::nullopt;
    QStringList lines;
    for (const QByteArray& line : child.readAllStandardOutput().split('\n'))
        if (!line.isEmpty()) lines << QString::fromUtf8(line);
    return lines;
}

// The lines of the list this program was built with, for the same meet.
QStringList listedLines(int entries) {
    QStringList lines;
    for (const FirstPaintText& t : firstPaintTexts(entries))
        lines << listLine(t.x, t.y, QString::fromUtf16(t.font), t.colour, QString::fromUtf16(t.text));
    return lines;
}

// 0 when the list is what the window draws on every meet; else 1, naming the first difference and how to
// write the list again.
int check() {
    for (const int entries : listedMeets) {
        const std::optional<QStringList> drawn = drawnLines(entries);
        if (!drawn) {
            std::fprintf(stderr, "The program's start on the meet of %d entries failed.\n", entries);
            return 1;
        }
        const QStringList listed = listedLines(entries);
        if (*drawn == listed) continue;
        qsizetype k = 0;
        while (k < drawn->size() && k < listed.size() && drawn->at(k) == listed.at(k))
            ++k;
        const QString none = u"(none)"_s;
        std::fprintf(
            stderr,
            "bench/start/FirstPaintTexts.h no longer lists what the main window draws at its first paint "
            "on the meet of %d entries (%d texts listed, %d drawn).\n"
            "First difference, text %d:\n  listed: %s\n  drawn:  %s\n"
            "Write the list again from the source folder, then format it:\n"
            "  QT_QPA_PLATFORM=offscreen build/tests/kestrune_first_paint_texts "
            "bench/start/FirstPaintTexts.h\n"
            "  clang-format -i bench/start/FirstPaintTexts.h\n",
            entries, int(listed.size()), int(drawn->size()), int(k + 1),
            qPrintable(k < listed.size() ? listed.at(k) : none),
            qPrintable(k < drawn->size() ? drawn->at(k) : none));
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    ui::Application app(argc, argv);
    QApplication::setApplicationName(u"Kestrune"_s);
    QApplication::setOrganizationName(u"Kestrune"_s);
    QApplication::setQuitOnLastWindowClosed(false);
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() == 3 && arguments[1] == u"--one"_s) {
        qputenv("KESTRUNE_PROGRAM_DIR", arguments[2].toUtf8());
        return recordOne();
    }
    if (arguments.size() != 2) return 2;
    if (arguments[1] == u"--check"_s) return check();
    QString header =
        u"#pragma once\n\n"
        u"// Every text the main window draws at its first paint on the benchmark's meets: where its "
        u"baseline\n"
        u"// starts in the window, its font (QFont::toString), colour and text, in the order drawn. Written "
        u"by\n"
        u"// kestrune_first_paint_texts (FirstPaintTextsWriter.cpp); write it again when that paint "
        u"changes.\n\n"
        u"#include <QtGlobal>\n\n#include <span>\n\n"
        u"struct FirstPaintText {\n    double x, y;\n    const char16_t* font;\n    QRgb colour;\n"
        u"    const char16_t* text;\n};\n\n"_s;
    QString choice = u"// The texts drawn on the meet of `entries` entries; none for another meet.\n"
                     u"inline std::span<const FirstPaintText> firstPaintTexts(int entries) {\n"
                     u"    switch (entries) {\n"_s;
    for (const int entries : listedMeets) {
        const std::optional<QStringList> drawn = drawnLines(entries);
        if (!drawn) return 1;
        header += u"inline constexpr FirstPaintText firstPaintTexts%1[] = {\n"_s.arg(entries);
        for (const QString& line : *drawn)
            header += u"    "_s + line + u'\n';
        header += u"};\n\n"_s;
        choice += u"    case %1:\n        return firstPaintTexts%1;\n"_s.arg(entries);
    }
    header += choice + u"    default:\n        return {};\n    }\n}\n"_s;
    QFile out(arguments[1]);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 3;
    out.write(header.toUtf8());
    return 0;
}
