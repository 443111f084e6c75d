// A results desk loses power or is killed in the middle of a long write: the meet database must come back
// whole, every table as it was before the write or as the write leaves it, never a mix. The worker
// (CrashWorker.cpp) runs one write through the program's own code and is killed with SIGKILL at a moment
// drawn uniformly over the write's measured duration; the database is then opened as the program would open
// it next (a hot journal rolled back) and compared with the two states.

#include "db/TableHeats.h"
#include "support/MeetBuilder.h"
#include "support/SqliteFile.h"
#include "support/TempProgramFolder.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

using namespace Qt::StringLiterals;

extern char** environ;

namespace {

using Digests = std::map<QString, QByteArray>;

#if defined(__SANITIZE_ADDRESS__)
// Each kill's copy and check take several times longer under the sanitizers; fewer kills keep the run
// within its time while every operation is still killed all along its length.
constexpr int killsPerOperation = 50;
#else
constexpr int killsPerOperation = 200;
#endif

QString workerPath() {
    return QStringLiteral(KESTRUNE_TEST_BUILD_DIR "/tests/crash_worker");
}

// One run of the worker over a program folder: its output read from a pipe, its errors into a file.
class Worker {
public:
    Worker(const QString& operation, const QString& folder) {
        int fds[2];
        if (pipe(fds) != 0) return;
        const std::string program = workerPath().toStdString();
        const std::string op = operation.toStdString();
        const std::string dir = folder.toStdString();
        const std::string errors = QDir(folder).filePath(u"worker.err"_s).toStdString();
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        posix_spawn_file_actions_addclose(&actions, fds[1]);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errors.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
        char* argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>(op.c_str()),
                        const_cast<char*>(dir.c_str()), nullptr};
        if (posix_spawn(&m_pid, program.c_str(), &actions, nullptr, argv, environ) != 0) m_pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        m_out = fds[0];
    }
    ~Worker() {
        if (m_pid > 0) {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, nullptr, 0);
        }
        if (m_out >= 0) close(m_out);
    }
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;

    // Waits for the next line of its output; empty once it has ended.
    std::string line() {
        std::string text;
        char c;
        while (read(m_out, &c, 1) == 1) {
            if (c == '\n') return text;
            text += c;
        }
        return text;
    }
    void killNow() const { kill(m_pid, SIGKILL); }
    // Its exit code, or -signal when a signal ended it.
    int wait() {
        int status = 0;
        waitpid(m_pid, &status, 0);
        m_pid = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
    }
    bool started() const { return m_pid > 0; }

private:
    pid_t m_pid = -1;
    int m_out = -1;
};

// The meet every kill starts from: 5,000 entries with their first-round heats and heat results, the first
// heat of each event and group made its final, so every operation has work on every row.
void buildMeet(const QString& database) {
    testsupport::MeetBuilder({.entries = 5000, .units = 40, .events = 8, .groups = 4, .seed = 25})
        .write(database);
    namespace heat = db::heat;
    SqliteFile file(database, SqliteFile::ReadWrite);
    file.run(u"UPDATE %1 SET %2 = '决赛' WHERE rowid IN (SELECT min(rowid) FROM %1 GROUP BY %3, %4)"_s.arg(
        heat::table, heat::col::round, heat::col::event, heat::col::group));
}

Digests digestsOf(const QString& database) {
    SqliteFile file(database, SqliteFile::ReadWrite);
    return file.tableDigests();
}

// The tables of `now` that equal neither state.
QStringList mixedTables(const Digests& now, const Digests& before, const Digests& after) {
    QStringList tables;
    for (const auto& [table, digest] : now) {
        const auto b = before.find(table);
        const auto a = after.find(table);
        if ((b == before.end() || b->second != digest) && (a == after.end() || a->second != digest))
            tables << table;
    }
    return tables;
}

class KillTest : public testing::TestWithParam<const char*> {
protected:
    KillTest() {
        buildMeet(m_folder.mainDatabase());
        m_pristine = m_folder.mainDatabase();
        m_before = digestsOf(m_pristine);
    }

