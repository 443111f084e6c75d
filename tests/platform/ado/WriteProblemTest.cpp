/*
 * Checks that a connection can tell why a meet's file cannot be written, without altering the file
 * while finding out. For each combination of read-only file and folder, the test keeps the file's
 * bytes, takes write permission away, asks for the problem and opens a recordset, then restores
 * permission and compares the bytes.
 */
#include "AdoTestDb.h"
#include "support/FilePermissions.h"

#include <QFile>
#include <QFileInfo>

#include <memory>
#include <ostream>
#include <vector>

namespace {

using namespace adotest;

struct ReadOnlyCase {
    const char* name;
    bool file;
    bool folder;
    QString reason; // "" when the meet can be stored
};

void PrintTo(const ReadOnlyCase& c, std::ostream* os) {
    *os << c.name;
}

class WriteProblem : public testing::TestWithParam<ReadOnlyCase> {};

TEST_P(WriteProblem, NamesWhyTheMeetCannotBeStoredAndLeavesTheFileAsItWas) {
    TestDb db;
    db.addThreeAthletes();
    QByteArray before;
    {
        QFile f(db.path());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        before = f.readAll();
    }
    // Each guard holds its path read-only while it lives; they sit in a vector because a case
    // needs none, one or both.
    std::vector<std::unique_ptr<testsupport::WithoutWrite>> readOnly;
    if (GetParam().file) readOnly.push_back(std::make_unique<testsupport::WithoutWrite>(db.path()));
    if (GetParam().folder)
        readOnly.push_back(std::make_unique<testsupport::WithoutWrite>(QFileInfo(db.path()).path()));
    testsupport::FilePermissionsObeyed obeyed;
    // Some users, such as root, are not bound by file permissions, and then the expected reasons
    // could not appear.
    if (!obeyed.inForce()) GTEST_SKIP() << "file permissions cannot be made to hold for this test's user";

    {
        // The inner scope closes the connection and recordset before the file is read again.
        ado::Connection connection(db.path());
        const QString problem = connection.writeProblem();
        if (GetParam().reason.isEmpty())
            EXPECT_EQ(problem, QString());
        else
            EXPECT_TRUE(problem.contains(GetParam().reason)) << problem.toStdString();
        ado::Recordset rs;
        rs.open(u"select * from 运动员"_s, connection);
        EXPECT_EQ(rs.recordCount(), 3) << "the meet can still be viewed";
    }
    // Destroying the guards gives write permission back before the final comparison.
    readOnly.clear();
    QFile f(db.path());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll() == before) << "the probe changes nothing in the file";
    EXPECT_FALSE(QFileInfo::exists(db.path() + u"-journal"_s));
}

// The last case looks only for 只读, which the folder's message does not contain, so the file's own
// state must be named when both are read-only.
INSTANTIATE_TEST_SUITE_P(
    Meets, WriteProblem,
    testing::Values(ReadOnlyCase{"Writable", false, false, QString()},
                    ReadOnlyCase{"ReadOnlyFile", true, false, u"文件是只读的"_s},
                    ReadOnlyCase{"ReadOnlyFolder", false, true, u"文件所在的文件夹不允许写入"_s},
                    ReadOnlyCase{"ReadOnlyFileInAReadOnlyFolder", true, true, u"只读"_s}),
    [](const testing::TestParamInfo<ReadOnlyCase>& p) { return std::string(p.param.name); });

} // namespace
