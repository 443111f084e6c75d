/*
 * Drives the check-in window as its user would and checks what comes of it: the grids, the stored
 * tables, the clipboard, saved files, printed pages and PDFs, and a workbook. A test fills 预备进程
 * (first round) or 后续进程 (later rounds) with rows built by heatRow, asks for the window, queues the
 * dialogs it expects with their answers, and then clicks a button, so the expectations must stand
 * before the click that raises them. Printed pages are caught by a RecordingPrinter, and the Box
 * helpers work out where on such a page a text or line must stand. The PDF and workbook tests read
 * the finished file back with another program, and some skip themselves when that program is not
 * installed.
 */
#include "checkin/CheckinPrints.h"
#include "checkin/FrmJLB.h"
#include "checkin/HeatBox.h"
#include "checkin/HeatMessage.h"
#include "checkin/HeatTable.h"
#include "meet/MeetLists.h"
#include "platform/ado/Recordset.h"
#include "platform/clipboard/Clipboard.h"
#include "platform/printer/Backend.h"
#include "platform/printer/Printer.h"
#include "platform/settings/Settings.h"
#include "platform/shell/Files.h"
#include "platform/ui/Adodc.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Label.h"
#include "platform/ui/TabStrip.h"
#include "platform/vb/Runtime.h"
#include "support/Deadlines.h"
#include "support/GuiTestMain.h"
#include "support/ProgramTest.h"
#include "support/PythonReader.h"
#include "support/RecordingPrinter.h"
#include "support/RunTool.h"
#include "support/Screenshots.h"
#include "support/WindowLooks.h"

#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QPixmap>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSizeF>
#include <QStandardPaths>
#include <QTableView>
#include <QTest>

#include <cmath>
#include <functional>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

using Row = std::vector<vb::Variant>;

// A heat row of 44 values: one word per lane, "name@unit" (code "name#"), "-" for a lane left Null.
Row heatRow(const QString& number, const QString& event, const QString& group, const QStringList& lanes,
            const QString& round = u"初赛"_s) {
    // The 44 columns are the heat number, event, group and round at 0 to 3, then blocks of eight,
    // one column per lane: names from 4, units from 12, codes from 20, results from 28 and places
    // from 36. Lane 2, for example, has its name at 5, unit at 13, code at 21, result at 29 and
    // place at 37. Results and places stay Null here, and a test that needs them writes the
    // columns itself.
    Row r(44, vb::Variant::null());
    r[0] = number;
    r[1] = event;
    r[2] = group;
    r[3] = round;
    // Lanes beyond the end of the list stay Null. A list must not exceed eight words: a ninth name
    // would land in column 12, which is lane 1's unit.
    for (int l = 1; l <= lanes.size(); ++l) {
        const QString& w = lanes[l - 1];
        if (w == u"-") continue;
        const QStringList parts = w.split(u'@');
        r[static_cast<size_t>(3 + l)] = parts[0];
        // A word without "@" gets a unit made from its own name, so "A1" has the unit "U-A1".
        // Athletes of different names then have different units, and a test that doesn't care
        // about units gets no accidental pair of one unit in a heat.
        r[static_cast<size_t>(11 + l)] = parts.value(1, u"U-"_s + parts[0]);
        r[static_cast<size_t>(19 + l)] = parts[0] + u'#';
    }
    return r;
}

// ProgramTest supplies what the tests lean on: addRows and column for the stored tables, m_dialogs
// for the scripted answers, m_desktop for the files the program opened and m_folder for a place to
// save into.
class CheckinWindow : public testsupport::ProgramTest {
protected:
    // The tests call this repeatedly and rely on getting the same window back, for instance to
    // click a button and then read the sort it left behind. Rows are added to the tables before
    // the first call, so that they are there when the window loads.
    FrmJLB& window() { return ui::form<FrmJLB>(); }

    // The heat numbers in the order the grid shows them.
    static QStringList numbers(const ado::Recordset& heats) {
        QStringList out;
        for (int r = 0; r < heats.recordCount(); ++r)
            out << heats.viewValue(r, 0).text();
        return out;
    }

    // Looks through the rows in view order and takes the first whose heat number matches exactly,
    // blanks included, so " 007 " must be asked for with its blanks. A number that isn't found
    // fails the test but doesn't stop it; the 0 returned then stands for no heat.
    static ado::Bookmark bookmarkOf(const ado::Recordset& heats, const QString& number) {
        for (int r = 0; r < heats.recordCount(); ++r)
            if (heats.viewValue(r, 0).text() == number) return heats.viewBookmark(r);
        ADD_FAILURE() << "no heat " << number.toStdString();
        return 0;
    }

    // Adds to whatever is already selected, in the order given and not in grid order. A test that
    // wants a fresh selection has to clear the bookmarks first.
    void select(ui::DataGrid& grid, const QStringList& heatNumbers) {
        for (const QString& n : heatNumbers)
            grid.selBookmarks().add(bookmarkOf(*grid.recordset(), n));
    }

    // Where no printer is set up: the heats of both pages printed, the first round's with 打印检录表 and the
    // later rounds' with 将所选行打印成检录表 (their results as `withResults` says), each into a PDF the user
    // is told of. Answers the PDFs opened.
    QStringList printBothPagesToPdfs(const QStringList& heats, bool withResults) {
        // With no printer installed and this setting on, a print ends as a PDF. The setting must
        // be in place before the first click.
        settings::savePrintToPdf(true);
        printer::Printer::install(nullptr);
        FrmJLB& w = window();
        select(*w.DGdm, heats);
        // The told text also carries the path of the PDF, which isn't known beforehand, so just
        // its fixed part is matched.
        const auto pdfTold = testsupport::contains(u"打印内容已保存为 PDF 文件"_s);
        m_dialogs.expectMessage(pdfTold);
        w.Command5->click();
        select(*w.DataGrid1, heats);
        // One answer serves both questions of the later-round print: Yes prints results and
        // places, No leaves both off. The messages are queued in the order the print raises them:
        // results, places, then the PDF notice.
        const int answer = withResults ? ui::msg::Yes : ui::msg::No;
        m_dialogs.expectMessage(u"将按所选的行打印出表格,成绩栏内容是否打印?"_s).answer(answer);
        m_dialogs.expectMessage(u"是否打印各录取选手的成绩和名次?"_s).answer(answer);
        m_dialogs.expectMessage(pdfTold);
        w.Command6->click();
        printer::Printer::install(nullptr);
        return m_desktop.openedFiles();
    }
};

TEST_F(CheckinWindow, ShowsItsNoteTabsAndEveryButtonWithItsCaption) {
    FrmJLB& w = window();
    EXPECT_EQ(w.caption(), u"检录进程表"_s);
    EXPECT_TRUE(w.Label1->caption().startsWith(u"注：在报名工作全部完成且经多方检查"_s));
    EXPECT_EQ(w.TabStrip1->caption(1), u"初始赛次"_s);
    // The second tab starts without a caption and gets one when it is first selected, which the
    // page-switching test checks.
    EXPECT_EQ(w.TabStrip1->caption(2), u""_s);
    EXPECT_EQ(w.Frame1->title(), u"检录表（初赛预备进程表）"_s);
    EXPECT_EQ(w.Frame2->title(), u"后续赛次进程表"_s);
    // The order of this list is itself checked: within one parent widget each button must start to
    // the right of the one listed before it. A button moved in the window has to move here too.
    const std::pair<QPushButton*, QString> buttons[] = {
        {w.CmdBP, u"编 排..."_s},
        {w.CmdSJ, u"分配赛道"_s},
        {w.Cmd1, u"排 序"_s},
        {w.cmdDel, u"清 除"_s},
        {w.Command1, u"复制赛次数据"_s},
        {w.CmdPrint, u"打 印 "_s},
        {w.CmdEXCEL, u"导出EXCEL表.."_s},
        {w.Command4, u"同单位交换道次"_s},
        {w.Command5, u"打印检录表"_s},
        {w.COMMAND3, u"删   除"_s},
        {w.Command2, u"复制赛次数据"_s},
        {w.Command6, u"将所选行打印成检录表"_s},
        {w.Command7, u"保存文本文件"_s},
    };
    // Starting from -1 lets the first button of a row stand at x = 0 and still count as further
    // right.
    int previousRight = -1;
    QWidget* previousParent = nullptr;
    for (const auto& [button, caption] : buttons) {
        EXPECT_EQ(button->text(), caption);
        // Each page's row runs left to right below its grid, inside the page.
        if (button->parentWidget() != previousParent) previousRight = -1;
        EXPECT_GT(button->x(), previousRight) << caption.toStdString();
        EXPECT_LE(button->geometry().right(), button->parentWidget()->width()) << caption.toStdString();
        previousRight = button->geometry().right();
        previousParent = button->parentWidget();
    }
}

