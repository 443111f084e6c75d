/*
 * Hands the stored text to its connection's execute(), once that connection is open.
 */
#include "platform/ado/Command.h"

#include "platform/ado/Database.h"

using namespace Qt::StringLiterals;

namespace ado {

void Command::execute() {
    if (!m_connection.isOpen()) detail::databaseError(u"命令没有连接"_s);
    m_connection.execute(m_commandText);
}

} // namespace ado
