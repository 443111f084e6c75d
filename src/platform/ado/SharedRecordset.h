#pragma once

// A recordset that outlives the windows showing it: the one recordset of a shared table with what it
// opens (connection text, record source, lock type). The windows' data controls that show the table share
// it (platform/ui/Adodc.h): a record source one of them sets stays for every later user, as on one control,
// and a refresh through any of them opens the same recordset again, so every grid bound to it follows.

#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"

#include <QString>

namespace ado {

class SharedRecordset {
public:
    SharedRecordset(const QString& connectionString, const QString& recordSource, LockType lock);
    SharedRecordset(const SharedRecordset&) = delete;
    SharedRecordset& operator=(const SharedRecordset&) = delete;

    const QString& connectionString() const { return m_connectionString; }
    void setConnectionString(const QString& connectionString) { m_connectionString = connectionString; }
    const QString& recordSource() const { return m_recordSource; }
    void setRecordSource(const QString& recordSource) { m_recordSource = recordSource; }
    LockType lockType() const { return m_lock; }

    // The recordset as it stands, open or closed.
    Recordset& recordset() { return m_recordset; }
    const Recordset& recordset() const { return m_recordset; }
    // Opens the record source when the recordset is closed; an open one is answered as it stands.
    Recordset& opened();
    // As opened(), except that a closed recordset opens with the values of its first `rowsNow` rows only
    // (Recordset::openFirstRows).
    Recordset& openedFirstRows(int rowsNow);
    // Opens the record source again as a new recordset (sort and filter empty, first row current, pending
    // batch changes dropped). A missing database file or a refused statement: vb::Error 3000, the
    // recordset as it was.
    void refresh();

private:
    // The connection the table opens on, made afresh when the connection string changed.
    const Connection& connection();

    QString m_connectionString;
    QString m_recordSource;
    LockType m_lock;
    Connection m_connection;
    QString m_openConnectionString;
    Recordset m_recordset;
};

} // namespace ado
