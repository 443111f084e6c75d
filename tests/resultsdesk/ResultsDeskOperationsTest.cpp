/*
 * Runs the results desk's main window against a database in a test folder, from stored rows to the
 * dialogs, the grid, the table and the printed page. A test usually stores its rows, starts the
 * program, selects rows in the grid, scripts the dialogs it expects, and then triggers a menu
 * action or button. The script has to be set before the trigger, and verify() afterwards compares
 * it with what was shown. Results are read either from the form's recordset, which may hold a row
 * not yet written, or from the stored table, and several tests depend on that difference. Fixtures
 * derived from the common one add what merging, converting lanes and printing need.
 */
#include "DatabaseRefusals.h"
#include "MeetEvents.h"

#include "app/FrmChair.h"
#include "app/Program.h"
#include "db/TableAthletes.h"
#include "db/TableEvents.h"
#include "db/TableHeats.h"
#include "meet/MeetData.h"
#include "meet/ResultText.h"
#include "platform/ado/Recordset.h"
#include "platform/printer/Printer.h"
#include "platform/settings/Settings.h"
#include "platform/shell/Files.h"
#include "platform/ui/Adodc.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/TextBox.h"
#include "platform/vb/Runtime.h"
#include "resultsdesk/LaneConversions.h"
#include "support/FilePermissions.h"
#include "support/ProgramTest.h"
#include "support/QStringPrinter.h"
#include "support/RecordingPrinter.h"
#include "support/RunTool.h"
#include "support/Screenshots.h"
#include "support/SqliteFile.h"
#include "support/WindowLooks.h"

#include <QCoreApplication>
#include <QCursor>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QTableView>

#include <gtest/gtest.h>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

namespace pos = db::heat::pos;

// One lane of a stored heat: name, result, unit, code, place; Null where a value is left out.
struct Lane {
    vb::Variant name, result, unit, code, place;
};

// Null is kept apart from an empty text, since the desk treats the two differently: a heat whose
// group is Null is refused by the conversion, while one whose group is an empty text is looked up
// and finds nobody.
const vb::Variant none = vb::Variant::null();

// Builds a row as wide as the table, so that a value can be put at its column position directly.
// Lanes count from 1 in the positions and from 0 in the list, hence the subtraction. Lanes that
// are not given stay Null, so a test names only the lanes it cares about.
std::vector<vb::Variant> heatRow(const QString& number, const QString& event, const QString& group,
                                 const QString& round, const std::vector<Lane>& lanes) {
    std::vector<vb::Variant> row(pos::count, none);
    row[pos::heatNumber] = number;
    row[pos::event] = event;
    row[pos::group] = group;
    row[pos::round] = round;
    for (int lane = 1; lane <= int(lanes.size()); ++lane) {
        const Lane& l = lanes[std::size_t(lane - 1)];
        row[pos::name(lane)] = l.name;
        row[pos::result(lane)] = l.result;
        row[pos::unit(lane)] = l.unit;
        row[pos::code(lane)] = l.code;
        row[pos::place(lane)] = l.place;
    }
    return row;
}

// ID, 姓名, 性别, 单位, 组码, 项目码.
const std::vector<std::vector<vb::Variant>> entries = {
    {u"0101"_s, u"张三"_s, u"男"_s, u"一中"_s, u"甲组"_s, u"100米"_s},
    {u"0102"_s, u"李四"_s, u"男"_s, u"二中"_s, u"甲组"_s, u"100米"_s},
    {u"0103"_s, u"王五"_s, u"男"_s, u"三中"_s, u"甲组"_s, u"跳远"_s},
    {u"0201"_s, u"张三"_s, u"男"_s, u"四中"_s, u"甲组"_s, u"跳高"_s},
    {u"0301"_s, u"赵六"_s, u"男"_s, u"五中"_s, u"乙组"_s, u"100米"_s},
};

// zhang and li fit together: both are in `entries`, and 12.1 at place 1 and 12.5 at place 2 are
// right for a race, so a heat of the two brings no finding. Several tests use such a heat as the
// silent one beside a faulty one, so changing a result or place here changes what they expect.
const Lane zhang{u"张三"_s, u"12.5"_s, u"一中"_s, u"0101"_s, u"2"_s};
const Lane li{u"李四"_s, u"12.1"_s, u"二中"_s, u"0102"_s, u"1"_s};
const Lane stranger{u"周九"_s, u"13.0"_s, u"九中"_s, u"0909"_s, u"3"_s};
// A heat of zhang and stranger holds places 2 and 3: the check names it.
const QString noFirstInHeat2 =
    u"2 小组的名次与成绩不符：\n第 1 道成绩 12.5 前面有 0 名选手成绩更好，名次应为 1，却为 2。\n"
    u"第 2 道成绩 13.0 前面有 1 名选手成绩更好，名次应为 2，却为 3。\n"
    u"有成绩的选手中没有第 1 名。"_s;
// The stranger in lane 2 of heat 2 is in no entry: one question naming the heat and the lane.
const QString strangerNotEntered = u"2 小组 第 2 道 周九0909九中 在报名表内没有合法的数据！继续检查吗？"_s;

// The common fixture. Its helpers address the heats by their row in the grid, counted from 0, and
// not by heat number: row 1 is the second heat shown.
class ResultsDeskOperationsTest : public testsupport::ProgramTest {
protected:
    // A race is placed fastest first, a jump longest first: the meet names its events with their kinds.
    void SetUp() override {
        ProgramTest::SetUp();
        // The events have to be in the table before a test calls start(), because the program
        // takes from them whether a heat is ranked smallest or largest first. A test that needs a
        // further event, such as the relay, adds its own row on top.
        addRows(db::events::table, resultsdesktest::raceAndFieldEventRows());
    }

    // Runs the program's own start and hands back the form it loaded. Rows stored before the call
    // are in the grid at once; a test that changes the heats table behind the form's back
    // afterwards has to requery, or use a command that reads the table again.
    FrmChair& start() {
        EXPECT_TRUE(program::Main());
        return *ui::loadedForm<FrmChair>();
    }

    // Replaces the selection by the given rows, in the given order; an empty list leaves nothing
    // selected. The order counts, since merging and printing follow it. The selection is separate
    // from the recordset's current row, and the tests set the two apart to show which one a
    // command uses.
    static void select(FrmChair& chair, std::initializer_list<int> rows) {
        ado::Recordset& heats = chair.AdcM->recordset();
        chair.DGdm->selBookmarks().clear();
        for (int row : rows)
            chair.DGdm->selBookmarks().add(heats.viewBookmark(row));
    }

    // Reads what the grid shows, including changes that are not written to the table yet; column()
    // is used where the stored value matters. Null comes out as an empty text here, so a test that
    // must tell the two apart asks the recordset for isNull().
    static QString value(FrmChair& chair, int row, int position) {
        return chair.AdcM->recordset().viewValue(row, position).text();
    }

    // The commands end in several ways, through a refusal, a No or their closing message, and the
    // wait pointer must be gone after each of them.
    static bool pointerIsNormal(const FrmChair& chair) { return chair.cursor().shape() != Qt::WaitCursor; }
};

// ---- heat checks ----

TEST_F(ResultsDeskOperationsTest, CheckingTheSelectedHeatNeedsExactlyOneSelectedRow) {
    addRows(db::heat::table, {heatRow(u"1"_s, u"100米"_s, u"甲组"_s, u"决赛"_s, {zhang, li}),
                              heatRow(u"2"_s, u"100米"_s, u"甲组"_s, u"预赛"_s, {zhang, li})});
    FrmChair& chair = start();
    // None and two are the nearest misses to exactly one selected row. Both must end in the same
    // refusal, and without the closing message, which is not scripted here.
    for (const auto& rows : {std::initializer_list<int>{}, std::initializer_list<int>{0, 1}}) {
        select(chair, rows);
        m_dialogs.expectMessage(u"须一次选定一个小组进行校核！"_s);
        chair.mnuKSel->trigger();
        m_dialogs.verify();
        EXPECT_TRUE(pointerIsNormal(chair));
    }
}

TEST_F(ResultsDeskOperationsTest, CheckingTheSelectedHeatChecksItWhileAnotherRowIsCurrent) {
    addRows(db::athletes::table, entries);
    addRows(db::heat::table, {heatRow(u"1"_s, u"100米"_s, u"甲组"_s, u"决赛"_s, {zhang, li}),
                              heatRow(u"2"_s, u"100米"_s, u"甲组"_s, u"预赛"_s, {zhang, stranger})});
    FrmChair& chair = start();
    // The current row is heat 1, which has nothing wrong with it, and the selected one is heat 2.
    // If the command read the current row, none of the findings scripted below would appear.
    chair.AdcM->recordset().moveFirst();
    select(chair, {1});

    // Heat 2 has places 2 and 3 for its two results: nobody first.
    m_dialogs.expectMessage(noFirstInHeat2);
    // The findings come in a fixed order: first the places of the whole heat in one message, then
    // one question for each lane that fits no entry, then the closing message. After a Yes the
    // check runs on to that end.
    m_dialogs.expectMessage(strangerNotEntered).answer(ui::msg::Yes);
    m_dialogs.expectMessage(u"校核完成！"_s);
    chair.mnuKSel->trigger();
    m_dialogs.verify();

    // A No ends the check without the closing message.
    m_dialogs.expectMessage(noFirstInHeat2);
    m_dialogs.expectMessage(strangerNotEntered).answer(ui::msg::No);
    chair.mnuKSel->trigger();
    m_dialogs.verify();
    EXPECT_TRUE(pointerIsNormal(chair));
}

TEST_F(ResultsDeskOperationsTest, CheckingAllFinalsGoesOnAfterANoAndReportsEveryRowOfATwiceFinishedEvent) {
    addRows(db::athletes::table, entries);
    // Heat 3 holds the same lanes as heat 2 but is a 预赛, so its findings would show up a second
    // time if the walk did not pass over it. Heat 4 is a final without any athlete and brings the
    // message that two are needed.
    addRows(db::heat::table, {heatRow(u"1"_s, u"100米"_s, u"甲组"_s, u"决赛"_s, {zhang, li}),
                              heatRow(u"2"_s, u"100米"_s, u"甲组"_s, u" 决赛 "_s, {zhang, stranger}),
                              heatRow(u"3"_s, u"100米"_s, u"甲组"_s, u"预赛"_s, {zhang, stranger}),
                              heatRow(u"4"_s, u"跳远"_s, u"甲组"_s, u"决赛"_s, {})});
    FrmChair& chair = start();
    const QString twice =
        u"100米 甲组 组的决赛小组记录在统计表内多于1组，请进行处理后才能正确填写运动员成绩表。"_s;

    // Row 2's round carries blanks: the check takes it for a final, the count of finals (as stored) does
    // not, so the event has one final.
    m_dialogs.expectMessage(noFirstInHeat2);
    // Here a No does not end the command, unlike in the check of a selected heat: heat 4 is still
    // looked at and the closing message still comes.
    m_dialogs.expectMessage(strangerNotEntered).answer(ui::msg::No);
    m_dialogs.expectMessage(u"4 小组  至少应有两名选手！"_s);
    m_dialogs.expectMessage(u"校核完成！"_s);
    chair.mnuKAll->trigger();
    m_dialogs.verify();
    EXPECT_TRUE(chair.AdcM->recordset().eof()) << "the walk leaves the table past its last row";
    EXPECT_TRUE(pointerIsNormal(chair));

    // Without its blanks the round of heat 2 now counts as a final as stored, so 100米 甲组 has two
    // finals and the message about more than one is expected, once before heat 2's findings and
    // twice after them. The requery is needed because the update went past the form's recordset.
    sql(u"update 比赛进程 set 属性 = '决赛' where 小组序号 = '2'"_s);
    chair.AdcM->recordset().requery();
    m_dialogs.expectMessage(twice);
    m_dialogs.expectMessage(noFirstInHeat2);
    m_dialogs.expectMessage(strangerNotEntered).answer(ui::msg::No);
    m_dialogs.expectMessage(twice);
    m_dialogs.expectMessage(twice);
    m_dialogs.expectMessage(u"4 小组  至少应有两名选手！"_s);
    m_dialogs.expectMessage(u"校核完成！"_s);
    chair.mnuKAll->trigger();
    m_dialogs.verify();
}

