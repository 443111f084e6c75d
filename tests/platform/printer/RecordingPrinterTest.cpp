/*
 * Drives the program's current Printer with a RecordingPrinter behind it and compares what that
 * device kept with what was printed. Creating a recorder puts it in place as the device, so a test
 * needs one alive before it touches the Printer. The tests set font, colour, paper and position,
 * draw, and then read documents, pages, texts and lines back, either one by one or as the text
 * that dump() gives. Positions and sizes are in twips, 1440 to the inch, while font sizes are in
 * points.
 */
#include "support/RecordingPrinter.h"
#include "platform/printer/Printer.h"
#include "platform/vb/Error.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;
using printer::Printer;
using testsupport::RecordingPrinter;

namespace {

class RecordingPrinterTest : public ::testing::Test {
protected:
    // Declared before p because members are built in order: the recorder is then the device in
    // place before the test body runs.
    RecordingPrinter rec;
    Printer& p = Printer::current();
};

TEST_F(RecordingPrinterTest, TextIsRecordedAtItsTwipsPositionInTheCurrentFont) {
    p.setFontName(u"Noto Sans CJK SC"_s);
    p.setFontSize(12);
    p.setFontBold(true);
    // Colours hold red in the lowest byte, so 255 (0x0000FF) comes out as #FF0000 in the dump
    // below.
    p.setForeColor(255);
    p.setCurrentX(1440);
    // The half twip shows that a position is recorded unrounded.
    p.setCurrentY(720.5);
    p.print(u"男子100米 第1组"_s);
    p.endDoc();

    EXPECT_EQ(rec.dump(), u"document 1 \"Kestrune\" ended\n"
                          u"page 1 A4 portrait\n"
                          u"text 1440,720.5 \"男子100米 第1组\" \"Noto Sans CJK SC\" 12 bold #FF0000\n"_s);
}

TEST_F(RecordingPrinterTest, AFreshPrinterPrintsInNotoSerifNinePointBlackPortrait) {
    p.print(u"备注:"_s);
    p.endDoc();

    ASSERT_EQ(rec.allTexts().size(), 1);
    const RecordingPrinter::Text t = rec.allTexts().front();
    EXPECT_EQ(t.fontName, u"Noto Serif CJK SC"_s);
    EXPECT_EQ(t.fontSize, 9);
    EXPECT_FALSE(t.bold);
    EXPECT_EQ(t.colour, 0u);
    EXPECT_EQ(p.orientation(), printer::Portrait);
    EXPECT_EQ(p.paperSize(), printer::paper::A4);
}

TEST_F(RecordingPrinterTest, PrintMovesThePositionRightOrToTheNextLine) {
    p.setCurrentX(500);
    p.setCurrentY(1000);
    // Measured before printing, in the same font, so the expected step to the right does not come
    // from the position it is checked against.
    const double w = p.textWidth(u"姓名"_s);
    p.print(u"姓名"_s);
    EXPECT_DOUBLE_EQ(p.currentX(), 500 + w);
    EXPECT_DOUBLE_EQ(p.currentY(), 1000);

    // The second argument ends the line: X goes back to 0 and Y grows by one text height. Without
    // it, as in the call before, only X moves.
    p.print(u"单位"_s, true);
    EXPECT_DOUBLE_EQ(p.currentX(), 0);
    EXPECT_DOUBLE_EQ(p.currentY(), 1000 + p.textHeight());

    p.print(u"编码"_s, true);
    p.endDoc();
    const QList<RecordingPrinter::Text> texts = rec.allTexts();
    ASSERT_EQ(texts.size(), 3);
    // The second text starts where the first stopped, and the third at the left edge one line
    // lower, because only the second print ended its line.
    EXPECT_DOUBLE_EQ(texts[1].x, 500 + w);
    EXPECT_DOUBLE_EQ(texts[2].x, 0);
    EXPECT_DOUBLE_EQ(texts[2].y, 1000 + p.textHeight());
    EXPECT_DOUBLE_EQ(p.currentY(), 0) << "the end of a document returns to the corner";
}

TEST_F(RecordingPrinterTest, LinesKeepTheirColourAndDrawWidthAndMoveThePositionToTheirEnd) {
    p.setForeColor(0xFF0000);
    p.setDrawWidth(1);
    // The last argument is the line's own colour and wins over the foreground colour, so this line
    // is black. The second line gives none and takes 0xFF0000, which is blue (#0000FF) with red in
    // the low byte.
    p.line(100, 300, 9000, 300, 0);
    EXPECT_DOUBLE_EQ(p.currentX(), 9000);
    EXPECT_DOUBLE_EQ(p.currentY(), 300);
    p.setDrawWidth(3);
    p.line(100, 300, 100, 2000);
    p.endDoc();

    EXPECT_EQ(rec.dump(), u"document 1 \"Kestrune\" ended\n"
                          u"page 1 A4 portrait\n"
                          u"line 100,300 9000,300 #000000 width 1\n"
                          u"line 100,300 100,2000 #0000FF width 3\n"_s);
}

TEST_F(RecordingPrinterTest, OrientationStaysSetForLaterDocuments) {
    p.setOrientation(printer::Landscape);
    p.print(u"第一份"_s);
    p.endDoc();
    p.print(u"第二份"_s);
    p.endDoc();

    // Asserted before the loop, which would pass without checking anything if no document had been
    // recorded.
    ASSERT_EQ(rec.documents().size(), 2u);
    for (const auto& doc : rec.documents()) {
        EXPECT_TRUE(doc.ended);
        ASSERT_EQ(doc.pages.size(), 1u);
        EXPECT_EQ(doc.pages[0].orientation, printer::Landscape);
    }
    EXPECT_EQ(p.orientation(), printer::Landscape);
    EXPECT_GT(p.scaleWidth(), p.scaleHeight());
}

// A document opens with something drawn: neither an early endDoc nor an empty line that moves the
// position leaves one behind.
TEST_F(RecordingPrinterTest, EndDocWithNothingPrintedMakesNoDocument) {
    p.endDoc();
    p.setCurrentY(100);
    p.print(QString(), true); // an empty line only moves the position
    EXPECT_GT(p.currentY(), 100);
    p.endDoc();

    EXPECT_TRUE(rec.documents().empty());
    EXPECT_FALSE(p.documentOpen());
}

TEST_F(RecordingPrinterTest, NewPageStartsTheNextPageAtTheCornerInTheSetupThen) {
    p.print(u"第1组"_s);
    p.setCurrentX(2000);
    p.setCurrentY(3000);
    // Set while the first page already holds text, so it can only count from the next page on. The
    // first page stays portrait.
    p.setOrientation(printer::Landscape);
    p.newPage();
    EXPECT_DOUBLE_EQ(p.currentX(), 0);
    EXPECT_DOUBLE_EQ(p.currentY(), 0);
    p.print(u"第6组"_s);
    EXPECT_TRUE(p.documentOpen());
    p.endDoc();

    ASSERT_EQ(rec.documents().size(), 1u);
    const auto& pages = rec.documents()[0].pages;
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0].orientation, printer::Portrait);
    EXPECT_EQ(pages[1].orientation, printer::Landscape);
    EXPECT_EQ(pages[1].texts().front().text, u"第6组"_s);
}

