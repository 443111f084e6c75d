/*
 * Pins down how a recordset is read: the order of its rows, access by field name and position, and
 * where each move leaves the cursor. The fixture gives every test three athletes and a connection,
 * and most tests open their own recordset on them. Values are compared as printed text, in which
 * quotes mark a text and <null> marks Null. Later tests check what survives a new sort, filter or
 * requery, what a clone shares with its source, and that a read-only recordset refuses every kind
 * of write tried.
 */
#include "AdoTestDb.h"

#include <algorithm>

using namespace adotest;
using namespace Qt::StringLiterals;

namespace {

class Cursor : public ::testing::Test {
protected:
    void SetUp() override {
        db.addThreeAthletes();
        conn = db.connection();
    }
    // Declared before the connection, so it is destroyed after it and the database outlives its
    // user.
    TestDb db;
    ado::Connection conn;
};

TEST_F(Cursor, ReadsRowsInTableOrder) {
    // A row inserted after a deletion comes last: table order is insertion order, never name order.
    db.exec(u"DELETE FROM 运动员 WHERE ID = '002'"_s);
    db.exec(u"INSERT INTO 运动员 (ID, 姓名) VALUES ('004', '阿毛')"_s);
    ado::Recordset rs;
    rs.open(u"select * from 运动员"_s, conn);
    EXPECT_EQ(column(rs, u"ID"_s), "001,003,004");
    EXPECT_EQ(rs.recordCount(), 3);
    EXPECT_FALSE(rs.bof());
    EXPECT_EQ(show(rs.value(u"姓名"_s)), "'张三'");
}

// Texts that repeat from row to row, now and then, or never, texts that differ only in their length, the
// empty text and Null between equal texts: every cell reads as the table holds it, and an edit of one row
// leaves the rows that held the same text as they were.
TEST_F(Cursor, EveryTextReadsAsStoredWhetherItRepeatsOrNot) {
    db.exec(u"DELETE FROM 运动员"_s);
    // The 400 rows mix the patterns. Whole-number division gives rows 2 and 3 the same name, 运动员1;
    // row 13 has an empty name and row 17 none. Units repeat every four rows, and 一 is the
    // beginning of 一中. The group is different in each of the first 99 rows, then 乙组 with a Null at
    // every seventh, the first at 105.
    db.exec(u"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 400) "
            u"INSERT INTO 运动员 (ID, 姓名, 单位, 组码, 名次) SELECT printf('%03d', i), "
            u"CASE WHEN i % 17 = 0 THEN NULL WHEN i % 13 = 0 THEN '' ELSE '运动员' || (i / 2) END, "
            u"CASE i % 4 WHEN 0 THEN '一' WHEN 1 THEN '一中' WHEN 2 THEN '一中' ELSE 'O''K %' END, "
            u"CASE WHEN i < 100 THEN '甲组' || i WHEN i % 7 = 0 THEN NULL ELSE '乙组' END, "
            u"CASE WHEN i % 3 = 0 THEN '' ELSE '1' END FROM n"_s);
    ado::Recordset rs;
    rs.open(u"select * from 运动员"_s, conn);
    ASSERT_EQ(rs.recordCount(), 400);
    for (const QString& field : {u"ID"_s, u"姓名"_s, u"单位"_s, u"组码"_s, u"名次"_s}) {
        std::string stored =
            db.rows(u"SELECT ifnull("_s + field + u", '<null>') FROM 运动员 ORDER BY rowid"_s);
        // The two helpers join rows differently, one with a semicolon and a blank, the other with
        // a comma. Blanks are then dropped on both sides, because the unit O'K % holds one itself.
        std::replace(stored.begin(), stored.end(), ';', ',');
        stored.erase(std::remove(stored.begin(), stored.end(), ' '), stored.end());
        std::string read = column(rs, field);
        read.erase(std::remove(read.begin(), read.end(), ' '), read.end());
        EXPECT_EQ(read, stored) << field.toStdString();
    }
    rs.moveFirst();
    // One step from the first row is view row 1, which is i = 2. Rows 0, 1 and 5 (i = 1, 2 and 6)
    // all started as 一中, so only the middle one may change.
    rs.move(1);
    rs.setValue(u"单位"_s, u"二中"_s);
    rs.update();
    const int unit = rs.fieldIndex(u"单位"_s);
    EXPECT_EQ(show(rs.viewValue(0, unit)), "'一中'") << "the row before, which held the same text";
    EXPECT_EQ(show(rs.viewValue(1, unit)), "'二中'");
    EXPECT_EQ(show(rs.viewValue(5, unit)), "'一中'");
}

TEST_F(Cursor, FieldsByNameAndByPositionInTableOrder) {
    ado::Recordset rs;
    rs.open(u"select * from 运动员"_s, conn);
    ASSERT_EQ(rs.fieldCount(), 8);
    EXPECT_EQ(rs.fieldName(0).toStdString(), "ID");
    EXPECT_EQ(rs.fieldName(5).toStdString(), "项目码");
    EXPECT_EQ(show(rs.value(1)), "'张三'");
    EXPECT_EQ(show(rs.field(6).value()), "5");
    EXPECT_EQ(rs.fieldKind(6), ado::ColumnKind::Real);
    EXPECT_EQ(show(rs.value(u"id"_s)), "'001'") << "names ignore ASCII case, as the database does";
    rs.moveLast();
    EXPECT_EQ(show(rs.value(u"名次"_s)), "<null>");
    rs.movePrevious();
    EXPECT_EQ(show(rs.value(u"名次"_s)), "''") << "the empty text stays distinct from Null";
}

TEST_F(Cursor, UnknownFieldIsRefusedWithItsName) {
    ado::Recordset rs;
    rs.open(u"select * from 运动员"_s, conn);
    EXPECT_EQ(errorOf([&] { rs.value(u"成绩"_s); }), vb::err::ItemNotFound);
    EXPECT_EQ(descriptionOf([&] { rs.value(u"成绩"_s); }).toStdString(), "找不到字段：成绩");
    // Positions count from 0, so with eight fields 8 is the first one out of range.
    EXPECT_EQ(errorOf([&] { rs.value(8); }), vb::err::ItemNotFound);
    EXPECT_EQ(rs.fieldIndex(u"成绩"_s), -1);
}

TEST_F(Cursor, WalksForwardAndBackBetweenBofAndEof) {
    ado::Recordset rs;
    rs.open(u"select * from 运动员"_s, conn);
    QStringList seen;
    while (!rs.eof()) {
        seen.append(rs.value(u"ID"_s).text());
        rs.moveNext();
    }
    EXPECT_EQ(seen.join(u',').toStdString(), "001,002,003");
    EXPECT_EQ(errorOf([&] { rs.moveNext(); }), vb::err::NoCurrentRecord);
    EXPECT_EQ(errorOf([&] { rs.value(0); }), vb::err::NoCurrentRecord);
    // From eof one step back lands on the last row, not on the one before it.
    rs.movePrevious();
    EXPECT_EQ(show(rs.value(u"ID"_s)), "'003'");
    rs.moveFirst();
    rs.movePrevious();
    EXPECT_TRUE(rs.bof());
    EXPECT_FALSE(rs.eof());
    EXPECT_EQ(errorOf([&] { rs.movePrevious(); }), vb::err::NoCurrentRecord);
}

TEST_F(Cursor, RelativeMoveStopsAtEitherEnd) {
    ado::Recordset rs;
    rs.open(u"select * from 运动员"_s, conn);
    rs.move(2);
    EXPECT_EQ(show(rs.value(u"ID"_s)), "'003'");
    rs.move(-1);
    EXPECT_EQ(show(rs.value(u"ID"_s)), "'002'");
    // Unlike moveNext at eof, a move that overshoots raises no error: three rows have no place for
    // 002 plus five, so the cursor stops at eof.
    rs.move(5);
    EXPECT_TRUE(rs.eof());
    rs.move(-9);
    EXPECT_TRUE(rs.bof());
}

TEST_F(Cursor, AnEmptyViewIsAtBofAndEofAtOnce) {
    db.exec(u"DELETE FROM 运动员"_s);
    ado::Recordset rs;
    rs.open(u"select * from 运动员"_s, conn);
    EXPECT_TRUE(rs.bof());
    EXPECT_TRUE(rs.eof());
    EXPECT_EQ(rs.recordCount(), 0);
    // errorOf gives 0 when nothing is thrown: going to the first or last of no rows is allowed,
    // while a step or a bookmark needs a row.
    EXPECT_EQ(errorOf([&] { rs.moveFirst(); }), 0);
    EXPECT_EQ(errorOf([&] { rs.moveLast(); }), 0);
    EXPECT_EQ(errorOf([&] { rs.moveNext(); }), vb::err::NoCurrentRecord);
    EXPECT_EQ(errorOf([&] { rs.bookmark(); }), vb::err::NoCurrentRecord);
}

TEST_F(Cursor, BookmarksFindTheirRowAcrossSortFilterAndRequery) {
    ado::Recordset rs;
    rs.open(u"select * from 运动员"_s, conn);
    rs.moveLast();
    const ado::Bookmark wang = rs.bookmark();
    rs.setSort(u"姓名"_s);
    rs.setBookmark(wang);
    EXPECT_EQ(show(rs.value(u"姓名"_s)), "'王五'");
    rs.setFilter({{u"单位"_s, u"一中"_s}});
    rs.setBookmark(wang);
    EXPECT_EQ(show(rs.value(u"姓名"_s)), "'王五'");
    rs.requery();
    rs.setBookmark(wang);
    EXPECT_EQ(show(rs.value(u"姓名"_s)), "'王五'");

    rs.moveFirst();
    const ado::Bookmark zhang = rs.bookmark();
    // The bookmarked row belongs to 一中, so this filter leaves it out and makes 李四 the current row.
    rs.setFilter({{u"单位"_s, u"二中"_s}});
    EXPECT_EQ(errorOf([&] { rs.setBookmark(zhang); }), vb::err::NoCurrentRecord) << "outside the view";
    EXPECT_EQ(show(rs.value(u"姓名"_s)), "'李四'") << "a refused bookmark does not move";
}

TEST_F(Cursor, ACloneHasItsOwnPositionSortAndFilter) {
    ado::Recordset rs;
    rs.open(u"select * from 运动员"_s, conn);
    rs.setFilter({{u"单位"_s, u"一中"_s}});
    rs.moveLast();
    auto lookup = rs.clone();
    EXPECT_EQ(lookup->recordCount(), 3) << "a clone starts without the filter";
    lookup->setSort(u"姓名"_s);
    EXPECT_TRUE(lookup->find(u"姓名"_s, u"张三"_s));
    EXPECT_EQ(rs.sort().toStdString(), "");
    EXPECT_EQ(column(rs, u"ID"_s), "001,003");
    EXPECT_EQ(show(rs.value(u"ID"_s)), "'003'") << "the cloned recordset's cursor did not move";
    // An edit made through the clone is stored when the clone moves on.
    lookup->setValue(u"姓名"_s, u"张三丰"_s);
    EXPECT_EQ(db.rows(u"SELECT 姓名 FROM 运动员 WHERE ID = '001'"_s), "张三");
    lookup->moveFirst();
    EXPECT_EQ(db.rows(u"SELECT 姓名 FROM 运动员 WHERE ID = '001'"_s), "张三丰");
    // Clone and source share their rows: the source shows the new name without a requery, though
    // position, sort and filter are separate.
    EXPECT_EQ(column(rs, u"姓名"_s), "张三丰,王五");
}

TEST_F(Cursor, ReadOnlySnapshotRefusesWrites) {
    ado::Recordset rs;
    // A bare table name works in place of a select and gives the same three rows. Asking for the
    // Optimistic lock does not make them writable.
    rs.open(u"运动员"_s, conn, ado::LockType::Optimistic);
    EXPECT_TRUE(rs.isReadOnly());
    EXPECT_EQ(rs.recordCount(), 3);
    EXPECT_EQ(errorOf([&] { rs.setValue(u"姓名"_s, u"某"_s); }), vb::err::ReadOnly);
    EXPECT_EQ(errorOf([&] { rs.addNew(); }), vb::err::ReadOnly);
    EXPECT_EQ(errorOf([&] { rs.deleteCurrent(); }), vb::err::ReadOnly);
    EXPECT_EQ(show(rs.value(u"姓名"_s)), "'张三'");
}

} // namespace
