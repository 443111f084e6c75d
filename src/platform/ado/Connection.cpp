/*
 * Resolves a connection string to a file path and holds a share of the one Database kept for that
 * file, through which the work on the file goes. Copies of a connection share that same handle.
 * Work on the file needs open() first and raises an error without it, while filePath() and
 * isReadOnly() answer empty or false on a closed connection.
 */
#include "platform/ado/Connection.h"

#include "platform/ado/Database.h"
#include "platform/ado/Transaction.h"
#include "platform/vb/Runtime.h"

#include <QRandomGenerator>
#include <QRegularExpression>

#include <limits>

using namespace Qt::StringLiterals;

namespace ado {

namespace {

// "[名单]" and "\"名单\"" name the same table as 名单.
QString unquoteName(const QString& name) {
    // The size check comes first because front() and back() need a character, and a lone quote
    // would otherwise match as both ends of a pair.
    if (name.size() >= 2 &&
        ((name.front() == u'[' && name.back() == u']') || (name.front() == u'"' && name.back() == u'"') ||
         (name.front() == u'`' && name.back() == u'`')))
        return name.mid(1, name.size() - 2);
    return name;
}

} // namespace

Connection::Connection() = default;

Connection::Connection(const QString& connectionString) {
    open(connectionString);
}

Connection::~Connection() = default;
Connection::Connection(const Connection&) = default;
Connection& Connection::operator=(const Connection&) = default;

QString Connection::resolvePath(const QString& connectionString) {
    static const QRegularExpression dataSource(u"(?:^|;)\\s*Data Source\\s*=([^;]*)"_s,
                                               QRegularExpression::CaseInsensitiveOption);
    const auto m = dataSource.match(connectionString);
    QString path = m.hasMatch() ? m.captured(1) : connectionString;
    // Trimming comes before the quote test, which looks at the outermost characters: from `Data
    // Source= "a.db" ;` the capture is ` "a.db" `, then `"a.db"`, then `a.db`.
    path = vb::trim(path);
    if (path.size() >= 2 && path.front() == u'"' && path.back() == u'"') path = path.mid(1, path.size() - 2);
    return path;
}

void Connection::setViewOnly(const QString& path, const QString& reason) {
    detail::Database::setViewOnly(path, reason);
}

void Connection::open(const QString& connectionString) {
    // Opened into a local first: if this throws, the connection keeps its previous database and
    // string.
    auto db = detail::Database::open(resolvePath(connectionString));
    m_db = std::move(db);
    m_connectionString = connectionString;
}

void Connection::close() {
    // Gives up only this connection's share; the handle lives on while others hold it.
    m_db.reset();
}

QString Connection::filePath() const {
    return m_db ? m_db->path() : QString();
}

bool Connection::isReadOnly() const {
    return m_db && m_db->isReadOnly();
}

QString Connection::writeProblem() const {
    if (!m_db) detail::databaseError(u"连接没有打开"_s);
    return m_db->writeProblem();
}

qint32 Connection::fileNumber() const {
    if (!m_db) detail::databaseError(u"连接没有打开"_s);
    detail::Statement read(*m_db, u"PRAGMA user_version"_s);
    return read.step() ? static_cast<qint32>(read.columnInt64(0)) : 0;
}

qint32 Connection::numberFile() {
    // fileNumber() also raises when the connection is closed, so m_db is set below.
    if (const qint32 number = fileNumber(); number != 0) return number;
    // The range starts at 1 because 0 means the file has no number yet.
    const auto number =
        static_cast<qint32>(QRandomGenerator::system()->bounded(1, std::numeric_limits<qint32>::max()));
    m_db->exec(u"PRAGMA user_version = "_s + QString::number(number));
    return number;
}

void Connection::execute(const QString& sql) {
    if (!m_db) detail::databaseError(u"连接没有打开"_s);
    // One unbroken word may follow "from", so a statement with a where clause does not match and
    // is refused.
    static const QRegularExpression deleteAll(u"^\\s*delete\\s+from\\s+(\\S+)\\s*;?\\s*$"_s,
                                              QRegularExpression::CaseInsensitiveOption);
    const auto m = deleteAll.match(sql);
    if (!m.hasMatch()) detail::databaseError(u"不接受的语句：“"_s + sql + u"”"_s);
    const QString table = unquoteName(m.captured(1));
    if (m_db->tableColumns(table).empty()) detail::databaseError(u"找不到表“"_s + table + u"”"_s);
    Transaction transaction(m_db);
    // The name was unquoted above, so `[名单]` is quoted here as `"名单"` and not with its brackets as
    // part of the name.
    m_db->exec(u"DELETE FROM "_s + detail::quoteIdentifier(table));
    transaction.commit();
}

void Connection::setColumnKind(const QString& table, const QString& column, ColumnKind kind) {
    if (!m_db) detail::databaseError(u"连接没有打开"_s);
    m_db->setColumnKind(table, column, kind);
}

} // namespace ado
