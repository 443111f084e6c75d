// What a window says about a saved workbook and asks before merges discard values.

#include "platform/ui/WorkbookDialogs.h"
#include "support/RecordingDesktop.h"
#include "support/ScriptedDialogs.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The script checks the order too: skipped cells first, then the failures. A book without an error
// text was saved, and one with a text failed for that reason.
TEST(ShowSaved, TellsTheSkippedCellsThenEachWorkbooksFailureOrOpensItsFileNamingOneNoProgramOpens) {
    testsupport::ScriptedDialogs dialogs;
    testsupport::RecordingDesktop desktop;
    excel::SaveOutcome saved;
    saved.skipped = u"工作表“单位表”的以下单元格未能写入：\n第 2 行第 3 列：应用程序定义或对象定义错误"_s;
    saved.books = {
        {u"/会场/output/项目表-1.xlsx"_s, std::nullopt},
        {u"秩序册.xlsx"_s, u"磁盘已满"_s},
        {QString(), std::nullopt}, // kept by a host that writes no file
    };
    dialogs.expectMessage(saved.skipped).buttons(ui::MsgButtons::OK);
    dialogs.expectMessage(u"无法写入文件：秩序册.xlsx\n磁盘已满"_s).buttons(ui::MsgButtons::OK);
    ui::showSaved(saved);
    dialogs.verify();
    // Of the three books only the first gets here: the second failed and the third has no path to
    // open.
    EXPECT_EQ(desktop.openedFiles(), QStringList{u"/会场/output/项目表-1.xlsx"_s});

    desktop.setOpenSucceeds(false);
    dialogs.expectMessage(u"工作簿已保存为：/会场/output/项目表-1.xlsx\n但没有能打开它的电子表格程序。"_s)
        .buttons(ui::MsgButtons::OK);
    // The second member, the skipped cells, is empty, so the box about the missing program is the
    // only one.
    ui::showSaved({{{u"/会场/output/项目表-1.xlsx"_s, std::nullopt}}, {}});
    dialogs.verify();
}

TEST(ShowSaved, ASaveOfNothingSaysNothingAndOpensNothing) {
    testsupport::ScriptedDialogs dialogs;
    testsupport::RecordingDesktop desktop;
    // No prompt is scripted, so a box shown here would also fail the test by itself.
    ui::showSaved({});
    EXPECT_TRUE(dialogs.prompts().empty());
    EXPECT_TRUE(desktop.openedFiles().isEmpty());
}

TEST(AskedMerge, TheSpreadsheetsQuestionIsAnOkCancelBoxPutOnceAndItsAnswerKept) {
    for (const int answer : {ui::msg::OK, ui::msg::Cancel}) {
        testsupport::ScriptedDialogs dialogs;
        dialogs.expectMessage(u"选定区域包含多重数值。合并到一个单元格后只能保留最左上角的数据。"_s)
            .buttons(ui::MsgButtons::OKCancel)
            .answer(answer);
        excel::MergeAnswer merging = ui::askedMerge();
        EXPECT_EQ(merging.merges(), answer == ui::msg::OK);
        // Read a second time on purpose: only one box is scripted, so asking again would count as
        // an unexpected prompt.
        EXPECT_EQ(merging.merges(), answer == ui::msg::OK);
        dialogs.verify();
    }
}

} // namespace
