// HTTP GET and FTP upload against servers on 127.0.0.1.

#include "platform/net/Net.h"
#include "platform/settings/Settings.h"
#include "support/LoopbackServers.h"
#include "support/TempProgramFolder.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <gtest/gtest.h>

namespace {

using testsupport::LoopbackFtpServer;
using testsupport::LoopbackHttpServer;

// 一中 in GBK and in UTF-8, written out byte by byte.
const QByteArray yiZhongGbk("\xD2\xBB\xD6\xD0");
const QByteArray yiZhongUtf8("\xE4\xB8\x80\xE4\xB8\xAD");

// The marker tells a file that is absent or cannot be opened from an empty one when a comparison
// fails.
QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// GoogleTest makes a new fixture for each test, so answers set and paths requested in one test do
// not reach the next.
class HttpGet : public ::testing::Test {
protected:
    // A fatal failure here skips the test body, so no test runs against a server that is not
    // listening.
    void SetUp() override { ASSERT_TRUE(m_server.isListening()); }
    testsupport::TempProgramFolder m_program;
    LoopbackHttpServer m_server;
};

TEST_F(HttpGet, FetchesAGbkFileByAPathOfGbkNames) {
    // Each name is escaped byte by byte in GBK, 一 as D2 BB and 中 as D6 D0; ASCII letters and the
    // slashes between names stay as they are.
    const QByteArray path = "/Games/%D2%BB%D6%D0/%D2%BB%D6%D0chairDB.txt";
    // "一中,跳远" CR LF "二中" in GBK.
    m_server.setAnswer(
        path, {200, QByteArray("\xD2\xBB\xD6\xD0,\xCC\xF8\xD4\xB6\r\n\xB6\xFE\xD6\xD0"), "text/plain"});
    // No encoding is passed, so the configured one applies, to the names in the path.
    const QString text = net::httpGetText(m_server.host(), {QStringLiteral("Games"), QStringLiteral("一中"),
                                                            QStringLiteral("一中chairDB.txt")});
    EXPECT_EQ(text, QStringLiteral("一中,跳远\r\n二中"));
    // One request and no more: a retry or a second spelling of the path would show here.
    EXPECT_EQ(m_server.requestedPaths(), QList<QByteArray>{path});
}

TEST_F(HttpGet, EncodesNamesInUtf8WhenTheSettingsSaySo) {
    // The stored entry is read, changed in one field and saved whole, so its other fields keep
    // their values.
    settings::NetEntry entry = settings::netEntry();
    EXPECT_EQ(net::configuredNameEncoding(), net::NameEncoding::Gbk);
    entry.nameEncoding = QStringLiteral("UTF-8");
    settings::saveNetEntry(entry);
    ASSERT_EQ(net::configuredNameEncoding(), net::NameEncoding::Utf8);

    // A space becomes %20 and a percent sign %25; left bare, the sign would read as the start of
    // an escape.
    const QByteArray path = "/Games/%E4%B8%80%E4%B8%AD/a%20b%25.txt";
    // The body opens with the UTF-8 byte order mark EF BB BF, which must not turn up in the text.
    m_server.setAnswer(path,
                       {200, QByteArray("\xEF\xBB\xBF") + QStringLiteral("报名表").toUtf8(), "text/plain"});
    EXPECT_EQ(net::httpGetText(m_server.host(),
                               {QStringLiteral("Games"), QStringLiteral("一中"), QStringLiteral("a b%.txt")}),
              QStringLiteral("报名表"));
}

TEST_F(HttpGet, ReturnsTheBodyOfAnErrorPage) {
    // No answer was set for this path. The error page comes back like any other text, so a caller
    // cannot tell a missing file by an empty result.
    const QString text = net::httpGetText(
        m_server.host(), {QStringLiteral("Games"), QStringLiteral("missing.txt")}, net::NameEncoding::Gbk);
    EXPECT_EQ(text, QStringLiteral("<html><body>404 Not Found</body></html>"));
}

TEST(HttpGetWithoutServer, GivesAnEmptyTextAtOnce) {
    QElapsedTimer clock;
    clock.start();
    // Nothing listens on this port, so the connection is refused and the result is the empty text.
    const QString host = QStringLiteral("127.0.0.1:%1").arg(testsupport::closedLoopbackPort());
    EXPECT_EQ(net::httpGetText(host, {QStringLiteral("x.txt")}, net::NameEncoding::Gbk), QString());
    // A refused connection answers in milliseconds however busy the machine; only waiting out a timeout
    // (a hang) crosses this.
    EXPECT_LT(clock.elapsed(), 10000);
}

TEST(UploadMessages, AreTheTextsTheUserKnows) {
    // Success has no message; the other results are compared with their exact wording.
    EXPECT_EQ(net::uploadMessage(net::UploadResult::Ok), QString());
    EXPECT_EQ(net::uploadMessage(net::UploadResult::OpenFailed), QStringLiteral("连网错误！请稍后再试。"));
    EXPECT_EQ(net::uploadMessage(net::UploadResult::ConnectFailed), QStringLiteral("连网障碍！请梢后再试。"));
    EXPECT_EQ(net::uploadMessage(net::UploadResult::CwdFailed), QStringLiteral("连接远程目录失败。"));
    EXPECT_EQ(net::uploadMessage(net::UploadResult::StorFailed), QStringLiteral("上传障碍！请稍后再试。"));
}

class FtpUpload : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_server.isListening()) << m_server.startError().toStdString();
        // The target folder must exist beforehand, since an upload into a missing one is expected
        // to fail.
        ASSERT_TRUE(QDir(m_server.root()).mkpath(QStringLiteral("httpdocs/Games/一中")));
    }
    // The file name and the encoding are fixed, so the tests vary just the account, the folder and
    // the content.
    net::UploadResult upload(const QString& user, const QString& password, const QString& folder,
                             const QByteArray& bytes) {
        return net::ftpUpload(m_server.host(), user, password, folder, QStringLiteral("一中chairDB.txt"),
                              bytes, net::NameEncoding::Gbk);
    }
    // Where the upload ends on disk: the server's root stands for the remote "/", and the name
    // sent in GBK appears here as 一中.
    QString landed() const {
        return m_server.root() + QStringLiteral("/httpdocs/Games/一中/一中chairDB.txt");
    }

    testsupport::TempProgramFolder m_program;
    LoopbackFtpServer m_server{QStringLiteral("school"), QStringLiteral("s3cret")};
};

