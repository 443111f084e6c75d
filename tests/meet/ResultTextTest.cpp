#include "meet/ResultText.h"
#include "meet/MeetLists.h"
#include "platform/vb/Error.h"

#include <QLocale>

#include <optional>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

TEST(ResultTextTest, ReadsDecimalsAndColonTimesAsTheSecondsTheyName) {
    const struct {
        QString text;
        double seconds;
    } cases[] = {
        {u"12.5"_s, 12.5},      {u" 12.5 "_s, 12.5}, {u"7"_s, 7.0},         {u".5"_s, 0.5},
        {u"2:31.20"_s, 151.2},  {u"2:25"_s, 145.0},  {u"0:59.99"_s, 59.99}, {u"1:05:31.2"_s, 3931.2},
        {u"2：31.20"_s, 151.2}, {u"7."_s, 7.0},      {u"1:02."_s, 62.0},    {u"0:00.5"_s, 0.5},
        {u"10:00"_s, 600.0},    {u"0"_s, 0.0},       {u"12:05"_s, 725.0},
    };
    for (const auto& c : cases) {
        const meet::ResultReading r = meet::readResult(c.text);
        ASSERT_TRUE(r.isValue()) << c.text.toStdString();
        EXPECT_NEAR(r.value, c.seconds, 1e-9) << c.text.toStdString();
    }
}

// A record is equalled only when the two values are the same number, however each was typed.
TEST(ResultTextTest, OneResultTypedTwoWaysIsTheSameNumber) {
    const std::pair<QString, QString> same[] = {
        {u"2:31.2"_s, u"151.2"_s},     {u"2:31.20"_s, u"151.20"_s}, {u"2:25"_s, u"145"_s},
        {u"1:05:31.2"_s, u"3931.2"_s}, {u"0:12.34"_s, u"12.34"_s},  {u"2：29.5"_s, u"149.5"_s},
        {u"10.1"_s, u"10.10"_s},
    };
    for (const auto& [a, b] : same) {
        EXPECT_EQ(meet::readResult(a).value, meet::readResult(b).value) << a.toStdString();
        EXPECT_EQ(meet::readResult(b).value, b.toDouble())
            << b.toStdString() << " reads as the decimal it is";
    }
}

// The same double as the C locale's reading of the decimal, to the last bit, however many digits it has:
// a stored result compared with a record must not move by a rounding of its own.
TEST(ResultTextTest, ADecimalReadsAsTheNearestDoubleWhateverItsDigits) {
    const QString tiny = u"0."_s + QString(400, u'0') + u'1';
    const QString longFraction = u"9.87654321"_s + QString(60, u'9') + u"01234"_s;
    for (const QString& text :
         {u"12.85"_s, u"0.1"_s, u"10.37"_s, u"86399.999999"_s, u"0.000001"_s, u"123456.78901234567890123"_s,
          u"2.5000000000000000000001"_s, longFraction, tiny, u"00012.50"_s}) {
        bool ok = false;
        const double expected = QLocale::c().toDouble(text, &ok);
        const meet::ResultReading r = meet::readResult(text);
        if (!ok) {
            EXPECT_TRUE(r.isInvalid()) << text.toStdString();
            continue;
        }
        ASSERT_TRUE(r.isValue()) << text.toStdString();
        EXPECT_EQ(r.value, expected) << text.toStdString();
    }
    // A time is the decimal of its seconds.
    EXPECT_EQ(meet::readResult(u"1:02.123456789"_s).value, QLocale::c().toDouble(u"62.123456789"_s));
}

TEST(ResultTextTest, RefusesWhatIsNoResultAndTakesBlanksAsNone) {
    for (const QString& text :
         {u"1e309"_s, u"inf"_s, u"NaN"_s, u"1e-400"_s, u"1e3"_s, u"-3"_s, u"2:75"_s, u"1:60:00"_s,
          u"1:2:3:4"_s, u"2.5:10"_s, u":30"_s, u"犯规"_s, u"12.5.1"_s, u"."_s, u"99999999"_s, u"0x10"_s}) {
        EXPECT_TRUE(meet::readResult(text).isInvalid()) << text.toStdString();
        EXPECT_FALSE(meet::isResultText(text)) << text.toStdString();
    }
    EXPECT_TRUE(meet::readResult(u"   "_s).isEmpty());
    EXPECT_TRUE(meet::isResultText(QString()));
}

// "12:5" once read as 12 min 5 s without a question: the minutes and seconds after a colon have two digits,
// and the message says so.
TEST(ResultTextTest, AMinuteOrSecondAfterAColonWithoutTwoDigitsIsNoResultAndTheMessageSaysWhy) {
    for (const QString& text : {u"12:5"_s, u"12：5"_s, u" 12:5 "_s, u"2:5.3"_s, u"1:5:31.2"_s, u"1:05:3"_s,
                                u"12:005"_s, u"0:.5"_s, u"12:"_s}) {
        SCOPED_TRACE(text.toStdString());
        EXPECT_TRUE(meet::readResult(text).isInvalid());
        EXPECT_FALSE(meet::isResultText(text));
        EXPECT_EQ(
            meet::invalidResultMessage(u"第2道"_s, text),
            u"第2道的成绩“"_s + text +
                u"”不是有效的成绩：冒号后的分、秒都应为两位数字（如 12:05，不是 12:5），请重新输入。"_s);
    }
    EXPECT_EQ(meet::readResult(u"12:05"_s).value, 725.0);
    EXPECT_EQ(meet::readResult(u"1:05:03.5"_s).value, 3903.5);
}

