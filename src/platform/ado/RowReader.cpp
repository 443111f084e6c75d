/*
 * Steps one SQLite statement, borrowed from the database, through a source's rows and converts
 * cells on demand. The constructor parses the source, resolves its columns and binds the
 * parameters; next() then moves the row that cell() reads, and value() and sharedValue() build on
 * cell(). The statement goes back through keepStatement() under its SQL text, and an empty
 * m_statement marks a finished reader.
 */
#include "platform/ado/RowReader.h"

#include "platform/ado/Connection.h"
#include "platform/ado/Database.h"
#include "platform/ado/SourceStatement.h"
#include "platform/ado/TextsByBytes.h"

#include <sqlite3.h>

using namespace Qt::StringLiterals;

namespace ado {

RowReader::RowReader(const Connection& connection, const QString& source,
                     const std::vector<vb::Variant>& parameters)
    : m_db(connection.database()) {
    if (!m_db) detail::databaseError(QStringLiteral("连接没有打开"));
    const detail::SourceStatement parsed = detail::SourceStatement::parse(source);
    // The rows come as the table holds them; a sort asked for and not given would pass unnoticed.
    if (!parsed.orderBy.isEmpty())
        detail::databaseError(u"逐行读取的查询不能带排序（ORDER BY），行总是按表内的顺序读出：“"_s + source +
                              u"”"_s);
    m_columns = detail::sourceColumns(*m_db, parsed, source);
    m_sql = detail::rowsStatement(parsed, m_columns, false);
    m_statement = m_db->takeStatement(m_sql, parsed.table);
    // A constructor that throws never runs the destructor, so the borrowed statement is handed
    // back here.
    try {
        detail::checkSourceStatement(*m_statement, parsed, source, parameters.size());
        // SQLite numbers parameters from 1, so parameters[0] binds at 1.
        for (size_t i = 0; i < parameters.size(); ++i)
            m_statement->bind(static_cast<int>(i) + 1, parameters[i]);
    } catch (...) {
        m_db->keepStatement(m_sql, std::move(m_statement));
        throw;
    }
}

// The moved-from reader is left without a statement, so its destructor does not touch the emptied
// m_db.
RowReader::RowReader(RowReader&& other) noexcept
    : m_db(std::move(other.m_db)), m_sql(std::move(other.m_sql)), m_statement(std::move(other.m_statement)),
      m_columns(std::move(other.m_columns)), m_texts(std::move(other.m_texts)), m_rowsRead(other.m_rowsRead) {
}

RowReader::~RowReader() {
    if (m_statement) m_db->keepStatement(m_sql, std::move(m_statement));
}

int RowReader::fieldIndex(const QString& name) const {
    return detail::columnOf(m_columns, name);
}

bool RowReader::next() {
    // Calls after the end stay false and leave the row count alone.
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
    // The column must be a valid index: check fieldIndex() for -1 first, as nothing here does.
    return detail::cellValue(cell(column), m_columns[static_cast<size_t>(column)].kind);
}

vb::Variant RowReader::sharedValue(int column) {
    const StoredCell stored = cell(column);
    if (stored.kind != StoredCell::Kind::Text)
        return detail::cellValue(stored, m_columns[static_cast<size_t>(column)].kind);
    // One SharedTexts per column, made only when a text first turns up; numbers and Nulls return
    // above.
    if (!m_texts) m_texts = std::make_unique<SharedTexts[]>(m_columns.size());
    return vb::Variant(
        m_texts[static_cast<size_t>(column)].text(stored.text.data(), static_cast<int>(stored.text.size())));
}

StoredCell RowReader::cell(int column) const {
    if (!m_statement) return {};
    // The rowid shifts the rest by one: column 2 is read from position 3.
    return detail::storedCell(sqlite3_column_value(m_statement->get(), column + 1));
}

} // namespace ado
