#include "resultsdesk/KeptPanel.h"
#include "resultsdesk/PanelKeeper.h"

#include "platform/ado/Recordset.h"
#include "support/Deadlines.h"
#include "support/GuiTestMain.h"
#include "support/QStringPrinter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <mutex>

using namespace Qt::StringLiterals;

namespace {

using resultsdesk::HeatPanel;

class KeptPanelFileTest : public testing::Test {
protected:
    QTemporaryDir m_dir;
    const QString m_file = resultsdesk::keptPanelFile(m_dir.filePath(u"dbchair.db"_s));
    // No table yet: every typed result is one the table does not hold.
    const ado::Recordset m_noTable;

    static QByteArray bytesOf(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static bool write(const QString& path, const QByteArray& bytes) {
        QFile f(path);
        return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
    }
    // Everything in the folder, hidden files, links and folders included.
    QStringList folder() const {
        QStringList names =
            QDir(m_dir.path())
                .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System | QDir::Hidden);
        names.sort();
        return names;
    }
    static HeatPanel withResult(const QString& result) {
        HeatPanel panel;
        panel.heatNumber = u"3"_s;
        panel.result[0] = result;
        return panel;
    }
};

TEST_F(KeptPanelFileTest, AKeptPanelReadsBackEveryBoxExactlyAsTypedAndTheMeetItNames) {
    HeatPanel panel;
    panel.heatNumber = u" 0\"3 "_s;
    panel.event = u"100米"_s;
    panel.group = u"甲组\\男子"_s;
    panel.round = u"决赛"_s;
    panel.name = {u"王五"_s, u"line\nbreak"_s, u"\t tab"_s, u"😀"_s, u"{\"lanes\":[]}"_s};
    panel.result = {u"12.9"_s, u"1:02.35"_s, u""_s, u"  "_s, u"12.5\r"_s};
    panel.unit[7] = u"八中"_s;
    panel.code[0] = u"0101"_s;
    panel.place = {u""_s, u"1"_s, u" 2"_s};
    resultsdesk::writeKeptPanel(m_file, panel, -2147483647);
    EXPECT_EQ(m_file, m_dir.filePath(u"dbchair.db.panel"_s));

    const resultsdesk::KeptPanelReading read = resultsdesk::readKeptPanel(m_file);
    ASSERT_TRUE(read.panel.has_value());
    EXPECT_EQ(*read.panel, panel);
    EXPECT_EQ(read.meet, -2147483647);
    EXPECT_EQ(folder(), QStringList{u"dbchair.db.panel"_s}) << "no new file is left beside it";
}

TEST_F(KeptPanelFileTest, ALinkInTheKeptPanelsPlaceIsReplacedAndWhatItNamesStaysAsItWas) {
    const QString target = m_dir.filePath(u"notes.txt"_s);
    ASSERT_TRUE(write(target, "the user's own notes\n"));
    ASSERT_TRUE(QFile::link(target, m_file));
    resultsdesk::writeKeptPanel(m_file, withResult(u"12.9"_s), 1);

    EXPECT_EQ(bytesOf(target), QByteArray("the user's own notes\n"));
    EXPECT_FALSE(QFileInfo(m_file).isSymLink());
    ASSERT_TRUE(resultsdesk::readKeptPanel(m_file).panel.has_value());
    EXPECT_EQ(resultsdesk::readKeptPanel(m_file).panel->result[0], u"12.9"_s);
}

// What stands in the kept panel's place and is no kept panel is the user's: letting the panel go leaves it,
// while a kept panel and a link go.
TEST_F(KeptPanelFileTest, LettingThePanelGoRemovesOnlyAKeptPanelOrALink) {
    resultsdesk::writeKeptPanel(m_file, withResult(u"12.9"_s), 1);
    resultsdesk::forgetKeptPanel(m_file);
    EXPECT_FALSE(QFileInfo::exists(m_file));

    ASSERT_TRUE(QFile::link(m_dir.filePath(u"nowhere"_s), m_file));
    resultsdesk::forgetKeptPanel(m_file);
    EXPECT_FALSE(QFileInfo(m_file).isSymLink());

    const QByteArray cut("{\"kestrune\": \"heat panel\", \"version\": 1, \"lanes\": [");
    ASSERT_TRUE(write(m_file, cut));
    resultsdesk::forgetKeptPanel(m_file);
    EXPECT_EQ(bytesOf(m_file), cut);
    EXPECT_EQ(resultsdesk::readKeptPanel(m_file).problem, u"文件已损坏或不完整"_s);
}

// A kill while the panel was being kept leaves the new file it was writing, under the program's own hidden
// name, beside the kept one; the next start takes it away and reads the kept panel, whole, as before. Every
// other file beside it is the user's and stays, whatever its name: a copy of the kept panel, "old123".
TEST_F(KeptPanelFileTest, TheStartRemovesTheProgramsOwnNewFileOfAWriteCutShortAndNothingOfTheUsers) {
    const HeatPanel panel = withResult(u"12.9"_s);
    resultsdesk::writeKeptPanel(m_file, panel, 0);
    ASSERT_TRUE(QFile::copy(m_file, m_file + u".backup"_s));
    const QStringList users{u"dbchair.db.panel.old123"_s, u"dbchair.db.panel.aB3xY9"_s,
                            u"dbchair.db.panel.notes"_s, u"dbchair.db.panel.unreadable-20261214-101010"_s,
                            u"dbchair.db.aB3xY9"_s};
    for (const QString& name : users)
        ASSERT_TRUE(write(m_dir.filePath(name), "{\"kestrune\": \"heat pa"));
    ASSERT_TRUE(QDir(m_dir.path()).mkdir(u"dbchair.db.panel.Q1w2E3"_s));
    ASSERT_TRUE(QFile::link(m_dir.filePath(u"dbchair.db.panel.notes"_s),
                            m_dir.filePath(u"dbchair.db.panel.Zz9Zz9"_s)));
    const QString cutShort = resultsdesk::keptPanelWriteFile(m_file);
    EXPECT_EQ(cutShort, m_dir.filePath(u".dbchair.db.panel.kestrune-writing"_s));
    ASSERT_TRUE(write(cutShort, "{\"kestrune\": \"heat pa"));
    const QStringList before = folder();

    const resultsdesk::KeptPanelAtStart start = resultsdesk::keptPanelToRestore(m_file, {}, m_noTable);
    ASSERT_TRUE(start.panel.has_value());
    EXPECT_EQ(*start.panel, panel);
    EXPECT_EQ(start.message, QString());
    QStringList left = before;
    left.removeAll(u".dbchair.db.panel.kestrune-writing"_s);
    EXPECT_EQ(folder(), left);
    EXPECT_EQ(bytesOf(m_file + u".backup"_s), bytesOf(m_file));

    // Only a plain file of that name is the program's: a link or a folder there stays too.
    ASSERT_TRUE(QFile::link(m_dir.filePath(u"dbchair.db.panel.notes"_s), cutShort));
    resultsdesk::keptPanelToRestore(m_file, {}, m_noTable);
    EXPECT_TRUE(QFileInfo(cutShort).isSymLink());
}

// A panel names the meet it was kept for; the start puts it back only beside that meet. A panel of a program
// before meets were numbered names none: it is put back where no such program has numbered the meet yet.
TEST_F(KeptPanelFileTest, APanelIsPutBackOnlyBesideTheMeetItNamesAndAnotherMeetsIsSetAsideAndNamed) {
    struct Case {
        const char* name;
        qint32 panelMeet;
        resultsdesk::MeetNumber meet;
        const char* asideTag; // nullptr: put back
    };
    const Case cases[] = {
        {"its own meet", 41, {41, 41}, nullptr},
        {"another meet", 41, {97, 97}, "other-meet"},
        {"a meet numbered at this start", 41, {97, 0}, "other-meet"},
        {"a meet that cannot be numbered", 41, {0, 0}, "other-meet"},
        {"an older panel beside a meet no numbering program wrote", 0, {97, 0}, nullptr},
        {"an older panel beside a meet that cannot be numbered", 0, {0, 0}, nullptr},
        {"an older panel beside a numbered meet", 0, {97, 97}, "unknown-meet"},
    };
    const HeatPanel panel = withResult(u"12.9"_s);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(resultsdesk::keptForMeet(c.panelMeet, c.meet), c.asideTag == nullptr);
        for (const QString& name : folder())
            QFile::remove(m_dir.filePath(name));
        resultsdesk::writeKeptPanel(m_file, panel, c.panelMeet);
        const QByteArray kept = bytesOf(m_file);

        const resultsdesk::KeptPanelAtStart start =
            resultsdesk::keptPanelToRestore(m_file, c.meet, m_noTable);
        if (!c.asideTag) {
            EXPECT_EQ(start.panel, panel);
            EXPECT_EQ(start.message, QString());
            EXPECT_EQ(bytesOf(m_file), kept);
            continue;
        }
        EXPECT_EQ(start.panel, std::nullopt);
        const QStringList left = folder();
        ASSERT_EQ(left.size(), 1);
        EXPECT_TRUE(left[0].startsWith(u"dbchair.db.panel."_s + QString::fromLatin1(c.asideTag) + u'-'))
            << left[0].toStdString();
        EXPECT_EQ(bytesOf(m_dir.filePath(left[0])), kept) << "set aside as it was";
        EXPECT_TRUE(start.message.startsWith(u"上次程序结束时保存的栏目组文件"_s));
        EXPECT_TRUE(start.message.contains(
            u"其中尚未添加到统计表的成绩没有恢复到栏目组中。\n该文件已改名保存为：\n"_s +
            m_dir.filePath(left[0])))
            << start.message.toStdString();
        EXPECT_TRUE(
            start.message.contains(c.panelMeet != 0 ? u"属于另一个运动会"_s : u"没有注明属于哪一个运动会"_s));
    }
}

