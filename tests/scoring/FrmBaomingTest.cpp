/*
 * Drives the results window as a user would: click handlers are called, the dialogs they raise are
 * answered from m_dialogs, and the outcome is read from the grid's recordset, the captions or the
 * database. Rows are stored first, then window() loads and shows the form. Queries narrow the
 * recordset behind rs(), and edits stay pending in it until they are saved or dropped, so much of
 * the checking concerns which rows and which unsaved changes survive a click. Expected dialogs are
 * queued before the click that raises them.
 */
#include "scoring/frmBaoming.h"

#include "db/TableAthletes.h"
#include "db/TableEvents.h"
#include "db/TableHeats.h"
#include "db/TableScoringRules.h"
#include "meet/MeetData.h"
#include "meet/MeetLists.h"
#include "platform/ado/Recordset.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Label.h"
#include "scoring/ResultsExports.h"
#include "scoring/ScoringSteps.h"
#include "support/GuiTestMain.h"
#include "support/MeetRows.h"
#include "support/ProgramTest.h"
#include "support/RecordingWorkbookHost.h"
#include "support/SetUpTables.h"
#include "support/SqliteFile.h"
#include "support/WindowLooks.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

#include <gtest/gtest.h>

#include <array>

using namespace Qt::StringLiterals;

namespace {

namespace col = db::athletes::col;
// Leaves a field without a value, as opposed to 0.0: the two score queries treat these
// differently.
const vb::Variant null = vb::Variant::null();

// Starts from a database with two events and one group. The static helpers read the recordset the
// window works on, so what they return follows its present query and sort.
class FrmBaomingTest : public testsupport::ProgramTest {
protected:
    // The base set-up has to come first, and events and groups are stored before a test opens the
    // window.
    void SetUp() override {
        ProgramTest::SetUp();
        testsupport::storeEvents(m_folder.mainDatabase(), {u"100米"_s, u"跳远"_s});
        testsupport::storeGroups(m_folder.mainDatabase(), {u"甲组"_s});
    }
    // 张三 得分 9, 李四 得分 0, 王五 得分 Null.
    void threeEntries() {
        // 王五's row ends after 项目码, so his result, place and points stay unset.
        addRows(
            u"运动员"_s,
            {{u"01"_s, u"张三"_s, u"男"_s, u"一中"_s, u"甲组"_s, u"100米"_s, null, null, 12.1, u"1"_s, 9.0},
             {u"02"_s, u"李四"_s, u"男"_s, u"二中"_s, u"甲组"_s, u"100米"_s, null, null, 12.5, u""_s, 0.0},
             {u"03"_s, u"王五"_s, u"男"_s, u"一中"_s, u"甲组"_s, u"跳远"_s}});
    }
    // Store the rows before the first call, because the count caption is already filled in when
    // this returns. Events are settled after show() so that the sizes and positions the tests read
    // are the laid-out ones.
    frmBaoming& window() {
        frmBaoming& w = ui::form<frmBaoming>();
        w.show();
        testsupport::settleEvents();
        return w;
    }
    // Shared by the window and the tests: a setValue() here acts on the current row, like an edit
    // in the grid.
    static ado::Recordset& rs() { return meet::MeetData::current().entries(); }
    static QStringList names() {
        QStringList out;
        // Goes by row of the current view, so a query changes how many names come back and a sort
        // changes their order.
        for (int r = 0; r < rs().recordCount(); ++r)
            out << rs().viewValue(r, db::athletes::pos::name).text();
        return out;
    }
    static std::vector<double> widths(frmBaoming& w) {
        std::vector<double> out;
        for (int c = 0; c < w.DataGrid1->columnCount(); ++c)
            out.push_back(w.DataGrid1->columns(c).width());
        return out;
    }
};

TEST_F(FrmBaomingTest, ColumnWidthsFollowTheGridWidthOnLoadAndOnTheScoreQueries) {
    threeEntries();
    frmBaoming& w = window();
    ASSERT_EQ(w.DataGrid1->columnCount(), 15);
    // The grid gets its width before the first reading of the columns, so a difference between the
    // two readings comes from the click alone.
    ui::setWidth(w.DataGrid1, 10080);
    const std::vector<double> before = widths(w);
    w.mnuHaveScode_Click();
    // Fractions of the grid's width: 10080 / 16 = 630, / 12 = 840, / 20 = 504, / 5 = 2016, / 10 =
    // 1008, / 14 = 720 and / 18 = 560. The eleven values are for columns 0 to 10.
    const std::vector<double> at10080{630, 840, 504, 2016, 840, 1008, 720, 720, 720, 560, 630};
    const std::vector<double> after = widths(w);
    for (size_t c = 0; c < at10080.size(); ++c)
        EXPECT_NEAR(after[c], at10080[c], 0.01) << "column " << c;
    for (size_t c = 11; c < 15; ++c)
        EXPECT_NEAR(after[c], before[c], 0.01) << "column " << c << " keeps its width";
}

TEST_F(FrmBaomingTest, LoadAndSaveNarrowTheirColumnsAndResizingMovesOnlyTheGridNoticeAndSteps) {
    threeEntries();
    frmBaoming& w = window();
    // After the load: the fixed parts of the grid's width, then column 3 × 0.6 × 0.7, 6 × 0.8, 1, 2, 4 × 0.7.
    const std::vector<double> loaded = widths(w);
    // Dividing by column 0, a sixteenth of the grid, cancels the grid's width. Column 3 is a fifth
    // of it times 0.6 × 0.7, so the ratio is 16 / 5 × 0.42 = 1.344. Columns 1 and 6 work the same
    // way with one factor, and column 7 with none.
    EXPECT_NEAR(loaded[3] / loaded[0], 16.0 / 5 * 0.42, 0.01);
    EXPECT_NEAR(loaded[6] / loaded[0], 16.0 / 14 * 0.8, 0.01);
    EXPECT_NEAR(loaded[1] / loaded[0], 16.0 / 12 * 0.7, 0.01);
    EXPECT_NEAR(loaded[7] / loaded[0], 16.0 / 14, 0.01);

    m_dialogs.expectMessage(u"已保存表内数据！"_s);
    w.mnuReset_Click();
    const std::vector<double> saved = widths(w);
    // Column 5 is the measure here: if both columns start equally wide after rebinding, the
    // factors 0.6 and 0.7 leave 0.42 for column 3. Column 6 ends at 0.6, against a factor of 0.8
    // after the load.
    EXPECT_NEAR(saved[3] / saved[5], 0.42, 0.01) << "on the widths the rebound grid has";
    EXPECT_NEAR(saved[6] / saved[5], 0.6, 0.01);

    // Read before the resize, as the values that must not change.
    const int buttonsTop = ui::top(w.CmdQN);
    const int gridHeight = ui::height(w.DataGrid1);
    // The window grows in both directions at once, so one resize shows that its width is followed
    // and its height is not.
    w.resize(w.width() + 200, w.height() + 100);
    testsupport::settleEvents();
    const double outer = ui::width(&w);
    EXPECT_NEAR(ui::width(w.DataGrid1), 0.95 * outer, 30);
    EXPECT_EQ(ui::width(w.Label6), ui::width(w.DataGrid1));
    // The step buttons are measured as one row, from the left edge of CmdQN to the right edge of
    // CmdZF.
    EXPECT_NEAR(ui::left(w.CmdZF) + ui::width(w.CmdZF) - ui::left(w.CmdQN), 0.98 * ui::width(w.DataGrid1),
                60);
    EXPECT_EQ(ui::left(w.CmdWriteScode), ui::left(w.CmdQN) + ui::width(w.CmdQN));
    EXPECT_EQ(ui::top(w.CmdQN), buttonsTop) << "a taller window moves nothing";
    EXPECT_EQ(ui::height(w.DataGrid1), gridHeight);
}

TEST_F(FrmBaomingTest, ASaveTheDatabaseRefusesKeepsTheChangesAndSaysWhy) {
    threeEntries();
    // Makes SQLite abort an UPDATE of 运动员 with this text, while reading still works. The window
    // can therefore load and run its query, and the failure comes when a changed row is stored.
    sql(u"create trigger refuse before update on 运动员 begin select raise(abort, '磁盘已满'); end"_s);
    frmBaoming& w = window();
    w.mnuHaveScode_Click();
    rs().moveFirst();
    rs().setValue(col::bonus, vb::Variant(2.0));
    // A step shows the whole meet first, storing what is pending: refused, the step does not run.
    m_dialogs.expectMessage(testsupport::contains(u"磁盘已满"_s));
    w.CmdZF_Click();
    EXPECT_TRUE(rs().hasPendingChanges());
    EXPECT_EQ(names(), QStringList{u"张三"_s}) << "still the query's rows";
    m_dialogs.expectMessage(testsupport::contains(u"磁盘已满"_s));
    w.mnuReset_Click();
    EXPECT_TRUE(rs().hasPendingChanges());
    // The success message after a refused save would make the user believe that the changes are
    // stored.
    EXPECT_FALSE(m_dialogs.messages().contains(u"已保存表内数据！"_s));
}

TEST_F(FrmBaomingTest, ScoreQueriesAndAllAthletesAskBeforeDroppingPendingChanges) {
    threeEntries();
    frmBaoming& w = window();
    EXPECT_EQ(w.labrs->caption(), u"合计人次: 3"_s);
    w.mnuHaveScode_Click();
    EXPECT_EQ(names(), QStringList{u"张三"_s}) << "a Null 得分 is in neither";
    w.mnuHaveNoScode_Click();
    EXPECT_EQ(names(), QStringList{u"李四"_s});
    EXPECT_EQ(w.labrs->caption(), u"合计人次: 1"_s);

    rs().moveFirst();
    // The current row is 李四, the one entry the query shows. Yes commits his 3 before the window is
    // widened, so the table then holds 9, 3 and an empty value.
    rs().setValue(col::points, vb::Variant(3.0));
    m_dialogs.expectMessage(u"表内有尚未保存的修改，先保存吗？"_s)
        .buttons(ui::MsgButtons::YesNo)
        .answer(ui::msg::Yes);
    w.mnuAll_Click();
    EXPECT_EQ(names().size(), 3);
    EXPECT_EQ(column(u"运动员"_s, col::points), (QStringList{u"9"_s, u"3"_s, u""_s})) << "committed first";

    rs().moveFirst();
    // Now 张三 is the first row, with a pending 4. No drops it, so the query runs on the stored 9, 3
    // and Null and finds two entries.
    rs().setValue(col::points, vb::Variant(4.0));
    m_dialogs.expectMessage(u"表内有尚未保存的修改，先保存吗？"_s).answer(ui::msg::No);
    w.mnuHaveScode_Click();
    EXPECT_EQ(names().size(), 2);
    EXPECT_FALSE(rs().hasPendingChanges()) << "dropped as the user chose";
}

// After 已得分运动员 清除成绩 cleared only the rows shown, and step 1 said it found no sub-entry although
// every one was in 运动员: the combined event got no place, points or medal while every other final was
// scored.
TEST_F(FrmBaomingTest, ClearingAndEveryStepWorkOnTheWholeMeetWhateverTheQueryShows) {
    namespace ev = db::events::col;
    testsupport::storeEvents(m_folder.mainDatabase(),
                             std::vector<std::pair<QString, QString>>{{u"100米"_s, u"8"_s}});
    testsupport::MeetRows tables(m_folder.mainDatabase());
    // The remark names the sub-events between percent signs. A sub-event's own code is the
    // combined code, a percent sign and its name, as in 男子二项%跳远.
    tables.event({{ev::code, u"男子二项"_s}, {ev::heatCapacity, u"0"_s}, {ev::remark, u"%跳远%铅球%"_s}});
    // The nth number of the rule belongs to the nth place: first place brings 9 points and second
    // 7, as expected after step 3.
    for (const QString& event : {u"100米"_s, u"男子二项"_s})
        tables.scoringRule({{db::scoringrules::col::event, event},
                            {db::scoringrules::col::group, u"甲组"_s},
                            {db::scoringrules::col::scoring, u"9/7/6/5/4/3/2/1/"_s}});
    // Name, result and place (a sub-event's points) of each lane.
    const auto heat = [&tables](const QString& number, const QString& event,
                                const std::vector<std::array<QString, 3>>& lanes) {
        namespace hc = db::heat::col;
        // The row is a reference into tables, so its lanes have to be set before tables.write().
        // Lane numbers start at 1, while the vector starts at 0.
        auto& row = tables.heat(
            {{hc::heatNumber, number}, {hc::event, event}, {hc::group, u"甲组"_s}, {hc::round, u"决赛"_s}});
        for (int lane = 1; lane <= int(lanes.size()); ++lane) {
            const auto& [name, result, place] = lanes[size_t(lane - 1)];
            row.set(hc::name(lane), name).set(hc::result(lane), result).set(hc::place(lane), place);
        }
    };
    heat(u"001"_s, u"男子二项%跳远"_s, {{u"张三"_s, u"6.10"_s, u"700"_s}});
    heat(u"002"_s, u"男子二项%铅球"_s, {{u"张三"_s, u"12.5"_s, u"650"_s}});
    heat(u"003"_s, u"100米"_s, {{u"李四"_s, u"12.10"_s, u"1"_s}, {u"王五"_s, u"12.50"_s, u"2"_s}});
    tables.write();
    // Events and rules were added after the set-up, so the lists are read again before the window
    // opens.
    testsupport::rereadMeetLists();
    // Earlier values everywhere; only 李四 has points.
    const auto entry = [](const QString& id, const QString& name, const QString& event, double points) {
        // Leftover values in the result fields make an entry that the clearing or a step skipped
        // show up in the later comparisons.
        return Row{id,  name,   u"男"_s, u"一中"_s, u"甲组"_s, event,     1.0, 1.0,
                   1.0, u"5"_s, points,  1.0,       u"破1"_s,  u"金牌"_s, 1.0};
    };
    addRows(u"运动员"_s,
            {entry(u"01"_s, u"张三"_s, u"男子二项"_s, 0.0),
             entry(u"01"_s, u"张三"_s, u"男子二项%跳远"_s, 0.0),
             entry(u"01"_s, u"张三"_s, u"男子二项%铅球"_s, 0.0), entry(u"02"_s, u"李四"_s, u"100米"_s, 9.0),
             entry(u"03"_s, u"王五"_s, u"100米"_s, 0.0)});
    frmBaoming& w = window();
    const auto stored = [this](const QString& field) { return column(u"运动员"_s, field); };
    // Used after a click on a narrowed window: both the recordset and the caption must be back at
    // the five entries.
    const auto expectWholeMeetShown = [&w] {
        EXPECT_EQ(names().size(), 5);
        EXPECT_EQ(w.labrs->caption(), u"合计人次: 5"_s);
    };

    w.mnuHaveScode_Click();
    ASSERT_EQ(names(), QStringList{u"李四"_s});
    m_dialogs.expectMessage(scoring::text::clearQuestion).buttons(ui::MsgButtons::YesNo).answer(ui::msg::Yes);
    w.mnuClear_Click();
    // The query showed one row, yet five zeros are expected per field, so the clearing must reach
    // the hidden entries too.
    for (const QString& field : {col::combinedPoints, col::points, col::bonus, col::total})
        EXPECT_EQ(stored(field), QStringList(5, u"0"_s)) << field.toStdString();
    EXPECT_EQ(stored(col::medal), QStringList(5, u""_s));
    expectWholeMeetShown();

    w.mnuHaveScode_Click();
    // With no row shown, step 1 can find its entries only if it widens the window first.
    ASSERT_EQ(names().size(), 0) << "nobody has points after the clearing";
    m_dialogs.expectMessage(u"第一步操作结束！"_s);
    w.CmdQN_Click();
    // The combined entry gets the sum 700 + 650 = 1350, the sub-entries their own points, and the
    // two 100米 entries keep 0.
    EXPECT_EQ(stored(col::combinedPoints), (QStringList{u"1350"_s, u"700"_s, u"650"_s, u"0"_s, u"0"_s}));
    expectWholeMeetShown();

    w.mnuHaveScode_Click();
    m_dialogs.expectMessage(u"第二步操作结束！"_s);
    w.CmdWriteScode_Click();
    m_dialogs.expectMessage(u"第三步操作结束！"_s);
    w.CmdWrite_Click();
    // 张三's combined entry is first as the one competitor in its event. The sub-entries get neither
    // place nor points, which is why the query for entries without points finds exactly those two
    // next.
    EXPECT_EQ(stored(col::place), (QStringList{u"1"_s, u""_s, u""_s, u"1"_s, u"2"_s}));
    EXPECT_EQ(stored(col::points), (QStringList{u"9"_s, u"0"_s, u"0"_s, u"9"_s, u"7"_s}));

    w.mnuHaveNoScode_Click();
    ASSERT_EQ(names().size(), 2) << "the two sub-entries";
    m_dialogs.expectMessage(scoring::text::recordsQuestion)
        .buttons(ui::MsgButtons::YesNo)
        .answer(ui::msg::Yes);
    // This test stores no records, so the step reports that medals were given without them. The
    // leftover 破1 is gone from the five rows, and places 1 and 2 have become 金牌 and 银牌.
    m_dialogs.expectMessage(scoring::text::medalsWithoutRecords);
    w.Command1_Click();
    EXPECT_EQ(stored(col::medal), (QStringList{u"金牌"_s, u""_s, u""_s, u"金牌"_s, u"银牌"_s}));
    EXPECT_EQ(stored(col::record), QStringList(5, u""_s));
    expectWholeMeetShown();

    // A bonus typed while the window is narrowed is kept for the totals, not dropped by the widening.
    w.mnuHaveScode_Click();
    ASSERT_EQ(names().size(), 3);
    // find() moves the cursor to 李四, and the bonus goes to that row. His total becomes 9 + 3 = 12
    // although the bonus was still pending at the click.
    ASSERT_TRUE(rs().find(col::name, u"李四"_s));
    rs().setValue(col::bonus, vb::Variant(3.0));
    m_dialogs.expectMessage(u"第五步操作结束！"_s);
    w.CmdZF_Click();
    EXPECT_EQ(stored(col::total), (QStringList{u"9"_s, u"0"_s, u"0"_s, u"12"_s, u"7"_s}));
    expectWholeMeetShown();
}

// Step 2's places and points stayed in the window's batch: 已得分运动员's "表内有尚未保存的修改，先保存吗？"
// answered 否 threw them away, and steps 3 to 5 left the combined event without points, medal or team
// points. Step 2 stores its work when it ends, as the other steps do.
TEST_F(FrmBaomingTest, StepTwoStoresTheCombinedPlacesAndPointsWhenItEnds) {
    namespace ev = db::events::col;
    namespace hc = db::heat::col;
    testsupport::MeetRows tables(m_folder.mainDatabase());
    tables.event({{ev::code, u"男子二项"_s}, {ev::heatCapacity, u"0"_s}, {ev::remark, u"%跳远%铅球%"_s}});
    tables.scoringRule({{db::scoringrules::col::event, u"男子二项"_s},
                        {db::scoringrules::col::group, u"甲组"_s},
                        {db::scoringrules::col::scoring, u"9/7/6/5/4/3/2/1/"_s}});
    // A sub-event's points stand in the place field of its heat. They add up to 700 + 650 = 1350
    // for 张三 and 620 + 560 = 1180 for 李四.
    const struct {
        QString number, subEvent;
        QStringList results, points; // 张三's, then 李四's
    } heats[] = {{u"001"_s, u"男子二项%跳远"_s, {u"6.10"_s, u"5.80"_s}, {u"700"_s, u"620"_s}},
                 {u"002"_s, u"男子二项%铅球"_s, {u"12.5"_s, u"11.0"_s}, {u"650"_s, u"560"_s}}};
    const QStringList athletes{u"张三"_s, u"李四"_s};
    for (const auto& h : heats) {
        auto& row = tables.heat({{hc::heatNumber, h.number},
                                 {hc::event, h.subEvent},
                                 {hc::group, u"甲组"_s},
                                 {hc::round, u"决赛"_s}});
        for (int lane = 1; lane <= 2; ++lane)
            row.set(hc::name(lane), athletes[lane - 1])
                .set(hc::result(lane), h.results[lane - 1])
                .set(hc::place(lane), h.points[lane - 1]);
    }
    tables.write();
    testsupport::rereadMeetLists();
    // An athlete has one entry for the combined event and one per sub-event, under the same ID.
    // The fields after 项目码 start unset, so what is read later was written by the steps.
    std::vector<Row> entries;
    for (int a = 0; a < 2; ++a)
        for (const QString& event : {u"男子二项"_s, u"男子二项%跳远"_s, u"男子二项%铅球"_s})
            entries.push_back(
                {u"0"_s + QString::number(a + 1), athletes[a], u"男"_s, u"一中"_s, u"甲组"_s, event});
    addRows(u"运动员"_s, entries);
    frmBaoming& w = window();
    // Step 1 comes first because it fills in the sums that step 2's places follow, 1350 ahead of
    // 1180.
    m_dialogs.expectMessage(u"第一步操作结束！"_s);
    w.CmdQN_Click();
    m_dialogs.expectMessage(u"第二步操作结束！"_s);
    w.CmdWriteScode_Click();
    EXPECT_FALSE(rs().hasPendingChanges());
    // Queried from the database file and not through rs(), which would show pending values as if
    // they were stored.
    const QString totals =
        u"select 姓名, 名次, 得分, 最后成绩 from 运动员 where 项目码 = '男子二项' order by rowid"_s;
    const QStringList stored{u"张三|1|9.0|1350.0"_s, u"李四|2|7.0|1180.0"_s};
    EXPECT_EQ(SqliteFile(m_folder.mainDatabase()).rows(totals), stored) << "in the file right after step 2";

    // The query that asked to save finds nothing unsaved, and the file keeps step 2's work.
    w.mnuHaveScode_Click();
    // No question was queued for this click, since a window without pending changes has nothing to
    // ask.
    EXPECT_EQ(names().size(), 2) << "the two combined totals have points";
    EXPECT_EQ(SqliteFile(m_folder.mainDatabase()).rows(totals), stored);
}

TEST_F(FrmBaomingTest, SortsFindAndRestoringTheOrder) {
    threeEntries();
    frmBaoming& w = window();
    w.mnuAScode->trigger();
    EXPECT_EQ(rs().sort(), u"得分 DESC"_s);
    EXPECT_EQ(names().first(), u"张三"_s);
    // The message carries the name without the spaces typed around it, so the answer is trimmed
    // before the search. The search also leaves the recordset sorted by 姓名, with the found entry
    // as the current row.
    m_dialogs.expectInput(u"输入要寻找的运动员姓名:"_s).answer(u" 王五 "_s);
    m_dialogs.expectMessage(u"王五 已找到！"_s);
    w.mnuLook_Click();
    EXPECT_EQ(rs().sort(), u"姓名"_s);
    EXPECT_EQ(rs().value(col::name).text(), u"王五"_s);
    // An apostrophe could end a quoted text in a search condition early; here the name must lead
    // to the ordinary not-found message.
    m_dialogs.expectInput(u"输入要寻找的运动员姓名:"_s).answer(u"O'Neil"_s);
    m_dialogs.expectMessage(u"O'Neil 没有找到！"_s);
    w.mnuLook_Click();

    rs().moveFirst();
    rs().setValue(col::bonus, vb::Variant(5.0));
    // No question is queued: restoring the order drops the pending 加分 of 5 without asking, unlike
    // the queries, and clears the sort that the search had set.
    w.mnuStore_Click();
    EXPECT_EQ(rs().sort(), u""_s);
    EXPECT_EQ(names(), (QStringList{u"张三"_s, u"李四"_s, u"王五"_s}));
    EXPECT_FALSE(rs().hasPendingChanges()) << "the undo drops what was not saved";
}

TEST_F(FrmBaomingTest, MenusButtonsAndTheirCaptions) {
    frmBaoming& w = window();
    QStringList bar;
    for (QAction* a : w.menuBar()->actions())
        bar << a->text();
    EXPECT_EQ(bar, (QStringList{u"排列顺序(&A)"_s, u"寻找(&L)"_s, u"导出(&O)"_s, u"查询(&F)"_s,
                                u"清除成绩(&C)"_s, u"刷新保存(&R)"_s, u"帮助(&H)"_s, u"关闭(&E)"_s}));
    QStringList sorts;
    // A dash stands in for a separator, so the grouping of the entries is checked along with their
    // captions.
    for (QAction* a : w.mnuArg->actions())
        sorts << (a->isSeparator() ? u"-"_s : a->text());
    EXPECT_EQ(sorts,
              (QStringList{u"按项目"_s, u"按项目分组单位"_s, u"-"_s, u"按分组"_s, u"按分组项目单位"_s, u"-"_s,
                           u"按单位"_s, u"按单位项目分组"_s, u"-"_s, u"按姓名"_s, u"按姓名项目"_s, u"-"_s,
                           u"按性别"_s, u"按编号ID"_s, u"按得分"_s, u"-"_s, u"恢复原序"_s}));
    EXPECT_EQ(w.CmdZF->text(), u"5.计算总分"_s);
    EXPECT_TRUE(w.CmdZF->toolTip().isEmpty());
    const QRect inner = w.client()->rect();
    EXPECT_TRUE(inner.contains(w.CmdEXCEL->geometry())) << "the export button shows at the design size";

    // The exit menu hides the window but keeps it loaded, so it can be shown again; closing it
    // unloads the form, and w must not be used after that.
    w.mnuExit_Click();
    EXPECT_TRUE(ui::isLoaded<frmBaoming>());
    EXPECT_FALSE(w.isVisible());
    w.show();
    w.close();
    testsupport::settleEvents();
    EXPECT_FALSE(ui::isLoaded<frmBaoming>()) << "the close box unloads";
}

TEST_F(FrmBaomingTest, ExportButtonAsksTwiceAndEscapeWritesTheSecondHalf) {
    threeEntries();
    // Has to exist before the click: the window is not handed a host, yet its workbook is looked
    // up here.
    testsupport::RecordingWorkbookHost host;
    frmBaoming& w = window();
    // Yes to the first question picks the full table over the entries with a total. The second
    // question is about halves, and its Cancel stands for the second half; it does not call off
    // the export.
    m_dialogs.expectMessage(u"导出全部运动员数据则选[是]，仅导出有获得总分的运动员数据则选[否]"_s)
        .buttons(ui::MsgButtons::YesNo)
        .answer(ui::msg::Yes);
    m_dialogs.expectMessage(testsupport::contains(u"选[取消]则导出后半部分。"_s))
        .buttons(ui::MsgButtons::YesNoCancel)
        .answer(ui::msg::Cancel);
    w.CmdEXCEL_Click();
    ASSERT_EQ(host.count(), 1);
    EXPECT_NE(host.last().findSheet(u"运动员成绩表(后)"_s), nullptr);
}

TEST_F(FrmBaomingTest, FortyScoredEntriesAreReadable) {
    std::vector<Row> rows;
    const QStringList surnames{u"王"_s, u"李"_s, u"张"_s, u"刘"_s, u"陈"_s, u"欧阳"_s, u"赵"_s, u"黄"_s};
    const QStringList given{u"伟"_s, u"芳"_s, u"秀英"_s, u"敏"_s, u"静"_s};
    // i % 8 sets place, points and medal together: i = 8 gives place 1, 9 points and 金牌, while i =
    // 7 gives place 8 and 2 points.
    for (int i = 1; i <= 40; ++i)
        rows.push_back({u"0"_s + QString::number(1000 + i), surnames[i % 8] + given[i % 5], u"男"_s,
                        u"第"_s + QString::number(i % 5 + 1) + u"中学"_s, u"甲组"_s,
                        i % 2 ? u"100米"_s : u"跳远"_s, 0.0, 0.0, 12.0 + i / 10.0, QString::number(i % 8 + 1),
                        double(9 - i % 8), 0.0, i == 1 ? u"破12.35"_s : u""_s, i % 8 == 0 ? u"金牌"_s : u""_s,
                        double(9 - i % 8)});
    addRows(u"运动员"_s, rows);
    frmBaoming& w = window();
    w.resize(w.width(), w.height());
    testsupport::settleEvents();
    EXPECT_EQ(w.labrs->caption(), u"合计人次: 40"_s);
    EXPECT_TRUE(w.Label6->isVisible());
    for (QPushButton* b : {w.CmdQN, w.CmdWriteScode, w.CmdWrite, w.Command1, w.CmdZF, w.CmdEXCEL})
        EXPECT_TRUE(w.client()->rect().contains(b->geometry())) << b->objectName().toStdString();
    // An empty list means that the picture check had nothing to report.
    EXPECT_EQ(testsupport::keepLookedOverPicture(w, u"frmBaoming"_s, u"frmbaoming.png"_s), QStringList());
}

} // namespace
