/*
 * Drives the window that shows a meet's progress as a grid of events by groups, from its first
 * opening through planning rounds, counting and closing. Each test writes a meet to the database
 * before opening the window, since the grid's headers come from it. A count compares what is
 * planned (heats and their athletes, or entries) with the finals held, and writes a text and a
 * colour into the cells. Dialogs are queued before the click that raises them, and their answers
 * decide which way the window goes.
 */
#include "db/TableAthletes.h"
#include "db/TableEvents.h"
#include "db/TableGroups.h"
#include "db/TableHeatRows.h"
#include "db/TableHeats.h"
#include "meet/MeetLists.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Label.h"
#include "platform/vb/Runtime.h"
#include "rounds/FrmSaiXu.h"
#include "rounds/ProgressCount.h"
#include "support/GuiTestMain.h"
#include "support/MeetBuilder.h"
#include "support/MeetRows.h"
#include "support/ProgramTest.h"
#include "support/WindowLooks.h"

#include <QPushButton>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// A heat row of 预备进程 (or 比赛进程) with its entries in the slots, 姓名1 onwards.
testsupport::MeetRows::Row& heat(testsupport::MeetRows::Row& row, const QString& number, const QString& event,
                                 const QString& group, const QString& round, const QStringList& slots = {}) {
    namespace col = db::heatrow::col;
    row.set({{col::heatNumber, number}, {col::event, event}, {col::group, group}, {col::round, round}});
    // Slots count from 1 and the list from 0. A null string leaves its slot unset while the later
    // names keep their places: in heat 002 below, 李四 goes into slot 2 and slot 1 stays unset.
    for (int s = 1; s <= slots.size(); ++s)
        if (!slots[s - 1].isNull())
            row.set(db::heatrow::columns()[static_cast<size_t>(db::heatrow::pos::slot(s))].name,
                    slots[s - 1]);
    return row;
}

class ProgressWindow : public testsupport::ProgramTest {
protected:
    // Five events (a combined event and its two sub-events among them) and two groups.
    void smallMeet() {
        testsupport::MeetRows rows(m_folder.mainDatabase());
        // The capacity decides how the expected counts below come about: events with 8 are counted
        // from their first-round heats, those with 0 or no capacity from their entries. The order
        // here is also the order of the grid's rows, so 铅球 is row 5.
        const std::pair<QString, QString> events[] = {{u"100米"_s, u"8"_s},
                                                      {u"跳远"_s, u""_s},
                                                      {u"二项"_s, u""_s},
                                                      {u"跨栏"_s, u"8"_s},
                                                      {u"铅球"_s, u"0"_s}};
        // The remark of 二项 lists its sub-events between percent signs. They appear as rows of
        // their own, 二项%跨栏 and 二项%铅球, once a count is made.
        for (const auto& [code, capacity] : events)
            rows.event({{db::events::col::code, code}, {db::events::col::heatCapacity, capacity}})
                .set(db::events::col::remark,
                     code == u"二项"_s ? vb::Variant(u"%跨栏%铅球%"_s) : vb::Variant::null());
        for (const QString& g : {u"男甲"_s, u"女甲"_s})
            rows.group({{db::groups::col::code, g}});
        // All entries are in 男甲. 100米 has five entries but only four athletes counted in its
        // heats, so the expected text tells which source was used; the one entry of 二项%跨栏 has no
        // heat in 男甲 and leaves that cell empty.
        const std::pair<QString, int> entries[] = {
            {u"100米"_s, 5}, {u"跳远"_s, 3}, {u"二项"_s, 2}, {u"二项%铅球"_s, 2}, {u"二项%跨栏"_s, 1}};
        int id = 0;
        for (const auto& [event, count] : entries)
            for (int i = 0; i < count; ++i)
                rows.athlete({{db::athletes::col::id, QString::number(++id)},
                              {db::athletes::col::event, event},
                              {db::athletes::col::group, u"男甲"_s}});
        // The third slot holds only the letter A and is not counted as an athlete: heats 001 and
        // 002 give 2 + 2, the 4 of 预定:2小组4人.
        heat(rows.firstRoundHeat(), u"001"_s, u"100米"_s, u"男甲"_s, u"初赛"_s,
             {u"陶喆"_s, u"王堃"_s, u"A"_s});
        heat(rows.firstRoundHeat(), u"002"_s, u"100米"_s, u"男甲"_s, u"初赛"_s,
             {QString(), u"李四"_s, u"赵五"_s});
        heat(rows.firstRoundHeat(), u"003"_s, u"二项%跨栏"_s, u"女甲"_s, u"初赛"_s, {u"钱六"_s, u"孙七"_s});
        // Ten athletes in a heat of an event with capacity 8, under a number that is not purely
        // digits: all ten are still counted.
        heat(rows.firstRoundHeat(), u"004SP"_s, u"100米"_s, u"女甲"_s, u"初赛"_s,
             {u"0101"_s, u"0102"_s, u"0103"_s, u"0104"_s, u"0105"_s, u"0106"_s, u"0107"_s, u"0108"_s,
              u"0109"_s, u"0110"_s});
        heat(rows.heat(), u"101"_s, u"100米"_s, u"男甲"_s, u"决赛"_s);
        // Two finals of one event and group, 102 and 103, are the duplicate behind the yellow cell
        // and the warning after the count.
        heat(rows.heat(), u"102"_s, u"跳远"_s, u"男甲"_s, u"决赛"_s);
        heat(rows.heat(), u"103"_s, u"跳远"_s, u"男甲"_s, u"决赛"_s);
        heat(rows.heat(), u"104"_s, u"二项"_s, u"女甲"_s, u"决赛"_s);
        // A heat in the results table that is not a final, so 100米 女甲 stays red.
        heat(rows.heat(), u"105"_s, u"100米"_s, u"女甲"_s, u"初赛"_s);
        rows.write();
    }

