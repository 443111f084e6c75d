/*
 * Drives the windows for events, groups, units, historical records, scoring and the name list
 * through their own buttons and grids, on top of a meet's database. A test first stores its
 * tables, then loads a window with ui::form, and states the dialogs it expects together with their
 * answers before the click that raises them. Results are read back from the stored tables, from
 * the lists held by MeetData, and from workbooks caught by a recording host. The windows depend on
 * each other through the published lists: records and scoring fill their tables from the events
 * and groups that the other windows published. The last tests carry a renamed unit through every
 * table that names it.
 */
#include "db/TableAthletes.h"
#include "db/TableEvents.h"
#include "db/TableGroups.h"
#include "db/TableHeatRows.h"
#include "db/TableHeats.h"
#include "db/TablePupils.h"
#include "db/TableRecords.h"
#include "db/TableRoundSummary.h"
#include "db/TableUnits.h"
#include "entries/FrmApply.h"
#include "meet/MeetData.h"
#include "meet/MeetLists.h"
#include "meet/ResultText.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/excel/ReadBook.h"
#include "platform/excel/Workbook.h"
#include "platform/excel/WorkbookDump.h"
#include "platform/excel/WorkbookReader.h"
#include "platform/excel/Worksheet.h"
#include "platform/excel/XlsxWriter.h"
#include "platform/ui/Adodc.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Form.h"
#include "platform/ui/Label.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/TextBox.h"
#include "platform/vb/Runtime.h"
#include "setup/FrmHisJL.h"
#include "setup/FrmINname.h"
#include "setup/FrmJFset.h"
#include "setup/FrmUnit.h"
#include "setup/FrmXiang.h"
#include "setup/FrmZu.h"
#include "setup/ScoringRulesLogic.h"
#include "support/GuiTestMain.h"
#include "support/MeetRows.h"
#include "support/ProgramTest.h"
#include "support/PythonReader.h"
#include "support/RecordingWorkbookHost.h"
#include "support/SetUpTables.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QSet>

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;
using testsupport::contains;

namespace {

class SetupWindowTest : public testsupport::ProgramTest {
protected:
    // Three events times three groups give the nine pairs that the records and scoring tests count
    // on. The events are one with a heat capacity, one with capacity 0 and one combined. O'Neil组
    // carries an apostrophe and no character for a sex, so it exercises quoting and the blank sex
    // at the same time.
    void seedMeet() {
        namespace event = db::events::col;
        namespace unit = db::units::col;
        testsupport::MeetRows rows(m_folder.mainDatabase());
        rows.event({{event::code, u"100米"_s}, {event::heatCapacity, u"8"_s}});
        rows.event({{event::code, u"跳高"_s}, {event::heatCapacity, u"0"_s}});
        rows.event({{event::code, u"男子五项"_s},
                    {event::heatCapacity, u"0"_s},
                    {event::remark, u"%100米%跳远%铅球%跳高%400米%"_s}});
        for (const QString& group : {u"少年男子"_s, u"少年女子"_s, u"O'Neil组"_s})
            rows.group({{db::groups::col::code, group}});
        // This unit has no entry password, so a confirm has to make one, while 二中 keeps its 0530.
        // The total, rank and department are there to show that a move takes the whole row along.
        rows.unit({{unit::name, u"一中"_s},
                   {unit::code, u"05"_s},
                   {unit::total, 12.5},
                   {unit::rank, u"1"_s},
                   {unit::department, u"初中部"_s}});
        rows.unit({{unit::name, u"二中"_s}, {unit::code, u"06"_s}, {unit::entryPassword, u"0530"_s}});
        rows.write();
    }

    // The meet lists as the owner of the meet's data holds them.
    static const meet::MeetLists& meetLists() { return meet::MeetData::current().lists(); }

    void storeUnits(const QStringList& names) { testsupport::storeUnits(m_folder.mainDatabase(), names); }

    // The seeded meet with its event and group lists published by the windows' loads.
    void seedPublishedMeet() {
        // The order matters: the windows publish what they find in the tables when they load, so
        // the tables must be written first. The records and scoring windows then find events and
        // groups to pair.
        seedMeet();
        ui::form<FrmXiang>();
        ui::form<FrmZu>();
    }

    // Writes one field of the current row and stores the row at once.
    static void store(ado::Recordset& rs, const QString& field, const vb::Variant& value) {
        rs.setValue(field, value);
        rs.update();
    }

    static QStringList items(const ui::ComboBox& box) {
        QStringList out;
        for (int i = 0; i < box.listCount(); ++i)
            out << box.list(i);
        return out;
    }
};

} // namespace

TEST_F(SetupWindowTest, EventsAddNumbersTheNewRowAndConfirmPublishesCombinedEvents) {
    seedMeet();
    FrmXiang& w = ui::form<FrmXiang>();
    // Loading the window has already published the three stored events, before any confirm.
    EXPECT_EQ(meetLists().EventCount(), 3);
    EXPECT_EQ(w.CmdAdd->text(), u"添  加"_s);
    EXPECT_FALSE(w.DataGrid1->columns(1).visible());

    w.CmdAdd->click();
    ado::Recordset& rs = w.Adodc1->recordset();
    // None of the seeded codes has a number above 0 from its third character on: 100米 yields 0
    // there, the others have no digits. The first generated code is therefore 项目1.
    EXPECT_EQ(rs.value(u"项目码"_s).text(), u"项目1"_s);
    EXPECT_EQ(rs.value(u"小组容量"_s).text(), u"0"_s);

    // The new row is current: copy a combined event into it, asked first because it has a code.
    w.LstXiang->setListIndex(w.LstXiang->listCount() - 1);
    // Two dialogs follow one click: the new row already holds 项目1, so overwriting is asked first,
    // and the code copied in is a combined event, so its remark is requested next.
    m_dialogs.expectMessage(u"右侧项目表选定的当前项目码已存在,覆盖该码吗?"_s).answer(ui::msg::Yes);
    m_dialogs.expectMessage(u"对于该全能项目，请在其备注栏内输入四项的项目码，各项之间以一个%号相连！"_s);
    w.CmdIns->click();
    EXPECT_EQ(rs.value(u"项目码"_s).text(), u"少女乙组四项"_s);

    m_dialogs.verify();
    // The remark of the new combined event is still empty, which raises a warning about its form
    // and another about its count. Neither stops the confirm, so the closing question still
    // appears and the event is published.
    m_dialogs.expectMessage(
        u"警示:全能项目 少女乙组四项 的备注栏格式不对,要求以一个%号开头,一个%号结尾,各单项间以一个%号相隔"_s);
    m_dialogs.expectMessage(u"警示:全能项目 少女乙组四项 的备注栏格式不对,请检查全能项数!"_s);
    m_dialogs.expectMessage(u"系统已接受  4个项目及其名称的设定，现在要关闭项目窗口吗？"_s)
        .answer(ui::msg::No);
    w.CmdOK->click();
    const meet::MeetLists& lists = meetLists();
    EXPECT_EQ(lists.EventCount(), 4);
    EXPECT_EQ(lists.CombinedEventCount(), 2);
    EXPECT_EQ(lists.CombinedEvents[1].SubEventCodes[5], QString(u"400米"_s).leftJustified(10, u' '));
    EXPECT_EQ(lists.capacityOf(u"100米"_s), 8);
    EXPECT_EQ(column(u"项目"_s, u"项目码"_s).last(), u"少女乙组四项"_s);
}

// "８ ８" once read 88 and "0.4" 0: a capacity is digits only (full-width ones too), blanks only at its ends.
// 确定 refuses anything else naming the event, the lists know the capacity as unreadable (no place is
// computed by it), and the window stays open with the cell as typed for the user to mend.
TEST_F(SetupWindowTest, EventsConfirmRefusesACapacityThatIsNotDigitsNamingItsEvent) {
    seedMeet();
    FrmXiang& w = ui::form<FrmXiang>();
    w.show();
    ado::Recordset& rs = w.Adodc1->recordset();
    for (const QString& typed : {u"８ ８"_s, u"1 6"_s, u"8abc"_s, u"0x10"_s, u".5"_s, u"0.4"_s, u"8.5"_s}) {
        SCOPED_TRACE(typed.toStdString());
        // Every value is typed into the same event, so the row is chosen again before each one,
        // whatever row the confirm before left current.
        rs.moveFirst();
        store(rs, u"小组容量"_s, typed);
        m_dialogs.expectMessage(u"提示：项目 100米 的小组容量“"_s + typed + u"”不是0或正整数！"_s);
        w.CmdOK->click();
        m_dialogs.verify();
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(meetLists().capacityProblem(u"100米"_s),
                  u"项目 100米 的小组容量“"_s + typed +
                      u"”无法读取，不知该项目按成绩小者还是大者排名次，请在项目表中改正。"_s)
            << "never read as the number it begins with";
        EXPECT_EQ(column(u"项目"_s, u"小组容量"_s).first(), typed) << "stored as typed, to be mended";
    }
    rs.moveFirst();
    // Full-width digits with blanks only at the ends are the accepted counterpart to the values
    // above. The closing question now appears because no capacity is refused any more, and the
    // published value is 16.
    store(rs, u"小组容量"_s, u" １６ "_s);
    m_dialogs.expectMessage(u"系统已接受  3个项目及其名称的设定，现在要关闭项目窗口吗？"_s)
        .answer(ui::msg::No);
    w.CmdOK->click();
    m_dialogs.verify();
    EXPECT_EQ(meetLists().capacityOf(u"100米"_s), 16);
}

TEST_F(SetupWindowTest, GroupsMoveOneExchangeAtATimeAndConfirmStopsAtADuplicate) {
    seedMeet();
    FrmZu& w = ui::form<FrmZu>();
    EXPECT_EQ(w.CmdDown->text(), u"下 移"_s);
    EXPECT_EQ(w.CmdUP->text(), u"上  移"_s);
    ado::Recordset& rs = w.Adodc1->recordset();
    w.CmdUP->click(); // no current row after the load: nothing
    EXPECT_EQ(column(u"分组"_s, u"组码"_s), (QStringList{u"少年男子"_s, u"少年女子"_s, u"O'Neil组"_s}));

    // View rows count from 0, so this is 少年女子, the second group. The current row goes along with
    // the moved group: up to row 0, then with two clicks down to row 2. If it stayed behind, the
    // second click would move another group.
    rs.moveToViewRow(1);
    w.CmdUP->click();
    EXPECT_EQ(column(u"分组"_s, u"组码"_s), (QStringList{u"少年女子"_s, u"少年男子"_s, u"O'Neil组"_s}));
    EXPECT_EQ(rs.currentViewRow(), 0);
    w.CmdDown->click();
    w.CmdDown->click();
    EXPECT_EQ(column(u"分组"_s, u"组码"_s), (QStringList{u"少年男子"_s, u"O'Neil组"_s, u"少年女子"_s}));
    EXPECT_EQ(rs.currentViewRow(), 2);
    w.CmdDown->click(); // the last group stays last
    EXPECT_EQ(rs.currentViewRow(), 2);

    w.Combo1->setText(u"O'Neil组"_s);
    m_dialogs.expectMessage(u" 已存在同名分组，不能添加！"_s);
    w.CmdAdd->click();
    // A trailing blank does not make a name different, so this counts as the group that is already
    // there.
    w.Combo1->setText(u"少年男子 "_s);
    m_dialogs.expectMessage(u" 已存在同名分组，不能添加！"_s);
    w.CmdAdd->click();
    // Writing to the recordset goes past the check of the add button, so the duplicate reaches the
    // table and only the confirm can find it. The lists are published before that check, which is
    // why slot 3 already holds the trimmed name after the refusal.
    rs.moveToViewRow(2);
    rs.setValue(u"组码"_s, u"少年男子 "_s);
    rs.update();
    m_dialogs.expectMessage(u"提示:有同名分组!少年男子"_s);
    w.Command1->click();
    EXPECT_EQ(meetLists().GroupCount(), 3);
    EXPECT_EQ(meetLists().GroupList[3], u"少年男子"_s);
}

