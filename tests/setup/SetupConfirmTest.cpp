/*
 * Checks the rules behind the setup windows' confirm buttons on rows held in memory, with no
 * window or database. The confirms for events, groups and units publish the table's codes into a
 * MeetLists and then look for faults, so a stopped confirm still leaves the lists showing what the
 * table reads. What the user is to be told comes back in a ConfirmOutcome: messages, whether and
 * where it stopped, and the closing question. confirmUnits also rewrites the rows it is given and
 * takes its random draw as a callable, which lets the tests fix the number.
 */
#include "setup/SetupConfirm.h"
#include "setup/UnitRenames.h"

#include "platform/vb/Runtime.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using setup::ConfirmOutcome;
using setup::EventRow;

namespace {

std::vector<vb::Variant> texts(const QStringList& list) {
    std::vector<vb::Variant> out;
    for (const QString& s : list)
        out.emplace_back(s);
    return out;
}

// The published lists leave slot 0 unused so that entry n stands at index n. Dropping it makes
// them comparable with the rows as typed.
QStringList slots(const QStringList& oneBased) {
    return oneBased.mid(1);
}

// Slot 0 and a capacity of 8 for each of `events` rows.
std::vector<int16_t> capacitiesOfEight(qsizetype events) {
    std::vector<int16_t> capacities(size_t(events) + 1, 8);
    capacities[0] = 0;
    return capacities;
}

// Two slots hold one combined event, since slot 0 is unused. The old name lets a test see whether
// a stopped confirm got as far as replacing the combined events.
meet::MeetLists earlierEvents() {
    meet::MeetLists lists;
    lists.CombinedEvents.resize(2);
    lists.CombinedEvents[1].EventCode = u"旧五项"_s;
    return lists;
}

} // namespace

TEST(EventNumbering, NextCodeIsOneAboveTheHighestNumberFromTheThirdCharacter) {
    // Reading starts at the third character and ends at the first non-digit: 项目12 gives 12, and
    // 男子100米 gives 100, so the next code is 101. Codes without a number there, and Null, count as
    // 0. 项目99999 does not take part in the highest number, so 项目4 decides and the result is 项目5.
    EXPECT_EQ(setup::nextEventCode(texts({u"项目3"_s, u"跳高"_s, u"项目12"_s})), u"项目13"_s);
    EXPECT_EQ(setup::nextEventCode(texts({u"男子100米"_s})), u"项目101"_s);
    EXPECT_EQ(setup::nextEventCode(texts({u"跳高"_s, u"铅球"_s})), u"项目1"_s);
    EXPECT_EQ(setup::nextEventCode({vb::Variant::null()}), u"项目1"_s);
    EXPECT_EQ(setup::nextEventCode(texts({u"项目99999"_s, u"项目4"_s})), u"项目5"_s);
}

