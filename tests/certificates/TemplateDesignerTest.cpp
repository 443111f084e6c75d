/*
 * Drives the template designer window: templates and their text boxes are seeded as database rows,
 * opened as a sample, edited, and compared with what is stored afterwards. Closing the sample or
 * unloading the window writes the shown boxes back, so the tests take the expected boxes from the
 * window before that step and read the tables again after it. SQLite triggers stand in for a
 * database that refuses a write, to show that stored rows survive it. The selected box index is
 * static and outlasts a window, so it is reset before each test. The preview's geometry is also
 * checked directly, without a window.
 */
#include "certificates/FrmtoAward.h"
#include "certificates/TemplateDesign.h"
#include "db/TableCertificateBoxes.h"
#include "db/TableCertificateTemplates.h"
#include "db/TableHeats.h"
#include "meet/MeetDatabases.h"
#include "platform/ado/Recordset.h"
#include "platform/clipboard/Clipboard.h"
#include "platform/ui/Adodc.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/TextBox.h"
#include "support/GuiTestMain.h"
#include "support/MeetRows.h"
#include "support/ProgramTest.h"
#include "support/WindowLooks.h"

#include <QGroupBox>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using certificates::TemplateBox;

namespace {

namespace tcol = db::certtemplates::col;
namespace bcol = db::certboxes::col;

// The notice shown when a template that has boxes is opened; the name is placed between two fixed
// pieces of text.
QString opened(const QString& name) {
    return u"提示： "_s + name + u" 模版大样已打开，若要切换到别的模版则必须先关闭当前模版大样！"_s;
}

class TemplateDesignerTest : public testsupport::ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        // A test that removes box 4 leaves 4 selected. Without this reset the box tools test,
        // which starts from no selection, would depend on the order in which tests run.
        FrmtoAward::SelectedBoxIndex = 0; // as the program starts
    }

    // A template and its boxes are linked by the template's name, which is repeated in each box
    // row. An empty box list gives a template that opens with the empty notice.
    void seedTemplate(const QString& name, const QString& paper, const QString& orientation,
                      const std::vector<TemplateBox>& boxes) {
        testsupport::MeetRows rows(m_folder.mainDatabase());
        rows.certificateTemplate(
            {{tcol::templateName, name}, {tcol::paperSize, paper}, {tcol::orientation, orientation}});
        // The colour passes through a signed 32-bit value before it becomes a double, so
        // 0x80000008 is stored as -2147483640 and has to come back as the same unsigned colour.
        for (const TemplateBox& b : boxes)
            rows.certificateBox({{bcol::templateName, name},
                                 {bcol::text, b.text},
                                 {bcol::left, double(b.left)},
                                 {bcol::top, double(b.top)},
                                 {bcol::width, double(b.width)},
                                 {bcol::height, double(b.height)},
                                 {bcol::fontSize, double(b.fontSize)},
                                 {bcol::colour, double(int32_t(b.colour))}});
        rows.write();
    }

    // The stored boxes of a template, as the designer reads them.
    std::vector<TemplateBox> stored(const QString& name) {
        // A fresh recordset on the main connection reads the table itself, so the result does not
        // depend on what the window holds in memory.
        ado::Recordset rs;
        rs.open(db::certboxes::table, ado::Connection(meetdb::MainConnection), ado::LockType::ReadOnly);
        return certificates::templateBoxes(rs, name);
    }

    // Makes the template of that name the grid's current row.
    static void choose(FrmtoAward& w, const QString& name) {
        // Compares the first column of the rows in view order. If no row has the name, the current
        // row stays as it was.
        ado::Recordset& rs = w.Adodc1->recordset();
        for (int row = 0; row < rs.recordCount(); ++row)
            if (rs.viewValue(row, 0).text() == name) rs.moveToViewRow(row);
    }

    // For templates with at least one box. An empty template raises a different notice, so tests
    // that open one click CmdOpen themselves.
    void open(FrmtoAward& w, const QString& name) {
        choose(w, name);
        m_dialogs.expectMessage(opened(name));
        w.CmdOpen->click();
        m_dialogs.verify();
    }

    static int shownCount(const FrmtoAward& w) {
        int n = 0;
        // The box controls are numbered from 1 to 20, so slot 0 of the array is left out.
        for (int i = 1; i <= 20; ++i)
            n += ui::visible(w.Text1[std::size_t(i)]) ? 1 : 0;
        return n;
    }

    // Box n of the window corresponds to element n - 1 here: boxModel(6) is compared with
    // m_six[5].
    const std::vector<TemplateBox> m_six{
        {u"奖 状"_s, 1800, 400, 1200, 600, 26, 0x0000FF},
        {u"张三同学："_s, 300, 1500, 1500, 360, 12, 0x80000008},
        {u"在校运动会中荣获"_s, 800, 2100, 2400, 360, 12, 0},
        {u"男子100米  第一名"_s, 1200, 2700, 2400, 360, 14, 0},
        {u"特颁此状"_s, 800, 3400, 1200, 360, 12, 0},
        {u"校运动会组委会"_s, 2600, 5600, 1800, 360, 11, 0xFF0000},
    };
};

