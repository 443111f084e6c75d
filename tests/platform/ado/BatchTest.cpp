#include "AdoTestDb.h"

using namespace adotest;
using namespace Qt::StringLiterals;

namespace {

// The entries recordset: one batch-optimistic object shared by every window, plus clones of it.
class Batch : public ::testing::Test {
protected:
    void SetUp() override {
        db.addThreeAthletes();
        conn = db.connection();
        entries.open(u"select * from 运动员"_s, conn, ado::LockType::BatchOptimistic);
    }
    std::string stored() const { return db.rows(u"SELECT ID, 姓名 FROM 运动员 ORDER BY rowid"_s); }

    // An edit, an add and a delete, all pending.
    void makeThreeChanges() {
        entries.setValue(u"姓名"_s, u"张三丰"_s); // 001
        entries.moveNext();
        entries.deleteCurrent(); // 002
        entries.addNew();
        entries.setValue(u"ID"_s, u"004"_s);
        entries.setValue(u"姓名"_s, u"赵六"_s);
        entries.moveFirst();
    }

    TestDb db;
    ado::Connection conn;
    ado::Recordset entries;
};

TEST_F(Batch, ChangesStayPendingAndEveryViewOfTheRowsSeesThem) {
    auto lookup = entries.clone();
    makeThreeChanges();
    EXPECT_EQ(stored(), "001|张三; 002|李四; 003|王五")
        << "nothing reaches the table before the batch update";
    EXPECT_TRUE(entries.hasPendingChanges());
    EXPECT_EQ(entries.recordCount(), 3);
    EXPECT_EQ(column(entries, u"姓名"_s), "张三丰,王五,赵六");
    EXPECT_EQ(column(*lookup, u"姓名"_s), "张三丰,王五,赵六");
    EXPECT_TRUE(lookup->find(u"ID"_s, u"004"_s));
    EXPECT_FALSE(entries.clone()->find(u"ID"_s, u"002"_s)) << "a pending delete is out of every view";

    ado::Recordset snapshot;
    snapshot.open(u"运动员"_s, conn);
    EXPECT_EQ(column(snapshot, u"姓名"_s), "张三,李四,王五") << "other recordsets see committed rows only";

    // A change made through the clone is the same pending change.
    lookup->setValue(u"姓名"_s, u"赵六六"_s);
    entries.moveLast();
    EXPECT_EQ(show(entries.value(u"姓名"_s)), "'赵六六'");

    entries.updateBatch();
    EXPECT_FALSE(entries.hasPendingChanges());
    EXPECT_EQ(stored(), "001|张三丰; 003|王五; 004|赵六六");
    EXPECT_GT(entries.bookmark(), 0);
}

TEST_F(Batch, UpdateBatchWritesOnlyTheChangedFields) {
    entries.setValue(u"姓名"_s, u"张三丰"_s);
    db.exec(u"UPDATE 运动员 SET 单位 = '三中' WHERE ID = '001'"_s); // changed elsewhere meanwhile
    entries.updateBatch();
    EXPECT_EQ(db.rows(u"SELECT 姓名, 单位 FROM 运动员 WHERE ID = '001'"_s), "张三丰|三中");
}

TEST_F(Batch, AFailureInTheMiddleLeavesTheTableUnchangedAndEverythingPending) {
    db.exec(u"CREATE TRIGGER refuse_bad BEFORE UPDATE ON 运动员 WHEN NEW.姓名 = '坏' "
            u"BEGIN SELECT RAISE(ABORT, '姓名不能是坏'); END"_s);
    makeThreeChanges();
    entries.moveLast();
    entries.movePrevious(); // 王五, between the edit of 001 and the new row in table order
    entries.setValue(u"姓名"_s, u"坏"_s);
    entries.moveFirst();

    const QString reason = descriptionOf([&] { entries.updateBatch(); });
    EXPECT_EQ(reason.toStdString(), "数据库错误：姓名不能是坏");
    EXPECT_EQ(stored(), "001|张三; 002|李四; 003|王五") << "all or nothing";
    EXPECT_TRUE(entries.hasPendingChanges());
    EXPECT_EQ(column(entries, u"姓名"_s), "张三丰,坏,赵六");
    EXPECT_EQ(entries.recordCount(), 3);

    // Mended, the same batch goes through.
    entries.find(u"姓名"_s, u"坏"_s);
    entries.setValue(u"姓名"_s, u"王五"_s);
    entries.updateBatch();
    EXPECT_EQ(stored(), "001|张三丰; 003|王五; 004|赵六");
}

TEST_F(Batch, CancelBatchDropsEveryPendingChange) {
    makeThreeChanges();
    entries.cancelBatch();
    EXPECT_FALSE(entries.hasPendingChanges());
    EXPECT_EQ(column(entries, u"姓名"_s), "张三,李四,王五");
}

TEST_F(Batch, AddNewWithoutUpdateLeavesThePreviousNewRowPending) {
    entries.addNew();
    entries.setValue(u"ID"_s, u"004"_s);
    entries.addNew();
    entries.setValue(u"ID"_s, u"005"_s);
    entries.cancelUpdate(); // drops only the row being added
    EXPECT_EQ(column(entries, u"ID"_s), "001,002,003,004");
    entries.updateBatch();
    EXPECT_EQ(db.rows(u"SELECT ID FROM 运动员 ORDER BY rowid"_s), "001; 002; 003; 004");
}

TEST_F(Batch, RequeryAndRefreshDropPendingChanges) {
    entries.setSort(u"姓名"_s);
    entries.setFilter({{u"单位"_s, u"一中"_s}});
    entries.setValue(u"姓名"_s, u"改"_s);
    entries.requery();
    EXPECT_FALSE(entries.hasPendingChanges());
    EXPECT_EQ(entries.sort().toStdString(), "姓名") << "requery keeps the sort";
    EXPECT_EQ(entries.filterText().toStdString(), "单位 = '一中'") << "and the filter";
    EXPECT_EQ(column(entries, u"姓名"_s), "王五,张三");

    entries.setValue(u"姓名"_s, u"改"_s);
    entries.refresh();
    EXPECT_FALSE(entries.hasPendingChanges());
    EXPECT_EQ(entries.sort().toStdString(), "") << "refresh opens a new recordset";
    EXPECT_EQ(entries.filterText().toStdString(), "");
    EXPECT_EQ(column(entries, u"姓名"_s), "张三,李四,王五");
    EXPECT_EQ(stored(), "001|张三; 002|李四; 003|王五");
}

TEST_F(Batch, ImmediateRecordsetsRequeryKeepingSortAndFilter) {
    ado::Recordset rs;
    rs.open(u"select * from 运动员"_s, conn);
    rs.setSort(u"姓名 DESC"_s);
    rs.setFilter({{u"单位"_s, u"一中"_s}});
    db.exec(u"INSERT INTO 运动员 (ID, 姓名, 单位) VALUES ('004', '安安', '一中')"_s);
    rs.requery();
    EXPECT_EQ(column(rs, u"姓名"_s), "张三,王五,安安");
    rs.refresh();
    EXPECT_EQ(column(rs, u"姓名"_s), "张三,李四,王五,安安");
}

TEST_F(Batch, ResyncDropsVanishedRowsAndKeepsThePosition) {
    ado::Recordset rs;
    rs.open(u"select * from 运动员"_s, conn);
    rs.moveLast();
    db.exec(u"DELETE FROM 运动员 WHERE ID = '002'"_s);
    db.exec(u"UPDATE 运动员 SET 姓名 = '王五五' WHERE ID = '003'"_s);
    db.exec(u"INSERT INTO 运动员 (ID) VALUES ('009')"_s);
    rs.resync();
    EXPECT_EQ(column(rs, u"ID"_s), "001,003") << "vanished rows leave, no new rows come";
    EXPECT_EQ(show(rs.value(u"姓名"_s)), "'王五五'") << "the current row stays current, re-read";
}

TEST_F(Batch, ResyncKeepsPendingChangesAndTakesTheOtherFieldsFromTheTable) {
    entries.setValue(u"姓名"_s, u"张三丰"_s);
    entries.moveNext();
    entries.deleteCurrent();
    db.exec(u"UPDATE 运动员 SET 单位 = '九中'"_s); // written elsewhere meanwhile
    entries.resync();
    EXPECT_TRUE(entries.hasPendingChanges());
    EXPECT_EQ(column(entries, u"姓名"_s), "张三丰,王五");
    EXPECT_EQ(column(entries, u"单位"_s), "九中,九中");
    entries.updateBatch();
    EXPECT_EQ(db.rows(u"SELECT 姓名, 单位 FROM 运动员 ORDER BY rowid"_s), "张三丰|九中; 王五|九中")
        << "the batch writes the edited name and leaves the unit another writer stored";
}

TEST_F(Batch, ResyncAfterADeleteKeepsTheWalkGoing) {
    ado::Recordset rs;
    rs.open(u"select * from 运动员"_s, conn);
    rs.moveNext();
    rs.deleteCurrent();
    rs.resync();
    rs.moveNext();
    EXPECT_EQ(show(rs.value(u"ID"_s)), "'003'");
}

} // namespace

