// The combined-events points tables the build delivers in dbQN.db.

#include "db/TableCombinedScoring.h"
#include "support/SqliteFile.h"

#include <QtGlobal>

#include <gtest/gtest.h>

namespace {

namespace qn = db::combinedscoring;

// The path is fixed under the build directory, so the database has to be built before these tests
// run.
QString scoringDatabase() {
    return QString::fromUtf8(KESTRUNE_TEST_BUILD_DIR) + QStringLiteral("/bin/dbQN.db");
}

// One handle serves the whole suite: googletest opens it before the first test and deletes it
// after the last, so db() may be called only in between. SqliteFile opens read-only by default,
// which keeps one test from changing what the next one reads.
class ScoringDatabase : public ::testing::Test {
protected:
    static void SetUpTestSuite() { s_db = new SqliteFile(scoringDatabase()); }
    static void TearDownTestSuite() {
        delete s_db;
        s_db = nullptr;
    }
    static SqliteFile& db() { return *s_db; }

    // (performance, points) of every row in stored order.
    static std::vector<std::pair<double, int>> rows(int n) {
        std::vector<std::pair<double, int>> out;
        // SELECT * is read by position, so this relies on the performance being the first column
        // and the points the second. A refused query records a failure and gives an empty vector.
        for (const QString& r :
             db().rows(QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid").arg(qn::tableName(n)))) {
            const QStringList f = r.split(QLatin1Char('|'));
            out.emplace_back(f[0].toDouble(), f[1].toInt());
        }
        return out;
    }
    static SqliteFile* s_db;
};
SqliteFile* ScoringDatabase::s_db = nullptr;

TEST_F(ScoringDatabase, HoldsTheTwentyFourTablesWithTheirColumns) {
    ASSERT_TRUE(db().isOpen());
    // The count takes in any table at all, so a stray extra one fails here too.
    EXPECT_EQ(db().value(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table'")),
              QStringLiteral("24"));
    EXPECT_EQ(qn::tableName(1), QStringLiteral("男子100米"));
    EXPECT_EQ(qn::tableName(24), QStringLiteral("男子铁饼"));
    for (int n = 1; n <= qn::tableCount; ++n) {
        const QString performance = qn::isMetresTable(n) ? QStringLiteral("米数") : QStringLiteral("秒数");
        EXPECT_EQ(
            db().rows(QStringLiteral("SELECT name || ':' || type FROM pragma_table_info('%1') ORDER BY cid")
                          .arg(qn::tableName(n))),
            (QStringList{performance + QStringLiteral(":REAL"), QStringLiteral("评分:INTEGER")}))
            << n;
    }
}

TEST_F(ScoringDatabase, StoresRowsBestFirstFromAbout1400PointsDownToOnePoint) {
    for (int n = 1; n <= qn::tableCount; ++n) {
        SCOPED_TRACE(qn::tableName(n).toStdString());
        const auto r = rows(n);
        // Stops before front(), r[1] and back() could touch a table that is too short.
        ASSERT_GT(r.size(), 50u);
        EXPECT_GE(r.front().second, 1400);
        // With the falling order checked below, exactly one row reaches 1400: each table starts at
        // the last performance worth that much.
        EXPECT_LT(r[1].second, 1400);
        EXPECT_GE(r.back().second, 1);
        const bool hand = qn::tableName(n).endsWith(QStringLiteral("手计时"));
        const double step = hand ? 0.1 : 0.01;
        for (size_t i = 1; i < r.size(); ++i) {
            // Metres fall and seconds rise down the table, so the change is positive either way:
            // 7.07 to 7.06 and 10.51 to 10.52 both give 0.01.
            const double change =
                qn::isMetresTable(n) ? r[i - 1].first - r[i].first : r[i].first - r[i - 1].first;
            // The tolerance absorbs binary rounding only; a repeated row (0) or a skipped one
            // (0.02) still fails.
            ASSERT_NEAR(change, step, 1e-9) << "row " << i;
            // Neighbouring performances may share the same whole points, so equality is allowed.
            ASSERT_LE(r[i].second, r[i - 1].second) << "row " << i;
        }
    }
}

// Values are compared with a typed result as text, so each must print as its plain decimal.
TEST_F(ScoringDatabase, StoresPerformancesAsTheirExactDecimalText) {
    // The match is exact: a value built by adding up steps of 0.01 could miss the literal by its
    // last bits and count 0.
    EXPECT_EQ(db().value(QStringLiteral("SELECT count(*) FROM \"男子100米\" WHERE 秒数 = 10.51")),
              QStringLiteral("1"));
    EXPECT_EQ(db().value(QStringLiteral("SELECT count(*) FROM \"男子跳远\" WHERE 米数 = 7.07")),
              QStringLiteral("1"));
    EXPECT_EQ(db().value(QStringLiteral("SELECT count(*) FROM \"男子100米手计时\" WHERE 秒数 = 11.3")),
              QStringLiteral("1"));
    for (int n = 1; n <= qn::tableCount; ++n) {
        const QString column = qn::performanceColumn(n);
        // round(x, 2) gives the double nearest the two-decimal text of x.
        EXPECT_EQ(db().value(QStringLiteral("SELECT count(*) FROM \"%1\" WHERE \"%2\" <> round(\"%2\", 2)")
                                 .arg(qn::tableName(n), column)),
                  QStringLiteral("0"))
            << qn::tableName(n).toStdString();
    }
}

TEST_F(ScoringDatabase, ScoresKnownPerformances) {
    struct Case {
        const char* table;
        const char* performance;
        // The fraction is dropped, not rounded: the 48.0 case works out at about 902.8 and scores
        // 902.
        int points;
    };
    // Worked out by hand from the formulas.
    const Case cases[] = {
        {"男子100米", "10.51", 973},      {"男子跳远", "7.0", 814}, // 0.14354 * (700 - 220)^1.40
        {"男子铅球", "15.0", 790},                                  // 51.39 * (15.00 - 1.5)^1.05
        {"男子400米手计时", "48.0", 902},                           // 1.53775 * (82 - 48.14)^1.81
        {"女子跳高", "1.8", 978},                                   // 1.84523 * (180 - 75)^1.348
        {"男子1500米", "240.0", 953},                               // 0.03768 * (480 - 240)^1.85
    };
    for (const Case& c : cases) {
        const QString table = QString::fromUtf8(c.table);
        const QString column =
            db().value(QStringLiteral("SELECT name FROM pragma_table_info('%1') WHERE cid = 0").arg(table));
        // The performance goes in unquoted as a number, so 7.0 matches a stored 7. A missing row
        // gives an empty string, which fails the comparison.
        EXPECT_EQ(db().value(QStringLiteral("SELECT 评分 FROM \"%1\" WHERE \"%2\" = %3")
                                 .arg(table, column, QString::fromUtf8(c.performance))),
                  QString::number(c.points))
            << c.table << " " << c.performance;
    }
}

} // namespace
