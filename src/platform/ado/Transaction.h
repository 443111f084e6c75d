#pragma once

#include "platform/ado/Connection.h"

#include <memory>

namespace ado {

namespace detail {
class Database;
}

// Every multi-row write runs inside one of these: the writes become visible together on commit(), and
// leaving the scope without commit() (an error, an early return) rolls all of them back. Guards nest:
// an inner guard is a savepoint of the outer transaction.
//
// A walk that stores many rows through an immediate recordset wraps itself in one guard: each row's store
// (one statement, applied whole or not at all) joins its transaction, and the file is written once. When the
// guard rolls back, every recordset that stored rows inside it reads its rows again (sort and filter kept,
// pending changes dropped), so none of them shows rows as stored that the rollback took back out.
class Transaction {
public:
    explicit Transaction(const Connection& connection);
    explicit Transaction(std::shared_ptr<detail::Database> database);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    // Failing to commit raises vb::Error 3000 and the guard still rolls back.
    void commit();

private:
    void rollback() noexcept;
    void forgetWritten() noexcept;

    std::shared_ptr<detail::Database> m_db;
    QString m_savepoint; // empty for the outermost transaction
    bool m_done = false;
};

} // namespace ado