TEST_F(SetupWindowTest, UnitsAddValidatesMoveCarriesEverythingAndConfirmMakesPasswords) {
    seedMeet();
    FrmUnit& w = ui::form<FrmUnit>();
    struct Case {
        QString name;
        QString code;
        QString message;
    };
    // Each row has one fault only, so the expected message shows which check answered: form of the
    // code, blank name, name already there, code already there.
    const Case cases[] = {
        {u"三中"_s, u"０７"_s, u"提示:代号不合法，要求输入两位数代号。"_s},
        {u""_s, u"07"_s, u"要添加的单位名称或代号不能为空！"_s},
        {u"一中"_s, u"07"_s, u" 表中已有同名单位！"_s},
        {u"三中"_s, u"05"_s, u" 表中已存在该代号！"_s},
    };
    for (const Case& c : cases) {
        w.TxtName->setText(c.name);
        w.TxtDH->setText(c.code);
        m_dialogs.expectMessage(c.message);
        w.CmdAdd->click();
    }
    w.TxtName->setText(u"O'中"_s);
    // The blanks around the code are trimmed before it is checked and stored, so the table holds
    // 07.
    w.TxtDH->setText(u" 07 "_s);
    w.CmdAdd->click();
    EXPECT_EQ(column(u"单位"_s, u"代号"_s), (QStringList{u"05"_s, u"06"_s, u"07"_s}));

    ado::Recordset& rs = w.Adodc1->recordset();
    rs.moveFirst();
    // The move exchanges the contents of the two rows. Total and department must go with 一中, or
    // its points would end up under 二中. The current row follows the unit to view row 1.
    w.CmdDown->click();
    EXPECT_EQ(column(u"单位"_s, u"单位名称"_s), (QStringList{u"二中"_s, u"一中"_s, u"O'中"_s}));
    EXPECT_EQ(column(u"单位"_s, u"总分"_s), (QStringList{u""_s, u"12.5"_s, u""_s}));
    EXPECT_EQ(column(u"单位"_s, u"部门"_s), (QStringList{u""_s, u"初中部"_s, u""_s}));
    EXPECT_EQ(rs.currentViewRow(), 1);

    m_dialogs.expectMessage(u"系统已接受  3个单位及其名称的设定，现在要关闭单位窗口吗？"_s)
        .answer(ui::msg::No);
    w.CmdOK->click();
    // 二中 had a password and keeps it. The other two get their code followed by a random draw, so
    // only the beginning and the least length can be tested.
    const QStringList passwords = column(u"单位"_s, u"报名密码"_s);
    EXPECT_EQ(passwords[0], u"0530"_s);
    EXPECT_TRUE(passwords[1].startsWith(u"05"_s) && passwords[1].size() >= 4) << passwords[1].toStdString();
    EXPECT_TRUE(passwords[2].startsWith(u"07"_s));
    EXPECT_EQ(meetLists().UnitList.mid(1), (QStringList{u"二中"_s, u"一中"_s, u"O'中"_s}));
}

TEST_F(SetupWindowTest, HistoricalRecordsFillOnceResetAddsOnlyMissingPairsAndConfirmRefusesUnits) {
    seedPublishedMeet();
    FrmHisJL& w = ui::form<FrmHisJL>();
    // Loading the window filled the table with one row for each of the nine pairs.
    EXPECT_EQ(w.Adodc1->recordset().recordCount(), 9);
    EXPECT_FALSE(w.DataGrid1->columns(0).visible());
    QStringList sexes = column(u"历史记录"_s, u"性别"_s);
    EXPECT_EQ(sexes.mid(0, 3), (QStringList{u"男"_s, u"女"_s, u""_s}));

    ado::Recordset& rs = w.Adodc1->recordset();
    rs.moveFirst();
    // The value is set on the recordset, not typed into the grid, and so gets past the grid's own
    // check. That leaves it for the confirm to refuse.
    rs.setValue(u"记录"_s, u"12.5秒"_s);
    rs.update();
    // All nine pairs are present, so the reset adds none and does not touch the value just stored.
    w.CmdReFill->click();
    EXPECT_EQ(rs.recordCount(), 9);
    m_dialogs.expectMessage(u"表内记录值不能包含‘米’‘秒’等汉字！"_s);
    w.CmdOK->click();
    // The refused confirm leaves its offending row current, so the value can be corrected right
    // away.
    EXPECT_EQ(rs.value(u"记录"_s).text(), u"12.5秒"_s);
    rs.setValue(u"记录"_s, u"12.5"_s);
    rs.update();

    // The host has to exist before the click. It receives the finished workbook, which can then be
    // dumped and compared without a saved file.
    testsupport::RecordingWorkbookHost host;
    w.CmdEXCEL->click();
    const QString dump = excel::dump(host.last());
    EXPECT_TRUE(dump.contains(u"sheet \"历史记录表\""_s)) << dump.toStdString();
    // One heading row and nine records make ten rows.
    EXPECT_TRUE(dump.contains(u"selection A1:E10"_s)) << dump.toStdString();
    EXPECT_TRUE(dump.contains(u"sheet \"Sheet1\" hidden"_s)) << dump.toStdString();

    m_dialogs.expectMessage(u"系统已接受  9个历史记录的设定，现在要关闭历史记录窗口吗？"_s)
        .answer(ui::msg::No);
    w.CmdOK->click();
}

// A standing record typed as "2:25" used to be read as 2 by the scoring; one that is no result at all
// passed the window without a word.
TEST_F(SetupWindowTest, ARecordTypedIntoTheGridMustBeAResultAndATimeIsStoredAsTyped) {
    seedPublishedMeet();
    FrmHisJL& w = ui::form<FrmHisJL>();
    ado::Recordset& rs = w.Adodc1->recordset();
    rs.moveFirst();
    const QString pair =
        u"历史记录 "_s + vb::trim(rs.value(u"项目码"_s).text()) + u' ' + vb::trim(rs.value(u"组码"_s).text());
    // Text set on the grid's current column goes through the same check as typing, unlike a value
    // set on the recordset. The column must be chosen first.
    w.DataGrid1->setCol(db::records::pos::record);
    w.DataGrid1->setText(u"2:25"_s);
    rs.update();
    EXPECT_EQ(column(u"历史记录"_s, u"记录"_s).first(), u"2:25"_s);

    // The refused values include signs, Chinese units, seconds above 59, and blanks or a tab
    // inside the text. After the message the cell must show 2:25 again, since a refused entry may
    // not replace the value before it.
    for (const QString& bad : {u"1e309"_s, u"2:75"_s, u"12.5秒"_s, u"1分05"_s, u"-3"_s, u"13 00"_s,
                               u"2:26\t00"_s, u"12\u30005"_s}) {
        m_dialogs.expectMessage(meet::invalidResultMessage(pair, bad));
        w.DataGrid1->setText(bad);
        m_dialogs.verify();
        EXPECT_EQ(rs.value(u"记录"_s).text(), u"2:25"_s) << bad.toStdString() << " is refused";
    }
    // Accepted values are kept exactly as typed, with blanks at the ends and the trailing zero of
    // 6.40. An empty text is accepted too and means no record.
    for (const QString& good : {u"145"_s, u" 6.40 "_s, u""_s, u"1:05:31.2"_s}) {
        w.DataGrid1->setText(good);
        EXPECT_EQ(rs.value(u"记录"_s).text(), good);
    }
    rs.update();

    // A value stored before such values were refused stops 确定 at its row, named.
    rs.moveLast();
    const QString lastPair =
        u"历史记录 "_s + vb::trim(rs.value(u"项目码"_s).text()) + u' ' + vb::trim(rs.value(u"组码"_s).text());
    // The bookmark remembers the faulty row while the first row is made current. That proves the
    // confirm itself moves to the row it complains about.
    const ado::Bookmark last = rs.bookmark();
    rs.setValue(u"记录"_s, u"1分05"_s);
    rs.update();
    rs.moveFirst();
    m_dialogs.expectMessage(meet::invalidResultMessage(lastPair, u"1分05"_s));
    w.CmdOK->click();
    m_dialogs.verify();
    EXPECT_EQ(rs.bookmark(), last);
    EXPECT_TRUE(ui::isLoaded<FrmHisJL>());
}

TEST_F(SetupWindowTest, ScoringConfirmRefusesAnEmptyValueThenListsPairsWithoutScoring) {
    seedPublishedMeet();
    FrmJFset& w = ui::form<FrmJFset>();
    ado::Recordset& rs = w.AdcJF->recordset();
    EXPECT_EQ(rs.recordCount(), 9);

    // The blanks around the event are ignored when rows are matched. With all groups chosen, 跳高 is
    // picked in its three rows.
    w.CmbXiang->setText(u" 跳高 "_s);
    w.CmbZu->setText(u"所有分组"_s);
    w.Command6->click();
    EXPECT_EQ(w.DGDjf->selBookmarks().count(), 3);
    // This text passes the check of the fill button, which looks only at its two ends, and is
    // written into all three rows. The confirm then finds the empty second place and names the
    // first of those rows.
    w.Combo1->setText(u"9//7/"_s);
    w.Command2->click();
    m_dialogs.expectMessage(u"跳高 少年男子组的计分设置有误,请修改!"_s);
    w.Command1->click();
    EXPECT_FALSE(meetLists().ScoringConfirmed);

    // The three rows are picked again so that the good text replaces all of the bad ones. The
    // other six pairs have no scoring, which the confirm only lists; it is accepted all the same.
    w.Command6->click();
    w.Combo1->setText(u"9/7/6/5/4/3/2/1/"_s);
    w.Command2->click();
    m_dialogs.expectMessage(contains(u"除下列项目组没有计分外,计分设置完成! 没有计分的是: 100米少年男子,"_s));
    m_dialogs.expectMessage(u"现在关闭窗口吗?"_s).answer(ui::msg::No);
    w.Command1->click();
    const meet::MeetLists& lists = meetLists();
    EXPECT_TRUE(lists.ScoringConfirmed);
    EXPECT_EQ(lists.pointsFor(u"跳高"_s, u"O'Neil组"_s, 1), 9);
}

TEST_F(SetupWindowTest, NameListImportsAFixtureWorkbookAndRefusesAnUnknownUnit) {
    seedMeet(); // the units 一中 and 二中
    const QString path = m_folder.file(u"名单.xlsx"_s);
    {
        excel::Workbook book;
        excel::Worksheet& sheet = book.Worksheets(1);
        // The blank inside 张 三 and the one before 二中 have to disappear on import. The headings are
        // in row 1 and the pupils in rows 2 and 3, so the first empty row is 4, as the closing
        // message says.
        const QStringList rows[] = {{u"单位"_s, u"姓名"_s, u"性别"_s},
                                    {u"一中"_s, u"张 三"_s, u"男"_s},
                                    {u" 二中"_s, u"李四"_s, u""_s}};
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                sheet.Cells(r + 1, c + 1).setValue(rows[r][c]);
        excel::writeXlsx(book, path);
    }
    FrmINname& w = ui::form<FrmINname>();
    m_dialogs.expectOpenFile().answer(path);
    m_dialogs.expectMessage(contains(u"接下来按EXCEL名单文件的内容进行导入"_s)).answer(ui::msg::Yes);
    m_dialogs.expectMessage(u"接下来进行数据检查，可能需要较长时间等待 请耐心。"_s);
    m_dialogs.expectMessage(u"导入结束在空行:第  4 行。 4 行前的名单已完成导入。"_s);
    m_dialogs.expectMessage(u"请自行关闭已打开的名单文件的EXCEL表! \""_s);
    w.CMDIN->click();
    EXPECT_EQ(column(u"名单"_s, u"姓名"_s), (QStringList{u"张三"_s, u"李四"_s}));
    EXPECT_EQ(column(u"名单"_s, u"单位"_s), (QStringList{u"一中"_s, u"二中"_s}));

    // With only 一中 left as a unit, row 3 of the same workbook is refused. The name list keeps the
    // two pupils of the first import, so the good row 2 is not added a second time.
    storeUnits({u"一中"_s});
    m_dialogs.expectOpenFile().answer(path);
    m_dialogs.expectMessage(contains(u"接下来按EXCEL名单文件的内容进行导入"_s)).answer(ui::msg::Yes);
    m_dialogs.expectMessage(u"接下来进行数据检查，可能需要较长时间等待 请耐心。"_s);
    m_dialogs.expectMessage(contains(u"没有找到第  3 行的单位： 二中 ,"_s));
    w.CMDIN->click();
    EXPECT_EQ(column(u"名单"_s, u"姓名"_s).size(), 2);
}

