#pragma once

// The meets the benchmarks measure: one per number of entries, built by the tests' meet builder (the same
// hard texts as the tests: rare characters, apostrophes, percent signs) into a program folder of its own,
// made on first use and kept for the run. Making a meet measures nothing of what is measured.

#include "platform/ado/Connection.h"
#include "support/MeetBuilder.h"
#include "support/TempProgramFolder.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <benchmark/benchmark.h>

// The sizes every figure of the budget is measured at: 1,000, 5,000 and 50,000 entries, in milliseconds.
void meetSizes(benchmark::internal::Benchmark* b);

class BenchMeet {
public:
    enum class Stage {
        Entered,  // the entries alone: 预备进程 and 比赛进程 empty, for the arrangement to fill
        Arranged, // the first round in 预备进程 and the results of its lane heats in 比赛进程
    };

    // A school meet of `entries` entries: 40 units, the 14 events and 8 groups of the builder's pools, two
    // events an athlete.
    static const BenchMeet& withEntries(int entries, Stage stage = Stage::Entered);

    BenchMeet(int entries, Stage stage);
    BenchMeet(const BenchMeet&) = delete;
    BenchMeet& operator=(const BenchMeet&) = delete;

    const testsupport::MeetBuilder& meet() const { return m_meet; }
    const testsupport::TempProgramFolder& folder() const { return m_folder; }
    QString database() const { return m_folder.mainDatabase(); }
    // The program's connection to the meet database, opened once.
    const ado::Connection& connection() const { return m_connection; }

private:
    testsupport::TempProgramFolder m_folder;
    testsupport::MeetBuilder m_meet;
    ado::Connection m_connection;
};

// The program folder of the meet in force while the object lives, as the program finds its own.
class ProgramFolderOf {
public:
    explicit ProgramFolderOf(const BenchMeet& meet) : m_previous(qgetenv("KESTRUNE_PROGRAM_DIR")) {
        qputenv("KESTRUNE_PROGRAM_DIR", meet.folder().path().toUtf8());
    }
    ~ProgramFolderOf() { qputenv("KESTRUNE_PROGRAM_DIR", m_previous); }
    ProgramFolderOf(const ProgramFolderOf&) = delete;
    ProgramFolderOf& operator=(const ProgramFolderOf&) = delete;

private:
    QByteArray m_previous;
};
