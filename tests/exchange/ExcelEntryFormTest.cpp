// The Excel entry form: the blank forms written for the units, and a filled form checked and taken into
// the entries batch.

#include "exchange/EntryFormRows.h"
#include "exchange/TextEntryForm.h"
#include "exchange/UnitEntrySheet.h"
#include "exchange/UnitSubmissions.h"
#include "meet/MeetLists.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/RecordsetFilters.h"
#include "platform/excel/WorkbookDump.h"
#include "platform/excel/WorkbookReader.h"
#include "platform/excel/XlsxWriter.h"
#include "support/PythonReader.h"
#include "support/RecordingWorkbookHost.h"
#include "support/ScriptedAsking.h"
#include "support/TempProgramFolder.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using testsupport::contains;

namespace {

// Shared fixture for both directions of the form. One unit has three pupils, one has a single
// pupil and an apostrophe in its name, and 二中 has none, so the blank-form tests can tell a filled
// sheet from a help-only one. The import tests use the same lists as the permitted units, events
// and groups.
class ExcelEntryForm : public testing::Test {
protected:
    void SetUp() override {
        // The order counts, because the answer at the unit prompt is a position in this list: 1
        // picks 一中, and with three units 4 is already out of range.
        m_lists.setUnits({u"一中"_s, u"二中"_s, u"实验'学校"_s});
        m_lists.setEvents({u"100M"_s, u"跳远"_s, u"4*100米"_s});
        m_lists.setGroups({u"男甲"_s, u"女甲"_s});
        // The pupils land on the form in this order, at rows 2 to 4 under the headings, which is
        // where the tests look for 张三 and 王五.
        for (const char16_t* name : {u"张三", u"李四", u"王五"})
            m_pupils.add(u"一中"_s, {QString::fromUtf16(name), u"男"_s});
        m_pupils.add(u"实验'学校"_s, {u"赵六"_s, u"女"_s});
    }

    // The blank forms for the answer typed at the unit prompt, as the workbook dump shows them.
    QString write(const QString& answer) {
        // The host is not handed to the writer, yet it counts and keeps the books written, so it
        // has to exist before writeBlankForms runs.
        testsupport::RecordingWorkbookHost host;
        // The replies are queued before the call because the writer asks while it runs: first for
        // the unit, then for leave to go on.
        m_asking.expectText(contains(u"生成某单位的报名表"_s)).answer(answer);
        m_asking.expectQuestion(contains(u"现在要继续本操作吗？"_s)).answer(testsupport::Yes);
        EXPECT_TRUE(exchange::writeBlankForms(m_asking, m_lists, m_pupils).skipped.isEmpty());
        // Every row is centred vertically; the cells' own lines leave that out.
        return host.count() == 1 ? excel::dump(host.last()).remove(u" | v=center"_s) : QString();
    }

