#include "platform/shell/FreedMemory.h"

#include <QCoreApplication>
#include <QFile>
#include <QPointer>
#include <QThread>
#include <QTimer>

#include <malloc.h>
#include <unistd.h>

#include <future>
#include <mutex>

namespace shell {
namespace {

// Giving the heap back advises away every freed page, which the next workbook then faults in afresh:
// done after each workbook, it took a sixth to a half of the time of the booklet, the check-in workbook
// and the certificates. So it waits for the desk to idle this long.
constexpr int idleTrimDelayMs = 1000;

// Below this growth since the last trim, the trim's walk of the heap costs more than the memory it saves.
constexpr long long worthTrimmingBytes = 8ll << 20;

// The process's private memory in use (resident pages not backed by a file), in bytes; -1 when unknown.
long long residentPrivateBytes() {
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly)) return -1;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    if (fields.size() < 3) return -1;
    bool residentOk = false;
    bool sharedOk = false;
    const long long resident = fields[1].toLongLong(&residentOk);
    const long long shared = fields[2].toLongLong(&sharedOk);
    if (!residentOk || !sharedOk) return -1;
    return (resident - shared) * static_cast<long long>(sysconf(_SC_PAGESIZE));
}

struct FreedMemory {
    std::mutex mutex;
    std::future<void> trimming;   // the trim running or last run
    long long heldAfterTrim = -1; // what the process held after the last trim, -1 before the first
    QPointer<QTimer> timer;       // of the application's thread, restarted by each call
};

FreedMemory& freedMemory() {
    static FreedMemory state;
    return state;
}

// Gives the freed heap back when the process grew by enough since the last trim; on the calling thread.
void trimIfWorthIt() {
    FreedMemory& state = freedMemory();
    const long long held = residentPrivateBytes();
    {
        const std::lock_guard lock(state.mutex);
        if (held >= 0 && state.heldAfterTrim >= 0 && held - state.heldAfterTrim < worthTrimmingBytes) return;
    }
    malloc_trim(0);
    const long long after = residentPrivateBytes();
    const std::lock_guard lock(state.mutex);
    state.heldAfterTrim = after;
}

// Starts the trim on a thread of its own, unless one is still running.
void startTrim() {
    FreedMemory& state = freedMemory();
    const std::lock_guard lock(state.mutex);
    if (state.trimming.valid() &&
        state.trimming.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
        return;
    state.trimming = std::async(std::launch::async, &trimIfWorthIt);
}

} // namespace

void trimFreedMemoryWhenIdle() {
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || QThread::currentThread() != app->thread()) {
        trimIfWorthIt();
        return;
    }
    FreedMemory& state = freedMemory();
    if (!state.timer) {
        // It goes with the application.
        state.timer = new QTimer(app);
        state.timer->setSingleShot(true);
        state.timer->setInterval(idleTrimDelayMs);
        QObject::connect(state.timer, &QTimer::timeout, &startTrim);
    }
    state.timer->start();
}

void trimFreedMemoryNow() {
    startTrim();
}

void settleFreedMemory() {
    FreedMemory& state = freedMemory();
    if (state.timer && state.timer->isActive()) {
        state.timer->stop();
        startTrim();
    }
    std::future<void> running;
    {
        const std::lock_guard lock(state.mutex);
        if (!state.trimming.valid()) return;
        running = std::move(state.trimming);
    }
    running.wait();
}

} // namespace shell
