#pragma once

#include <QString>
#include <QTemporaryDir>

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

    // The folder of the delivered databases (the build's program folder).
    static QString deliveredFolder();

private:
    QTemporaryDir m_dir;
    QByteArray m_oldProgramDir;
    QByteArray m_oldConfigHome;
};

} // namespace testsupport
