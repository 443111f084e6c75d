/*
 * Checks the reading of the text frames that carry one heat, the filling of the panel from them,
 * and the frame that sends out the records. A selection goes through readResultFrame, which gives
 * either a refusal text with an empty heat, or a heat whose heading, codes and results are kept as
 * received, blanks included. fillPanelFromFrame then puts that heat into a panel, taking names
 * from the athletes' recordset and places from the event's order. The tests that fill a panel need
 * the meet lists loaded before they run and forget them afterwards. A last test holds
 * RecordsMessage to its exact text.
 */
#include "resultsdesk/HeatFrames.h"

#include "MeetEvents.h"

#include "arrangement/HeatRow.h"
#include "checkin/HeatMessage.h"
#include "meet/ResultText.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "resultsdesk/HeatPanel.h"
#include "support/QStringPrinter.h"
#include "support/TempProgramFolder.h"

#include <gtest/gtest.h>

#include <random>

using namespace Qt::StringLiterals;
using resultsdesk::readResultFrame;

namespace {

// Ends with a comma, so that what is appended starts directly as lane 1's result, or as the
// closing E when a frame carries no results.
const QString codes = u"0101,0102,0103,0104,0105,0106,0107,0108,"_s;
// Its 21 commas enclose 20 data: 4 heading values, 8 codes and 8 results. Lane 4's result is empty
// but present, and the comma before E is what lets lane 8's result be read.
const QString fullFrame = u"Z,12,100米,男子甲组,决赛,"_s + codes + u"12.5,0,11.9,,13.0,12.5,0,14.2,E"_s;

// A lane's result as the panel sees it: "·" where the frame carries none.
QStringList results(const resultsdesk::ReceivedHeat& heat) {
    // A result that the frame does not carry and one that it carries as empty text are different
    // findings, so an absent one gets a mark of its own instead of an empty string.
    QStringList out;
    for (const auto& r : heat.results)
        out << (r ? *r : u"·"_s);
    return out;
}

// The marks are checked before the amount of data: "ZE" has both marks and is refused for being
// incomplete, while "Z" alone is already refused for its missing E. The marks count in upper case
// only.
TEST(ReceivingAFrame, ARefusedSelectionGetsItsMessage) {
    struct Case {
        const char* name;
        QString selection;
        QString message;
    };
    // The frame cut after the fifth code has 10 commas. Eight codes after the four heading values
    // need at least 12.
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
        // A refused frame must leave no half-read heat behind that a caller could put into the
        // panel.
        EXPECT_TRUE(reading.heat.heatNumber.isEmpty() && reading.heat.codes[0].isEmpty()) << c.name;
    }
}

// Reading trims nothing: the blanks around the heading values and before lane 7's 0 come through
// as sent. A blank beside a result does not make it invalid.
TEST(ReceivingAFrame, AResultFrameFillsEveryBoxAsReceived) {
    const resultsdesk::FrameReading reading =
        readResultFrame(u"Z, 12 , 100米,男子甲组 ,决赛,"_s + codes + u"12.5,0,11.9,,13.0,12.5, 0,14.2,E"_s);
    ASSERT_EQ(reading.refusal, u""_s);
    const resultsdesk::ReceivedHeat& heat = reading.heat;
    EXPECT_EQ(QStringList({heat.heatNumber, heat.event, heat.group, heat.round}),
              QStringList({u" 12 "_s, u" 100米"_s, u"男子甲组 "_s, u"决赛"_s}));
    // Codes are indexed from 0, so index 0 is lane 1 and index 7 is lane 8.
    EXPECT_EQ(heat.codes[0], u"0101"_s);
    EXPECT_EQ(heat.codes[7], u"0108"_s);
    EXPECT_EQ(results(heat),
              QStringList({u"12.5"_s, u"0"_s, u"11.9"_s, u""_s, u"13.0"_s, u"12.5"_s, u" 0"_s, u"14.2"_s}));
}