// A thousand rows fill several of the store's blocks, the rows read last moved into a block cut to them;
// every edited row keeps its stored values beside the pending ones. Through edits, a cancelled edit, a
// batch update, a second round of edits cancelled as a batch and a batch of deletes, every row keeps its
// own values, in memory and in the file.
TEST(ManyRows, EveryRowKeepsItsValuesThroughEditsCancelsAndBatches) {
    TestDb db;
    db.exec(u"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1000) "
            u"INSERT INTO 运动员 (ID, 姓名, 得分) SELECT printf('%04d', i), '运动员' || i, i FROM n"_s);
    ado::Recordset rs;
    rs.open(u"select * from 运动员"_s, db.connection(), ado::LockType::BatchOptimistic);
    ASSERT_EQ(rs.recordCount(), 1000);
    const int id = rs.fieldIndex(u"ID"_s), name = rs.fieldIndex(u"姓名"_s), score = rs.fieldIndex(u"得分"_s);
    const auto sumInMemory = [&] {
        double sum = 0;
        for (int r = 0; r < rs.recordCount(); ++r)
            sum += rs.viewValue(r, score).number();
        return sum;
    };
    int wrong = 0;
    for (int r = 0; r < 1000; ++r)
        if (rs.viewValue(r, id).text() != QString::asprintf("%04d", r + 1) ||
            rs.viewValue(r, name).text() != u"运动员"_s + QString::number(r + 1) ||
            rs.viewValue(r, score).number() != r + 1)
            ++wrong;
    EXPECT_EQ(wrong, 0) << "every row read holds its own values";

    // Every score doubled but the 999th, whose edit is cancelled, and the 500th, set back to what it was:
    // neither is written.
    db.exec(
        u"CREATE TABLE 写入 (n INTEGER); INSERT INTO 写入 VALUES (0); CREATE TRIGGER 计数 AFTER UPDATE ON "
        u"运动员 BEGIN UPDATE 写入 SET n = n + 1; END"_s);
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        rs.setValue(score, rs.value(score).number() * 2);
        if (rs.value(id).text() == u"0999"_s) rs.cancelUpdate();
        if (rs.value(id).text() == u"0500"_s) rs.setValue(score, 500);
    }
    EXPECT_EQ(sumInMemory(), 1001000 - 999 - 500);
    rs.updateBatch();
    EXPECT_EQ(db.rows(u"SELECT n FROM 写入"_s), "998");
    EXPECT_EQ(db.rows(u"SELECT CAST(sum(得分) AS INTEGER), count(*) FROM 运动员"_s), "999501|1000");
    EXPECT_EQ(
        db.rows(
            u"SELECT CAST(得分 AS INTEGER) FROM 运动员 WHERE ID IN ('0998', '0999', '1000') ORDER BY ID"_s),
        "1996; 999; 2000");

    // A second round of edits, cancelled as a batch: the values written by the first round come back.
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        rs.setValue(score, 0);
    EXPECT_EQ(sumInMemory(), 0);
    rs.cancelBatch();
    EXPECT_EQ(sumInMemory(), 999501);
    EXPECT_FALSE(rs.hasPendingChanges());

    // Every other row deleted, one of them edited first: the deletes reach the file, the rest stay as they
    // were.
    rs.moveFirst();
    rs.setValue(score, -1);
    for (rs.moveFirst(); !rs.eof(); rs.move(1)) {
        rs.deleteCurrent();
        rs.moveNext();
    }
    EXPECT_EQ(rs.recordCount(), 500);
    rs.updateBatch();
    EXPECT_EQ(db.rows(u"SELECT count(*), min(ID), CAST(sum(得分) AS INTEGER) FROM 运动员"_s),
              "500|0002|500500");
    EXPECT_EQ(sumInMemory(), 500500);
}

namespace {

// A cell cleared to nothing and committed is stored as Null; changed again later, the new value is written.
TEST_F(Batch, ACellClearedAndCommittedTakesTheNextValueItIsGiven) {
    for (const vb::Variant& cleared : {vb::Variant(), vb::Variant::null()}) {
        entries.moveFirst();
        entries.setValue(u"姓名"_s, cleared);
        entries.updateBatch();
        EXPECT_EQ(stored(), "001|<null>; 002|李四; 003|王五");
        entries.setValue(u"姓名"_s, u"张三"_s);
        entries.updateBatch();
        EXPECT_EQ(stored(), "001|张三; 002|李四; 003|王五");
        entries.setValue(u"姓名"_s, cleared);
        entries.cancelBatch();
        EXPECT_EQ(show(entries.value(u"姓名"_s)), "'张三'") << "a cancel restores the stored value";
    }
}

} // namespace
