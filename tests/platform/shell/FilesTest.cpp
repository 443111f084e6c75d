// Folders of the program and whole-file writes.

#include "platform/shell/Files.h"
#include "platform/settings/Settings.h"
#include "platform/vb/Error.h"
#include "platform/vb/Runtime.h"
#include "support/FilePermissions.h"
#include "support/TempProgramFolder.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <vector>

#include <sys/stat.h>

#include <gtest/gtest.h>

namespace {

// A missing file and an empty one both give an empty result, so callers compare against contents
// that are not empty.
QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A failed ASSERT here leaves only this helper, and the calling test goes on. The file is closed
// on return, so the bytes are there for the next step.
void writePlain(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

class Files : public ::testing::Test {
protected:
    void SetUp() override {
        // Fixes the clock at 2024-05-01 09:30:00, which is why the names below carry
        // 20240501-093000.
        vb::setNowForTests([] { return QDateTime(QDate(2024, 5, 1), QTime(9, 30, 0)); });
    }
    // The clock is shared by the whole process, so the override is taken away again after each
    // test.
    void TearDown() override { vb::setNowForTests({}); }
    testsupport::TempProgramFolder m_program;
};

TEST_F(Files, ProgramFolderIsTheOverriddenFolder) {
    EXPECT_EQ(shell::programFolder(), QDir::cleanPath(m_program.path()));
    EXPECT_EQ(shell::programFile(QStringLiteral("竞赛规程主持词文选.txt")),
              QDir(m_program.path()).filePath(QStringLiteral("竞赛规程主持词文选.txt")));
}

TEST_F(Files, OutputFolderIsMadeInTheProgramFolderUnlessSetElsewhere) {
    const QString standard = QDir(m_program.path()).filePath(QStringLiteral("output"));
    // Asked before the first call to outputFolder, because that call makes the folder as well as
    // naming it.
    EXPECT_FALSE(QFileInfo::exists(standard));
    EXPECT_EQ(shell::outputFolder(), standard);
    EXPECT_TRUE(QFileInfo(standard).isDir());

    // Two levels that do not exist yet, so the parent folder has to be made too.
    const QString elsewhere = QDir(m_program.path()).filePath(QStringLiteral("成绩/导出"));
    settings::saveOutputFolderSetting(elsewhere);
    EXPECT_EQ(shell::outputFolder(), elsewhere);
    EXPECT_TRUE(QFileInfo(elsewhere).isDir());
}

TEST_F(Files, OutputFolderThatCannotBeMadeIsPathNotFound) {
    const QString file = m_program.file(QStringLiteral("plain.txt"));
    writePlain(file, "x");
    // The path leads through a plain file, so no folder can be made there, whatever rights the
    // user has.
    settings::saveOutputFolderSetting(file + QStringLiteral("/output"));
    try {
        shell::outputFolder();
        FAIL() << "no error";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.number(), vb::err::PathNotFound);
        EXPECT_TRUE(e.description().contains(QStringLiteral("plain.txt"))) << e.what();
    }
}

TEST_F(Files, UniqueOutputPathsCarryTheTimeAndNeverMeetAnExistingFile) {
    const QString folder = shell::outputFolder();
    // The characters /, : and * each become an underscore: 成绩/表:1* turns into 成绩_表_1_. The slash
    // matters most, as it would otherwise name a subfolder.
    const QString first = shell::uniqueOutputPath(QStringLiteral("成绩/表:1*"), QStringLiteral(".xlsx"));
    EXPECT_EQ(first, QDir(folder).filePath(QStringLiteral("成绩_表_1_-20240501-093000.xlsx")));
    // Takes the name, so the next call within the same fixed second has to move on to -2, and the
    // one after that to -3.
    writePlain(first, "1");
    // The extension is given without its dot here and with it above: both must end in a single
    // dot.
    const QString second = shell::uniqueOutputPath(QStringLiteral("成绩/表:1*"), QStringLiteral("xlsx"));
    EXPECT_EQ(second, QDir(folder).filePath(QStringLiteral("成绩_表_1_-20240501-093000-2.xlsx")));
    writePlain(second, "2");
    EXPECT_EQ(
        QFileInfo(shell::uniqueOutputPath(QStringLiteral("成绩/表:1*"), QStringLiteral(".xlsx"))).fileName(),
        QStringLiteral("成绩_表_1_-20240501-093000-3.xlsx"));
}

TEST_F(Files, AWorkbookWhoseCaptionStartsWithADotIsNotAHiddenFile) {
    struct Case {
        const char16_t* caption;
        const char16_t* ext;
        const char16_t* fileName;
    };
    // Only a dot at the very start is replaced, since that is what hides a file: .. becomes _. and
    // the dot inside 成绩.表 stays. An empty caption leaves just the hyphen and the time.
    const Case cases[] = {
        {u".成绩表", u".xlsx", u"_成绩表-20240501-093000.xlsx"},
        {u"..", u".pdf", u"_.-20240501-093000.pdf"},
        {u".", u"xlsx", u"_-20240501-093000.xlsx"},
        {u"", u".xlsx", u"-20240501-093000.xlsx"},
        {u"成绩.表", u".xlsx", u"成绩.表-20240501-093000.xlsx"},
    };
    for (const Case& c : cases) {
        const QString caption = QString::fromUtf16(c.caption);
        EXPECT_EQ(QFileInfo(shell::uniqueOutputPath(caption, QString::fromUtf16(c.ext))).fileName(),
                  QString::fromUtf16(c.fileName))
            << caption.toStdString();
    }
}

TEST_F(Files, UniqueOutputPathShortensAVeryLongNameWholeCharactersOnly) {
    const QString name =
        QFileInfo(shell::uniqueOutputPath(QString(200, QChar(0x4E2D)), QStringLiteral(".pdf"))).fileName();
    // The limit counts bytes, not characters: 200 characters of 3 bytes are 600. The ending
    // -20240501-093000.pdf takes 20 of the 255, which leaves room for at most 78 whole characters
    // (234 bytes). A cut inside a character would break the ending checked next.
    EXPECT_LE(name.toUtf8().size(), 255);
    EXPECT_TRUE(name.endsWith(QStringLiteral("中-20240501-093000.pdf"))) << name.toStdString();
}

// ---- whole-file writes: the same promises whatever the durability, and what lasting adds ----

class WholeWrites : public Files, public ::testing::WithParamInterface<shell::Durability> {
protected:
    // Every entry of the program folder whose name holds `part`, hidden ones included.
    QStringList entriesWith(const QString& part) const {
        // A new file left behind may be a hidden one, which a plain listing would pass over.
        return QDir(m_program.path())
            .entryList({u'*' + part + u'*'}, QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    }
};

TEST_P(WholeWrites, ReplaceTheWholeFileKeepingItsPermissionsAndLeaveNothingBeside) {
    const QString path = m_program.file(QStringLiteral("一中chairDB.txt"));
    shell::writeWholeFile(path, QByteArray("first\r\nversion\r\n"), GetParam());
    EXPECT_EQ(readAll(path), QByteArray("first\r\nversion\r\n"));
    // Shared with the group, as a folder the desks share may hold it.
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0660), 0);
    // Shorter than the first text, so a write over the old bytes that did not cut the file would
    // leave a tail to be seen.
    shell::writeWholeFile(path, QByteArray("2\r\n"), GetParam());
    EXPECT_EQ(readAll(path), QByteArray("2\r\n"));
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
    // The new file takes the old one's place by a rename, so the mode has to be carried over to
    // it. The mask 07777 compares the special bits along with the read, write and execute ones.
    EXPECT_EQ(st.st_mode & 07777, 0660u);
    EXPECT_EQ(entriesWith(QStringLiteral("一中chairDB")), QStringList{QStringLiteral("一中chairDB.txt")});
}