TEST_F(TemplateDesignerTest, AddingATemplateChecksInOrderAndComparesTrimmedNamesExactly) {
    FrmtoAward& w = ui::form<FrmtoAward>();
    // The cases build on one another. The padded name is stored trimmed, so the plain 校运会 after it
    // is a duplicate even with another paper and orientation, while Award and award differ in case
    // and are both kept. The rows with two faults or blanks show that the name is tested before
    // paper and orientation.
    const struct {
        QString name, paper, orientation, refusal;
    } cases[] = {
        {u"  "_s, u"A4"_s, u"纵向"_s, u"新增模版名不能为空!"_s},
        {u"校运会"_s, u"A4"_s, QString(), u"幅面和打印方式不能为空!"_s},
        {u"校运会"_s, u" "_s, u"纵向"_s, u"幅面和打印方式不能为空!"_s},
        {u" 校运会 "_s, u"A4"_s, u"纵向"_s, QString()},
        {u"校运会"_s, u"A3"_s, u"横向"_s, u"已有同名模版!"_s},
        {u"Award"_s, u"A5"_s, u"横向"_s, QString()},
        {u"award"_s, u"自定义"_s, u"横向"_s, QString()},
    };
    for (const auto& c : cases) {
        w.TextM->setText(c.name);
        w.Combo1->setText(c.paper);
        w.Combo2->setText(c.orientation);
        if (!c.refusal.isEmpty()) m_dialogs.expectMessage(c.refusal).caption(u"Kestrune"_s);
        w.CmdaDD->click();
        m_dialogs.verify();
    }
    // Three of the seven cases were accepted, and the first name is stored without its blanks.
    EXPECT_EQ(column(db::certtemplates::table, tcol::templateName),
              (QStringList{u"校运会"_s, u"Award"_s, u"award"_s}));
    EXPECT_EQ(column(db::certtemplates::table, tcol::paperSize),
              (QStringList{u"A4"_s, u"A5"_s, u"自定义"_s}));
    EXPECT_EQ(w.TextM->text(), u"award"_s) << "the inputs keep their contents";

    // With a sample open nothing is added.
    m_dialogs.expectMessage(u"模版内容为空！"_s);
    w.CmdOpen->click();
    // The empty notice does not keep the sample from opening, which is why the addition that
    // follows is refused.
    w.TextM->setText(u"新的"_s);
    m_dialogs.expectMessage(u"请先关闭当前模版大样,才能添加新模版!"_s);
    w.CmdaDD->click();
    EXPECT_EQ(column(db::certtemplates::table, tcol::templateName).size(), 3);
}

