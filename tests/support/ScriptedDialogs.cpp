/*
 * Stands in for the user whenever the program opens a dialog. Each expect call queues an entry,
 * and the Expectation it returns refines that same entry through a shared pointer. When the
 * program then calls msgBox, inputBox, openFile, saveFile, pickColour or pickItem, the override
 * packs the arguments into a Prompt and passes it to take(), which records it and compares it with
 * the front of the queue. The override turns the entry's answer into its own return type and falls
 * back to a fixed result when there is no usable entry. Progress boxes bypass the queue and only
 * leave a record of their run.
 */
#include "support/ScriptedDialogs.h"

#include <gtest/gtest.h>

#include <utility>
#include <variant>

namespace testsupport {

// ---- matching texts ----

TextMatch TextMatch::containing(const QString& part) {
    // A named function is needed because constructing a TextMatch from a QString already means an
    // exact match.
    TextMatch m;
    m.m_text = part;
    m.m_kind = Kind::Contains;
    return m;
}

bool TextMatch::matches(const QString& text) const {
    switch (m_kind) {
    case Kind::Any:
        return true;
    case Kind::Exact:
        return text == m_text;
    case Kind::Contains:
        // The search is case-sensitive, and an empty part is found in every text.
        return text.contains(m_text);
    }
    return false;
}

QString TextMatch::describe() const {
    switch (m_kind) {
    case Kind::Any:
        return QStringLiteral("any text");
    case Kind::Exact:
        return QStringLiteral("«%1»").arg(m_text);
    case Kind::Contains:
        return QStringLiteral("a text containing «%1»").arg(m_text);
    }
    return {};
}

// ---- describing prompts ----

namespace {

QString kindName(PromptKind k) {
    switch (k) {
    case PromptKind::Message:
        return QStringLiteral("message box");
    case PromptKind::Input:
        return QStringLiteral("input box");
    case PromptKind::OpenFile:
        return QStringLiteral("file-open dialog");
    case PromptKind::SaveFile:
        return QStringLiteral("file-save dialog");
    case PromptKind::Colour:
        return QStringLiteral("colour dialog");
    case PromptKind::PickItem:
        return QStringLiteral("pick list");
    }
    return {};
}

QString buttonsName(ui::MsgButtons b) {
    switch (b) {
    case ui::MsgButtons::OK:
        return QStringLiteral("OK");
    case ui::MsgButtons::OKCancel:
        return QStringLiteral("OK/Cancel");
    case ui::MsgButtons::YesNoCancel:
        return QStringLiteral("Yes/No/Cancel");
    case ui::MsgButtons::YesNo:
        return QStringLiteral("Yes/No");
    }
    return {};
}

std::string utf8(const QString& s) {
    return s.toStdString();
}

} // namespace

QString Prompt::describe() const {
    QString d = kindName(kind);
    // Buttons are named for message boxes only, as the field keeps its default OK for the other
    // kinds.
    if (kind == PromptKind::Message) d += QStringLiteral(" [%1]").arg(buttonsName(buttons));
    d += QStringLiteral(", caption «%1»").arg(caption);
    // A message or input box shows its text even when empty, since an empty text can be the very
    // reason for a mismatch. Other kinds mention it only when there is one.
    if (!text.isEmpty() || kind == PromptKind::Message || kind == PromptKind::Input)
        d += QStringLiteral(", text «%1»").arg(text);
    if (!defaultText.isEmpty()) d += QStringLiteral(", offering «%1»").arg(defaultText);
    if (!filter.isEmpty()) d += QStringLiteral(", filter «%1»").arg(filter);
    if (!items.isEmpty()) d += QStringLiteral(", items «%1»").arg(items.join(QStringLiteral("|")));
    return d;
}

// ---- the script ----

struct ScriptedDialogs::Expected {
    PromptKind kind;
    TextMatch text;
    TextMatch caption;
    // Left unset, the buttons of the prompt are not compared at all.
    std::optional<ui::MsgButtons> buttons;
    // The held type tells what sort of answer was scripted: int for a button or list index,
    // QString for input text or a path, uint32_t for a colour. monostate means no answer was
    // given, so the dialog uses its default.
    std::variant<std::monostate, int, QString, uint32_t> answer;
    bool cancel = false;
    bool optional = false;
    int number = 0; // position in the script, from 1

