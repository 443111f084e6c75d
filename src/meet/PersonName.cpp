#include "meet/PersonName.h"

#include <QList>

#include <algorithm>
#include <iterator>

namespace meet {

namespace {

// The characters Unicode tells a reader to pass over where no glyph can be drawn (its default-ignorable
// code points), which a pasted name may carry unseen: the variation selectors (a chat's emoji style, a
// font's glyph variant), the combining grapheme joiner, the Hangul fillers that chat programs offer as a
// "blank" name, tags, and the format characters among them. Ranges in order, both ends included.
constexpr struct {
    char32_t first, last;
} unseen[] = {
    {0x00AD, 0x00AD},   {0x034F, 0x034F},   {0x061C, 0x061C}, {0x115F, 0x1160}, {0x17B4, 0x17B5},
    {0x180B, 0x180F},   {0x200B, 0x200F},   {0x202A, 0x202E}, {0x2060, 0x206F}, {0x3164, 0x3164},
    {0xFE00, 0xFE0F},   {0xFEFF, 0xFEFF},   {0xFFA0, 0xFFA0}, {0xFFF0, 0xFFF8}, {0x1BCA0, 0x1BCA3},
    {0x1D173, 0x1D17A}, {0xE0000, 0xE0FFF},
};

bool isUnseen(char32_t c) {
    const auto* range = std::lower_bound(std::begin(unseen), std::end(unseen), c,
                                         [](const auto& r, char32_t x) { return r.last < x; });
    return range != std::end(unseen) && range->first <= c;
}

// The braille blank shows as a space and passes for one where spaces are refused (a chat's blank name).
bool isBlank(char32_t c) {
    return QChar::isSpace(c) || c == 0x2800;
}

bool isHan(char32_t c) {
    return QChar::script(c) == QChar::Script_Han;
}

// Characters a name of ASCII letters and digits or common Han characters is made of: none is unseen or a
// blank of another kind, and such a name is already in its composed form.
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
        if (isBlank(c))
            kept.append(u' ');
        else if (const QChar::Category category = QChar::category(c);
                 category != QChar::Other_Format && category != QChar::Other_Control && !isUnseen(c))
            kept.append(c);
    }
    const QList<uint> composed =
        QString::fromUcs4(reinterpret_cast<const char32_t*>(kept.constData()), kept.size())
            .normalized(QString::NormalizationForm_C)
            .toUcs4();

    // Blanks: none at the ends, one for a run, none beside a Han character. A combining mark that no letter
    // took in (an accent over a Han character) belongs to the character it follows.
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