TEST_F(TemplateDesignerTest, OpeningWithoutTemplatesOrBoxesTellsSo) {
    FrmtoAward& w = ui::form<FrmtoAward>();
    m_dialogs.expectMessage(u"没有指定的模版！"_s);
    w.CmdOpen->click();
    // With no template to open, the sample stays closed and the button keeps its opening caption.
    EXPECT_FALSE(w.sampleOpen());
    EXPECT_EQ(w.CmdOpen->text(), u"打 开"_s);

    seedTemplate(u"空白"_s, u"A4"_s, u"纵向"_s, {});
    // The template was added after this window had loaded, so the window is unloaded and a new one
    // reads the row.
    w.unload();
    FrmtoAward& again = ui::form<FrmtoAward>();
    m_dialogs.expectMessage(u"模版内容为空！"_s);
    again.CmdOpen->click();
    EXPECT_TRUE(again.sampleOpen());
    EXPECT_EQ(again.CmdOpen->text(), u"关 闭"_s);
    EXPECT_FALSE(again.DGrid1->isEnabled());
    // An empty template leaves the preview at its full 8130 by 6600, although upright A4 would be
    // fitted to a width of about 4666.67. Its centre is 3360 + 8130 / 2 = 7425, the same one the
    // fitted previews keep.
    EXPECT_EQ(again.previewPlace().width, 8130);
    EXPECT_EQ(again.previewPlace().height, 6600);
    EXPECT_EQ(again.previewPlace().left, 3360);
}

TEST_F(TemplateDesignerTest, CloseAndUnloadStoreExactlyTheShownBoxesAndOpeningRestoresThem) {
    seedTemplate(u"校运会"_s, u"A4"_s, u"纵向"_s, m_six);
    // The second template is there to show that saving the first leaves other templates' boxes
    // alone.
    seedTemplate(u"其他"_s, u"A3"_s, u"横向"_s, {{u"别的"_s, 10, 20, 700, 270, 9, 0}});
    FrmtoAward& w = ui::form<FrmtoAward>();
    open(w, u"校运会"_s);
    EXPECT_EQ(shownCount(w), 6);
    EXPECT_EQ(w.Text1[2]->text(), u"张三同学："_s);
    EXPECT_EQ(w.Text1[2]->foreColor(), 0x80000008u);
    EXPECT_EQ(w.Text1[1]->fontSize(), 26);
    EXPECT_EQ(w.boxModel(6), m_six[5]);

    // Box 4 goes; box 1 gets another text; a seventh box is added.
    w.Text1_Click(4);
    w.CmdDelText->click();
    EXPECT_FALSE(ui::visible(w.Text1[4]));
    // Removing a box hides it and puts its default text back, so its old wording does not return
    // when the slot is used again.
    EXPECT_EQ(w.Text1[4]->text(), u"文本 4"_s);
    EXPECT_EQ(FrmtoAward::SelectedBoxIndex, 4) << "the removed box stays selected";
    w.Text1[1]->setText(u"荣誉证书"_s);
    // Slots 4 and 7 to 20 are hidden at this point; adding takes the lowest, so box 4 returns
    // rather than box 7 appearing.
    w.CmdAddText->click();
    EXPECT_TRUE(ui::visible(w.Text1[4])) << "the lowest hidden box comes back";
    w.CmdDelText->click();

    // Taken before closing, because closing hides the boxes and shownBoxes would then have nothing
    // to report. Five of the six boxes are left after the second removal.
    std::vector<TemplateBox> expected = w.shownBoxes();
    ASSERT_EQ(expected.size(), 5u);
    w.CmdOpen->click();
    EXPECT_FALSE(w.sampleOpen());
    EXPECT_TRUE(w.DGrid1->isEnabled());
    EXPECT_EQ(stored(u"校运会"_s), expected);
    EXPECT_EQ(stored(u"其他"_s).size(), 1u);
    EXPECT_EQ(shownCount(w), 0);

    open(w, u"校运会"_s);
    EXPECT_EQ(w.shownBoxes(), expected);
    w.Text1[3]->setText(u"在2026年校运动会中荣获"_s);
    // The expectation is taken again after the edit; unloading must store the open sample without
    // a press of the close button.
    expected = w.shownBoxes();
    w.unload();
    EXPECT_EQ(stored(u"校运会"_s), expected);
}

