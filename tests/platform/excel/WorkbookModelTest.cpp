// Sheets of a new workbook: default sheets, insertion order, names, lookup, hiding, selection.

#include "platform/excel/Application.h"
#include "platform/excel/Constants.h"
#include "platform/vb/Error.h"
#include "support/RecordingWorkbookHost.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

QStringList tabs(const excel::Workbook& book) {
    QStringList out;
    // Positions count from 0 here, while Worksheets(n) counts from 1.
    for (int i = 0; i < book.sheetCount(); ++i)
        out << book.sheet(i).Name();
    return out;
}

// Gives 0 when the statement throws nothing, so a test can expect 0 for "accepted". Only vb::Error
// is caught: another exception leaves the helper and fails the test.
template <class F> int errorNumberOf(F&& statement) {
    try {
        statement();
    } catch (const vb::Error& e) {
        return e.number();
    }
    return 0;
}

// The workbook is obtained from xl, so the reference must stay declared below it. Each test starts
// with a new application and one new workbook.
class WorkbookModel : public ::testing::Test {
protected:
    testsupport::RecordingWorkbookHost host;
    excel::Application xl;
    excel::Workbook& wb = xl.Workbooks().Add();
};

TEST_F(WorkbookModel, NewWorkbookHasThreeDefaultSheetsWithTheFirstActive) {
    EXPECT_EQ(tabs(wb), (QStringList{u"Sheet1"_s, u"Sheet2"_s, u"Sheet3"_s}));
    // Addresses are compared, because both calls must give the same sheet object and not merely
    // one of the same name.
    EXPECT_EQ(&wb.ActiveSheet(), &wb.Worksheets(1));
    EXPECT_TRUE(wb.Worksheets(u"Sheet2"_s).isInitialDefault());
}

TEST_F(WorkbookModel, SheetsAddedInTheOrderABCShowTheTabsCBABeforeTheDefaultSheets) {
    // Each new sheet lands in front of the one added before it and becomes the active one, which
    // is why the tabs read in reverse.
    for (const QString& name : {u"A"_s, u"B"_s, u"C"_s})
        wb.Worksheets().Add().setName(name);
    EXPECT_EQ(tabs(wb), (QStringList{u"C"_s, u"B"_s, u"A"_s, u"Sheet1"_s, u"Sheet2"_s, u"Sheet3"_s}));
    EXPECT_EQ(wb.ActiveSheet().Name(), u"C"_s);
    EXPECT_EQ(&xl.ActiveSheet(), &wb.Worksheets(u"C"_s));
    EXPECT_FALSE(wb.Worksheets(u"A"_s).isInitialDefault());
}

TEST_F(WorkbookModel, AddedSheetsCountOnFromSheet4RenamedOrNot) {
    wb.Worksheets().Add().setName(u"报名表"_s);
    // The first added sheet was Sheet4 until it was renamed. The number is not given out again
    // although the name is free, so this one is Sheet5.
    excel::Worksheet& second = wb.Worksheets().Add();
    EXPECT_EQ(second.Name(), u"Sheet5"_s);
    // A default name some sheet already carries is passed over.
    second.setName(u"Sheet6"_s);
    // Sheet6 would be next, but the second sheet now carries that name, so the count moves on to
    // 7.
    EXPECT_EQ(wb.Worksheets().Add().Name(), u"Sheet7"_s);
}

TEST_F(WorkbookModel, RefusedNameKeepsTheNameTheSheetWasGiven) {
    excel::Worksheet& s = wb.Worksheets().Add();
    const QString refused[] = {
        u""_s,    QString(32, u'名'), u"a:b"_s, u"a\\b"_s, u"a/b"_s,    u"a?b"_s,    u"4*100米"_s,
        u"a[b"_s, u"a]b"_s,           u"'ab"_s, u"ab'"_s,  u"SHEET1"_s, u"sheet2"_s,
    };
    for (const QString& name : refused) {
        EXPECT_EQ(errorNumberOf([&] { s.setName(name); }), 1004) << name.toStdString();
        EXPECT_EQ(s.Name(), u"Sheet4"_s);
    }
    // Names that are accepted: 31 characters is the longest, and an apostrophe may stand inside.
    // The repeated name shows that a sheet may be given its own name again. By the time of SHEET4
    // the sheet has long lost its first name, so nothing clashes.
    const QString taken[] = {QString(31, u'名'), u"a'b"_s, u"初赛检录总表"_s, u"初赛检录总表"_s, u"SHEET4"_s};
    for (const QString& name : taken) {
        EXPECT_EQ(errorNumberOf([&] { s.setName(name); }), 0) << name.toStdString();
        EXPECT_EQ(s.Name(), name);
    }
}

TEST_F(WorkbookModel, SheetsAreFoundByNameInAnyLetterCase) {
    wb.Worksheets().Add().setName(u"Relay"_s);
    EXPECT_EQ(wb.Worksheets(u"sheet1"_s).Name(), u"Sheet1"_s);
    EXPECT_EQ(wb.Sheets(u"RELAY"_s).Name(), u"Relay"_s);
    // The added sheet was Sheet4 before it became Relay, and the old name no longer finds it.
    // Error 9 is Visual Basic's "Subscript out of range", also given for a position beyond the
    // four sheets.
    EXPECT_EQ(errorNumberOf([&] { wb.Worksheets(u"sheet4"_s); }), 9);
    EXPECT_EQ(errorNumberOf([&] { wb.Worksheets(7); }), 9);
}

