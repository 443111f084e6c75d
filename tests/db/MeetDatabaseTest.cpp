// The meet database as the build makes it: every table with its columns in order, the heat key, and the
// table headers agreeing with what the database holds.

#include "db/TableAthletes.h"
#include "db/TableCertificateBoxes.h"
#include "db/TableCertificateTemplates.h"
#include "db/TableEvents.h"
#include "db/TableGroups.h"
#include "db/TableHeatRows.h"
#include "db/TableHeats.h"
#include "db/TablePlannedTimes.h"
#include "db/TablePupils.h"
#include "db/TableRecords.h"
#include "db/TableRoundSummary.h"
#include "db/TableScoringRules.h"
#include "db/TableUnits.h"
#include "support/Deadlines.h"
#include "support/SqliteFile.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// KESTRUNE_TEST_BUILD_DIR is a macro that must be defined when this test is compiled. The tool,
// the schema and the delivered database are all looked up below it, so they must be built before
// the tests run.
QString buildFile(const QString& relative) {
    return QString::fromUtf8(KESTRUNE_TEST_BUILD_DIR) + QLatin1Char('/') + relative;
}
QString makeDbTool() {
    return buildFile(QStringLiteral("tools/kestrune_makedb"));
}
// The schema the build writes from the table headers.
QString schemaFile() {
    return buildFile(QStringLiteral("db/schema.sql"));
}

// Runs kestrune_makedb; returns its exit code.
int runMakeDb(const QStringList& args) {
    QProcess p;
    p.start(makeDbTool(), args);
    // A tool that does not start, hangs past the limit or crashes gives -1, so a caller that
    // expects 0 fails on any of these as well as on an error code.
    if (!p.waitForFinished(testsupport::HangMs)) return -1;
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

// Four leading columns and five blocks of eight lanes make 44 columns. Here units and codes follow
// the names, so 单位1 is at position 12 and 成绩1 at position 28, counted from 0.
QString heatRowColumns() {
    QStringList c{QStringLiteral("小组序号"), QStringLiteral("项目码"), QStringLiteral("组码"),
                  QStringLiteral("属性")};
    for (const char* block : {"姓名", "单位", "编码", "成绩", "名次"})
        for (int lane = 1; lane <= 8; ++lane)
            c << QString::fromUtf8(block) + QString::number(lane);
    return c.join(QLatin1Char(','));
}
// Same columns as in heatRowColumns() but in another block order: results stand right behind the
// names. 成绩1 is at position 12 here and 单位1 at position 20, so a position taken from one table
// reads a different cell in the other.
QString heatColumns() {
    QStringList c{QStringLiteral("小组序号"), QStringLiteral("项目码"), QStringLiteral("组码"),
                  QStringLiteral("属性")};
    for (const char* block : {"姓名", "成绩", "单位", "编码", "名次"})
        for (int lane = 1; lane <= 8; ++lane)
            c << QString::fromUtf8(block) + QString::number(lane);
    return c.join(QLatin1Char(','));
}

// "name:TYPE" for every column of a table in position order; columns whose type is TEXT as bare names.
QString describe(SqliteFile& db, const QString& table) {
    QStringList out;
    // The rows come back as text with "|" between the fields, here name, type and key number. The
    // key number is 0 for a column outside the primary key. A REAL column gives "总分:REAL" and the
    // numbered key gives "行号:INTEGER key". A TEXT column shows its name alone even if it is a key;
    // the refusal test below covers the heat number for that reason.
    for (const QString& row : db.rows(
             QStringLiteral("SELECT name, type, pk FROM pragma_table_info('%1') ORDER BY cid").arg(table))) {
        const QStringList f = row.split(QLatin1Char('|'));
        if (f[1] == QStringLiteral("TEXT"))
            out << f[0];
        else
            out << f[0] + QLatin1Char(':') + f[1] +
                       (f[2] != QStringLiteral("0") ? QStringLiteral(" key") : QString());
    }
    return out.join(QLatin1Char(','));
}

class MeetDatabase : public ::testing::Test {
protected:
    // Every test gets a database of its own, made by the real tool from the built schema, so what
    // one test inserts is not seen by another. A failed assertion here keeps the test body from
    // running without a database.
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        m_path = m_dir.filePath(QStringLiteral("dbchair.db"));
        ASSERT_EQ(runMakeDb({schemaFile(), m_path}), 0);
        m_db = std::make_unique<SqliteFile>(m_path, SqliteFile::ReadWrite);
        ASSERT_TRUE(m_db->isOpen());
    }
    // Declared before m_db on purpose of order: members are destroyed in reverse, so the database
    // object goes before the folder that holds its file is removed.
    QTemporaryDir m_dir;
    QString m_path;
    std::unique_ptr<SqliteFile> m_db;
};

