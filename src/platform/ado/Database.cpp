#include "platform/ado/Database.h"

#include "platform/vb/Error.h"
#include "platform/vb/Runtime.h"

#include <QFileInfo>
#include <QMutex>

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <cstring>

using namespace Qt::StringLiterals;

namespace ado::detail {

namespace {

ColumnKind kindFromDeclaredType(const QString& declared) {
    const QString t = declared.toUpper();
    if (t.contains(u"SINGLE"_s) || t.contains(u"FLOA"_s)) return ColumnKind::Single;
    // SQLite's own affinity rules, in their order.
    if (t.contains(u"INT"_s)) return ColumnKind::Integer;
    if (t.contains(u"CHAR"_s) || t.contains(u"CLOB"_s) || t.contains(u"TEXT"_s) || t.contains(u"BLOB"_s) ||
        t.isEmpty())
        return ColumnKind::Text;
    return ColumnKind::Real;
}

// What a statement being prepared reads. SQLite tells every table it reads, in subqueries too, and every
// table-valued function; only the one table of the main database is its own.
struct ReadWatch {
    QByteArray table;
    bool elsewhere;
};

int noteRead(void* data, int action, const char* table, const char*, const char* database, const char*) {
    auto* watch = static_cast<ReadWatch*>(data);
    switch (action) {
    case SQLITE_SELECT:
    case SQLITE_FUNCTION:
        break;
    case SQLITE_READ:
        if (!table || !database || sqlite3_stricmp(table, watch->table.constData()) != 0 ||
            std::strcmp(database, "main") != 0)
            watch->elsewhere = true;
        break;
    default:
        watch->elsewhere = true;
    }
    return SQLITE_OK;
}

// The reason a write was refused, in the user's words where the database's code says enough.
QString writeRefusal(int extendedCode, const char* message) {
    if (extendedCode == SQLITE_READONLY_DIRECTORY) return u"文件所在的文件夹不允许写入。"_s;
    switch (extendedCode & 0xff) {
    case SQLITE_READONLY:
        return u"文件是只读的，不允许写入。"_s;
    case SQLITE_CANTOPEN:
        // The file itself opened for writing: what cannot be made is the journal beside it.
        return u"文件所在的文件夹不允许写入。"_s;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return u"文件正被另一个程序使用。"_s;
    case SQLITE_FULL:
        return u"磁盘已满。"_s;
    default:
        return QString::fromUtf8(message);
    }
}

// The databases open in this program, one per file, and the files it only reads.
struct OpenFiles {
    QMutex mutex;
    QHash<QString, std::weak_ptr<Database>> open;
    QHash<QString, QString> viewOnly; // file → why this program does not write it
};

OpenFiles& openFiles() {
    static OpenFiles files;
    return files;
}

} // namespace

void databaseError(const QString& reason) {
    throw vb::Error(vb::err::Database, u"数据库错误："_s + reason);
}

QString quoteIdentifier(const QString& name) {
    QString q = name;
    q.replace(u'"', u"\"\""_s);
    return u'"' + q + u'"';
}

std::shared_ptr<Database> Database::open(const QString& path) {
    const QFileInfo info(path);
    if (path.isEmpty() || !info.isFile()) databaseError(u"找不到数据库文件“"_s + path + u"”"_s);
    const QString key = info.canonicalFilePath();

    // One handle per file: a write through one connection is seen by every recordset opened through
    // another, and a transaction of one covers them all.
    OpenFiles& files = openFiles();
    QMutexLocker lock(&files.mutex);
    if (auto existing = files.open.value(key).lock()) return existing;

    // The combined-events points tables are reference data: nothing may change them.
    const bool readOnly = info.fileName().compare(u"dbQN.db"_s, Qt::CaseInsensitive) == 0;
    sqlite3* handle = nullptr;
    // The program reaches its databases from one thread only: SQLite's own locking of the handle around
    // every call, each cell read included, would buy nothing.
    const int flags = (readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) | SQLITE_OPEN_NOMUTEX;
    const int rc = sqlite3_open_v2(key.toUtf8().constData(), &handle, flags, nullptr);
    if (rc != SQLITE_OK) {
        const QString reason =
            handle ? QString::fromUtf8(sqlite3_errmsg(handle)) : QString::fromUtf8(sqlite3_errstr(rc));
        sqlite3_close(handle);
        databaseError(reason);
    }
    sqlite3_busy_timeout(handle, 5000);
    std::shared_ptr<Database> db(new Database(key, handle, readOnly));
    if (const QString reason = files.viewOnly.value(key); !reason.isEmpty()) db->applyViewOnly(reason);
    files.open.insert(key, db);
    return db;
}

void Database::setViewOnly(const QString& path, const QString& reason) {
    const QString key = QFileInfo(path).canonicalFilePath();
    if (key.isEmpty()) return;
    OpenFiles& files = openFiles();
    QMutexLocker lock(&files.mutex);
    if (reason.isEmpty())
        files.viewOnly.remove(key);
    else
        files.viewOnly.insert(key, reason);
    if (auto existing = files.open.value(key).lock()) existing->applyViewOnly(reason);
}

void Database::applyViewOnly(const QString& reason) {
    // SQLite itself refuses every write of the handle, before it takes any lock of the file, so another
    // program writing the file is never kept waiting by this one.
    const QByteArray pragma = reason.isEmpty() ? "PRAGMA query_only = 0" : "PRAGMA query_only = 1";
    if (sqlite3_exec(m_handle, pragma.constData(), nullptr, nullptr, nullptr) != SQLITE_OK) fail();
    m_viewOnly = reason;
}

Database::Database(QString path, sqlite3* handle, bool readOnly)
    : m_path(std::move(path)), m_handle(handle), m_readOnly(readOnly) {}

Database::~Database() {
    m_kept.clear();
    sqlite3_close_v2(m_handle);
}

QString Database::writeProblem() {
    if (m_readOnly) return u"文件只供读取。"_s;
    if (!m_viewOnly.isEmpty()) return m_viewOnly;
    // A transaction of the program's own is open: it has written already.
    if (sqlite3_get_autocommit(m_handle) == 0) return {};
    // The user version in the file's header, written with the value it has and taken back: the file and
    // a journal beside it must be writable, and nothing changes.
    long long version = 0;
    {
        Statement read(*this, u"PRAGMA user_version"_s);
        if (read.step()) version = read.columnInt64(0);
    }
    QString problem;
    if (sqlite3_exec(m_handle, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK)
        return writeRefusal(sqlite3_extended_errcode(m_handle), sqlite3_errmsg(m_handle));
    const QByteArray write = "PRAGMA user_version = " + QByteArray::number(version);
    if (sqlite3_exec(m_handle, write.constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
        problem = writeRefusal(sqlite3_extended_errcode(m_handle), sqlite3_errmsg(m_handle));
    sqlite3_exec(m_handle, "ROLLBACK", nullptr, nullptr, nullptr);
    return problem;
}

std::vector<ColumnInfo> Database::tableColumns(const QString& table) {
    std::vector<ColumnInfo> columns;
    // Kept between reads: each opened source asks for its table's columns.
    CachedStatement info(*this, u"PRAGMA table_info("_s + quoteIdentifier(table) + u')');
    int primaryKeys = 0;
    int intKey = -1;
    while (info->step()) {
        ColumnInfo c;
        c.name = info->column(1, ColumnKind::Text).text();
        const QString declared = info->column(2, ColumnKind::Text).text();
        c.kind = kindFromDeclaredType(declared);
        if (info->columnInt64(5) > 0) {
            ++primaryKeys;
            if (declared.compare(u"INTEGER"_s, Qt::CaseInsensitive) == 0)
                intKey = static_cast<int>(columns.size());
        }
        columns.push_back(c);
    }
    if (primaryKeys == 1 && intKey >= 0) columns[static_cast<size_t>(intKey)].autoKey = true;

    const auto declared = m_kinds.constFind(table);
    if (declared != m_kinds.cend()) {
        for (auto& c : columns) {
            const auto k = declared->constFind(c.name);
            if (k != declared->cend()) c.kind = *k;
        }
    }
    return columns;
}

void Database::setColumnKind(const QString& table, const QString& column, ColumnKind kind) {
    m_kinds[table][column] = kind;
}

void Database::exec(const QString& sql) {
    char* message = nullptr;
    if (sqlite3_exec(m_handle, sql.toUtf8().constData(), nullptr, nullptr, &message) != SQLITE_OK) {
        const QString reason = failureReason(message);
        sqlite3_free(message);
        databaseError(reason);
    }
}

std::unique_ptr<Statement> Database::takeStatement(const QString& sql, const QString& readTable) {
    const auto kept = m_kept.find(sql);
    if (kept == m_kept.end() || (!readTable.isEmpty() && !kept->second.statement->readsOnly(readTable)))
        return std::make_unique<Statement>(*this, sql, readTable);
    std::unique_ptr<Statement> statement = std::move(kept->second.statement);
    m_kept.erase(kept);
    return statement;
}

void Database::keepStatement(const QString& sql, std::unique_ptr<Statement> statement) noexcept {
    // A walk uses a handful of texts (a table's insert, an update of the fields a window edits); more are
    // kept only for as long as they keep being used.
    constexpr size_t keptTexts = 32;
    if (!statement) return;
    statement->reset();
    try {
        if (m_kept.size() >= keptTexts && !m_kept.count(sql)) {
            const auto oldest =
                std::min_element(m_kept.begin(), m_kept.end(), [](const auto& a, const auto& b) {
                    return a.second.lastUse < b.second.lastUse;
                });
            m_kept.erase(oldest);
        }
        m_kept.insert_or_assign(sql, KeptStatement{std::move(statement), ++m_uses});
    } catch (...) {
        // Not kept: the next run prepares the text again.
    }
}

void Database::fail() const {
    databaseError(failureReason());
}

QString Database::failureReason(const char* message) const {
    const int code = sqlite3_extended_errcode(m_handle);
    if ((code & 0xff) == SQLITE_READONLY)
        return m_viewOnly.isEmpty() ? writeRefusal(code, message ? message : sqlite3_errmsg(m_handle))
                                    : m_viewOnly;
    return QString::fromUtf8(message ? message : sqlite3_errmsg(m_handle));
}

QString Database::nextSavepointName() {
    return u"kestrune_%1"_s.arg(++m_savepoints);
}

void Database::beginWriters() {
    m_writers.emplace_back();
}

std::vector<std::weak_ptr<RowStore>> Database::endWriters() {
    if (m_writers.empty()) return {};
    auto list = std::move(m_writers.back());
    m_writers.pop_back();
    return list;
}

void Database::noteWriter(const std::weak_ptr<RowStore>& store) {
    if (m_writers.empty()) return;
    auto& list = m_writers.back();
    const auto known = std::find_if(list.begin(), list.end(), [&](const auto& w) {
        return !w.owner_before(store) && !store.owner_before(w);
    });
    if (known == list.end()) list.push_back(store);
}

Statement::Statement(const Database& db, const QString& sql, const QString& readTable)
    : m_db(db), m_readTable(readTable) {
    const QByteArray utf8 = sql.toUtf8();
    const char* tail = nullptr;
    int rc = SQLITE_OK;
    if (readTable.isEmpty()) {
        rc = sqlite3_prepare_v2(db.handle(), utf8.constData(), static_cast<int>(utf8.size()), &m_stmt, &tail);
    } else {
        ReadWatch watch{readTable.toUtf8(), false};
        sqlite3_set_authorizer(db.handle(), noteRead, &watch);
        rc = sqlite3_prepare_v2(db.handle(), utf8.constData(), static_cast<int>(utf8.size()), &m_stmt, &tail);
        sqlite3_set_authorizer(db.handle(), nullptr, nullptr);
        m_readsElsewhere = watch.elsewhere;
    }
    if (rc != SQLITE_OK) {
        sqlite3_finalize(m_stmt);
        m_stmt = nullptr;
        db.fail();
    }
    // A second statement hidden in the text is never run.
    const QString rest = tail ? QString::fromUtf8(tail).trimmed() : QString();
    if (!m_stmt || !rest.isEmpty()) {
        sqlite3_finalize(m_stmt);
        m_stmt = nullptr;
        databaseError(u"只能执行一条语句"_s);
    }
}

Statement::~Statement() {
    sqlite3_finalize(m_stmt);
}

bool Statement::isReadOnly() const {
    return sqlite3_stmt_readonly(m_stmt) != 0;
}

int Statement::parameterCount() const {
    return sqlite3_bind_parameter_count(m_stmt);
}

void Statement::bind(int index, const vb::Variant& value, ColumnKind kind) {
    int rc = SQLITE_OK;
    switch (value.kind()) {
    case vb::Variant::Kind::Empty:
    case vb::Variant::Kind::Null:
        rc = sqlite3_bind_null(m_stmt, index);
        break;
    case vb::Variant::Kind::Text: {
        const QString& text = value.rawText();
        // A null pointer would bind Null: the empty text stays a text.
        if (text.isEmpty()) {
            rc = sqlite3_bind_text(m_stmt, index, "", 0, SQLITE_STATIC);
            break;
        }
        if (index < 1) {
            rc = sqlite3_bind_null(m_stmt, index); // SQLite's own refusal of the position
            break;
        }
        if (m_utf8.size() < static_cast<size_t>(index)) m_utf8.resize(static_cast<size_t>(index));
        QByteArray& utf8 = m_utf8[static_cast<size_t>(index) - 1];
        utf8.resize(m_encoder.requiredSpace(text.size()));
        const char* end = m_encoder.appendToBuffer(utf8.data(), text);
        if (m_encoder.hasError()) {
            // An unpaired surrogate: stored as every other text of the program encodes it.
            m_encoder.resetState();
            utf8 = text.toUtf8();
            end = utf8.constData() + utf8.size();
        }
        rc = sqlite3_bind_text(m_stmt, index, utf8.constData(), static_cast<int>(end - utf8.constData()),
                               SQLITE_STATIC);
        break;
    }
    case vb::Variant::Kind::Number:
    case vb::Variant::Kind::Bool: {
        const double x = value.isBool() ? (value.boolean() ? -1.0 : 0.0) : value.rawNumber();
        if (kind == ColumnKind::Integer && x == std::floor(x) && std::fabs(x) < 9.2e18)
            rc = sqlite3_bind_int64(m_stmt, index, static_cast<sqlite3_int64>(x));
        else
            rc = sqlite3_bind_double(m_stmt, index, x);
        break;
    }
    }
    if (rc != SQLITE_OK) m_db.fail();
}

bool Statement::step() {
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    const QString reason = m_db.failureReason();
    sqlite3_reset(m_stmt);
    databaseError(reason);
}

void Statement::reset() {
    sqlite3_reset(m_stmt);
    sqlite3_clear_bindings(m_stmt);
}

void Statement::rewind() {
    sqlite3_reset(m_stmt);
}

StoredCell storedCell(sqlite3_value* cell) {
    switch (sqlite3_value_type(cell)) {
    case SQLITE_NULL:
        return {};
    case SQLITE_INTEGER:
        return {StoredCell::Kind::Number, static_cast<double>(sqlite3_value_int64(cell)), {}};
    case SQLITE_FLOAT:
        return {StoredCell::Kind::Number, sqlite3_value_double(cell), {}};
    default: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(cell));
        return {StoredCell::Kind::Text, 0, QByteArrayView(text, sqlite3_value_bytes(cell))};
    }
    }
}

vb::Variant cellValue(const StoredCell& cell, ColumnKind kind) {
    switch (cell.kind) {
    case StoredCell::Kind::Null:
        return vb::Variant::null();
    case StoredCell::Kind::Number:
        // A number found in a text column reads as its plain text, as a text column always gives texts.
        if (kind == ColumnKind::Text) return vb::Variant(vb::cstr(cell.number));
        return vb::Variant(cell.number);
    case StoredCell::Kind::Text:
        break;
    }
    return vb::Variant(QString::fromUtf8(cell.text));
}

vb::Variant Statement::column(int index, ColumnKind kind) const {
    return cellValue(storedCell(sqlite3_column_value(m_stmt, index)), kind);
}

long long Statement::columnInt64(int index) const {
    return sqlite3_column_int64(m_stmt, index);
}

} // namespace ado::detail
