#pragma once

// The two network services of the entry exchange: fetching a text file from the meet's web server and
// uploading a file to its FTP server. Both run on the calling thread; a fetch lets its caller follow the
// user (a progress box with 取消) while it waits. A host may carry ":port"; without it the usual port
// (80, 21) is used. The network library (libcurl) is loaded on the first transfer; a machine without it
// hears why when it tries one.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

namespace net {

// How file and folder names travel in request paths and FTP commands.
enum class NameEncoding { Gbk, Utf8 };

// The encoding chosen in the settings (group "NetEntry", key "nameEncoding"); GBK unless set to UTF-8.
NameEncoding configuredNameEncoding();

// How long a transfer may wait and how much it may take. A slow or silent server ends a transfer within
// seconds, so a run over many units never holds the window for minutes.
struct TransferLimits {
    int connectSeconds = 10;                  // to reach the server
    int stallSeconds = 15;                    // without a byte coming or going, once connected
    int totalSeconds = 120;                   // the whole transfer, for a server that trickles
    qint64 maxAnswerBytes = 64 * 1024 * 1024; // no text file of ours comes near it
};

// Replaces the limits every transfer runs with (tests shorten them); returns the previous ones.
TransferLimits setTransferLimits(const TransferLimits& limits);

// The file the network library is loaded from at the next transfer, "libcurl.so.4" unless replaced (tests
// name one that is not there); returns the previous one.
QByteArray setNetworkLibrary(const QByteArray& file);

enum class Fetch {
    Ok,
    NoConnection,   // the server cannot be reached
    ConnectTimeout, // no connection within the connect limit
    Stalled,        // connected, but nothing came within the stall limit
    TooSlow,        // the answer did not come whole within the total limit
    BrokenOff,      // the connection ended before the answer was whole
    TooLarge,       // the answer is larger than any text of ours
    Cancelled,      // the caller stopped it (取消)
    Malformed,      // the answer breaks the rules of HTTP: a garbled status line or header, two lengths
    Redirects,      // the server sent the request on and on (a loop of redirections)
    NoLibrary,      // the network library cannot be loaded
    Failed,         // another fault of the network
};

struct FetchResult {
    Fetch outcome = Fetch::Failed;
    int status = 0; // the HTTP status of the answer (200, 404, 500 …) when Ok, else 0
    QString text;   // the answer's body, decoded; empty unless Ok
    QString reason; // why there is no answer, for the user ("连接超时（10秒内连不上服务器）"); empty for Ok

    bool ok() const { return outcome == Fetch::Ok; }
};

// GET http://host/seg1/seg2/… with every segment percent-encoded in the name encoding. Whatever the server
// answers is Ok, an error page included: its status tells the caller what it is, its body is decoded by
// the reading rule of received texts (GBK unless a byte-order mark says otherwise). keepGoing, when given, is
// asked several times a second while the transfer runs; false stops it at once (Cancelled).
FetchResult httpGet(const QString& host, const QStringList& pathSegments,
                    const std::function<bool()>& keepGoing = {});
FetchResult httpGet(const QString& host, const QStringList& pathSegments, NameEncoding encoding,
                    const std::function<bool()>& keepGoing = {});

enum class UploadResult {
    Ok,
    NoLibrary,     // the network library cannot be loaded
    OpenFailed,    // the network service could not be started
    ConnectFailed, // server unreachable or login refused
    CwdFailed,     // the remote folder could not be entered; nothing was sent
    StorFailed,    // the transfer failed, stalled or broke off
};

// The message shown for an upload result; empty for Ok.
QString uploadMessage(UploadResult result);

// Uploads bytes as remoteDir/fileName: passive mode, binary, replacing a file of that name. remoteDir is
// entered with one change of folder ("/httpdocs/Games/<school>"); a folder that is not there is not made.
// Every handle is released before returning.
UploadResult ftpUpload(const QString& host, const QString& user, const QString& password,
                       const QString& remoteDir, const QString& fileName, const QByteArray& bytes);
UploadResult ftpUpload(const QString& host, const QString& user, const QString& password,
                       const QString& remoteDir, const QString& fileName, const QByteArray& bytes,
                       NameEncoding encoding);

} // namespace net