TEST(EventsConfirm, StopsAtTheFirstFaultWithWhatWasPublishedUpToThere) {
    struct Case {
        const char* name;
        QStringList codes;
        QStringList messages;
        bool stopped;
        QStringList eventList;
        bool newCombinedEvents;
    };
    // Rows are checked in order, and each is compared with the rows after it. In the third case
    // row 2 already matches row 7, so the duplicate is reported although row 5 is blank. In the
    // fourth, the blank row 5 comes before row 6, the first of the equal pair, so the blank is
    // reported. Codes are compared after trimming, which makes "100米 " a duplicate of "100米".
    const Case cases[] = {
        {"empty table", {}, {u"提示：当前项目数为零！"_s}, false, {}, false},
        {"trailing blank duplicates",
         {u"100米"_s, u"跳高"_s, u"100米 "_s},
         {u"提示:有同名项目!100米"_s},
         true,
         {u"100米"_s, u"跳高"_s, u"100米"_s},
         false},
        {"duplicate reached before the blank",
         {u"a"_s, u"b"_s, u"c"_s, u"d"_s, u" "_s, u"f"_s, u"b"_s},
         {u"提示:有同名项目!b"_s},
         true,
         {u"a"_s, u"b"_s, u"c"_s, u"d"_s, u""_s, u"f"_s, u"b"_s},
         false},
        {"blank reached before the duplicate",
         {u"a"_s, u"b"_s, u"c"_s, u"d"_s, u""_s, u"f"_s, u"f"_s},
         {u"提示：尚有空白的项目码！"_s},
         true,
         {u"a"_s, u"b"_s, u"c"_s, u"d"_s, u""_s, u"f"_s, u"f"_s},
         false},
        {"refused numeral",
         {u"跳高"_s, u"男子两项"_s},
         {u"男子两项子项目数不在1到10合法范围内!"_s},
         true,
         {u"跳高"_s, u"男子两项"_s},
         true},
    };
    for (const Case& c : cases) {
        meet::MeetLists lists = earlierEvents();
        std::vector<EventRow> rows;
        // Only codes ending in 项 are given a remark, because a remark on any other event would add
        // a warning to the expected messages.
        for (const QString& code : c.codes)
            rows.push_back(
                {code, u"8"_s, code.endsWith(u"项"_s) ? vb::Variant(u"%a%b%"_s) : vb::Variant::null()});
        const ConfirmOutcome out = setup::confirmEvents(rows, lists);
        EXPECT_EQ(out.messages, c.messages) << c.name;
        EXPECT_EQ(out.stopped, c.stopped) << c.name;
        EXPECT_EQ(lists.EventCount(), c.codes.size()) << c.name;
        EXPECT_EQ(slots(lists.EventList), c.eventList) << c.name;
        EXPECT_EQ(lists.capacities(), capacitiesOfEight(c.codes.size()))
            << "they follow the rows: " << c.name;
        // A confirm stopped by a blank or duplicate code, or given an empty table, must leave the
        // earlier combined events alone. They are replaced only after those checks have passed.
        if (!c.newCombinedEvents) {
            EXPECT_EQ(lists.CombinedEvents[1].EventCode, u"旧五项"_s) << c.name;
        }
    }
}

TEST(EventsConfirm, EmptyTableAsksTheClosingQuestionWithTwoBlanksBeforeZero) {
    meet::MeetLists lists;
    const ConfirmOutcome out = setup::confirmEvents({}, lists);
    EXPECT_EQ(out.closingQuestion, u"系统已接受  0个项目及其名称的设定，现在要关闭项目窗口吗？"_s);
}

TEST(EventsConfirm, PublishesCapacitiesAndCombinedEventsWithWarningsInRowOrder) {
    meet::MeetLists lists;
    // The capacities cover the accepted spellings: full-width digits, blanks at the ends, and
    // Null, which counts as 0. The remarks cover both warnings: 100米 has one it must not have, and
    // 男子三项 names three events but lists two. A remark of blanks, as on 标枪, counts as empty.
    const std::vector<EventRow> rows{
        {u"100米"_s, u" ８ "_s, u"%x%"_s},         {u"男子三项"_s, u"0"_s, u"%100米%跳远%"_s},
        {u"跳高"_s, u"０"_s, vb::Variant::null()}, {u"铅球"_s, u"40"_s, u""_s},
        {u"项"_s, u" 6 "_s, u"%铅球%"_s},          {u"标枪"_s, vb::Variant::null(), u"  "_s},
    };
    const ConfirmOutcome out = setup::confirmEvents(rows, lists);
    EXPECT_FALSE(out.stopped);
    EXPECT_EQ(out.messages, (QStringList{u"提示：100米非全能项目，其备注栏必须为空！"_s,
                                         u"警示:全能项目 男子三项 的备注栏格式不对,请检查全能项数!"_s}));
    EXPECT_EQ(out.closingQuestion, u"系统已接受  6个项目及其名称的设定，现在要关闭项目窗口吗？"_s);
    EXPECT_EQ(lists.capacities(), (std::vector<int16_t>{0, 8, 0, 0, 40, 6, 0}));
    ASSERT_EQ(lists.CombinedEventCount(), 2);
    EXPECT_EQ(lists.CombinedEvents[1].EventCode, u"男子三项"_s);
    // The count of 3 comes from the numeral in the name, not from the two codes listed, so slot 3
    // exists but stays empty. Sub-event codes are filled with blanks to ten characters, which a
    // comparison with a plain code has to allow for.
    EXPECT_EQ(lists.CombinedEvents[1].SubEventCount, 3);
    EXPECT_EQ(lists.CombinedEvents[1].SubEventCodes[2], QString(u"跳远"_s).leftJustified(10, u' '));
    EXPECT_TRUE(lists.CombinedEvents[1].SubEventCodes[3].isEmpty());
    EXPECT_EQ(lists.CombinedEvents[2].EventCode, u"项"_s);
    EXPECT_EQ(lists.CombinedEvents[2].SubEventCount, 1);
}

