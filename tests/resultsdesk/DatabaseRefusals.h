#pragma once

// The two ways the meet database refuses a new row of 比赛进程 that the results desk's commands must tell
// with the database's reason: a full disk (a trigger stands for it) and the program that may only view the
// meet. Each refuses until it is allowed again.

#include "platform/ado/Connection.h"
#include "support/TempProgramFolder.h"

#include <QString>

#include <functional>
#include <vector>

namespace resultsdesktest {

struct DatabaseRefusal {
    const char* name;
    std::function<void()> refuse, allow;
    QString reason; // as the database's refusal words it, after "数据库错误："
};

inline std::vector<DatabaseRefusal> databaseRefusals(const testsupport::TempProgramFolder& folder) {
    using namespace Qt::StringLiterals;
    const QString viewOnly =
        u"比赛数据库正被另一个主席台程序使用，本次只能查看比赛，所做的修改都不能保存。"_s;
    const QString meet = folder.mainDatabase();
    return {
        {"a full disk",
         [&folder] {
             folder.execute(u"create trigger refuse before insert on 比赛进程 "_s
                            u"begin select raise(abort, 'database or disk is full'); end"_s);
         },
         [&folder] { folder.execute(u"drop trigger refuse"_s); }, u"database or disk is full"_s},
        {"the view-only program", [meet, viewOnly] { ado::Connection::setViewOnly(meet, viewOnly); },
         [meet] { ado::Connection::setViewOnly(meet, QString()); }, viewOnly},
    };
}

} // namespace resultsdesktest
