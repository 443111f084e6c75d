/*
 * Checks the export from an open recordset. Three heats are stored, read back under a sort and
 * exported twice; a recording host keeps each workbook, whose forms and summary must follow the
 * sort. Afterwards the recordset must stand past its last row and still count all three.
 */
#include "checkin/CheckinWorkbook.h"
#include "db/TableHeatRows.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "support/RecordingWorkbookHost.h"
#include "support/TempProgramFolder.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The heat numbers of the forms on "小组检录表", top to bottom.
QStringList formHeads(const excel::Workbook& book) {
    const excel::Worksheet* forms = book.findSheet(u"小组检录表"_s);
    QStringList out;
    // Forms start at row 2 and repeat every ten rows; the first without a heat number ends the
    // list. If the sheet is absent, the list stays empty.
    for (int head = 2; forms && !forms->valueAt(head, 2).isMissing(); head += 10)
        out << forms->valueAt(head, 2).text() + u'/' + forms->valueAt(head, 4).text();
    return out;
}

TEST(CheckinWorkbookExport, FollowsTheWindowsSortAndLeavesTheRecordsetPastItsLastHeat) {
    testsupport::TempProgramFolder folder;
    folder.addRows(db::heatrow::firstRoundTable,
                   {
                       {u"001"_s, u"跳远"_s, u"男子甲组"_s, u"初赛"_s},
                       {u"002"_s, u"100米"_s, u"女子甲组"_s, u"初赛"_s}, // 女 (nü) after 男 (nan)
                       {u"003"_s, u"100米"_s, u"男子甲组"_s, u"初赛"_s},
                   });
    ado::Connection connection(folder.mainDatabase());
    ado::Recordset heats;
    heats.open(u"select * from 预备进程"_s, connection);
    heats.setSort(u"项目码,组码"_s);
    testsupport::RecordingWorkbookHost host;

    EXPECT_TRUE(checkin::exportCheckinWorkbook(heats).skipped.isEmpty());
    // The second export begins with the recordset past its end and must still write the same
    // heats.
    EXPECT_TRUE(checkin::exportCheckinWorkbook(heats).skipped.isEmpty());

    ASSERT_EQ(host.count(), 2) << "every click gives a workbook of its own";
    EXPECT_EQ(formHeads(host.book(1)), (QStringList{u"003/100米"_s, u"002/100米"_s, u"001/跳远"_s}));
    EXPECT_EQ(host.book(1).findSheet(u"初赛检录总表"_s)->valueAt(4, 1).text(), u"001"_s);
    EXPECT_EQ(host.dumps()[0], host.dumps()[1]);
    EXPECT_TRUE(heats.eof());
    EXPECT_EQ(heats.recordCount(), 3);
}

} // namespace
