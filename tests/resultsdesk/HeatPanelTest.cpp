/*
 * Checks how the panel's boxes become a row of the heats' table and how a row comes back into the
 * boxes. Adding a heat runs through the heading check, the store check, the search for a row of
 * the same number, the question before overwriting and then storeHeat, and the tests call these
 * steps separately or in that order. storeHeat takes the row to overwrite, or -1 to append. The
 * fixture's m_heats is the recordset that the functions work on, while the results in the table
 * are read back through another recordset. Other tests cover results that are invalid, not yet
 * added or without an athlete, and typed places that contradict the results.
 */
#include "resultsdesk/HeatPanel.h"
#include "MeetEvents.h"
#include "db/TableHeats.h"
#include "meet/ResultText.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/vb/Runtime.h"
#include "resultsdesk/AddHeat.h"
#include "support/QStringPrinter.h"
#include "support/TempProgramFolder.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;
using resultsdesk::HeatPanel;

namespace {

namespace col = db::heat::col;

// A stored heat: its four heading values, then per lane "name/result/unit/code/place" (missing parts are
// left Null).
std::vector<vb::Variant> heatRow(const QString& number, const QString& event, const QString& group,
                                 const QString& round, const QStringList& lanes = {}) {
    // Everything starts as Null, so a column that a test does not name stays distinguishable from
    // one stored as empty text.
    std::vector<vb::Variant> row(db::heat::pos::count, vb::Variant::null());
    row[0] = number;
    row[1] = event;
    row[2] = group;
    row[3] = round;
    namespace pos = db::heat::pos;
    for (int lane = 1; lane <= lanes.size(); ++lane) {
        // split keeps empty parts: "张三//一中" would store an empty result, while "张三" alone leaves
        // the result Null. A lane may have five parts at most, as there are five positions to take
        // them.
        const QStringList parts = lanes[lane - 1].split(u'/');
        // Must stand in the order of the parts in the lane text, which need not be the order of
        // the columns.
        const int positions[] = {pos::name(lane), pos::result(lane), pos::unit(lane), pos::code(lane),
                                 pos::place(lane)};
        for (int p = 0; p < parts.size(); ++p)
            row[size_t(positions[p])] = parts[p];
    }
    return row;
}

// The lanes' boxes are left empty; tests that need them fill them afterwards.
HeatPanel panel(const QString& number, const QString& event, const QString& group, const QString& round) {
    return HeatPanel{.heatNumber = number, .event = event, .group = group, .round = round};
}

// Gives each test its own meet folder, the loaded lists and an open m_heats. Members are destroyed
// in reverse order, so the recordset goes before its connection and the connection before the
// folder with the database.
class HeatPanelTest : public testing::Test {
protected:
    void SetUp() override {
        m_lists = &resultsdesktest::raceAndFieldEvents(m_folder);
        m_connection = std::make_unique<ado::Connection>(m_folder.mainDatabase());
        open();
    }
    // The lists were loaded for this test's folder, so they are dropped before the next test loads
    // its own.
    void TearDown() override { meet::MeetData::forget(); }
    void open() { m_heats.open(u"select * from 比赛进程"_s, *m_connection); }
    // The rows are written past m_heats, so it is opened anew to start from a table that holds
    // them.
    void store(const std::vector<std::vector<vb::Variant>>& rows) {
        m_folder.addRows(db::heat::table, rows);
        open();
    }
    // One column as stored, in table order, a Null shown as "·".
    QStringList stored(const QString& field) const {
        // Reads through a recordset of its own: what is compared is what reached the table, not
        // what m_heats holds in memory, and the current row of m_heats is not moved.
        ado::Recordset rs;
        rs.open(db::heat::table, *m_connection, ado::LockType::ReadOnly);
        QStringList out;
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            out << (rs.value(field).isNull() ? u"·"_s : rs.value(field).text());
        return out;
    }

