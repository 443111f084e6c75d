/*
 * Drives the results desk window of the meet program as a user would: a typical test writes rows
 * into the SQLite meet file, starts the program through its own entry point, types into the boxes
 * or the grid, clicks, and compares what the window shows with what the table holds. Dialogs are
 * scripted in m_dialogs, queued with their answers before the action that raises them and verified
 * right after it. ResultsDeskTest carries the typing, export and import helpers; KeptPanelTest
 * adds ending the program by a signal and reading the panel file left beside the meet. Tests that
 * start the program more than once drop its earlier state or unload the window between starts.
 */
#include "DatabaseRefusals.h"
#include "MeetEvents.h"

#include "app/FrmChair.h"
#include "app/Program.h"
#include "checkin/CheckinWorkbook.h"
#include "db/TableHeatRows.h"
#include "db/TableHeats.h"
#include "meet/MeetData.h"
#include "meet/Places.h"
#include "meet/ResultText.h"
#include "platform/ado/Recordset.h"
#include "platform/clipboard/Clipboard.h"
#include "platform/excel/ReadBook.h"
#include "platform/excel/Workbook.h"
#include "platform/excel/WorkbookDump.h"
#include "platform/excel/WorkbookReader.h"
#include "platform/excel/Worksheet.h"
#include "platform/excel/XlsxWriter.h"
#include "platform/shell/FileLock.h"
#include "platform/ui/Adodc.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/MultiLineTextBox.h"
#include "platform/ui/TextBox.h"
#include "platform/vb/Runtime.h"
#include "resultsdesk/KeptPanel.h"
#include "resultsdesk/MessageTexts.h"
#include "support/Deadlines.h"
#include "support/GuiTestMain.h"
#include "support/ProcessorTime.h"
#include "support/ProgramTest.h"
#include "support/PythonReader.h"
#include "support/RecordingWorkbookHost.h"
#include "support/SqliteFile.h"
#include "support/WindowLooks.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableView>

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <optional>
#include <ostream>

#include <sys/stat.h>

using namespace Qt::StringLiterals;
using testsupport::TextMatch;

namespace {

using Lanes = std::array<QString, 8>;

// A heat of 比赛进程 in table order: heading, names, results, units, codes, places.
struct StoredHeat {
    // Members are filled by position in braces, and the five lane arrays share one type, so two of
    // them swapped still compile and merely store the texts in the wrong columns. Arrays left off
    // the end stay empty, which is how a heat with only a heading is written.
    QString number, event, group, round;
    Lanes names{}, results{}, units{}, codes{}, places{};

    // Flattens the heat to 4 + 5 × 8 = 44 cells in column order, all of them text. The same order
    // gives the sheet columns the export tests name: results start at cell 13 (M), codes at 29
    // (AC), places at 37 (AK), and the last place is 44 (AR).
    std::vector<vb::Variant> row() const {
        std::vector<vb::Variant> r{number, event, group, round};
        // The order of this list is the column order of the table; the reading loops inside append
        // eight cells per array, empty lanes included, so later cells keep their positions.
        for (const Lanes* lanes : {&names, &results, &units, &codes, &places})
            for (const QString& v : *lanes)
                r.emplace_back(v);
        return r;
    }
};

// Takes at most eight values, since the copy does not look at the array's end. Lanes not given
// stay null strings, which QString compares equal to empty ones, so a panel of blank boxes equals
// Lanes{}.
Lanes lanes(std::initializer_list<QString> values) {
    Lanes out{};
    std::copy(values.begin(), values.end(), out.begin());
    return out;
}

// Base fixture: a fresh meet folder, the scripted dialogs and the table readers come from
// ProgramTest, and the helpers below are the moves the tests share. Boxes and lane arrays count
// from 0, while the column names and messages count lanes from 1, so TexName[0] belongs to 姓名1.
class ResultsDeskTest : public testsupport::ProgramTest {
protected:
    // A race is placed fastest first, a jump longest first: the meet names its events with their kinds.
    void SetUp() override {
        // The base class prepares the meet the rows are written into, so it goes first. The events
        // have to be stored before a test calls start(), because placing a heat looks its event
        // up.
        ProgramTest::SetUp();
        addRows(u"项目"_s, resultsdesktest::raceAndFieldEventRows());
    }

    // Messages the program shows while starting must already be queued when this is called. The
    // check is EXPECT because googletest's ASSERT macros return without a value and cannot stand
    // in a function that returns a reference.
    FrmChair& start() {
        EXPECT_TRUE(program::Main());
        return *ui::loadedForm<FrmChair>();
    }

    static Lanes texts(const std::array<ui::TextBox*, 8>& boxes) {
        Lanes out;
        for (int i = 0; i < 8; ++i)
            out[i] = boxes[i]->text();
        return out;
    }

    // Writes all eight boxes, so lanes missing from the values are emptied rather than left alone:
    // typing lanes({12.5}) also clears boxes 2 to 8.
    static void type(const std::array<ui::TextBox*, 8>& boxes, const Lanes& values) {
        for (int i = 0; i < 8; ++i)
            boxes[i]->setText(values[i]);
    }

    // The round goes in as free text, so a test can type one that is not in the combo's list or
    // that carries blanks around it.
    static void typeHeading(FrmChair& chair, const QString& number, const QString& event,
                            const QString& group, const QString& round) {
        chair.TexXz->setText(number);
        chair.TexXiang->setText(event);
        chair.TexZu->setText(group);
        chair.CmbProp->setText(round);
    }

    // The results table written by 导出 into the workbook file `file`, as a venue takes it for its sheet.
    QString exportedSheet(FrmChair& chair, const QString& file) {
        // The host is not handed to the window; it has to be alive when CmdDao is clicked so that
        // the exported book lands in it. The book is then written to a real file, and the import
        // that follows reads it back as it would any venue's workbook.
        testsupport::RecordingWorkbookHost host;
        chair.CmdDao->click();
        const QString path = m_folder.file(file);
        excel::writeXlsx(host.last(), path);
        return path;
    }

    // 添加's questions up to the import of the workbook at `path`, answered to import its active sheet.
    void expectImport(const QString& path) {
        // Queues dialogs only and clicks nothing: the caller adds the message it expects at the
        // end and then clicks CmdaDD. Answering No to the first question chooses the workbook; Yes
        // would add an empty row by hand instead.
        m_dialogs.expectMessage(testsupport::contains(u"导入EXCEL成绩表则点“否”"_s)).answer(ui::msg::No);
        m_dialogs.expectOpenFile().answer(path);
        m_dialogs.expectPickItem();
        m_dialogs.expectMessage(testsupport::contains(u"您选的是"_s)).answer(ui::msg::Yes);
    }