TEST_F(CheckinWindow, SortsTheFirstRoundByTheAnswerToItsQuestion) {
    // The three rows are chosen so that each answer yields a different order. Number order is 001,
    // 002, 003; group first gives 003, 001, 002; event first gives 003, 002, 001. Here 甲 sorts
    // before 乙 although its code point is the higher one, so a plain code point comparison would
    // fail the last two cases.
    addRows(u"预备进程"_s,
            {heatRow(u"001"_s, u"跳远"_s, u"甲"_s, {}), heatRow(u"002"_s, u"100米"_s, u"乙"_s, {}),
             heatRow(u"003"_s, u"100米"_s, u"甲"_s, {})});
    const struct {
        int answer;
        QString sort;
        QStringList order;
    } cases[] = {
        {ui::msg::Yes, u"小组序号"_s, {u"001"_s, u"002"_s, u"003"_s}},
        {ui::msg::No, u"组码,项目码"_s, {u"003"_s, u"001"_s, u"002"_s}},
        {ui::msg::Cancel, u"项目码,组码"_s, {u"003"_s, u"002"_s, u"001"_s}},
    };
    // The cases run on one window without a reset, so each answer must replace the sort the
    // previous one left.
    for (const auto& c : cases) {
        m_dialogs.expectMessage(u"请选择按什么排序:点'是'按小组序号,点'否'按组码,点'取消'按项目码."_s)
            .buttons(ui::MsgButtons::YesNoCancel)
            .answer(c.answer);
        window().Cmd1->click();
        EXPECT_EQ(window().AdcM->recordset().sort(), c.sort);
        EXPECT_EQ(numbers(window().AdcM->recordset()), c.order) << c.sort.toStdString();
    }
}

TEST_F(CheckinWindow, ClearsTheWholeFirstRoundOnlyAfterYes) {
    addRows(u"预备进程"_s,
            {heatRow(u"001"_s, u"100米"_s, u"甲"_s, {}), heatRow(u"002"_s, u"100米"_s, u"甲"_s, {})});
    const QString question = u"确实要删除所有行吗？"_s;
    m_dialogs.expectMessage(question).buttons(ui::MsgButtons::YesNo).answer(ui::msg::No);
    window().cmdDel->click();
    // After No both rows must still be there. The same button is then clicked again with Yes,
    // which shows that the answer alone makes the difference.
    EXPECT_EQ(window().AdcM->recordset().recordCount(), 2);
    m_dialogs.expectMessage(question).answer(ui::msg::Yes);
    window().cmdDel->click();
    EXPECT_EQ(window().AdcM->recordset().recordCount(), 0);
    // Reads the stored table by its name, beside the window's own recordset, so that rows gone
    // from the grid but left in the table would be noticed.
    EXPECT_TRUE(column(u"预备进程"_s, u"小组序号"_s).isEmpty());
    // Two prompts are the two questions. A third would mean that clearing reports its success,
    // which it must not.
    EXPECT_EQ(m_dialogs.prompts().size(), 2u) << "no message after clearing";
}

TEST_F(CheckinWindow, DeletesTheSelectedLaterRoundHeatsAfterNamingTheirCount) {
    addRows(u"后续进程"_s,
            {heatRow(u"1"_s, u"100米"_s, u"甲"_s, {}, u"决赛"_s), heatRow(u"2"_s, u"100米"_s, u"乙"_s, {}),
             heatRow(u"3"_s, u"200米"_s, u"甲"_s, {}), heatRow(u"4"_s, u"200米"_s, u"乙"_s, {})});
    FrmJLB& w = window();
    w.COMMAND3->click();
    EXPECT_TRUE(m_dialogs.prompts().empty()) << "nothing selected, nothing asked";

    // The rows are picked out of order and with a gap: 2 stays between 1 and 3. Deleting by
    // position while the rows move up, or deleting a whole range, would leave something other than
    // heat 2.
    select(*w.DataGrid1, {u"3"_s, u"1"_s, u"4"_s});
    // The text is compared exactly, including the two blanks before the count.
    const QString question = u"确认要删除所选的  3 个记录吗?"_s;
    m_dialogs.expectMessage(question)
        .buttons(ui::MsgButtons::YesNo)
        .caption(u"后续进程"_s)
        .answer(ui::msg::No);
    w.COMMAND3->click();
    EXPECT_EQ(numbers(w.Adodc1->recordset()), (QStringList{u"1"_s, u"2"_s, u"3"_s, u"4"_s}));

    // The rows aren't picked again here. The question must still count 3, so answering No has to
    // leave the selection standing.
    m_dialogs.expectMessage(question).answer(ui::msg::Yes);
    w.COMMAND3->click();
    EXPECT_EQ(numbers(w.Adodc1->recordset()), (QStringList{u"2"_s}));
    EXPECT_EQ(column(u"后续进程"_s, u"小组序号"_s), (QStringList{u"2"_s}));
}

TEST_F(CheckinWindow, KeepsPageTwoInFrontThroughAResizeUntilTabOneIsClicked) {
    FrmJLB& w = window();
    w.show();
    testsupport::settleEvents();
    EXPECT_TRUE(w.Frame1->isVisible());
    EXPECT_FALSE(w.Frame2->isVisible());

    // Taken before the window grows, as the size page 2 must still have after the resize.
    const QRect page2 = w.Frame2->geometry();
    w.TabStrip1->setSelectedIndex(2); // as the later-round grouping does after writing its heats
    EXPECT_TRUE(w.Frame2->isVisible());
    EXPECT_FALSE(w.Frame1->isVisible());
    EXPECT_EQ(w.TabStrip1->caption(2), u"后续赛次"_s);

    // A resize lays page 1 out anew, and doing so must not bring it back to the front.
    w.resize(w.width() + 150, w.height() + 90);
    testsupport::settleEvents();
    EXPECT_TRUE(w.Frame2->isVisible());
    EXPECT_FALSE(w.Frame1->isVisible());
    EXPECT_EQ(w.Frame2->geometry(), page2) << "page 2 keeps its design size";

    w.TabStrip1->setSelectedIndex(1);
    EXPECT_TRUE(w.Frame1->isVisible());
    EXPECT_FALSE(w.Frame2->isVisible());
    // Selecting a tab rewrites its caption. The first tab starts as 初始赛次 and reads 初赛赛次 once it
    // has been chosen again.
    EXPECT_EQ(w.TabStrip1->caption(1), u"初赛赛次"_s);
}

TEST_F(CheckinWindow, LaysOutPageOneByItsOwnProportionsOnEveryResize) {
    FrmJLB& w = window();
    w.show();
    // The steps add up, since each is applied to the size the last one left: unchanged, then 300
    // by 200 larger, then 200 by 100 smaller, which ends 100 by 100 above the start. Growing and
    // shrinking are both covered.
    for (const QSize grow : {QSize(0, 0), QSize(300, 200), QSize(-200, -100)}) {
        SCOPED_TRACE(grow.width());
        w.resize(w.size() + grow);
        testsupport::settleEvents();
        // Widgets sit on whole pixels while the proportions are worked out in twips, so a result
        // may be off by a pixel's worth of twips, plus one for rounding.
        const int onePixel = ui::pxToTwipsX(1) + 1;
        EXPECT_NEAR(ui::width(w.Frame1), 0.9 * ui::width(&w), onePixel);
        EXPECT_NEAR(ui::height(w.Frame1), 0.8 * ui::height(&w), onePixel);
        // The grid is measured against its frame and not the window. In a window 10000 twips wide
        // the frame is 9000 and the grid 0.96 of that, 8640.
        EXPECT_NEAR(ui::width(w.DGdm), 0.96 * ui::width(w.Frame1), onePixel);
        EXPECT_NEAR(ui::height(w.DGdm), 0.85 * ui::height(w.Frame1), onePixel);
        // The data control and the nine buttons share one top edge, 120 twips below the grid, so
        // they must move down with the grid when it grows.
        const int rowTop = ui::top(w.DGdm) + ui::height(w.DGdm) + 120;
        for (QWidget* c :
             std::initializer_list<QWidget*>{w.AdcM, w.CmdBP, w.CmdSJ, w.Cmd1, w.cmdDel, w.Command1,
                                             w.CmdPrint, w.CmdEXCEL, w.Command4, w.Command5})
            EXPECT_NEAR(ui::top(c), rowTop, onePixel) << c->objectName().toStdString();
    }
}

// A small meet: 100米 for two groups, the 甲 group's second heat all of one unit, a special heat between.
std::vector<Row> smallMeet() {
    // The stored order is deliberately not the sorted one: 012SP stands between 001 and 002. The
    // swap test counts its row distance over it, and the draw test expects it to move to the end.
    // Lane 1 is empty in the three sprint heats, which lets the draw test see that the draw keeps
    // to the occupied lanes.
    return {
        heatRow(u"001"_s, u"100米"_s, u"甲"_s,
                {u"-"_s, u"张一@一中"_s, u"王二@二中"_s, u"李三@三中"_s, u"赵四@四中"_s}),
        heatRow(u"012SP"_s, u"1500米"_s, u"甲"_s, {u"ID1"_s, u"ID2"_s, u"ID3"_s}),
        heatRow(u"002"_s, u"100米"_s, u"甲"_s, {u"-"_s, u"孙五@五中"_s, u"周六@五中"_s, u"吴七@五中"_s}),
        heatRow(u"003"_s, u"100米"_s, u"乙"_s, {u"-"_s, u"郑八@一中"_s, u"钱九@二中"_s}),
    };
}

