#pragma once

#include "platform/ado/Connection.h"

#include <QString>

namespace ado {

// A command run through a connection: the bulk deletes of the set-up and results windows
// ("delete from 预备进程"). Executing runs Connection::execute with the same rules.
class Command {
public:
    Command() = default;
    Command(const Connection& connection, const QString& commandText)
        : m_connection(connection), m_commandText(commandText) {}

    void setActiveConnection(const Connection& connection) { m_connection = connection; }
    const Connection& activeConnection() const { return m_connection; }
    void setCommandText(const QString& text) { m_commandText = text; }
    const QString& commandText() const { return m_commandText; }

    // No connection: vb::Error 3000.
    void execute();

private:
    Connection m_connection;
    QString m_commandText;
};

} // namespace ado
