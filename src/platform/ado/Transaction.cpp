#include "platform/ado/Transaction.h"

#include "platform/ado/Database.h"
#include "platform/ado/RowStore.h"
#include "platform/vb/Error.h"

#include <QDebug>

#include <sqlite3.h>

using namespace Qt::StringLiterals;

namespace ado {

Transaction::Transaction(const Connection& connection) : Transaction(connection.database()) {}

Transaction::Transaction(std::shared_ptr<detail::Database> database) : m_db(std::move(database)) {
    if (!m_db) detail::databaseError(u"连接没有打开"_s);
    if (sqlite3_get_autocommit(m_db->handle())) {
        // IMMEDIATE takes the write lock at once, so a busy database fails here and not halfway.
        m_db->exec(u"BEGIN IMMEDIATE"_s);
    } else {
        m_savepoint = m_db->nextSavepointName();
        m_db->exec(u"SAVEPOINT "_s + m_savepoint);
    }
    m_db->beginWriters();
}

Transaction::~Transaction() {
    if (!m_done) {
        rollback();
        forgetWritten();
    }
}

void Transaction::commit() {
    if (m_done) return;
    if (m_savepoint.isEmpty())
        m_db->exec(u"COMMIT"_s);
    else
        m_db->exec(u"RELEASE "_s + m_savepoint);
    m_done = true;
    // What was stored here is now the enclosing guard's to keep or to take back.
    for (const auto& store : m_db->endWriters())
        m_db->noteWriter(store);
}

void Transaction::rollback() noexcept {
    m_done = true;
    const QByteArray sql = m_savepoint.isEmpty()
                               ? QByteArrayLiteral("ROLLBACK")
                               : (u"ROLLBACK TO "_s + m_savepoint + u"; RELEASE "_s + m_savepoint).toUtf8();
    // A failed statement may already have ended the transaction; then there is nothing to undo.
    if (m_savepoint.isEmpty() && sqlite3_get_autocommit(m_db->handle())) return;
    if (sqlite3_exec(m_db->handle(), sql.constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
        qWarning("Rollback failed: %s", sqlite3_errmsg(m_db->handle()));
}

void Transaction::forgetWritten() noexcept {
    for (const auto& weak : m_db->endWriters()) {
        const auto store = weak.lock();
        if (!store) continue;
        try {
            store->load(nullptr);
        } catch (const vb::Error& e) {
            qWarning("A recordset could not be read again after a rollback: %s", e.what());
        }
    }
}

} // namespace ado