    // Once the window has been closed, call this again for a fresh one; a reference taken before
    // the closing must not be used any more.
    FrmSaiXu& window() { return ui::form<FrmSaiXu>(); }

    // Row and column give the cell the selection starts from, the other two its far corner. The
    // corner may lie above or to the left, as in the selection from 5,2 to 2,1 further down.
    static void select(ui::FlexGrid& grid, int row, int col, int rowSel, int colSel) {
        grid.setRow(row);
        grid.setCol(col);
        grid.setRowSel(rowSel);
        grid.setColSel(colSel);
    }
};

TEST_F(ProgressWindow, CountsHeatsEntriesAndFinalsOfEveryEventGroupWithItsColour) {
    smallMeet();
    FrmSaiXu& w = window();
    EXPECT_EQ(w.MSgd1->textMatrix(0, 2), u"女甲"_s);
    EXPECT_EQ(w.MSgd1->textMatrix(5, 0), u"铅球"_s);
    EXPECT_EQ(w.MSgd1->colWidth(1), 1890);
    EXPECT_TRUE(w.Label3->isHidden());

    // A plan written before the count stays as the cell's previous text.
    select(*w.MSgd1, 3, 2, 3, 2);
    // The list runs 预赛复赛决赛, 预赛决赛, 决赛, so index 2 plans a final only.
    w.Combo1->setListIndex(2);
    m_dialogs.expectMessage(rounds::roundPlanQuestion(3, 3, 2, 2)).title(u"消息确认"_s).answer(ui::msg::Yes);
    w.Command1->click();
    EXPECT_EQ(w.MSgd1->textMatrix(3, 2), u"决赛"_s);

    m_dialogs.expectMessage(u"主席台统计表内有决赛小组重复！请看黄色栏目。"_s);
    w.Command2->click();
    EXPECT_FALSE(w.Label3->isHidden());
    // The header, the five events and the two sub-events of 二项 make 8 rows.
    ASSERT_EQ(w.MSgd1->rows(), 8);
    EXPECT_EQ(w.MSgd1->textMatrix(6, 0), u"二项%跨栏"_s);
    EXPECT_EQ(w.MSgd1->textMatrix(7, 0), u"二项%铅球"_s);
    struct Cell {
        int row, col;
        QString text;
        uint32_t colour;
    };
    // Green stands for one final held, yellow for more than one, red for none yet, and white for a
    // cell with nothing to count. The plan written into 3,2 before the count appears there as
    // 预定:决赛.
    const Cell cells[] = {
        {1, 1, u"预定:2小组4人/现在:完成决赛"_s, rounds::progressGreen},
        {1, 2, u"预定:1小组10人/现在:未决赛"_s, rounds::progressRed},
        {2, 1, u"预定:3 人/现在:完成决赛"_s, rounds::progressYellow},
        {2, 2, u""_s, rounds::progressWhite},
        {3, 1, u""_s, rounds::progressWhite},
        {3, 2, u"预定:决赛/现在:完成决赛"_s, rounds::progressGreen},
        {6, 1, u""_s, rounds::progressWhite},
        // 二项 has a final of its own in 女甲 (104): its sub-events are done there, not in 男甲.
        {6, 2, u"预定:1小组2人/现在:完成决赛"_s, rounds::progressGreen},
        {7, 1, u"预定:2 人/现在:未决赛"_s, rounds::progressRed},
    };
    for (const Cell& c : cells) {
        EXPECT_EQ(w.MSgd1->textMatrix(c.row, c.col), c.text) << c.row << "," << c.col;
        EXPECT_EQ(w.MSgd1->cellBackColor(c.row, c.col), c.colour) << c.row << "," << c.col;
    }
    // The count widens the columns by a fifth to fit the longer texts: 1890 × 1.2 = 2268.
    EXPECT_EQ(w.MSgd1->colWidth(1), 2268);

    // A second count is refused; a plan written now replaces the text and keeps the colour.
    m_dialogs.expectMessage(u"要重新统计则须先关闭窗口再打开！"_s);
    w.Command2->click();
    select(*w.MSgd1, 7, 1, 7, 1);
    w.Combo1->setListIndex(1);
    m_dialogs.expectMessage(testsupport::contains(u"第 7 行至 7 行"_s)).answer(ui::msg::Yes);
    w.Command1->click();
    EXPECT_EQ(w.MSgd1->textMatrix(7, 1), u"预赛决赛"_s);
    EXPECT_EQ(w.MSgd1->cellBackColor(7, 1), rounds::progressRed);

    // Closed and opened again: headers only, and a count is allowed again.
    w.COMMAND3->click();
    testsupport::settleEvents();
    FrmSaiXu& again = window();
    // Back to the header and five events: the sub-event rows, texts and plans lived only in the
    // closed window.
    EXPECT_EQ(again.MSgd1->rows(), 6);
    EXPECT_EQ(again.MSgd1->textMatrix(1, 1), u""_s);
    m_dialogs.verify();
}

