// A recordset written for the user into a sheet of its own.

#include "platform/excel/SheetExport.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/excel/WorkbookDump.h"
#include "support/GridTestDatabase.h"
#include "support/RecordingWorkbookHost.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The athletes of the grid test database (张三 … 赵六, seven columns) as a table of the user's, with or
// without the medium outline.
TEST(SheetExport, ARecordsetStandsUnderItsColumnNamesInACentredFramedBlockOnTheOnlyVisibleSheet) {
    struct Case {
        bool outlined;
        QStringList lines;
    };
    // Each line is looked for as a substring of the dump, so neither its position nor the rest of
    // the dump is checked. With the outline, a cell on the edge of A1:G5 is medium on its outer
    // sides only: A1 at left and top, G2 and G4 at the right, B5 at the bottom. Without it the
    // same corners are thin on all four sides.
    const Case cases[] = {
        {true,
         {u"sheet \"运动员表\" visible active selection A1:G5\n  all: v=center\n"_s,
          u"  A1 text \"ID\" | h=center v=center L=medium T=medium B=thin R=thin\n"_s,
          u"  G2 number 5 | h=center v=center L=thin T=thin B=thin R=medium\n"_s,
          u"  G4 empty | h=center v=center L=thin T=thin B=thin R=medium\n"_s,
          u"  B5 text \"赵六\" | h=center v=center L=thin T=thin B=medium R=thin\n"_s,
          u"sheet \"Sheet1\" hidden"_s}},
        {false,
         {u"  A1 text \"ID\" | h=center v=center L=thin T=thin B=thin R=thin\n"_s,
          u"  G5 number 3 | h=center v=center L=thin T=thin B=thin R=thin\n"_s}},
    };
    for (const Case& c : cases) {
        testsupport::GridTestDatabase db;
        testsupport::RecordingWorkbookHost host;
        ado::Recordset athletes;
        athletes.open(u"select * from 运动员"_s, ado::Connection(db.path()));
        {
            excel::SheetExport out(u"运动员表"_s);
            out.headings(athletes);
            // The result is the row after the last one written: headings in row 1, four athletes
            // in rows 2 to 5, so 6. The frame therefore takes end - 1 as its last row.
            const int end = out.records(athletes);
            EXPECT_EQ(end, 6);
            EXPECT_TRUE(athletes.eof());
            out.frame(end - 1, athletes.fieldCount(), c.outlined);
            out.hideDefaultSheets();
            const excel::SaveOutcome saved = out.save();
            EXPECT_FALSE(saved.failed());
            EXPECT_TRUE(saved.skipped.isEmpty());
        }
        ASSERT_EQ(host.count(), 1);
        const QString dump = excel::dump(host.last());
        for (const QString& line : c.lines)
            EXPECT_TRUE(dump.contains(line)) << line.toStdString() << "\n" << dump.toStdString();
    }
}

TEST(SheetExport, TheSaveNamesTheCellsTheWorkbookRefusedAndTheRestIsWritten) {
    testsupport::RecordingWorkbookHost host;
    excel::SheetExport out(u"单位表"_s);
    out.set(1, 1, u"一中"_s);
    // Too long for a cell, yet set does not throw: the refusal is held back until the save, which
    // names row 2, column 3.
    out.set(2, 3, u"长"_s.repeated(40000));
    // Written after the refused cell, to show that a refusal does not stop the writes that follow
    // it.
    out.set(3, 3, u"7"_s);
    const excel::SaveOutcome saved = out.save();
    EXPECT_EQ(saved.skipped,
              u"工作表“单位表”的以下单元格未能写入：\n第 2 行第 3 列：应用程序定义或对象定义错误"_s);
    ASSERT_EQ(host.count(), 1);
    ASSERT_EQ(saved.books.size(), 1u);
    // A skipped cell is not a failed save: the book is still handed to the host, and the caller
    // learns of the gap from skipped alone.
    EXPECT_FALSE(saved.failed());
    const excel::Worksheet& sheet = *host.last().findSheet(u"单位表"_s);
    EXPECT_TRUE(sheet.valueAt(2, 3).isEmpty());
    EXPECT_EQ(sheet.valueAt(3, 3).text(), u"7"_s);
}

TEST(SheetExport, AnExportLeftUnsavedHandsNothingOn) {
    testsupport::RecordingWorkbookHost host;
    {
        excel::SheetExport out(u"单位表"_s);
        out.set(1, 1, u"一中"_s);
    }
    // The export has been destroyed by now, so its destructor has had its chance to hand the
    // workbook on and did not.
    EXPECT_EQ(host.count(), 0);
}

} // namespace
