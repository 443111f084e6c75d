/*
 * Checks which SQL texts a recordset accepts as its source and what kind of recordset comes out.
 * Every test starts from three athletes written through TestDb and opens statements over a second
 * handle, the connection; the database's content is then read back through TestDb where a write or
 * a refusal has to be proved. Accepted statements are judged by their rows, sort and updatability.
 * Refused ones must raise a database error, leave a new recordset closed and change no data.
 */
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
    // Stored scores are now 5, 0, Null, 0.0 and 0.5. Compared as numbers, '0' matches both 002 and
    // 004; compared as text, 0.0 would be missed. Athlete 003 has Null, which satisfies neither =
    // nor <>, so it is absent from both lists.
    db.exec(u"INSERT INTO 运动员 (ID, 得分) VALUES ('004', 0.0), ('005', 0.5)"_s);
    ado::Recordset rs;
    rs.open(u"select * from 运动员 where 得分 = '0'"_s, conn, ado::LockType::BatchOptimistic);
    EXPECT_EQ(column(rs, u"ID"_s), "002,004");
    EXPECT_FALSE(rs.isReadOnly());
    rs.open(u"select * from 运动员 where 得分 <> '0'"_s, conn, ado::LockType::BatchOptimistic);
    EXPECT_EQ(column(rs, u"ID"_s), "001,005");
    // Still the entries recordset: its batch writes back by rowid.
    rs.setValue(u"得分"_s, 7);
    // No move follows the open, so the edit falls on the first row, 001. It reaches the file only
    // with this call.
    rs.updateBatch();
    EXPECT_EQ(db.rows(u"SELECT 得分 FROM 运动员 WHERE ID = '001'"_s), "7.0");
}

TEST_F(Source, QueryBindsAValueHoldingAQuote) {
    db.exec(u"INSERT INTO 运动员 (ID, 姓名, 单位) VALUES ('004', 'O''Neil', '一中')"_s);
    ado::Recordset rs;
    // Values are bound to the two placeholders in order, so the quote in the pattern needs no
    // doubling. The pattern %'% matches a name with an apostrophe anywhere in it, which leaves 004
    // alone.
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
    // The scores 5, 0 and Null in descending order put the Null row last. 得分 serves the sort
    // without becoming a field, hence the field count of 1.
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
    // The list mixes second statements, unions that close a parenthesis early, writes, joins,
    // grouping, aggregates, unknown names, a placeholder without a value and an empty text.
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
    // Three rows left proves that the delete, update and drop texts never ran, not merely that
    // they raised an error.
    EXPECT_EQ(db.rows(u"SELECT count(*) FROM 运动员"_s), "3");
}

// The query window passes the user's own text: however it is written, a statement that would bring in
// anything but its one table's rows is refused before it runs, since an edit of such a row would be written
// into this table's row of the same rowid.
TEST_F(Source, RefusesAStatementThatReadsAnotherTableHoweverItIsHidden) {
    db.exec(u"CREATE TABLE 历史记录 (项目码 TEXT)"_s);
    db.exec(u"INSERT INTO 历史记录 (项目码) VALUES ('跳高')"_s);
    db.exec(u"INSERT INTO 名单 (单位, 姓名, 性别) VALUES ('一中', '赵六', '女')"_s);
    struct Case {
        const char16_t* text;
        int parameters;
    };
    // Several cases put a quote inside a comment or a parameter name. A check that took that quote
    // for the start of a string would read the union after it as harmless text, while SQLite would
    // run it. The unions select rowid and four more columns, repeating 项目码 where the other table
    // has only one, so that the column counts can match.
    const Case refused[] = {
        {u"select * from 名单 where 1 /* ' */ ) union select rowid,项目码,项目码,项目码,项目码 from 历史记录 "
         u"-- '",
         0},
        {u"select * from 名单 where 1 -- '\n) union select rowid,项目码,项目码,项目码,项目码 from 历史记录 "
         u"-- '",
         0},
        {u"select * from 名单 where 1 /* ' */ ) union select rowid,姓名,单位,姓名,性别 from 名单 -- '", 0},
        {u"select * from 名单 where 姓名 = 'x'' /*' ) union select rowid,项目码,项目码,项目码,项目码 from "
         u"历史记录",
         0},
        {u"select * from 名单 where $a(') ) union select rowid,姓名,单位,姓名,性别 from 名单 -- '", 1},
        {u"select * from 名单 where :a(') ) union select rowid,姓名,单位,姓名,性别 from 名单 -- '", 1},
        {u"select * from 名单 where 姓名 in (select 姓名 from 运动员)", 0},
        {u"select * from 名单 where exists (select 1 from 历史记录)", 0},
        {u"select * from 名单 where (select count(*) from \"历史记录\") > 0", 0},
        {u"select * from 名单 where [单位] in (select `单位` from [运动员] where 得分 > 0)", 0},
        {u"select * from 名单 where 姓名 in (select name from pragma_table_info('运动员'))", 0},
        {u"select * from 名单 where 行号 in (with recursive n(x) as (select 1 union all select x + 1 from n "
         u"limit 3) select x from n)",
         0},
        {u"select * from 名单 where 1; select * from 历史记录", 0},
        {u"select * from 名单 /* ; */ where 1; delete from 名单 --", 0},
        {u"select * from 名单 where 1 /* ) union select * from 名单", 0},
    };
    for (const Case& c : refused) {
        const QString sql = QString::fromUtf16(c.text);
        // The cases marked 1 contain a named parameter. Supplying a value for it keeps a wrong
        // parameter count from being the reason for the refusal.
        const std::vector<vb::Variant> parameters(static_cast<size_t>(c.parameters), vb::Variant(1));
        ado::Recordset rs;
        EXPECT_EQ(errorOf([&] { rs.open(sql, conn, ado::LockType::BatchOptimistic, parameters); }),
                  vb::err::Database)
            << sql.toStdString();
        EXPECT_FALSE(rs.isOpen()) << sql.toStdString();
    }
    EXPECT_EQ(db.rows(u"SELECT 行号, 姓名 FROM 名单"_s), "1|赵六");
}

