/*
 * Answers a program's prompts from a script held as a queue. The expect functions append entries;
 * ask(), tell() and askText() each take the front one through take(), which checks its kind and
 * text. A prompt that does not fit becomes a test failure, yet the program still gets a plain
 * answer and runs on.
 */
#include "support/ScriptedAsking.h"

#include <gtest/gtest.h>

#include <optional>

namespace testsupport {

struct ScriptedAsking::Expected {
    Kind kind;
    TextMatch text;
    Reply reply = Yes;
    // Stays unset until answer() is called, which keeps an empty typed text apart from no typed
    // text.
    std::optional<QString> typed;
    int number = 0; // position in the script, from 1
};

std::string ScriptedAsking::describe(Kind kind, const QString& text) {
    const char* name = kind == Kind::Question  ? "question"
                       : kind == Kind::Message ? "message"
                                               : "text prompt";
    return std::string(name) + ' ' + text.toStdString();
}

void ScriptedAsking::Question::answer(Reply reply) {
    m_e->reply = reply;
}

void ScriptedAsking::TextPrompt::answer(const QString& text) {
    m_e->typed = text;
}

ScriptedAsking::~ScriptedAsking() {
    // Entries still queued here were never asked for, so a script longer than the run fails the
    // test.
    for (const auto& e : m_expected)
        ADD_FAILURE() << "Expected prompt #" << e->number
                      << " never put: " << describe(e->kind, e->text.describe());
}

std::shared_ptr<ScriptedAsking::Expected> ScriptedAsking::expect(Kind kind, const TextMatch& text) {
    auto e = std::make_shared<Expected>();
    e->kind = kind;
    e->text = text;
    // With two prompts taken and one still waiting, the new entry is number 4.
    e->number = m_answered + int(m_expected.size()) + 1;
    // The queue and the caller share one entry, so an answer set after this call is the one the
    // prompt will get.
    m_expected.push_back(e);
    return e;
}

ScriptedAsking::Question ScriptedAsking::expectQuestion(const TextMatch& question) {
    return Question(expect(Kind::Question, question));
}

void ScriptedAsking::expectMessage(const TextMatch& message) {
    expect(Kind::Message, message);
}

ScriptedAsking::TextPrompt ScriptedAsking::expectText(const TextMatch& prompt) {
    return TextPrompt(expect(Kind::Text, prompt));
}

std::shared_ptr<ScriptedAsking::Expected> ScriptedAsking::take(Kind kind, const QString& text) {
    const std::string came = describe(kind, QStringLiteral("«%1»").arg(text));
    if (m_expected.empty()) {
        ADD_FAILURE() << "Unexpected " << came << "\n  Nothing was expected here (" << m_answered
                      << " scripted prompt(s) already put).";
        return nullptr;
    }
    auto e = m_expected.front();
    // The entry is used up even when it does not match, so the next prompt is checked against the
    // next entry.
    m_expected.pop_front();
    ++m_answered;
    if (e->kind != kind || !e->text.matches(text)) {
        ADD_FAILURE() << "Prompt does not match the script\n  came:     " << came << "\n  expected: #"
                      << e->number << ' ' << describe(e->kind, e->text.describe());
        return nullptr;
    }
    return e;
}

bool ScriptedAsking::ask(const QString& question) {
    const auto e = take(Kind::Question, question);
    // Without a matching entry the answer is false, the same as for any reply other than Yes.
    return e && e->reply == Yes;
}

void ScriptedAsking::tell(const QString& message) {
    take(Kind::Message, message);
}

QString ScriptedAsking::askText(const QString& prompt, const QString&, const QString& defaultText) {
    const auto e = take(Kind::Text, prompt);
    // An unmatched prompt gives a null string; a matched one without a typed text gives the
    // default the program offered.
    if (!e) return QString();
    return e->typed.value_or(defaultText);
}

} // namespace testsupport