// A link where the file or the new file goes is replaced; what it names stays as it was.
TEST_P(WholeWrites, ReplaceALinkInTheFilesPlaceAndNeverWriteThroughOne) {
    const QString path = m_program.file(QStringLiteral("成绩.txt"));
    const QString named = m_program.file(QStringLiteral("named.txt"));
    const QString other = m_program.file(QStringLiteral("other.txt"));
    writePlain(named, "named");
    writePlain(other, "other");
    ASSERT_TRUE(QFile::link(named, path));
    // A second link lies under the name the new contents are first written to. Opening that name
    // without care for links would overwrite other.txt before the rename is reached.
    ASSERT_TRUE(QFile::link(other, shell::writingFile(path)));
    shell::writeWholeFile(path, "new", GetParam());
    EXPECT_FALSE(QFileInfo(path).isSymLink());
    EXPECT_EQ(readAll(path), QByteArray("new"));
    EXPECT_EQ(readAll(named), QByteArray("named"));
    EXPECT_EQ(readAll(other), QByteArray("other"));
    EXPECT_FALSE(QFileInfo(shell::writingFile(path)).isSymLink());
}

TEST_P(WholeWrites, IntoAFolderThatCannotExistIsReported) {
    // A plain file where a folder should be stops even root.
    const QString file = m_program.file(QStringLiteral("plain.txt"));
    writePlain(file, "x");
    try {
        shell::writeWholeFile(file + QStringLiteral("/成绩.txt"), "data", GetParam());
        FAIL() << "no error";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.number(), vb::err::FileAccess);
        EXPECT_TRUE(e.description().contains(QStringLiteral("成绩.txt"))) << e.what();
    }
    // The plain file in the folder's place must not be touched by the failed attempt.
    EXPECT_EQ(readAll(file), QByteArray("x"));
}

