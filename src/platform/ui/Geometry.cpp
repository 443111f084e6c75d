/*
 * Converts between the twips that windows state and the pixels Qt uses, and reads or changes
 * widget geometry on that basis. The getters and setters share pixelRect() and setPixelRect(),
 * which treat a top-level window by its outer frame and a child by its plain geometry. A setter
 * for one edge reads the whole rectangle, changes one value and writes it all back. The last frame
 * seen and the raise observer are kept for the whole program. The remaining functions translate
 * tags, colours and input codes.
 */
#include "platform/ui/Geometry.h"

#include "platform/vb/Error.h"

#include <QGuiApplication>
#include <QPalette>
#include <QScreen>
#include <QVariant>
#include <QWidget>
#include <QWindow>

#include <cmath>

namespace ui {

namespace {

// Form::registerControl() spells out the same property name, so the two must change together.
const char* const TagProperty = "Tag";

// Takes only margins that are not all zero, so a window without a frame does not wipe out what was
// learnt from another.
QMargins g_lastFrame;

double dpiX() {
    const QScreen* s = QGuiApplication::primaryScreen();
    // Without a screen, 96 dots per inch applies, which makes a pixel 15 twips.
    return s ? s->logicalDotsPerInchX() : 96.0;
}

double dpiY() {
    const QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->logicalDotsPerInchY() : 96.0;
}

QRect screenRect() {
    const QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->geometry() : QRect(0, 0, 1024, 768);
}

} // namespace

int twipsToPxX(double twips) {
    // At 96 dpi, 1215 twips become 81 pixels. Rounding goes to the nearest pixel, so 7 twips give
    // 0 and 8 give 1.
    return static_cast<int>(std::lround(twips * dpiX() / 1440.0));
}
int twipsToPxY(double twips) {
    return static_cast<int>(std::lround(twips * dpiY() / 1440.0));
}
int pxToTwipsX(double px) {
    // Does not always return the twips a pixel value came from: at 96 dpi, 1000 twips become 67
    // pixels, and these read back as 1005.
    return static_cast<int>(std::lround(px * 1440.0 / dpiX()));
}
int pxToTwipsY(double px) {
    return static_cast<int>(std::lround(px * 1440.0 / dpiY()));
}

QRect twipsToPx(const TwipsRect& r) {
    // Each value is rounded by itself, so a right edge can differ by a pixel from the converted
    // sum: at 96 dpi, left 8 and width 8 end at pixel 2, while 16 twips convert to 1.
    return QRect(twipsToPxX(r.left), twipsToPxY(r.top), twipsToPxX(r.width), twipsToPxY(r.height));
}

int screenWidth() {
    return pxToTwipsX(screenRect().width());
}
int screenHeight() {
    return pxToTwipsY(screenRect().height());
}

QMargins frameMargins(const QWidget* window) {
    // The native handle exists only once the window has been created, and its margins are used
    // only while the window shows.
    if (const QWindow* handle = window->windowHandle(); handle && window->isVisible()) {
        const QMargins m = handle->frameMargins();
        if (!m.isNull()) g_lastFrame = m;
        return m;
    }
    return g_lastFrame;
}

namespace {

// The outer rectangle of a window, in pixels.
QRect outerRect(const QWidget* w) {
    // For a window, pos() is the corner of the frame while geometry() is the area inside it, so
    // the margins are added to the size only.
    const QMargins m = frameMargins(w);
    const QRect inner = w->geometry();
    return QRect(w->pos(),
                 QSize(inner.width() + m.left() + m.right(), inner.height() + m.top() + m.bottom()));
}

QRect pixelRect(const QWidget* w) {
    return w->isWindow() ? outerRect(w) : w->geometry();
}

void setPixelRect(QWidget* w, const QRect& r) {
    if (w->isWindow()) {
        const QMargins m = frameMargins(w);
        // move() places the frame and resize() sets the inside, so the margins come off the size
        // only: an outer width of 816 with 8 on each side leaves 800.
        w->move(r.topLeft());
        w->resize(std::max(0, r.width() - m.left() - m.right()),
                  std::max(0, r.height() - m.top() - m.bottom()));
    } else {
        w->setGeometry(r);
    }
}

} // namespace

int left(const QWidget* w) {
    return pxToTwipsX(pixelRect(w).x());
}
int top(const QWidget* w) {
    return pxToTwipsY(pixelRect(w).y());
}
int width(const QWidget* w) {
    return pxToTwipsX(pixelRect(w).width());
}
int height(const QWidget* w) {
    return pxToTwipsY(pixelRect(w).height());
}

void setLeft(QWidget* w, double twips) {
    QRect r = pixelRect(w);
    // moveLeft() shifts the rectangle and keeps its width; setLeft() on a QRect would move one
    // edge and stretch it.
    r.moveLeft(twipsToPxX(twips));
    setPixelRect(w, r);
}

void setTop(QWidget* w, double twips) {
    QRect r = pixelRect(w);
    r.moveTop(twipsToPxY(twips));
    setPixelRect(w, r);
}

void setWidth(QWidget* w, double twips) {
    QRect r = pixelRect(w);
    // A negative width becomes 0; the left edge stays where it is.
    r.setWidth(std::max(0, twipsToPxX(twips)));
    setPixelRect(w, r);
}

void setHeight(QWidget* w, double twips) {
    QRect r = pixelRect(w);
    r.setHeight(std::max(0, twipsToPxY(twips)));
    setPixelRect(w, r);
}

void setGeometry(QWidget* w, const TwipsRect& r) {
    setPixelRect(w, twipsToPx(r));
}

TwipsRect geometry(const QWidget* w) {
    const QRect r = pixelRect(w);
    return {pxToTwipsX(r.x()), pxToTwipsY(r.y()), pxToTwipsX(r.width()), pxToTwipsY(r.height())};
}

double fontSize(const QWidget* w) {
    // Qt gives -1 here when the font was sized in pixels rather than points.
    return w->font().pointSizeF();
}

void setFontSize(QWidget* w, double points) {
    // Written as a negated test so that NaN is refused along with 0 and negative sizes.
    if (!(points > 0)) vb::raise(vb::err::InvalidArgument);
    QFont f = w->font();
    f.setPointSizeF(points);
    w->setFont(f);
}

bool visible(const QWidget* w) {
    // isVisible() is false for a child as long as its window is hidden; isHidden() tells the
    // child's own state.
    return w->isWindow() ? w->isVisible() : !w->isHidden();
}

bool enabled(const QWidget* w) {
    // This attribute marks a widget disabled by itself, whereas isEnabled() is also false when
    // only a container is disabled.
    return !w->testAttribute(Qt::WA_ForceDisabled);
}

void layOver(QWidget* widget, const QWidget* over, const QRect& rectInOver) {
    QRect target = rectInOver;
    // The two widgets may sit in different branches of one window. Their common window is an
    // ancestor of both, so the corner goes up from `over` to it and down into the parent.
    if (QWidget* parent = widget->parentWidget(); parent && parent->window() == over->window())
        target.moveTopLeft(
            parent->mapFrom(parent->window(), over->mapTo(over->window(), rectInOver.topLeft())));
    widget->setGeometry(target);
    widget->show();
    widget->raise();
}

namespace {
std::function<void(QWidget*)>& raiseObserver() {
    static std::function<void(QWidget*)> observer;
    return observer;
}
} // namespace

void observeRaises(std::function<void(QWidget*)> observer) {
    // Replaces the previous observer; an empty function ends the watching.
    raiseObserver() = std::move(observer);
}

void raiseWindow(QWidget* window) {
    // Calling an empty std::function throws, hence the test first.
    if (raiseObserver()) raiseObserver()(window);
    // raise() restacks the window without activating it: the window that has the keyboard keeps it.
    window->raise();
}

QString tag(const QObject* o) {
    return o->property(TagProperty).toString();
}
void setTag(QObject* o, const QString& text) {
    o->setProperty(TagProperty, text);
}

QColor oleToColor(uint32_t ole) {
    // Red is the lowest byte: 65535 is 0x00FFFF, so red and green are 255 and blue is 0, which is
    // yellow. The top byte is ignored.
    return QColor(int(ole & 0xFF), int((ole >> 8) & 0xFF), int((ole >> 16) & 0xFF));
}

uint32_t colorToOle(const QColor& c) {
    // The reverse of oleToColor(); transparency is lost, as the value has no place for it.
    return uint32_t(c.red()) | (uint32_t(c.green()) << 8) | (uint32_t(c.blue()) << 16);
}

QColor systemOrOleColor(uint32_t ole) {
    // The highest bit tells a system code from a plain colour. With it set, the low byte chooses
    // the palette entry: 0x8000000F gives 0x0F, the button face.
    if (!(ole & 0x80000000u)) return oleToColor(ole);
    const QPalette palette = QGuiApplication::palette();
    switch (ole & 0xFFu) {
    case 0x04: // menu
    case 0x0F: // button face
        return palette.color(QPalette::Button);
    case 0x05: // window background
        return palette.color(QPalette::Base);
    case 0x0D: // highlight
        return palette.color(QPalette::Highlight);
    case 0x0E: // highlighted text
        return palette.color(QPalette::HighlightedText);
    case 0x11: // grey text
        return palette.color(QPalette::Disabled, QPalette::Text);
    case 0x12: // button text
        return palette.color(QPalette::ButtonText);
    case 0x17: // tooltip text
        return palette.color(QPalette::ToolTipText);
    case 0x18: // tooltip background
        return palette.color(QPalette::ToolTipBase);
    default: // window text, menu text, caption text and the rest
        return palette.color(QPalette::Text);
    }
}

int mouseButtonCode(Qt::MouseButtons buttons) {
    // One bit for each button, so left and right held together give 3.
    int code = 0;
    if (buttons & Qt::LeftButton) code |= 1;
    if (buttons & Qt::RightButton) code |= 2;
    if (buttons & Qt::MiddleButton) code |= 4;
    return code;
}

int shiftCode(Qt::KeyboardModifiers modifiers) {
    // Bits add up here as well: Ctrl with Alt gives 6.
    int code = 0;
    if (modifiers & Qt::ShiftModifier) code |= 1;
    if (modifiers & Qt::ControlModifier) code |= 2;
    if (modifiers & Qt::AltModifier) code |= 4;
    return code;
}

} // namespace ui
