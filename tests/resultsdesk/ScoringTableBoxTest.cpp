/*
 * Checks that the 查表 input box shows its whole prompt without scrolling, cutting lines or leaving
 * the screen. The prompt is not typed in here: askedPrompt drives the chair's form under scripted
 * dialogs and returns the text the form asked with. The test then opens a real Qt box with that
 * text and measures it from inside its modal loop.
 */
#include "app/FrmChair.h"
#include "app/Program.h"
#include "db/TableCombinedScoring.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/QtDialogs.h"
#include "platform/ui/TextBox.h"
#include "support/ProgramTest.h"
#include "support/Screenshots.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTimer>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class ScoringTableBoxTest : public testsupport::ProgramTest {};

// The prompt of 查表 as the sub-event heat of 添加到统计表 asks it.
QString askedPrompt(testsupport::ScriptedDialogs& dialogs) {
    EXPECT_TRUE(program::Main());
    FrmChair& chair = *ui::loadedForm<FrmChair>();
    chair.TexXz->setText(u"1"_s);
    chair.TexXiang->setText(u"%100米"_s);
    chair.TexZu->setText(u"甲组"_s);
    chair.CmbProp->setText(u"决赛"_s);
    chair.TexName[0]->setText(u"王浩"_s);
    chair.TexScode[0]->setText(u"11.20"_s);
    // The answers are queued before the click, which runs through the three dialogs before it
    // returns. Cancelling the table number brings up the message about a wrong table number, and
    // No answers that.
    dialogs.expectMessage(testsupport::contains(u"小组成绩记录写入上方统计表"_s)).answer(ui::msg::Yes);
    dialogs.expectInput(testsupport::contains(u"此为全能项目"_s)).title(u"查表"_s).cancel();
    dialogs.expectMessage(testsupport::contains(u"选择了不正确的表号"_s)).answer(ui::msg::No);
    chair.CmdPass->click();
    dialogs.verify();
    for (const auto& prompt : dialogs.prompts())
        if (prompt.text.contains(u"此为全能项目"_s)) return prompt.text;
    return {};
}

TEST_F(ScoringTableBoxTest, ThePointsTableBoxShowsEveryTableLineUnclippedOnADesktopScreen) {
    const QString prompt = askedPrompt(m_dialogs);
    ASSERT_FALSE(prompt.isEmpty());

    // The starting values count as failures: with no box measured, scrolls stays true and shown
    // stays empty.
    bool scrolls = true;
    int labelHeight = 0, neededHeight = 0;
    QString shown;
    QRect box, screen;
    // Set before inputBox, which blocks until the box closes; the callback runs inside that modal
    // loop, and its close() lets inputBox return.
    QTimer::singleShot(0, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        scrolls = dialog->findChild<QScrollArea*>() != nullptr;
        for (QLabel* label : dialog->findChildren<QLabel*>()) {
            if (!label->text().contains(u"此为全能项目"_s)) continue;
            shown = label->text();
            labelHeight = label->height();
            // A wrapped label's height depends on its width, so it is asked for at the width the
            // layout gave.
            neededHeight =
                label->wordWrap() ? label->heightForWidth(label->width()) : label->sizeHint().height();
        }
        box = dialog->frameGeometry();
        screen = dialog->screen()->availableGeometry();
        testsupport::keepScreenshot(dialog->grab().toImage(), u"chair-scoring-table-box.png"_s);
        dialog->close();
    });
    ui::QtDialogs().inputBox(prompt, u"查表"_s);

    EXPECT_FALSE(scrolls) << "every line stands in the box";
    EXPECT_GE(labelHeight, neededHeight) << "the prompt's lines are not cut at the bottom";
    EXPECT_TRUE(screen.contains(box)) << "the box stands on the screen";
    EXPECT_EQ(shown, prompt);
    for (int n = 1; n <= db::combinedscoring::tableCount; ++n)
        EXPECT_TRUE(shown.contains(db::combinedscoring::tableName(n))) << n;
}

} // namespace