TEST_F(TemplateDesignerTest, ARefusedSaveTellsTheReasonAndKeepsTheStoredBoxesAndTheOpenSample) {
    seedTemplate(u"校运会"_s, u"A4"_s, u"纵向"_s, m_six);
    FrmtoAward& w = ui::form<FrmtoAward>();
    open(w, u"校运会"_s);
    w.Text1[1]->setText(u"喜报"_s);
    // The trigger makes every insert into the box table fail with a text of its own, while reads
    // and deletes still work.
    sql(u"create trigger 拒绝 before insert on 奖证临时表 begin select raise(abort, '磁盘已满'); end"_s);

    m_dialogs.expectMessage(testsupport::contains(u"磁盘已满"_s));
    w.CmdOpen->click();
    EXPECT_TRUE(w.sampleOpen());
    EXPECT_EQ(w.Text1[1]->text(), u"喜报"_s);
    // A save replaces the template's stored boxes, so whatever it removed before the failing
    // insert must be restored as well.
    EXPECT_EQ(stored(u"校运会"_s), m_six);

    // Nor does the window close while its sample cannot be stored.
    m_dialogs.expectMessage(testsupport::contains(u"磁盘已满"_s));
    // The unload itself has to be called off; events are settled first so that a delayed close
    // would show in the check below.
    w.unload();
    testsupport::settleEvents();
    EXPECT_TRUE(ui::isLoaded<FrmtoAward>());

    // The same open sample can be stored once the trigger is gone, without making the edit again.
    sql(u"drop trigger 拒绝"_s);
    w.CmdOpen->click();
    EXPECT_FALSE(w.sampleOpen());
    EXPECT_EQ(stored(u"校运会"_s).front().text, u"喜报"_s);
}

TEST_F(TemplateDesignerTest, ATemplateWithMoreThanTwentyStoredBoxesOpensTheFirstTwenty) {
    std::vector<TemplateBox> many;
    // Each box gets its own text and left position (10, 20 and so on up to 220), so a box out of
    // order would not compare equal.
    for (int i = 1; i <= 22; ++i)
        many.push_back({u"框%1"_s.arg(i), float(i * 10), 0, 735, 270, 9, 0});
    seedTemplate(u"多"_s, u"A5"_s, u"横向"_s, many);
    FrmtoAward& w = ui::form<FrmtoAward>();
    open(w, u"多"_s);
    EXPECT_EQ(shownCount(w), 20);
    EXPECT_EQ(w.Text1[20]->text(), u"框20"_s);
    w.CmdOpen->click();
    // Closing rewrites the stored boxes from the twenty slots, so 框21 and 框22 are no longer stored
    // afterwards.
    EXPECT_EQ(stored(u"多"_s), std::vector<TemplateBox>(many.begin(), many.begin() + 20));
}

TEST_F(TemplateDesignerTest, ThePreviewTakesTheShapeOfThePaperAroundItsDesignedCentre) {
    // Upright paper keeps the height 6600 and takes its width from the ratio of short to long
    // side; sideways paper keeps the width 8130 and takes its height from it. For A4 that gives
    // 6600 * 210 / 297, about 4666.67, and 8130 * 210 / 297, about 5748.48.
    const struct {
        QString paper, orientation;
        double width, height;
    } cases[] = {
        {u"A4"_s, u"纵向"_s, 6600 * 210.0 / 297, 6600}, {u"A4"_s, u"横向"_s, 8130, 8130 * 210.0 / 297},
        {u"A3"_s, u"纵向"_s, 6600 * 297.0 / 420, 6600}, {u"A3"_s, u"横向"_s, 8130, 8130 * 297.0 / 420},
        {u"A5"_s, u"纵向"_s, 6600 * 148.0 / 210, 6600}, {u"A5"_s, u"横向"_s, 8130, 8130 * 148.0 / 210},
    };
    for (const auto& c : cases) {
        // The ratio is passed by reference and carried between calls; starting from 0 makes each
        // known paper supply its own.
        float ratio = 0;
        const certificates::PreviewPlace p = certificates::fitPreview(c.paper, c.orientation, ratio);
        const std::string label = (c.paper + c.orientation).toStdString();
        EXPECT_NEAR(p.width, c.width, 0.01) << label;
        EXPECT_NEAR(p.height, c.height, 0.01) << label;
        EXPECT_NEAR(p.left + p.width / 2, 7425, 0.01) << label;
        EXPECT_NEAR(p.top + p.height / 2, 3420, 0.01) << label;
    }
    // An unknown paper keeps the ratio it finds, or takes A4's when none was set.
    float ratio = certificates::paperRatioOf(u"A5"_s);
    // B5 is not a known paper, so the A5 ratio already in the variable is used: 6600 * 148 / 210,
    // about 4651.43.
    EXPECT_NEAR(certificates::fitPreview(u"B5"_s, u"纵向"_s, ratio).width, 6600 * 148.0 / 210, 0.01);
    ratio = 0;
    EXPECT_NEAR(certificates::fitPreview(u"B5"_s, u"纵向"_s, ratio).width, 6600 * 210.0 / 297, 0.01);
    // The A4 fallback is also written back, so a later call with an unknown paper finds a usable
    // ratio.
    EXPECT_FLOAT_EQ(ratio, float(210.0 / 297));
}

