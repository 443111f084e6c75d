/*
 * Checks the text printed for one heat: the padded cells of its results and places, and the note
 * about the heat. Each test builds a heat row by column position, has resultsPrintGrid turn it
 * into a PrintGrid, and compares either single cells or the note that heatNote computes from that
 * grid.
 */
#include "resultsdesk/ResultsPrint.h"
#include "db/TableHeats.h"
#include "meet/MeetLists.h"
#include "support/QStringPrinter.h"

#include <QStringList>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

using checkin::PrintGrid;

// Lanes count from 1 and the lists from 0, so results[0] lands in lane 1. Columns that no list
// reaches stay Null. A list must not be longer than the lanes a row has, because the index is not
// range-checked.
std::vector<vb::Variant> heatWithResults(const QStringList& results, const QStringList& places) {
    std::vector<vb::Variant> row(db::heat::pos::count, vb::Variant::null());
    for (int lane = 1; lane <= results.size(); ++lane)
        row[std::size_t(db::heat::pos::result(lane))] = results[lane - 1];
    for (int lane = 1; lane <= places.size(); ++lane)
        row[std::size_t(db::heat::pos::place(lane))] = places[lane - 1];
    return row;
}

TEST(PrintedHeatNotes, AverageAndTotalOfThePrintedResultsInSevenDigits) {
    // Zero and texts leave the divisor as well as the sum: .5 and 0.25 give .75 / 2 = .375, where
    // dividing by all four entries would give .1875. Times are added in seconds: 151.2 + 149.5 +
    // 145 = 445.7.
    const struct {
        const char* name;
        QStringList results;
        QString input;
        bool withResults;
        QString note;
    } cases[] = {
        {"average of two", {u"12.10"_s, u"12.30"_s}, u"平均成绩"_s, true, u"本小组平均成绩为: 12.2"_s},
        {"total of two", {u"12.10"_s, u"12.30"_s}, u"总成绩"_s, true, u"本小组总成绩为: 24.4"_s},
        {"seven significant digits",
         {u"10"_s, u"10"_s, u"11"_s},
         u"平均成绩"_s,
         true,
         u"本小组平均成绩为: 10.33333"_s},
        {"below one, zero and texts left out",
         {u".5"_s, u"0"_s, u"犯规"_s, u"0.25"_s},
         u"平均成绩"_s,
         true,
         u"本小组平均成绩为: .375"_s},
        {"800 m typed as minutes and seconds",
         {u"2:31.20"_s, u"2:29.5"_s, u"2:25"_s},
         u"总成绩"_s,
         true,
         u"本小组总成绩为: 445.7"_s},
        {"no result at all", {}, u"平均成绩"_s, true, u"本小组平均成绩为: 0"_s},
        {"without results no note", {u"12.10"_s}, u"平均成绩"_s, false, QString()},
        {"the user's own words", {u"12.10"_s}, u" 请核对 "_s, false, u" 请核对 "_s},
    };
    for (const auto& c : cases) {
        const PrintGrid grid =
            resultsdesk::resultsPrintGrid(heatWithResults(c.results, {}), c.withResults, meet::MeetLists{});
        EXPECT_EQ(resultsdesk::heatNote(grid, c.input, c.withResults), c.note) << c.name;
    }
}

TEST(PrintedHeatNotes, AResultOfZeroAndAPlaceZeroPrintBlank) {
    const PrintGrid grid = resultsdesk::resultsPrintGrid(
        heatWithResults({u"0"_s, u"12.50"_s, u" 0.0 "_s}, {u"0"_s, u" 1 "_s, u"2"_s}), true,
        meet::MeetLists{});
    // Result cells are filled with spaces to ten characters and place cells to six, so a blank
    // cell keeps its full width.
    EXPECT_EQ(grid.cell(PrintGrid::results, 1), u"          "_s);
    EXPECT_EQ(grid.cell(PrintGrid::results, 2), u"12.50     "_s);
    EXPECT_EQ(grid.cell(PrintGrid::results, 3), u"          "_s);
    EXPECT_EQ(grid.cell(PrintGrid::places, 1), u"      "_s);
    EXPECT_EQ(grid.cell(PrintGrid::places, 2), u"1     "_s);
}

// A time typed "2:22.90" once printed as 142.9 and a mark typed "13.00" as 13.
TEST(PrintedHeatNotes, ATimePrintsWithColonsAndEveryResultWithItsTwoDecimals) {
    meet::MeetLists lists;
    // The event decides how a number is read: 142.9 in the 800米 is 2 x 60 + 22.9 and prints
    // 2:22.90, while 65.32 in the 跳远 stays 65.32. 1e309 is beyond the range of a double and prints
    // blank.
    lists.readEvents({{u"800米"_s, u"8"_s, {}}, {u"跳远"_s, u"0"_s, {}}});
    const struct {
        QString event;
        QStringList results;
        QStringList cells;
    } cases[] = {
        {u"800米"_s,
         {u"2:22.90"_s, u"142.9"_s, u"1:05:31.2"_s, u"1e309"_s, u"59.5"_s},
         {u"2:22.90   "_s, u"2:22.90   "_s, u"1:05:31.20"_s, u"          "_s, u"59.50     "_s}},
        {u"跳远"_s,
         {u"13.00"_s, u"13"_s, u"6.5"_s, u"65.32"_s},
         {u"13.00     "_s, u"13.00     "_s, u"6.50      "_s, u"65.32     "_s}},
    };
    for (const auto& c : cases) {
        std::vector<vb::Variant> heat = heatWithResults(c.results, {});
        // Set before the grid is built, since the helper leaves the event Null.
        heat[std::size_t(db::heat::pos::event)] = c.event;
        const PrintGrid grid = resultsdesk::resultsPrintGrid(heat, true, lists);
        for (int lane = 1; lane <= c.cells.size(); ++lane)
            EXPECT_EQ(grid.cell(PrintGrid::results, lane), c.cells[lane - 1])
                << c.event.toStdString() << " lane " << lane;
    }
}

} // namespace