    // Tests that need other units or groups replace them here before they call the writer or the
    // check.
    meet::MeetLists m_lists;
    exchange::PupilSnapshot m_pupils;
    // Holds the prompts a test expects with their replies; tests that run several checks in a row
    // add a new set before each one.
    testsupport::ScriptedAsking m_asking;
};

TEST_F(ExcelEntryForm, AUnitsFormHoldsItsPupilsUnderTheHeadingsAndTheHelpBlockBelow) {
    const QString dump = write(u"1"_s);
    // Fragments rather than the whole dump. The help block starts at a row that depends on the
    // pupils: three of them put its heading at A10 and the two merged lines at 11 and 12, while a
    // unit with none has them at A7, 8 and 9.
    const QString lines[] = {
        u"sheet \"一中报名表\" visible active"_s,
        u"  A1 text \"序\"\n  B1 text \" 姓名\"\n  C1 text \" 性别\"\n  D1 text \" 单位\"\n  E1 text \" 分组\"\n  F1 text \" 项目\"\n"_s,
        u"  A2 number 1\n  B2 text \"张三\"\n  C2 text \"男\"\n  D2 text \"一中\"\n"_s,
        u"  A4 number 3\n  B4 text \"王五\""_s,
        u"  merge A11:O11\n  merge A12:O12\n"_s,
        u"  A10 text \"说明：\"\n"_s,
        u"  A11 text \"*项目内容如下（可复制粘贴到需要的单元）：  100M  跳远  4*100米\"\n"_s,
        u"  A12 text \"*分组内容如下（可复制粘贴到需要的单元）：  男甲  女甲\"\n"_s,
        u"  A13 text \"*集体项目请以单位名称作为姓名\"\n"_s,
        u"  A14 text \"*每行报一项，不报名的学生行须删去。一人报多项时可复制添加新行。\"\n"_s,
        u"sheet \"Sheet1\" visible"_s,
        u"sheet \"Sheet2\" hidden"_s,
        u"sheet \"Sheet3\" hidden"_s,
    };
    for (const QString& line : lines)
        EXPECT_TRUE(dump.contains(line)) << line.toStdString() << "\n" << dump.toStdString();
    // 二中 is in the unit list but was not chosen, so its name may appear neither as a sheet nor in
    // the help text, which lists events and groups but no units.
    EXPECT_FALSE(dump.contains(u"二中"_s));
}

TEST_F(ExcelEntryForm, EveryUnitGetsASheetInReverseOrderAndAUnitWithoutPupilsOnlyTheHelp) {
    // Zero, an empty answer and text that is no number all mean every unit; the out-of-range
    // refusal is for numbers only.
    for (const QString& answer : {u"0"_s, QString(), u"abc"_s}) {
        const QString dump = write(answer);
        const qsizetype first = dump.indexOf(u"sheet \"实验'学校报名表\""_s);
        const qsizetype second = dump.indexOf(u"sheet \"二中报名表\""_s);
        const qsizetype third = dump.indexOf(u"sheet \"一中报名表\""_s);
        // indexOf gives -1 for a missing sheet, so a first position of at least 0 followed by two
        // strictly larger ones proves that all three sheets are there as well as their order, last
        // unit first.
        EXPECT_TRUE(first >= 0 && first < second && second < third) << answer.toStdString() << "\n"
                                                                    << dump.toStdString();
        // 二中 has no pupils: the help starts at A7.
        const QString second_sheet = dump.mid(second, third - second);
        EXPECT_TRUE(second_sheet.contains(u"  A7 text \"说明：\"\n"_s)) << second_sheet.toStdString();
        EXPECT_TRUE(second_sheet.contains(u"  merge A8:O8\n  merge A9:O9\n"_s)) << second_sheet.toStdString();
        // One event line per unit sheet, so the unit without pupils gets the help too.
        EXPECT_EQ(dump.count(u"*项目内容如下"_s), 3);
        // A quote in a unit's name is only a character.
        EXPECT_TRUE(dump.contains(u"B2 text \"赵六\""_s));
    }
}

TEST_F(ExcelEntryForm, AUnitSheetWhoseNameIsRefusedStaysInViewUnderItsDefaultName) {
    // Excel does not allow a slash in a sheet name, so this unit's name plus 报名表 cannot be given
    // to the sheet.
    m_lists.setUnits({u"一中/初中部"_s});
    const QString dump = write(u"1"_s);
    // Sheet1 to Sheet3 are already in the book, so the added sheet's default name is Sheet4. It
    // must stay visible and active, or the user would open the book without seeing the form.
    EXPECT_TRUE(dump.contains(u"sheet \"Sheet4\" visible active"_s)) << dump.toStdString();
    EXPECT_TRUE(dump.contains(u"sheet \"Sheet2\" hidden"_s)) << dump.toStdString();
}

TEST_F(ExcelEntryForm, ANumberOutsideTheUnitListWritesNothing) {
    // Just below and just above the valid range of 0 to 3, then 40000, which does not fit a signed
    // 16-bit number, and 1e10, which does not fit a 32-bit one. The last must also not be read as
    // 1 followed by text, since that would pick the first unit.
    for (const QString& answer : {u"-1"_s, u"4"_s, u"40000"_s, u"1e10"_s}) {
        testsupport::RecordingWorkbookHost host;
        m_asking.expectText(contains(u"生成某单位的报名表"_s)).answer(answer);
        // No confirming question is queued here: the refusal follows the unit prompt directly.
        m_asking.expectMessage(u"序号超出范围！"_s);
        EXPECT_TRUE(exchange::writeBlankForms(m_asking, m_lists, m_pupils).books.empty());
        EXPECT_EQ(host.count(), 0) << answer.toStdString();
    }
}

TEST_F(ExcelEntryForm, EmptyListsAreAskedAboutAndNoStopsTheWriter) {
    meet::MeetLists empty;
    testsupport::RecordingWorkbookHost host;
    // With no units 0 is still a valid answer, since it asks for all of them, so the writer gets
    // as far as its questions about the empty lists.
    m_asking.expectText(contains(u"生成某单位的报名表"_s)).answer(u"0"_s);
    m_asking.expectQuestion(contains(u"现在要继续本操作吗？"_s)).answer(testsupport::Yes);
    m_asking
        .expectQuestion(u"当前单位数显示为0，请退出本操作去输入单位表，或者忽略该问题继续操作。继续吗？"_s)
        .answer(testsupport::Yes);
    // The units question is answered Yes and this one No. Nothing is queued about the groups,
    // which are empty as well, because the writer stops at the first No.
    m_asking
        .expectQuestion(u"当前项目数显示为0，请退出本操作去输入项目表，或者忽略该问题继续操作。继续吗？"_s)
        .answer(testsupport::No);
    EXPECT_TRUE(exchange::writeBlankForms(m_asking, empty, m_pupils).books.empty());
    EXPECT_EQ(host.count(), 0);
}

// ---- the import ----

using Cells = std::vector<std::vector<QString>>; // rows from 1, columns A to F

// Builds a sheet in memory as the workbook reader would deliver it. Vector positions count from 0
// and cells from 1, so rows[1][4] becomes E2. Empty strings set no cell, and an empty inner vector
// therefore leaves a blank row.
excel::ReadBook::Sheet sheetOf(const Cells& rows) {
    // The sheet carries this name whatever units its rows give; rows of other units in it pass the
    // check too.
    excel::ReadBook::Sheet sheet(u"一中报名表"_s, excel::ReadBook::Visibility::Visible);
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t c = 0; c < rows[r].size(); ++c)
            if (!rows[r][c].isEmpty()) sheet.setValue(int(r) + 1, int(c) + 1, rows[r][c]);
    return sheet;
}