// Places that contradict the results are named by both checks, heat by heat, the next number after a tie
// among them; lanes without a result are not judged.
TEST_F(ResultsDeskOperationsTest, CheckingNamesEveryHeatWhosePlacesContradictItsResults) {
    addRows(db::athletes::table, entries);
    addRows(db::athletes::table, {{u"0302"_s, u"钱七"_s, u"男"_s, u"六中"_s, u"乙组"_s, u"100米"_s}});
    // Gives a pupil another result and place but keeps name, unit and code, so the lane still fits
    // its entry and the places are the only thing left to find fault with.
    const auto run = [](const Lane& l, const QString& result, const QString& place) {
        return Lane{l.name, result, l.unit, l.code, place};
    };
    const Lane zhao{u"赵六"_s, u"12.85"_s, u"五中"_s, u"0301"_s, u"2"_s};
    const Lane qian{u"钱七"_s, u"12.90"_s, u"六中"_s, u"0302"_s, u"1"_s};
    // Each heat has one kind of contradiction: three different results sharing place 3, a swapped
    // pair, and a wrong number after a tie. The lanes with a result but no name, unit or code
    // count when places are judged, as 13.05 in the messages shows, yet bring no question about an
    // entry. The 0:00 lane of heat 3 holds place 1 and is passed over.
    addRows(db::heat::table, {heatRow(u"1"_s, u"100米"_s, u"甲组"_s, u"决赛"_s,
                                      {run(zhang, u"12.85"_s, u"3"_s),
                                       run(li, u"12.90"_s, u"3"_s),
                                       {none, u"13.05"_s, none, none, u"3"_s}}),
                              heatRow(u"2"_s, u"100米"_s, u"乙组"_s, u"决赛"_s,
                                      {zhao, qian, {none, u"13.05"_s, none, none, u"3"_s}}),
                              heatRow(u"3"_s, u"100米"_s, u"甲组"_s, u"预赛"_s,
                                      {run(zhang, u"12.85"_s, u"1"_s),
                                       run(li, u"12.850"_s, u"1"_s),
                                       {none, u"0:00"_s, none, none, u"1"_s},
                                       {none, u"13.05"_s, none, none, u"2"_s}})});
    FrmChair& chair = start();
    const QString heat1 =
        u"1 小组的名次与成绩不符：\n第 1、2、3 道成绩不同（12.85、12.90、13.05），名次却同为 3。\n"_s
        u"有成绩的选手中没有第 1 名。"_s;
    const QString heat2 =
        u"2 小组的名次与成绩不符：\n第 1 道成绩 12.85 好于第 2 道成绩 12.90，名次 2 却排在名次 1 之后。"_s;
    // Two share first: the next is third, not second.
    const QString heat3 =
        u"3 小组的名次与成绩不符：\n第 4 道成绩 13.05 前面有 2 名选手成绩更好，名次应为 3，却为 2。"_s;

    // For heat 3 the desk counts the athletes with a better result: 12.85 and 12.850 are equal and
    // both stand before 13.05, so its place must be 2 + 1 = 3 and the stored 2 is named.
    // placeContradictions, taken alone, accepts either number after a tie, so this finding comes
    // from a further step of the check.
    const struct {
        int row;
        QStringList messages;
    } selected[] = {{0, {heat1}}, {1, {heat2}}, {2, {heat3}}};
    for (const auto& c : selected) {
        select(chair, {c.row});
        for (const QString& m : c.messages)
            m_dialogs.expectMessage(m);
        m_dialogs.expectMessage(u"校核完成！"_s);
        chair.mnuKSel->trigger();
        m_dialogs.verify();
    }

    // Heat 3 is a 预赛, so the walk over the finals names the first two heats and then closes.
    m_dialogs.expectMessage(heat1);
    m_dialogs.expectMessage(heat2);
    m_dialogs.expectMessage(u"校核完成！"_s);
    chair.mnuKAll->trigger();
    m_dialogs.verify();
}

// 校核 judged a heat in whichever direction contradicted least, so a jump placed shortest first passed: now
// each heat is judged in its event's direction, by both checks.
TEST_F(ResultsDeskOperationsTest, CheckingJudgesAFieldHeatLongestFirst) {
    addRows(db::athletes::table, {{u"0103"_s, u"王五"_s, u"男"_s, u"三中"_s, u"甲组"_s, u"跳远"_s},
                                  {u"0104"_s, u"孙八"_s, u"男"_s, u"四中"_s, u"甲组"_s, u"跳远"_s}});
    const auto jumper = [](const QString& name, const QString& unit, const QString& code, const QString& mark,
                           const QString& place) {
        return Lane{name, mark, unit, code, place};
    };
    // Both heats hold the same two marks with the places exchanged. Judged as a race, heat 1 would
    // pass and heat 2 would be named, so the pair shows a wrong direction in either heat.
    addRows(db::heat::table, {heatRow(u"1"_s, u"跳远"_s, u"甲组"_s, u"决赛"_s,
                                      {jumper(u"王五"_s, u"三中"_s, u"0103"_s, u"6.52"_s, u"2"_s),
                                       jumper(u"孙八"_s, u"四中"_s, u"0104"_s, u"5.98"_s, u"1"_s)}),
                              heatRow(u"2"_s, u"跳远"_s, u"甲组"_s, u"预赛"_s,
                                      {jumper(u"王五"_s, u"三中"_s, u"0103"_s, u"6.52"_s, u"1"_s),
                                       jumper(u"孙八"_s, u"四中"_s, u"0104"_s, u"5.98"_s, u"2"_s)})});
    FrmChair& chair = start();
    const QString shortestFirst =
        u"1 小组的名次与成绩不符：\n第 1 道成绩 6.52 好于第 2 道成绩 5.98，名次 2 却排在名次 1 之后。"_s;

    select(chair, {0});
    m_dialogs.expectMessage(shortestFirst);
    m_dialogs.expectMessage(u"校核完成！"_s);
    chair.mnuKSel->trigger();
    m_dialogs.verify();

    // The heat placed longest first must bring the closing message and nothing else.
    select(chair, {1});
    m_dialogs.expectMessage(u"校核完成！"_s);
    chair.mnuKSel->trigger();
    m_dialogs.verify();

    // The walk over the finals reaches heat 1 alone, since heat 2 is a 预赛; its finding must read
    // the same as in the check of the selected row.
    m_dialogs.expectMessage(shortestFirst);
    m_dialogs.expectMessage(u"校核完成！"_s);
    chair.mnuKAll->trigger();
    m_dialogs.verify();
}

// A jump of 3.90 placed 1, 0, 3: 校核 said "校核完成！" and step 3 passed the second 3.90 over. Both
// checks name the lane with a result and no place, with its athlete.
TEST_F(ResultsDeskOperationsTest, CheckingNamesALaneWithAResultAndNoPlace) {
    addRows(db::athletes::table, {{u"0103"_s, u"王五"_s, u"男"_s, u"三中"_s, u"甲组"_s, u"跳远"_s},
                                  {u"0104"_s, u"孙八"_s, u"男"_s, u"四中"_s, u"甲组"_s, u"跳远"_s},
                                  {u"0105"_s, u"周九"_s, u"男"_s, u"九中"_s, u"甲组"_s, u"跳远"_s}});
    // Place 3 for the 3.80 is right, because two marks of 3.90 stand before it. The 0 in lane 2 is
    // therefore the only thing wrong, and one sentence is expected, not a second one about the
    // place that seems to be left out.
    addRows(db::heat::table, {heatRow(u"1"_s, u"跳远"_s, u"甲组"_s, u"决赛"_s,
                                      {{u"王五"_s, u"3.90"_s, u"三中"_s, u"0103"_s, u"1"_s},
                                       {u"孙八"_s, u"3.90"_s, u"四中"_s, u"0104"_s, u"0"_s},
                                       {u"周九"_s, u"3.80"_s, u"九中"_s, u"0105"_s, u"3"_s}})});
    FrmChair& chair = start();
    const QString unplaced = u"1 小组的名次与成绩不符：\n第 2 道 孙八 成绩 3.90 却没有名次。"_s;
    select(chair, {0});
    // The one heat is both the selected row and a final, so both commands reach it and have to say
    // the same.
    for (auto* check : {chair.mnuKSel, chair.mnuKAll}) {
        m_dialogs.expectMessage(unplaced);
        m_dialogs.expectMessage(u"校核完成！"_s);
        check->trigger();
        m_dialogs.verify();
    }
}

// 校核所有决赛小组 reads only the entries whose names its finals' lanes bear; a name stored with a character
// nobody sees, a full-width blank inside or a tab at its end is still the lane's pupil, and a lane whose
// pupil is entered in another event only is still named.
TEST_F(ResultsDeskOperationsTest, CheckingAllFinalsFindsEachLanesPupilHoweverHisNameIsStored) {
    // The first three names differ from the lanes' names by a zero-width space, a full-width blank
    // and a tab at the end. A plain comparison of texts would miss all three pupils. The fourth
    // name matches exactly, but its entry is for 跳高 while the heat is a 跳远.
    addRows(db::athletes::table, {{u"0103"_s, u"王\u200B五"_s, u"男"_s, u"三中"_s, u"甲组"_s, u"跳远"_s},
                                  {u"0104"_s, u"孙\u3000八"_s, u"男"_s, u"四中"_s, u"甲组"_s, u"跳远"_s},
                                  {u"0105"_s, u"周九\t"_s, u"男"_s, u"九中"_s, u"甲组"_s, u"跳远"_s},
                                  {u"0107"_s, u"吴十"_s, u"男"_s, u"七中"_s, u"甲组"_s, u"跳高"_s}});
    // The marks fall from 5.10 to 4.80 and the places run from 1 to 4, so the places bring no
    // message and the question about lane 4 stands alone before the closing one.
    addRows(db::heat::table, {heatRow(u"1"_s, u"跳远"_s, u"甲组"_s, u"决赛"_s,
                                      {{u"王五"_s, u"5.10"_s, u"三中"_s, u"0103"_s, u"1"_s},
                                       {u"孙八"_s, u"5.00"_s, u"四中"_s, u"0104"_s, u"2"_s},
                                       {u"周九"_s, u"4.90"_s, u"九中"_s, u"0105"_s, u"3"_s},
                                       {u"吴十"_s, u"4.80"_s, u"七中"_s, u"0107"_s, u"4"_s}})});
    FrmChair& chair = start();
    m_dialogs.expectMessage(u"1 小组 第 4 道 吴十0107七中 在报名表内没有合法的数据！继续检查吗？"_s)
        .answer(ui::msg::Yes);
    m_dialogs.expectMessage(u"校核完成！"_s);
    chair.mnuKAll->trigger();
    m_dialogs.verify();
}

// 校核所有决赛小组 asked "三者不全" of every relay lane: a team's lane carries its class and no athlete code
// by nature. It is complete with its unit and result; an individual event's lanes are still asked about.
TEST_F(ResultsDeskOperationsTest, CheckingAllFinalsAsksNothingOfARelayLaneHoldingItsUnitAndResult) {
    // The relay is not among the events stored by SetUp, so it gets a row of its own. With the
    // heat capacity 8 it is a race like the 100米, and 50.1 at place 1 before 51.0 at place 2 is
    // right.
    std::vector<vb::Variant> relay(db::events::columns().size(), none);
    relay[db::events::pos::code] = u"4*100米接力"_s;
    relay[db::events::pos::heatCapacity] = u"8"_s;
    addRows(db::events::table, {relay});
    addRows(db::athletes::table,
            {{u"0901"_s, u"初一(1)班"_s, u"男"_s, u"初一(1)班"_s, u"甲组"_s, u"4*100米接力"_s},
             {u"0902"_s, u"初一(2)班"_s, u"男"_s, u"初一(2)班"_s, u"甲组"_s, u"4*100米接力"_s},
             {u"0103"_s, u"王五"_s, u"男"_s, u"三中"_s, u"甲组"_s, u"跳远"_s}});
    // The relay's lanes have no code and must pass. The jump's lanes show the contrast: lane 1
    // lacks just its code, lane 2 its unit as well, and both are asked about.
    addRows(db::heat::table, {heatRow(u"1"_s, u"4*100米接力"_s, u"甲组"_s, u"决赛"_s,
                                      {{u"初一(1)班"_s, u"50.1"_s, u"初一(1)班"_s, none, u"1"_s},
                                       {u"初一(2)班"_s, u"51.0"_s, u"初一(2)班"_s, none, u"2"_s}}),
                              heatRow(u"2"_s, u"跳远"_s, u"甲组"_s, u"决赛"_s,
                                      {{u"王五"_s, u"5.10"_s, u"三中"_s, none, u"1"_s},
                                       {u"孙八"_s, u"4.90"_s, none, none, u"2"_s}})});
    FrmChair& chair = start();
    // The questions carry the lane but no heat number, so that just two of them appear is what
    // shows the relay's two lanes were passed over. The No at the last lane still leads to the
    // closing message.
    m_dialogs.expectMessage(u"第  1 道的 姓名 单位 编码 三者不全！继续检查吗？"_s).answer(ui::msg::Yes);
    m_dialogs.expectMessage(u"第  2 道的 姓名 单位 编码 三者不全！继续检查吗？"_s).answer(ui::msg::No);
    m_dialogs.expectMessage(u"校核完成！"_s);
    chair.mnuKAll->trigger();
    m_dialogs.verify();
}

TEST_F(ResultsDeskOperationsTest, CheckingAllFinalsOfAnEmptyTableOnlyCloses) {
    FrmChair& chair = start();
    // With no heats there is no row to go to, and the command must still arrive at its closing
    // message instead of failing on the empty recordset.
    m_dialogs.expectMessage(u"校核完成！"_s);
    chair.mnuKAll->trigger();
    m_dialogs.verify();
}

// ---- merging heats ----

Lane athlete(const QString& name, const QString& result) {
    // Unit and code are derived from the name, so it can be seen in a merged lane whether the
    // values moved together: A comes with A校 and idA. The place 9 cannot occur in a heat of eight
    // lanes, so a 9 in the merged heat would mean that an old place was copied instead of worked
    // out again.
    return {name, result, name + u"校"_s, u"id"_s + name, u"9"_s};
}
const Lane empty{};

class MergingHeats : public ResultsDeskOperationsTest {
protected:
    // The two heats are given as number, event and group, such as "2 跳远 乙组", in the order in which
    // they were picked.
    const QString question(const QString& a, const QString& b) {
        return u"确实要将 "_s + a + u" 和 "_s + b +
               u" 两个小组合并吗？如果不属于同一个项目分组 建议不要这样做，如果总人数超过8道，则后一组尾部运动员忽略。合并后原两个小组不会删除。现在继续吗？"_s;
    }

    // Scripts the three dialogs of a merge that goes ahead, in the order the command shows them:
    // the question, the new heat's number, its round. The message that ends the merge is left to
    // the test, because it differs between success and a failed store.
    void answerMerge(const QString& a, const QString& b, const QString& number, const QString& round) {
        m_dialogs.expectMessage(question(a, b)).answer(ui::msg::Yes);
        m_dialogs.expectInput(u"请输入合并新小组的小组号："_s).answer(number);
        m_dialogs.expectInput(u"请输入新小组的属性（决赛？复赛？）："_s).answer(round);
    }

