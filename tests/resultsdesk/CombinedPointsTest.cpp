/*
 * Checks how a typed result becomes points from a scoring table, and how a heat of lanes is
 * converted in one go. The first tests run on small tables built in memory and cover parsing the
 * table number, the prompt, the lookup of one result and the conversion of a heat. The fixture
 * tests read tables from database files and script the operator's answers, so they cover the whole
 * path from question to changed places. Points are compared as text throughout, because a leading
 * blank distinguishes a match by value from a match by text.
 */
#include "resultsdesk/CombinedPoints.h"

#include "meet/ResultText.h"
#include "support/QStringPrinter.h"
#include "support/ScriptedAsking.h"
#include "support/SqliteFile.h"
#include "support/TempProgramFolder.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using resultsdesk::LanePoints;
using resultsdesk::LaneTexts;
using resultsdesk::ScoringTable;

namespace {

// 秒数: 11 s is 1000 points, each tenth slower 20 points less; 米数: 7.60 m is 1000 points, each tenth
// shorter 20 less. The performance texts are those of the stored numbers.
const ScoringTable seconds{false,
                           {{11.0, u"11"_s, u"1000"_s},
                            {11.1, u"11.1"_s, u"980"_s},
                            {11.2, u"11.2"_s, u"960"_s},
                            {11.3, u"11.3"_s, u"940"_s},
                            {11.4, u"11.4"_s, u"920"_s}}};
// Without rows the lookup answers Unchanged rather than Outside, so a result is not reported as
// missing from a table that holds nothing.
const ScoringTable emptyTable{false, {}};
// Rows run from best to worst as in the seconds table, which for metres means falling values.
ScoringTable metresTable() {
    return {true,
            {{7.6, u"7.6"_s, u"1000"_s},
             {7.5, u"7.5"_s, u"980"_s},
             {7.4, u"7.4"_s, u"960"_s},
             {7.3, u"7.3"_s, u"940"_s}}};
}

// Folds an outcome and its points into one string, so that a case table can hold a single expected
// text. The two words cannot be mistaken for points, which are numerals here.
QString shown(const LanePoints& p) {
    switch (p.outcome) {
    case LanePoints::Points:
        return p.points;
    case LanePoints::Outside:
        return u"outside"_s;
    case LanePoints::Unchanged:
        break;
    }
    return u"unchanged"_s;
}

TEST(CombinedPoints, TheTableNumberIsTestedBeforeItIsRounded) {
    // The range 1 to 24 applies to the number as typed: 24.4 would round to 24 and 0.6 to 1, yet
    // both give 0. Halves then go to the even neighbour, so 2.5 becomes 2 while 3.5 becomes 4.
    // Text after a leading number is ignored, as in " 7号".
    const std::pair<QString, int> cases[] = {
        {u"0"_s, 0},   {u"25"_s, 0},  {u""_s, 0},     {u"abc"_s, 0}, {u"2.5"_s, 2},  {u"3.5"_s, 4},
        {u"1.5"_s, 2}, {u"0.6"_s, 0}, {u"24.4"_s, 0}, {u"24"_s, 24}, {u" 7号"_s, 7}, {u"23.5"_s, 24},
    };
    for (const auto& [answer, number] : cases)
        EXPECT_EQ(resultsdesk::scoringTableNumber(answer), number) << answer.toStdString();
}

TEST(CombinedPoints, TheTablePromptListsEveryTableByNumber) {
    const QStringList lines = resultsdesk::scoringTablePrompt().split(u'\n');
    ASSERT_EQ(lines.size(), 26); // the explanation, 24 tables, the empty text after the last line feed
    EXPECT_TRUE(lines[0].startsWith(u"   此为全能项目"_s));
    EXPECT_EQ(lines[1], u" 1 男子100米"_s);
    EXPECT_EQ(lines[24], u" 24 男子铁饼"_s);
}

TEST(CombinedPoints, AResultGetsThePointsOfItsRowOrTheNearerRow) {
    struct Case {
        const char* name;
        bool inMetres;
        QString result;
        QString points;
    };
    // Points without a leading blank come from a row whose text equals the trimmed result; points
    // with one come from the nearest row by value. 11.27 lies 0.07 from 11.2 and 0.03 from 11.3,
    // so it takes " 940". A tie goes to the better row, and a result beyond either end is outside,
    // however close it is.
    const Case cases[] = {
        {"equal text, stored as it is", false, u"11.2"_s, u"960"_s},
        {"blanks around the result", false, u" 11.2 "_s, u"960"_s},
        {"first row", false, u"11"_s, u"1000"_s},
        {"nearer the slower row", false, u"11.27"_s, u" 940"_s},
        {"nearer the faster row", false, u"11.23"_s, u" 960"_s},
        {"half way goes to the faster row", false, u"11.25"_s, u" 960"_s},
        {"equal value, other text", false, u"11.20"_s, u" 960"_s},
        {"equal value of the first row", false, u"11.0"_s, u" 1000"_s},
        {"equal value of the last row", false, u"11.40"_s, u" 920"_s},
        {"equal text of the last row", false, u"11.4"_s, u"920"_s},
        {"faster than the table", false, u"10.9"_s, u"outside"_s},
        {"slower than the table", false, u"11.5"_s, u"outside"_s},
        {"not a number", false, u"犯规"_s, u"outside"_s},
        {"metres, equal text", true, u"7.5"_s, u"980"_s},
        {"metres, nearer the shorter row", true, u"7.43"_s, u" 960"_s},
        {"metres, nearer the longer row", true, u"7.47"_s, u" 980"_s},
        {"metres, half way goes to the longer row", true, u"7.45"_s, u" 980"_s},
        {"metres, equal value of the last row", true, u"7.30"_s, u" 940"_s},
        {"metres, longer than the table", true, u"7.61"_s, u"outside"_s},
        {"metres, shorter than the table", true, u"7.29"_s, u"outside"_s},
        {"metres, not a number", true, u"x"_s, u"outside"_s},
    };
    const ScoringTable inMetres = metresTable();
    for (const Case& c : cases)
        EXPECT_EQ(shown(resultsdesk::lookupPoints(c.inMetres ? inMetres : seconds, c.result)), c.points)
            << c.name;
    EXPECT_EQ(shown(resultsdesk::lookupPoints(emptyTable, u"7.5"_s)), u"unchanged"_s)
        << "a table without rows";
}

TEST(CombinedPoints, AHeatReportsTheLanesOutsideTheTableAndKeepsEmptyLanes) {
    // Lanes 2 and 5, empty and blank, keep their places. Lanes 3 and 6 lie beyond the two ends of
    // the table, so their places are emptied and they are reported in lane order.
    const LaneTexts results{u"11.2"_s, u""_s,   u"10.5"_s,  u" 11.25"_s,
                            u"  "_s,   u"12"_s, u"11.40"_s, u"11.1"_s};
    LaneTexts places{u"1"_s, u"5"_s, u"3"_s, u""_s, u"6"_s, u"7"_s, u""_s, u"8"_s};
    const QStringList notFound = resultsdesk::convertHeatPoints(seconds, results, places);
    EXPECT_EQ(QStringList(places.begin(), places.end()),
              QStringList({u"960"_s, u"5"_s, u""_s, u" 960"_s, u"6"_s, u""_s, u" 920"_s, u"980"_s}));
    EXPECT_EQ(notFound,
              QStringList({u"第 3道成绩10.5 在评分表内没有查到!"_s, u"第 6道成绩12 在评分表内没有查到!"_s}));
}

// An 800 m of a combined event typed as minutes and seconds used to be looked up as its minutes.
TEST(CombinedPoints, AResultTypedAsMinutesIsLookedUpByItsSecondsAndANonResultIsNamed) {
    const ScoringTable eightHundred{
        false, {{145.0, u"145"_s, u"900"_s}, {150.0, u"150"_s, u"800"_s}, {155.0, u"155"_s, u"700"_s}}};
    // 2:31.20 is 151.2 s, 1.2 from the row at 150 and 3.8 from the one at 155. The points carry
    // the blank because the match is by value; even 2:25, exactly 145 s, differs in text from
    // "145".
    EXPECT_EQ(shown(resultsdesk::lookupPoints(eightHundred, u"2:31.20"_s)), u" 800"_s);
    EXPECT_EQ(shown(resultsdesk::lookupPoints(eightHundred, u"2:25"_s)), u" 900"_s);
    EXPECT_EQ(shown(resultsdesk::lookupPoints(eightHundred, u"2:34"_s)), u" 700"_s);
    // 1e309 is beyond the range of a double, so it counts as no result: the place is emptied as
    // for a missing row, but the message is a different one.
    const LaneTexts results{u"2:31.20"_s, u"1e309"_s, u""_s, u""_s, u""_s, u""_s, u""_s, u""_s};
    LaneTexts places{u"1"_s, u"2"_s};
    const QStringList notFound = resultsdesk::convertHeatPoints(eightHundred, results, places);
    EXPECT_EQ(places[0], u" 800"_s);
    EXPECT_EQ(places[1], u""_s);
    EXPECT_EQ(notFound, QStringList{meet::invalidResultMessage(u"第2道"_s, u"1e309"_s)});
}

// GoogleTest builds a new fixture object for each test, so neither the folder nor the scripted
// answers carry over from one test to the next.
class CombinedPointsTable : public testing::Test {
protected:
    testsupport::TempProgramFolder m_folder;
    testsupport::ScriptedAsking m_asking;
};

TEST_F(CombinedPointsTable, TheDeliveredTablesAreReadBestFirstInTheirOwnUnit) {
    for (int n : {1, 2, 9, 14, 24}) {
        const std::optional<ScoringTable> table =
            resultsdesk::readScoringTable(n, m_folder.scoringDatabase());
        ASSERT_TRUE(table) << n;
        // Also protects the loop below: with fewer than seven rows its step would be zero and it
        // would never end.
        ASSERT_GT(table->rows.size(), 10u) << n;
        const auto& rows = table->rows;
        EXPECT_EQ(table->metres, n == 9 || n == 24) << n;
        // Best first means falling values for metres and rising ones for seconds, so the order of
        // the end rows must agree with the unit.
        EXPECT_EQ(table->metres, rows.front().value > rows.back().value) << n;
        // Every stored performance finds its own row by text.
        for (std::size_t i = 0; i < rows.size(); i += rows.size() / 7) {
            const LanePoints p = resultsdesk::lookupPoints(*table, rows[i].text);
            EXPECT_EQ(shown(p), rows[i].points) << n << " row " << i;
        }
    }
}

TEST_F(CombinedPointsTable, ASubEventHeatGetsItsPointsFromTheChosenTable) {
    const ScoringTable hand = *resultsdesk::readScoringTable(2, m_folder.scoringDatabase());
    const auto& rows = hand.rows;
    // The answer 2.5 rounds to table 2, the same table read directly above for comparison.
    m_asking.expectText(testsupport::contains(u"\n 2 男子100米手计时\n"_s)).answer(u"2.5"_s);
    m_asking.expectMessage(u"第 2道成绩5 在评分表内没有查到!"_s);
    const QString last = rows.back().text;
    // Equal in value to the last row, not in text.
    const QString lastAgain = last + (last.contains(u'.') ? u"0"_s : u".0"_s);
    const LaneTexts results{rows[3].text, u"5"_s, u""_s, lastAgain};
    LaneTexts places{u""_s, u"2"_s, u"3"_s};
    EXPECT_TRUE(resultsdesk::convertCombinedPoints(m_asking, m_folder.scoringDatabase(), results, places));
    EXPECT_EQ(places[0], rows[3].points);
    EXPECT_EQ(places[1], u""_s);
    EXPECT_EQ(places[2], u"3"_s);
    // Trimmed because the match by value puts a blank before the points, unlike lane 1, which
    // matches by text.
    EXPECT_EQ(places[3].trimmed(), rows.back().points);
}

TEST_F(CombinedPointsTable, AWrongNumberOrAnUnreadableTableAsksOrStops) {
    const QString wrongNumber =
        u"选择了不正确的表号,如果继续，则仍将比赛数据添加到统计表但不转换全能分。继续吗？"_s;
    const QString noTables = m_folder.file(u"empty/dbQN.db"_s);
    QDir().mkpath(m_folder.file(u"empty"_s));
    // The file holds just one table, without rows: number 13 opens it and finds it empty, while
    // number 1 finds no table at all.
    SqliteFile(noTables, SqliteFile::Create)
        .exec(u"create table \"男子跳远\" (\"米数\" REAL, \"评分\" INTEGER)"_s);
    struct Case {
        const char* name;
        QString file;
        QString answer;
        QString question; // "" for a message
        bool yes;
        QString message;
        bool goesOn;
        QString placesAfter;
    };
    // A wrong or cancelled number empties the places whether the operator goes on or stops. A
    // table that cannot be opened or has no rows leaves them at "5".
    const Case cases[] = {
        {"wrong number, go on", m_folder.scoringDatabase(), u"25"_s, wrongNumber, true, {}, true, u""_s},
        {"cancelled, stop", m_folder.scoringDatabase(), u""_s, wrongNumber, false, {}, false, u""_s},
        {"no such table", noTables, u"1"_s, {}, false, u"评分表无法打开！"_s, false, u"5"_s},
        {"no such file",
         m_folder.file(u"none/dbQN.db"_s),
         u"1"_s,
         {},
         false,
         u"评分表无法打开！"_s,
         false,
         u"5"_s},
        {"empty table, go on", noTables, u"13"_s, u"评分表为空！继续吗？"_s, true, {}, true, u"5"_s},
        {"empty table, stop", noTables, u"13"_s, u"评分表为空！继续吗？"_s, false, {}, false, u"5"_s},
    };
    for (const Case& c : cases) {
        testsupport::ScriptedAsking asking;
        asking.expectText(testsupport::contains(u"查评分表"_s)).answer(c.answer);
        // An empty question marks the cases that end with a message and leave the operator no
        // choice.
        if (!c.question.isEmpty())
            asking.expectQuestion(c.question).answer(c.yes ? testsupport::Yes : testsupport::No);
        else
            asking.expectMessage(c.message);
        LaneTexts places{u"5"_s};
        const LaneTexts results{u"7.2"_s};
        EXPECT_EQ(resultsdesk::convertCombinedPoints(asking, c.file, results, places), c.goesOn) << c.name;
        EXPECT_EQ(places[0], c.placesAfter) << c.name;
    }
}

} // namespace
