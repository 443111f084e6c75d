/*
 * Checks the vb text functions on mostly Chinese text: trimming, cutting, searching, replacing,
 * padding and joining. Positions count from 1, and lengths count UTF-16 units, so a character
 * outside the basic plane counts as two. Where a function refuses its arguments, errorOf turns the
 * raised error into a code to compare with vb::err. The tests share no state and can run in any
 * order.
 */
#include "platform/vb/Runtime.h"

#include "support/VbErrors.h"
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

using testsupport::errorOf;

// Just U+0020 is stripped; tabs, the ideographic space U+3000 and the no-break space U+00A0 stay.
// In " a\r\n" the right trim changes nothing, because the text ends in a line feed and not in a
// blank.
TEST(Trim, RemovesOnlyPlainBlanks) {
    struct Case {
        QString in, trimmed, left, right;
    };
    const Case cases[] = {
        {u"  张三  "_s, u"张三"_s, u"张三  "_s, u"  张三"_s},
        {u"\t张三\t"_s, u"\t张三\t"_s, u"\t张三\t"_s, u"\t张三\t"_s},
        {u"\u3000张三\u3000"_s, u"\u3000张三\u3000"_s, u"\u3000张三\u3000"_s, u"\u3000张三\u3000"_s},
        {u"\u00a012\u00a0"_s, u"\u00a012\u00a0"_s, u"\u00a012\u00a0"_s, u"\u00a012\u00a0"_s},
        {u" a\r\n"_s, u"a\r\n"_s, u"a\r\n"_s, u" a\r\n"_s},
        {u"   "_s, u""_s, u""_s, u""_s},
        {u" 李 四 "_s, u"李 四"_s, u"李 四 "_s, u" 李 四"_s},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(vb::trim(c.in), c.trimmed) << c.in.toStdString();
        EXPECT_EQ(vb::ltrim(c.in), c.left) << c.in.toStdString();
        EXPECT_EQ(vb::rtrim(c.in), c.right) << c.in.toStdString();
    }
}

// The Variant form keeps the three kinds apart: null stays null, an unset value stays empty, and
// just a text is trimmed.
TEST(Trim, KeepsANullValueNull) {
    EXPECT_TRUE(vb::trim(vb::Variant::null()).isNull());
    EXPECT_TRUE(vb::trim(vb::Variant()).isEmpty());
    EXPECT_EQ(vb::trim(vb::Variant(u" 甲组 "_s)), vb::Variant(u"甲组"_s));
}

// 男 is position 1 and 子 position 2, so mid from 3 begins at the first digit. Lengths beyond the
// end are clipped, and a start at 8 or 99 in these seven characters gives an empty text, not an
// error.
TEST(TextPieces, CountChineseCharactersAsOneEach) {
    const QString s = u"男子100米栏"_s;
    EXPECT_EQ(vb::len(s), 7);
    EXPECT_EQ(vb::left(s, 2), u"男子"_s);
    EXPECT_EQ(vb::left(s, 99), s);
    EXPECT_EQ(vb::left(s, 0), u""_s);
    EXPECT_EQ(vb::right(s, 2), u"米栏"_s);
    EXPECT_EQ(vb::right(s, 99), s);
    EXPECT_EQ(vb::mid(s, 3), u"100米栏"_s);
    EXPECT_EQ(vb::mid(s, 3, 3), u"100"_s);
    EXPECT_EQ(vb::mid(s, 7, 5), u"栏"_s);
    EXPECT_EQ(vb::mid(s, 8), u""_s);
    EXPECT_EQ(vb::mid(s, 99, 2), u""_s);
}

// Too long is clipped, but a negative length or a start of 0 raises InvalidArgument.
TEST(TextPieces, RefuseNegativeLengthsAndStartsBeforeTheText) {
    const QString s = u"跳高"_s;
    EXPECT_EQ(errorOf([&] { vb::left(s, -1); }), vb::err::InvalidArgument);
    EXPECT_EQ(errorOf([&] { vb::right(s, -1); }), vb::err::InvalidArgument);
    EXPECT_EQ(errorOf([&] { vb::mid(s, 0); }), vb::err::InvalidArgument);
    EXPECT_EQ(errorOf([&] { vb::mid(s, 1, -1); }), vb::err::InvalidArgument);
    EXPECT_EQ(errorOf([&] { vb::instr(0, s, u"高"_s); }), vb::err::InvalidArgument);
    EXPECT_EQ(errorOf([&] { vb::space(-1); }), vb::err::InvalidArgument);
}

