#pragma once

// A small meet for the entries tests: a fresh program folder, the entries recordset in batch mode as the
// entries window holds it, the units recordset, and the meet lists.

#include "meet/MeetLists.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "support/ScriptedAsking.h"
#include "support/ScriptedDialogs.h"
#include "support/TempProgramFolder.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <vector>

namespace entrytest {

// ID, 姓名, 性别, 单位, 组码, 项目码; a Null is written as vb::Variant::null().
using Entry = std::vector<vb::Variant>;

class EntryFixture : public testing::Test {
protected:
    EntryFixture();
    ~EntryFixture() override;

    // Stores rows in 运动员 (committed) and opens the entries recordset on them.
    void storeEntries(const std::vector<Entry>& rows);
    void storeUnits(const std::vector<std::pair<QString, vb::Variant>>& units);
    // Runs one statement on the test's database through a handle of its own.
    void sql(const QString& statement);
    // Opens (again) the entries recordset, batch mode, and the units recordset.
    void openRecordsets();

    // One column of the entries recordset in its present order, Null shown as "<null>".
    QStringList column(const QString& field) const;
    // One column as 运动员 holds it in the database, in table order.
    QStringList storedColumn(const QString& field) const;
    // "ID 姓名 项目码" of the current row, or "<none>".
    QString current() const;

    // The lists of a small meet: four events (男子五项 a combined event of five), two groups, three units.
    void useStandardLists();

    testsupport::TempProgramFolder m_folder;
    // Expects nothing: the logic never reaches the program's dialogs, and a prompt there fails the test.
    testsupport::ScriptedDialogs m_dialogs;
    // What the walks ask and tell, handed to them as the entries window hands them the dialogs.
    testsupport::ScriptedAsking m_asking;
    ado::Connection m_connection;
    ado::Recordset m_athletes;
    ado::Recordset m_units;
    // The meet lists the walks are handed, as the owner of the meet's data would read them.
    meet::MeetLists m_lists;
};

} // namespace entrytest
