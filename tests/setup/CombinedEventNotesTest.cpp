/*
 * Checks how the notes of a combined event, a list of sub-event codes set between percent signs,
 * are read into slots and extended. The count tests cover the numeral taken from an event code,
 * the parsing tests compare slots and warnings for a required count, and the last test appends a
 * chosen code or expects a refusal message. Expected slots go through one padding helper, so the
 * tables can hold plain codes.
 */
#include "setup/CombinedEventNotes.h"
#include "meet/CombinedEvents.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using meet::parseCombinedNotes;

namespace {

const QString formatWarning =
    u"警示:全能项目 男子三项 的备注栏格式不对,要求以一个%号开头,一个%号结尾,各单项间以一个%号相隔"_s;
const QString countWarning = u"警示:全能项目 男子三项 的备注栏格式不对,请检查全能项数!"_s;

// A sub-event slot as stored: ten characters, an empty slot stays empty.
QString padded(const QString& code) {
    // The last argument also cuts longer codes to ten characters; without it the expected value
    // for an overlong code would keep its full length.
    return code.isEmpty() ? code : code.leftJustified(10, u' ', true);
}

} // namespace

TEST(CombinedEventCode, NumeralBeforeTheFirstXiangGivesTheCount) {
    struct Case {
        QString code;
        int count;
    };
    // A bare 项 counts as 1, while an unrecognised numeral such as 两 gives 0. In 一项目项 the first 项
    // decides, so the result is 1.
    const Case cases[] = {
        {u"男子十项"_s, 10}, {u"女子七项"_s, 7}, {u" 少男乙组四项 "_s, 4}, {u"项"_s, 1},
        {u"男子两项"_s, 0},  {u"跳高"_s, 0},     {u"一项目项"_s, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(meet::combinedSubEventCount(c.code), c.count) << c.code.toStdString();
    EXPECT_EQ(meet::xiangS(u"十"_s), 10);
    EXPECT_EQ(meet::xiangS(u"两"_s), 0);
    EXPECT_EQ(setup::combinedNumeralAndXiang(u"男子十项"_s), u"十项"_s);
}

TEST(CombinedEventNotes, SlotsAndWarningsInTheOrderTheyArise) {
    struct Case {
        const char* name;
        vb::Variant notes;
        QStringList slots; // slots 1..3, "" for an empty slot
        QStringList warnings;
    };
    // A code that is present but empty is stored as ten spaces, unlike a slot that was never
    // filled, and padded() keeps the two apart.
    const QString blanks10 = QString(10, u' ');
    // Surplus codes are dropped with a count warning alone. In %a%%b% the empty code takes slot 2
    // and b is not stored, so slot 3 stays empty and both warnings arise.
    const Case cases[] = {
        {"exact list", u"%100米%跳远%铅球%"_s, {u"100米"_s, u"跳远"_s, u"铅球"_s}, {}},
        {"too few", u"%100米%跳远%"_s, {u"100米"_s, u"跳远"_s, u""_s}, {countWarning}},
        {"too many", u"%a%b%c%d%"_s, {u"a"_s, u"b"_s, u"c"_s}, {countWarning}},
        {"not closed", u"%a%b%c"_s, {u"a"_s, u"b"_s, u""_s}, {formatWarning, countWarning}},
        {"empty code", u"%a%%b%"_s, {u"a"_s, blanks10, u""_s}, {formatWarning, countWarning}},
        {"null", vb::Variant::null(), {u""_s, u""_s, u""_s}, {formatWarning, countWarning}},
        {"long code cut",
         u"%一二三四五六七八九十十一%b%c%"_s,
         {u"一二三四五六七八九十"_s, u"b"_s, u"c"_s},
         {}},
    };
    for (const Case& c : cases) {
        const meet::CombinedNotes read = parseCombinedNotes(u"男子三项"_s, c.notes, 3);
        // Slots are numbered from 1 but the expected list from 0, hence j - 1.
        for (int j = 1; j <= 3; ++j)
            EXPECT_EQ(read.slots[size_t(j)], padded(c.slots[j - 1])) << c.name << " slot " << j;
        EXPECT_TRUE(read.slots[0].isEmpty());
        EXPECT_EQ(read.warnings, c.warnings) << c.name;
    }
}

TEST(CombinedEventNotes, ATenEventWithNineCodesWarnsOnceAndLeavesSlotTenEmpty) {
    const meet::CombinedNotes read = parseCombinedNotes(u"男子十项"_s, u"%1%2%3%4%5%6%7%8%9%"_s, 10);
    EXPECT_EQ(read.warnings, QStringList{u"警示:全能项目 男子十项 的备注栏格式不对,请检查全能项数!"_s});
    EXPECT_EQ(read.slots[9], padded(u"9"_s));
    EXPECT_TRUE(read.slots[10].isEmpty());
}

TEST(CombinedEventNotes, CopyButtonAppendsWholeSubEventCodes) {
    struct Case {
        QString chosen;
        vb::Variant code;
        vb::Variant notes;
        QString message;
        QString notesAfter;
    };
    // Existing text without percent signs is wrapped as it stands: 100米 plus 跳远 becomes one code,
    // %100米跳远%. Refused cases expect a message and empty notes.
    const Case cases[] = {
        {u"跳远"_s, u"男子五项"_s, u"%100米%"_s, {}, u"%100米%跳远%"_s},
        {u"跳远"_s, u"男子五项"_s, vb::Variant::null(), {}, u"%跳远%"_s},
        {u"跳远"_s, u"男子五项"_s, u""_s, {}, u"%跳远%"_s},
        {u"跳远"_s, u"男子五项"_s, u"100米"_s, {}, u"%100米跳远%"_s},
        // a code inside a longer code is no longer taken as already listed
        {u"跳高"_s, u"男子五项"_s, u"%撑竿跳高%"_s, {}, u"%撑竿跳高%跳高%"_s},
        {u"跳远"_s, u"男子五项"_s, u"%三级跳远%"_s, {}, u"%三级跳远%跳远%"_s},
        {u"100米"_s, u"男子五项"_s, u"%100米%跳远%"_s, u"该全能项目的备注中,已包含分项100米"_s, {}},
        {u"跳远"_s,
         u" 跳高 "_s,
         vb::Variant::null(),
         u"只有全能项目才可以输入备注栏,当前行项目码: 跳高 不被认为是全能项目。"_s,
         {}},
    };
    for (const Case& c : cases) {
        const setup::NotesAppend out = setup::appendSubEvent(c.chosen, c.code, c.notes);
        EXPECT_EQ(out.message, c.message) << c.chosen.toStdString();
        EXPECT_EQ(out.notes, c.notesAfter) << c.chosen.toStdString();
    }
}
