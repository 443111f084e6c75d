// HTTP GET and FTP upload against servers on 127.0.0.1.

#include "platform/net/Net.h"
#include "platform/settings/Settings.h"
#include "platform/textcodec/TextCodec.h"
#include "support/LoopbackServers.h"
#include "support/TempProgramFolder.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

using testsupport::LoopbackFtpServer;
using testsupport::LoopbackHttpServer;

// 一中 in GBK and in UTF-8, written out byte by byte.
const QByteArray yiZhongGbk("\xD2\xBB\xD6\xD0");
const QByteArray yiZhongUtf8("\xE4\xB8\x80\xE4\xB8\xAD");

QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Limits a test runs with, the previous ones back when it ends.
class Limits {
public:
    explicit Limits(const net::TransferLimits& limits) : m_previous(net::setTransferLimits(limits)) {}
    ~Limits() { net::setTransferLimits(m_previous); }
    Limits(const Limits&) = delete;
    Limits& operator=(const Limits&) = delete;

private:
    net::TransferLimits m_previous;
};

// A stall limit short enough for a test that waits it out; the connect and total limits far beyond what a
// loopback connection takes on a loaded machine, so only the stall can end such a transfer.
constexpr net::TransferLimits quickStall{60, 1, 120, 64 * 1024};
// For a server that answers, or breaks off, at once: no limit a busy machine could reach decides the
// outcome, only a hang.
constexpr net::TransferLimits patient{60, 60, 120, 64 * 1024};

// Whether the network library is mapped into this process.
bool networkLibraryLoaded() {
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libcurl");
}

// First in the file: CTest runs every case in a process of its own, and so does this one when the whole
// program runs.
TEST(NetworkLibrary, IsLoadedByTheFirstTransferNotWithTheProgram) {
    EXPECT_FALSE(networkLibraryLoaded()) << "a start that never goes on line pays nothing for it";
    LoopbackHttpServer server;
    ASSERT_TRUE(server.isListening());
    server.setAnswer("/a.txt", {200, "[\xD2\xBB]", "text/plain"});
    const net::FetchResult got =
        net::httpGet(server.host(), {QStringLiteral("a.txt")}, net::NameEncoding::Gbk);
    EXPECT_TRUE(networkLibraryLoaded());
    EXPECT_EQ(got.outcome, net::Fetch::Ok);
    EXPECT_EQ(got.text, QStringLiteral("[一]"));
}

TEST(NetworkLibrary, WhenItCannotBeLoadedEveryTransferSaysWhyInChineseAndTheNextOneLoadsIt) {
    const QByteArray previous = net::setNetworkLibrary("libkestrune-no-such-curl.so.4");
    const QString why = QStringLiteral("无法载入网络组件 libkestrune-no-such-curl.so.4（");
    const net::FetchResult got =
        net::httpGet(QStringLiteral("127.0.0.1:1"), {QStringLiteral("a.txt")}, net::NameEncoding::Gbk);
    EXPECT_EQ(got.outcome, net::Fetch::NoLibrary);
    EXPECT_TRUE(got.reason.startsWith(why)) << got.reason.toStdString();
    EXPECT_TRUE(got.reason.endsWith(QStringLiteral("），请安装 libcurl4 后再试")))
        << got.reason.toStdString();
    EXPECT_EQ(got.text, QString());

    EXPECT_EQ(net::ftpUpload(QStringLiteral("127.0.0.1:1"), QStringLiteral("u"), QStringLiteral("p"),
                             QStringLiteral("/httpdocs"), QStringLiteral("a.txt"), "x",
                             net::NameEncoding::Gbk),
              net::UploadResult::NoLibrary);
    const QString told = net::uploadMessage(net::UploadResult::NoLibrary);
    EXPECT_TRUE(told.startsWith(QStringLiteral("无法上传：") + why)) << told.toStdString();
    EXPECT_TRUE(told.endsWith(QStringLiteral("后再试。"))) << told.toStdString();

    // Installed afterwards: the next transfer works without a restart.
    net::setNetworkLibrary(previous);
    LoopbackHttpServer server;
    ASSERT_TRUE(server.isListening());
    server.setAnswer("/a.txt", {200, "ok", "text/plain"});
    EXPECT_EQ(net::httpGet(server.host(), {QStringLiteral("a.txt")}, net::NameEncoding::Gbk).text,
              QStringLiteral("ok"));
}

