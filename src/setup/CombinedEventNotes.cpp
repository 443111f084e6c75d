/*
 * Works out the name fragment and the 备注 text for combined events, handing back strings and
 * leaving storing and message boxes to the caller. A 备注 is kept as codes fenced by percent signs,
 * and both the duplicate test and the append rely on that fence.
 */
#include "setup/CombinedEventNotes.h"

#include "meet/EventCode.h"
#include "platform/vb/Runtime.h"

using namespace Qt::StringLiterals;

namespace setup {

namespace {

const QString xiang = u"项"_s;
const QString percent = u"%"_s;

} // namespace

QString combinedNumeralAndXiang(const QString& code) {
    const QString t = vb::trim(code);
    const int at = vb::instr(t, xiang);
    // Without 项, or with it as the first character, there is no numeral before it, so the first
    // character is returned. For 男子十项 the 1-based position is 4, and two characters from 3 give
    // 十项.
    if (at <= 1) return vb::left(t, 1);
    return vb::mid(t, at - 1, 2);
}

NotesAppend appendSubEvent(const QString& chosen, const vb::Variant& code, const vb::Variant& notes) {
    NotesAppend out;
    const QString t = vb::trim(notes.text());
    // Whole codes only: "%跳高%" is not inside "%撑竿跳高%".
    if (!notes.isMissing() && (percent + t + percent).contains(percent + chosen + percent)) {
        out.message = u"该全能项目的备注中,已包含分项"_s + chosen;
        return out;
    }
    const QString trimmedCode = vb::trim(code.text());
    if (!meet::isCombined(trimmedCode)) {
        out.message =
            u"只有全能项目才可以输入备注栏,当前行项目码: "_s + trimmedCode + u" 不被认为是全能项目。"_s;
        return out;
    }
    // The closing percent sign of the old text doubles as the opening one of the new code: %跳高%
    // plus 铅球 gives %跳高%铅球%, while a bare 跳高 is fenced first and gives the same.
    if (notes.isNull())
        out.notes = percent + chosen + percent;
    else if (t.endsWith(percent))
        out.notes = t + chosen + percent;
    else
        out.notes = percent + t + chosen + percent;
    return out;
}

const QStringList& standardEvents() {
    static const QStringList events{
        u"100米"_s,    u"100米栏"_s,  u"110米栏"_s,      u"200米"_s,        u"400米"_s,    u"400米栏"_s,
        u"800米"_s,    u"1000米"_s,   u"1500米"_s,       u"3000米"_s,       u"5000米"_s,   u"4*100米"_s,
        u"4*400米"_s,  u"跳高"_s,     u"撑竿跳高"_s,     u"跳远"_s,         u"三级跳远"_s, u"铅球"_s,
        u"铁饼"_s,     u"标枪"_s,     u"男子十项"_s,     u"男子五项"_s,     u"女子十项"_s, u"女子七项"_s,
        u"少男七项"_s, u"少女五项"_s, u"少男乙组四项"_s, u"少女乙组四项"_s,
    };
    return events;
}

} // namespace setup
