/*
 * Runs the two exports of the athletes recordset, the entry list and the code list, and checks the
 * resulting workbooks cell by cell. Rows go into the database through storeEntries, which reopens
 * m_athletes; an export then reads that recordset, puts its questions to m_asking, and its
 * workbook turns up in m_host, where a test reads cells, a text dump or a written .xlsx file.
 * Answers and messages are scripted before the call that needs them. The entry list keeps the
 * recordset's sort, while the code list leaves it set to 单位,姓名.
 */
#include "EntryFixture.h"

#include "entries/EntryExports.h"
#include "platform/excel/Workbook.h"
#include "platform/excel/WorkbookDump.h"
#include "platform/excel/XlsxReader.h"
#include "platform/excel/XlsxWriter.h"
#include "support/RecordingWorkbookHost.h"

using namespace Qt::StringLiterals;
using entrytest::Entry;

namespace {

// Group and event are fixed here because the code list tests vary only who the athlete is; rows
// that need another event are spelled out in full.
Entry e(const QString& id, const QString& name, const QString& sex, const QString& unit) {
    return {id, name, sex, unit, u"甲组"_s, u"100米"_s};
}

class EntryExportsTest : public entrytest::EntryFixture {
protected:
    // The exports are not handed this host, yet their workbooks are counted and kept in it in the
    // order they were made.
    testsupport::RecordingWorkbookHost m_host;
};

TEST_F(EntryExportsTest, EntryListIsABorderedTableOfTheSixEntryColumns) {
    storeEntries({{u"02001"_s, u"乙"_s, u"男"_s, u"二中"_s, u"甲组"_s, u"跳高"_s},
                  {u"01001"_s, u"甲"_s, vb::Variant::null(), u"一中"_s, u"甲组"_s, u"100米"_s}});
    // A sort that matches neither answer to the question, so a sort the export left behind on the
    // shared recordset would show.
    m_athletes.setSort(u"姓名"_s);
    // No selects the order by event: 100米 comes before 跳高, so 01001 lands in row 2 although it was
    // stored second.
    m_asking.expectQuestion(u"按单位排序吗？点“是”按单位排序，“否”则按项目排序。"_s).answer(testsupport::No);
    EXPECT_FALSE(entries::exportEntryList(m_athletes, m_asking).failed());
    EXPECT_EQ(m_athletes.sort(), u"姓名"_s) << "the shared order stays";
    ASSERT_EQ(m_host.count(), 1);
    const QString dump = excel::dump(m_host.last());
    EXPECT_TRUE(dump.contains(u"sheet \"报名表\" visible"_s)) << dump.toStdString();
    EXPECT_TRUE(dump.contains(u"sheet \"Sheet1\" hidden"_s)) << dump.toStdString();
    EXPECT_TRUE(dump.contains(u"A1 text \"ID\" | h=center v=center L=medium T=medium B=thin R=thin"_s))
        << dump.toStdString();
    EXPECT_TRUE(dump.contains(u"A2 text \"01001\""_s)) << "by event: 100米 first\n" << dump.toStdString();
    EXPECT_TRUE(dump.contains(u"C2 empty"_s)) << dump.toStdString();
    // F3 is the bottom right corner of two entries and six columns: its outer edges are medium and
    // its inner ones thin, the mirror image of A1.
    EXPECT_TRUE(dump.contains(u"F3 text \"跳高\" | h=center v=center L=thin T=thin B=medium R=medium"_s))
        << dump.toStdString();
}

TEST_F(EntryExportsTest, EmptyTablesAreReportedAndWriteNoWorkbook) {
    // Only a message is scripted, no sort question: an empty table ends the export before the
    // order matters. The two exports word the message differently.
    m_asking.expectMessage(u"报名表为空！"_s);
    EXPECT_FALSE(entries::exportEntryList(m_athletes, m_asking).failed());
    m_asking.expectMessage(u"运动员表为空！"_s);
    EXPECT_FALSE(entries::exportCodeList(m_athletes, m_asking).failed());
    EXPECT_EQ(m_host.count(), 0);
}

TEST_F(EntryExportsTest, CodeListPlacesSixAthletesARowUnitByUnit) {
    std::vector<Entry> rows;
    // 一中's first athlete bears the name of 二中's last one: a namesake who opens the next unit is
    // another athlete and is written there.
    rows.push_back(e(u"0101"_s, u"B7"_s, u"男"_s, u"一中"_s));
    for (int i = 2; i <= 6; ++i)
        rows.push_back(e(u"010"_s + QString::number(i), u"C"_s + QString::number(i), u"男"_s, u"一中"_s));
    rows.push_back(e(u"0102"_s, u"C2"_s, u"男"_s, u"一中"_s)); // his second event
    rows.push_back(e(u"0201"_s, u"A6"_s, u"女"_s, u"二中"_s));
    // With A6 and the B7 added below, 二中 has seven athletes, one more than a row of six holds; 一中
    // has exactly six.
    for (int i = 2; i <= 6; ++i)
        rows.push_back(e(u"020"_s + QString::number(i), u"B"_s + QString::number(i), u"男"_s, u"二中"_s));
    rows.push_back(e(u"20207"_s, u"B7"_s, u"男"_s, u"二中"_s)); // a code without a leading zero
    rows.push_back(e(u"9"_s, u"无名"_s, u"男"_s, u""_s));
    storeEntries(rows);

    EXPECT_FALSE(entries::exportCodeList(m_athletes, m_asking).failed());
    // The walk relies on this order, units together and names together within them, and it stays
    // on the shared recordset afterwards.
    EXPECT_EQ(m_athletes.sort(), u"单位,姓名"_s);
    ASSERT_EQ(m_host.count(), 1);
    const excel::Worksheet& sheet = *m_host.last().findSheet(u"编码表"_s);
    const auto text = [&](int r, int c) { return sheet.valueAt(r, c).text(); };
    EXPECT_EQ(text(2, 2), u"运动员编码表"_s);
    // 二中 (er) comes before 一中 (yi).
    EXPECT_EQ(text(5, 1), u"单位：二中"_s);
    // The unit heading stands in row 5, codes in row 7 and names in row 8. The next block starts
    // three rows lower, so the seventh athlete of 二中 is in rows 10 and 11, and the next unit's
    // heading follows in row 13.
    EXPECT_EQ(text(7, 1), u"0201"_s);
    EXPECT_EQ(text(8, 1), u"A6/女"_s);
    EXPECT_EQ(text(7, 6), u"0206"_s);
    EXPECT_EQ(text(10, 1), u"20207"_s);
    EXPECT_EQ(text(11, 1), u"B7"_s);
    EXPECT_EQ(text(13, 1), u"单位：一中"_s);
    EXPECT_EQ(text(15, 1), u"0101"_s);
    EXPECT_EQ(text(16, 1), u"B7"_s) << "the namesake who opens the unit";
    EXPECT_EQ(text(15, 2), u"0102"_s);
    EXPECT_EQ(text(15, 3), u"0103"_s) << "an athlete of several events is written once";
    EXPECT_EQ(text(16, 6), u"C6"_s);
    EXPECT_EQ(text(18, 1), QString()) << "a full block leaves an empty one after it";
    const QString dump = excel::dump(sheet);
    EXPECT_TRUE(dump.contains(u"A7 text \"0201\" | v=center fmt=@"_s)) << dump.toStdString();
    EXPECT_TRUE(dump.contains(u"A10 text \"20207\" | v=center fmt=@"_s)) << "stays text, as typed";
    EXPECT_FALSE(dump.contains(u"无名"_s)) << "an athlete without a unit has no place";
    EXPECT_TRUE(dump.contains(u"widths"_s)) << dump.toStdString();
}

// A boy and a girl 张伟 of one class, numbered 0101 and 0102: the code list took the rows that sort together
// under one name for one athlete and left the girl out. Each pupil is written once with his code; a row
// nobody can say whose it is (no sex, beside the boy and the girl) only with a code nobody else shows.
TEST_F(EntryExportsTest, TheCodeListNamesBothPupilsOfOneNameAndClass) {
    const auto entry = [](const QString& id, const QString& sex, const QString& event) -> Entry {
        return {id, u"张伟"_s, sex, u"一中"_s, u"甲组"_s, event};
    };
    // Six rows give three athletes: 0101 comes three times, once without a sex, 0102 once, and
    // 0109 twice with a sex that is neither 男 nor 女.
    storeEntries({entry(u"0101"_s, u"男"_s, u"100米"_s), entry(u"0102"_s, u"女"_s, u"跳远"_s),
                  entry(u"0101"_s, u"男"_s, u"跳远"_s), entry(u"0101"_s, u""_s, u"跳高"_s),
                  entry(u"0109"_s, u"M"_s, u"铅球"_s), entry(u"0109"_s, u"M"_s, u"跳高"_s)});
    EXPECT_FALSE(entries::exportCodeList(m_athletes, m_asking).failed());
    ASSERT_EQ(m_host.count(), 1);
    const excel::Worksheet& sheet = *m_host.last().findSheet(u"编码表"_s);
    const auto text = [&](int r, int c) { return sheet.valueAt(r, c).text(); };
    EXPECT_EQ(text(5, 1), u"单位：一中"_s);
    // The fourth column is read as well, to show that nothing follows the three expected athletes.
    const QStringList codes{text(7, 1), text(7, 2), text(7, 3), text(7, 4)};
    const QStringList names{text(8, 1), text(8, 2), text(8, 3), text(8, 4)};
    EXPECT_EQ(codes, (QStringList{u"0101"_s, u"0102"_s, u"0109"_s, QString()}));
    EXPECT_EQ(names, (QStringList{u"张伟"_s, u"张伟/女"_s, u"张伟"_s, QString()}));
}

// What the user opens: both workbooks written to .xlsx files and read back.
TEST_F(EntryExportsTest, BothListsReadBackFromTheirFilesAsWritten) {
    // Seven athletes of 一中 again spill into a second block, and the third is a girl, so the /女
    // suffix is read back from a file too.
    std::vector<Entry> rows;
    for (int i = 1; i <= 7; ++i)
        rows.push_back(e(u"0100"_s + QString::number(i), u"甲"_s + QString::number(i),
                         i == 3 ? u"女"_s : u"男"_s, u"一中"_s));
    rows.push_back(e(u"20201"_s, u"乙"_s, u"男"_s, u"二中"_s));
    storeEntries(rows);
    m_asking.expectQuestion(u"按单位排序吗？点“是”按单位排序，“否”则按项目排序。"_s).answer(testsupport::Yes);
    EXPECT_FALSE(entries::exportEntryList(m_athletes, m_asking).failed());
    EXPECT_FALSE(entries::exportCodeList(m_athletes, m_asking).failed());
    ASSERT_EQ(m_host.count(), 2);

    // Writes one recorded workbook into the test's folder and reads it again. A missing sheet
    // yields an empty hidden one, so the checks that follow fail instead of reading through a null
    // pointer.
    const auto readBack = [&](int book, const QString& sheetName) {
        const QString path = m_folder.file(sheetName + u".xlsx"_s);
        excel::writeXlsx(m_host.book(book), path);
        const excel::ReadBook read = excel::readXlsx(path);
        const excel::ReadBook::Sheet* sheet = read.sheetByName(sheetName);
        EXPECT_NE(sheet, nullptr) << sheetName.toStdString();
        EXPECT_TRUE(sheet && sheet->isVisible());
        return sheet ? *sheet : excel::ReadBook::Sheet(QString(), excel::ReadBook::Visibility::Hidden);
    };

    const excel::ReadBook::Sheet list = readBack(0, u"报名表"_s);
    // One heading row and eight entries.
    EXPECT_EQ(list.usedRows(), 9);
    EXPECT_EQ(list.usedColumns(), 6);
    EXPECT_EQ(list.text(1, 6), u"项目码"_s);
    EXPECT_EQ(list.text(2, 4), u"二中"_s) << "by unit: 二 (er) before 一 (yi)";
    EXPECT_EQ(list.text(3, 1), u"01001"_s);

    const excel::ReadBook::Sheet codes = readBack(1, u"编码表"_s);
    // 二中 has a single athlete, so its one block ends at row 8 and 一中 starts at row 10. Its codes
    // begin in row 12, and the seventh athlete takes rows 15 and 16, the last rows used.
    const struct {
        int row, column;
        QString text;
    } cells[] = {
        {2, 2, u"运动员编码表"_s}, {5, 1, u"单位：二中"_s}, {7, 1, u"20201"_s},  {8, 1, u"乙"_s},
        {10, 1, u"单位：一中"_s},  {12, 1, u"01001"_s},     {12, 6, u"01006"_s}, {13, 3, u"甲3/女"_s},
        {15, 1, u"01007"_s},       {16, 1, u"甲7"_s},
    };
    for (const auto& cell : cells)
        EXPECT_EQ(codes.text(cell.row, cell.column), cell.text) << cell.row << "," << cell.column;
    EXPECT_EQ(codes.usedRows(), 16);
    // The ID cells are text cells: "20201" does not turn into a number, "01001" keeps its zero.
    EXPECT_TRUE(codes.value(7, 1).isText());
    EXPECT_TRUE(codes.value(12, 1).isText());
}

} // namespace
