/*
 * Checks the helpers that look up, number, add, delete, find and sort entries directly on the
 * shared recordset. Most tests store rows, call a helper and compare the visible column, the
 * current row and, where commits matter, the stored column. Lookups and finds move the current
 * row, and a miss leaves the recordset past its end, so the order of calls within a test counts.
 * The parsers for provisional numbers and for the add count need no database and run as plain
 * tests.
 */
#include "EntryFixture.h"

#include "db/TableAthletes.h"
#include "entries/EntryLookups.h"
#include "entries/EntryRows.h"
#include "platform/vb/Error.h"

using namespace Qt::StringLiterals;
using entrytest::Entry;

namespace {

namespace col = db::athletes::col;

// Only ID and name must be given; the defaults put all such rows in one unit, group and event, so
// a test spells out just what it varies.
Entry e(const QString& id, const QString& name, const QString& sex = u"男"_s, const QString& unit = u"一中"_s,
        const QString& group = u"甲组男子"_s, const QString& event = u"100米"_s) {
    return {id, name, sex, unit, group, event};
}

class EntryRowsTest : public entrytest::EntryFixture {};

TEST_F(EntryRowsTest, LookupsAnswerFromTheFirstMatchingRowAndMoveTheRecordset) {
    // The first row's ID has blanks around it, so a lookup of 01001 passes it by and stops at the
    // second row, the one with 跳高.
    storeEntries({e(u" 01001 "_s, u"张三"_s),
                  e(u"01001"_s, u"张三"_s, u"男"_s, u"一中"_s, u"甲组男子"_s, u"跳高"_s),
                  e(u"02'02"_s, u"O'Neil"_s, u"女"_s, u" 二中 "_s)});
    storeUnits({{u"一中"_s, u"01"_s}, {u"二中'"_s, u"07"_s}, {u"三中"_s, vb::Variant::null()}});

    EXPECT_EQ(entries::spIDtoName(m_athletes, u"01001"_s), u"张三"_s);
    EXPECT_EQ(current(), u"01001 张三 跳高"_s) << "the ID is compared as stored, blanks and all";
    EXPECT_EQ(entries::idToUnit(m_athletes, u"02'02"_s), u"二中"_s) << "a quote is an ordinary character";
    EXPECT_EQ(entries::idToUnit(m_athletes, u"99"_s), QString());
    EXPECT_TRUE(m_athletes.eof()) << "a failed lookup leaves the recordset past its last row";

    const QHash<QString, QString> codes = entries::unitCodes(m_units);
    EXPECT_EQ(codes.value(u"一中"_s), u"01"_s);
    EXPECT_EQ(codes.value(u"二中'"_s), u"07"_s) << "the code as stored, leading zero kept";
    EXPECT_FALSE(codes.contains(u"三中"_s)) << "a unit without a code";
}

TEST_F(EntryRowsTest, LookupsOnEmptyTablesGiveTheirNotFoundValues) {
    EXPECT_EQ(entries::idToUnit(m_athletes, u"01001"_s), QString());
    EXPECT_EQ(entries::spIDtoName(m_athletes, u"01001"_s), QString());
    EXPECT_EQ(current(), u"<none>"_s);
    EXPECT_TRUE(entries::unitCodes(m_units).isEmpty());
}

TEST_F(EntryRowsTest, ResultsDeskLookupsAnswerTrimmedValuesOrTheEmptyText) {
    storeEntries({e(u"01001"_s, u" 张三 "_s, u"男"_s, u" 一中 "_s), e(u" 01002 "_s, u"李四"_s),
                  e(u"01003"_s, u"李四"_s),
                  e(u"01003"_s, u"李四"_s, u"男"_s, u"三中"_s, u"甲组男子"_s, u"跳高"_s),
                  e(u"02002"_s, u"O'Neil"_s, u"女"_s, u"二中"_s)});
    // Both lookups share one signature, so a case names the function to call along with its key
    // and the expected answer.
    const struct {
        const char* why;
        QString (*lookup)(ado::Recordset&, const QString&);
        QString key;
        QString answer;
    } cases[] = {
        {"unit without its blanks", entries::idToUnit, u"01001"_s, u"一中"_s},
        {"name without its blanks", entries::spIDtoName, u"01001"_s, u"张三"_s},
        {"a code no entry has", entries::spIDtoName, u"99"_s, QString()},
        {"the first of two rows of one ID", entries::idToUnit, u"01003"_s, u"一中"_s},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.lookup(m_athletes, c.key), c.answer) << c.why;

    // Descending by event puts 跳高 before 100米, so the 三中 row of 01003 is now met first, where the
    // stored order gave 一中.
    m_athletes.setSort(u"项目码 DESC"_s);
    EXPECT_EQ(entries::idToUnit(m_athletes, u"01003"_s), u"三中"_s)
        << "the recordset's present order decides";
    EXPECT_EQ(current(), u"01003 李四 跳高"_s) << "the found row becomes the current row";
    // The edit goes to the row the lookup has just made current, and it is not committed.
    m_athletes.setValue(db::athletes::col::name, u"赵六"_s);
    EXPECT_EQ(entries::spIDtoName(m_athletes, u"01003"_s), u"赵六"_s) << "a pending edit is seen";
}

TEST(ProvisionalIds, OnlyTheWholeNumberAfterXinCounts) {
    // An ID without 新 in front has no number at all, while 新 with no digits next counts as 0.
    // Blanks after 新 are skipped and reading stops at the first character that is not a digit, so
    // 新1e3 gives 1 and not 1000.
    const struct {
        QString id;
        std::optional<qint64> number;
    } cases[] = {
        {u"新1"_s, 1},
        {u"新 12"_s, 12},
        {u"新"_s, 0},
        {u"新abc"_s, 0},
        {u"新1.5"_s, 1},
        {u"新1e3"_s, 1},
        {u"新-4"_s, 0},
        {u"01005"_s, std::nullopt},
        {u"x新3"_s, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(entries::provisionalNumber(c.id), c.number) << c.id.toStdString();
}

TEST(AddCount, ReplyReadAsARoundedNumber) {
    // Halves go to the even neighbour: 2.5 and 1.5 both give 2. Text after the number is ignored,
    // and 99999 gives 0. The values 101 and -1 come through unchanged, so the caller has to check
    // the range.
    const struct {
        QString reply;
        int n;
    } cases[] = {{u"1"_s, 1},     {u"2.5"_s, 2}, {u"1.5"_s, 2},   {u""_s, 0},     {u"abc"_s, 0},
                 {u"101"_s, 101}, {u"-1"_s, -1}, {u" 3 行"_s, 3}, {u"99999"_s, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(entries::addCountOf(c.reply), c.n) << c.reply.toStdString();
}

TEST_F(EntryRowsTest, AddedRowsTakeTheNextProvisionalNumbersAndStayPending) {
    // The highest number counts as a number, not as text: 10 is above 3, so the new rows get 11
    // and 12. The ordinary code 01005 plays no part.
    storeEntries({e(u"新3"_s, u"甲"_s), e(u"新10"_s, u"乙"_s), e(u"01005"_s, u"丙"_s)});
    entries::addProvisionalRows(m_athletes, 2);
    EXPECT_EQ(column(col::id), (QStringList{u"新3"_s, u"新10"_s, u"01005"_s, u"新11"_s, u"新12"_s}));
    EXPECT_EQ(column(col::name).last(), u"<null>"_s) << "a new row holds only its ID";
    EXPECT_EQ(m_athletes.value(col::id).text(), u"新12"_s) << "the last new row is current";
    EXPECT_EQ(storedColumn(col::id).size(), 3) << "pending until the batch is committed";
}

TEST_F(EntryRowsTest, FirstAddOnAnEmptyTableGivesXin1) {
    entries::addProvisionalRows(m_athletes, 1);
    EXPECT_EQ(column(col::id), QStringList{u"新1"_s});
}

TEST_F(EntryRowsTest, DeletesTheRowsInPickOrderAndFindsByCodeAndName) {
    storeEntries({e(u"1"_s, u"甲"_s), e(u"2"_s, u"乙"_s), e(u"3"_s, u"丙"_s), e(u"4"_s, u"乙"_s)});
    const QList<ado::Bookmark> all = entries::allRows(m_athletes);
    // The bookmarks were taken before the first deletion and must still name their rows after it:
    // picks 2 and 0 remove IDs 3 and 1.
    EXPECT_EQ(entries::deleteRows(m_athletes, {all[2], all[0]}), 2);
    EXPECT_EQ(column(col::id), (QStringList{u"2"_s, u"4"_s}));

    EXPECT_TRUE(entries::findFromFirst(m_athletes, col::name, u"乙"_s));
    EXPECT_EQ(current(), u"2 乙 100米"_s) << "the first row of a name entered twice";
    EXPECT_TRUE(entries::findFromFirst(m_athletes, col::id, u"4"_s));
    // Quotes in the sought text are part of the value, so this is compared as one long ID that no
    // row has.
    EXPECT_FALSE(entries::findFromFirst(m_athletes, col::id, u"4' or '1'='1"_s));
    EXPECT_TRUE(m_athletes.eof());
}

TEST_F(EntryRowsTest, EachSortItemOrdersTheSharedRecordset) {
    storeEntries({e(u"03"_s, u"丙"_s, u"男"_s, u"二中"_s, u"乙组"_s, u"跳高"_s),
                  e(u"01"_s, u"甲"_s, u"男"_s, u"一中"_s, u"甲组"_s, u"跳高"_s),
                  e(u"02"_s, u"乙"_s, u"男"_s, u"一中"_s, u"乙组"_s, u"100米"_s),
                  e(u"04"_s, u"甲"_s, u"男"_s, u"二中"_s, u"甲组"_s, u"100米"_s)});
    // Texts order by their reading, 丙 (bing), 甲 (jia), 乙 (yi). The two rows named 甲 tell the last
    // two keys apart: with the event as second key 04 (100米) precedes 01 (跳高), by name alone 01
    // stays first as stored.
    const struct {
        QString key;
        QStringList ids;
    } cases[] = {
        {entries::sortKey::byUnitGroupEvent, {u"04"_s, u"03"_s, u"01"_s, u"02"_s}},
        {entries::sortKey::byEventGroupUnit, {u"04"_s, u"02"_s, u"01"_s, u"03"_s}},
        {entries::sortKey::byGroupEventUnit, {u"04"_s, u"01"_s, u"02"_s, u"03"_s}},
        {entries::sortKey::byId, {u"01"_s, u"02"_s, u"03"_s, u"04"_s}},
        {entries::sortKey::byNameEvent, {u"03"_s, u"04"_s, u"01"_s, u"02"_s}},
        {entries::sortKey::byName, {u"03"_s, u"01"_s, u"04"_s, u"02"_s}},
    };
    for (const auto& c : cases) {
        entries::sortEntries(m_athletes, c.key);
        EXPECT_EQ(m_athletes.sort(), c.key);
        EXPECT_EQ(column(col::id), c.ids) << c.key.toStdString();
    }
}

TEST_F(EntryRowsTest, ASortOnAnEmptyTableKeepsTheSort) {
    m_athletes.setSort(u"姓名"_s);
    entries::sortEntries(m_athletes, entries::sortKey::byId);
    EXPECT_EQ(m_athletes.sort(), u"姓名"_s);
}

TEST_F(EntryRowsTest, AFailingCommitLeavesTheTableUnchangedAndEveryChangePending) {
    storeEntries({e(u"新1"_s, u"甲"_s), e(u"新2"_s, u"乙"_s)});
    // The database refuses one of the rows half-way through the batch.
    sql(u"create trigger refuse before insert on 运动员 when new.姓名 = '坏' "
        u"begin select raise(abort, '磁盘写入失败'); end"_s);
    // The batch holds an edit, two additions and a deletion, so the check covers all three kinds
    // of change being undone together in the database.
    m_athletes.moveFirst();
    m_athletes.setValue(col::name, vb::Variant(u"甲甲"_s));
    entries::addProvisionalRows(m_athletes, 2);
    // The last added row, 新4, is current and gets the name the trigger refuses.
    m_athletes.setValue(col::name, vb::Variant(u"坏"_s));
    entries::deleteRows(m_athletes, {m_athletes.viewBookmark(1)});

    EXPECT_THROW(m_athletes.updateBatch(), vb::Error);
    EXPECT_EQ(storedColumn(col::name), (QStringList{u"甲"_s, u"乙"_s}));
    EXPECT_TRUE(m_athletes.hasPendingChanges());
    EXPECT_EQ(column(col::id), (QStringList{u"新1"_s, u"新3"_s, u"新4"_s}));
    EXPECT_EQ(column(col::name), (QStringList{u"甲甲"_s, u"<null>"_s, u"坏"_s}));

    sql(u"drop trigger refuse"_s);
    // The same batch goes through once the trigger is gone, without any edit being made again: the
    // failed attempt lost nothing.
    m_athletes.updateBatch();
    EXPECT_EQ(storedColumn(col::id), (QStringList{u"新1"_s, u"新3"_s, u"新4"_s}));
}

} // namespace
