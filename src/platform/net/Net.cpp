/*
 * Fetches text over HTTP and uploads bytes over FTP through a libcurl that is loaded at run time.
 * httpGet and ftpUpload take the same path: they get the function table from curlLibrary(), return
 * NoLibrary if it holds a problem, set up a fresh easy handle, run it and turn libcurl's code into
 * an outcome. Facts that the code alone does not give (body too large, contradictory lengths,
 * stage of the FTP dialogue) are left by the callbacks in local variables of the running call. The
 * table, the library's file name and the limits are shared between calls; a mutex guards the first
 * two.
 */
#include "platform/net/Net.h"

#include "platform/settings/Settings.h"
#include "platform/shell/LoadedLibrary.h"
#include "platform/textcodec/TextCodec.h"

#include <curl/curl.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>

using namespace Qt::StringLiterals;

namespace net {

namespace {

// Each transfer copies this at its start, so a later setTransferLimits leaves the running one
// alone.
TransferLimits g_limits;

// Loopback never goes through a proxy; everything else follows the desktop's proxy variables.
constexpr const char* noProxy = "localhost,127.0.0.1,::1";

// libcurl is loaded on the first transfer, not with the program: it and the two dozen libraries it brings
// would lengthen every start for a service most runs never use. Only the functions below are used.
struct Curl {
    // decltype takes the types from libcurl's header without linking to the library. Calls through
    // these pointers skip the header's type-checking macros, and easy_setopt is variadic, so an
    // argument must have exactly the type its option expects: a long (1L, not 1), a curl_off_t or
    // a pointer.
    decltype(&curl_easy_init) easy_init = nullptr;
    decltype(&curl_easy_cleanup) easy_cleanup = nullptr;
    decltype(&curl_easy_setopt) easy_setopt = nullptr;
    decltype(&curl_easy_perform) easy_perform = nullptr;
    decltype(&curl_easy_getinfo) easy_getinfo = nullptr;
    decltype(&curl_multi_init) multi_init = nullptr;
    decltype(&curl_multi_add_handle) multi_add_handle = nullptr;
    decltype(&curl_multi_perform) multi_perform = nullptr;
    decltype(&curl_multi_info_read) multi_info_read = nullptr;
    decltype(&curl_multi_poll) multi_poll = nullptr;
    decltype(&curl_multi_remove_handle) multi_remove_handle = nullptr;
    decltype(&curl_multi_cleanup) multi_cleanup = nullptr;
    QString problem; // why it cannot serve, for the user; empty when loaded
};

// Guards g_curlFile and g_curl. It is not recursive: code that runs under it, loadCurl included,
// must not call curlLibrary().
std::mutex g_curlMutex;
QByteArray g_curlFile = "libcurl.so.4";
// Null until the first use and again after setNetworkLibrary; otherwise a finished table, which
// may be one that only carries a problem.
std::unique_ptr<const Curl> g_curl;

// Returns a table even on failure, with problem set, so callers test problem and not the pointer.
// Runs under g_curlMutex, which also keeps two threads from initialising libcurl at once.
std::unique_ptr<const Curl> loadCurl(const QByteArray& file) {
    auto curl = std::make_unique<Curl>();
    shell::LoadedLibrary library(file);
    decltype(&curl_global_init) globalInit = nullptr;
    // Stops at the first function that is not found; the pointers after it stay null, which is why
    // a table with a problem must not be called.
    const bool complete = library.resolve("curl_global_init", globalInit) &&
                          library.resolve("curl_easy_init", curl->easy_init) &&
                          library.resolve("curl_easy_cleanup", curl->easy_cleanup) &&
                          library.resolve("curl_easy_setopt", curl->easy_setopt) &&
                          library.resolve("curl_easy_perform", curl->easy_perform) &&
                          library.resolve("curl_easy_getinfo", curl->easy_getinfo) &&
                          library.resolve("curl_multi_init", curl->multi_init) &&
                          library.resolve("curl_multi_add_handle", curl->multi_add_handle) &&
                          library.resolve("curl_multi_perform", curl->multi_perform) &&
                          library.resolve("curl_multi_info_read", curl->multi_info_read) &&
                          library.resolve("curl_multi_poll", curl->multi_poll) &&
                          library.resolve("curl_multi_remove_handle", curl->multi_remove_handle) &&
                          library.resolve("curl_multi_cleanup", curl->multi_cleanup);
    // The global initialisation has to come before any other libcurl call, and its pointer is only
    // certain to be set when every name was resolved.
    if (!complete)
        curl->problem = library.problem(u"网络组件"_s, u"libcurl4"_s);
    else if (globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK)
        curl->problem = library.problem(u"网络组件"_s, u"libcurl4"_s, u"初始化失败"_s);
    return curl;
}

// The library, loaded on first use; its problem says why when it cannot serve.
const Curl& curlLibrary() {
    const std::lock_guard<std::mutex> lock(g_curlMutex);
    // A failed load is kept as well: later transfers report the same problem without searching
    // again, until setNetworkLibrary drops the table. The returned reference is valid until then.
    if (!g_curl) g_curl = loadCurl(g_curlFile);
    return *g_curl;
}

struct CurlDeleter {
    // The cleanup function is itself reached through the table, so the table has to outlive the
    // handle.
    const Curl* api;
    void operator()(CURL* c) const { api->easy_cleanup(c); }
};
using CurlHandle = std::unique_ptr<CURL, CurlDeleter>;

QByteArray encodeName(const QString& name, NameEncoding encoding) {
    return encoding == NameEncoding::Utf8 ? name.toUtf8() : textcodec::toGbk(name);
}

// Percent-encodes the encoded bytes, not the characters, so the same name gives different paths in
// GBK and UTF-8. A "/" inside a segment becomes "%2F" and cannot split it: {"a b", "c/d"} gives
// "/a%20b/c%2Fd". No segments give "/".
QByteArray encodePath(const QStringList& segments, NameEncoding encoding) {
    QByteArray path;
    for (const QString& s : segments)
        path += '/' + encodeName(s, encoding).toPercentEncoding();
    return path.isEmpty() ? QByteArray("/") : path;
}

// What collectBody gathers. The limit of 0 refuses the first byte, so httpGet sets it before the
// transfer.
struct Body {
    QByteArray bytes;
    qint64 limit = 0;
    bool tooLarge = false;
};

// libcurl hands over the body in pieces of size * count bytes and takes any other return value as
// a failure. The sum is checked before appending, so bytes never grows past limit; a body of
// exactly limit bytes is still accepted. This catches answers that announce no length, which
// CURLOPT_MAXFILESIZE_LARGE cannot judge beforehand.
size_t collectBody(char* data, size_t size, size_t count, void* target) {
    auto* body = static_cast<Body*>(target);
    const size_t n = size * count;
    if (body->bytes.size() + static_cast<qint64>(n) > body->limit) {
        body->tooLarge = true;
        return 0; // makes the transfer fail
    }
    body->bytes.append(data, static_cast<qsizetype>(n));
    return n;
}

// The lengths an answer announces. Two different ones leave the body's end undecided (libcurl would take
// the last), so the answer is refused as malformed.
struct Headers {
    std::optional<QByteArray> length;
    bool contradictory = false;
};

// Called with one complete header line at a time, status lines and the closing blank line
// included. The same length sent twice passes. The values are compared as bytes, so "10" and "010"
// count as different.
size_t watchHeaders(char* data, size_t size, size_t count, void* target) {
    auto* headers = static_cast<Headers*>(target);
    const size_t n = size * count;
    const QByteArray line = QByteArray(data, static_cast<qsizetype>(n)).trimmed();
    // Every answer of a chain of redirections announces its own length.
    if (line.startsWith("HTTP/")) {
        // Without this, a redirection with length 0 followed by the real answer with length 500
        // would look contradictory.
        headers->length.reset();
        return n;
    }
    const qsizetype colon = line.indexOf(':');
    // Lines without a name before a colon, such as the blank one, are passed over. Header names
    // are compared in lower case because HTTP ignores their case.
    if (colon <= 0 || line.left(colon).trimmed().toLower() != "content-length") return n;
    const QByteArray value = line.mid(colon + 1).trimmed();
    if (headers->length && *headers->length != value) {
        // libcurl reports the refusal as CURLE_WRITE_ERROR, the same code as for a body that is
        // too large; this flag lets fetchOutcome tell them apart.
        headers->contradictory = true;
        return 0; // ends the transfer before the body
    }
    headers->length = value;
    return n;
}

// The limits of a transfer that apply to both services.
void applyLimits(const Curl& api, CURL* c, const TransferLimits& limits) {
    api.easy_setopt(c, CURLOPT_CONNECTTIMEOUT, static_cast<long>(limits.connectSeconds));
    api.easy_setopt(c, CURLOPT_TIMEOUT, static_cast<long>(limits.totalSeconds));
    // A transfer that moves no byte for the stall limit ends.
    api.easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
    api.easy_setopt(c, CURLOPT_LOW_SPEED_TIME, static_cast<long>(limits.stallSeconds));
    // Keeps libcurl from using signals for its timeouts, which would act on the whole process and
    // its other threads.
    api.easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    api.easy_setopt(c, CURLOPT_NOPROXY, noProxy);
}

// Runs the transfer, asking keepGoing between short waits; CURLE_ABORTED_BY_CALLBACK when it said no.
CURLcode perform(const Curl& api, CURL* c, const std::function<bool()>& keepGoing) {
    // With nobody to ask, the simple blocking call does. Otherwise the one handle runs in a multi
    // handle, which returns control between steps.
    if (!keepGoing) return api.easy_perform(c);
    CURLM* multi = api.multi_init();
    if (!multi) return CURLE_OUT_OF_MEMORY;
    CURLcode code = CURLE_OK;
    if (api.multi_add_handle(multi, c) != CURLM_OK) {
        api.multi_cleanup(multi);
        return CURLE_FAILED_INIT;
    }
    int running = 1;
    bool finished = false;
    while (!finished) {
        if (api.multi_perform(multi, &running) != CURLM_OK) {
            code = CURLE_FAILED_INIT;
            break;
        }
        int queued = 0;
        // The result of a transfer comes only through this queue; multi_perform's own return value
        // speaks of the multi handle. It is copied at once because the message does not survive
        // the handle's removal.
        while (CURLMsg* msg = api.multi_info_read(multi, &queued)) {
            if (msg->msg == CURLMSG_DONE && msg->easy_handle == c) {
                code = msg->data.result;
                finished = true;
            }
        }
        // Tested before keepGoing, so a transfer that has just completed is not reported as
        // cancelled.
        if (finished) break;
        if (!keepGoing()) {
            code = CURLE_ABORTED_BY_CALLBACK;
            break;
        }
        // Short waits, so that the progress box repaints and its 取消 is heard at once.
        api.multi_poll(multi, nullptr, 0, 100, nullptr);
    }
    // The easy handle must leave the multi handle before either is cleaned up. It stays usable
    // afterwards, and httpGet still reads the timings and the status from it.
    api.multi_remove_handle(multi, c);
    api.multi_cleanup(multi);
    return code;
}

// Needs the handle still open, since a timeout is told apart by its timings. tooLarge and
// malformed come from the callbacks.
Fetch fetchOutcome(const Curl& api, CURLcode code, CURL* c, bool tooLarge, bool malformed,
                   const TransferLimits& limits) {
    // Comes first because the code for contradictory lengths is only CURLE_WRITE_ERROR, which
    // would end as Failed below.
    if (malformed) return Fetch::Malformed;
    switch (code) {
    case CURLE_OK:
        return Fetch::Ok;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_CONNECT:
        return Fetch::NoConnection;
    case CURLE_OPERATION_TIMEDOUT: {
        // Both times stay 0 until the connection stands.
        curl_off_t connected = 0;
        curl_off_t ready = 0;
        api.easy_getinfo(c, CURLINFO_CONNECT_TIME_T, &connected);
        api.easy_getinfo(c, CURLINFO_PRETRANSFER_TIME_T, &ready);
        // libcurl has one code for three limits. With no connection it was the connect limit;
        // otherwise the total time, in microseconds, decides. With a total limit of 120 s, an end
        // after 40 s gives 40000000 < 120000000, so Stalled; an end at 120 s or later gives
        // TooSlow.
        if (connected == 0 && ready == 0) return Fetch::ConnectTimeout;
        curl_off_t total = 0;
        api.easy_getinfo(c, CURLINFO_TOTAL_TIME_T, &total);
        return total >= curl_off_t(limits.totalSeconds) * 1000000 ? Fetch::TooSlow : Fetch::Stalled;
    }
    case CURLE_PARTIAL_FILE:
    case CURLE_GOT_NOTHING:
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
    case CURLE_HTTP2:
    case CURLE_HTTP2_STREAM:
        return Fetch::BrokenOff;
    // The announced length was over the limit; a body that only proved too large on arrival comes
    // as CURLE_WRITE_ERROR with tooLarge set.
    case CURLE_FILESIZE_EXCEEDED:
        return Fetch::TooLarge;
    case CURLE_WRITE_ERROR:
        return tooLarge ? Fetch::TooLarge : Fetch::Failed;
    case CURLE_ABORTED_BY_CALLBACK:
        return Fetch::Cancelled;
    // A status line or header that is no HTTP (another service answering on the port, a redirection to
    // another kind of address).
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_BAD_CONTENT_ENCODING:
        return Fetch::Malformed;
    case CURLE_TOO_MANY_REDIRECTS:
        return Fetch::Redirects;
    default:
        return Fetch::Failed;
    }
}

// What the teacher is told of a fault of the network that is none of the named outcomes.
QString failureReason(CURLcode code) {
    // Reached through fetchReason for Failed, and for NoConnection when a name could not be
    // resolved. Codes without a text of their own show their number, so that a report can still be
    // traced.
    switch (code) {
    case CURLE_COULDNT_RESOLVE_HOST:
        return QStringLiteral("找不到服务器（服务器地址无法解析，请检查服务器地址和本机网络）");
    case CURLE_COULDNT_RESOLVE_PROXY:
        return QStringLiteral("找不到代理服务器（请检查本机的代理设置）");
    case CURLE_URL_MALFORMAT:
        return QStringLiteral("服务器地址格式不对");
    case CURLE_PROXY:
        return QStringLiteral("代理服务器拒绝了连接");
    case CURLE_INTERFACE_FAILED:
        return QStringLiteral("本机网络接口出错");
    case CURLE_OUT_OF_MEMORY:
        return QStringLiteral("内存不足");
    case CURLE_FAILED_INIT:
    case CURLE_UNRECOVERABLE_POLL:
        return QStringLiteral("网络功能无法启动");
    case CURLE_WRITE_ERROR:
        return QStringLiteral("收到的数据无法保存");
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_ENGINE_NOTFOUND:
    case CURLE_SSL_ENGINE_SETFAILED:
    case CURLE_SSL_ENGINE_INITFAILED:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_SHUTDOWN_FAILED:
    case CURLE_SSL_CRL_BADFILE:
    case CURLE_SSL_CLIENTCERT:
        return QStringLiteral("加密连接（HTTPS）建立失败");
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_INVALIDCERTSTATUS:
        return QStringLiteral("服务器的证书不可信（加密连接被拒绝）");
    default:
        return QStringLiteral("网络错误（代码 %1）").arg(int(code));
    }
}

// Expects the limits the transfer really ran with, because the texts quote them: a stall limit of
// 15 is shown as 15 seconds, and 67108864 bytes as 65536 KB.
QString fetchReason(Fetch outcome, CURLcode code, const TransferLimits& limits) {
    switch (outcome) {
    case Fetch::Ok:
        return {};
    case Fetch::NoConnection:
        return code == CURLE_COULDNT_CONNECT ? QStringLiteral("连不上服务器") : failureReason(code);
    case Fetch::ConnectTimeout:
        return QStringLiteral("连接超时（%1秒内连不上服务器）").arg(limits.connectSeconds);
    case Fetch::Stalled:
        return QStringLiteral("服务器没有应答（%1秒内没有收到数据）").arg(limits.stallSeconds);
    case Fetch::TooSlow:
        return QStringLiteral("传输太慢（%1秒内没有传完）").arg(limits.totalSeconds);
    case Fetch::BrokenOff:
        return QStringLiteral("传输中断，数据不完整");
    case Fetch::TooLarge:
        return QStringLiteral("应答超过 %1 KB，不是报名数据，已停止接收").arg(limits.maxAnswerBytes / 1024);
    case Fetch::Cancelled:
        return QStringLiteral("已取消");
    case Fetch::Malformed:
        return QStringLiteral("服务器答复格式错误");
    case Fetch::Redirects:
        return QStringLiteral("服务器转向次数过多（可能是循环转向）");
    case Fetch::NoLibrary:
        // Takes g_curlMutex, so this must not be called while it is held.
        return curlLibrary().problem;
    case Fetch::Failed:
        break;
    }
    return failureReason(code);
}

struct Upload {
    const QByteArray* bytes;
    qsizetype offset = 0;
};

// Gives the next piece, at most what libcurl's buffer holds; 0 marks the end. With room for 16384
// bytes, 40000 bytes go out as 16384, 16384 and 7232. The offset never passes the size, which
// keeps the unsigned subtraction from wrapping.
size_t supplyUpload(char* buffer, size_t size, size_t count, void* source) {
    auto* up = static_cast<Upload*>(source);
    const size_t n = std::min(size * count, static_cast<size_t>(up->bytes->size() - up->offset));
    std::memcpy(buffer, up->bytes->constData() + up->offset, n);
    up->offset += static_cast<qsizetype>(n);
    return n;
}

// How far the FTP dialogue got, read from the commands libcurl sends.
enum class FtpStage { Login, ChangeFolder, Transfer };

int watchCommands(CURL*, curl_infotype type, char* data, size_t size, void* target) {
    // The debug callback also receives replies, data and libcurl's own remarks; only what is sent
    // as a command counts here. It has to return 0.
    if (type != CURLINFO_HEADER_OUT) return 0;
    auto* stage = static_cast<FtpStage*>(target);
    const QByteArray command = QByteArray(data, static_cast<qsizetype>(size)).left(4).toUpper();
    // Commands of the login, such as USER and PASS, leave the stage at Login. A CWD sets
    // ChangeFolder, and the next command of another kind sets Transfer. An upload into the login
    // folder sends no CWD, so the commands that prepare or start the transfer are named as well.
    if (command == "CWD ")
        *stage = FtpStage::ChangeFolder;
    else if (*stage == FtpStage::ChangeFolder || command == "EPSV" || command == "PASV" ||
             command == "TYPE" || command == "STOR")
        *stage = FtpStage::Transfer;
    return 0;
}

} // namespace

NameEncoding configuredNameEncoding() {
    // Upper and lower case do not matter but the hyphen does: "utf-8" gives Utf8, while "UTF8"
    // falls back to Gbk like any other value.
    return settings::netEntry().nameEncoding.compare(u"UTF-8", Qt::CaseInsensitive) == 0 ? NameEncoding::Utf8
                                                                                         : NameEncoding::Gbk;
}

TransferLimits setTransferLimits(const TransferLimits& limits) {
    return std::exchange(g_limits, limits);
}

// Dropping the table makes the next transfer load the new file and also forgets a remembered
// failure. References to the old table end here, so no transfer may be running.
QByteArray setNetworkLibrary(const QByteArray& file) {
    const std::lock_guard<std::mutex> lock(g_curlMutex);
    g_curl.reset();
    return std::exchange(g_curlFile, file);
}

FetchResult httpGet(const QString& host, const QStringList& pathSegments,
                    const std::function<bool()>& keepGoing) {
    return httpGet(host, pathSegments, configuredNameEncoding(), keepGoing);
}

FetchResult httpGet(const QString& host, const QStringList& pathSegments, NameEncoding encoding,
                    const std::function<bool()>& keepGoing) {
    // One copy serves both the transfer and the message, so the seconds quoted are the seconds
    // that applied.
    const TransferLimits limits = g_limits;
    // The host goes in unencoded, so that the colon of "server:8080" still separates the port.
    const QByteArray url = "http://" + host.toUtf8() + encodePath(pathSegments, encoding);
    Body body;
    body.limit = limits.maxAnswerBytes;
    const Curl& api = curlLibrary();
    if (!api.problem.isEmpty())
        return {Fetch::NoLibrary, 0, {}, fetchReason(Fetch::NoLibrary, CURLE_OK, limits)};
    CurlHandle curl(api.easy_init(), CurlDeleter{&api});
    if (!curl) return {Fetch::Failed, 0, {}, fetchReason(Fetch::Failed, CURLE_FAILED_INIT, limits)};
    CURL* c = curl.get();
    api.easy_setopt(c, CURLOPT_URL, url.constData());
    api.easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    api.easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
    // A redirection to another scheme, such as ftp, ends with CURLE_UNSUPPORTED_PROTOCOL, which
    // fetchOutcome reports as Malformed. The first request itself is plain http.
    api.easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    // Five redirections are followed; a sixth ends the transfer as Redirects.
    api.easy_setopt(c, CURLOPT_MAXREDIRS, 5L);
    applyLimits(api, c, limits);
    // An answer that announces its size is refused before its first byte.
    api.easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxAnswerBytes));
    api.easy_setopt(c, CURLOPT_WRITEFUNCTION, collectBody);
    api.easy_setopt(c, CURLOPT_WRITEDATA, &body);
    Headers headers;
    api.easy_setopt(c, CURLOPT_HEADERFUNCTION, watchHeaders);
    api.easy_setopt(c, CURLOPT_HEADERDATA, &headers);
    // An error page counts as success here, because libcurl is not told to fail on HTTP errors: a
    // 404 gives CURLE_OK, and its number is read below.
    const CURLcode code = perform(api, c, keepGoing);
    const Fetch outcome = fetchOutcome(api, code, c, body.tooLarge, headers.contradictory, limits);
    // libcurl writes a long through this pointer; an int would be too small on platforms with a
    // wider long.
    long status = 0;
    api.easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
    // After this, neither timings nor status can be read, so fetchOutcome and the status query
    // come first.
    curl.reset();
    if (outcome != Fetch::Ok) return {outcome, 0, {}, fetchReason(outcome, code, limits)};
    return {Fetch::Ok, int(status), textcodec::decodeText(body.bytes), {}};
}