TEST_F(WorkbookModel, HidingTheLastVisibleSheetIsRefused) {
    wb.Worksheets().Add().setName(u"项目表"_s);
    for (const QString& name : {u"sheet1"_s, u"sheet2"_s, u"sheet3"_s})
        wb.Worksheets(name).setVisible(false);
    excel::Worksheet& only = wb.Worksheets(u"项目表"_s);
    // The three default sheets are hidden by now. The refusal must leave this sheet both visible
    // and active.
    EXPECT_EQ(errorNumberOf([&] { only.setVisible(false); }), 1004);
    EXPECT_TRUE(only.Visible());
    EXPECT_EQ(&wb.ActiveSheet(), &only);
}

TEST_F(WorkbookModel, HidingTheActiveSheetActivatesTheNextVisibleSheetToTheRightElseToTheLeft) {
    // Tabs: Sheet4, Sheet1, Sheet2, Sheet3 with Sheet4 active.
    excel::Worksheet& added = wb.Worksheets().Add();
    wb.Worksheets(u"Sheet1"_s).setVisible(false);
    // Sheet1, the next tab to the right, is already hidden and is passed over, so Sheet2 becomes
    // active.
    added.setVisible(false);
    EXPECT_EQ(wb.ActiveSheet().Name(), u"Sheet2"_s);
    wb.Worksheets(u"Sheet3"_s).setVisible(false);
    // Sheet4 has to be visible again before Sheet2 is hidden; otherwise Sheet2 would be the last
    // visible sheet and hiding it would be refused.
    added.setVisible(true);
    // To the right there is only the hidden Sheet3, so the search turns left, passes the hidden
    // Sheet1 and ends at Sheet4.
    wb.Worksheets(u"Sheet2"_s).setVisible(false);
    EXPECT_EQ(wb.ActiveSheet().Name(), u"Sheet4"_s);
}

TEST_F(WorkbookModel, TheRangeSelectedLastStaysSelectedWithItsTopLeftCellActive) {
    excel::Worksheet& s = wb.Worksheets().Add();
    EXPECT_EQ(xl.Selection().Address(), u"A1"_s);
    s.Rows(u"1:4"_s).Select();
    EXPECT_EQ(xl.Selection().Address(), u"1:4"_s);
    // The corners are given bottom right first, C8 and then A2, and the range is still put in
    // order as A2:C8.
    s.Range(s.Cells(8, 3), s.Cells(2, 1)).Select();
    EXPECT_EQ(xl.Selection().Address(), u"A2:C8"_s);
    // Cells of a range count from its own top left corner, so (1, 1) is A2 here and not A1.
    EXPECT_EQ(xl.Selection().Cells(1, 1).Address(), u"A2"_s);
    // Only the sheet in view can change its selection.
    EXPECT_EQ(errorNumberOf([&] { wb.Worksheets(u"Sheet1"_s).Range(u"B2"_s).Select(); }), 1004);
    EXPECT_EQ(wb.Worksheets(u"Sheet1"_s).selection(), (excel::CellRect{1, 1, 1, 1}));
}

TEST(Addresses, A1NotationNamesCellsBlocksRowsAndColumns) {
    testsupport::RecordingWorkbookHost host;
    excel::Application xl;
    excel::Worksheet& s = xl.Workbooks().Add().ActiveSheet();
    // Letter case, dollar signs and the order of the corners vanish in the normal form, while
    // whole columns and whole rows keep their short form. XFD1048576 is the last cell of the grid.
    const struct {
        QString address;
        QString normal;
    } cases[] = {
        {u"A1"_s, u"A1"_s},
        {u"b1:m2"_s, u"B1:M2"_s},
        {u"M2:B1"_s, u"B1:M2"_s},
        {u"$AR$5"_s, u"AR5"_s},
        {u"A:N"_s, u"A:N"_s},
        {u"1:4"_s, u"1:4"_s},
        {u"XFD1048576"_s, u"XFD1048576"_s},
    };
    for (const auto& c : cases)
        EXPECT_EQ(s.Range(c.address).Address(), c.normal) << c.address.toStdString();
    // In turn: nothing at all, row 0, one column past XFD, a missing second corner, digits before
    // letters, one row past the last, and a column paired with a row.
    for (const QString& bad : {u""_s, u"A0"_s, u"XFE1"_s, u"A1:"_s, u"1A"_s, u"A1048577"_s, u"A:1"_s})
        EXPECT_EQ(errorNumberOf([&] { s.Range(bad); }), 1004) << bad.toStdString();
    EXPECT_EQ(s.Columns(u"D:X"_s).Address(), u"D:X"_s);
    EXPECT_EQ(s.Rows(9).Address(), u"9:9"_s);
    // Rows count from 1, and the refusal comes from Cells itself, before a value is read or
    // written.
    EXPECT_EQ(errorNumberOf([&] { s.Cells(0, 1); }), 1004);
}

} // namespace
