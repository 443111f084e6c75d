#include "AdoTestDb.h"

using namespace adotest;
using namespace Qt::StringLiterals;

namespace {

class Cursor : public ::testing::Test {
protected:
    void SetUp() override {
        db.addThreeAthletes();
        conn = db.connection();
    }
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
    EXPECT_EQ(column(rs, u"姓名"_s), "张三丰,王五");
}

TEST_F(Cursor, ReadOnlySnapshotRefusesWrites) {
    ado::Recordset rs;
    rs.open(u"运动员"_s, conn, ado::LockType::Optimistic);
    EXPECT_TRUE(rs.isReadOnly());
    EXPECT_EQ(rs.recordCount(), 3);
    EXPECT_EQ(errorOf([&] { rs.setValue(u"姓名"_s, u"某"_s); }), vb::err::ReadOnly);
    EXPECT_EQ(errorOf([&] { rs.addNew(); }), vb::err::ReadOnly);
    EXPECT_EQ(errorOf([&] { rs.deleteCurrent(); }), vb::err::ReadOnly);
    EXPECT_EQ(show(rs.value(u"姓名"_s)), "'张三'");
}

} // namespace