TEST(ReceivingAFrame, WithoutTheCommaBeforeTheEndTheEighthResultIsMissing) {
    // chopped(2) removes ",E", so 14.2 now stands directly before the E. A result counts as
    // received only when another element follows it, and lane 8 is therefore absent, not empty.
    const resultsdesk::FrameReading reading = readResultFrame(fullFrame.chopped(2) + u"E"_s);
    ASSERT_EQ(reading.refusal, u""_s);
    EXPECT_EQ(results(reading.heat),
              QStringList({u"12.5"_s, u"0"_s, u"11.9"_s, u""_s, u"13.0"_s, u"12.5"_s, u"0"_s, u"·"_s}));
}

TEST(ReceivingAFrame, ACheckinFrameGivesTheHeatWithoutResults) {
    // Only lanes 1 and 3 have a code, so lane 2 must arrive as an empty code and lane 3 must not
    // move up. HeatMessage trims the heat number but sends the codes with their blanks.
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
    // All eight results are absent here, not empty. That is how a check-in frame differs from a
    // result frame with empty lanes.
    EXPECT_EQ(results(reading.heat), QStringList(8, u"·"_s));
}

// More data than one heat holds would be stored shifted (a ninth code as lane 1's result): such a frame is
// refused whole, however long, while a frame that ends its results early is read.
TEST(ReceivingAFrame, AFrameWithMoreDataThanOneHeatIsRefusedNamingTheCount) {
    // 4 heading values, 9 codes and 9 results make 22 data, 2 more than the 20 of a full heat.
    const QString nineLanes = u"Z,Q9,100米,甲组男子,决赛,c1,c2,c3,c4,c5,c6,c7,c8,c9,"_s
                              u"11.1,11.2,11.3,11.4,11.5,11.6,11.7,11.8,11.9,E"_s;
    const auto tooMany = [](int fields) {
        return u"成绩单数据项过多（%1 项，一个小组最多 20 "
               u"项：小组序号、项目、分组、属性，8个编码，8个成绩），"
               u"不能接收！"_s.arg(fields);
    };
    // The count is the number of commas, less one when the frame ends in ",E". The nine-lane frame
    // has 23 commas with the last comma and 22 without it, and both are named as 22. In the same
    // way the long frame has 4 + 1000000 + 1 commas and is named as 1000004.
    const struct {
        const char* name;
        QString selection;
        QString refusal; // "" when read
    } cases[] = {
        {"nine codes and nine results", nineLanes, tooMany(22)},
        {"nine results without the comma before the end", nineLanes.chopped(2) + u"E"_s, tooMany(22)},
        {"a million fields", u"Z,Q9,100米,甲组男子,决赛"_s + u",11.25"_s.repeated(1000000) + u",E"_s,
         tooMany(1000004)},
        {"eight results without the comma before the end", fullFrame.chopped(2) + u"E"_s, {}},
        {"eight results", fullFrame, {}},
        {"the results end early", u"Z,12,100米,男子甲组,决赛,"_s + codes + u"12.5,11.9,E"_s, {}},
    };
    for (const auto& c : cases) {
        const resultsdesk::FrameReading reading = readResultFrame(c.selection);
        EXPECT_EQ(reading.refusal, c.refusal) << c.name;
        if (!c.refusal.isEmpty()) {
            EXPECT_EQ(reading.heat.heatNumber, QString()) << c.name;
        }
    }
}

