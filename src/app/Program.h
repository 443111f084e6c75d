#pragma once

// The program's start and end: the order in which it comes up (Main) and the request that ends it once
// the running handler returns.

#include <QString>

namespace program {

// Starts the program: the window skin, the two connection strings, a check that the meet database can
// be read, the hold on the meet file that makes this program its one writer (and a word when another
// program holds it, its lock file cannot be read or the file cannot be written: the meet then opens for
// viewing), then the main window,
// loaded and shown. Returns false when the program cannot start; the user has been told why and nothing
// has been written.
bool Main();

// The skin file passed to the skin at start-up.
QString skinFile();

// The last guard's road out, for an error that escaped everything else: says why, then stores what is
// pending as the main window's exit does, and keeps the heat panel for the next start without a question,
// as the desktop's end does.
void endAfterFailure(const QString& description);

// The file beside the meet in which the heat panel is kept, as it is typed and at an end request, for the
// next start; "" when this run does not write the meet (another program holds it, or it is read-only): such
// a run neither keeps, takes nor removes one.
QString keptPanelFile();

// Ends the program once the running handler returns.
void EndProgram();
// Whether EndProgram() was called since the program (or a test) started.
bool programEndRequested();
void resetProgramEndRequest();

} // namespace program
