/*
 * Checks the conversion between Unicode text and GBK bytes, the rule that decides which encoding a
 * file is in, and the splitting and joining of lines. Reading goes by the byte order mark first
 * and falls back to GBK, while the strict variant can refuse a file altogether. Most checks are
 * tables of input and expected output, with the bytes spelt out so that no encoder under test
 * supplies its own expectation.
 */
#include "platform/textcodec/TextCodec.h"

#include <gtest/gtest.h>

#include <optional>

using namespace Qt::StringLiterals;
using textcodec::Unencodable;

namespace {

// The length is taken up to the first zero byte, so samples that contain one, such as UTF-16, are
// built with an explicit length instead.
QByteArray bytes(const char* s) {
    return QByteArray(s);
}

TEST(Gbk, WritesChineseTextWithCrLfAsGbkBytes) {
    // The literal is split before 100 because a hex escape swallows every hex digit after it:
    // \xd3100 would be read as a single number.
    const QByteArray expected = bytes("\xc4\xd0\xd7\xd3"
                                      "100\xc3\xd7,\xd2\xbb\xd6\xd0\r\n");
    EXPECT_EQ(textcodec::toGbk(u"男子100米,一中\r\n"_s), expected);
    EXPECT_EQ(textcodec::gbkLines({u"男子100米,一中"_s}), expected);
    EXPECT_EQ(textcodec::fromGbk(expected), u"男子100米,一中\r\n"_s);
}

TEST(Gbk, ATextFileRoundTripsLineByLine) {
    const QStringList lines{u"1,男子100米,甲组男子,决赛,张三,李四"_s, u""_s, u"  第二行 ·€"_s};
    const QByteArray file = textcodec::gbkLines(lines);
    EXPECT_FALSE(file.startsWith("\xef\xbb\xbf"));
    EXPECT_TRUE(file.endsWith("\r\n"));
    // Three lines give three CR LF pairs, the empty middle one included, and the closing pair adds
    // no fourth line when the text is split again.
    EXPECT_EQ(file.count("\r\n"), 3);
    EXPECT_EQ(textcodec::splitLines(textcodec::decodeText(file)), lines);
}

TEST(Gbk, ACharacterWithoutAGbkCodeBecomesAQuestionMarkOrAnEntity) {
    struct Case {
        QString text;
        QByteArray questionMark, entity;
    };
    // The emoji is two UTF-16 units but one character, so it gives one question mark or one
    // entity, with U+1F600 written as 128512 in decimal. Half of such a pair has no character
    // number to write and becomes a question mark in both modes.
    const Case cases[] = {
        {u"a😀b"_s, bytes("a?b"), bytes("a&#128512;b")},
        {u"₩5"_s, bytes("?5"), bytes("&#8361;5")},
        {u"中ä"_s, bytes("\xd6\xd0?"), bytes("\xd6\xd0&#228;")},
        {QString(QChar(0xd800)) + u"x"_s, bytes("?x"), bytes("?x")},
        {u"x"_s + QChar(0xdc00), bytes("x?"), bytes("x?")},
        {u"x"_s + QChar(0xd800), bytes("x?"), bytes("x?")},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(textcodec::toGbk(c.text), c.questionMark);
        EXPECT_EQ(textcodec::toGbk(c.text, Unencodable::HtmlEntity), c.entity);
    }
}

TEST(ReadingRule, AByteOrderMarkDecidesTheEncoding) {
    EXPECT_EQ(textcodec::decodeText(bytes("\xef\xbb\xbf\xe4\xb8\xad\xe6\x96\x87")), u"中文"_s);
    // The same two units, 4E2D and 6587, come low byte first here and high byte first in the next
    // check; the length 6 includes the two bytes of the mark.
    EXPECT_EQ(textcodec::decodeText(QByteArray("\xff\xfe\x2d\x4e\x87\x65", 6)), u"中文"_s);
    EXPECT_EQ(textcodec::decodeText(QByteArray("\xfe\xff\x4e\x2d\x65\x87", 6)), u"中文"_s);
    // A cut-off last unit is shown as a replacement character, not dropped silently.
    EXPECT_EQ(textcodec::decodeText(QByteArray("\xff\xfe\x41\x00\x42", 5)), u"A\uFFFD"_s);
}

TEST(ReadingRule, WithoutAMarkAPeersFileIsGbkEvenWhenItsBytesAlsoFormUtf8) {
    struct Case {
        QByteArray in;
        QString text;
    };
    const Case cases[] = {
        {bytes("\xd6\xd0\xce\xc4,1\r\n"), u"中文,1\r\n"_s},
        // The GBK of these names is also well-formed UTF-8, of quite other characters.
        {bytes("\xd2\xa6\xcc\xb7,\xc7\xae\xca\xb7"), u"姚谭,钱史"_s},
        {bytes("plain ascii"), u"plain ascii"_s},
        {QByteArray(), u""_s},
    };
    for (const Case& c : cases)
        EXPECT_EQ(textcodec::decodeText(c.in), c.text) << c.in.toHex().constData();
}

TEST(ReadingRule, BytesThatAreNeitherBecomeReplacementCharacters) {
    // 0x80 is the euro sign in GBK; 0xff is no GBK byte; a lead byte at the very end has no partner.
    EXPECT_EQ(textcodec::decodeText(bytes("\xd6\xd0\xff\xce\xc4")), u"中\uFFFD文"_s);
    EXPECT_EQ(textcodec::decodeText(bytes("\xd6\xd0\xce")), u"中\uFFFD"_s);
    EXPECT_EQ(textcodec::fromGbk(bytes("a\x80z")), u"a€z"_s);
}

TEST(ReadingRule, StrictlyAFileWithoutAMarkThatIsNoGbkIsRefused) {
    struct Case {
        const char* name;
        QByteArray in;
        std::optional<QString> text;
    };
    // An empty optional means refused, which differs from the empty text that an empty file gives.
    const Case cases[] = {
        {"GBK", bytes("\xd5\xc5\xc8\xfd|\xc4\xd0|"), u"张三|男|"_s},
        {"UTF-8 with its mark", "\xef\xbb\xbf" + u"张三|男|"_s.toUtf8(), u"张三|男|"_s},
        {"UTF-16 with its mark", QByteArray("\xff\xfe\x20\x5f", 4), u"张"_s},
        {"empty", QByteArray(), u""_s},
        // GBK whose bytes are also well-formed UTF-8 stays GBK.
        {"GBK that is also UTF-8", bytes("\xd2\xa6\xcc\xb7,\xc7\xae\xca\xb7"), u"姚谭,钱史"_s},
        {"UTF-8 without a mark", u"张三|男|实验中学|有|\r\n结束\r\n"_s.toUtf8(), std::nullopt},
        // These bytes are GBK too, of rare characters ("寮犱笁|鐢穦…").
        {"UTF-8 without a mark that is also GBK", u"张三|男|一中|有|\r\n"_s.toUtf8(), std::nullopt},
        // 張三|女| in Big5.
        {"Big5", bytes("\xb1\x69\xa4\x54|\xa4\x6b|"), std::nullopt},
        // A GBK file cut off is no other encoding.
        {"cut off after a lead byte", bytes("\xd6\xd0\xce"), u"中\uFFFD"_s},
    };
    for (const Case& c : cases)
        EXPECT_EQ(textcodec::decodeTextStrictly(c.in), c.text) << c.name;
}

TEST(Lines, SplitAtCrLfCrOrLfAndJoinWithCrLf) {
    struct Case {
        QString text;
        QStringList lines;
    };
    // CR LF is one break but LF CR is two. A break ends a line and does not begin another, so
    // "a\r\n" is one line and an empty text has none.
    const Case cases[] = {
        {u"a\r\nb\rc\nd"_s, {u"a"_s, u"b"_s, u"c"_s, u"d"_s}},
        {u"a\r\n"_s, {u"a"_s}},
        {u"a\r\n\r\n"_s, {u"a"_s, u""_s}},
        {u"\n"_s, {u""_s}},
        {u"\n\r"_s, {u""_s, u""_s}},
        {u""_s, {}},
        {u"一中,张三"_s, {u"一中,张三"_s}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(textcodec::splitLines(c.text), c.lines) << c.text.toStdString();
    // Breaks go between the lines only, unlike gbkLines, which also ends the last line with one.
    EXPECT_EQ(textcodec::joinLines({u"a"_s, u""_s, u"b"_s}), u"a\r\n\r\nb"_s);
}

} // namespace
