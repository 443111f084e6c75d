#include "meet/ResultText.h"
#include "platform/vb/Error.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

TEST(ResultTextTest, ReadsDecimalsAndColonTimesAsTheSecondsTheyName) {
    const struct {
        QString text;
        double seconds;
    } cases[] = {
        {u"12.5"_s, 12.5},      {u" 12. 5 "_s, 12.5}, {u"7"_s, 7.0},         {u".5"_s, 0.5},
        {u"2:31.20"_s, 151.2},  {u"2:25"_s, 145.0},   {u"0:59.99"_s, 59.99}, {u"1:05:31.2"_s, 3931.2},
        {u"2：31.20"_s, 151.2}, {u"10:00"_s, 600.0},  {u"0"_s, 0.0},
    };
    for (const auto& c : cases) {
        const meet::ResultReading r = meet::readResult(c.text);
        ASSERT_TRUE(r.isValue()) << c.text.toStdString();
        EXPECT_NEAR(r.value, c.seconds, 1e-9) << c.text.toStdString();
    }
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
