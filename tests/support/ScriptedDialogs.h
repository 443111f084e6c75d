#pragma once

// The dialogs of a test: a script of the prompts the test expects, in order, each with its answer. While
// the object lives it is the program's Dialogs. Every prompt is recorded. A prompt that the script does
// not expect, or that differs from the expected one, fails the test and gets the safe answer (Cancel, No,
// "", no file, no colour); prompts still expected when the object goes fail the test too.
//
//   testsupport::ScriptedDialogs dialogs;
//   dialogs.expectMessage(u"确定要删除吗？"_s).buttons(ui::MsgButtons::YesNo).answer(ui::msg::Yes);
//   dialogs.expectMessage(testsupport::contains(u"已删除"_s));          // answered with its first button
//   dialogs.expectInput(u"请输入组数："_s).title(u"分组"_s).answer(u"3"_s);
//   dialogs.expectSaveFile().answer(folder.file(u"heat.txt"_s));

#include "platform/ui/Dialogs.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <vector>

namespace testsupport {

// How an expected text is compared: equal, containing a part, or anything.
class TextMatch {
public:
    TextMatch() = default;                                                     // anything
    TextMatch(const QString& exact) : m_text(exact), m_kind(Kind::Exact) {}    // NOLINT: implicit on purpose
    TextMatch(const char16_t* exact) : TextMatch(QString::fromUtf16(exact)) {} // NOLINT
    static TextMatch containing(const QString& part);

    bool matches(const QString& text) const;
    QString describe() const;

private:
    enum class Kind { Any, Exact, Contains };
    QString m_text;
    Kind m_kind = Kind::Any;
};

inline TextMatch contains(const QString& part) {
    return TextMatch::containing(part);
}

enum class PromptKind { Message, Input, OpenFile, SaveFile, Colour, PickItem };

// One prompt as the program showed it.
struct Prompt {
    PromptKind kind = PromptKind::Message;
    QString caption; // the title as shown ("Kestrune" when the program named none)
    QString text;    // message text, input prompt, pick prompt
    ui::MsgButtons buttons = ui::MsgButtons::OK;
    QString defaultText; // input default, or the file name a file dialog offered
    QString filter;
    QStringList items;
    int preselected = -1;
    uint32_t initialColour = 0;
    std::optional<int> xPos;

    QString describe() const;
};

// One progress box as the program showed it.
struct ProgressRun {
    QString title;
    int steps = 0;
    QStringList labels;     // every label it was given, in order
    bool closed = false;    // the program has closed it
    bool cancelled = false; // the script pressed 取消 in it
};

class ScriptedDialogs : public ui::Dialogs {
public:
    struct Expected;

    // Refines one expected prompt; every setter returns the same object.
    class Expectation {
    public:
        explicit Expectation(std::shared_ptr<Expected> e) : m_e(std::move(e)) {}
        Expectation& caption(const TextMatch& caption);
        Expectation& title(const TextMatch& title) { return caption(title); }
        Expectation& buttons(ui::MsgButtons buttons);
        Expectation& answer(int answer);            // message: msg::*; pick list: the index
        Expectation& answer(const QString& answer); // input text or file path
        Expectation& answer(const char16_t* answer) { return this->answer(QString::fromUtf16(answer)); }
        Expectation& answerColour(uint32_t ole);
        Expectation& cancel(); // Cancel of whatever kind
        // A prompt the walk may leave out (what it shows depends on a draw): passed over when another
        // comes in its place or none comes at all.
        Expectation& optional();

    private:
        std::shared_ptr<Expected> m_e;
    };

    ScriptedDialogs();
    ~ScriptedDialogs() override;
    ScriptedDialogs(const ScriptedDialogs&) = delete;
    ScriptedDialogs& operator=(const ScriptedDialogs&) = delete;

    // An unanswered message box takes its first button (OK or Yes), as Enter would.
    Expectation expectMessage(const TextMatch& text = {});
    // An unanswered input box takes its default text.
    Expectation expectInput(const TextMatch& prompt = {});
    // Unanswered file and colour dialogs are cancelled.
    Expectation expectOpenFile(const TextMatch& title = {});
    Expectation expectSaveFile(const TextMatch& title = {});
    Expectation expectColour();
    // An unanswered pick list takes its preselected item.
    Expectation expectPickItem(const TextMatch& prompt = {});

    // The next progress box is cancelled, as by its 取消 button, once it reaches step `step`.
    void cancelProgressAt(int step) { m_cancelProgressAt = step; }
    // Every progress box so far, in order. Progress boxes are no prompts: they need no expectation.
    const std::vector<ProgressRun>& progressRuns() const { return m_progressRuns; }

    // Every prompt so far, in order.
    const std::vector<Prompt>& prompts() const { return m_prompts; }
    // The texts of the message boxes so far.
    QStringList messages() const;
    // Expected prompts not shown yet.
    int pending() const { return int(m_expected.size()); }
    // Fails the test for every expected prompt not shown yet, and forgets them.
    void verify();

    int msgBox(const QString& text, ui::MsgButtons buttons = ui::MsgButtons::OK,
               const QString& caption = {}) override;
    QString inputBox(const QString& prompt, const QString& title = {}, const QString& defaultText = {},
                     std::optional<int> xPosTwips = std::nullopt) override;
    QString openFile(const QString& title, const QString& filter, const QString& initialName = {}) override;
    QString saveFile(const QString& title, const QString& filter, const QString& initialName = {}) override;
    std::optional<uint32_t> pickColour(uint32_t initialOle) override;
    int pickItem(const QString& prompt, const QStringList& items, int preselected,
                 const QString& title = {}) override;
    std::unique_ptr<ui::Progress> progress(const QString& title, int steps) override;

private:
    Expectation expect(PromptKind kind, const TextMatch& text);
    // The expectation this prompt meets, or nullptr after reporting the failure.
    std::shared_ptr<Expected> take(const Prompt& p);

    std::deque<std::shared_ptr<Expected>> m_expected;
    std::vector<Prompt> m_prompts;
    std::vector<ProgressRun> m_progressRuns;
    int m_cancelProgressAt = -1;
    int m_answered = 0;
    ui::Dialogs* m_previous = nullptr;
};

} // namespace testsupport
