#pragma once

// Start-up and idle memory measured in a process of their own: a fresh process is what a user starts, and
// memory is the whole process's. Two small programs are built beside the benchmark program: the program's
// own start over its own libraries (start/ProgramStart.cpp), and a window of Qt alone drawing the same texts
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
// What the bare window reads of the meet before it shows its window.
enum class BareWindowReads {
    FirstPaint,  // what the program's start reads before its first paint (start/StartReads.h)
    WholeTables, // every row of the tables the program's start shows, held once, as the idle program does
};

// Starts the bare window at `size`, drawing the texts the main window draws at its first paint on the
// benchmark's meet of `entries` entries, having read the meet's `database` as `reads` says.
ChildStart startBareWindow(QSize size, int entries, const QString& database, BareWindowReads reads);
