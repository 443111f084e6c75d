#pragma once

// The two network services of the entry exchange: fetching a text file from the meet's web server and
// uploading a file to its FTP server. Both block the calling thread (the window shows the hourglass).
// A host may carry ":port"; without it the usual port (80, 21) is used.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace net {

// How file and folder names travel in request paths and FTP commands.
enum class NameEncoding { Gbk, Utf8 };

// The encoding chosen in the settings (group "NetEntry", key "nameEncoding"); GBK unless set to UTF-8.
NameEncoding configuredNameEncoding();

// Longest wait for an answer, in seconds.
constexpr int timeLimitSeconds = 60;

// GET http://host/seg1/seg2/… with every segment percent-encoded in the name encoding. Returns the body
// of whatever the server answers (an error page included), decoded by the reading rule of received texts
// (GBK unless a byte-order mark says otherwise). No connection, no answer within the time limit: an empty
// text.
QString httpGetText(const QString& host, const QStringList& pathSegments);
QString httpGetText(const QString& host, const QStringList& pathSegments, NameEncoding encoding);

enum class UploadResult {
    Ok,
    OpenFailed,    // the network service could not be started
    ConnectFailed, // server unreachable or login refused
    CwdFailed,     // the remote folder could not be entered; nothing was sent
    StorFailed,    // the transfer failed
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
