/*
 * Checks the two texts made from heats: the one-line message and the comma-separated text file.
 * Heats come from heat() and are altered cell by cell where a Null or an odd text is wanted; the
 * result is then compared as a whole string or as raw bytes. The message keeps the event's end
 * blank as stored, while the file trims its fields.
 */
#include "HeatTableFixture.h"

#include "checkin/CheckinText.h"
#include "checkin/HeatMessage.h"
#include "platform/vb/Error.h"

#include <QFile>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;
using namespace cifix;

namespace {

TEST(HeatMessage, CopiesTheTrimmedNumberTheCodesAsStoredAndNullAsNothing) {
    HeatRow h =
        heat(u" 007 "_s, u"100米 "_s, u"男子甲组"_s, {u"-"_s, u"-"_s, u"A3"_s, u"A4"_s, u"A5"_s, u"A6"_s});
    h.code(4) = std::nullopt;
    EXPECT_EQ(checkin::HeatMessage(h), u"Z,007,100米 ,男子甲组,初赛,,,A3#,,A5#,A6#,,,E"_s);
}

TEST(CheckinTextFile, WritesEveryColumnTrimmedUnquotedWithNullEmpty) {
    // Trimming takes end blanks alone: lane 2 gets the unit "U- A2 " and comes out as "U- A2".
    HeatRow h = heat(u"001"_s, u"100米"_s, u"男"_s, {u"甲,乙"_s, u" A2 "_s});
    // CR and LF become one blank apiece, hence two between x and y; a raw break would split the
    // heat's line.
    h.name(3) = u"x\r\ny"_s;
    h.name(4) = u""_s;
    const QStringList lines = checkin::CheckinTextFile({h});
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(
        lines[0],
        u"001,100米,男,初赛,甲,乙,A2,x  y,,,,,,U-甲,乙,U- A2,,,,,,,甲,乙#,A2 #,,,,,,,,,,,,,,,,,,,,,,"_s);
    EXPECT_EQ(lines[0].count(u','), 43 + 3) << "44 fields, three of them holding a comma";
}

TEST(CheckinTextFile, IsGbkWithCrLfAndAnEmptyTableLeavesAnEmptyFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath(u"检录表.txt"_s);
    checkin::writeCheckinTextFile(path, {heat(u"001"_s, u"100米"_s, u"男"_s, {u"张三"_s})});
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_TRUE(bytes.startsWith("001,100\xc3\xd7,\xc4\xd0,\xb3\xf5\xc8\xfc,\xd5\xc5\xc8\xfd,"))
        << "GBK, no BOM";
    EXPECT_TRUE(bytes.endsWith(",\r\n"));
    f.close();

    // The same path again, so the earlier line must be gone.
    checkin::writeCheckinTextFile(path, {});
    EXPECT_EQ(QFileInfo(path).size(), 0);

    const QString unwritable = dir.filePath(u"无此目录/检录表.txt"_s);
    EXPECT_THROW(checkin::writeCheckinTextFile(unwritable, {heat(u"001"_s, u"100米"_s, u"男"_s, {})}),
                 vb::Error);
    EXPECT_FALSE(QFileInfo::exists(unwritable));
}

} // namespace