    QString database() const { return m_run.filePath(u"dbchair.db"_s); }

    // A fresh copy of the meet in the run folder, no journal left beside it.
    void resetRun() const {
        QFile::remove(database());
        QFile::remove(database() + u"-journal"_s);
        ASSERT_TRUE(QFile::copy(m_pristine, database()));
    }

    // Runs the operation to its end; its duration in microseconds, -1 when it failed.
    long long runWhole() const {
        resetRun();
        Worker worker(QString::fromUtf8(GetParam()), m_run.path());
        if (!worker.started() || worker.line() != "ready") return -1;
        const std::string done = worker.line();
        if (worker.wait() != 0 || done.rfind("done ", 0) != 0) return -1;
        return std::stoll(done.substr(5));
    }

    QString workerErrors() const {
        QFile errors(m_run.filePath(u"worker.err"_s));
        return errors.open(QIODevice::ReadOnly) ? QString::fromUtf8(errors.readAll()) : QString();
    }

    testsupport::TempProgramFolder m_folder;
    QTemporaryDir m_run;
    QString m_pristine;
    Digests m_before;
};

TEST_P(KillTest, AKillAtAnyMomentLeavesEveryTableAsBeforeOrAsAfterAndTheFileWhole) {
    QElapsedTimer clock;
    clock.start();

    // The state after, from runs nobody kills: the operation gives the same tables every time, and its
    // median duration is the span the kills are drawn from.
    std::vector<long long> durations;
    Digests after;
    for (int i = 0; i < 3; ++i) {
        const long long took = runWhole();
        ASSERT_GE(took, 0) << GetParam() << " failed: " << workerErrors().toStdString();
        durations.push_back(took);
        const Digests now = digestsOf(database());
        if (i == 0)
            after = now;
        else
            ASSERT_EQ(now, after) << "the operation does not give the same tables twice";
    }
    ASSERT_NE(after, m_before) << "the operation changed nothing";
    std::sort(durations.begin(), durations.end());
    const long long span = durations[1];

    std::mt19937_64 random(0x25b);
    std::uniform_int_distribution<long long> moment(0, span);
    int wholeBefore = 0, wholeAfter = 0, integrityFailures = 0, halfStates = 0;
    for (int k = 0; k < killsPerOperation; ++k) {
        resetRun();
        const long long at = moment(random);
        {
            Worker worker(QString::fromUtf8(GetParam()), m_run.path());
            ASSERT_TRUE(worker.started());
            ASSERT_EQ(worker.line(), "ready") << workerErrors().toStdString();
            std::this_thread::sleep_for(std::chrono::microseconds(at));
            worker.killNow();
            worker.wait();
        }
        SqliteFile file(database(), SqliteFile::ReadWrite);
        const QString integrity = file.value(u"PRAGMA integrity_check"_s);
        if (integrity != u"ok"_s) {
            ++integrityFailures;
            ADD_FAILURE() << "kill " << k << " at " << at << " µs: integrity_check says "
                          << integrity.toStdString();
            continue;
        }
        const Digests now = file.tableDigests();
        if (now == m_before) {
            ++wholeBefore;
        } else if (now == after) {
            ++wholeAfter;
        } else {
            ++halfStates;
            ADD_FAILURE() << "kill " << k << " at " << at << " µs left a mix; tables in neither state: "
                          << mixedTables(now, m_before, after).join(u", "_s).toStdString();
        }
    }
    EXPECT_EQ(integrityFailures, 0);
    EXPECT_EQ(halfStates, 0);
    std::printf(
        "%s: %d kills over %lld µs, %d integrity failures, %d half states; %d before, %d after; %.1f s\n",
        GetParam(), killsPerOperation, span, integrityFailures, halfStates, wholeBefore, wholeAfter,
        double(clock.elapsed()) / 1000.0);
}

INSTANTIATE_TEST_SUITE_P(Operations, KillTest, testing::Values("batch", "arrangement", "scoring"),
                         [](const testing::TestParamInfo<const char*>& operation) {
                             return std::string(operation.param);
                         });

} // namespace
