#include "platform/ado/SharedRecordset.h"

namespace ado {

SharedRecordset::SharedRecordset(const QString& connectionString, const QString& recordSource, LockType lock)
    : m_connectionString(connectionString), m_recordSource(recordSource), m_lock(lock) {}

Recordset& SharedRecordset::opened() {
    if (!m_recordset.isOpen()) refresh();
    return m_recordset;
}

void SharedRecordset::refresh() {
    if (!m_connection.isOpen() || m_openConnectionString != m_connectionString) {
        // A failing open leaves the table on the connection it had.
        Connection connection(m_connectionString);
        m_connection = connection;
        m_openConnectionString = m_connectionString;
    }
    m_recordset.open(m_recordSource, m_connection, m_lock);
}

} // namespace ado
