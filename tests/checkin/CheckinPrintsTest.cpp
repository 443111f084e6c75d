/*
 * Checks two parts of printing heats: where the box of each heat goes on the page, and which text
 * stands in each cell of its grid. The placement tests give a number of heats and a page size and
 * compare the list of boxes. The grid tests fill one heat row through the pos offsets, let
 * printGridOf turn it into cells and compare the padded texts, in which trailing spaces count.
 */
#include "checkin/CheckinPrints.h"
#include "db/TableHeatRows.h"
#include "meet/MeetLists.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using checkin::BoxPlacement;
using checkin::PrintGrid;

namespace {

namespace pos = db::heatrow::pos;
using Heat = std::vector<vb::Variant>;

Heat heat(const QString& number) {
    Heat h(static_cast<std::size_t>(pos::count), vb::Variant::null());
    h[pos::heatNumber] = number;
    h[pos::event] = u"男子110米栏"_s;
    h[pos::group] = u" 高中组 "_s;
    h[pos::round] = u"决赛"_s;
    return h;
}

TEST(CheckinPrints, SevenFirstRoundHeatsFillTheLeftColumnThenTheRightThenStartAPage) {
    // A landscape page of 10000 by 8000: boxes of 4500 by 2400, gaps of 250 across (500 between the
    // columns) and 200 down.
    EXPECT_EQ(checkin::firstRoundBoxes(7, 10000, 8000), (std::vector<BoxPlacement>{
                                                            {250, 200, 4500, 2400, false},
                                                            {250, 2800, 4500, 2400, false},
                                                            {250, 5400, 4500, 2400, false},
                                                            {5250, 200, 4500, 2400, false},
                                                            {5250, 2800, 4500, 2400, false},
                                                            {5250, 5400, 4500, 2400, false},
                                                            {250, 200, 4500, 2400, true},
                                                        }));
    EXPECT_TRUE(checkin::firstRoundBoxes(0, 10000, 8000).empty());
}

TEST(CheckinPrints, ElevenLaterRoundHeatsGoFiveFiveAndOneDownPortraitPages) {
    const std::vector<BoxPlacement> boxes = checkin::laterRoundBoxes(11, 10000, 15000);
    ASSERT_EQ(boxes.size(), 11u);
    const float tops[] = {0, 3000, 6000, 9000, 12000, 0, 3000, 6000, 9000, 12000, 0};
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        // Five boxes of 3000 fill the height of 15000. As i counts from 0, 5 and 10 are the sixth
        // and eleventh boxes, the first on pages two and three.
        EXPECT_EQ(boxes[i], (BoxPlacement{750, tops[i], 8500, 3000, i == 5 || i == 10})) << "box " << i + 1;
    }
}

