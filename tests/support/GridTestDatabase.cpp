/*
 * Builds a throwaway SQLite file in a temporary folder with two small tables, and can add athletes
 * in bulk. The folder, the path and the handle are set up in that order, each from the one before.
 */
#include "support/GridTestDatabase.h"

#include <sqlite3.h>

using namespace Qt::StringLiterals;

namespace testsupport {

GridTestDatabase::GridTestDatabase()
    : m_path(m_dir.filePath(u"meet.db"_s)), m_db(m_path, SqliteFile::Create) {
    // No waiting for the disk: the file need not survive a power cut.
    exec(u"PRAGMA synchronous = OFF"_s);
    exec(
        u"CREATE TABLE 运动员 (ID TEXT, 姓名 TEXT, 性别 TEXT, 单位 TEXT, 组码 TEXT, 项目码 TEXT, 得分 REAL)"_s);
    exec(u"INSERT INTO 运动员 VALUES ('001', '张三', '男', '一中', '甲组', '跳高', 5),"
         u"('002', '李四', '男', '二中', '甲组', '跳远', 0),"
         u"('003', '王五', '女', '一中', '乙组', '跳高', NULL),"
         u"('004', '赵六', '女', '三中', '乙组', '跳远', 3)"_s);
    exec(u"CREATE TABLE 比赛进程 (小组序号 TEXT NOT NULL UNIQUE CHECK(小组序号 <> ''), 项目码 TEXT)"_s);
    exec(u"INSERT INTO 比赛进程 VALUES ('1', '100米'), ('2', '跳高')"_s);
}

void GridTestDatabase::addManyAthletes(int n) {
    exec(u"BEGIN"_s);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(m_db.handle(), "INSERT INTO 运动员 (ID, 姓名, 单位, 得分) VALUES (?, ?, '一中', ?)",
                       -1, &stmt, nullptr);
    for (int i = 0; i < n; ++i) {
        // For i = 9 this gives ID 10009, name 运动员9 and score 9 % 7 = 2.
        const QByteArray id = QString::number(10000 + i).toUtf8();
        const QByteArray name = (u"运动员"_s + QString::number(i)).toUtf8();
        sqlite3_bind_text(stmt, 1, id.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(stmt, 2, name.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_double(stmt, 3, i % 7);
        sqlite3_step(stmt);
        // A stepped statement must be reset before new values can be bound.
        sqlite3_reset(stmt);
    }
    sqlite3_finalize(stmt);
    exec(u"COMMIT"_s);
}

} // namespace testsupport
