/*
 * Opens a recordset with the values of its first rows only and checks that this never shows from
 * outside. SetUp stores five athletes and opens rs with two of them read. The tests then reach the
 * other rows by moving, finding, sorting, filtering, cloning or readRest(), and some change the
 * table in between to see what the late reading picks up.
 */
#include "AdoTestDb.h"

using namespace adotest;
using namespace Qt::StringLiterals;

namespace {

// A recordset opened with the values of its first rows only, as a window that draws its first rows opens
// its table: the rows after them are counted from the start and get their values by their first use.
class FirstRows : public ::testing::Test {
protected:
    void SetUp() override {
        db.addThreeAthletes();
        db.exec(
            u"INSERT INTO 运动员 (ID, 姓名, 单位) VALUES ('004', '赵六', '三中'), ('005', '钱七', '二中')"_s);
        conn = db.connection();
        rs.openFirstRows(u"select * from 运动员"_s, conn, ado::LockType::Optimistic, 2);
    }
    TestDb db;
    ado::Connection conn;
    ado::Recordset rs;
};

TEST_F(FirstRows, EveryRowIsCountedAndShowsItsOwnValues) {
    EXPECT_EQ(rs.recordCount(), 5);
    EXPECT_EQ(show(rs.viewValue(0, rs.fieldIndex(u"姓名"_s))), "'张三'");
    EXPECT_EQ(column(rs, u"姓名"_s), "张三,李四,王五,赵六,钱七");
    EXPECT_EQ(column(rs, u"单位"_s), "一中,二中,一中,三中,二中");
}

TEST_F(FirstRows, EveryUseThatReachesTheLaterRowsFindsTheirValues) {
    struct Use {
        const char* name;
        std::function<void(ado::Recordset&)> run;
        const char* current; // the current row's name afterwards
        const char* names;   // the view's names afterwards
    };
    const Use uses[] = {
        {"moving to the last row", [](ado::Recordset& r) { r.moveLast(); }, "'钱七'",
         "张三,李四,王五,赵六,钱七"},
        {"finding a later row", [](ado::Recordset& r) { r.find(u"ID"_s, u"004"_s); }, "'赵六'",
         "张三,李四,王五,赵六,钱七"},
        {"sorting", [](ado::Recordset& r) { r.setSort(u"ID DESC"_s); }, "'钱七'", "钱七,赵六,王五,李四,张三"},
        {"filtering",
         [](ado::Recordset& r) {
             r.setFilter({{u"单位"_s, u"二中"_s}});
         },
         "'李四'", "李四,钱七"},
    };
    // Reading the later rows cannot be undone, so each use gets a newly opened recordset;
    // otherwise only the first one would meet unread rows.
    for (const Use& use : uses) {
        ado::Recordset fresh;
        fresh.openFirstRows(u"select * from 运动员"_s, conn, ado::LockType::Optimistic, 2);
        use.run(fresh);
        EXPECT_EQ(show(fresh.value(u"姓名"_s)), use.current) << use.name;
        EXPECT_EQ(column(fresh, u"姓名"_s), use.names) << use.name;
    }
    // A clone shares the rows: it reads them before it counts them.
    const auto copy = rs.clone();
    copy->moveLast();
    EXPECT_EQ(show(copy->value(u"姓名"_s)), "'钱七'");
}

TEST_F(FirstRows, AnEditBeforeTheLaterRowsAreReadStoresOnlyTheRowEdited) {
    // The current row is 001, one of the two already read. Its edit has to survive readRest(), and
    // the update must leave the other cells alone: 002 keeps its empty text and 003 to 005 keep
    // Null.
    rs.setValue(u"名次"_s, u"3"_s);
    rs.update();
    rs.readRest();
    EXPECT_EQ(
        db.rows(u"SELECT ID, 姓名, 单位, 名次 FROM 运动员 ORDER BY rowid"_s),
        "001|张三|一中|3; 002|李四|二中|; 003|王五|一中|<null>; 004|赵六|三中|<null>; 005|钱七|二中|<null>");
    EXPECT_EQ(column(rs, u"名次"_s), "3,,<null>,<null>,<null>");
}

TEST_F(FirstRows, RowsChangedMeanwhileAreReadAsTheTableNowHoldsThem) {
    db.exec(u"DELETE FROM 运动员 WHERE ID = '004'"_s);
    db.exec(u"INSERT INTO 运动员 (ID, 姓名) VALUES ('006', '孙八')"_s);
    rs.readRest();
    // One row went and one came, so the count is 5 again. It is the IDs that show the change: 004
    // is gone and 006 stands at the end.
    EXPECT_EQ(rs.recordCount(), 5);
    EXPECT_EQ(column(rs, u"ID"_s), "001,002,003,005,006");
    EXPECT_EQ(column(rs, u"姓名"_s), "张三,李四,王五,钱七,孙八");
    EXPECT_EQ(show(rs.value(u"姓名"_s)), "'张三'") << "the current row stays";
}

TEST_F(FirstRows, AFirstRowChangedOrDeletedMeanwhileIsShownAsTheTableNowHoldsIt) {
    // Both changes hit rows whose values were read at the opening, so readRest() has to look at
    // those rows again and not just fetch the missing ones. The deleted 002 also has to leave the
    // view, which then has four rows.
    const struct {
        const char* change;
        const char* ids;
        const char* names;
    } cases[] = {
        {"UPDATE 运动员 SET 姓名 = '张叁' WHERE ID = '001'", "001,002,003,004,005",
         "张叁,李四,王五,赵六,钱七"},
        {"DELETE FROM 运动员 WHERE ID = '002'", "001,003,004,005", "张三,王五,赵六,钱七"},
    };
    for (const auto& c : cases) {
        db.exec(u"DELETE FROM 运动员"_s);
        db.addThreeAthletes();
        db.exec(
            u"INSERT INTO 运动员 (ID, 姓名, 单位) VALUES ('004', '赵六', '三中'), ('005', '钱七', '二中')"_s);
        ado::Recordset fresh;
        fresh.openFirstRows(u"select * from 运动员"_s, conn, ado::LockType::Optimistic, 2);
        db.exec(QString::fromUtf8(c.change));
        fresh.readRest();
        EXPECT_EQ(column(fresh, u"ID"_s), c.ids) << c.change;
        EXPECT_EQ(column(fresh, u"姓名"_s), c.names) << c.change;
    }
}

TEST_F(FirstRows, AnOrderedSourceIsReadWhole) {
    ado::Recordset sorted;
    // One row is asked for, but under this order the first row is 005, the last one stored. The
    // first rows of the table would be the wrong ones here.
    sorted.openFirstRows(u"select * from 运动员 order by ID desc"_s, conn, ado::LockType::Optimistic, 1);
    EXPECT_EQ(column(sorted, u"ID"_s), "005,004,003,002,001");
}

TEST_F(FirstRows, ATableWithNoMoreRowsThanAskedIsReadWhole) {
    ado::Recordset all;
    all.openFirstRows(u"select * from 运动员"_s, conn, ado::LockType::Optimistic, 5);
    // The rows are deleted after the opening and still show, so their values must have been read
    // by then. Any row left for later would be missing now.
    db.exec(u"DELETE FROM 运动员"_s);
    EXPECT_EQ(column(all, u"ID"_s), "001,002,003,004,005");
}

} // namespace
