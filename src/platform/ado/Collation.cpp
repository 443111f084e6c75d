/*
 * Orders texts by one collator per thread, and column values by rank first, so that only values of
 * the same kind are compared by content.
 */
#include "platform/ado/Collation.h"

#include <QLocale>

namespace ado {

const QCollator& textCollator() {
    // Built on the thread's first call; the reference returned must not outlive that thread.
    thread_local const QCollator collator = [] {
        QCollator c(QLocale(QLocale::Chinese, QLocale::China));
        c.setCaseSensitivity(Qt::CaseSensitive);
        c.setNumericMode(false);
        c.setIgnorePunctuation(false);
        return c;
    }();
    return collator;
}

int compareTexts(const QString& a, const QString& b) {
    return textCollator().compare(a, b);
}

QCollatorSortKey textSortKey(const QString& s) {
    return textCollator().sortKey(s);
}

namespace {

int rank(const vb::Variant& v) {
    if (v.isMissing()) return 0;
    if (v.isText() && v.rawText().isEmpty()) return 1;
    return v.isText() ? 3 : 2;
}

} // namespace

int compareValues(const vb::Variant& a, const vb::Variant& b) {
    const int ra = rank(a);
    const int rb = rank(b);
    // The number 10 against the text "9" has ranks 2 and 3, so the answer is -1 and the text is
    // never read as a number.
    if (ra != rb) return ra < rb ? -1 : 1;
    if (ra == 2) {
        const double x = a.number();
        const double y = b.number();
        return x < y ? -1 : (y < x ? 1 : 0);
    }
    if (ra == 3) return compareTexts(a.rawText(), b.rawText());
    return 0;
}

} // namespace ado
