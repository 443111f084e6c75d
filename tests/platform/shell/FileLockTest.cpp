// One holder per file, whatever path reaches it and whatever becomes of the lock file beside it. Holds of
// two FileLock objects meet inside one process as they do between two programs (each has a descriptor of
// its own); the lock tests of tests/app run them in programs of their own.

#include "platform/shell/FileLock.h"
#include "platform/shell/Files.h"
#include "support/FilePermissions.h"
#include "support/SqliteFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <unistd.h>

using namespace Qt::StringLiterals;
using State = shell::FileLock::State;

namespace {

QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool writeAll(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

class FileLockTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        SqliteFile meet(m_file, SqliteFile::Create);
        ASSERT_TRUE(meet.exec(u"CREATE TABLE 项目 (项目码 TEXT)"_s));
    }

    QTemporaryDir m_dir;
    const QString m_file = m_dir.filePath(u"meet.db"_s);
    const QString m_note = m_file + u".lock"_s;
};

TEST_F(FileLockTest, EveryPathOfTheFileMeetsTheOneHoldAndTheLockFileLiesBesideTheFileItself) {
    ASSERT_TRUE(QDir(m_dir.path()).mkdir(u"另一个"_s));
    const QString link = m_dir.filePath(u"另一个/meet.db"_s);
    const QString secondName = m_dir.filePath(u"second.db"_s);
    ASSERT_TRUE(QFile::link(m_file, link));
    ASSERT_EQ(::link(QFile::encodeName(m_file).constData(), QFile::encodeName(secondName).constData()), 0);

    shell::FileLock throughLink(link);
    EXPECT_EQ(throughLink.notePath(), m_note);
    ASSERT_EQ(throughLink.take(), State::Held);
    EXPECT_TRUE(readAll(m_note).startsWith(QByteArray::number(QCoreApplication::applicationPid()) + '\n'));
    EXPECT_FALSE(QFileInfo::exists(link + u".lock"_s));
    for (const QString& path : {m_file, link}) {
        shell::FileLock other(path);
        EXPECT_EQ(other.take(), State::HeldHere) << path.toStdString();
        EXPECT_EQ(other.holder().pid, QCoreApplication::applicationPid());
    }
    // A second name of the file has no lock file beside it, and meets the hold all the same.
    shell::FileLock bySecondName(secondName);
    EXPECT_EQ(bySecondName.take(), State::HeldHere);

    throughLink.release();
    EXPECT_FALSE(QFileInfo::exists(m_note));
    shell::FileLock next(m_file);
    EXPECT_EQ(next.take(), State::Held);
}

TEST_F(FileLockTest, ALinkInTheLockFilesPlaceIsReplacedAndTheFileItNamesIsLeftAsItWas) {
    const QString victim = m_dir.filePath(u"珍贵的文件.txt"_s);
    ASSERT_TRUE(writeAll(victim, "precious data\n"));
    ASSERT_TRUE(QFile::link(victim, m_note));

    shell::FileLock lock(m_file);
    ASSERT_EQ(lock.take(), State::Held);
    EXPECT_EQ(readAll(victim), QByteArray("precious data\n"));
    EXPECT_FALSE(QFileInfo(m_note).isSymLink());
    EXPECT_TRUE(readAll(m_note).startsWith(QByteArray::number(QCoreApplication::applicationPid()) + '\n'));

    lock.release();
    EXPECT_FALSE(QFileInfo::exists(m_note));
    EXPECT_EQ(readAll(victim), QByteArray("precious data\n"));
}

TEST_F(FileLockTest, TheHoldOutlivesEveryOtherDescriptorOfTheFileAndLeavesTheDatabaseWritable) {
    shell::FileLock held(m_file);
    ASSERT_EQ(held.take(), State::Held);
    {
        SqliteFile meet(m_file, SqliteFile::ReadWrite);
        EXPECT_TRUE(meet.exec(u"INSERT INTO 项目 VALUES ('跳高')"_s)) << meet.lastError().toStdString();
        QFile plain(m_file);
        ASSERT_TRUE(plain.open(QIODevice::ReadOnly));
    }
    shell::FileLock other(m_file);
    EXPECT_EQ(other.take(), State::HeldHere);
}

