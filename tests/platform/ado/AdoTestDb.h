#pragma once

#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/vb/Error.h"
#include "platform/vb/Runtime.h"
#include "support/SqliteFile.h"
#include "support/VbErrors.h"

#include <QDir>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace adotest {

using namespace Qt::StringLiterals;

// A small meet database in a temporary folder, written through its own SQLite handle so the tests see
// what really reached the file.
class TestDb {
public:
    explicit TestDb(const QString& fileName = QStringLiteral("meet.db"))
        : m_path(m_dir.filePath(fileName)), m_db(m_path, SqliteFile::Create) {
        // Test files need no protection against power loss; this keeps each test quick.
        exec(u"PRAGMA synchronous = OFF"_s);
        exec(u"CREATE TABLE 运动员 (ID TEXT, 姓名 TEXT, 性别 TEXT, 单位 TEXT, 组码 TEXT, 项目码 TEXT, "
             u"得分 REAL, 名次 TEXT)"_s);
        exec(
            u"CREATE TABLE 名单 (行号 INTEGER PRIMARY KEY AUTOINCREMENT, 单位 TEXT, 姓名 TEXT, 性别 TEXT)"_s);
        exec(u"CREATE TABLE 比赛进程 (小组序号 TEXT NOT NULL UNIQUE CHECK(小组序号 <> ''), 项目码 TEXT)"_s);
        exec(u"CREATE TABLE 奖证临时表 (模版名 TEXT, 内容 TEXT, 左边 SINGLE, 上边 REAL, 颜色 INTEGER)"_s);
    }

    const QString& path() const { return m_path; }
    ado::Connection connection() const { return ado::Connection(m_path); }

    void exec(const QString& sql) { m_db.run(sql); }

    // Rows of a query as "a|b|c" lines joined by "; ", NULL shown as <null>.
    std::string rows(const QString& sql) const { return m_db.rowsText(sql); }

    // Three athletes in rowid order: 张三 (一中), 李四 (二中), 王五 (一中).
    void addThreeAthletes() {
        exec(u"INSERT INTO 运动员 (ID, 姓名, 性别, 单位, 组码, 项目码, 得分, 名次) VALUES "
             u"('001', '张三', '男', '一中', '甲组', '跳高', 5, '1'),"
             u"('002', '李四', '男', '二中', '甲组', '跳远', 0, ''),"
             u"('003', '王五', '女', '一中', '乙组', '跳高', NULL, NULL)"_s);
    }

private:
    QTemporaryDir m_dir;
    QString m_path;
    SqliteFile m_db;
};

// A value as a short readable text: <null>, <empty>, 'text' or a number.
inline std::string show(const vb::Variant& v) {
    switch (v.kind()) {
    case vb::Variant::Kind::Empty:
        return "<empty>";
    case vb::Variant::Kind::Null:
        return "<null>";
    case vb::Variant::Kind::Text:
        return "'" + v.rawText().toStdString() + "'";
    default:
        return vb::cstr(v.number()).toStdString();
    }
}

// One field of every row of the view, in view order, joined by ",": Null shows as <null>.
inline std::string column(const ado::Recordset& rs, const QString& field) {
    QStringList out;
    const int c = rs.fieldIndex(field);
    for (int r = 0; r < rs.recordCount(); ++r) {
        const vb::Variant v = rs.viewValue(r, c);
        out.append(v.isNull() ? u"<null>"_s : v.text());
    }
    return out.join(u',').toStdString();
}

// The error number a statement raises, 0 when it does not fail.
using testsupport::errorOf;

inline QString descriptionOf(const std::function<void()>& statement) {
    try {
        statement();
    } catch (const vb::Error& e) {
        return e.description();
    }
    return {};
}

} // namespace adotest
