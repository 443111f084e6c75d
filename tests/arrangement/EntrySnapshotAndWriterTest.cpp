/*
 * Tests both ends of an arrangement that touch the database: reading the entries through a shared
 * recordset and appending finished heats to 预备进程. The reading tests leave uncommitted edits, a
 * filter or a narrower statement on the recordset and expect the snapshot to give the whole table
 * as the user has it, without disturbing that recordset. The writing tests look at the stored rows
 * through a second handle, so they see what reached the file. The fixture gives every test a fresh
 * folder with four athletes.
 */
#include "ArrangementFixtures.h"

#include "arrangement/EntrySnapshot.h"
#include "arrangement/HeatWriter.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/vb/Error.h"
#include "support/SqliteFile.h"
#include "support/TempProgramFolder.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace arrangement;

namespace {

// The four rows differ in unit, group and event, so a filter or where clause on one of these
// leaves some rows out and the tests can tell which.
class ArrangementStore : public testing::Test {
protected:
    void SetUp() override {
        SqliteFile db(m_folder.mainDatabase(), SqliteFile::ReadWrite);
        ASSERT_TRUE(db.exec(u"insert into 运动员 (ID, 姓名, 单位, 组码, 项目码) values "
                            u"('01', '甲', '一中', '男', '100米'), ('02', '乙', '一中', '女', '200米'), "
                            u"('03', '丙', '二中', '男', '100米'), ('04', '丁', '二中', '男', '跳远')"_s))
            << db.lastError().toStdString();
    }

    // Name and event together are enough to show both a pending edit of either field and the order
    // of the rows.
    static QStringList names(const std::vector<EntryRow>& rows) {
        QStringList out;
        for (const EntryRow& r : rows)
            out << arrfix::word(r.name) + u'/' + arrfix::word(r.event);
        return out;
    }

    testsupport::TempProgramFolder m_folder;
};

// Under batch locking, update() puts the new row into the recordset but not into the table, so 戊
// can come only from the recordset. 乙 is still stored in the table and must be missing all the
// same.
TEST_F(ArrangementStore, ReadsTheWholeTableWithPendingChangesWhateverFilterIsLeft) {
    ado::Connection c(m_folder.mainDatabase());
    ado::Recordset shared;
    shared.open(u"select * from 运动员"_s, c, ado::LockType::BatchOptimistic);
    shared.moveFirst();
    shared.setValue(u"项目码"_s, u"400米"_s); // 甲 pending edit
    shared.moveNext();
    shared.deleteCurrent(); // 乙 pending delete
    shared.addNew();        // 戊 pending add
    shared.setValue(u"姓名"_s, u"戊"_s);
    shared.setValue(u"项目码"_s, u"100米"_s);
    shared.update();
    shared.setFilter({{u"单位"_s, u"二中"_s}});
    shared.setSort(u"ID DESC"_s);

    // The sort runs down the IDs 04, 03, 01, and 戊, which was given no ID, comes last.
    EXPECT_EQ(names(entrySnapshot(shared)),
              (QStringList{u"丁/跳远"_s, u"丙/100米"_s, u"甲/400米"_s, u"戊/100米"_s}))
        << "every row, in the order of the shared sort, none of the filter";
    // The filter on 二中 still leaves 丙 and 丁, so taking the snapshot has not widened what other
    // users of the recordset see.
    EXPECT_EQ(shared.recordCount(), 2) << "the shared recordset keeps its filter";
    EXPECT_TRUE(shared.hasPendingChanges());
}

// 乙 is outside the statement and has to be read from the table. The danger lies with 丁: its row is
// still in the table, so filling up from there must not bring back a row deleted in the recordset.
TEST_F(ArrangementStore, ReadsTheRowsANarrowerStatementLeavesOutFromTheTable) {
    ado::Connection c(m_folder.mainDatabase());
    ado::Recordset shared;
    shared.open(u"select * from 运动员 where 组码 = '男'"_s, c, ado::LockType::BatchOptimistic);
    shared.moveFirst();
    shared.setValue(u"姓名"_s, u"甲甲"_s); // pending edit of 甲
    shared.moveLast();
    shared.deleteCurrent(); // pending delete of 丁
    shared.addNew();
    shared.setValue(u"姓名"_s, u"戊"_s);
    shared.setValue(u"项目码"_s, u"100米"_s);
    shared.update();
    EXPECT_EQ(names(entrySnapshot(shared)),
              (QStringList{u"甲甲/100米"_s, u"乙/200米"_s, u"丙/100米"_s, u"戊/100米"_s}));
}

TEST_F(ArrangementStore, KeepsNullApartFromTheEmptyText) {
    SqliteFile db(m_folder.mainDatabase(), SqliteFile::ReadWrite);
    ASSERT_TRUE(db.exec(
        u"insert into 运动员 (ID, 姓名, 单位, 组码, 项目码) values (NULL, '', NULL, NULL, '100米')"_s));
    ado::Connection c(m_folder.mainDatabase());
    ado::Recordset shared;
    shared.open(u"select * from 运动员"_s, c, ado::LockType::BatchOptimistic);
    // The four rows of SetUp come first, so index 4 is the row added here.
    const std::vector<EntryRow> rows = entrySnapshot(shared);
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[4].id, std::nullopt);
    EXPECT_EQ(rows[4].name, Cell(u""_s));
    EXPECT_EQ(rows[4].group, std::nullopt);
}