// The headings as the blank form writes them, with a blank before all but the first, so the check
// has to accept them untrimmed.
const std::vector<QString> headingRow{u"序"_s, u" 姓名"_s, u" 性别"_s, u" 单位"_s, u" 分组"_s, u" 项目"_s};

TEST_F(ExcelEntryForm, AFilledFormPassesEveryRowAndGivesItsEntries) {
    // Blanks sit at other places in the headings than on the written form, a line break splits a
    // name, and an ordinary and a no-break space split 100M; all are dropped before comparing. The
    // six-character team name passes the five-character limit because it begins with its own
    // unit's name.
    const auto sheet = sheetOf({{u" 序"_s, u"姓名"_s, u"性别 "_s, u"单位"_s, u"分组"_s, u"项目"_s},
                                {u" 1"_s, u"张\n三"_s, u"男"_s, u"一中"_s, u"男甲"_s, u"1 0\u00a00M"_s},
                                {u" 2"_s, u"一中接力甲队"_s, u"男"_s, u" 一中"_s, u"男甲"_s, u"4*100米"_s},
                                {u" 3"_s, u"赵六"_s, u"女"_s, u"实验'学校"_s, u"女甲"_s, u"跳远"_s},
                                {},
                                {u"说明："_s}});
    m_asking.expectQuestion(contains(u"接下来对报名文件的内容进行检查"_s)).answer(testsupport::Yes);
    // Rows 2 to 4 make three; the blank row and the help line below are not counted as entries.
    m_asking.expectMessage(u"拟报表中有运动员：  3  人次。"_s);
    m_asking.expectMessage(u"接下来检查和装入数据 请耐心等待一些时间。"_s);
    const exchange::SheetCheck check = exchange::checkEntrySheet(sheet, m_lists, m_asking);
    ASSERT_TRUE(check.passed);
    // An assertion that ends the test, because the lines after it index into the entries.
    ASSERT_EQ(check.entries.size(), 3u);
    EXPECT_EQ(check.entries[0].name, u"张三"_s);
    EXPECT_EQ(check.entries[0].event, u"100M"_s);
    EXPECT_EQ(check.entries[1].unit, u"一中"_s);
    EXPECT_EQ(check.entries[2].group, u"女甲"_s);
}