TEST_F(CheckinWindow, DrawsTheLanesThenSelectsAndCountsTheHeatsWhereAUnitStandsTwice) {
    addRows(u"预备进程"_s, smallMeet());
    // A fixed seed and a fixed clock make the draw come out the same on every run.
    vb::Rng::instance().seed(7);
    vb::Rng::instance().setClock([] { return int64_t{43200000}; });
    FrmJLB& w = window();
    ado::Recordset& heats = w.AdcM->recordset();
    // Heat 003 is selected before the draw to show that the check for equal units adds to a
    // selection and doesn't replace it.
    const ado::Bookmark earlier = bookmarkOf(heats, u"003"_s);
    w.DGdm->selBookmarks().add(earlier);
    // The athletes as they stood before the draw, kept to compare with those read from the table
    // afterwards.
    const std::vector<checkin::TableHeat> before = checkin::readHeatTable(heats);

    m_dialogs.expectMessage(u"本操作进行抽签分配赛道，继续吗？"_s)
        .buttons(ui::MsgButtons::YesNo)
        .answer(ui::msg::Yes);
    m_dialogs.expectMessage(testsupport::contains(u"抽签分配赛道工作已完成！"_s))
        .buttons(ui::MsgButtons::YesNo)
        .answer(ui::msg::No);
    m_dialogs
        .expectMessage(
            u"经检查，仍有  1 小组存在同单位的选手，见表内高亮显示部分！可以进行人工调整（使用“同单位交换道次”按钮）。"_s)
        .buttons(ui::MsgButtons::OK);
    w.CmdSJ->click();

    EXPECT_EQ(heats.sort(), u"项目码,组码"_s);
    // The event is compared as text: "100米" comes before "1500米" because of the second character.
    // The two 甲 heats of 100米 come first, then the 乙 heat, then the special one.
    EXPECT_EQ(numbers(heats), (QStringList{u"001"_s, u"002"_s, u"003"_s, u"012SP"_s}));
    // Three athletes of 五中 in two heats: whichever way the draw falls, exactly one heat holds two of them.
    ado::Bookmark doubled = 0;
    for (const checkin::TableHeat& t : checkin::readHeatTable(heats)) {
        int fives = 0;
        for (int l = 1; l <= 8; ++l)
            if (t.heat.unit(l) == u"五中"_s) ++fives;
        // The three athletes can fall 2 and 1 or 3 and 0 over the two heats, so "at least two"
        // finds the one heat in both cases.
        if (fives >= 2) doubled = t.bookmark;
    }
    // 0 means that no heat was found. The test stops here, as comparing the selection with it
    // would say nothing.
    ASSERT_NE(doubled, ado::Bookmark{0});
    EXPECT_EQ(w.DGdm->selBookmarks().list(), (QList<ado::Bookmark>{earlier, doubled}))
        << "the found heat is added, the earlier selection kept";

    // Every heat keeps its occupied lanes; the 甲 group's athletes stay in it, whole.
    QStringList athletesBefore, athletesAfter;
    // Collects "name/unit/code" for the 甲 lane heats and sorts the list. Moving to another lane or
    // heat leaves the list unchanged, while a lost or doubled athlete, or a name parted from its
    // unit or code, changes it.
    const auto athletes = [](const std::vector<checkin::TableHeat>& rows, QStringList& out) {
        for (const checkin::TableHeat& t : rows) {
            if (t.heat.group != u"甲" || t.heat.isSpecial()) continue;
            for (int l = 1; l <= 8; ++l)
                if (arrangement::hasText(t.heat.name(l)))
                    out << *t.heat.name(l) + u'/' + *t.heat.unit(l) + u'/' + *t.heat.code(l);
        }
        out.sort();
    };
    athletes(before, athletesBefore);
    athletes(checkin::readHeatTable(heats), athletesAfter);
    EXPECT_EQ(athletesAfter, athletesBefore);
    for (const checkin::TableHeat& t : checkin::readHeatTable(heats)) {
        QString lanes;
        for (int l = 1; l <= 8; ++l)
            lanes += arrangement::hasText(t.heat.name(l)) ? u'x' : u'.';
        // One mark per lane, x for taken: heat 001 has lanes 2 to 5, 002 lanes 2 to 4, 003 lanes 2
        // and 3, and the special heat its first three slots. The draw may change who stands in a
        // lane but not which lanes are in use.
        const QString expected = t.heat.isSpecial()             ? u"xxx....."_s
                                 : *t.heat.heatNumber == u"001" ? u".xxxx..."_s
                                 : *t.heat.heatNumber == u"002" ? u".xxx...."_s
                                                                : u".xx....."_s;
        EXPECT_EQ(lanes, expected) << t.heat.heatNumber->toStdString();
    }
}

TEST_F(CheckinWindow, AnsweringNoToTheDrawChangesNothing) {
    addRows(u"预备进程"_s, smallMeet());
    FrmJLB& w = window();
    m_dialogs.expectMessage(u"本操作进行抽签分配赛道，继续吗？"_s).answer(ui::msg::No);
    w.CmdSJ->click();
    // An empty sort and the stored order show that the question comes before the rows are sorted,
    // so No leaves even the view as it was.
    EXPECT_EQ(w.AdcM->recordset().sort(), u""_s);
    EXPECT_EQ(numbers(w.AdcM->recordset()), (QStringList{u"001"_s, u"012SP"_s, u"002"_s, u"003"_s}));
}

TEST_F(CheckinWindow, DrawingAnEmptyFirstRoundEndsAfterTheFirstQuestion) {
    FrmJLB& w = window();
    m_dialogs.expectMessage(u"本操作进行抽签分配赛道，继续吗？"_s).answer(ui::msg::Yes);
    w.CmdSJ->click();
    // No further message is queued, and the sort is still empty: the missing rows are noticed
    // before the table is sorted or any lane drawn.
    EXPECT_EQ(w.AdcM->recordset().sort(), u""_s);
    EXPECT_EQ(w.DGdm->selBookmarks().count(), 0);
}

TEST_F(CheckinWindow, SwapsOneLaneOfTheSelectedHeatWithTheNextHeatOfItsGroup) {
    addRows(u"预备进程"_s, smallMeet());
    FrmJLB& w = window();
    select(*w.DGdm, {u"001"_s});
    // Both offers to search for equal units first are declined, which leads on to the swap by
    // hand.
    m_dialogs.expectMessage(testsupport::contains(u"本操作检查各小组的还有没有参赛单位相同"_s))
        .answer(ui::msg::No);
    m_dialogs.expectMessage(testsupport::contains(u"需要先自动查找有相同单位的小组吗？"_s))
        .answer(ui::msg::No);
    // The swap takes lane 2 of 001, 张一 of 一中, then goes two rows on, past 012SP to 002, and takes
    // lane 3 there, 周六 of 五中. A distance of 1 would have pointed at the special heat.
    m_dialogs.expectInput(u"请输入拟调换本行的第几赛道：（1-8）"_s).answer(u"2"_s);
    m_dialogs.expectInput(testsupport::contains(u"目标行间隔值"_s)).answer(u"2"_s); // 012SP sorts between
    m_dialogs.expectInput(u"请输入拟与本行调换的目标行的第几赛道（1-8）："_s).answer(u"3"_s);
    m_dialogs.expectMessage(u"已完成交换！"_s);
    w.Command4->click();
    // The columns come in stored order, 001, 012SP, 002, 003, so index 2 is heat 002. 周六 now
    // stands in lane 2 of 001 and 张一 in lane 3 of 002, with the unit moved along, while the
    // neighbouring lanes keep their names.
    EXPECT_EQ(column(u"预备进程"_s, u"姓名2"_s), (QStringList{u"周六"_s, u"ID2"_s, u"孙五"_s, u"郑八"_s}));
    EXPECT_EQ(column(u"预备进程"_s, u"姓名3"_s), (QStringList{u"王二"_s, u"ID3"_s, u"张一"_s, u"钱九"_s}));
    EXPECT_EQ(column(u"预备进程"_s, u"单位3"_s).at(2), u"一中"_s);
}

