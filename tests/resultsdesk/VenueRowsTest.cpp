#include "resultsdesk/VenueRows.h"

#include "support/QStringPrinter.h"
#include "support/ScriptedAsking.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

TEST(VenueRows, ACellIsStoredWithoutAnyBlankOrLineBreak) {
    const std::pair<QString, std::optional<QString>> cases[] = {
        {u""_s, std::nullopt},       {u"   "_s, std::nullopt}, {u" 12. \n5 "_s, u"12.5"_s},
        {u"张 三\r\n"_s, u"张三"_s}, {u"01001"_s, u"01001"_s}, {u"\t1\t"_s, u"\t1\t"_s},
    };
    for (const auto& [cell, stored] : cases)
        EXPECT_EQ(resultsdesk::cleanVenueCell(cell), stored) << cell.toStdString();
}

// The scoring finds an athlete in a final by her name as entered: 阿依 古丽 stays 阿依 古丽.
TEST(VenueRows, NamesOfAthletesAndUnitsKeepTheirBlanksInside) {
    const auto row = [](int r, int column) -> QString {
        if (r != 2) return {};
        if (column == 1) return u"1"_s;
        if (column == 5) return u" 阿依 古丽\r\n"_s; // 姓名1
        if (column == 13) return u"12. 5"_s;         // 成绩1
        if (column == 21) return u"第一 中学"_s;     // 单位1
        return column == 2 ? u"100 米"_s : QString();
    };
    testsupport::ScriptedAsking asking;
    const auto rows = resultsdesk::readVenueRows(row, 44, asking);
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows[0][3], u"阿依 古丽"_s);
    EXPECT_EQ(rows[0][11], u"12.5"_s);
    EXPECT_EQ(rows[0][19], u"第一 中学"_s);
    EXPECT_EQ(rows[0][0], u"100米"_s) << "codes lose their blanks as before";
}

TEST(VenueRows, RowTwoMustNameAnEventAndAGroupOfTheMeet) {
    const QStringList events{u"100米"_s, u"跳远"_s};
    const QStringList groups{u"男子甲组"_s};
    struct Case {
        QString b2, c2, refusal;
    };
    const Case cases[] = {
        {u" 100米 "_s, u"男子甲组"_s, u""_s},
        {u"100 米"_s, u"男子甲组"_s, u"100 米不属于规定的项目码，不能导入。"_s},
        {u""_s, u"男子甲组"_s, u"不属于规定的项目码，不能导入。"_s},
        {u"跳远"_s, u"女子甲组"_s, u"女子甲组不属于规定的组码，不能导入。"_s},
    };
    for (const Case& c : cases)
        EXPECT_EQ(resultsdesk::venueSheetRefusal(c.b2, c.c2, events, groups), c.refusal)
            << c.b2.toStdString();
    EXPECT_EQ(resultsdesk::venueSheetRefusal(u"100米"_s, u"男子甲组"_s, {}, groups),
              u"100米不属于规定的项目码，不能导入。"_s)
        << "a meet without events takes no sheet";
    EXPECT_EQ(resultsdesk::venueDuplicateMessage(u"100米"_s, u"男子甲组"_s, u"决赛"_s),
              u"统计表中已有 100米男子甲组决赛 的比赛结果，不能继续重复添加！"_s);
}

// A sheet of `rows` data rows (2 to rows + 1), column A numbered, B the row number with a blank inside.
resultsdesk::SheetCell sheet(int rows, int blankA = 0) {
    return [rows, blankA](int row, int column) -> QString {
        if (row < 2 || row > rows + 1) return {};
        if (column == 1) return row == blankA ? u" "_s : QString::number(row - 1);
        return column == 2 ? u"行 "_s + QString::number(row) : QString();
    };
}

TEST(VenueRows, TheSheetIsReadUntilColumnAIsBlank) {
    testsupport::ScriptedAsking asking;
    const auto four = resultsdesk::readVenueRows(sheet(4), 44, asking);
    ASSERT_EQ(four.size(), 4u);
    EXPECT_EQ(four[0].size(), 43u);
    EXPECT_EQ(four[0][0], u"行2"_s);
    EXPECT_EQ(four[3][0], u"行5"_s);
    EXPECT_EQ(four[0][1], std::nullopt);
    EXPECT_EQ(resultsdesk::readVenueRows(sheet(4, 4), 44, asking).size(), 2u) << "A4 blank";
    EXPECT_EQ(resultsdesk::readVenueRows(sheet(4, 2), 44, asking).size(), 4u) << "A2 blank is read";
}

TEST(VenueRows, AfterTheHundredthRowEachFurtherRowIsAskedFor) {
    struct Case {
        const char* name;
        int rows;
        int questions; // answered Yes but the last
        bool lastAnswer;
        std::size_t read;
    };
    const Case cases[] = {
        {"99 rows: once, before the empty row", 99, 1, true, 99},
        {"150 rows: before each of rows 101 to 152", 150, 52, true, 150},
        {"150 rows, stopped at the first question", 150, 1, false, 99},
        {"150 rows, stopped before row 120", 150, 20, false, 118},
    };
    for (const Case& c : cases) {
        testsupport::ScriptedAsking asking;
        for (int q = 1; q <= c.questions; ++q)
            asking.expectQuestion(u"行数太多，要继续吗？"_s)
                .answer(q < c.questions || c.lastAnswer ? testsupport::Yes : testsupport::No);
        EXPECT_EQ(resultsdesk::readVenueRows(sheet(c.rows), 44, asking).size(), c.read) << c.name;
    }
}

TEST(VenueRows, NewHeatNumbersPassOverTheOnesTheTableHolds) {
    EXPECT_EQ(resultsdesk::venueHeatNumbers(3, {}), QStringList({u"新1"_s, u"新2"_s, u"新3"_s}));
    EXPECT_EQ(resultsdesk::venueHeatNumbers(3, {u"新2"_s, u"新4"_s, u"新"_s}),
              QStringList({u"新1"_s, u"新3"_s, u"新5"_s}));
    EXPECT_EQ(resultsdesk::venueHeatNumbers(0, {u"新1"_s}), QStringList());
}

TEST(VenueRows, AHeatAddedByHandFollowsTheLastNumber) {
    EXPECT_EQ(resultsdesk::handAddedHeatNumber(std::nullopt), u"1"_s);
    EXPECT_EQ(resultsdesk::handAddedHeatNumber(u" 012 "_s), u"012b"_s);
    EXPECT_EQ(resultsdesk::handAddedHeatNumber(u"新3"_s), u"新3b"_s);
}

} // namespace