class HttpGet : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_server.isListening()); }
    testsupport::TempProgramFolder m_program;
    LoopbackHttpServer m_server;
};

TEST_F(HttpGet, FetchesAGbkFileByAPathOfGbkNames) {
    const QByteArray path = "/Games/%D2%BB%D6%D0/%D2%BB%D6%D0chairDB.txt";
    // "一中,跳远" CR LF "二中" in GBK.
    m_server.setAnswer(
        path, {200, QByteArray("\xD2\xBB\xD6\xD0,\xCC\xF8\xD4\xB6\r\n\xB6\xFE\xD6\xD0"), "text/plain"});
    const net::FetchResult got =
        net::httpGet(m_server.host(),
                     {QStringLiteral("Games"), QStringLiteral("一中"), QStringLiteral("一中chairDB.txt")});
    EXPECT_EQ(got.outcome, net::Fetch::Ok);
    EXPECT_EQ(got.text, QStringLiteral("一中,跳远\r\n二中"));
    EXPECT_EQ(got.reason, QString());
    EXPECT_EQ(m_server.requestedPaths(), QList<QByteArray>{path});
}

TEST_F(HttpGet, EncodesNamesInUtf8WhenTheSettingsSaySo) {
    settings::NetEntry entry = settings::netEntry();
    EXPECT_EQ(net::configuredNameEncoding(), net::NameEncoding::Gbk);
    entry.nameEncoding = QStringLiteral("UTF-8");
    settings::saveNetEntry(entry);
    ASSERT_EQ(net::configuredNameEncoding(), net::NameEncoding::Utf8);

    const QByteArray path = "/Games/%E4%B8%80%E4%B8%AD/a%20b%25.txt";
    m_server.setAnswer(path,
                       {200, QByteArray("\xEF\xBB\xBF") + QStringLiteral("报名表").toUtf8(), "text/plain"});
    EXPECT_EQ(net::httpGet(m_server.host(),
                           {QStringLiteral("Games"), QStringLiteral("一中"), QStringLiteral("a b%.txt")})
                  .text,
              QStringLiteral("报名表"));
}

TEST_F(HttpGet, ReturnsTheBodyOfAnErrorPageWithItsStatus) {
    const net::FetchResult got = net::httpGet(
        m_server.host(), {QStringLiteral("Games"), QStringLiteral("missing.txt")}, net::NameEncoding::Gbk);
    EXPECT_TRUE(got.ok());
    EXPECT_EQ(got.status, 404);
    EXPECT_EQ(got.text, QStringLiteral("<html><body>404 Not Found</body></html>"));

    m_server.setAnswer("/broken.txt", {500, "<html>Internal Server Error</html>", "text/html"});
    const net::FetchResult failed =
        net::httpGet(m_server.host(), {QStringLiteral("broken.txt")}, net::NameEncoding::Gbk);
    EXPECT_TRUE(failed.ok());
    EXPECT_EQ(failed.status, 500);
    EXPECT_EQ(failed.text, QStringLiteral("<html>Internal Server Error</html>"));
}

// libcurl's codes never reach the teacher: every answer that breaks HTTP's rules is told in Chinese.
TEST_F(HttpGet, AnAnswerThatBreaksTheRulesOfHttpEndsWithItsReasonAndNoText) {
    using M = LoopbackHttpServer::Misbehaviour;
    const QByteArray submission = QByteArray("[\xD2\xBB\xD6\xD0]100M,a,b;[\xD2\xBB\xD6\xD0]");
    const QString malformed = QStringLiteral("服务器答复格式错误");
    const struct {
        const char* name;
        LoopbackHttpServer::Answer answer;
        net::Fetch outcome;
        QString reason;
    } cases[] = {
        // libcurl itself would take the second length and cut the body short.
        {"two different lengths",
         {200, submission, "text/plain", M::TwoLengths},
         net::Fetch::Malformed,
         malformed},
        {"no HTTP status line",
         {200, submission, "text/plain", M::NotHttp},
         net::Fetch::Malformed,
         malformed},
        {"a length that is no number",
         {200, submission, "text/plain", M::BadLength},
         net::Fetch::Malformed,
         malformed},
        {"a redirection to itself",
         {302, "moved", "text/plain", M::None, "Location: /loop.txt\r\n"},
         net::Fetch::Redirects,
         QStringLiteral("服务器转向次数过多（可能是循环转向）")},
    };
    for (const auto& c : cases) {
        m_server.setAnswer("/loop.txt", c.answer);
        const net::FetchResult got =
            net::httpGet(m_server.host(), {QStringLiteral("loop.txt")}, net::NameEncoding::Gbk);
        EXPECT_EQ(got.outcome, c.outcome) << c.name;
        EXPECT_EQ(got.reason, c.reason) << c.name;
        EXPECT_EQ(got.status, 0) << c.name;
        EXPECT_EQ(got.text, QString()) << c.name;
    }
}

