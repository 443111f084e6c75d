/*
 * Plays the whole dialogue of swapping two athletes between heats against a scripted user.
 * ScriptedAsking holds the expected questions, prompts and messages with their answers,
 * GridSelection stands for the grid's selection, and swapLanesWalk gets both along with the shared
 * recordset. The walk asks whether to skip, whether to search for repeated units, then for origin
 * lane, row offset and target lane, and ends in a message. Tests compare the stored values before
 * and after: a refusal or a failed write must leave them equal, an exchange must alter just the
 * two lanes.
 */
#include "HeatTableFixture.h"

#include "checkin/LaneSwap.h"
#include "support/ScriptedAsking.h"
#include "support/SqliteFile.h"

using namespace Qt::StringLiterals;
using namespace cifix;
using checkin::TableHeat;
using testsupport::No;
using testsupport::Yes;

namespace {

const QString skipQuestion =
    u"本操作检查各小组的还有没有参赛单位相同，高级别的运动会可能需要此项功能。普通运动会可忽略。忽略吗？"_s;
const QString searchQuestion = u"需要先自动查找有相同单位的小组吗？如果已有指定的一行则可回答“否”。"_s;
// The order matters: script() pairs answer i with prompt i, so the origin lane comes first, then
// the row offset, then the target lane.
const QStringList prompts{
    u"请输入拟调换本行的第几赛道：（1-8）"_s,
    u"请输入拟与本行调换的目标行间隔值（上一行输入-1；上面第二行输入-2；下一行输入1，下面第二行输入2；依次类推）："_s,
    u"请输入拟与本行调换的目标行的第几赛道（1-8）："_s};
const QString oneRow = u"本操作要求选中表内一行，方可对其有相同单位的数据进行赛道交换！"_s;
const QString badLane = u"输入的赛道不正确."_s;
const QString badOffset = u"输入的目标行间隔不正确."_s;
const QString outOfTable = u"目标行超出表的范围，不能调换！"_s;
const QString otherGroup = u"指定的目标行不属于同一赛次，不能调换！"_s;
const QString sameUnit = u"拟交换的运动员在目标行有相同单位运动员，不能交换。"_s;
const QString done = u"已完成交换！"_s;

// The number appears trimmed in the question: the heat stored as " 004 " is announced as "004".
QString found(const QString& number) {
    return u"找到一个小组包含相同单位运动员！在 "_s + number + u" 小组。还要继续向下检查吗？"_s;
}

// The grid's selection as the window keeps it: rebinding the grid empties it.
struct GridSelection final : checkin::SelectionAccess {
    QList<ado::Bookmark> rows;
    int rebinds = 0;
    QList<ado::Bookmark> selectedRows() const override { return rows; }
    // A row already selected is not added again, so a heat announced for two of its lanes can
    // still count as one selected row.
    void addToSelection(ado::Bookmark row) override {
        if (!rows.contains(row)) rows << row;
    }
    // The count lets a test see that a refusal left the grid alone and that an exchange rebound it
    // once.
    void rebind() override {
        ++rebinds;
        rows.clear();
    }
};

// Every stored value of the table, in insertion order, "·" for Null.
QStringList values(const std::vector<TableHeat>& rows) {
    QStringList out;
    for (const TableHeat& t : rows) {
        out << word(t.heat.heatNumber) << t.heat.event << t.heat.group << t.heat.round;
        for (const arrangement::Cell& c : t.heat.cells)
            out << word(c);
    }
    return out;
}

class LaneSwapTest : public HeatTableTest {
protected:
    // 001 and 002 are neighbours of one event group, 003 another event between them and 004, then two
    // groups whose joined codes coincide.
    void storeMeet() {
        // Heat 001 has a Null lane 4 and an empty-text lane 5, so both kinds of empty lane are at
        // hand. 二中 stands in lane 2 of 001 and in lane 4 of 002, which makes that exchange
        // forbidden. Heat 004 carries blanks around its event and group and still belongs with 001
        // and 002. View rows count from 0, so heat 004 is row 3.
        store({heat(u"001"_s, u"100米"_s, u"男"_s, {u"A1@一中"_s, u"A2@二中"_s, u"A3@三中"_s, u"-"_s, u""_s}),
               heat(u"002"_s, u"100米"_s, u"男"_s,
                    {u"B1@四中"_s, u"B2@五中"_s, u"B3@六中"_s, u"B4@二中"_s, u""_s}),
               heat(u"003"_s, u"200米"_s, u"男"_s, {u"C1@七中"_s}),
               heat(u"004"_s, u" 100米"_s, u"男 "_s, {u"D1@八中"_s, u"D2@九中"_s}),
               heat(u"005"_s, u"100米"_s, u"男子甲组"_s, {u"E1"_s}),
               heat(u"006"_s, u"100米男"_s, u"子甲组"_s, {u"F1"_s})});
    }