TEST_F(ProgressWindow, AsksBeforeCountingWithoutCombinedEventsAndClosesOnNo) {
    smallMeet();
    // Without 二项 no event is a combined one, so the count asks before it starts, and No closes the
    // window instead of counting.
    sql(u"delete from 项目 where 项目码 = '二项'"_s);
    FrmSaiXu& w = window();
    m_dialogs.expectMessage(testsupport::contains(u"提示：当前全能项目数为0"_s)).answer(ui::msg::No);
    w.Command2->click();
    testsupport::settleEvents();
    EXPECT_FALSE(ui::isLoaded<FrmSaiXu>());
    m_dialogs.verify();
}

TEST_F(ProgressWindow, RoundPlanRefusesTheHeadersAndAListWithoutAPick) {
    smallMeet();
    FrmSaiXu& w = window();
    // Right after the load the current cell is the last event's header cell.
    m_dialogs.expectMessage(rounds::roundPlanQuestion(5, 5, 0, 0)).answer(ui::msg::Yes);
    // The refusal comes only after the question has been answered Yes, so both dialogs are queued
    // in that order.
    m_dialogs.expectMessage(u"不能进行标题栏的操作！请先选定合适的目标范围！"_s);
    w.Command1->click();

    // Selected from the bottom right to the top left. The question names the corners as they were
    // picked, 5 to 2 and 2 to 1, yet the plan must fill all eight cells between them.
    select(*w.MSgd1, 5, 2, 2, 1);
    m_dialogs.expectMessage(u"你确是要给上表内的第 5 行至 2 行，第 2 列至第 1 列的项目组设定属性吗？"_s)
        .answer(ui::msg::Yes);
    m_dialogs.expectMessage(u"下拉列表尚未选中内容！"_s);
    w.Command1->click();

    w.Combo1->setListIndex(0);
    // No must leave the cells empty even though a plan is now picked; the same click answered Yes
    // then fills them.
    m_dialogs.expectMessage(testsupport::contains(u"第 5 行至 2 行"_s)).answer(ui::msg::No);
    w.Command1->click();
    EXPECT_EQ(w.MSgd1->textMatrix(3, 1), u""_s);
    m_dialogs.expectMessage(testsupport::contains(u"第 5 行至 2 行"_s)).answer(ui::msg::Yes);
    w.Command1->click();
    for (int r = 2; r <= 5; ++r)
        for (int c = 1; c <= 2; ++c)
            EXPECT_EQ(w.MSgd1->textMatrix(r, c), u"预赛复赛决赛"_s);
    w.CmdOK->click();
    EXPECT_EQ(w.MSgd1->textMatrix(2, 1), u"预赛复赛决赛"_s);
    m_dialogs.verify();
}