TEST_F(CheckinWindow, CopiesExactlyOneSelectedHeatOfEitherPageToTheClipboard) {
    // The blanks around the number and after the event are part of the test: the copied text has
    // the number trimmed and the event as stored.
    const Row heat =
        heatRow(u" 007 "_s, u"100米 "_s, u"甲"_s, {u"-"_s, u"-"_s, u"A3"_s, u"A4"_s, u"A5"_s, u"A6"_s});
    addRows(u"预备进程"_s, {heat, heatRow(u"008"_s, u"100米"_s, u"甲"_s, {u"B1"_s})});
    addRows(u"后续进程"_s, {heat, heatRow(u"008"_s, u"100米"_s, u"甲"_s, {u"B1"_s})});
    // Between Z and E stand the number, event, group and round, then one field per lane with the
    // athlete's code. Lanes 1, 2, 7 and 8 are Null and give empty fields, so a code's place in the
    // text still tells its lane.
    const QString frame = u"Z,007,100米 ,甲,初赛,,,A3#,A4#,A5#,A6#,,,E"_s;
    FrmJLB& w = window();
    const struct {
        const char* page;
        ui::DataGrid* grid;
        QPushButton* button;
    } pages[] = {{"first round", w.DGdm, w.Command1}, {"later rounds", w.DataGrid1, w.Command2}};
    for (const auto& p : pages) {
        SCOPED_TRACE(p.page);
        // A known text is put on the clipboard first, so that a refused copy can be seen to leave
        // it alone.
        clipboard::setText(u"之前的内容"_s);
        const QString refusal = u"一次必须且只能选择复制一个小组记录！"_s;
        m_dialogs.expectMessage(refusal);
        // Refused with nothing selected, and below with two rows selected: exactly one is
        // accepted.
        p.button->click();
        select(*p.grid, {u" 007 "_s, u"008"_s});
        m_dialogs.expectMessage(refusal);
        p.button->click();
        EXPECT_EQ(clipboard::getText(), u"之前的内容"_s);

        // Needed because select adds to the two rows already chosen, and a third attempt would be
        // refused as well.
        p.grid->selBookmarks().clear();
        select(*p.grid, {u" 007 "_s});
        m_dialogs.expectMessage(u"初赛进程的第 007 小组复制完成。请到主窗口发送信息框内粘贴。"_s);
        p.button->click();
        EXPECT_EQ(clipboard::getText(), frame);
    }
}

TEST_F(CheckinWindow, SavesTheLaterRoundsAsATextFileAndOffersTheLastNameAgain) {
    // Stored with 2 before 1, so a file sorted by heat number would differ from one written in the
    // grid's order.
    addRows(u"后续进程"_s,
            {heatRow(u"2"_s, u"100米"_s, u"甲"_s, {u"张三"_s}), heatRow(u"1"_s, u"100米"_s, u"甲"_s, {})});
    FrmJLB& w = window();
    const QString title = u"将当前检录表内容另存为文本文件,请指定路径和文件名:"_s;
    const QString path = m_folder.path() + u"/后续.txt"_s;

    // No name has been given yet, so a cancel here ends the export without the question that names
    // a file.
    m_dialogs.expectSaveFile(title).cancel();
    w.Command7->click();
    EXPECT_FALSE(QFile::exists(path)) << "a first cancel stops";

    m_dialogs.expectSaveFile(title).answer(path);
    m_dialogs.expectMessage(u"确实要导出到  '"_s + path + u"' 文件吗?"_s)
        .buttons(ui::MsgButtons::YesNo)
        .answer(ui::msg::Yes);
    m_dialogs.expectMessage(u"已完成检录表导出，共  2 行记录。"_s);
    w.Command7->click();
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = f.readAll().split('\n');
    // Two rows ending in CR LF, split at the LF, give three parts: each row keeps its CR, and the
    // last part is the empty rest after the final line end.
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines[0].startsWith("2,100")) << "in the grid's order";
    EXPECT_TRUE(lines[0].endsWith('\r'));
    EXPECT_TRUE(lines[2].isEmpty());

    // Cancelling later still names the earlier file; answering No leaves it as it is.
    m_dialogs.expectSaveFile(title).cancel();
    m_dialogs.expectMessage(u"确实要导出到  '"_s + path + u"' 文件吗?"_s).answer(ui::msg::No);
    w.Command7->click();
    // The question being the last prompt shows that No ended the export: a finished one would have
    // reported its row count after it.
    EXPECT_EQ(m_dialogs.prompts().back().text, u"确实要导出到  '"_s + path + u"' 文件吗?"_s);
}

TEST_F(CheckinWindow, SavingAnEmptyTableLeavesAnEmptyFileAndSaysSo) {
    FrmJLB& w = window();
    const QString path = m_folder.path() + u"/空.txt"_s;
    m_dialogs.expectSaveFile().answer(path);
    m_dialogs.expectMessage(testsupport::contains(u"确实要导出到"_s)).answer(ui::msg::Yes);
    m_dialogs.expectMessage(u"当前检录表内容为空，请先编排出完整的检录表之后，再导出。"_s);
    w.Command7->click();
    // The file is created before the table is found to be empty, so after the message an empty
    // file remains.
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_EQ(QFile(path).size(), 0);
}

TEST_F(CheckinWindow, PrintsTheSelectedHeatsSixToALandscapePageAndFiveToAPortraitPage) {
    std::vector<Row> rows;
    // Eleven rows suffice for both page sizes: seven of them need a second landscape page of six,
    // and eleven need a third portrait page of five.
    for (int i = 1; i <= 11; ++i)
        rows.push_back(heatRow(vb::zeroPad(i, 3), u"100米"_s, u"甲"_s, {u"A"_s + QString::number(i)}));
    addRows(u"预备进程"_s, rows);
    addRows(u"后续进程"_s, rows);
    FrmJLB& w = window();
    testsupport::RecordingPrinter printer;

    m_dialogs.expectMessage(u"没有选择小组！"_s).buttons(ui::MsgButtons::OK);
    w.Command5->click();
    EXPECT_TRUE(printer.documents().empty()) << "no heat selected, nothing printed";
    QStringList seven;
    for (int i = 1; i <= 7; ++i)
        seven << vb::zeroPad(i, 3);
    select(*w.DGdm, seven);
    w.Command5->click();
    ASSERT_EQ(printer.documents().size(), 1u);
    const auto& first = printer.documents()[0];
    // 7 heats at six to a page make 6 + 1, two pages.
    ASSERT_EQ(first.pages.size(), 2u);
    EXPECT_EQ(first.pages[0].orientation, printer::Landscape);
    EXPECT_TRUE(first.ended);

    m_dialogs.expectMessage(u"没有选择小组！"_s).buttons(ui::MsgButtons::OK);
    w.Command6->click();
    QStringList eleven;
    for (int i = 1; i <= 11; ++i)
        eleven << vb::zeroPad(i, 3);
    select(*w.DataGrid1, eleven);
    m_dialogs.expectMessage(u"将按所选的行打印出表格,成绩栏内容是否打印?"_s)
        .buttons(ui::MsgButtons::YesNoCancel)
        .caption(u"打印小组表"_s)
        .answer(ui::msg::Cancel);
    w.Command6->click();
    // Cancel must end the print before the second question, for which no answer is queued, and the
    // count stays at the one document of the first round.
    EXPECT_EQ(printer.documents().size(), 1u) << "Cancel to the first question prints nothing";
    // The selection outlives the cancelled print, so the same eleven rows are printed without
    // being picked again.
    m_dialogs.expectMessage(u"将按所选的行打印出表格,成绩栏内容是否打印?"_s).answer(ui::msg::No);
    m_dialogs.expectMessage(u"是否打印各录取选手的成绩和名次?"_s)
        .caption(u"打印小组表"_s)
        .answer(ui::msg::Yes);
    w.Command6->click();
    ASSERT_EQ(printer.documents().size(), 2u);
    const auto& later = printer.documents()[1];
    // 11 heats at five to a page make 5 + 5 + 1, three pages.
    ASSERT_EQ(later.pages.size(), 3u);
    EXPECT_EQ(later.pages[0].orientation, printer::Portrait);
}

// With no printer, 打印检录表 wrote its PDF into the output folder and said nothing: the teacher waited at a
// printer. Both check-in prints end by naming the file.
TEST_F(CheckinWindow, WithoutAPrinterBothCheckinPrintsEndByNamingTheirPdf) {
    addRows(u"预备进程"_s, {heatRow(u"001"_s, u"100米"_s, u"甲"_s, {u"张一"_s})});
    addRows(u"后续进程"_s, {heatRow(u"001"_s, u"100米"_s, u"甲"_s, {u"张一"_s}, u"决赛"_s)});
    FrmJLB& w = window();
    testsupport::RecordingPrinter printer;
    const QString pdf = QDir(shell::outputFolder()).filePath(u"Kestrune-20261214-093000.pdf"_s);
    // Gives the recorder a PDF path to report, as if the print had gone to a file. The message
    // must then repeat that path in the platform's own notation.
    printer.answerPdf(pdf);
    const QString told = u"没有可用的打印机，打印内容已保存为 PDF 文件：\n"_s + QDir::toNativeSeparators(pdf);

    select(*w.DGdm, {u"001"_s});
    m_dialogs.expectMessage(told);
    w.Command5->click();
    // Checked after each click, so that a message missing from the first print can't be made up
    // for by the second one.
    m_dialogs.verify();

    select(*w.DataGrid1, {u"001"_s});
    m_dialogs.expectMessage(u"将按所选的行打印出表格,成绩栏内容是否打印?"_s).answer(ui::msg::No);
    m_dialogs.expectMessage(u"是否打印各录取选手的成绩和名次?"_s).answer(ui::msg::No);
    m_dialogs.expectMessage(told);
    w.Command6->click();
    m_dialogs.verify();
    EXPECT_EQ(printer.documents().size(), 2u);
}

