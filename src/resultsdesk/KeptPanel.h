#pragma once

// The heat panel kept beside the meet while it holds results the table does not, so that a hard end (a
// power cut, a crash, kill -9) loses at most the last moment of typing: the kept file, its format and its
// reading, and what the start does with it. The keeper that writes it as the panel changes is
// resultsdesk/PanelKeeper.h. The next start puts the panel back, and nothing reaches the results table
// without the user. Only the program that writes the meet keeps, takes or removes the file.

#include "platform/shell/Files.h"
#include "resultsdesk/HeatPanel.h"

#include <QString>

#include <optional>

namespace ado {
class Recordset;
}

namespace resultsdesk {

// The file beside the meet file that holds a kept panel: its name + ".panel", as the lock file's ".lock".
QString keptPanelFile(const QString& meetFile);

// The new file a write of the kept panel goes through before it is renamed over it (shell::writingFile): a
// hidden name of the program's own beside it, which no user chooses, so that the start removes nothing of the
// user's.
QString keptPanelWriteFile(const QString& file);

// Which meet a kept panel belongs to. A meet is told by the number its file carries
// (ado::Connection::fileNumber), given at the first start that writes it; a kept panel names it. The number
// travels with the meet file wherever it is copied and is the meet's for its whole life, so a panel is put
// back beside a copy of its own meet, and set aside beside another meet (another meet's file copied in, or
// a panel copied from another meet's folder). A meet made by copying another meet's file shares its number;
// its panels are told apart by nothing else, as the athletes a panel holds may be typed before they are
// entered.
struct MeetNumber {
    qint32 now = 0;    // the meet's number in this run, which the panels kept from now on name; 0: none
    qint32 before = 0; // what it was before this start: 0 when no program that numbers meets had written it
};

// What stands in a kept panel's place: the panel and the meet it names (0: none), or why it is none ("" when
// nothing is there).
struct KeptPanelReading {
    std::optional<HeatPanel> panel;
    qint32 meet = 0;
    QString problem;
};

// The panel kept in `file`. A file that is damaged, cut short, too long, of other lanes, a link, a pipe, a
// folder or no kept panel at all gives no panel and the problem in words; it is never read in part, and a
// pipe is never opened.
KeptPanelReading readKeptPanel(const QString& file);

// Writes `panel` into `file` as the meet numbered `meet` keeps it (shell::writeWholeFile, lasting, through
// keptPanelWriteFile): the file holds one panel or the one before, never a mix. Raises vb::Error with the
// reason when it cannot be written.
void writeKeptPanel(const QString& file, const HeatPanel& panel, qint32 meet,
                    const shell::FileSync& sync = &shell::syncToDisk);

// Whether a kept panel naming the meet `panelMeet` (0: none) is the meet's. A panel that names no meet was
// kept by a program that did not number meets: it is the meet's only where no program that numbers meets has
// written the meet yet, which is where such a program left it; beside a numbered meet it cannot be told from
// another meet's.
bool keptForMeet(qint32 panelMeet, const MeetNumber& meet);

// What the start does with `file`: the panel to put back while it still holds results the table does not,
// or what the user is told of a file that could not be read or is another meet's, which is renamed beside it
// so that its results stay for the user and the next end may keep a panel again. A kept panel whose results
// are all in the table by now is let go with its file. The new file of a write cut short goes; nothing else
// beside it is touched.
struct KeptPanelAtStart {
    std::optional<HeatPanel> panel;
    QString message; // "" unless a file was set aside
};
KeptPanelAtStart keptPanelToRestore(const QString& file, const MeetNumber& meet, const ado::Recordset& heats);

// Removes the kept panel (or a link in its place); one that cannot be removed is only put back again while
// its results are missing from the table, so nothing is lost by it. A file that is no kept panel stays for
// the user, whom the start has told of it.
void forgetKeptPanel(const QString& file);

// What the user is told when the start has put a kept panel back.
QString restoredPanelMessage(const HeatPanel& panel);

} // namespace resultsdesk