// A capacity is a whole number from 0 up written in digits: anything else is refused naming the first such
// event, after the warnings, and the window stays open to mend it.
TEST(EventsConfirm, ACapacityThatIsNoWholeNumberFromZeroUpIsRefusedNamingItsEvent) {
    const struct {
        const char* name;
        vb::Variant capacity;
    } cases[] = {{"letters", u"abc"_s},
                 {"negative", u" -3 "_s},
                 {"beyond 16 bits", u"40000"_s},
                 {"beyond every number", u"1e309"_s},
                 {"a Chinese numeral", u"八"_s},
                 {"full-width digits with a blank between", u"８ ８"_s},
                 {"digits with a blank between", u"1 6"_s},
                 {"digits and letters", u"8abc"_s},
                 {"a word after its digits", u"8人"_s},
                 {"hexadecimal", u"0x10"_s},
                 {"no digit before the point", u".5"_s},
                 {"a fraction", u"0.4"_s}};
    for (const auto& c : cases) {
        meet::MeetLists lists;
        // The third event has an unreadable capacity as well, but only row 2 is named, because the
        // confirm stops at the first such row. Rows are numbered from 1. The warning about the
        // remark of 100米 was raised earlier and stays ahead of the refusal, and the message quotes
        // the value trimmed, so " -3 " appears as -3.
        const ConfirmOutcome out = setup::confirmEvents(
            {{u"100米"_s, u"8"_s, u"%x%"_s}, {u"跳高"_s, c.capacity, {}}, {u"铅球"_s, u"abc"_s, {}}}, lists);
        EXPECT_TRUE(out.stopped) << c.name;
        EXPECT_EQ(out.stoppedAtRow, 2) << c.name;
        EXPECT_EQ(out.messages, (QStringList{u"提示：100米非全能项目，其备注栏必须为空！"_s,
                                             u"提示：项目 跳高 的小组容量“"_s + vb::trim(c.capacity.text()) +
                                                 u"”不是0或正整数！"_s}))
            << c.name;
        EXPECT_EQ(lists.capacityOf(u"100米"_s), 8) << c.name;
    }
}

TEST(EventsConfirm, RefusedNumeralKeepsTheCombinedEventsBeforeIt) {
    meet::MeetLists lists;
    // Slots for all three combined events are made before any is filled. The numeral 两 stops the
    // confirm at the second, so the count is 3 while slots 2 and 3 remain empty.
    const ConfirmOutcome out = setup::confirmEvents(
        {{u"男子五项"_s, {}, u"%1%2%3%4%5%"_s}, {u"男子两项"_s, {}, {}}, {u"女子七项"_s, {}, {}}}, lists);
    EXPECT_TRUE(out.stopped);
    EXPECT_EQ(lists.CombinedEventCount(), 3);
    EXPECT_EQ(lists.CombinedEvents[1].EventCode, u"男子五项"_s);
    EXPECT_TRUE(lists.CombinedEvents[2].EventCode.isEmpty());
    EXPECT_TRUE(lists.CombinedEvents[3].EventCode.isEmpty());
}