TEST_F(TemplateDesignerTest, DeletingTemplatesRemovesOnlyTheirBoxes) {
    seedTemplate(u"甲"_s, u"A4"_s, u"纵向"_s, {m_six[0], m_six[1]});
    seedTemplate(u"乙"_s, u"A4"_s, u"横向"_s, {m_six[2]});
    seedTemplate(u"丙"_s, u"A5"_s, u"横向"_s, {m_six[3]});
    FrmtoAward& w = ui::form<FrmtoAward>();
    ado::Recordset& rs = w.Adodc1->recordset();
    // Earlier bookmarks are cleared first, since add() extends the selection and the confirmation
    // counts the selected rows. Row numbers start at 0 in view order.
    const auto pick = [&](std::initializer_list<int> rows) {
        w.DGrid1->selBookmarks().clear();
        for (int row : rows)
            w.DGrid1->selBookmarks().add(rs.viewBookmark(row));
    };

    pick({1, 2});
    m_dialogs.expectMessage(u"确认要删除所选的  2 个模版吗?"_s)
        .caption(u"Edit records"_s)
        .answer(ui::msg::No);
    // Answering No must leave the three templates in place.
    w.cmdDel->click();
    EXPECT_EQ(column(db::certtemplates::table, tcol::templateName).size(), 3);

    // With 甲 open and changed, deleting 乙 first keeps 甲's changes, then closes the sample.
    open(w, u"甲"_s);
    w.Text1[1]->setText(u"喜报"_s);
    // Row 1 is 乙, while the open sample belongs to 甲; the deletion therefore has to store another
    // template's sample before it starts.
    pick({1});
    m_dialogs.expectMessage(u"确认要删除所选的  1 个模版吗?"_s).answer(ui::msg::Yes);
    w.cmdDel->click();
    EXPECT_FALSE(w.sampleOpen());
    EXPECT_TRUE(w.DGrid1->isEnabled());
    EXPECT_EQ(w.CmdOpen->text(), u"打 开"_s);
    EXPECT_EQ(column(db::certtemplates::table, tcol::templateName), (QStringList{u"甲"_s, u"丙"_s}));
    // The boxes of 甲 now come after those of 丙, because storing the sample deleted its rows and
    // inserted them anew at the end.
    EXPECT_EQ(column(db::certboxes::table, bcol::templateName), (QStringList{u"丙"_s, u"甲"_s, u"甲"_s}));
    EXPECT_EQ(stored(u"甲"_s).front().text, u"喜报"_s);

    // Deleting the open template itself closes it without storing it.
    open(w, u"丙"_s);
    w.Text1[1]->setText(u"不存"_s);
    // With 乙 gone, row 1 is 丙, the template that is open. Storing its sample here would leave
    // boxes behind under a deleted name.
    pick({1});
    m_dialogs.expectMessage(u"确认要删除所选的  1 个模版吗?"_s).answer(ui::msg::Yes);
    w.cmdDel->click();
    EXPECT_EQ(column(db::certboxes::table, bcol::templateName), (QStringList{u"甲"_s, u"甲"_s}));
}

