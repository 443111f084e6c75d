#pragma once

// The procedures of Module1 that work with windows: the program's start, the end of the program and the
// refill of the entries window's pick lists.

#include <QString>

namespace ui {
class ComboBox;
}

namespace Module1 {

// Starts the program: the window skin, the two connection strings, a check that the meet database can
// be read, then the main window, loaded and shown. Returns false when the program cannot start; the user
// has been told why and nothing has been written.
bool Main();

// The skin file passed to the skin at start-up.
QString skinFile();

// Ends the program once the running handler returns.
void EndProgram();
// Whether EndProgram() was called since the program (or a test) started.
bool programEndRequested();
void resetProgramEndRequest();

// Carries a confirmed set-up into the entries window's unit, group and event pick lists and rebuilds
// UnitCount and UnitList from the unit pick list. Loads the entries window when it is not loaded.
void RefillEntryPickers();

// The setting every filled pick list receives, the same everywhere.
void markFilled(ui::ComboBox& picker);

} // namespace Module1