TEST_F(Source, CommentsQuotedNamesAndSubqueriesOfTheSameTableStillOpen) {
    struct Case {
        const char16_t* text;
        const char* names;
    };
    // The counterpart of the refusals: comment marks inside a string, quoted names and a subquery
    // on the same table are legitimate. In the subquery case the highest score is 5, so only the 0
    // of 李四 is below it; the Null of 王五 compares as neither.
    const Case cases[] = {
        {u"select * from 运动员 -- 全部", "张三,李四,王五"},
        {u"select * from 运动员 where 姓名 <> '--' /* 注 */ and 单位 = '一中'", "张三,王五"},
        {u"select * from \"运动员\" where [单位] = '一中' -- ' ) union", "张三,王五"},
        {u"select * from 运动员 where 得分 < (select max(得分) from 运动员)", "李四"},
        {u"select 姓名 from 运动员 where 性别 = '男' order by 姓名 -- 按姓名", "李四,张三"},
    };
    for (const Case& c : cases) {
        const QString sql = QString::fromUtf16(c.text);
        ado::Recordset rs;
        EXPECT_EQ(errorOf([&] { rs.open(sql, conn); }), 0) << sql.toStdString();
        // EXPECT_EQ does not stop the test, so a failed open must not go on to read rows from a
        // closed recordset.
        if (rs.isOpen()) {
            EXPECT_EQ(column(rs, u"姓名"_s), c.names) << sql.toStdString();
        }
    }
}

TEST_F(Source, ARefusedStatementLeavesTheOpenRecordsetAsItWas) {
    ado::Recordset rs;
    rs.open(u"select * from 运动员"_s, conn);
    rs.setSort(u"姓名"_s);
    // The condition after where is missing, so the statement fails. The recordset must keep both
    // its rows and the sort set before, which the name order below shows.
    EXPECT_EQ(errorOf([&] { rs.open(u"select * from 运动员 where"_s, conn); }), vb::err::Database);
    EXPECT_TRUE(rs.isOpen());
    EXPECT_EQ(column(rs, u"姓名"_s), "李四,王五,张三");
}

TEST_F(Source, ABareTableNameIsASnapshotOfCommittedRows) {
    ado::Recordset entries;
    entries.open(u"select * from 运动员"_s, conn, ado::LockType::BatchOptimistic);
    // The edit is held in the batch and updateBatch() is not called. The snapshot opened next
    // therefore still reads the stored name.
    entries.setValue(u"姓名"_s, u"改"_s);
    ado::Recordset snapshot;
    snapshot.open(u"[运动员]"_s, conn);
    EXPECT_TRUE(snapshot.isReadOnly());
    EXPECT_EQ(show(snapshot.value(u"姓名"_s)), "'张三'");
}

} // namespace
