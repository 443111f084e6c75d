#pragma once

// A small meet database file for the data control and data grid tests, written through its own SQLite
// handle so a test sees what really reached the file.

#include "support/SqliteFile.h"

#include <QString>
#include <QTemporaryDir>

#include <string>

namespace testsupport {

class GridTestDatabase {
public:
    // Tables 运动员 (ID, 姓名, 性别, 单位, 组码, 项目码 as text, 得分 REAL) with four athletes
    // (张三, 李四, 王五, 赵六 in rowid order), and 比赛进程 (小组序号 unique and never empty, 项目码) with
    // the heats "1" 100米 and "2" 跳高.
    GridTestDatabase();
    GridTestDatabase(const GridTestDatabase&) = delete;
    GridTestDatabase& operator=(const GridTestDatabase&) = delete;

    const QString& path() const { return m_path; }
    void exec(const QString& sql) { m_db.run(sql); }
    // Rows of a query as "a|b" joined by "; ", NULL as <null>.
    std::string rows(const QString& sql) const { return m_db.rowsText(sql); }
    // Adds n athletes named 运动员0 … in one transaction.
    void addManyAthletes(int n);

private:
    QTemporaryDir m_dir;
    QString m_path;
    SqliteFile m_db;
};

} // namespace testsupport