    // The two opening questions, then the typed answers in the order the prompts come.
    void script(bool search, const QStringList& answers) {
        // The first question asks whether to ignore the check, so No is the answer that goes on. A
        // short answer list scripts just the first prompts; the walk is then expected to stop
        // before the next one.
        m_asking.expectQuestion(skipQuestion).answer(No);
        m_asking.expectQuestion(searchQuestion).answer(search ? Yes : No);
        for (int i = 0; i < answers.size(); ++i)
            m_asking.expectText(prompts[i]).answer(answers[i]);
    }

    bool swapFrom(int row) {
        // Replaces the whole selection, so an exchange always starts from exactly one row,
        // whatever an earlier case left behind.
        m_selection.rows = {m_heats.viewBookmark(row)};
        return checkin::swapLanesWalk(m_heats, m_selection, m_asking);
    }

    testsupport::ScriptedAsking m_asking;
    GridSelection m_selection;
};

TEST_F(LaneSwapTest, SkippingTheCheckAsksNothingMoreAndChangesNothing) {
    storeMeet();
    const QStringList before = values(stored());
    // Yes means ignore, and with no further question scripted the walk has to end here.
    m_asking.expectQuestion(skipQuestion).answer(Yes);

    EXPECT_FALSE(swapFrom(0));

    EXPECT_EQ(values(stored()), before);
}

TEST_F(LaneSwapTest, RefusesWhatCannotBeExchangedAndWritesNothing) {
    // The number of answers shows when a rule is applied. Lanes and offset are checked as soon as
    // they are typed; the table's edge, the event group and the unit are checked after all three
    // answers. Offsets of 10 and -10 pass the range check and fail at the edge, while 0, 11 and
    // -11 fail at once. In the last case the empty unit of lane 5 in 001 meets the empty unit of
    // lane 5 in 002 and counts as the same unit.
    const struct {
        const char* name;
        int origin;
        QStringList answers;
        QString message;
    } cases[] = {
        {"lane 0", 0, {u"0"_s}, badLane},
        {"lane 9", 0, {u"9"_s}, badLane},
        {"two lanes at once", 0, {u"1/2"_s}, badLane},
        {"no lane (Cancel)", 0, {u""_s}, badLane},
        {"a lane with a blank", 0, {u" 1"_s}, badLane},
        {"offset 0", 0, {u"1"_s, u"0"_s}, badOffset},
        {"offset 11", 0, {u"1"_s, u"11"_s}, badOffset},
        {"offset -11", 0, {u"1"_s, u"-11"_s}, badOffset},
        {"target lane 9", 0, {u"1"_s, u"1"_s, u"9"_s}, badLane},
        {"a row above the first", 0, {u"1"_s, u"-1"_s, u"1"_s}, outOfTable},
        {"ten rows above the first", 0, {u"1"_s, u"-10"_s, u"1"_s}, outOfTable},
        {"ten rows below the last", 5, {u"1"_s, u"10"_s, u"1"_s}, outOfTable},
        {"the next row of another event", 1, {u"1"_s, u"1"_s, u"1"_s}, otherGroup},
        {"event and group whose joined codes coincide", 4, {u"1"_s, u"1"_s, u"1"_s}, otherGroup},
        {"the unit already in another lane of the target", 0, {u"2"_s, u"1"_s, u"1"_s}, sameUnit},
        {"the unit already in the target lane itself", 0, {u"2"_s, u"1"_s, u"4"_s}, sameUnit},
        {"an empty lane against a target with an empty lane", 0, {u"5"_s, u"1"_s, u"1"_s}, sameUnit},
    };
    // Stored once for all cases: none of them may write, so each finds the meet unchanged.
    storeMeet();
    const QStringList before = values(stored());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        script(false, c.answers);
        m_asking.expectMessage(c.message);

        EXPECT_FALSE(swapFrom(c.origin));

        EXPECT_EQ(values(stored()), before);
        EXPECT_EQ(m_selection.rebinds, 0);
    }
}

