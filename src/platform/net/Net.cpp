#include "platform/net/Net.h"

#include "platform/settings/Settings.h"
#include "platform/textcodec/TextCodec.h"

#include <curl/curl.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>

namespace net {

namespace {

// An answer larger than this is no text file of ours; the transfer is abandoned.
constexpr qsizetype maxBodyBytes = 64 * 1024 * 1024;

// Loopback never goes through a proxy; everything else follows the desktop's proxy variables.
constexpr const char* noProxy = "localhost,127.0.0.1,::1";

void initCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct CurlDeleter {
    void operator()(CURL* c) const { curl_easy_cleanup(c); }
};
using CurlHandle = std::unique_ptr<CURL, CurlDeleter>;

CurlHandle newHandle() {
    initCurlOnce();
    return CurlHandle(curl_easy_init());
}

QByteArray encodeName(const QString& name, NameEncoding encoding) {
    return encoding == NameEncoding::Utf8 ? name.toUtf8() : textcodec::toGbk(name);
}

QByteArray encodePath(const QStringList& segments, NameEncoding encoding) {
    QByteArray path;
    for (const QString& s : segments)
        path += '/' + encodeName(s, encoding).toPercentEncoding();
    return path.isEmpty() ? QByteArray("/") : path;
}

size_t collectBody(char* data, size_t size, size_t count, void* target) {
    auto* body = static_cast<QByteArray*>(target);
    const size_t n = size * count;
    if (body->size() + static_cast<qsizetype>(n) > maxBodyBytes) return 0; // makes the transfer fail
    body->append(data, static_cast<qsizetype>(n));
    return n;
}

struct Upload {
    const QByteArray* bytes;
    qsizetype offset = 0;
};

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
    if (type != CURLINFO_HEADER_OUT) return 0;
    auto* stage = static_cast<FtpStage*>(target);
    const QByteArray command = QByteArray(data, static_cast<qsizetype>(size)).left(4).toUpper();
    if (command == "CWD ")
        *stage = FtpStage::ChangeFolder;
    else if (*stage == FtpStage::ChangeFolder || command == "EPSV" || command == "PASV" ||
             command == "TYPE" || command == "STOR")
        *stage = FtpStage::Transfer;
    return 0;
}

} // namespace

NameEncoding configuredNameEncoding() {
    return settings::netEntry().nameEncoding.compare(u"UTF-8", Qt::CaseInsensitive) == 0 ? NameEncoding::Utf8
                                                                                         : NameEncoding::Gbk;
}

QString httpGetText(const QString& host, const QStringList& pathSegments) {
    return httpGetText(host, pathSegments, configuredNameEncoding());
}

QString httpGetText(const QString& host, const QStringList& pathSegments, NameEncoding encoding) {
    const QByteArray url = "http://" + host.toUtf8() + encodePath(pathSegments, encoding);
    QByteArray body;
    CurlHandle curl = newHandle();
    if (!curl) return {};
    CURL* c = curl.get();
    curl_easy_setopt(c, CURLOPT_URL, url.constData());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(c, CURLOPT_TIMEOUT, static_cast<long>(timeLimitSeconds));
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_NOPROXY, noProxy);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, collectBody);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &body);
    const CURLcode code = curl_easy_perform(c);
    curl.reset();
    return code == CURLE_OK ? textcodec::decodeText(body) : QString();
}

QString uploadMessage(UploadResult result) {
    switch (result) {
    case UploadResult::Ok:
        return {};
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
    if (folder.startsWith('/'))
        url += "%2F" + folder.mid(1).toPercentEncoding("/") + '/';
    else if (!folder.isEmpty())
        url += folder.toPercentEncoding("/") + '/';
    url += encodeName(fileName, encoding).toPercentEncoding();

    const QByteArray userBytes = encodeName(user, encoding);
    const QByteArray passwordBytes = encodeName(password, encoding);
    Upload source{&bytes};
    FtpStage stage = FtpStage::Login;

    CurlHandle curl = newHandle();
    if (!curl) return UploadResult::OpenFailed;
    CURL* c = curl.get();
    curl_easy_setopt(c, CURLOPT_URL, url.constData());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "ftp");
    curl_easy_setopt(c, CURLOPT_USERNAME, userBytes.constData());
    curl_easy_setopt(c, CURLOPT_PASSWORD, passwordBytes.constData());
    curl_easy_setopt(c, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(c, CURLOPT_READFUNCTION, supplyUpload);
    curl_easy_setopt(c, CURLOPT_READDATA, &source);
    curl_easy_setopt(c, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(bytes.size()));
    curl_easy_setopt(c, CURLOPT_FTP_FILEMETHOD, static_cast<long>(CURLFTPMETHOD_SINGLECWD));
    curl_easy_setopt(c, CURLOPT_FTP_CREATE_MISSING_DIRS, static_cast<long>(CURLFTP_CREATE_DIR_NONE));
    curl_easy_setopt(c, CURLOPT_FTPPORT, nullptr); // passive
    curl_easy_setopt(c, CURLOPT_TRANSFERTEXT, 0L); // binary
    curl_easy_setopt(c, CURLOPT_APPEND, 0L);       // replace
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, static_cast<long>(timeLimitSeconds));
    curl_easy_setopt(c, CURLOPT_SERVER_RESPONSE_TIMEOUT, static_cast<long>(timeLimitSeconds));
    // A stalled transfer ends after the time limit without a byte.
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, static_cast<long>(timeLimitSeconds));
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_NOPROXY, noProxy);
    curl_easy_setopt(c, CURLOPT_DEBUGFUNCTION, watchCommands);
    curl_easy_setopt(c, CURLOPT_DEBUGDATA, &stage);
    curl_easy_setopt(c, CURLOPT_VERBOSE, 1L); // feeds watchCommands; nothing is printed

    const CURLcode code = curl_easy_perform(c);
    // Released here, while what the callbacks point at still lives: closing may still talk to the server.
    curl.reset();
    if (code == CURLE_OK) return UploadResult::Ok;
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
