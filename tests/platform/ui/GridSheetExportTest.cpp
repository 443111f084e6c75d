// A flex grid handed to the user as a sheet of a new workbook.

#include "platform/ui/GridSheetExport.h"
#include "platform/excel/WorkbookDump.h"
#include "platform/ui/FlexGrid.h"
#include "support/RecordingWorkbookHost.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

QString exported(ui::FlexGrid& grid, ui::GridSheetChoices choices) {
    testsupport::RecordingWorkbookHost host;
    ui::GridSheetExport(grid, u"单位项目运动员统计表"_s, choices);
    EXPECT_EQ(host.count(), 1);
    return host.count() == 1 ? excel::dump(host.last()) : QString();
}

void expectLines(const QString& dump, const QStringList& lines) {
    for (const QString& line : lines)
        EXPECT_TRUE(dump.contains(line)) << line.toStdString() << "\n" << dump.toStdString();
}

TEST(GridSheetExport, EveryCellStandsOnItsOwnSheetCellAsTheGridHoldsItInAFramedBlock) {
    ui::FlexGrid grid;
    grid.setRows(3);
    grid.setCols(3);
    grid.setFixedRows(1);
    grid.setTextMatrix(0, 0, u"单位"_s);
    grid.setTextMatrix(0, 2, u"合计"_s);
    // A unit shown once over two rows is written on both; a number's text is handed over as it stands
    // and the sheet reads it as the spreadsheet reads what is typed.
    grid.setMergeCells(3);
    grid.setMergeCol(0, true);
    grid.setTextMatrix(1, 0, u"一中"_s);
    grid.setTextMatrix(2, 0, u"一中"_s);
    grid.setTextMatrix(1, 1, u" 3"_s);
    grid.setTextMatrix(2, 2, u"12"_s);

    const QString dump = exported(grid, {});
    expectLines(dump, {u"sheet \"单位项目运动员统计表\" visible active selection A1:C3\n  all: v=center\n"_s,
                       u"  A1 text \"单位\" | h=center v=center L=medium T=medium B=thin R=thin\n"_s,
                       u"  A2 text \"一中\""_s, u"  A3 text \"一中\""_s, u"  B2 number 3 |"_s,
                       u"  C3 number 12 | h=center v=center L=thin T=thin B=medium R=medium\n"_s,
                       u"sheet \"Sheet1\" hidden"_s});
    EXPECT_EQ(grid.row(), 2);
    EXPECT_EQ(grid.col(), 2);
    EXPECT_EQ(grid.textMatrix(1, 1), u" 3"_s);
}

TEST(GridSheetExport, AWideGridOfEmptyCellsIsFramedWholeAndALeftAlignedBlockHasThinLinesOnly) {
    ui::FlexGrid grid;
    grid.setRows(2);
    grid.setCols(10);
    grid.setTextMatrix(1, 0, u"张三"_s);
    expectLines(exported(grid, {}),
                {u"selection A1:J2"_s, u"  J2 empty | h=center v=center L=thin T=thin B=medium R=medium"_s});
    expectLines(exported(grid, {.leftAligned = true, .outlined = false}),
                {u"  A1 empty | h=left v=center L=thin T=thin B=thin R=thin\n"_s,
                 u"  A2 text \"张三\" | h=left v=center L=thin T=thin B=thin R=thin\n"_s});
}

} // namespace
