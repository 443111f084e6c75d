#include "platform/ui/MultiLineTextBox.h"

#include <QFocusEvent>
#include <QTextCursor>

#include <algorithm>

namespace ui {

MultiLineTextBox::MultiLineTextBox(QWidget* parent) : MultiLineTextBox(0, parent) {}

MultiLineTextBox::MultiLineTextBox(int scrollBars, QWidget* parent) : QPlainTextEdit(parent) {
    setScrollBars(scrollBars);
    // Tab goes on to the next control, as in every other box of the window, rather than into the text.
    setTabChangesFocus(true);
}

void MultiLineTextBox::setScrollBars(int bars) {
    m_scrollBars = bars;
    const bool horizontal = bars & 1;
    const bool vertical = bars & 2;
    setHorizontalScrollBarPolicy(horizontal ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(vertical ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    setLineWrapMode(horizontal ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
}

int MultiLineTextBox::selStart() const {
    return textCursor().selectionStart();
}

void MultiLineTextBox::setSelStart(int start) {
    QTextCursor c = textCursor();
    c.setPosition(std::clamp(start, 0, int(toPlainText().size())));
    setTextCursor(c);
}

int MultiLineTextBox::selLength() const {
    const QTextCursor c = textCursor();
    return c.selectionEnd() - c.selectionStart();
}

void MultiLineTextBox::setSelLength(int length) {
    QTextCursor c = textCursor();
    const int start = c.selectionStart();
    c.setPosition(start);
    c.setPosition(std::clamp(start + length, start, int(toPlainText().size())), QTextCursor::KeepAnchor);
    setTextCursor(c);
}

QString MultiLineTextBox::selText() const {
    // QTextCursor marks line ends inside a selection with U+2029.
    return textCursor().selectedText().replace(QChar(0x2029), QLatin1Char('\n'));
}

void MultiLineTextBox::setSelText(const QString& text) {
    QTextCursor c = textCursor();
    c.insertText(text);
    setTextCursor(c);
}

void MultiLineTextBox::focusOutEvent(QFocusEvent* event) {
    QPlainTextEdit::focusOutEvent(event);
    if (event->reason() == Qt::PopupFocusReason || event->reason() == Qt::ActiveWindowFocusReason) return;
    Q_EMIT lostFocus();
}

} // namespace ui