TEST(CheckinPrints, TheGridTakesTrimmedCellsAndResultsAsAPersonReadsThem) {
    meet::MeetLists lists;
    lists.readEvents({{u"男子110米栏"_s, u"8"_s, {}}});
    Heat h = heat(u" 012 "_s);
    h[static_cast<std::size_t>(pos::name(1))] = u" 欧阳 娜娜 "_s;
    h[static_cast<std::size_t>(pos::unit(1))] = u"北京市第一中学"_s;
    h[static_cast<std::size_t>(pos::code(1))] = u"01001"_s;
    // Results are padded to ten characters and places to six. Times get two decimals, but a bare
    // zero stays as it is; 66.55 seconds become one minute and 6.55, and a word instead of a time
    // leaves the cell blank.
    const struct {
        vb::Variant result;
        vb::Variant place;
        QString resultCell;
        QString placeCell;
    } lanes[] = {
        {u"12.50"_s, u" 1 "_s, u"12.50     "_s, u"1     "_s},
        {u"0"_s, u"0"_s, u"0         "_s, u"0     "_s},
        {u" 0.5"_s, u"3"_s, u"0.50      "_s, u"3     "_s},
        {u"犯规"_s, u""_s, u"          "_s, u"      "_s},
        {u""_s, vb::Variant::null(), u"          "_s, u"      "_s},
        {u"1:02.3"_s, u"8"_s, u"1:02.30   "_s, u"8     "_s},
        {u"66.55"_s, u"6"_s, u"1:06.55   "_s, u"6     "_s}, // a race's seconds
        {u"1:05:31.2"_s, u"7"_s, u"1:05:31.20"_s, u"7     "_s},
    };
    for (int lane = 1; lane <= 8; ++lane) {
        h[static_cast<std::size_t>(pos::result(lane))] = lanes[lane - 1].result;
        h[static_cast<std::size_t>(pos::place(lane))] = lanes[lane - 1].place;
    }

    const PrintGrid g = checkin::printGridOf(h, true, lists);
    EXPECT_EQ(g.cell(PrintGrid::header, PrintGrid::heatNumber), u"012   "_s);
    EXPECT_EQ(g.cell(PrintGrid::header, PrintGrid::event), u"男子110米"_s);
    EXPECT_EQ(g.cell(PrintGrid::header, PrintGrid::group), u"高中组   "_s);
    EXPECT_EQ(g.cell(PrintGrid::names, 1), u"欧阳 娜娜 "_s);
    // Units have more room than codes: these seven characters stand whole, where a code would be
    // cut at six.
    EXPECT_EQ(g.cell(PrintGrid::units, 1), u"北京市第一中学"_s);
    EXPECT_EQ(g.cell(PrintGrid::codes, 1), u"01001 "_s);
    EXPECT_EQ(g.cell(PrintGrid::names, 2), u"      "_s);
    for (int lane = 1; lane <= 8; ++lane) {
        EXPECT_EQ(g.cell(PrintGrid::results, lane), lanes[lane - 1].resultCell) << "lane " << lane;
        EXPECT_EQ(g.cell(PrintGrid::places, lane), lanes[lane - 1].placeCell) << "lane " << lane;
    }

    const PrintGrid plain = checkin::printGridOf(h, false, lists);
    EXPECT_EQ(plain.cell(PrintGrid::results, 1), u"          "_s) << "results print only when asked for";
    EXPECT_EQ(plain.cell(PrintGrid::places, 1), u"      "_s);
}

TEST(CheckinPrints, ACutNeverHalvesACharacterOutsideTheBmp) {
    Heat h = heat(u"006"_s);
    h[static_cast<std::size_t>(pos::code(1))] =
        u"北京市第一𠮷中"_s; // 𠮷 would be the sixth and seventh units
    h[static_cast<std::size_t>(pos::code(2))] = u"第一𠮷中学附属"_s;                // 𠮷 fits whole
    h[static_cast<std::size_t>(pos::unit(3))] = u"初一(4)班科技创新实验班附属𠮷"_s; // the 16th and 17th
    const PrintGrid g = checkin::printGridOf(h, false, meet::MeetLists{});
    // 𠮷 takes two UTF-16 units. A cut at six would keep only its first half, so the whole
    // character goes and a space fills the sixth place.
    EXPECT_EQ(g.cell(PrintGrid::codes, 1), u"北京市第一 "_s);
    EXPECT_EQ(g.cell(PrintGrid::codes, 2), u"第一𠮷中学"_s);
    // Units are cut at sixteen, which would split the pair, so fifteen remain; no space is added
    // here.
    EXPECT_EQ(g.cell(PrintGrid::units, 3), u"初一(4)班科技创新实验班附属"_s);
}

// Slot n stands in row (n - 1) / 8, counted from names, and column (n - 1) % 8 + 1. Slot 9 gives
// row 1, column 1, the first of units; slot 24 gives row 2, column 8, the last of codes.
TEST(CheckinPrints, ASpecialHeatPrintsItsIdsEightToARow) {
    Heat h = heat(u"005SP"_s);
    for (int slot = 1; slot <= 24; ++slot)
        h[static_cast<std::size_t>(pos::slot(slot))] = u"ID"_s + QString::number(slot);
    const PrintGrid g = checkin::printGridOf(h, false, meet::MeetLists{});
    EXPECT_EQ(g.cell(PrintGrid::names, 8), u"ID8   "_s);
    EXPECT_EQ(g.cell(PrintGrid::units, 1), u"ID9   "_s);
    EXPECT_EQ(g.cell(PrintGrid::codes, 8), u"ID24  "_s);
}

} // namespace