TEST(GroupsConfirm, MessagesAndPublishedLists) {
    struct Case {
        const char* name;
        QStringList codes;
        QStringList messages;
        QString closing;
    };
    // An empty closing text means the confirm stopped and asks nothing. An empty table is reported
    // too, but it does not stop: the question still follows, with the count 0.
    const Case cases[] = {
        {"empty",
         {},
         {u"提示：分组数为零！"_s},
         u"系统已接受  0个组码及其名称的设定，现在要关闭分组窗口吗？"_s},
        {"trailing blank", {u"少年男子"_s, u"少年男子 "_s}, {u"提示:有同名分组!少年男子"_s}, {}},
        {"blank", {u"少年男子"_s, u"  "_s}, {u"提示：尚有空白的组码！"_s}, {}},
        {"apostrophe",
         {u"O'Neil组"_s, u"少年女子"_s},
         {},
         u"系统已接受  2个组码及其名称的设定，现在要关闭分组窗口吗？"_s},
    };
    for (const Case& c : cases) {
        meet::MeetLists lists;
        std::vector<vb::Variant> rows;
        for (const QString& s : c.codes)
            rows.emplace_back(s);
        const ConfirmOutcome out = setup::confirmGroups(rows, lists);
        EXPECT_EQ(out.messages, c.messages) << c.name;
        EXPECT_EQ(out.closingQuestion, c.closing) << c.name;
        EXPECT_EQ(lists.GroupCount(), c.codes.size()) << c.name;
        // Published before the checks: the list stands as the table reads, trimmed, also after a stop.
        QStringList trimmed;
        for (const QString& s : c.codes)
            trimmed << s.trimmed();
        EXPECT_EQ(slots(lists.GroupList), trimmed) << c.name;
    }
}

TEST(UnitCodes, TwoAsciiDigitsOnly) {
    // A unit code must be exactly two ASCII digits. Full-width digits are refused here although a
    // capacity accepts them. The check for adding a unit trims first, so " 05 " passes.
    EXPECT_TRUE(setup::isUnitCode(u"05"_s));
    EXPECT_FALSE(setup::isUnitCode(u"０５"_s));
    EXPECT_FALSE(setup::isUnitCode(u"5"_s));
    EXPECT_FALSE(setup::isUnitCode(u"005"_s));
    EXPECT_FALSE(setup::isUnitCode(u"0a"_s));
    EXPECT_EQ(setup::unitAddRefusal(u"一中"_s, u" 05 "_s), QString());
    EXPECT_EQ(setup::unitAddRefusal(u"一中"_s, u"０５"_s), u"提示:代号不合法，要求输入两位数代号。"_s);
    EXPECT_EQ(setup::unitAddRefusal(u" "_s, u"05"_s), u"要添加的单位名称或代号不能为空！"_s);
}

TEST(EntryPasswords, CodeAndDrawPaddedToFourCharacters) {
    // The draw is appended to the code and the result filled with zeros on the right up to four
    // characters: 05 and 3 give 0530. A draw of 100 already makes five characters, and nothing is
    // cut off.
    EXPECT_EQ(setup::entryPassword(u"05"_s, 3), u"0530"_s);
    EXPECT_EQ(setup::entryPassword(u"05"_s, 42), u"0542"_s);
    EXPECT_EQ(setup::entryPassword(u"05"_s, 100), u"05100"_s);
}

