/*
 * Gives network tests peers on 127.0.0.1. The HTTP server answers from its own thread, one
 * connection at a time, with answers the test sets by path; a mutex guards those answers and the
 * list of requested paths. Its waits for a client are cut into 50 ms slices so that the thread
 * notices m_stop soon. The silent server listens without ever accepting, and the FTP server is a
 * Python script run as a child process that reports its ports on standard output.
 */
#include "support/LoopbackServers.h"
#include "support/Deadlines.h"

#include <QDir>
#include <QFile>

#include <arpa/inet.h>
#include <cerrno>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace testsupport {

namespace {

// A socket bound to 127.0.0.1 on a free port; -1 on failure.
int bindLoopback(quint16& port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel choose a free one; getsockname then tells which.
    addr.sin_port = 0;
    socklen_t len = sizeof addr;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
        ::close(fd);
        return -1;
    }
    port = ntohs(addr.sin_port);
    return fd;
}

// Also true when the peer has hung up or the socket has an error, so the recv that follows reports
// it. A timeout and a failed poll both give false.
bool waitReadable(int fd, int ms) {
    pollfd p{fd, POLLIN, 0};
    return ::poll(&p, 1, ms) > 0;
}

bool sendAll(int connection, const QByteArray& bytes) {
    qsizetype sent = 0;
    while (sent < bytes.size()) {
        // send may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a vanished
        // client into an error instead of a SIGPIPE that would end the test program.
        const ssize_t n = ::send(connection, bytes.constData() + sent,
                                 static_cast<size_t>(bytes.size() - sent), MSG_NOSIGNAL);
        if (n <= 0) return false;
        sent += n;
    }
    return true;
}

QByteArray reasonPhrase(int status) {
    switch (status) {
    case 200:
        return "OK";
    case 302:
        return "Found";
    case 404:
        return "Not Found";
    case 500:
        return "Internal Server Error";
    default:
        return "Status";
    }
}

} // namespace

// The socket is bound to learn a free port and closed without ever listening, so a connection
// there is refused unless something else takes the port. Gives 0 when no socket could be bound.
quint16 closedLoopbackPort() {
    quint16 port = 0;
    const int fd = bindLoopback(port);
    if (fd >= 0) ::close(fd);
    return port;
}

LoopbackHttpServer::LoopbackHttpServer() {
    m_listener = bindLoopback(m_port);
    if (m_listener >= 0 && ::listen(m_listener, 16) != 0) {
        ::close(m_listener);
        m_listener = -1;
    }
    // Without a listener no thread starts, and the destructor has nothing to join.
    if (m_listener >= 0) m_thread = std::thread([this] { serve(); });
}

LoopbackHttpServer::~LoopbackHttpServer() {
    m_stop = true;
    // The thread still polls the listener, so it must have ended before the descriptor is closed.
    if (m_thread.joinable()) m_thread.join();
    if (m_listener >= 0) ::close(m_listener);
}

QString LoopbackHttpServer::host() const {
    return QStringLiteral("127.0.0.1:%1").arg(m_port);
}

void LoopbackHttpServer::setAnswer(const QByteArray& rawPath, const Answer& answer) {
    std::lock_guard lock(m_mutex);
    m_answers.insert(rawPath, answer);
}

QList<QByteArray> LoopbackHttpServer::requestedPaths() const {
    std::lock_guard lock(m_mutex);
    return m_requested;
}

void LoopbackHttpServer::serve() {
    while (!m_stop) {
        if (!waitReadable(m_listener, 50)) continue;
        const int connection = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0) continue;
        // Runs on this same thread: while a stalled or flooded client stays connected, no other
        // one is accepted.
        answer(connection);
        ::close(connection);
    }
}

void LoopbackHttpServer::answer(int connection) {
    QByteArray request;
    // However long the client takes to send its request on a busy machine: until it has sent it, or gone,
    // or the server stops.
    while (!request.contains("\r\n\r\n") && request.size() < 65536) {
        if (m_stop) return;
        if (!waitReadable(connection, 50)) continue;
        char buffer[4096];
        const ssize_t n = ::recv(connection, buffer, sizeof buffer, 0);
        if (n <= 0) return;
        request.append(buffer, n);
    }
    // "GET /a?b=1 HTTP/1.1" splits into three, and the middle one, query included and not decoded,
    // is the key into the answers. A line without spaces gives an empty path.
    const QList<QByteArray> requestLine = request.left(request.indexOf("\r\n")).split(' ');
    const QByteArray path = requestLine.value(1);
    Answer a;
    {
        // Held only for the lookup, and the answer is copied out, so a test can set answers or
        // read the paths while a response is still being sent.
        std::lock_guard lock(m_mutex);
        m_requested << path;
        const auto found = m_answers.constFind(path);
        if (found != m_answers.constEnd())
            a = *found;
        else
            a = {404, "<html><body>404 Not Found</body></html>", "text/html"};
    }
    using M = Misbehaviour;
    if (a.misbehaviour == M::Stall) {
        holdOpen(connection);
        return;
    }
    if (a.misbehaviour == M::NotHttp) {
        sendAll(connection, "Service ready\r\n\r\n" + a.body);
        return;
    }
    QByteArray response = "HTTP/1.1 " + QByteArray::number(a.status) + ' ' + reasonPhrase(a.status) + "\r\n";
    response += "Content-Type: " + a.contentType + "\r\n";
    // 2147483648 is one more than a signed 32-bit integer holds. FloodUnannounced gets no length
    // at all, which leaves the client to read until the connection closes.
    if (a.misbehaviour == M::Flood)
        response += "Content-Length: 2147483648\r\n";
    else if (a.misbehaviour == M::BadLength)
        response += "Content-Length: many\r\n";
    else if (a.misbehaviour != M::FloodUnannounced)
        response += "Content-Length: " + QByteArray::number(a.body.size()) + "\r\n";
    // The full length is already written above: a body of 10 bytes is announced as 10 and then as
    // 5, and sent whole.
    if (a.misbehaviour == M::TwoLengths)
        response += "Content-Length: " + QByteArray::number(a.body.size() / 2) + "\r\n";
    response += a.headers;
    response += "Connection: close\r\n\r\n";
    if (a.misbehaviour == M::Flood || a.misbehaviour == M::FloodUnannounced) {
        if (sendAll(connection, response))
            flood(connection, a.body.isEmpty() ? QByteArray(4096, 'x') : a.body);
        return;
    }
    // The header has promised the whole body: of 11 bytes announced only 5 are sent before the
    // connection closes.
    response += a.misbehaviour == M::BreakOff ? a.body.left(a.body.size() / 2) : a.body;
    sendAll(connection, response);
}

