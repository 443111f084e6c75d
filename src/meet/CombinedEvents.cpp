/*
 * Reads the sub-event count out of a combined event's code and splits its notes at the percent
 * signs into that many slots. Problems are collected as warnings, and the slots filled before one
 * stay filled.
 */
#include "meet/CombinedEvents.h"

#include "platform/vb/Runtime.h"

using namespace Qt::StringLiterals;

namespace meet {

namespace {

const QString xiang = u"项"_s;
const QString percent = u"%"_s;

QString formatWarning(const QString& code) {
    return u"警示:全能项目 "_s + code +
           u" 的备注栏格式不对,要求以一个%号开头,一个%号结尾,各单项间以一个%号相隔"_s;
}

QString countWarning(const QString& code) {
    return u"警示:全能项目 "_s + code + u" 的备注栏格式不对,请检查全能项数!"_s;
}

} // namespace

int xiangS(const QString& numeral) {
    return vb::instr(u"一二三四五六七八九十"_s, numeral);
}

int combinedSubEventCount(const QString& code) {
    const QString t = vb::trim(code);
    const int at = vb::instr(t, xiang);
    if (at == 0) return 0;
    if (at == 1) return 1;
    // For "十项" the mark is at 2, so the character at 1 is looked up and gives 10.
    return xiangS(vb::mid(t, at - 1, 1));
}

CombinedNotes parseCombinedNotes(const QString& code, const vb::Variant& notes, int count) {
    CombinedNotes out;
    const QString t = vb::trim(notes.text());
    if (!t.startsWith(percent) || !t.endsWith(percent)) out.warnings << formatWarning(code);
    QString rest = t.mid(1);
    // The bound of 10 keeps j inside the eleven slots, as slot 0 stays unused.
    for (int j = 1; j <= count && j <= 10; ++j) {
        QString taken;
        bool took = false;
        const int at = vb::instr(rest, percent);
        if (at > 0) {
            taken = vb::left(rest, at - 1);
            out.slots[static_cast<size_t>(j)] = vb::fixed(taken, 10);
            rest = vb::mid(rest, at + 1);
            took = true;
        }
        // Too few: with count 4, "%100米%跳远%铅球%" leaves nothing after j = 3.
        if (j < count && rest.isEmpty()) {
            out.warnings << countWarning(code);
            break;
        }
        if (took && vb::trim(taken).isEmpty()) {
            out.warnings << formatWarning(code);
            break;
        }
    }
    // Too many: with count 2 the same notes leave "铅球%".
    if (!rest.isEmpty()) out.warnings << countWarning(code);
    return out;
}

} // namespace meet
