/*
 * Breaks the text a recordset is opened on into parts and builds from them the statement that
 * reads its rows. The text is cut into tokens that carry offsets and parenthesis depth, and
 * parse() walks these for the table, columns, condition and sort. sourceColumns() then matches the
 * names with the table's real columns, and rowsStatement() composes a new SELECT.
 * checkSourceStatement() works on a prepared statement, judging what parse() copied without
 * interpreting it.
 */
#include "platform/ado/SourceStatement.h"

#include "platform/ado/Database.h"

#include <algorithm>
#include <vector>

using namespace Qt::StringLiterals;

namespace ado::detail {

namespace {

// `begin` and `end` are half-open offsets into the source text, so a clause can be cut out exactly
// as written, quotes included.
struct Token {
    enum class Type { Word, QuotedName, Text, Symbol } type;
    QString value; // a name without its quotes; a symbol's character
    qsizetype begin;
    qsizetype end;
    int depth; // parentheses around the token
};

// SQLite's own blanks; everything else is a character of some token.
bool isBlank(QChar c) {
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'\f';
}

// A dot belongs to the word, so "T.a" is one token and is looked up as a column of that whole
// name.
bool isWordChar(QChar c) {
    return c.isLetterOrNumber() || c == u'_' || c == u'$' || c == u'.' || c.unicode() >= 0x80;
}

[[noreturn]] void refuse(const QString& text) {
    databaseError(u"不接受的查询语句：“"_s + text + u"”"_s);
}

// Splits the text as SQLite reads it: a quote or a comment that SQLite would see elsewhere than this
// does would let the text reach past the condition it is wrapped in.
std::vector<Token> tokenize(const QString& text) {
    std::vector<Token> tokens;
    int depth = 0;
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n) {
        const QChar c = text[i];
        if (isBlank(c)) {
            ++i;
            continue;
        }
        if (c == u'-' && i + 1 < n && text[i + 1] == u'-') {
            while (i < n && text[i] != u'\n')
                ++i;
            continue;
        }
        if (c == u'/' && i + 1 < n && text[i + 1] == u'*') {
            const qsizetype close = text.indexOf(u"*/"_s, i + 2);
            if (close < 0) refuse(text);
            i = close + 2;
            continue;
        }
        // SQLite stops reading at a NUL; its named parameters (":a", "@a", "$a(…)") may hold quotes and
        // parentheses. A recordset's parameters are "?" only.
        if (c == QChar(0) || c == u':' || c == u'@' || c == u'#' || c == u'$') refuse(text);
        const qsizetype begin = i;
        if (c == u'\'' || c == u'"' || c == u'[' || c == u'`') {
            const QChar close = c == u'[' ? QChar(u']') : c;
            QString value;
            ++i;
            bool closed = false;
            while (i < n) {
                if (text[i] == close) {
                    // A doubled quote stands for one: 'it''s' gives it's. Brackets have no such
                    // escape, so the first "]" ends the name.
                    if (close != u']' && i + 1 < n && text[i + 1] == close) {
                        value += close;
                        i += 2;
                        continue;
                    }
                    ++i;
                    closed = true;
                    break;
                }
                value += text[i++];
            }
            if (!closed) refuse(text);
            tokens.push_back(
                {c == u'\'' ? Token::Type::Text : Token::Type::QuotedName, value, begin, i, depth});
            continue;
        }
        if (isWordChar(c)) {
            while (i < n && isWordChar(text[i]))
                ++i;
            tokens.push_back({Token::Type::Word, text.mid(begin, i - begin), begin, i, depth});
            continue;
        }
        // Lowering before the push and raising after it gives both parentheses the depth outside
        // them: "(a)" yields 0, 1, 0, and a stray ")" yields -1.
        if (c == u')') --depth;
        tokens.push_back({Token::Type::Symbol, QString(c), begin, i + 1, depth});
        if (c == u'(') ++depth;
        ++i;
    }
    return tokens;
}

// Quoted names never match, so a column called "from" can be selected when quoted. Depth 0 keeps
// the words of a subquery from being taken for the outer statement's.
bool isKeyword(const Token& t, const QString& word) {
    return t.type == Token::Type::Word && t.depth == 0 && t.value.compare(word, Qt::CaseInsensitive) == 0;
}

bool isName(const Token& t) {
    return t.type == Token::Type::Word || t.type == Token::Type::QuotedName;
}

bool isSymbol(const Token& t, QChar c) {
    return t.type == Token::Type::Symbol && t.value == QString(c);
}

} // namespace

