#pragma once

// The asking a logic test hands a walk: a script of the questions, messages and text prompts the walk is
// expected to put, in order, each with its answer. A prompt of another kind or text than the script's
// next one, or one the script does not expect, fails the test and gets the safe answer (No, ""); prompts
// still expected when the object goes fail the test too.
//
//   testsupport::ScriptedAsking asking;
//   asking.expectQuestion(u"张三 超限！继续吗？"_s).answer(testsupport::No);
//   asking.expectMessage(testsupport::contains(u"检查完毕"_s));
//   asking.expectText(u"请输入行数"_s).answer(u"3"_s);

#include "platform/ui/Asking.h"
#include "support/ScriptedDialogs.h"

#include <QString>

#include <deque>
#include <memory>
#include <string>

namespace testsupport {

enum Reply : bool { No = false, Yes = true };

class ScriptedAsking final : public ui::Asking {
public:
    struct Expected;

    // An unanswered question is answered Yes, as Enter would.
    class Question {
    public:
        explicit Question(std::shared_ptr<Expected> e) : m_e(std::move(e)) {}
        void answer(Reply reply);

    private:
        std::shared_ptr<Expected> m_e;
    };

    // An unanswered text prompt takes its default text.
    class TextPrompt {
    public:
        explicit TextPrompt(std::shared_ptr<Expected> e) : m_e(std::move(e)) {}
        void answer(const QString& text);

    private:
        std::shared_ptr<Expected> m_e;
    };

    ScriptedAsking() = default;
    ~ScriptedAsking() override;
    ScriptedAsking(const ScriptedAsking&) = delete;
    ScriptedAsking& operator=(const ScriptedAsking&) = delete;

    Question expectQuestion(const TextMatch& question);
    void expectMessage(const TextMatch& message);
    TextPrompt expectText(const TextMatch& prompt);

    bool ask(const QString& question) override;
    void tell(const QString& message) override;
    QString askText(const QString& prompt, const QString& title = {},
                    const QString& defaultText = {}) override;

private:
    enum class Kind { Question, Message, Text };
    static std::string describe(Kind kind, const QString& text);
    std::shared_ptr<Expected> expect(Kind kind, const TextMatch& text);
    // The expectation this prompt meets, or nullptr after reporting the failure.
    std::shared_ptr<Expected> take(Kind kind, const QString& text);

    std::deque<std::shared_ptr<Expected>> m_expected;
    int m_answered = 0;
};

} // namespace testsupport