TEST_F(RecordingPrinterTest, PaperCodesGiveTheirPageSizeInTwips) {
    struct Case {
        int code;
        int width;
        int height;
    };
    // The millimetre sizes turned into twips: A4 is 210 mm wide, and 210 / 25.4 * 1440 = 11905.5,
    // which rounds to 11906. The exact size is a fraction, hence qRound below.
    const Case cases[] = {{printer::paper::A3, 16838, 23811},
                          {printer::paper::A4, 11906, 16838},
                          {printer::paper::A5, 8391, 11906}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        p.setPaperSize(c.code);
        p.setOrientation(printer::Portrait);
        EXPECT_EQ(p.paperSize(), c.code);
        EXPECT_EQ(qRound(p.width()), c.width);
        EXPECT_EQ(qRound(p.height()), c.height);
        p.setOrientation(printer::Landscape);
        EXPECT_EQ(qRound(p.width()), c.height);
        // The drawing height equals the full page height here because the fixture's recorder is
        // made without margins.
        EXPECT_EQ(qRound(p.scaleHeight()), c.width);
    }
}

// Stands outside the fixture, whose recorder has no margins. The margin of 360 twips lies on both
// sides, so each dimension loses 2 * 360 = 720.
TEST(RecordingPrinterMargins, TheDrawingAreaIsThePageInsideItsMargins) {
    RecordingPrinter rec(360);
    Printer& p = Printer::current();
    EXPECT_DOUBLE_EQ(p.scaleWidth(), p.width() - 720);
    EXPECT_DOUBLE_EQ(p.scaleHeight(), p.height() - 720);
}