TEST_F(ExcelEntryForm, TheFirstWrongHeadingOrCellIsToldWithItsPlaceAndNothingPasses) {
    // A wrong heading is reported with row and column 0, since no data row was reached; a wrong
    // cell is reported with its sheet position, counted from 1.
    struct Case {
        Cells rows;
        QString message;
        int row;
        int column;
    };
    const std::vector<QString> good{u" 1"_s, u"张三"_s, u"男"_s, u"一中"_s, u"男甲"_s, u"100M"_s};
    // Changes one cell of a correct row. The column counts from 0 here and from 1 in the expected
    // result, so with(5, ...) changes column F and is reported as column 6.
    auto with = [&](int column, const QString& text) {
        std::vector<QString> row = good;
        row[std::size_t(column)] = text;
        return row;
    };
    // The messages name the column before the row: "2列 3" and this tail mean column 2, row 3.
    const QString tail = u"行内容！请修改存盘后再导入。"_s;
    // Each case has one first mistake. 序号 in the second shows that A1 may hold more than 序, so the
    // check moves on to B1. The fourth puts a correct row before a six-character name, one over
    // the limit, which must be found at row 3 and not at row 2.
    const Case cases[] = {
        {{{u"号"_s, u"姓名"_s}}, u"起始格:“序” 必须定位于A1单元格！请修改存盘后再导入。"_s, 0, 0},
        {{{u"序号"_s, u"名字"_s}}, u"起始格:“姓名” 必须定位于B1单元格！请修改存盘后再导入。"_s, 0, 0},
        {{{u"序"_s, u"姓名"_s, u"性别"_s, u"单位"_s, u"组别"_s}},
         u"起始格:“分组” 必须定位于E1单元格！请修改存盘后再导入。"_s,
         0,
         0},
        {{headingRow, good, with(1, u"欧阳小明明"_s + u"子"_s)},
         u"姓名不能为空，也不能超过长度！请改正 2列 3"_s + tail,
         3,
         2},
        // A name of invisible characters and blanks only is no name.
        {{headingRow, with(1, u"\u200b\u3000"_s)},
         u"姓名不能为空，也不能超过长度！请改正 2列 2"_s + tail,
         2,
         2},
        {{headingRow, with(1, u"\u3164"_s)}, u"姓名不能为空，也不能超过长度！请改正 2列 2"_s + tail, 2, 2},
        {{headingRow, with(1, u"\u2800"_s)}, u"姓名不能为空，也不能超过长度！请改正 2列 2"_s + tail, 2, 2},
        {{headingRow, with(2, u"M"_s)}, u"性别只能为男，或者为女！请改正 3列 2"_s + tail, 2, 3},
        {{headingRow, with(3, u"三中"_s)}, u"单位名称超出规定的范围！请对照单位表改正 4列 2"_s + tail, 2, 4},
        {{headingRow, with(4, QString())},
         u"分组名称超出规定的范围！请对照分组表的组码改正 5列 2"_s + tail,
         2,
         5},
        {{headingRow, with(5, u"110M"_s)},
         u"项目名称超出规定的范围！请对照项目表的项目码改正 6列 2"_s + tail,
         2,
         6},
        // A team's name under another unit than its own keeps the five-character rule.
        {{headingRow, with(1, u"二中接力甲队"_s)},
         u"姓名不能为空，也不能超过长度！请改正 2列 2"_s + tail,
         2,
         2},
    };
    for (const Case& c : cases) {
        m_asking.expectQuestion(contains(u"接下来对报名文件的内容进行检查"_s)).answer(testsupport::Yes);
        // Headings are checked before the rows are counted, so the count and the waiting message
        // come only when the mistake is in a cell.
        if (c.row) {
            m_asking.expectMessage(contains(u"拟报表中有运动员"_s));
            m_asking.expectMessage(contains(u"接下来检查和装入数据"_s));
        }
        m_asking.expectMessage(c.message);
        const exchange::SheetCheck check = exchange::checkEntrySheet(sheetOf(c.rows), m_lists, m_asking);
        EXPECT_FALSE(check.passed) << c.message.toStdString();
        // Holds even where a correct row came before the wrong one: a form is taken whole or not
        // at all.
        EXPECT_TRUE(check.entries.empty());
        EXPECT_EQ(check.row, c.row) << c.message.toStdString();
        EXPECT_EQ(check.column, c.column) << c.message.toStdString();
    }
}

TEST_F(ExcelEntryForm, NoAtTheFirstQuestionReadsNothingAndAnEmptyFormPassesEmpty) {
    // A declined check and a failed one both leave passed false; what differs is the message the
    // user gets.
    m_asking.expectQuestion(contains(u"接下来对报名文件的内容进行检查"_s)).answer(testsupport::No);
    m_asking.expectMessage(u"按照您的选择将不进行报名文件的导入,请自行关闭报名文件的EXCEL表!"_s);
    EXPECT_FALSE(exchange::checkEntrySheet(sheetOf({headingRow}), m_lists, m_asking).passed);

    m_asking.expectQuestion(contains(u"接下来对报名文件的内容进行检查"_s)).answer(testsupport::Yes);
    m_asking.expectMessage(u"拟报表中有运动员：  0  人次。"_s);
    m_asking.expectMessage(contains(u"接下来检查和装入数据"_s));
    const exchange::SheetCheck check = exchange::checkEntrySheet(sheetOf({headingRow}), m_lists, m_asking);
    // Passed means that no mistake was found, not that there is something to import, so headings
    // alone pass with a count of 0.
    EXPECT_TRUE(check.passed);
    EXPECT_TRUE(check.entries.empty());
}

TEST_F(ExcelEntryForm, ImportedEntriesArePendingWithProvisionalNumbersUntilTheBatchIsCommitted) {
    testsupport::TempProgramFolder folder;
    ado::Connection connection(folder.mainDatabase());
    ado::Recordset entries;
    // Batch locking keeps added rows in the recordset until updateBatch, which lets an import be
    // looked over before it reaches the table.
    entries.open(u"select * from 运动员"_s, connection, ado::LockType::BatchOptimistic);
    const std::vector<exchange::FormEntry> rows{{u"张三"_s, u"男"_s, u"一中"_s, u"男甲"_s, u"100M"_s},
                                                {u"赵六"_s, u"女"_s, u"实验'学校"_s, u"女甲"_s, u"跳远"_s}};
    const exchange::AddedEntries first = exchange::addEntries(entries, rows, true);
    EXPECT_EQ(first.added, 2);
    // Read from the database and not from the recordset, so it shows that the two added rows are
    // still pending.
    EXPECT_EQ(folder.column(u"运动员"_s, u"ID"_s), QStringList());
    entries.updateBatch();
    // The provisional numbers run in the order of the form's rows.
    EXPECT_EQ(folder.column(u"运动员"_s, u"ID"_s), (QStringList{u"新1"_s, u"新2"_s}));
}

