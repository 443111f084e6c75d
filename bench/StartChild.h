#pragma once

// Start-up and idle memory measured in a process of their own: a fresh process is what a user starts, and
// memory is the whole process's. Two small programs are built beside the benchmark program: the program's
// own start over its own libraries (start/ProgramStart.cpp), and a bare window of Qt alone
// (start/BareWindow.cpp). Each writes "painted" when its window has been drawn for the first time, then its
// idle memory and its window's size (start/IdleReport.h), and ends.

#include <QSize>
#include <QString>

struct ChildStart {
    double paintSeconds = 0; // from the start of the process until its window was drawn, as the parent reads
    double anonymousMiB = 0; // idle, once drawn
    QSize windowSize;
    bool ok = false;
};

// Starts the program on the meet in `programFolder` and waits for its report.
ChildStart startProgram(const QString& programFolder);
// What the bare window reads of the meet database it is given.
enum class BareRows {
    FirstEntry, // the first entry alone, whose texts it shows
    Every,      // besides, every row of the tables the program's start shows, each read once and held
};

// Starts the bare window at `size`, showing the texts of the first entry of the meet in `database`.
ChildStart startBareWindow(QSize size, const QString& database, BareRows rows);
