#include "meet/PersonName.h"

#include <QList>

namespace meet {

namespace {

bool isHan(char32_t c) {
    return QChar::script(c) == QChar::Script_Han;
}

// Characters a name of ASCII letters and digits or common Han characters is made of; such a name is
// already in its composed form.
bool isPlain(char16_t c) {
    return (c > u' ' && c < 0x7F) || c == 0xB7 || (c >= 0x3400 && c <= 0x4DBF) ||
           (c >= 0x4E00 && c <= 0x9FFF);
}

bool isPlainHan(char16_t c) {
    return c >= 0x3400 && isPlain(c);
}

// True when the text is a name as it stands: plain characters, single blanks inside it with no Han
// character beside them. Most names are, and are then taken without a copy.
bool alreadyRead(const QString& text) {
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = text.at(i).unicode();
        if (isPlain(c)) continue;
        if (c != u' ' || i == 0 || i + 1 == n) return false;
        const char16_t before = text.at(i - 1).unicode(), after = text.at(i + 1).unicode();
        if (after == u' ' || isPlainHan(before) || isPlainHan(after)) return false;
    }
    return true;
}

} // namespace

QString personName(const QString& text) {
    if (alreadyRead(text)) return text;

    // Every blank of any kind one blank, every invisible character gone; then the composed form, which
    // joins an accent to its letter once nothing invisible stands between them.
    QList<uint> kept;
    kept.reserve(text.size());
    for (const uint c : text.toUcs4()) {
        if (QChar::isSpace(c))
            kept.append(u' ');
        else if (const QChar::Category category = QChar::category(c);
                 category != QChar::Other_Format && category != QChar::Other_Control)
            kept.append(c);
    }
    const QList<uint> composed =
        QString::fromUcs4(reinterpret_cast<const char32_t*>(kept.constData()), kept.size())
            .normalized(QString::NormalizationForm_C)
            .toUcs4();

    // Blanks: none at the ends, one for a run, none beside a Han character. A mark that follows a character
    // (a variation selector) belongs to it.
    QString name;
    name.reserve(composed.size());
    bool blankPending = false;
    char32_t lastBase = 0;
    for (const uint c : composed) {
        if (c == u' ') {
            blankPending = true;
            continue;
        }
        if (blankPending && !name.isEmpty() && !isHan(lastBase) && !isHan(c)) name += u' ';
        blankPending = false;
        name.append(QStringView(QChar::fromUcs4(c)));
        if (QChar::script(c) != QChar::Script_Inherited) lastBase = c;
    }
    return name;
}

} // namespace meet