TEST_F(LaneSwapTest, ExchangesNameUnitAndCodeOfTwoLanesOfOneEventGroup) {
    // The target row is origin plus offset. For the heat of another event in between, 1 + 2 = 3
    // gives heat 004, where B2 and D1 change places; for the heat above, 3 - 3 = 0 gives heat 001,
    // where D2 and A1 do. In the second case the target lane is Null, and the origin lane becomes
    // Null too, not empty text.
    const struct {
        const char* name;
        int origin;
        QStringList answers;
        QStringList lanes; // 001, 002, 004 afterwards
    } cases[] = {
        {"lane 3 with lane 3 of the next heat",
         0,
         {u"3"_s, u"1"_s, u"3"_s},
         {u"001: A1 A2 B3 · _ · · ·"_s, u"002: B1 B2 A3 B4 _ · · ·"_s, u"004: D1 D2 · · · · · ·"_s}},
        {"into an empty lane, leaving the origin lane as empty as the target was",
         0,
         {u"1"_s, u"1"_s, u"8"_s},
         {u"001: · A2 A3 · _ · · ·"_s, u"002: B1 B2 B3 B4 _ · · A1"_s, u"004: D1 D2 · · · · · ·"_s}},
        {"over a heat of another event, its codes compared trimmed",
         1,
         {u"2"_s, u"2"_s, u"1"_s},
         {u"001: A1 A2 A3 · _ · · ·"_s, u"002: B1 D1 B3 B4 _ · · ·"_s, u"004: B2 D2 · · · · · ·"_s}},
        {"with a heat above",
         3,
         {u"2"_s, u"-3"_s, u"1"_s},
         {u"001: D2 A2 A3 · _ · · ·"_s, u"002: B1 B2 B3 B4 _ · · ·"_s, u"004: D1 A1 · · · · · ·"_s}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // This delete goes past the recordset, so the requery is needed before storeMeet()
        // appends; otherwise m_heats would still show the rows of the last case.
        m_connection->execute(u"delete from 预备进程"_s);
        m_heats.requery();
        storeMeet();
        script(false, c.answers);
        m_asking.expectMessage(done);

        EXPECT_TRUE(swapFrom(c.origin));

        const std::vector<TableHeat> after = stored();
        // Indexes 0, 1 and 3 are heats 001, 002 and 004; 003 is another event and is not pictured.
        EXPECT_EQ(names({after[0], after[1], after[3]}), c.lanes);
        EXPECT_EQ(m_heats.currentViewRow(), c.origin) << "the origin row is the current row";
        EXPECT_EQ(m_selection.rebinds, 1);
        // The fixture lives through all cases of the loop, so the count starts again by hand.
        m_selection.rebinds = 0;
    }
}

TEST_F(LaneSwapTest, OneExchangeChangesExactlySixCells) {
    storeMeet();
    const std::vector<TableHeat> before = stored();
    script(false, {u"3"_s, u"1"_s, u"3"_s});
    m_asking.expectMessage(done);

    ASSERT_TRUE(swapFrom(0));

    const QStringList was = values(before);
    const QStringList is = values(stored());
    ASSERT_EQ(is.size(), was.size());
    QStringList changed;
    // Compares position by position. The changes come out in table order: name, unit and code of
    // heat 001 first, then the same three of heat 002.
    for (qsizetype i = 0; i < is.size(); ++i)
        if (is[i] != was[i]) changed << was[i] + u'>' + is[i];
    EXPECT_EQ(changed, (QStringList{u"A3>B3"_s, u"三中>六中"_s, u"A3#>B3#"_s, u"B3>A3"_s, u"六中>三中"_s,
                                    u"B3#>A3#"_s}));
}

TEST_F(LaneSwapTest, SearchAnnouncesEachLaneOfARepeatedUnitAndKeepsEarlierSelections) {
    // Heat 001 repeats 一中 once the end blank is trimmed. Heat 002 has two empty units, which are
    // no repeat for the search. Heat 005 has a repeat too, but is not reached.
    store({heat(u"001"_s, u"100米"_s, u"男"_s, {u"A1@一中"_s, u"A2@二中"_s, u"A3@一中 "_s}),
           heat(u"002"_s, u"100米"_s, u"男"_s, {u"B1@三中"_s, u""_s, u""_s, u"-"_s, u"-"_s}),
           heat(u"003SP"_s, u"100米"_s, u"男"_s, {u"S1"_s, u"S2"_s, u"S3"_s}),
           heat(u" 004 "_s, u"100米"_s, u"男"_s,
                {u"C1@五中"_s, u"C2@五中"_s, u"C3@六中"_s, u"C4@七中"_s, u"C5@八中"_s, u"C6@九中"_s}),
           heat(u"005"_s, u"100米"_s, u"男"_s, {u"D1@一中"_s, u"D2@一中"_s})});
    const QStringList before = values(stored());
    // A row selected beforehand stays selected. With the two heats found that makes three rows,
    // and since the exchange needs exactly one, the walk ends with the message.
    m_selection.rows = {m_heats.viewBookmark(1)};
    m_asking.expectQuestion(skipQuestion).answer(No);
    m_asking.expectQuestion(searchQuestion).answer(Yes);
    m_asking.expectQuestion(found(u"001"_s)).answer(Yes);
    m_asking.expectQuestion(found(u"001"_s)).answer(Yes);
    // No stops the search at once: the second 五中 lane of 004 is not announced, nor is heat 005.
    m_asking.expectQuestion(found(u"004"_s)).answer(No);
    m_asking.expectMessage(oneRow);

    EXPECT_FALSE(checkin::swapLanesWalk(m_heats, m_selection, m_asking));

    EXPECT_EQ(m_selection.rows, (QList<ado::Bookmark>{m_heats.viewBookmark(1), m_heats.viewBookmark(0),
                                                      m_heats.viewBookmark(3)}));
    EXPECT_EQ(m_heats.currentViewRow(), 3) << "the search stops on the heat it announced";
    EXPECT_EQ(values(stored()), before);
}

TEST_F(LaneSwapTest, AHeatFoundByTheSearchIsTheOneExchanged) {
    // Nothing is selected beforehand, so the found heat 001 becomes the single selected row and
    // the prompts follow. Both 二中 lanes are announced, though the heat is one row. Then lane 3 of
    // row 0 changes with lane 1 of row 0 + 1, A3 against B1.
    store({heat(u"001"_s, u"100米"_s, u"男"_s, {u"A1@一中"_s, u"A2@二中"_s, u"A3@二中"_s}),
           heat(u"002"_s, u"100米"_s, u"男"_s, {u"B1@三中"_s, u"B2@四中"_s, u"B3@五中"_s})});
    m_asking.expectQuestion(skipQuestion).answer(No);
    m_asking.expectQuestion(searchQuestion).answer(Yes);
    m_asking.expectQuestion(found(u"001"_s)).answer(Yes);
    m_asking.expectQuestion(found(u"001"_s)).answer(Yes);
    m_asking.expectText(prompts[0]).answer(u"3"_s);
    m_asking.expectText(prompts[1]).answer(u"1"_s);
    m_asking.expectText(prompts[2]).answer(u"1"_s);
    m_asking.expectMessage(done);

    EXPECT_TRUE(checkin::swapLanesWalk(m_heats, m_selection, m_asking));

    EXPECT_EQ(names(stored()), (QStringList{u"001: A1 A2 B1 · · · · ·"_s, u"002: A3 B2 B3 · · · · ·"_s}));
}

TEST_F(LaneSwapTest, RefusesASelectedRowThatNoLongerExists) {
    storeMeet();
    // The bookmark is taken while the row still exists and is stale after the delete. The walk has
    // to notice this before it asks for a lane, hence the empty answer list.
    m_selection.rows = {m_heats.viewBookmark(0)};
    m_heats.moveToViewRow(0);
    m_heats.deleteCurrent();
    const QStringList before = values(stored());
    script(false, {});
    m_asking.expectMessage(u"所选行已不存在，请重新选择！"_s);

    EXPECT_FALSE(checkin::swapLanesWalk(m_heats, m_selection, m_asking));

    EXPECT_EQ(values(stored()), before);
}

TEST_F(LaneSwapTest, AFailingWriteTellsTheReasonAndLeavesBothRowsAsBefore) {
    storeMeet();
    const QStringList before = values(stored());
    {
        // Heat 001 is the origin row. Its refused update must also undo whatever was written to
        // 002, or one athlete would stand in both heats and the other in none.
        SqliteFile db(m_folder.mainDatabase(), SqliteFile::ReadWrite);
        ASSERT_TRUE(db.exec(u"create trigger refuse before update on 预备进程 when old.小组序号 = '001' "
                            u"begin select raise(abort, '磁盘已满'); end"_s));
    }
    script(false, {u"3"_s, u"1"_s, u"3"_s});
    // Just the database's reason is looked for; the words around it may differ.
    m_asking.expectMessage(testsupport::contains(u"磁盘已满"_s));

    EXPECT_FALSE(swapFrom(0));

    EXPECT_EQ(values(stored()), before);
    EXPECT_EQ(values(checkin::readHeatTable(m_heats)), before) << "the shared recordset shows the table";
    EXPECT_EQ(m_selection.rebinds, 0);
}

} // namespace