// A result the frame carries must be a time or a distance, or the frame is refused naming the heat, the
// lane and the text before a box is filled; a time with minutes stays as written.
TEST(ReceivingAFrame, AResultThatIsNoResultRefusesTheFrameNamingHeatLaneAndText) {
    // Five codes and three empty ones, so each case's text begins at lane 1's result. The codes
    // are in lower case because a capital E inside the frame would be refused before the results
    // are looked at.
    const QString heading = u"Z,Q4,100米,甲组男子,决赛,a,b,c,d,e,,,,"_s;
    const auto refusal = [](int lane, const QString& text) {
        return meet::invalidResultMessage(
                   meet::lanePlace(u"100米"_s, u"甲组男子"_s, u"决赛"_s, u"Q4"_s, lane), text) +
               u"成绩单不能接收！"_s;
    };
    // Only the first bad result is named: in the first case lanes 3 to 5 are bad too, but the
    // message speaks of lane 1. The text is named without its outer blanks, " abc " as "abc".
    // Numbers outside the range of a double, inner blanks or tabs and 75 seconds after a minute
    // are no results.
    const struct {
        QString results;
        QString refusal;
    } cases[] = {
        {u"1e309,-0,NaN,inf,-1e309,,,,"_s, refusal(1, u"1e309"_s)},
        {u"12.5,inf,,,,,,,"_s, refusal(2, u"inf"_s)},
        {u"12.5,11.9,NaN,,,,,,"_s, refusal(3, u"NaN"_s)},
        {u",,,1e-400,,,,,"_s, refusal(4, u"1e-400"_s)},
        {u",,,, abc ,,,,"_s, refusal(5, u"abc"_s)},
        {u",,,,,,,2:75,"_s, refusal(8, u"2:75"_s)},
        {u",12.5 13,,,,,,,"_s, refusal(2, u"12.5 13"_s)},
        {u",,12\t13,,,,,,"_s, refusal(3, u"12\t13"_s)},
        {u"2:31.20,2:25,0, 12.5 ,,,,,"_s, {}},
    };
    for (const auto& c : cases) {
        const resultsdesk::FrameReading reading = readResultFrame(heading + c.results + u"E"_s);
        EXPECT_EQ(reading.refusal, c.refusal) << c.results.toStdString();
        // An accepted result is neither converted nor trimmed: 2:31.20 is not turned into seconds,
        // and " 12.5 " keeps its blanks.
        if (c.refusal.isEmpty()) {
            EXPECT_EQ(reading.heat.results[0], u"2:31.20"_s);
            EXPECT_EQ(reading.heat.results[3], u" 12.5 "_s);
        } else {
            EXPECT_EQ(reading.heat.heatNumber, QString()) << c.results.toStdString();
        }
    }
}

// Holds one entered athlete, code 0101, and the meet lists that fillPanelFromFrame needs to know
// an event's order. The folder is declared before the recordset, so the recordset is destroyed
// first, while the database's folder still exists.
class FillingThePanel : public testing::Test {
protected:
    void SetUp() override {
        m_folder.addRows(u"运动员"_s, {{u"0101"_s, u"张三"_s, u"男"_s, u"一中"_s}});
        m_athletes.open(u"select * from 运动员"_s, ado::Connection(m_folder.mainDatabase()));
        m_lists = &resultsdesktest::raceAndFieldEvents(m_folder);
    }
    // Pairs with the loading in SetUp: the lists belong to this test's folder and must not be used
    // by a test with another one.
    void TearDown() override { meet::MeetData::forget(); }
    // Takes the panel by value and returns the filled copy, so a caller can start several cases
    // from the same typed panel.
    resultsdesk::HeatPanel received(const QString& frame, resultsdesk::HeatPanel panel) {
        const resultsdesk::FrameReading reading = readResultFrame(frame);
        EXPECT_EQ(reading.refusal, QString());
        resultsdesk::fillPanelFromFrame(*m_lists, reading.heat, m_athletes, panel);
        return panel;
    }
    const meet::MeetLists* m_lists = nullptr;
    testsupport::TempProgramFolder m_folder;
    ado::Recordset m_athletes;
};

