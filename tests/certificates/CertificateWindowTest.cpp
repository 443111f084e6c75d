/*
 * Drives the certificate window from a seeded meet database through to the finished workbook, and
 * checks the sheets, cells, fonts and messages that come out. Command1 writes medallists'
 * certificates by event, group or unit; Cmd1 asks for a place and writes the certificates for it.
 * Rows are written before the window loads, because its pickers are filled from them, and expected
 * dialogs are queued before the click that raises them. A recording host collects the workbooks,
 * so their count tells a refused run from a successful one. The closing test calls the sheet
 * writer directly, without window or database.
 */
#include "certificates/CertificateRuns.h"
#include "certificates/CertificateSheet.h"
#include "certificates/FrmJiangZhang.h"
#include "certificates/FrmtoAward.h"
#include "db/TableAthletes.h"
#include "db/TableEvents.h"
#include "db/TableGroups.h"
#include "db/TableHeats.h"
#include "db/TableUnits.h"
#include "meet/LaneFit.h"
#include "platform/excel/PrintLayout.h"
#include "platform/excel/Workbook.h"
#include "platform/excel/WorkbookDump.h"
#include "platform/excel/Worksheet.h"
#include "platform/excel/XlsxWriter.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/TextBox.h"
#include "setup/FrmXiang.h"
#include "support/GuiTestMain.h"
#include "support/MeetRows.h"
#include "support/ProgramTest.h"
#include "support/PythonReader.h"
#include "support/RecordingWorkbookHost.h"
#include "support/WindowLooks.h"

#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
namespace text = certificates::text;

namespace {

namespace a = db::athletes::col;

class CertificateWindowTest : public testsupport::ProgramTest {
protected:
    // Name and event are variants so that a row can carry Null in either. An empty medal stands
    // for an entry that earned none, such as a fourth place.
    struct Athlete {
        vb::Variant name;
        QString unit;
        QString group;
        vb::Variant event;
        QString place;
        QString medal;
    };

    // Units, groups and events (a relay whose code holds "*", a combined event) and the entries with the
    // places and medals that scoring gave them.
    void seedMeet(const std::vector<Athlete>& athletes) {
        // The rows gather in this helper and reach the database at write(). A test may add further
        // rows afterwards with a MeetRows of its own, as the shared-lane test does with its heat.
        testsupport::MeetRows rows(m_folder.mainDatabase());
        for (const QString& unit : {u"一中"_s, u"O'Neil中学"_s, u"二中"_s})
            rows.unit({{db::units::col::name, unit}});
        for (const QString& group : {u"男甲"_s, u"女甲"_s})
            rows.group({{db::groups::col::code, group}});
        for (const QString& event : {u"100米"_s, u"跳远"_s, u"4*100米接力"_s, u"男子五项"_s})
            rows.event({{db::events::col::code, event}, {db::events::col::heatCapacity, u"0"_s}});
        for (const Athlete& x : athletes)
            rows.athlete({{a::name, x.name},
                          {a::unit, x.unit},
                          {a::group, x.group},
                          {a::event, x.event},
                          {a::place, x.place},
                          {a::medal, x.medal}});
        rows.write();
    }

    void seedStandardMeet() {
        // 张三 has two medals for 一中, so two certificates compete for one sheet name. 钱七 has a row
        // for one part of the combined event (男子五项%100米) with place 1 and no medal, beside the row
        // for the whole event. 孙八 is fourth without a medal, so that entry appears in a run by
        // place but not in a run by medal.
        seedMeet({
            {u"张三"_s, u"一中"_s, u"男甲"_s, u"100米"_s, u"1"_s, u"金牌"_s},
            {u"李四"_s, u"O'Neil中学"_s, u"男甲"_s, u"100米"_s, u"2"_s, u"银牌"_s},
            {u"王五"_s, u"一中"_s, u"男甲"_s, u"100米"_s, u"3"_s, u"铜牌"_s},
            {u"张三"_s, u"一中"_s, u"男甲"_s, u"跳远"_s, u"3"_s, u"铜牌"_s},
            {u"赵六"_s, u"二中"_s, u"男甲"_s, u"跳远"_s, u"1"_s, u"金牌"_s},
            {u"一中队"_s, u"一中"_s, u"男甲"_s, u"4*100米接力"_s, u"1"_s, u"金牌"_s},
            {u"钱七"_s, u"二中"_s, u"男甲"_s, u"男子五项%100米"_s, u"1"_s, QString()},
            {u"钱七"_s, u"二中"_s, u"男甲"_s, u"男子五项"_s, u"1"_s, u"金牌"_s},
            {u"孙八"_s, u"二中"_s, u"女甲"_s, u"100米"_s, u"4"_s, QString()},
        });
    }