// The same unit, name, sex, group and event is the same entry, whatever its ID, its blanks at the ends or
// the filter the entries window shows; any other difference is another entry, and an entry given twice
// is two.
TEST_F(ExcelEntryForm, AnEntryTheTableHoldsAlreadyIsNotAddedAgain) {
    testsupport::TempProgramFolder folder;
    folder.addRows(u"运动员"_s, {{u"0101"_s, u" 张三 "_s, u"男"_s, u"一中"_s, u"男甲"_s, u"100M"_s}});
    ado::Connection connection(folder.mainDatabase());
    ado::Recordset entries;
    entries.open(u"select * from 运动员"_s, connection, ado::LockType::BatchOptimistic);
    // Hides the stored 一中 row. A search through the filtered rows alone would miss it and add 张三
    // again, giving six added instead of five.
    ado::FilterOn1(entries, u"单位"_s, u"二中"_s);
    const exchange::FormEntry zhang{u"张三"_s, u"男"_s, u"一中"_s, u"男甲"_s, u"100M"_s};
    // Takes a pointer to a member, so each row below differs from the stored entry in exactly one
    // field.
    const auto with = [&zhang](QString exchange::FormEntry::*field, const QString& value) {
        exchange::FormEntry e = zhang;
        e.*field = value;
        return e;
    };
    const std::vector<exchange::FormEntry> rows{
        zhang,
        with(&exchange::FormEntry::unit, u"二中"_s),
        with(&exchange::FormEntry::sex, u"女"_s),
        with(&exchange::FormEntry::group, u"男乙"_s),
        with(&exchange::FormEntry::event, u"跳远"_s),
        with(&exchange::FormEntry::event, u"跳远"_s), // twice in one form
    };
    const exchange::AddedEntries added = exchange::addEntries(entries, rows, true);
    // Of six rows the first is held already. The other five are added, including both copies of
    // the 跳远 entry, because the table holds none of them.
    EXPECT_EQ(added.added, 5);
    EXPECT_EQ(added.alreadyThere, 1);
    entries.updateBatch();
    EXPECT_EQ(folder.column(u"运动员"_s, u"ID"_s),
              (QStringList{u"0101"_s, u"新1"_s, u"新2"_s, u"新3"_s, u"新4"_s, u"新5"_s}));
    // With nothing to report the note is empty, so no stray text reaches the end message.
    EXPECT_EQ(exchange::addedEntriesNote({}), QString());
    EXPECT_EQ(exchange::addedEntriesNote({0, 2, {}, {}, {}}),
              u"另有 2 条报名项已在报名表中，没有重复加入。"_s);
}

// Entries are counted: two pupils of one name in one class and event are two entries, and an import adds
// an entry as many times as it holds it beyond what the table holds, so collecting again adds nothing.
// The end message names every entry the import held more than once, in case one was typed twice.
TEST_F(ExcelEntryForm, AnEntryIsAddedAsManyTimesAsTheImportHoldsItBeyondTheTable) {
    struct Case {
        int held;
        int given;
        int added;
        int alreadyThere;
    };
    // The rule in numbers: added is what is given beyond what is held, at least 0, and
    // alreadyThere is the smaller of the two. Held 1 and given 2 adds 1 and finds 1; held 3 and
    // given 2 adds none and removes none.
    const Case cases[] = {{0, 1, 1, 0}, {0, 2, 2, 0}, {1, 2, 1, 1}, {2, 2, 0, 2},
                          {3, 2, 0, 2}, {2, 1, 0, 1}, {0, 3, 3, 0}};
    const exchange::FormEntry wang{u"王芳"_s, u"女"_s, u"一中"_s, u"女甲"_s, u"100M"_s};
    const exchange::FormEntry li{u"李四"_s, u"男"_s, u"一中"_s, u"男甲"_s, u"100M"_s};
    for (const Case& c : cases) {
        const std::string name = "held " + std::to_string(c.held) + ", given " + std::to_string(c.given);
        // A new database for each case, so entries stored by one do not count as held in the next.
        testsupport::TempProgramFolder folder;
        for (int i = 0; i < c.held; ++i)
            folder.addRows(u"运动员"_s,
                           {{u"010%1"_s.arg(i), u"王芳"_s, u"女"_s, u"一中"_s, u"女甲"_s, u"100M"_s}});
        ado::Connection connection(folder.mainDatabase());
        ado::Recordset entries;
        entries.open(u"select * from 运动员"_s, connection, ado::LockType::BatchOptimistic);
        // A different pupil given once goes along in every case. It accounts for the extra 1 in
        // the added count and shows that repeats of one entry do not affect another.
        std::vector<exchange::FormEntry> rows{li};
        rows.insert(rows.end(), std::size_t(c.given), wang);
        const exchange::AddedEntries added = exchange::addEntries(entries, rows, false);
        entries.updateBatch();
        EXPECT_EQ(added.added, c.added + 1) << name;
        EXPECT_EQ(added.alreadyThere, c.alreadyThere) << name;
        const QStringList names = folder.column(u"运动员"_s, u"姓名"_s);
        // The larger of held and given: importing the same form again leaves this number as it is.
        EXPECT_EQ(names.count(u"王芳"_s), std::max(c.held, c.given)) << name;
        EXPECT_EQ(names.count(u"李四"_s), 1) << name;
        const QString note = exchange::addedEntriesNote(added);
        const QString named = u"\n一中  王芳  女  女甲  100M（"_s + QString::number(c.given) + u" 次）"_s;
        // The note goes by how often the import holds the entry, not by how many were added, so
        // held 2 and given 2 is still named although nothing was stored.
        EXPECT_EQ(note.contains(named), c.given > 1) << name << ": " << note.toStdString();
        EXPECT_FALSE(note.contains(u"李四"_s)) << name;
    }
}