TEST_F(SetupWindowTest, ExportsKeepCodesAndPasswordsAsTextInTheirBorderedBlocks) {
    seedMeet();
    testsupport::RecordingWorkbookHost host;
    FrmUnit& units = ui::form<FrmUnit>();
    m_dialogs.expectMessage(u"提示：接下来将单位表内容输出到EXCEL表，现在开始输出吗？"_s)
        .answer(ui::msg::Yes);
    units.CmdEXCEL->click();
    QString dump = excel::dump(host.last());
    // The heading and two units fill rows 1 to 3, and the bordered block goes on for two more
    // rows. The code has to be written as text, or 05 would become the number 5.
    EXPECT_TRUE(dump.contains(u"sheet \"单位表\" visible active selection A1:F5"_s)) << dump.toStdString();
    EXPECT_TRUE(dump.contains(u"B2 text \"05\""_s)) << dump.toStdString();
    EXPECT_TRUE(dump.contains(u"C2 number 12.5"_s)) << dump.toStdString();

    m_dialogs.expectMessage(contains(u"单位表密码内容输出到EXCEL表"_s)).answer(ui::msg::Yes);
    units.CmdMMbiao->click();
    dump = excel::dump(host.last());
    // In the password sheet each unit has a heading row of its own and an empty row after it. The
    // units therefore stand in rows 2 and 5, the second group ends at row 6, and the block reaches
    // two rows further to 8.
    EXPECT_TRUE(dump.contains(u"selection A1:C8"_s)) << dump.toStdString();
    EXPECT_TRUE(dump.contains(u"C5 text \"0530\""_s)) << dump.toStdString();
    EXPECT_TRUE(dump.contains(u"B5 text \"二中\" | h=center v=center fmt=@"_s)) << dump.toStdString();

    FrmXiang& events = ui::form<FrmXiang>();
    m_dialogs.expectMessage(u"提示：接下来将项目表内容输出到EXCEL表，现在开始输出吗？"_s)
        .answer(ui::msg::Yes);
    events.Command1->click();
    dump = excel::dump(host.last());
    EXPECT_TRUE(dump.contains(u"selection A1:F6"_s)) << dump.toStdString();
    EXPECT_TRUE(dump.contains(u"E2 number 8"_s)) << dump.toStdString();
}

