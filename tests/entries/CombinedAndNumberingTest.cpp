#include "EntryFixture.h"

#include "db/TableAthletes.h"
#include "entries/CombinedEntrySplit.h"
#include "entries/EntryChecks.h"
#include "entries/EntryExports.h"
#include "entries/EntryLimits.h"
#include "entries/EntryLookups.h"
#include "entries/Numbering.h"
#include "platform/vb/Runtime.h"
#include "support/ProcessorTime.h"
#include "support/RecordingWorkbookHost.h"

using namespace Qt::StringLiterals;
using entrytest::Entry;

namespace {

namespace col = db::athletes::col;

Entry e(const QString& id, const QString& name, const vb::Variant& sex, const QString& unit,
        const QString& event, const QString& group = u"甲组男子"_s) {
    return {id, name, sex, unit, group, event};
}

class CombinedEntriesTest : public entrytest::EntryFixture {
protected:
    void SetUp() override { useStandardLists(); }
};

TEST_F(CombinedEntriesTest, SplitAddsOneSubEntryPerSubEventOnceOnly) {
    storeEntries({e(u"新1"_s, u" 王五 "_s, u"男"_s, u"一中"_s, u"男子五项"_s),
                  e(u"新2"_s, u"赵六"_s, u"男"_s, u"二中"_s, u"100米"_s)});
    EXPECT_EQ(entries::combinedEventsFault(m_lists), QString());
    EXPECT_EQ(entries::splitCombinedEntries(m_athletes, m_lists), 5);
    EXPECT_EQ(m_athletes.sort(), u"姓名,项目码"_s);
    const QStringList codes = column(col::event);
    EXPECT_EQ(codes.mid(2), (QStringList{u"男子五项%100米"_s, u"男子五项%跳远"_s, u"男子五项%铅球"_s,
                                         u"男子五项%跳高"_s, u"男子五项%400米"_s}));
    EXPECT_EQ(column(col::name).mid(2), QStringList(5, u"王五"_s)) << "copied trimmed";
    EXPECT_EQ(column(col::id).mid(2), QStringList(5, u"新1"_s));
    EXPECT_EQ(storedColumn(col::id).size(), 2) << "the sub-entries are pending";

    EXPECT_EQ(entries::splitCombinedEntries(m_athletes, m_lists), 0);
    EXPECT_EQ(m_athletes.recordCount(), 7);
}

TEST_F(CombinedEntriesTest, ATotalEntryFollowedByAnotherEventOrByNothingIsSplit) {
    // In "姓名,项目码" order 甲's 男子五项 (nan) comes before his 跳远 (tiao); 乙's total is the last entry.
    storeEntries({e(u"1"_s, u"甲"_s, u"男"_s, u"一中"_s, u"跳远"_s),
                  e(u"1"_s, u"甲"_s, u"男"_s, u"一中"_s, u"男子五项"_s),
                  e(u"2"_s, u"乙"_s, vb::Variant::null(), u"一中"_s, u"男子五项"_s)});
    EXPECT_EQ(entries::splitCombinedEntries(m_athletes, m_lists), 10);
    m_athletes.setSort(u"姓名,项目码"_s);
    EXPECT_EQ(column(col::event).filter(u"%"_s).size(), 10);
    EXPECT_EQ(column(col::sex).count(QString()), 5) << "a Null of the total entry is copied as empty text";
}

TEST_F(CombinedEntriesTest, AnAthleteWhoseSubEntriesDoNotFollowHisTotalIsNotSplitAgain) {
    // His second total entry stands between the first one and his sub-entries.
    storeEntries({e(u"1"_s, u"王五"_s, u"男"_s, u"一中"_s, u"男子五项"_s),
                  e(u"1"_s, u"王五"_s, u"男"_s, u"一中"_s, u"男子五项 "_s),
                  e(u"1"_s, u"王五"_s, u"男"_s, u"一中"_s, u"男子五项%100米"_s)});
    EXPECT_EQ(entries::splitCombinedEntries(m_athletes, m_lists), 0);
}

// Namesakes of two classes, or a boy and a girl of one class, are two athletes: the split gave the first
// one his sub-entries and took the other for split already, so step 1 had nothing to sum for him.
TEST_F(CombinedEntriesTest, SplitGivesEachOfTwoNamesakesHisOwnSubEntries) {
    storeEntries({e(u"51005"_s, u"王浩"_s, u"男"_s, u"五年级一班"_s, u"男子五项"_s),
                  e(u"52005"_s, u"王浩"_s, u"男"_s, u"五年级二班"_s, u"男子五项"_s),
                  e(u"52006"_s, u"王浩"_s, u"女"_s, u"五年级二班"_s, u"男子五项"_s)});
    EXPECT_EQ(entries::splitCombinedEntries(m_athletes, m_lists), 15);
    QStringList subEntriesOf;
    for (int r = 0; r < m_athletes.recordCount(); ++r)
        if (m_athletes.viewValue(r, m_athletes.fieldIndex(col::event)).text().contains(u'%'))
            subEntriesOf << m_athletes.viewValue(r, m_athletes.fieldIndex(col::id)).text();
    EXPECT_EQ(subEntriesOf.count(u"51005"_s), 5);
    EXPECT_EQ(subEntriesOf.count(u"52005"_s), 5);
    EXPECT_EQ(subEntriesOf.count(u"52006"_s), 5);
    EXPECT_EQ(entries::splitCombinedEntries(m_athletes, m_lists), 0) << "each is split once";
}

TEST_F(CombinedEntriesTest, SplitPassesOverUnknownCombinedCodesAndRefusesUnconfirmedEvents) {
    storeEntries({e(u"1"_s, u"王五"_s, u"男"_s, u"一中"_s, u"女子七项"_s)});
    EXPECT_EQ(entries::splitCombinedEntries(m_athletes, m_lists), 0);

    meet::MeetLists lists;
    EXPECT_EQ(entries::combinedEventsFault(lists), u"当前全能项目数为0!请检查项目表输入。"_s);
    lists = m_lists;
    lists.CombinedEvents[1].SubEventCodes[3] = vb::fixed(QString(), 10);
    EXPECT_EQ(entries::combinedEventsFault(lists), u"全能项目的子项目码不能为空！请检查项目表输入。"_s);
    lists.CombinedEvents[1].SubEventCount = 11;
    EXPECT_EQ(entries::combinedEventsFault(lists), u"全能项目的子项目数不能为0！请检查项目表输入。"_s);
    lists.CombinedEvents[1].EventCode = u"  "_s;
    EXPECT_EQ(entries::combinedEventsFault(lists), u"全能项目名不能为空！请检查项目表输入。"_s);
}

TEST_F(CombinedEntriesTest, MergeDeletesSubEntriesUnlessOneHasPoints) {
    storeEntries({e(u"1"_s, u"王五"_s, u"男"_s, u"一中"_s, u"男子五项"_s),
                  e(u"1"_s, u"王五"_s, u"男"_s, u"一中"_s, u"男子五项%100米"_s),
                  e(u"1"_s, u"王五"_s, u"男"_s, u"一中"_s, u"男子五项%跳远"_s),
                  {u"2"_s, u"赵六"_s, u"男"_s, u"一中"_s, u"甲组男子"_s, vb::Variant::null()}});
    EXPECT_FALSE(entries::subEntryHasPoints(m_athletes));
    EXPECT_EQ(entries::subEntryCount(m_athletes), 2);
    m_athletes.moveToViewRow(1);
    m_athletes.setValue(col::combinedPoints, vb::Variant(0));
    EXPECT_TRUE(entries::subEntryHasPoints(m_athletes)) << "points of 0 are a result";
    m_athletes.setValue(col::combinedPoints, vb::Variant::null());

    EXPECT_EQ(entries::deleteSubEntries(m_athletes), 2);
    EXPECT_EQ(column(col::event), (QStringList{u"男子五项"_s, u"<null>"_s}));
}

class NumberingTest : public entrytest::EntryFixture {
protected:
    QStringList idsByName() {
        m_athletes.setSort(u"姓名,项目码"_s);
        QStringList out;
        for (int r = 0; r < m_athletes.recordCount(); ++r)
            out << m_athletes.viewValue(r, 1).text() + u'=' + m_athletes.viewValue(r, 0).text();
        return out;
    }
    QHash<QString, QString> codes() { return entries::unitCodes(m_units); }
    // Numbering stops for namesakes of the name 王浩, listed one a line, and says how to tell them apart.
    void expectStopForNamesakes(const QString& lines, entries::NumberingRule rule) {
        m_asking.expectMessage(
            u"以下同一单位的运动员同名、同性别、同组，又报了同一项目，应是不同的运动员，自动编号不能给他们同一个编码：\n"_s +
            lines +
            u"\n请在报名表中为同名的运动员另取别名加以区分（可在姓名后加A、B、C等字符，如 王浩A、王浩B）。"
            u"一名运动员改名，要改他报的每一个项目（如他的每条报名都改为 王浩A），没改的报名仍与另一人同名，"
            u"会得到另一人的编码。改好后再进行自动编号。本次没有给任何运动员编号。"_s);
        EXPECT_EQ(entries::numberAthletes(m_athletes, rule, codes(), m_asking),
                  entries::NumberingEnd::StoppedForNamesakes);
    }
};

TEST_F(NumberingTest, RuleOneGivesMenOddAndWomenEvenSerialsPerUnit) {
    storeUnits({{u"一中"_s, u"01"_s}, {u"二中"_s, u"02"_s}});
    storeEntries({e(u"新1"_s, u"A女"_s, u"女"_s, u"一中"_s, u"100米"_s),
                  e(u"新2"_s, u"B男"_s, u"男"_s, u"一中"_s, u"100米"_s),
                  e(u"新3"_s, u"B男"_s, u"女"_s, u"一中"_s, u"跳高"_s),
                  e(u"新4"_s, u"C男"_s, u" 男子 "_s, u"一中"_s, u"100米"_s),
                  e(u"新5"_s, u"D\n女"_s, u"女"_s, u"一中 "_s, u"100米"_s),
                  e(u"新6"_s, u"A女"_s, u"女"_s, u"二中"_s, u"100米"_s),
                  e(u"新7"_s, u"E无"_s, u""_s, u"二中"_s, u"100米"_s)});
    m_asking.expectMessage(
        u"以下报名行没有编码，保留原有编码（这些编码不会编给别的运动员），改正后再自动编号：\n"
        u"二中 E无 100米（编码 新7）：性别为空，本单位同名的报名也都没有填男或女，规则1不知该用男生还是女生的序号"_s);
    EXPECT_EQ(
        entries::numberAthletes(m_athletes, entries::NumberingRule::OddEvenThreeDigits, codes(), m_asking),
        entries::NumberingEnd::Completed);
    EXPECT_EQ(m_athletes.sort(), u"单位,姓名"_s);
    // B男 of 一中 is a boy in 100米 and a girl in 跳高: two pupils, each of the series of their sex.
    EXPECT_EQ(idsByName(), (QStringList{u"A女=01002"_s, u"A女=02002"_s, u"B男=01001"_s, u"B男=01004"_s,
                                        u"C男=01003"_s, u"D女=01006"_s, u"E无=新7"_s}));
    EXPECT_EQ(column(col::unit).count(u"一中"_s), 5) << "the cleaned unit is written back";
    EXPECT_EQ(column(col::sex).count(u"男子"_s), 1);
}

TEST_F(NumberingTest, RuleOneWritesLongSerialsInFullAndAWomenOnlyUnitStartsAtTwo) {
    storeUnits({{u"一中"_s, u"01"_s}, {u"二中"_s, u"02"_s}});
    std::vector<Entry> rows;
    for (int i = 1; i <= 501; ++i)
        rows.push_back(
            e(u"新"_s + QString::number(i), u"M"_s + vb::zeroPad(i, 3), u"男"_s, u"一中"_s, u"100米"_s));
    for (int i = 1; i <= 3; ++i)
        rows.push_back(e(u"x"_s, u"W"_s + QString::number(i), u"女"_s, u"二中"_s, u"100米"_s));
    storeEntries(rows);
    entries::numberAthletes(m_athletes, entries::NumberingRule::OddEvenThreeDigits, codes(), m_asking);
    const QStringList ids = column(col::id);
    EXPECT_EQ(ids.mid(0, 3), (QStringList{u"02002"_s, u"02004"_s, u"02006"_s}));
    EXPECT_EQ(ids.at(3), u"01001"_s);
    EXPECT_EQ(ids.at(3 + 499), u"01999"_s);
    EXPECT_EQ(ids.last(), u"011001"_s);
}

TEST_F(NumberingTest, RuleTwoCountsTheWholeUnitAndLongSerialsAreWrittenInFull) {
    storeUnits({{u"一中"_s, u"07"_s}});
    std::vector<Entry> rows;
    for (int i = 1; i <= 100; ++i)
        rows.push_back(e(u"新"_s + QString::number(i), u"N"_s + vb::zeroPad(i, 3), i % 2 ? u"男"_s : u"女"_s,
                         u"一中"_s, u"100米"_s));
    storeEntries(rows);
    entries::numberAthletes(m_athletes, entries::NumberingRule::SharedTwoDigits, codes(), m_asking);
    const QStringList ids = column(col::id);
    EXPECT_EQ(ids.first(), u"0701"_s);
    EXPECT_EQ(ids.at(98), u"0799"_s);
    EXPECT_EQ(ids.last(), u"07100"_s);
}

TEST_F(NumberingTest, AUnitWithoutACodeStopsNumberingThereWithItsMessage) {
    // In unit order: 二中, 三中, 一中.
    storeUnits({{u"二中"_s, u"01"_s}, {u"一中"_s, vb::Variant::null()}});
    storeEntries({e(u"新1"_s, u"甲"_s, u"男"_s, u"二中"_s, u"100米"_s),
                  e(u"新2"_s, u"乙"_s, u"男"_s, u"一中"_s, u"100米"_s),
                  e(u"新3"_s, u"丙"_s, vb::Variant::null(), u"三中"_s, u"100米"_s)});
    m_asking.expectMessage(u"一中  的单位代号尚未确定，请重新打开单位输入表进行输入！"_s);
    m_asking.expectMessage(
        u"以下报名行没有编码，保留原有编码（这些编码不会编给别的运动员），改正后再自动编号：\n"
        u"三中 丙 100米（编码 新3）：性别为空，本单位同名的报名也都没有填男或女，规则1不知该用男生还是女生的序号"_s);
    EXPECT_EQ(
        entries::numberAthletes(m_athletes, entries::NumberingRule::OddEvenThreeDigits, codes(), m_asking),
        entries::NumberingEnd::StoppedForUnitCode);
    EXPECT_EQ(idsByName(), (QStringList{u"丙=新3"_s, u"甲=01001"_s, u"乙=新2"_s}));
}

// Two boys named 王浩 in one class, both entered for 100米 and 跳高, got one code: step 3 then credited the
// place of one to both.
TEST_F(NumberingTest, TwoPupilsOfOneNameInOneEventAreNeverNumberedAlike) {
    storeUnits({{u"五年级二班"_s, u"52"_s}, {u"五年级一班"_s, u"51"_s}});
    const auto pupil = [](const QString& id, const QString& name, const QString& sex, const QString& event,
                          const QString& group = u"甲组男子"_s, const QString& unit = u"五年级二班"_s) {
        return e(id, name, sex, unit, event, group);
    };
    storeEntries(
        {pupil(u"新1"_s, u"王浩"_s, u"男"_s, u"100米"_s), pupil(u"新2"_s, u"王浩"_s, u"男"_s, u"跳高"_s),
         pupil(u"新1"_s, u" 王浩"_s, u"男"_s, u"100米 "_s), pupil(u"新2"_s, u"王浩"_s, u"男"_s, u"跳高"_s),
         pupil(u"新3"_s, u"王浩"_s, u"男"_s, u"铅球"_s),
         // Not two pupils: one entry each of a class's two relay teams, of one name in two groups,
         // of two classes.
         pupil(u"新4"_s, u"五年级二班"_s, u"男"_s, u"4*100米"_s),
         pupil(u"新5"_s, u"五年级二班"_s, u"女"_s, u"4*100米"_s, u"甲组女子"_s),
         pupil(u"新6"_s, u"李明"_s, u"男"_s, u"100米"_s),
         pupil(u"新7"_s, u"李明"_s, u"男"_s, u"100米"_s, u"乙组男子"_s),
         pupil(u"新8"_s, u"王浩"_s, u"男"_s, u"100米"_s, u"甲组男子"_s, u"五年级一班"_s)});
    const QStringList before = storedColumn(col::id);
    expectStopForNamesakes(u"五年级二班 王浩 男 100米（此姓名还报了：铅球、跳高）\n"
                           u"五年级二班 王浩 男 跳高（此姓名还报了：100米、铅球）"_s,
                           entries::NumberingRule::OddEvenThreeDigits);
    EXPECT_FALSE(m_athletes.hasPendingChanges()) << "no code written to any row";
    m_athletes.updateBatch();
    EXPECT_EQ(storedColumn(col::id), before);

    // Told apart, they are numbered as two pupils.
    sql(u"update 运动员 set 姓名 = '王浩B' where rowid in (3, 4)"_s);
    openRecordsets();
    EXPECT_EQ(
        entries::numberAthletes(m_athletes, entries::NumberingRule::OddEvenThreeDigits, codes(), m_asking),
        entries::NumberingEnd::Completed);
    m_athletes.updateBatch();
    EXPECT_EQ(storedColumn(col::id).mid(0, 5),
              (QStringList{u"52003"_s, u"52003"_s, u"52005"_s, u"52005"_s, u"52003"_s}));
}

// A pupil's name stored with a full-width space after or before it (typed into the grid, or left by an
// earlier version) is the name every road reads: one pupil, one code, the name stored as read, though the
// forms sort apart (a leading blank first of all, 王方 between the others). A name of invisible
// characters only is no name.
TEST_F(NumberingTest, NumberingReadsANameAsEveryRoadReadsItAndStoresItSo) {
    storeUnits({{u"一中"_s, u"01"_s}});
    storeEntries({e(u"新1"_s, u"王芳"_s, u"女"_s, u"一中"_s, u"100米"_s, u"甲组女子"_s),
                  e(u"新2"_s, u"李明"_s, u"男"_s, u"一中"_s, u"100米"_s),
                  e(u"新3"_s, u"王芳　"_s, u"女"_s, u"一中"_s, u"跳高"_s, u"甲组女子"_s),
                  e(u"新4"_s, u"王方"_s, u"女"_s, u"一中"_s, u"100米"_s, u"甲组女子"_s),
                  e(u"新5"_s, u"　王芳"_s, u"女"_s, u"一中"_s, u"铅球"_s, u"甲组女子"_s),
                  e(u"新6"_s, u"\u200B"_s, u"男"_s, u"一中"_s, u"跳高"_s)});
    m_asking.expectMessage(
        u"以下报名行没有编码，保留原有编码（这些编码不会编给别的运动员），改正后再自动编号：\n"
        u"一中 （无姓名） 跳高（编码 新6）：姓名只有空格或看不见的字符，读不出姓名"_s);
    EXPECT_EQ(
        entries::numberAthletes(m_athletes, entries::NumberingRule::OddEvenThreeDigits, codes(), m_asking),
        entries::NumberingEnd::Completed);
    m_athletes.updateBatch();
    EXPECT_EQ(storedColumn(col::id),
              (QStringList{u"01002"_s, u"01001"_s, u"01002"_s, u"01004"_s, u"01002"_s, u"新6"_s}));
    EXPECT_EQ(storedColumn(col::name),
              (QStringList{u"王芳"_s, u"李明"_s, u"王芳"_s, u"王方"_s, u"王芳"_s, u"\u200B"_s}));
}

// One pair of namesakes is enough to stop numbering, whether their names are stored alike or differ by a
// character nobody sees. The message names the name's other events of that unit and sex (not the girl's):
// the boy renamed in 100米 only would keep the other's name, and code, in 跳远.
TEST_F(NumberingTest, OnePairOfNamesakesStopsNumberingAndTheirOtherEventsAreNamed) {
    storeUnits({{u"五年级二班"_s, u"52"_s}});
    const struct {
        const char* what;
        QString second;
    } cases[] = {{"names stored alike", u"王浩"_s},
                 {"a zero-width space inside", u"王\u200B浩"_s},
                 {"a full-width space after", u"王浩　"_s}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        sql(u"delete from 运动员"_s);
        storeEntries({e(u"新1"_s, u"王浩"_s, u"男"_s, u"五年级二班"_s, u"100米"_s),
                      e(u"新2"_s, c.second, u"男"_s, u"五年级二班"_s, u"100米"_s),
                      e(u"新3"_s, u"王浩"_s, u"男"_s, u"五年级二班"_s, u"跳远"_s),
                      e(u"新4"_s, u"王浩"_s, u"女"_s, u"五年级二班"_s, u"跳高"_s, u"甲组女子"_s)});
        expectStopForNamesakes(u"五年级二班 王浩 男 100米（此姓名还报了：跳远）"_s,
                               entries::NumberingRule::SharedTwoDigits);
        m_athletes.updateBatch();
        EXPECT_EQ(storedColumn(col::id), (QStringList{u"新1"_s, u"新2"_s, u"新3"_s, u"新4"_s}));
        EXPECT_EQ(storedColumn(col::name).at(1), c.second) << "nothing written";
    }
}

// 王浩 男 and 王浩 女 of one class are two pupils, each numbered in the series of their sex, whether they
// run one event or two, and however their rows interleave.
TEST_F(NumberingTest, NumberingGivesABoyAndAGirlOfOneNameTwoCodes) {
    storeUnits({{u"五年级二班"_s, u"52"_s}});
    const struct {
        entries::NumberingRule rule;
        QString boy, girl;
    } rules[] = {{entries::NumberingRule::OddEvenThreeDigits, u"52001"_s, u"52002"_s},
                 {entries::NumberingRule::SharedTwoDigits, u"5201"_s, u"5202"_s}};
    const struct {
        const char* what;
        QString girlsEvent;
    } layouts[] = {{"in one event", u"100米"_s}, {"in two events", u"跳高"_s}};
    for (const auto& r : rules)
        for (const auto& l : layouts) {
            SCOPED_TRACE(l.what);
            sql(u"delete from 运动员"_s);
            storeEntries({e(u"新1"_s, u"王浩"_s, u"男"_s, u"五年级二班"_s, u"100米"_s),
                          e(u"新2"_s, u"王浩"_s, u"女"_s, u"五年级二班"_s, l.girlsEvent, u"甲组女子"_s),
                          e(u"新3"_s, u"王浩"_s, u"男"_s, u"五年级二班"_s, u"跳远"_s)});
            EXPECT_EQ(entries::numberAthletes(m_athletes, r.rule, codes(), m_asking),
                      entries::NumberingEnd::Completed);
            m_athletes.updateBatch();
            EXPECT_EQ(storedColumn(col::id), (QStringList{r.boy, r.girl, r.boy}));
        }
}

// A row whose sex says neither 男 nor 女 is the pupil's of its name when the class has one; when it has a
// boy and a girl of that name, the row is nobody's: it keeps its ID and is named. A name none of whose rows
// says a sex is one pupil under rule 2 and numbered by neither series under rule 1, its rows named.
TEST_F(NumberingTest, ARowWithoutASexIsTheOnePupilsOfItsNameAndNobodysBesideABoyAndAGirl) {
    storeUnits({{u"五年级二班"_s, u"52"_s}});
    const struct {
        entries::NumberingRule rule;
        QStringList ids;
    } rules[] = {{entries::NumberingRule::OddEvenThreeDigits,
                  {u"52001"_s, u"52001"_s, u"52003"_s, u"52002"_s, u"新5"_s, u"新6"_s, u"新7"_s}},
                 {entries::NumberingRule::SharedTwoDigits,
                  {u"5201"_s, u"5201"_s, u"5202"_s, u"5203"_s, u"新5"_s, u"5204"_s, u"5204"_s}}};
    for (const auto& r : rules) {
        sql(u"delete from 运动员"_s);
        storeEntries({e(u"新1"_s, u"李明"_s, u""_s, u"五年级二班"_s, u"跳高"_s),
                      e(u"新2"_s, u"李明"_s, u"男"_s, u"五年级二班"_s, u"100米"_s),
                      e(u"新3"_s, u"王浩"_s, u"男"_s, u"五年级二班"_s, u"100米"_s),
                      e(u"新4"_s, u"王浩"_s, u"女"_s, u"五年级二班"_s, u"跳高"_s, u"甲组女子"_s),
                      e(u"新5"_s, u"王浩"_s, u"不详"_s, u"五年级二班"_s, u"跳远"_s),
                      e(u"新6"_s, u"张伟"_s, u""_s, u"五年级二班"_s, u"100米"_s),
                      e(u"新7"_s, u"张伟"_s, u""_s, u"五年级二班"_s, u"跳高"_s)});
        const QString either = u"五年级二班 王浩 跳远（编码 新5）：本单位有男、女两名 王浩，"
                               u"此行性别“不详”既不是男也不是女，分不清是哪一位"_s;
        m_asking.expectMessage(
            u"以下报名行没有编码，保留原有编码（这些编码不会编给别的运动员），改正后再自动编号：\n"_s +
            either +
            (r.rule == entries::NumberingRule::SharedTwoDigits
                 ? QString()
                 : u"\n五年级二班 张伟 100米（编码 "
                   u"新6）：性别为空，本单位同名的报名也都没有填男或女，规则1不知该用男生还是女生的序号\n"
                   u"五年级二班 张伟 跳高（编码 新7）：性别为空，本单位同名的报名也都没有填男或女，规则1不知该用男生还是女生的序号"_s));
        EXPECT_EQ(entries::numberAthletes(m_athletes, r.rule, codes(), m_asking),
                  entries::NumberingEnd::Completed);
        m_athletes.updateBatch();
        EXPECT_EQ(storedColumn(col::id), r.ids);
    }
}

// A row numbering passes over keeps the code it holds (it may be on a list already), and that code is given
// to nobody else: 李明 (sex "M") keeps 52001 and 张强 (no sex) 52003, so 王浩 is 52005, not a second 52001.
// Every row passed over is named with its reason, a name that reads as nothing too.
TEST_F(NumberingTest, ACodeARowPassedOverKeepsIsGivenToNoOtherPupilAndTheRowIsNamed) {
    storeUnits({{u"五年级二班"_s, u"52"_s}});
    storeEntries({e(u"52001"_s, u"李明"_s, u"M"_s, u"五年级二班"_s, u"100米"_s),
                  e(u"52003"_s, u"张强"_s, vb::Variant::null(), u"五年级二班"_s, u"跳远"_s),
                  e(u"新1"_s, u"王浩"_s, u"男"_s, u"五年级二班"_s, u"100米"_s),
                  e(u"52007"_s, u"\u200B"_s, u"男"_s, u"五年级二班"_s, u"跳高"_s),
                  {u"52002"_s, u"赵丽"_s, u"女"_s, vb::Variant::null(), u"甲组女子"_s, u"跳高"_s},
                  e(u"新2"_s, u"孙悦"_s, u"女"_s, u"五年级二班"_s, u"跳高"_s, u"甲组女子"_s)});
    m_asking.expectMessage(
        u"以下报名行没有编码，保留原有编码（这些编码不会编给别的运动员），改正后再自动编号：\n"
        u"（无单位） 赵丽 跳高（编码 52002）：单位为空\n"
        u"五年级二班 （无姓名） 跳高（编码 52007）：姓名只有空格或看不见的字符，读不出姓名\n"
        u"五年级二班 李明 100米（编码 52001）：性别“M”既不是男也不是女，本单位同名的报名也都没有填男或女，"
        u"规则1不知该用男生还是女生的序号\n"
        u"五年级二班 张强 跳远（编码 52003）：性别为空，本单位同名的报名也都没有填男或女，"
        u"规则1不知该用男生还是女生的序号"_s);
    EXPECT_EQ(
        entries::numberAthletes(m_athletes, entries::NumberingRule::OddEvenThreeDigits, codes(), m_asking),
        entries::NumberingEnd::Completed);
    m_athletes.updateBatch();
    EXPECT_EQ(storedColumn(col::id),
              (QStringList{u"52001"_s, u"52003"_s, u"52005"_s, u"52007"_s, u"52002"_s, u"52004"_s}));

    // Rule 2 passes over the row without a unit and the row without a name: their codes are held back too.
    sql(u"update 运动员 set ID = '新' || rowid where rowid not in (4, 5)"_s);
    sql(u"update 运动员 set ID = '5202' where rowid = 4"_s);
    openRecordsets();
    m_asking.expectMessage(testsupport::contains(u"（无单位） 赵丽 跳高（编码 52002）：单位为空"_s));
    EXPECT_EQ(entries::numberAthletes(m_athletes, entries::NumberingRule::SharedTwoDigits, codes(), m_asking),
              entries::NumberingEnd::Completed);
    m_athletes.updateBatch();
    // In name order: 李明, 孙悦, 王浩, 张强; 5202 is the nameless row's.
    EXPECT_EQ(storedColumn(col::id),
              (QStringList{u"5201"_s, u"5205"_s, u"5204"_s, u"5202"_s, u"52002"_s, u"5203"_s}));
}

// A row whose 单位 reads as none (a cleared cell, blanks, a full-width blank) or differs from a unit of the
// units table only by a blank nobody sees is passed over and named, as a row without a unit is, and left as
// stored; every other pupil is numbered. Only a unit the table lacks stops numbering.
TEST_F(NumberingTest, ARowWhoseUnitReadsAsNoneOrOddlyIsPassedOverAndNamedAndTheOthersAreNumbered) {
    storeUnits({{u"五年级二班"_s, u"52"_s}});
    const QString unread = u"（无单位） 何二 跳远（编码 新9）：单位只有空格或看不见的字符，读不出单位"_s;
    const struct {
        const char* what;
        QString unit, named;
    } cases[] = {
        {"a cleared cell", u""_s, u"（无单位） 何二 跳远（编码 新9）：单位为空"_s},
        {"blanks", u"   "_s, unread},
        {"a full-width blank", u"　"_s, unread},
        {"the class with a full-width blank after it", u"五年级二班　"_s,
         u"五年级二班　 何二 跳远（编码 "
         u"新9）：单位“五年级二班　”与单位表中的“五年级二班”只差空格或看不见的字符，"
         u"请改为单位表中的写法"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        sql(u"delete from 运动员"_s);
        storeEntries({e(u"新1"_s, u"王浩"_s, u"男"_s, u"五年级二班"_s, u"100米"_s),
                      e(u"新9"_s, u"何二"_s, u"男"_s, c.unit, u"跳远"_s),
                      e(u"新2"_s, u"李丽"_s, u"女"_s, u"五年级二班"_s, u"跳高"_s, u"甲组女子"_s)});
        m_asking.expectMessage(
            u"以下报名行没有编码，保留原有编码（这些编码不会编给别的运动员），改正后再自动编号：\n"_s +
            c.named);
        EXPECT_EQ(entries::numberAthletes(m_athletes, entries::NumberingRule::OddEvenThreeDigits, codes(),
                                          m_asking),
                  entries::NumberingEnd::Completed);
        m_athletes.updateBatch();
        EXPECT_EQ(storedColumn(col::id), (QStringList{u"52001"_s, u"新9"_s, u"52002"_s}));
        EXPECT_EQ(storedColumn(col::unit).at(1), c.unit) << "left as stored";
    }
}

// A code a row passed over keeps is held back as it reads: 52001 kept with a full-width blank, a no-break
// space or a zero-width space about it is 52001, which 王浩 is not given.
TEST_F(NumberingTest, AKeptCodeWrittenWithABlankNobodySeesIsHeldBackAsItReads) {
    storeUnits({{u"五年级二班"_s, u"52"_s}});
    for (const QString& kept : {u"52001\u3000"_s, u"52001\u00A0"_s, u"\u200B52001"_s}) {
        SCOPED_TRACE(kept.toStdString());
        sql(u"delete from 运动员"_s);
        storeEntries({e(kept, u"何二"_s, u"M"_s, u"五年级二班"_s, u"100米"_s),
                      e(u"新1"_s, u"王浩"_s, u"男"_s, u"五年级二班"_s, u"跳远"_s)});
        m_asking.expectMessage(testsupport::contains(u"五年级二班 何二 100米（编码 "_s));
        EXPECT_EQ(entries::numberAthletes(m_athletes, entries::NumberingRule::OddEvenThreeDigits, codes(),
                                          m_asking),
                  entries::NumberingEnd::Completed);
        m_athletes.updateBatch();
        EXPECT_EQ(storedColumn(col::id), (QStringList{kept, u"52003"_s}));
    }
}

// Where numbering stops at a unit without a code, the rows it did not reach keep their codes, and the rows
// numbered before are given none of them.
TEST_F(NumberingTest, TheCodesOfTheRowsAfterAStopAreGivenToNobodyBeforeIt) {
    // In unit order: 二中, 一中.
    storeUnits({{u"二中"_s, u"01"_s}, {u"一中"_s, vb::Variant::null()}});
    storeEntries({e(u"新1"_s, u"甲"_s, u"男"_s, u"二中"_s, u"100米"_s),
                  e(u"01001"_s, u"乙"_s, u"男"_s, u"一中"_s, u"100米"_s)});
    m_asking.expectMessage(u"一中  的单位代号尚未确定，请重新打开单位输入表进行输入！"_s);
    EXPECT_EQ(
        entries::numberAthletes(m_athletes, entries::NumberingRule::OddEvenThreeDigits, codes(), m_asking),
        entries::NumberingEnd::StoppedForUnitCode);
    m_athletes.updateBatch();
    EXPECT_EQ(storedColumn(col::id), (QStringList{u"01003"_s, u"01001"_s}));
}

TEST_F(NumberingTest, SameNameRepairGivesEveryRowTheIdOfTheFirstEventCode) {
    storeEntries({e(u"01005"_s, u"张三"_s, u"男"_s, u"一中"_s, u"跳高"_s),
                  e(u"01001"_s, u"张三"_s, u"男"_s, u"一中"_s, u"100米"_s),
                  e(u"01003"_s, u"李四"_s, u"男"_s, u"一中"_s, u"100米"_s)});
    EXPECT_TRUE(entries::repairSameNameIds(m_athletes, m_asking));
    EXPECT_EQ(idsByName(), (QStringList{u"李四=01003"_s, u"张三=01001"_s, u"张三=01001"_s}));

    storeEntries({{vb::Variant::null(), u"王"_s, u"男"_s, u"一中"_s, u"甲组男子"_s, u"100米"_s}});
    m_asking.expectMessage(u"运动员编码有空值!"_s);
    EXPECT_FALSE(entries::repairSameNameIds(m_athletes, m_asking));
}

// The repair mends one pupil numbered twice, and no more: 王浩 男 and 王浩 女 of 五年级二班 and 王浩 of
// 五年级一班 are three pupils who keep their codes, named after the walk; the boy's second code goes. A row
// that may be either the boy's or the girl's is left as it is and named.
TEST_F(NumberingTest, SameNameRepairMergesOnlyOnePupilsRowsAndNamesTheNamesakesItLeavesApart) {
    storeEntries({e(u"52001"_s, u"王浩"_s, u"男"_s, u"五年级二班"_s, u"100米"_s),
                  e(u"52002"_s, u"王浩"_s, u"女"_s, u"五年级二班"_s, u"跳高"_s, u"甲组女子"_s),
                  e(u"51001"_s, u"王浩"_s, u"男"_s, u"五年级一班"_s, u"铅球"_s),
                  e(u"52009"_s, u"王浩　"_s, u"男"_s, u"五年级二班"_s, u"跳远"_s),
                  e(u"52011"_s, u"王浩"_s, u""_s, u"五年级二班"_s, u"实心球"_s)});
    m_asking.expectMessage(u"以下同名的运动员单位或性别不同，是不同的人，各自保留编码，没有改为同一编码：\n"
                           u"王浩：五年级二班 男 52001、五年级一班 男 51001、五年级二班 女 52002\n\n"
                           u"以下报名行分不清是哪一位运动员的，编码没有修正，请填好性别后再修正：\n"
                           u"五年级二班 王浩 实心球（编码 52011）：本单位有男、女两名 王浩，此行性别为空，"
                           u"分不清是哪一位"_s);
    EXPECT_TRUE(entries::repairSameNameIds(m_athletes, m_asking));
    m_athletes.updateBatch();
    EXPECT_EQ(storedColumn(col::id),
              (QStringList{u"52001"_s, u"52002"_s, u"51001"_s, u"52001"_s, u"52011"_s}));
}

// An ID cell cleared, or holding blanks only, is no ID: the repair stops there as at a Null ID, and the
// pupil's other rows keep their codes instead of taking nothing.
TEST_F(NumberingTest, SameNameRepairStopsAtAnIdThatReadsAsNoneAndSpreadsNothing) {
    for (const QString& cleared : {u""_s, u"   "_s, u"\u3000"_s}) {
        SCOPED_TRACE(cleared.toStdString());
        sql(u"delete from 运动员"_s);
        storeEntries({e(cleared, u"王浩"_s, u"男"_s, u"五年级二班"_s, u"100米"_s),
                      e(u"52001"_s, u"王浩"_s, u"男"_s, u"五年级二班"_s, u"跳远"_s)});
        m_asking.expectMessage(u"运动员编码有空值!"_s);
        EXPECT_FALSE(entries::repairSameNameIds(m_athletes, m_asking));
        EXPECT_EQ(current(), cleared + u" 王浩 100米"_s) << "the grid stands on the row without an ID";
        m_athletes.updateBatch();
        EXPECT_EQ(storedColumn(col::id), (QStringList{cleared, u"52001"_s}));
    }
}

// A class's relay teams stand under the class's name, a boys' and a girls' team: they are no namesakes the
// repair has left apart, and are not named as such. Each team's entries take one code as a pupil's do.
TEST_F(NumberingTest, SameNameRepairNamesNoRelayTeamsAsNamesakes) {
    storeEntries({e(u"52090"_s, u"五年级二班"_s, u"男"_s, u"五年级二班"_s, u"4*100米"_s),
                  e(u"52091"_s, u"五年级二班"_s, u"女"_s, u"五年级二班"_s, u"4*100米"_s, u"甲组女子"_s),
                  e(u"52093"_s, u"五年级二班"_s, u"女"_s, u"五年级二班"_s, u"4*400米"_s, u"甲组女子"_s),
                  e(u"51090"_s, u"五年级一班"_s, u"男"_s, u"五年级一班"_s, u"4*100米"_s),
                  e(u"51091"_s, u"五年级一班"_s, u"女"_s, u"五年级一班"_s, u"4x100米接力"_s, u"甲组女子"_s)});
    EXPECT_TRUE(entries::repairSameNameIds(m_athletes, m_asking));
    m_athletes.updateBatch();
    EXPECT_EQ(storedColumn(col::id),
              (QStringList{u"52090"_s, u"52091"_s, u"52091"_s, u"51090"_s, u"51091"_s}));
}

// Names are compared as every road reads them: 王芳 stored with a full-width space before or after it is
// 王芳, and all her rows take the ID of her row whose event code sorts first, though the forms sort apart
// (a leading blank first, 王方 between). A name of invisible characters only is no name.
TEST_F(NumberingTest, SameNameRepairReadsNamesAsEveryRoadReadsThem) {
    storeEntries({e(u"01002"_s, u"　王芳"_s, u"女"_s, u"一中"_s, u"跳高"_s),
                  e(u"01004"_s, u"王芳　"_s, u"女"_s, u"一中"_s, u"100米"_s),
                  e(u"01008"_s, u"王方"_s, u"女"_s, u"一中"_s, u"100米"_s),
                  e(u"01006"_s, u"王芳"_s, u"女"_s, u"一中"_s, u"铅球"_s)});
    EXPECT_TRUE(entries::repairSameNameIds(m_athletes, m_asking));
    m_athletes.updateBatch();
    EXPECT_EQ(storedColumn(col::id), (QStringList{u"01004"_s, u"01004"_s, u"01008"_s, u"01004"_s}));

    storeEntries({e(u"01010"_s, u"\u200B"_s, u"女"_s, u"一中"_s, u"100米"_s)});
    m_asking.expectMessage(u"运动员姓名有空值!"_s);
    EXPECT_FALSE(entries::repairSameNameIds(m_athletes, m_asking));
}

} // namespace

namespace {

class LargeMeetTest : public entrytest::EntryFixture {};

TEST_F(LargeMeetTest, FiveThousandEntriesAreNumberedAndSplitWithoutRunningAway) {
    useStandardLists();
    std::vector<std::pair<QString, vb::Variant>> units;
    for (int u = 0; u < 50; ++u)
        units.push_back({u"单位"_s + QString::number(u), vb::zeroPad(u, 2)});
    storeUnits(units);
    std::vector<Entry> rows;
    for (int i = 0; i < 5000; ++i)
        rows.push_back(e(u"新"_s + QString::number(i), u"选手"_s + QString::number(i / 2),
                         i % 4 < 2 ? u"男"_s : u"女"_s, u"单位"_s + QString::number((i / 2) % 50),
                         i % 100 == 0 ? u"男子五项"_s
                         : i % 2      ? u"跳高"_s
                                      : u"100米"_s));
    storeEntries(rows);

    const testsupport::ProcessorClock clock;
    entries::numberAthletes(m_athletes, entries::NumberingRule::OddEvenThreeDigits,
                            entries::unitCodes(m_units), m_asking);
    EXPECT_EQ(entries::splitCombinedEntries(m_athletes, m_lists), 250);
    EXPECT_TRUE(entries::repairSameNameIds(m_athletes, m_asking));
    // Only a runaway (a pass over all entries for each entry, the table read again per row) crosses this:
    // the work takes about a second of processor time. Its speed is the benchmark's.
    EXPECT_LT(clock.elapsedMs(), 30'000);
}

} // namespace

namespace {

TEST_F(LargeMeetTest, FiveThousandEntriesAreCheckedAndListedWithoutRunningAway) {
    useStandardLists();
    const QStringList units{u"一中"_s, u"二 中"_s, u"三中"_s};
    std::vector<Entry> rows;
    for (int i = 0; i < 5000; ++i) {
        const int athlete = i / 2;
        rows.push_back({u"0"_s + QString::number(athlete % 3) + vb::zeroPad(athlete, 4),
                        u"选手"_s + QString::number(athlete), u"男"_s, units[athlete % 3], u"甲组男子"_s,
                        i % 2 ? u"跳高"_s : u"100米"_s});
    }
    storeEntries(rows);
    testsupport::RecordingWorkbookHost host;
    for (const QString& closing :
         {u"除有提示外，未发现同名运动员！"_s, u"已完成检查，除已提示外，未发现单位名称超出单位表范围。"_s,
          u"已完成检查，除已提示和全能子项目外，未发现项目码超出项目表范围。"_s,
          u"已完成检查，除已提示外，未发现组码超出分组表范围。"_s,
          u"除有提示外，未发现不同的运动员，其运动员ID(运动员编码)相同！"_s})
        m_asking.expectMessage(closing);
    m_asking.expectQuestion(testsupport::contains(u"将按照最大人数"_s)).answer(testsupport::Yes);
    m_asking.expectMessage(u"检查完毕,除已提示外，未发现超限！"_s);
    m_asking.expectMessage(u"蒹项检查完毕,除已提示外，未发现超限！"_s);
    m_asking.expectMessage(u"蒹项检查完毕,除已提示外，未发现超限！"_s);
    m_asking.expectQuestion(testsupport::contains(u"按单位排序吗"_s)).answer(testsupport::Yes);

    const testsupport::ProcessorClock clock;
    EXPECT_TRUE(entries::checkSameNames(m_athletes, m_asking));
    for (const auto which :
         {entries::ListColumn::Unit, entries::ListColumn::Event, entries::ListColumn::Group})
        EXPECT_TRUE(entries::checkAgainstList(m_athletes, which, m_lists, m_asking));
    EXPECT_TRUE(entries::checkIdNames(m_athletes, m_asking));
    EXPECT_EQ(entries::checkUnitQuota(m_athletes, u"2000"_s, m_asking), entries::LimitCheckEnd::Completed);
    EXPECT_EQ(entries::checkEventsPerAthlete(m_athletes, u"2"_s, m_asking),
              entries::LimitCheckEnd::Completed);
    EXPECT_EQ(entries::checkCombinedAlone(m_athletes, m_asking), entries::LimitCheckEnd::Completed);
    EXPECT_FALSE(entries::exportEntryList(m_athletes, m_asking).failed());
    EXPECT_FALSE(entries::exportCodeList(m_athletes, m_asking).failed());
    EXPECT_EQ(host.count(), 2);
    // Only a runaway crosses this, as above.
    EXPECT_LT(clock.elapsedMs(), 30'000);
}

} // namespace