    // Lane by lane of the last row: name, result, unit, code, place joined by "/".
    static QStringList lastRowLanes(FrmChair& chair) {
        // The merged heat is added at the end, so the last row is the new one. A Null is written
        // as "-" to keep it apart from an empty text: an unused lane reads "-/-/-/-/", four Nulls
        // and an empty place.
        ado::Recordset& heats = chair.AdcM->recordset();
        const int row = heats.recordCount() - 1;
        QStringList out;
        for (int lane = 1; lane <= 8; ++lane) {
            QStringList v;
            for (int p :
                 {pos::name(lane), pos::result(lane), pos::unit(lane), pos::code(lane), pos::place(lane)})
                v << (heats.viewValue(row, p).isNull() ? u"-"_s : heats.viewValue(row, p).text());
            out << v.join(u'/');
        }
        return out;
    }
};

TEST_F(MergingHeats, AthletesCloseUpAcrossBothHeatsAndTheTailOfTheSecondIsLeftOut) {
    // Heat 1 has five athletes with gaps in lanes 1 and 4, heat 2 has four. Nine do not fit into
    // eight lanes, so one must drop out, and the gaps must not be carried over.
    addRows(db::heat::table,
            {heatRow(u"1"_s, u"100米"_s, u"甲组"_s, u"预赛"_s,
                     {empty, athlete(u"A"_s, u"12.5"_s), athlete(u"B"_s, u"12.1"_s), empty,
                      athlete(u"C"_s, u"13"_s), athlete(u"D"_s, u"12.1"_s), athlete(u"E"_s, u"11.9"_s)}),
             heatRow(u"2"_s, u"跳远"_s, u"乙组"_s, u"预赛"_s,
                     {athlete(u"F"_s, u"14"_s), athlete(u"G"_s, u"12.0"_s), athlete(u"H"_s, u"10"_s),
                      athlete(u"I"_s, u"9"_s)})});
    FrmChair& chair = start();
    // The heat picked first is heat 1, whatever the table order.
    select(chair, {1, 0});
    answerMerge(u"2 跳远 乙组"_s, u"1 100米 甲组"_s, u"9"_s, u"决赛"_s);
    m_dialogs.expectMessage(u"已按要求完成合并！如要删除被合并的原两个小组请手工进行。"_s);
    chair.mnuMerge->trigger();
    m_dialogs.verify();

    ado::Recordset& heats = chair.AdcM->recordset();
    ASSERT_EQ(heats.recordCount(), 3);
    EXPECT_EQ(value(chair, 2, pos::event), u"跳远"_s);
    EXPECT_EQ(value(chair, 2, pos::group), u"乙组"_s);
    EXPECT_EQ(value(chair, 2, pos::round), u"决赛"_s);
    // Longest first the results run 14, 13, 12.5, 12.1, 12.1, 12.0, 10, 9. The two 12.1 share
    // place 4, and 12.0 has five better results before it and gets 6, so a number is left out
    // after a tie here, unlike in the dense places of minci.
    EXPECT_EQ(lastRowLanes(chair),
              (QStringList{u"F/14/F校/idF/1"_s, u"G/12.0/G校/idG/6"_s, u"H/10/H校/idH/7"_s,
                           u"I/9/I校/idI/8"_s, u"A/12.5/A校/idA/3"_s, u"B/12.1/B校/idB/4"_s,
                           u"C/13/C校/idC/2"_s, u"D/12.1/D校/idD/4"_s}))
        << "eight results: the new heat is a 跳远 (heat 1's event), placed longest first, the two 12.1s "
           "sharing 4th";
    EXPECT_EQ(column(db::heat::table, db::heat::col::heatNumber), (QStringList{u"1"_s, u"2"_s, u"9"_s}));
}

// A result stored with the carriage return of a pasted row, before such results were cleaned, goes into
// the merged heat without it.
TEST_F(MergingHeats, AResultStoredWithACarriageReturnIsMergedWithoutIt) {
    addRows(db::heat::table,
            {heatRow(u"1"_s, u"100米"_s, u"甲组"_s, u"预赛"_s,
                     {athlete(u"A"_s, u"12.5\r"_s), athlete(u"B"_s, u"\t12.1"_s)}),
             heatRow(u"2"_s, u"100米"_s, u"甲组"_s, u"预赛"_s, {athlete(u"C"_s, u"12.3"_s)})});
    FrmChair& chair = start();
    select(chair, {0, 1});
    answerMerge(u"1 100米 甲组"_s, u"2 100米 甲组"_s, u"9"_s, u"决赛"_s);
    m_dialogs.expectMessage(u"已按要求完成合并！如要删除被合并的原两个小组请手工进行。"_s);
    chair.mnuMerge->trigger();
    m_dialogs.verify();
    // The first two values are the source heats, which keep their carriage return and tab as
    // stored; the third is the merged heat, where both are gone. In lane 2 the source heat 2 has
    // nobody, which reads as an empty text.
    EXPECT_EQ(column(db::heat::table, db::heat::col::result(1)),
              (QStringList{u"12.5\r"_s, u"12.3"_s, u"12.5"_s}));
    EXPECT_EQ(column(db::heat::table, db::heat::col::result(2)),
              (QStringList{u"\t12.1"_s, QString(), u"12.1"_s}));
}

TEST_F(MergingHeats, AFullFirstHeatIsCopiedAndEmptyLanesLeaveTheirPlacesEmpty) {
    std::vector<Lane> full;
    // Eight athletes with results falling from 19 to 12, so lane 1 is the slowest and lane 8 the
    // fastest. The places to expect are therefore the lane numbers reversed, 8 down to 1.
    for (int i = 1; i <= 8; ++i)
        full.push_back(athlete(QString::number(i), QString::number(20 - i)));
    addRows(db::heat::table, {heatRow(u"1"_s, u"100米"_s, u"甲组"_s, u"预赛"_s, full),
                              heatRow(u"2"_s, u"100米"_s, u"甲组"_s, u"预赛"_s, {athlete(u"X"_s, u"1"_s)}),
                              heatRow(u"3"_s, u"100米"_s, u"甲组"_s, u"预赛"_s,
                                      {athlete(u"P"_s, u"12"_s), athlete(u"Q"_s, u"0"_s),
                                       athlete(u"R"_s, u"11"_s), athlete(u"S"_s, u"0:00"_s)})});
    FrmChair& chair = start();
    select(chair, {0, 1});
    // X in heat 2 has the result 1, which would win the merged heat and push each other place down
    // if it were let in. The heat number is typed with blanks around it to show what is stored.
    answerMerge(u"1 100米 甲组"_s, u"2 100米 甲组"_s, u" 8 "_s, u"复赛"_s);
    m_dialogs.expectMessage(u"已按要求完成合并！如要删除被合并的原两个小组请手工进行。"_s);
    chair.mnuMerge->trigger();
    m_dialogs.verify();
    const QStringList lanes = lastRowLanes(chair);
    EXPECT_EQ(lanes[0], u"1/19/1校/id1/8"_s);
    EXPECT_EQ(lanes[7], u"8/12/8校/id8/1"_s) << "nothing of heat 2";
    EXPECT_EQ(value(chair, 3, pos::heatNumber), u" 8 "_s) << "the typed number, blanks kept";

    // This time heat 3 comes first with four lanes and X follows in lane 5. Q and S keep their
    // lanes and their zero texts but get an empty place, and the rest are ranked without them: X
    // with 1 is first, R with 11 second, P with 12 third.
    select(chair, {2, 1});
    answerMerge(u"3 100米 甲组"_s, u"2 100米 甲组"_s, u"10"_s, u"决赛"_s);
    m_dialogs.expectMessage(u"已按要求完成合并！如要删除被合并的原两个小组请手工进行。"_s);
    chair.mnuMerge->trigger();
    m_dialogs.verify();
    EXPECT_EQ(lastRowLanes(chair),
              (QStringList{u"P/12/P校/idP/3"_s, u"Q/0/Q校/idQ/"_s, u"R/11/R校/idR/2"_s, u"S/0:00/S校/idS/"_s,
                           u"X/1/X校/idX/1"_s, u"-/-/-/-/"_s, u"-/-/-/-/"_s, u"-/-/-/-/"_s}))
        << "a zero result, \"0\" or \"0:00\", is no result and takes no place";
}

// A stored result that is no result is named with the heat it stands in and its lane there, whichever of
// the two heats holds it; nothing is asked and nothing is stored.
TEST_F(MergingHeats, ABadStoredResultIsRefusedNamingItsOwnHeatAndLane) {
    addRows(db::heat::table,
            {heatRow(u"1"_s, u"100米"_s, u"甲组"_s, u"预赛"_s, {athlete(u"A"_s, u"12.5"_s)}),
             heatRow(u"2"_s, u"100米"_s, u"甲组"_s, u"预赛"_s,
                     {empty, athlete(u"B"_s, u"12.1"_s), empty, athlete(u"C"_s, u"abc"_s)})});
    FrmChair& chair = start();
    // In the merged heat C would stand in lane 3 if heat 2 is picked second, after A and B, and in
    // lane 2 if it is picked first. The message must name lane 4 of heat 2 both times, where the
    // bad text is stored and can be corrected. No question is scripted, so the results have to be
    // looked at before the user is asked anything.
    for (const bool secondFirst : {false, true}) {
        SCOPED_TRACE(secondFirst ? "the bad heat picked first" : "the bad heat picked second");
        if (secondFirst)
            select(chair, {1, 0});
        else
            select(chair, {0, 1});
        m_dialogs.expectMessage(u"无法合并："_s +
                                meet::invalidResultMessage(u"100米 甲组 预赛 第2组 第4道"_s, u"abc"_s));
        chair.mnuMerge->trigger();
        m_dialogs.verify();
        EXPECT_EQ(column(db::heat::table, db::heat::col::heatNumber), (QStringList{u"1"_s, u"2"_s}));
    }
}