    QString describe() const {
        QString d = QStringLiteral("#%1 %2").arg(number).arg(kindName(kind));
        if (buttons) d += QStringLiteral(" [%1]").arg(buttonsName(*buttons));
        d += QStringLiteral(" with ") + text.describe();
        // An unrestricted caption describes itself as "any text" and is left out, which keeps the
        // failure line to what the script really asked for.
        if (caption.describe() != QStringLiteral("any text"))
            d += QStringLiteral(", caption ") + caption.describe();
        return d;
    }
};

ScriptedDialogs::Expectation& ScriptedDialogs::Expectation::optional() {
    m_e->optional = true;
    return *this;
}

ScriptedDialogs::Expectation& ScriptedDialogs::Expectation::caption(const TextMatch& caption) {
    m_e->caption = caption;
    return *this;
}

ScriptedDialogs::Expectation& ScriptedDialogs::Expectation::buttons(ui::MsgButtons buttons) {
    m_e->buttons = buttons;
    return *this;
}

// The type is not checked against the prompt kind here but when the prompt arrives. A second
// answer replaces the first.
ScriptedDialogs::Expectation& ScriptedDialogs::Expectation::answer(int answer) {
    m_e->answer = answer;
    return *this;
}

ScriptedDialogs::Expectation& ScriptedDialogs::Expectation::answer(const QString& answer) {
    m_e->answer = answer;
    return *this;
}

ScriptedDialogs::Expectation& ScriptedDialogs::Expectation::answerColour(uint32_t ole) {
    m_e->answer = ole;
    return *this;
}

ScriptedDialogs::Expectation& ScriptedDialogs::Expectation::cancel() {
    // The flag is kept apart from the answer and is tested before it, so a cancelled entry stays
    // cancelled even if an answer is also set, in either order.
    m_e->cancel = true;
    return *this;
}

ScriptedDialogs::ScriptedDialogs() {
    // The replaced Dialogs is kept so that the destructor can put it back. Nested objects must
    // therefore go in the reverse order of their creation.
    m_previous = ui::Dialogs::install(this);
}

ScriptedDialogs::~ScriptedDialogs() {
    verify();
    ui::Dialogs::install(m_previous);
}

ScriptedDialogs::Expectation ScriptedDialogs::expect(PromptKind kind, const TextMatch& text) {
    auto e = std::make_shared<Expected>();
    e->kind = kind;
    e->text = text;
    // Counting the entries already taken keeps the numbers running on when a test adds
    // expectations midway: with two taken and one waiting, the next is #4.
    e->number = m_answered + int(m_expected.size()) + 1;
    m_expected.push_back(e);
    // The queue and the returned Expectation share one entry, so refinements made after this call
    // still reach the queue. They must be made before the prompt is shown.
    return Expectation(e);
}

ScriptedDialogs::Expectation ScriptedDialogs::expectMessage(const TextMatch& text) {
    return expect(PromptKind::Message, text);
}
ScriptedDialogs::Expectation ScriptedDialogs::expectInput(const TextMatch& prompt) {
    return expect(PromptKind::Input, prompt);
}
ScriptedDialogs::Expectation ScriptedDialogs::expectOpenFile(const TextMatch& title) {
    // A file dialog's Prompt carries no text, so the text is left to match anything and the title
    // is compared as the caption.
    return expect(PromptKind::OpenFile, {}).caption(title);
}
ScriptedDialogs::Expectation ScriptedDialogs::expectSaveFile(const TextMatch& title) {
    return expect(PromptKind::SaveFile, {}).caption(title);
}
ScriptedDialogs::Expectation ScriptedDialogs::expectColour() {
    return expect(PromptKind::Colour, {});
}
ScriptedDialogs::Expectation ScriptedDialogs::expectPickItem(const TextMatch& prompt) {
    return expect(PromptKind::PickItem, prompt);
}

QStringList ScriptedDialogs::messages() const {
    QStringList out;
    for (const Prompt& p : m_prompts)
        if (p.kind == PromptKind::Message) out << p.text;
    return out;
}

void ScriptedDialogs::verify() {
    while (!m_expected.empty()) {
        // The local copy keeps the entry alive after it is popped. Since the queue is emptied, a
        // later call, such as the destructor's, does not report the same entries twice.
        const auto e = m_expected.front();
        m_expected.pop_front();
        ++m_answered;
        if (!e->optional) ADD_FAILURE() << "Expected prompt never shown: " << utf8(e->describe());
    }
}

std::shared_ptr<ScriptedDialogs::Expected> ScriptedDialogs::take(const Prompt& p) {
    // Recording comes before any check, so prompts() and messages() also hold the prompts that
    // fail.
    m_prompts.push_back(p);
    if (m_expected.empty()) {
        ADD_FAILURE() << "Unexpected " << utf8(p.describe()) << "\n  No prompt was expected here ("
                      << m_answered << " scripted prompt(s) already shown).";
        return nullptr;
    }
    // An optional prompt that does not come is passed over.
    while (m_expected.size() > 1 && m_expected.front()->optional &&
           !(m_expected.front()->kind == p.kind && m_expected.front()->text.matches(p.text)))
        m_expected.pop_front();
    // Passing over looks at kind and text only. An optional entry that agrees in both but differs
    // in caption or buttons is taken here and reported as a mismatch. The loop leaves at least one
    // entry, so front() is valid.
    auto e = m_expected.front();
    m_expected.pop_front();
    ++m_answered;
    // Every differing field is gathered, so that one failure names them all. If the kind differs,
    // the rest is not compared. The entry is used up either way, and the next prompt meets the
    // next entry.
    QStringList wrong;
    if (e->kind != p.kind)
        wrong << QStringLiteral("kind");
    else {
        if (!e->text.matches(p.text)) wrong << QStringLiteral("text");
        if (!e->caption.matches(p.caption)) wrong << QStringLiteral("caption");
        if (e->buttons && *e->buttons != p.buttons) wrong << QStringLiteral("buttons");
    }
    if (!wrong.isEmpty()) {
        ADD_FAILURE() << "Prompt does not match the script (" << utf8(wrong.join(QStringLiteral(", "))) << ")"
                      << "\n  came:     " << utf8(p.describe()) << "\n  expected: " << utf8(e->describe());
        return nullptr;
    }
    return e;
}

int ScriptedDialogs::msgBox(const QString& text, ui::MsgButtons buttons, const QString& caption) {
    Prompt p;
    p.kind = PromptKind::Message;
    p.text = text;
    p.buttons = buttons;
    p.caption = caption.isEmpty() ? ui::appTitle() : caption;
    const auto e = take(p);
    // The button Enter would press: OK for OK and OK/Cancel, Yes for the two others.
    const int first =
        buttons == ui::MsgButtons::OK || buttons == ui::MsgButtons::OKCancel ? ui::msg::OK : ui::msg::Yes;
    // The result for a cancelled, unexpected or mismatched box. A Yes/No box has no Cancel and so
    // gives No, and a lone OK can only give OK.
    const int safe = buttons == ui::MsgButtons::OK      ? ui::msg::OK
                     : buttons == ui::MsgButtons::YesNo ? ui::msg::No
                                                        : ui::msg::Cancel;
    if (!e || e->cancel) return safe;
    if (const int* a = std::get_if<int>(&e->answer)) {
        // The first and the safe button cover each box except Yes/No/Cancel, whose middle button
        // No needs its own test. Answering Yes to an OK/Cancel box is thus refused.
        const bool offered =
            *a == first || *a == safe || (buttons == ui::MsgButtons::YesNoCancel && *a == ui::msg::No);
        if (!offered) {
            ADD_FAILURE() << "Scripted answer " << *a << " is not a button of " << utf8(p.describe());
            return safe;
        }
        return *a;
    }
    if (!std::holds_alternative<std::monostate>(e->answer))
        ADD_FAILURE() << "Scripted answer of " << utf8(e->describe()) << " is not a button";
    return first;
}

QString ScriptedDialogs::inputBox(const QString& prompt, const QString& title, const QString& defaultText,
                                  std::optional<int> xPosTwips) {
    Prompt p;
    p.kind = PromptKind::Input;
    p.text = prompt;
    // The program's title stands in for an empty one, so the script is compared with the caption
    // as shown.
    p.caption = title.isEmpty() ? ui::appTitle() : title;
    p.defaultText = defaultText;
    p.xPos = xPosTwips;
    const auto e = take(p);
    if (!e || e->cancel) return QString();
    // An answer of another type fails the test below, and the walk goes on with the default text.
    if (const QString* a = std::get_if<QString>(&e->answer)) return *a;
    if (!std::holds_alternative<std::monostate>(e->answer))
        ADD_FAILURE() << "Scripted answer of " << utf8(e->describe()) << " is not a text";
    return defaultText;
}

namespace {
// Declared ahead because openFile and saveFile use it before its definition.
QString fileAnswer(const std::shared_ptr<ScriptedDialogs::Expected>& e);
}

QString ScriptedDialogs::openFile(const QString& title, const QString& filter, const QString& initialName) {
    Prompt p;
    p.kind = PromptKind::OpenFile;
    p.caption = title;
    p.filter = filter;
    p.defaultText = initialName;
    return fileAnswer(take(p));
}

QString ScriptedDialogs::saveFile(const QString& title, const QString& filter, const QString& initialName) {
    Prompt p;
    p.kind = PromptKind::SaveFile;
    p.caption = title;
    p.filter = filter;
    p.defaultText = initialName;
    return fileAnswer(take(p));
}

namespace {
QString fileAnswer(const std::shared_ptr<ScriptedDialogs::Expected>& e) {
    if (!e || e->cancel) return QString();
    if (const QString* a = std::get_if<QString>(&e->answer)) return *a;
    if (!std::holds_alternative<std::monostate>(e->answer))
        ADD_FAILURE() << "Scripted answer of " << e->describe().toStdString() << " is not a path";
    // An unanswered file dialog ends like a cancelled one, with an empty path.
    return QString();
}
} // namespace

std::optional<uint32_t> ScriptedDialogs::pickColour(uint32_t initialOle) {
    Prompt p;
    p.kind = PromptKind::Colour;
    p.initialColour = initialOle;
    const auto e = take(p);
    if (!e || e->cancel) return std::nullopt;
    // A colour given through answer(int) is stored as int and is not found here, hence the hint to
    // use answerColour in the failure.
    if (const uint32_t* a = std::get_if<uint32_t>(&e->answer)) return *a;
    if (!std::holds_alternative<std::monostate>(e->answer))
        ADD_FAILURE() << "Scripted answer of " << utf8(e->describe())
                      << " is not a colour (use answerColour)";
    return std::nullopt;
}

int ScriptedDialogs::pickItem(const QString& prompt, const QStringList& items, int preselected,
                              const QString& title) {
    Prompt p;
    p.kind = PromptKind::PickItem;
    p.text = prompt;
    p.items = items;
    p.preselected = preselected;
    p.caption = title.isEmpty() ? ui::appTitle() : title;
    const auto e = take(p);
    if (!e || e->cancel) return -1;
    if (const int* a = std::get_if<int>(&e->answer)) {
        // With three items, -1 to 2 are accepted; -1 is also what a cancelled list returns.
        if (*a < -1 || *a >= items.size()) {
            ADD_FAILURE() << "Scripted pick " << *a << " is not an item of " << utf8(p.describe());
            return -1;
        }
        return *a;
    }
    if (!std::holds_alternative<std::monostate>(e->answer))
        ADD_FAILURE() << "Scripted answer of " << utf8(e->describe()) << " is not an index";
    return preselected;
}

namespace {

// A progress box of the script: it records its labels and says 取消 from its step on.
class ScriptedProgress final : public ui::Progress {
public:
    // Keeps the list and an index, not a pointer to the run, because a further progress box may
    // make the vector move its elements. The list belongs to ScriptedDialogs, which must outlive
    // the box.
    ScriptedProgress(std::vector<ProgressRun>& runs, std::size_t index, int cancelAt)
        : m_runs(runs), m_index(index), m_cancelAt(cancelAt) {}
    // The program closes the box by destroying it.
    ~ScriptedProgress() override { m_runs[m_index].closed = true; }
    ScriptedProgress(const ScriptedProgress&) = delete;
    ScriptedProgress& operator=(const ScriptedProgress&) = delete;

    void setStep(int done, const QString& label) override {
        m_runs[m_index].labels << label;
        // A negative limit never cancels. With a limit of 3, steps 1 and 2 pass and step 3 sets
        // the flag, which then stays set even if a lower step follows.
        if (m_cancelAt >= 0 && done >= m_cancelAt) m_runs[m_index].cancelled = true;
    }
    bool cancelled() override { return m_runs[m_index].cancelled; }

private:
    std::vector<ProgressRun>& m_runs;
    std::size_t m_index;
    int m_cancelAt;
};

} // namespace

std::unique_ptr<ui::Progress> ScriptedDialogs::progress(const QString& title, int steps) {
    m_progressRuns.push_back({title, steps, {}, false, false});
    // The run was appended just above, so its index is size() - 1. The exchange hands the limit to
    // this box and resets it to -1, so the next box runs uncancelled unless the test asks again.
    return std::make_unique<ScriptedProgress>(m_progressRuns, m_progressRuns.size() - 1,
                                              std::exchange(m_cancelProgressAt, -1));
}

} // namespace testsupport
