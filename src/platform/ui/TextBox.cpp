/*
 * Lays a caret and selection interface, an OLE text colour and extra signals over QLineEdit. Mouse
 * handlers let QLineEdit act first and then emit, so listeners see the caret and selection already
 * updated. Focus and key events go through the shared routing functions, which get callbacks for
 * emitting the signals.
 */
#include "platform/ui/TextBox.h"

#include "platform/ui/FocusOut.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/KeyAscii.h"

#include <QFocusEvent>
#include <QMouseEvent>
#include <QPalette>
#include <QTimer>

#include <algorithm>

namespace ui {

TextBox::TextBox(QWidget* parent) : QLineEdit(parent) {}

TextBox::TextBox(const QString& text, QWidget* parent) : QLineEdit(text, parent) {}

int TextBox::selStart() const {
    // Qt's selectionStart is -1 when nothing is selected, so the caret position stands in.
    return hasSelectedText() ? selectionStart() : cursorPosition();
}

void TextBox::setSelStart(int start) {
    setCursorPosition(std::clamp(start, 0, int(text().size())));
}

int TextBox::selLength() const {
    return hasSelectedText() ? int(selectionLength()) : 0;
}

void TextBox::setSelLength(int length) {
    const int start = selStart();
    // The length is cut to the text that remains: in "abcdef" with the start at 4, a length of 10
    // selects 2.
    setSelection(start, std::clamp(length, 0, int(text().size()) - start));
}

void TextBox::setSelText(const QString& text) {
    insert(text);
}

void TextBox::setForeColor(uint32_t ole) {
    // The code is kept as given, so foreColor returns a system colour code rather than the colour
    // it resolved to.
    m_foreColor = ole;
    QPalette p = palette();
    p.setColor(QPalette::Text, systemOrOleColor(ole));
    setPalette(p);
}

void TextBox::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    routeFocusOut(
        this, event, [this](bool& cancel) { Q_EMIT validate(cancel); }, [this] { Q_EMIT lostFocus(); });
}

void TextBox::keyPressEvent(QKeyEvent* event) {
    routeKeyPress(
        event, [this](int& code) { Q_EMIT keyPress(code); },
        [this](QKeyEvent* key) { QLineEdit::keyPressEvent(key); });
}

void TextBox::mousePressEvent(QMouseEvent* event) {
    QLineEdit::mousePressEvent(event);
    Q_EMIT mouseDown(mouseButtonCode(event->button()), shiftCode(event->modifiers()),
                     pxToTwipsX(event->position().x()), pxToTwipsY(event->position().y()));
}

void TextBox::mouseMoveEvent(QMouseEvent* event) {
    QLineEdit::mouseMoveEvent(event);
    // A move has no button of its own in Qt, so the buttons held down are reported instead.
    Q_EMIT mouseMove(mouseButtonCode(event->buttons()), shiftCode(event->modifiers()),
                     pxToTwipsX(event->position().x()), pxToTwipsY(event->position().y()));
}

void TextBox::mouseReleaseEvent(QMouseEvent* event) {
    QLineEdit::mouseReleaseEvent(event);
    Q_EMIT mouseUp(mouseButtonCode(event->button()), shiftCode(event->modifiers()),
                   pxToTwipsX(event->position().x()), pxToTwipsY(event->position().y()));
}

} // namespace ui
