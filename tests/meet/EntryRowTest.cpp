/*
 * Checks how rows of the athletes table become meet::EntryRow values. The fixture writes two rows
 * to a temporary database and opens a connection to it; each test then opens its own recordset and
 * reads it through entryRows or an EntryReader. The cells must keep Null, empty text and
 * surrounding blanks distinct, with trimming left to separate calls.
 */
#include "meet/EntryRow.h"

#include "db/TableAthletes.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "support/MeetRows.h"
#include "support/QStringPrinter.h"
#include "support/TempProgramFolder.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

namespace col = db::athletes::col;

const meet::Cell null = std::nullopt;

class EntryRowTest : public testing::Test {
protected:
    void SetUp() override {
        testsupport::MeetRows rows(m_folder.mainDatabase());
        // A Null name, a cleared unit and codes with blanks around them; a number stored in the ID.
        rows.athlete(
            {{col::id, u" 001 "_s}, {col::unit, u""_s}, {col::group, u" 男甲"_s}, {col::event, u"100米 "_s}});
        // The ID is given as a double on purpose: the first test expects it back as the text "2",
        // not "2.0".
        rows.athlete({{col::id, 2.0},
                      {col::name, u"李四"_s},
                      {col::unit, u"一中"_s},
                      {col::group, u"女甲"_s},
                      {col::event, u"十项%跳远"_s}});
        // Both rows must be in the database before the tests query it, since they expect to find
        // them there.
        rows.write();
        m_connection.open(m_folder.mainDatabase());
    }

    // Members are destroyed in reverse order, so the connection goes before the folder that holds
    // its database. Keep the folder declared first.
    testsupport::TempProgramFolder m_folder;
    ado::Connection m_connection;
};

TEST_F(EntryRowTest, ARowReadsEachCellAsStoredKeepingNullApartFromTheEmptyText) {
    ado::Recordset entries;
    entries.open(u"select * from 运动员"_s, m_connection, ado::LockType::BatchOptimistic);
    const std::vector<meet::EntryRow> rows = meet::entryRows(entries);
    ASSERT_EQ(rows.size(), 2u);

    const meet::EntryRow& first = rows[0];
    EXPECT_EQ(first.id, meet::Cell(u" 001 "_s));
    EXPECT_EQ(first.name, null);
    EXPECT_EQ(first.unit, meet::Cell(u""_s)) << "a cleared cell is the empty text, not Null";
    EXPECT_FALSE(meet::hasText(first.unit));
    EXPECT_EQ(first.group, meet::Cell(u" 男甲"_s));
    EXPECT_EQ(first.trimmedGroup(), u"男甲"_s);
    EXPECT_EQ(first.trimmedEvent(), u"100米"_s);
    EXPECT_EQ(first.trimmedName(), u""_s);
    EXPECT_EQ(meet::trimmed(first.name), null) << "trimming keeps Null";

    EXPECT_EQ(rows[1].id, meet::Cell(u"2"_s)) << "a number given to the text column is stored as its text";
    EXPECT_EQ(rows[1].event, meet::Cell(u"十项%跳远"_s));
}

TEST_F(EntryRowTest, PendingEditsAreReadAndTheRecordsetStaysWhereItWas) {
    ado::Recordset entries;
    entries.open(u"select * from 运动员"_s, m_connection, ado::LockType::BatchOptimistic);
    entries.moveFirst();
    // With batch-optimistic locking, update() leaves the edit pending in the recordset and does
    // not send it to the database. Finding 张三 below therefore shows that entryRows reads the
    // recordset's current values.
    entries.setValue(col::name, vb::Variant(u"张三"_s));
    entries.setValue(col::group, vb::Variant::null());
    entries.update();
    // Taken after update() and compared after the read, because entryRows has to visit both rows
    // and still leave the caller on the row it was on.
    const ado::Bookmark at = entries.bookmark();

    const std::vector<meet::EntryRow> rows = meet::entryRows(entries);
    EXPECT_EQ(rows[0].name, meet::Cell(u"张三"_s));
    EXPECT_EQ(rows[0].group, null);
    EXPECT_EQ(entries.bookmark(), at);
}

TEST_F(EntryRowTest, AColumnTheStatementLeavesOutReadsNull) {
    ado::Recordset entries;
    entries.open(u"select 姓名, 项目码 from 运动员"_s, m_connection, ado::LockType::ReadOnly);
    const meet::EntryReader reader(entries);
    // Row numbers start at 0, so 1 is the row of 李四. Her unit and group are filled in the table,
    // so the Nulls expected below come from the columns left out of the select.
    const meet::EntryRow second = reader.row(1);
    EXPECT_EQ(second.name, meet::Cell(u"李四"_s));
    EXPECT_EQ(second.event, meet::Cell(u"十项%跳远"_s));
    EXPECT_EQ(second.id, null);
    EXPECT_EQ(second.unit, null);
    EXPECT_EQ(second.group, null);
}

} // namespace