// The templates were deleted first and their boxes after, each in a transaction of its own: a refusal of
// the boxes left them stored under templates that were gone.
TEST_F(TemplateDesignerTest, ATemplateWhoseBoxesCannotBeDeletedStaysWithThemAndTheUserHearsWhy) {
    seedTemplate(u"甲"_s, u"A4"_s, u"纵向"_s, {m_six[0], m_six[1]});
    seedTemplate(u"乙"_s, u"A4"_s, u"横向"_s, {m_six[2]});
    FrmtoAward& w = ui::form<FrmtoAward>();
    // This trigger refuses deletes from the box table alone; deleting the template row by itself
    // would still succeed, so the two have to stand or fall together.
    sql(u"create trigger 拒绝 before delete on 奖证临时表 begin select raise(abort, '磁盘已满'); end"_s);
    w.DGrid1->selBookmarks().clear();
    w.DGrid1->selBookmarks().add(w.Adodc1->recordset().viewBookmark(0));

    m_dialogs.expectMessage(u"确认要删除所选的  1 个模版吗?"_s).answer(ui::msg::Yes);
    m_dialogs.expectMessage(testsupport::contains(u"模版未能删除：\n"_s));
    w.cmdDel->click();
    m_dialogs.verify();
    EXPECT_EQ(column(db::certtemplates::table, tcol::templateName), (QStringList{u"甲"_s, u"乙"_s}));
    EXPECT_EQ(column(db::certboxes::table, bcol::templateName), (QStringList{u"甲"_s, u"甲"_s, u"乙"_s}));
    // The window's own recordset must agree with the table after the failure, or the grid would
    // lack a template that still exists.
    EXPECT_EQ(w.Adodc1->recordset().recordCount(), 2);

    // Once the file takes it, the template goes with its boxes.
    sql(u"drop trigger 拒绝"_s);
    m_dialogs.expectMessage(u"确认要删除所选的  1 个模版吗?"_s).answer(ui::msg::Yes);
    // The bookmark is added without clearing the selection first, yet the question is expected to
    // count one template.
    w.DGrid1->selBookmarks().add(w.Adodc1->recordset().viewBookmark(0));
    w.cmdDel->click();
    EXPECT_EQ(column(db::certtemplates::table, tcol::templateName), (QStringList{u"乙"_s}));
    EXPECT_EQ(column(db::certboxes::table, bcol::templateName), (QStringList{u"乙"_s}));
}

TEST_F(TemplateDesignerTest, BoxToolsActOnTheSelectedBox) {
    seedTemplate(u"空"_s, u"A4"_s, u"横向"_s, {});
    FrmtoAward& w = ui::form<FrmtoAward>();
    m_dialogs.expectMessage(u"模版内容为空！"_s);
    w.CmdOpen->click();

    // One click more than there are slots; the twenty-first must change nothing.
    for (int i = 0; i < 21; ++i)
        w.CmdAddText->click();
    EXPECT_EQ(shownCount(w), 20);

    // No box selected: a size pick and a colour change nothing.
    const TemplateBox before = w.boxModel(3);
    w.Combo3->setListIndex(7); // 20
    // No colour dialog is expected here, so the button has to stop before opening one when no box
    // is selected.
    w.CmdColor->click();
    EXPECT_EQ(w.boxModel(3), before);
    EXPECT_EQ(w.Text1[3]->fontSize(), 9);

    w.Text1_Click(3);
    // Index 7 is already the current one from the attempt above, so setting it again has to act on
    // the newly selected box even though the index does not change.
    w.Combo3->setListIndex(7);
    EXPECT_EQ(w.Text1[3]->fontSize(), 20);
    EXPECT_EQ(ui::fontSize(w.Pic1), 20);
    EXPECT_GT(w.boxModel(3).width, before.width);

    // Cancel keeps the colour; a picked one is taken.
    m_dialogs.expectColour().cancel();
    // Cancelling must leave the box at the window text colour and not take over a default from the
    // dialog.
    w.CmdColor->click();
    EXPECT_EQ(w.Text1[3]->foreColor(), ui::TextBox::WindowTextColour);
    m_dialogs.expectColour().answerColour(0x0000FF);
    w.CmdColor->click();
    EXPECT_EQ(w.Text1[3]->foreColor(), 0x0000FFu);

    // Dragging moves the selected box's corner with the pointer.
    w.Pic1_MouseMove(1, 0, 1500, 2500);
    EXPECT_EQ(w.boxModel(3).left, 1500);
    EXPECT_EQ(w.boxModel(3).top, 2500);
    // The first argument is the button: 1 drags the box to the pointer, while 2 leaves it at 1500.
    w.Pic1_MouseMove(2, 0, 10, 10);
    EXPECT_EQ(w.boxModel(3).left, 1500);

    // Fitting measures each box in its own font: a 20-point box is wider than a 9-point one.
    for (int i = 1; i <= 20; ++i)
        if (i != 2 && i != 5 && i != 9) {
            // Removal acts on the selected box, so each one is selected before it is removed.
            // Boxes 2, 5 and 9 remain.
            w.Text1_Click(i);
            w.CmdDelText->click();
        }
    // Boxes 5 and 9 get the same text, so a difference in their fitted size can come from the font
    // size alone, 9 points against 20.
    w.Text1[5]->setText(u"运动会"_s);
    w.Text1[9]->setText(u"运动会"_s);
    w.Text1[9]->setFontSize(20);
    w.CmdReSize->click();
    // Fitting goes through the shown boxes and leaves the last of them selected; before it the
    // selection was at box 20, the last one removed.
    EXPECT_EQ(FrmtoAward::SelectedBoxIndex, 9);
    EXPECT_GT(w.boxModel(9).width, w.boxModel(5).width + 100);
    EXPECT_GT(w.boxModel(9).height, w.boxModel(5).height);
}

