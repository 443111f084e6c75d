// Results typed into the heat panel outlive a hard end (a power cut, a crash, kill -9), and so does every key
// typed after them, a place typed alone among them. A desk of its own (DeskChild.cpp, Desk.Types) types one
// heat into the panel key by key (TypedPanel.h) and is killed with SIGKILL at a moment drawn uniformly over
// its typing's measured duration; the next start must put the panel back as it was typed up to the last key
// the desk had seen kept (or the key after it, whose keeping the kill may have let finish), never a panel of
// two keys' boxes nor a file it cannot read, and say so as it does after an end the desktop asked for.

#include "TypedPanel.h"
#include "app/FrmChair.h"
#include "app/Program.h"
#include "platform/ui/Form.h"
#include "resultsdesk/KeptPanel.h"
#include "support/Deadlines.h"
#include "support/GuiTestMain.h"
#include "support/ProgramTest.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <thread>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

#if defined(__SANITIZE_ADDRESS__)
// A desk's start takes several times longer under the sanitizers; fewer kills keep the run within its time
// while the typing is still killed all along its length.
constexpr int kills = 20;
#else
constexpr int kills = 60;
#endif

// One typing desk: its "panel: …" lines, read as they come.
class TypingDesk {
public:
    TypingDesk() {
        m_process.setProcessChannelMode(QProcess::SeparateChannels);
        m_process.setStandardErrorFile(QProcess::nullDevice());
        m_process.start(QString::fromUtf8(KESTRUNE_TEST_BUILD_DIR) + u"/tests/app_desk_child"_s,
                        {u"--gtest_filter=Desk.Types"_s});
    }
    ~TypingDesk() {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(testsupport::HangMs);
        }
    }
    TypingDesk(const TypingDesk&) = delete;
    TypingDesk& operator=(const TypingDesk&) = delete;

    // Waits until the desk has said `line`; false when it ended first.
    bool waitFor(const QByteArray& line) {
        while (!said().contains(line)) {
            if (m_process.state() == QProcess::NotRunning) return false;
            m_process.waitForReadyRead(testsupport::HangMs);
            m_output += m_process.readAllStandardOutput();
        }
        return true;
    }
    void killNow() {
        ::kill(static_cast<pid_t>(m_process.processId()), SIGKILL);
        m_process.waitForFinished(testsupport::HangMs);
        m_output += m_process.readAllStandardOutput();
    }
    // Waits for the desk's own end; true when it ended soundly.
    bool ended() {
        m_process.waitForFinished(testsupport::HangMs);
        m_output += m_process.readAllStandardOutput();
        return m_process.exitStatus() == QProcess::NormalExit && m_process.exitCode() == 0;
    }
    // The last key the desk saw kept, 0 before the first.
    std::size_t lastKept() const {
        std::size_t last = 0;
        for (const QByteArray& line : said())
            if (line.startsWith("kept ")) last = line.mid(5).toULongLong();
        return last;
    }

private:
    QList<QByteArray> said() const {
        QList<QByteArray> lines;
        for (const QByteArray& line : m_output.split('\n'))
            if (line.startsWith("panel: ")) lines << line.mid(7);
        return lines;
    }

    QProcess m_process;
    QByteArray m_output;
};

// The first key that types into a box of this kind.
std::size_t firstKeyInto(typedpanel::Box box) {
    const std::vector<typedpanel::Key> keys = typedpanel::keys();
    std::size_t n = 1;
    while (n <= keys.size() && keys[n - 1].box != box)
        ++n;
    return n;
}

class PanelKillTest : public testsupport::ProgramTest {
protected:
    QString keptFile() const { return QFileInfo(m_folder.mainDatabase()).canonicalFilePath() + u".panel"_s; }

    // Types the whole heat; the typing's duration in microseconds, from the desk's "ready" to its "done".
    long long typeWhole() {
        const QString end = m_folder.file(u"types.end"_s);
        QFile::remove(end);
        TypingDesk desk;
        if (!desk.waitFor("ready")) return -1;
        QElapsedTimer clock;
        clock.start();
        if (!desk.waitFor("done")) return -1;
        const long long took = clock.nsecsElapsed() / 1000;
        QFile(end).open(QIODevice::WriteOnly);
        const bool ended = desk.ended();
        QFile::remove(end);
        return ended ? took : -1;
    }
};

