/*
 * Translates between Qt key events and character codes in both directions, with fixed codes for
 * Enter, Backspace and Esc and the event's text for the rest.
 */
#include "platform/ui/KeyAscii.h"

namespace ui {

std::optional<int> keyAscii(const QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 13;
    case Qt::Key_Backspace:
        return 8;
    case Qt::Key_Escape:
        return 27;
    case Qt::Key_Tab:
        return std::nullopt;
    default:
        break;
    }
    const QString text = event->text();
    // Control characters, such as a Ctrl+letter press may carry, count as typing nothing.
    if (text.isEmpty() || !text.at(0).isPrint()) return std::nullopt;
    return int(text.at(0).unicode());
}

QKeyEvent keyEventFor(int code, const QKeyEvent* original) {
    int key = 0;
    QString text;
    switch (code) {
    case 13:
        key = Qt::Key_Return;
        text = QStringLiteral("\r");
        break;
    case 8:
        key = Qt::Key_Backspace;
        text = QStringLiteral("\b");
        break;
    case 27:
        key = Qt::Key_Escape;
        text = QString(QChar(27));
        break;
    default:
        text = QString(QChar(char16_t(code)));
        // Qt's key codes for Latin letters are those of the capitals: code 97 ('a') gives key 65
        // (Qt::Key_A) with the text "a".
        key = text.at(0).toUpper().unicode();
        break;
    }
    return QKeyEvent(original->type(), key, original->modifiers(), text, original->isAutoRepeat());
}

} // namespace ui
