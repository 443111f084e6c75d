/*
 * Checks two ways of putting questions, messages and text prompts to the user: one that shows real
 * dialogs and one that answers from a script. Both are driven by the same calls, ask, tell and
 * askText. The scripted one takes its expectations in order and reports a test failure when a
 * prompt differs from the script or is never put.
 */
#include "platform/ui/Asking.h"
#include "support/ScriptedAsking.h"
#include "support/ScriptedDialogs.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

TEST(DialogsAsking, AQuestionIsAYesNoBoxAMessageAnOkBoxAndATextPromptAnInputBox) {
    testsupport::ScriptedDialogs script;
    script.expectMessage(u"继续检查吗？"_s)
        .buttons(ui::MsgButtons::YesNo)
        .caption(u"Kestrune"_s)
        .answer(ui::msg::Yes);
    script.expectMessage(u"继续检查吗？"_s).buttons(ui::MsgButtons::YesNo).answer(ui::msg::No);
    script.expectMessage(u"检查完毕！"_s).buttons(ui::MsgButtons::OK).caption(u"Kestrune"_s);
    script.expectInput(u"请输入行数"_s).title(u"添加报名行"_s).answer(u" 3"_s);
    script.expectInput(u"输入姓名:"_s).cancel();

    ui::DialogsAsking asking;
    EXPECT_TRUE(asking.ask(u"继续检查吗？"_s));
    EXPECT_FALSE(asking.ask(u"继续检查吗？"_s));
    asking.tell(u"检查完毕！"_s);
    EXPECT_EQ(asking.askText(u"请输入行数"_s, u"添加报名行"_s, u"1"_s), u" 3"_s)
        << "the typed text, untrimmed";
    // A null QString equals an empty one, so a cancelled prompt may give either.
    EXPECT_EQ(asking.askText(u"输入姓名:"_s), QString());
    ASSERT_EQ(script.prompts().size(), 5u);
    // Index 3 is the fourth prompt put; its default is recorded although another text was typed.
    EXPECT_EQ(script.prompts()[3].defaultText, u"1"_s);
}

TEST(ScriptedAsking, AnswersQuestionsMessagesAndTextPromptsInTurn) {
    testsupport::ScriptedAsking asking;
    asking.expectQuestion(u"张三 超限！继续吗？"_s).answer(testsupport::No);
    asking.expectQuestion(testsupport::contains(u"继续吗"_s));
    asking.expectMessage(u"检查完毕！"_s);
    asking.expectText(u"请输入行数"_s).answer(u"3"_s);
    asking.expectText(u"请输入行数"_s);

    EXPECT_FALSE(asking.ask(u"张三 超限！继续吗？"_s));
    EXPECT_TRUE(asking.ask(u"李四 超限！继续吗？"_s)) << "an unanswered question is answered Yes";
    asking.tell(u"检查完毕！"_s);
    EXPECT_EQ(asking.askText(u"请输入行数"_s, {}, u"1"_s), u"3"_s);
    EXPECT_EQ(asking.askText(u"请输入行数"_s, {}, u"1"_s), u"1"_s)
        << "an unanswered prompt takes its default";
}

TEST(ScriptedAsking, APromptOffTheScriptFailsTheTestAndGetsTheSafeAnswer) {
    // Starts as true so that the No expected below can only come from ask.
    bool yes = true;
    EXPECT_NONFATAL_FAILURE(
        {
            testsupport::ScriptedAsking asking;
            yes = asking.ask(u"继续吗？"_s);
        },
        "Unexpected question «继续吗？»");
    EXPECT_FALSE(yes);
    // The macro accepts exactly one failure, so the mismatched entry must not be reported a second
    // time as never put.
    EXPECT_NONFATAL_FAILURE(
        {
            testsupport::ScriptedAsking asking;
            asking.expectMessage(u"继续吗？"_s);
            yes = asking.ask(u"继续吗？"_s);
        },
        "came:     question «继续吗？»\n  expected: #1 message «继续吗？»");
    EXPECT_FALSE(yes) << "a question where a message was expected is answered No";
    // Nothing is asked here: the failure comes as the script object is destroyed, so that has to
    // happen inside the macro's block.
    EXPECT_NONFATAL_FAILURE(
        {
            testsupport::ScriptedAsking asking;
            asking.expectQuestion(u"继续吗？"_s).answer(testsupport::Yes);
        },
        "Expected prompt #1 never put: question «继续吗？»");
}

} // namespace