SourceStatement SourceStatement::parse(const QString& text) {
    const std::vector<Token> tokens = tokenize(text);
    SourceStatement s;
    if (tokens.empty()) refuse(text);
    // A ")" without its "(" would close the parentheses the condition is wrapped in and let a second
    // SELECT of another table be joined to the rows.
    if (std::any_of(tokens.begin(), tokens.end(), [](const Token& t) { return t.depth < 0; })) refuse(text);
    // A balanced text ends at depth 0. A final "(" also carries 0, because depth rises after it,
    // and so needs its own test.
    if (tokens.back().depth != 0 || isSymbol(tokens.back(), u'(')) refuse(text);

    if (!isKeyword(tokens[0], u"select"_s)) {
        if (tokens.size() != 1 || !isName(tokens[0])) refuse(text);
        s.kind = Kind::Table;
        s.table = tokens[0].value;
        return s;
    }

    size_t i = 1;
    if (i < tokens.size() && isSymbol(tokens[i], u'*')) {
        s.kind = Kind::SelectAll;
        ++i;
    } else {
        s.kind = Kind::SelectList;
        while (true) {
            // An unquoted "from" here means a name is lacking, as in "select from T" or "select a,
            // from T".
            if (i >= tokens.size() || !isName(tokens[i]) || isKeyword(tokens[i], u"from"_s)) refuse(text);
            s.columns.append(tokens[i].value);
            ++i;
            if (i < tokens.size() && isSymbol(tokens[i], u',')) {
                ++i;
                continue;
            }
            break;
        }
    }
    if (i >= tokens.size() || !isKeyword(tokens[i], u"from"_s)) refuse(text);
    ++i;
    if (i >= tokens.size() || !isName(tokens[i])) refuse(text);
    s.table = tokens[i].value;
    ++i;

    // A trailing "order by …" at the outer level; the query window appends one to its statement.
    size_t orderAt = tokens.size();
    // Starts after the table name and takes the first match outside parentheses; an ORDER BY
    // inside a subquery stays in the condition.
    for (size_t k = i; k + 1 < tokens.size(); ++k) {
        if (isKeyword(tokens[k], u"order"_s) && isKeyword(tokens[k + 1], u"by"_s)) {
            orderAt = k;
            break;
        }
    }
    // When `i` equals `orderAt` the sort follows the table directly and there is no condition.
    // Otherwise the next token must be WHERE with something after it: "where order by a" has
    // `orderAt` at `i + 1` and is refused, as is an alias, a comma or a semicolon.
    if (i < tokens.size() && i != orderAt) {
        if (!isKeyword(tokens[i], u"where"_s) || i + 1 >= orderAt) refuse(text);
        const qsizetype begin = tokens[i + 1].begin;
        // Ends at the last token, not at the end of the text: for "where a = 1 -- x" the condition
        // is "a = 1". A trailing line comment kept here would swallow the ")" that rowsStatement()
        // adds.
        const qsizetype end = tokens[orderAt - 1].end;
        s.where = text.mid(begin, end - begin);
    }
    if (orderAt < tokens.size()) {
        if (orderAt + 2 >= tokens.size()) refuse(text);
        const qsizetype begin = tokens[orderAt + 2].begin;
        s.orderBy = text.mid(begin, tokens.back().end - begin);
    }
    return s;
}

int columnOf(std::span<const ColumnInfo> columns, const QString& name) {
    for (size_t i = 0; i < columns.size(); ++i)
        if (columns[i].name == name) return static_cast<int>(i);
    for (size_t i = 0; i < columns.size(); ++i)
        if (columns[i].name.compare(name, Qt::CaseInsensitive) == 0) return static_cast<int>(i);
    return -1;
}

// Entries are copied from the table's list, so they carry the table's spelling of a name, and a
// name selected twice yields two columns.
std::vector<ColumnInfo> sourceColumns(Database& db, const SourceStatement& source,
                                      const QString& sourceText) {
    const std::vector<ColumnInfo> table = db.tableColumns(source.table);
    if (table.empty()) databaseError(u"找不到表“"_s + source.table + u"”"_s);
    if (source.kind != SourceStatement::Kind::SelectList) return table;
    std::vector<ColumnInfo> columns;
    for (const QString& name : source.columns) {
        const int i = columnOf(table, name);
        if (i < 0) databaseError(u"找不到列“"_s + name + u"”："_s + sourceText);
        columns.push_back(table[static_cast<size_t>(i)]);
    }
    return columns;
}

// With the condition "a = 1 or b = 2", `after` 40 and `limit` 100, the statement ends in WHERE (a
// = 1 or b = 2) AND rowid > 40 ORDER BY rowid LIMIT 100. Without the parentheses AND would bind
// tighter than OR, and rows up to 40 with a = 1 would come back.
QString rowsStatement(const SourceStatement& source, const std::vector<ColumnInfo>& columns, bool whole,
                      const ReadRange& range) {
    QString sql = u"SELECT rowid"_s;
    // The rowid is result column 0 either way, so the fields start at 1.
    if (!range.bookmarksOnly)
        for (const auto& c : columns)
            sql += u", "_s + quoteIdentifier(c.name);
    sql += u" FROM "_s + quoteIdentifier(source.table);
    QStringList conditions;
    // The condition is wrapped so nothing in it can reach past the WHERE; a hidden second statement
    // leaves a tail that preparing refuses.
    if (!whole && !source.where.isEmpty()) conditions.append(u'(' + source.where + u')');
    if (range.after != 0) conditions.append(u"rowid > "_s + QString::number(range.after));
    if (!conditions.isEmpty()) sql += u" WHERE "_s + conditions.join(u" AND "_s);
    // Fixed order is what lets a later read continue from the last rowid received without skipping
    // or repeating rows.
    sql += u" ORDER BY rowid"_s;
    // A limit of 0 is written out and reads no rows; a negative one leaves the clause away.
    if (range.limit >= 0) sql += u" LIMIT "_s + QString::number(range.limit);
    return sql;
}

void checkSourceStatement(const Statement& statement, const SourceStatement& source,
                          const QString& sourceText, size_t parameters) {
    // A subquery in the condition passes parse() as plain text, so one that reads another table is
    // caught here.
    if (!statement.isReadOnly() || !statement.readsOnly(source.table)) refuse(sourceText);
    // A statement built with `whole` has lost the condition and its "?" marks, so it matches a
    // count of 0.
    if (statement.parameterCount() != static_cast<int>(parameters))
        databaseError(u"查询参数的个数不符：“"_s + sourceText + u"”"_s);
}

} // namespace ado::detail