TEST_F(ProgressWindow, CountsACodeWithAnApostropheLikeAnyOther) {
    testsupport::MeetRows rows(m_folder.mainDatabase());
    // An apostrophe ends a text literal in SQL, so a code put into a query unescaped would break
    // it or match nothing. Both the event and the group carry one, and the two entries and the
    // final must still be found.
    rows.event({{db::events::col::code, u"O'接力"_s}});
    rows.group({{db::groups::col::code, u"男'甲"_s}});
    for (const QString& id : {u"1"_s, u"2"_s})
        rows.athlete({{db::athletes::col::id, id},
                      {db::athletes::col::event, u"O'接力"_s},
                      {db::athletes::col::group, u"男'甲"_s}});
    heat(rows.heat(), u"1"_s, u"O'接力"_s, u"男'甲"_s, u"决赛"_s);
    rows.write();
    FrmSaiXu& w = window();
    m_dialogs.expectMessage(testsupport::contains(u"当前全能项目数为0"_s)).answer(ui::msg::Yes);
    w.Command2->click();
    EXPECT_EQ(w.MSgd1->textMatrix(1, 1), u"预定:2 人/现在:完成决赛"_s);
    EXPECT_EQ(w.MSgd1->cellBackColor(1, 1), rounds::progressGreen);
    m_dialogs.verify();
}

// Ten events by four groups after a count, for people to look at.
TEST_F(ProgressWindow, ScreenshotOfACountedMeetOfTenEventsByFourGroups) {
    const testsupport::MeetBuilder meet({.entries = 400, .units = 8, .events = 10, .groups = 4, .seed = 3});
    meet.write(m_folder.mainDatabase());
    QStringList events;
    for (const auto& e : meet.events())
        events << e.code;
    testsupport::MeetRows finals(m_folder.mainDatabase());
    int number = 900;
    // Finals for every second event, the step over the groups being 1, 3, 2, 1, 3 for events 0, 2,
    // 4, 6, 8. That gives 4 + 2 + 2 + 4 + 2 = 14 finals, numbered 901 to 914, so the picture shows
    // finished and unfinished cells side by side.
    for (int e = 0; e < 10; e += 2)
        for (int g = 0; g < 4; g += 1 + e % 3)
            heat(finals.heat(), QString::number(++number), events[e], meet.groups()[g], u"决赛"_s);
    // A second final for the first event and group, number 915, turns cell 1,1 yellow and brings
    // up the duplicate warning.
    heat(finals.heat(), QString::number(++number), events[0], meet.groups()[0], u"决赛"_s);
    finals.write();
    FrmSaiXu& w = window();
    w.show();
    m_dialogs.expectMessage(testsupport::contains(u"当前全能项目数为0"_s)).answer(ui::msg::Yes);
    m_dialogs.expectMessage(u"主席台统计表内有决赛小组重复！请看黄色栏目。"_s);
    w.Command2->click();
    testsupport::settleEvents();
    EXPECT_EQ(w.MSgd1->cellBackColor(1, 1), rounds::progressYellow);
    EXPECT_EQ(testsupport::keepLookedOverPicture(w, u"FrmSaiXu"_s, u"frmsaixu-counted.png"_s), QStringList());
    m_dialogs.verify();
}

} // namespace
