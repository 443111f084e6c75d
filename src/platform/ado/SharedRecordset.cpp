/*
 * Opens one recordset on first use and hands the same object to later callers. While it is open, a
 * changed record source or connection string has no effect until refresh().
 */
#include "platform/ado/SharedRecordset.h"

namespace ado {

SharedRecordset::SharedRecordset(const QString& connectionString, const QString& recordSource, LockType lock)
    : m_connectionString(connectionString), m_recordSource(recordSource), m_lock(lock) {}

Recordset& SharedRecordset::opened() {
    if (!m_recordset.isOpen()) refresh();
    return m_recordset;
}

Recordset& SharedRecordset::openedFirstRows(int rowsNow) {
    if (!m_recordset.isOpen()) m_recordset.openFirstRows(m_recordSource, connection(), m_lock, rowsNow);
    return m_recordset;
}

const Connection& SharedRecordset::connection() {
    if (!m_connection.isOpen() || m_openConnectionString != m_connectionString) {
        // A failing open leaves the table on the connection it had.
        Connection connection(m_connectionString);
        m_connection = connection;
        // Noted after the open succeeded, so a failed connection string still differs and is tried
        // again next time.
        m_openConnectionString = m_connectionString;
    }
    return m_connection;
}

void SharedRecordset::refresh() {
    m_recordset.open(m_recordSource, connection(), m_lock);
}

} // namespace ado