// A write that fails half way (the file size limit stands in for a full disk) keeps the old file whole
// and leaves no new file behind.
TEST_P(WholeWrites, ThatFailKeepTheOldFileWhole) {
    const QString path = m_program.file(QStringLiteral("team.htm"));
    writePlain(path, "old page");

    // Stays 0 if nothing is thrown, which then fails the comparison below.
    int number = 0;
    {
        // The limit of 4096 bytes lies far below the 262144 to be written, so the write starts and
        // then breaks off. The block ends before the checks, so they run with the limit lifted.
        testsupport::FileSizeLimit fullDisk(4096);
        ASSERT_TRUE(fullDisk.inForce());
        try {
            shell::writeWholeFile(path, QByteArray(256 * 1024, 'x'), GetParam());
        } catch (const vb::Error& e) {
            number = e.number();
        }
    }

    EXPECT_EQ(number, vb::err::FileAccess);
    EXPECT_EQ(readAll(path), QByteArray("old page"));
    EXPECT_EQ(entriesWith(QStringLiteral("team")), QStringList{QStringLiteral("team.htm")});
}

// A file its user made read-only is refused, as the desk's user would be refused writing into it, and
// stays as it was.
TEST_P(WholeWrites, OverAReadOnlyFileAreRefusedAndLeaveIt) {
    const QString path = m_program.file(QStringLiteral("team.htm"));
    writePlain(path, "old page");
    testsupport::WithoutWrite readOnly(path);
    testsupport::FilePermissionsObeyed obeyed;
    // Root passes over file permissions, so where they cannot be made to hold the refusal could
    // not be seen.
    if (!obeyed.inForce()) GTEST_SKIP() << "file permissions cannot be made to hold here";
    int number = 0;
    try {
        shell::writeWholeFile(path, "new page", GetParam());
    } catch (const vb::Error& e) {
        number = e.number();
    }
    EXPECT_EQ(number, vb::err::FileAccess);
    EXPECT_EQ(readAll(path), QByteArray("old page"));
    EXPECT_EQ(entriesWith(QStringLiteral("team")), QStringList{QStringLiteral("team.htm")});
}

// A file of the program's own that another user's run left, which only that user may write, is replaced when
// the caller says so; every other failure is still reported and leaves the old file.
TEST_F(Files, AReadOnlyFileIsReplacedOnlyWhenTheCallerSaysItMayBe) {
    const QString path = m_program.file(QStringLiteral("meet.db.lock"));
    writePlain(path, "999999999\n");
    testsupport::WithoutWrite readOnly(path);
    testsupport::FilePermissionsObeyed obeyed;
    if (!obeyed.inForce()) GTEST_SKIP() << "file permissions cannot be made to hold here";
    // Without the last argument a read-only file is refused, so a caller has to ask for the
    // replacement explicitly.
    EXPECT_THROW(shell::writeWholeFile(path, "refused", shell::Durability::Whole), vb::Error);
    EXPECT_EQ(readAll(path), QByteArray("999999999\n"));
    shell::writeWholeFile(path, "replaced", shell::Durability::Whole, shell::ReadOnlyFile::Replaced);
    EXPECT_EQ(readAll(path), QByteArray("replaced"));
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
    // No write bit may be set for owner, group or others: replacing the file does not make it
    // writable for the next run.
    EXPECT_EQ(st.st_mode & 0222, 0u) << "the file replaced keeps its permissions";
    EXPECT_FALSE(QFileInfo::exists(shell::writingFile(path)));
}

TEST_F(Files, AWriteThatMayReplaceAReadOnlyFileReportsEveryOtherFailure) {
    const QString plain = m_program.file(QStringLiteral("plain"));
    writePlain(plain, "x");
    try {
        // The permission to replace covers a read-only file alone. Here the parent is no folder,
        // and that still has to raise an error that names the file.
        shell::writeWholeFile(plain + QStringLiteral("/meet.db.lock"), "note", shell::Durability::Whole,
                              shell::ReadOnlyFile::Replaced);
        FAIL() << "no error";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.number(), vb::err::FileAccess);
        EXPECT_TRUE(e.description().contains(QStringLiteral("meet.db.lock"))) << e.what();
    }
    EXPECT_EQ(readAll(plain), QByteArray("x"));
}

