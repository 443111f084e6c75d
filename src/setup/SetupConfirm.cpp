/*
 * Turns rows already read from the set-up tables into a ConfirmOutcome that the windows can show.
 * Events and groups are read by the meet lists themselves and only the result is worded here,
 * while units are cleaned, given passwords and published here before they are checked. The records
 * walk reads those published lists, so they must be filled first. A walk ends either through stop,
 * which leaves the closing question empty, or with the question set.
 */
#include "setup/SetupConfirm.h"

#include "platform/vb/Error.h"
#include "platform/vb/Runtime.h"

#include <QHash>
#include <QSet>

using namespace Qt::StringLiterals;

namespace setup {

namespace {

// The outcome comes in by value with the messages gathered so far, and the refusal is added last.
// Row 0 means that no row is named.
ConfirmOutcome stop(ConfirmOutcome out, const QString& message, int row = 0) {
    out.messages << message;
    out.stopped = true;
    out.stoppedAtRow = row;
    return out;
}

// The outcome of a confirm whose list reading is done: its messages, then its refusal or the closing
// question.
ConfirmOutcome outcomeOf(const meet::ListReading& reading, int count, const QString& closing) {
    ConfirmOutcome out;
    out.messages = reading.messages;
    if (!reading.refusal.isEmpty()) return stop(out, reading.refusal, reading.refusedRow);
    out.closingQuestion = acceptedQuestion(count, closing);
    return out;
}

} // namespace

QString acceptedQuestion(int count, const QString& wording) {
    return u"系统已接受 "_s + vb::str(count) + wording;
}

QString nextEventCode(const std::vector<vb::Variant>& codes) {
    int highest = 0;
    for (const vb::Variant& code : codes) {
        // vb::mid counts from 1, so position 3 skips the two characters of 项目. A code with no
        // number there reads as 0, and a table without numbers gives 项目1.
        const double value = vb::val(vb::mid(code.text(), 3));
        if (value <= highest) continue;
        // A number beyond 16 bits is none the codes count to: the new code follows the others.
        vb::resumeNext([&] { highest = vb::cint(value); });
    }
    return u"项目"_s + QString::number(highest + 1);
}

ConfirmOutcome confirmEvents(const std::vector<EventRow>& rows, meet::MeetLists& lists) {
    // What the walk took up to a refusal stays published.
    const meet::ListReading reading = lists.readEvents(rows, meet::MeetLists::OnRefusal::KeepWhatWasRead);
    // EventCount is asked for after the reading, so the question counts what was just taken and
    // not the earlier list.
    return outcomeOf(reading, lists.EventCount(), u"个项目及其名称的设定，现在要关闭项目窗口吗？"_s);
}

ConfirmOutcome confirmGroups(const std::vector<vb::Variant>& codes, meet::MeetLists& lists) {
    QStringList texts;
    for (const vb::Variant& code : codes)
        texts << code.text();
    const meet::ListReading reading = lists.readGroups(texts);
    return outcomeOf(reading, lists.GroupCount(), u"个组码及其名称的设定，现在要关闭分组窗口吗？"_s);
}

bool isUnitCode(const QString& code) {
    if (code.size() != 2) return false;
    for (const QChar c : code)
        if (c.unicode() < u'0' || c.unicode() > u'9') return false;
    return true;
}

QString unitAddRefusal(const QString& typedName, const QString& typedCode) {
    if (vb::trim(typedName).isEmpty() || vb::trim(typedCode).isEmpty())
        return u"要添加的单位名称或代号不能为空！"_s;
    if (!isUnitCode(vb::trim(typedCode))) return u"提示:代号不合法，要求输入两位数代号。"_s;
    return {};
}

QString entryPassword(const QString& trimmedCode, int draw) {
    QString password = trimmedCode + QString::number(draw);
    // Code 05 with draw 3 makes 053 and becomes 0530, while draw 100 makes 05100 and stays. One
    // zero is enough because a valid code has two digits and a draw at least one.
    if (vb::trim(password).size() < 4) password += u"0"_s;
    return password;
}

QString cleanUnitName(const QString& name) {
    QString cleaned = name;
    // Each break becomes its own blank, so a carriage return and line feed inside a name leave two
    // blanks there.
    cleaned.replace(QChar(u'\n'), QChar(u' '));
    cleaned.replace(QChar(u'\r'), QChar(u' '));
    return vb::trim(cleaned);
}

ConfirmOutcome confirmUnits(std::vector<UnitRow>& rows, meet::MeetLists& lists,
                            const std::function<int()>& draw) {
    ConfirmOutcome out;
    const QString closing = u"个单位及其名称的设定，现在要关闭单位窗口吗？"_s;
    const int count = static_cast<int>(rows.size());
    // An empty table is not a refusal: the unit list is emptied and the closing question is still
    // asked, with a count of 0.
    if (count == 0) {
        lists.setUnits({});
        out.messages << u"提示：单位数为零！"_s;
        out.closingQuestion = acceptedQuestion(0, closing);
        return out;
    }

    QStringList names;
    QStringList codes;
    for (UnitRow& row : rows) {
        const QString name = cleanUnitName(row.name.text());
        // A Null name that cleans to nothing stays Null and is not turned into an empty text.
        if (!row.name.isNull() || !name.isEmpty()) row.name = vb::Variant(name);
        names << name;
        const QString code = vb::trim(row.code.text());
        codes << code;
        // A password is made only from a valid code: a unit without one would get a bare number.
        if (vb::trim(row.password.text()).isEmpty() && isUnitCode(code)) {
            row.password = vb::Variant(entryPassword(code, draw()));
            row.passwordMade = true;
        }
    }
    // Published before the checks below, so a table refused there has still replaced the unit
    // list, with blank and repeated names in it.
    lists.setUnits(names);

    // How many rows from the current one on carry each name and code. The second loop counts these
    // down, which spares it comparing every pair of rows.
    QHash<QString, int> namesLeft;
    QHash<QString, int> codesLeft;
    for (int i = 0; i < count; ++i) {
        ++namesLeft[names[i]];
        ++codesLeft[codes[i]];
    }
    for (int i = 0; i < count; ++i) {
        // Rows are judged in order and the first fault ends the walk, so a blank name in row 5 is
        // told only when rows 1 to 4 raise nothing.
        if (names[i].isEmpty()) return stop(out, u"提示：尚有空白的单位名称！"_s, i + 1);
        if (!isUnitCode(codes[i]))
            return stop(out, u"提示:尚有代号 "_s + codes[i] + u" 不合法，要求输入两位数字代号。(0-9)"_s,
                        i + 1);
        // Taking this row off leaves the number of later rows with the same name. For names A, B,
        // A the count of A falls from 2 to 1 at row 1, so a twin lies below; at row 3 it falls to
        // 0.
        const bool nameRepeats = --namesLeft[names[i]] > 0;
        const bool codeRepeats = --codesLeft[codes[i]] > 0;
        if (!nameRepeats && !codeRepeats) continue;
        // The first later row that repeats either decides which of the two is reported.
        for (int j = i + 1; j < count; ++j) {
            // The name is compared first, so a later row repeating both is reported for its name.
            // The row given is the earlier of the two.
            if (names[j] == names[i]) return stop(out, u"提示:有单位名称同名!"_s + names[i], i + 1);
            if (codes[j] == codes[i]) return stop(out, u"提示:有同名代号!"_s + codes[i], i + 1);
        }
    }
    out.closingQuestion = acceptedQuestion(count, closing);
    return out;
}

QString sexOfGroup(const QString& group) {
    QString sex;
    if (group.contains(u"男"_s)) sex = u"男"_s;
    if (group.contains(u"女"_s)) sex = u"女"_s;
    return sex;
}

std::vector<RecordPair> missingRecordRows(const meet::MeetLists& lists,
                                          const std::vector<RecordPair>& existing) {
    QSet<QPair<QString, QString>> held;
    for (const RecordPair& p : existing)
        held.insert({p.event, p.group});
    std::vector<RecordPair> out;
    for (int i = 1; i <= lists.EventCount(); ++i)
        for (int j = 1; j <= lists.GroupCount(); ++j) {
            const QString& e = lists.EventList[i];
            const QString& g = lists.GroupList[j];
            if (held.contains({e, g})) continue;
            // Marking the pair as held keeps a name that stands twice in the lists from giving the
            // same row twice. Two events and three groups with one pair existing give five rows.
            held.insert({e, g});
            out.push_back({e, g, sexOfGroup(g)});
        }
    return out;
}

ConfirmOutcome confirmRecords(const std::vector<vb::Variant>& records, const meet::MeetLists& lists) {
    ConfirmOutcome out;
    const int n = static_cast<int>(records.size());
    // Without records the unit and event lists are not looked at, and the closing question is
    // asked with a count of 0.
    if (n == 0) {
        out.messages << u"提示：记录数为零！"_s;
    } else {
        // A blank in the published lists belongs to another table, so these two refusals name no
        // row and stoppedAtRow stays 0.
        for (int i = 1; i <= lists.UnitCount(); ++i)
            if (lists.UnitList[i].isEmpty()) return stop(out, u"提示：尚有空白的单位名称！"_s);
        for (int i = 1; i <= lists.EventCount(); ++i)
            if (lists.EventList[i].isEmpty()) return stop(out, u"提示：尚有空白的项目码！"_s);
        for (int r = 0; r < n; ++r) {
            const QString value = records[static_cast<size_t>(r)].text();
            if (value.contains(u"秒"_s) || value.contains(u"米"_s))
                return stop(out, u"表内记录值不能包含‘米’‘秒’等汉字！"_s, r + 1);
        }
    }
    out.closingQuestion = acceptedQuestion(n, u"个历史记录的设定，现在要关闭历史记录窗口吗？"_s);
    return out;
}

} // namespace setup
