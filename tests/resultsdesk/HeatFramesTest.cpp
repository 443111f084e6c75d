#include "resultsdesk/HeatFrames.h"

#include "arrangement/HeatRow.h"
#include "checkin/HeatMessage.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "support/QStringPrinter.h"
#include "support/TempProgramFolder.h"

#include <gtest/gtest.h>

#include <random>

using namespace Qt::StringLiterals;
using resultsdesk::readResultFrame;

namespace {

const QString codes = u"0101,0102,0103,0104,0105,0106,0107,0108,"_s;
const QString fullFrame = u"Z,12,100米,男子甲组,决赛,"_s + codes + u"12.5,0,11.9,,13.0,12.5,0,14.2,E"_s;

// A lane's result as the panel sees it: "·" where the frame carries none.
QStringList results(const resultsdesk::ReceivedHeat& heat) {
    QStringList out;
    for (const auto& r : heat.results)
        out << (r ? *r : u"·"_s);
    return out;
}

TEST(ReceivingAFrame, ARefusedSelectionGetsItsMessage) {
    struct Case {
        const char* name;
        QString selection;
        QString message;
    };
    const Case cases[] = {
        {"lower-case start", u"z,12,100米,男子甲组,决赛,"_s + codes + u"E"_s, u"选中成绩单内容须以Z开头！"_s},
        {"nothing but blanks", u"   "_s, u"选中成绩单内容须以Z开头！"_s},
        {"lower-case end", u"Z,12,100米,男子甲组,决赛,"_s + codes + u"e"_s, u"选中成绩单内容须以E结尾！"_s},
        {"a lone mark", u"Z"_s, u"选中成绩单内容须以E结尾！"_s},
        {"two starts", u"Z,Z1,100米,男子甲组,决赛,"_s + codes + u"E"_s,
         u"所选小组数据字符串只能包含一个Z！"_s},
        {"an E inside", u"Z,12,100米,E组,决赛,"_s + codes + u"E"_s, u"所选小组数据字符串只能包含一个E！"_s},
        {"marks only", u"ZE"_s, u"成绩单格式不完整，不能接收！"_s},
        {"cut after the fifth code", u"Z,12,100米,男子甲组,决赛,0101,0102,0103,0104,0105,E"_s,
         u"成绩单格式不完整，不能接收！"_s},
    };
    for (const Case& c : cases) {
        const resultsdesk::FrameReading reading = readResultFrame(c.selection);
        EXPECT_EQ(reading.refusal, c.message) << c.name;
        EXPECT_TRUE(reading.heat.heatNumber.isEmpty() && reading.heat.codes[0].isEmpty()) << c.name;
    }
}

TEST(ReceivingAFrame, AResultFrameFillsEveryBoxAsReceived) {
    const resultsdesk::FrameReading reading =
        readResultFrame(u"Z, 12 , 100米,男子甲组 ,决赛,"_s + codes + u"12.5,0,11.9,,13.0,12.5, 0,14.2,E"_s);
    ASSERT_EQ(reading.refusal, u""_s);
    const resultsdesk::ReceivedHeat& heat = reading.heat;
    EXPECT_EQ(QStringList({heat.heatNumber, heat.event, heat.group, heat.round}),
              QStringList({u" 12 "_s, u" 100米"_s, u"男子甲组 "_s, u"决赛"_s}));
    EXPECT_EQ(heat.codes[0], u"0101"_s);
    EXPECT_EQ(heat.codes[7], u"0108"_s);
    EXPECT_EQ(results(heat),
              QStringList({u"12.5"_s, u"0"_s, u"11.9"_s, u""_s, u"13.0"_s, u"12.5"_s, u" 0"_s, u"14.2"_s}));
}

TEST(ReceivingAFrame, WithoutTheCommaBeforeTheEndTheEighthResultIsMissing) {
    const resultsdesk::FrameReading reading = readResultFrame(fullFrame.chopped(2) + u"E"_s);
    ASSERT_EQ(reading.refusal, u""_s);
    EXPECT_EQ(results(reading.heat),
              QStringList({u"12.5"_s, u"0"_s, u"11.9"_s, u""_s, u"13.0"_s, u"12.5"_s, u"0"_s, u"·"_s}));
}

TEST(ReceivingAFrame, ACheckinFrameGivesTheHeatWithoutResults) {
    arrangement::HeatRow row;
    row.heatNumber = u" 7 "_s;
    row.event = u"100米"_s;
    row.group = u"女子乙组"_s;
    row.round = u"初赛"_s;
    row.code(1) = u"0301"_s;
    row.code(3) = u" 0302"_s;
    const resultsdesk::FrameReading reading = readResultFrame(checkin::HeatMessage(row));
    ASSERT_EQ(reading.refusal, u""_s);
    EXPECT_EQ(reading.heat.heatNumber, u"7"_s);
    EXPECT_EQ(reading.heat.codes[0], u"0301"_s);
    EXPECT_EQ(reading.heat.codes[1], u""_s);
    EXPECT_EQ(reading.heat.codes[2], u" 0302"_s);
    EXPECT_EQ(results(reading.heat), QStringList(8, u"·"_s));
}

TEST(ReceivingAFrame, OnlyASpecialHeatTrimsTheCodesItLooksUp) {
    const QString frame = u",决赛, 0101,0102 ,,,,,,,E"_s;
    const resultsdesk::ReceivedHeat special = readResultFrame(u"Z,SP3,跳高,男子甲组"_s + frame).heat;
    const resultsdesk::ReceivedHeat plain = readResultFrame(u"Z,3,跳高,男子甲组"_s + frame).heat;
    EXPECT_EQ(resultsdesk::lookupCode(special, 1), u"0101"_s);
    EXPECT_EQ(resultsdesk::lookupCode(special, 2), u"0102"_s);
    EXPECT_EQ(resultsdesk::lookupCode(plain, 1), u" 0101"_s);
    EXPECT_EQ(resultsdesk::lookupCode(plain, 2), u"0102 "_s);
}

// Whatever the user selects, the receiver answers with a heat or a refusal and never fails: random
// texts over the frame's own characters, and every cut of a good frame.
TEST(ReceivingAFrame, RandomAndCutSelectionsAreReadOrRefusedWithoutFailing) {
    std::mt19937 random(20240611);
    // Mostly the frame's inner characters, with a stray mark now and then.
    const QString alphabet = u",,,,,,,,,,,, 01.米ze,,,,,,,,,,,, 01.米zeZE"_s;
    int read = 0;
    auto check = [&read](const QString& s) {
        const resultsdesk::FrameReading reading = readResultFrame(s);
        const bool readable = s.size() >= 2 && s.front() == u'Z' && s.back() == u'E' && s.count(u'Z') == 1 &&
                              s.count(u'E') == 1 && s.count(u',') >= 12;
        EXPECT_EQ(reading.refusal.isEmpty(), readable) << s.toStdString();
        read += readable;
    };
    for (int i = 0; i < 20000; ++i) {
        QString s;
        const int length = static_cast<int>(random() % 60);
        if (random() % 4 != 0) s += u'Z';
        for (int j = 0; j < length; ++j)
            s += alphabet[static_cast<qsizetype>(random() % alphabet.size())];
        if (random() % 4 != 0) s += u'E';
        check(s);
    }
    for (qsizetype from = 0; from < fullFrame.size(); ++from)
        for (qsizetype to = from; to <= fullFrame.size(); ++to)
            check(fullFrame.mid(from, to - from));
    EXPECT_GT(read, 1000); // the selections reach the splitting, not only the mark checks
}

class RecordsFrame : public testing::Test {
protected:
    testsupport::TempProgramFolder m_folder;
};

TEST_F(RecordsFrame, EveryRecordFollowsTheOtherWithItsRecordAfterASemicolon) {
    struct Case {
        const char* name;
        QString rows; // insert values
        QString frame;
    };
    const Case cases[] = {
        {"one record", u"(7,'100米','甲组男子','男','12.5')"_s, u"LS,7,100米,甲组男子,男;12.5E"_s},
        {"no record yet", u"(7,'100米','甲组男子','男',NULL)"_s, u"LS,7,100米,甲组男子,男;E"_s},
        {"blanks trimmed, rows run on", u"(1,' 跳远 ','甲组女子','女',' 5.1 '),(2,'铅球',NULL,'','9.80')"_s,
         u"LS,1,跳远,甲组女子,女;5.1,2,铅球,,;9.80E"_s},
    };
    for (const Case& c : cases) {
        m_folder.execute(u"delete from 历史记录"_s);
        m_folder.execute(u"insert into 历史记录 values "_s + c.rows);
        ado::Recordset records;
        records.open(u"select * from 历史记录"_s, ado::Connection(m_folder.mainDatabase()));
        EXPECT_EQ(resultsdesk::RecordsMessage(records), c.frame) << c.name;
        EXPECT_EQ(resultsdesk::RecordsMessage(records), c.frame) << c.name << ", called again";
        EXPECT_TRUE(records.eof()) << c.name;
    }
}

} // namespace