// The boxes hold heat 067's times; a check-in frame of heat 013 brings none, and 067's times must not be
// added as 013's. The same heat received again keeps what was typed for it.
TEST_F(FillingThePanel, AnotherHeatEmptiesTheResultAndPlaceBoxesWhileTheSameHeatKeepsThem) {
    resultsdesk::HeatPanel typed{
        .heatNumber = u"067"_s, .event = u"100米"_s, .group = u"甲组男子"_s, .round = u"预赛"_s};
    typed.result = {u"12.5"_s, u"11.9"_s};
    typed.place = {u"2"_s, u"1"_s};
    // Number, event and round each make another heat when they differ, and blanks around them do
    // not count. For the same heat the typed results stay, but the place boxes come out empty, as
    // the frame brings no result to place. Where heat 013 brings its own 13.1, the old times are
    // gone and lane 1 is placed first on that result alone.
    const struct {
        const char* name;
        QString frame;
        resultsdesk::HeatPanel::Lanes results, places;
    } cases[] = {
        {"another heat number", u"Z,013,100米,甲组男子,预赛,0101,,,,,,,,E"_s, {}, {}},
        {"the same number of another event", u"Z,067,200米,甲组男子,预赛,0101,,,,,,,,E"_s, {}, {}},
        {"the same number of another round", u"Z,067,100米,甲组男子,决赛,0101,,,,,,,,E"_s, {}, {}},
        {"another heat with a result of its own",
         u"Z,013,100米,甲组男子,预赛,0101,,,,,,,,13.1,E"_s,
         {u"13.1"_s},
         {u"1"_s}},
        {"the same heat, blanks aside",
         u"Z, 067 ,100米,甲组男子,预赛 ,0101,,,,,,,,E"_s,
         {u"12.5"_s, u"11.9"_s},
         {}},
    };
    for (const auto& c : cases) {
        const resultsdesk::HeatPanel panel = received(c.frame, typed);
        // The name is looked up by code 0101 whether or not the result boxes are emptied.
        EXPECT_EQ(panel.name[0], u"张三"_s) << c.name;
        EXPECT_EQ(panel.result, c.results) << c.name;
        EXPECT_EQ(panel.place, c.places) << c.name;
    }
}

// The venue sends a jump's marks as it measured them; the winner is the longest, and a race's the fastest.
TEST_F(FillingThePanel, AFramesPlacesFollowItsEventsOrder) {
    // Results are compared by value, not by text: 11.5 and 11.50 share 4th, and 12 is then 6th. An
    // empty result and a 0 get no place and take none from the others, so 铅球 gives 2, none, 1 for
    // 9.85, empty, 11.02.
    const struct {
        const char* name;
        QString event, results;
        resultsdesk::HeatPanel::Lanes places;
    } cases[] = {
        {"三级跳远: longest first",
         u"三级跳远"_s,
         u"13.20,11.32,12.05,12.50,13.01,11.90,12.88,10.75,"_s,
         {u"1"_s, u"7"_s, u"5"_s, u"4"_s, u"2"_s, u"6"_s, u"3"_s, u"8"_s}},
        {"铅球 with lanes without a mark",
         u"铅球"_s,
         u"9.85,,11.02,0,,,,,"_s,
         {u"2"_s, u""_s, u"1"_s, u""_s, u""_s, u""_s, u""_s, u""_s}},
        {"100米: fastest first, thousandths apart are three places, a shared 4th makes the next 6th",
         u"100米"_s,
         u"10.240,10.231,10.234,11.5,11.50,12,12.001,13,"_s,
         {u"3"_s, u"1"_s, u"2"_s, u"4"_s, u"4"_s, u"6"_s, u"7"_s, u"8"_s}},
    };
    for (const auto& c : cases) {
        const resultsdesk::HeatPanel panel =
            received(u"Z,7,"_s + c.event + u",甲组男子,决赛,"_s + codes + c.results + u"E"_s, {});
        EXPECT_EQ(panel.place, c.places) << c.name;
    }
}

