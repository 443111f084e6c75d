/*
 * Checks the scripted replacement for the user's dialogs. A test queues the prompts it expects
 * together with their answers, the calls go through ui::Dialogs::current(), and the script answers
 * them in queue order and records each one for later inspection. A prompt that comes unannounced,
 * differs from the next expectation or never comes is reported as a nonfatal failure. Leftover
 * expectations are reported when the script goes out of scope, so the failing cases build it
 * inside EXPECT_NONFATAL_FAILURE. The last test uses the same script to check which path a file
 * dialog offers next.
 */
#include "support/ScriptedDialogs.h"
#include "platform/ui/Dialogs.h"
#include "support/GuiTestMain.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using testsupport::ScriptedDialogs;

namespace {

// Fetched anew on each call, so a test reaches the dialogs in force while its own script is alive.
ui::Dialogs& dialogs() {
    return ui::Dialogs::current();
}

TEST(ScriptedDialogs, AnswersAQuestionAndAnInputBoxInTurn) {
    ScriptedDialogs script;
    script.expectMessage(u"确实要删除第 3 组吗？"_s).buttons(ui::MsgButtons::YesNo).answer(ui::msg::No);
    script.expectInput(testsupport::contains(u"组数"_s)).title(u"分组"_s).answer(u"3"_s);
    // Neither buttons nor answer are set here, so the OKCancel box below still matches.
    script.expectMessage(testsupport::contains(u"完成"_s));

    EXPECT_EQ(dialogs().msgBox(u"确实要删除第 3 组吗？"_s, ui::MsgButtons::YesNo), ui::msg::No);
    EXPECT_EQ(dialogs().inputBox(u"请输入组数："_s, u"分组"_s, u"1"_s), u"3"_s);
    EXPECT_EQ(dialogs().msgBox(u"分组完成！"_s, ui::MsgButtons::OKCancel), ui::msg::OK)
        << "an unanswered box takes its first button";

    ASSERT_EQ(script.prompts().size(), 3u);
    EXPECT_EQ(script.prompts()[1].defaultText, u"1"_s);
    // The call passed no caption, so this is the default one.
    EXPECT_EQ(script.prompts()[0].caption, u"Kestrune"_s);
    // The input box shown between the two is left out: messages() holds message boxes only.
    EXPECT_EQ(script.messages(), (QStringList{u"确实要删除第 3 组吗？"_s, u"分组完成！"_s}));
    EXPECT_EQ(script.pending(), 0);
}

TEST(ScriptedDialogs, AnUnexpectedPromptFailsTheTestAndGetsTheSafeAnswer) {
    int answer = 0;
    QString typed = u"x"_s;
    // The macro demands exactly one nonfatal failure containing the given text, so the script must
    // report once and then still return an answer.
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedDialogs script;
            answer = dialogs().msgBox(u"要保存吗？"_s, ui::MsgButtons::YesNoCancel);
        },
        "Unexpected message box [Yes/No/Cancel], caption «Kestrune», text «要保存吗？»");
    EXPECT_EQ(answer, ui::msg::Cancel);
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedDialogs script;
            typed = dialogs().inputBox(u"姓名"_s, {}, u"张三"_s);
        },
        "Unexpected input box");
    // Starting from "x" proves that the call assigned something, and the offered default is not
    // taken as the answer.
    EXPECT_EQ(typed, QString());
}

TEST(ScriptedDialogs, AMismatchingPromptNamesWhatCameAndWhatWasExpected) {
    int answer = 0;
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedDialogs script;
            script.expectMessage(u"已删除。"_s).answer(ui::msg::OK);
            answer = dialogs().msgBox(u"确实要删除吗？"_s, ui::MsgButtons::YesNo);
        },
        "came:     message box [Yes/No], caption «Kestrune», text «确实要删除吗？»\n"
        "  expected: #1 message box with «已删除。»");
    // A mismatching prompt does not consume the scripted OK. It gets No, since a YesNo box has no
    // Cancel to fall back on.
    EXPECT_EQ(answer, ui::msg::No);
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedDialogs script;
            script.expectMessage(u"继续吗？"_s).buttons(ui::MsgButtons::YesNo);
            dialogs().msgBox(u"继续吗？"_s, ui::MsgButtons::OKCancel);
        },
        "does not match the script (buttons)");
}

TEST(ScriptedDialogs, PromptsStillExpectedAtTheEndFailTheTest) {
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedDialogs script;
            script.expectSaveFile(u"另存为"_s).answer(u"/tmp/heat.txt"_s);
        },
        "Expected prompt never shown: #1 file-save dialog");
}

TEST(CommonDialog, OffersItsLastFileNameAgainAndKeepsItOnCancel) {
    ScriptedDialogs script;
    const QString title = u"将当前检录表内容另存为文本文件,请指定路径和文件名:"_s;
    script.expectSaveFile(title).answer(u"/tmp/检录表.txt"_s);
    script.expectSaveFile(title).cancel();
    script.expectSaveFile(title).answer(u"/tmp/第二次.txt"_s);

    ui::CommonDialog CDg1;
    EXPECT_EQ(CDg1.showSave(title, u"文本文件|*.txt"_s), u"/tmp/检录表.txt"_s);
    EXPECT_EQ(CDg1.showSave(title, u"文本文件|*.txt"_s), QString());
    EXPECT_EQ(CDg1.showSave(title, u"文本文件|*.txt"_s), u"/tmp/第二次.txt"_s);

    EXPECT_EQ(script.prompts()[0].defaultText, QString());
    EXPECT_EQ(script.prompts()[1].defaultText, u"/tmp/检录表.txt"_s);
    // The cancelled second save returned an empty path but left the remembered one alone, so the
    // third still offers the first answer.
    EXPECT_EQ(script.prompts()[2].defaultText, u"/tmp/检录表.txt"_s);
    EXPECT_EQ(script.prompts()[0].filter, u"文本文件|*.txt"_s);
}

} // namespace