    // A race already placed: 12.1 beats 12.5, so lane 2 holds place 1 and lane 1 place 2. Tests
    // that store a second heat next to it rely on these values to tell the two rows apart.
    const StoredHeat heat1{u"1"_s,
                           u"100米"_s,
                           u"甲组"_s,
                           u"预赛"_s,
                           lanes({u"张三"_s, u"李四"_s}),
                           lanes({u"12.5"_s, u"12.1"_s}),
                           lanes({u"一中"_s, u"二中"_s}),
                           lanes({u"0101"_s, u"0201"_s}),
                           lanes({u"2"_s, u"1"_s})};
    // A jump with a single lane filled, in a round the combo does not list. It differs from heat1
    // in every heading field, so a test sees at once which of the two rows reached the panel.
    const StoredHeat heat2{u"2"_s,
                           u"跳远"_s,
                           u"乙组"_s,
                           u"初赛"_s,
                           lanes({u"王五"_s}),
                           lanes({u"5.10"_s}),
                           lanes({u"三中"_s}),
                           lanes({u"0301"_s}),
                           lanes({u"1"_s})};
};

// ---- the results table ----

TEST_F(ResultsDeskTest, TheResultsTableOfAMeetOfManyHeatsShowsEveryHeatOnceStarted) {
    // More heats than the window draws at first: those after them are read once it stands.
    constexpr int heats = 150;
    // Number and first name both follow i, so a row that is missing, repeated or out of order
    // shows up as a wrong text and not just as a wrong count.
    std::vector<std::vector<vb::Variant>> rows;
    for (int i = 1; i <= heats; ++i) {
        StoredHeat heat = heat1;
        heat.number = QString::number(i);
        heat.names[0] = u"选手%1"_s.arg(i);
        rows.push_back(heat.row());
    }
    addRows(u"比赛进程"_s, rows);
    FrmChair& chair = start();

    // ASSERT on the count comes first because the loop below asks for rows up to index 149.
    // Indexes 99 and 100 are the hundredth and the hundred-and-first heat, looked at together to
    // catch a gap or a repeat where one batch of rows would end and the next begin.
    const QAbstractItemModel* shown = chair.DGdm->findChild<QTableView*>()->model();
    ASSERT_EQ(shown->rowCount(), heats);
    for (const int row : {0, 99, 100, heats - 1}) {
        EXPECT_EQ(shown->data(shown->index(row, db::heat::pos::heatNumber)).toString(),
                  QString::number(row + 1));
        EXPECT_EQ(shown->data(shown->index(row, db::heat::pos::name(1))).toString(),
                  u"选手%1"_s.arg(row + 1));
    }
    // The grid's model and the recordset are separate views of the table, so the recordset is
    // asked as well: its last row has to be heat 150.
    ado::Recordset& table = chair.AdcM->recordset();
    table.moveLast();
    EXPECT_EQ(table.value(db::heat::col::heatNumber).text(), QString::number(heats));
}

// ---- loading and clearing the panel ----

TEST_F(ResultsDeskTest, PreviewLoadsTheSelectedRowWhileAnotherRowIsCurrent) {
    addRows(u"比赛进程"_s, {heat1.row(), heat2.row()});
    FrmChair& chair = start();
    ado::Recordset& heats = chair.AdcM->recordset();
    // The current row is heat 1 while the bookmark selects heat 2. If the preview followed the
    // current row, the heading checks below would find 1 and 100米 instead of 2 and 跳远.
    heats.moveFirst();
    chair.DGdm->selBookmarks().add(heats.viewBookmark(1));
    // heat2 fills only lane 1, so a name left in lane 8 survives unless the boxes are emptied
    // before the row is loaded.
    chair.TexName[7]->setText(u"旧名"_s);

    m_dialogs
        .expectMessage(
            u"现在将第 2 小组放入下方栏目组内浏览 请确认栏目组内容为空或者其内容可以被覆盖，继续吗？"_s)
        .title(u"消息确认"_s)
        .buttons(ui::MsgButtons::YesNo)
        .answer(ui::msg::Yes);
    chair.CmdView->click();
    m_dialogs.verify();

    EXPECT_EQ(chair.TexXz->text(), u"2"_s);
    EXPECT_EQ(chair.TexXiang->text(), u"跳远"_s);
    EXPECT_EQ(chair.TexZu->text(), u"乙组"_s);
    EXPECT_EQ(chair.CmbProp->text(), u"初赛"_s) << "a round that is no item still shows";
    EXPECT_EQ(texts(chair.TexName), heat2.names) << "the panel is emptied before it loads";
    EXPECT_EQ(texts(chair.TexScode), heat2.results);
    EXPECT_EQ(texts(chair.TexUnit), heat2.units);
    EXPECT_EQ(texts(chair.TexNumb), heat2.codes);
    EXPECT_EQ(texts(chair.TexSort), heat2.places);
}

// Both ways of not having exactly one row selected give the same message. The 9 typed into the
// heat number box is a marker: it must still be there afterwards, and the first name box must
// still be empty, which shows that nothing was loaded.
TEST_F(ResultsDeskTest, PreviewRefusesNoneOrTwoSelectedRowsAndLeavesThePanel) {
    addRows(u"比赛进程"_s, {heat1.row(), heat2.row()});
    FrmChair& chair = start();
    ado::Recordset& heats = chair.AdcM->recordset();
    const struct {
        const char* name;
        QList<int> selected;
    } cases[] = {{"none selected", {}}, {"two selected", {0, 1}}};
    for (const auto& c : cases) {
        // The selection outlives a case, so it is cleared before the next one adds its own rows;
        // without this the counts would add up from case to case.
        chair.DGdm->selBookmarks().clear();
        for (int row : c.selected)
            chair.DGdm->selBookmarks().add(heats.viewBookmark(row));
        chair.TexXz->setText(u"9"_s);
        m_dialogs.expectMessage(u"须一次选定一行进行预览！"_s);
        chair.CmdView->click();
        m_dialogs.verify();
        EXPECT_EQ(chair.TexXz->text(), u"9"_s) << c.name;
        EXPECT_EQ(chair.TexName[0]->text(), QString()) << c.name;
    }
}

// Command8 copies the current row of the table into the panel but leaves the two fields that
// identify the new heat. Typed 7 and 决赛 stay, while 跳高 and 丙组 give way to 100米 and 甲组 from the
// row, together with its lanes and places.
TEST_F(ResultsDeskTest, CopyingTheTableKeepsTheHeatNumberAndTheRound) {
    addRows(u"比赛进程"_s, {heat1.row()});
    FrmChair& chair = start();
    chair.AdcM->recordset().moveFirst();
    typeHeading(chair, u"7"_s, u"跳高"_s, u"丙组"_s, u"决赛"_s);

    chair.Command8->click();

    EXPECT_EQ(chair.TexXz->text(), u"7"_s);
    EXPECT_EQ(chair.CmbProp->text(), u"决赛"_s);
    EXPECT_EQ(chair.TexXiang->text(), u"100米"_s);
    EXPECT_EQ(chair.TexZu->text(), u"甲组"_s);
    EXPECT_EQ(texts(chair.TexName), heat1.names);
    EXPECT_EQ(texts(chair.TexSort), heat1.places);
}

// The round is the one field Command6 leaves standing. Names and results are filled beforehand so
// that their emptiness afterwards proves something.
TEST_F(ResultsDeskTest, ClearingEmptiesEveryBoxButTheRound) {
    FrmChair& chair = start();
    typeHeading(chair, u"7"_s, u"跳高"_s, u"丙组"_s, u"复赛"_s);
    type(chair.TexName, heat1.names);
    type(chair.TexScode, heat1.results);

    chair.Command6->click();

    EXPECT_EQ(chair.CmbProp->text(), u"复赛"_s);
    for (const QString& box : {chair.TexXz->text(), chair.TexXiang->text(), chair.TexZu->text()})
        EXPECT_EQ(box, QString());
    EXPECT_EQ(texts(chair.TexName), Lanes{});
    EXPECT_EQ(texts(chair.TexScode), Lanes{});
}

// The first entry in each list is the first row stored for it, 100米 from the fixture's events and
// 甲组 from the row added here. Text already typed into the event box is replaced, not appended to.
TEST_F(ResultsDeskTest, PickingAnEventOrGroupFillsItsBox) {
    addRows(u"分组"_s, {{u"甲组"_s}});
    FrmChair& chair = start();
    chair.TexXiang->setText(u"typed"_s);
    chair.CmbXiang->setListIndex(0);
    chair.CmbZu->setListIndex(0);
    EXPECT_EQ(chair.TexXiang->text(), u"100米"_s);
    EXPECT_EQ(chair.TexZu->text(), u"甲组"_s);
}

// ---- adding the panel's heat ----

TEST_F(ResultsDeskTest, AddingWritesANewRowThenOverwritesItAfterTheQuestion) {
    // The typed number keeps its blanks in the question, hence the two blanks on either side of
    // the 3, but the row is stored under 3. Lane 2 has a name and no result: it is stored as 0
    // with place 0, and the box is changed to show the 0 too.
    FrmChair& chair = start();
    typeHeading(chair, u" 3 "_s, u"100米"_s, u"甲组"_s, u"预赛"_s);
    type(chair.TexName, lanes({u"张三"_s, u"李四"_s}));
    type(chair.TexScode, lanes({u"12.5"_s}));

    m_dialogs.expectMessage(u"现在将第  3  小组成绩记录写入上方统计表，继续吗？"_s)
        .title(u"消息确认"_s)
        .answer(ui::msg::Yes);
    chair.CmdPass->click();
    m_dialogs.verify();
    EXPECT_EQ(column(u"比赛进程"_s, db::heat::col::heatNumber), QStringList{u"3"_s});
    EXPECT_EQ(column(u"比赛进程"_s, u"成绩2"_s), QStringList{u"0"_s}) << "an empty table stores 0";
    EXPECT_EQ(chair.TexScode[1]->text(), u"0"_s);
    EXPECT_EQ(column(u"比赛进程"_s, u"名次1"_s), QStringList{u"1"_s}) << "a typed heat gets its places";
    EXPECT_EQ(column(u"比赛进程"_s, u"名次2"_s), QStringList{u"0"_s});

    // The second round changes the name and empties the result of a heat that is already stored.
    // The heading is unchanged, so the short question about the same number comes, and the row
    // ends with the new name beside the old 12.5.
    chair.TexScode[0]->clear();
    chair.TexName[0]->setText(u"赵六"_s);
    m_dialogs.expectMessage(testsupport::contains(u"小组成绩记录写入上方统计表"_s)).answer(ui::msg::Yes);
    m_dialogs.expectMessage(u"统计表中已有相同序号的记录，用新值覆盖它吗？"_s)
        .title(u"消息确认"_s)
        .answer(ui::msg::Yes);
    chair.CmdPass->click();
    m_dialogs.verify();
    EXPECT_EQ(column(u"比赛进程"_s, u"姓名1"_s), QStringList{u"赵六"_s});
    EXPECT_EQ(column(u"比赛进程"_s, u"成绩1"_s), QStringList{u"12.5"_s}) << "an empty box keeps the result";
}

// The messages of a case are listed in the order they must appear, so moving one check before
// another fails here. A blank heat number is first hinted at, then passes the confirmation and is
// refused after it; the round typed with blanks around 决赛 still counts as a final and meets the
// stored final of the same event and group.
TEST_F(ResultsDeskTest, AddingIsRefusedInTheOrderTheUserMeetsTheChecks) {
    addRows(u"比赛进程"_s, {StoredHeat{u"5"_s, u"100米"_s, u"男子甲组"_s, u"决赛"_s}.row()});
    FrmChair& chair = start();
    const QString confirm = u"小组成绩记录写入上方统计表"_s;
    const struct {
        const char* name;
        QString number, event, group, round;
        QStringList messages;
    } cases[] = {
        {"empty panel", {}, {}, {}, {}, {u"属性栏不能为空！"_s}},
        {"no group", u"6"_s, u"100米"_s, {}, u"预赛"_s, {u"分组不能为空！"_s}},
        {"no event", u"6"_s, {}, u"男子甲组"_s, u"预赛"_s, {u"项目不能为空！"_s}},
        {"no heat number",
         u" "_s,
         u"100米"_s,
         u"男子甲组"_s,
         u"预赛"_s,
         {u"提示：小组序号栏不能为空！"_s, confirm, u"序号为空，不能添加！"_s}},
        {"second final",
         u"6"_s,
         u"100米"_s,
         u"男子甲组"_s,
         u" 决赛 "_s,
         {confirm, u"一个项目分组只能有一组决赛记录！请检查:100米男子甲组"_s}},
    };
    for (const auto& c : cases) {
        typeHeading(chair, c.number, c.event, c.group, c.round);
        for (const QString& m : c.messages)
            m_dialogs.expectMessage(testsupport::contains(m));
        chair.CmdPass->click();
        m_dialogs.verify();
        // Whatever the case, heat 5 has to remain the only row.
        EXPECT_EQ(column(u"比赛进程"_s, db::heat::col::heatNumber), QStringList{u"5"_s}) << c.name;
    }
}

// The places of a race follow its heat capacity: typed full-width, as a Chinese input method types it, it
// is the number it shows. A capacity that cannot be read leaves it unknown whether the race is won by the
// smaller or the larger result: the heat is refused naming the event, and nothing is stored.
TEST_F(ResultsDeskTest, AHeatIsPlacedByTheCapacityItsEventReadsAsOrRefusedWhenItCannotBeRead) {
    const struct {
        const char* name;
        QString change;  // of 100米's row of 项目
        QString refusal; // "" when the heat is stored
    } cases[] = {
        {"full-width 8", u"小组容量 = '８'"_s, {}},
        {"full-width 8 with blanks", u"小组容量 = '　８ '"_s, {}},
        {"letters", u"小组容量 = 'abc'"_s, u"项目 100米 的小组容量“abc”无法读取"_s},
        {"negative", u"小组容量 = '-3'"_s, u"项目 100米 的小组容量“-3”无法读取"_s},
        {"beyond every number", u"小组容量 = '1e309'"_s, u"项目 100米 的小组容量“1e309”无法读取"_s},
        {"a blob", u"小组容量 = x'ff'"_s, u"项目 100米 的小组容量“\uFFFD”无法读取"_s},
        {"the event's code lost", u"项目码 = null"_s, u"项目 100米 不在项目表中"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Events are rebuilt and changed before the start, and the program state is dropped, so
        // the new window works from this case's capacity and not from the one before. Heats are
        // deleted as well, because every case adds heat 1.
        sql(u"delete from 项目"_s);
        addRows(u"项目"_s, resultsdesktest::raceAndFieldEventRows());
        sql(u"update 项目 set "_s + c.change + u" where 项目码 = '100米'"_s);
        sql(u"delete from 比赛进程"_s);
        testsupport::forgetProgramState();
        FrmChair& chair = start();
        typeHeading(chair, u"1"_s, u"100米"_s, u"甲组"_s, u"预赛"_s);
        // The four results are typed out of order so that the places cannot come from the lane
        // order: 12.50, 13.10, 12.70 and 14.00 give 1, 3, 2, 4.
        type(chair.TexName, lanes({u"甲"_s, u"乙"_s, u"丙"_s, u"丁"_s}));
        type(chair.TexScode, lanes({u"12.50"_s, u"13.10"_s, u"12.70"_s, u"14.00"_s}));
        m_dialogs.expectMessage(testsupport::contains(u"小组成绩记录写入上方统计表"_s)).answer(ui::msg::Yes);
        // The refusal follows the confirmation, so two messages are queued for a refused case and
        // one for a stored case.
        if (!c.refusal.isEmpty()) m_dialogs.expectMessage(testsupport::contains(c.refusal));
        chair.CmdPass->click();
        m_dialogs.verify();
        const SqliteFile meet(m_folder.mainDatabase());
        EXPECT_EQ(meet.rows(u"select 名次1, 名次2, 名次3, 名次4 from 比赛进程"_s),
                  c.refusal.isEmpty() ? QStringList{u"1|3|2|4"_s} : QStringList());
        // A refused heat still stands in the panel as results not added, so closing the window
        // asks about it; a stored one closes without a question. The queue has to mirror that or
        // verify() fails.
        if (!c.refusal.isEmpty())
            m_dialogs.expectMessage(testsupport::contains(u"尚未添加到统计表"_s)).answer(ui::msg::Yes);
        chair.close();
        testsupport::settleEvents();
        m_dialogs.verify();
    }
}

// A heat the database refuses (a full disk, the program that may only view the meet) is not blamed on its
// data: the message gives the database's reason, the row is taken back whole and the panel keeps the heat,
// which goes in once the refusal is lifted.
TEST_F(ResultsDeskTest, AHeatTheDatabaseRefusesIsToldWithTheDatabasesReasonAndStaysInThePanel) {
    addRows(u"比赛进程"_s, {heat1.row()});
    FrmChair& chair = start();
    const std::vector<resultsdesktest::DatabaseRefusal> refusals =
        resultsdesktest::databaseRefusals(m_folder);
    typeHeading(chair, u"8"_s, u"100米"_s, u"甲组"_s, u"预赛"_s);
    type(chair.TexName, lanes({u"张三"_s, u"李四"_s}));
    type(chair.TexScode, lanes({u"12.9"_s, u"12.6"_s}));
    // Every refusal is tried on the same typed heat, without retyping. That only works if a failed
    // attempt leaves the panel untouched, place boxes included, which the checks at the end of the
    // loop look at.
    for (const auto& r : refusals) {
        r.refuse();
        m_dialogs.expectMessage(testsupport::contains(u"小组成绩记录写入上方统计表"_s)).answer(ui::msg::Yes);
        m_dialogs.expectMessage(u"第 8 小组的成绩未能存入统计表：\n数据库错误："_s + r.reason);
        chair.CmdPass->click();
        m_dialogs.verify();
        // The refusal is lifted before the table is read back, so the reading does not depend on
        // it. The recordset is counted as well as the file, because a row added in memory could
        // stay there after the database had turned it down.
        r.allow();
        EXPECT_EQ(column(u"比赛进程"_s, db::heat::col::heatNumber), QStringList{u"1"_s}) << r.name;
        EXPECT_EQ(chair.AdcM->recordset().recordCount(), 1) << r.name << ": the refused row is taken back";
        EXPECT_EQ(texts(chair.TexScode), lanes({u"12.9"_s, u"12.6"_s})) << r.name;
        EXPECT_EQ(texts(chair.TexSort), Lanes{}) << r.name;
    }
    // The same click now succeeds. Places are worked out at this point: 12.9 and 12.6 give 2 and
    // 1, which happen to equal heat 1's, so both columns show the same value twice.
    m_dialogs.expectMessage(testsupport::contains(u"小组成绩记录写入上方统计表"_s)).answer(ui::msg::Yes);
    chair.CmdPass->click();
    m_dialogs.verify();
    EXPECT_EQ(column(u"比赛进程"_s, db::heat::col::heatNumber), (QStringList{u"1"_s, u"8"_s}));
    EXPECT_EQ(column(u"比赛进程"_s, u"名次1"_s), (QStringList{u"2"_s, u"2"_s}));
    EXPECT_EQ(column(u"比赛进程"_s, u"名次2"_s), (QStringList{u"1"_s, u"1"_s}));
}

// A jump's longest mark wins: a 三级跳远 final typed longest first with 名次 left empty was stored with the
// 11.32 m jump first, and 校核 passed it.
TEST_F(ResultsDeskTest, AFieldFinalTypedWithoutPlacesIsStoredLongestFirstAndPassesTheCheck) {
    // Entries with matching code, name, unit, group and event are stored so that 校核 has nothing to
    // say about the athletes, and its single closing message means that the places passed as well.
    addRows(u"运动员"_s, {{u"0101"_s, u"张三"_s, u"男"_s, u"一中"_s, u"甲组"_s, u"三级跳远"_s},
                          {u"0102"_s, u"李四"_s, u"男"_s, u"二中"_s, u"甲组"_s, u"三级跳远"_s},
                          {u"0103"_s, u"王五"_s, u"男"_s, u"三中"_s, u"甲组"_s, u"三级跳远"_s}});
    FrmChair& chair = start();
    typeHeading(chair, u"31"_s, u"三级跳远"_s, u"甲组"_s, u"决赛"_s);
    type(chair.TexName, lanes({u"张三"_s, u"李四"_s, u"王五"_s}));
    type(chair.TexUnit, lanes({u"一中"_s, u"二中"_s, u"三中"_s}));
    type(chair.TexNumb, lanes({u"0101"_s, u"0102"_s, u"0103"_s}));
    type(chair.TexScode, lanes({u"11.32"_s, u"13.20"_s, u"12.05"_s}));
    m_dialogs.expectMessage(testsupport::contains(u"小组成绩记录写入上方统计表"_s)).answer(ui::msg::Yes);
    chair.CmdPass->click();
    m_dialogs.verify();
    // Reads one column per lane; the table has a single row, so the list ends up with that row's
    // places. Lane 4 has no result and is stored as 0.
    QStringList places;
    for (int lane = 1; lane <= 4; ++lane)
        places << column(u"比赛进程"_s, db::heat::col::place(lane));
    EXPECT_EQ(places, (QStringList{u"3"_s, u"1"_s, u"2"_s, u"0"_s})) << "13.20 first, 11.32 third";

    chair.DGdm->selBookmarks().clear();
    chair.DGdm->selBookmarks().add(chair.AdcM->recordset().viewBookmark(0));
    m_dialogs.expectMessage(u"校核完成！"_s);
    chair.mnuKSel->trigger();
    m_dialogs.verify();
}

// Places typed against the results (three 3rds) are asked about before they are stored, with the findings
// 校核 gives afterwards: No stores nothing, Yes stores them as typed.
TEST_F(ResultsDeskTest, AddingAHeatWhoseTypedPlacesContradictItsResultsAsksAndNoStoresNothing) {
    FrmChair& chair = start();
    typeHeading(chair, u" 32 "_s, u"三级跳远"_s, u"甲组"_s, u"决赛"_s);
    type(chair.TexName, lanes({u"张三"_s, u"李四"_s, u"王五"_s}));
    type(chair.TexScode, lanes({u"13.20"_s, u"11.32"_s, u"12.05"_s}));
    type(chair.TexSort, lanes({u"3"_s, u"3"_s, u"3"_s}));
    const QString findings = u"第 1、2、3 道成绩不同（13.20、11.32、12.05），名次却同为 3。\n"_s
                             u"有成绩的选手中没有第 1 名。"_s;
    // No comes first: the table has to be still empty afterwards, and the panel still filled, so
    // that the second click raises the same two questions and Yes stores the same heat.
    for (const int answer : {ui::msg::No, ui::msg::Yes}) {
        m_dialogs.expectMessage(testsupport::contains(u"小组成绩记录写入上方统计表"_s)).answer(ui::msg::Yes);
        m_dialogs
            .expectMessage(u"第 32 小组的名次与成绩不符：\n"_s + findings +
                           u"\n仍按栏目组内的名次写入统计表吗？"_s)
            .title(u"消息确认"_s)
            .buttons(ui::MsgButtons::YesNo)
            .answer(answer);
        chair.CmdPass->click();
        m_dialogs.verify();
        EXPECT_EQ(column(u"比赛进程"_s, db::heat::col::heatNumber),
                  answer == ui::msg::No ? QStringList() : QStringList{u"32"_s});
    }
    for (int lane = 1; lane <= 3; ++lane)
        EXPECT_EQ(column(u"比赛进程"_s, db::heat::col::place(lane)), QStringList{u"3"_s}) << "as typed";
    EXPECT_EQ(texts(chair.TexSort), lanes({u"3"_s, u"3"_s, u"3"_s}));

    // 校核 names the same findings once the heat is stored.
    chair.DGdm->selBookmarks().clear();
    chair.DGdm->selBookmarks().add(chair.AdcM->recordset().viewBookmark(0));
    m_dialogs.expectMessage(u"32 小组的名次与成绩不符：\n"_s + findings);
    // The lanes were stored without units and codes, so after the findings on the places 校核 also
    // asks about each of the three incomplete lanes before its last question. The order of the
    // queue is the order in which it speaks.
    for (int lane = 1; lane <= 3; ++lane)
        m_dialogs.expectMessage(testsupport::contains(u"三者不全"_s)).answer(ui::msg::Yes);
    m_dialogs.expectMessage(testsupport::contains(u"在报名表内没有合法的数据"_s)).answer(ui::msg::No);
    chair.mnuKSel->trigger();
    m_dialogs.verify();
}

// ---- receiving ----

TEST_F(ResultsDeskTest, AResultFrameAndACheckInFrameAreReceivedIntoThePanel) {
    // The unit is stored with blanks around it and has to arrive in the panel without them. The
    // round is given in the frame; names and units are not, and come from the entries through the
    // codes.
    addRows(u"运动员"_s,
            {{u"0101"_s, u"张三"_s, u"男"_s, u" 一中 "_s}, {u"0102"_s, u"李四"_s, u"男"_s, u"二中"_s}});
    FrmChair& chair = start();
    // A frame is Z, four heading fields, eight codes, eight results and E, separated by commas,
    // with empty lanes keeping their commas. The check-in frames further down stop after the
    // codes.
    const QString received = u"Z,4,100米,甲组,决赛,0101,0102,,,,,,,12.5,11.9,,,,,,,E"_s;
    chair.TexAccept->setText(u"前言\n"_s + received + u"\n后记"_s);
    // Two characters and a line break precede the frame, so it starts at position 3. Only the
    // selected part is received; the text before and after it must not disturb the reading.
    chair.TexAccept->setSelStart(3);
    chair.TexAccept->setSelLength(int(received.size()));
    m_dialogs.expectMessage(u"如果是来自检录处的小组数据，则不可以添加到主席台统计表！继续吗？"_s)
        .buttons(ui::MsgButtons::YesNo)
        .answer(ui::msg::Yes);
    chair.CmdPas->click();
    m_dialogs.verify();
    EXPECT_EQ(chair.TexXz->text(), u"4"_s);
    EXPECT_EQ(chair.CmbProp->text(), u"决赛"_s);
    EXPECT_EQ(texts(chair.TexName), lanes({u"张三"_s, u"李四"_s}));
    EXPECT_EQ(texts(chair.TexUnit), lanes({u"一中"_s, u"二中"_s}));
    EXPECT_EQ(texts(chair.TexScode), lanes({u"12.5"_s, u"11.9"_s}));
    EXPECT_EQ(texts(chair.TexSort), lanes({u"2"_s, u"1"_s}))
        << "the empty lanes are missing results; a place has one form";
    EXPECT_EQ(chair.TexAccept->selLength(), 0);

    // A check-in frame brings no result: the same heat keeps what the boxes hold for it, another heat
    // finds them emptied, so heat 4's times are never added as heat 5's.
    const struct {
        const char* name;
        QString frame;
        Lanes names, results;
    } checkIns[] = {
        {"the same heat", u"Z,4,100米,甲组,决赛,0102,0101,,,,,,,E"_s, lanes({u"李四"_s, u"张三"_s}),
         lanes({u"12.5"_s, u"11.9"_s})},
        {"another heat", u"Z,5,跳远,乙组,预赛,0102,,,,,,,,E"_s, lanes({u"李四"_s}), Lanes{}},
    };
    // The order of the two cases matters, since they share one panel. The first repeats heat 4
    // with its runners swapped and leaves both times standing, the second brings heat 5 and must
    // find them gone. The place boxes are emptied in both cases.
    for (const auto& c : checkIns) {
        chair.TexAccept->setText(c.frame);
        chair.TexAccept->selectAll();
        m_dialogs.expectMessage(testsupport::contains(u"检录处"_s)).answer(ui::msg::Yes);
        chair.CmdPas->click();
        m_dialogs.verify();
        EXPECT_EQ(texts(chair.TexName), c.names) << c.name;
        EXPECT_EQ(texts(chair.TexScode), c.results) << c.name;
        EXPECT_EQ(texts(chair.TexSort), Lanes{}) << c.name;
    }
    EXPECT_EQ(chair.TexXz->text(), u"5"_s);
}

// A frame the venue sends is placed in its event's order, and thousandths apart are different places: what
// is stored after 添加到统计表 is read back.
TEST_F(ResultsDeskTest, AReceivedFrameIsStoredWithThePlacesOfItsEvent) {
    const struct {
        const char* name;
        QString frame;
        QStringList places; // lanes 1 to 4 as stored
    } cases[] = {
        {"三级跳远: the longest jump first",
         u"Z,41,三级跳远,甲组,决赛,0101,0102,0103,0104,,,,,13.20,11.32,12.05,12.50,,,,,E"_s,
         {u"1"_s, u"4"_s, u"3"_s, u"2"_s}},
        {"铅球 with a throw missing",
         u"Z,42,铅球,甲组,决赛,0101,0102,0103,,,,,,9.85,,11.02,,,,,,E"_s,
         {u"2"_s, u"0"_s, u"1"_s, u"0"_s}},
        {"100米 to the thousandth: 10.231, 10.234 and 10.240 are three places",
         u"Z,43,100米,甲组,决赛,0101,0102,0103,0104,0105,0106,0107,0108,10.240,10.231,10.234,10.41,10.416,"
         u"10.419,10.414,10.41,E"_s,
         {u"3"_s, u"1"_s, u"2"_s, u"4"_s}},
    };
    FrmChair& chair = start();
    // The cases run in one window and are stored under different heat numbers, so the table grows
    // by one row each time. Taking the last entry of a column picks out the heat just added.
    for (const auto& c : cases) {
        chair.TexAccept->setText(c.frame);
        chair.TexAccept->selectAll();
        m_dialogs.expectMessage(testsupport::contains(u"检录处"_s)).answer(ui::msg::Yes);
        chair.CmdPas->click();
        m_dialogs.expectMessage(testsupport::contains(u"小组成绩记录写入上方统计表"_s)).answer(ui::msg::Yes);
        chair.CmdPass->click();
        m_dialogs.verify();
        QStringList places;
        for (int lane = 1; lane <= 4; ++lane)
            places << column(u"比赛进程"_s, db::heat::col::place(lane)).last();
        EXPECT_EQ(places, c.places) << c.name;
    }
    // The loop above compares four lanes; these are the other four of the last frame. 10.41
    // appears in lanes 4 and 8, both 4th, so place 5 is not given and 10.414 is 6th, then 10.416
    // 7th and 10.419 8th.
    QStringList sprint;
    for (int lane = 5; lane <= 8; ++lane)
        sprint << column(u"比赛进程"_s, db::heat::col::place(lane)).last();
    EXPECT_EQ(sprint, (QStringList{u"7"_s, u"8"_s, u"6"_s, u"4"_s}))
        << "10.416 and 10.419 are 7th and 8th, 10.414 is behind two 10.41s, which share 4th";
}

// Receiving then adding: a frame carrying heat 001 as a 200米 final over the 100米 heat 001 is named before
// anything is overwritten; on Yes the row is the new heat alone, nothing of the 100米 runners survives.
TEST_F(ResultsDeskTest, AFrameOfAHeatNumberOfAnotherEventIsStoredOnlyAfterAQuestionNamingBothHeats) {
    // The three runners fill more lanes than the frame does. Anything left of lanes 2 and 3 after
    // the overwriting would be a mixture of two heats, which the loop below looks for in names and
    // results.
    StoredHeat hundred{u"001"_s, u"100米"_s, u"甲组男子"_s, u"预赛"_s};
    hundred.names = lanes({u"张三"_s, u"李四"_s, u"王五"_s});
    hundred.results = lanes({u"12.5"_s, u"12.1"_s, u"13.0"_s});
    hundred.codes = lanes({u"0101"_s, u"0102"_s, u"0103"_s});
    hundred.places = lanes({u"2"_s, u"1"_s, u"3"_s});
    const QString question =
        u"统计表中已有相同序号（001）的记录，但它是另一个小组：\n统计表中：100米 甲组男子 预赛\n"_s
        u"栏目组中：200米 甲组男子 决赛\n"_s
        u"用新值覆盖它吗？覆盖后原小组的姓名、成绩、单位、编码和名次都不再保留。"_s;
    // The row is put back and the window started anew for each answer, so the second answer does
    // not depend on the first. With No the old event, round and lanes must all still be there.
    for (const int answer : {ui::msg::No, ui::msg::Yes}) {
        sql(u"delete from 比赛进程"_s);
        addRows(u"比赛进程"_s, {hundred.row()});
        FrmChair& chair = start();
        chair.TexAccept->setText(u"Z,001,200米,甲组男子,决赛,9999,,,,,,,,10.1,,,,,,,,E"_s);
        chair.TexAccept->selectAll();
        m_dialogs.expectMessage(testsupport::contains(u"检录处"_s)).answer(ui::msg::Yes);
        chair.CmdPas->click();
        m_dialogs.expectMessage(u"现在将第 001 小组成绩记录写入上方统计表，继续吗？"_s).answer(ui::msg::Yes);
        m_dialogs.expectMessage(question).title(u"消息确认"_s).buttons(ui::MsgButtons::YesNo).answer(answer);
        chair.CmdPass->click();
        m_dialogs.verify();

        const bool overwritten = answer == ui::msg::Yes;
        EXPECT_EQ(column(u"比赛进程"_s, db::heat::col::event),
                  QStringList{overwritten ? u"200米"_s : u"100米"_s});
        EXPECT_EQ(column(u"比赛进程"_s, db::heat::col::round),
                  QStringList{overwritten ? u"决赛"_s : u"预赛"_s});
        for (int lane = 1; lane <= 3; ++lane) {
            const Lanes& results = hundred.results;
            // Three outcomes per lane: after No the old result, after Yes 10.1 in lane 1 and an
            // empty cell in lanes 2 and 3. The names are all empty after Yes, because code 9999
            // has no entry to take a name from.
            EXPECT_EQ(column(u"比赛进程"_s, u"成绩"_s + QString::number(lane)),
                      QStringList{!overwritten ? results[lane - 1]
                                  : lane == 1  ? u"10.1"_s
                                               : QString()})
                << lane;
            EXPECT_EQ(column(u"比赛进程"_s, u"姓名"_s + QString::number(lane)),
                      QStringList{overwritten ? QString() : hundred.names[lane - 1]})
                << lane;
        }
        EXPECT_EQ(column(u"比赛进程"_s, u"编码1"_s), QStringList{overwritten ? u"9999"_s : u"0101"_s});
        chair.unload();
    }
}

// Frames that would be stored shifted or stop a later step: each is refused before a box is filled, the
// boxes keep the heat the user was working on.
TEST_F(ResultsDeskTest, HostileFramesAreRefusedBeforeAnyBoxIsFilled) {
    // The counts in the refusals leave out Z and E. Nine codes and nine results with the four
    // heading fields make 22 items; the long frame has 4 + 1,000,000 = 1,000,004.
    FrmChair& chair = start();
    const struct {
        const char* name;
        QString frame;
        TextMatch refusal;
    } cases[] = {
        {"nine lanes",
         u"Z,Q9,100米,甲组男子,决赛,c1,c2,c3,c4,c5,c6,c7,c8,c9,11.1,11.2,11.3,11.4,11.5,11.6,11.7,11.8,11.9,E"_s,
         u"成绩单数据项过多（22 项，一个小组最多 20 项：小组序号、项目、分组、属性，8个编码，8个成绩），不能接收！"_s},
        {"a result of 1e309", u"Z,Q4,100米,甲组男子,决赛,a,b,c,d,e,,,,1e309,-0,NaN,inf,-1e309,,,,E"_s,
         meet::invalidResultMessage(u"100米 甲组男子 决赛 第Q4组 第1道"_s, u"1e309"_s) +
             u"成绩单不能接收！"_s},
        {"a million fields, six megabytes",
         u"Z,Q9,100米,甲组男子,决赛"_s + u",11.25"_s.repeated(1000000) + u",E"_s,
         testsupport::contains(u"（1000004 项"_s)},
    };
    for (const auto& c : cases) {
        // The panel is filled again for each case with a heat unlike any in the frames, so a frame
        // that got even partly through would show in the number, the results or the codes.
        typeHeading(chair, u"7"_s, u"跳高"_s, u"丙组"_s, u"预赛"_s);
        type(chair.TexScode, lanes({u"1.85"_s}));
        // The clock covers putting the text into the box, receiving it and clearing it, since
        // laying out a text of six million characters can cost as much as reading it. It counts
        // processor time, so a busy machine does not fail the test.
        const testsupport::ProcessorClock clock;
        chair.TexAccept->setText(c.frame);
        chair.TexAccept->selectAll();
        m_dialogs.expectMessage(testsupport::contains(u"检录处"_s)).answer(ui::msg::Yes);
        m_dialogs.expectMessage(c.refusal);
        chair.CmdPas->click();
        chair.TexAccept->clear();
        m_dialogs.verify();
        // Only a runaway layout or a walk per field crosses this; the longest case takes seconds of processor
        // time.
        EXPECT_LT(clock.elapsedMs(), 120'000) << c.name;
        EXPECT_EQ(chair.TexXz->text(), u"7"_s) << c.name;
        EXPECT_EQ(texts(chair.TexScode), lanes({u"1.85"_s})) << c.name;
        EXPECT_EQ(texts(chair.TexNumb), Lanes{}) << c.name;
    }
}

// A result typed into the panel that is no time or distance is refused at 添加到统计表, naming where it
// was typed; a time with minutes is stored as typed.
TEST_F(ResultsDeskTest, AResultTypedIntoThePanelIsRefusedUnlessItIsATimeOrADistance) {
    addRows(u"比赛进程"_s, {heat1.row()});
    FrmChair& chair = start();
    // Each text fails for its own reason: 1e309 is too large for a double and 1e-400 too small,
    // inf and NaN parse as numbers in some readers, abc is no number, and 2:75 has more than 59
    // seconds. The valid time beside it in lane 1 shows that the message picks the right lane.
    for (const QString& typed : {u"1e309"_s, u"inf"_s, u"NaN"_s, u"1e-400"_s, u"abc"_s, u"2:75"_s}) {
        typeHeading(chair, u"009"_s, u"800米"_s, u"甲组男子"_s, u"决赛"_s);
        type(chair.TexName, lanes({u"赵"_s, u"钱"_s}));
        type(chair.TexScode, lanes({u"2:31.20"_s, typed}));
        m_dialogs.expectMessage(meet::invalidResultMessage(u"800米 甲组男子 决赛 第009组 第2道"_s, typed) +
                                u"不能添加到统计表！"_s);
        chair.CmdPass->click();
        m_dialogs.verify();
        EXPECT_EQ(column(u"比赛进程"_s, db::heat::col::heatNumber), QStringList{u"1"_s})
            << typed.toStdString();
    }
    // Only the results are retyped; heading and names are still those of the last refused round.
    // The columns now list heat 1 first and the new heat second.
    type(chair.TexScode, lanes({u"2:31.20"_s, u"2:25"_s}));
    m_dialogs.expectMessage(testsupport::contains(u"小组成绩记录写入上方统计表"_s)).answer(ui::msg::Yes);
    chair.CmdPass->click();
    m_dialogs.verify();
    EXPECT_EQ(column(u"比赛进程"_s, u"成绩1"_s), (QStringList{u"12.5"_s, u"2:31.20"_s}));
    EXPECT_EQ(column(u"比赛进程"_s, u"成绩2"_s), (QStringList{u"12.1"_s, u"2:25"_s}));
}

// A place typed as "2.5" was stored and read three ways (no place, 2.5, place 2). A place is a whole number
// from 1, typed into the panel or the grid; anything else is refused naming the heat and lane, and a place
// is stored in one form ("02" as "2").
TEST_F(ResultsDeskTest, APlaceTypedIntoThePanelOrTheGridIsRefusedUnlessItIsAWholeNumberFromOne) {
    addRows(u"比赛进程"_s, {heat1.row()});
    FrmChair& chair = start();
    chair.show();
    // The same text is tried on both roads. In the panel it is refused before the confirmation is
    // asked, so the one message queued is the refusal; in the grid it is refused as soon as the
    // cell takes the text.
    for (const QString& typed : {u"2.5"_s, u"-1"_s, u"二"_s, u"2,"_s}) {
        typeHeading(chair, u"009"_s, u"100米"_s, u"甲组"_s, u"决赛"_s);
        type(chair.TexName, lanes({u"赵"_s, u"钱"_s}));
        type(chair.TexScode, lanes({u"12.5"_s, u"12.9"_s}));
        type(chair.TexSort, lanes({u"1"_s, typed}));
        m_dialogs.expectMessage(meet::invalidPlaceMessage(u"100米 甲组 决赛 第009组 第2道"_s, typed) +
                                u"不能添加到统计表！"_s);
        chair.CmdPass->click();
        m_dialogs.verify();
        EXPECT_EQ(column(u"比赛进程"_s, db::heat::col::heatNumber), QStringList{u"1"_s})
            << typed.toStdString();

        QTableView* view = chair.DGdm->view();
        view->setCurrentIndex(view->model()->index(0, db::heat::pos::place(2)));
        m_dialogs.expectMessage(meet::invalidPlaceMessage(u"100米 甲组 预赛 第1组 第2道"_s, typed) +
                                u"该名次没有写入统计表。"_s);
        chair.DGdm->setText(typed);
        m_dialogs.verify();
        // The cell shows heat 1's own place again, so the refused text does not linger and get
        // written when the row is left.
        EXPECT_EQ(chair.DGdm->text(), u"1"_s) << typed.toStdString();
    }
    // Blanks and leading zeros are dropped, giving 1 and 2. These agree with 12.5 and 12.9, so no
    // question about contradicting places comes between the confirmation and the storing.
    type(chair.TexSort, lanes({u" 01"_s, u"02"_s}));
    m_dialogs.expectMessage(testsupport::contains(u"小组成绩记录写入上方统计表"_s)).answer(ui::msg::Yes);
    chair.CmdPass->click();
    m_dialogs.verify();
    EXPECT_EQ(column(u"比赛进程"_s, u"名次2"_s), (QStringList{u"1"_s, u"2"_s}));
}

// A jump of 3.90 placed 1, 0, 3, 4 was stored as typed from the panel and the grid, and scoring passed the
// second 3.90 over. A lane with a result and no place beside placed lanes is asked about in the panel, as
// places against the results are, and refused in the grid, as "2.5" is, both naming heat and lane.
TEST_F(ResultsDeskTest, APlaceOfZeroBesideAResultIsAskedInThePanelAndRefusedInTheGrid) {
    addRows(u"比赛进程"_s, {heat1.row()});
    FrmChair& chair = start();
    chair.show();
    typeHeading(chair, u"009"_s, u"跳远"_s, u"甲组"_s, u"决赛"_s);
    type(chair.TexName, lanes({u"赵"_s, u"钱"_s, u"孙"_s, u"李"_s}));
    type(chair.TexScode, lanes({u"3.90"_s, u"3.90"_s, u"3.80"_s, u"3.70"_s}));
    // The two equal jumps of 3.90 should share a place; lane 2 has 0, which counts as none. As
    // lanes 1, 3 and 4 are placed, the gap is reported with the lane's name and result.
    type(chair.TexSort, lanes({u"1"_s, u"0"_s, u"3"_s, u"4"_s}));
    m_dialogs.expectMessage(testsupport::contains(u"小组成绩记录写入上方统计表"_s)).answer(ui::msg::Yes);
    m_dialogs
        .expectMessage(u"第 009 小组的名次与成绩不符：\n第 2 道 钱 成绩 3.90 却没有名次。\n"_s
                       u"仍按栏目组内的名次写入统计表吗？"_s)
        .buttons(ui::MsgButtons::YesNo)
        .answer(ui::msg::No);
    chair.CmdPass->click();
    m_dialogs.verify();
    EXPECT_EQ(column(u"比赛进程"_s, db::heat::col::heatNumber), QStringList{u"1"_s}) << "nothing stored";

    QTableView* view = chair.DGdm->view();
    // Zero, an empty text and a blank all mean no place. Lane 2 of heat 1 has the result 12.1 and
    // lane 1 beside it is placed, so each of them is refused and the cell stays at 1.
    for (const QString& typed : {u"0"_s, u""_s, u" "_s}) {
        view->setCurrentIndex(view->model()->index(0, db::heat::pos::place(2)));
        m_dialogs.expectMessage(
            u"100米 甲组 预赛 第1组 第2道有成绩“12.1”却没有名次：本组其他道已有名次，有成绩的道都应有名次"_s
            u"（成绩相同的名次相同）。该名次没有写入统计表。"_s);
        chair.DGdm->setText(typed);
        m_dialogs.verify();
        EXPECT_EQ(chair.DGdm->text(), u"1"_s) << typed.toStdString();
    }
    EXPECT_EQ(column(u"比赛进程"_s, u"名次2"_s), QStringList{u"1"_s});
}

// Results typed into the panel and not added yet are named by the exit question; the close box, which
// otherwise asks nothing, asks then; a shutdown signal stores what is pending and ends, keeping the panel
// for the next start.
TEST_F(ResultsDeskTest, ResultsTypedIntoThePanelButNotAddedAreNamedBeforeTheProgramEnds) {
    const QString exitQuestion =
        u"退出主席台软件之前，建议先手工关闭其他已打开的窗口，防止某些数据没有保存！现在确认要退出吗？"_s;
    const QString unadded = u"栏目组内第 3 小组的成绩尚未添加到统计表，退出后这些成绩将丢失！"_s;
    addRows(u"比赛进程"_s, {heat1.row()});
    enum Road { ExitItem, CloseBox, Signal };
    // The signal comes last because it is the road that keeps the panel: the start after the loop
    // has to find it, and a later exit answered with Yes would have dropped it.
    for (const Road road : {ExitItem, CloseBox, Signal}) {
        testsupport::forgetProgramState();
        FrmChair& chair = start();
        typeHeading(chair, u"3"_s, u"100米"_s, u"甲组"_s, u"预赛"_s);
        type(chair.TexScode, lanes({u"12.9"_s}));
        const auto leave = [&] {
            if (road == ExitItem)
                chair.mnuExit->trigger();
            else if (road == CloseBox)
                chair.close();
            else
                std::raise(SIGTERM);
            // Raising the signal does not end the program on the spot; the end is carried out by
            // the event loop. It is run until the end has been requested, or for at most a minute
            // so that a failure does not hang the test. The other two roads have acted by the time
            // they return.
            QDeadlineTimer deadline(60'000);
            while (road == Signal && !program::programEndRequested() && !deadline.hasExpired())
                QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            testsupport::settleEvents();
        };
        // Each asking road is tried twice: No must leave the window open with its results, then
        // the same move answered with Yes ends the program. The signal road queues nothing, so a
        // question raised there would fail the verification.
        if (road != Signal) {
            m_dialogs
                .expectMessage(road == ExitItem ? unadded + u"\n"_s + exitQuestion
                                                : unadded + u"现在确认要退出吗？"_s)
                .buttons(ui::MsgButtons::YesNo)
                .answer(ui::msg::No);
            leave();
            m_dialogs.verify();
            ASSERT_TRUE(ui::isLoaded<FrmChair>()) << road;
            EXPECT_EQ(texts(chair.TexScode), lanes({u"12.9"_s})) << road;
            m_dialogs.expectMessage(testsupport::contains(unadded)).answer(ui::msg::Yes);
        }
        leave();
        m_dialogs.verify();
        EXPECT_TRUE(program::programEndRequested()) << road;
        EXPECT_FALSE(ui::isLoaded<FrmChair>()) << road;
    }

    // The signal's panel is back; once added, the results are in the table and the close box asks nothing
    // again.
    testsupport::forgetProgramState();
    // Queued before start(), since the message belongs to the start. The heat that comes back has
    // a result but neither name nor code, which is why adding it raises one more question than
    // usual.
    m_dialogs.expectMessage(testsupport::contains(u"已恢复到栏目组中"_s));
    FrmChair& chair = start();
    m_dialogs.verify();
    EXPECT_EQ(chair.TexXz->text(), u"3"_s);
    EXPECT_EQ(texts(chair.TexScode), lanes({u"12.9"_s}));
    // A result of nobody's lane is stored once the user says so.
    m_dialogs.expectMessage(testsupport::contains(u"第1道 成绩 12.9"_s)).answer(ui::msg::Yes);
    m_dialogs.expectMessage(testsupport::contains(u"小组成绩记录写入上方统计表"_s)).answer(ui::msg::Yes);
    chair.CmdPass->click();
    m_dialogs.verify();
    chair.close();
    testsupport::settleEvents();
    EXPECT_TRUE(program::programEndRequested());
    EXPECT_EQ(column(u"比赛进程"_s, u"成绩1"_s), (QStringList{u"12.5"_s, u"12.9"_s}));
}

// ---- the panel kept across an end from outside ----

class KeptPanelTest : public ResultsDeskTest {
protected:
    // Where the program keeps the panel: beside the meet file, named after it.
    QString keptFile() const { return QFileInfo(m_folder.mainDatabase()).canonicalFilePath() + u".panel"_s; }

    // The desktop's or a terminal's end, as the signal reaches the running program: until the program has
    // ended, or has told the user why not (the messages the test expects are shown).
    void endBy(int signal) {
        // Messages the signal is expected to raise must be queued before the call, because their
        // number is taken first. With none queued the loop waits for the end of the program alone;
        // with some it also stops once all have been shown, which is how a refused end is noticed
        // without waiting for the deadline.
        std::raise(signal);
        const int told = m_dialogs.pending();
        QDeadlineTimer deadline(testsupport::HangMs);
        while (!program::programEndRequested() && (told == 0 || m_dialogs.pending() > 0) &&
               !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        testsupport::settleEvents();
    }

    // Once the events of the typing have run, the keeper has written the panel as it stands.
    static void settleKeeping(FrmChair& chair) {
        // The events of the typing go first, because the keeper learns of a change through them;
        // settling it earlier would compare the file with a panel it has not seen yet. The last
        // pass runs whatever the settling itself left in the queue.
        testsupport::settleEvents();
        chair.settleKeptPanelForTests();
        testsupport::settleEvents();
    }

    static void show(FrmChair& chair, const StoredHeat& heat) {
        typeHeading(chair, heat.number, heat.event, heat.group, heat.round);
        type(chair.TexName, heat.names);
        type(chair.TexScode, heat.results);
        type(chair.TexUnit, heat.units);
        type(chair.TexNumb, heat.codes);
        type(chair.TexSort, heat.places);
    }

    // Built by position in the order of StoredHeat, so it can be compared directly with what
    // show() typed and with keptHeat().
    static StoredHeat shown(FrmChair& chair) {
        return {chair.TexXz->text(),   chair.TexXiang->text(), chair.TexZu->text(),
                chair.CmbProp->text(), texts(chair.TexName),   texts(chair.TexScode),
                texts(chair.TexUnit),  texts(chair.TexNumb),   texts(chair.TexSort)};
    }

    // The exit or the close box, its question about the panel's results answered to quit and drop them.
    void leaveDroppingThePanel(FrmChair& chair, bool exitItem) {
        m_dialogs.expectMessage(testsupport::contains(u"尚未添加到统计表，退出后这些成绩将丢失！"_s))
            .answer(ui::msg::Yes);
        if (exitItem)
            chair.mnuExit->trigger();
        else
            chair.close();
        testsupport::settleEvents();
        m_dialogs.verify();
        // ASSERT leaves this helper only, not the test that called it; the caller goes on with its
        // own checks.
        ASSERT_TRUE(program::programEndRequested());
    }

    static void expectEmptyPanel(FrmChair& chair) {
        EXPECT_EQ(chair.TexXz->text(), QString());
        EXPECT_EQ(texts(chair.TexName), Lanes{});
        EXPECT_EQ(texts(chair.TexScode), Lanes{});
    }

    // The kept panel's file as the start reads it, nothing when no panel is there.
    std::optional<StoredHeat> keptHeat() const {
        // A file that is there but cannot be read counts as a failure here, while an absent panel
        // is an ordinary answer and comes back as nullopt. An empty optional compares unequal to
        // any heat, so EXPECT_EQ against a heat also reports a panel that was not kept.
        const resultsdesk::KeptPanelReading kept = resultsdesk::readKeptPanel(keptFile());
        EXPECT_EQ(kept.problem, QString());
        if (!kept.panel) return std::nullopt;
        const resultsdesk::HeatPanel& p = *kept.panel;
        // The lane arrays are picked by name because HeatPanel lists them in another order than
        // StoredHeat does.
        return StoredHeat{p.heatNumber, p.event, p.group, p.round, p.name, p.result, p.unit, p.code, p.place};
    }

    QByteArray keptBytes() const {
        QFile kept(keptFile());
        EXPECT_TRUE(kept.open(QIODevice::ReadOnly));
        return kept.readAll();
    }

    // 比赛进程 as the meet file holds it, every column of every row.
    QStringList storedHeats() const {
        // Reads the file through its own connection instead of the program's recordset, so changes
        // the program holds but has not written do not show. Ordering by rowid makes two readings
        // comparable as plain lists.
        const SqliteFile meet(m_folder.mainDatabase());
        return meet.rows(u"select * from 比赛进程 order by rowid"_s);
    }

    // A heat typed into the panel, with texts a file could break on, not added.
    const StoredHeat typed{u"3"_s,
                           u"100米"_s,
                           u"甲组"_s,
                           u"决赛"_s,
                           lanes({u"王\"五\""_s, u"赵\\六"_s, u" 孙七 "_s}),
                           lanes({u"1:02.35"_s, u"12.9"_s, u"13.0"_s}),
                           lanes({u"一中"_s, u"二中"_s, u"三中"_s}),
                           lanes({u"0102"_s, u"0202"_s, u"0302"_s}),
                           lanes({u""_s, u"1"_s})};
    const QString restored =
        u"上次程序结束时栏目组内第 3 小组尚未添加到统计表的成绩已恢复到栏目组中，请核对后添加到统计表。"_s;

    void expectRefusedOnEveryRoad(const QString& text);
};

QStringList cellsOf(const StoredHeat& heat) {
    QStringList cells;
    for (const vb::Variant& v : heat.row())
        cells << v.text();
    return cells;
}

// Compares all 44 cells as text, so a null and an empty string count as equal. No operator!= is
// declared beside it; ASSERT_NE relies on the C++20 rule that derives it from this one.
bool operator==(const StoredHeat& a, const StoredHeat& b) {
    return cellsOf(a) == cellsOf(b);
}

// googletest finds this through the argument's namespace and prints a heat on one line, cells
// parted by bars, instead of a dump of bytes.
void PrintTo(const StoredHeat& heat, std::ostream* os) {
    *os << cellsOf(heat).join(u'|').toStdString();
}

TEST_F(KeptPanelTest, AHeatInThePanelWhenTheProgramIsEndedFromOutsideComesBackAtTheNextStartUnadded) {
    addRows(u"比赛进程"_s, {heat1.row()});
    const QStringList before = storedHeats();
    // One round per signal, each ending with the panel dropped, so the next round starts without a
    // kept file. The stored heats are read once before the loop, since no round may change them.
    for (const int signal : {SIGTERM, SIGHUP, SIGINT}) {
        SCOPED_TRACE(signal);
        testsupport::forgetProgramState();
        show(start(), typed);
        endBy(signal);
        ASSERT_TRUE(program::programEndRequested());
        EXPECT_TRUE(QFileInfo::exists(keptFile()));
        EXPECT_EQ(storedHeats(), before) << "nothing is added on the way out";

        testsupport::forgetProgramState();
        m_dialogs.expectMessage(restored);
        FrmChair& chair = start();
        m_dialogs.verify();
        EXPECT_EQ(shown(chair), typed) << "every box as it was typed";
        EXPECT_EQ(storedHeats(), before) << "the user adds it, not the start";
        // The restored panel is kept again at once: a second hard end right after this start would
        // otherwise find nothing to bring back.
        settleKeeping(chair);
        EXPECT_EQ(keptHeat(), typed) << "kept as the panel now stands";

        // The user lets the heat go at the close box's question: nothing of it comes back.
        leaveDroppingThePanel(chair, false);
        EXPECT_FALSE(QFileInfo::exists(keptFile()));
    }
    testsupport::forgetProgramState();
    expectEmptyPanel(start());
}

// A power cut or a kill -9 gives the program no word: the panel is kept as it is typed, each change written
// whole once it has been handled, and let go once it holds no result the table does not.
TEST_F(KeptPanelTest, TheHeatPanelIsKeptAsItIsTypedAndLetGoOnceEmptiedOrAdded) {
    addRows(u"比赛进程"_s, {heat1.row()});
    FrmChair& chair = start();
    typeHeading(chair, typed.number, typed.event, typed.group, typed.round);
    type(chair.TexName, typed.names);
    // A heading and names alone are not worth keeping; the file appears with the first character
    // of a result.
    settleKeeping(chair);
    EXPECT_FALSE(QFileInfo::exists(keptFile())) << "no result typed yet";

    chair.TexScode[0]->insert(u"1"_s);
    settleKeeping(chair);
    StoredHeat soFar{typed.number, typed.event, typed.group, typed.round, typed.names, lanes({u"1"_s})};
    EXPECT_EQ(keptHeat(), soFar);
    // insert() adds at the cursor as typing does, so the box goes from 1 to 12.9 and the file is
    // compared after both steps. The two changes here are settled together, and the kept panel has
    // to hold the later one as well.
    chair.TexScode[0]->insert(u"2.9"_s);
    chair.TexSort[0]->setText(u"1"_s);
    settleKeeping(chair);
    soFar.results = lanes({u"12.9"_s});
    soFar.places = lanes({u"1"_s});
    EXPECT_EQ(keptHeat(), soFar) << "every change, the last one too";

    chair.Command6->click();
    settleKeeping(chair);
    EXPECT_FALSE(QFileInfo::exists(keptFile())) << "an emptied panel keeps nothing";

    show(chair, typed);
    settleKeeping(chair);
    EXPECT_EQ(keptHeat(), typed);
    // Two lanes hold results without places beside the placed one: stored as typed once the user says so.
    m_dialogs.expectMessage(testsupport::contains(u"小组成绩记录写入上方统计表"_s)).answer(ui::msg::Yes);
    m_dialogs.expectMessage(testsupport::contains(u"却没有名次。"_s)).answer(ui::msg::Yes);
    chair.CmdPass->click();
    m_dialogs.verify();
    settleKeeping(chair);
    EXPECT_FALSE(QFileInfo::exists(keptFile())) << "added: nothing to put back";

    // A result typed over after the heat was added is the panel's alone again.
    chair.TexScode[1]->setText(u"12.8"_s);
    settleKeeping(chair);
    StoredHeat corrected = typed;
    corrected.results = lanes({u"1:02.35"_s, u"12.8"_s, u"13.0"_s});
    EXPECT_EQ(keptHeat(), corrected);

    // The exit lets it go, as the user answered.
    leaveDroppingThePanel(chair, true);
    EXPECT_FALSE(QFileInfo::exists(keptFile()));
}

TEST_F(KeptPanelTest, TheExitAnsweredToQuitKeepsNothingOfThePanel) {
    addRows(u"比赛进程"_s, {heat1.row()});
    for (const bool exitItem : {true, false}) {
        SCOPED_TRACE(exitItem ? "退出(&X)" : "the close box");
        testsupport::forgetProgramState();
        FrmChair& chair = start();
        show(chair, typed);
        leaveDroppingThePanel(chair, exitItem);
        EXPECT_FALSE(QFileInfo::exists(keptFile()));

        testsupport::forgetProgramState();
        // No message is queued, so a word about a restored panel at this start would be reported
        // as unexpected. The close that follows asks nothing either, as the panel is empty.
        FrmChair& again = start(); // no word of a kept panel
        expectEmptyPanel(again);
        again.close();
        testsupport::settleEvents();
    }
}

// Each box of the panel changed alone, once the panel with its results was kept, is kept too: a hard end
// after the key loses none of them.
TEST_F(KeptPanelTest, EveryBoxChangedAloneAfterTheResultsWereKeptIsKept) {
    addRows(u"比赛进程"_s, {heat1.row()});
    FrmChair& chair = start();
    show(chair, typed);
    settleKeeping(chair);
    ASSERT_EQ(keptHeat(), typed);
    // The changes pile up, each made on the panel the previous one left. The heat is therefore
    // compared with what the window shows at that moment, not with a fixed expectation.
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"a place", [&] { chair.TexSort[2]->setText(u"2"_s); }},
        {"a code", [&] { chair.TexNumb[1]->setText(u"0203"_s); }},
        {"a unit", [&] { chair.TexUnit[0]->setText(u"四中"_s); }},
        {"a name", [&] { chair.TexName[2]->setText(u"孙八"_s); }},
        {"a result", [&] { chair.TexScode[0]->setText(u"1:02.36"_s); }},
        {"the heat number", [&] { chair.TexXz->setText(u"4"_s); }},
        {"the event", [&] { chair.TexXiang->setText(u"200米"_s); }},
        {"the group", [&] { chair.TexZu->setText(u"乙组"_s); }},
        {"the round", [&] { chair.CmbProp->setText(u"预赛"_s); }},
    };
    for (const auto& [what, change] : changes) {
        SCOPED_TRACE(what);
        const StoredHeat before = shown(chair);
        change();
        // Guards against a change that sets a box to what it already held; the comparison with the
        // file would then pass without anything having been kept.
        ASSERT_NE(shown(chair), before);
        settleKeeping(chair);
        EXPECT_EQ(keptHeat(), shown(chair));
    }
    leaveDroppingThePanel(chair, false);
}

// Files of the user's beside the kept panel are the user's, whatever their names: the start and the exit
// leave them as they were.
TEST_F(KeptPanelTest, TheStartLeavesTheUsersFilesBesideTheKeptPanel) {
    show(start(), typed);
    endBy(SIGTERM);
    const QByteArray kept = keptBytes();
    // One neighbour is a true copy of the kept panel and the other is free text, both with names
    // that begin like the kept file's. A clean-up that went by the beginning of the name would
    // take them along.
    ASSERT_TRUE(QFile::copy(keptFile(), keptFile() + u".backup"_s));
    {
        QFile notes(keptFile() + u".old123"_s);
        ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
        notes.write("the user's own notes");
    }

    testsupport::forgetProgramState();
    m_dialogs.expectMessage(restored);
    FrmChair& chair = start();
    m_dialogs.verify();
    EXPECT_EQ(shown(chair), typed);
    leaveDroppingThePanel(chair, true);
    EXPECT_FALSE(QFileInfo::exists(keptFile()));
    QFile backup(keptFile() + u".backup"_s);
    ASSERT_TRUE(backup.open(QIODevice::ReadOnly));
    EXPECT_EQ(backup.readAll(), kept);
    QFile notes(keptFile() + u".old123"_s);
    ASSERT_TRUE(notes.open(QIODevice::ReadOnly));
    EXPECT_EQ(notes.readAll(), QByteArray("the user's own notes"));
}

// A kept panel names the meet it was kept for. Beside another meet's file (the meet file replaced, or the
// panel copied in from another meet's folder) it is set aside under a name the start gives, not put back;
// beside a copy of its own meet (a folder copied to another computer) it is put back.
TEST_F(KeptPanelTest, AnotherMeetsKeptPanelIsSetAsideAndNamedNotPutBack) {
    show(start(), typed);
    endBy(SIGTERM);
    const QByteArray kept = keptBytes();
    const QString meetFile = m_folder.mainDatabase();
    const QString ours = m_folder.file(u"our-meet.db"_s);
    // QFile::copy does not overwrite, so the old meet is removed first. It also copies the
    // permissions, and the delivered file may be read-only, hence the owner's write permission is
    // set again. The assertions end the lambda only.
    const auto replaceMeet = [&meetFile](const QString& by) {
        ASSERT_TRUE(QFile::remove(meetFile));
        ASSERT_TRUE(QFile::copy(by, meetFile));
        ASSERT_TRUE(QFile::setPermissions(meetFile, QFile::ReadOwner | QFile::WriteOwner));
    };
    // The copy is taken after the program has run, so it carries the number the meet was given and
    // is recognised as the same meet later on.
    ASSERT_TRUE(QFile::copy(meetFile, ours));

    testsupport::forgetProgramState();
    replaceMeet(QDir(testsupport::TempProgramFolder::deliveredFolder()).filePath(u"dbchair.db"_s));
    m_dialogs.expectMessage(testsupport::contains(u"上次程序结束时保存的栏目组文件属于另一个运动会"_s));
    FrmChair& other = start();
    m_dialogs.verify();
    expectEmptyPanel(other);
    // The end of the new name is chosen by the start and not known here, so the folder is searched
    // by pattern and the message is then checked for the full path that was found.
    const QStringList aside = QFileInfo(keptFile()).dir().entryList({u"dbchair.db.panel.other-meet-*"_s});
    ASSERT_EQ(aside.size(), 1);
    const QString asidePath = QFileInfo(keptFile()).dir().filePath(aside.front());
    EXPECT_TRUE(m_dialogs.messages().back().contains(u"该文件已改名保存为：\n"_s + asidePath));
    QFile asideFile(asidePath);
    ASSERT_TRUE(asideFile.open(QIODevice::ReadOnly));
    EXPECT_EQ(asideFile.readAll(), kept) << "set aside as it was";
    EXPECT_FALSE(QFileInfo::exists(keptFile()));
    other.close();
    testsupport::settleEvents();
    ASSERT_TRUE(program::programEndRequested());
    EXPECT_FALSE(QFileInfo::exists(keptFile()));

    testsupport::forgetProgramState();
    replaceMeet(ours);
    // Renaming needs the kept file's place to be free, which was checked just above after the
    // other meet's program had closed. The same bytes that were set aside are now accepted beside
    // their own meet.
    ASSERT_TRUE(QFile::rename(asidePath, keptFile()));
    m_dialogs.expectMessage(restored);
    FrmChair& own = start();
    m_dialogs.verify();
    EXPECT_EQ(shown(own), typed);
}

// A panel kept by a program before meets were numbered names no meet. Beside a meet no numbering program
// has written yet, where that program left it, it is put back, and kept from then on naming the meet;
// beside a numbered meet it cannot be told from another meet's, and is set aside.
TEST_F(KeptPanelTest, AnOlderPanelNamingNoMeetIsPutBackOnlyWhereNoProgramHasNumberedTheMeet) {
    // HeatPanel is filled by position too, but its arrays go names, units, codes, results, places.
    // Following StoredHeat's order here would compile and put the units among the results.
    const resultsdesk::HeatPanel older{typed.number, typed.event, typed.group,   typed.round, typed.names,
                                       typed.units,  typed.codes, typed.results, typed.places};
    // The last argument is the meet's number; 0 stands for a panel that names no meet.
    resultsdesk::writeKeptPanel(keptFile(), older, 0);
    m_dialogs.expectMessage(restored);
    FrmChair& chair = start();
    m_dialogs.verify();
    EXPECT_EQ(shown(chair), typed);
    settleKeeping(chair);
    // The meet's number is kept in SQLite's user_version, which is 0 in a database nobody has set
    // it in. The start has to have set it, and the panel kept since then has to carry the same
    // number.
    const qint32 number = SqliteFile(m_folder.mainDatabase()).value(u"PRAGMA user_version"_s).toInt();
    EXPECT_NE(number, 0) << "the start numbered the meet";
    EXPECT_EQ(resultsdesk::readKeptPanel(keptFile()).meet, number);
    endBy(SIGTERM);

    testsupport::forgetProgramState();
    // The very same file as at the first start; only the meet has changed by being numbered. That
    // difference alone turns putting back into setting aside.
    resultsdesk::writeKeptPanel(keptFile(), older, 0);
    m_dialogs.expectMessage(testsupport::contains(u"没有注明属于哪一个运动会"_s));
    expectEmptyPanel(start());
    m_dialogs.verify();
    EXPECT_EQ(QFileInfo(keptFile()).dir().entryList({u"dbchair.db.panel.unknown-meet-*"_s}).size(), 1);
}

// An error that escaped everything ends the program without a question: the panel's results are kept for
// the next start, as at a shutdown.
TEST_F(KeptPanelTest, AnErrorThatEscapedEverythingKeepsThePanelForTheNextStart) {
    show(start(), typed);
    m_dialogs.expectMessage(testsupport::contains(u"磁盘已满"_s));
    program::endAfterFailure(u"磁盘已满"_s);
    testsupport::settleEvents();
    m_dialogs.verify();
    ASSERT_TRUE(program::programEndRequested());
    EXPECT_EQ(keptHeat(), typed);

    testsupport::forgetProgramState();
    m_dialogs.expectMessage(restored);
    EXPECT_EQ(shown(start()), typed);
    m_dialogs.verify();
}

TEST_F(KeptPanelTest, AKeptPanelThatCannotBeReadIsToldAtTheStartAndKeptAsideForTheUser) {
    addRows(u"比赛进程"_s, {heat1.row()});
    const QStringList before = storedHeats();
    show(start(), typed);
    endBy(SIGTERM);
    // A panel written by the program itself is the starting point, so each case below differs from
    // an acceptable file in one respect and is refused for that respect.
    const QByteArray valid = keptBytes();
    const QJsonObject whole = QJsonDocument::fromJson(valid).object();
    ASSERT_FALSE(whole.isEmpty());
    // Works on a copy, so the cases do not build on each other's damage.
    const auto changed = [&whole](const std::function<void(QJsonObject&)>& change) {
        QJsonObject o = whole;
        change(o);
        return QJsonDocument(o).toJson();
    };
    const QString elsewhere = m_folder.file(u"elsewhere.panel"_s);
    const QString damaged = u"文件已损坏或不完整"_s;

    enum class Kind { File, Folder, Link, Pipe };
    struct Case {
        const char* name;
        QByteArray bytes;
        QString problem;
        Kind kind = Kind::File;
    };
    const Case cases[] = {
        {"empty", QByteArray(), damaged},
        {"cut in half", valid.left(valid.size() / 2), damaged},
        {"garbage", QByteArray(4096, '\xff'), damaged},
        {"another program's file", changed([](QJsonObject& o) { o[u"kestrune"_s] = u"something else"_s; }),
         damaged},
        {"a later version", changed([](QJsonObject& o) { o[u"version"_s] = 2; }), damaged},
        {"seven lanes", changed([](QJsonObject& o) {
             QJsonArray lanes = o[u"lanes"_s].toArray();
             lanes.removeLast();
             o[u"lanes"_s] = lanes;
         }),
         damaged},
        {"nine lanes", changed([](QJsonObject& o) {
             QJsonArray lanes = o[u"lanes"_s].toArray();
             lanes.append(lanes.first());
             o[u"lanes"_s] = lanes;
         }),
         damaged},
        {"the last lane's place a number", changed([](QJsonObject& o) {
             QJsonArray lanes = o[u"lanes"_s].toArray();
             QJsonObject last = lanes.last().toObject();
             last[u"place"_s] = 3;
             lanes.replace(lanes.size() - 1, last);
             o[u"lanes"_s] = lanes;
         }),
         damaged},
        {"no heading", changed([](QJsonObject& o) { o.remove(u"event"_s); }), damaged},
        {"two megabytes", valid + QByteArray(2 << 20, ' '), u"文件过大，不是本程序保存的文件"_s},
        {"a folder", {}, u"它不是普通文件"_s, Kind::Folder},
        {"a pipe nobody writes to", {}, u"它不是普通文件"_s, Kind::Pipe},
        {"a link to a kept panel elsewhere", valid, u"它是一个链接，不是本程序保存的文件"_s, Kind::Link},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(keptFile());
        if (c.kind == Kind::Folder) {
            ASSERT_TRUE(QDir().mkdir(keptFile()));
        } else if (c.kind == Kind::Pipe) {
            // Opening a pipe for reading waits until somebody writes to it. The start must
            // recognise what it is without reading, or this case hangs.
            ASSERT_EQ(mkfifo(QFile::encodeName(keptFile()).constData(), 0600), 0);
        } else {
            // For the link the valid panel is written to another place and the kept name points to
            // it. Its content is fine, so the refusal must come from its being a link.
            QFile f(c.kind == Kind::Link ? elsewhere : keptFile());
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(c.bytes);
            f.close();
            if (c.kind == Kind::Link) {
                ASSERT_TRUE(QFile::link(elsewhere, keptFile()));
            }
        }
        testsupport::forgetProgramState();
        m_dialogs.expectMessage(testsupport::contains(
            u"上次程序结束时保存的栏目组文件无法读取（"_s + c.problem +
            u"），其中尚未添加到统计表的成绩没有恢复到栏目组中。\n该文件已改名保存为：\n"_s + keptFile() +
            u".unreadable-"_s));
        FrmChair& chair = start();
        m_dialogs.verify();
        // The round box shows a text even in an empty panel, so its own value is used for that
        // field while everything else is expected to be empty.
        EXPECT_EQ(shown(chair), (StoredHeat{{}, {}, {}, chair.CmbProp->text()}))
            << "not a box of it is shown";
        EXPECT_EQ(storedHeats(), before);

        // The file lies aside under the name the message gives, as it was.
        const QStringList aside = QDir(QFileInfo(keptFile()).path())
                                      .entryList({u"dbchair.db.panel.unreadable-*"_s},
                                                 QDir::AllEntries | QDir::System | QDir::Hidden);
        ASSERT_EQ(aside.size(), 1);
        const QFileInfo kept(QFileInfo(keptFile()).dir().filePath(aside.front()));
        EXPECT_TRUE(m_dialogs.messages().back().contains(kept.filePath()));
        // exists() follows links and would call a dangling one absent, so the link itself is asked
        // about too.
        EXPECT_FALSE(QFileInfo::exists(keptFile()) || QFileInfo(keptFile()).isSymLink());
        switch (c.kind) {
        case Kind::File: {
            QFile f(kept.filePath());
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            EXPECT_EQ(f.readAll(), c.bytes);
            break;
        }
        case Kind::Folder:
            EXPECT_TRUE(kept.isDir());
            break;
        case Kind::Pipe:
            EXPECT_FALSE(kept.isFile());
            break;
        case Kind::Link:
            EXPECT_EQ(QFileInfo(kept.symLinkTarget()).canonicalFilePath(),
                      QFileInfo(elsewhere).canonicalFilePath());
            break;
        }

        chair.close();
        testsupport::settleEvents();
        ASSERT_TRUE(program::programEndRequested());
        // Whatever was set aside is removed so that the next case finds exactly one such entry.
        // isDir() follows links, hence the extra check: a link is removed as a link and its target
        // stays.
        if (kept.isDir() && !kept.isSymLink())
            QDir(kept.filePath()).removeRecursively();
        else
            QFile::remove(kept.filePath());
        if (c.kind == Kind::Link) {
            QFile target(elsewhere);
            ASSERT_TRUE(target.open(QIODevice::ReadOnly));
            EXPECT_EQ(target.readAll(), valid) << "the linked file is left as it was";
        }
    }
    // Once told and kept aside, the next start says nothing more.
    testsupport::forgetProgramState();
    expectEmptyPanel(start());
}

TEST_F(KeptPanelTest, APanelThatCannotBeKeptIsToldAndTheProgramStaysOpenWithIt) {
    addRows(u"比赛进程"_s, {heat1.row()});
    FrmChair& chair = start();
    // Something the program cannot write over comes to stand in the kept panel's place.
    ASSERT_TRUE(QDir().mkpath(keptFile() + u"/inside"_s));
    // Told once as it is typed, not at every key.
    m_dialogs.expectMessage(testsupport::contains(u"栏目组内的成绩未能随输入保存"_s));
    show(chair, typed);
    // Two rounds of typing are settled against one queued message; a second warning would come
    // unexpected.
    settleKeeping(chair);
    type(chair.TexScode, lanes({u"12.8"_s, u"12.9"_s, u"13.0"_s}));
    settleKeeping(chair);
    m_dialogs.verify();
    // The typed results are put back, so the panel can be compared with typed after the refused
    // end. One message is queued, and endBy returns when it has been shown, since the program is
    // not going to end.
    type(chair.TexScode, typed.results);
    m_dialogs.expectMessage(testsupport::contains(u"栏目组内尚未添加到统计表的成绩未能保存"_s));
    endBy(SIGTERM);
    m_dialogs.verify();
    EXPECT_FALSE(program::programEndRequested());
    ASSERT_TRUE(ui::isLoaded<FrmChair>());
    EXPECT_EQ(shown(chair), typed) << "the heat is still there to be added";

    // Once added, there is nothing to keep and the next request ends the program. Two lanes hold results
    // without places beside the placed one: stored as typed once the user says so.
    m_dialogs.expectMessage(testsupport::contains(u"小组成绩记录写入上方统计表"_s)).answer(ui::msg::Yes);
    m_dialogs.expectMessage(testsupport::contains(u"却没有名次。"_s)).answer(ui::msg::Yes);
    chair.CmdPass->click();
    m_dialogs.verify();
    // The folder still blocks the file, but the heat is in the table now and nothing has to be
    // kept. No message is queued this time, so endBy waits for the end itself.
    endBy(SIGTERM);
    EXPECT_TRUE(program::programEndRequested());
    EXPECT_EQ(column(u"比赛进程"_s, db::heat::col::heatNumber), (QStringList{u"1"_s, u"3"_s}));
}

TEST_F(KeptPanelTest, AStartThatOnlyViewsTheMeetNeitherTakesNorKeepsAPanel) {
    addRows(u"比赛进程"_s, {heat1.row()});
    show(start(), typed);
    endBy(SIGTERM);
    const QByteArray kept = keptBytes();

    {
        // The lock plays the other program and lasts until the end of this block; the start after
        // it can then write to the meet again and takes the panel.
        shell::FileLock other(m_folder.mainDatabase());
        ASSERT_EQ(other.take(), shell::FileLock::State::Held);
        testsupport::forgetProgramState();
        m_dialogs.expectMessage(testsupport::contains(u"正被另一个主席台程序使用"_s));
        FrmChair& viewer = start();
        m_dialogs.verify();
        expectEmptyPanel(viewer); // the panel is the writing program's
        StoredHeat another = typed;
        // The viewer is given a heat with another number, so a file written over would differ from
        // the kept bytes. Ending it with a filled panel also shows that it does not complain about
        // being unable to keep it.
        another.number = u"4"_s;
        show(viewer, another);
        endBy(SIGTERM);
        ASSERT_TRUE(program::programEndRequested());
        EXPECT_EQ(keptBytes(), kept) << "neither taken, removed nor written over";
    }

    testsupport::forgetProgramState();
    m_dialogs.expectMessage(restored);
    FrmChair& chair = start();
    m_dialogs.verify();
    EXPECT_EQ(shown(chair), typed);
}

// A heat of 100米 甲组 whose second lane holds `text`, stored before the rule that refuses it, met on every
// road into the results table: the heat panel, the receive box, the results grid, a merge, a venue sheet
// and a panel kept at an end from outside. Each refuses it naming its heat and lane, and the table stays
// as it was.
void KeptPanelTest::expectRefusedOnEveryRoad(const QString& text) {
    StoredHeat joinedHeat{u"5"_s, u"100米"_s, u"甲组"_s, u"决赛"_s, lanes({u"王五"_s, u"赵六"_s})};
    // Called once per text within one test, so the table and the program state are reset at the
    // beginning each time.
    sql(u"delete from 比赛进程"_s);
    joinedHeat.results = lanes({u"12.9"_s, text});
    // A result stored before this rule: the roads that read what is stored meet it.
    addRows(u"比赛进程"_s, {heat1.row(), joinedHeat.row()});
    // Read after the offending heat has been stored directly: the roads have to leave that row
    // alone as well, not only refuse to add another.
    const QStringList before = storedHeats();
    testsupport::forgetProgramState();
    FrmChair& chair = start();
    chair.show();
    // One step per road: queue the refusal, act, check that it came and that the file is
    // unchanged. The message is compared in full where it names the place of the text, with a heat
    // number of its own on most roads, so a refusal from the wrong road would not match.
    const auto refused = [&](const char* road, const TextMatch& message, const std::function<void()>& act) {
        SCOPED_TRACE(road);
        m_dialogs.expectMessage(message);
        act();
        m_dialogs.verify();
        EXPECT_EQ(storedHeats(), before);
    };

    typeHeading(chair, u"7"_s, u"100米"_s, u"甲组"_s, u"决赛"_s);
    type(chair.TexScode, lanes({u"12.9"_s, text}));
    refused("the heat panel",
            meet::invalidResultMessage(u"100米 甲组 决赛 第7组 第2道"_s, text) + u"不能添加到统计表！"_s,
            [&] { chair.CmdPass->click(); });

    chair.TexAccept->setText(u"Z,8,100米,甲组,决赛,a,b,,,,,,,12.9,"_s + text + u",,,,,,,E"_s);
    chair.TexAccept->selectAll();
    m_dialogs.expectMessage(testsupport::contains(u"检录处"_s)).answer(ui::msg::Yes);
    refused("the receive box",
            meet::invalidResultMessage(u"100米 甲组 决赛 第8组 第2道"_s, text) + u"成绩单不能接收！"_s,
            [&] { chair.CmdPas->click(); });
    chair.TexAccept->clear();

    QTableView* view = chair.DGdm->view();
    view->setCurrentIndex(view->model()->index(0, db::heat::pos::result(2)));
    refused("the results grid",
            meet::invalidResultMessage(u"100米 甲组 预赛 第1组 第2道"_s, text) + u"该成绩没有写入统计表。"_s,
            [&] {
                // Moving to another row would write the edited one. Doing it after the refusal
                // shows that nothing of the text was left waiting in the row.
                chair.DGdm->setText(text);
                view->setCurrentIndex(view->model()->index(1, 1));
            });

    // Both stored heats are selected, of which heat 5 holds the text in lane 2. The complaint has
    // to name that heat, not the one the merge would make.
    chair.DGdm->selBookmarks().clear();
    for (int row : {0, 1})
        chair.DGdm->selBookmarks().add(chair.AdcM->recordset().viewBookmark(row));
    // Refused before anything is asked, naming the heat the result stands in and its own lane.
    refused("a merge",
            testsupport::contains(u"无法合并：100米 甲组 决赛 第5组 第2道的成绩“"_s + text +
                                  u"”不是有效的成绩"_s),
            [&] { chair.mnuMerge->trigger(); });

    excel::Workbook book;
    excel::Worksheet& sheet = book.ActiveSheet();
    sheet.setName(u"场地"_s);
    const QStringList venueRow{u"6"_s, u"100米"_s, u"甲组"_s, u"复赛"_s, u"王五"_s, u"赵六"_s};
    // Row 1 is left for the headings, so the heat stands in row 2. Four heading cells and eight
    // names come before the results, which puts lane 1 in column 13 (M) and lane 2 in column 14,
    // the N2 of the message.
    for (int c = 1; c <= venueRow.size(); ++c)
        sheet.Cells(2, c).setValue(venueRow[c - 1]);
    sheet.Cells(2, 13).setValue(u"12.9"_s);
    sheet.Cells(2, 14).setValue(text);
    const QString path = m_folder.file(u"venue.xlsx"_s);
    excel::writeXlsx(book, path);
    expectImport(path);
    refused("a venue sheet",
            meet::invalidResultMessage(u"工作表“场地”的单元格 N2（100米 甲组 复赛 第6组 第2道）"_s, text) +
                u"整张表没有导入。"_s,
            [&] { chair.CmdaDD->click(); });

    // The panel kept at an end from outside comes back as typed, and is refused as the panel is.
    show(chair, typed);
    type(chair.TexScode, lanes({u"12.9"_s, text}));
    endBy(SIGTERM);
    ASSERT_TRUE(program::programEndRequested());
    testsupport::forgetProgramState();
    m_dialogs.expectMessage(restored);
    FrmChair& again = start();
    m_dialogs.verify();
    EXPECT_EQ(texts(again.TexScode), lanes({u"12.9"_s, text}));
    refused("a kept panel",
            meet::invalidResultMessage(u"100米 甲组 决赛 第3组 第2道"_s, text) + u"不能添加到统计表！"_s,
            [&] { again.CmdPass->click(); });
    // The heat is still in the panel after its refusal, so closing asks about it and the file is
    // let go; the next text starts without a kept panel.
    leaveDroppingThePanel(again, false);
}

// "12.5 13" and a pasted "12.5⇥13" once read as 12.513 and took first place, "12 13" and "12↵13" as 1213 s,
// "12"+U+3000+"5" as 125 s. Every road into the results table refuses a result with a blank, a tab or a line
// break between its characters, naming its heat and lane, and the table stays as it was.
TEST_F(KeptPanelTest, AResultWithABlankBetweenItsCharactersIsRefusedOnEveryRoadNamingItsHeatAndLane) {
    // The venue sheet is refused for an unknown group before its results matter, so the group has
    // to be stored for that road to reach the text.
    addRows(u"分组"_s, {{u"甲组"_s}});
    for (const QString& text : {u"12.5 13"_s, u"12.5\t13"_s, u"12 13"_s, u"12\n13"_s, u"12\u30005"_s}) {
        SCOPED_TRACE(text.toStdString());
        expectRefusedOnEveryRoad(text);
    }
}

// "12:5" once read as 12 min 5 s: the seconds of a time have two digits, on every road as elsewhere.
TEST_F(KeptPanelTest, ATimeWhoseSecondsHaveOneDigitIsRefusedOnEveryRoadNamingItsHeatAndLane) {
    addRows(u"分组"_s, {{u"甲组"_s}});
    for (const QString& text : {u"12:5"_s, u"1:5.3"_s}) {
        SCOPED_TRACE(text.toStdString());
        expectRefusedOnEveryRoad(text);
    }
}

TEST_F(ResultsDeskTest, ReceivingRefusesNoSelectionAndACutFrame) {
    FrmChair& chair = start();
    m_dialogs.expectMessage(u"接收信息区内没有选中成绩单内容！"_s);
    chair.CmdPas->click();
    m_dialogs.verify();

    // Only three fields stand between Z and E. The warning about check-in data is asked before the
    // frame is looked at, so it comes first even for a frame that cannot be used.
    chair.TexAccept->setText(u"Z,4,100米,甲组,E"_s);
    chair.TexAccept->selectAll();
    m_dialogs.expectMessage(testsupport::contains(u"检录处"_s)).answer(ui::msg::Yes);
    m_dialogs.expectMessage(u"成绩单格式不完整，不能接收！"_s);
    chair.CmdPas->click();
    m_dialogs.verify();
    EXPECT_EQ(chair.TexXz->text(), QString()) << "no box is filled from half a frame";
}

// ---- the send box ----

TEST_F(ResultsDeskTest, SendingTheCheckInHeatsPausesBeforeEveryEleventhFrame) {
    std::vector<std::vector<vb::Variant>> rows;
    // Numbers are padded to 001 up to 025, the form in which the question and the frames repeat
    // them.
    for (int i = 1; i <= 25; ++i)
        rows.push_back({QString::number(i).rightJustified(3, u'0'), u"100米"_s, u"甲组"_s, u"预赛"_s});
    addRows(u"预备进程"_s, rows);
    FrmChair& chair = start();

    m_dialogs.expectMessage(u"确实要发送全部检录表的第 001到第025 小组名单吗？"_s)
        .buttons(ui::MsgButtons::YesNo)
        .answer(ui::msg::Yes);
    m_dialogs.expectMessage(u"发送完毕！"_s);
    chair.Command9->click();
    m_dialogs.verify();

    // Twenty-five frames mean a pause before the 11th and one before the 21st, and none after the
    // last. The sleeps are recorded by the test's desktop instead of being waited for.
    EXPECT_EQ(m_desktop.sleeps(), (QList<int>{200, 200}));
    // The box holds the last frame alone, with eight empty codes and no results. The heats have
    // been read to their end as a consequence.
    EXPECT_EQ(chair.TexSend->text(), u"Z,025,100米,甲组,预赛,,,,,,,,,E"_s);
    EXPECT_TRUE(meet::MeetData::current().firstRoundHeats().eof());
}

TEST_F(ResultsDeskTest, SendingWithoutCheckInHeatsIsRefused) {
    FrmChair& chair = start();
    m_dialogs.expectMessage(u"检录表为空，请先生成检录表！"_s);
    chair.Command9->click();
    m_dialogs.verify();
    EXPECT_TRUE(m_desktop.sleeps().isEmpty());
}

TEST_F(ResultsDeskTest, TheRecordsFrameFillsTheSendBoxOnceHoweverOftenItIsPrepared) {
    FrmChair& chair = start();
    m_dialogs.expectMessage(u"历史记录尚为空！"_s);
    chair.CmdPreLs->click();
    m_dialogs.verify();

    sql(u"insert into 历史记录 values (7, '100米', '甲组男子', '男', '12.5')"_s);
    // The record was written past the running program, so the window is unloaded and the program
    // started again to read it. Preparing the frame twice then has to replace the text, not
    // lengthen it.
    ui::loadedForm<FrmChair>()->unload();
    FrmChair& again = start();
    again.CmdPreLs->click();
    again.CmdPreLs->click();
    EXPECT_EQ(again.TexSend->text(), u"LS,7,100米,甲组男子,男;12.5E"_s);
}

TEST_F(ResultsDeskTest, PhrasesNumbersAndTheTimeGoIntoTheirBoxes) {
    FrmChair& chair = start();
    EXPECT_EQ(chair.Combo1->listCount(), 11);
    EXPECT_EQ(chair.Combo1->text(), u"通迅常用语"_s);

    // Blanks alone do not count as text, so the first phrase follows on the same line; the second
    // finds a phrase before it and starts a new one.
    chair.TexSend->setText(u"  "_s);
    chair.Combo1->setListIndex(7);
    EXPECT_EQ(chair.TexSend->text(), u"  收到，谢谢"_s) << "after blanks only, on the same line";
    chair.Combo1->setListIndex(2);
    EXPECT_EQ(chair.TexSend->text(), u"  收到，谢谢\n收到回复，谢谢"_s);

    // The clock is fixed for one click and released before the comparison, so later tests see the
    // real time even when this check fails. The hour 9 appears with a blank in front and without a
    // leading zero.
    vb::setNowForTests([] { return QDateTime(QDate(2026, 5, 4), QTime(9, 5, 7)); });
    chair.TexSend->clear();
    chair.Command1->click();
    vb::setNowForTests({});
    EXPECT_EQ(chair.TexSend->text(), u" 9:05:07"_s);

    // Only the digits of the chosen entry go into the number box, so 139-0000 becomes 1390000 and
    // an entry without digits empties it.
    chair.Combo2->addItem(u"电话 139-0000"_s);
    chair.Combo2->addItem(u"无号码"_s);
    chair.Combo2->setListIndex(0);
    EXPECT_EQ(chair.txtTel->text(), u"1390000"_s);
    chair.Combo2->setListIndex(1);
    EXPECT_EQ(chair.txtTel->text(), QString());
}

TEST_F(ResultsDeskTest, TheMessagingPanelLabelsItsBoxesAndExplainsThemInToolTips) {
    FrmChair& chair = start();
    const struct {
        QString control, label, toolTip;
    } cases[] = {
        {u"LblSend"_s, u"发送信息:"_s, {}},
        {u"LblAccept"_s, u"接收信息:"_s, {}},
        {u"LblTel"_s, u"对方号码："_s, {}},
        {u"TexSend"_s,
         {},
         u"在本框内键入文本 或者粘贴从检录表及录取的续赛赛次中复制的小组数据,就可以发送到赛场工作站或检录处电脑."_s},
        {u"TexAccept"_s, {}, u"在本框内以Z开头,以E结尾用鼠标选取文本,就可以进行\"接收小组成绩单\"操作."_s},
        {u"CmdPas"_s, u"接收小组成绩单"_s,
         u"先在接收信息区选中成绩单内容（自ZHU至END），再点击本按钮即填充到屏幕中部显示区。"_s},
    };
    // An empty label means the label is not compared, while the tool tip is compared in every
    // case: an empty one asserts that the control has none.
    for (const auto& c : cases) {
        QWidget* control = chair.control(c.control);
        ASSERT_NE(control, nullptr) << c.control.toStdString();
        if (!c.label.isEmpty()) {
            EXPECT_EQ(control->property("text").toString(), c.label) << c.control.toStdString();
        }
        EXPECT_EQ(control->toolTip(), c.toolTip) << c.control.toStdString();
    }
}

// A clipboard of blanks is treated like an empty one and leaves the box alone. Real text replaces
// what is there, line breaks included.
TEST_F(ResultsDeskTest, PastingTakesTheClipboardTextUnlessItIsBlank) {
    FrmChair& chair = start();
    chair.TexSend->setText(u"旧"_s);
    clipboard::setText(u"  "_s);
    m_dialogs.expectMessage(u"当前剪切板没有复制任何赛次的数据，请到检录表窗口先进行准备！"_s);
    chair.CmdNext->click();
    m_dialogs.verify();
    EXPECT_EQ(chair.TexSend->text(), u"旧"_s);

    clipboard::setText(u"Z,1,100米,甲组,预赛,,,,,,,,,E\n第二行"_s);
    chair.CmdNext->click();
    EXPECT_EQ(chair.TexSend->text(), u"Z,1,100米,甲组,预赛,,,,,,,,,E\n第二行"_s);
}

TEST(MessageTexts, APhraseStartsALineOnlyAfterText) {
    const struct {
        QString before, after;
    } cases[] = {
        {{}, u"收到"_s},
        {u"  "_s, u"  收到"_s},
        {u"Z,1,E"_s, u"Z,1,E\n收到"_s},
    };
    for (const auto& c : cases)
        EXPECT_EQ(resultsdesk::withPhrase(c.before, u"收到"_s), c.after) << c.before.toStdString();
}

// ---- the results grid ----

TEST_F(ResultsDeskTest, ARowTheTableRefusesKeepsTheGridOnItWithTheRuleUntilEscRevertsIt) {
    addRows(u"比赛进程"_s, {heat1.row(), heat2.row()});
    // The trigger lets the database refuse one particular event with a text of its own. It shows
    // that only heat number trouble is reworded to the program's rule and that another refusal is
    // passed on in its own words.
    sql(u"CREATE TRIGGER 拒绝 BEFORE UPDATE ON 比赛进程 WHEN NEW.项目码 = '铅球' "
        u"BEGIN SELECT RAISE(ABORT, '该项目不能改'); END"_s);
    FrmChair& chair = start();
    chair.show();
    auto* view = chair.DGdm->findChild<QTableView*>();
    ASSERT_NE(view, nullptr);
    const struct {
        const char* name;
        int col;
        QString typed, message;
    } cases[] = {
        {"empty heat number", 0, u""_s, u"小组序号不能为空也不能重复！"_s},
        {"heat number of the next row", 0, u"2"_s, u"小组序号不能为空也不能重复！"_s},
        {"another refusal keeps its reason", 1, u"铅球"_s, u"该项目不能改"_s},
    };
    for (const auto& c : cases) {
        view->setCurrentIndex(view->model()->index(0, c.col));
        chair.DGdm->setText(c.typed);
        m_dialogs.expectMessage(testsupport::contains(c.message));
        // The typed text waits in the row until the grid moves to another one; this move makes the
        // program write it, and the refusal must bring the grid back.
        view->setCurrentIndex(view->model()->index(1, 1));
        m_dialogs.verify();
        EXPECT_EQ(chair.DGdm->row(), 0) << c.name << ": the grid stays on the row";
        EXPECT_EQ(chair.AdcM->recordset().editMode(), ado::EditMode::InProgress) << c.name;

        // Esc is sent to the view as a key press, as the keyboard would. If it did not cancel the
        // edit, the next case would start on a row still holding the refused text.
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, QString(QChar(27)));
        QCoreApplication::sendEvent(view, &esc);
        EXPECT_EQ(chair.AdcM->recordset().editMode(), ado::EditMode::None) << c.name << ": Esc reverts";
        EXPECT_EQ(column(u"比赛进程"_s, db::heat::col::heatNumber), (QStringList{u"1"_s, u"2"_s})) << c.name;
        EXPECT_EQ(column(u"比赛进程"_s, db::heat::col::event), (QStringList{u"100米"_s, u"跳远"_s}))
            << c.name;
    }
}

// A text typed into a result cell of the grid that is no time or distance is refused where it is typed,
// naming the heat, lane and text; the cell keeps what it held. A time with minutes is stored as typed.
TEST_F(ResultsDeskTest, AResultTypedIntoTheGridIsRefusedUnlessItIsATimeOrADistance) {
    addRows(u"比赛进程"_s, {heat1.row(), heat2.row()});
    FrmChair& chair = start();
    chair.show();
    QTableView* view = chair.DGdm->view();
    for (const QString& typed : {u"1e309"_s, u"inf"_s, u"NaN"_s, u"1e-400"_s, u"abc"_s, u"2:75"_s}) {
        view->setCurrentIndex(view->model()->index(0, db::heat::pos::result(2)));
        m_dialogs.expectMessage(meet::invalidResultMessage(u"100米 甲组 预赛 第1组 第2道"_s, typed) +
                                u"该成绩没有写入统计表。"_s);
        chair.DGdm->setText(typed);
        m_dialogs.verify();
        EXPECT_EQ(chair.DGdm->text(), u"12.1"_s) << typed.toStdString();
    }
    view->setCurrentIndex(view->model()->index(0, db::heat::pos::result(2)));
    chair.DGdm->setText(u"2:31.20"_s);
    // The accepted time is followed by a letter text in the unit of the same lane, and both are
    // written together when the row is left. Row 2 has no second lane and stays empty in both
    // columns.
    view->setCurrentIndex(view->model()->index(0, db::heat::pos::unit(2)));
    chair.DGdm->setText(u"abc"_s);
    view->setCurrentIndex(view->model()->index(1, 1));
    EXPECT_EQ(column(u"比赛进程"_s, u"成绩2"_s), (QStringList{u"2:31.20"_s, QString()}));
    EXPECT_EQ(column(u"比赛进程"_s, u"单位2"_s), (QStringList{u"abc"_s, QString()}))
        << "other columns take any text";
}

// A venue row pasted into the panel brought its carriage return into 比赛进程 with the result ("12.5\r"):
// the panel stores the result without it, and the close box finds nothing left to add; the grid, which
// stores what its cell holds, refuses such a text naming the heat and the lane.
TEST_F(ResultsDeskTest, AResultPastedWithItsCarriageReturnIsStoredWithoutIt) {
    addRows(u"比赛进程"_s, {heat1.row()});
    FrmChair& chair = start();
    chair.show();
    typeHeading(chair, u"3"_s, u"100米"_s, u"甲组"_s, u"预赛"_s);
    type(chair.TexName, lanes({u"张三"_s, u"李四"_s, u"王五"_s}));
    // Control characters stand after, around and instead of a result. The panel drops them at the
    // ends, and the places come from the cleaned values: 12.1 is first and 12.5 second.
    type(chair.TexScode, lanes({u"12.5\r"_s, u"\t12.1\r\n"_s, u"\r"_s}));
    m_dialogs.expectMessage(testsupport::contains(u"小组成绩记录写入上方统计表"_s)).answer(ui::msg::Yes);
    chair.CmdPass->click();
    m_dialogs.verify();
    EXPECT_EQ(column(u"比赛进程"_s, u"成绩1"_s), (QStringList{u"12.5"_s, u"12.5"_s}));
    EXPECT_EQ(column(u"比赛进程"_s, u"成绩2"_s), (QStringList{u"12.1"_s, u"12.1"_s}));
    EXPECT_EQ(column(u"比赛进程"_s, u"成绩3"_s), (QStringList{QString(), QString()}))
        << "a box holding only a line break is an empty box";
    EXPECT_EQ(column(u"比赛进程"_s, u"名次1"_s), (QStringList{u"2"_s, u"2"_s}));
    EXPECT_EQ(column(u"比赛进程"_s, u"名次2"_s), (QStringList{u"1"_s, u"1"_s}));

    QTableView* view = chair.DGdm->view();
    view->setCurrentIndex(view->model()->index(0, db::heat::pos::result(2)));
    m_dialogs.expectMessage(u"100米 甲组 预赛 第1组 第2道的成绩“12.3”带有回车、换行或制表符等控制字符"_s
                            u"（多为粘贴带来），该成绩没有写入统计表，请重新键入。"_s);
    // The grid does not drop the character for the user. It refuses with a text that explains
    // where such characters come from, and the same number typed without it is then accepted.
    chair.DGdm->setText(u"12.3\r"_s);
    m_dialogs.verify();
    EXPECT_EQ(chair.DGdm->text(), u"12.1"_s);
    chair.DGdm->setText(u"12.3"_s);
    view->setCurrentIndex(view->model()->index(1, 1));
    EXPECT_EQ(column(u"比赛进程"_s, u"成绩2"_s), (QStringList{u"12.3"_s, u"12.1"_s}));

    // What the panel holds is in the table: the close box asks nothing.
    chair.close();
    testsupport::settleEvents();
    EXPECT_TRUE(program::programEndRequested());
}

// ---- venue sheets ----

TEST_F(ResultsDeskTest, AnExportedTableImportsBackAsNewHeatsWithItsZerosKept) {
    addRows(u"分组"_s, {{u"甲组"_s}});
    StoredHeat first{u"001"_s, u"100米"_s, u"甲组"_s, u"预赛"_s};
    first.codes = lanes({u"01001"_s});
    first.results = lanes({u" 12.50 "_s});
    StoredHeat second{u"002"_s, u"100米"_s, u"甲组"_s, u"决赛"_s};
    addRows(u"比赛进程"_s, {first.row(), second.row()});
    FrmChair& chair = start();
    testsupport::RecordingWorkbookHost host;

    chair.CmdDao->click();
    // The dump shows cells as kept in the book, before any file format comes in: codes and numbers
    // are texts, so leading zeros last. Codes begin at column 4 + 3 × 8 + 1 = 29, which is AC, and
    // AR is the 44th and last column.
    const QString dump = excel::dump(host.last());
    EXPECT_TRUE(dump.contains(u"sheet \"主席台统计表\" visible"_s)) << dump.toStdString();
    EXPECT_TRUE(dump.contains(u"A1 text \"小组序号\""_s)) << dump.toStdString();
    EXPECT_TRUE(dump.contains(u"A2 text \"001\""_s)) << dump.toStdString();
    EXPECT_TRUE(dump.contains(u"AC2 text \"01001\""_s)) << dump.toStdString();
    EXPECT_TRUE(dump.contains(u"M2 text \" 12.50 \""_s)) << "values as stored: " << dump.toStdString();
    EXPECT_TRUE(dump.contains(u"AR3 empty | h=center v=center"_s))
        << "the whole block is framed: " << dump.toStdString();
    EXPECT_FALSE(dump.contains(u"sheet \"Sheet1\" visible"_s)) << dump.toStdString();
    const QString path = m_folder.file(u"venue.xlsx"_s);
    excel::writeXlsx(host.last(), path);

    // Heat 001 has to go, because a sheet whose first heat is already stored is refused. Heat 002
    // stays and is still imported a second time as 新2. The delete goes past the program, hence the
    // refresh before the import.
    sql(u"delete from 比赛进程 where 小组序号 = '001'"_s);
    chair.AdcM->refresh();
    m_dialogs.expectMessage(testsupport::contains(u"导入EXCEL成绩表则点“否”"_s)).answer(ui::msg::No);
    m_dialogs.expectOpenFile().answer(path);
    m_dialogs.expectPickItem(testsupport::contains(u"请选定所打开EXCEL"_s));
    m_dialogs.expectMessage(testsupport::contains(u"您选的是： 主席台统计表 现在导入吗？"_s))
        .answer(ui::msg::Yes);
    // No entry has the code 01001.
    m_dialogs.expectMessage(testsupport::contains(
        u"已添加  2个记录，注意新加的记录小组号是否需要自己另行编号!\n\n以下各道的编码在报名表的本组中找不到"_s));
    chair.CmdaDD->click();
    m_dialogs.verify();

    EXPECT_EQ(column(u"比赛进程"_s, db::heat::col::heatNumber), (QStringList{u"002"_s, u"新1"_s, u"新2"_s}));
    // The code keeps its zeros through the workbook and back. The result was exported with its
    // blanks and loses them on the way in.
    EXPECT_EQ(column(u"比赛进程"_s, u"编码1"_s), (QStringList{QString(), u"01001"_s, QString()}));
    EXPECT_EQ(column(u"比赛进程"_s, u"成绩1"_s), (QStringList{QString(), u"12.50"_s, QString()}));
    EXPECT_EQ(chair.AdcM->recordset().recordCount(), 3);
}

// Rows of a venue sheet with codes, results and places but no names were stored without names, and the
// scoring passed over their lanes.
// A venue sheet whose result cells hold a tab or a line break pasted with the result is stored without them.
TEST_F(ResultsDeskTest, AVenueSheetsResultsAreStoredWithoutTheControlCharactersOfTheirCells) {
    addRows(u"分组"_s, {{u"甲组"_s}});
    StoredHeat pasted{u"001"_s, u"100米"_s, u"甲组"_s, u"决赛"_s};
    pasted.names = lanes({u"张三"_s, u"李四"_s, u"王五"_s});
    // The results are stored directly, which takes the control characters into the table and from
    // there into the exported sheet. The third cell holds a tab only and has neither a result nor
    // a place once stored.
    pasted.results = lanes({u"12.5\r"_s, u"\t12.1"_s, u"\t"_s});
    pasted.places = lanes({u"2"_s, u"1"_s});
    addRows(u"比赛进程"_s, {pasted.row()});
    FrmChair& chair = start();
    const QString path = exportedSheet(chair, u"venue.xlsx"_s);
    sql(u"delete from 比赛进程"_s);
    chair.AdcM->refresh();

    expectImport(path);
    m_dialogs.expectMessage(testsupport::contains(u"已添加  1个记录"_s));
    chair.CmdaDD->click();
    m_dialogs.verify();
    EXPECT_EQ(column(u"比赛进程"_s, u"成绩1"_s), QStringList{u"12.5"_s});
    EXPECT_EQ(column(u"比赛进程"_s, u"成绩2"_s), QStringList{u"12.1"_s});
    EXPECT_EQ(column(u"比赛进程"_s, u"成绩3"_s), QStringList{QString()}) << "a cell of a tab is empty";
}

TEST_F(ResultsDeskTest, AVenueSheetWithCodesIsStoredWithTheNamesAndUnitsOfItsCodesAndUnknownCodesAreNamed) {
    addRows(u"分组"_s, {{u"甲组男子"_s}, {u"乙组男子"_s}});
    // Athlete 05001 appears twice with different units and events, neither of them the heat's
    // 100米, so the choice between the entries can be seen: 二中 comes first. 02005 is entered in
    // 乙组男子 and not in the heat's group.
    addRows(u"运动员"_s, {{u"02002"_s, u"张三"_s, u"男"_s, u"一中"_s, u"甲组男子"_s, u"100米"_s},
                          {u"05001"_s, u"李四"_s, u"男"_s, u"二中"_s, u"甲组男子"_s, u"跳远"_s},
                          {u"05001"_s, u"李四"_s, u"男"_s, u"五中"_s, u"甲组男子"_s, u"跳高"_s},
                          {u"02005"_s, u"王五"_s, u"男"_s, u"三中"_s, u"乙组男子"_s, u"100米"_s}});
    StoredHeat sheetRow{u"001"_s, u"100米"_s, u"甲组男子"_s, u"决赛"_s};
    // Each lane stands for one way a code and a name can meet: code alone, code with a misspelt
    // name, code from another group, name alone. Lane 3 is the one the closing message lists, and
    // it keeps its name with no unit.
    sheetRow.codes = lanes({u"02002"_s, u"05001"_s, u"02005"_s, u""_s});
    sheetRow.names = lanes({u""_s, u"李 四"_s, u"王五"_s, u"赵六"_s});
    sheetRow.units = lanes({u""_s, u""_s, u""_s, u"四中"_s});
    sheetRow.results = lanes({u"12.50"_s, u"12.80"_s, u"12.90"_s, u"13.10"_s});
    sheetRow.places = lanes({u"1"_s, u"2"_s, u"3"_s, u"4"_s});
    addRows(u"比赛进程"_s, {sheetRow.row()});
    FrmChair& chair = start();
    const QString path = exportedSheet(chair, u"venue.xlsx"_s);
    sql(u"delete from 比赛进程"_s);
    chair.AdcM->refresh();

    expectImport(path);
    m_dialogs.expectMessage(
        u"已添加  1个记录，注意新加的记录小组号是否需要自己另行编号!\n\n"_s
        u"以下各道的编码在报名表的本组中找不到，姓名和单位没有填写，请核对编码后用“转换”菜单"_s
        u"按编码转换姓名和单位：\n100米 甲组男子 决赛 第新1组 第3道：编码 02005"_s);
    chair.CmdaDD->click();
    m_dialogs.verify();

    const struct {
        const char* lane;
        QString name, unit;
    } cases[] = {
        {"a code only", u"张三"_s, u"一中"_s},
        {"a code and a misspelt name: the code's athlete, his first entry", u"李四"_s, u"二中"_s},
        {"a code of another group: the sheet's name stays", u"王五"_s, QString()},
        {"a name without a code stays", u"赵六"_s, u"四中"_s},
    };
    for (int lane = 1; lane <= 4; ++lane) {
        EXPECT_EQ(column(u"比赛进程"_s, db::heat::col::name(lane)), QStringList{cases[lane - 1].name})
            << cases[lane - 1].lane;
        EXPECT_EQ(column(u"比赛进程"_s, db::heat::col::unit(lane)), QStringList{cases[lane - 1].unit})
            << cases[lane - 1].lane;
    }
    EXPECT_EQ(column(u"比赛进程"_s, db::heat::col::code(1)), QStringList{u"02002"_s});
    EXPECT_EQ(column(u"比赛进程"_s, db::heat::col::result(1)), QStringList{u"12.50"_s});
}

// A venue's field sheet without places was stored with no places at all, while the same heat typed into
// the panel was placed: both roads now store the same places, longest first; places a sheet carries stay.
TEST_F(ResultsDeskTest, AVenueFieldSheetWithoutPlacesIsStoredWithThePlacesOfTheTypedRoad) {
    addRows(u"分组"_s, {{u"甲组"_s}});
    StoredHeat unplaced{u"001"_s, u"三级跳远"_s, u"甲组"_s, u"决赛"_s};
    unplaced.names = lanes({u"张三"_s, u"李四"_s, u"王五"_s, u"赵六"_s});
    unplaced.results = lanes({u"11.32"_s, u"13.20"_s, u""_s, u"12.05"_s});
    StoredHeat placed{u"002"_s, u"跳远"_s, u"甲组"_s, u"决赛"_s};
    // The jumps are placed against their lengths, 5.10 as 1 and 6.02 as 2. Keeping them like that
    // shows that places are worked out only for a heat that brings none.
    placed.names = lanes({u"钱七"_s, u"孙八"_s});
    placed.results = lanes({u"5.10"_s, u"6.02"_s});
    placed.places = lanes({u"1"_s, u"2"_s});
    addRows(u"比赛进程"_s, {unplaced.row(), placed.row()});
    FrmChair& chair = start();
    const QString path = exportedSheet(chair, u"venue.xlsx"_s);
    sql(u"delete from 比赛进程"_s);
    chair.AdcM->refresh();

    expectImport(path);
    m_dialogs.expectMessage(testsupport::contains(u"已添加  2个记录"_s));
    chair.CmdaDD->click();
    m_dialogs.verify();

    // The unplaced heat is now typed with the same names and results, so the two roads can be
    // compared lane by lane. The round differs because the group's final is already stored.
    typeHeading(chair, u"003"_s, u"三级跳远"_s, u"甲组"_s, u"预赛"_s);
    type(chair.TexName, unplaced.names);
    type(chair.TexScode, unplaced.results);
    m_dialogs.expectMessage(testsupport::contains(u"小组成绩记录写入上方统计表"_s)).answer(ui::msg::Yes);
    chair.CmdPass->click();
    m_dialogs.verify();

    EXPECT_EQ(column(u"比赛进程"_s, db::heat::col::heatNumber), (QStringList{u"新1"_s, u"新2"_s, u"003"_s}));
    // Rows come back in the order they were added: 0 and 1 from the sheet, 2 from the panel. The
    // roads differ in the lane without a mark, an empty cell from the sheet and 0 from the panel.
    const auto placesOf = [this](int row) {
        QStringList out;
        for (int lane = 1; lane <= 4; ++lane)
            out << column(u"比赛进程"_s, db::heat::col::place(lane)).at(row);
        return out;
    };
    EXPECT_EQ(placesOf(0), (QStringList{u"3"_s, u"1"_s, QString(), u"2"_s}))
        << "the sheet's heat, longest first; the lane without a mark keeps its empty cell";
    EXPECT_EQ(placesOf(2), (QStringList{u"3"_s, u"1"_s, u"0"_s, u"2"_s})) << "the same heat typed";
    EXPECT_EQ(placesOf(1), (QStringList{u"1"_s, u"2"_s, QString(), QString()}))
        << "places of the sheet, as typed";
}

// A venue sheet's place "1 2" was stored as place 12 ("1 1" as 11), and a place of 0 beside a result as
// typed: each refuses the whole sheet, naming the cell, as the panel and the grid refuse them.
TEST_F(ResultsDeskTest, AVenuePlaceWithABlankInsideOrMissingBesideAResultRefusesTheSheetNamingTheCell) {
    addRows(u"分组"_s, {{u"甲组"_s}});
    StoredHeat jump{u"001"_s, u"跳远"_s, u"甲组"_s, u"决赛"_s};
    jump.names = lanes({u"赵"_s, u"钱"_s, u"孙"_s, u"李"_s});
    jump.results = lanes({u"3.90"_s, u"3.90"_s, u"3.80"_s, u"3.70"_s});
    // Places begin at column 37, so lane 1 is AK and lane 2 AL, in row 2 below the headings. The
    // blank inside is reported as a text that is no place, the 0 together with the result it
    // stands beside.
    const QString cell = u"工作表“主席台统计表”的单元格 "_s;
    const struct {
        const char* name;
        Lanes places;
        QString refusal;
    } cases[] = {
        {"1 2", lanes({u"1 2"_s, u"1"_s, u"3"_s, u"4"_s}),
         meet::invalidPlaceMessage(cell + u"AK2"_s, u"1 2"_s)},
        {"1 1", lanes({u"1"_s, u"1 1"_s, u"3"_s, u"4"_s}),
         meet::invalidPlaceMessage(cell + u"AL2"_s, u"1 1"_s)},
        {"0 beside 3.90", lanes({u"1"_s, u"0"_s, u"3"_s, u"4"_s}),
         cell +
             u"AL2（跳远 甲组 决赛 第2道）有成绩“3.90”却没有名次：本组其他道已有名次，有成绩的道都应有名次"_s
             u"（成绩相同的名次相同）。"_s},
    };
    FrmChair& chair = start();
    for (const auto& c : cases) {
        sql(u"delete from 比赛进程"_s);
        jump.places = c.places;
        // The heat is stored past the program's checks so that its own export produces the sheet,
        // then deleted again so that the import does not refuse it as already stored.
        addRows(u"比赛进程"_s, {jump.row()});
        chair.AdcM->refresh();
        const QString path = exportedSheet(chair, u"venue.xlsx"_s);
        sql(u"delete from 比赛进程"_s);
        chair.AdcM->refresh();

        expectImport(path);
        m_dialogs.expectMessage(c.refusal + u"整张表没有导入。"_s);
        chair.CmdaDD->click();
        m_dialogs.verify();
        EXPECT_EQ(column(u"比赛进程"_s, db::heat::col::heatNumber), QStringList())
            << c.name << ": nothing added";
    }
}

TEST_F(ResultsDeskTest, AVenueSheetOfAnotherProgramWith150HeatsAsksOnceBeforeGoingOnPastTheHundredthRow) {
    if (!testsupport::openpyxlAvailable()) GTEST_SKIP() << "python3-openpyxl is not installed";
    addRows(u"分组"_s, {{u"甲组"_s}});
    const QString path = m_folder.file(u"场地成绩.xlsx"_s);
    // The sheet comes from another library, with five headings and numeric results, so the import
    // cannot lean on how the program writes its own. Data rows run from 2 to 151 and the results
    // stand in column 13.
    const QString script = uR"(import sys, openpyxl
wb = openpyxl.Workbook()
ws = wb.active
ws.title = "场地成绩"
ws.append(["小组序号", "项目码", "组码", "属性", "姓名1"])
for i in range(1, 151):
    ws.append(["%03d" % i, "100米", "甲组", "预赛", "选手%d" % i])
    ws.cell(row=i + 1, column=13, value=12.5)
wb.save(sys.argv[1])
print("ok")
)"_s;
    ASSERT_EQ(testsupport::runPython(script, path).trimmed(), u"ok"_s);
    FrmChair& chair = start();
    const struct {
        const char* name;
        bool goOn;
        int imported;
    } cases[] = {
        {"stopped at the question", false, 99},
        {"going on to the end", true, 150},
    };
    for (const auto& c : cases) {
        sql(u"delete from 比赛进程"_s);
        chair.AdcM->refresh();
        m_dialogs.expectMessage(testsupport::contains(u"导入EXCEL成绩表则点“否”"_s)).answer(ui::msg::No);
        m_dialogs.expectOpenFile().answer(path);
        m_dialogs.expectPickItem();
        m_dialogs.expectMessage(testsupport::contains(u"您选的是： 场地成绩"_s)).answer(ui::msg::Yes);
        m_dialogs.expectMessage(u"行数太多，要继续吗？"_s).answer(c.goOn ? ui::msg::Yes : ui::msg::No);
        // vb::str puts a blank in the place of the sign, so the text has two blanks before the
        // number, as in the other import messages.
        m_dialogs.expectMessage(testsupport::contains(u"已添加 "_s + vb::str(c.imported) + u"个记录"_s));
        chair.CmdaDD->click();
        m_dialogs.verify();

        const QStringList names = column(u"比赛进程"_s, u"姓名1"_s);
        ASSERT_EQ(names.size(), c.imported) << c.name << ": the rows read before stopping are kept";
        EXPECT_EQ(names.first(), u"选手1"_s) << c.name;
        EXPECT_EQ(names.last(), u"选手"_s + QString::number(c.imported)) << c.name;
        EXPECT_EQ(column(u"比赛进程"_s, u"成绩1"_s).first(), u"12.5"_s) << c.name;
        EXPECT_EQ(column(u"比赛进程"_s, db::heat::col::heatNumber).last(),
                  u"新"_s + QString::number(c.imported))
            << c.name;
        EXPECT_EQ(chair.AdcM->recordset().recordCount(), c.imported) << c.name;
    }
}

// The workbooks of the reproducers: a result of 1e309 was stored and stopped 编汇 and scoring later with a
// bare "溢出"; 300 heats asked "行数太多，要继续吗？" 201 times, and No added 99 heats without a word.
TEST_F(ResultsDeskTest, TheReproducerVenueWorkbooksAreRefusedOrAskedOnceAndCounted) {
    addRows(u"分组"_s, {{u"甲组男子"_s}});
    FrmChair& chair = start();
    // Queues the questions up to the import for a workbook from the source tree; the caller adds
    // what follows and clicks.
    const auto import = [&](const QString& file) {
        m_dialogs.expectMessage(testsupport::contains(u"导入EXCEL成绩表则点“否”"_s)).answer(ui::msg::No);
        m_dialogs.expectOpenFile().answer(
            QStringLiteral(KESTRUNE_TEST_SOURCE_DIR "/tests/resultsdesk/fixtures/") + file);
        m_dialogs.expectPickItem();
        m_dialogs.expectMessage(testsupport::contains(u"您选的是： venue"_s)).answer(ui::msg::Yes);
    };
    import(u"venue-result-1e309.xlsx"_s);
    m_dialogs.expectMessage(testsupport::contains(u"第1道）的成绩“1e309”不是有效的成绩"_s));
    chair.CmdaDD->click();
    m_dialogs.verify();
    EXPECT_EQ(column(u"比赛进程"_s, db::heat::col::heatNumber), QStringList()) << "nothing is added";

    const struct {
        const char* name;
        bool goOn;
        int imported;
    } cases[] = {{"No", false, 99}, {"Yes", true, 300}};
    for (const auto& c : cases) {
        sql(u"delete from 比赛进程"_s);
        chair.AdcM->refresh();
        import(u"venue-300-rows.xlsx"_s);
        m_dialogs.expectMessage(u"行数太多，要继续吗？"_s).answer(c.goOn ? ui::msg::Yes : ui::msg::No);
        m_dialogs.expectMessage(u"已添加 "_s + vb::str(c.imported) +
                                u"个记录，注意新加的记录小组号是否需要自己另行编号!"_s);
        chair.CmdaDD->click();
        m_dialogs.verify();
        const QStringList rounds = column(u"比赛进程"_s, db::heat::col::round);
        ASSERT_EQ(rounds.size(), c.imported) << c.name;
        // The rounds in this workbook are numbered by row, so the last one shows how far the
        // import came: 预赛99 after No and 预赛300 after Yes.
        EXPECT_EQ(rounds.last(), u"预赛"_s + QString::number(c.imported)) << c.name;
        EXPECT_EQ(chair.AdcM->recordset().recordCount(), c.imported) << c.name;
    }
}

// The check-in workbook's heat table orders its lanes names, units, codes, results: filled in and taken in
// as a venue sheet it stored class names as results, and said "已添加 2个记录".
TEST_F(ResultsDeskTest, TheCheckInWorkbooksHeatTableIsRefusedNamingItsFirstCellThatIsNoResult) {
    addRows(u"分组"_s, {{u"甲组男子"_s}});
    FrmChair& chair = start();
    checkin::StoredHeats heats;
    for (const db::Column& c : db::heatrow::columns())
        heats.columns << c.name;
    for (const QString& number : {u"001"_s, u"002"_s}) {
        // Cells begin as null and only three lanes are filled. The positions are those of the
        // check-in table, db::heatrow, whose units come straight after the names where the results
        // table has its results.
        std::vector<vb::Variant> row(heats.columns.size(), vb::Variant::null());
        namespace at = db::heatrow::pos;
        row[at::heatNumber] = number;
        row[at::event] = u"100米"_s;
        row[at::group] = u"甲组男子"_s;
        row[at::round] = u"初赛"_s;
        for (int lane = 1; lane <= 3; ++lane) {
            row[size_t(at::name(lane))] = u"选手"_s + number + QString::number(lane);
            row[size_t(at::unit(lane))] = u"初一("_s + QString::number(lane) + u")班"_s;
            row[size_t(at::code(lane))] = number + QString::number(lane);
            row[size_t(at::result(lane))] = u"12."_s + QString::number(lane); // filled in by the officials
            row[size_t(at::place(lane))] = QString::number(lane);
        }
        heats.rows.push_back(std::move(row));
    }
    excel::Workbook book;
    checkin::writeCheckinWorkbook(book, heats);
    const QString path = m_folder.file(u"检录表.xlsx"_s);
    excel::writeXlsx(book, path);
    const excel::ReadBook written = excel::openWorkbook(path);
    // The dialog lists the visible sheets, so the answer is a position among those and not the
    // index in the workbook. summary takes the count before it is raised, and stays -1 when the
    // sheet is missing.
    int summary = -1, visible = 0;
    for (int i = 0; i < written.sheetCount(); ++i) {
        if (!written.sheet(i).isVisible()) continue;
        if (written.sheet(i).name() == u"初赛检录总表"_s) summary = visible;
        ++visible;
    }
    ASSERT_GE(summary, 0);

    m_dialogs.expectMessage(testsupport::contains(u"导入EXCEL成绩表则点“否”"_s)).answer(ui::msg::No);
    m_dialogs.expectOpenFile().answer(path);
    m_dialogs.expectPickItem().answer(summary);
    m_dialogs.expectMessage(testsupport::contains(u"您选的是： 初赛检录总表"_s)).answer(ui::msg::Yes);
    // The thirteenth column is a result on a venue sheet but the first unit here, so 初一(1)班 is
    // what stands in M2 and the refusal quotes it.
    m_dialogs.expectMessage(testsupport::contains(
        u"工作表“初赛检录总表”的单元格 M2（100米 甲组男子 初赛 第001组 第1道）的成绩“初一(1)班”不是有效的成绩"_s));
    chair.CmdaDD->click();
    m_dialogs.verify();
    EXPECT_EQ(column(u"比赛进程"_s, db::heat::col::heatNumber), QStringList()) << "nothing is added";
}

TEST_F(ResultsDeskTest, ASheetWhoseFirstHeatIsStoredOrWhoseGroupIsUnknownImportsNothing) {
    addRows(u"分组"_s, {{u"甲组"_s}});
    FrmChair& chair = start();
    const struct {
        QString group, refusal;
    } cases[] = {
        {u"甲组"_s, u"统计表中已有 100米甲组预赛 的比赛结果，不能继续重复添加！"_s},
        {u"乙组"_s, u"乙组不属于规定的组码，不能导入。"_s},
    };
    for (const auto& c : cases) {
        sql(u"delete from 比赛进程"_s);
        // The heat is exported and left in the table. For 甲组 this makes the sheet a repetition;
        // for 乙组 it would be one too, but the unknown group is reported, so that check comes
        // first.
        addRows(u"比赛进程"_s, {StoredHeat{u"1"_s, u"100米"_s, c.group, u"预赛"_s}.row()});
        chair.AdcM->refresh();
        expectImport(exportedSheet(chair, c.group + u".xlsx"_s));
        m_dialogs.expectMessage(c.refusal);
        chair.CmdaDD->click();
        m_dialogs.verify();
        EXPECT_EQ(column(u"比赛进程"_s, db::heat::col::heatNumber), QStringList{u"1"_s})
            << c.refusal.toStdString();
    }
}

TEST_F(ResultsDeskTest, AddingByHandNumbersTheRowAfterTheLastOne) {
    const struct {
        const char* name;
        std::vector<std::vector<vb::Variant>> rows;
        QString added;
    } cases[] = {
        {"empty table", {}, u"1"_s},
        {"last row 012", {StoredHeat{u"012"_s, u"跳远"_s, u"甲组"_s, u"预赛"_s}.row()}, u"012b"_s},
    };
    for (const auto& c : cases) {
        sql(u"delete from 比赛进程"_s);
        if (!c.rows.empty()) addRows(u"比赛进程"_s, c.rows);
        FrmChair& chair = start();
        m_dialogs.expectMessage(testsupport::contains(u"手动添加新行"_s)).answer(ui::msg::Yes);
        m_dialogs.expectMessage(testsupport::contains(u"添加新行后"_s)).answer(ui::msg::Yes);
        chair.CmdaDD->click();
        m_dialogs.verify();
        // On a list, endsWith compares the last element as a whole, so this asks for the exact
        // number of the last row.
        EXPECT_TRUE(column(u"比赛进程"_s, db::heat::col::heatNumber).endsWith(c.added)) << c.name;
        EXPECT_EQ(column(u"比赛进程"_s, db::heat::col::event).last(), u"待定"_s) << c.name;
        chair.unload();
    }
}

// ---- the whole window ----

TEST_F(ResultsDeskTest, ScreenshotWithThirtyHeatsAReceivedHeatAndAFrameInTheReceiveBox) {
    std::vector<std::vector<vb::Variant>> rows;
    for (int i = 1; i <= 30; ++i) {
        StoredHeat h{QString::number(i), u"100米"_s, u"男子甲组"_s, u"预赛"_s};
        h.names = lanes({u"张三"_s, u"李四"_s, u"王五"_s});
        h.results = lanes({u"12.5"_s, u"11.9"_s, u"13.0"_s});
        rows.push_back(h.row());
    }
    addRows(u"比赛进程"_s, rows);
    addRows(u"运动员"_s, {{u"0101"_s, u"欧阳明"_s, u"男"_s, u"第一中学"_s}});
    FrmChair& chair = start();
    const QString frame = u"Z,31,100米,男子甲组,决赛,0101,,,,,,,,12.85,,,,,,,,E"_s;
    chair.TexAccept->setText(frame);
    chair.TexAccept->selectAll();
    m_dialogs.expectMessage(testsupport::contains(u"检录处"_s)).answer(ui::msg::Yes);
    chair.CmdPas->click();
    // The frame is set again after it was received, so the picture shows it in the box without a
    // selection.
    chair.TexAccept->setText(frame);
    m_dialogs.verify();
    EXPECT_EQ(chair.TexName[0]->text(), u"欧阳明"_s);
    // The returned list names what is wrong with the picture, so an empty one means it passed.
    EXPECT_EQ(testsupport::keepLookedOverPicture(chair, u"FrmChair"_s, u"frmchair-resultsdesk.png"_s),
              QStringList());
}

} // namespace