TEST_F(MeetDatabase, HoldsEveryTableWithItsColumnsInOrder) {
    // This list is written out by hand and not taken from the table headers, so a mistake in a
    // header, which the schema would inherit, shows up here.
    const std::vector<std::pair<const char*, QString>> expected{
        {"项目", QStringLiteral("项目码,备用1,备用2,备用3,小组容量,备注")},
        {"分组", QStringLiteral("组码,备用1,备用2,备用3")},
        {"单位", QStringLiteral("单位名称,代号,总分:REAL,名次,部门,报名密码")},
        {"名单", QStringLiteral("行号:INTEGER key,单位,姓名,性别")},
        {"历史记录", QStringLiteral("行号:INTEGER key,项目码,组码,性别,记录")},
        {"计分值表", QStringLiteral("行号:INTEGER key,项目码,组码,计分值")},
        {"运动员",
         QStringLiteral("ID,姓名,性别,单位,组码,项目码,全能成绩:REAL,全能分:REAL,最后成绩:REAL,名次,"
                        "得分:REAL,加分:REAL,记录,奖牌,总分:REAL")},
        {"预备进程", heatRowColumns()},
        {"后续进程", heatRowColumns()},
        {"比赛进程", heatColumns()},
        {"赛次汇总", QStringLiteral("小组序号,单位,姓名,成绩,编码,小组名次,录取")},
        {"赛次预时", QStringLiteral("项目,分组,时间")},
        {"奖证模版表", QStringLiteral("模版名,幅面,打印方式")},
        {"奖证临时表",
         QStringLiteral("模版名,内容,左边:FLOAT,上边:FLOAT,宽度:FLOAT,高度:FLOAT,字号:FLOAT,颜色:INTEGER")},
    };
    QStringList expectedNames;
    for (const auto& [table, columns] : expected) {
        const QString name = QString::fromUtf8(table);
        expectedNames << name;
        EXPECT_EQ(describe(*m_db, name).toStdString(), columns.toStdString()) << table;
    }
    // Names beginning with sqlite_ belong to SQLite itself and are left out. Both lists are sorted
    // because the order of creation does not matter, and comparing them whole also catches a table
    // that is not expected.
    QStringList actual = m_db->rows(
        QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'"));
    actual.sort();
    expectedNames.sort();
    EXPECT_EQ(actual, expectedNames);
}

TEST_F(MeetDatabase, TableHeadersNameEveryColumnAtItsPosition) {
    // Holds a reference to the column list, not a copy, so what columns() returns has to outlive
    // the loop below.
    struct Header {
        QString table;
        const std::vector<db::Column>& columns;
    };
    // Both check-in heat tables are compared with the one column list of db::heatrow, so a column
    // added to one of them must be added to the other.
    const std::vector<Header> headers{
        {db::events::table, db::events::columns()},
        {db::groups::table, db::groups::columns()},
        {db::units::table, db::units::columns()},
        {db::pupils::table, db::pupils::columns()},
        {db::records::table, db::records::columns()},
        {db::scoringrules::table, db::scoringrules::columns()},
        {db::athletes::table, db::athletes::columns()},
        {db::heatrow::firstRoundTable, db::heatrow::columns()},
        {db::heatrow::laterRoundsTable, db::heatrow::columns()},
        {db::heat::table, db::heat::columns()},
        {db::roundsummary::table, db::roundsummary::columns()},
        {db::plannedtimes::table, db::plannedtimes::columns()},
        {db::certtemplates::table, db::certtemplates::columns()},
        {db::certboxes::table, db::certboxes::columns()},
    };
    for (const Header& h : headers) {
        QStringList fromHeader;
        for (const db::Column& c : h.columns)
            fromHeader << c.name + QLatin1Char(':') + db::declaredType(c.kind);
        // SQLite gives back the type as it was declared, FLOAT as well as REAL, so the words of
        // declaredType() have to match to the letter.
        QStringList fromDatabase =
            m_db->rows(QStringLiteral("SELECT name || ':' || type FROM pragma_table_info('%1') ORDER BY cid")
                           .arg(h.table));
        EXPECT_EQ(fromHeader, fromDatabase) << h.table.toStdString();
    }
}

// Positions callers use, read back from the database by name.
TEST_F(MeetDatabase, LanePositionsFollowEachHeatTablesOwnBlockOrder) {
    // cid counts from 0, as the pos functions do: behind four leading columns, 姓名1 is at 4 in both
    // layouts.
    auto positionOf = [&](const QString& table, const QString& column) {
        return m_db
            ->value(QStringLiteral("SELECT cid FROM pragma_table_info('%1') WHERE name = '%2'")
                        .arg(table, column))
            .toInt();
    };
    // The using directive stands inside the loop because db::heat and db::heatrow both have col
    // and pos; in a common scope the names would be ambiguous. Lanes count from 1.
    for (int lane = 1; lane <= 8; ++lane) {
        using namespace db::heat;
        EXPECT_EQ(positionOf(table, col::name(lane)), pos::name(lane));
        EXPECT_EQ(positionOf(table, col::result(lane)), pos::result(lane));
        EXPECT_EQ(positionOf(table, col::unit(lane)), pos::unit(lane));
        EXPECT_EQ(positionOf(table, col::code(lane)), pos::code(lane));
        EXPECT_EQ(positionOf(table, col::place(lane)), pos::place(lane));
    }
    for (int lane = 1; lane <= 8; ++lane) {
        using namespace db::heatrow;
        EXPECT_EQ(positionOf(firstRoundTable, col::name(lane)), pos::name(lane));
        EXPECT_EQ(positionOf(firstRoundTable, col::unit(lane)), pos::unit(lane));
        EXPECT_EQ(positionOf(firstRoundTable, col::code(lane)), pos::code(lane));
        EXPECT_EQ(positionOf(firstRoundTable, col::result(lane)), pos::result(lane));
        EXPECT_EQ(positionOf(firstRoundTable, col::place(lane)), pos::place(lane));
    }
    // A special heat's 24 slots run through the name, unit and code blocks.
    EXPECT_EQ(db::heatrow::pos::slot(1), positionOf(db::heatrow::firstRoundTable, QStringLiteral("姓名1")));
    // Slot n is at position 3 + n: slot 9 is the first unit cell at 12, and slot 24 the last code
    // cell at 27. This holds because the three blocks lie side by side, which is not so in 比赛进程.
    EXPECT_EQ(db::heatrow::pos::slot(9), positionOf(db::heatrow::firstRoundTable, QStringLiteral("单位1")));
    EXPECT_EQ(db::heatrow::pos::slot(24), positionOf(db::heatrow::firstRoundTable, QStringLiteral("编码8")));
}

TEST_F(MeetDatabase, HeatTableRefusesAnEmptyMissingOrRepeatedHeatNumber) {
    // The first row must go in, since the refusals below are measured against it: a repeat of 001,
    // an empty number, a missing one, and an update that would empty the stored one.
    EXPECT_TRUE(
        m_db->exec(QStringLiteral("INSERT INTO 比赛进程 (小组序号, 项目码) VALUES ('001', '100米')")));
    EXPECT_FALSE(
        m_db->exec(QStringLiteral("INSERT INTO 比赛进程 (小组序号, 项目码) VALUES ('001', '跳远')")));
    EXPECT_FALSE(m_db->exec(QStringLiteral("INSERT INTO 比赛进程 (小组序号) VALUES ('')")));
    EXPECT_FALSE(m_db->exec(QStringLiteral("INSERT INTO 比赛进程 (项目码) VALUES ('跳远')")));
    EXPECT_FALSE(m_db->exec(QStringLiteral("UPDATE 比赛进程 SET 小组序号 = '' WHERE 小组序号 = '001'")));
    // The heat number alone is enough for a row; the other columns may stay Null, as 项目码 does in
    // the rows read next.
    EXPECT_TRUE(m_db->exec(QStringLiteral("INSERT INTO 比赛进程 (小组序号) VALUES ('002')")));
    // Exactly two rows are left, and 001 still has its first event, so the refused statements
    // changed nothing.
    EXPECT_EQ(m_db->rows(QStringLiteral("SELECT 小组序号, 项目码 FROM 比赛进程 ORDER BY rowid")),
              (QStringList{QStringLiteral("001|100米"), QStringLiteral("002|<null>")}));
    // The check-in heat tables have no key: grid edits and swaps may hold repeats meanwhile.
    EXPECT_TRUE(m_db->exec(QStringLiteral("INSERT INTO 预备进程 (小组序号) VALUES ('001'), ('001'), ('')")));
}

TEST_F(MeetDatabase, StoresEachKindOfColumnAsItsKind) {
    // The first insert names no columns and so depends on the column order. It mixes value kinds
    // on purpose: the text '1440' and the whole number 12 go into FLOAT columns, and 16 into a
    // REAL one. 历史记录 gets no 行号 at all.
    ASSERT_TRUE(m_db->exec(
        QStringLiteral("INSERT INTO 奖证临时表 VALUES ('奖状', '第一名', '1440', 720.0, 2000, 300, 12, 255);"
                       "INSERT INTO 单位 (单位名称, 代号, 总分) VALUES ('一中', '05', 16);"
                       "INSERT INTO 历史记录 (项目码) VALUES ('100米'), ('跳远');")));
    // SQLite turns a value into the kind of its column when storing it, so '1440' and 12 both read
    // as real, while the colour 255 stays an integer.
    EXPECT_EQ(m_db->value(QStringLiteral(
                  "SELECT typeof(左边) || typeof(上边) || typeof(字号) || typeof(颜色) FROM 奖证临时表")),
              QStringLiteral("realrealrealinteger"));
    // In a TEXT column the leading zero of '05' survives; a numeric column would make it 5.
    EXPECT_EQ(m_db->value(QStringLiteral("SELECT 代号 || '|' || typeof(总分) FROM 单位")),
              QStringLiteral("05|real"));
    // An INTEGER primary key left out of an insert is numbered by SQLite, which gives 1 and 2 in
    // an empty table.
    EXPECT_EQ(m_db->rows(QStringLiteral("SELECT 行号 FROM 历史记录 ORDER BY rowid")),
              (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
}

TEST(MeetDatabaseTool, KeepsAnExistingMeetAndMakesAMissingOne) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("dbchair.db"));
    // The first run makes the file, as none exists. The second run gets the same arguments and
    // must succeed without touching the unit inserted between them; that is what keeps a meet
    // alive when the tool runs again.
    ASSERT_EQ(runMakeDb({schemaFile(), path}), 0);
    {
        // The block ends the connection before the tool opens the same file.
        SqliteFile db(path, SqliteFile::ReadWrite);
        ASSERT_TRUE(db.exec(QStringLiteral("INSERT INTO 单位 (单位名称) VALUES ('一中')")));
    }
    ASSERT_EQ(runMakeDb({schemaFile(), path}), 0);
    {
        SqliteFile db(path);
        EXPECT_EQ(db.value(QStringLiteral("SELECT 单位名称 FROM 单位")), QStringLiteral("一中"));
    }
    // Asked to replace (the pristine copy of the build), it gives a fresh empty meet.
    ASSERT_EQ(runMakeDb({QStringLiteral("--replace"), schemaFile(), path}), 0);
    {
        SqliteFile db(path);
        EXPECT_EQ(db.value(QStringLiteral("SELECT count(*) FROM 单位")), QStringLiteral("0"));
    }
    // One file is left after three runs: no journal and no half-made copy stays beside the
    // database.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("dbchair.db")});
}

TEST(MeetDatabaseTool, LeavesNoFileWhenTheSchemaFails) {
    QTemporaryDir dir;
    const QString bad = dir.filePath(QStringLiteral("bad.sql"));
    QFile f(bad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The first statement is valid and the second is broken, so the failure comes after a table
    // could already have been made. A file left at that point would look like a meet and be kept
    // by the next run.
    f.write("CREATE TABLE a (x TEXT);\nCREATE TABLE oops (;\n");
    f.close();
    EXPECT_NE(runMakeDb({bad, dir.filePath(QStringLiteral("dbchair.db"))}), 0);
    // Neither the database nor a helper file may remain, just the schema written above.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("bad.sql")});
}

TEST(DeliveredMeetDatabase, StandsInTheProgramFolderWithEveryTable) {
    // Opens the database the build put beside the program, not one made here, so this test needs
    // that build step done. It reads and changes nothing.
    SqliteFile db(buildFile(QStringLiteral("bin/dbchair.db")));
    ASSERT_TRUE(db.isOpen());
    // The 14 is the length of the list in HoldsEveryTableWithItsColumnsInOrder; a new table means
    // changing both places.
    EXPECT_EQ(db.value(QStringLiteral(
                  "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'")),
              QStringLiteral("14"));
}

} // namespace
