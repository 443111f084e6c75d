#include "platform/ado/RowReader.h"

#include "platform/ado/Connection.h"
#include "platform/ado/Database.h"
#include "platform/ado/RowStore.h"
#include "platform/ado/SourceStatement.h"

#include <sqlite3.h>

namespace ado {

RowReader::RowReader(const Connection& connection, const QString& source,
                     const std::vector<vb::Variant>& parameters)
    : m_db(connection.database()) {
    if (!m_db) detail::databaseError(QStringLiteral("连接没有打开"));
    const detail::SourceStatement parsed = detail::SourceStatement::parse(source);
    const std::vector<detail::ColumnInfo> columns = detail::sourceColumns(*m_db, parsed, source);
    for (const detail::ColumnInfo& c : columns) {
        m_names.push_back(c.name);
        m_kinds.push_back(c.kind);
    }
    m_sql = detail::rowsStatement(parsed, columns, false);
    m_statement = m_db->takeStatement(m_sql, parsed.table);
    try {
        detail::checkSourceStatement(*m_statement, parsed, source, parameters.size());
        for (size_t i = 0; i < parameters.size(); ++i)
            m_statement->bind(static_cast<int>(i) + 1, parameters[i]);
    } catch (...) {
        m_db->keepStatement(m_sql, std::move(m_statement));
        throw;
    }
}

RowReader::RowReader(RowReader&& other) noexcept
    : m_db(std::move(other.m_db)), m_sql(std::move(other.m_sql)), m_statement(std::move(other.m_statement)),
      m_names(std::move(other.m_names)), m_kinds(std::move(other.m_kinds)), m_rowsRead(other.m_rowsRead) {}

RowReader::~RowReader() {
    if (m_statement) m_db->keepStatement(m_sql, std::move(m_statement));
}

int RowReader::fieldIndex(const QString& name) const {
    const int exact = static_cast<int>(m_names.indexOf(name));
    if (exact >= 0) return exact;
    for (qsizetype i = 0; i < m_names.size(); ++i)
        if (m_names[i].compare(name, Qt::CaseInsensitive) == 0) return static_cast<int>(i);
    return -1;
}

bool RowReader::next() {
    if (!m_statement) return false;
    if (m_statement->step()) {
        ++m_rowsRead;
        return true;
    }
    // Handing the statement back resets it, which ends the read of the file.
    m_db->keepStatement(m_sql, std::move(m_statement));
    return false;
}

// Column 0 of the statement is the rowid.
vb::Variant RowReader::value(int column) const {
    if (!m_statement) return vb::Variant::null();
    return m_statement->column(column + 1, m_kinds[static_cast<size_t>(column)]);
}

StoredCell RowReader::cell(int column) const {
    if (!m_statement) return {};
    sqlite3_value* stored = sqlite3_column_value(m_statement->get(), column + 1);
    switch (sqlite3_value_type(stored)) {
    case SQLITE_NULL:
        return {};
    case SQLITE_INTEGER:
        return {StoredCell::Kind::Number, static_cast<double>(sqlite3_value_int64(stored)), {}};
    case SQLITE_FLOAT:
        return {StoredCell::Kind::Number, sqlite3_value_double(stored), {}};
    default: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(stored));
        return {StoredCell::Kind::Text, 0, QByteArrayView(text, sqlite3_value_bytes(stored))};
    }
    }
}

} // namespace ado