// The heat numbers printed in the boxes of a document, page by page, in drawing order.
QStringList printedHeats(const testsupport::RecordingPrinter::Document& document) {
    // Finds each box by its 小组序号: label and takes as its number the next text drawn that lies
    // further right at nearly the same height. The labels drawn in between share the label's left
    // edge and are passed over. Heights are compared with a margin because number and label stand
    // a twelfth of a row apart. The numbers are printed padded with blanks, so they are trimmed. A
    // label without such a text adds nothing and makes the list shorter.
    QStringList out;
    for (const testsupport::RecordingPrinter::Page& page : document.pages) {
        const QList<testsupport::RecordingPrinter::Text> texts = page.texts();
        for (qsizetype i = 0; i + 1 < texts.size(); ++i)
            if (texts[i].text == u"小组序号:"_s) {
                // The number follows the eight labels of the box.
                for (qsizetype j = i + 1; j < texts.size(); ++j)
                    if (texts[j].x > texts[i].x + 1 && std::abs(texts[j].y - texts[i].y) < 200) {
                        out << texts[j].text.trimmed();
                        break;
                    }
            }
    }
    return out;
}

// A first round as a meet day has it: lane heats of the sprints, relays, and special heats (800 m, 24
// athletes each) at the end. The teacher picks every row with the row selectors (a click on the first, a
// Shift+click on the last, the grid scrolled down to it) and prints: every lane heat and relay is printed,
// six to a page, in one finished document, and the special heats, which a lane box cannot hold, are named
// with the way they print. A second pick of other rows prints a second document.
TEST_F(CheckinWindow, PrintingEveryPickedRowPrintsEveryLaneHeatAndRelayAndNamesTheSpecialHeatsLeftOut) {
    // 66 rows in all: lane heats 001 to 040, relays 041 to 046 and special heats 047SP to 066SP.
    // Row r of the grid, counted from 0, therefore holds heat r + 1.
    std::vector<Row> rows;
    QStringList laneHeats, relays, special;
    for (int i = 1; i <= 40; ++i) {
        laneHeats << vb::zeroPad(i, 3);
        rows.push_back(heatRow(laneHeats.back(), i <= 20 ? u"100米"_s : u"200米"_s, u"甲"_s, {u"A"_s}));
    }
    for (int i = 41; i <= 46; ++i) {
        relays << vb::zeroPad(i, 3);
        rows.push_back(heatRow(relays.back(), u"4×100米"_s, u"甲"_s, {u"一班@一班"_s, u"二班@二班"_s}));
    }
    for (int i = 47; i <= 66; ++i) {
        special << vb::zeroPad(i, 3) + u"SP"_s;
        QStringList slots;
        // Eight words fill 24 columns, as heatRow also derives a unit and a code from each, so a
        // special heat has its name, unit and code columns all taken.
        for (int s = 1; s <= 8; ++s)
            slots << u"0100"_s + QString::number(s);
        rows.push_back(heatRow(special.back(), u"800米"_s, u"甲"_s, slots));
    }
    addRows(u"预备进程"_s, rows);
    FrmJLB& w = window();
    w.show();
    testsupport::settleEvents();
    QTableView* view = w.DGdm->view();
    QHeaderView* selectors = view->verticalHeader();
    const auto clickSelector = [&](int row, Qt::KeyboardModifiers modifiers) {
        // Scrolling comes first and is left to settle, because the header's position for a row is
        // relative to what is scrolled into view. For a row outside the view the click would miss.
        view->scrollTo(view->model()->index(row, 0));
        testsupport::settleEvents();
        const QPoint at(selectors->width() / 2,
                        selectors->sectionViewportPosition(row) + selectors->sectionSize(row) / 2);
        QTest::mouseClick(selectors->viewport(), Qt::LeftButton, modifiers, at);
    };
    clickSelector(0, Qt::NoModifier);
    clickSelector(65, Qt::ShiftModifier);
    ASSERT_EQ(w.DGdm->selBookmarks().count(), 66);

    testsupport::RecordingPrinter printer;
    // The message is expected once for the whole print and lists the left-out numbers in row
    // order, two blanks apart.
    m_dialogs.expectMessage(u"以下特殊组没有道次，不能打印成检录表：\n"_s + special.join(u"  "_s) +
                            u"\n请逐个选中后用“打 印”按钮打印。"_s);
    w.Command5->click();
    m_dialogs.verify();
    ASSERT_EQ(printer.documents().size(), 1u);
    const testsupport::RecordingPrinter::Document& all = printer.documents()[0];
    EXPECT_TRUE(all.ended);
    // 40 lane heats and 6 relays are 46 boxes, seven full pages and one with four.
    EXPECT_EQ(all.pages.size(), 8u) << "46 boxes, six to a page";
    EXPECT_EQ(printedHeats(all), laneHeats + relays);

    // Other rows picked: the relays alone, with Ctrl.
    clickSelector(40, Qt::NoModifier);
    for (int r = 41; r <= 45; ++r)
        clickSelector(r, Qt::ControlModifier);
    w.Command5->click();
    ASSERT_EQ(printer.documents().size(), 2u);
    EXPECT_TRUE(printer.documents()[1].ended);
    EXPECT_EQ(printedHeats(printer.documents()[1]), relays);
}

// A box on the page, in the printer's units, and where the heat box puts its lines and texts in it:
// eleven row units down, nine column units across.
struct Box {
    // All four are in the units of the printer's drawing area, not in row or column units.
    double left, top, width, height;
    // Column 0 to 1 holds the row labels and lane n spans n to n + 1. In a box 9000 wide a column
    // is 1000, so a text of lane 3 that starts at 3.2 stands 3200 from the left edge.
    double x(double columnUnits) const { return left + columnUnits * width / 9; }
    // The first three row units are the head, 3 to 9 the ruled grid and the rest the note. In a
    // box 2200 high a row is 200, so the grid begins 600 below the top.
    double y(double rowUnits) const { return top + rowUnits * height / 11; }
};

// The page's drawing area once the print has set its orientation.
QSizeF drawingArea(int orientation) {
    // Takes the current printer, so a RecordingPrinter has to exist before the call for the
    // measures to be those of the pages it records. The orientation must be set before width and
    // height are read, as they change with it, and it stays set afterwards.
    printer::Printer& p = printer::Printer::current();
    p.setOrientation(orientation);
    return {p.scaleWidth(), p.scaleHeight()};
}

// The first box of a landscape page and the second below it (the left column fills first), and the first
// of a portrait page, as fractions of the drawing area.
Box firstLandscapeBox(QSizeF a) {
    // The boxes are given as fractions, so the expected places follow whatever page size the
    // printer reports.
    return {0.025 * a.width(), 0.025 * a.height(), 0.45 * a.width(), 0.30 * a.height()};
}
Box secondLandscapeBox(QSizeF a) {
    // 0.35 is the top margin of 0.025, the first box's height of 0.30 and a gap of 0.025.
    return {0.025 * a.width(), 0.35 * a.height(), 0.45 * a.width(), 0.30 * a.height()};
}
Box firstPortraitBox(QSizeF a) {
    // Five boxes of 0.20 fill the height exactly, which is why the first starts at 0, and the
    // sides keep 0.075 each.
    return {0.075 * a.width(), 0, 0.85 * a.width(), 0.20 * a.height()};
}

// The text printed with its top-left corner at (x, y), to a twip; "<none>" when nothing is there.
QString textAt(const testsupport::RecordingPrinter::Page& page, double x, double y) {
    for (const testsupport::RecordingPrinter::Text& t : page.texts())
        if (std::abs(t.x - x) < 1 && std::abs(t.y - y) < 1) return t.text;
    return u"<none>"_s;
}

// The cell of lane `lane` in grid row `row` (1 姓名, 2 单位, 3 编码, 4 成绩, 5 名次) of a box.
QString laneCell(const testsupport::RecordingPrinter::Page& page, const Box& box, int row, int lane) {
    // Works for a text printed on one line in full size, which starts 0.2 into its column and a
    // third of a row down. Row 4 of lane 2 is looked up at 2.2 across and 7 1/3 down. A name
    // wrapped onto two lines starts at other heights and isn't found here.
    return textAt(page, box.x(lane + 0.2), box.y(3 + row + 1.0 / 3));
}

