/*
 * Tests the text cells of a check-in grid and the heat box printed from it, by printing to a
 * recorder and comparing the recorded lines and texts with expected positions. A test fills a
 * grid, prints it into a box of known size and ends the document before reading the pages back.
 * Every expected position is a multiple of a ninth of the box's width or an eleventh of its
 * height. Exact lists are compared in print order, so a change in drawing order fails as surely as
 * a wrong coordinate. The last two tests measure text widths through the same printer object that
 * did the printing.
 */
#include "checkin/HeatBox.h"
#include "checkin/CheckinPrints.h"
#include "checkin/PrintGrid.h"
#include "platform/printer/Printer.h"
#include "support/RecordingPrinter.h"

#include <QMap>

#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using checkin::PrintGrid;
using testsupport::RecordingPrinter;

namespace {

// A box at (1000, 2000), 9000 by 1100 twips: one row unit is 100, one column unit 1000.
constexpr float boxLeft = 1000, boxTop = 2000, boxWidth = 9000, boxHeight = 1100;

// The text is substituted last, so a percent sign inside it is never taken for a placeholder. An
// empty text leaves a trailing space after the coordinates.
QString at(double x, double y, const QString& text) {
    return u"%1,%2 %3"_s.arg(x, 0, 'f', 1).arg(y, 0, 'f', 1).arg(text);
}

QStringList placed(const QList<RecordingPrinter::Text>& texts) {
    QStringList out;
    for (const RecordingPrinter::Text& t : texts)
        out << at(t.x, t.y, t.text);
    return out;
}

// Only lanes 1 to 6 of the eight are filled, so lanes 7 and 8 show how unset cells print. The
// event has seven characters and the box shows six of them.
PrintGrid heatOfSixAthletes() {
    PrintGrid g;
    g.set(PrintGrid::header, PrintGrid::heatNumber, u"012"_s);
    g.set(PrintGrid::header, PrintGrid::event, u"男子110米栏"_s);
    g.set(PrintGrid::header, PrintGrid::group, u"高中组"_s);
    g.set(PrintGrid::header, PrintGrid::round, u"初赛"_s);
    for (int lane = 1; lane <= 6; ++lane) {
        g.set(PrintGrid::names, lane, u"选手%1"_s.arg(lane));
        g.set(PrintGrid::units, lane, u"第%1中学附属小学"_s.arg(lane));
        g.set(PrintGrid::codes, lane, u"0100%1"_s.arg(lane));
    }
    return g;
}

class HeatBoxTest : public ::testing::Test {
protected:
    // Members are initialised in declaration order, so the recorder exists before p is bound. What
    // is printed through p is read back from here.
    RecordingPrinter rec;
    printer::Printer& p = printer::Printer::current();