// The units are a = 1, 𠀋 = 2 and 3, b = 4. A cut that falls between 2 and 3 drops the half left
// over: left 2 gives "a", mid from 3 gives "b", and mid(2, 1) covers a half alone and gives
// nothing. fixed then pads what is left, so its result still has two units.
TEST(TextPieces, NeverCutACharacterOutsideTheBasicPlaneInHalf) {
    const QString s = u"a𠀋b"_s; // the middle character takes two units
    ASSERT_EQ(vb::len(s), 4);
    EXPECT_EQ(vb::left(s, 2), u"a"_s);
    EXPECT_EQ(vb::left(s, 3), u"a𠀋"_s);
    EXPECT_EQ(vb::right(s, 2), u"b"_s);
    EXPECT_EQ(vb::mid(s, 2, 1), u""_s);
    EXPECT_EQ(vb::mid(s, 3), u"b"_s);
    EXPECT_EQ(vb::fixed(s, 2), u"a "_s);
}

TEST(InStr, FindsPositionsInChineseText) {
    struct Case {
        int start;
        QString s, t;
        int expected;
    };
    // The result counts from the beginning of the text, not from the start position: searching
    // from 6 finds the second % at 8. An empty search text is found at the start position itself,
    // except in an empty text, which gives 0.
    const Case cases[] = {
        {1, u"男子五项%跳远"_s, u"项"_s, 4},
        {1, u"男子五项%跳远"_s, u"%"_s, 5},
        {5, u"男子五项%跳远%铅球"_s, u"%"_s, 5},
        {6, u"男子五项%跳远%铅球"_s, u"%"_s, 8},
        {1, u"男子五项"_s, u"跳"_s, 0},
        {1, u"项目"_s, u""_s, 1},
        {2, u"项目"_s, u""_s, 2},
        {1, u""_s, u""_s, 0},
        {1, u""_s, u"项"_s, 0},
        {3, u"项目"_s, u"目"_s, 0},
        {1, u"ABC"_s, u"b"_s, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(vb::instr(c.start, c.s, c.t), c.expected)
            << c.s.toStdString() << " / " << c.t.toStdString();
    EXPECT_EQ(vb::instr(u"甲组男子"_s, u"男"_s), 3);
}

TEST(TextPieces, ReplaceSplitSpaceFixedAndRightAlign) {
    EXPECT_EQ(vb::replace(u"1/2/3/"_s, u"/"_s, u"、"_s), u"1、2、3、"_s);
    EXPECT_EQ(vb::replace(u"Aa"_s, u"a"_s, u"b"_s), u"Ab"_s);
    EXPECT_EQ(vb::replace(u"abc"_s, u""_s, u"x"_s), u"abc"_s);

    // Empty pieces between and after separators are kept, so "a,,b," gives four; an empty text
    // gives no piece at all, not one empty piece.
    EXPECT_EQ(vb::split(u"a,,b,"_s, u","_s), (QStringList{u"a"_s, u""_s, u"b"_s, u""_s}));
    EXPECT_EQ(vb::split(u"张三"_s, u","_s), QStringList{u"张三"_s});
    EXPECT_TRUE(vb::split(u""_s, u","_s).isEmpty());

    EXPECT_EQ(vb::space(3), u"   "_s);
    EXPECT_EQ(vb::fixed(u"跳远"_s, 5), u"跳远   "_s);
    // Twelve characters are cut to ten. rightAlign differs from fixed here: it pads on the left
    // but leaves a text that is too long whole.
    EXPECT_EQ(vb::fixed(u"男子四百米栏接力赛跑决赛"_s, 10), u"男子四百米栏接力赛跑"_s);
    EXPECT_EQ(vb::rightAlign(u"12"_s, 5), u"   12"_s);
    EXPECT_EQ(vb::rightAlign(u"一中"_s, 5), u"   一中"_s);
    EXPECT_EQ(vb::rightAlign(u"123456"_s, 5), u"123456"_s);
}

// One null among the parts makes the whole plusJoin null, while concat skips it. An unset Variant
// counts as an empty text in both.
TEST(Joining, AmpersandTreatsNullAsEmptyWhilePlusIsEmptiedByNull) {
    EXPECT_EQ(vb::concat({u"第"_s, vb::Variant::null(), 3, u"名"_s}), u"第3名"_s);
    EXPECT_EQ(vb::concat({vb::Variant(), 7.5, true}), u"7.5True"_s);

    EXPECT_EQ(vb::plusJoin({u"一中"_s, u"/"_s}), vb::Variant(u"一中/"_s));
    EXPECT_TRUE(vb::plusJoin({u"一中"_s, vb::Variant::null(), u"/"_s}).isNull());
    EXPECT_EQ(vb::plusJoin({vb::Variant(), u"/"_s}), vb::Variant(u"/"_s));
}

TEST(Joining, AssigningNullToATextFails) {
    EXPECT_EQ(errorOf([] { vb::toText(vb::Variant::null()); }), vb::err::InvalidNull);
    EXPECT_EQ(vb::toText(vb::Variant()), u""_s);
    EXPECT_EQ(vb::toText(12.5), u"12.5"_s);
}

} // namespace
