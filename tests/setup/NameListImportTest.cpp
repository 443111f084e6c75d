/*
 * Checks the import of a pupil list from a sheet whose first row is a heading. Each test builds a
 * sheet in memory, reads it against a list of known units and inspects the result: pupils, a
 * refusal text, and where reading stopped. A refusal leaves the pupil list empty, even when
 * earlier rows were good.
 */
#include "setup/NameListImport.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using excel::ReadBook;

namespace {

// Turns zero-based rows and columns into the sheet's one-based cells. Empty strings are skipped,
// so those cells stay unset rather than holding empty text.
ReadBook::Sheet sheetOf(const std::vector<QStringList>& rows) {
    ReadBook::Sheet sheet(u"名单"_s, ReadBook::Visibility::Visible);
    for (size_t r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows[r].size(); ++c)
            if (!rows[r][c].isEmpty()) sheet.setValue(int(r) + 1, c + 1, rows[r][c]);
    return sheet;
}

const QStringList units{u""_s, u"初一 1班"_s, u"初二2班"_s};

} // namespace

// Names read as every name does: blanks and invisible characters between Han characters go, a blank
// between letters stays.
TEST(NameList, ReadsToTheFirstEmptyRowReadingNamesAsEveryNameIsRead) {
    // Row 6 has a unit and a sex but no name, and that is enough to end the list. The unknown unit
    // in row 7 therefore causes no refusal.
    const ReadBook::Sheet sheet = sheetOf({
        {u"单位"_s, u"姓名"_s, u"性别"_s},
        {u" 初一 1班 "_s, u"张 三"_s, u" 男 "_s},
        {u"初二2班"_s, u"李\r\n四"_s, u""_s},
        {u"初二2班"_s, u"王\u200b\u3000芳"_s, u"女"_s},
        {u"初二2班"_s, u"Zo\u00e9\u00a0Li"_s, u"女"_s},
        {u"初二2班"_s, u""_s, u"女"_s},
        {u"不在表内"_s, u"王五"_s, u"女"_s},
    });
    const setup::NameListRead read = setup::readNameList(sheet, units);
    EXPECT_TRUE(read.refusal.isEmpty());
    ASSERT_EQ(read.pupils.size(), 4u);
    EXPECT_EQ(read.pupils[0].unit, u"初一 1班"_s);
    EXPECT_EQ(read.pupils[0].name, u"张三"_s);
    EXPECT_EQ(read.pupils[0].sex, u"男"_s);
    EXPECT_EQ(read.pupils[1].name, u"李四"_s);
    EXPECT_EQ(read.pupils[1].sex, u""_s);
    EXPECT_EQ(read.pupils[2].name, u"王芳"_s);
    EXPECT_EQ(read.pupils[3].name, u"Zo\u00e9 Li"_s);
    EXPECT_EQ(read.endMessage, u"导入结束在空行:第  6 行。 6 行前的名单已完成导入。"_s);
}

TEST(NameList, ARowWhoseNameHoldsOnlyInvisibleCharactersTakesNothingAndIsNamed) {
    // Unlike an unset name cell, which ends the list normally, this name holds characters that all
    // vanish on reading, so the import is refused and 李四 is dropped too.
    const ReadBook::Sheet sheet =
        sheetOf({{u"单位"_s}, {u"初二2班"_s, u"李四"_s}, {u"初二2班"_s, u"\u200b\u3000"_s, u"女"_s}});
    const setup::NameListRead read = setup::readNameList(sheet, units);
    EXPECT_EQ(read.refusal, u"第  3 行的姓名只有空格或不可见字符，不能导入！请改正存盘后再重新导入。"_s);
    EXPECT_TRUE(read.pupils.empty());
}

TEST(NameList, AUnitNotInTheListTakesNothing) {
    // 初一1班 lacks the inner space of the listed 初一 1班, so it does not match.
    const ReadBook::Sheet sheet = sheetOf(
        {{u"单位"_s}, {u"初二2班"_s, u"李四"_s}, {u"初一1班"_s, u"张三"_s}, {u"初二2班"_s, u"王五"_s}});
    const setup::NameListRead read = setup::readNameList(sheet, units);
    EXPECT_EQ(read.refusal,
              u"当前系统单位表中没有找到第  3 行的单位： 初一1班 ,单位名称不在单位表内则不能导入！"
              u"须检查文本是否写错或格式不对,请改正存盘后再重新导入。"_s);
    EXPECT_TRUE(read.pupils.empty());
}

TEST(NameList, ALongListIsReadPastRowFiveThousand) {
    ReadBook::Sheet sheet(u"名单"_s, ReadBook::Visibility::Visible);
    // Rows 2 to 6000 give 5999 pupils, and 6001 is the first row without a name.
    for (int r = 2; r <= 6000; ++r) {
        sheet.setValue(r, 1, u"初二2班"_s);
        sheet.setValue(r, 2, u"学生"_s + QString::number(r));
    }
    const setup::NameListRead read = setup::readNameList(sheet, units);
    EXPECT_EQ(read.pupils.size(), 5999u);
    EXPECT_EQ(read.emptyRow, 6001);
}