// Runs each WholeWrites test once per durability, so what they promise holds for both. The
// function gives the runs readable names in place of numbers.
INSTANTIATE_TEST_SUITE_P(Durabilities, WholeWrites,
                         ::testing::Values(shell::Durability::Whole, shell::Durability::Lasting),
                         [](const ::testing::TestParamInfo<shell::Durability>& durability) {
                             return durability.param == shell::Durability::Whole ? "Whole" : "Lasting";
                         });

// What each sync found: the folder or the new file, and what the file's name held at that moment.
struct Sync {
    bool folder;
    QByteArray atPath;
    // Lets EXPECT_EQ compare whole vectors of syncs, so number, order and contents are checked in
    // one step.
    bool operator==(const Sync&) const = default;
};

TEST_F(Files, AWholeWriteSyncsTheNewFileBeforeTheRenameAndALastingOneTheFolderAfterIt) {
    const QString path = m_program.file(QStringLiteral("panel"));
    const struct {
        shell::Durability durability;
        std::vector<Sync> syncs;
    } cases[] = {{shell::Durability::Whole, {{false, "old"}}},
                 {shell::Durability::Lasting, {{false, "old"}, {true, "new"}}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.durability == shell::Durability::Whole ? "whole" : "lasting");
        // Puts the old contents back for each round, as the round before has left new there.
        writePlain(path, "old");
        std::vector<Sync> seen;
        // The function stands in for the sync and is handed the open descriptor. Returning true
        // reports success, so the write goes on to its next step.
        shell::writeWholeFile(path, "new", c.durability, shell::ReadOnlyFile::Refused, [&](int fd) {
            struct stat st {};
            ::fstat(fd, &st);
            // The name is read during the sync itself, which shows whether the rename has happened
            // yet.
            seen.push_back({S_ISDIR(st.st_mode), readAll(path)});
            return true;
        });
        EXPECT_EQ(seen, c.syncs);
        EXPECT_EQ(readAll(path), QByteArray("new"));
    }
}

// A file system that cannot sync still gets a whole file, but not one that must last.
TEST_F(Files, ASyncTheFileSystemRefusesFailsALastingWriteOnly) {
    const QString path = m_program.file(QStringLiteral("panel"));
    const auto refused = [](int) {
        errno = EIO;
        return false;
    };
    writePlain(path, "old");
    shell::writeWholeFile(path, "whole", shell::Durability::Whole, shell::ReadOnlyFile::Refused, refused);
    EXPECT_EQ(readAll(path), QByteArray("whole"));
    try {
        shell::writeWholeFile(path, "lasting", shell::Durability::Lasting, shell::ReadOnlyFile::Refused,
                              refused);
        FAIL() << "no error";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.number(), vb::err::FileAccess);
    }
    // The refusal comes at the new file's sync, before the rename, so the name still holds the
    // earlier text and the unfinished new file has been removed.
    EXPECT_EQ(readAll(path), QByteArray("whole"));
    EXPECT_FALSE(QFileInfo::exists(shell::writingFile(path)));
}

// A folder that cannot be synced holds the new file, but a power cut may still take its rename back: a
// lasting write fails, naming the folder, and a whole one, which never syncs its folder, passes.
TEST_F(Files, AFolderSyncTheFileSystemRefusesFailsALastingWrite) {
    const QString path = m_program.file(QStringLiteral("panel"));
    const auto folderRefused = [](int fd) {
        struct stat st {};
        // Refuses folders only. The new file's own sync passes, so the write gets as far as the
        // rename before it fails.
        if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
            errno = EINVAL;
            return false;
        }
        return true;
    };
    writePlain(path, "old");
    shell::writeWholeFile(path, "whole", shell::Durability::Whole, shell::ReadOnlyFile::Refused,
                          folderRefused);
    EXPECT_EQ(readAll(path), QByteArray("whole"));
    try {
        shell::writeWholeFile(path, "lasting", shell::Durability::Lasting, shell::ReadOnlyFile::Refused,
                              folderRefused);
        FAIL() << "no error";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.number(), vb::err::FileAccess);
        EXPECT_TRUE(e.description().contains(
            QStringLiteral("无法把文件夹 %1 同步到磁盘").arg(QDir::toNativeSeparators(m_program.path()))))
            << e.what();
    }
    // The error comes after the rename, so a caller may not take an error from a lasting write to
    // mean that the old contents are still there. Compare the test before, where the file's own
    // sync fails and the old text stays.
    EXPECT_EQ(readAll(path), QByteArray("lasting")) << "the new file stands";
    EXPECT_FALSE(QFileInfo::exists(shell::writingFile(path)));
}

} // namespace