TEST_F(CheckinWindow, PrintsOneFirstRoundBoxWithItsRulesAndTextsWhereTheHeatBoxPutsThem) {
    Row heat = heatRow(u"001"_s, u"男子110米栏"_s, u"高中组"_s, {u"欧阳娜娜娜娜娜@北京市第一中学"_s});
    // Column 20 is the code of lane 1 and replaces the "name#" that heatRow put there.
    heat[20] = u"01001"_s;
    heat[28] = u"12.50"_s; // a stored result stays off the first round's box
    addRows(u"预备进程"_s, {heat});
    FrmJLB& w = window();
    testsupport::RecordingPrinter printer;
    // Worked out before the print, using the landscape orientation that the first round's boxes
    // are printed in.
    const Box box = firstLandscapeBox(drawingArea(printer::Landscape));
    select(*w.DGdm, {u"001"_s});
    w.Command5->click();
    ASSERT_EQ(printer.documents().size(), 1u);
    ASSERT_EQ(printer.documents()[0].pages.size(), 1u);
    const testsupport::RecordingPrinter::Page& page = printer.documents()[0].pages[0];

    // Seven rules across the grid, then ten lines down it, and nothing above the header band.
    const QList<testsupport::RecordingPrinter::Line> lines = page.lines();
    // The rules come at index 0 to 6 and the lines down at 7 to 16, so the checks below depend on
    // the drawing order as well as on the places.
    ASSERT_EQ(lines.size(), 17);
    for (int k = 3; k <= 9; ++k) {
        const auto& l = lines[k - 3];
        EXPECT_NEAR(l.x1, box.x(0), 1);
        EXPECT_NEAR(l.x2, box.x(9), 1);
        EXPECT_NEAR(l.y1, box.y(k), 1) << "rule " << k;
        EXPECT_NEAR(l.y2, box.y(k), 1) << "rule " << k;
    }
    for (int j = 0; j <= 9; ++j) {
        const auto& l = lines[7 + j];
        EXPECT_NEAR(l.x1, box.x(j), 1) << "line " << j;
        EXPECT_NEAR(l.x2, box.x(j), 1) << "line " << j;
        EXPECT_NEAR(l.y1, box.y(3), 1);
        EXPECT_NEAR(l.y2, box.y(9), 1);
    }

    // Labels, header and lane cells by their top-left corners; long texts cut to six characters, and
    // those still too wide for their cell printed smaller and cut where they fill it; a name and a unit
    // whole, on the two lines of their row.
    const struct {
        double across, down;
        QString text;
    } texts[] = {
        {0.25, 2 + 1.0 / 3, u"小组序号:"_s},
        {1.75, 2.25, u"001   "_s},
        {3.25, 2.25, u"项目:"_s},
        {4, 2.25, u"男子110米"_s},
        {5.25, 2.25, u"分组:"_s},
        {6, 2.25, u"高中组   "_s},
        {7.25, 2.25, u"属性:"_s},
        {8, 2.25, u"初赛    "_s},
        {0.25, 3 + 1.0 / 3, u"赛道"_s},
        {1 + 1.0 / 3, 3 + 1.0 / 3, u" 1"_s},
        {8 + 1.0 / 3, 3 + 1.0 / 3, u" 8"_s},
        {1.2, 6 + 1.0 / 3, u"01001 "_s},
        {1.2, 7 + 1.0 / 3, QString(10, u' ')}, // a result cell holds a time h:mm:ss.xx
        {0.25, 8 + 1.0 / 3, u"名次"_s},
        {0.25, 9 + 1.0 / 3, u"备注:"_s},
    };
    // Short texts are expected with their padding: "001" fills six characters, and "男子110米栏" loses
    // its seventh. The blanks belong to the comparison.
    for (const auto& t : texts)
        EXPECT_EQ(textAt(page, box.x(t.across), box.y(t.down)), t.text) << t.text.toStdString();
    const struct {
        int row;
        QString text;
    } wrapped[] = {{1, u"欧阳娜娜娜娜娜"_s}, {2, u"北京市第一中学"_s}};
    // Both texts have seven characters, one more than a cell's six, so they are set on two lines
    // whose heights aren't fixed here. What counts is that both lines start at the cell's left
    // edge, lie inside its row and together give the whole text.
    for (const auto& cell : wrapped) {
        QStringList shown;
        for (const testsupport::RecordingPrinter::Text& t : page.texts())
            if (std::abs(t.x - box.x(1.2)) < 1 && t.y > box.y(3 + cell.row) && t.y < box.y(4 + cell.row))
                shown << t.text;
        EXPECT_EQ(shown.size(), 2);
        EXPECT_EQ(shown.join(QString()), cell.text);
    }
    // Eight labels down the left, the heat number, eight lane numbers, three head labels and their
    // three values, 40 cells for five rows of eight lanes, and two extra lines for the wrapped
    // name and unit: 65 texts. A note would make one more.
    EXPECT_EQ(page.texts().size(), 8 + 1 + 8 + 3 + 3 + 40 + 2) << "no note on a check-in box";
}

// A later round's box printed the heat times 66.55 and 69 of a race where the officials read 1:06.55 and
// 1:09.00.
TEST_F(CheckinWindow, PrintsLaterRoundResultsAsAPersonReadsThemAndOneThatIsNoResultBlank) {
    // 800米 is run in heats (capacity 8): its results are times.
    addRows(u"项目"_s, {{u"800米"_s, vb::Variant::null(), vb::Variant::null(), vb::Variant::null(), u"8"_s}});
    Row heat = heatRow(u"1"_s, u"800米"_s, u"甲"_s, {u"张一"_s, u"王二"_s, u"李三"_s, u"赵四"_s, u"钱五"_s},
                       u"决赛"_s);
    const QString blank(10, u' ');
    const struct {
        // For each lane the stored result and place, then the padded texts expected for them.
        // 66.55 is 60 + 6.55 and prints as 1:06.55, 69 gains its hundredths as 1:09.00, and 2:22.9
        // is filled up to 2:22.90. 犯规 isn't a time and prints blank while its place stays, "0" is
        // kept as it is, and the blanks around " 1 " are dropped.
        QString result, place, resultCell, placeCell;
    } lanes[] = {
        {u"66.55"_s, u" 1 "_s, u"1:06.55   "_s, u"1     "_s}, {u"69"_s, u"2"_s, u"1:09.00   "_s, u"2     "_s},
        {u"2:22.9"_s, u"3"_s, u"2:22.90   "_s, u"3     "_s},  {u"犯规"_s, u"4"_s, blank, u"4     "_s},
        {u"0"_s, u""_s, u"0         "_s, u"      "_s},
    };
    for (int l = 1; l <= 5; ++l) {
        // Lane 1's result is column 28 and its place column 36, hence the offsets 27 and 35.
        heat[static_cast<size_t>(27 + l)] = lanes[l - 1].result;
        heat[static_cast<size_t>(35 + l)] = lanes[l - 1].place;
    }
    addRows(u"后续进程"_s, {heat});
    FrmJLB& w = window();
    testsupport::RecordingPrinter printer;
    const Box box = firstPortraitBox(drawingArea(printer::Portrait));
    select(*w.DataGrid1, {u"1"_s});
    // The first question is answered Yes both times. With No to the second one, results and places
    // must both stay blank, so the Yes to the first alone doesn't bring the results out.
    for (const int answer : {ui::msg::Yes, ui::msg::No}) {
        m_dialogs.expectMessage(u"将按所选的行打印出表格,成绩栏内容是否打印?"_s).answer(ui::msg::Yes);
        m_dialogs.expectMessage(u"是否打印各录取选手的成绩和名次?"_s).answer(answer);
        w.Command6->click();
        // The second round of the loop adds a document, so the last one is the print just made.
        const testsupport::RecordingPrinter::Page& page = printer.documents().back().pages.at(0);
        for (int l = 1; l <= 5; ++l) {
            const bool shown = answer == ui::msg::Yes;
            EXPECT_EQ(laneCell(page, box, 4, l), shown ? lanes[l - 1].resultCell : blank) << "lane " << l;
            EXPECT_EQ(laneCell(page, box, 5, l), shown ? lanes[l - 1].placeCell : u"      "_s)
                << "lane " << l;
        }
    }
}

TEST_F(CheckinWindow, AShortHeatAfterAFullOnePrintsBlanksNotTheHeatBefore) {
    QStringList full;
    // Both places of %1 take the lane number, giving 选手3@单位3 for lane 3, so a leftover text would
    // show which lane it came from.
    for (int l = 1; l <= 8; ++l)
        full << u"选手%1@单位%1"_s.arg(l);
    Row shortHeat = heatRow(u"002"_s, u"100米"_s, u"甲"_s, {u"赵一"_s, u"钱二"_s});
    // A Null round after a heat that has one: a value carried over would show 初赛 in the second
    // box.
    shortHeat[3] = vb::Variant::null();
    addRows(u"预备进程"_s, {heatRow(u"001"_s, u"200米"_s, u"乙"_s, full), shortHeat});
    FrmJLB& w = window();
    testsupport::RecordingPrinter printer;
    const QSizeF area = drawingArea(printer::Landscape);
    select(*w.DGdm, {u"001"_s, u"002"_s});
    w.Command5->click();
    const testsupport::RecordingPrinter::Page& page = printer.documents().at(0).pages.at(0);
    const Box first = firstLandscapeBox(area);
    const Box second = secondLandscapeBox(area);
    // Makes sure that the full heat really filled lane 8, since otherwise the blanks checked below
    // would prove nothing.
    EXPECT_EQ(laneCell(page, first, 1, 8), u"选手8   "_s);
    EXPECT_EQ(laneCell(page, second, 1, 2), u"钱二    "_s);
    // Lanes 3 to 8 of the short heat are Null, and their name, unit and code cells must be printed
    // as six blanks. Texts from the box before would appear at just these places.
    for (int l = 3; l <= 8; ++l)
        for (int row = 1; row <= 3; ++row)
            EXPECT_EQ(laneCell(page, second, row, l), u"      "_s) << "row " << row << " lane " << l;
    EXPECT_EQ(textAt(page, second.x(8), second.y(2.25)), u"      "_s) << "a Null round prints blank";
}