    // The counts cover everything the recorder holds, so this suits one print per test. The
    // document is ended before its pages are read.
    const RecordingPrinter::Page& drawOne(const PrintGrid& grid, const QString& note) {
        checkin::PrintHeatSheet(grid, boxLeft, boxTop, boxWidth, boxHeight, note);
        p.endDoc();
        EXPECT_EQ(rec.documents().size(), 1u);
        EXPECT_EQ(rec.documents().front().pages.size(), 1u);
        return rec.documents().front().pages.front();
    }
};

// Codes are padded or cut to exactly six characters. Names and units are also padded to six but
// cut only past sixteen: the seventeen-character class name loses just its last character, while
// the thirteen-character one stays whole.
TEST(PrintGridTest, CellsHoldExactlySixCharactersCutOrPaddedAndNamesAndUnitsUpToSixteen) {
    const struct {
        int row;
        QString stored;
        QString cell;
    } cases[] = {
        {PrintGrid::codes, u"男子110米栏"_s, u"男子110米"_s},
        {PrintGrid::codes, u"北京市第一中学"_s, u"北京市第一中"_s},
        {PrintGrid::units, u"北京市第一中学"_s, u"北京市第一中学"_s},
        {PrintGrid::units, u"初一(4)班科技创新实验班"_s, u"初一(4)班科技创新实验班"_s},
        {PrintGrid::units, u"初一(4)班科技创新实验班附属小学"_s, u"初一(4)班科技创新实验班附属小"_s},
        {PrintGrid::units, u"初赛"_s, u"初赛    "_s},
        {PrintGrid::codes, u"012SP"_s, u"012SP "_s},
        {PrintGrid::units, QString(), u"      "_s},
        {PrintGrid::names, u"王芳"_s, u"王芳    "_s},
        {PrintGrid::names, u"迪丽热巴·艾买提"_s, u"迪丽热巴·艾买提"_s},
        {PrintGrid::names, u"阿卜杜热合曼·买买提"_s, u"阿卜杜热合曼·买买提"_s},
        {PrintGrid::names, u"初一(4)班科技创新实验班"_s, u"初一(4)班科技创新实验班"_s},
    };
    for (const auto& c : cases) {
        PrintGrid g;
        g.set(c.row, 3, c.stored);
        EXPECT_EQ(g.cell(c.row, 3), c.cell) << c.stored.toStdString();
    }
    // A cleared cell and one that was never set both read as six blanks, so callers never get an
    // empty string from them.
    PrintGrid g;
    g.set(PrintGrid::units, 8, u"一中"_s);
    g.clear(PrintGrid::units, 8);
    EXPECT_EQ(g.cell(PrintGrid::units, 8), u"      "_s);
    EXPECT_EQ(PrintGrid().cell(PrintGrid::header, PrintGrid::round), u"      "_s);
}

// The width and colour set first differ from the expected ones, which shows that the box sets its
// own pen and does not inherit what an earlier print left behind.
TEST_F(HeatBoxTest, SevenRulesAcrossAndTenColumnLinesDownTheGridOnlyInBlack) {
    p.setDrawWidth(3);
    p.setForeColor(0x0000FF);
    const RecordingPrinter::Page& page = drawOne(heatOfSixAthletes(), QString());

    QStringList lines;
    for (const RecordingPrinter::Line& l : page.lines()) {
        lines << u"%1 %2 #%3"_s.arg(at(l.x1, l.y1, {}).trimmed(), at(l.x2, l.y2, {}).trimmed())
                     .arg(QString::number(l.colour, 16).rightJustified(6, u'0'));
        // Equal y values pick out the horizontal rules; the column lines are checked for position
        // and colour but not for width.
        if (l.y1 == l.y2) {
            EXPECT_EQ(l.drawWidth, 1) << "a rule is drawn at the thinnest width";
        }
    }
    // The grid spans row units 3 to 9, so its rules run from 2000 + 3 * 100 = 2300 down to 2900.
    // Comparing the whole list also rejects any extra line, such as a frame around the header or
    // the note.
    EXPECT_EQ(lines, (QStringList{
                         u"1000.0,2300.0 10000.0,2300.0 #000000"_s,
                         u"1000.0,2400.0 10000.0,2400.0 #000000"_s,
                         u"1000.0,2500.0 10000.0,2500.0 #000000"_s,
                         u"1000.0,2600.0 10000.0,2600.0 #000000"_s,
                         u"1000.0,2700.0 10000.0,2700.0 #000000"_s,
                         u"1000.0,2800.0 10000.0,2800.0 #000000"_s,
                         u"1000.0,2900.0 10000.0,2900.0 #000000"_s,
                         u"1000.0,2300.0 1000.0,2900.0 #000000"_s,
                         u"2000.0,2300.0 2000.0,2900.0 #000000"_s,
                         u"3000.0,2300.0 3000.0,2900.0 #000000"_s,
                         u"4000.0,2300.0 4000.0,2900.0 #000000"_s,
                         u"5000.0,2300.0 5000.0,2900.0 #000000"_s,
                         u"6000.0,2300.0 6000.0,2900.0 #000000"_s,
                         u"7000.0,2300.0 7000.0,2900.0 #000000"_s,
                         u"8000.0,2300.0 8000.0,2900.0 #000000"_s,
                         u"9000.0,2300.0 9000.0,2900.0 #000000"_s,
                         u"10000.0,2300.0 10000.0,2900.0 #000000"_s,
                     }));
}

TEST_F(HeatBoxTest, LabelsHeaderAndNoteAreWrittenByTheirTopLeftCornerBelowTheTwoEmptyRowUnits) {
    const QStringList texts = placed(drawOne(heatOfSixAthletes(), u"平均成绩 12.5"_s).texts());

    // In print order: eight labels, the heat number, the note, eight lane numbers, three header
    // labels, three header values, then five rows of eight lane cells, 64 in all.
    ASSERT_EQ(texts.size(), 8 + 1 + 1 + 8 + 3 + 3 + 40);
    // Labels start a quarter column in, 1000 + 0.25 * 1000 = 1250, and a third of a unit below
    // their row's top, 2000 + 2.333 * 100 = 2233.3. Header values sit slightly higher, at a
    // quarter of a unit, 2225.
    EXPECT_EQ(texts.mid(0, 24), (QStringList{
                                    at(1250, 2233.3, u"小组序号:"_s), at(1250, 2333.3, u"赛道"_s),
                                    at(1250, 2433.3, u"姓名"_s),      at(1250, 2533.3, u"单位"_s),
                                    at(1250, 2633.3, u"编码"_s),      at(1250, 2733.3, u"成绩"_s),
                                    at(1250, 2833.3, u"名次"_s),      at(1250, 2933.3, u"备注:"_s),
                                    at(2750, 2225, u"012   "_s),      at(2250, 2933.3, u"平均成绩 12.5"_s),
                                    at(2333.3, 2333.3, u" 1"_s),      at(3333.3, 2333.3, u" 2"_s),
                                    at(4333.3, 2333.3, u" 3"_s),      at(5333.3, 2333.3, u" 4"_s),
                                    at(6333.3, 2333.3, u" 5"_s),      at(7333.3, 2333.3, u" 6"_s),
                                    at(8333.3, 2333.3, u" 7"_s),      at(9333.3, 2333.3, u" 8"_s),
                                    at(4250, 2225, u"项目:"_s),       at(6250, 2225, u"分组:"_s),
                                    at(8250, 2225, u"属性:"_s),       at(5000, 2225, u"男子110米"_s),
                                    at(7000, 2225, u"高中组   "_s),   at(9000, 2225, u"初赛    "_s),
                                }));
}

TEST_F(HeatBoxTest, LaneCellsGoRowByRowAFifthColumnRightOfTheirLineAndEmptyLanesPrintBlanks) {
    const QStringList texts = placed(drawOne(heatOfSixAthletes(), QString()).texts());

    // Without a note the note band carries only its label: 23 texts before the forty lane cells.
    ASSERT_EQ(texts.size(), 23 + 40);
    const QStringList cells = texts.mid(23);
    // Row r and lane n start at x = 1000 + (n + 0.2) * 1000 and y = 2000 + (r + 3.333) * 100, so
    // row 3, lane 6 is at 7200, 2633.3. Row 4 is the exception in padding: unset, it prints ten
    // blanks instead of six.
    const struct {
        int row;
        int lane;
        QString expected;
    } cases[] = {
        {1, 1, at(2200, 2433.3, u"选手1   "_s)}, {1, 6, at(7200, 2433.3, u"选手6   "_s)},
        {1, 7, at(8200, 2433.3, u"      "_s)},   {2, 1, at(2200, 2533.3, u"第1中学附属小学"_s)},
        {3, 6, at(7200, 2633.3, u"01006 "_s)},   {4, 1, at(2200, 2733.3, QString(10, u' '))},
        {5, 8, at(9200, 2833.3, u"      "_s)},
    };
    // Cells come row by row with eight lanes each, so row 3, lane 6 is at index 2 * 8 + 5 = 21.
    for (const auto& c : cases)
        EXPECT_EQ(cells[(c.row - 1) * 8 + c.lane - 1], c.expected) << "row " << c.row << " lane " << c.lane;
}

// A code or an event as wide as its cell allows: the box keeps six characters, and where even those are
// wider than the lane's cell they print smaller (never below 6 points) and, when that is not enough, cut
// after the last character that fits: no text runs into the next lane or the next label.
TEST_F(HeatBoxTest, ACodeOrAnEventTooWideForItsCellPrintsSmallerAndIsCutBeforeTheNextLane) {
    PrintGrid g;
    g.set(PrintGrid::codes, 1, u"01001"_s);
    g.set(PrintGrid::codes, 2, u"育才中学"_s);
    g.set(PrintGrid::codes, 3, u"北京市第一中学"_s);
    g.set(PrintGrid::header, PrintGrid::event, u"4×100米接力"_s);
    // A box of 800-twip columns: a cell holds 600 twips after its fifth and the gap before the next line.
    constexpr float left = 500, width = 7200;
    checkin::PrintHeatSheet(g, left, 1000, width, 1100, QString());
    p.endDoc();
    const double c = width / 9;
    // Keyed by lane: the code row's text lies at 1000 + 6.333 * 100, and the x test drops the
    // row's label in column 0. Lane 1 starts at 1460, and (1460 - 500) / 800 = 1.2 truncates to 1.
    QMap<int, RecordingPrinter::Text> codes;
    for (const RecordingPrinter::Text& t : rec.documents().at(0).pages.at(0).texts())
        if (std::abs(t.y - (1000 + (6 + 1.0 / 3) * 100)) < 1 && t.x > left + c)
            codes.insert(int((t.x - left) / c), t);
    // This has to stop the test on a mismatch, since indexing a missing key of a non-const QMap
    // would insert an empty entry.
    ASSERT_EQ(codes.size(), 8);
    // Measures at the size the text was printed in, without its padding blanks, then puts the
    // printer back to 9 points.
    const auto widthOf = [&](const RecordingPrinter::Text& t) {
        p.setFontSize(t.fontSize);
        const double w = p.textWidth(t.text.trimmed());
        p.setFontSize(9);
        return w;
    };
    EXPECT_EQ(codes[1].text, u"01001 "_s) << "a code that fits prints as it is";
    EXPECT_EQ(codes[1].fontSize, 9);
    EXPECT_EQ(codes[2].text, u"育才中学"_s) << "smaller, whole";
    EXPECT_LT(codes[2].fontSize, 9);
    // Seven characters were stored, the cell keeps six, and five remain once the text is down to 6
    // points.
    EXPECT_EQ(codes[3].text, u"北京市第一"_s) << "at the smallest size, cut";
    EXPECT_EQ(codes[4].text, u"      "_s) << "an empty lane prints its blanks";
    EXPECT_EQ(codes[3].fontSize, 6);
    // Shrinking and cutting may change only the right end: lane 3 still starts at 500 + 3.2 * 800
    // = 3060 and must end by 3700.
    for (int lane = 1; lane <= 3; ++lane) {
        EXPECT_LE(codes[lane].x + widthOf(codes[lane]), left + (lane + 1) * c) << "lane " << lane;
        EXPECT_NEAR(codes[lane].x, left + (lane + 0.2) * c, 0.5) << "lane " << lane << " starts where it did";
    }
    // The event in the header ends before the 分组 label.
    for (const RecordingPrinter::Text& t : rec.documents().at(0).pages.at(0).texts()) {
        if (t.text.startsWith(u"4×"_s)) {
            EXPECT_LE(t.x + widthOf(t), left + 5.25 * c) << t.text.toStdString();
        }
    }
}

// A name of seven or eight characters (迪丽热巴·艾买提) was cut to five in the first round's boxes and to six
// in the later rounds', a class's full name (初一(4)班科技创新实验班) to six as a unit and to eight, tiny, as
// a relay team's name: in every box the prints lay out each stands whole within its cell, on one line in a
// smaller size or on two lines filling the row, whichever stands larger, and never smaller than 4 points.
TEST_F(HeatBoxTest,
       ANameOrAUnitOfUpToSixteenCharactersPrintsWholeWithinItsCellInTheBoxesOfEveryCheckinPrint) {
    // Lengths run from four to fifteen characters, below the grid's cut at sixteen, so any
    // character missing on paper was lost in the drawing.
    const QString texts[] = {u"迪丽热巴·艾买提"_s, u"阿不都热合曼·买"_s, u"欧阳娜娜"_s,
                             u"初一(4)班科技创新实验班"_s, u"初一(4)班科技创新实验班附属"_s};
    PrintGrid g;
    for (int lane = 1; lane <= 5; ++lane) {
        g.set(PrintGrid::names, lane, texts[lane - 1]);
        g.set(PrintGrid::units, lane, texts[lane - 1]);
    }
    const struct {
        const char* print;
        int orientation;
        std::vector<checkin::BoxPlacement> (*boxes)(int, float, float);
    } prints[] = {
        {"打印检录表: six boxes to a landscape page", printer::Landscape, checkin::firstRoundBoxes},
        {"将所选行打印成检录表 and the results desk: five to a portrait page", printer::Portrait,
         checkin::laterRoundBoxes},
    };
    for (const auto& print : prints) {
        SCOPED_TRACE(print.print);
        // A new recorder for each layout keeps document 0 the current pass's print, even though p
        // was bound before this one existed.
        RecordingPrinter device(567); // a printer's usual margin of a centimetre
        // Set before the page width and height are read, because the box is placed from them.
        p.setOrientation(print.orientation);
        const checkin::BoxPlacement box =
            print.boxes(1, float(p.scaleWidth()), float(p.scaleHeight())).front();
        checkin::PrintHeatSheet(g, box.left, box.top, box.width, box.height, QString());
        p.endDoc();
        const double c = box.width / 9;
        const double u = box.height / 11;
        const QList<RecordingPrinter::Text> printed = device.documents().at(0).pages.at(0).texts();
        for (int row : {PrintGrid::names, PrintGrid::units}) {
            // Three row units lie above the lane number row's top, so names, as row 1, begin four
            // units below the box's top.
            const double rowTop = box.top + (3 + row) * u;
            for (int lane = 1; lane <= 5; ++lane) {
                SCOPED_TRACE(texts[lane - 1].toStdString());
                const double cellLeft = box.left + lane * c;
                QString whole;
                int lines = 0;
                for (const RecordingPrinter::Text& t : printed) {
                    // Keeps the texts that start inside this lane's cell; the labels in column 0
                    // fall outside, as lanes begin at column 1.
                    if (t.y < rowTop || t.y >= rowTop + u || t.x <= cellLeft || t.x >= cellLeft + c) continue;
                    whole += t.text.trimmed();
                    ++lines;
                    // Width and height depend on the font, so both name and size are set to the
                    // text's own before measuring.
                    p.setFontName(t.fontName);
                    p.setFontSize(t.fontSize);
                    EXPECT_LE(t.x + p.textWidth(t.text.trimmed()), cellLeft + c) << "within its lane";
                    EXPECT_GE(t.fontSize, 4);
                    // The second piece is the lower line, so its bottom edge decides whether the
                    // pair stays in the row.
                    if (lines == 2) {
                        EXPECT_LE(t.y + p.textHeight(), rowTop + u) << "within its row";
                    }
                }
                // Joining the pieces in print order catches a lost, repeated or swapped part, and
                // a cell with no text at all.
                EXPECT_EQ(whole, texts[lane - 1]);
                EXPECT_LE(lines, 2);
            }
        }
        // Measuring left the last text's size on p, and the next layout prints through the same
        // object.
        p.setFontSize(9);
    }
}

} // namespace
