/*
 * Exercises every step of writing through a recordset: assigning a value, holding it as a pending
 * edit, and storing it on update or when the current row changes. Most tests start from three
 * athletes with the first one current, act through the recordset, then ask the table directly, so
 * a held edit cannot pass for a stored one. The later tests put such writes inside transaction
 * guards, which undo their work unless commit is called, and repeat them after reopening or
 * rebuilding. The last group covers appendRows, which adds many rows in one call and keeps either
 * all of them or none.
 */
#include "AdoTestDb.h"

#include "platform/ado/Transaction.h"

#include <cmath>

using namespace adotest;
using namespace Qt::StringLiterals;

namespace {

class Edit : public ::testing::Test {
protected:
    void SetUp() override {
        db.addThreeAthletes();
        conn = db.connection();
        rs.open(u"select * from 运动员"_s, conn);
    }
    // Asks the table rather than the recordset, so an edit that is still pending does not show
    // here.
    std::string storedNames() const { return db.rows(u"SELECT 姓名 FROM 运动员 ORDER BY rowid"_s); }

    TestDb db;
    ado::Connection conn;
    ado::Recordset rs;
};

// One way of leaving the current row. The name becomes part of the test's name, so it has to be
// unique and free of blanks and punctuation.
struct RowChange {
    const char* name;
    std::function<void(ado::Recordset&)> leave;
};

class ImplicitSave : public Edit, public ::testing::WithParamInterface<RowChange> {};

TEST_P(ImplicitSave, AnEditIsStoredWhenTheCurrentRowChanges) {
    rs.moveNext(); // 李四, the middle row, so every kind of move has somewhere to go
    rs.setValue(u"姓名"_s, u"李四四"_s);
    EXPECT_EQ(storedNames(), "张三; 李四; 王五") << "nothing is written while the row stays current";
    EXPECT_EQ(rs.editMode(), ado::EditMode::InProgress);
    // The result is read from the table afterwards, since the Close case leaves no open recordset
    // to ask.
    GetParam().leave(rs);
    EXPECT_EQ(storedNames(), "张三; 李四四; 王五");
}

// Update, Requery and Resync are listed beside the real moves because they store the pending edit
// as well. Sorting by ID gives the order the rows already have, yet the edit is still stored.
// Close needs no update before it.
INSTANTIATE_TEST_SUITE_P(
    EveryRoadOffTheRow, ImplicitSave,
    ::testing::Values(RowChange{"MoveNext", [](ado::Recordset& r) { r.moveNext(); }},
                      RowChange{"MovePrevious", [](ado::Recordset& r) { r.movePrevious(); }},
                      RowChange{"MoveFirst", [](ado::Recordset& r) { r.moveFirst(); }},
                      RowChange{"MoveLast", [](ado::Recordset& r) { r.moveLast(); }},
                      RowChange{"Move", [](ado::Recordset& r) { r.move(1); }},
                      RowChange{"Bookmark", [](ado::Recordset& r) { r.setBookmark(r.viewBookmark(0)); }},
                      RowChange{"Find", [](ado::Recordset& r) { r.find(u"姓名"_s, u"王五"_s); }},
                      RowChange{"Sort", [](ado::Recordset& r) { r.setSort(u"ID"_s); }},
                      RowChange{"Filter",
                                [](ado::Recordset& r) {
                                    r.setFilter({{u"性别"_s, u"男"_s}});
                                }},
                      RowChange{"Update", [](ado::Recordset& r) { r.update(); }},
                      RowChange{"AddNew", [](ado::Recordset& r) { r.addNew(); }},
                      RowChange{"Requery", [](ado::Recordset& r) { r.requery(); }},
                      RowChange{"Resync", [](ado::Recordset& r) { r.resync(); }},
                      RowChange{"Close", [](ado::Recordset& r) { r.close(); }}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(Edit, AFailedSaveKeepsTheRowCurrentWithItsEdit) {
    db.exec(u"INSERT INTO 比赛进程 VALUES ('1', '跳高'), ('2', '跳远')"_s);
    ado::Recordset heats;
    heats.open(u"select * from 比赛进程"_s, conn);
    heats.moveNext();
    heats.setValue(u"小组序号"_s, u"1"_s); // the heat number must stay unique
    // Moving has to store the edit first. Number 1 is taken by the first heat, so the save fails
    // and the cursor stays on the second.
    const int error = errorOf([&] { heats.moveFirst(); });
    EXPECT_EQ(error, vb::err::Database);
    // Trying again fails in the same way, which shows that the first failure did not discard the
    // edit.
    EXPECT_TRUE(descriptionOf([&] { heats.update(); }).startsWith(u"数据库错误："_s));
    EXPECT_EQ(show(heats.value(u"项目码"_s)), "'跳远'") << "the move did not happen";
    EXPECT_EQ(show(heats.value(u"小组序号"_s)), "'1'") << "the edit is kept";
    // Correcting the value is enough to go on: the next move stores 3 and then takes place.
    heats.setValue(u"小组序号"_s, u"3"_s);
    heats.moveFirst();
    EXPECT_EQ(db.rows(u"SELECT 小组序号 FROM 比赛进程 ORDER BY rowid"_s), "1; 3");
}

TEST_F(Edit, AddNewAppendsAnAllNullRowThatUpdateStores) {
    rs.setSort(u"姓名"_s);
    rs.addNew();
    EXPECT_EQ(rs.recordCount(), 4);
    EXPECT_EQ(rs.currentViewRow(), 3) << "appended at the end, not sorted in";
    EXPECT_EQ(rs.editMode(), ado::EditMode::Add);
    for (int c = 0; c < rs.fieldCount(); ++c)
        EXPECT_EQ(show(rs.value(c)), "<null>");
    // A row the table does not hold yet has a negative bookmark. Once stored it gets a positive
    // one, but the negative one must go on working for callers who took it before the update.
    const ado::Bookmark temporary = rs.bookmark();
    EXPECT_LT(temporary, 0);
    rs.setValue(u"ID"_s, u"004"_s);
    // An empty text is assigned here while 单位 is left alone, so the stored row must show the one
    // as empty and the other as Null.
    rs.setValue(u"姓名"_s, u""_s);
    rs.update();
    EXPECT_EQ(db.rows(u"SELECT ID, 姓名, 单位 FROM 运动员 WHERE ID = '004'"_s), "004||<null>");
    EXPECT_GT(rs.bookmark(), 0);
    rs.moveFirst();
    rs.setBookmark(temporary);
    EXPECT_EQ(show(rs.value(u"ID"_s)), "'004'") << "the temporary bookmark still finds the stored row";
}

TEST_F(Edit, AStoredNewRowReceivesItsAutonumberKey) {
    ado::Recordset list;
    list.open(u"select * from 名单"_s, conn);
    list.addNew();
    list.setValue(u"姓名"_s, u"甲"_s);
    list.addNew(); // stores the first new row
    list.setValue(u"姓名"_s, u"乙"_s);
    // Stores the second new row, which has no later addNew to do it.
    list.moveFirst();
    EXPECT_EQ(db.rows(u"SELECT 行号, 姓名 FROM 名单"_s), "1|甲; 2|乙");
    // The keys are given out by the database, and the recordset shows them without a requery.
    EXPECT_EQ(column(list, u"行号"_s), "1,2");
    // The autonumber column refuses values even though the rest of the row can be written.
    EXPECT_EQ(errorOf([&] { list.setValue(u"行号"_s, 9); }), vb::err::ReadOnly);
}

TEST_F(Edit, CancelUpdateDropsTheEditOrTheNewRow) {
    rs.setValue(u"姓名"_s, u"改名"_s);
    rs.cancelUpdate();
    EXPECT_EQ(show(rs.value(u"姓名"_s)), "'张三'");
    rs.moveNext();
    // Begun while 002 is current, which is the row cancelUpdate has to return to.
    rs.addNew();
    rs.setValue(u"ID"_s, u"009"_s);
    rs.cancelUpdate();
    EXPECT_EQ(rs.recordCount(), 3);
    EXPECT_EQ(show(rs.value(u"ID"_s)), "'002'") << "back on the row current before the new one";
    // A move would store whatever edit was left over, so the unchanged table afterwards proves
    // that both were really dropped.
    rs.moveLast();
    EXPECT_EQ(db.rows(u"SELECT count(*) FROM 运动员"_s), "3");
    EXPECT_EQ(storedNames(), "张三; 李四; 王五");
}

TEST_F(Edit, DeleteRemovesTheRowAndLeavesTheCursorOnItsSlot) {
    rs.moveNext();
    // The row leaves the table at once, without an update. The cursor then stands on no row,
    // though not at eof: reading is an error until the next move.
    rs.deleteCurrent();
    EXPECT_EQ(storedNames(), "张三; 王五");
    EXPECT_EQ(rs.recordCount(), 2);
    EXPECT_EQ(errorOf([&] { rs.value(0); }), vb::err::NoCurrentRecord);
    EXPECT_FALSE(rs.eof());
    rs.moveNext();
    EXPECT_EQ(show(rs.value(u"姓名"_s)), "'王五'") << "the next move goes on from the deleted row";
    // The usual walk that deletes every row it visits.
    rs.moveFirst();
    // Each moveNext has to land on the row that followed the deleted one. If it went one further,
    // the loop would skip every second row and the table would not end up empty.
    while (!rs.eof()) {
        rs.deleteCurrent();
        rs.moveNext();
    }
    EXPECT_EQ(db.rows(u"SELECT count(*) FROM 运动员"_s), "0");
}

// One value put into one field of the first athlete. The stored text counts only where the error
// is 0; the refused cases leave it empty.
struct Assignment {
    const char* name;
    const char16_t* field;
    vb::Variant value;
    const char* stored; // as show() prints the field afterwards
    int error;
};

class Assign : public Edit, public ::testing::WithParamInterface<Assignment> {};

TEST_P(Assign, ConvertsForTheColumnOrRefuses) {
    const Assignment& a = GetParam();
    const QString field = QString::fromUtf16(a.field);
    const std::string before = show(rs.value(field));
    EXPECT_EQ(errorOf([&] { rs.setValue(field, a.value); }), a.error);
    // A refused value leaves the field as it was, so it is compared with the text read before the
    // attempt.
    EXPECT_EQ(show(rs.value(field)), a.error ? before : std::string(a.stored));
}

// 得分 holds numbers and 名次 texts. A number column takes a numeric text with blanks around it and
// turns an empty text into Null, but refuses a text of blanks alone, and 8人 is refused rather than
// read as 8. A text column keeps blanks as given and writes 1 without a decimal part.
INSTANTIATE_TEST_SUITE_P(
    Columns, Assign,
    ::testing::Values(
        Assignment{"NumberFromNumber", u"得分", vb::Variant(7.5), "7.5", 0},
        Assignment{"NumberFromNumericText", u"得分", vb::Variant(u" 12.5 "), "12.5", 0},
        Assignment{"NumberFromZeroText", u"得分", vb::Variant(u"0"), "0", 0},
        Assignment{"NumberFromEmptyText", u"得分", vb::Variant(u""), "<null>", 0},
        Assignment{"NumberFromNull", u"得分", vb::Variant::null(), "<null>", 0},
        Assignment{"NumberRefusesWords", u"得分", vb::Variant(u"8人"), "", vb::err::TypeMismatch},
        Assignment{"NumberRefusesBlanks", u"得分", vb::Variant(u" "), "", vb::err::TypeMismatch},
        Assignment{"TextFromNumber", u"名次", vb::Variant(1), "'1'", 0},
        Assignment{"TextFromFraction", u"名次", vb::Variant(7.5), "'7.5'", 0},
        Assignment{"TextFromNull", u"名次", vb::Variant::null(), "<null>", 0},
        Assignment{"TextKeepsBlanks", u"名次", vb::Variant(u" 1 "), "' 1 '", 0}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(Edit, TextsReachTheFileAsTheProgramEncodesThemAnUnpairedSurrogateIncluded) {
    // 0xD800 is the first half of a surrogate pair with no second half after it, so it has no
    // regular UTF-8 form.
    const char16_t units[] = {u'张', 0xD800, u'三'};
    for (const QString& name : {u"张三"_s, QString::fromUtf16(units, 3), u"O'Neil 𠀋"_s}) {
        rs.setValue(u"姓名"_s, name);
        rs.update();
        // The stored bytes are compared with what Qt's own encoder gives, whatever it makes of the
        // lone half. SQLite's hex prints capitals, hence toUpper.
        EXPECT_EQ(db.rows(u"SELECT hex(姓名) FROM 运动员 WHERE ID = '001'"_s),
                  name.toUtf8().toHex().toUpper().toStdString());
    }
}

TEST_F(Edit, SingleColumnsKeepSinglePrecision) {
    db.exec(u"INSERT INTO 奖证临时表 (模版名) VALUES ('甲')"_s);
    ado::Recordset boxes;
    boxes.open(u"select * from 奖证临时表"_s, conn);
    EXPECT_EQ(boxes.fieldKind(2), ado::ColumnKind::Single);
    boxes.setValue(u"左边"_s, 0.1);
    boxes.setValue(u"上边"_s, 0.1);
    // The number is above 2147483647, so it would not survive a signed 32-bit integer on its way
    // to the file.
    boxes.setValue(u"颜色"_s, u"2147483653"_s); // a system colour, kept as stored
    // 左边 is a Single column, so 0.1 becomes the nearest float, about 0.10000000149, while 上边 keeps
    // the double. The rounding already shows before the update.
    EXPECT_EQ(boxes.value(u"左边"_s).number(), static_cast<double>(0.1f));
    EXPECT_EQ(boxes.value(u"上边"_s).number(), 0.1);
    boxes.update();
    EXPECT_EQ(db.rows(u"SELECT 颜色 FROM 奖证临时表"_s), "2147483653");
}

TEST_F(Edit, ADeclaredColumnKindOverridesTheFile) {
    // Column 3 keeps a full double in the test above. The kind is declared on the connection
    // before the recordset is opened.
    conn.setColumnKind(u"奖证临时表"_s, u"上边"_s, ado::ColumnKind::Single);
    ado::Recordset boxes;
    boxes.open(u"select * from 奖证临时表"_s, conn);
    EXPECT_EQ(boxes.fieldKind(3), ado::ColumnKind::Single);
}

TEST_F(Edit, ConnectionRunsOnlyBulkDeletes) {
    EXPECT_EQ(errorOf([&] { conn.execute(u"drop table 运动员"_s); }), vb::err::Database);
    // The text begins as an allowed delete, so looking at its first word is not enough. The count
    // below shows that not even the delete in front of the semicolon ran.
    EXPECT_EQ(errorOf([&] { conn.execute(u"delete from 运动员 where 1; drop table 名单"_s); }),
              vb::err::Database);
    EXPECT_EQ(errorOf([&] { conn.execute(u"delete from 无此表"_s); }), vb::err::Database);
    EXPECT_EQ(db.rows(u"SELECT count(*) FROM 运动员"_s), "3");
    conn.execute(u"delete from 运动员"_s);
    EXPECT_EQ(db.rows(u"SELECT count(*) FROM 运动员"_s), "0");
    EXPECT_EQ(rs.recordCount(), 3) << "an open recordset keeps its rows until requeried";
    rs.requery();
    EXPECT_EQ(rs.recordCount(), 0);
}

TEST_F(Edit, ConnectionsOnOneFileShareTheirWrites) {
    // The path is taken from the Data Source part of an ADO connection string, and both
    // connections then report the same file.
    ado::Connection other(u"Provider=Microsoft.Jet.OLEDB.4.0;Persist Security Info=False;Data Source="_s +
                          db.path());
    EXPECT_EQ(other.filePath(), conn.filePath());
    // The guard is opened on one connection while the edit goes through the other, and a third
    // reader sees the write before it is committed.
    ado::Transaction transaction(other);
    rs.setValue(u"姓名"_s, u"新名"_s);
    rs.update();
    ado::Recordset seen;
    seen.open(u"运动员"_s, conn);
    EXPECT_EQ(show(seen.value(u"姓名"_s)), "'新名'");
    // Leaving without commit rolls the write back.
}

TEST_F(Edit, TransactionGuardRollsBackUnlessCommitted) {
    {
        ado::Transaction outer(conn);
        rs.setValue(u"姓名"_s, u"甲"_s);
        rs.update();
        {
            // Guards nest: leaving the inner one without commit undoes 乙 but keeps 甲, which the
            // outer one still holds and commits.
            ado::Transaction inner(conn);
            rs.moveNext();
            rs.setValue(u"姓名"_s, u"乙"_s);
            rs.update();
        } // the inner write alone is undone
        EXPECT_EQ(column(rs, u"姓名"_s), "甲,李四,王五") << "the recordset follows the rollback";
        EXPECT_EQ(show(rs.value(u"ID"_s)), "'002'") << "and keeps its row";
        outer.commit();
    }
    EXPECT_EQ(storedNames(), "甲; 李四; 王五");
}

TEST_F(Edit, AWalkInOneGuardLeavesNothingBehindWhenItFails) {
    ado::Recordset heats;
    heats.open(u"select * from 比赛进程"_s, conn);
    const auto walk = [&](const QStringList& numbers) {
        ado::Transaction transaction(conn);
        for (const QString& n : numbers) {
            // Each addNew first stores the row before it. With 1, 2, 2, 3 the repeated 2 is
            // refused when the row for 3 is begun, and by then 1 and 2 are already in the table.
            heats.addNew();
            heats.setValue(u"小组序号"_s, n);
        }
        // Stores the last row, which no further addNew would do, and has to come before the commit
        // to be part of it.
        heats.update();
        transaction.commit();
    };
    // The error leaves the walk before commit, so the guard takes back the two stored rows.
    EXPECT_EQ(errorOf([&] { walk({u"1"_s, u"2"_s, u"2"_s, u"3"_s}); }), vb::err::Database);
    EXPECT_EQ(db.rows(u"SELECT count(*) FROM 比赛进程"_s), "0");
    EXPECT_EQ(heats.recordCount(), 0) << "no row shows as stored that the rollback took back";
    // The same recordset is used again without cancelUpdate, so the refused row must not be
    // waiting in it.
    walk({u"1"_s, u"2"_s, u"3"_s});
    EXPECT_EQ(db.rows(u"SELECT 小组序号 FROM 比赛进程 ORDER BY rowid"_s), "1; 2; 3");
    EXPECT_EQ(column(heats, u"小组序号"_s), "1,2,3");
}

struct RefusedWrite {
    const char* name;
    std::function<void(ado::Recordset&)> write; // on 比赛进程 holding heats 1 and 2
};

class RefusedInsideAGuard : public Edit, public ::testing::WithParamInterface<RefusedWrite> {};

// Here the error is caught inside the guard, so the walk goes on and commits. The refused
// statement must be undone alone, without taking heat 3 with it.
TEST_P(RefusedInsideAGuard, OnlyTheRefusedRowIsLeftOutOfTheWalk) {
    db.exec(u"INSERT INTO 比赛进程 VALUES ('1', '跳高'), ('2', '跳远')"_s);
    ado::Recordset heats;
    heats.open(u"select * from 比赛进程"_s, conn);
    const auto addHeat = [&](const QString& number) {
        heats.addNew();
        heats.setValue(u"小组序号"_s, number);
        heats.update();
    };
    {
        ado::Transaction transaction(conn);
        addHeat(u"3"_s);
        EXPECT_EQ(errorOf([&] { GetParam().write(heats); }), vb::err::Database);
        // A refused row stays pending. Without this call the next addNew would try to store it
        // again and fail.
        heats.cancelUpdate();
        addHeat(u"4"_s);
        transaction.commit();
    }
    EXPECT_EQ(db.rows(u"SELECT 小组序号, 项目码 FROM 比赛进程 ORDER BY rowid"_s),
              "1|跳高; 2|跳远; 3|<null>; 4|<null>")
        << "the rows stored before and after the refusal are kept, the refused one changed nothing";
    EXPECT_EQ(column(heats, u"小组序号"_s), "1,2,3,4");
}

// The table refuses a number that is taken, whether it comes from a new row or an edit, and a row
// without any number.
INSTANTIATE_TEST_SUITE_P(Heats, RefusedInsideAGuard,
                         ::testing::Values(RefusedWrite{"NewRowWithATakenNumber",
                                                        [](ado::Recordset& r) {
                                                            r.addNew();
                                                            r.setValue(u"小组序号"_s, u"1"_s);
                                                            r.update();
                                                        }},
                                           RefusedWrite{"NewRowWithoutANumber",
                                                        [](ado::Recordset& r) {
                                                            r.addNew();
                                                            r.setValue(u"项目码"_s, u"跳高"_s);
                                                            r.update();
                                                        }},
                                           RefusedWrite{"EditGivingATakenNumber",
                                                        [](ado::Recordset& r) {
                                                            // Heat 3 was just added and is current, so the case
                                                            // goes to the first row and one on to reach heat 2.
                                                            r.moveFirst();
                                                            r.moveNext();
                                                            r.setValue(u"小组序号"_s, u"1"_s);
                                                            // A second field is changed along with the number.
                                                            // Heat 2 must keep 跳远 too, since the update is
                                                            // refused as a whole.
                                                            r.setValue(u"项目码"_s, u"跳高"_s);
                                                            r.update();
                                                        }}),
                         [](const auto& p) { return std::string(p.param.name); });

// What happens between the two inserts: nothing, or something that makes the recordset start
// afresh on the table.
struct Between {
    const char* name;
    std::function<void(TestDb&, ado::Recordset&, ado::Connection&)> step;
};

class WriteAgain : public Edit, public ::testing::WithParamInterface<Between> {};

TEST_P(WriteAgain, ASecondRowIsStoredWithItsOwnValuesOnly) {
    ado::Recordset list;
    list.open(u"select * from 名单"_s, conn);
    list.addNew();
    list.setValue(u"单位"_s, u"一中"_s);
    list.setValue(u"姓名"_s, u"甲"_s);
    list.setValue(u"性别"_s, u"男"_s);
    list.update();
    GetParam().step(db, list, conn);
    list.addNew();
    list.setValue(u"姓名"_s, u"乙"_s);
    list.update();
    // Only the name was set for the second row. If anything of the first insert were used again
    // with its values, 一中 or 男 would appear here.
    EXPECT_EQ(db.rows(u"SELECT 单位, 姓名, 性别 FROM 名单 ORDER BY rowid DESC LIMIT 1"_s),
              "<null>|乙|<null>");
    // The key is looked up rather than written out, because it depends on the case: 2 as a rule,
    // but 1 after the table is rebuilt, since SQLite forgets the count of a dropped table.
    EXPECT_EQ(show(list.value(u"行号"_s)), db.rows(u"SELECT 行号 FROM 名单 WHERE 姓名 = '乙'"_s));
    // An edit of the row just inserted has to find it by its new key and change this one field.
    list.setValue(u"性别"_s, u"女"_s);
    list.update();
    EXPECT_EQ(db.rows(u"SELECT 单位, 姓名, 性别 FROM 名单 WHERE 姓名 = '乙'"_s), "<null>|乙|女");
}

INSTANTIATE_TEST_SUITE_P(
    Between, WriteAgain,
    ::testing::Values(
        Between{"SameRecordset", [](TestDb&, ado::Recordset&, ado::Connection&) {}},
        Between{"RecordsetOpenedAgain",
                [](TestDb&, ado::Recordset& r, ado::Connection& c) {
                    r.close();
                    r.open(u"select * from 名单"_s, c);
                }},
        Between{"ConnectionOpenedAgain",
                [](TestDb& d, ado::Recordset& r, ado::Connection& c) {
                    // The recordset is closed before its connection, and both are opened again in
                    // the opposite order.
                    r.close();
                    c.close();
                    c.open(d.path());
                    r.open(u"select * from 名单"_s, c);
                }},
        Between{"TableRebuiltByAnotherProgram",
                [](TestDb& d, ado::Recordset& r, ado::Connection&) {
                    // The table is replaced while the recordset is open on it, and requery is all
                    // the recordset gets to catch up.
                    d.exec(u"DROP TABLE 名单"_s);
                    d.exec(
                        u"CREATE TABLE 名单 (行号 INTEGER PRIMARY KEY AUTOINCREMENT, 单位 TEXT, 姓名 TEXT, "
                        u"性别 TEXT)"_s);
                    r.requery();
                }}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(Connection, MissingFileIsAnErrorAndNothingIsCreated) {
    QTemporaryDir dir;
    const QString path = dir.filePath(u"dbchair.db"_s);
    // SQLite by default creates a file that does not exist, so a mistyped path would otherwise
    // give an empty database instead of an error.
    EXPECT_EQ(errorOf([&] { ado::Connection c(path); }), vb::err::Database);
    EXPECT_FALSE(QFile::exists(path));
}

TEST(Connection, PointsDatabaseOpensReadOnly) {
    TestDb points(u"dbQN.db"_s);
    points.exec(u"INSERT INTO 名单 (姓名) VALUES ('甲')"_s);
    ado::Connection conn = points.connection();
    EXPECT_TRUE(conn.isReadOnly());
    ado::Recordset rs;
    rs.open(u"select * from 名单"_s, conn, ado::LockType::Optimistic);
    EXPECT_TRUE(rs.isReadOnly());
    EXPECT_EQ(errorOf([&] { rs.setValue(u"姓名"_s, u"乙"_s); }), vb::err::ReadOnly);
    // The bulk delete is refused as a database error, whereas the recordset reports ReadOnly by
    // itself.
    EXPECT_EQ(errorOf([&] { conn.execute(u"delete from 名单"_s); }), vb::err::Database);
    EXPECT_EQ(points.rows(u"SELECT 姓名 FROM 名单"_s), "甲");
}

} // namespace

// ---- many rows at once ----

TEST_F(Edit, AppendRowsStoresEachRowConvertedAtTheEndOfTheView) {
    // By name the three athletes stand as 002, 003, 001, which lets the test tell appending from
    // sorting in.
    rs.setSort(u"姓名"_s);
    std::vector<std::pair<int, int>> announced;
    QObject::connect(&rs, &ado::Recordset::rowsAboutToBeAppended,
                     [&](int first, int last) { announced.emplace_back(first, last); });
    const vb::Variant null = vb::Variant::null();
    // ID, 姓名, 性别, 单位, 组码, 项目码, 得分, 名次: a number text into the number column, a number into the
    // text column, a short row, an empty text that stays a text.
    rs.appendRows({{u"004"_s, u"赵六"_s, null, u"三中"_s, null, u"跳高"_s, u" 7.5 "_s, vb::Variant(3.0)},
                   {u"005"_s, u"钱七"_s},
                   {u"006"_s, u""_s, u"女"_s}});
    // The athletes already there have rowids 1 to 3, so this picks the new rows alone. The number
    // 3.0 arrives in the text column as 3, and fields missing from a short row become Null.
    EXPECT_EQ(db.rows(u"SELECT * FROM 运动员 WHERE rowid > 3 ORDER BY rowid"_s),
              "004|赵六|<null>|三中|<null>|跳高|7.5|3; 005|钱七|<null>|<null>|<null>|<null>|<null>|<null>; "
              "006||女|<null>|<null>|<null>|<null>|<null>");
    EXPECT_EQ(db.rows(u"SELECT typeof(得分), typeof(名次), typeof(姓名) FROM 运动员 WHERE rowid = 4"_s),
              "real|text|text");
    EXPECT_EQ(db.rows(u"SELECT typeof(姓名) FROM 运动员 WHERE rowid = 6"_s), "text") << "not Null";
    EXPECT_EQ(column(rs, u"ID"_s), "002,003,001,004,005,006") << "after the sorted rows, not sorted in";
    // Positions are view rows counted from 0: three rows were there, so three new ones take 3 to
    // 5.
    EXPECT_EQ(announced, (std::vector<std::pair<int, int>>{{3, 5}})) << "one announcement for the grid";
    EXPECT_EQ(show(rs.value(u"ID"_s)), "'006'") << "the last row added is current";
    EXPECT_EQ(rs.editMode(), ado::EditMode::None);
    EXPECT_FALSE(rs.hasPendingChanges());

    // The stored rows are rows like any other: edited and stored by their rowid.
    rs.setValue(u"单位"_s, u"四中"_s);
    rs.moveFirst();
    EXPECT_EQ(db.rows(u"SELECT 单位 FROM 运动员 WHERE rowid = 6"_s), "四中");
}

// Rows just stored are shown in the view's filter and order without reading the table again, by setting the
// filter again: the same rows, order and current row as a requery shows.
TEST_F(Edit, RowsJustStoredStandAsARequeryShowsThemOnceTheFilterIsSetAgain) {
    struct Case {
        const char* name;
        const char16_t* sort;
        std::vector<ado::FilterTerm> filter;
    } cases[] = {
        {"table order", u"", {}},
        {"sorted by name", u"姓名", {}},
        {"filtered by unit", u"", {{u"单位"_s, u"一中"_s}}},
        {"filtered and sorted descending", u"得分 DESC,姓名", {{u"组码"_s, u"甲组"_s}}},
    };
    for (const Case& c : cases) {
        // Takes away the rows added by the case before, so that each case starts from the same
        // three athletes.
        db.exec(u"DELETE FROM 运动员 WHERE rowid > 3"_s);
        ado::Recordset shown;
        shown.open(u"select * from 运动员"_s, conn);
        shown.setSort(QString::fromUtf16(c.sort));
        shown.setFilter(c.filter);
        shown.moveLast();
        // The first row passes both filters. The second belongs to 三中 and drops out of the filter
        // by unit, and being short it has a Null 得分, which the descending sort has to place as a
        // requery does.
        shown.appendRows({{u"004"_s, u"艾六"_s, u"女"_s, u"一中"_s, u"甲组"_s, u"跳高"_s, vb::Variant(7.0)},
                          {u"005"_s, u"钱七"_s, u"男"_s, u"三中"_s, u"甲组"_s, u"跳远"_s}});
        // Putting the same filter back rebuilds the view: appended rows move to their sorted
        // places or drop out, and the first row becomes current.
        shown.setFilter(shown.filter());
        const std::string ids = column(shown, u"ID"_s);
        const std::string current = show(shown.value(u"ID"_s));
        const int count = shown.recordCount();
        // The requery is the yardstick, so everything to be compared has to be read before it.
        shown.requery();
        EXPECT_EQ(ids, column(shown, u"ID"_s)) << c.name;
        EXPECT_EQ(current, show(shown.value(u"ID"_s))) << c.name << ": the first row is current";
        EXPECT_EQ(count, shown.recordCount()) << c.name;
    }
}

TEST_F(Edit, AppendRowsRefusedAddsNoRowAtAll) {
    const vb::Variant null = vb::Variant::null();
    EXPECT_EQ(
        errorOf([&] {
            // Only the second row is wrong, with a word in the number column. The good row in
            // front of it must not be added either.
            rs.appendRows({{u"004"_s, u"赵六"_s}, {u"005"_s, u"钱七"_s, null, null, null, null, u"abc"_s}});
        }),
        vb::err::TypeMismatch);
    // Nine values for eight fields are refused like an unknown field, not cut to fit.
    EXPECT_EQ(errorOf([&] { rs.appendRows({std::vector<vb::Variant>(9, vb::Variant(u"x"_s))}); }),
              vb::err::ItemNotFound);
    EXPECT_EQ(rs.recordCount(), 3);

    // The database refuses the second row (a heat number twice): the first is not kept either, inside a
    // walk's open transaction too.
    db.exec(u"INSERT INTO 比赛进程 VALUES ('1', '跳高')"_s);
    ado::Recordset heats;
    heats.open(u"select * from 比赛进程"_s, conn);
    ado::Transaction walk(conn);
    // Row 2 is good and row 1 repeats a number. Only this call is undone: the open transaction
    // stays usable and goes on to commit heat 3, and no cancelUpdate is needed in between.
    EXPECT_EQ(errorOf([&] {
                  heats.appendRows({{u"2"_s, u"跳远"_s}, {u"1"_s, u"铅球"_s}});
              }),
              vb::err::Database);
    EXPECT_EQ(heats.recordCount(), 1);
    heats.appendRows({{u"3"_s, u"铅球"_s}});
    walk.commit();
    EXPECT_EQ(db.rows(u"SELECT * FROM 比赛进程 ORDER BY rowid"_s), "1|跳高; 3|铅球");
    EXPECT_EQ(db.rows(u"SELECT * FROM 运动员 WHERE rowid > 3"_s), "");
}

TEST_F(Edit, AppendRowsOfABatchStayPendingUntilTheBatchIsStored) {
    ado::Recordset batch;
    batch.open(u"select * from 运动员"_s, conn, ado::LockType::BatchOptimistic);
    // With a batch lock the rows are added to the view only. The table changes at updateBatch, and
    // cancelBatch removes both rows again.
    batch.appendRows({{u"004"_s, u"赵六"_s}, {u"005"_s, u"钱七"_s}});
    EXPECT_TRUE(batch.hasPendingChanges());
    EXPECT_EQ(storedNames(), "张三; 李四; 王五");
    batch.cancelBatch();
    EXPECT_EQ(batch.recordCount(), 3);
    batch.appendRows({{u"004"_s, u"赵六"_s}, {u"005"_s, u"钱七"_s}});
    batch.updateBatch();
    EXPECT_EQ(storedNames(), "张三; 李四; 王五; 赵六; 钱七");
    EXPECT_FALSE(batch.hasPendingChanges());
}