// Whatever road a name comes by, it reads as meet::personName reads it: a name that differs from one the
// entries hold only by blanks, invisible characters or an accent typed apart is that entry, on every road.
TEST_F(ExcelEntryForm, ANameWithInvisibleCharactersOrOddBlanksIsTheOnePupilOnEveryRoad) {
    // The typed forms cover zero-width characters, wide and no-break spaces, fillers that look
    // blank, and variation selectors. U+E0100 takes two UTF-16 units, so looking at single units
    // would not recognise it. The last case needs e and a combining acute accent joined into one
    // character.
    const struct {
        QString held;
        QString typed;
    } cases[] = {
        {u"王芳"_s, u"王\u200b芳"_s},
        {u"王芳"_s, u"王\u00a0芳"_s},
        {u"王芳"_s, u"王\u3000芳"_s},
        {u"王芳"_s, u"\u3000王芳\t"_s},
        {u"王芳"_s, u"\ufeff王\u200d芳\u200b"_s},
        {u"王芳"_s, u"王芳\ufe0f"_s},
        {u"王芳"_s, u"王\u3164芳"_s},
        {u"王芳"_s, u"王\u2800芳\U000E0100"_s},
        {u"Zo\u00e9"_s, u"Zoe\u0301"_s},
    };
    for (const auto& c : cases) {
        // The names look alike when printed, so a failure is labelled with the bytes of the typed
        // name.
        const std::string name = c.typed.toUtf8().toHex(' ').toStdString();
        std::vector<exchange::FormEntry> read;
        // The network submissions.
        const exchange::SubmissionRead submitted =
            exchange::readSubmissions(u"[一中]100M,"_s + c.typed + u",女甲;[一中]"_s, m_lists);
        read.insert(read.end(), submitted.entries.begin(), submitted.entries.end());
        // The Excel form.
        m_asking.expectQuestion(contains(u"接下来对报名文件的内容进行检查"_s)).answer(testsupport::Yes);
        m_asking.expectMessage(u"拟报表中有运动员：  1  人次。"_s);
        m_asking.expectMessage(contains(u"接下来检查和装入数据"_s));
        const exchange::SheetCheck check = exchange::checkEntrySheet(
            sheetOf({headingRow, {u"1"_s, c.typed, u"女"_s, u"一中"_s, u"女甲"_s, u"100M"_s}}), m_lists,
            m_asking);
        read.insert(read.end(), check.entries.begin(), check.entries.end());
        // The text form.
        m_asking.expectText(contains(u"男生"_s)).answer(u"1"_s);
        // The answers are positions in the group list: girls go to the second group, 女甲, which is
        // what makes this entry equal to the stored one.
        m_asking.expectText(contains(u"女生"_s)).answer(u"2"_s);
        m_asking.expectQuestion(contains(u"对吗？"_s)).answer(testsupport::Yes);
        // The text form gives events as columns: 有 under 100M enters the pupil for it, and the
        // line 结束 closes the list.
        const auto text = exchange::readTextForm(
            {QString(), u"姓名|性别|单位|100M|"_s, c.typed + u"|女|一中|有|"_s, u"结束"_s}, m_lists,
            m_asking);
        ASSERT_TRUE(text) << name;
        read.insert(read.end(), text->begin(), text->end());
        // A caller that hands the name as typed.
        read.push_back({c.typed, u"女"_s, u"一中"_s, u"女甲"_s, u"100M"_s});

        // One entry from each of the four roads. Without this a road that dropped the name would
        // go unnoticed, as the loop below would just have fewer entries to try.
        ASSERT_EQ(read.size(), 4u) << name;
        testsupport::TempProgramFolder folder;
        folder.addRows(u"运动员"_s, {{u"0101"_s, c.held, u"女"_s, u"一中"_s, u"女甲"_s, u"100M"_s}});
        ado::Connection connection(folder.mainDatabase());
        ado::Recordset entries;
        entries.open(u"select * from 运动员"_s, connection, ado::LockType::BatchOptimistic);
        for (const exchange::FormEntry& e : read) {
            // Added one at a time. Together the four would count as one entry given four times
            // against one held, and three would be added.
            const exchange::AddedEntries added = exchange::addEntries(entries, {e}, true);
            EXPECT_EQ(added.added, 0) << name;
            EXPECT_EQ(added.alreadyThere, 1) << name;
        }
        entries.updateBatch();
        EXPECT_EQ(folder.column(u"运动员"_s, u"姓名"_s), QStringList{c.held}) << name;
    }
}