TEST_F(RecordingPrinterTest, RefusedSettingsRaiseAndKeepThePreviousValue) {
    // Paper and font size are moved off their defaults first, so that a refused call which reset
    // them to the default would be noticed at the end.
    p.setPaperSize(printer::paper::A5);
    p.setFontSize(14);
    struct Case {
        const char* what;
        std::function<void()> set;
    };
    const Case cases[] = {
        {"paper 0", [&] { p.setPaperSize(0); }},         {"paper 7", [&] { p.setPaperSize(7); }},
        {"orientation 0", [&] { p.setOrientation(0); }}, {"orientation 3", [&] { p.setOrientation(3); }},
        {"font size 0", [&] { p.setFontSize(0); }},      {"empty font name", [&] { p.setFontName(u"  "_s); }},
        {"draw width 0", [&] { p.setDrawWidth(0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            c.set();
            // Does not leave the test, so the remaining cases still run when one value is wrongly
            // accepted.
            ADD_FAILURE() << "accepted";
        } catch (const vb::Error& e) {
            EXPECT_EQ(e.number(), 380);
        }
    }
    EXPECT_EQ(p.paperSize(), printer::paper::A5);
    EXPECT_EQ(p.orientation(), printer::Portrait);
    EXPECT_EQ(p.fontSize(), 14);
    EXPECT_EQ(p.fontName(), u"Noto Serif CJK SC"_s);
    EXPECT_EQ(p.drawWidth(), 1);
}

TEST_F(RecordingPrinterTest, TextWidthGrowsWithTheTextAndTheFontSize) {
    EXPECT_EQ(p.textWidth(QString()), 0);
    const double shortText = p.textWidth(u"男子"_s);
    const double longText = p.textWidth(u"男子100米"_s);
    EXPECT_GT(shortText, 0);
    EXPECT_GT(longText, shortText);
    // A 9-point CJK character is about 9 points (180 twips) wide.
    EXPECT_NEAR(shortText, 2 * 180, 20);

    // Taken at 9 points, like longText above, before the size changes. Doubling the size should
    // double both, with some tolerance for how font metrics round.
    const double height9 = p.textHeight();
    p.setFontSize(18);
    EXPECT_NEAR(p.textWidth(u"男子100米"_s) / longText, 2.0, 0.05);
    EXPECT_NEAR(p.textHeight() / height9, 2.0, 0.1);
}

TEST_F(RecordingPrinterTest, AFreshDeviceStartsAfreshWhileTheOldDocumentIsEnded) {
    p.setOrientation(printer::Landscape);
    p.setFontSize(20);
    p.print(u"未结束"_s);
    {
        // A second recorder takes over as the device while p stays the same reference: the
        // settings start from their defaults and no document is open.
        RecordingPrinter other;
        EXPECT_EQ(p.orientation(), printer::Portrait);
        EXPECT_EQ(p.fontSize(), 9);
        EXPECT_FALSE(p.documentOpen());
    }
    // The test never calls endDoc itself, so the first recorder's document was ended by the change
    // of device.
    ASSERT_EQ(rec.documents().size(), 1u);
    EXPECT_TRUE(rec.documents()[0].ended);
}

} // namespace