TEST_F(SetupWindowTest, DeleteAsksWithTheCountOfSelectedRowsAndRemovesThemOnlyOnYes) {
    seedMeet();
    // Grid and button are fetched through functions, so a window is loaded only when its case
    // runs. By then the seeded rows are in the tables.
    struct Case {
        const char* window;
        std::function<ui::DataGrid*()> grid;
        std::function<QPushButton*()> button;
        QString table;
        QString column;
        QString question;
        QStringList afterYes;
    };
    const Case cases[] = {
        {"events",
         [] { return ui::form<FrmXiang>().DataGrid1; },
         [] { return ui::form<FrmXiang>().CmdDel; },
         u"项目"_s,
         u"项目码"_s,
         u"确认要删除所选的  2 个项目吗?"_s,
         {u"男子五项"_s}},
        {"groups",
         [] { return ui::form<FrmZu>().DataGrid1; },
         [] { return ui::form<FrmZu>().CmdDel; },
         u"分组"_s,
         u"组码"_s,
         u"确认要删除所选的  2 个分组吗?"_s,
         {u"O'Neil组"_s}},
        {"units",
         [] { return ui::form<FrmUnit>().DataGrid1; },
         [] { return ui::form<FrmUnit>().CmdDel; },
         u"单位"_s,
         u"单位名称"_s,
         u"确认要删除所选的  1 个单位吗?"_s,
         {u"二中"_s}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        ui::DataGrid& grid = *c.grid();
        ado::Recordset& rs = *grid.recordset();
        const QStringList before = column(c.table, c.column);

        rs.moveFirst(); // a current cell alone selects nothing: no question
        c.button()->click();
        EXPECT_EQ(column(c.table, c.column), before);

        // The number of rows to select is the difference between the two lists: 3 less 1 for
        // events and groups, 2 less 1 for units. They are taken from the top of the view, so the
        // last row is the one that remains.
        for (int v = 0; v < int(before.size()) - int(c.afterYes.size()); ++v)
            grid.selBookmarks().add(rs.viewBookmark(v));
        m_dialogs.expectMessage(c.question)
            .caption(u"Edit records"_s)
            .buttons(ui::MsgButtons::YesNo)
            .answer(ui::msg::No);
        c.button()->click();
        EXPECT_EQ(column(c.table, c.column), before);

        // No rows are selected again before this click. The same count in the question shows that
        // answering No kept the selection.
        m_dialogs.expectMessage(c.question).answer(ui::msg::Yes);
        c.button()->click();
        EXPECT_EQ(column(c.table, c.column), c.afterYes);
        EXPECT_EQ(rs.recordCount(), c.afterYes.size());
        m_dialogs.verify();
    }
}

TEST_F(SetupWindowTest, ScoringSelectionClearingRefillAndOrderings) {
    seedPublishedMeet();
    FrmJFset& w = ui::form<FrmJFset>();
    ado::Recordset& rs = w.AdcJF->recordset();
    ui::SelBookmarks& picked = w.DGDjf->selBookmarks();
    // Reads a column in the order shown on screen, which the sorting buttons change. The lambda
    // below reads the stored table instead.
    const auto viewColumn = [&](int pos) {
        QStringList out;
        for (int v = 0; v < rs.recordCount(); ++v)
            out << rs.viewValue(v, pos).text();
        return out;
    };
    // Opens the table through a connection of its own, so it sees what is stored and not what the
    // window holds. Null is given a visible mark, because clearing chosen rows and clearing the
    // whole column leave different values behind.
    const auto storedScoring = [&] {
        ado::Connection connection(m_folder.mainDatabase());
        ado::Recordset stored;
        stored.open(u"计分值表"_s, connection, ado::LockType::ReadOnly);
        QStringList out;
        for (stored.moveFirst(); !stored.eof(); stored.moveNext()) {
            const vb::Variant v = stored.value(u"计分值"_s);
            out << (v.isNull() ? u"<null>"_s : v.text());
        }
        return out;
    };
    const QString nulls = u"<null>"_s;

    // Orderings change the view only (pinyin order: 男 before 跳, Chinese before Latin).
    w.Command5->click();
    EXPECT_EQ(viewColumn(2).mid(0, 3), (QStringList{u"少年男子"_s, u"少年男子"_s, u"少年男子"_s}));
    EXPECT_EQ(viewColumn(1).mid(0, 3), (QStringList{u"100米"_s, u"男子五项"_s, u"跳高"_s}));
    w.Command4->click();
    EXPECT_EQ(viewColumn(1).mid(0, 3), (QStringList{u"100米"_s, u"100米"_s, u"100米"_s}));

    w.CmbXiang->setText(u"所有项目"_s);
    w.CmbZu->setText(u"O'Neil组"_s);
    w.Command6->click();
    EXPECT_EQ(picked.count(), 3);
    EXPECT_TRUE(rs.eof()) << "the selection walk ends past the last row";
    w.Command7->click();
    EXPECT_EQ(picked.count(), 0);

    // Filling without a selection only reports that no row is picked. Clearing asks its question
    // first and looks for the selection afterwards, so two dialogs have to be expected.
    m_dialogs.expectMessage(u"表内尚无指定行!"_s);
    w.Command2->click();
    m_dialogs.expectMessage(u"将计分值设置表的计分栏所有指定行清空吗？"_s).answer(ui::msg::Yes);
    m_dialogs.expectMessage(u"表内并无指定行"_s);
    w.CmdDelAll->click();

    w.CmbXiang->setText(u"所有项目"_s);
    w.CmbZu->setText(u"所有分组"_s);
    w.Command6->click();
    EXPECT_EQ(picked.count(), 9);
    w.Command2->click();
    EXPECT_EQ(storedScoring(), QStringList(9, u"7/5/4/3/2/1/"_s));

    // The group choice is still all groups, so three rows are picked. Since only three of the nine
    // are cleared below, the earlier selection of all rows no longer applies.
    w.CmbXiang->setText(u"跳高"_s);
    w.Command6->click();
    m_dialogs.expectMessage(u"将计分值设置表的计分栏所有指定行清空吗？"_s).answer(ui::msg::No);
    w.CmdDelAll->click();
    EXPECT_EQ(storedScoring(), QStringList(9, u"7/5/4/3/2/1/"_s));
    m_dialogs.expectMessage(u"将计分值设置表的计分栏所有指定行清空吗？"_s).answer(ui::msg::Yes);
    w.CmdDelAll->click();
    const QStringList cleared = storedScoring();
    EXPECT_EQ(cleared.count(u""_s), 3) << "cleared to an empty text, not Null";
    EXPECT_EQ(cleared.count(u"7/5/4/3/2/1/"_s), 6);

    m_dialogs.expectMessage(u"将计分值设置表的计分栏全部清空吗？"_s).answer(ui::msg::No);
    w.COMMAND3->click();
    EXPECT_EQ(storedScoring(), cleared);
    m_dialogs.expectMessage(u"将计分值设置表的计分栏全部清空吗？"_s).answer(ui::msg::Yes);
    w.COMMAND3->click();
    // Clearing the whole column stores Null, unlike the empty text left by clearing chosen rows.
    // The view keeps its order by event afterwards.
    EXPECT_EQ(storedScoring(), QStringList(9, nulls));
    EXPECT_EQ(viewColumn(1), (QStringList{u"100米"_s, u"100米"_s, u"100米"_s, u"男子五项"_s, u"男子五项"_s,
                                          u"男子五项"_s, u"跳高"_s, u"跳高"_s, u"跳高"_s}));
    EXPECT_FALSE(w.DGDjf->columns(0).visible());
}

TEST_F(SetupWindowTest, NameListImportsAnOldFormatWorkbook) {
    storeUnits({u"一中"_s, u"二中"_s});
    const QString path = m_folder.file(u"pupils.xls"_s);
    // A copy in the test's folder is imported, so the fixture file itself is not opened by the
    // program.
    ASSERT_TRUE(
        QFile::copy(QStringLiteral(KESTRUNE_TEST_SOURCE_DIR "/tests/setup/fixtures/pupils.xls"), path));
    FrmINname& w = ui::form<FrmINname>();
    m_dialogs.expectOpenFile().answer(path);
    m_dialogs.expectMessage(contains(u"接下来按EXCEL名单文件的内容进行导入"_s)).answer(ui::msg::Yes);
    m_dialogs.expectMessage(u"接下来进行数据检查，可能需要较长时间等待 请耐心。"_s);
    // The fixture holds three pupils below its heading, so the first empty row is 5.
    m_dialogs.expectMessage(u"导入结束在空行:第  5 行。 5 行前的名单已完成导入。"_s);
    m_dialogs.expectMessage(u"请自行关闭已打开的名单文件的EXCEL表! \""_s);
    w.CMDIN->click();
    EXPECT_EQ(column(u"名单"_s, u"单位"_s), (QStringList{u"一中"_s, u"二中"_s, u"一中"_s}));
    EXPECT_EQ(column(u"名单"_s, u"姓名"_s), (QStringList{u"张三"_s, u"李四"_s, u"王五"_s}));
    EXPECT_EQ(column(u"名单"_s, u"性别"_s), (QStringList{u"男"_s, u""_s, u"女"_s}));
    EXPECT_FALSE(w.DataGrid1->columns(0).visible());
}

// Each export leaves its named sheet in view with the three default sheets hidden, and sets its column
// widths as factors of the width a new sheet's columns have.
TEST_F(SetupWindowTest, ExportsHideTheDefaultSheetsAndSetTheirColumnWidths) {
    seedPublishedMeet();
    testsupport::RecordingWorkbookHost host;
    struct Case {
        const char* name;
        std::function<void()> click;
        QString question; // "" when the export asks nothing
        QString sheet;
        std::vector<double> widths; // columns 1 to 15
    };
    // The position in the list is the column number less one. The fifteenth factor of 1 shows that
    // widths are changed only up to column 14.
    const std::vector<double> table{1.2, 1.8, 0.6, 0.6, 0.6, 0.6, 0.6, 0.6, 0.6, 0.6, 0.6, 0.6, 0.6, 0.6, 1};
    const Case cases[] = {
        {"events", [] { ui::form<FrmXiang>().Command1->click(); },
         u"提示：接下来将项目表内容输出到EXCEL表，现在开始输出吗？"_s, u"项目表"_s, table},
        {"units", [] { ui::form<FrmUnit>().CmdEXCEL->click(); },
         u"提示：接下来将单位表内容输出到EXCEL表，现在开始输出吗？"_s, u"单位表"_s, table},
        {"passwords",
         [] { ui::form<FrmUnit>().CmdMMbiao->click(); },
         u"提示：接下来将单位表密码内容输出到EXCEL表，如果密码栏有空，请先点“确定”操作生成密码后再导出。现在开始输出吗？"_s,
         u"报名密码表"_s,
         {0.9, 1.8, 3.6, 0.6, 0.6, 0.6, 0.6, 0.6, 0.6, 0.6, 0.6, 0.6, 0.6, 0.6, 1}},
        {"records",
         [] { ui::form<FrmHisJL>().CmdEXCEL->click(); },
         {},
         u"历史记录表"_s,
         std::vector<double>(15, 1.0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.question.isEmpty())
            m_dialogs.expectMessage(c.question).buttons(ui::MsgButtons::YesNo).answer(ui::msg::Yes);
        // Counting before and after the click shows that one click makes one workbook, and ensures
        // that host.last() belongs to this case.
        const int before = host.count();
        c.click();
        ASSERT_EQ(host.count(), before + 1);
        const excel::Workbook& book = host.last();
        const excel::Worksheet* sheet = book.findSheet(c.sheet);
        ASSERT_NE(sheet, nullptr);
        EXPECT_TRUE(sheet->Visible());
        EXPECT_EQ(&book.ActiveSheet(), sheet);
        for (const QString& name : {u"Sheet1"_s, u"Sheet2"_s, u"Sheet3"_s}) {
            ASSERT_NE(book.findSheet(name), nullptr) << name.toStdString();
            EXPECT_FALSE(book.findSheet(name)->Visible()) << name.toStdString();
        }
        // Widths are compared as multiples of the sheet's own base width. The small tolerance
        // allows for rounding.
        for (int col = 1; col <= 15; ++col)
            EXPECT_NEAR(sheet->columnWidth(col), c.widths[size_t(col - 1)] * sheet->baseWidth(), 0.02)
                << "column " << col;
    }

    // An empty table ends the export at its message, and a workbook without a value is not kept.
    ado::Connection(m_folder.mainDatabase()).execute(u"delete from 项目"_s);
    // The delete bypassed the window's recordset. Unloading makes the next ui::form load the
    // window again and see the empty table.
    ui::form<FrmXiang>().unload();
    const int before = host.count();
    m_dialogs.expectMessage(u"提示：接下来将项目表内容输出到EXCEL表，现在开始输出吗？"_s)
        .answer(ui::msg::Yes);
    m_dialogs.expectMessage(u"项目表为空！"_s);
    ui::form<FrmXiang>().Command1->click();
    EXPECT_EQ(host.count(), before);
}

// The bordered blocks: a medium outline where both passes run, thin lines only on the records sheet.
TEST_F(SetupWindowTest, ExportBlocksReachBelowTheLastRecord) {
    seedPublishedMeet();
    testsupport::RecordingWorkbookHost host;
    m_dialogs.expectMessage(contains(u"项目表内容"_s)).answer(ui::msg::Yes);
    ui::form<FrmXiang>().Command1->click();
    QString dump = excel::dump(host.last());
    // The heading and three events fill rows 1 to 4, and the block extends to row 6. A6 is
    // therefore an empty cell that still carries the outline at the left and the bottom.
    EXPECT_TRUE(dump.contains(u"selection A1:F6"_s)) << dump.toStdString();
    EXPECT_TRUE(dump.contains(u"A6 empty | h=center v=center L=medium T=thin B=medium R=thin"_s))
        << dump.toStdString();
    EXPECT_TRUE(dump.contains(u"B3 empty | h=center v=center L=thin T=thin B=thin R=thin"_s))
        << dump.toStdString();

    ui::form<FrmHisJL>().CmdEXCEL->click(); // nine records, none with a value
    dump = excel::dump(host.last());
    EXPECT_TRUE(dump.contains(u"selection A1:E10"_s)) << dump.toStdString();
    EXPECT_FALSE(dump.contains(u"medium"_s)) << dump.toStdString();
    // A record without a value gets no contents on the sheet, yet its row lies inside the bordered
    // block. The selection down to row 10 alone does not show that records were written.
    EXPECT_FALSE(dump.contains(u"A2 number"_s)) << "no record without a value is written";
}

// The sheets as the saved file gives them back: codes and passwords stay texts, numbers stay numbers, only
// the named sheet is in view.
TEST_F(SetupWindowTest, ExportedSheetsReadBackFromTheSavedFile) {
    seedMeet();
    testsupport::RecordingWorkbookHost host;
    FrmUnit& units = ui::form<FrmUnit>();
    m_dialogs.expectMessage(contains(u"单位表内容"_s)).answer(ui::msg::Yes);
    units.CmdEXCEL->click();
    m_dialogs.expectMessage(contains(u"单位表密码内容"_s)).answer(ui::msg::Yes);
    units.CmdMMbiao->click();
    ASSERT_EQ(host.count(), 2);

    struct Cell {
        int row;
        int column;
        vb::Variant value;
    };
    struct Case {
        const char* sheet;
        std::vector<Cell> cells;
    };
    // The expected Variant fixes the kind of the cell as well as its text: 05 must come back as
    // text and 12.5 as a number. An empty Variant is neither, which checks that 一中 has no
    // password.
    const Case cases[] = {
        {"单位表",
         {{1, 1, u"单位名称"_s}, {2, 2, u"05"_s}, {2, 3, 12.5}, {3, 6, u"0530"_s}, {3, 3, vb::Variant()}}},
        {"报名密码表",
         {{1, 2, u"单位名称"_s},
          {1, 3, u"报名密码"_s},
          {2, 2, u"一中"_s},
          {5, 3, u"0530"_s},
          {2, 3, vb::Variant()}}},
    };
    for (int b = 0; b < 2; ++b) {
        const Case& c = cases[b];
        SCOPED_TRACE(c.sheet);
        // The books are numbered in the order in which the exports ran, units first and passwords
        // second, and the cases are listed in that same order.
        const QString path = m_folder.file(QString::number(b) + u".xlsx"_s);
        excel::writeXlsx(host.book(b), path);
        const excel::ReadBook read = excel::openWorkbook(path);
        const excel::ReadBook::Sheet& sheet = read.activeSheet();
        EXPECT_EQ(sheet.name(), QString::fromUtf8(c.sheet));
        for (const QString& name : {u"Sheet1"_s, u"Sheet2"_s, u"Sheet3"_s})
            EXPECT_FALSE(read.sheetByName(name)->isVisible()) << name.toStdString();
        for (const Cell& cell : c.cells) {
            const vb::Variant& got = sheet.value(cell.row, cell.column);
            EXPECT_EQ(got.isText(), cell.value.isText()) << cell.row << "," << cell.column;
            EXPECT_EQ(got.isNumber(), cell.value.isNumber()) << cell.row << "," << cell.column;
            EXPECT_EQ(got.text(), cell.value.text()) << cell.row << "," << cell.column;
        }
    }
}

TEST_F(SetupWindowTest, CopyButtonsNeedAChosenEventAndACurrentRow) {
    seedMeet();
    FrmXiang& w = ui::form<FrmXiang>();
    // The two copy buttons check in the same order, first for an event chosen on the left and then
    // for a current row on the right, but each has its own wording.
    m_dialogs.expectMessage(u"先选取左表内项目,才能将项目码添入到右侧项目表!"_s);
    w.CmdIns->click();
    m_dialogs.expectMessage(u"先选取可选项目,才能将项目码添入到右侧项目表!"_s);
    w.CmdBz->click();

    w.LstXiang->setListIndex(15); // 跳远
    m_dialogs.expectMessage(u"右侧项目表没有选定内容!先要点击添加按钮添加项目,再用鼠标在右表内指定项目行!"_s);
    w.CmdIns->click();
    m_dialogs.expectMessage(u"右侧项目表没有选定内容!"_s);
    w.CmdBz->click();

    ado::Recordset& rs = w.Adodc1->recordset();
    rs.moveFirst();
    m_dialogs.expectMessage(u"只有全能项目才可以输入备注栏,当前行项目码: 100米 不被认为是全能项目。"_s);
    w.CmdBz->click();
    rs.moveLast(); // 男子五项 already lists 跳远
    m_dialogs.expectMessage(u"该全能项目的备注中,已包含分项跳远"_s);
    w.CmdBz->click();
    // Whole codes are compared: 跳高 may follow 撑竿跳高, and 跳远 may follow 三级跳远.
    rs.setValue(u"备注"_s, u"%撑竿跳高%三级跳远%"_s);
    // Index 13 is 跳高. Both codes are contained in longer ones already in the remark, so a plain
    // search for the text would wrongly refuse them. Each new code is appended after the closing %
    // and followed by another.
    w.LstXiang->setListIndex(13);
    w.CmdBz->click();
    w.LstXiang->setListIndex(15);
    w.CmdBz->click();
    // Leaving the row stores the edited remark, which the read from the table below depends on.
    rs.moveFirst();
    EXPECT_EQ(column(u"项目"_s, u"备注"_s).last(), u"%撑竿跳高%三级跳远%跳高%跳远%"_s);
}

TEST_F(SetupWindowTest, AUnitWithABlankNameDoesNotMoveButABlankNeighbourIsExchanged) {
    seedMeet();
    FrmUnit& w = ui::form<FrmUnit>();
    ado::Recordset& rs = w.Adodc1->recordset();
    rs.moveLast();
    rs.setValue(u"单位名称"_s, u" "_s);
    rs.update();
    // A unit whose own name is blank cannot be moved, and the table stays as it was.
    m_dialogs.expectMessage(u"单位名称不能为空！"_s);
    w.CmdUP->click();
    EXPECT_EQ(column(u"单位"_s, u"代号"_s), (QStringList{u"05"_s, u"06"_s}));

    rs.moveFirst();
    // Here the unit being moved has a name and only its neighbour is blank, so the exchange takes
    // place. The password 0530 goes along with the nameless unit to the first row.
    w.CmdDown->click();
    EXPECT_EQ(column(u"单位"_s, u"单位名称"_s), (QStringList{u" "_s, u"一中"_s}));
    EXPECT_EQ(column(u"单位"_s, u"报名密码"_s), (QStringList{u"0530"_s, u""_s}));
    EXPECT_EQ(rs.currentViewRow(), 1);
}

// The closing question of the three list windows: No leaves the window open and the entries window's pick
// lists as they were; Yes hides the window and refills them.
TEST_F(SetupWindowTest, ClosingQuestionYesHidesTheWindowAndRefillsTheEntryPickersNoLeavesBoth) {
    seedMeet();
    struct Case {
        const char* name;
        std::function<ui::Form&()> window;
        std::function<void()> addRow;
        std::function<void()> confirm;
        QString question;
        std::function<QStringList()> picker;
        QString added;
    };
    // Adds a code directly to the recordset for events and groups. Units go through the window's
    // own fields and button, since a unit needs both a name and a valid code.
    const auto appendCode = [](ado::Recordset& rs, const QString& field, const QString& code) {
        rs.addNew();
        rs.setValue(field, code);
        rs.update();
    };
    const Case cases[] = {
        {"events", []() -> ui::Form& { return ui::form<FrmXiang>(); },
         [&] { appendCode(ui::form<FrmXiang>().Adodc1->recordset(), u"项目码"_s, u"铅球"_s); },
         [] { ui::form<FrmXiang>().CmdOK->click(); },
         u"系统已接受  4个项目及其名称的设定，现在要关闭项目窗口吗？"_s,
         [] { return items(*ui::form<FrmApply>().CmbXiang); }, u"铅球"_s},
        {"groups", []() -> ui::Form& { return ui::form<FrmZu>(); },
         [&] { appendCode(ui::form<FrmZu>().Adodc1->recordset(), u"组码"_s, u"青年男子"_s); },
         [] { ui::form<FrmZu>().Command1->click(); },
         u"系统已接受  4个组码及其名称的设定，现在要关闭分组窗口吗？"_s,
         [] { return items(*ui::form<FrmApply>().CmbZu); }, u"青年男子"_s},
        {"units", []() -> ui::Form& { return ui::form<FrmUnit>(); },
         [] {
             FrmUnit& w = ui::form<FrmUnit>();
             w.TxtName->setText(u"三中"_s);
             w.TxtDH->setText(u"07"_s);
             w.CmdAdd->click();
         },
         [] { ui::form<FrmUnit>().CmdOK->click(); },
         u"系统已接受  3个单位及其名称的设定，现在要关闭单位窗口吗？"_s,
         [] { return items(*ui::form<FrmApply>().CmbUnit); }, u"三中"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui::Form& window = c.window();
        window.show();
        c.addRow();
        // Reading the picker loads the entries window before the confirm, with its lists as
        // published so far. Without that, a later load could show the new code even if the confirm
        // did not refill the lists.
        const QStringList before = c.picker();
        ASSERT_FALSE(before.contains(c.added));

        m_dialogs.expectMessage(c.question).buttons(ui::MsgButtons::YesNo).answer(ui::msg::No);
        c.confirm();
        EXPECT_TRUE(window.isVisible());
        EXPECT_EQ(c.picker(), before);

        // The window is still loaded and nothing was added in between, so the second confirm asks
        // the same question with the same count.
        m_dialogs.expectMessage(c.question).answer(ui::msg::Yes);
        c.confirm();
        EXPECT_FALSE(window.isVisible());
        EXPECT_TRUE(c.picker().contains(c.added));
        m_dialogs.verify();
    }
    EXPECT_EQ(meetLists().UnitList.mid(1), (QStringList{u"一中"_s, u"二中"_s, u"三中"_s}));

    // The records window publishes nothing: its Yes closes it.
    ui::form<FrmHisJL>();
    // Four events in four groups make 16 pairs, because the event and the group added above were
    // both published. loadedForm is used afterwards because ui::form would load the window anew
    // and hide that it was closed.
    m_dialogs.expectMessage(u"系统已接受  16个历史记录的设定，现在要关闭历史记录窗口吗？"_s)
        .answer(ui::msg::Yes);
    ui::form<FrmHisJL>().CmdOK->click();
    EXPECT_EQ(ui::loadedForm<FrmHisJL>(), nullptr);
}

// The confirm reads the stored table, so a value still pending in the grid's current row is stored first;
// a refused confirm leaves the rules of the last accepted one in force.
TEST_F(SetupWindowTest, ScoringConfirmStoresThePendingEditAndARefusalKeepsTheRulesInForce) {
    seedPublishedMeet();
    FrmJFset& w = ui::form<FrmJFset>();
    ado::Recordset& rs = w.AdcJF->recordset();
    w.CmbXiang->setText(u"所有项目"_s);
    w.CmbZu->setText(u"所有分组"_s);
    w.Command6->click();
    w.Combo1->setText(u"9/7/"_s);
    w.Command2->click();
    m_dialogs.expectMessage(u"计分设置全部完成!"_s);
    m_dialogs.expectMessage(u"现在关闭窗口吗?"_s).answer(ui::msg::No);
    w.Command1->click();
    // This is a reference to the lists MeetData holds, so the checks after each later confirm see
    // its effect without fetching the lists again.
    const meet::MeetLists& lists = meetLists();
    const QString high = u"跳高"_s;
    const QString quoted = u"O'Neil组"_s;
    EXPECT_EQ(lists.pointsFor(high, quoted, 1), 9);

    // Finds the row of the pair and leaves it current with the new value set but no update. The
    // confirm itself has to store it; if it read the table without doing so, it would still see
    // 9/7/.
    const auto typeInto = [&](const QString& event, const QString& group, const QString& scoring) {
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            if (rs.value(u"项目码"_s).text() == event && rs.value(u"组码"_s).text() == group) break;
        ASSERT_FALSE(rs.eof());
        rs.setValue(u"计分值"_s, scoring); // typed, not yet stored
    };
    typeInto(u"跳高"_s, u"O'Neil组"_s, u"5//"_s);
    m_dialogs.expectMessage(u"跳高 O'Neil组组的计分设置有误,请修改!"_s);
    w.Command1->click();
    EXPECT_TRUE(lists.ScoringConfirmed);
    EXPECT_EQ(lists.pointsFor(high, quoted, 1), 9) << "the refused confirm changes no points";
    // 100米 comes before the refused pair and 男子五项 after it. Both keep 7 points for second place,
    // so nothing is taken over in part.
    EXPECT_EQ(lists.pointsFor(u"100米"_s, u"少年男子"_s, 2), 7);
    EXPECT_EQ(lists.pointsFor(u"男子五项"_s, u"O'Neil组"_s, 2), 7)
        << "pairs after the refused one keep their points";

    typeInto(u"跳高"_s, u"O'Neil组"_s, u"3/"_s);
    m_dialogs.expectMessage(u"计分设置全部完成!"_s);
    m_dialogs.expectMessage(u"现在关闭窗口吗?"_s).answer(ui::msg::Yes);
    w.Command1->click();
    EXPECT_EQ(lists.pointsFor(high, quoted, 1), 3);
    EXPECT_EQ(lists.scoringOf(high, quoted).PlaceCount, 1);
    EXPECT_EQ(ui::loadedForm<FrmJFset>(), nullptr) << "Yes closes the window";
}

// One generator, seeded once per run, draws every password of a confirm: they do not share one number.
TEST_F(SetupWindowTest, PasswordsOfOneConfirmDrawTheirNumbersIndependently) {
    testsupport::MeetRows rows(m_folder.mainDatabase());
    // Thirty units with the codes 10 to 39 and no password, so the confirm has to draw one for
    // every unit.
    for (int i = 10; i < 40; ++i)
        rows.unit({{db::units::col::name, u"单位"_s + QString::number(i)},
                   {db::units::col::code, QString::number(i)}});
    rows.write();
    m_dialogs.expectMessage(contains(u"系统已接受  30个单位"_s)).answer(ui::msg::No);
    ui::form<FrmUnit>().CmdOK->click();
    QSet<QString> drawn;
    const QStringList passwords = column(u"单位"_s, u"报名密码"_s);
    ASSERT_EQ(passwords.size(), 30);
    for (int i = 0; i < 30; ++i) {
        EXPECT_TRUE(passwords[i].startsWith(QString::number(i + 10))) << passwords[i].toStdString();
        // A draw below 100 is filled up to four characters in all, and a draw of 100 gives five,
        // such as 10100 for code 10.
        EXPECT_TRUE(passwords[i].size() == 4 || passwords[i] == QString::number(i + 10) + u"100"_s)
            << passwords[i].toStdString();
        // The code is cut off before counting. With it, all thirty passwords would differ even if
        // the same number had been drawn each time.
        drawn.insert(passwords[i].mid(2));
    }
    EXPECT_GE(drawn.size(), 10) << "thirty draws from 1 to 100 hardly ever give fewer than ten numbers";
}

TEST_F(SetupWindowTest, NameListReportsAWorkbookItCannotReadAndAddsNothing) {
    storeUnits({u"一中"_s});
    const QString path = m_folder.file(u"坏.xlsx"_s);
    {
        // The inner block closes the file before the import opens it, so the text is on disk by
        // then.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("no workbook");
    }
    FrmINname& w = ui::form<FrmINname>();
    m_dialogs.expectOpenFile().answer(QString()); // the dialog closed without a file: nothing more
    w.CMDIN->click();
    m_dialogs.expectOpenFile().answer(path);
    m_dialogs.expectMessage(contains(u"名单文件无法读取，未导入任何内容"_s));
    w.CMDIN->click();
    m_dialogs.verify();
    EXPECT_TRUE(column(u"名单"_s, u"姓名"_s).isEmpty());
}

TEST_F(SetupWindowTest, AnExportThatCannotBeSavedIsReported) {
    seedMeet();
    // A file where the output folder should be: the workbook cannot be written.
    QFile blocker(m_folder.file(u"output"_s));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // No recording host is set up here, so the export has to save the workbook itself and runs
    // into the blocked folder.
    m_dialogs.expectMessage(contains(u"项目表内容"_s)).answer(ui::msg::Yes);
    m_dialogs.expectMessage(contains(u"无法写入文件：项目表"_s));
    ui::form<FrmXiang>().Command1->click();
    m_dialogs.verify();
}

namespace {

// What another reader (openpyxl, the spreadsheet library of Debian's Python) finds in a saved workbook:
// each sheet's state and used extent, then every cell that holds a value or a format.
QString readWithOpenpyxl(const QString& path) {
    // The type name and the %r form show whether a value is the text '05' or the number 5. Cells
    // with neither value nor style are left out, so a line for A7 would mean that a block reaches
    // too far. Each cell line starts with two blanks, which the expected texts include so that
    // they match the start of a coordinate.
    static const QString script = uR"PY(
import sys, openpyxl
wb = openpyxl.load_workbook(sys.argv[1])
for ws in wb.worksheets:
    print("sheet %s %s rows %d" % (ws.title, ws.sheet_state, ws.max_row))
    for row in ws.iter_rows():
        for c in row:
            if c.value is None and not c.has_style:
                continue
            b = c.border
            print("  %s %s %r fmt=%s L=%s T=%s B=%s R=%s" % (c.coordinate, type(c.value).__name__, c.value,
                  c.number_format, b.left.style, b.top.style, b.bottom.style, b.right.style))
)PY"_s;
    return testsupport::runPython(script, path);
}

} // namespace

// The four sheets as another reader finds them in the saved files: codes and passwords stay texts with the
// password cells in text format, each bordered block ends where it should, the default sheets are hidden.
TEST_F(SetupWindowTest, AllFourExportsReadBackFromTheSavedFiles) {
    if (!testsupport::openpyxlAvailable()) GTEST_SKIP() << "python3-openpyxl is not installed";
    seedPublishedMeet();
    {
        ado::Recordset& records = ui::form<FrmHisJL>().Adodc1->recordset();
        records.moveFirst();
        // Only the first record gets a value. Its row must be written as text with the trailing
        // zero of 12.50, while the next record must leave no number in A3.
        store(records, u"记录"_s, u"12.50"_s);
    }
    testsupport::RecordingWorkbookHost host;
    m_dialogs.expectMessage(contains(u"项目表内容"_s)).answer(ui::msg::Yes);
    ui::form<FrmXiang>().Command1->click();
    m_dialogs.expectMessage(contains(u"单位表内容"_s)).answer(ui::msg::Yes);
    ui::form<FrmUnit>().CmdEXCEL->click();
    m_dialogs.expectMessage(contains(u"单位表密码内容"_s)).answer(ui::msg::Yes);
    ui::form<FrmUnit>().CmdMMbiao->click();
    ui::form<FrmHisJL>().CmdEXCEL->click();
    ASSERT_EQ(host.count(), 4);

    struct Case {
        const char* sheet;
        QStringList present;
        QStringList absent;
    };
    // Several expected texts end in a blank so that a longer value does not match by its
    // beginning: "int 8 " does not match 80. The order of the cases is the order in which the four
    // exports were clicked.
    const Case cases[] = {
        {"项目表",
         {u"sheet 项目表 visible rows 6"_s, u"sheet Sheet1 hidden"_s, u"sheet Sheet3 hidden"_s,
          u"  A1 str '项目码' fmt=General L=medium T=medium B=thin R=thin"_s, u"  E2 int 8 "_s,
          u"  F4 str '%100米%跳远%铅球%跳高%400米%' "_s,
          u"  F6 NoneType None fmt=General L=thin T=thin B=medium R=medium"_s},
         {u"  A7 "_s}},
        {"单位表",
         {u"sheet 单位表 visible rows 5"_s, u"  B2 str '05' fmt=General"_s, u"  C2 float 12.5 "_s,
          u"  F3 str '0530' "_s, u"  A5 NoneType None fmt=General L=medium T=thin B=medium R=thin"_s},
         {u"  A6 "_s}},
        {"报名密码表",
         {u"sheet 报名密码表 visible rows 8"_s, u"  B2 str '一中' fmt=@ "_s,
          u"  C4 str '报名密码' fmt=General "_s, u"  B4 str '单位名称' fmt=@ "_s, u"  C5 str '0530' fmt=@ "_s,
          u"  A1 NoneType None fmt=General L=medium"_s,
          u"  C8 NoneType None fmt=General L=thin T=thin B=medium R=medium"_s},
         {u"  A9 "_s}},
        {"历史记录表",
         {u"sheet 历史记录表 visible rows 10"_s, u"  B2 str '100米' "_s, u"  E2 str '12.50' "_s,
          u"  E10 NoneType None fmt=General L=thin T=thin B=thin R=thin"_s},
         {u"medium"_s, u"  A3 int"_s, u"  A11 "_s}},
    };
    for (int b = 0; b < 4; ++b) {
        const Case& c = cases[b];
        SCOPED_TRACE(c.sheet);
        const QString path = m_folder.file(QString::number(b) + u".xlsx"_s);
        excel::writeXlsx(host.book(b), path);
        const QString read = readWithOpenpyxl(path);
        for (const QString& line : c.present)
            EXPECT_TRUE(read.contains(line)) << line.toStdString() << "\n" << read.toStdString();
        for (const QString& line : c.absent)
            EXPECT_FALSE(read.contains(line)) << line.toStdString() << "\n" << read.toStdString();
    }
}

// Window titles and button captions with their exact blanks, the labels' texts and the fixed pick lists.
TEST_F(SetupWindowTest, CaptionsAndPickListsReadExactlyAsTheDeskExpects) {
    struct Case {
        const char* name;
        std::function<QString()> text;
        QString expected;
    };
    // Each text is fetched by a function when its case is compared, which loads the window if
    // needed. The blanks inside captions differ from button to button, such as one in 下 移 and two
    // in 上  移, and are part of what is compared.
    const Case cases[] = {
        {"events title", [] { return ui::form<FrmXiang>().caption(); }, u"项目"_s},
        {"events add", [] { return ui::form<FrmXiang>().CmdAdd->text(); }, u"添  加"_s},
        {"events delete", [] { return ui::form<FrmXiang>().CmdDel->text(); }, u"删  除"_s},
        {"events confirm", [] { return ui::form<FrmXiang>().CmdOK->text(); }, u"确  定"_s},
        {"events export", [] { return ui::form<FrmXiang>().Command1->text(); }, u"导出EXCEL表"_s},
        {"events copy", [] { return ui::form<FrmXiang>().CmdIns->text(); },
         u"将左表选定项目抄写到右侧项目表中已选定的一行 -->"_s},
        {"events copy tip", [] { return ui::form<FrmXiang>().CmdIns->toolTip(); },
         u"先选定项目再添入右表指定行"_s},
        {"events notes copy", [] { return ui::form<FrmXiang>().CmdBz->text(); },
         u"将左表选定项目抄写到右表指定的全能项目的备注栏 -->>"_s},
        {"events notes tip", [] { return ui::form<FrmXiang>().CmdBz->toolTip(); },
         u"先选定项目再添入右表指定行的备注栏"_s},
        {"events hint", [] { return ui::form<FrmXiang>().LblXiang->caption(); },
         u"如果不选用左表项目名,则在右表内直接编辑也可."_s},
        {"events help starts with four blanks", [] { return ui::form<FrmXiang>().Label1->caption().left(8); },
         u"    请在下表"_s},
        {"groups title", [] { return ui::form<FrmZu>().caption(); }, u"分组"_s},
        {"groups down", [] { return ui::form<FrmZu>().CmdDown->text(); }, u"下 移"_s},
        {"groups up", [] { return ui::form<FrmZu>().CmdUP->text(); }, u"上  移"_s},
        {"groups add", [] { return ui::form<FrmZu>().CmdAdd->text(); }, u"添  加"_s},
        {"groups delete", [] { return ui::form<FrmZu>().CmdDel->text(); }, u"删  除"_s},
        {"groups confirm", [] { return ui::form<FrmZu>().Command1->text(); }, u"确  定"_s},
        {"groups picker", [] { return items(*ui::form<FrmZu>().Combo1).join(u'|'); },
         u"少年男子|少年女子|青年男子|青年女子|老年男子|老年女子"_s},
        {"groups picker starts empty", [] { return ui::form<FrmZu>().Combo1->text(); }, u""_s},
        {"units title", [] { return ui::form<FrmUnit>().caption(); }, u"单位"_s},
        {"units buttons",
         [] {
             const FrmUnit& w = ui::form<FrmUnit>();
             return QStringList{w.CmdAdd->text(),  w.CmdDel->text(),   w.CmdUP->text(),
                                w.CmdDown->text(), w.CmdHide->text(),  w.Cmdshow->text(),
                                w.CmdOK->text(),   w.CmdEXCEL->text(), w.CmdMMbiao->text()}
                 .join(u'|');
         },
         u"添加到单位表|删 除|上移|下移|隐藏其他栏|显示其他栏|确 定|导出EXCEL表|导出密码表"_s},
        {"units code label", [] { return ui::form<FrmUnit>().Label2->caption(); },
         u"单位代号:(两位0-9数字组成)"_s},
        {"records title", [] { return ui::form<FrmHisJL>().caption(); }, u"历史记录"_s},
        {"records buttons",
         [] {
             const FrmHisJL& w = ui::form<FrmHisJL>();
             return QStringList{w.CmdReFill->text(), w.Command1->text(), w.CmdOK->text(), w.CmdEXCEL->text()}
                 .join(u'|');
         },
         u"重 置|清空重填|确  定|导出EXCEL表..."_s},
        {"name list title", [] { return ui::form<FrmINname>().caption(); }, u"导入名单"_s},
        {"name list buttons",
         [] {
             const FrmINname& w = ui::form<FrmINname>();
             return QStringList{w.CMDIN->text(), w.cmdDel->text(), w.Command1->text()}.join(u'|');
         },
         u"导 入|清 空|确 定"_s},
        {"scoring title", [] { return ui::form<FrmJFset>().caption(); }, u"计分规则设定"_s},
        {"scoring buttons",
         [] {
             const FrmJFset& w = ui::form<FrmJFset>();
             return QStringList{w.Command2->text(), w.COMMAND3->text(), w.CmdDelAll->text(),
                                w.Command1->text(), w.Command6->text(), w.Command7->text(),
                                w.Command4->text(), w.Command5->text()}
                 .join(u'|');
         },
         u"将选定分值填入左表指定栏|全部清空重填|指定行清空重填|确定保存并关闭|指 定|取消指定|按项目排序|按分组排序"_s},
        {"scoring picker starts", [] { return ui::form<FrmJFset>().Combo1->text(); }, u"7/5/4/3/2/1/"_s},
        {"scoring presets", [] { return QString::number(ui::form<FrmJFset>().Combo1->listCount()); },
         u"11"_s},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.text(), c.expected) << c.name;

    const ui::ListBox& standard = *ui::form<FrmXiang>().LstXiang;
    // Other tests choose entries of this list by position, such as 13 for 跳高, 15 for 跳远 and the
    // last one for 少女乙组四项. Inserting an entry would shift what they pick.
    ASSERT_EQ(standard.listCount(), 28);
    EXPECT_EQ(standard.list(0), u"100米"_s);
    EXPECT_EQ(standard.list(11), u"4*100米"_s);
    EXPECT_EQ(standard.list(20), u"男子十项"_s);
    EXPECT_EQ(standard.list(27), u"少女乙组四项"_s);
}

TEST_F(SetupWindowTest, UnitsConfirmStoresCleanedNamesAndNewPasswordsEvenWhenItRefusesTheTable) {
    namespace unit = db::units::col;
    // The first unit has a line break in its name, the second a short password and blanks around
    // its code, and the third repeats code 05. That last fault refuses the table, but the cleaned
    // names and new passwords are stored all the same.
    testsupport::MeetRows rows(m_folder.mainDatabase());
    rows.unit({{unit::name, u"一中\r\n初中部"_s}, {unit::code, u"05"_s}});
    rows.unit({{unit::name, u"二中"_s}, {unit::code, u" 06 "_s}, {unit::entryPassword, u"9"_s}});
    rows.unit({{unit::name, u"三中"_s}, {unit::code, u"05"_s}});
    rows.write();
    FrmUnit& w = ui::form<FrmUnit>();
    w.show();
    m_dialogs.expectMessage(u"提示:有同名代号!05"_s);
    w.CmdOK->click();
    m_dialogs.verify();
    EXPECT_TRUE(w.isVisible()) << "a refused table leaves the window open";
    EXPECT_TRUE(w.Adodc1->recordset().eof());
    EXPECT_EQ(column(u"单位"_s, u"单位名称"_s), (QStringList{u"一中  初中部"_s, u"二中"_s, u"三中"_s}));
    EXPECT_EQ(column(u"单位"_s, u"代号"_s), (QStringList{u"05"_s, u" 06 "_s, u"05"_s}))
        << "codes are not rewritten";
    const QStringList passwords = column(u"单位"_s, u"报名密码"_s);
    EXPECT_TRUE(passwords[0].startsWith(u"05"_s) && passwords[0].size() >= 4) << passwords[0].toStdString();
    EXPECT_EQ(passwords[1], u"9"_s) << "a password the unit has is kept, however short";
    EXPECT_TRUE(passwords[2].startsWith(u"05"_s) && passwords[2].size() >= 4) << passwords[2].toStdString();
    EXPECT_EQ(meetLists().UnitList.mid(1), (QStringList{u"一中  初中部"_s, u"二中"_s, u"三中"_s}));
}

TEST_F(SetupWindowTest, UnitsColumnsNarrowAndWidenAndEmptyUnitsExportNothing) {
    FrmUnit& w = ui::form<FrmUnit>();
    // Hiding makes the three columns very narrow instead of removing them, so the test compares
    // widths and not visibility. The tolerance of 15 leaves room for conversion of the units.
    w.CmdHide->click();
    for (int c : {2, 3, 4})
        EXPECT_NEAR(w.DataGrid1->columns(c).width(), 30, 15) << c;
    w.Cmdshow->click();
    for (int c : {2, 3, 4})
        EXPECT_NEAR(w.DataGrid1->columns(c).width(), 1000, 15) << c;

    testsupport::RecordingWorkbookHost host;
    m_dialogs.expectMessage(contains(u"单位表内容"_s)).answer(ui::msg::Yes);
    // The empty table is noticed only after the user has agreed to the export, so both dialogs
    // appear. A No to the question ends the export with no further message.
    m_dialogs.expectMessage(u"单位表为空！"_s);
    w.CmdEXCEL->click();
    m_dialogs.expectMessage(contains(u"单位表密码内容"_s)).answer(ui::msg::Yes);
    m_dialogs.expectMessage(u"单位表为空！"_s);
    w.CmdMMbiao->click();
    m_dialogs.expectMessage(contains(u"单位表内容"_s)).answer(ui::msg::No);
    w.CmdEXCEL->click();
    EXPECT_EQ(host.count(), 0);
}

TEST_F(SetupWindowTest, GroupsAddRefusesABlankName) {
    FrmZu& w = ui::form<FrmZu>();
    for (const QString& typed : {u""_s, u"   "_s}) {
        w.Combo1->setText(typed);
        m_dialogs.expectMessage(u"选手分组名称不能为空！"_s);
        w.CmdAdd->click();
    }
    // The name is stored trimmed although the picker keeps the text as typed. The blank names
    // above were refused, so this is the only row in the table.
    w.Combo1->setText(u" 青年女子 "_s);
    w.CmdAdd->click();
    ado::Recordset& rs = w.Adodc1->recordset();
    EXPECT_EQ(rs.value(u"组码"_s).text(), u"青年女子"_s) << "the new row is the current one";
    rs.moveFirst(); // stored when the current row changes
    EXPECT_EQ(column(u"分组"_s, u"组码"_s), QStringList{u"青年女子"_s});
    EXPECT_EQ(w.Combo1->text(), u" 青年女子 "_s) << "the picker keeps its text";
}

TEST_F(SetupWindowTest, HistoricalRecordsClearAndRefillAndResetAfterANewEvent) {
    seedPublishedMeet();
    FrmHisJL& w = ui::form<FrmHisJL>();
    ado::Recordset& rs = w.Adodc1->recordset();
    rs.moveFirst();
    store(rs, u"记录"_s, u"10.9"_s);

    // A new event published by the events window: 重置 adds its rows in every group and keeps the values.
    {
        ado::Recordset& events = ui::form<FrmXiang>().Adodc1->recordset();
        events.addNew();
        events.setValue(u"项目码"_s, u"铅球"_s);
        events.update();
        // The records window pairs what is published, not what is stored, so the new event has to
        // be confirmed before the reset can add its rows.
        m_dialogs.expectMessage(contains(u"系统已接受  4个项目"_s)).answer(ui::msg::No);
        ui::form<FrmXiang>().CmdOK->click();
    }
    w.CmdReFill->click();
    // The nine pairs from before and three for the new event, one in each group, make twelve.
    EXPECT_EQ(rs.recordCount(), 12);
    EXPECT_EQ(column(u"历史记录"_s, u"记录"_s).count(u"10.9"_s), 1);
    QStringList shot;
    for (int v = 0; v < rs.recordCount(); ++v)
        if (rs.viewValue(v, 1).text() == u"铅球"_s)
            shot << rs.viewValue(v, 2).text() + rs.viewValue(v, 3).text();
    EXPECT_EQ(shot, (QStringList{u"少年男子男"_s, u"少年女子女"_s, u"O'Neil组"_s}));

    m_dialogs.expectMessage(u"确认清空全表吗?请再确认一次."_s)
        .buttons(ui::MsgButtons::YesNo)
        .answer(ui::msg::No);
    w.Command1->click();
    EXPECT_EQ(rs.recordCount(), 12);
    m_dialogs.expectMessage(u"确认清空全表吗?请再确认一次."_s).answer(ui::msg::Yes);
    w.Command1->click();
    // The recordset is fetched from the control again after the clearing, which does not rely on
    // the reference taken before it.
    EXPECT_EQ(w.Adodc1->recordset().recordCount(), 0);
    EXPECT_TRUE(column(u"历史记录"_s, u"项目码"_s).isEmpty());
    // The first column is hidden when the window loads and has to be hidden again after the table
    // was cleared and after it was refilled.
    EXPECT_FALSE(w.DataGrid1->columns(0).visible());

    w.CmdReFill->click();
    EXPECT_EQ(w.Adodc1->recordset().recordCount(), 12);
    EXPECT_EQ(column(u"历史记录"_s, u"记录"_s).count(u""_s), 12) << "refilled with empty records";
    EXPECT_FALSE(w.DataGrid1->columns(0).visible());
}

TEST_F(SetupWindowTest, ScoringWindowWithAnEmptyTableClosesAtTheConfirm) {
    FrmJFset& w = ui::form<FrmJFset>(); // no events or groups: the table stays empty
    EXPECT_EQ(w.AdcJF->recordset().recordCount(), 0);
    // Only this message appears. An empty table closes the window without the closing question and
    // without confirming any scoring.
    m_dialogs.expectMessage(u"本表所列的项目数=0，请处理！建议[关闭]后再打开。"_s);
    w.Command1->click();
    EXPECT_EQ(ui::loadedForm<FrmJFset>(), nullptr);
    EXPECT_FALSE(meetLists().ScoringConfirmed);
}

TEST_F(SetupWindowTest, NameListConfirmAsksAboutEachUnknownUnitAndClearAsksFirst) {
    storeUnits({u"一中"_s});
    {
        // The pupils are written straight into the table, because an import would refuse the two
        // whose units are not listed.
        ado::Connection connection(m_folder.mainDatabase());
        ado::Recordset pupils;
        pupils.open(u"select * from 名单"_s, connection);
        for (const QStringList& p : {QStringList{u"一中"_s, u"张三"_s}, QStringList{u"初一 1班"_s, u"李四"_s},
                                     QStringList{u""_s, u"王五"_s}}) {
            pupils.addNew();
            pupils.setValue(u"单位"_s, p[0]);
            pupils.setValue(u"姓名"_s, p[1]);
            pupils.update();
        }
    }
    const QString question = u" 不属于已输入的比赛单位！继续检查吗？如不检查则直接关闭本窗口。"_s;

    // 一中 is known and asks nothing. The question puts the unit's name in front of a fixed text, so
    // for 王五, whose unit is blank, it consists of that text alone.
    m_dialogs.expectMessage(u"初一 1班"_s + question).buttons(ui::MsgButtons::YesNo).answer(ui::msg::Yes);
    m_dialogs.expectMessage(question).answer(ui::msg::Yes);
    m_dialogs.expectMessage(u"全表检查完毕，除提示外，单位内容无误！"_s);
    ui::form<FrmINname>().Command1->click();
    EXPECT_EQ(ui::loadedForm<FrmINname>(), nullptr);

    m_dialogs.expectMessage(u"初一 1班"_s + question).answer(ui::msg::No);
    ui::form<FrmINname>().Command1->click();
    EXPECT_EQ(ui::loadedForm<FrmINname>(), nullptr) << "No closes the window at once";

    FrmINname& w = ui::form<FrmINname>();
    m_dialogs.expectMessage(u"确实要删除所有行吗？"_s).buttons(ui::MsgButtons::YesNo).answer(ui::msg::No);
    w.cmdDel->click();
    EXPECT_EQ(column(u"名单"_s, u"姓名"_s).size(), 3);
    m_dialogs.expectMessage(u"确实要删除所有行吗？"_s).answer(ui::msg::Yes);
    w.cmdDel->click();
    EXPECT_TRUE(column(u"名单"_s, u"姓名"_s).isEmpty());
    EXPECT_EQ(w.Adodc1->recordset().recordCount(), 0);
    EXPECT_FALSE(w.DataGrid1->columns(0).visible());

    // An empty name list has no unit to ask about, so the check reports completion at once.
    m_dialogs.expectMessage(u"全表检查完毕，除提示外，单位内容无误！"_s);
    w.Command1->click();
}

TEST_F(SetupWindowTest, NameListImportStopsWhenTheUserSaysTheSheetIsNotReady) {
    storeUnits({u"一中"_s});
    const QString path = m_folder.file(u"pupils.xls"_s);
    ASSERT_TRUE(
        QFile::copy(QStringLiteral(KESTRUNE_TEST_SOURCE_DIR "/tests/setup/fixtures/pupils.xls"), path));
    m_dialogs.expectOpenFile().answer(path);
    m_dialogs.expectMessage(contains(u"接下来按EXCEL名单文件的内容进行导入"_s)).answer(ui::msg::No);
    // Declining leads to one more message and ends the import. The check that would follow a Yes
    // is not announced, and no pupil is stored.
    m_dialogs.expectMessage(u"按照您的选择将暂不进行报名文件的导入,请自行关闭名单文件的EXCEL表!"_s);
    ui::form<FrmINname>().CMDIN->click();
    m_dialogs.verify();
    EXPECT_TRUE(column(u"名单"_s, u"姓名"_s).isEmpty());
}

TEST_F(SetupWindowTest, ResetCountsAPairStillBeingTypedAsHeld) {
    seedPublishedMeet();
    FrmHisJL& w = ui::form<FrmHisJL>();
    ado::Recordset& rs = w.Adodc1->recordset();
    // The loop has no body: it only moves to the first row of 跳高, or to the end if there is none,
    // which the assertion below would catch.
    for (rs.moveFirst(); !rs.eof() && rs.value(u"项目码"_s).text() != u"跳高"_s; rs.moveNext()) {
    }
    ASSERT_FALSE(rs.eof());
    const QString group = rs.value(u"组码"_s).text();
    rs.setValue(u"项目码"_s, u"100米"_s); // typed over 跳高, not yet stored
    rs.setValue(u"组码"_s, u"新组"_s);
    w.CmdReFill->click();
    // Of the nine rows, one now reads 100米 with 新组, so only 跳高 in its former group is missing and
    // one row is added. If the pending edit were not counted as held, the result would no longer
    // match these pairs.
    EXPECT_EQ(rs.recordCount(), 10) << "only the pair the edit took away comes back";
    QStringList pairs = column(u"历史记录"_s, u"项目码"_s);
    const QStringList groups = column(u"历史记录"_s, u"组码"_s);
    for (int i = 0; i < pairs.size(); ++i)
        pairs[i] += u"/"_s + groups[i];
    EXPECT_EQ(pairs.count(u"100米/新组"_s), 1);
    EXPECT_EQ(pairs.count(u"跳高/"_s + group), 1);
    EXPECT_EQ(QSet<QString>(pairs.begin(), pairs.end()).size(), pairs.size()) << "no pair twice";
}

// Points belong to their event and group codes: after a group moves and the groups are confirmed again,
// or an event is added and the events are confirmed, every pair still reads its own points.
TEST_F(SetupWindowTest, ConfirmedPointsFollowAMovedGroupAndAnAddedEventScoresNothing) {
    seedPublishedMeet();
    FrmJFset& scoring = ui::form<FrmJFset>();
    // Each pass picks one group in all events and fills in its rule. O'Neil组 is left out on
    // purpose, so the confirm lists it as unscored.
    for (const auto& [group, rule] :
         {std::pair{u"少年男子"_s, u"9/"_s}, std::pair{u"少年女子"_s, u"5/3/"_s}}) {
        scoring.CmbXiang->setText(u"所有项目"_s);
        scoring.CmbZu->setText(group);
        scoring.Command6->click();
        scoring.Combo1->setText(rule);
        scoring.Command2->click();
    }
    m_dialogs.expectMessage(contains(u"没有计分的是: 100米O'Neil组,"_s));
    m_dialogs.expectMessage(u"现在关闭窗口吗?"_s).answer(ui::msg::Yes);
    scoring.Command1->click();

    FrmZu& groups = ui::form<FrmZu>();
    groups.Adodc1->recordset().moveFirst();
    groups.CmdDown->click(); // 少年女子, 少年男子, O'Neil组
    m_dialogs.expectMessage(contains(u"个组码及其名称的设定"_s)).answer(ui::msg::No);
    groups.Command1->click();
    FrmXiang& events = ui::form<FrmXiang>();
    events.CmdAdd->click(); // 项目1
    m_dialogs.expectMessage(contains(u"个项目及其名称的设定"_s)).answer(ui::msg::No);
    events.CmdOK->click();

    const meet::MeetLists& lists = meetLists();
    // Makes sure the move really reached the published lists. Otherwise the points below would be
    // right simply because nothing had changed its place.
    ASSERT_EQ(lists.GroupList[1], u"少年女子"_s);
    EXPECT_EQ(lists.scoringOf(u"100米"_s, u"少年女子"_s).PlaceCount, 2);
    EXPECT_EQ(lists.pointsFor(u"100米"_s, u"少年女子"_s, 1), 5);
    EXPECT_EQ(lists.pointsFor(u"100米"_s, u"少年男子"_s, 1), 9);
    EXPECT_EQ(lists.scoringOf(u"100米"_s, u"O'Neil组"_s).PlaceCount, 0);
    ASSERT_EQ(lists.EventList[4], u"项目1"_s);
    for (int g = 1; g <= 3; ++g)
        EXPECT_EQ(lists.scoringOf(u"项目1"_s, lists.GroupList[g]).PlaceCount, 0) << g;
}

TEST_F(SetupWindowTest, NameListImportReadsALongListPastRowFiveThousand) {
    storeUnits({u"初一 1班"_s});
    const QString path = m_folder.file(u"全校.xlsx"_s);
    // The pupils fill rows 2 to 5201 below the heading, so the import must run on to the empty row
    // 5202.
    const int pupils = 5200;
    {
        excel::Workbook book;
        excel::Worksheet& sheet = book.Worksheets(1);
        sheet.Cells(1, 1).setValue(u"单位"_s);
        for (int r = 2; r <= pupils + 1; ++r) {
            // The blank before the unit has to go while the one inside stays, because the stored
            // unit is 初二-style text with a blank of its own. In the pupil's name the inner blank
            // is removed: row 5201 becomes 学生5201.
            sheet.Cells(r, 1).setValue(u" 初一 1班"_s);
            sheet.Cells(r, 2).setValue(u"学生 "_s + QString::number(r));
            sheet.Cells(r, 3).setValue(r % 2 ? u"男"_s : u"女"_s);
        }
        excel::writeXlsx(book, path);
    }
    m_dialogs.expectOpenFile().answer(path);
    m_dialogs.expectMessage(contains(u"接下来按EXCEL名单文件的内容进行导入"_s)).answer(ui::msg::Yes);
    m_dialogs.expectMessage(contains(u"接下来进行数据检查"_s));
    m_dialogs.expectMessage(u"导入结束在空行:第  5202 行。 5202 行前的名单已完成导入。"_s);
    m_dialogs.expectMessage(contains(u"请自行关闭"_s));
    ui::form<FrmINname>().CMDIN->click();
    const QStringList units = column(u"名单"_s, u"单位"_s);
    ASSERT_EQ(units.size(), pupils);
    EXPECT_EQ(units.last(), u"初一 1班"_s) << "the unit as it was tested, inner blank kept";
    EXPECT_EQ(column(u"名单"_s, u"姓名"_s).last(), u"学生5201"_s);
}

namespace {

// A meet whose two classes stand in every table that names a unit: the entries, the name list, the lanes of
// the first-round, later-round and results heats, the round table. The lists are read and the units window
// loaded, as at the start, so the names the rows know are read before anything is typed over.
class UnitRenameTest : public SetupWindowTest {
protected:
    void SetUp() override {
        // The base class sets up the program and its folder, so it has to run before the tables
        // are written.
        SetupWindowTest::SetUp();
        namespace unit = db::units::col;
        namespace athlete = db::athletes::col;
        testsupport::MeetRows rows(m_folder.mainDatabase());
        rows.unit({{unit::name, u"初二(4)班"_s}, {unit::code, u"24"_s}, {unit::entryPassword, u"2401"_s}});
        rows.unit({{unit::name, u"初二(5)班"_s}, {unit::code, u"25"_s}, {unit::entryPassword, u"2501"_s}});
        // The last entry has a blank after the class name. It is treated as naming another unit,
        // so a rename counts three entries for 初二(4)班, not four, and leaves this one unchanged.
        const std::pair<QString, QString> entries[] = {
            {u"蒋雅琳"_s, u"初二(4)班"_s}, {u"郑雨桐"_s, u"初二(4)班"_s}, {u"李佳"_s, u"初二(5)班"_s},
            {u"王浩"_s, u"初二(4)班"_s},   {u"赵六"_s, u"初二(4)班 "_s},
        };
        for (const auto& [name, unit] : entries)
            rows.athlete({{athlete::name, name}, {athlete::unit, unit}, {athlete::event, u"100米"_s}});
        rows.pupil({{db::pupils::col::unit, u"初二(4)班"_s}, {db::pupils::col::name, u"蒋雅琳"_s}});
        rows.pupil({{db::pupils::col::unit, u"初二(5)班"_s}, {db::pupils::col::name, u"李佳"_s}});
        namespace lanes = db::lanes::col;
        // One heat naming the class in two lanes is one row of it.
        rows.firstRoundHeat({{lanes::heatNumber, u"001"_s},
                             {lanes::unit(1), u"初二(4)班"_s},
                             {lanes::unit(2), u"初二(5)班"_s},
                             {lanes::unit(7), u"初二(4)班"_s}});
        rows.firstRoundHeat({{lanes::heatNumber, u"002"_s}, {lanes::unit(3), u"初二(5)班"_s}});
        rows.laterRoundHeat({{lanes::heatNumber, u"101"_s}, {lanes::unit(8), u"初二(4)班"_s}});
        rows.heat({{lanes::heatNumber, u"001"_s},
                   {lanes::unit(4), u"初二(4)班"_s},
                   {lanes::unit(5), u"初二(5)班"_s}});
        rows.roundSummary(
            {{db::roundsummary::col::unit, u"初二(4)班"_s}, {db::roundsummary::col::name, u"王浩"_s}});
        rows.write();
        // As the start does: the lists are read before any window loads.
        meet::MeetData::current().readLists();
        ui::form<FrmUnit>().show();
    }

    FrmUnit& window() { return ui::form<FrmUnit>(); }

    // Types a name over the unit of view row `row` in the grid's recordset, stored as the grid stores it.
    void rename(int row, const QString& name) {
        ado::Recordset& rs = window().Adodc1->recordset();
        rs.moveToViewRow(row);
        store(rs, db::units::col::name, name);
    }

    // Every unit cell of the tables that name units, table by table, in row order.
    QStringList unitCells() {
        // Yields six texts: entries, name list, the three heat tables and the round table. In a
        // heat table a comma separates the eight lanes and a slash the rows within a lane, so a
        // lane empty in both first-round heats reads as a single slash.
        QStringList cells;
        cells << column(db::athletes::table, db::athletes::col::unit).join(u',')
              << column(db::pupils::table, db::pupils::col::unit).join(u',');
        for (const QString& table :
             {db::heatrow::firstRoundTable, db::heatrow::laterRoundsTable, db::heat::table}) {
            QStringList lanes;
            for (int lane = 1; lane <= db::lanes::laneCount; ++lane)
                lanes << column(table, db::lanes::col::unit(lane)).join(u'/');
            cells << lanes.join(u',');
        }
        cells << column(db::roundsummary::table, db::roundsummary::col::unit).join(u',');
        return cells;
    }

    static QString closing(int units) {
        // vb::str puts a blank before a number that is not negative, which together with the blank
        // in the text gives the two blanks the question shows.
        return u"系统已接受 "_s + vb::str(units) + u"个单位及其名称的设定，现在要关闭单位窗口吗？"_s;
    }
};

} // namespace

// A class renamed in the units window kept its entries, lanes and later rounds under the old name: after
// scoring its points stood in no row of the team totals, and after numbering its entries stood under a unit
// that no longer existed. The confirm asks, counting the rows table by table, and carries the new name
// through every one in one transaction; what was typed into the entries and not yet stored is kept, and the
// shared tables show the new name at once.
TEST_F(UnitRenameTest, ARenamedClassTakesItsEntriesLanesAndRoundsAlongAfterAQuestionCountingThem) {
    meet::MeetData& meet = meet::MeetData::current();
    // These are the shared recordsets that other windows show. They are fetched before the rename
    // so that the test can see whether the confirm refreshes them, not just the stored tables.
    ado::Recordset& entries = meet.entries();
    entries.moveFirst();
    entries.setValue(db::athletes::col::name, u"蒋雅琳A"_s);
    entries.update(); // pending in the entries' batch
    ado::Recordset& heats = meet.firstRoundHeats();

    rename(0, u"初二(4)班体育特长班"_s);
    // Three entries and one row in each of the five other tables make eight. First-round heat 001
    // names the class in lanes 1 and 7 but is one row, so it counts once.
    m_dialogs
        .expectMessage(
            u"下列单位已改名，各表中写着原名的行将一并改为新名称：\n"
            u"初二(4)班 → 初二(4)班体育特长班：运动员 3 行，名单 1 行，预备进程 1 行，后续进程 1 行，"
            u"比赛进程 1 行，赛次汇总 1 行\n"
            u"共 8 行。要一并改名吗？\n（选“否”则单位恢复原名。）"_s)
        .buttons(ui::MsgButtons::YesNo)
        .answer(ui::msg::Yes);
    m_dialogs.expectMessage(closing(2)).answer(ui::msg::No);
    window().CmdOK->click();
    m_dialogs.verify();

    const QString now = u"初二(4)班体育特长班"_s;
    const QString other = u"初二(5)班"_s;
    // In the first heat table lane 1 and lane 7 both change, while 初二(5)班 stays in lanes 2 and 3.
    EXPECT_EQ(unitCells(), (QStringList{QStringList{now, now, other, now, u"初二(4)班 "_s}.join(u','),
                                        now + u',' + other, u"%1/,%2/,/%2,/,/,/,%1/,/"_s.arg(now, other),
                                        u",,,,,,,%1"_s.arg(now), u",,,%1,%2,,,"_s.arg(now, other), now}))
        << "a unit written otherwise is another unit's, and stays";
    EXPECT_EQ(column(db::athletes::table, db::athletes::col::name).first(), u"蒋雅琳A"_s)
        << "the entry typed and not yet stored was stored, not lost";
    EXPECT_FALSE(meet.hasPendingEntries());
    entries.moveFirst();
    EXPECT_EQ(entries.value(db::athletes::col::unit).text(), now) << "the entries window shows the new name";
    heats.moveFirst();
    EXPECT_EQ(heats.value(db::lanes::col::unit(7)).text(), now) << "the check-in window shows the new name";
    EXPECT_EQ(meetLists().UnitList.mid(1), (QStringList{now, other}));

    // Carried, the name is the unit's: a confirm after it asks nothing.
    m_dialogs.expectMessage(closing(2)).answer(ui::msg::No);
    window().CmdOK->click();
    m_dialogs.verify();
}

// Two classes that swap their names swap their rows; a move of a unit up or down is no rename, and a unit
// renamed after a move is still found by its row; a rename to a name another unit has is refused by the
// confirm's own check, its rows untouched; a unit renamed while no row names it is simply taken.
TEST_F(UnitRenameTest, SwappedNamesSwapTheirRowsAndAMoveOrARenameToATakenNameCarriesNothing) {
    const QStringList before = unitCells();

    // The move exchanges the two units' rows in the table.
    ado::Recordset& rs = window().Adodc1->recordset();
    rs.moveFirst();
    window().CmdDown->click();
    EXPECT_EQ(column(db::units::table, db::units::col::name), (QStringList{u"初二(5)班"_s, u"初二(4)班"_s}));
    m_dialogs.expectMessage(closing(2)).answer(ui::msg::No);
    window().CmdOK->click();
    m_dialogs.verify();
    EXPECT_EQ(unitCells(), before) << "a move renames nothing";

    // After the move, view row 0 is 初二(5)班, so this gives both units the same name. The check for
    // duplicates comes before the question about renaming, so that question is not asked.
    rename(0, u"初二(4)班"_s);
    m_dialogs.expectMessage(u"提示:有单位名称同名!初二(4)班"_s);
    window().CmdOK->click();
    m_dialogs.verify();
    EXPECT_EQ(unitCells(), before) << "a refused table carries nothing";

    // Together with the rename still standing from the refused confirm, this completes the swap,
    // and both renames are asked about at once. 初二(5)班 stands in five rows and 初二(4)班 in eight,
    // which makes thirteen.
    rename(1, u"初二(5)班"_s);
    m_dialogs
        .expectMessage(u"下列单位已改名，各表中写着原名的行将一并改为新名称：\n"
                       u"初二(5)班 → 初二(4)班：运动员 1 行，名单 1 行，预备进程 2 行，比赛进程 1 行\n"
                       u"初二(4)班 → 初二(5)班：运动员 3 行，名单 1 行，预备进程 1 行，后续进程 1 行，"
                       u"比赛进程 1 行，赛次汇总 1 行\n"
                       u"共 13 行。要一并改名吗？\n（选“否”则单位恢复原名。）"_s)
        .answer(ui::msg::Yes);
    m_dialogs.expectMessage(closing(2)).answer(ui::msg::No);
    window().CmdOK->click();
    m_dialogs.verify();
    // The expected cells are swapped by way of a third name, because replacing one class directly
    // by the other would make them indistinguishable before the second step.
    QStringList swapped = before;
    for (QString& cells : swapped)
        cells.replace(u"初二(4)班"_s, u"甲"_s)
            .replace(u"初二(5)班"_s, u"初二(4)班"_s)
            .replace(u"甲"_s, u"初二(5)班"_s);
    // The entry whose unit has a blank after it names neither class: it stays as it was.
    swapped[0].replace(u"初二(5)班 "_s, u"初二(4)班 "_s);
    EXPECT_EQ(unitCells(), swapped);

    // No row names a unit renamed now: the confirm takes the name and asks nothing.
    window().TxtName->setText(u"初二(6)班"_s);
    window().TxtDH->setText(u"26"_s);
    window().CmdAdd->click();
    rename(2, u"初二(6)班体育特长班"_s);
    m_dialogs.expectMessage(closing(3)).answer(ui::msg::No);
    window().CmdOK->click();
    m_dialogs.verify();
    EXPECT_EQ(unitCells(), swapped);
}

// No gives the unit its name back, so the table and its rows agree again; a carrying the database refuses
// is told with its reason, nothing written, and the rename stays to be carried by the next confirm.
TEST_F(UnitRenameTest, NoGivesTheNameBackAndARefusedCarryingLeavesTheRenameForTheNextConfirm) {
    const QStringList before = unitCells();
    // The other class keeps its name, so the question lists a single rename, and answering No has
    // one name to restore.
    rename(1, u"初二(5)班篮球班"_s);
    m_dialogs.expectMessage(contains(u"初二(5)班 → 初二(5)班篮球班：运动员 1 行"_s)).answer(ui::msg::No);
    m_dialogs.expectMessage(u"单位未改名，已恢复原名：\n初二(5)班篮球班 → 初二(5)班"_s);
    m_dialogs.expectMessage(closing(2)).answer(ui::msg::No);
    window().CmdOK->click();
    m_dialogs.verify();
    EXPECT_EQ(column(db::units::table, db::units::col::name), (QStringList{u"初二(4)班"_s, u"初二(5)班"_s}));
    EXPECT_EQ(meetLists().UnitList.mid(1), (QStringList{u"初二(4)班"_s, u"初二(5)班"_s}));
    EXPECT_EQ(unitCells(), before);

    rename(1, u"初二(5)班篮球班"_s);
    // The rename is already stored when the database is made view-only, so it is the carrying that
    // gets refused. No closing question follows the failure message.
    ado::Connection::setViewOnly(m_folder.mainDatabase(), u"另一程序正在使用"_s);
    m_dialogs.expectMessage(contains(u"共 5 行"_s)).answer(ui::msg::Yes);
    m_dialogs.expectMessage(contains(u"单位未能改名，各表中的行仍写着原名：\n"_s));
    window().CmdOK->click();
    m_dialogs.verify();
    // An empty reason lifts the restriction, which the next confirm needs in order to write.
    ado::Connection::setViewOnly(m_folder.mainDatabase(), QString());
    EXPECT_EQ(unitCells(), before);

    // The same five rows are asked about again: one entry, one name, two first-round heats and one
    // results heat. The failed attempt neither forgot the old name nor changed any of the rows.
    m_dialogs.expectMessage(contains(u"共 5 行"_s)).answer(ui::msg::Yes);
    m_dialogs.expectMessage(closing(2)).answer(ui::msg::No);
    window().CmdOK->click();
    m_dialogs.verify();
    // The third entry is the one of 初二(5)班, which now carries the new name.
    EXPECT_EQ(column(db::athletes::table, db::athletes::col::unit).at(2), u"初二(5)班篮球班"_s);
}