// The function that adds entries stores a name as it reads, whatever its caller did, and stores nothing
// for a row whose name reads as none, naming it.
TEST_F(ExcelEntryForm, AddingEntriesStoresTheNameAsItReadsAndNothingForARowWithoutOne) {
    testsupport::TempProgramFolder folder;
    ado::Connection connection(folder.mainDatabase());
    ado::Recordset entries;
    entries.open(u"select * from 运动员"_s, connection, ado::LockType::BatchOptimistic);
    const exchange::AddedEntries first =
        exchange::addEntries(entries,
                             {{u"王芳 "_s, u"女"_s, u"一中"_s, u"女甲"_s, u"100M"_s},
                              {u"\u200b\u3000"_s, u"男"_s, u"一中"_s, u"男甲"_s, u"跳远"_s}},
                             false);
    // The first call's row is still pending here, so finding it shows that the comparison covers
    // rows waiting in the batch as well as those in the table.
    const exchange::AddedEntries second =
        exchange::addEntries(entries, {{u"王芳"_s, u"女"_s, u"一中"_s, u"女甲"_s, u"100M"_s}}, false);
    entries.updateBatch();
    EXPECT_EQ(folder.column(u"运动员"_s, u"姓名"_s), QStringList{u"王芳"_s});
    EXPECT_EQ(first.added, 1);
    EXPECT_EQ(second.alreadyThere, 1);
    // The row is named by its other fields. The name's place stays empty between its separators,
    // which is why four blanks follow the unit.
    EXPECT_EQ(exchange::addedEntriesNote(first),
              u"\n\n下列报名项没有姓名（只有空格或不可见字符），未加入报名表：\n一中    男  男甲  跳远"_s);
}

// A boy entered only in a girls' group, a girl in a boys' group: the form's check passes them (the sex may be
// the slip, which the teacher corrects in the entries), they are stored as entered, and the import's end
// message names each such entry once, whether added now or held already. A group of both sexes or neither,
// and a row of the group's sex, are not named.
TEST_F(ExcelEntryForm, AnImportNamesEveryEntryWhoseSexContradictsItsGroupAndStoresItAsEntered) {
    // One group name holds the characters for both sexes and one holds neither; the sex of such a
    // group cannot be told from its name, so nobody in it contradicts it.
    m_lists.setGroups({u"男甲"_s, u"女甲"_s, u"男女混合"_s, u"混合"_s});
    m_asking.expectQuestion(contains(u"接下来对报名文件的内容进行检查"_s)).answer(testsupport::Yes);
    m_asking.expectMessage(u"拟报表中有运动员：  5  人次。"_s);
    m_asking.expectMessage(contains(u"接下来检查和装入数据"_s));
    const exchange::SheetCheck check =
        exchange::checkEntrySheet(sheetOf({headingRow,
                                           {u"1"_s, u"张伟"_s, u"男"_s, u"一中"_s, u"女甲"_s, u"100M"_s},
                                           {u"2"_s, u"张伟"_s, u"男"_s, u"一中"_s, u"女甲"_s, u"100M"_s},
                                           {u"3"_s, u"王芳"_s, u"女"_s, u"一中"_s, u"男女混合"_s, u"100M"_s},
                                           {u"4"_s, u"李丽"_s, u"女"_s, u"二中"_s, u"混合"_s, u"跳远"_s},
                                           {u"5"_s, u"陈红"_s, u"女"_s, u"二中"_s, u"男甲"_s, u"跳远"_s}}),
                                  m_lists, m_asking);
    // The check compares sex and group with their permitted values separately, so rows where the
    // two disagree still pass.
    ASSERT_TRUE(check.passed);

    testsupport::TempProgramFolder folder;
    // Stored beforehand so that one of the contradicting entries is found and not added; the note
    // must name it all the same.
    folder.addRows(u"运动员"_s, {{u"新1"_s, u"陈红"_s, u"女"_s, u"二中"_s, u"男甲"_s, u"跳远"_s}});
    ado::Connection connection(folder.mainDatabase());
    ado::Recordset entries;
    entries.open(u"select * from 运动员"_s, connection, ado::LockType::BatchOptimistic);
    const exchange::AddedEntries added = exchange::addEntries(entries, check.entries, true);
    entries.updateBatch();
    // The stored row, then the four added ones in form order, with 张伟 twice and the groups left as
    // entered.
    EXPECT_EQ(folder.column(u"运动员"_s, u"组码"_s),
              (QStringList{u"男甲"_s, u"女甲"_s, u"女甲"_s, u"男女混合"_s, u"混合"_s}));
    // The parts come in a fixed order: entries held already, entries given more than once, then
    // contradictions. 张伟 stands once in each of the last two, although he was given twice.
    EXPECT_EQ(exchange::addedEntriesNote(added),
              u"另有 1 条报名项已在报名表中，没有重复加入。"_s
              u"\n\n下列报名项在本次报名中出现不止一次，已按出现的次数计入报名表：\n一中  张伟  男  女甲  "
              u"100M（2 次）"
              u"\n如为同名的不同运动员，请另取别名（可加A、B等字符）以区分；如为误填，请删去多余的行。"
              u"请报名单位同样改正其报名，以免再次加入时又多出。"
              u"\n\n下列报名项的性别与分组不符（男生报在组码标明女子的分组，或女生报在组码标明男子的分组），"
              u"报名表中照所报保存，请与报名单位核对后改正性别或分组：\n一中  张伟  男  女甲  100M"
              u"\n二中  陈红  女  男甲  跳远"_s);
}