TEST(UnitsConfirm, CleansNamesMakesPasswordsAndStopsAtTheFirstFault) {
    struct Case {
        const char* name;
        std::vector<setup::UnitRow> rows;
        QStringList messages;
        QStringList namesAfter;
        QStringList passwordsAfter;
    };
    // Each carriage return and each line feed becomes one blank, so "一中\r\n二班" gets two blanks,
    // and the ends are trimmed afterwards. With the draw fixed at 3, code 05 gives 0530. A
    // password of blanks counts as missing, an existing one is kept, and a unit with an invalid
    // code gets none. Names and passwords are settled for the whole table even when a check then
    // refuses it.
    const Case cases[] = {
        {"clean table",
         {{u"一中\r\n二班"_s, u" 05 "_s, vb::Variant::null()}, {u"二中"_s, u"06"_s, u"12"_s}},
         {},
         {u"一中  二班"_s, u"二中"_s},
         {u"0530"_s, u"12"_s}},
        {"names equal after cleaning",
         {{u"一中"_s, u"01"_s, {}}, {u" 一中\n"_s, u"02"_s, {}}},
         {u"提示:有单位名称同名!一中"_s},
         {u"一中"_s, u"一中"_s},
         {u"0130"_s, u"0230"_s}},
        {"code repeated",
         {{u"一中"_s, u"01"_s, u"x"_s}, {u"二中"_s, u"01"_s, u"y"_s}},
         {u"提示:有同名代号!01"_s},
         {u"一中"_s, u"二中"_s},
         {u"x"_s, u"y"_s}},
        {"invalid code gets no password",
         {{u"一中"_s, u"1"_s, {}}, {u"二中"_s, u"02"_s, u" "_s}},
         {u"提示:尚有代号 1 不合法，要求输入两位数字代号。(0-9)"_s},
         {u"一中"_s, u"二中"_s},
         {u""_s, u"0230"_s}},
        {"blank name", {{u"\r\n"_s, u"01"_s, u"p"_s}}, {u"提示：尚有空白的单位名称！"_s}, {u""_s}, {u"p"_s}},
    };
    for (const Case& c : cases) {
        meet::MeetLists lists;
        // confirmUnits writes cleaned names and new passwords into the rows it receives, so it
        // works on a copy and the case table stays unchanged.
        std::vector<setup::UnitRow> rows = c.rows;
        const ConfirmOutcome out = setup::confirmUnits(rows, lists, [] { return 3; });
        EXPECT_EQ(out.messages, c.messages) << c.name;
        EXPECT_EQ(out.stopped, !c.messages.isEmpty()) << c.name;
        QStringList names;
        QStringList passwords;
        for (const setup::UnitRow& r : rows) {
            names << r.name.text();
            passwords << r.password.text();
        }
        EXPECT_EQ(names, c.namesAfter) << c.name;
        EXPECT_EQ(passwords, c.passwordsAfter) << c.name;
        EXPECT_EQ(lists.UnitCount(), int(rows.size())) << c.name;
        EXPECT_EQ(slots(lists.UnitList), c.namesAfter) << c.name;
    }
}

TEST(UnitsConfirm, EmptyTableAsksWithCountZero) {
    meet::MeetLists lists;
    std::vector<setup::UnitRow> rows;
    const ConfirmOutcome out = setup::confirmUnits(rows, lists, [] { return 1; });
    EXPECT_EQ(out.messages, QStringList{u"提示：单位数为零！"_s});
    EXPECT_EQ(out.closingQuestion, u"系统已接受  0个单位及其名称的设定，现在要关闭单位窗口吗？"_s);
}

