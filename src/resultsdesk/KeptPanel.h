#pragma once

// The heat panel kept beside the meet while it holds results the table does not: written whole after each
// change of the panel, and again when the desktop or a terminal ends the program (a logout, a shutdown,
// Ctrl+C), so that a hard end (a power cut, a crash, kill -9) loses at most the change being typed. The
// next start puts it back into the panel, and nothing reaches the results table without the user. Only
// the program that writes the meet keeps, takes or removes the file.

#include "resultsdesk/HeatPanel.h"

#include <QString>

#include <optional>

namespace ado {
class Recordset;
}

namespace resultsdesk {

// The file beside the meet file that holds a kept panel: its name + ".panel", as the lock file's ".lock".
QString keptPanelFile(const QString& meetFile);

// After a change of the panel and at an end request: the panel goes into `file` while it holds results the
// table does not (holdsUnaddedResults); otherwise no file is left. The file is written whole through a new
// file renamed over the old, so it holds one panel or the one before, never a mix; a link in its place is
// replaced, never written through. Raises vb::Error with the reason when it cannot be written.
void keepPanel(const QString& file, const ado::Recordset& heats, const HeatPanel& panel);

// What stands in a kept panel's place: the panel, or why it is none ("" when nothing is there).
struct KeptPanelReading {
    std::optional<HeatPanel> panel;
    QString problem;
};

// The panel kept in `file`. A file that is damaged, cut short, too long, of other lanes, a link, a pipe, a
// folder or no kept panel at all gives no panel and the problem in words; it is never read in part, and a
// pipe is never opened.
KeptPanelReading readKeptPanel(const QString& file);

// What the start does with `file`: the panel to put back while it still holds results the table does not,
// or what the user is told of a file that could not be read, which is renamed beside it (see
// unreadablePanelMessage) so that its results stay for the user and the next end may keep a panel again.
// A kept panel whose results are all in the table by now is let go with its file. A new file left beside it
// by a write cut short goes.
struct KeptPanelAtStart {
    std::optional<HeatPanel> panel;
    QString message; // "" unless a file could not be read
};
KeptPanelAtStart keptPanelToRestore(const QString& file, const ado::Recordset& heats);

// Removes the kept panel (or a link in its place); one that cannot be removed is only put back again while
// its results are missing from the table, so nothing is lost by it. A file that is no kept panel stays for
// the user, whom the start has told of it.
void forgetKeptPanel(const QString& file);

// What the user is told of a kept panel `file` the start could not read for `problem`: where it now lies
// (`aside`), or, when it could not be renamed (`aside` empty), that it is still in its place.
QString unreadablePanelMessage(const QString& file, const QString& problem, const QString& aside);

// What the user is told when the start has put a kept panel back.
QString restoredPanelMessage(const HeatPanel& panel);

} // namespace resultsdesk
