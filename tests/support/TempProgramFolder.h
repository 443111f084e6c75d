#pragma once

#include "platform/vb/Variant.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <vector>

namespace testsupport {

// A fresh program folder for one test: copies of the delivered databases, settings in a temporary path,
// KESTRUNE_PROGRAM_DIR and XDG_CONFIG_HOME pointing there while the object lives.
class TempProgramFolder {
public:
    TempProgramFolder();
    ~TempProgramFolder();
    TempProgramFolder(const TempProgramFolder&) = delete;
    TempProgramFolder& operator=(const TempProgramFolder&) = delete;

    QString path() const { return m_dir.path(); }
    QString file(const QString& name) const;
    QString mainDatabase() const { return file(QStringLiteral("dbchair.db")); }
    QString scoringDatabase() const { return file(QStringLiteral("dbQN.db")); }

    // Appends rows to a table of the meet database, each value at its column's position.
    void addRows(const QString& table, const std::vector<std::vector<vb::Variant>>& rows) const;
    // The texts of one column of a meet-database table, in row order.
    QStringList column(const QString& table, const QString& field) const;
    // Runs one statement on the meet database through a handle of its own (a failure fails the test).
    void execute(const QString& statement) const;

    // The folder of the delivered databases (the build's program folder).
    static QString deliveredFolder();

private:
    QTemporaryDir m_dir;
    QByteArray m_oldProgramDir;
    QByteArray m_oldConfigHome;
};

} // namespace testsupport