// ---- the keeper: the window hands the panel over, the writer writes it on a thread of its own ----

// A disk whose syncs wait until the test lets them go, counting them.
class HeldDisk {
public:
    shell::FileSync sync() {
        return [this](int fd) {
            std::unique_lock lock(m_mutex);
            ++m_syncs;
            m_changed.notify_all();
            m_changed.wait(lock, [this] { return m_open || m_failing; });
            if (m_failing) {
                errno = EIO;
                return false;
            }
            return ::fsync(fd) == 0;
        };
    }
    void hold() { set(m_open, false); }
    void letGo() { set(m_open, true); }
    void fail(bool failing) { set(m_failing, failing); }
    // Waits until `count` syncs have begun; false when none comes within the hang limit.
    bool begun(int count) {
        std::unique_lock lock(m_mutex);
        return m_changed.wait_for(lock, std::chrono::milliseconds(testsupport::HangMs),
                                  [&] { return m_syncs >= count; });
    }
    int syncs() {
        const std::lock_guard lock(m_mutex);
        return m_syncs;
    }

private:
    void set(bool& flag, bool value) {
        const std::lock_guard lock(m_mutex);
        flag = value;
        m_changed.notify_all();
    }
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_open = true;
    bool m_failing = false;
    int m_syncs = 0;
};