TEST_F(FtpUpload, PutsTheFileByteForByteIntoTheFolderAndReplacesIt) {
    QByteArray bytes = yiZhongGbk + "\r\n\x00\x1a\xff\r\r\n";
    // Takes the content past 64 KB (65,536 bytes), so it does not fit one block of that size.
    bytes += QByteArray(70000, '\x5c');
    EXPECT_EQ(upload(QStringLiteral("school"), QStringLiteral("s3cret"),
                     QStringLiteral("/httpdocs/Games/一中"), bytes),
              net::UploadResult::Ok);
    EXPECT_EQ(readAll(landed()), bytes);

    // Far shorter than the first upload: if the old file were overwritten without being cut, its
    // remaining bytes would follow "short".
    EXPECT_EQ(upload(QStringLiteral("school"), QStringLiteral("s3cret"),
                     QStringLiteral("/httpdocs/Games/一中"), "short"),
              net::UploadResult::Ok);
    EXPECT_EQ(readAll(landed()), QByteArray("short"));
}

// A refused login gives the same result as a server that cannot be reached.
TEST_F(FtpUpload, WrongPasswordIsAConnectionFault) {
    EXPECT_EQ(upload(QStringLiteral("school"), QStringLiteral("wrong"),
                     QStringLiteral("/httpdocs/Games/一中"), "x"),
              net::UploadResult::ConnectFailed);
    EXPECT_FALSE(QFile::exists(landed()));
}

TEST_F(FtpUpload, MissingFolderStopsBeforeAnythingIsSent) {
    EXPECT_EQ(upload(QStringLiteral("school"), QStringLiteral("s3cret"),
                     QStringLiteral("/httpdocs/Games/二中"), "x"),
              net::UploadResult::CwdFailed);
    // The upload must neither create the folder nor drop the file into the root instead.
    EXPECT_FALSE(QDir(m_server.root() + QStringLiteral("/httpdocs/Games/二中")).exists());
    EXPECT_EQ(QDir(m_server.root()).entryList(QDir::Files), QStringList{});
}

TEST_F(FtpUpload, RefusedTransferIsAnUploadFault) {
    // The expected result is StorFailed, not ConnectFailed or CwdFailed: this user gets through
    // login and folder change and is refused at the storing itself.
    EXPECT_EQ(upload(QStringLiteral("reader"), QStringLiteral("s3cret"),
                     QStringLiteral("/httpdocs/Games/一中"), "x"),
              net::UploadResult::StorFailed);
    EXPECT_FALSE(QFile::exists(landed()));
}

// Needs no fixture, as no server is to answer.
TEST(FtpUploadWithoutServer, IsAConnectionFault) {
    const QString host = QStringLiteral("127.0.0.1:%1").arg(testsupport::closedLoopbackPort());
    EXPECT_EQ(net::ftpUpload(host, QStringLiteral("u"), QStringLiteral("p"), QStringLiteral("/httpdocs"),
                             QStringLiteral("a.txt"), "x", net::NameEncoding::Gbk),
              net::UploadResult::ConnectFailed);
}

} // namespace
