#include "meet/PersonName.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// What a name typed, pasted or sent in every way a class list or a chat gives it reads as.
TEST(PersonNameTest, ANameReadsTheSameHoweverItsBlanksAndInvisibleCharactersWereTyped) {
    const QString zoe = u"Zo\u00e9"_s;
    const struct {
        QString typed;
        QString name;
    } cases[] = {
        {u"王芳"_s, u"王芳"_s},
        {u" 王芳\t"_s, u"王芳"_s},
        {u"\u3000王芳\u00a0"_s, u"王芳"_s},
        {u"\ufeff王芳\u200b"_s, u"王芳"_s},
        // Inside: invisible characters go, any blank beside a Han character goes (a padded class list, a
        // letter telling two pupils of one name apart).
        {u"王\u200b芳"_s, u"王芳"_s},
        {u"王\u200d芳"_s, u"王芳"_s},
        {u"王\u00ad芳"_s, u"王芳"_s},
        {u"王\u00a0芳"_s, u"王芳"_s},
        {u"王\u3000芳"_s, u"王芳"_s},
        {u"王 \u3000 芳"_s, u"王芳"_s},
        {u"王\r\n芳"_s, u"王芳"_s},
        {u"欧阳 小 芳"_s, u"欧阳小芳"_s},
        {u"王浩 A"_s, u"王浩A"_s},
        {u"王\u3000Li"_s, u"王Li"_s},
        {u"阿依 · 买买提"_s, u"阿依·买买提"_s},
        // Characters no font draws go too: variation selectors, the combining grapheme joiner, the Hangul
        // fillers, tags, musical formatting; the braille blank is a blank.
        {u"王芳\ufe0f"_s, u"王芳"_s},
        {u"王\ufe0e芳"_s, u"王芳"_s},
        {u"王芳\U000E0100"_s, u"王芳"_s},
        {u"王\u034f芳"_s, u"王芳"_s},
        {u"王\u3164芳"_s, u"王芳"_s},
        {u"\uffa0王芳\u115f\u1160"_s, u"王芳"_s},
        {u"王芳\U000E0041\U000E007F"_s, u"王芳"_s},
        {u"王\u180b芳\u061c\U0001D173\U0001BCA0"_s, u"王芳"_s},
        {u"王\u2800芳"_s, u"王芳"_s},
        {u"Zo\u00e9\u2800Li"_s, u"Zo\u00e9 Li"_s},
        // Their neighbours are seen, and stay.
        {u"王\ufe10芳\u2801\u3165"_s, u"王\ufe10芳\u2801\u3165"_s},
        // A combining mark no letter takes belongs to the character it follows: a Han character's.
        {u"王\u0301 A"_s, u"王\u0301A"_s},
        // Other blanks stay, one for a run, made ordinary.
        {u"Zo\u00e9 Li"_s, u"Zo\u00e9 Li"_s},
        {u"Zo\u00e9\u00a0\u00a0Li"_s, u"Zo\u00e9 Li"_s},
        {u"Zo\u00e9\tLi "_s, u"Zo\u00e9 Li"_s},
        {u"Li Na 2"_s, u"Li Na 2"_s},
        // One composed form: an accent typed apart from its letter is the letter's, an invisible
        // character between them notwithstanding.
        {u"Zoe\u0301"_s, zoe},
        {u"Zoe\u200b\u0301"_s, zoe},
        {u"Zoe\ufe0f\u0301"_s, zoe},
        // A character beyond the first 65,536 is a character like any other.
        {u"\U00020000 \U00020001"_s, u"\U00020000\U00020001"_s},
        // Nothing left: no name.
        {QString(), QString()},
        {u""_s, u""_s},
        {u"   "_s, u""_s},
        {u"\u200b\u3000"_s, u""_s},
        {u"\ufeff\t\u00a0\u2060"_s, u""_s},
        {u"\u3164"_s, u""_s},
        {u"\u2800"_s, u""_s},
        {u"\uffa0\u115f\u1160\ufe0f\u2800\u3164"_s, u""_s},
    };
    for (const auto& c : cases) {
        const QString read = meet::personName(c.typed);
        EXPECT_EQ(read, c.name) << c.typed.toUtf8().toHex(' ').toStdString();
        EXPECT_EQ(meet::personName(read), read) << "read twice";
    }
}

} // namespace