class PanelKeeperTest : public KeptPanelFileTest {
protected:
    HeldDisk m_disk;
    HeatPanel m_panel = withResult(QString());
    QStringList m_told;
    resultsdesk::PanelKeeper m_keeper{{.panel = [this] { return m_panel; },
                                       .heats = [this]() -> const ado::Recordset& { return m_noTable; },
                                       .tell = [this](const QString& message) { m_told << message; },
                                       .run = {}},
                                      m_disk.sync()};

    ~PanelKeeperTest() override { m_disk.letGo(); }

    // A key in the panel: the window says the panel changed, and its event loop goes on.
    void key(const QString& result) {
        m_panel.result[0] = result;
        m_keeper.changed();
        testsupport::settleEvents();
    }
    std::optional<HeatPanel> kept() const { return resultsdesk::readKeptPanel(m_file).panel; }
    // Keeping from the start, the first key's write held by the disk inside its first sync.
    bool firstWriteHeld(const QString& result) {
        m_keeper.start(m_file, 5);
        m_disk.hold();
        key(result);
        return m_disk.begun(1);
    }
};

// Each write syncs the new file and the folder: two syncs.
TEST_F(PanelKeeperTest, KeysTypedWhileTheDiskWritesNeverWaitForItAndOnlyTheLatestPanelIsWritten) {
    ASSERT_TRUE(firstWriteHeld(u"1"_s));
    // The disk holds the first write inside its sync: the keys go on, and the kept file is never half one.
    key(u"12"_s);
    key(u"12."_s);
    key(u"12.9"_s);
    EXPECT_EQ(m_disk.syncs(), 1);
    EXPECT_FALSE(QFileInfo::exists(m_file)) << "no panel is whole yet";
    m_disk.letGo();
    m_keeper.settleForTests();
    EXPECT_EQ(kept(), withResult(u"12.9"_s));
    EXPECT_EQ(resultsdesk::readKeptPanel(m_file).meet, 5);
    EXPECT_EQ(m_disk.syncs(), 4) << "the first panel and the last: the two between were never written";
    EXPECT_EQ(folder(), QStringList{u"dbchair.db.panel"_s});
    EXPECT_EQ(m_told, QStringList());
}