TEST_F(MergingHeats, EachRefusalAndAFailingStoreLeaveTheTableAsItWas) {
    addRows(db::heat::table, {heatRow(u"1"_s, u"100米"_s, u"甲组"_s, u"预赛"_s, {athlete(u"A"_s, u"1"_s)}),
                              heatRow(u"2'"_s, u"100米"_s, u"甲组"_s, u"预赛"_s, {athlete(u"B"_s, u"2"_s)})});
    FrmChair& chair = start();
    const QString q = question(u"1 100米 甲组"_s, u"2' 100米 甲组"_s);
    const QString number = u"请输入合并新小组的小组号："_s;
    const QString round = u"请输入新小组的属性（决赛？复赛？）："_s;
    // Holds the expected dialogs as a function and not as data, so that they are set up right
    // before the case runs and no case's script is mixed with another's.
    struct Case {
        const char* name;
        std::initializer_list<int> selected;
        std::function<void(testsupport::ScriptedDialogs&)> script;
    };
    const Case cases[] = {
        {"one row selected",
         {0},
         [](auto& d) { d.expectMessage(u"先须指定两个小组，才能进行合并操作！"_s); }},
        {"No", {0, 1}, [&](auto& d) { d.expectMessage(q).answer(ui::msg::No); }},
        {"no heat number",
         {0, 1},
         [&](auto& d) {
             // A cancelled input box counts as an empty number: the merge ends there, and the
             // round is not asked for.
             d.expectMessage(q).answer(ui::msg::Yes);
             d.expectInput(number).cancel();
             d.expectMessage(u"小组序号不能为空，请输新小组的小组号！"_s);
         }},
        {"a heat number in the table, quote and all",
         {0, 1},
         [&](auto& d) {
             d.expectMessage(q).answer(ui::msg::Yes);
             // The quote would end a text literal if the number were put into a statement as it
             // stands. It must be compared as part of the number, and so be found in heat 2' of
             // the table.
             d.expectInput(number).answer(u"2'"_s);
             d.expectMessage(u"表内已有该小组序号，请重新输入不重复的小组序号。"_s);
         }},
        {"no round",
         {0, 1},
         [&](auto& d) {
             d.expectMessage(q).answer(ui::msg::Yes);
             d.expectInput(number).answer(u"3"_s);
             d.expectInput(round).answer(u""_s);
             d.expectMessage(u"属性不能为空，请输新小组的属性！"_s);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        select(chair, c.selected);
        c.script(m_dialogs);
        chair.mnuMerge->trigger();
        m_dialogs.verify();
        EXPECT_EQ(chair.AdcM->recordset().recordCount(), 2);
    }

    // Refused by the database: its reason is told, not a fault of the heats', and nothing is stored until
    // the refusal is lifted.
    const std::vector<resultsdesktest::DatabaseRefusal> refusals =
        resultsdesktest::databaseRefusals(m_folder);
    // The same merge is tried under each refusal, and the refusal is lifted before the counts are
    // read. Two counts matter: the form's recordset must have dropped the row it tried to add, and
    // the stored table must not have gained one.
    for (const auto& r : refusals) {
        r.refuse();
        select(chair, {0, 1});
        answerMerge(u"1 100米 甲组"_s, u"2' 100米 甲组"_s, u"3"_s, u"决赛"_s);
        m_dialogs.expectMessage(u"合并的新小组（3）未能存入统计表：\n数据库错误："_s + r.reason);
        chair.mnuMerge->trigger();
        m_dialogs.verify();
        r.allow();
        EXPECT_EQ(chair.AdcM->recordset().recordCount(), 2) << r.name;
        EXPECT_EQ(column(db::heat::table, db::heat::col::heatNumber), (QStringList{u"1"_s, u"2'"_s}))
            << r.name;
    }
    // The same number 3 works as soon as the database allows it, so the failed attempts have left
    // nothing behind that would make it count as taken.
    select(chair, {0, 1});
    answerMerge(u"1 100米 甲组"_s, u"2' 100米 甲组"_s, u"3"_s, u"决赛"_s);
    m_dialogs.expectMessage(u"已按要求完成合并！如要删除被合并的原两个小组请手工进行。"_s);
    chair.mnuMerge->trigger();
    m_dialogs.verify();
    EXPECT_EQ(column(db::heat::table, db::heat::col::heatNumber), (QStringList{u"1"_s, u"2'"_s, u"3"_s}));
}

// ---- conversions ----

class ConvertingLanes : public ResultsDeskOperationsTest {
protected:
    // Lanes 1 to 3 of a row: name, unit, code joined by "/".
    static QStringList firstLanes(FrmChair& chair, int row) {
        QStringList out;
        for (int lane = 1; lane <= 3; ++lane)
            out << value(chair, row, pos::name(lane)) + u"/"_s + value(chair, row, pos::unit(lane)) + u"/"_s +
                       value(chair, row, pos::code(lane));
        return out;
    }
    // Heat `heat` of 100米 甲组 预赛 typed into the panel, its first lanes' names, units and codes as
    // `typed`.
    static void typeHeat(FrmChair& chair, const QString& heat, const std::vector<Lane>& typed) {
        // The boxes count from 0, so box 0 is lane 1. A Null is typed as an empty text. Lanes
        // beyond the list are not touched, and no results are typed, which matters for tests that
        // add the heat to the table afterwards.
        chair.TexXz->setText(heat);
        chair.TexXiang->setText(u"100米"_s);
        chair.TexZu->setText(u"甲组"_s);
        chair.CmbProp->setText(u"预赛"_s);
        for (size_t i = 0; i < typed.size(); ++i) {
            chair.TexName[i]->setText(typed[i].name.text());
            chair.TexUnit[i]->setText(typed[i].unit.text());
            chair.TexNumb[i]->setText(typed[i].code.text());
        }
    }
    // What a conversion by name tells of the lanes of namesakes and of the names of nobody it left.
    static QString untoldByName(const QStringList& unclear, const QStringList& unmatched) {
        // The wording comes from the program's own function, so a test using this checks which
        // lanes are told and in which order, but not the text around them. Tests that care about
        // the wording write the message out.
        resultsdesk::LaneConversion converted;
        converted.unclear = unclear;
        converted.unmatched = unmatched;
        return resultsdesk::unconvertedLanesMessage(converted);
    }
    const QString byName = u"确认要按所选的行的姓名找出对应运动员单位和编码并填写到相应栏中吗?"_s;
    const QString byCode = u"确认要按所选的行的编码找出对应运动员单位和姓名并填写到相应栏中吗?"_s;
};

// Two 王浩 of two classes run 100米 甲组: a lane of that name gets the code of the one its unit names, and
// a lane that tells them apart by nothing gets no code and is named, never the first one's code.
const std::vector<std::vector<vb::Variant>> namesakes = {
    {u"0104"_s, u"王浩"_s, u"男"_s, u"一中"_s, u"甲组"_s, u"100米"_s},
    {u"0203"_s, u"王浩"_s, u"男"_s, u"二中"_s, u"甲组"_s, u"100米"_s},
};

TEST_F(ConvertingLanes, TheSelectedRowGetsTheCodeOfTheEntryEachLaneBelongsToAndNoNamesakesCode) {
    addRows(db::athletes::table, entries);
    addRows(db::athletes::table, namesakes);
    // The lanes of heat 2 cover the ways a name can go. 张三 fits one entry of this event, 王五 and 孙七
    // fit none, and four lanes bear the name shared by two pupils: with nothing else, with a unit,
    // with a code whose unit is wrong, and with a code nobody has. The heat's group has blanks
    // around it and must still be matched.
    addRows(db::heat::table, {heatRow(u"1"_s, u"100米"_s, u"甲组"_s, u"预赛"_s, {zhang}),
                              heatRow(u"2"_s, u"100米"_s, u" 甲组 "_s, u"预赛"_s,
                                      {{u"张三"_s, none, none, none, none},
                                       {u" 王五 "_s, none, none, none, none},
                                       {u"孙七"_s, none, u"旧校"_s, u"旧号"_s, none},
                                       {u"王浩"_s, none, none, none, none},
                                       {u"王浩"_s, none, u"二中"_s, none, none},
                                       {u"王浩"_s, none, u"三中"_s, u"0104"_s, none},
                                       {u"王浩"_s, none, none, u"9999"_s, none}}),
                              heatRow(u"3"_s, u"100米"_s, u"甲组"_s, u"预赛"_s,
                                      {{none, none, none, u"0102"_s, none},
                                       {u"旧名"_s, none, u"旧校"_s, u" 0301 "_s, none},
                                       {none, none, none, u"0103"_s, none}})});
    FrmChair& chair = start();
    chair.AdcM->recordset().moveFirst();
    // The current row is heat 1 and the selected one heat 2. The expected values are those of the
    // selected row, and heat 1 is checked below to be unchanged.
    select(chair, {1});
    m_dialogs.expectMessage(byName)
        .title(u"Edit records"_s)
        .buttons(ui::MsgButtons::YesNo)
        .answer(ui::msg::Yes);
    m_dialogs.expectMessage(untoldByName(
        {u"100米 甲组 预赛 第2组 第4道 王浩：同时符合 一中 王浩（编码 0104）、二中 王浩（编码 0203）"_s,
         u"100米 甲组 预赛 第2组 第7道 王浩（编码 9999）：同时符合 一中 王浩（编码 0104）、"
         u"二中 王浩（编码 0203）"_s},
        {u"100米 甲组 预赛 第2组 第2道 王五"_s, u"100米 甲组 预赛 第2组 第3道 孙七（编码 旧号）"_s}));
    chair.mnuX1->trigger();
    m_dialogs.verify();
    // 张三 of 跳高 is no namesake in 100米; 王五 runs no 100米; a name the heat's event and group do not have
    // keeps its code and unit. Of the 王浩, the unit tells the fifth lane's, the code the sixth's.
    EXPECT_EQ(firstLanes(chair, 1), (QStringList{u"张三/一中/0101"_s, u" 王五 //"_s, u"孙七/旧校/旧号"_s}));
    EXPECT_EQ(value(chair, 1, pos::code(4)), QString()) << "two pupils it cannot tell apart";
    EXPECT_EQ(value(chair, 1, pos::code(7)), u"9999"_s) << "a lane it cannot fill keeps its code";
    EXPECT_EQ(value(chair, 1, pos::code(5)) + u'/' + value(chair, 1, pos::unit(5)), u"0203/二中"_s);
    EXPECT_EQ(value(chair, 1, pos::code(6)) + u'/' + value(chair, 1, pos::unit(6)), u"0104/一中"_s);
    EXPECT_EQ(value(chair, 1, pos::code(8)), QString()) << "an empty lane is looked up like any other";
    EXPECT_EQ(value(chair, 0, pos::code(1)), u"0101"_s) << "the current row is left alone";
    // Until now the new codes are known to be in the form's recordset. Moving to another row
    // writes the edited one, which is why the table is read after this step and not before.
    chair.AdcM->recordset().moveFirst();
    EXPECT_EQ(column(db::heat::table, db::heat::col::code(5)).value(1), u"0203"_s)
        << "stored once the row is left";

    // By code the three lanes go three ways: 0102 fits an entry of the group, 0301 belongs to 乙组
    // and is not found, 0103 is entered for another event and is found. The message names 0301
    // without its blanks, while the lane keeps the text as it was, blanks included.
    select(chair, {2});
    m_dialogs.expectMessage(byCode).answer(ui::msg::Yes);
    m_dialogs.expectMessage(u"以下道次的编码在本组的报名中找不到，这些道次的姓名和单位保持原样：\n"
                            u"100米 甲组 预赛 第3组 第2道 旧名（编码 0301）\n"
                            u"请核对这些道次的编码（或在报名表中补报这些运动员），再重新转换。"_s);
    chair.mnuX2->trigger();
    m_dialogs.verify();
    EXPECT_EQ(firstLanes(chair, 2),
              (QStringList{u"李四/二中/0102"_s, u"旧名/旧校/ 0301 "_s, u"王五/三中/0103"_s}))
        << "a code of another group is not found: its lane keeps its name and unit; a code of another event "
           "is";
    chair.AdcM->recordset().moveFirst();
    EXPECT_EQ(column(db::heat::table, db::heat::col::name(1)).value(2), u"李四"_s)
        << "stored once the row is left";
}

TEST_F(ConvertingLanes, TheTableCommandsRefuseABadSelectionAndANullGroupAndFindNobodyInAnEmptyGroup) {
    addRows(db::athletes::table, entries);
    auto row = heatRow(u"1"_s, u"100米"_s, u"甲组"_s, u"预赛"_s, {zhang});
    // Heat 1 gets a Null group and heat 2 an empty one. The first is refused with a message of its
    // own, the second is searched for like any group.
    row[pos::group] = none;
    addRows(db::heat::table, {row, heatRow(u"2"_s, u"100米"_s, u""_s, u"预赛"_s, {zhang})});
    FrmChair& chair = start();
    for (auto rows : {std::initializer_list<int>{}, std::initializer_list<int>{0, 1}}) {
        select(chair, rows);
        m_dialogs.expectMessage(u"须一次选定一行进行转换！"_s);
        chair.mnuX1->trigger();
        m_dialogs.verify();
    }
    select(chair, {0});
    m_dialogs.expectMessage(byName).answer(ui::msg::No);
    chair.mnuX1->trigger();
    m_dialogs.expectMessage(byName).answer(ui::msg::Yes);
    m_dialogs.expectMessage(u"当前行组码为空！"_s);
    chair.mnuX1->trigger();
    m_dialogs.verify();
    EXPECT_EQ(value(chair, 0, pos::code(1)), u"0101"_s);

    // An empty group is no reason to refuse: the search runs, finds nobody, and the lane keeps its
    // unit and code. The heat is then named without a group, so "100米" is followed directly by
    // "预赛".
    select(chair, {1});
    m_dialogs.expectMessage(byName).answer(ui::msg::Yes);
    m_dialogs.expectMessage(untoldByName({}, {u"100米 预赛 第2组 第1道 张三（编码 0101）"_s}));
    chair.mnuX1->trigger();
    m_dialogs.verify();
    EXPECT_EQ(firstLanes(chair, 1).value(0), u"张三/一中/0101"_s);
}

TEST_F(ConvertingLanes, ThePanelLanesAreConvertedInThePanelsGroup) {
    addRows(db::athletes::table, entries);
    FrmChair& chair = start();
    const QString panelByName = u"确认要按中部栏目组的8个姓名栏找出对应运动员单位和编码并填写到对应栏中吗?"_s;
    const QString panelByCode = u"确认要按中部栏目组的8个编码栏找出对应运动员单位和姓名并填写到对应栏中吗?"_s;
    // The panel is still empty here. The question comes first, then what is missing is told one
    // thing at a time, the group before the event. The event is asked for only once the group is
    // filled in.
    m_dialogs.expectMessage(panelByName).answer(ui::msg::Yes);
    m_dialogs.expectMessage(u"分组不能为空！"_s);
    chair.mnuX4->trigger();
    chair.TexZu->setText(u" 甲组 "_s);
    m_dialogs.expectMessage(panelByName).answer(ui::msg::Yes);
    m_dialogs.expectMessage(u"项目不能为空！"_s);
    chair.mnuX4->trigger();
    m_dialogs.verify();

    // 张三 is entered twice in 甲组, with 0101 for the 100米 and 0201 for the 跳高. The panel's event
    // picks the second, and the blanks typed around the name and the group do not stand in the
    // way.
    chair.TexXiang->setText(u"跳高"_s);
    chair.TexName[0]->setText(u" 张三 "_s);
    chair.TexName[1]->setText(u"赵六"_s);
    chair.TexNumb[1]->setText(u"旧号"_s);
    m_dialogs.expectMessage(panelByName).answer(ui::msg::Yes);
    m_dialogs.expectMessage(testsupport::contains(u"第2道 赵六（编码 旧号）"_s));
    chair.mnuX4->trigger();
    m_dialogs.verify();
    EXPECT_EQ(chair.TexNumb[0]->text(), u"0201"_s) << "the 张三 of the panel's event, not 100米's";
    EXPECT_EQ(chair.TexUnit[0]->text(), u"四中"_s);
    EXPECT_EQ(chair.TexNumb[1]->text(), u"旧号"_s) << "赵六 is of another group: his lane keeps its code";

    // 0103 is entered for the 跳远 while the panel holds the 跳高. By code the event does not count,
    // so 王五 is found, whereas by name he would not be. The code 旧号 in lane 2 is still nobody's.
    chair.TexNumb[2]->setText(u"0103"_s);
    m_dialogs.expectMessage(panelByCode).answer(ui::msg::Yes);
    m_dialogs.expectMessage(testsupport::contains(u"跳高 甲组 第2道 赵六（编码 旧号）"_s));
    chair.mnuX3->trigger();
    m_dialogs.verify();
    EXPECT_EQ(chair.TexName[1]->text(), u"赵六"_s)
        << "a code of nobody in the group: the lane keeps its name";
    EXPECT_EQ(chair.TexName[2]->text(), u"王五"_s);
    EXPECT_EQ(chair.TexUnit[2]->text(), u"三中"_s);
    EXPECT_EQ(chair.TexName[0]->text(), u"张三"_s);
}

// 王皓 typed for 王浩, and 李四 where no 李四 is entered: by name, in the table and in the panel, each lane
// keeps the code and unit it holds, which may well be right, and is named; what is stored is what the lane
// held.
TEST_F(ConvertingLanes, ALaneWhoseNameFitsNoEntryKeepsItsCodeAndUnitAndIsNamedInTheTableAndThePanel) {
    addRows(db::athletes::table, {{u"52009"_s, u"王浩"_s, u"男"_s, u"五年级二班"_s, u"甲组"_s, u"100米"_s},
                                  {u"52001"_s, u"李明"_s, u"男"_s, u"五年级二班"_s, u"甲组"_s, u"100米"_s}});
    // One lane for each outcome: a mistyped name beside a code that exists, a name and code that
    // are not entered, and a name alone that can be filled in. The same lanes are stored in the
    // table first and typed into the panel later, so both ways must give the same values.
    const std::vector<Lane> typed{{u"王皓"_s, none, u"五年级二班"_s, u"52009"_s, none},
                                  {u"李四"_s, none, u"一中"_s, u"0102"_s, none},
                                  {u"李明"_s, none, none, none, none}};
    // Heat 9 has no lanes and is there to give moveLast() another row to go to; with a single row
    // the converted one would stay current.
    addRows(db::heat::table, {heatRow(u"1"_s, u"100米"_s, u"甲组"_s, u"预赛"_s, typed),
                              heatRow(u"9"_s, u"100米"_s, u"甲组"_s, u"预赛"_s, {})});
    FrmChair& chair = start();
    select(chair, {0});
    m_dialogs.expectMessage(byName).answer(ui::msg::Yes);
    m_dialogs.expectMessage(u"以下道次的姓名在本项目本组的报名中找不到，这些道次的编码和单位保持原样：\n"
                            u"100米 甲组 预赛 第1组 第1道 王皓（编码 52009）\n"
                            u"100米 甲组 预赛 第1组 第2道 李四（编码 0102）\n"
                            u"请核对这些道次的姓名（或在报名表中补报这些运动员），再重新转换。"_s);
    chair.mnuX1->trigger();
    m_dialogs.verify();
    chair.AdcM->recordset().moveLast(); // the row is stored once it is left
    const auto stored = [&](const QString& column) { return this->column(db::heat::table, column).value(0); };
    EXPECT_EQ(stored(db::heat::col::code(1)) + u'/' + stored(db::heat::col::unit(1)), u"52009/五年级二班"_s);
    EXPECT_EQ(stored(db::heat::col::code(2)) + u'/' + stored(db::heat::col::unit(2)), u"0102/一中"_s);
    EXPECT_EQ(stored(db::heat::col::code(3)) + u'/' + stored(db::heat::col::unit(3)), u"52001/五年级二班"_s);

    typeHeat(chair, u"2"_s, typed);
    m_dialogs.expectMessage(u"确认要按中部栏目组的8个姓名栏找出对应运动员单位和编码并填写到对应栏中吗?"_s)
        .answer(ui::msg::Yes);
    m_dialogs.expectMessage(testsupport::contains(u"100米 甲组 预赛 第2组 第1道 王皓（编码 52009）\n"
                                                  u"100米 甲组 预赛 第2组 第2道 李四（编码 0102）\n"_s));
    chair.mnuX4->trigger();
    // None of the lanes has a result, so there is nothing to ask about results that belong to
    // nobody, and the usual question is the only one. The heat is added as a new row, which is why
    // the values are read from the end of the column.
    m_dialogs.expectMessage(testsupport::contains(u"小组成绩记录写入上方统计表"_s)).answer(ui::msg::Yes);
    chair.CmdPass->click();
    m_dialogs.verify();
    const auto added = [&](const QString& column) { return this->column(db::heat::table, column).last(); };
    EXPECT_EQ(added(db::heat::col::heatNumber), u"2"_s);
    EXPECT_EQ(added(db::heat::col::code(1)) + u'/' + added(db::heat::col::unit(1)), u"52009/五年级二班"_s);
    EXPECT_EQ(added(db::heat::col::code(2)) + u'/' + added(db::heat::col::unit(2)), u"0102/一中"_s);
    EXPECT_EQ(added(db::heat::col::code(3)) + u'/' + added(db::heat::col::unit(3)), u"52001/五年级二班"_s);
}

// 0192 typed for a code of nobody, and a lane typed by name alone: by code, in the table and in the panel,
// each lane keeps its name and unit, which may well be right, and is named; what is stored is what the lane
// held.
TEST_F(ConvertingLanes, ALaneWhoseCodeFitsNoEntryKeepsItsNameAndUnitAndIsNamedInTheTableAndThePanel) {
    addRows(db::athletes::table, {{u"0101"_s, u"张三"_s, u"男"_s, u"一中"_s, u"甲组"_s, u"100米"_s}});
    // One lane for each outcome again, this time by code: a code alone that is found, a code
    // nobody has, and a lane without a code. The last two are told in separate parts of the
    // message, because the user has to do something different about each.
    const std::vector<Lane> typed{{none, none, none, u"0101"_s, none},
                                  {u"李四"_s, none, u"二中"_s, u"0192"_s, none},
                                  {u"王五"_s, none, u"三中"_s, none, none}};
    addRows(db::heat::table, {heatRow(u"1"_s, u"100米"_s, u"甲组"_s, u"预赛"_s, typed),
                              heatRow(u"9"_s, u"100米"_s, u"甲组"_s, u"预赛"_s, {})});
    // The message is the same for the table and the panel except for the heat number, so it is
    // written out once and used for heat 1 and heat 2.
    const auto told = [](const QString& heat) {
        return u"以下道次的编码在本组的报名中找不到，这些道次的姓名和单位保持原样：\n"
               u"100米 甲组 预赛 第"_s +
               heat +
               u"组 第2道 李四（编码 0192）\n"
               u"请核对这些道次的编码（或在报名表中补报这些运动员），再重新转换。\n\n"
               u"以下道次没有编码，未能转换，所填内容保持原样：\n"
               u"100米 甲组 预赛 第"_s +
               heat +
               u"组 第3道 王五\n"
               u"只填了姓名的道次请用“按姓名转换单位和编码”。"_s;
    };
    FrmChair& chair = start();
    select(chair, {0});
    m_dialogs.expectMessage(byCode).answer(ui::msg::Yes);
    m_dialogs.expectMessage(told(u"1"_s));
    chair.mnuX2->trigger();
    m_dialogs.verify();
    const QStringList converted{u"张三/一中/0101"_s, u"李四/二中/0192"_s, u"王五/三中/"_s};
    EXPECT_EQ(firstLanes(chair, 0), converted);
    chair.AdcM->recordset().moveLast(); // the row is stored once it is left
    const auto stored = [&](const QString& column) { return this->column(db::heat::table, column).value(0); };
    EXPECT_EQ(stored(db::heat::col::name(2)) + u'/' + stored(db::heat::col::unit(2)), u"李四/二中"_s);
    EXPECT_EQ(stored(db::heat::col::name(1)) + u'/' + stored(db::heat::col::unit(1)), u"张三/一中"_s);

    // The panel gets the same lanes as the stored row and is compared with the same list
    // `converted`, so a difference between the two commands would show.
    typeHeat(chair, u"2"_s, typed);
    m_dialogs.expectMessage(u"确认要按中部栏目组的8个编码栏找出对应运动员单位和姓名并填写到对应栏中吗?"_s)
        .answer(ui::msg::Yes);
    m_dialogs.expectMessage(told(u"2"_s));
    chair.mnuX3->trigger();
    m_dialogs.verify();
    QStringList panel;
    for (int i = 0; i < 3; ++i)
        panel << chair.TexName[i]->text() + u'/' + chair.TexUnit[i]->text() + u'/' + chair.TexNumb[i]->text();
    EXPECT_EQ(panel, converted);
}

// A 200米 final typed by codes alone, its results beside them: 按姓名转换 by mistake keeps every code and
// names the lanes, in the panel and in the table; 添加到统计表 asks before it stores a result that no name
// or code gives to an athlete, naming each such lane, and stores the codes once they are there.
TEST_F(ConvertingLanes, ALaneTypedByCodeKeepsItsCodeByNameAndAResultOfNobodyIsAskedAboutBeforeItIsAdded) {
    addRows(db::athletes::table, entries);
    FrmChair& chair = start();
    // None of these codes is in `entries`. The lanes are therefore kept and accepted because they
    // hold a code at all, not because the code was found.
    const QStringList codes{u"71014"_s, u"72002"_s, u"73008"_s, u"74006"_s};
    const QStringList results{u"25.1"_s, u"25.4"_s, u"26.0"_s, u"26.3"_s};
    chair.TexXz->setText(u"7"_s);
    chair.TexXiang->setText(u"200米"_s);
    chair.TexZu->setText(u"甲组"_s);
    chair.CmbProp->setText(u"决赛"_s);
    // Box i + 2 is lane i + 3, so the four results stand in lanes 3 to 6.
    for (int i = 0; i < 4; ++i)
        chair.TexScode[i + 2]->setText(results[i]);
    // Lanes 3 and 4 without name or code, lane 7 with a unit alone, lanes 5 and 6 with codes.
    chair.TexNumb[4]->setText(codes[2]);
    chair.TexNumb[5]->setText(codes[3]);
    chair.TexUnit[6]->setText(u"一中"_s);
    chair.TexScode[6]->setText(u"27.0"_s);
    const QString addQuestion = u"现在将第 7 小组成绩记录写入上方统计表，继续吗？"_s;
    // This question takes the place of the usual one. It lists lanes 3 and 4, which have a result
    // alone, and lane 7, whose unit does not say which athlete it is. Lanes 5 and 6 have a code
    // and are left out. A No must leave the table empty.
    m_dialogs
        .expectMessage(u"第 7 小组以下道次有成绩，却既没有姓名也没有编码，这些成绩不属于任何运动员：\n"
                       u"第3道 成绩 25.1\n第4道 成绩 25.4\n第7道 成绩 27.0\n"
                       u"可先填写这些道次的姓名或编码（只有编码的道次可用“按编码转换姓名和单位”填出姓名和"
                       u"单位）。\n仍要写入统计表吗？"_s)
        .title(u"消息确认"_s)
        .buttons(ui::MsgButtons::YesNo)
        .answer(ui::msg::No);
    chair.CmdPass->click();
    m_dialogs.verify();
    EXPECT_EQ(chair.AdcM->recordset().recordCount(), 0) << "nothing stored";

    // Lanes 3 and 4 now get their codes and lane 7 is emptied, so each result left in the panel
    // has a code beside it.
    chair.TexNumb[2]->setText(codes[0]);
    chair.TexNumb[3]->setText(codes[1]);
    chair.TexUnit[6]->clear();
    chair.TexScode[6]->clear();
    // The wrong command for this heat: it looks names up, and no lane has one. It must not take
    // the empty names as found or as a reason to clear the codes, but name the four lanes and
    // point to the conversion by code.
    m_dialogs.expectMessage(u"确认要按中部栏目组的8个姓名栏找出对应运动员单位和编码并填写到对应栏中吗?"_s)
        .answer(ui::msg::Yes);
    m_dialogs.expectMessage(
        u"以下道次没有姓名，未能转换，所填内容保持原样：\n"
        u"200米 甲组 决赛 第7组 第3道 编码 71014\n200米 甲组 决赛 第7组 第4道 编码 72002\n"
        u"200米 甲组 决赛 第7组 第5道 编码 73008\n200米 甲组 决赛 第7组 第6道 编码 74006\n"
        u"只填了编码的道次请用“按编码转换姓名和单位”。"_s);
    chair.mnuX4->trigger();
    m_dialogs.verify();
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(chair.TexNumb[i + 2]->text(), codes[i]) << "lane " << i + 3;

    // With their codes the lanes name their athletes: only the usual question.
    m_dialogs.expectMessage(addQuestion).answer(ui::msg::Yes);
    chair.CmdPass->click();
    m_dialogs.verify();
    // The heat is the only row of the table, so index 0 is the one just added.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(column(db::heat::table, db::heat::col::code(i + 3)).value(0), codes[i]) << "lane " << i + 3;

    // The same heat in the table, converted by name there: the codes stay, and the lanes are named.
    select(chair, {0});
    m_dialogs.expectMessage(byName).answer(ui::msg::Yes);
    m_dialogs.expectMessage(testsupport::contains(u"200米 甲组 决赛 第7组 第3道 编码 71014\n"_s));
    chair.mnuX1->trigger();
    m_dialogs.verify();
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(value(chair, 0, pos::code(i + 3)), codes[i]) << "lane " << i + 3;
}

// A conversion reads only the stored entries it looks among, not the whole table: by name those of the
// heat's event and group as the lane rule reads them (blanks at the ends left aside, Null as the empty text),
// by code those of the heat's group; never an entry the entries window holds pending.
TEST_F(ConvertingLanes, AConversionReadsOnlyTheStoredEntriesOfTheHeatItLooksAmong) {
    // Entries 1 and 2 belong to 100米 甲组, the second with blanks around its group and after its
    // event. The others each miss by one thing: 3 has another event, 4 another group, 5 a group
    // that merely begins with the same characters, 6 a Null group, 7 a Null event and 8 an event
    // of blanks.
    addRows(db::athletes::table, {{u"1"_s, u"张三"_s, u"男"_s, u"一中"_s, u"甲组"_s, u"100米"_s},
                                  {u"2"_s, u"李四"_s, u"男"_s, u"一中"_s, u" 甲组 "_s, u"100米 "_s},
                                  {u"3"_s, u"王五"_s, u"男"_s, u"一中"_s, u"甲组"_s, u"跳远"_s},
                                  {u"4"_s, u"赵六"_s, u"男"_s, u"一中"_s, u"乙组"_s, u"100米"_s},
                                  {u"5"_s, u"孙七"_s, u"男"_s, u"一中"_s, u"甲组A"_s, u"100米"_s},
                                  {u"6"_s, u"周八"_s, u"男"_s, u"一中"_s, none, u"100米"_s},
                                  {u"7"_s, u"吴九"_s, u"男"_s, u"一中"_s, u"甲组"_s, none},
                                  {u"8"_s, u"郑十"_s, u"男"_s, u"一中"_s, u"甲组"_s, u"  "_s}});
    start();
    meet::MeetData& meet = meet::MeetData::current();
    // Entry 9 fits the event and the group and would be in the lists below if the conversion read
    // the window's recordset. It is held there without being stored, so it must be missing from
    // each of them.
    ado::Recordset& pending = meet.entries();
    pending.addNew();
    for (const auto& [column, value] : {std::pair{db::athletes::col::id, u"9"_s},
                                        {db::athletes::col::name, u"冯一"_s},
                                        {db::athletes::col::group, u"甲组"_s},
                                        {db::athletes::col::event, u"100米"_s}})
        pending.setValue(column, value);
    pending.update();
    const auto ids = [&](resultsdesk::LaneKey by, const QString& event) {
        const std::unique_ptr<ado::Recordset> read =
            resultsdesk::conversionEntries(meet, by, event, u"甲组"_s);
        QStringList out;
        for (int r = 0; r < read->recordCount(); ++r)
            out << read->viewValue(r, read->fieldIndex(db::athletes::col::id)).text();
        return out;
    };
    EXPECT_EQ(ids(resultsdesk::LaneKey::Name, u"100米"_s), (QStringList{u"1"_s, u"2"_s}));
    // An empty event stands for entries without one, Null in 7 and blanks in 8. It does not mean
    // that any event will do, or 1, 2 and 3 would be here too.
    EXPECT_EQ(ids(resultsdesk::LaneKey::Name, QString()), (QStringList{u"7"_s, u"8"_s}));
    // By code the event is not looked at, so 3, 7 and 8 join 1. Entry 2, stored with blanks around
    // its group, is in the list by name and not in this one.
    EXPECT_EQ(ids(resultsdesk::LaneKey::Code, u"100米"_s), (QStringList{u"1"_s, u"3"_s, u"7"_s, u"8"_s}))
        << "one code is one pupil, whatever his event";
}

TEST_F(ConvertingLanes, DoubleClickingACodeOfASpecialHeatOffersTheNameOfAPendingEntry) {
    addRows(db::athletes::table, entries);
    // SP1 is the special heat, where codes are written in the name cells. Heat 1 has such a text
    // in a name cell as well, but is an ordinary heat and serves as the counterexample.
    addRows(db::heat::table,
            {heatRow(u"SP1"_s, u"跳高"_s, u"甲组"_s, u"决赛"_s,
                     {{u" 0909 "_s, none, none, none, none}, {u"0101"_s, none, none, none, none}}),
             heatRow(u"1"_s, u"跳高"_s, u"甲组"_s, u"决赛"_s, {{u"0101"_s, none, none, u"0909"_s, none}})});
    FrmChair& chair = start();
    // The new entry is put into the recordset the entries window works on and is not stored. The
    // double click has to find it there, while the menu conversion at the end of the test must
    // not.
    ado::Recordset& pending = meet::MeetData::current().entries();
    pending.addNew();
    pending.setValue(db::athletes::col::id, u"0909"_s);
    pending.setValue(db::athletes::col::name, u" 周九 "_s);
    pending.update();
    ado::Recordset& heats = chair.AdcM->recordset();

    // The double click works on the recordset's current row and the grid's current column, so both
    // are set first. The code is found although the cell has blanks around it, and the name is
    // offered and written without those of the entry.
    heats.moveFirst();
    chair.DGdm->setCol(pos::name(1));
    chair.DGdm_DblClick();
    EXPECT_EQ(chair.mnuMToid->text(), u"转换为:周九"_s);
    chair.mnuMToid->trigger();
    EXPECT_EQ(value(chair, 0, pos::name(1)), u"周九"_s);

    // Nothing is offered for a name, a cell outside the names, or a heat that is not special.
    chair.mnuMToid->setText(u"转换为:"_s);
    // With the menu text set back to its bare beginning, any offer would show as a change. The
    // three tries are the cell that now holds the name 周九 and no code, a result cell, and a name
    // cell of the ordinary heat 1, whose text 0101 is an entered code.
    chair.DGdm_DblClick();
    chair.DGdm->setCol(pos::result(2));
    chair.DGdm_DblClick();
    heats.moveNext();
    chair.DGdm->setCol(pos::name(1));
    chair.DGdm_DblClick();
    EXPECT_EQ(chair.mnuMToid->text(), u"转换为:"_s);

    // The menu conversions read the entries as stored: the pending entry is not there, and its lane keeps
    // what it holds.
    select(chair, {1});
    // Lane 1 of heat 1 has the pending entry's code 0909 beside the name 0101. The conversion by
    // code finds nobody for it and reports the lane.
    m_dialogs.expectMessage(byCode).answer(ui::msg::Yes);
    m_dialogs.expectMessage(testsupport::contains(u"跳高 甲组 决赛 第1组 第1道 0101（编码 0909）"_s));
    chair.mnuX2->trigger();
    m_dialogs.verify();
    EXPECT_EQ(value(chair, 1, pos::name(1)), u"0101"_s);
}

// ---- table operations ----

TEST_F(ResultsDeskOperationsTest, DeletingTakesExactlyOneSelectedRowAfterTheQuestion) {
    addRows(db::heat::table, {heatRow(u"1"_s, u"100米"_s, u"甲组"_s, u"预赛"_s, {zhang}),
                              heatRow(u"2"_s, u"100米"_s, u"甲组"_s, u"预赛"_s, {li})});
    FrmChair& chair = start();
    for (auto rows : {std::initializer_list<int>{}, std::initializer_list<int>{0, 1}}) {
        select(chair, rows);
        m_dialogs.expectMessage(u"一次选定一行删除！"_s);
        chair.cmdDel->click();
    }
    select(chair, {1});
    m_dialogs.expectMessage(u"确认要删除所选的行吗?"_s).title(u"Edit records"_s).answer(ui::msg::No);
    chair.cmdDel->click();
    m_dialogs.verify();
    EXPECT_EQ(column(db::heat::table, db::heat::col::heatNumber), (QStringList{u"1"_s, u"2"_s}));

    // Heat 2 is still selected after the No, and the current row is moved to heat 1. What is gone
    // after the Yes must be heat 2, so the command goes by the selection. Afterwards the table,
    // the recordset and the grid's model each have to be down to one row.
    chair.AdcM->recordset().moveFirst();
    m_dialogs.expectMessage(u"确认要删除所选的行吗?"_s).answer(ui::msg::Yes);
    chair.cmdDel->click();
    m_dialogs.verify();
    EXPECT_EQ(column(db::heat::table, db::heat::col::heatNumber), QStringList{u"1"_s}) << "the selected row";
    EXPECT_EQ(chair.AdcM->recordset().recordCount(), 1);
    EXPECT_EQ(chair.DGdm->view()->model()->rowCount(), 1);
}

TEST_F(ResultsDeskOperationsTest, SortingFollowsTheAnswerAndTheCloseBoxSortsByEvent) {
    FrmChair& chair = start();
    chair.CmdPaixu->click(); // an empty table asks nothing
    m_dialogs.verify();
    // The heats are stored after the program started, and the form sees them once its recordset is
    // read again.
    addRows(db::heat::table, {heatRow(u"9"_s, u"跳远"_s, u"甲组"_s, u"决赛"_s, {}),
                              heatRow(u"10"_s, u"100米"_s, u"甲组"_s, u"预赛"_s, {}),
                              heatRow(u"2"_s, u"100米"_s, u"乙组"_s, u"决赛"_s, {})});
    chair.AdcM->recordset().requery();
    const QString question = u"请选择按什么排序:点'是'按小组序号,点'否'按属性,点'取消'按项目码."_s;
    // By round the two 决赛, heats 2 and 9, come before the 预赛 of heat 10. By event both 100米 heats
    // come before the 跳远, and among them heat 2 is ahead because the round is the second key.
    const struct {
        int answer;
        QStringList order;
    } cases[] = {
        {ui::msg::Yes, {u"10"_s, u"2"_s, u"9"_s}}, // texts: "10" before "9"
        {ui::msg::No, {u"2"_s, u"9"_s, u"10"_s}},
        {ui::msg::Cancel, {u"2"_s, u"10"_s, u"9"_s}},
    };
    for (const auto& c : cases) {
        m_dialogs.expectMessage(question).buttons(ui::MsgButtons::YesNoCancel).answer(c.answer);
        chair.CmdPaixu->click();
        m_dialogs.verify();
        QStringList order;
        for (int row = 0; row < 3; ++row)
            order << value(chair, row, pos::heatNumber);
        EXPECT_EQ(order, c.order) << c.answer;
    }
    EXPECT_EQ(chair.AdcM->recordset().sort(), u"项目码,属性,组码"_s);
    // The row goes straight into the table, so the form cannot know of it until the command reads
    // the table again. Closing the question counts as its Cancel and sorts by event. The new heat
    // has the same event and round as heat 2 but no group, and Null sorts before 乙组, so it comes
    // first.
    sql(u"insert into 比赛进程 (小组序号, 项目码, 属性) values ('1', '100米', '决赛')"_s);
    m_dialogs.expectMessage(question).cancel();
    chair.CmdPaixu->click();
    m_dialogs.verify();
    EXPECT_EQ(value(chair, 0, pos::heatNumber), u"1"_s) << "read again, in the chosen order";
    EXPECT_EQ(chair.AdcM->recordset().recordCount(), 4);
}

TEST_F(ResultsDeskOperationsTest, NarrowingTwiceRestoresTheWidthsOfAFreshlyBoundGrid) {
    addRows(db::heat::table, {heatRow(u"1"_s, u"100米"_s, u"甲组"_s, u"预赛"_s, {zhang})});
    FrmChair& chair = start();
    std::vector<double> started;
    for (int i = 0; i < chair.DGdm->columnCount(); ++i)
        started.push_back(chair.DGdm->columns(i).width());
    // Four columns are sampled after the first click: 0 and 36 shrink to 0.8 of their width, 4 and
    // 35 to 0.6. The second click must undo both factors.
    chair.CmdXiao->click();
    EXPECT_EQ(chair.CmdXiao->text(), u"放大"_s);
    EXPECT_DOUBLE_EQ(chair.DGdm->columns(0).width(), started[0] * 0.8);
    EXPECT_DOUBLE_EQ(chair.DGdm->columns(4).width(), started[4] * 0.6);
    EXPECT_DOUBLE_EQ(chair.DGdm->columns(35).width(), started[35] * 0.6);
    EXPECT_DOUBLE_EQ(chair.DGdm->columns(36).width(), started[36] * 0.8);
    chair.CmdXiao->click();
    EXPECT_EQ(chair.CmdXiao->text(), u"收缩"_s);
    chair.AdcM->recordset().moveFirst();
    // The widths after the second click are kept and compared with those a fresh binding gives,
    // not with the ones at the start. Column 0 shows that these differ: the program starts with a
    // width of its own, and that is lost as well.
    std::vector<double> restored;
    for (int i = 0; i < chair.DGdm->columnCount(); ++i)
        restored.push_back(chair.DGdm->columns(i).width());
    chair.DGdm->rebind();
    for (int i = 0; i < chair.DGdm->columnCount(); ++i)
        EXPECT_DOUBLE_EQ(restored[std::size_t(i)], chair.DGdm->columns(i).width()) << i;
    EXPECT_NE(restored[0], started[0]) << "the start's own widths are undone too";
}

TEST_F(ResultsDeskOperationsTest, DemonstrationResultsLieBetweenBestAndLowestWithPlacesFromOne) {
    addRows(db::heat::table, {heatRow(u"1"_s, u"100米"_s, u"甲组"_s, u"预赛"_s,
                                      {zhang,
                                       li,
                                       {u""_s, u"旧"_s, none, none, u"旧"_s},
                                       {u"王五"_s, none, none, none, none},
                                       {u"赵六"_s, none, none, none, none},
                                       {u"  "_s, none, none, none, none}})});
    FrmChair& chair = start();
    // Clock and seed are both fixed, so the draw does not depend on the time at which the test
    // runs.
    vb::Rng::instance().setClock([] { return int64_t(36'000'000); });
    vb::Rng::instance().seed(15);
    ado::Recordset& heats = chair.AdcM->recordset();
    heats.moveFirst();
    // Locking the table keeps the user from typing into the grid; the command must still be able
    // to write its results.
    chair.mnuLockTable->trigger();

    // 张三 and 李四 hold results: the user is told they are replaced by made-up ones.
    m_dialogs.expectMessage(testsupport::contains(u"演示成绩"_s)).answer(ui::msg::Yes);
    m_dialogs.expectInput(u"最好成绩："_s).title(u"input"_s).answer(u"11.5"_s);
    // The text after the number does not count: 14秒 is taken as 14, which is the upper limit
    // checked below.
    m_dialogs.expectInput(u"最低成绩："_s).title(u"input"_s).answer(u"14秒"_s);
    chair.COMMAND3->click();
    m_dialogs.verify();
    QStringList results, places;
    // These are the lanes with a real name. Lane 3 is named by an empty text, lane 6 by blanks and
    // lane 7 not at all, and they are checked separately to have been left as they were.
    for (int lane : {1, 2, 4, 5}) {
        const QString r = value(chair, 0, pos::result(lane));
        EXPECT_GE(vb::val(r), 11.5);
        EXPECT_LE(vb::val(r), 14.0);
        // For 12.34 the size 5 less the point's index 2 is 3, the point and two decimals. A whole
        // number passes too: indexOf gives -1 without a point, so 12 comes to 2 + 1 = 3.
        EXPECT_LE(r.size() - r.indexOf(u'.'), 3) << r.toStdString() << ": cut after two decimals";
        results << r;
        places << value(chair, 0, pos::place(lane));
    }
    QStringList sortedPlaces = places;
    sortedPlaces.sort();
    EXPECT_EQ(sortedPlaces.first(), u"1"_s);
    EXPECT_EQ(value(chair, 0, pos::result(3)), u"旧"_s) << "a lane named \"\" is no athlete";
    EXPECT_EQ(value(chair, 0, pos::place(3)), u"旧"_s);
    EXPECT_TRUE(heats.value(pos::result(6)).isNull()) << "nor is a lane of blanks";
    EXPECT_TRUE(heats.value(pos::result(7)).isNull());

    // The same best and lowest give every named lane that value and place 1.
    m_dialogs.expectMessage(testsupport::contains(u"演示成绩"_s)).answer(ui::msg::Yes);
    m_dialogs.expectInput(u"最好成绩："_s).answer(u"12"_s);
    m_dialogs.expectInput(u"最低成绩："_s).answer(u"12"_s);
    chair.COMMAND3->click();
    for (int lane : {1, 2, 4, 5}) {
        EXPECT_EQ(value(chair, 0, pos::result(lane)), u"12"_s);
        EXPECT_EQ(value(chair, 0, pos::place(lane)), u"1"_s);
    }

    // A cancelled best result ends the command at once, without asking for the lowest. An empty
    // lowest is refused with the same words after both were asked. The warning comes each time,
    // since the lanes already hold results.
    m_dialogs.expectMessage(testsupport::contains(u"演示成绩"_s)).answer(ui::msg::Yes);
    m_dialogs.expectInput(u"最好成绩："_s).cancel();
    m_dialogs.expectMessage(u"bad score!"_s);
    chair.COMMAND3->click();
    m_dialogs.expectMessage(testsupport::contains(u"演示成绩"_s)).answer(ui::msg::Yes);
    m_dialogs.expectInput(u"最好成绩："_s).answer(u"1"_s);
    m_dialogs.expectInput(u"最低成绩："_s).answer(u""_s);
    m_dialogs.expectMessage(u"bad score!"_s);
    chair.COMMAND3->click();
    // One step beyond the last row leaves no current heat. The command must say so before it asks
    // anything, which is why no other dialog is scripted.
    heats.moveLast();
    heats.moveNext();
    m_dialogs.expectMessage(u"不在表内"_s);
    chair.COMMAND3->click();
    m_dialogs.verify();
}

// The demonstration's places follow the heat's event as every other place does: a race's fastest first, a
// jump's longest first. Read back as stored once the grid leaves the row.
TEST_F(ResultsDeskOperationsTest, DemonstrationResultsArePlacedInTheOrderOfTheHeatsEvent) {
    const struct {
        QString event;
        bool smallestFirst;
    } cases[] = {{u"100米"_s, true}, {u"跳远"_s, false}};
    // The lanes have names and no results, so the command goes straight to the two inputs without
    // its warning.
    std::vector<Lane> named;
    for (const QString& name : {u"甲"_s, u"乙"_s, u"丙"_s, u"丁"_s, u"戊"_s, u"己"_s})
        named.push_back({name, none, none, none, none});
    std::vector<Row> rows;
    for (const auto& c : cases)
        rows.push_back(heatRow(QString::number(rows.size() + 1), c.event, u"甲组"_s, u"预赛"_s, named));
    addRows(db::heat::table, rows);
    FrmChair& chair = start();
    vb::Rng::instance().setClock([] { return int64_t(36'000'000); });
    vb::Rng::instance().seed(15);
    ado::Recordset& heats = chair.AdcM->recordset();
    // Moving to the next heat writes the one before it. The values are read in a second loop, from
    // the table and not from the grid.
    for (int row = 0; row < int(std::size(cases)); ++row) {
        heats.moveToViewRow(row);
        m_dialogs.expectInput(u"最好成绩："_s).answer(u"5.00"_s);
        m_dialogs.expectInput(u"最低成绩："_s).answer(u"8.00"_s);
        chair.COMMAND3->click();
        m_dialogs.verify();
    }
    for (int row = 0; row < int(std::size(cases)); ++row) {
        const auto& c = cases[row];
        QList<std::pair<double, int>> lanes; // result, place
        for (int lane = 1; lane <= 6; ++lane)
            lanes.append({column(db::heat::table, db::heat::col::result(lane)).at(row).toDouble(),
                          column(db::heat::table, db::heat::col::place(lane)).at(row).toInt()});
        // Compares each lane with each other lane: a strictly better result must have a strictly
        // smaller place. Equal results fall through the condition, so a tie in the draw cannot
        // fail the test. For the 跳远 "better" is the larger number.
        for (const auto& [a, placeA] : lanes)
            for (const auto& [b, placeB] : lanes)
                if (c.smallestFirst ? a < b : a > b) {
                    EXPECT_LT(placeA, placeB) << c.event.toStdString() << ": " << a << " and " << b;
                }
        // The comparison in pairs would also hold if the places began at 2, so the best result is
        // checked to be place 1.
        const auto best = std::ranges::min_element(lanes, [&c](const auto& x, const auto& y) {
            return c.smallestFirst ? x.first < y.first : x.first > y.first;
        });
        EXPECT_EQ(best->second, 1) << c.event.toStdString();
    }
}

// The made-up results are in the meet file as soon as they are shown, the row still current: an end or a
// power cut right after loses nothing. A store the database refuses is told, and the row stays as stored.
TEST_F(ResultsDeskOperationsTest, DemonstrationResultsAreInTheMeetFileTheMomentTheyAreMade) {
    addRows(db::heat::table,
            {heatRow(u"1"_s, u"100米"_s, u"甲组"_s, u"预赛"_s,
                     {{u"王五"_s, none, none, none, none}, {u"赵六"_s, none, none, none, none}})});
    FrmChair& chair = start();
    ado::Recordset& heats = chair.AdcM->recordset();
    heats.moveFirst();

    const std::vector<resultsdesktest::DatabaseRefusal> refusals =
        resultsdesktest::databaseRefusals(m_folder);
    // A reference into the list, so `refusals` has to stay alive while it is used. The refusal
    // lasts from refuse() to allow().
    const auto& viewOnly = refusals.back();
    viewOnly.refuse();
    // Best and lowest are the same, so each lane must get 12 and place 1 whatever is drawn, and
    // the test needs no fixed seed.
    m_dialogs.expectInput(u"最好成绩："_s).answer(u"12"_s);
    m_dialogs.expectInput(u"最低成绩："_s).answer(u"12"_s);
    m_dialogs.expectMessage(u"第 1 小组的演示成绩未能存入统计表：\n数据库错误："_s + viewOnly.reason);
    chair.COMMAND3->click();
    m_dialogs.verify();
    viewOnly.allow();
    // A refused store must not leave the row half edited: the recordset is out of its edit mode,
    // and the grid and the table both show no result. Otherwise leaving the row later would try to
    // write the made-up values after all.
    EXPECT_EQ(heats.editMode(), ado::EditMode::None);
    EXPECT_EQ(value(chair, 0, pos::result(1)), QString()) << "the grid shows what is stored";
    EXPECT_EQ(column(db::heat::table, db::heat::col::result(1)), QStringList{QString()});

    m_dialogs.expectInput(u"最好成绩："_s).answer(u"12"_s);
    m_dialogs.expectInput(u"最低成绩："_s).answer(u"12"_s);
    chair.COMMAND3->click();
    m_dialogs.verify();
    EXPECT_EQ(heats.editMode(), ado::EditMode::None);
    // The file is read through a connection of its own while the program is still on the row.
    // Values that were merely held in the recordset would not be seen this way.
    const SqliteFile meet(m_folder.mainDatabase());
    EXPECT_EQ(meet.rows(u"select 成绩1, 名次1, 成绩2, 名次2 from 比赛进程"_s), QStringList{u"12|1|12|1"_s});
}

// 造成绩名次 is a demonstration: over a heat's real results it says so and lets the user stop, and a heat
// whose lanes hold no result yet (or the "0" an empty table writes) gets its made-up results at once.
TEST_F(ResultsDeskOperationsTest, DemonstrationResultsOverRealResultsAskFirstAndNoKeepsThem) {
    // Heat 001 has two real results. Heat 002 has none that count: a 0, a blank, and a 13.0 in a
    // lane without a name, so the warning must come for the first heat and not for the second.
    addRows(db::heat::table, {heatRow(u"001"_s, u"800米"_s, u"甲组"_s, u"决赛"_s,
                                      {zhang, {u"李四"_s, u"2:31.20"_s, none, none, u"1"_s}}),
                              heatRow(u"002"_s, u"100米"_s, u"甲组"_s, u"预赛"_s,
                                      {{u"王五"_s, u"0"_s, none, none, none},
                                       {u"赵六"_s, u" "_s, none, none, none},
                                       {u""_s, u"13.0"_s, none, none, none}})});
    FrmChair& chair = start();
    vb::Rng::instance().setClock([] { return int64_t(36'000'000); });
    ado::Recordset& heats = chair.AdcM->recordset();

    heats.moveFirst();
    // The warning quotes the heat number as stored, with its leading zeros. After the No the table
    // must still hold the old texts, and the row must not be left in an edit.
    m_dialogs
        .expectMessage(
            u"第 001 小组已有成绩。“造成绩名次”是演示功能，将用随机编造的演示成绩和名次替换这些成绩，"
            u"原成绩不能恢复。继续吗？"_s)
        .buttons(ui::MsgButtons::YesNo)
        .answer(ui::msg::No);
    chair.COMMAND3->click();
    m_dialogs.verify();
    EXPECT_EQ(column(db::heat::table, u"成绩1"_s), (QStringList{u"12.5"_s, u"0"_s}));
    EXPECT_EQ(column(db::heat::table, u"成绩2"_s), (QStringList{u"2:31.20"_s, u" "_s}));
    EXPECT_EQ(heats.editMode(), ado::EditMode::None) << "nothing was written";

    // A time with minutes is read as the seconds it names.
    m_dialogs.expectMessage(testsupport::contains(u"演示成绩"_s)).answer(ui::msg::Yes);
    // 2:20 is 2 × 60 + 20 = 140 seconds, and with best and lowest equal that is what each lane
    // gets, written as plain seconds.
    m_dialogs.expectInput(u"最好成绩："_s).answer(u"2:20"_s);
    m_dialogs.expectInput(u"最低成绩："_s).answer(u"2:20"_s);
    chair.COMMAND3->click();
    m_dialogs.verify();
    EXPECT_EQ(value(chair, 0, pos::result(2)), u"140"_s);

    heats.moveNext();
    // No warning is scripted here, so the 0, the blank and the nameless 13.0 must not be taken for
    // results at stake.
    m_dialogs.expectInput(u"最好成绩："_s).answer(u"12"_s);
    m_dialogs.expectInput(u"最低成绩："_s).answer(u"12"_s);
    chair.COMMAND3->click();
    m_dialogs.verify();
    EXPECT_EQ(value(chair, 1, pos::result(1)), u"12"_s);
    EXPECT_EQ(value(chair, 1, pos::result(3)), u"13.0"_s) << "a lane without a name is no athlete";

    // A best result no heat can hold is a bad score, not an overflow.
    m_dialogs.expectMessage(testsupport::contains(u"演示成绩"_s)).answer(ui::msg::Yes);
    // The lanes now hold 12, so the warning is back. The number is beyond what a double can hold
    // and is refused right after the first input; the lowest result is not asked for and the 12
    // stays.
    m_dialogs.expectInput(u"最好成绩："_s).answer(u"1e309"_s);
    m_dialogs.expectMessage(u"bad score!"_s);
    chair.COMMAND3->click();
    m_dialogs.verify();
    EXPECT_EQ(value(chair, 1, pos::result(1)), u"12"_s);
}

TEST_F(ResultsDeskOperationsTest, ALockedGridRefusesTypingWhileTheCommandsStillWrite) {
    addRows(db::athletes::table, entries);
    addRows(db::heat::table,
            {heatRow(u"1"_s, u"100米"_s, u"甲组"_s, u"预赛"_s, {{u"张三"_s, none, none, none, none}})});
    FrmChair& chair = start();
    chair.mnuLockTable->trigger();
    QTableView* view = chair.DGdm->view();
    view->setCurrentIndex(view->model()->index(0, pos::unit(1)));
    // The key is sent to the grid's view the way the keyboard would deliver it, because locking
    // concerns typing and not values set by the program. The queued events are worked off before
    // the cell is read, so an edit on its way would be seen.
    for (QChar ch : u"x"_s) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QCoreApplication::sendEvent(view, &press);
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(value(chair, 0, pos::unit(1)), QString());

    // The conversion writes to the very cell that refused the key, which shows that the lock does
    // not reach the commands.
    select(chair, {0});
    m_dialogs.expectMessage(u"确认要按所选的行的姓名找出对应运动员单位和编码并填写到相应栏中吗?"_s)
        .answer(ui::msg::Yes);
    chair.mnuX1->trigger();
    m_dialogs.verify();
    EXPECT_EQ(value(chair, 0, pos::unit(1)), u"一中"_s);
}

// ---- printing ----

class PrintingHeats : public ResultsDeskOperationsTest {
protected:
    const QString notePrompt =
        u"请输入备注内容:(默认情况下打印小组平均成绩作为备注,如果不需要打印备注则输入一个空格,如果需要打印总成绩则键入:总成绩)"_s;

    // The command asks first whether results are to be printed and then for the note. 平均成绩 prints
    // the average and 总成绩 the total, while another text is printed as typed. The printing is over
    // when click() returns, so a test can look at the recorded document straight after this call.
    void printSelected(FrmChair& chair, int answer, const QString& note) {
        m_dialogs.expectMessage(u"将按所选的行打印出表格,成绩栏内容是否打印?"_s)
            .caption(u"打印小组表"_s)
            .buttons(ui::MsgButtons::YesNoCancel)
            .answer(answer);
        m_dialogs.expectInput(notePrompt).title(u"输入"_s).answer(note);
        chair.Command7->click();
        m_dialogs.verify();
    }

    // The texts of a page that start with one of the given words.
    static QStringList textsStarting(const testsupport::RecordingPrinter::Page& page, const QString& start) {
        // The average and total lines begin with 本小组, so counting the texts with that beginning
        // counts the heats that got such a line.
        QStringList out;
        for (const auto& t : page.texts())
            if (t.text.startsWith(start)) out << t.text;
        return out;
    }
    static QStringList allTexts(const testsupport::RecordingPrinter::Page& page) {
        QStringList out;
        for (const auto& t : page.texts())
            out << t.text;
        return out;
    }
};

TEST_F(PrintingHeats, SixSelectedHeatsFillAPageAndStartASecondWithResultsPlacesAndTheAverage) {
    // In each heat 12.10 and 12.30 are results, while the 0 and the word 犯规 are not. The average
    // is therefore 24.4 / 2 = 12.2 and not a quarter of the sum, and the total is 24.4.
    std::vector<std::vector<vb::Variant>> rows;
    for (int i = 1; i <= 6; ++i)
        rows.push_back(heatRow(QString::number(i), u"100米"_s, u"甲组"_s, u"决赛"_s,
                               {{u"甲"_s, u"12.10"_s, none, none, u"0"_s},
                                {u"乙"_s, u"12.30"_s, none, none, u"2"_s},
                                {u"丙"_s, u"0"_s, none, none, u"1"_s},
                                {u"丁"_s, u"犯规"_s, none, none, none}}));
    addRows(db::heat::table, rows);
    FrmChair& chair = start();
    testsupport::RecordingPrinter printer;
    // Heat 6 is picked first, then heats 1 to 5. Five heats fill a page, so the first page holds
    // 6, 1, 2, 3 and 4, and heat 5 is alone on the second. If the table's order were followed,
    // heat 6 would be there instead.
    select(chair, {5, 0, 1, 2, 3, 4});
    printSelected(chair, ui::msg::Yes, u"平均成绩"_s);

    ASSERT_EQ(printer.documents().size(), 1u);
    const auto& document = printer.documents()[0];
    EXPECT_TRUE(document.ended);
    ASSERT_EQ(document.pages.size(), 2u);
    EXPECT_EQ(document.pages[0].orientation, printer::Portrait);
    EXPECT_EQ(textsStarting(document.pages[0], u"本小组"_s).size(), 5);
    EXPECT_EQ(textsStarting(document.pages[1], u"本小组"_s), QStringList{u"本小组平均成绩为: 12.2"_s})
        << "a zero and a text are no results";
    const QStringList second = allTexts(document.pages[1]);
    // The printed fields are filled up with blanks to a fixed width, six characters for the heat
    // number and the place and ten for a result. The blanks belong to the expected texts: they
    // tell a place 0 from a result 0.
    EXPECT_TRUE(second.contains(u"5     "_s)) << "the picked order: heat 6 first, heat 5 last";
    EXPECT_TRUE(second.contains(u"12.10     "_s)) << "results as typed, with their two decimals";
    EXPECT_TRUE(second.contains(u"12.30     "_s));
    EXPECT_TRUE(second.contains(u"2     "_s));
    EXPECT_FALSE(second.contains(u"0     "_s)) << "place 0 prints blank";
    EXPECT_FALSE(second.contains(u"0         "_s)) << "result 0 prints blank";
    EXPECT_EQ(chair.AdcM->recordset().value(pos::heatNumber).text(), u"5"_s) << "left on the last printed";

    // Each printing adds a document to the recorder, so the next ones are found at index 1, 2 and
    // 3.
    select(chair, {0});
    printSelected(chair, ui::msg::Yes, u"总成绩"_s);
    EXPECT_EQ(textsStarting(printer.documents()[1].pages[0], u"本小组"_s),
              QStringList{u"本小组总成绩为: 24.4"_s});
    // With the answer No the results and the places are left out, and the average is not printed
    // either, although it was asked for. A note the user typed himself still appears, as the last
    // printing shows.
    printSelected(chair, ui::msg::No, u"平均成绩"_s);
    const QStringList plain = allTexts(printer.documents()[2].pages[0]);
    EXPECT_FALSE(plain.contains(u"12.10     "_s));
    EXPECT_FALSE(plain.contains(u"2     "_s)) << "no places";
    EXPECT_TRUE(textsStarting(printer.documents()[2].pages[0], u"本小组"_s).isEmpty());
    printSelected(chair, ui::msg::No, u"请核对"_s);
    EXPECT_EQ(textsStarting(printer.documents()[3].pages[0], u"请核对"_s), QStringList{u"请核对"_s});
}

TEST_F(PrintingHeats, TheWholeTablePrintsWithoutResultsAfterItsQuestion) {
    FrmChair& chair = start();
    testsupport::RecordingPrinter printer;
    // Nothing is selected, so the command turns to the whole table, finds it empty, and ends
    // without asking or printing.
    m_dialogs.expectMessage(u"统计表为空！"_s);
    chair.Command7->click();
    m_dialogs.verify();

    addRows(db::heat::table, {heatRow(u"1"_s, u"100米"_s, u"甲组"_s, u"决赛"_s, {zhang, li}),
                              heatRow(u"2"_s, u"100米"_s, u"乙组"_s, u"决赛"_s, {zhang})});
    chair.AdcM->recordset().requery();
    m_dialogs.expectMessage(u"将打印全表内小组！继续吗？"_s)
        .buttons(ui::MsgButtons::YesNo)
        .answer(ui::msg::No);
    chair.Command7->click();
    m_dialogs.verify();
    EXPECT_TRUE(printer.documents().empty());

    // Still without a selection, the heats of the whole table are printed after one question.
    // Results are not offered, and the note 平均成绩 brings no average line. The walk ends past the
    // last row.
    m_dialogs.expectMessage(u"将打印全表内小组！继续吗？"_s).answer(ui::msg::Yes);
    m_dialogs.expectInput(notePrompt).answer(u"平均成绩"_s);
    chair.Command7->click();
    m_dialogs.verify();
    ASSERT_EQ(printer.documents().size(), 1u);
    const QStringList texts = allTexts(printer.documents()[0].pages[0]);
    EXPECT_TRUE(texts.contains(u"乙组    "_s));
    EXPECT_FALSE(texts.contains(u"12.5  "_s));
    EXPECT_TRUE(textsStarting(printer.documents()[0].pages[0], u"本小组"_s).isEmpty());
    EXPECT_TRUE(chair.AdcM->recordset().eof());
}

TEST_F(PrintingHeats, APdfOfTheHeatsReadsBackOrTheUserIsToldWhyThereIsNone) {
    addRows(db::heat::table,
            {heatRow(u"101"_s, u"男子100米"_s, u"高中组"_s, u"决赛"_s,
                     {zhang, li, {u"欧阳明"_s, u"11.85"_s, u"第一中学"_s, u"0103"_s, u"1"_s}})});
    FrmChair& chair = start();
    // With the setting on and no printer installed, the print has to become a PDF file. Both must
    // be in place before the command is triggered.
    settings::savePrintToPdf(true);
    printer::Printer::install(nullptr);
    select(chair, {0});
    // The print ends by naming the file it became.
    m_dialogs.expectMessage(u"将按所选的行打印出表格,成绩栏内容是否打印?"_s).answer(ui::msg::Yes);
    m_dialogs.expectInput(notePrompt).answer(u"平均成绩"_s);
    m_dialogs.expectMessage(testsupport::contains(u"没有可用的打印机，打印内容已保存为 PDF 文件：\n"_s));
    chair.Command7->click();
    m_dialogs.verify();
    // The finished file is handed to the desktop to be opened, and the test takes its path from
    // there. The message must end with that same path, written with the separators of the
    // platform.
    ASSERT_EQ(m_desktop.openedFiles().size(), 1);
    const QString pdf = m_desktop.openedFiles().front();
    EXPECT_TRUE(m_dialogs.messages().last().endsWith(QDir::toNativeSeparators(pdf)))
        << m_dialogs.messages().last().toStdString();
    EXPECT_TRUE(
        QFileInfo(pdf).absolutePath().startsWith(QFileInfo(shell::outputFolder()).absoluteFilePath()));
    // Text taken out of a PDF may hold compatibility forms in place of the ordinary characters.
    // The KC normalization folds them together, so that the words below can be found. The average
    // of the three results is (12.5 + 12.1 + 11.85) / 3 = 12.15.
    const QString text = testsupport::runTool(u"pdftotext"_s, {u"-enc"_s, u"UTF-8"_s, pdf, u"-"_s})
                             .normalized(QString::NormalizationForm_KC);
    for (const QString& word :
         {u"小组序号:"_s, u"欧阳明"_s, u"第一中学"_s, u"11.85"_s, u"本小组平均成绩为: 12.15"_s})
        EXPECT_TRUE(text.contains(word)) << word.toStdString() << " in " << text.toStdString();
    // A picture of the page is made only if a folder for screenshots is set; the test's outcome
    // does not depend on it.
    if (!testsupport::screenshotFolder().isEmpty())
        testsupport::runTool(u"pdftoppm"_s,
                             {u"-png"_s, u"-r"_s, u"80"_s, u"-singlefile"_s, pdf,
                              QDir(testsupport::screenshotFolder()).filePath(u"results-print"_s)});

    // Without a printer and without a writable output folder there is no document, and the user hears so.
    {
        // Both guards last to the end of this block and are undone in reverse order, the write
        // lock first. After it the count of opened files must still be 1: the failed print told
        // the user and opened nothing.
        testsupport::FilePermissionsObeyed obeyed;
        testsupport::WithoutWrite locked(shell::outputFolder());
        m_dialogs.expectMessage(u"将按所选的行打印出表格,成绩栏内容是否打印?"_s).answer(ui::msg::Yes);
        m_dialogs.expectInput(notePrompt).answer(u"平均成绩"_s);
        m_dialogs.expectMessage(testsupport::contains(u"小组表未能打印"_s));
        chair.Command7->click();
        m_dialogs.verify();
    }
    EXPECT_EQ(m_desktop.openedFiles().size(), 1);
    printer::Printer::install(nullptr);
}

TEST_F(ResultsDeskOperationsTest, ScreenshotOfTheNarrowedGridWithTheConversionPopUpOverASpecialHeat) {
    addRows(db::athletes::table, entries);
    std::vector<std::vector<vb::Variant>> rows;
    // Twelve ordinary heats fill rows 0 to 11, so the special heat SP1 is in row 12, the row
    // addressed below and the one moveLast() goes to.
    for (int i = 1; i <= 12; ++i)
        rows.push_back(heatRow(QString::number(i), u"100米"_s, u"甲组"_s, u"预赛"_s, {zhang, li}));
    rows.push_back(heatRow(u"SP1"_s, u"跳高"_s, u"甲组"_s, u"决赛"_s,
                           {{u"0101"_s, none, none, none, none}, {u"0102"_s, none, none, none, none}}));
    addRows(db::heat::table, rows);
    FrmChair& chair = start();
    chair.resize(1600, 1000);
    chair.show();
    chair.CmdXiao->click();
    ado::Recordset& heats = chair.AdcM->recordset();
    heats.moveLast();
    chair.DGdm->setCol(pos::name(2));
    QTableView* view = chair.DGdm->view();
    // The row has to be scrolled into view before its rectangle is asked for, or the rectangle
    // would not lie in the visible part of the grid.
    view->scrollTo(view->model()->index(12, pos::name(2)));
    const QRect cell = view->visualRect(view->model()->index(12, pos::name(2)));
    // visualRect() counts from the grid's viewport and the pointer's position from the screen,
    // hence the mapping. The pointer is put in the middle of the cell that is double-clicked.
    QCursor::setPos(view->viewport()->mapToGlobal(cell.center()));
    chair.DGdm_DblClick();
    EXPECT_EQ(chair.mnuMToid->text(), u"转换为:李四"_s);
    QCoreApplication::processEvents();
    EXPECT_TRUE(chair.mnuChange->isVisible());
    EXPECT_EQ(testsupport::lookOver(chair, u"FrmChair"_s), QStringList());
    // Grabbing the form does not take in the pop-up menu, which is a window of its own. It is
    // grabbed separately and painted into the picture at its position, mapped from the screen to
    // the form.
    QImage picture = chair.grab().toImage();
    {
        // The painter lives in this inner block so that it has finished with the picture before
        // the picture is saved.
        QPainter painter(&picture);
        painter.drawPixmap(chair.mapFromGlobal(chair.mnuChange->pos()), chair.mnuChange->grab());
    }
    testsupport::keepScreenshot(picture, u"frmchair-conversion-popup.png"_s);
    // The menu would otherwise still be open when the test ends.
    chair.mnuChange->hide();
}

} // namespace
