/*
 * Gives a test a private directory with copies of the databases and points two environment
 * variables at it until the object is destroyed. The constructor saves the old variables before it
 * overwrites them, and the destructor puts them back. The row helpers each open the meet database
 * anew, so calls share only the file. The variables belong to the whole process, so objects whose
 * lives overlap must end in the reverse order of their construction.
 */
#include "support/TempProgramFolder.h"

#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "support/SqliteFile.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace testsupport {

QString TempProgramFolder::deliveredFolder() {
    return QString::fromUtf8(KESTRUNE_TEST_BUILD_DIR) + QStringLiteral("/bin");
}

namespace {

// The program folder's dbchair.db may hold a developer's meet; tests start from the build's empty one.
QString deliveredFile(const QString& name) {
    if (name == QStringLiteral("dbchair.db"))
        return QString::fromUtf8(KESTRUNE_TEST_BUILD_DIR) + QStringLiteral("/db/dbchair.db");
    return QDir(TempProgramFolder::deliveredFolder()).filePath(name);
}

} // namespace

TempProgramFolder::TempProgramFolder() {
    m_oldProgramDir = qgetenv("KESTRUNE_PROGRAM_DIR");
    m_oldConfigHome = qgetenv("XDG_CONFIG_HOME");
    // A delivered database that does not exist is skipped without a failure, so the folder may
    // lack it.
    for (const QString& name : {QStringLiteral("dbchair.db"), QStringLiteral("dbQN.db")}) {
        if (QFile::exists(deliveredFile(name))) {
            QFile::copy(deliveredFile(name), file(name));
            // QFile::copy takes over the source's permissions, so a read-only delivered file would
            // otherwise give a copy no test could write to.
            QFile(file(name)).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        }
    }
    QDir(m_dir.path()).mkpath(QStringLiteral("config"));
    qputenv("KESTRUNE_PROGRAM_DIR", m_dir.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", file(QStringLiteral("config")).toUtf8());
}

TempProgramFolder::~TempProgramFolder() {
    auto restore = [](const char* name, const QByteArray& old) {
        // qgetenv gives a null array for a variable that was unset and an empty one for a variable
        // set to nothing; only the first is removed again.
        if (old.isNull())
            qunsetenv(name);
        else
            qputenv(name, old);
    };
    restore("KESTRUNE_PROGRAM_DIR", m_oldProgramDir);
    restore("XDG_CONFIG_HOME", m_oldConfigHome);
}

QString TempProgramFolder::file(const QString& name) const {
    return QDir(m_dir.path()).filePath(name);
}

void TempProgramFolder::addRows(const QString& table,
                                const std::vector<std::vector<vb::Variant>>& rows) const {
    ado::Connection connection(mainDatabase());
    ado::Recordset rs;
    rs.open(QStringLiteral("select * from ") + table, connection);
    for (const std::vector<vb::Variant>& row : rows) {
        rs.addNew();
        for (size_t c = 0; c < row.size(); ++c)
            rs.setValue(int(c), row[c]);
        rs.update();
    }
}

QStringList TempProgramFolder::column(const QString& table, const QString& field) const {
    ado::Connection connection(mainDatabase());
    ado::Recordset rs;
    rs.open(table, connection, ado::LockType::ReadOnly);
    QStringList out;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        out << rs.value(field).text();
    return out;
}

void TempProgramFolder::execute(const QString& statement) const {
    SqliteFile db(mainDatabase(), SqliteFile::ReadWrite);
    // ASSERT_TRUE returns from this function only; the calling test records the failure and runs
    // on.
    ASSERT_TRUE(db.isOpen());
    db.run(statement);
}

} // namespace testsupport