    // The window with its wording filled in; the event list published as the events window does.
    FrmJiangZhang& window(const QString& font = u"黑体"_s) {
        // The events form is loaded before the certificate form. ui::form hands back the window
        // that is already loaded, so the wording set here is what pressMedallists and pressPlaces
        // find later.
        ui::form<FrmXiang>();
        FrmJiangZhang& w = ui::form<FrmJiangZhang>();
        w.CmbFont->setText(font);
        // The blanks around 运动会 must not reach a certificate: the expected sentences read 在运动会获得,
        // so the program has to trim this field.
        w.Text3->setText(u"  运动会 "_s);
        w.Text4->setText(u"组委会"_s);
        w.Text5->setText(u"2026年5月"_s);
        return w;
    }

    // Joins the sheet names in tab order and marks hidden sheets with (隐), so one string
    // comparison covers order, names and visibility, for example 李四|Sheet1(隐)|Sheet2(隐)|Sheet3(隐).
    static QString tabs(const excel::Workbook& book) {
        QStringList out;
        for (int i = 0; i < book.sheetCount(); ++i)
            out << book.sheet(i).Name() + (book.sheet(i).Visible() ? u""_s : u"(隐)"_s);
        return out.join(u'|');
    }

    // Selects the kind of batch, types the key into its picker and runs the batch within the
    // click. Messages the run is to raise must therefore be queued before this call.
    void pressMedallists(ui::OptionButton* option, ui::ComboBox* picker, const QString& key) {
        FrmJiangZhang& w = ui::form<FrmJiangZhang>();
        option->setValue(true);
        picker->setText(key);
        w.Command1->click();
    }

    // Kept apart from the click so that a test can queue a message that follows the question, such
    // as a refusal, before it presses Cmd1 itself.
    void expectPlaceQuestion(const QString& answer) {
        m_dialogs.expectInput(text::placePrompt).title(u"Kestrune"_s).answer(answer);
    }

    // Suits runs in which nothing is said after the question; messages that come before it, such
    // as the font warning, are queued by the caller.
    void pressPlaces(const QString& answer) {
        expectPlaceQuestion(answer);
        ui::form<FrmJiangZhang>().Cmd1->click();
    }