TEST(HttpGetWithoutServer, SaysTheServerCannotBeReachedAtOnce) {
    // A refused connection answers in milliseconds. A transfer that waited out its limits instead, a hang,
    // would outlast CTest's timeout, which then ends the test: the limits are an hour.
    const Limits limits({3600, 3600, 7200, 64 * 1024});
    const QString host = QStringLiteral("127.0.0.1:%1").arg(testsupport::closedLoopbackPort());
    const net::FetchResult got = net::httpGet(host, {QStringLiteral("x.txt")}, net::NameEncoding::Gbk);
    EXPECT_EQ(got.outcome, net::Fetch::NoConnection);
    EXPECT_EQ(got.text, QString());
    EXPECT_EQ(got.reason, QStringLiteral("连不上服务器"));
}

TEST(TransferLimits, AreSecondsNotMinutes) {
    const net::TransferLimits limits;
    EXPECT_LE(limits.connectSeconds, 15);
    EXPECT_LE(limits.stallSeconds, 20);
    EXPECT_LT(limits.maxAnswerBytes, qint64(1) << 31);
}

TEST_F(HttpGet, ASlowABrokenAndAnOversizedAnswerEachEndWithTheirReasonAndNoText) {
    using M = LoopbackHttpServer::Misbehaviour;
    const QByteArray submission = QByteArray("[\xD2\xBB\xD6\xD0]100M,a,b;").repeated(100);
    const QString tooLarge = QStringLiteral("应答超过 64 KB，不是报名数据，已停止接收");
    const struct {
        M misbehaviour;
        net::Fetch outcome;
        QString reason;
    } cases[] = {
        {M::Stall, net::Fetch::Stalled, QStringLiteral("服务器没有应答（1秒内没有收到数据）")},
        {M::BreakOff, net::Fetch::BrokenOff, QStringLiteral("传输中断，数据不完整")},
        // 2 GiB announced: refused before the body; unannounced: stopped at the limit.
        {M::Flood, net::Fetch::TooLarge, tooLarge},
        {M::FloodUnannounced, net::Fetch::TooLarge, tooLarge},
    };
    int n = 0;
    for (const auto& c : cases) {
        const QString name = QStringLiteral("u%1.txt").arg(++n);
        m_server.setAnswer("/" + name.toLatin1(), {200, submission, "text/plain", c.misbehaviour});
        // Only the stall is waited out; the others end at once, and a server held up on a busy machine
        // must not pass for a stalled one.
        const Limits limits(c.misbehaviour == M::Stall ? quickStall : patient);
        const net::FetchResult got = net::httpGet(m_server.host(), {name}, net::NameEncoding::Gbk);
        EXPECT_EQ(got.outcome, c.outcome) << n;
        EXPECT_EQ(got.reason, c.reason) << n;
        EXPECT_EQ(got.text, QString()) << n;
    }
    // The server answers well again afterwards.
    const Limits limits(patient);
    m_server.setAnswer("/ok.txt", {200, submission, "text/plain"});
    EXPECT_EQ(net::httpGet(m_server.host(), {QStringLiteral("ok.txt")}, net::NameEncoding::Gbk).text,
              textcodec::fromGbk(submission));
}