void LoopbackHttpServer::holdOpen(int connection) {
    char buffer[4096];
    while (!m_stop) {
        if (!waitReadable(connection, 50)) continue;
        // What the client still sends is read and thrown away; the read is there to notice it
        // leaving.
        if (::recv(connection, buffer, sizeof buffer, 0) <= 0) return; // the client has gone
    }
}

// Sends the body over and over until the client goes or the server stops. The body must not be
// empty, or the chunk would never grow; answer() puts 4096 bytes in its place, which 16 rounds
// bring to 65536.
void LoopbackHttpServer::flood(int connection, const QByteArray& body) {
    QByteArray chunk;
    while (chunk.size() < 65536)
        chunk += body;
    while (!m_stop) {
        pollfd p{connection, POLLOUT, 0};
        if (::poll(&p, 1, 50) <= 0) continue;
        if ((p.revents & (POLLERR | POLLHUP)) != 0) return;
        // Not blocking, so a client that stops reading cannot keep the thread from seeing m_stop.
        // After a partial send the next one starts at the front of the chunk again.
        if (::send(connection, chunk.constData(), static_cast<size_t>(chunk.size()),
                   MSG_NOSIGNAL | MSG_DONTWAIT) < 0 &&
            errno != EAGAIN && errno != EWOULDBLOCK)
            return;
    }
}

// The kernel completes connections from the listen queue by itself, so a client connects and then
// waits for a reply that does not come.
LoopbackSilentServer::LoopbackSilentServer() {
    m_listener = bindLoopback(m_port);
    if (m_listener >= 0 && ::listen(m_listener, 16) != 0) {
        ::close(m_listener);
        m_listener = -1;
    }
}

LoopbackSilentServer::~LoopbackSilentServer() {
    if (m_listener >= 0) ::close(m_listener);
}

QString LoopbackSilentServer::host() const {
    return QStringLiteral("127.0.0.1:%1").arg(m_port);
}

LoopbackFtpServer::LoopbackFtpServer(const QString& user, const QString& password,
                                     const QString& nameEncoding, bool withWeb) {
    if (!m_root.isValid()) {
        m_error = QStringLiteral("no temporary folder");
        return;
    }
    const QString script =
        QString::fromUtf8(KESTRUNE_TEST_SOURCE_DIR) + QStringLiteral("/tools/entry-server/entry_server.py");
    m_process = std::make_unique<QProcess>();
    // Kept apart so that error output cannot mix with the line of ports.
    m_process->setProcessChannelMode(QProcess::SeparateChannels);
    m_process->start(QStringLiteral("/usr/bin/python3"),
                     {script, m_root.path(), QStringLiteral("--user"), user, QStringLiteral("--password"),
                      password, QStringLiteral("--encoding"), nameEncoding, QStringLiteral("--host"),
                      QStringLiteral("127.0.0.1"), QStringLiteral("--ftp-port"), QStringLiteral("0"),
                      QStringLiteral("--http-port"), withWeb ? QStringLiteral("0") : QStringLiteral("-1"),
                      QStringLiteral("--reader"), QStringLiteral("--print-ports"),
                      QStringLiteral("--watch-stdin")});
    if (!m_process->waitForStarted(HangMs)) {
        m_error = m_process->errorString();
        return;
    }
    // The server prints its port once it listens.
    QByteArray out;
    // Output may arrive in pieces, so it is gathered up to the first line end; a server that exits
    // or stays quiet for HangMs ends the loop too.
    while (!out.contains('\n') && m_process->waitForReadyRead(HangMs))
        out += m_process->readAllStandardOutput();
    // "<ftp port> <web port>", the web port -1 without the web service.
    const QList<QByteArray> ports = out.trimmed().split(' ');
    bool ok = false;
    // Empty or unreadable output fails the conversion, and the server's error output becomes the
    // reason.
    const quint16 port = ports.value(0).toUShort(&ok);
    if (ok) {
        m_port = port;
        // Read as a signed number, since -1 is a valid answer here.
        m_webPort = ports.value(1).toInt();
    } else
        m_error = QString::fromLocal8Bit(m_process->readAllStandardError());
}

LoopbackFtpServer::~LoopbackFtpServer() {
    if (m_process && m_process->state() != QProcess::NotRunning) {
        m_process->kill();
        m_process->waitForFinished(5000);
    }
}

QString LoopbackFtpServer::host() const {
    return QStringLiteral("127.0.0.1:%1").arg(m_port);
}

QString LoopbackFtpServer::root() const {
    return m_root.path();
}

} // namespace testsupport
