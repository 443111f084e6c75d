#pragma once

// Servers on 127.0.0.1 for the network tests: an HTTP server answering from a table of paths, and an FTP
// server (pyftpdlib) over a temporary root folder. Each listens on a free port chosen by the system and
// stops when the object goes.

#include <QByteArray>
#include <QMap>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>

namespace testsupport {

// A port on 127.0.0.1 where nothing listens (it was free a moment ago).
quint16 closedLoopbackPort();

class LoopbackHttpServer {
public:
    // How an answer goes wrong, for the tests of slow and broken servers.
    enum class Misbehaviour {
        None,
        Stall,            // reads the request and never answers, holding the connection open
        BreakOff,         // announces the whole body, sends its first half and closes
        Flood,            // announces a body of 2 GiB and sends the body again and again
        FloodUnannounced, // the same without announcing a length
        TwoLengths,       // announces the body's length, then half of it, and sends the whole body
        BadLength,        // announces a length that is no number
        NotHttp,          // answers a line of text and no HTTP status line
    };

    struct Answer {
        int status = 200;
        QByteArray body;
        QByteArray contentType = "text/plain";
        Misbehaviour misbehaviour = Misbehaviour::None;
        QByteArray headers = {}; // further header lines, each ending in CR LF ("Location: /x\r\n")
    };

    // Serves on its own thread, so a caller that blocks while it waits for the answer is served.
    LoopbackHttpServer();
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    bool isListening() const { return m_listener >= 0; }
    quint16 port() const { return m_port; }
    QString host() const; // "127.0.0.1:<port>"

    // The answer to a GET of this path, exactly as the request line carries it (percent-encoded).
    // Unknown paths get a 404 page.
    void setAnswer(const QByteArray& rawPath, const Answer& answer);
    // The paths of the requests received so far, in order.
    QList<QByteArray> requestedPaths() const;

private:
    void serve();
    void answer(int connection);
    // Keeps a connection open without a word until the client goes or the server stops.
    void holdOpen(int connection);
    // Sends the body again and again until the client goes or the server stops.
    void flood(int connection, const QByteArray& body);

    int m_listener = -1;
    quint16 m_port = 0;
    std::atomic<bool> m_stop{false};
    mutable std::mutex m_mutex;
    QMap<QByteArray, Answer> m_answers;
    QList<QByteArray> m_requested;
    std::thread m_thread;
};

// A server that takes connections and never says a word: the system's queue completes every connection,
// and nothing is read or written on it.
class LoopbackSilentServer {
public:
    LoopbackSilentServer();
    ~LoopbackSilentServer();
    LoopbackSilentServer(const LoopbackSilentServer&) = delete;
    LoopbackSilentServer& operator=(const LoopbackSilentServer&) = delete;

    bool isListening() const { return m_listener >= 0; }
    QString host() const; // "127.0.0.1:<port>"

private:
    int m_listener = -1;
    quint16 m_port = 0;
};

class LoopbackFtpServer {
public:
    // The entry server's script over a fresh root folder: one account with full rights, and the account
    // "reader" (same password) that may look but not write. nameEncoding is how the server reads the names
    // in commands and web paths ("gbk", "utf8"). With the web service, root/httpdocs is served too.
    LoopbackFtpServer(const QString& user, const QString& password,
                      const QString& nameEncoding = QStringLiteral("gbk"), bool withWeb = false);
    ~LoopbackFtpServer();
    LoopbackFtpServer(const LoopbackFtpServer&) = delete;
    LoopbackFtpServer& operator=(const LoopbackFtpServer&) = delete;

    bool isListening() const { return m_port != 0; }
    QString startError() const { return m_error; }
    quint16 port() const { return m_port; }
    QString host() const;                     // "127.0.0.1:<port>"
    QString root() const;                     // the folder the server shows as "/"
    int webPort() const { return m_webPort; } // -1 without the web service

private:
    QTemporaryDir m_root;
    std::unique_ptr<QProcess> m_process;
    quint16 m_port = 0;
    int m_webPort = -1;
    QString m_error;
};

} // namespace testsupport