TEST_F(TemplateDesignerTest, TheKeywordListHoldsAHeatsWordsAndCopiesAClickedOne) {
    testsupport::MeetRows rows(m_folder.mainDatabase());
    namespace h = db::heat::col;
    rows.heat(
        {{h::heatNumber, u"001"_s}, {h::event, u"100米"_s}, {h::group, u"男甲"_s}, {h::round, u"初赛"_s}});
    // The first name has blanks around it, which must be gone in the keyword list and on the
    // clipboard. Lanes without a name are left unset.
    rows.heat({{h::heatNumber, u"002"_s},
               {h::event, u"跳远"_s},
               {h::group, u"女甲"_s},
               {h::round, u"决赛"_s},
               {h::name(1), u" 李红 "_s},
               {h::name(2), u"王芳"_s}});
    rows.write();
    seedTemplate(u"校运会"_s, u"A4"_s, u"纵向"_s, m_six);

    FrmtoAward& w = ui::form<FrmtoAward>();
    ASSERT_EQ(w.Combo4->listCount(), 2);
    // An entry is the heat number, a slash, and then event, group and round joined without gaps.
    EXPECT_EQ(w.Combo4->list(1), u"002/跳远女甲决赛"_s);
    open(w, u"校运会"_s);

    w.Combo4->setListIndex(1);
    ASSERT_EQ(w.List2->listCount(), 34);
    // The heat number comes first and the name from lane 1 is at index 4. Lane 3 has no name but
    // still takes index 6, so the fixed words begin at index 12 however many lanes are filled.
    EXPECT_EQ(w.List2->list(0), u"002"_s);
    EXPECT_EQ(w.List2->list(4), u"李红"_s);
    EXPECT_EQ(w.List2->list(6), QString()) << "an empty lane keeps its place";
    EXPECT_EQ(w.List2->list(12), u"第"_s);
    EXPECT_EQ(w.List2->list(33), u"同学："_s);

    w.List2->setListIndex(4);
    // Selecting a word is enough to copy it; no further button is pressed.
    EXPECT_EQ(clipboard::getText(), u"李红"_s);

    w.Combo4->setText(u"099/跳高"_s);
    // The handler is called directly for a typed text. No heat has number 099, so the list is
    // emptied instead of keeping the words of the heat before.
    w.Combo4_Click();
    EXPECT_EQ(w.List2->listCount(), 0);

    // Picking the heat again fills the list once more, so the picture shows the window with its
    // keywords.
    w.Combo4->setListIndex(1);
    w.show();
    testsupport::settleEvents();
    EXPECT_EQ(testsupport::keepLookedOverPicture(w, u"FrmtoAward"_s, u"certificates-FrmtoAward.png"_s),
              QStringList());
}

} // namespace