// The panel emptied (or added to the table) while an older panel is still being written: the file goes
// after that write, never to be brought back by it. The exit's letting go waits for what was handed.
TEST_F(PanelKeeperTest, ARemovalHandedDuringAWriteIsNeverOvertakenByIt) {
    ASSERT_TRUE(firstWriteHeld(u"12.9"_s));
    key(u""_s);
    m_disk.letGo();
    m_keeper.settleForTests();
    EXPECT_FALSE(QFileInfo::exists(m_file));
    EXPECT_EQ(folder(), QStringList());
    EXPECT_EQ(m_disk.syncs(), 2) << "the write under way ended whole before the file went";

    key(u"12.8"_s);
    m_keeper.letGo();
    EXPECT_EQ(folder(), QStringList());
    m_keeper.settleForTests();
    EXPECT_EQ(folder(), QStringList()) << "nothing of it is written after the exit let it go";
}

TEST_F(PanelKeeperTest, AFailingDiskIsToldOnceUntilAWriteSucceedsAndAnEndThatDoesNotAskHearsWhy) {
    m_keeper.start(m_file, 5);
    m_disk.fail(true);
    key(u"12.9"_s);
    m_keeper.settleForTests();
    key(u"12.8"_s);
    m_keeper.settleForTests();
    ASSERT_EQ(m_told.size(), 1) << "told once, not at every key";
    EXPECT_TRUE(m_told[0].startsWith(u"栏目组内的成绩未能随输入保存：\n"_s)) << m_told[0].toStdString();
    EXPECT_FALSE(QFileInfo::exists(m_file));

    m_disk.fail(false);
    key(u"12.7"_s);
    m_keeper.settleForTests();
    EXPECT_EQ(kept(), withResult(u"12.7"_s));
    m_disk.fail(true);
    key(u"12.6"_s);
    m_keeper.settleForTests();
    EXPECT_EQ(m_told.size(), 2) << "failing again after a write succeeded";
    EXPECT_EQ(kept(), withResult(u"12.7"_s)) << "the last whole panel stays";

    key(u"12.5"_s);
    const QString failure = m_keeper.keepNow();
    EXPECT_FALSE(failure.isEmpty());
    EXPECT_EQ(m_told.size(), 2) << "the end tells it itself";
    m_disk.fail(false);
    EXPECT_EQ(m_keeper.keepNow(), QString());
    EXPECT_EQ(kept(), withResult(u"12.5"_s));
}

// Before the start's restore and while an end decides, changes are not kept.
TEST_F(PanelKeeperTest, NothingIsKeptBeforeTheStartNorWhileAnEndDecides) {
    key(u"12.9"_s);
    m_keeper.settleForTests();
    EXPECT_EQ(m_keeper.keepNow(), QString());
    EXPECT_FALSE(QFileInfo::exists(m_file));

    m_keeper.start(m_file, 5);
    m_keeper.settleForTests();
    ASSERT_EQ(kept(), withResult(u"12.9"_s)) << "from the start on, the panel as it stands";
    m_keeper.pause();
    key(u"12.8"_s);
    m_keeper.settleForTests();
    EXPECT_EQ(kept(), withResult(u"12.9"_s));
    m_keeper.resume();
    m_keeper.settleForTests();
    EXPECT_EQ(kept(), withResult(u"12.8"_s)) << "an end refused keeps the panel again";
}

} // namespace
