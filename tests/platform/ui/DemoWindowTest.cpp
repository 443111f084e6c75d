/*
 * Builds a small window from the project's own controls, draws it and a message box into images,
 * and checks that Chinese text comes out as distinct glyphs. FrmDemo creates its menus and
 * controls in the constructor and fills its grid last. The first test shows the window, lets
 * pending events run and grabs it through render; keep then saves the picture. The message box
 * holds up its caller until it is answered, so its picture is taken from a timer callback.
 */
#include "platform/ui/ComboBox.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Form.h"
#include "platform/ui/Label.h"
#include "platform/ui/Menus.h"
#include "platform/ui/QtDialogs.h"
#include "platform/ui/TabStrip.h"
#include "support/GuiTestMain.h"
#include "support/Screenshots.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// A small window of the kind the system is made of: a menu, a heading label, a pick list and a grid with
// merged unit names.
class FrmDemo : public ui::Form {
public:
    FrmDemo() {
        setCaption(u"团体总分表"_s);
        mnuFile = ui::addMenu(menuBar(), u"mnuFile"_s, u"文件(&F)"_s);
        ui::addItem(mnuFile, u"mnuOut"_s, u"导出检录进程表(&O)"_s);
        ui::addSeparator(mnuFile, u"mnuSep1"_s);
        ui::addItem(mnuFile, u"mnuExit"_s, u"退出(&X)"_s);
        ui::addItem(menuBar(), u"mnuHelp"_s, u"帮助(&H)"_s);
        setScaleSize(8400, 5200);

        Label1 =
            add<ui::Label>(u"Label1"_s, {120, 120, 5000, 300}, u"运动员：张三 李四 王五（田径运动会）"_s);
        Label1->setForeColor(ui::ole::Red);
        Combo1 = add<ui::ComboBox>(u"Combo1"_s, {5300, 90, 1800, 315});
        Combo1->addItems({u"初赛"_s, u"预赛"_s, u"复赛"_s, u"决赛"_s});
        Combo1->setListIndex(3);
        CmdOK = add<QPushButton>(u"CmdOK"_s, {7200, 60, 1080, 380}, u"确  定"_s);
        TabStrip1 = add<ui::TabStrip>(u"TabStrip1"_s, {120, 540, 8160, 4560},
                                      QStringList{u"目录"_s, u"封面"_s, u"内容"_s});
        // The grid's rectangle lies inside the tab strip's: 240 to 8160 across within 120 to 8280,
        // and 960 to 4960 down within 540 to 5100. Qt stacks a later sibling above an earlier one,
        // so the order of adding matters.
        MSgdZF = add<ui::FlexGrid>(u"MSgdZF"_s, {240, 960, 7920, 4000});
        fillGrid();
    }

    QMenu* mnuFile;
    ui::Label* Label1;
    ui::ComboBox* Combo1;
    QPushButton* CmdOK;
    ui::TabStrip* TabStrip1;
    ui::FlexGrid* MSgdZF;

private:
    // Writes through MSgdZF, so it must run after the grid is added. Three units times two groups
    // plus the heading give 7 rows; r counts on across both loops, so unit u fills rows 2u+1 and
    // 2u+2.
    void fillGrid() {
        const QStringList heading = {u"单位"_s, u"组码"_s, u"100米"_s, u"跳远"_s,
                                     u"铅球"_s, u"小计"_s, u"总计"_s};
        const QStringList units = {u"第一中学"_s, u"实验中学"_s, u"育才学校"_s};
        const QStringList groups = {u"男甲"_s, u"女甲"_s};
        MSgdZF->setRows(1 + int(units.size() * groups.size()));
        MSgdZF->setCols(int(heading.size()));
        for (int c = 0; c < heading.size(); ++c)
            MSgdZF->setTextMatrix(0, c, heading[c]);
        int r = 1;
        for (int u = 0; u < units.size(); ++u)
            for (const QString& g : groups) {
                MSgdZF->setTextMatrix(r, 0, units[u]);
                MSgdZF->setTextMatrix(r, 1, g);
                for (int c = 2; c <= 4; ++c)
                    MSgdZF->setTextMatrix(r, c, QString::number((r * 7 + c * 3) % 13));
                MSgdZF->setTextMatrix(r, 5, QString::number(r * 5 % 17));
                // Depends on the unit alone, so both rows of a unit show the same total (40, 31,
                // 22) and can merge in column 6.
                MSgdZF->setTextMatrix(r, 6, QString::number(40 - u * 9));
                ++r;
            }
        MSgdZF->setColWidth(0, 1500);
        MSgdZF->setCellBackColor(3, 6, ui::ole::Yellow);
        MSgdZF->setMergeCells(3);
        MSgdZF->setMergeCol(0, true);
        MSgdZF->setMergeCol(6, true);
    }
};

QImage render(QWidget* w) {
    return w->grab().toImage();
}

// Writes the picture into the test's folder, and for people to look at where they asked for it.
void keep(const QImage& image, const QString& name, const QTemporaryDir& folder) {
    // A failed ASSERT leaves keep but not the test that called it.
    ASSERT_TRUE(image.save(folder.filePath(name)));
    testsupport::keepScreenshot(image, name);
}

TEST(DemoWindow, RendersOffscreenWithReadableChineseText) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    FrmDemo& f = ui::form<FrmDemo>();
    f.centre();
    f.show();
    f.MSgdZF->updateMerges();
    testsupport::settleEvents();

    const QImage shot = render(&f);
    keep(shot, u"demo-window.png"_s, folder);
    EXPECT_GT(shot.width(), 500);
    // Rows 1 and 2 hold the two groups of the first unit, so its name spans two rows.
    EXPECT_EQ(f.MSgdZF->mergedRows(1, 0), 2);

    // Glyphs that the font lacks all come out as the same empty box; real glyphs differ from one another.
    ui::Label a(u"张三"_s, nullptr);
    ui::Label b(u"李四"_s, nullptr);
    for (ui::Label* l : {&a, &b})
        l->resize(120, 40);
    const QImage first = render(&a);
    const QImage second = render(&b);
    EXPECT_NE(first, second) << "the Chinese glyphs are boxes: the CJK font is not found";
    // Counts pixels darker than mid-grey, so that faint marks alone cannot pass for drawn text.
    int dark = 0;
    for (int y = 0; y < first.height(); ++y)
        for (int x = 0; x < first.width(); ++x)
            dark += qGray(first.pixel(x, y)) < 128 ? 1 : 0;
    EXPECT_GT(dark, 20);
}

TEST(DemoWindow, AMessageBoxRendersOffscreen) {
    QTemporaryDir folder;
    QImage shot;
    // Must be queued before msgBox, which runs its own event loop and returns only once answered.
    // The callback draws the dialog first and clicks afterwards, since the click ends it.
    QTimer::singleShot(0, [&] {
        QWidget* d = QApplication::activeModalWidget();
        ASSERT_NE(d, nullptr);
        shot = render(d);
        for (QPushButton* b : d->findChildren<QPushButton*>())
            if (b->text() == u"是"_s) b->click();
    });
    ui::QtDialogs().msgBox(u"真的要清除汇总表内容吗!\r\n清除后需重新“汇编总分”。"_s, ui::MsgButtons::YesNo);
    ASSERT_FALSE(shot.isNull());
    keep(shot, u"demo-message.png"_s, folder);
}

} // namespace
