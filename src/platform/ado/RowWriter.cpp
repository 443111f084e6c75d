#include "platform/ado/RowWriter.h"

#include <QStringList>

#include <sqlite3.h>

#include <cstring>

using namespace Qt::StringLiterals;

namespace ado::detail {

namespace {

// Readies the statement for the next row when the run ends, however it ends. Every run binds each of its
// parameters, so they are left bound between rows; the statement is unbound when it is handed back.
class RunOnce {
public:
    explicit RunOnce(Statement& statement) : m_statement(statement) {}
    ~RunOnce() { m_statement.rewind(); }
    RunOnce(const RunOnce&) = delete;
    RunOnce& operator=(const RunOnce&) = delete;

private:
    Statement& m_statement;
};

} // namespace

RowWriter::RowWriter(Database& db, const QString& table, const std::vector<ColumnInfo>& columns, int count)
    : m_db(db), m_table(quoteIdentifier(table)), m_columns(columns),
      m_count(count), m_delete{u"DELETE FROM "_s + m_table + u" WHERE rowid = ?"_s, nullptr} {}

RowWriter::~RowWriter() {
    m_db.keepStatement(m_delete.text, std::move(m_delete.statement));
    for (auto* shapes : {&m_updates, &m_inserts})
        for (auto& [shape, prepared] : *shapes)
            m_db.keepStatement(prepared.text, std::move(prepared.statement));
}

Statement& RowWriter::statementOf(Prepared& prepared) {
    if (!prepared.statement) prepared.statement = m_db.takeStatement(prepared.text);
    return *prepared.statement;
}

RowWriter::Prepared& RowWriter::updateOf(const QByteArray& shape) {
    // A walk writes row after row of one shape: the last one is asked for first.
    if (m_lastUpdate && m_lastUpdateShape.size() == shape.size() &&
        std::memcmp(m_lastUpdateShape.constData(), shape.constData(), size_t(shape.size())) == 0)
        return *m_lastUpdate;
    Prepared& prepared = m_updates[shape];
    m_lastUpdate = &prepared;
    // A copy of its own: sharing the reused shape would make its next fill copy it.
    m_lastUpdateShape = QByteArray(shape.constData(), shape.size());
    if (prepared.text.isEmpty()) {
        QStringList sets;
        for (int c = 0; c < m_count; ++c)
            if (shape[c] == '1')
                sets.append(quoteIdentifier(m_columns[static_cast<size_t>(c)].name) + u" = ?"_s);
        prepared.text = u"UPDATE "_s + m_table + u" SET "_s + sets.join(u", "_s) + u" WHERE rowid = ?"_s;
    }
    return prepared;
}

RowWriter::Prepared& RowWriter::insertOf(const QByteArray& shape) {
    Prepared& prepared = m_inserts[shape];
    if (prepared.text.isEmpty()) {
        QStringList names;
        QStringList marks;
        for (int c = 0; c < m_count; ++c) {
            if (shape[c] == '1') {
                names.append(quoteIdentifier(m_columns[static_cast<size_t>(c)].name));
                marks.append(u"?"_s);
            }
        }
        prepared.text = names.isEmpty() ? u"INSERT INTO "_s + m_table + u" DEFAULT VALUES"_s
                                        : u"INSERT INTO "_s + m_table + u" ("_s + names.join(u", "_s) +
                                              u") VALUES ("_s + marks.join(u", "_s) + u')';
    }
    return prepared;
}

void RowWriter::remove(Bookmark rowid) {
    Statement& stmt = statementOf(m_delete);
    const RunOnce run(stmt);
    stmt.bind(1, vb::Variant(static_cast<long long>(rowid)), ColumnKind::Integer);
    stmt.step();
}

char* RowWriter::clearedShape() {
    // Written through its bytes: the shape is this writer's alone, so it is made writable once, not at
    // every byte.
    m_shape.resize(m_count);
    char* shape = m_shape.data();
    std::memset(shape, '0', static_cast<size_t>(m_count));
    return shape;
}

void RowWriter::update(const Row& row) {
    char* shape = clearedShape();
    bool any = false;
    for (int c = 0; c < m_count; ++c) {
        if (row.changed(static_cast<size_t>(c))) {
            shape[c] = '1';
            any = true;
        }
    }
    if (!any) return;
    Statement& stmt = statementOf(updateOf(m_shape));
    const RunOnce run(stmt);
    int p = 1;
    for (int c = 0; c < m_count; ++c)
        if (shape[c] == '1')
            stmt.bind(p++, row.values[static_cast<size_t>(c)], m_columns[static_cast<size_t>(c)].kind);
    stmt.bind(p, vb::Variant(static_cast<long long>(row.bookmark)), ColumnKind::Integer);
    stmt.step();
    if (sqlite3_changes(m_db.handle()) == 0) databaseError(u"要保存的行已不在表中"_s);
}

Bookmark RowWriter::insert(const Row& row) {
    char* shape = clearedShape();
    for (int c = 0; c < m_count; ++c) {
        const auto& col = m_columns[static_cast<size_t>(c)];
        if (!(col.autoKey && row.values[static_cast<size_t>(c)].isMissing())) shape[c] = '1';
    }
    Statement& stmt = statementOf(insertOf(m_shape));
    const RunOnce run(stmt);
    int p = 1;
    for (int c = 0; c < m_count; ++c)
        if (shape[c] == '1')
            stmt.bind(p++, row.values[static_cast<size_t>(c)], m_columns[static_cast<size_t>(c)].kind);
    stmt.step();
    return sqlite3_last_insert_rowid(m_db.handle());
}

} // namespace ado::detail
