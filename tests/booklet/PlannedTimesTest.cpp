/*
 * Pins down the text format of a timetable cell: a count part, then an optional first-round time
 * behind 预时, an optional final time behind 决赛, and a trailing "/" once the booklet has taken the
 * cell. The tests follow a cell through its life: the selection and the typed fields are checked,
 * the fields are joined into a time, and the time is spliced into the cell, which can later be
 * cleared or stored. The last tests sort timed cells into booklet order and turn them into
 * numbered lines. Most tests are tables of literal cells, so a change to a marker or a blank shows
 * up as a text mismatch.
 */
#include "booklet/PlannedTimes.h"
#include "booklet/BookletTimeOrder.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <optional>

using namespace Qt::StringLiterals;
using namespace booklet;

namespace {

const QString outside = u"所选的栏不在表内，请重选！"_s;
const QString several = u"每次只能选择一栏！"_s;
const QString noEntrants = u"不能给无参赛栏预设时间！请检查是否已完成检录表编排。"_s;
const QString badDigits = u"时间输入位数不合法！"_s;

// One press of a time button. `row`/`col` and `rowSel`/`colSel` are opposite corners of the
// selection: they are equal for a single cell, and either corner may be the upper left one.
struct CheckCase {
    const char* name;
    int row, col, rowSel, colSel;
    QString cell;
    // Month, day, hour and minute, in the order in which `timeText` joins them.
    QStringList fields;
    // The exact message expected, or `nullopt` when the input is accepted.
    std::optional<QString> refusal;
};

TEST(TimeButtonChecks, RefuseInTheirOrderAndAcceptTwoDigitsOrDashes) {
    const QStringList ok{u"05"_s, u"12"_s, u"08"_s, u"30"_s};
    // Each refused row breaks one rule, so its message shows which check caught it. The fields are
    // judged by shape, not by calendar: after trimming, each must be two ASCII digits or two
    // dashes. Month 13 and minute 60 therefore pass, while full-width digits do not.
    const std::vector<CheckCase> cases{
        {"a heading cell", 0, 1, 0, 1, u"组"_s, ok, outside},
        {"the code column", 2, 0, 2, 0, u"100米"_s, ok, outside},
        {"two cells selected", 1, 1, 2, 1, u"8 人"_s, ok, several},
        {"a block dragged up and left", 3, 3, 1, 1, u"8 人"_s, ok, several},
        {"a cell without entrants", 1, 1, 1, 1, u"   "_s, ok, noEntrants},
        {"one character", 1, 1, 1, 1, u"8 人"_s, {u"5"_s, u"12"_s, u"08"_s, u"30"_s}, badDigits},
        {"three characters", 1, 1, 1, 1, u"8 人"_s, {u"05"_s, u"12"_s, u"008"_s, u"30"_s}, badDigits},
        {"a letter", 1, 1, 1, 1, u"8 人"_s, {u"05"_s, u"1a"_s, u"08"_s, u"30"_s}, badDigits},
        {"full-width digits", 1, 1, 1, 1, u"8 人"_s, {u"０５"_s, u"12"_s, u"08"_s, u"30"_s}, badDigits},
        {"one dash", 1, 1, 1, 1, u"8 人"_s, {u"-5"_s, u"12"_s, u"08"_s, u"30"_s}, badDigits},
        {"month 13 and minute 60", 1, 1, 1, 1, u"8 人"_s, {u"13"_s, u"12"_s, u"08"_s, u"60"_s}, std::nullopt},
        {"dashes everywhere", 1, 1, 1, 1, u"8 人"_s, {u"--"_s, u"--"_s, u"--"_s, u"--"_s}, std::nullopt},
        {"blanks around a field",
         1,
         1,
         1,
         1,
         u"8 人"_s,
         {u" 05 "_s, u"12"_s, u"08"_s, u"30"_s},
         std::nullopt},
    };
    for (const CheckCase& c : cases)
        EXPECT_EQ(timeButtonRefusal(c.row, c.col, c.rowSel, c.colSel, c.cell, c.fields), c.refusal) << c.name;
    EXPECT_EQ(timeText({u" 05 "_s, u"12"_s, u"08"_s, u"30"_s}), u"05-12-08:30"_s);
    // Dashes fill the same eleven positions as digits, so an open time keeps the layout of a real
    // one.
    EXPECT_EQ(timeText({u"--"_s, u"--"_s, u"--"_s, u"--"_s}), u"--------:--"_s);
}

struct SpliceCase {
    const char* name;
    QString cell;
    // Takes the cell first and the time second; both are strings, so swapping them would still
    // compile.
    QString (*splice)(const QString&, const QString&);
    QString time;
    QString result;
};

TEST(TimeButtonSplices, SetOnePartAndKeepTheOther) {
    // A first-round time goes in front of an existing final, whichever was set first, and a final
    // goes behind everything else. Replacing one part leaves the other and the count untouched,
    // including a blank that ends the count and a "/" that follows the first-round time.
    const std::vector<SpliceCase> cases{
        {"first round on a count", u"3小组24人"_s, withFirstRoundTime, u"05-12-08:30"_s,
         u"3小组24人预时05-12-08:30"_s},
        {"final after the first round", u"3小组24人预时05-12-08:30"_s, withFinalTime, u"05-13-15:00"_s,
         u"3小组24人预时05-12-08:30决赛05-13-15:00"_s},
        {"first round replaced, final kept", u"3小组24人预时05-12-08:30决赛05-13-15:00"_s, withFirstRoundTime,
         u"05-12-09:00"_s, u"3小组24人预时05-12-09:00决赛05-13-15:00"_s},
        {"final first", u"8 人"_s, withFinalTime, u"05-13-15:00"_s, u"8 人决赛05-13-15:00"_s},
        {"first round inserted before a final", u"8 人决赛05-13-15:00"_s, withFirstRoundTime,
         u"05-12-08:30"_s, u"8 人预时05-12-08:30决赛05-13-15:00"_s},
        {"final replaced", u"8 人预时05-12-08:30决赛05-13-15:00"_s, withFinalTime, u"05-14-10:00"_s,
         u"8 人预时05-12-08:30决赛05-14-10:00"_s},
        {"dashes for a final-only group", u"8 人"_s, withFirstRoundTime, u"--------:--"_s,
         u"8 人预时--------:--"_s},
        {"final behind a taken mark", u"8 人预时05-12-08:30/"_s, withFinalTime, u"05-13-15:00"_s,
         u"8 人预时05-12-08:30/决赛05-13-15:00"_s},
        {"stored blank kept before the time", u"8 人 "_s, withFirstRoundTime, u"05-12-08:30"_s,
         u"8 人 预时05-12-08:30"_s},
    };
    for (const SpliceCase& c : cases)
        EXPECT_EQ(c.splice(c.cell, c.time), c.result) << c.name;
}

TEST(ClearingACell, CutsBackToItsCountPart) {
    // The cut falls at whichever marker comes first, so `x决赛…预时…` leaves `x`; cutting at 预时 alone
    // would leave the final behind. Without a marker the text comes back unchanged, leading blank
    // included.
    const std::vector<std::pair<QString, QString>> cases{
        {u"3小组24人预时05-12-08:30决赛05-13-15:00"_s, u"3小组24人"_s},
        {u" 2小组15人预时05-12-08:30"_s, u" 2小组15人"_s},
        {u"12 人决赛05-13-15:00"_s, u"12 人"_s},
        {u"8 人"_s, u"8 人"_s},
        {u""_s, u""_s},
        {u"男子甲组"_s, u"男子甲组"_s},
        // Times whose count part went away (typed over by another program) go all the same.
        {u"预时05-12-08:30决赛05-13-15:00"_s, u""_s},
        {u"x决赛05-13-15:00预时05-12-08:30"_s, u"x"_s},
    };
    for (const auto& [cell, cleared] : cases)
        EXPECT_EQ(withoutTimes(cell), cleared) << cell.toStdString();
}

TEST(StoringACell, KeepsItsTimesWithoutTheTakenMark) {
    // The mark is removed first, then everything from the first time marker on is kept. A cell
    // without times is stored as one blank, not as an empty string. Only one "/" at the very end
    // counts as the mark: `//` loses one, and a "/" before 决赛 stays.
    const std::vector<std::pair<QString, QString>> cases{
        {u"3小组24人预时05-12-08:30/"_s, u"预时05-12-08:30"_s},
        {u" 3小组24人预时05-12-08:30/ "_s, u"预时05-12-08:30"_s},
        {u"3小组24人预时05-12-08:30决赛05-13-15:00"_s, u"预时05-12-08:30决赛05-13-15:00"_s},
        {u"8 人决赛05-13-15:00"_s, u"决赛05-13-15:00"_s},
        {u"8 人"_s, u" "_s},
        {u""_s, u" "_s},
        {u"8 人预时05-12-08:30/决赛05-13-15:00"_s, u"预时05-12-08:30/决赛05-13-15:00"_s},
        {u"8 人预时05-12-08:30//"_s, u"预时05-12-08:30/"_s},
    };
    for (const auto& [cell, time] : cases)
        EXPECT_EQ(storedTime(withoutTakenMark(cell)), time) << cell.toStdString();
    EXPECT_EQ(withoutTakenMark(u" 3小组24人预时05-12-08:30/"_s), u"3小组24人预时05-12-08:30"_s);
    // Outer blanks are trimmed only when a mark is removed; an unmarked cell keeps its trailing
    // blank.
    EXPECT_EQ(withoutTakenMark(u"8 人 "_s), u"8 人 "_s);
}

TEST(CountParts, ReadAsTheGridShowsThem) {
    EXPECT_EQ(heatCountText(3, 23, false), u"3小组23人"_s);
    // The flag puts a blank in front of the heat count.
    EXPECT_EQ(heatCountText(2, 15, true), u" 2小组15人"_s);
    EXPECT_EQ(entryCountText(12), u"12 人"_s);
}

// A grid of texts, rows by columns, row 0 and column 0 the headings.
std::vector<GridCell> orderOf(const std::vector<QStringList>& grid) {
    // The column count comes from the heading row, so `grid` needs at least that row, and every
    // other row must be as long.
    return BookletTimeOrder(static_cast<int>(grid.size()), static_cast<int>(grid[0].size()),
                            [&](int r, int c) { return grid[static_cast<size_t>(r)][c]; });
}

TEST(BookletTimeOrderTest, TakesTimedCellsByKeyWithTiesInScanOrder) {
    const std::vector<QStringList> grid{
        {u""_s, u"男甲"_s, u"女甲"_s, u"男乙"_s},
        {u"100米"_s, u"3小组24人预时05-12-08:30"_s, u"2小组16人预时05-12-08:30"_s, u"8 人决赛05-13-15:00"_s},
        {u"跳远"_s, u"12 人预时05-12-08:30决赛05-13-15:00"_s, u"9 人预时--------:--决赛05-13-09:00"_s,
         u"8 人预时--------:--"_s},
        {u"铅球"_s, u"6 人预时05-12-08:30"_s, u"7 人预时99-99-99:99"_s, u"5 人预时05-12-07:00/"_s},
        {u"800米"_s, u"  4 人预时--------:--决赛05-13-08:00  "_s, u"4 人预时a5-12-07:00"_s, u""_s},
    };
    // Dashes sort before digits, so open times lead. (4, 1) precedes (2, 2) because its final is
    // earlier, although its row is lower; (2, 1) follows (3, 1) because a final sorts after none.
    // Left out are the final-only cell, the one already marked "/", the one with a letter in its
    // time, the empty one and 99-99-99:99.
    const std::vector<GridCell> expected{
        {2, 3},                 // the dash key alone
        {4, 1},                 // dashes, final 08:00
        {2, 2},                 // dashes, final 09:00
        {1, 1},                 // 05-12-08:30, upper row, left column
        {1, 2}, {3, 1}, {2, 1}, // the same time with a final after it
    };
    EXPECT_EQ(orderOf(grid), expected);
}

TEST(BookletTimeOrderTest, UsesTheGridsOwnColumnsAndTakesNothingWithoutFirstRoundTimes) {
    const std::vector<QStringList> grid{{u""_s, u"男甲"_s}, {u"100米"_s, u"8 人决赛05-13-15:00"_s}};
    EXPECT_TRUE(orderOf(grid).empty());
    // With only the heading column there is no cell to take, and the result is empty.
    const std::vector<QStringList> narrow{{u""_s}, {u"100米"_s}};
    EXPECT_TRUE(orderOf(narrow).empty());
}

TEST(BookletLines, NumberTheEventGroupAndTurnTheFirstRoundIntoTheSchedule) {
    const QString cell = u"3小组24人预时05-12-08:30决赛05-13-15:00/"_s;
    EXPECT_EQ(contentsLine(1, u"100米"_s, u"男子甲组"_s, cell),
              u"1.100米/男子甲组/3小组24人预时05-12-08:30决赛05-13-15:00/"_s);
    // Only the 预时 marker changes, to 初赛：; the count, the final and the closing "/" are carried
    // over as they stand.
    EXPECT_EQ(scheduleLine(1, u"100米"_s, u"男子甲组"_s, cell),
              u"1.100米/男子甲组/3小组24人初赛：05-12-08:30决赛05-13-15:00/"_s);
    EXPECT_EQ(scheduleLine(4, u"跳高"_s, u"女乙"_s, u"12 人预时05-12-09:00/"_s),
              u"4.跳高/女乙/12 人初赛：05-12-09:00/"_s);
    // The number is not padded, a "%" in the event name passes through unchanged, and a dashed
    // time is printed as it is.
    EXPECT_EQ(scheduleLine(12, u"十项%400米"_s, u"男甲"_s, u"1小组6人预时--------:--决赛05-13-10:00/"_s),
              u"12.十项%400米/男甲/1小组6人初赛：--------:--决赛05-13-10:00/"_s);
}

} // namespace
