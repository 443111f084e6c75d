#include "platform/ui/MultiLineTextBox.h"

#include <QFocusEvent>
#include <QMimeData>
#include <QTextCursor>

#include <algorithm>

namespace ui {

namespace {

// Wrapping at word boundaries lays a line with no place to break (a run of digits, a file without line
// ends) out again for every screen line it fills: one pasted line of ten megabytes would hold the window
// for an hour. A text holding a line longer than this wraps anywhere instead, which takes seconds.
constexpr qsizetype longestWordWrappedLine = 10000;

bool holdsLongLine(const QString& text) {
    qsizetype lineStart = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'\n' || c == u'\r' || c == QChar::ParagraphSeparator)
            lineStart = i + 1;
        else if (i - lineStart >= longestWordWrappedLine)
            return true;
    }
    return false;
}

} // namespace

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

void MultiLineTextBox::setText(const QString& text) {
    const QTextOption::WrapMode mode =
        holdsLongLine(text) ? QTextOption::WrapAnywhere : QTextOption::WrapAtWordBoundaryOrAnywhere;
    if (mode != wordWrapMode()) {
        // A new wrap mode lays out what the box holds: the old text goes first, so a long line it held is
        // never laid out at word boundaries.
        clear();
        setWordWrapMode(mode);
    }
    setPlainText(text);
}

void MultiLineTextBox::insertFromMimeData(const QMimeData* source) {
    // Kept until the next setText: the long line stays in the box.
    if (source->hasText() && holdsLongLine(source->text())) setWordWrapMode(QTextOption::WrapAnywhere);
    QPlainTextEdit::insertFromMimeData(source);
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