// A rename is a row of 单位 whose name is another than the one the meet's rows know it by; a unit added
// since, a row whose name only lost its line break, and a blank name rename nothing.
TEST(UnitRenames, ARowRenamesItsUnitWhenItsNameIsAnotherThanTheRowsKnowItBy) {
    const QHash<ado::Bookmark, QString> known{
        {1, u"初二(4)班"_s}, {2, u"初二(5)班"_s}, {3, u"一中\r\n初中部"_s}, {4, u"二中"_s}, {5, u""_s}};
    struct Case {
        const char* name;
        std::vector<ado::Bookmark> rows;
        QStringList names;
        std::vector<setup::UnitRename> renames;
    };
    // The bookmarks and the names run in parallel, and the renames come out in the order of the
    // rows. The name known with a line break equals its cleaned form with two blanks, so row 3 is
    // not renamed. Bookmark 9 is unknown and bookmark 5 had a blank name, so neither yields a
    // rename.
    const Case cases[] = {
        {"nothing typed over",
         {1, 2, 3, 4},
         {u"初二(4)班"_s, u"初二(5)班"_s, u"一中  初中部"_s, u"二中"_s},
         {}},
        {"one class renamed, in row order",
         {2, 1},
         {u"初二(5)班"_s, u"初二(4)班体育特长班"_s},
         {{u"初二(4)班"_s, u"初二(4)班体育特长班"_s}}},
        {"two names swapped",
         {1, 2},
         {u"初二(5)班"_s, u"初二(4)班"_s},
         {{u"初二(4)班"_s, u"初二(5)班"_s}, {u"初二(5)班"_s, u"初二(4)班"_s}}},
        {"a unit added since, and a name that was blank", {9, 5}, {u"三中"_s, u"四中"_s}, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(setup::unitRenames(known, c.rows, c.names), c.renames) << c.name;

    // No gives each renamed unit its old name back, two swapped names each its own.
    std::vector<setup::UnitRow> rows{
        {u"初二(5)班"_s, u"24"_s, {}}, {u"初二(4)班"_s, u"25"_s, {}}, {u"三中"_s, u"26"_s, {}}};
    // The old names have to be matched against the names as they stood before any was given back.
    // Done one after the other on the changed rows, the first step would make both rows 初二(4)班 and
    // the second would turn both into 初二(5)班.
    setup::giveUnitNamesBack(rows, {{u"初二(4)班"_s, u"初二(5)班"_s}, {u"初二(5)班"_s, u"初二(4)班"_s}});
    EXPECT_EQ(rows[0].name.text(), u"初二(4)班"_s);
    EXPECT_EQ(rows[1].name.text(), u"初二(5)班"_s);
    EXPECT_EQ(rows[2].name.text(), u"三中"_s);
}

TEST(HistoricalRecords, SexRuleAndMissingRowsEventByEvent) {
    EXPECT_EQ(setup::sexOfGroup(u"男子甲组"_s), u"男"_s);
    EXPECT_EQ(setup::sexOfGroup(u"女子乙组"_s), u"女"_s);
    EXPECT_EQ(setup::sexOfGroup(u"混合组"_s), u""_s);
    // A group name containing both characters counts as 女.
    EXPECT_EQ(setup::sexOfGroup(u"男女混合组"_s), u"女"_s);

    meet::MeetLists lists;
    lists.setEvents({u"跳高"_s, u"O'跑"_s});
    lists.setGroups({u"男子甲组"_s, u"女子乙组"_s});
    // Two events in two groups make four pairs. One is already held, so three rows are missing,
    // listed event by event and then in the order of the groups.
    const auto rows = setup::missingRecordRows(lists, {{u"O'跑"_s, u"男子甲组"_s, {}}});
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].event + rows[0].group + rows[0].sex, u"跳高男子甲组男"_s);
    EXPECT_EQ(rows[1].event + rows[1].group + rows[1].sex, u"跳高女子乙组女"_s);
    EXPECT_EQ(rows[2].event + rows[2].group + rows[2].sex, u"O'跑女子乙组女"_s);
}

TEST(HistoricalRecords, ConfirmChecks) {
    meet::MeetLists lists;
    lists.setEvents({u"跳高"_s});
    lists.setUnits({u"一中"_s});
    struct Case {
        const char* name;
        QStringList records;
        QStringList messages;
        int row;
    };
    // Only 米 and 秒 are looked for at this level, so "1分05" passes here, while the records window
    // refuses it by its own check of results. Rows count from 1, and 0 means the confirm did not
    // stop.
    const Case cases[] = {
        {"plain values", {u"12.5"_s, u""_s, u"1分05"_s}, {}, 0},
        {"seconds", {u"12.5"_s, u"12.5秒"_s}, {u"表内记录值不能包含‘米’‘秒’等汉字！"_s}, 2},
        {"metres", {u"45米"_s}, {u"表内记录值不能包含‘米’‘秒’等汉字！"_s}, 1},
        {"no rows", {}, {u"提示：记录数为零！"_s}, 0},
    };
    for (const Case& c : cases) {
        std::vector<vb::Variant> rows;
        for (const QString& s : c.records)
            rows.emplace_back(s);
        const ConfirmOutcome out = setup::confirmRecords(rows, lists);
        EXPECT_EQ(out.messages, c.messages) << c.name;
        EXPECT_EQ(out.stoppedAtRow, c.row) << c.name;
    }
    // The records themselves are fine here. The message comes from a blank name among the
    // published units, which this confirm checks as well.
    meet::MeetLists blankUnit;
    blankUnit.setUnits({u"一中"_s, u""_s});
    EXPECT_EQ(setup::confirmRecords({vb::Variant(u"1"_s)}, blankUnit).messages,
              QStringList{u"提示：尚有空白的单位名称！"_s});
    const ConfirmOutcome none = setup::confirmRecords({}, lists);
    EXPECT_EQ(none.closingQuestion, u"系统已接受  0个历史记录的设定，现在要关闭历史记录窗口吗？"_s);
}
