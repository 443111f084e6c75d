#pragma once

// A test of the program's windows: a fresh program folder whose databases the connections name, scripted
// dialogs and a recording desktop; the program-wide state of a new run (no meet tables open, empty meet
// lists, no scoring rules in force, no end requested) at the start; every window unloaded at the end while
// the folder and settings still exist, and the meet's tables and lists let go after them.

#include "support/RecordingDesktop.h"
#include "support/ScriptedDialogs.h"
#include "support/TempProgramFolder.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <vector>

namespace testsupport {

// The program-wide state of a new run: no meet tables open, empty meet lists, no scoring rules in force,
// no end requested.
void forgetProgramState();

class ProgramTest : public testing::Test {
protected:
    using Row = std::vector<vb::Variant>;

    void SetUp() override;
    void TearDown() override;

    void addRows(const QString& table, const std::vector<Row>& rows) { m_folder.addRows(table, rows); }
    void sql(const QString& statement) { m_folder.execute(statement); }
    QStringList column(const QString& table, const QString& field) { return m_folder.column(table, field); }

    TempProgramFolder m_folder;
    ScriptedDialogs m_dialogs;
    RecordingDesktop m_desktop;
};

} // namespace testsupport