// "12.5 13" once read as 12.513 and took first place, "12 13" as 1213 s: a blank between a result's
// characters runs two results together. Such a text is no result, and the message says why; blanks, tabs
// and line breaks at the ends are no part of the result.
TEST(ResultTextTest, BlanksBetweenTheCharactersOfAResultMakeItNoResultWhileBlanksAtItsEndsAreHarmless) {
    const struct {
        QString text;
        std::optional<double> value; // none: refused
    } cases[] = {
        {u"12.5 13"_s, {}},
        {u"12.5\t13"_s, {}},
        {u"12 13"_s, {}},
        {u"12\n13"_s, {}},
        {u"12\u30005"_s, {}},
        {u"12. 5"_s, {}},
        {u"2: 31.20"_s, {}},
        {u"13\r\n00"_s, {}},
        {u" 12.5\t"_s, 12.5},
        {u"\u300012.5\u3000"_s, 12.5},
        {u"\r\n2:31.20 \n"_s, 151.2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const meet::ResultReading r = meet::readResult(c.text);
        EXPECT_EQ(meet::holdsBlankInside(c.text), !c.value);
        if (!c.value) {
            EXPECT_TRUE(r.isInvalid());
            EXPECT_TRUE(
                meet::invalidResultMessage(u"第2道"_s, c.text)
                    .startsWith(u"第2道的成绩“"_s + c.text + u"”不是有效的成绩：成绩的字符之间不能有空格"_s));
            continue;
        }
        ASSERT_TRUE(r.isValue());
        EXPECT_EQ(r.value, *c.value);
    }
}

// The one rule of a lane without a result: blanks, or a value of zero however it is written.
// Whether a text is a result is what its reading says, for every text of digits and points up to five
// characters and longer ones around the largest result.
TEST(ResultTextTest, ATextIsAResultExactlyWhenItReadsAsOne) {
    QStringList texts{u""_s,         u"864000"_s,       u"864001"_s,  u"99999.999"_s,
                      u"100000.5"_s, u"0000000012.5"_s, u"1234567"_s, u"12345.6789012345678901234567890"_s};
    const QString alphabet = u"01.9"_s;
    for (int length = 1; length <= 5; ++length) {
        int combinations = 1;
        for (int k = 0; k < length; ++k)
            combinations *= int(alphabet.size());
        for (int n = 0; n < combinations; ++n) {
            QString t;
            for (int k = 0, m = n; k < length; ++k, m /= int(alphabet.size()))
                t += alphabet[m % alphabet.size()];
            texts << t;
        }
    }
    for (const QString& t : texts)
        EXPECT_EQ(meet::isResultText(t), !meet::readResult(t).isInvalid()) << t.toStdString();
}

TEST(ResultTextTest, AZeroResultHoweverWrittenIsMissingAsAnEmptyBoxIs) {
    const struct {
        QString text;
        bool missing;
    } cases[] = {
        {QString(), true},  {u"  "_s, true},    {u"0"_s, true},         {u"0.0"_s, true},
        {u"00"_s, true},    {u"0:00"_s, true},  {u"0:00:00.0"_s, true}, {u" 0.00 "_s, true},
        {u"0：00"_s, true}, {u"0.01"_s, false}, {u"0:00.01"_s, false},  {u"12.50"_s, false},
        {u"0:30"_s, false}, {u"犯规"_s, false}, {u"-0"_s, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(meet::isMissingResult(c.text), c.missing) << c.text.toStdString();
}

// A venue row pasted into a box brings its carriage return or tab with the result: it is stored without it
// and reads as the result it is.
TEST(ResultTextTest, AResultIsStoredWithoutTheBlanksAndControlCharactersAtItsEnds) {
    const struct {
        QString typed, stored;
    } cases[] = {
        {u"12.5\r"_s, u"12.5"_s},
        {u"12.5\r\n"_s, u"12.5"_s},
        {u"\t12.5 "_s, u"12.5"_s},
        {u" 2:31.20\n"_s, u"2:31.20"_s},
        {u"\r\n"_s, u""_s},
        {u"犯规\r"_s, u"犯规"_s},
        {u"0.004\u0007"_s, u"0.004"_s},
        {u"\u300012.5\u3000"_s, u"12.5"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        EXPECT_EQ(meet::storedResultText(c.typed), c.stored);
        EXPECT_FALSE(meet::holdsControlCharacter(c.stored));
        const meet::ResultReading typed = meet::readResult(c.typed), stored = meet::readResult(c.stored);
        EXPECT_EQ(typed.kind, stored.kind);
        EXPECT_EQ(typed.value, stored.value);
    }
    // Blanks and control characters inside stay, as typed, for the reader to refuse.
    EXPECT_EQ(meet::storedResultText(u" 12. 5 "_s), u"12. 5"_s);
    EXPECT_EQ(meet::storedResultText(u"\t12.\r5\n"_s), u"12.\r5"_s);
    EXPECT_TRUE(meet::readResult(u"12.\r5"_s).isInvalid());
    // A control character is what Unicode counts as one, every other character is kept.
    for (int u = 0; u <= 0xFFFF; ++u) {
        const QChar c(static_cast<char16_t>(u));
        ASSERT_EQ(meet::holdsControlCharacter(QString(c)), c.category() == QChar::Other_Control) << u;
    }
}

TEST(ResultTextTest, AStepReadingANonResultStopsNamingWhereAndWhat) {
    EXPECT_DOUBLE_EQ(meet::resultValue(u""_s, u"x"_s), 0.0);
    try {
        meet::resultValue(u"1e309"_s, u"100米 甲组男子 预赛 第001组 第3道"_s);
        FAIL() << "a result of 1e309 was read";
    } catch (const vb::Error& e) {
        EXPECT_TRUE(e.description().startsWith(u"100米 甲组男子 预赛 第001组 第3道的成绩“1e309”"_s))
            << e.description().toStdString();
    }
}

} // namespace

namespace {

TEST(ResultTextTest, ALaneIsNamedByTheWordsItHas) {
    EXPECT_EQ(meet::lanePlace(u"800米"_s, u"甲组男子"_s, u"决赛"_s, u"001"_s, 3),
              u"800米 甲组男子 决赛 第001组 第3道"_s);
    EXPECT_EQ(meet::lanePlace(u" 800米 "_s, u"甲组"_s, {}, {}, 0), u"800米 甲组"_s);
    EXPECT_EQ(meet::lanePlace({}, {}, {}, {}, 5), u"第5道"_s);
}

} // namespace

namespace {

// What is shown of a result is written back from its value: a time from a minute on with colons, every
// result with its two decimals, points as the number they are.
TEST(ResultTextTest, AResultIsShownWithTwoDecimalsAndATimeOfAMinuteOrMoreWithColons) {
    using meet::ResultForm;
    const struct {
        double value;
        ResultForm form;
        QString shown;
    } cases[] = {
        {13.0, ResultForm::Plain, u"13.00"_s},
        {13.0, ResultForm::Time, u"13.00"_s},
        {142.9, ResultForm::Time, u"2:22.90"_s},
        {65.32, ResultForm::Time, u"1:05.32"_s},
        {65.32, ResultForm::Plain, u"65.32"_s}, // a javelin's metres
        {59.99, ResultForm::Time, u"59.99"_s},
        {60.0, ResultForm::Time, u"1:00.00"_s},
        {600.5, ResultForm::Time, u"10:00.50"_s},
        {3931.2, ResultForm::Time, u"1:05:31.20"_s},
        {36000.0, ResultForm::Time, u"10:00:00.00"_s},
        {10.234, ResultForm::Plain, u"10.234"_s},
        {62.005, ResultForm::Time, u"1:02.005"_s},
        {0.5, ResultForm::Plain, u"0.50"_s},
        {0.0, ResultForm::Plain, u"0.00"_s},
        {double(12.1f), ResultForm::Plain, u"12.10"_s}, // a value once held in single precision
        {5234.0, ResultForm::Points, u"5234"_s},
        {5234.5, ResultForm::Points, u"5234.5"_s},
        {-1.5, ResultForm::Time, u"-1.50"_s},
    };
    for (const auto& c : cases)
        EXPECT_EQ(meet::resultDisplayText(c.value, c.form), c.shown) << c.value;
}

TEST(ResultTextTest, ATypedResultIsShownInTheFormOfItsEvent) {
    meet::MeetLists m;
    m.readEvents({{u"800米"_s, u"8"_s, {}},
                  {u"标枪"_s, u"0"_s, {}},
                  {u"男子五项"_s, {}, {}},
                  {u"1500米"_s, u"12"_s, {}}});
    const struct {
        QString typed, event, shown;
    } cases[] = {
        {u"2:22.90"_s, u"800米"_s, u"2:22.90"_s},
        {u"142.9"_s, u"800米"_s, u"2:22.90"_s},
        {u"65.32"_s, u"标枪"_s, u"65.32"_s},
        {u"13"_s, u"标枪"_s, u"13.00"_s},
        {u"4:31.2"_s, u"标枪"_s, u"4:31.20"_s}, // typed as a time, whatever the event
        {u"271.2"_s, u"男子五项%1500米"_s, u"4:31.20"_s},
        {u"3200"_s, u"男子五项"_s, u"3200"_s},
        {u" 12.5\t"_s, u"跳高"_s, u"12.50"_s},
        {u"12 13"_s, u"800米"_s, u"12 13"_s}, // no result: as typed, never 20:13.00
        {u"   "_s, u"800米"_s, u""_s},
        {u" 犯规 "_s, u"800米"_s, u"犯规"_s},
    };
    for (const auto& c : cases)
        EXPECT_EQ(meet::resultDisplayText(m, c.typed, c.event), c.shown) << c.typed.toStdString();
}

} // namespace