// Puts the three states of a cell into one heat: lane 3 is filled, lane 1 cleared to the empty
// text, lane 2 never touched. Slot 24 shares its cell with the code of lane 8, which is why X
// turns up in 编码8.
HeatRow heat(const QString& number) {
    HeatRow h;
    h.heatNumber = number;
    h.event = u"100米"_s;
    h.group = u"男"_s;
    h.round = u"初赛"_s;
    h.setLane(3, {u"甲"_s, u"一中"_s, u"01"_s});
    h.clearLane(1);
    h.slot(24) = u"X"_s;
    return h;
}

// In the rows read back, the two empty fields after 初赛 are the cleared name and unit of lane 1,
// and <null> is the untouched lane 2. Writing Null as empty text, or the reverse, would change the
// row.
TEST_F(ArrangementStore, AppendsTheHeatsWithTheirNullAndEmptyCellsAsTheyAre) {
    ado::Connection c(m_folder.mainDatabase());
    ado::Recordset heats;
    heats.open(u"select * from 预备进程"_s, c);
    appendHeats(heats, {heat(u"001"_s), heat(u"002"_s)});
    EXPECT_EQ(heats.recordCount(), 2);

    SqliteFile db(m_folder.mainDatabase());
    EXPECT_EQ(
        db.rows(
            u"select 小组序号, 项目码, 组码, 属性, 姓名1, 单位1, 姓名2, 姓名3, 单位3, 编码3, 编码8, 成绩1 "
            u"from 预备进程 order by rowid"_s),
        (QStringList{u"001|100米|男|初赛|||<null>|甲|一中|01|X|<null>"_s,
                     u"002|100米|男|初赛|||<null>|甲|一中|01|X|<null>"_s}));
}

// The third of four heats is refused, after two have gone in. Those two must be taken back, both
// in the file and in the recordset, or a repeated run would meet half an arrangement.
TEST_F(ArrangementStore, AppendsNothingWhenOneHeatIsRefused) {
    {
        SqliteFile db(m_folder.mainDatabase(), SqliteFile::ReadWrite);
        ASSERT_TRUE(db.exec(u"create trigger refuse before insert on 预备进程 when new.小组序号 = '003' "
                            u"begin select raise(abort, '拒绝'); end"_s));
    }
    ado::Connection c(m_folder.mainDatabase());
    ado::Recordset heats;
    heats.open(u"select * from 预备进程"_s, c);
    EXPECT_THROW(appendHeats(heats, {heat(u"001"_s), heat(u"002"_s), heat(u"003"_s), heat(u"004"_s)}),
                 vb::Error);
    EXPECT_EQ(heats.recordCount(), 0);
    SqliteFile db(m_folder.mainDatabase());
    EXPECT_EQ(db.value(u"select count(*) from 预备进程"_s), u"0"_s);
}

} // namespace
