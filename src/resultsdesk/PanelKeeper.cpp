#include "resultsdesk/PanelKeeper.h"

#include "platform/vb/Error.h"
#include "resultsdesk/KeptPanel.h"

#include <QFileInfo>
#include <QObject>
#include <QTimer>

#include <condition_variable>
#include <exception>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

using namespace Qt::StringLiterals;

namespace resultsdesk {

QString panelNotKeptAtEndMessage(const QString& reason) {
    return u"栏目组内尚未添加到统计表的成绩未能保存：\n"_s + reason +
           u"\n\n程序没有退出。请将这些成绩添加到统计表（或清除栏目组）后再退出。"_s;
}

namespace {

QString panelNotKeptAsTypedMessage(const QString& reason) {
    return u"栏目组内的成绩未能随输入保存：\n"_s + reason +
           u"\n\n程序意外结束（如断电）时，栏目组内尚未添加到统计表的成绩将丢失，请尽快将它们添加到统计表。"_s;
}

// The keeper's writer: a thread of its own that carries out the latest order handed to it, a panel to
// write or the file's removal. Orders are numbered as handed; one handed while another is carried out
// waits and replaces the one waiting before it, which is never carried out. The thread starts with the
// first order and ends with the writer, once the order waiting then is carried out too.
class Writer {
public:
    // `failed` is called on the writer's thread when its orders start failing.
    Writer(QString file, shell::FileSync sync, std::function<void()> failed)
        : m_file(std::move(file)), m_sync(std::move(sync)), m_failed(std::move(failed)) {}
    ~Writer() {
        {
            const std::lock_guard lock(m_mutex);
            m_ending = true;
        }
        m_changed.notify_all();
        if (m_thread.joinable()) m_thread.join();
    }
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    // Hands a panel to write (meet: the number it names), or the file's removal (no panel).
    quint64 hand(std::optional<HeatPanel> panel, qint32 meet) {
        const std::lock_guard lock(m_mutex);
        m_waiting = Order{++m_handed, std::move(panel), meet};
        if (!m_thread.joinable()) m_thread = std::thread([this] { work(); });
        m_changed.notify_all();
        return m_handed;
    }

    quint64 lastHanded() const {
        const std::lock_guard lock(m_mutex);
        return m_handed;
    }

    // Waits until the order `number` is carried out, or an order handed after it; answers why the order
    // `number` itself failed, "" when it did not. `told`: the caller tells that failure itself.
    QString wait(quint64 number, bool told) {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [&] { return m_done >= number; });
        if (number == 0 || m_failedOrder != number) return {};
        if (told) m_untold.reset();
        return m_failure;
    }

    // A failure to keep the panel that happened before the writer was handed it.
    void noteFailure(const QString& reason) {
        const std::lock_guard lock(m_mutex);
        failing(reason);
    }

    // The reason orders started failing, once, until an order succeeds and they start failing again.
    std::optional<QString> untold() {
        const std::lock_guard lock(m_mutex);
        return std::exchange(m_untold, std::nullopt);
    }

private:
    struct Order {
        quint64 number = 0;
        std::optional<HeatPanel> panel;
        qint32 meet = 0;
    };

    // Under the lock; true when this failure starts a run of failures.
    bool failing(const QString& reason) {
        if (m_failing) return false;
        m_failing = true;
        m_untold = reason;
        return true;
    }

    void work() {
        std::unique_lock lock(m_mutex);
        for (;;) {
            m_changed.wait(lock, [this] { return m_waiting || m_ending; });
            if (!m_waiting) return;
            const Order order = std::move(*m_waiting);
            m_waiting.reset();
            lock.unlock();
            QString failure;
            try {
                if (order.panel)
                    writeKeptPanel(m_file, *order.panel, order.meet, m_sync);
                else
                    forgetKeptPanel(m_file);
            } catch (const vb::Error& e) {
                failure = e.description();
            } catch (const std::exception& e) {
                failure = QString::fromLocal8Bit(e.what());
            }
            lock.lock();
            m_done = order.number;
            bool tell = false;
            if (failure.isEmpty()) {
                m_failing = false;
            } else {
                m_failedOrder = order.number;
                m_failure = failure;
                tell = failing(failure);
            }
            m_changed.notify_all();
            if (tell) {
                lock.unlock();
                m_failed();
                lock.lock();
            }
        }
    }

