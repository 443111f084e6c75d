// Values written into cells: which texts become numbers, text format, Null, and "was anything written".

#include "platform/excel/Application.h"
#include "platform/excel/Constants.h"
#include "platform/vb/Error.h"
#include "support/RecordingWorkbookHost.h"

#include <gtest/gtest.h>

#include <optional>

using namespace Qt::StringLiterals;

namespace {

// Members are built in the order they are declared and destroyed in reverse. The two references
// are obtained from xl, so they must stay below it, and sheet below wb.
class CellValues : public ::testing::Test {
protected:
    testsupport::RecordingWorkbookHost host;
    excel::Application xl;
    excel::Workbook& wb = xl.Workbooks().Add();
    excel::Worksheet& sheet = wb.Worksheets().Add();
};

// A text turns into a number when it is written as a plain number would be: leading spaces and one
// minus are allowed, a digit must stand on both sides of a point, and no zero may be superfluous
// at either end. Fifteen digits are the limit: 999999999999999 turns, 1234567890123456 stays.
// Zeros ahead of the first other digit do not count, so 3e-30 written out in full still turns.
TEST_F(CellValues, OnlyPlainDecimalTextsWithoutSuperfluousZerosBecomeNumbers) {
    const struct {
        QString typed;
        std::optional<double> number; // nullopt: stays the same text
    } cases[] = {
        {u"16"_s, 16},
        {u"7.5"_s, 7.5},
        {u" 1"_s, 1},
        {u"   40"_s, 40},
        {u"0"_s, 0},
        {u"-3"_s, -3},
        {u"0.05"_s, 0.05},
        {u"-0.5"_s, -0.5},
        {u"123456789012345"_s, 123456789012345.0},
        {u"0.123456789012345"_s, 0.123456789012345},
        {u"-98765.4321"_s, -98765.4321},
        {u"0.1"_s, 0.1},
        {u"0.000000000000000000000000000003"_s, 3e-30},
        {u"999999999999999"_s, 999999999999999.0},
        {u"05"_s, {}},
        {u"001"_s, {}},
        {u"0101"_s, {}},
        {u"12.50"_s, {}},
        {u"-0"_s, {}},
        {u"1e3"_s, {}},
        {u"12 "_s, {}},
        {u"=A1"_s, {}},
        {u"+5"_s, {}},
        {u".5"_s, {}},
        {u"1."_s, {}},
        {u"4/4"_s, {}},
        {u"1-2"_s, {}},
        {u"3小组23人"_s, {}},
        {u"１６"_s, {}},
        {u"1234567890123456"_s, {}},
        {u"0.1234567890123456"_s, {}},
    };
    int row = 1;
    for (const auto& c : cases) {
        // Each case has a row of its own, so no cell carries anything over from the case before.
        sheet.Cells(row, 1).setValue(c.typed);
        const vb::Variant stored = sheet.Cells(row, 1).Value();
        if (c.number) {
            // An assertion rather than an expectation, so that the raw number is not read from a
            // value of another kind. It also ends the test at the first wrong kind.
            ASSERT_TRUE(stored.isNumber()) << c.typed.toStdString();
            // Compared without tolerance: the conversion must give the very double the compiler
            // makes of the literal.
            EXPECT_EQ(stored.rawNumber(), *c.number) << c.typed.toStdString();
        } else {
            ASSERT_TRUE(stored.isText()) << c.typed.toStdString();
            EXPECT_EQ(stored.rawText(), c.typed);
        }
        ++row;
    }
}

TEST_F(CellValues, TextFormatKeepsDigitsAsText) {
    sheet.Range(sheet.Cells(1, 2), sheet.Cells(2, 2)).setNumberFormatLocal(u"@"_s);
    sheet.Cells(2, 2).setValue(u"16"_s);
    // The format is given to the whole row before anything stands in it, and G5 must find it there
    // when its value is written.
    sheet.Rows(5).setNumberFormat(u"@"_s);
    sheet.Cells(5, 7).setValue(u"7.5"_s);
    // B3 lies just below the formatted block B1:B2, so the same text becomes a number here.
    sheet.Cells(3, 2).setValue(u"16"_s);
    EXPECT_EQ(sheet.Cells(2, 2).Value().rawText(), u"16"_s);
    EXPECT_EQ(sheet.Cells(5, 7).Value().rawText(), u"7.5"_s);
    EXPECT_TRUE(sheet.Cells(3, 2).Value().isNumber());
    EXPECT_EQ(sheet.Cells(2, 2).NumberFormat(), u"@"_s);
    EXPECT_EQ(sheet.Cells(3, 2).NumberFormat(), u"General"_s);
}

TEST_F(CellValues, NumbersStayNumbersAndNullLeavesTheCellEmpty) {
    sheet.Cells(1, 1).setValue(12.5);
    sheet.Cells(1, 2).setValue(true);
    sheet.Cells(1, 3).setValue(u"x"_s);
    // Null is written over a text, so the check below shows that it clears the cell instead of
    // leaving the old value.
    sheet.Cells(1, 3).setValue(vb::Variant::null());
    EXPECT_EQ(sheet.Cells(1, 1).Value().rawNumber(), 12.5);
    EXPECT_EQ(sheet.Cells(1, 1).Text(), u"12.5"_s);
    EXPECT_TRUE(sheet.Cells(1, 2).Value().isBool());
    EXPECT_TRUE(sheet.Cells(1, 3).Value().isEmpty());
}

TEST_F(CellValues, AValueGivenToABlockGoesIntoEveryCell) {
    sheet.Range(u"A1:B2"_s).setValue(u"有"_s);
    EXPECT_EQ(sheet.Cells(2, 2).Value().rawText(), u"有"_s);
    EXPECT_EQ(sheet.Cells(1, 1).Value().rawText(), u"有"_s);
}

TEST_F(CellValues, AWorkbookCountsAsWrittenOnlyOnceACellHoldsAValue) {
    sheet.setName(u"项目表"_s);
    sheet.Rows().setVerticalAlignment(excel::xlCenter);
    sheet.Cells(1, 1).setValue(vb::Variant::null());
    sheet.Cells(1, 2).setValue(u""_s);
    // A name, an alignment, a Null, an empty text and a grid have all been applied before the
    // check, so it fails if even one of them counts as a written value.
    excel::applyGrid(sheet.Range(u"A1:C3"_s), true);
    EXPECT_FALSE(wb.hasWrittenValue());
    sheet.Cells(1, 1).setValue(u"项目码"_s);
    EXPECT_TRUE(wb.hasWrittenValue());
}

TEST_F(CellValues, OverlongTextIsRefusedAndTheCellKeepsItsValue) {
    sheet.Cells(1, 1).setValue(u"a"_s);
    try {
        // One character beyond the limit. The refusal must come before the cell is changed, since
        // the old text is expected afterwards.
        sheet.Cells(1, 1).setValue(QString(excel::maxCellText + 1, u'x'));
        FAIL() << "accepted";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.number(), 1004);
    }
    EXPECT_EQ(sheet.Cells(1, 1).Value().rawText(), u"a"_s);
}

} // namespace