TEST_F(HttpGet, TheCallerCanStopATransferThatWaitsForItsAnswer) {
    // Limits that the stop must beat by far.
    const Limits limits({10, 120, 240, 64 * 1024});
    m_server.setAnswer("/slow.txt", {200, "x", "text/plain", LoopbackHttpServer::Misbehaviour::Stall});
    // The user cancels at the fifth ask: counted, not timed, so a slow start asks as often as a quick one.
    constexpr int cancelledAt = 5;
    int asked = 0;
    const net::FetchResult got =
        net::httpGet(m_server.host(), {QStringLiteral("slow.txt")}, net::NameEncoding::Gbk, [&] {
            ++asked;
            return asked < cancelledAt;
        });
    EXPECT_EQ(got.outcome, net::Fetch::Cancelled);
    EXPECT_EQ(got.reason, QStringLiteral("已取消"));
    // Asked again and again while it waited, so that a progress box follows the user, and not once more
    // after the user said stop.
    EXPECT_EQ(asked, cancelledAt);
}

TEST(SilentServer, AFetchAndAnUploadEndWithinTheStallLimit) {
    const Limits limits(quickStall);
    testsupport::LoopbackSilentServer server;
    ASSERT_TRUE(server.isListening());
    const net::FetchResult got =
        net::httpGet(server.host(), {QStringLiteral("x.txt")}, net::NameEncoding::Gbk);
    EXPECT_EQ(got.outcome, net::Fetch::Stalled);
    // An FTP server that never greets: the login never happens.
    EXPECT_EQ(net::ftpUpload(server.host(), QStringLiteral("u"), QStringLiteral("p"),
                             QStringLiteral("/httpdocs"), QStringLiteral("a.txt"), "x",
                             net::NameEncoding::Gbk),
              net::UploadResult::ConnectFailed);
}

TEST(UploadMessages, AreTheTextsTheUserKnows) {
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
        ASSERT_TRUE(QDir(m_server.root()).mkpath(QStringLiteral("httpdocs/Games/一中")));
    }
    net::UploadResult upload(const QString& user, const QString& password, const QString& folder,
                             const QByteArray& bytes) {
        return net::ftpUpload(m_server.host(), user, password, folder, QStringLiteral("一中chairDB.txt"),
                              bytes, net::NameEncoding::Gbk);
    }
    QString landed() const {
        return m_server.root() + QStringLiteral("/httpdocs/Games/一中/一中chairDB.txt");
    }

    testsupport::TempProgramFolder m_program;
    LoopbackFtpServer m_server{QStringLiteral("school"), QStringLiteral("s3cret")};
};

TEST_F(FtpUpload, PutsTheFileByteForByteIntoTheFolderAndReplacesIt) {
    QByteArray bytes = yiZhongGbk + "\r\n\x00\x1a\xff\r\r\n";
    bytes += QByteArray(70000, '\x5c');
    EXPECT_EQ(upload(QStringLiteral("school"), QStringLiteral("s3cret"),
                     QStringLiteral("/httpdocs/Games/一中"), bytes),
              net::UploadResult::Ok);
    EXPECT_EQ(readAll(landed()), bytes);

    EXPECT_EQ(upload(QStringLiteral("school"), QStringLiteral("s3cret"),
                     QStringLiteral("/httpdocs/Games/一中"), "short"),
              net::UploadResult::Ok);
    EXPECT_EQ(readAll(landed()), QByteArray("short"));
}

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
    EXPECT_FALSE(QDir(m_server.root() + QStringLiteral("/httpdocs/Games/二中")).exists());
    EXPECT_EQ(QDir(m_server.root()).entryList(QDir::Files), QStringList{});
}

TEST_F(FtpUpload, RefusedTransferIsAnUploadFault) {
    EXPECT_EQ(upload(QStringLiteral("reader"), QStringLiteral("s3cret"),
                     QStringLiteral("/httpdocs/Games/一中"), "x"),
              net::UploadResult::StorFailed);
    EXPECT_FALSE(QFile::exists(landed()));
}

TEST(FtpUploadWithoutServer, IsAConnectionFault) {
    const QString host = QStringLiteral("127.0.0.1:%1").arg(testsupport::closedLoopbackPort());
    EXPECT_EQ(net::ftpUpload(host, QStringLiteral("u"), QStringLiteral("p"), QStringLiteral("/httpdocs"),
                             QStringLiteral("a.txt"), "x", net::NameEncoding::Gbk),
              net::UploadResult::ConnectFailed);
}

} // namespace