    const QString m_file;
    const shell::FileSync m_sync;
    const std::function<void()> m_failed;

    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::optional<Order> m_waiting;
    quint64 m_handed = 0;
    quint64 m_done = 0;
    quint64 m_failedOrder = 0;
    QString m_failure;
    bool m_failing = false;
    std::optional<QString> m_untold;
    bool m_ending = false;
    std::thread m_thread;
};

} // namespace

struct PanelKeeper::State {
    Window window;
    shell::FileSync sync;
    // Of the window's thread: what the writer's thread asks of it arrives through this object's events.
    QObject context;
    // Every change within one event is kept once, after it: a fill of the whole panel is one write.
    QTimer timer;
    QString file;
    qint32 meet = 0;
    bool keeping = false;
    bool changed = false;  // a change not handed yet
    bool mayExist = false; // whether the last order (or the start) may have left a file in its place
    std::unique_ptr<Writer> writer;

    // Hands the panel as it stands to the writer, or the file's removal when the panel holds no result the
    // table does not; the order's number, 0 when nothing is to be done.
    quint64 handOver() {
        changed = false;
        const HeatPanel panel = window.panel();
        if (holdsUnaddedResults(window.heats(), panel)) {
            mayExist = true;
            return writer->hand(panel, meet);
        }
        if (!mayExist) return 0;
        mayExist = false;
        return writer->hand(std::nullopt, meet);
    }

    // The keeper's work on the window's thread: what changed handed over, a failure not told yet told.
    void serve() {
        if (!writer) return;
        if (keeping && changed) {
            try {
                handOver();
            } catch (const vb::Error& e) {
                writer->noteFailure(e.description());
            }
        }
        if (const std::optional<QString> reason = writer->untold())
            window.tell(panelNotKeptAsTypedMessage(*reason));
    }

    void serveOnTheWindowsTurn() {
        if (window.run)
            window.run([this] { serve(); });
        else
            serve();
    }
};

PanelKeeper::PanelKeeper(Window window, shell::FileSync sync) : m_state(std::make_unique<State>()) {
    m_state->window = std::move(window);
    m_state->sync = std::move(sync);
    m_state->timer.setSingleShot(true);
    m_state->timer.setInterval(0);
    QObject::connect(&m_state->timer, &QTimer::timeout, &m_state->context,
                     [state = m_state.get()] { state->serveOnTheWindowsTurn(); });
}

PanelKeeper::~PanelKeeper() {
    m_state->timer.stop();
    // What was handed is written before the thread ends; then nothing more arrives for the window.
    m_state->writer.reset();
}

void PanelKeeper::start(const QString& file, qint32 meet) {
    State& s = *m_state;
    s.file = file;
    s.meet = meet;
    const QFileInfo there(file);
    s.mayExist = there.exists() || there.isSymLink();
    s.writer = std::make_unique<Writer>(file, s.sync, [state = &s] {
        QMetaObject::invokeMethod(
            &state->context, [state] { state->serveOnTheWindowsTurn(); }, Qt::QueuedConnection);
    });
    s.keeping = true;
    changed();
}

void PanelKeeper::changed() {
    State& s = *m_state;
    if (!s.keeping) return;
    s.changed = true;
    s.timer.start();
}

void PanelKeeper::pause() {
    State& s = *m_state;
    s.keeping = false;
    s.changed = false;
    s.timer.stop();
}

void PanelKeeper::resume() {
    if (!m_state->writer) return;
    m_state->keeping = true;
    changed();
}

QString PanelKeeper::keepNow() {
    State& s = *m_state;
    if (!s.writer) return {};
    s.timer.stop();
    quint64 order = 0;
    try {
        order = s.handOver();
    } catch (const vb::Error& e) {
        return e.description();
    }
    if (order == 0) {
        // Nothing to write or remove; the writes handed before still end first.
        s.writer->wait(s.writer->lastHanded(), false);
        return {};
    }
    return s.writer->wait(order, true);
}

void PanelKeeper::letGo() {
    State& s = *m_state;
    if (!s.writer) return;
    s.timer.stop();
    s.changed = false;
    s.mayExist = false;
    s.writer->wait(s.writer->hand(std::nullopt, s.meet), true);
}

void PanelKeeper::settleForTests() {
    State& s = *m_state;
    if (!s.writer) return;
    s.timer.stop();
    if (s.keeping && s.changed) {
        try {
            s.handOver();
        } catch (const vb::Error& e) {
            s.writer->noteFailure(e.description());
        }
    }
    s.changed = false;
    s.writer->wait(s.writer->lastHanded(), false);
    s.serve();
}

} // namespace resultsdesk
