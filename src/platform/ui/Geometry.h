#pragma once

// Positions and sizes as the windows state them: in twips (1/1440 inch), converted to pixels through the
// screen's logical resolution. A top-level window's Left/Top/Width/Height are its outer frame; a control's
// are relative to its container. Also the free text Tag every control carries, OLE colours and the
// mouse-button and shift codes of the mouse events.

#include <QColor>
#include <QRect>
#include <QString>

#include <cstdint>
#include <functional>

class QObject;
class QWidget;

namespace ui {

// A rectangle in twips: left, top, width, height.
struct TwipsRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

// ---- twips and pixels ----

int twipsToPxX(double twips);
int twipsToPxY(double twips);
int pxToTwipsX(double px);
int pxToTwipsY(double px);
QRect twipsToPx(const TwipsRect& r);

// Screen size in twips (the primary screen, whole area).
int screenWidth();
int screenHeight();

// ---- geometry of a control or window (twips) ----

int left(const QWidget* w);
int top(const QWidget* w);
int width(const QWidget* w);  // a window: outer width, frame included
int height(const QWidget* w); // a window: outer height, frame included
void setLeft(QWidget* w, double twips);
void setTop(QWidget* w, double twips);
void setWidth(QWidget* w, double twips);
void setHeight(QWidget* w, double twips);
void setGeometry(QWidget* w, const TwipsRect& r);
TwipsRect geometry(const QWidget* w);

// The frame a window system puts around a top-level window: known once a window has been shown; until
// then the last one seen is assumed (none at first).
QMargins frameMargins(const QWidget* window);

// ---- FontSize of a control (points, as set; at least a sliver above 0, else vb::Error 5) ----

double fontSize(const QWidget* w);
void setFontSize(QWidget* w, double points);

// ---- Visible and Enabled as the windows read them ----

// A control's own Visible (true inside a hidden window too); a window's: shown.
bool visible(const QWidget* w);
// A control's own Enabled (true inside a disabled frame too).
bool enabled(const QWidget* w);

// ---- z-order ----

// Lays `widget` over a rectangle given in the coordinates of `over` (a cell of a grid, say), shows it and
// brings it to the front of its siblings. `widget` keeps its own parent.
void layOver(QWidget* widget, const QWidget* over, const QRect& rectInOver);
// Keeps a window above the other windows without taking the activation away from where it is.
void raiseWindow(QWidget* window);
// Tests watch the raises: every raiseWindow call is handed to the observer first (none when empty).
void observeRaises(std::function<void(QWidget*)> observer);

// ---- Tag ----

QString tag(const QObject* o);
void setTag(QObject* o, const QString& text);

// ---- colours: OLE values 0x00BBGGRR (255 red, 65280 green, 16711680 blue) ----

QColor oleToColor(uint32_t ole);
uint32_t colorToOle(const QColor& c);
// A system colour code (0x800000xx: window text, button face, highlight …) as the desktop's colour of
// that kind; any other value as it is.
QColor systemOrOleColor(uint32_t ole);
namespace ole {
constexpr uint32_t Black = 0x000000;
constexpr uint32_t Red = 0x0000FF;
constexpr uint32_t Green = 0x00FF00;
constexpr uint32_t Yellow = 0x00FFFF;
constexpr uint32_t Blue = 0xFF0000;
constexpr uint32_t White = 0xFFFFFF;
} // namespace ole

// ---- mouse events: button 1 left, 2 right, 4 middle; shift 1 Shift, 2 Ctrl, 4 Alt ----

int mouseButtonCode(Qt::MouseButtons buttons);
int shiftCode(Qt::KeyboardModifiers modifiers);

} // namespace ui