// A form written here, filled and saved by another program, refused for a wrong group, then imported
// once corrected.
TEST_F(ExcelEntryForm, AFormWrittenHereComesBackFilledFromAnotherProgram) {
    if (!testsupport::openpyxlAvailable()) GTEST_SKIP() << "openpyxl is missing";
    QTemporaryDir dir;
    const QString path = dir.filePath(u"一中报名表.xlsx"_s);
    {
        testsupport::RecordingWorkbookHost host;
        m_asking.expectText(contains(u"生成某单位的报名表"_s)).answer(u"1"_s);
        m_asking.expectQuestion(contains(u"现在要继续本操作吗？"_s)).answer(testsupport::Yes);
        EXPECT_TRUE(exchange::writeBlankForms(m_asking, m_lists, m_pupils).skipped.isEmpty());
        ASSERT_EQ(host.count(), 1);
        // The recorded book goes to a real file, so from here on the form passes through the xlsx
        // format and another program's reading and saving.
        excel::writeXlsx(host.last(), path);
    }
    // Fills only the group and event columns of rows 2 to 4 and keeps the number, name, sex and
    // unit the writer put there. It makes the unit's sheet active because the check is given the
    // active sheet. Path and group arrive as one argument split at the bar.
    const QString fill = uR"(
import sys, openpyxl
path, group = sys.argv[1].split('|')
book = openpyxl.load_workbook(path)
sheet = book['一中报名表']
book.active = book.sheetnames.index('一中报名表')
for r, event in ((2, '100M'), (3, '跳远'), (4, '100M')):
    sheet.cell(r, 5).value = group
    sheet.cell(r, 6).value = event
book.save(path)
print('ok')
)"_s;
    // 男乙 is not in the group list, and all three rows get it; the refusal names the first, E2, as
    // column 5, row 2.
    ASSERT_EQ(testsupport::runPython(fill, path + u"|男乙"_s).trimmed(), u"ok"_s);
    m_asking.expectQuestion(contains(u"接下来对报名文件的内容进行检查"_s)).answer(testsupport::Yes);
    // Three, although the help block is still below the pupils in the saved file.
    m_asking.expectMessage(u"拟报表中有运动员：  3  人次。"_s);
    m_asking.expectMessage(contains(u"接下来检查和装入数据"_s));
    m_asking.expectMessage(contains(u"请对照分组表的组码改正 5列 2行"_s));
    EXPECT_FALSE(
        exchange::checkEntrySheet(excel::openWorkbook(path).activeSheet(), m_lists, m_asking).passed);

    // The same file is filled again with a permitted group, as a user would correct a refused
    // form, so it has been through the other program twice when it is imported.
    ASSERT_EQ(testsupport::runPython(fill, path + u"|男甲"_s).trimmed(), u"ok"_s);
    m_asking.expectQuestion(contains(u"接下来对报名文件的内容进行检查"_s)).answer(testsupport::Yes);
    m_asking.expectMessage(u"拟报表中有运动员：  3  人次。"_s);
    m_asking.expectMessage(contains(u"接下来检查和装入数据"_s));
    const exchange::SheetCheck check =
        exchange::checkEntrySheet(excel::openWorkbook(path).activeSheet(), m_lists, m_asking);
    ASSERT_TRUE(check.passed);
    ASSERT_EQ(check.entries.size(), 3u);
    // The second entry joins what the writer put on the form, the name, with what the script
    // filled in, the event checked next.
    EXPECT_EQ(check.entries[1].name, u"李四"_s);
    EXPECT_EQ(check.entries[1].event, u"跳远"_s);
}

} // namespace