    // The count grows over the runs of one test and starts at 0 in the next, because googletest
    // builds a new fixture object for each test.
    testsupport::RecordingWorkbookHost m_books;
};

TEST_F(CertificateWindowTest, LoadFillsThePickersFromTheSetupTablesAndStartsBlank) {
    seedStandardMeet();
    FrmJiangZhang& w = ui::form<FrmJiangZhang>();
    EXPECT_EQ(w.caption(), u"奖状"_s);
    EXPECT_EQ(w.CmbUnit->listCount(), 3);
    EXPECT_EQ(w.CmbUnit->list(1), u"O'Neil中学"_s);
    EXPECT_EQ(w.CmbZu->listCount(), 2);
    EXPECT_EQ(w.CmbXiang->list(2), u"4*100米接力"_s);
    EXPECT_EQ(w.CmbFont->listCount(), 4);
    EXPECT_EQ(w.CmbFont->list(2), u"楷体_GB2312"_s);
    // A filled list must not preselect its first row, or a press of the button would start a batch
    // that nobody picked.
    for (ui::ComboBox* box : {w.CmbUnit, w.CmbZu, w.CmbXiang, w.CmbFont})
        EXPECT_EQ(box->text(), QString());
    // With no option selected, Command1 answers with the noBatch message, which the message-order
    // test relies on.
    EXPECT_FALSE(w.Option1->value() || w.Option2->value() || w.Option3->value());
    EXPECT_EQ(w.Text1->text(), u"奖 状"_s);
    EXPECT_EQ(w.Text2->text(), u"特发此状。"_s);

    // This fills in the same window that w refers to, so the picture below shows it with its
    // wording, an option and a unit in place.
    window();
    w.Option3->setValue(true);
    w.CmbUnit->setListIndex(0);
    w.show();
    testsupport::settleEvents();
    // The returned list has to be empty for the look of the window to pass; the events are settled
    // first so that the window is drawn.
    EXPECT_EQ(testsupport::keepLookedOverPicture(w, u"FrmJiangZhang"_s, u"certificates-FrmJiangZhang.png"_s),
              QStringList());

    // Command2 closes the window, and the events are settled before asking whether the form is
    // gone.
    w.Command2->click();
    testsupport::settleEvents();
    EXPECT_FALSE(ui::isLoaded<FrmJiangZhang>());
}

// Two boys named 王浩 of one class, scored alike from one lane of the final by an earlier scoring, got a
// silver certificate each.
TEST_F(CertificateWindowTest, NoCertificateRestsOnAFinalLaneThatFitsTwoPupils) {
    // The two 王浩 rows agree in every field, so nothing in the entries can tell which of the pupils
    // a name in a heat means.
    seedMeet({{u"王浩"_s, u"一中"_s, u"男甲"_s, u"100米"_s, u"2"_s, u"银牌"_s},
              {u"王浩"_s, u"一中"_s, u"男甲"_s, u"100米"_s, u"2"_s, u"银牌"_s},
              {u"张三"_s, u"一中"_s, u"男甲"_s, u"100米"_s, u"1"_s, u"金牌"_s}});
    testsupport::MeetRows rows(m_folder.mainDatabase());
    namespace h = db::heat::col;
    // In this final 王浩 stands in lane 2 and fits both entries above, while 张三 in lane 1 fits one
    // entry. The lane number comes from the name column: h::name(2) becomes 第2道 in the message.
    rows.heat({{h::heatNumber, u"101"_s},
               {h::event, u"100米"_s},
               {h::group, u"男甲"_s},
               {h::round, u"决赛"_s},
               {h::name(1), u"张三"_s},
               {h::name(2), u"王浩"_s}});
    rows.write();
    // The message is built by the program's own function from the expected lane line, so the test
    // pins which heat, lane and pupils are named rather than the wording around them.
    const QString refusal =
        meet::sharedLanesMessage({u"100米 男甲 决赛 第101组 第2道 王浩：同时符合 一中 王浩、一中 王浩"_s},
                                 u"未生成奖状"_s, u"重新计分后再打印奖状"_s);
    FrmJiangZhang& w = window();
    // The batch by event is refused as a whole: 张三's gold is not written either, as the count of 0
    // below shows.
    m_dialogs.expectMessage(refusal);
    pressMedallists(w.Option1, w.CmbXiang, u"100米"_s);
    // The place has to be known before its lanes can be judged, so the question is queued ahead of
    // the refusal.
    expectPlaceQuestion(u"2"_s);
    m_dialogs.expectMessage(refusal);
    w.Cmd1->click();
    m_dialogs.verify();
    EXPECT_EQ(m_books.count(), 0) << "no certificate written";

    // Only the certificates that rest on such a lane are refused.
    pressPlaces(u"1"_s);
    ASSERT_EQ(m_books.count(), 1);
    EXPECT_TRUE(tabs(m_books.last()).contains(u"张三"_s));
}

// The two layouts, cell by cell: fonts that come from whole rows show on the row lines, those given
// to a cell on the cell.
TEST_F(CertificateWindowTest, EachLayoutWritesItsCellsFontsAndSentence) {
    seedStandardMeet();
    FrmJiangZhang& w = window();
    // The blanks around the key have to be trimmed, or no entry would match the event 100米.
    pressMedallists(w.Option1, w.CmbXiang, u" 100米 "_s);
    ASSERT_EQ(m_books.count(), 1);
    // This reference is read again after the second run, so the host must keep earlier workbooks
    // in place when it records another.
    const excel::Workbook& byEvent = m_books.last();
    // New sheets go in front of the earlier ones, so gold, silver and bronze end up as 王五, 李四, 张三
    // from left to right. The workbook's three initial sheets follow, hidden.
    EXPECT_EQ(tabs(byEvent), u"王五|李四|张三|Sheet1(隐)|Sheet2(隐)|Sheet3(隐)"_s);

    pressPlaces(u" 2 "_s);
    ASSERT_EQ(m_books.count(), 2);
    const excel::Workbook& byPlace = m_books.last();

    // The place layout differs in three ways: size 20 sits on the cells A1 to A4 instead of size
    // 24 on rows 1 to 4, the signature stands in column K instead of L, and the sentence names the
    // event before the group. Its sheet is counted from the end: three hidden sheets, then the
    // event sheet 100米, then the certificate, hence sheetCount minus 5.
    const struct {
        const char* layout;
        const excel::Worksheet& sheet;
        QString dump;
    } cases[] = {
        {"medallist", byEvent.sheet(1),
         u"sheet \"李四\" visible selection A1\n"
         "  rows 1:4: size=24\n"
         "  rows 9:20: font=黑体 size=24\n"
         "  I5 text \"奖 状\" | font=黑体 size=60\n"
         "  D9 text \"李四:\" | font=黑体 size=24\n"
         "  E11 text \"在运动会获得 男甲  100米  第二名。\" | font=黑体 size=24\n"
         "  D13 text \"特发此状。\" | font=黑体 size=24\n"
         "  L16 text \"组委会\" | font=黑体 size=24\n"
         "  L17 text \"2026年5月\" | font=黑体 size=24\n"_s},
        {"place", byPlace.sheet(byPlace.sheetCount() - 5),
         u"sheet \"李四\" visible selection A1\n"
         "  rows 9:20: font=黑体 size=24\n"
         "  A1 empty | size=20\n"
         "  A2 empty | size=20\n"
         "  A3 empty | size=20\n"
         "  A4 empty | size=20\n"
         "  I5 text \"奖 状\" | font=黑体 size=60\n"
         "  D9 text \"李四:\" | font=黑体 size=24\n"
         "  E11 text \"在运动会 获得  100米  男甲  第二名。\" | font=黑体 size=24\n"
         "  D13 text \"特发此状。\" | font=黑体 size=24\n"
         "  K16 text \"组委会\" | font=黑体 size=24\n"
         "  K17 text \"2026年5月\" | font=黑体 size=24\n"_s},
    };
    for (const auto& c : cases)
        EXPECT_EQ(excel::dump(c.sheet), c.dump) << c.layout;
}

// The winner's certificate of an event is handed out like the others: the same cells, fonts and sizes,
// only the name and the place differ.
TEST_F(CertificateWindowTest, TheGoldOfABatchByEventIsLaidOutAsItsSilverAndBronze) {
    seedStandardMeet();
    FrmJiangZhang& w = window(u"楷体_GB2312"_s);
    pressMedallists(w.Option1, w.CmbXiang, u"100米"_s);
    ASSERT_EQ(m_books.count(), 1);
    const excel::Workbook& book = m_books.last();
    // The sheet indexes run backwards because the gold is written first and later sheets are put
    // before it.
    const struct {
        int sheet;
        QString name;
        QString word;
    } medals[] = {
        {2, u"张三"_s, u"第一名。"_s}, {1, u"李四"_s, u"第二名。"_s}, {0, u"王五"_s, u"第三名。"_s}};
    QStringList layouts;
    for (const auto& m : medals) {
        const excel::Worksheet& sheet = book.sheet(m.sheet);
        // valueAt takes the row first and then the column, so (9, 4) is D9 and (11, 5) is E11.
        EXPECT_EQ(sheet.valueAt(9, 4).text(), m.name + u":"_s);
        EXPECT_EQ(sheet.valueAt(11, 5).text(), u"在运动会获得 男甲  100米  "_s + m.word);
        // With name and place word replaced by placeholders, the three dumps can be compared as
        // plain text. The word active is removed because the front sheet carries it and the others
        // do not.
        layouts << excel::dump(sheet)
                       .replace(m.name, u"<姓名>"_s)
                       .replace(m.word, u"<名次>"_s)
                       .remove(u" active"_s);
    }
    EXPECT_EQ(layouts[0], u"sheet \"<姓名>\" visible selection A1\n"
                          "  rows 1:4: size=24\n"
                          "  rows 9:20: font=楷体_GB2312 size=24\n"
                          "  I5 text \"奖 状\" | font=楷体_GB2312 size=60\n"
                          "  D9 text \"<姓名>:\" | font=楷体_GB2312 size=24\n"
                          "  E11 text \"在运动会获得 男甲  100米  <名次>\" | font=楷体_GB2312 size=24\n"
                          "  D13 text \"特发此状。\" | font=楷体_GB2312 size=24\n"
                          "  L16 text \"组委会\" | font=楷体_GB2312 size=24\n"
                          "  L17 text \"2026年5月\" | font=楷体_GB2312 size=24\n"_s);
    // Equality with the gold's dump is enough here, since that dump was compared with the full
    // expected text above.
    EXPECT_EQ(layouts[1], layouts[0]);
    EXPECT_EQ(layouts[2], layouts[0]);
}

TEST_F(CertificateWindowTest, AnAthleteWithTwoMedalsInAUnitKeepsTheDefaultNameOnTheSecondSheet) {
    seedStandardMeet();
    FrmJiangZhang& w = window();
    pressMedallists(w.Option3, w.CmbUnit, u"一中"_s);
    ASSERT_EQ(m_books.count(), 1);
    // Golds come before bronzes, so 张三 becomes the fourth sheet, 一中队 the fifth and 王五 the sixth.
    // The seventh would be a second 张三; sheet names in a workbook must be unique, so it stays
    // Sheet7.
    EXPECT_EQ(tabs(m_books.last()), u"Sheet7|王五|一中队|张三|Sheet1(隐)|Sheet2(隐)|Sheet3(隐)"_s);
    // The person's name is still printed on the certificate; the clash affects the tab alone.
    EXPECT_EQ(m_books.last().sheet(0).valueAt(9, 4).text(), u"张三:"_s);
    EXPECT_EQ(m_books.last().sheet(0).valueAt(11, 5).text(), u"在运动会获得 男甲  跳远  第三名。"_s);
}

TEST_F(CertificateWindowTest, AUnitNameWithAnApostropheSelectsItsMedallists) {
    seedStandardMeet();
    FrmJiangZhang& w = window();
    pressMedallists(w.Option3, w.CmbUnit, u"O'Neil中学"_s);
    ASSERT_EQ(m_books.count(), 1);
    // The apostrophe has to count as part of the unit's name. 李四 is the unit's one medallist, so
    // one certificate stands before the hidden sheets.
    EXPECT_EQ(tabs(m_books.last()), u"李四|Sheet1(隐)|Sheet2(隐)|Sheet3(隐)"_s);
}

TEST_F(CertificateWindowTest, ANullNameLeavesTheNameCellEmptyAndANullEventTheSentence) {
    seedMeet({
        {vb::Variant::null(), u"一中"_s, u"女甲"_s, u"跳远"_s, u"1"_s, u"金牌"_s},
        {u"周九"_s, u"二中"_s, u"女甲"_s, vb::Variant::null(), u"2"_s, u"银牌"_s},
    });
    FrmJiangZhang& w = window();
    pressMedallists(w.Option2, w.CmbZu, u"女甲"_s);
    ASSERT_EQ(m_books.count(), 1);
    const excel::Workbook& book = m_books.last();
    // A Null name gives the sheet nothing to be called, so the first certificate keeps Sheet4, the
    // default name of a fourth sheet.
    EXPECT_EQ(tabs(book), u"周九|Sheet4|Sheet1(隐)|Sheet2(隐)|Sheet3(隐)"_s);
    // The name cell is empty altogether, without the colon that follows a name elsewhere.
    EXPECT_TRUE(book.sheet(1).valueAt(9, 4).isEmpty());
    EXPECT_EQ(book.sheet(1).valueAt(11, 5).text(), u"在运动会获得 女甲  跳远  第一名。"_s);
    EXPECT_EQ(book.sheet(0).valueAt(9, 4).text(), u"周九:"_s);
    // A Null event drops the whole sentence, even though the group and the place are known.
    EXPECT_TRUE(book.sheet(0).valueAt(11, 5).isEmpty());
}

TEST_F(CertificateWindowTest, AnEmptyFontWarnsAndWritesInTheStandardFontAtTheLayoutSizes) {
    seedStandardMeet();
    FrmJiangZhang& w = window(u"  "_s);
    // Two blanks count as no font. The warning does not stop the run, and the dump below holds
    // sizes but no font name.
    m_dialogs.expectMessage(text::emptyFont);
    pressMedallists(w.Option1, w.CmbXiang, u"跳远"_s);
    ASSERT_EQ(m_books.count(), 1);
    EXPECT_EQ(excel::dump(m_books.last().sheet(0)),
              u"sheet \"张三\" visible active selection A1\n"
              "  rows 1:4: size=24\n"
              "  rows 9:20: size=24\n"
              "  I5 text \"奖 状\" | size=60\n"
              "  D9 text \"张三:\" | size=24\n"
              "  E11 text \"在运动会获得 男甲  跳远  第三名。\" | size=24\n"
              "  D13 text \"特发此状。\" | size=24\n"
              "  L16 text \"组委会\" | size=24\n"
              "  L17 text \"2026年5月\" | size=24\n"_s);
    // Section 3 is the fourth line of the dump, the heading cell, after the sheet line and two row
    // lines. It shows that the sheet behind the front one also goes without a font name.
    EXPECT_EQ(excel::dump(m_books.last().sheet(1)).section(u'\n', 3, 3), u"  I5 text \"奖 状\" | size=60"_s);
}

TEST_F(CertificateWindowTest, PlaceCertificatesFollowTheirEventSheetsAndSkipSubEntries) {
    seedStandardMeet();
    window();
    pressPlaces(u"1"_s);
    // Events are taken in table order, each sheet followed by its certificate: 100米 is the fourth
    // sheet, 张三 the fifth, 跳远 the sixth, 赵六 the seventh and the relay the eighth, hence Sheet8.
    // The row 男子五项%100米 has place 1 too but adds no sheet.
    ASSERT_EQ(m_books.count(), 1);
    // The relay's code is no sheet name: its event sheet keeps the name it was given.
    EXPECT_EQ(tabs(m_books.last()), u"钱七|男子五项|一中队|Sheet8|赵六|跳远|张三|100米|"
                                    "Sheet1(隐)|Sheet2(隐)|Sheet3(隐)"_s);
    EXPECT_EQ(m_books.last().sheet(0).valueAt(11, 5).text(), u"在运动会 获得  男子五项  男甲  第一名。"_s);
}

TEST_F(CertificateWindowTest, MedallistButtonMessagesComeInTheirOrder) {
    seedStandardMeet();
    FrmJiangZhang& w = window(QString());

    // The font is empty here as well, yet no font warning is queued: the missing option is noticed
    // first and ends the run.
    m_dialogs.expectMessage(text::noBatch);
    w.Command1->click();

    // The font warning precedes the missing pick, so the order in which these two are queued is
    // part of the check.
    m_dialogs.expectMessage(text::emptyFont);
    m_dialogs.expectMessage(text::noEvent);
    pressMedallists(w.Option1, w.CmbXiang, QString());

    // A picker of blanks passes the test and finds nobody.
    m_dialogs.expectMessage(text::emptyFont);
    m_dialogs.expectMessage(text::nothingWritten);
    pressMedallists(w.Option2, w.CmbZu, u"  "_s);

    m_dialogs.expectMessage(text::emptyFont);
    m_dialogs.expectMessage(text::noUnit);
    pressMedallists(w.Option3, w.CmbUnit, QString());
    EXPECT_EQ(m_books.count(), 0) << "no run wrote a certificate, so no workbook is opened";

    sql(u"delete from 运动员"_s);
    // With a font set, the warning drops out and noEntries is the one message left for the emptied
    // table.
    w.CmbFont->setText(u"宋体"_s);
    m_dialogs.expectMessage(text::noEntries);
    pressMedallists(w.Option3, w.CmbUnit, u"一中"_s);
    EXPECT_EQ(m_books.count(), 0);
}

// Each run reads only the rows it writes from; an empty 运动员 is still said first, before a missing pick
// and instead of "nobody has that place".
TEST_F(CertificateWindowTest, AnEmptyEntriesTableIsSaidBeforeAMissingPickAndForAnyPlace) {
    seedStandardMeet();
    FrmJiangZhang& w = window();
    sql(u"delete from 运动员"_s);
    // The pickers are left empty on purpose of the order: were the pick tested first, the noEvent
    // or noUnit message would appear instead of noEntries.
    for (ui::OptionButton* option : {w.Option1, w.Option2, w.Option3}) {
        m_dialogs.expectMessage(text::noEntries);
        pressMedallists(option,
                        option == w.Option1   ? w.CmbXiang
                        : option == w.Option2 ? w.CmbZu
                                              : w.CmbUnit,
                        QString());
        m_dialogs.verify();
    }
    m_dialogs.expectMessage(text::noEntries);
    pressMedallists(w.Option2, w.CmbZu, u"男甲"_s);
    // In a run by place the question still comes first; the empty table is reported once a valid
    // place has been given.
    expectPlaceQuestion(u"1"_s);
    m_dialogs.expectMessage(text::noEntries);
    w.Cmd1->click();
    EXPECT_EQ(m_books.count(), 0);
}

TEST_F(CertificateWindowTest, PlaceAnswersOtherThanOneToSixStopTheRun) {
    seedStandardMeet();
    window();
    // An empty answer ends the run without a message. 12 and 3456 are made of digits from 1 to 6
    // but are still refused, so the whole answer has to be one such digit, not merely a piece of
    // 123456.
    const struct {
        QString answer;
        bool outOfRange;
    } cases[] = {{QString(), false}, {u"7"_s, true},    {u"0"_s, true},
                 {u"12"_s, true},    {u"3456"_s, true}, {u"第一"_s, true}};
    FrmJiangZhang& w = ui::form<FrmJiangZhang>();
    for (const auto& c : cases) {
        expectPlaceQuestion(c.answer);
        if (c.outOfRange) m_dialogs.expectMessage(text::placeOutOfRange);
        w.Cmd1->click();
        m_dialogs.verify();
        EXPECT_EQ(m_books.count(), 0) << c.answer.toStdString();
    }

    // The font warning comes before the question; a place nobody has is said so.
    w.CmbFont->setText(QString());
    m_dialogs.expectMessage(text::emptyFont);
    // 6 is in range once its blanks are trimmed, so the run goes on and reports that nobody has
    // that place.
    expectPlaceQuestion(u" 6 "_s);
    m_dialogs.expectMessage(text::nothingWritten);
    w.Cmd1->click();
    EXPECT_EQ(m_books.count(), 0);

    m_dialogs.expectMessage(text::emptyFont);
    pressPlaces(u" 4"_s);
    ASSERT_EQ(m_books.count(), 1);
    // 孙八 gets this certificate without a medal, because a run by place goes by the place column.
    EXPECT_EQ(m_books.last().sheet(m_books.last().sheetCount() - 5).valueAt(11, 5).text(),
              u"在运动会 获得  100米  女甲  第四名。"_s);
}

TEST_F(CertificateWindowTest, AnotherReaderSeesTheTabsHiddenSheetsAndFonts) {
    // Without the Python module the test is skipped rather than failed, before anything is seeded.
    if (!testsupport::openpyxlAvailable()) GTEST_SKIP() << "python3-openpyxl is not installed";
    seedStandardMeet();
    FrmJiangZhang& w = window();
    pressMedallists(w.Option1, w.CmbXiang, u"100米"_s);
    ASSERT_EQ(m_books.count(), 1);
    // The directory and the file in it are removed when this object leaves scope, so the script
    // has to run before the test ends.
    QTemporaryDir dir;
    const QString path = dir.filePath(u"奖状.xlsx"_s);
    excel::writeXlsx(m_books.last(), path);
    static const QString script = uR"PY(
import sys, openpyxl
wb = openpyxl.load_workbook(sys.argv[1])
print("tabs", "|".join(wb.sheetnames))
print("hidden", "|".join(s.title for s in wb.worksheets if s.sheet_state == "hidden"))
s = wb["李四"]
for ref in ("I5", "D9", "E11", "L17"):
    c = s[ref]
    print(ref, c.value, c.font.name, c.font.sz)
print("heights", s.row_dimensions[1].height, s.row_dimensions[11].height, s.row_dimensions[21].height)
)PY"_s;
    // The sheet names list hidden tabs as well, hence the separate line for them. Rows 1 and 11
    // lie in the formatted blocks 1 to 4 and 9 to 20 and have a stored height; row 21 lies outside
    // and reads None.
    EXPECT_EQ(testsupport::runPython(script, path).toStdString(),
              "tabs 王五|李四|张三|Sheet1|Sheet2|Sheet3\n"
              "hidden Sheet1|Sheet2|Sheet3\n"
              "I5 奖 状 黑体 60.0\n"
              "D9 李四: 黑体 24.0\n"
              "E11 在运动会获得 男甲  100米  第二名。 黑体 24.0\n"
              "L17 2026年5月 黑体 24.0\n"
              "heights 31.5 31.5 None\n");
}