TEST_F(CheckinWindow, PrintbDrawsExactlyTheHeatSheetWithAnEmptyNote) {
    const checkin::PrintGrid grid =
        checkin::printGridOf(heatRow(u"007"_s, u"跳远"_s, u"甲"_s, {u"-"_s, u"张一@一中"_s, u"王二@二中"_s}),
                             false, meet::MeetLists{});
    // Runs one drawing on a recorder of its own and returns what was recorded as text, so that two
    // drawings can be compared whole. The document has to be ended before it is dumped.
    const auto draw = [&](const std::function<void()>& box) {
        testsupport::RecordingPrinter printer;
        box();
        printer::Printer::current().endDoc();
        return printer.dump();
    };
    const QString byWindow = draw([&] { window().printb(grid, 300, 400, 9000, 2200); });
    EXPECT_EQ(byWindow, draw([&] { checkin::PrintHeatSheet(grid, 300, 400, 9000, 2200, QString()); }));
    // The counter-check: a note changes the dump, so the equality above does depend on the note
    // being empty.
    EXPECT_NE(byWindow, draw([&] { checkin::PrintHeatSheet(grid, 300, 400, 9000, 2200, u"备"_s); }));
}

// Reads the workbook the window wrote into the output folder and opened for the user.
QString readBack(const QStringList& opened, const QString& script) {
    // Anything other than exactly one opened file is returned as text instead of being read, so
    // the caller's comparison fails and shows the paths.
    if (opened.size() != 1) return u"opened: "_s + opened.join(u", "_s);
    return testsupport::runPython(script, opened.front());
}

TEST_F(CheckinWindow, TheCheckinWorkbookFileShowsTheSheetsBlocksAndValuesToAnotherReader) {
    // The unit carries blanks on purpose: the block sheet is expected to show it trimmed, the
    // total sheet exactly as stored.
    Row lanes = heatRow(u"001"_s, u"100米"_s, u"甲"_s, {u"-"_s, u"张一@ 一中 "_s, u"王二@二中"_s});
    // Column 21 is lane 2's code. Digits with leading zeros must reach the workbook as text, as a
    // number would read back as 1.
    lanes[21] = u"001"_s;
    Row special(44, vb::Variant::null());
    special[0] = u"012SP"_s;
    special[1] = u"1500米"_s;
    special[2] = u"甲"_s;
    // Fills columns 4 to 23, so ID1 to ID8 fall in the name columns, ID9 to ID16 in the units and
    // ID17 to ID20 in the first four codes. The last four codes stay Null and must come out empty.
    for (int id = 1; id <= 20; ++id)
        special[static_cast<size_t>(3 + id)] = u"ID%1"_s.arg(id);
    addRows(u"预备进程"_s, {lanes, special});
    window().CmdEXCEL->click();
    // One workbook reached the output folder and was opened, whether or not another reader is at hand.
    ASSERT_EQ(m_desktop.openedFiles().size(), 1) << m_desktop.openedFiles().join(u", "_s).toStdString();
    if (!testsupport::openpyxlAvailable()) GTEST_SKIP() << "python3-openpyxl is not installed";

    // For a row: its column A, then the lines (left, top, right, bottom) of A in it and in the next row
    // and of I seven and eight rows down: a block's head row stays outside the lines, its last row inside.
    static const QString script = uR"PY(
import sys, openpyxl
wb = openpyxl.load_workbook(sys.argv[1])
print("tabs", "|".join(wb.sheetnames), "active", wb.active.title)
print("hidden", "|".join(s.title for s in wb.worksheets if s.sheet_state == "hidden"))
def lined(s, ref):
    b = s[ref].border
    return "".join("x" if side.style else "." for side in (b.left, b.top, b.right, b.bottom))
for name in ("小组检录表", "空白检录表"):
    s = wb[name]
    print(name, "selection", s.sheet_view.selection[0].sqref)
    for head in (2, 11, 12, 101, 102):
        print(" ", head, repr(s.cell(head, 1).value), lined(s, "A%d" % head), lined(s, "A%d" % (head + 1)),
              lined(s, "I%d" % (head + 7)), lined(s, "I%d" % (head + 8)))
s = wb["小组检录表"]
for r in range(2, 7):
    print(" ", "|".join(repr(s.cell(r, c).value) for c in range(1, 10)))
for r in range(12, 17):
    print(" ", "|".join(repr(s.cell(r, c).value) for c in range(1, 10)))
s = wb["初赛检录总表"]
print("初赛检录总表 selection", s.sheet_view.selection[0].sqref, repr(s["A1"].value), repr(s["AR1"].value),
      repr(s["A2"].value), repr(s["N2"].value), repr(s["V2"].value), repr(s["AC2"].value), lined(s, "AR3"))
)PY"_s;
    // On 小组检录表 the blocks start ten rows apart, at 2 and 12, and on 空白检录表 nine apart, from 2 to
    // 101. Below a head row seven rows are lined, so the block at 12 is lined from 13 to 19, and
    // the last block of each sheet is left selected: A13:I19 and A102:I108. On the total sheet N2
    // is lane 2's unit and V2 its code, while AC2 is lane 1's result, which is Null.
    EXPECT_EQ(readBack(m_desktop.openedFiles(), script).toStdString(),
              "tabs 小组检录表|空白检录表|初赛检录总表|Sheet1|Sheet2|Sheet3 active 小组检录表\n"
              "hidden Sheet1|Sheet2|Sheet3\n"
              "小组检录表 selection A13:I19\n"
              "  2 '序号：' .... xxxx xxxx ....\n"
              "  11 None .... .... xxxx xxxx\n"
              "  12 '序号：' .... xxxx xxxx ....\n"
              "  101 None .... .... .... ....\n"
              "  102 None .... .... .... ....\n"
              "空白检录表 selection A102:I108\n"
              "  2 '序号：' .... xxxx xxxx ....\n"
              "  11 '序号：' .... xxxx xxxx ....\n"
              "  12 '道次' xxxx xxxx .... ....\n"
              "  101 '序号：' .... xxxx xxxx ....\n"
              "  102 '道次' xxxx xxxx .... ....\n"
              "  '序号：'|'001'|'项目：'|'100米'|'分组：'|'甲'|'属性：'|'初赛'|None\n"
              "  '道次'|1|2|3|4|5|6|7|8\n"
              "  '姓名'|None|'张一'|'王二'|None|None|None|None|None\n"
              "  '单位'|None|'一中'|'二中'|None|None|None|None|None\n"
              "  '编码'|None|'001'|'王二#'|None|None|None|None|None\n"
              "  '序号：'|'012SP'|'项目：'|'1500米'|'分组：'|'甲'|'属性：'|None|None\n"
              "  '道次'|1|2|3|4|5|6|7|8\n"
              "  '姓名'|'ID1'|'ID2'|'ID3'|'ID4'|'ID5'|'ID6'|'ID7'|'ID8'\n"
              "  '单位'|'ID9'|'ID10'|'ID11'|'ID12'|'ID13'|'ID14'|'ID15'|'ID16'\n"
              "  '编码'|'ID17'|'ID18'|'ID19'|'ID20'|None|None|None|None\n"
              "初赛检录总表 selection A1:AR3 '小组序号' '名次8' '001' ' 一中 ' '001' None xxxx\n");
}

TEST_F(CheckinWindow, AnEmptyFirstRoundWritesTheHeadingRowAndAnEmptyBlankSheet) {
    if (!testsupport::openpyxlAvailable()) GTEST_SKIP() << "python3-openpyxl is not installed";
    window().CmdEXCEL->click();
    static const QString script = uR"PY(
import sys, openpyxl
wb = openpyxl.load_workbook(sys.argv[1])
print("tabs", "|".join(wb.sheetnames), "active", wb.active.title)
print("hidden", "|".join(s.title for s in wb.worksheets if s.sheet_state == "hidden"))
s = wb["初赛检录总表"]
print(s.sheet_view.selection[0].sqref, s.max_row, repr(s["A1"].value), repr(s["AR1"].value), s["AR1"].border.bottom.style)
print("空白检录表", wb["空白检录表"].max_row, repr(wb["空白检录表"]["A2"].value))
)PY"_s;
    // With no heats 小组检录表 isn't in the workbook at all and 空白检录表 comes to the front. That sheet is
    // empty, for which the reader still reports one row, and the total sheet consists of its
    // heading row alone.
    EXPECT_EQ(readBack(m_desktop.openedFiles(), script).toStdString(),
              "tabs 空白检录表|初赛检录总表|Sheet1|Sheet2|Sheet3 active 空白检录表\n"
              "hidden Sheet1|Sheet2|Sheet3\n"
              "A1:AR1 1 '小组序号' '名次8' thin\n"
              "空白检录表 1 None\n");
}