QString uploadMessage(UploadResult result) {
    switch (result) {
    case UploadResult::Ok:
        return {};
    case UploadResult::NoLibrary:
        // Asks the table again for its problem; a failed load is remembered, so this does not
        // start a new one.
        return u"无法上传："_s + curlLibrary().problem + u"。"_s;
    case UploadResult::OpenFailed:
        return QStringLiteral("连网错误！请稍后再试。");
    case UploadResult::ConnectFailed:
        return QStringLiteral("连网障碍！请梢后再试。");
    case UploadResult::CwdFailed:
        return QStringLiteral("连接远程目录失败。");
    case UploadResult::StorFailed:
        return QStringLiteral("上传障碍！请稍后再试。");
    }
    return {};
}

UploadResult ftpUpload(const QString& host, const QString& user, const QString& password,
                       const QString& remoteDir, const QString& fileName, const QByteArray& bytes) {
    return ftpUpload(host, user, password, remoteDir, fileName, bytes, configuredNameEncoding());
}

UploadResult ftpUpload(const QString& host, const QString& user, const QString& password,
                       const QString& remoteDir, const QString& fileName, const QByteArray& bytes,
                       NameEncoding encoding) {
    // The folder is entered with one CWD of the whole path. An FTP URL's path starts in the login folder,
    // so a leading "/" is sent as "%2F" to keep an absolute folder absolute. An empty folder (or "/")
    // stays in the login folder.
    QByteArray folder = encodeName(remoteDir, encoding);
    while (folder.endsWith('/'))
        folder.chop(1);
    QByteArray url = "ftp://" + host.toUtf8() + '/';
    // mid(1) drops the slash that "%2F" stands for, and the slashes kept by toPercentEncoding("/")
    // separate the folders: "/a/b" gives "%2Fa/b/", "a/b" gives "a/b/".
    if (folder.startsWith('/'))
        url += "%2F" + folder.mid(1).toPercentEncoding("/") + '/';
    else if (!folder.isEmpty())
        url += folder.toPercentEncoding("/") + '/';
    // Encoding keeps characters with a meaning in URLs inside the name: "a#1.txt" becomes
    // "a%231.txt" and is not cut off at the "#".
    url += encodeName(fileName, encoding).toPercentEncoding();

    // User and password are passed as options, not in the URL, so they need the name encoding but
    // no percent-encoding; an "@" or ":" in them does no harm.
    const QByteArray userBytes = encodeName(user, encoding);
    const QByteArray passwordBytes = encodeName(password, encoding);
    Upload source{&bytes};
    FtpStage stage = FtpStage::Login;

    const Curl& api = curlLibrary();
    if (!api.problem.isEmpty()) return UploadResult::NoLibrary;
    CurlHandle curl(api.easy_init(), CurlDeleter{&api});
    if (!curl) return UploadResult::OpenFailed;
    CURL* c = curl.get();
    api.easy_setopt(c, CURLOPT_URL, url.constData());
    api.easy_setopt(c, CURLOPT_PROTOCOLS_STR, "ftp");
    api.easy_setopt(c, CURLOPT_USERNAME, userBytes.constData());
    api.easy_setopt(c, CURLOPT_PASSWORD, passwordBytes.constData());
    api.easy_setopt(c, CURLOPT_UPLOAD, 1L);
    api.easy_setopt(c, CURLOPT_READFUNCTION, supplyUpload);
    api.easy_setopt(c, CURLOPT_READDATA, &source);
    api.easy_setopt(c, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(bytes.size()));
    // libcurl's default would send one CWD for each part of the path.
    api.easy_setopt(c, CURLOPT_FTP_FILEMETHOD, static_cast<long>(CURLFTPMETHOD_SINGLECWD));
    api.easy_setopt(c, CURLOPT_FTP_CREATE_MISSING_DIRS, static_cast<long>(CURLFTP_CREATE_DIR_NONE));
    api.easy_setopt(c, CURLOPT_FTPPORT, nullptr); // passive
    api.easy_setopt(c, CURLOPT_TRANSFERTEXT, 0L); // binary
    api.easy_setopt(c, CURLOPT_APPEND, 0L);       // replace
    const TransferLimits limits = g_limits;
    applyLimits(api, c, limits);
    // Bounds the wait for the server's reply to a command.
    api.easy_setopt(c, CURLOPT_SERVER_RESPONSE_TIMEOUT, static_cast<long>(limits.stallSeconds));
    api.easy_setopt(c, CURLOPT_DEBUGFUNCTION, watchCommands);
    api.easy_setopt(c, CURLOPT_DEBUGDATA, &stage);
    api.easy_setopt(c, CURLOPT_VERBOSE, 1L); // feeds watchCommands; nothing is printed

    // Blocks until the end; only the limits above can stop an upload early.
    const CURLcode code = api.easy_perform(c);
    // Released here, while what the callbacks point at still lives: closing may still talk to the server.
    curl.reset();
    if (code == CURLE_OK) return UploadResult::Ok;
    // These codes settle the result by themselves, whatever stage was reached.
    switch (code) {
    case CURLE_FAILED_INIT:
    case CURLE_OUT_OF_MEMORY:
    case CURLE_URL_MALFORMAT:
    case CURLE_UNSUPPORTED_PROTOCOL:
        return UploadResult::OpenFailed;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT:
    case CURLE_LOGIN_DENIED:
        return UploadResult::ConnectFailed;
    default:
        break;
    }
    // Other codes, a timeout for instance, can occur at any point, so the stage decides: during
    // the login it is ConnectFailed, while data is flowing StorFailed.
    switch (stage) {
    case FtpStage::Login:
        return UploadResult::ConnectFailed;
    case FtpStage::ChangeFolder:
        return UploadResult::CwdFailed;
    case FtpStage::Transfer:
        return UploadResult::StorFailed;
    }
    return UploadResult::StorFailed;
}

} // namespace net