TEST_F(PanelKillTest, AHeatTypedIntoThePanelComesBackAfterAKillAsTypedUpToTheLastKeptKeyAndIsSaidSo) {
    addRows(u"分组"_s, {{u"甲组"_s}});
    const std::size_t keyCount = typedpanel::keys().size();

    std::vector<long long> durations;
    for (int i = 0; i < 3; ++i) {
        const long long took = typeWhole();
        ASSERT_GE(took, 0) << "the typing desk failed";
        durations.push_back(took);
    }
    std::sort(durations.begin(), durations.end());
    const long long span = durations[1];

    // A few kills right after a key was kept, whatever the machine's speed: before the first result, at the
    // first result's first key, inside a time, at the first place typed alone once the results were kept,
    // after the last key; then kills at moments drawn over the span.
    const std::size_t firstResult = firstKeyInto(typedpanel::Box::Result);
    const std::vector<std::size_t> afterKeys{std::size_t(1), firstResult, firstResult + 9,
                                             firstKeyInto(typedpanel::Box::Place), keyCount};
    std::mt19937_64 random(0x57);
    std::uniform_int_distribution<long long> moment(0, span);
    int restored = 0, nothingKept = 0;
    const int runs = static_cast<int>(afterKeys.size()) + kills;
    for (int k = 0; k < runs; ++k) {
        const bool afterKey = k < static_cast<int>(afterKeys.size());
        const long long at = afterKey ? 0 : moment(random);
        SCOPED_TRACE(testing::Message()
                     << "kill " << k << " after key " << (afterKey ? afterKeys[std::size_t(k)] : 0)
                     << " or at " << at << " µs");
        QFile::remove(keptFile());
        std::size_t kept = 0;
        {
            TypingDesk desk;
            ASSERT_TRUE(desk.waitFor("ready"));
            if (afterKey)
                ASSERT_TRUE(
                    desk.waitFor("kept " + QByteArray::number(qulonglong(afterKeys[std::size_t(k)]))));
            else
                std::this_thread::sleep_for(std::chrono::microseconds(at));
            desk.killNow();
            kept = desk.lastKept();
        }

        // The file holds the panel after the last key seen kept, or after the next one, whole.
        const resultsdesk::KeptPanelReading reading = resultsdesk::readKeptPanel(keptFile());
        ASSERT_EQ(reading.problem, QString()) << "after key " << kept;
        const auto fits = [&](std::size_t n) {
            const resultsdesk::HeatPanel typed = typedpanel::after(n);
            return reading.panel ? typedpanel::holdsResult(typed) && *reading.panel == typed
                                 : !typedpanel::holdsResult(typed);
        };
        ASSERT_TRUE(fits(kept) || (kept < keyCount && fits(kept + 1)))
            << "a panel neither as typed up to key " << kept << " nor up to the key after it";

        // The next start puts it back, says so, and keeps it as it stands.
        testsupport::forgetProgramState();
        if (reading.panel) m_dialogs.expectMessage(resultsdesk::restoredPanelMessage(*reading.panel));
        ASSERT_TRUE(program::Main());
        m_dialogs.verify();
        FrmChair& chair = *ui::loadedForm<FrmChair>();
        if (reading.panel) {
            ++restored;
            EXPECT_EQ(typedpanel::shown(chair), *reading.panel) << "every box as it was kept";
            m_dialogs.expectMessage(testsupport::contains(u"尚未添加到统计表"_s)).answer(ui::msg::Yes);
        } else {
            ++nothingKept;
            EXPECT_FALSE(typedpanel::holdsResult(typedpanel::shown(chair)));
        }
        chair.close();
        testsupport::settleEvents();
        m_dialogs.verify();
        ASSERT_TRUE(program::programEndRequested());
        EXPECT_FALSE(QFileInfo::exists(keptFile())) << "the user let the panel go";
    }
    std::printf("%d kills over %lld µs of typing: %d panels put back, %d before the first result\n", runs,
                span, restored, nothingKept);
}

} // namespace
