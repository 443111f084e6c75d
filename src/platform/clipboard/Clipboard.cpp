#include "platform/clipboard/Clipboard.h"

#include "platform/vb/Error.h"

#include <QClipboard>
#include <QGuiApplication>

using namespace Qt::StringLiterals;

namespace clipboard {

namespace {

constexpr int cannotOpenClipboard = 521;

[[noreturn]] void refused() {
    vb::raise(cannotOpenClipboard, u"无法访问剪贴板！"_s);
}

QClipboard& board() {
    QClipboard* cb =
        qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::clipboard() : nullptr;
    if (!cb) refused();
    return *cb;
}

} // namespace

void clear() {
    board().clear(QClipboard::Clipboard);
}

void setText(const QString& text) {
    QClipboard& cb = board();
    cb.clear(QClipboard::Clipboard);
    cb.setText(text, QClipboard::Clipboard);
    // The desktop may refuse a program without focus the clipboard without a word: read it back.
    if (cb.text(QClipboard::Clipboard) != text) refused();
}

QString getText() {
    return board().text(QClipboard::Clipboard);
}

} // namespace clipboard
