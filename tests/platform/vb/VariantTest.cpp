/*
 * Checks how a vb::Variant tells its kinds apart and how it converts to text, number and truth.
 * Null, the unset value and the empty text all read as an empty text, so code that must
 * distinguish them has to ask isNull, isEmpty or isMissing before converting.
 */
#include "platform/vb/Variant.h"
#include "platform/vb/Runtime.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using vb::Variant;

namespace {

TEST(Variant, NullAndTheEmptyTextAreDifferentValues) {
    const Variant null = Variant::null();
    const Variant emptyText(u""_s);
    EXPECT_TRUE(null.isNull());
    EXPECT_FALSE(emptyText.isNull());
    EXPECT_FALSE(null == emptyText);
    EXPECT_FALSE(Variant() == null);
    EXPECT_EQ(null.text(), u""_s);
    EXPECT_EQ(emptyText.text(), u""_s);
    // isMissing covers both null and the unset value, but not a text that happens to be empty.
    EXPECT_TRUE(null.isMissing());
    EXPECT_TRUE(Variant().isMissing());
    EXPECT_FALSE(emptyText.isMissing());
}

TEST(Variant, ReadsAsTextTheWayTheRuntimeWritesIt) {
    struct Case {
        Variant v;
        QString text;
        double number;
    };
    // number() reads the digits a text begins with: "12.5秒" gives 12.5, while "人8" gives 0 because
    // it does not begin with one. True counts as -1.
    const Case cases[] = {
        {Variant(), u""_s, 0},
        {Variant::null(), u""_s, 0},
        {Variant(u"12.5秒"_s), u"12.5秒"_s, 12.5},
        {Variant(u"人8"_s), u"人8"_s, 0},
        {Variant(7.5), u"7.5"_s, 7.5},
        {Variant(0.5), u"0.5"_s, 0.5},
        {Variant(16), u"16"_s, 16},
        {Variant(true), u"True"_s, -1},
        {Variant(false), u"False"_s, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.v.text(), c.text);
        EXPECT_EQ(c.v.number(), c.number) << c.text.toStdString();
    }
}

// Whole numbers and doubles are one kind, so 1 equals 1.0. True differs from -1 although number()
// gives -1 for it, and texts are compared exactly, with case and trailing blanks.
TEST(Variant, EqualityNeedsTheSameKindAndValue) {
    EXPECT_TRUE(Variant(u"甲组"_s) == Variant(u"甲组"_s));
    EXPECT_FALSE(Variant(u"甲组"_s) == Variant(u"甲组 "_s));
    EXPECT_FALSE(Variant(u"a"_s) == Variant(u"A"_s));
    EXPECT_FALSE(Variant(u"1"_s) == Variant(1));
    EXPECT_TRUE(Variant(1) == Variant(1.0));
    EXPECT_FALSE(Variant(true) == Variant(-1));
    EXPECT_TRUE(Variant::null() == Variant::null());
    EXPECT_TRUE(Variant() == Variant());
}

TEST(Variant, TruthOfAValue) {
    EXPECT_FALSE(Variant::null().boolean());
    EXPECT_FALSE(Variant(0).boolean());
    EXPECT_TRUE(Variant(u"3"_s).boolean());
    // 1e999 is beyond the range of a double, so the conversion raises an error and gives no truth
    // value.
    EXPECT_THROW((void)Variant(u"1e999"_s).boolean(), vb::Error);
}

} // namespace