// A long name stands whole on its certificate, a relay team's too, which is its class's full name
// (初一(4)班科技创新实验班): it runs on into the empty cells beside it, and the printed page reaches as far
// as it does, in the medallist's layout and the place's alike.
TEST(CertificateSheet, ALongNameStandsWholeOnItsCertificateAndItsPrintedPage) {
    // The fields are filled by position: font, heading, closing line, meet, organiser and date.
    const certificates::CertificateTexts texts{u"黑体"_s,   u"奖 状"_s,  u"特发此状"_s,
                                               u"运动会"_s, u"组委会"_s, u"2026年5月"_s};
    const struct {
        QString name;
        QString event;
        certificates::Layout layout;
    } certificates[] = {
        {u"迪丽热巴·艾买提"_s, u"800米"_s, certificates::Layout::Medallist},
        {u"初一(4)班科技创新实验班"_s, u"4*100米"_s, certificates::Layout::Medallist},
        {u"初一(4)班科技创新实验班"_s, u"4*100米"_s, certificates::Layout::Place},
    };
    for (const auto& c : certificates) {
        SCOPED_TRACE(c.name.toStdString());
        excel::Workbook book;
        certificates::writeCertificate(book, c.layout, texts, {c.name, u"女甲"_s, c.event}, u"第一名。"_s);
        // The assertion leaves the test on a null pointer, which protects the dereference that
        // follows.
        ASSERT_NE(book.findSheet(c.name), nullptr);
        const excel::Worksheet& sheet = *book.findSheet(c.name);
        EXPECT_EQ(sheet.valueAt(9, 4).text(), c.name + u':');
        // Spreadsheet text runs on to the right just as long as the neighbouring cells hold
        // nothing, so E9 to H9 must have no value at all.
        for (int column = 5; column <= 8; ++column)
            EXPECT_TRUE(sheet.valueAt(9, column).isMissing()) << "column " << column;
        const std::optional<excel::CellRect> area = sheet.pageSetup().printArea;
        ASSERT_TRUE(area.has_value());
        // Adds up the widths from column D, where the name starts, to the right edge of the print
        // area.
        double reached = 0;
        for (int column = 4; column <= area->right; ++column)
            reached += excel::blockSize(sheet, {9, column, 9, column}).width;
        // The factor 7 * 0.75 = 5.25 brings the needed column width into the unit of the block
        // widths summed above.
        EXPECT_GE(reached, excel::columnWidthToShow(c.name + u':', 24) * 7 * 0.75)
            << "the page reaches past the name's end";
    }
}

} // namespace