// A realistic first round: three sprints for two groups, three heats each, six athletes of seven schools
// in lanes 2 to 7; with results and places, as the later rounds carry them.
std::vector<Row> realisticHeats(bool withResults) {
    const QStringList units = {u"第一中学"_s, u"实验中学"_s, u"育才中学"_s, u"外国语学校"_s,
                               u"师大附中"_s, u"第二中学"_s, u"铁路中学"_s};
    const QStringList family = {u"王"_s, u"李"_s, u"张"_s, u"刘"_s, u"陈"_s, u"杨"_s, u"赵"_s, u"黄"_s};
    const QStringList given = {u"明"_s, u"华"_s, u"静"_s, u"伟"_s, u"芳"_s, u"强"_s, u"磊"_s};
    std::vector<Row> rows;
    int athlete = 0;
    int number = 0;
    for (const QString& event : {u"100米"_s, u"200米"_s, u"400米"_s})
        for (const QString& group : {u"男子甲组"_s, u"女子甲组"_s})
            for (int h = 0; h < 3; ++h) {
                // Lane 1 is left empty, so the athletes take lanes 2 to 7.
                QStringList lanes{u"-"_s};
                // The athlete count runs on across heats, 18 heats of six making 108 athletes. The
                // unit index moves by 3 modulo 7, so six athletes in a row come from six different
                // schools: before the draw no heat has two of one unit.
                for (int l = 2; l <= 7; ++l, ++athlete)
                    lanes << family[athlete % 8] + given[athlete % 7] + u'@' + units[(athlete * 3 + h) % 7];
                Row row = heatRow(vb::zeroPad(++number, 3), event, group, lanes,
                                  withResults ? u"决赛"_s : u"初赛"_s);
                for (int l = 2; withResults && l <= 7; ++l) {
                    // For lanes 2 to 7 the term l * 5 % 6 gives 4, 3, 2, 1, 0, 5, each value once,
                    // so times and places agree and no place occurs twice. In the first heat lane
                    // 6 wins with 11.50 and lane 2 is fifth with 11.78; each further heat is a
                    // second slower.
                    row[static_cast<size_t>(27 + l)] = QString::number(11.5 + 0.07 * (l * 5 % 6) + h, 'f', 2);
                    row[static_cast<size_t>(35 + l)] = QString::number(l * 5 % 6 + 1);
                }
                rows.push_back(row);
            }
    return rows;
}

// The realistic meet, drawn and checked, and its later rounds, for people to look at.
TEST_F(CheckinWindow, ScreenshotOfTheFirstRoundAfterTheDraw) {
    addRows(u"预备进程"_s, realisticHeats(false));
    addRows(u"后续进程"_s, realisticHeats(true));
    // The seed matters beyond repeatability: the message about heats that still hold equal units
    // is expected below, so the draw has to leave at least one.
    vb::Rng::instance().seed(11);
    vb::Rng::instance().setClock([] { return int64_t{36000000}; });
    FrmJLB& w = window();
    w.show();
    m_dialogs.expectMessage(u"本操作进行抽签分配赛道，继续吗？"_s).answer(ui::msg::Yes);
    m_dialogs.expectMessage(testsupport::contains(u"抽签分配赛道工作已完成！"_s)).answer(ui::msg::No);
    m_dialogs.expectMessage(testsupport::contains(u"经检查，仍有"_s));
    w.CmdSJ->click();
    EXPECT_GT(w.DGdm->selBookmarks().count(), 0);
    testsupport::settleEvents();
    // An empty list is the passing answer: the helper found nothing to report about the picture.
    EXPECT_EQ(testsupport::keepLookedOverPicture(w, u"FrmJLB"_s, u"frmjlb-page1.png"_s), QStringList());
    w.TabStrip1->setSelectedIndex(2);
    testsupport::settleEvents();
    // Three events, two groups and three heats of each make 18.
    EXPECT_EQ(w.Adodc1->recordset().recordCount(), 18);
    EXPECT_EQ(testsupport::keepLookedOverPicture(w, u"FrmJLB"_s, u"frmjlb-page2.png"_s), QStringList());
}

// Where no printer is set up, each print becomes a PDF in the output folder: its Chinese is text a reader
// finds again, and the files are kept beside the screenshots for people to look at.
TEST_F(CheckinWindow, PrintsBothPagesHeatsIntoPdfsWhoseChineseCanBeRead) {
    if (QStandardPaths::findExecutable(u"pdftotext"_s).isEmpty())
        GTEST_SKIP() << "poppler-utils is not installed";
    addRows(u"预备进程"_s, realisticHeats(false));
    addRows(u"后续进程"_s, realisticHeats(true));
    QStringList all;
    for (int i = 1; i <= 18; ++i)
        all << vb::zeroPad(i, 3);
    const QStringList pdfs = printBothPagesToPdfs(all, true);
    ASSERT_EQ(pdfs.size(), 2);
    // The 18 heats fill three landscape pages at six each, and four portrait pages at five each,
    // the last holding three.
    const struct {
        QString name, pages, words;
    } prints[] = {
        {u"frmjlb-first-round.pdf"_s, u"3"_s, u"小组序号: 001 项目: 100"_s},
        {u"frmjlb-later-rounds.pdf"_s, u"4"_s, u"属性: 决赛"_s},
    };
    for (int i = 0; i < 2; ++i) {
        QProcess info;
        info.start(u"pdfinfo"_s, {pdfs[i]});
        ASSERT_TRUE(info.waitForFinished(testsupport::HangMs));
        EXPECT_TRUE(QString::fromUtf8(info.readAllStandardOutput())
                        .contains(QRegularExpression(u"Pages:\\s+"_s + prints[i].pages + u"\\n"_s)));
        QProcess text;
        // The layout option keeps texts that stand side by side on one line, which the search for
        // number and event in a single string depends on.
        text.start(u"pdftotext"_s, {u"-layout"_s, u"-enc"_s, u"UTF-8"_s, pdfs[i], u"-"_s});
        ASSERT_TRUE(text.waitForFinished(testsupport::HangMs));
        // The CJK font gives a few characters (子, 米) the glyph of their Kangxi radicals.
        const QString read =
            QString::fromUtf8(text.readAllStandardOutput()).normalized(QString::NormalizationForm_KC);
        // Runs of blanks are reduced to one, so the distance between a label and its value on the
        // page doesn't matter.
        EXPECT_TRUE(read.simplified().contains(prints[i].words)) << read.toStdString();
        EXPECT_TRUE(read.contains(u"外国语学校"_s)) << "units whole, readable";
        if (!testsupport::screenshotFolder().isEmpty())
            QFile::copy(pdfs[i], QDir(testsupport::screenshotFolder()).filePath(prints[i].name));
    }
}

// A class of a long name (初一(4)班科技创新实验班, thirteen characters) printed as "初一(4)班" in the 单位
// row of 打印检录表, and as a relay team's name tiny and cut: in the boxes of both prints its name stands
// whole in every cell that holds it, as the unit of an athlete and as the relay team's name and unit, on the
// lines of its cell that the reader finds one after the other.
TEST_F(CheckinWindow, AClassOfALongNamePrintsWholeAsAUnitAndAsARelayTeam) {
    if (QStandardPaths::findExecutable(u"pdftotext"_s).isEmpty())
        GTEST_SKIP() << "poppler-utils is not installed";
    const QString longClass = u"初一(4)班科技创新实验班"_s;
    // The long name occurs three times: as the unit of an athlete in 001, and in 002 as the relay
    // team's name and as its unit. The count below rests on this, so another use of the name here
    // has to change it as well.
    const std::vector<Row> heats = {
        heatRow(u"001"_s, u"100米"_s, u"女子组"_s,
                {u"-"_s, u"李静@"_s + longClass, u"王芳@初二(1)班"_s, u"迪丽热巴·艾买提@初一(2)班"_s}),
        heatRow(u"002"_s, u"4*100米"_s, u"女子组"_s,
                {u"-"_s, longClass + u'@' + longClass, u"初二(1)班@初二(1)班"_s}),
    };
    addRows(u"预备进程"_s, heats);
    addRows(u"后续进程"_s, heats);
    const QStringList pdfs = printBothPagesToPdfs({u"001"_s, u"002"_s}, false);
    ASSERT_EQ(pdfs.size(), 2);
    const QString names[] = {u"frmjlb-long-class-first-round.pdf"_s, u"frmjlb-long-class-later-rounds.pdf"_s};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(names[i].toStdString());
        // In the order it was printed, each line of a cell after the one before it.
        const QString read =
            testsupport::runTool(u"pdftotext"_s, {u"-raw"_s, u"-enc"_s, u"UTF-8"_s, pdfs[i], u"-"_s})
                .normalized(QString::NormalizationForm_KC)
                .remove(QRegularExpression(u"\\s"_s));
        // With white space removed the lines of a wrapped cell join up again, so the name is found
        // wherever it was broken. Fewer than three hits mean that a cell lost part of it or that
        // other text came between its lines.
        EXPECT_EQ(read.count(longClass), 3) << read.toStdString();
        EXPECT_TRUE(read.contains(u"迪丽热巴·艾买提"_s)) << read.toStdString();
        if (!testsupport::screenshotFolder().isEmpty())
            QFile::copy(pdfs[i], QDir(testsupport::screenshotFolder()).filePath(names[i]));
    }
}

} // namespace