    testsupport::TempProgramFolder m_folder;
    const meet::MeetLists* m_lists = nullptr;
    std::unique_ptr<ado::Connection> m_connection;
    ado::Recordset m_heats;
};

// The checks run in the order attribute, group, event, second final, heat number, and only the
// first finding is told. An empty panel is therefore refused for its attribute alone.
TEST_F(HeatPanelTest, AddingChecksTheHeadingFirstAndTheFinalBeforeTheHeatNumber) {
    // The stored final has blanks around its event, group and round, so the cases show that both
    // sides are trimmed before they are compared.
    store({heatRow(u"3"_s, u" 100米"_s, u"男子甲组 "_s, u"决赛 "_s),
           heatRow(u"4"_s, u"跳高"_s, u"女子乙组"_s, u"预赛"_s)});
    // Event and group are compared each for itself: 100米男 with 子甲组 joins to the same text as 100米
    // with 男子甲组 but is another pair. The final's own heat number is no exception either, as heat 3
    // is refused as a second final of itself.
    const struct {
        const char* why;
        HeatPanel panel;
        QString refusal;
    } cases[] = {
        {"an empty panel is refused for its attribute only", HeatPanel{}, u"属性栏不能为空！"_s},
        {"blanks are no attribute", panel({}, {}, {}, u"  "_s), u"属性栏不能为空！"_s},
        {"group before event", panel({}, {}, {}, u"预赛"_s), u"分组不能为空！"_s},
        {"event", panel({}, u" "_s, u"男子甲组"_s, u"预赛"_s), u"项目不能为空！"_s},
        {"an empty heat number passes the heading and is refused at the store",
         panel(u" "_s, u"100米"_s, u"男子甲组"_s, u"预赛"_s), u"序号为空，不能添加！"_s},
        {"a second final, blanks trimmed on both sides; the message joins event and group",
         panel(u"7"_s, u"100米 "_s, u" 男子甲组"_s, u" 决赛 "_s),
         u"一个项目分组只能有一组决赛记录！请检查:100米男子甲组"_s},
        {"the final itself again", panel(u"3"_s, u"100米"_s, u"男子甲组"_s, u"决赛"_s),
         u"一个项目分组只能有一组决赛记录！请检查:100米男子甲组"_s},
        {"the final rule comes before the empty heat number", panel({}, u"100米"_s, u"男子甲组"_s, u"决赛"_s),
         u"一个项目分组只能有一组决赛记录！请检查:100米男子甲组"_s},
        {"the same joined text of another pair is no second final",
         panel(u"7"_s, u"100米男"_s, u"子甲组"_s, u"决赛"_s),
         {}},
        {"a heat of another round", panel(u"7"_s, u"100米"_s, u"男子甲组"_s, u"预赛"_s), {}},
        {"the final of another event", panel(u"7"_s, u"跳高"_s, u"女子乙组"_s, u"决赛"_s), {}},
    };
    for (const auto& c : cases) {
        // The heading is checked before the confirmation, the rest after it.
        QString refusal = resultsdesk::headingRefusal(c.panel);
        // The store check is asked only once the heading has passed, as when a heat is added;
        // asked for every panel, it could replace the heading's message.
        if (refusal.isEmpty()) refusal = resultsdesk::storeRefusal(m_heats, c.panel);
        EXPECT_EQ(refusal, c.refusal) << c.why;
    }
}

// Rows count from 0, and -1 means that no row has the number, which is also the value that makes
// storeHeat append. Only the heat number takes part in the search, as the panels' other boxes are
// empty here.
TEST_F(HeatPanelTest, TheHeatNumberIsFoundWithoutItsBlanks) {
    store({heatRow(u"1"_s, u"100米"_s, u"男子甲组"_s, u"预赛"_s),
           heatRow(u" 5 "_s, u"100米"_s, u"男子甲组"_s, u"预赛"_s)});
    EXPECT_EQ(resultsdesk::rowOfHeatNumber(m_heats, panel(u"5"_s, {}, {}, {})), 1);
    EXPECT_EQ(resultsdesk::rowOfHeatNumber(m_heats, panel(u" 1"_s, {}, {}, {})), 0);
    EXPECT_EQ(resultsdesk::rowOfHeatNumber(m_heats, panel(u"9"_s, {}, {}, {})), -1);
}

TEST_F(HeatPanelTest, ANewHeatIsAppendedWithTrimmedValuesAndPlaceZeroForAnEmptyPlaceBox) {
    // The table must hold a row already: in an empty table an empty result box is stored as 0, not
    // left Null.
    store({heatRow(u"1"_s, u"100米"_s, u"男子甲组"_s, u"预赛"_s)});
    HeatPanel p = panel(u" 2 "_s, u" 100米"_s, u"男子甲组 "_s, u" 决赛 "_s);
    p.name = {u" 张三 "_s, u"李四"_s};
    p.unit = {u" 一中"_s, u"二中"_s};
    p.code = {u"01001 "_s, u"02002"_s};
    p.result = {u" 12.5 "_s, u"  "_s};
    // Lane 1's typed place keeps the places from being computed, so the other place boxes show how
    // they are written as they stand: blanks trim to the empty text, while a box with nothing in
    // it gives 0.
    p.place = {u" 2"_s, u"  "_s};
    EXPECT_EQ(resultsdesk::storeHeat(*m_lists, m_heats, p, -1), QString());

    // The new row comes after the stored one in table order, which is why last() reads it in the
    // checks below.
    EXPECT_EQ(stored(col::heatNumber), (QStringList{u"1"_s, u"2"_s}));
    EXPECT_EQ(stored(col::round).last(), u"决赛"_s);
    EXPECT_EQ(stored(col::event).last() + stored(col::group).last(), u"100米男子甲组"_s);
    EXPECT_EQ(stored(col::name(1)).last() + stored(col::unit(1)).last() + stored(col::code(1)).last(),
              u"张三一中01001"_s);
    EXPECT_EQ(stored(col::result(1)).last(), u"12.5"_s);
    EXPECT_EQ(stored(col::result(2)).last(), u"·"_s) << "an empty result box writes nothing into a new row";
    EXPECT_EQ(stored(col::place(1)).last(), u"2"_s);
    EXPECT_EQ(stored(col::place(2)).last(), u""_s) << "a box of blanks writes the empty text";
    EXPECT_EQ(stored(col::place(3)).last(), u"0"_s) << "an exactly empty box writes 0";
    EXPECT_EQ(stored(col::name(3)).last(), u""_s) << "the panel writes the empty text, not Null";
    EXPECT_EQ(m_heats.currentViewRow(), 1) << "the written row is current";
    EXPECT_EQ(p.result[1], u"  "_s) << "the panel keeps its boxes";
}

TEST_F(HeatPanelTest, OverwritingTheSameHeatKeepsItsPlaceAndTheResultsOfEmptyBoxes) {
    store({heatRow(u"3"_s, u"100米"_s, u"男子甲组"_s, u"预赛"_s,
                   {u"张三/11.1/一中/01/1"_s, u"李四/11.5/二中/02/2"_s}),
           heatRow(u"4"_s, u"100米"_s, u"男子甲组"_s, u"预赛"_s)});
    // The blanks around event and round do not make it another heat. After trimming, the heading
    // equals the stored one, so the short question is asked and the stored results may be kept.
    HeatPanel p = panel(u"3"_s, u" 100米"_s, u"男子甲组"_s, u"预赛 "_s);
    p.name = {u"张三"_s, u"王五"_s};
    p.result = {u""_s, u"12.0"_s};
    // The row found here goes into both the question and the store, so that the user is asked
    // about the same row that is then written.
    const int target = resultsdesk::rowOfHeatNumber(m_heats, p);
    ASSERT_EQ(target, 0);
    EXPECT_EQ(resultsdesk::overwriteQuestion(m_heats, p, target),
              u"统计表中已有相同序号的记录，用新值覆盖它吗？"_s);
    EXPECT_EQ(resultsdesk::storeHeat(*m_lists, m_heats, p, target), QString());

    EXPECT_EQ(stored(col::heatNumber), (QStringList{u"3"_s, u"4"_s}));
    // Only the result box has this rule. Lane 1 keeps 11.1 under an empty box, while lane 2's 二中
    // is replaced by the empty text of its unit box.
    EXPECT_EQ(stored(col::result(1)).first(), u"11.1"_s) << "an empty result box keeps the stored result";
    EXPECT_EQ(stored(col::result(2)).first(), u"12.0"_s);
    EXPECT_EQ(stored(col::name(2)).first(), u"王五"_s);
    EXPECT_EQ(stored(col::unit(2)).first(), u""_s) << "the other boxes overwrite, empty or not";
}

// Heat 001 of 100米 overwritten by a frame's heat 001 of 200米 决赛 must not become a 200米 final holding the
// 100米 runners' times: the question names both heats, and the row keeps nothing of the old one.
TEST_F(HeatPanelTest, OverwritingARowOfAnotherHeatNamesBothAndKeepsNothingOfTheStoredHeat) {
    // Each case changes one of event, group and round under the same heat number, as any one of
    // them makes it another heat. The blanks around 001 in the last case do not matter for finding
    // the row or in the question.
    const struct {
        const char* name;
        HeatPanel panel;
        QString stored, typed;
    } cases[] = {
        {"another event", panel(u"001"_s, u"200米"_s, u"甲组男子"_s, u"预赛"_s), u"100米 甲组男子 预赛"_s,
         u"200米 甲组男子 预赛"_s},
        {"another group", panel(u"001"_s, u"100米"_s, u"乙组男子"_s, u"预赛"_s), u"100米 甲组男子 预赛"_s,
         u"100米 乙组男子 预赛"_s},
        {"another round", panel(u" 001 "_s, u"100米"_s, u"甲组男子"_s, u"决赛"_s), u"100米 甲组男子 预赛"_s,
         u"100米 甲组男子 决赛"_s},
    };
    for (const auto& c : cases) {
        // Each case overwrites the row, so the next one needs the stored heat back as it was.
        m_folder.execute(u"delete from 比赛进程"_s);
        store({heatRow(u"001"_s, u"100米"_s, u"甲组男子"_s, u"预赛"_s,
                       {u"张三/11.1/一中/01/2"_s, u"李四/10.9/二中/02/1"_s, u"王五/11.5/三中/03/3"_s})});
        HeatPanel p = c.panel;
        p.name = {u"赵六"_s};
        p.code = {u"9999"_s};
        p.result = {u"10.1"_s};
        const int target = resultsdesk::rowOfHeatNumber(m_heats, p);
        ASSERT_EQ(target, 0) << c.name;
        const QString question = resultsdesk::overwriteQuestion(m_heats, p, target);
        EXPECT_EQ(question, u"统计表中已有相同序号（001）的记录，但它是另一个小组：\n统计表中："_s +
                                c.stored + u"\n栏目组中："_s + c.typed +
                                u"\n用新值覆盖它吗？覆盖后原小组的姓名、成绩、单位、编码和名次都不再保留。"_s)
            << c.name;
        EXPECT_EQ(resultsdesk::storeHeat(*m_lists, m_heats, p, target), QString()) << c.name;

        // Each call gives a list with one entry per row, so the three lists join to exactly three
        // texts only if the heat replaced the row and none was added.
        EXPECT_EQ(stored(col::event) + stored(col::group) + stored(col::round),
                  (QStringList{c.panel.event, c.panel.group, vb::trim(c.panel.round)}))
            << c.name;
        // Lanes 2 and 3 are empty in the panel. For the same heat their stored 10.9 and 11.5 would
        // be kept; here each result is overwritten with empty text, and the place is 0. Lane 1 is
        // placed first by its own 10.1, the only result left.
        QStringList lanes;
        for (int lane = 1; lane <= 3; ++lane)
            lanes << stored(col::name(lane)).first() + u'/' + stored(col::result(lane)).first() + u'/' +
                         stored(col::code(lane)).first() + u'/' + stored(col::place(lane)).first();
        EXPECT_EQ(lanes, (QStringList{u"赵六/10.1/9999/1"_s, u"///0"_s, u"///0"_s})) << c.name;
    }
}

TEST_F(HeatPanelTest, ResultsInThePanelAreUnaddedUntilARowOfItsHeatHoldsThem) {
    store({heatRow(u"001"_s, u"100米"_s, u"甲组男子"_s, u"预赛"_s, {u"张三/11.1"_s, u"李四/ 10.9 "_s})});
    // Group and round are those of the stored heat, so only the number, the event and the results
    // decide a case.
    const auto typed = [](const QString& number, const QString& event, const QStringList& results) {
        HeatPanel p = panel(number, event, u"甲组男子"_s, u"预赛"_s);
        for (int i = 0; i < results.size(); ++i)
            p.result[size_t(i)] = results[i];
        return p;
    };
    // A panel's result counts as added only when the row of the same heat holds it in the same
    // lane, blanks aside. An empty box asks for nothing, so the panel with only lane 2's 10.9 has
    // nothing unadded, although the row has a time in lane 1 as well.
    const struct {
        const char* name;
        HeatPanel panel;
        bool unadded;
    } cases[] = {
        {"an empty panel", HeatPanel{}, false},
        {"boxes of blanks", typed(u"002"_s, u"100米"_s, {u" "_s}), false},
        {"the stored heat's results", typed(u" 001"_s, u"100米"_s, {u"11.1 "_s, u"10.9"_s}), false},
        {"the stored heat with a lane left empty", typed(u"001"_s, u"100米"_s, {u""_s, u"10.9"_s}), false},
        {"a result changed", typed(u"001"_s, u"100米"_s, {u"11.2"_s, u"10.9"_s}), true},
        {"a result of a lane the row lacks", typed(u"001"_s, u"100米"_s, {u"11.1"_s, u"10.9"_s, u"12"_s}),
         true},
        {"the same results under another heat number", typed(u"002"_s, u"100米"_s, {u"11.1"_s}), true},
        {"the same results under another event", typed(u"001"_s, u"200米"_s, {u"11.1"_s}), true},
        {"results without a heat number", typed({}, {}, {u"11.1"_s}), true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(resultsdesk::holdsUnaddedResults(m_heats, c.panel), c.unadded) << c.name;
}

TEST(HeatPanelResults, ABoxHoldingNoResultIsNamedWithItsHeatAndLane) {
    HeatPanel p = panel(u"001"_s, u"800米"_s, u"甲组男子"_s, u"决赛"_s);
    // The empty third box is valid too, since a lane may be without a result.
    p.result = {u"2:31.20"_s, u" 2:25 "_s, u""_s, u"12.5"_s};
    EXPECT_EQ(resultsdesk::invalidPanelResult(p), QString()) << "times with minutes are results";
    const struct {
        int lane;
        QString typed;
    } cases[] = {{1, u"1e309"_s},  {2, u"inf"_s},  {3, u"NaN"_s},
                 {5, u"1e-400"_s}, {7, u" abc"_s}, {8, u"2:75"_s}};
    // One box of a valid panel is spoilt at a time, so the lane in the message can only be the
    // spoilt one. Lane 8 shows that the last box is checked as well. The text is named without its
    // blanks, " abc" as "abc".
    for (const auto& c : cases) {
        HeatPanel bad = p;
        bad.result[size_t(c.lane - 1)] = c.typed;
        EXPECT_EQ(resultsdesk::invalidPanelResult(bad),
                  meet::invalidResultMessage(u"800米 甲组男子 决赛 第001组 第%1道"_s.arg(c.lane),
                                             vb::trim(c.typed)) +
                      u"不能添加到统计表！"_s)
            << c.typed.toStdString();
    }
}

// A result belongs to the athlete its lane's name or code gives it; a relay's lane names its team by the
// unit. A lane without a result (blank, or zero) asks nothing.
TEST(HeatPanelResults, AResultInALaneOfNeitherNameNorCodeIsAskedAboutNamingTheLane) {
    // A unit alone does not tell whose result it is in a single event, but in 4X100米接力 it names
    // the team. Boxes of blanks count as empty.
    const struct {
        const char* name;
        QString event, lane, unit, code; // lane 3's name, unit and code; its result 25.1
        bool asked;
    } cases[] = {
        {"a name", u"200米"_s, u"王浩"_s, u""_s, u""_s, false},
        {"a code", u"200米"_s, u""_s, u""_s, u"71014"_s, false},
        {"a unit alone", u"200米"_s, u""_s, u"一中"_s, u""_s, true},
        {"nothing but blanks", u"200米"_s, u"  "_s, u""_s, u" "_s, true},
        {"a relay's team by its unit", u"4X100米接力"_s, u""_s, u"一中"_s, u""_s, false},
        {"a relay's lane of nothing", u"4X100米接力"_s, u""_s, u""_s, u""_s, true},
    };
    for (const auto& c : cases) {
        HeatPanel p = panel(u" 7 "_s, c.event, u"甲组"_s, u"决赛"_s);
        // Lane 1 has a name and lane 2 only a zero, so neither may appear in the question. What is
        // asked depends on lane 3 alone, and its result is shown trimmed, as 25.1.
        p.name[0] = u"李明"_s;
        p.result = {u"25.0"_s, u" 0 "_s, u" 25.1 "_s};
        p.name[2] = c.lane;
        p.unit[2] = c.unit;
        p.code[2] = c.code;
        EXPECT_EQ(resultsdesk::athletelessResultsQuestion(p),
                  c.asked ? u"第 7 小组以下道次有成绩，却既没有姓名也没有编码，这些成绩不属于任何运动员：\n"
                            u"第3道 成绩 25.1\n"
                            u"可先填写这些道次的姓名或编码（只有编码的道次可用“按编码转换姓名和单位”填出"
                            u"姓名和单位）。\n仍要写入统计表吗？"_s
                          : QString())
            << c.name;
    }
}

// In a table without rows the zeros go into the panel's own boxes as well as into the row, for
// lanes never touched too. The caller's panel is thus changed by the store, unlike when the table
// already has rows.
TEST_F(HeatPanelTest, AHeatAddedToAnEmptyTableShowsAndStoresZeroForEmptyResults) {
    HeatPanel p = panel(u"1"_s, u"100米"_s, u"男子甲组"_s, u"预赛"_s);
    p.result = {u"12.5"_s, u" "_s};
    EXPECT_EQ(resultsdesk::storeHeat(*m_lists, m_heats, p, -1), QString());
    EXPECT_EQ(p.result[1], u"0"_s);
    EXPECT_EQ(p.result[7], u"0"_s);
    EXPECT_EQ(stored(col::result(1)), QStringList{u"12.5"_s});
    EXPECT_EQ(stored(col::result(2)), QStringList{u"0"_s});
    EXPECT_EQ(stored(col::result(8)), QStringList{u"0"_s});
}

TEST_F(HeatPanelTest, ARefusedStoreLeavesTheTableAndTheRecordsetAsTheyWere) {
    store({heatRow(u"3"_s, u"100米"_s, u"男子甲组"_s, u"预赛"_s, {u"张三/11.1"_s})});
    HeatPanel p = panel(u"3"_s, u"跳高"_s, u"女子乙组"_s, u"预赛"_s);
    p.name = {u"李四"_s};
    // A new row under a heat number the table holds: the database refuses it, and says why.
    EXPECT_EQ(resultsdesk::storeHeat(*m_lists, m_heats, p, -1),
              u"第 3 小组的成绩未能存入统计表：\n小组序号不能为空也不能重复！"_s);
    // The refused row must be gone from m_heats as well as from the table: one record, nothing
    // pending, and the stored heat readable as the current row again. A row still pending could
    // get in the way of the next write.
    EXPECT_EQ(stored(col::event), QStringList{u"100米"_s});
    EXPECT_EQ(m_heats.recordCount(), 1);
    EXPECT_FALSE(m_heats.hasPendingChanges());
    EXPECT_EQ(m_heats.value(col::name(1)).text(), u"张三"_s);
}

// The guide's direct entry: codes, names and results typed, no place. Scoring reads the places, so the
// heat gets them as a received heat does; places the user typed are the user's.
TEST_F(HeatPanelTest, AHeatTypedWithResultsAndWithoutPlacesIsStoredWithThePlacesOfAReceivedHeat) {
    // The heat stored anew for each case, which the case numbered 3 overwrites and the cases
    // numbered 7 stand beside.
    const QStringList stored3{u"张三/11.1/一中/01/1"_s, u"李四/11.5/二中/02/2"_s};
    // Places are computed only when no box holds one, and "0" counts as none. With one place
    // typed, the rest are left alone: 12.50 keeps its 2 although it is faster than 13.10. Zero is
    // no result in any spelling, 0.0 or 0:00. Over heat 3 the empty box keeps 11.1, so the typed
    // 10.9 is first and lane 1 second. In a sub-event, whose name has a %, nothing is computed,
    // since a place there would be taken for points.
    const struct {
        const char* name;
        QString number, event;
        QStringList results, places;
        QStringList storedPlaces; // lanes 1 to 4
    } cases[] = {
        {"typed results, zero and empty lanes placed nowhere",
         u"7"_s,
         u"100米"_s,
         {u"12.50"_s, u"0.0"_s, u"13.10"_s, u"12.9"_s},
         {},
         {u"1"_s, u"0"_s, u"3"_s, u"2"_s}},
        {"places typed into a box stay as typed",
         u"7"_s,
         u"100米"_s,
         {u"12.50"_s, u"0.0"_s, u"13.10"_s},
         {u"2"_s, u""_s, u"1"_s},
         {u"2"_s, u"0"_s, u"1"_s, u"0"_s}},
        {"places of 0 are none",
         u"7"_s,
         u"100米"_s,
         {u"12.50"_s, u"12.4"_s},
         {u"0"_s, u" 0 "_s},
         {u"2"_s, u"1"_s, u"0"_s, u"0"_s}},
        {"an empty box over its own heat is placed by the result it keeps",
         u"3"_s,
         u"100米"_s,
         {u""_s, u"10.9"_s},
         {},
         {u"2"_s, u"1"_s, u"0"_s, u"0"_s}},
        {"no result: nothing to place",
         u"7"_s,
         u"100米"_s,
         {u" "_s, u"0:00"_s},
         {},
         {u"0"_s, u"0"_s, u"0"_s, u"0"_s}},
        {"a sub-event heat's place boxes hold points",
         u"7"_s,
         u"五项%100米"_s,
         {u"12.5"_s, u"12.1"_s},
         {},
         {u"0"_s, u"0"_s, u"0"_s, u"0"_s}},
    };
    for (const auto& c : cases) {
        m_folder.execute(u"delete from 比赛进程"_s);
        store({heatRow(u"3"_s, u"100米"_s, u"男子甲组"_s, u"预赛"_s, stored3)});
        HeatPanel p = panel(c.number, c.event, u"男子甲组"_s, u"预赛"_s);
        for (int i = 0; i < c.results.size(); ++i)
            p.result[size_t(i)] = c.results[i];
        for (int i = 0; i < c.places.size(); ++i)
            p.place[size_t(i)] = c.places[i];
        const HeatPanel typed = p;
        // Number 7 is not in the table, so the row is -1 and the heat is appended; number 3 is
        // found and overwritten. Either way the row written is the last one, which the places
        // below are read from.
        EXPECT_EQ(resultsdesk::storeHeat(*m_lists, m_heats, p, resultsdesk::rowOfHeatNumber(m_heats, p)),
                  QString())
            << c.name;
        QStringList places;
        for (int lane = 1; lane <= 4; ++lane)
            places << stored(col::place(lane)).last();
        EXPECT_EQ(places, c.storedPlaces) << c.name;
        // The computed places go into the table only. Put into the boxes they would look like
        // typed ones and would be kept at the next store, even after a result was changed.
        EXPECT_EQ(p.place, typed.place) << c.name << ": the boxes keep what was typed";
    }
}

// A jump's longest mark wins: a 三级跳远 final typed with 名次 empty was stored with the 11.32 m jump first.
TEST_F(HeatPanelTest, AFieldFinalTypedWithoutPlacesIsStoredLongestFirst) {
    // Equal marks share a place by value: 5.10 and 5.1 are both 2nd behind 6.02, and the lane
    // without a mark gets 0. The same four numbers in 100米 are placed from the smallest up.
    const struct {
        const char* name;
        QString event;
        QStringList results, storedPlaces;
    } cases[] = {
        {"三级跳远 typed longest first",
         u"三级跳远"_s,
         {u"13.20"_s, u"12.50"_s, u"12.05"_s, u"11.32"_s},
         {u"1"_s, u"2"_s, u"3"_s, u"4"_s}},
        {"三级跳远 typed in any order",
         u"三级跳远"_s,
         {u"11.32"_s, u"13.20"_s, u"12.05"_s, u"12.50"_s},
         {u"4"_s, u"1"_s, u"3"_s, u"2"_s}},
        {"跳远 with a lane without a mark and equal marks",
         u"跳远"_s,
         {u"5.10"_s, u""_s, u"5.1"_s, u"6.02"_s},
         {u"2"_s, u"0"_s, u"2"_s, u"1"_s}},
        {"a race beside them: the fastest first",
         u"100米"_s,
         {u"11.32"_s, u"13.20"_s, u"12.05"_s, u"12.50"_s},
         {u"1"_s, u"4"_s, u"2"_s, u"3"_s}},
    };
    // Each case needs a heat number of its own, as the rows of the earlier cases stay and the
    // table refuses a number twice. Two of the cases are finals of the same event and group: the
    // rule of one final is kept by storeRefusal, which is not asked here, not by storeHeat.
    int number = 10;
    for (const auto& c : cases) {
        HeatPanel p = panel(QString::number(++number), c.event, u"男子甲组"_s, u"决赛"_s);
        for (int i = 0; i < c.results.size(); ++i) {
            p.name[size_t(i)] = u"选手"_s + QString::number(i + 1);
            p.result[size_t(i)] = c.results[i];
        }
        ASSERT_EQ(resultsdesk::storeHeat(*m_lists, m_heats, p, -1), QString()) << c.name;
        QStringList places;
        for (int lane = 1; lane <= 4; ++lane)
            places << stored(col::place(lane)).last();
        EXPECT_EQ(places, c.storedPlaces) << c.name;
    }
}

// Places typed into the panel are the user's, but not unseen: what contradicts the results is found before
// the store, as 校核 finds it afterwards, in the event's order.
TEST_F(HeatPanelTest, TypedPlacesThatContradictTheResultsAreFoundBeforeTheStore) {
    store({heatRow(u"3"_s, u"100米"_s, u"男子甲组"_s, u"预赛"_s, {u"张三/11.1/一中/01/1"_s})});
    // The same three results serve the jumps and a race: placed 3, 1, 2 they contradict a jump in
    // every pair of lanes and fit 100米 exactly.
    const QStringList jumps{u"13.20"_s, u"11.32"_s, u"12.05"_s};
    // Three kinds of finding appear: different results with one place, a better result placed
    // behind a worse one, and a place that does not fit the number of better results. In the third
    // case the order is right but every place is one too high: 12.05 has one better mark before it
    // and should be 2, not 3. That nobody is first is told after the findings about lanes.
    const struct {
        const char* name;
        QString number, event;
        QStringList results, places, findings;
    } cases[] = {
        {"three 3rds",
         u"7"_s,
         u"三级跳远"_s,
         jumps,
         {u"3"_s, u"3"_s, u"3"_s},
         {u"第 1、2、3 道成绩不同（13.20、11.32、12.05），名次却同为 3。"_s,
          u"有成绩的选手中没有第 1 名。"_s}},
        {"a jump placed shortest first",
         u"7"_s,
         u"三级跳远"_s,
         jumps,
         {u"3"_s, u"1"_s, u"2"_s},
         {u"第 1 道成绩 13.20 好于第 2 道成绩 11.32，名次 3 却排在名次 1 之后。"_s,
          u"第 1 道成绩 13.20 好于第 3 道成绩 12.05，名次 3 却排在名次 2 之后。"_s,
          u"第 3 道成绩 12.05 好于第 2 道成绩 11.32，名次 2 却排在名次 1 之后。"_s}},
        {"every place one too many, nobody first",
         u"7"_s,
         u"三级跳远"_s,
         jumps,
         {u"2"_s, u"4"_s, u"3"_s},
         {u"第 1 道成绩 13.20 前面有 0 名选手成绩更好，名次应为 1，却为 2。"_s,
          u"第 2 道成绩 11.32 前面有 2 名选手成绩更好，名次应为 3，却为 4。"_s,
          u"第 3 道成绩 12.05 前面有 1 名选手成绩更好，名次应为 2，却为 3。"_s,
          u"有成绩的选手中没有第 1 名。"_s}},
        {"a jump placed longest first", u"7"_s, u"三级跳远"_s, jumps, {u"1"_s, u"3"_s, u"2"_s}, {}},
        {"no place typed: the store computes them", u"7"_s, u"三级跳远"_s, jumps, {}, {}},
        {"a race placed fastest first", u"7"_s, u"100米"_s, jumps, {u"3"_s, u"1"_s, u"2"_s}, {}},
        {"a sub-event heat's boxes hold points", u"7"_s, u"五项%跳远"_s, jumps, {u"600"_s, u"700"_s}, {}},
        {"an empty box over its own heat is judged by the result it keeps",
         u"3"_s,
         u"100米"_s,
         {u""_s, u"10.9"_s},
         {u"1"_s, u"2"_s},
         {u"第 2 道成绩 10.9 好于第 1 道成绩 11.1，名次 2 却排在名次 1 之后。"_s}},
    };
    for (const auto& c : cases) {
        HeatPanel p = panel(c.number, c.event, u"男子甲组"_s, u"预赛"_s);
        for (int i = 0; i < c.results.size(); ++i)
            p.result[size_t(i)] = c.results[i];
        for (int i = 0; i < c.places.size(); ++i)
            p.place[size_t(i)] = c.places[i];
        // The contradictions are judged on what would be written, not on the boxes alone. For heat
        // 3 the empty first box stands for the stored 11.1, and so the typed 10.9 with place 2 is
        // found to be the better result.
        const resultsdesk::HeatWrite write =
            resultsdesk::heatWriteOver(m_heats, p, resultsdesk::rowOfHeatNumber(m_heats, p));
        EXPECT_EQ(resultsdesk::typedPlaceContradictions(*m_lists, p, write), c.findings) << c.name;
    }
}

TEST_F(HeatPanelTest, LoadingCopyingAndClearingThePanel) {
    store({heatRow(u" 3 "_s, u"100米"_s, u"男子甲组"_s, u"初赛"_s, {u" 张三 /11.1/一中/01/1"_s, u"李四"_s})});
    // Loading and copying both read the recordset's current row, so it has to stand on the heat
    // first.
    m_heats.moveFirst();

    // Nothing is trimmed on the way into the boxes. The blanks go when the heat is stored, and the
    // searches and comparisons ignore them.
    const HeatPanel loaded = resultsdesk::panelFromRow(m_heats);
    EXPECT_EQ(loaded.heatNumber, u" 3 "_s) << "values as stored";
    EXPECT_EQ(loaded.round, u"初赛"_s);
    EXPECT_EQ(loaded.name[0] + loaded.result[0] + loaded.unit[0] + loaded.code[0] + loaded.place[0],
              u" 张三 11.1一中011"_s);
    EXPECT_EQ(loaded.result[1], QString()) << "a Null gives an empty box";

    HeatPanel shown = panel(u"9"_s, u"跳高"_s, u"女子乙组"_s, u"决赛"_s);
    // A box the stored row has no value for. It must come out empty, as a code left over from the
    // heat shown before would otherwise be stored with the copied lanes.
    shown.code[7] = u"99"_s;
    resultsdesk::copyRowIntoPanel(m_heats, shown);
    EXPECT_EQ(shown.heatNumber + shown.round, u"9决赛"_s) << "抄统计表 keeps heat number and attribute";
    EXPECT_EQ(shown.event + shown.group, u"100米男子甲组"_s);
    EXPECT_EQ(shown.name, loaded.name);
    EXPECT_EQ(shown.code[7], QString());

    resultsdesk::clearPanel(shown);
    // Comparing whole panels also catches a lane box that clearing might leave filled. Unlike
    // copying, clearing empties the heat number too.
    EXPECT_EQ(shown, panel({}, {}, {}, u"决赛"_s)) << "清  除 keeps the attribute";
}

} // namespace