// The two frames differ only in the heat number, SP3 against 3. The received codes keep their
// blanks in both; it is lookupCode, which counts lanes from 1, that trims them for the special
// heat.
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
    // A fixed seed gives the same texts on every run, so a failing selection can be met again. The
    // engine's output is used with % because the standard fixes the engine's numbers but not those
    // of its distributions.
    std::mt19937 random(20240611);
    // Mostly the frame's inner characters, with a stray mark now and then.
    const QString alphabet = u",,,,,,,,,,,, 01.米ze,,,,,,,,,,,, 01.米zeZE"_s;
    // split counts the selections that pass the mark and minimum checks, read those that must be
    // accepted as a whole.
    int split = 0, read = 0;
    // Works out the expected answer from the text alone and compares it with the reader's. When
    // the reader's rules change, these conditions must change with them.
    auto check = [&split, &read](const QString& s) {
        const resultsdesk::FrameReading reading = readResultFrame(s);
        // 12 commas are the least a heat can have: they part 4 heading values and 8 codes, with
        // nothing after the eighth code.
        const bool marked = s.size() >= 2 && s.front() == u'Z' && s.back() == u'E' && s.count(u'Z') == 1 &&
                            s.count(u'E') == 1 && s.count(u',') >= 12;
        split += marked;
        bool readable = marked && s.count(u',') - (s.endsWith(u",E"_s) ? 1 : 0) <= 20;
        // A result is read when an element follows it; each one read must be a result.
        if (readable) {
            // Element 0 is what stands between the Z and the first comma, 1 to 4 are the heading,
            // 5 to 12 the codes and 13 to 20 the results. The last element is left out, as the
            // reader leaves it out.
            const QStringList a = s.mid(1, s.size() - 2).split(u',');
            for (qsizetype k = 13; k + 1 < a.size() && k <= 20; ++k)
                readable = readable && meet::isResultText(a[k]);
        }
        EXPECT_EQ(reading.refusal.isEmpty(), readable) << s.toStdString();
        read += readable;
    };
    // Three texts in four get a leading Z and three in four a closing E, so that many pass the
    // mark checks while others still fail them.
    for (int i = 0; i < 20000; ++i) {
        QString s;
        const int length = static_cast<int>(random() % 60);
        if (random() % 4 != 0) s += u'Z';
        for (int j = 0; j < length; ++j)
            s += alphabet[static_cast<qsizetype>(random() % alphabet.size())];
        if (random() % 4 != 0) s += u'E';
        check(s);
    }
    // Also covers the empty selection, where from and to are equal. Only the full length has both
    // marks; every shorter cut must be refused.
    for (qsizetype from = 0; from < fullFrame.size(); ++from)
        for (qsizetype to = from; to <= fullFrame.size(); ++to)
            check(fullFrame.mid(from, to - from));
    // The selections reach the count of the data and the results, not only the mark checks.
    EXPECT_GT(split, 1000);
    // Without these lower bounds the test could pass on refusals alone, should the alphabet or the
    // lengths be changed.
    EXPECT_GT(read, 300);
}

class RecordsFrame : public testing::Test {
protected:
    testsupport::TempProgramFolder m_folder;
};

// LS opens the message once, a comma parts one row from the next and a single E closes it. A Null
// gives empty text, so 铅球 without a group still has its comma, and a missing record leaves nothing
// after the semicolon.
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
        // All cases share one folder, so the rows of the case before must go first.
        m_folder.execute(u"delete from 历史记录"_s);
        m_folder.execute(u"insert into 历史记录 values "_s + c.rows);
        ado::Recordset records;
        records.open(u"select * from 历史记录"_s, ado::Connection(m_folder.mainDatabase()));
        EXPECT_EQ(resultsdesk::RecordsMessage(records), c.frame) << c.name;
        // The first call leaves the recordset at its end. The same text a second time shows that
        // the message starts from the first row by itself, wherever the recordset stands.
        EXPECT_EQ(resultsdesk::RecordsMessage(records), c.frame) << c.name << ", called again";
        EXPECT_TRUE(records.eof()) << c.name;
    }
}

} // namespace
