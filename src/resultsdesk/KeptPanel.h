#pragma once

// The heat panel kept beside the meet when the desktop or a terminal ends the program (a logout, a
// shutdown, Ctrl+C) while the panel holds results the table does not: the next start puts it back into
// the panel, and nothing reaches the results table without the user. Only the program that writes the
// meet keeps, takes or removes the file.

#include "resultsdesk/HeatPanel.h"

#include <QString>

#include <optional>

namespace ado {
class Recordset;
}

namespace resultsdesk {

// The file beside the meet file that holds a kept panel: its name + ".panel", as the lock file's ".lock".
QString keptPanelFile(const QString& meetFile);

// At an end request: the panel goes into `file` while it holds results the table does not
// (holdsUnaddedResults); otherwise no file is left. The file is written whole or not at all; a link in
// its place is replaced, never written through. Raises vb::Error with the reason when it cannot be written.
void keepPanelAtEndRequest(const QString& file, const ado::Recordset& heats, const HeatPanel& panel);

// The panel kept in `file`: nothing when there is none, or when the file is damaged, too long, a link or
// no kept panel at all. Such a file is never read in part.
std::optional<HeatPanel> readKeptPanel(const QString& file);

// At the start: the panel kept in `file` while it still holds results the table does not. A kept panel
// whose results are all in the table by now is let go with its file; a damaged file is left as it is.
std::optional<HeatPanel> keptPanelToRestore(const QString& file, const ado::Recordset& heats);

// Removes the kept panel; one that cannot be removed is only put back again while its results are
// missing from the table, so nothing is lost by it.
void forgetKeptPanel(const QString& file);

// What the user is told when the start has put a kept panel back.
QString restoredPanelMessage(const HeatPanel& panel);

} // namespace resultsdesk
