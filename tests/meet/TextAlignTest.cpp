/*
 * Checks that text is padded on the left to ten or five characters.
 */
#include "meet/TextAlign.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

TEST(RightAlignTest, FillsTheWidthWithLeadingBlanksAndNeverCuts) {
    const struct {
        // Width counts QString characters, not screen columns: 跳高 counts as two and gets 8 or 3
        // blanks. Longer text, such as the eleven digits, comes back whole.
        QString text;
        QString ten;
        QString five;
    } cases[] = {
        {u"跳高"_s, u"        跳高"_s, u"   跳高"_s},
        {u""_s, u"          "_s, u"     "_s},
        {u"12345"_s, u"     12345"_s, u"12345"_s},
        {u"0123456789"_s, u"0123456789"_s, u"0123456789"_s},
        {u"01234567890"_s, u"01234567890"_s, u"01234567890"_s},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(textalign::RightAlign10(c.text), c.ten) << c.text.toStdString();
        EXPECT_EQ(textalign::RightAlign5(c.text), c.five) << c.text.toStdString();
    }
}

} // namespace
