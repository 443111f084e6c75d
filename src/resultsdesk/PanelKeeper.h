#pragma once

// The one keeper of the main window's heat panel: it keeps the panel in its file beside the meet
// (resultsdesk/KeptPanel.h) as the window says it changes, writing on a thread of its own.

#include "platform/shell/Files.h"
#include "resultsdesk/HeatPanel.h"

#include <QString>

#include <functional>
#include <memory>

namespace ado {
class Recordset;
}

namespace resultsdesk {

// What the user is told when the panel as it stands could not be kept at an end that does not ask.
QString panelNotKeptAtEndMessage(const QString& reason);

// The window says each change of a box (changed()); once the event that made it has been handled, the keeper
// reads the panel and hands it to its writer, a thread of its own, and the window goes on at once. The writer
// always writes the latest panel handed to it: one handed while it writes waits, and replaces any still
// waiting, so a fast typist's keys are written as one. The file holds the panel whole at every moment and the
// panel as typed a write's time after the last key (a new file, synced, renamed over the old, the folder
// synced). A panel that holds no result the table does not removes the file instead, after every write handed
// before it. Every road out settles the writer: keepNow() and letGo() answer once the file is as they leave
// it, and the keeper's end finishes what it was handed.
class PanelKeeper {
public:
    // What the keeper reads of the window, and how it speaks through it.
    struct Window {
        std::function<HeatPanel()> panel;             // the panel's boxes as they stand
        std::function<const ado::Recordset&()> heats; // the results table its results are judged against
        std::function<void(const QString&)> tell;     // one message box
        // Runs the keeper's work on the window's thread as an event handler of the window, now or once
        // running handlers allow; by default at once.
        std::function<void(const std::function<void()>&)> run;
    };

    explicit PanelKeeper(Window window, shell::FileSync sync = &shell::syncToDisk);
    ~PanelKeeper();
    PanelKeeper(const PanelKeeper&) = delete;
    PanelKeeper& operator=(const PanelKeeper&) = delete;

    // From the start's restore on: the panel is kept in `file` for the meet numbered `meet`, beginning with
    // the panel as it stands.
    void start(const QString& file, qint32 meet);
    // A box of the panel changed, or the table its results are judged against. A panel that cannot be kept
    // is told once ("栏目组内的成绩未能随输入保存"), and again only after a write has succeeded since.
    void changed();
    // The end decides what stays of the panel: changes are no longer kept, until resume() (an end refused).
    void pause();
    void resume();
    // An end that does not ask (the desktop's, a terminal's, a failure's): the panel as it stands is written
    // (or the file removed) before the answer: "" or why it could not be.
    QString keepNow();
    // The exit, answered: the file is removed once the writes handed before it are done.
    void letGo();

    // For tests and benchmarks, which look at the file between keys: the panel as last changed is handed and
    // written before the answer, a failure told. The window never waits for the disk.
    void settleForTests();

private:
    struct State;
    std::unique_ptr<State> m_state;
};

} // namespace resultsdesk
