/*
 * Builds a database from the generated schema script and opens its tables through the recordset
 * layer. SetUp runs the script over a plain SQLite handle, closes it, and then opens the same file
 * as conn. The tests check column counts and kinds, a key that is filled in on storing, and a rule
 * in the schema that refuses a row.
 */
#include "AdoTestDb.h"

#include <QFile>

using namespace adotest;
using namespace Qt::StringLiterals;

namespace {

// The meet database's own schema, read through the recordset layer.
class MeetSchema : public ::testing::Test {
protected:
    void SetUp() override {
        QFile schema(QString::fromUtf8(KESTRUNE_TEST_BUILD_DIR) + u"/db/schema.sql"_s);
        // A skip in SetUp also keeps the test body from running, so a build without the script
        // reports a skip and not a failure.
        if (!schema.open(QIODevice::ReadOnly)) GTEST_SKIP() << "no schema.sql";
        path = dir.filePath(u"dbchair.db"_s);
        sqlite3* db = nullptr;
        sqlite3_open(path.toUtf8().constData(), &db);
        // SQLite then does not wait for the disk after each write. Durability does not matter for
        // a file in a temporary directory.
        sqlite3_exec(db, "PRAGMA synchronous = OFF", nullptr, nullptr, nullptr);
        char* message = nullptr;
        const int rc = sqlite3_exec(db, schema.readAll().constData(), nullptr, nullptr, &message);
        sqlite3_close(db);
        ASSERT_EQ(rc, SQLITE_OK) << (message ? message : "");
        conn.open(path);
    }
    // Declared first and so destroyed last: the directory is removed after the connection to the
    // file inside it is gone.
    QTemporaryDir dir;
    QString path;
    ado::Connection conn;
};

TEST_F(MeetSchema, EveryTableOpensWithTheKindsItsColumnsHold) {
    struct Case {
        const char16_t* table;
        int columns;
        // May be empty, in which case only the number of columns is checked.
        std::vector<std::pair<const char16_t*, ado::ColumnKind>> kinds;
    };
    const Case cases[] = {
        {u"运动员",
         15,
         {{u"ID", ado::ColumnKind::Text},
          {u"全能成绩", ado::ColumnKind::Real},
          {u"名次", ado::ColumnKind::Text},
          {u"得分", ado::ColumnKind::Real}}},
        {u"奖证临时表",
         8,
         {{u"左边", ado::ColumnKind::Single},
          {u"字号", ado::ColumnKind::Single},
          {u"颜色", ado::ColumnKind::Integer}}},
        {u"单位", 6, {{u"代号", ado::ColumnKind::Text}, {u"总分", ado::ColumnKind::Real}}},
        {u"预备进程", 44, {}},
        {u"比赛进程", 44, {}},
        {u"赛次汇总", 7, {}},
    };
    for (const Case& c : cases) {
        const QString table = QString::fromUtf16(c.table);
        ado::Recordset rs;
        rs.open(u"select * from "_s + table, conn);
        EXPECT_EQ(rs.fieldCount(), c.columns) << table.toStdString();
        for (const auto& [name, kind] : c.kinds)
            EXPECT_EQ(rs.fieldKind(rs.fieldIndex(QString::fromUtf16(name))), kind)
                << table.toStdString() << " " << QString::fromUtf16(name).toStdString();
    }
}

TEST_F(MeetSchema, KeysAreFilledAndHeatNumbersGuarded) {
    ado::Recordset list;
    list.open(u"select * from 名单"_s, conn);
    list.addNew();
    list.setValue(u"姓名"_s, u"甲"_s);
    list.update();
    // The row number was never set here; it is filled in by the time the update returns.
    EXPECT_EQ(show(list.value(u"行号"_s)), "1");

    ado::Recordset heats;
    heats.open(u"select * from 比赛进程"_s, conn);
    heats.addNew();
    heats.setValue(u"小组序号"_s, u""_s);
    EXPECT_EQ(errorOf([&] { heats.update(); }), vb::err::Database) << "a heat number is never empty";
    // The refused update leaves the added row current and open to editing, so correcting the value
    // and updating again stores that same row. The count is 1, not 2.
    heats.setValue(u"小组序号"_s, u"1"_s);
    heats.update();
    EXPECT_EQ(heats.recordCount(), 1);
}

} // namespace