// A note another user's program left (here: one only its owner could write, whose program no longer runs)
// is replaced by this program's own when it takes the file.
TEST_F(FileLockTest, AnEndedProgramsNoteThatOnlyItsUserMayWriteIsReplaced) {
    ASSERT_TRUE(writeAll(m_note, "999999999\nkestrune\n\n"));
    testsupport::WithoutWrite readOnly(m_note);
    testsupport::FilePermissionsObeyed obeyed;
    if (!obeyed.inForce()) GTEST_SKIP() << "file permissions cannot be made to hold";
    shell::FileLock lock(m_file);
    ASSERT_EQ(lock.take(), State::Held);
    EXPECT_TRUE(readAll(m_note).startsWith(QByteArray::number(QCoreApplication::applicationPid()) + '\n'));
    lock.release();
}

// A note that cannot be written (the file size limit stands in for a full disk) leaves the hold standing and
// the note before it as it was: nothing is removed that was not replaced.
TEST_F(FileLockTest, ANoteThatCannotBeWrittenLeavesTheNoteBeforeItAsItWas) {
    const QByteArray ended = "999999999\nkestrune\n\n";
    ASSERT_TRUE(writeAll(m_note, ended));
    shell::FileLock lock(m_file);
    {
        testsupport::FileSizeLimit fullDisk(8);
        ASSERT_TRUE(fullDisk.inForce());
        EXPECT_EQ(lock.take(), State::Held);
    }
    EXPECT_EQ(readAll(m_note), ended);
    EXPECT_FALSE(QFileInfo::exists(shell::writingFile(m_note)));
    shell::FileLock other(m_file);
    EXPECT_EQ(other.take(), State::HeldHere);
    lock.release();
    EXPECT_EQ(readAll(m_note), ended) << "letting go leaves a note that is not its own";
}

TEST_F(FileLockTest, LettingGoLeavesALockFileThatIsNoLongerItsOwn) {
    shell::FileLock held(m_file);
    ASSERT_EQ(held.take(), State::Held);
    ASSERT_TRUE(QFile::remove(m_note));
    const QByteArray another = "4242\nkestrune\n\n";
    ASSERT_TRUE(writeAll(m_note, another));
    held.release();
    EXPECT_EQ(readAll(m_note), another);
}

TEST_F(FileLockTest, ALockFileOfAnotherComputerOrOneThatCannotBeReadKeepsTheFileFromEveryone) {
    ASSERT_TRUE(writeAll(m_note, "4242\nkestrune\n计时台\n"));
    shell::FileLock first(m_file);
    EXPECT_EQ(first.take(), State::NamedElsewhere);
    EXPECT_EQ(first.holder().host, u"计时台"_s);
    shell::FileLock second(m_file);
    EXPECT_EQ(second.take(), State::NamedElsewhere) << "the first holds nothing it did not take";

    ASSERT_TRUE(QFile::remove(m_note));
    ASSERT_TRUE(QDir().mkdir(m_note));
    EXPECT_EQ(first.take(), State::NoteUnreadable);
    EXPECT_EQ(first.noteProblem(), u"它是一个文件夹，不是文件"_s);
    EXPECT_TRUE(QFileInfo(m_note).isDir()) << "nothing it cannot read is replaced";

    ASSERT_TRUE(QDir().rmdir(m_note));
    ASSERT_TRUE(writeAll(m_note, {}));
    ASSERT_TRUE(QFile::setPermissions(m_note, {}));
    testsupport::FilePermissionsObeyed obeyed;
    if (!obeyed.inForce()) GTEST_SKIP() << "file permissions cannot be made to hold";
    EXPECT_EQ(first.take(), State::NoteUnreadable);
    EXPECT_EQ(first.noteProblem(), u"没有读取它的权限"_s);
}

} // namespace
