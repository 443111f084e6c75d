#include "AdoTestDb.h"

using namespace adotest;
using namespace Qt::StringLiterals;

namespace {

class Source : public ::testing::Test {
protected:
    void SetUp() override {
        db.addThreeAthletes(); // 得分 5, 0 and Null
        conn = db.connection();
    }
    TestDb db;
    ado::Connection conn;
};

TEST_F(Source, ScoreQueriesCompareByNumberAndLeaveNullInNeither) {
    db.exec(u"INSERT INTO 运动员 (ID, 得分) VALUES ('004', 0.0), ('005', 0.5)"_s);
    ado::Recordset rs;
    rs.open(u"select * from 运动员 where 得分 = '0'"_s, conn, ado::LockType::BatchOptimistic);
    EXPECT_EQ(column(rs, u"ID"_s), "002,004");
    EXPECT_FALSE(rs.isReadOnly());
    rs.open(u"select * from 运动员 where 得分 <> '0'"_s, conn, ado::LockType::BatchOptimistic);
    EXPECT_EQ(column(rs, u"ID"_s), "001,005");
    // Still the entries recordset: its batch writes back by rowid.
    rs.setValue(u"得分"_s, 7);
    rs.updateBatch();
    EXPECT_EQ(db.rows(u"SELECT 得分 FROM 运动员 WHERE ID = '001'"_s), "7.0");
}

TEST_F(Source, QueryBindsAValueHoldingAQuote) {
    db.exec(u"INSERT INTO 运动员 (ID, 姓名, 单位) VALUES ('004', 'O''Neil', '一中')"_s);
    ado::Recordset rs;
    rs.open(u"select ID,姓名 from 运动员 where 单位 = ? and 姓名 like ?"_s, conn, ado::LockType::Optimistic,
            {vb::Variant(u"一中"_s), vb::Variant(u"%'%"_s)});
    EXPECT_EQ(rs.fieldCount(), 2);
    EXPECT_EQ(rs.fieldName(1).toStdString(), "姓名");
    EXPECT_EQ(column(rs, u"ID"_s), "004");
    EXPECT_TRUE(rs.isReadOnly()) << "a column list is never updatable";
    EXPECT_EQ(errorOf([&] { rs.setValue(0, u"9"_s); }), vb::err::ReadOnly);
}

TEST_F(Source, TrailingOrderByBecomesTheSortEvenOnAColumnNotShown) {
    const QString query = u"select 姓名 from 运动员 where 性别 = '男' or 性别 = '女'"_s;
    ado::Recordset rs;
    rs.open(query + u" ORDER BY 得分 DESC"_s, conn);
    EXPECT_EQ(rs.fieldCount(), 1);
    EXPECT_EQ(column(rs, u"姓名"_s), "张三,李四,王五");
    EXPECT_EQ(rs.sort().toStdString(), "得分 DESC");
    rs.open(query + u" ORDER BY 姓名 ASC"_s, conn);
    EXPECT_EQ(column(rs, u"姓名"_s), "李四,王五,张三");
    rs.refresh();
    EXPECT_EQ(rs.sort().toStdString(), "姓名 ASC") << "the statement's own order comes back on refresh";
}

TEST_F(Source, RefusesEverythingButOneSelect) {
    const char16_t* refused[] = {
        u"select * from 运动员; delete from 运动员",
        u"select * from 运动员 where 1 = 1; drop table 运动员",
        u"select * from 运动员 where 1 = 1) union select * from 运动员 --",
        u"select * from 运动员 where 1) union select rowid, *, * from 名单 where (1",
        u"delete from 运动员",
        u"update 运动员 set 姓名 = ''",
        u"select * from 运动员, 名单",
        u"select * from 运动员 join 名单",
        u"select * from 运动员 group by 单位",
        u"select count(*) from 运动员",
        u"select 学校 from 运动员",
        u"select * from 无此表",
        u"无此表",
        u"select * from 运动员 where ID = ?",
        u"",
    };
    for (const char16_t* text : refused) {
        ado::Recordset rs;
        const QString sql = QString::fromUtf16(text);
        EXPECT_EQ(errorOf([&] { rs.open(sql, conn); }), vb::err::Database) << sql.toStdString();
        EXPECT_FALSE(rs.isOpen());
    }
    EXPECT_EQ(db.rows(u"SELECT count(*) FROM 运动员"_s), "3");
}

TEST_F(Source, ARefusedStatementLeavesTheOpenRecordsetAsItWas) {
    ado::Recordset rs;
    rs.open(u"select * from 运动员"_s, conn);
    rs.setSort(u"姓名"_s);
    EXPECT_EQ(errorOf([&] { rs.open(u"select * from 运动员 where"_s, conn); }), vb::err::Database);
    EXPECT_TRUE(rs.isOpen());
    EXPECT_EQ(column(rs, u"姓名"_s), "李四,王五,张三");
}

TEST_F(Source, ABareTableNameIsASnapshotOfCommittedRows) {
    ado::Recordset entries;
    entries.open(u"select * from 运动员"_s, conn, ado::LockType::BatchOptimistic);
    entries.setValue(u"姓名"_s, u"改"_s);
    ado::Recordset snapshot;
    snapshot.open(u"[运动员]"_s, conn);
    EXPECT_TRUE(snapshot.isReadOnly());
    EXPECT_EQ(show(snapshot.value(u"姓名"_s)), "'张三'");
}

} // namespace
