/*
 * Checks the results workbooks that the scoring exports write: which entries land on which sheet,
 * in what order, and with what cell types, number formats, borders and column widths. A test
 * stores entries through the fixture, which reopens m_athletes on them, then runs an export with
 * the lists and the finals read from the database. The workbook is caught by m_host and checked by
 * cell or as a text dump, or written to a temporary .xlsx and read back by Python. Answers to an
 * export's questions are queued on m_asking before the call.
 */
#include "ScoringFixture.h"

#include "db/TableAthletes.h"
#include "platform/excel/Constants.h"
#include "platform/excel/PrintLayout.h"
#include "platform/excel/Workbook.h"
#include "platform/excel/WorkbookDump.h"
#include "platform/excel/Worksheet.h"
#include "platform/excel/XlsxWriter.h"
#include "scoring/ResultsExports.h"
#include "support/PythonReader.h"
#include "support/RecordingWorkbookHost.h"

#include <QTemporaryDir>

using namespace Qt::StringLiterals;
using scoring::ResultsSheetPart;
using scoringtest::Entry;
using testsupport::No;
using testsupport::Yes;

namespace col = db::athletes::col;

namespace {

// Differs from 0.0 and from an empty text, and several expectations below rest on that difference.
const vb::Variant null = vb::Variant::null();

// sheet() and dump() look at the newest workbook of m_host, so an export has to run before them,
// and after a second export they see the second workbook.
class ExportsTest : public scoringtest::ScoringFixture {
protected:
    // Seven entries, IDs 01 to 07, 总分 7 down to 1 except 03 (Null) and 05 (0).
    void sevenEntries() {
        std::vector<Entry> rows;
        // For i = 4 this gives ID 04, unit 一中, event 100米 and 总分 8 - 4 = 4. Odd numbers are in 二中
        // and 1 to 3 in 跳远, so sorting by unit and sorting by event give different orders.
        for (int i = 1; i <= 7; ++i) {
            const vb::Variant total = i == 3 ? null : vb::Variant(i == 5 ? 0.0 : double(8 - i));
            rows.push_back({u"0"_s + QString::number(i), u"甲"_s + QString::number(i), u"男"_s,
                            i % 2 ? u"二中"_s : u"一中"_s, u"甲组"_s, i < 4 ? u"跳远"_s : u"100米"_s, null,
                            null, 12.5, u"1"_s, 9.0, 0.0, u""_s, u"金牌"_s, total});
        }
        storeEntries(rows);
    }
    const excel::Worksheet& sheet(const QString& name) {
        const excel::Worksheet* s = m_host.last().findSheet(name);
        if (!s) ADD_FAILURE() << "no sheet " << name.toStdString();
        return *s;
    }
    // The IDs in column A from row 2 down to the first empty cell.
    QStringList ids(const excel::Worksheet& s) {
        QStringList out;
        // Framed rows without a value end the loop too: the 一中 export has borders down to row 6
        // but yields three IDs.
        for (int r = 2; !s.valueAt(r, 1).isMissing(); ++r)
            out << s.valueAt(r, 1).text();
        return out;
    }
    QString dump() { return excel::dump(m_host.last()); }
    // The button's export of a part, which these tests expect to be written.
    excel::SaveOutcome exported(ResultsSheetPart part) {
        // An empty optional means that no workbook was written. The helper then records a failure
        // and returns a default outcome, so the caller's next expectation still runs.
        const std::optional<excel::SaveOutcome> saved =
            scoring::exportResultsSheet(m_athletes, finals(), m_lists, part, m_asking);
        if (!saved) ADD_FAILURE() << "nothing written";
        return saved.value_or(excel::SaveOutcome{});
    }

    // No export call takes this host as an argument, yet the workbooks are read from it, so it has
    // to exist before the first export.
    testsupport::RecordingWorkbookHost m_host;
};

// Seven rows split unevenly, 3 in the first half and 4 in the second. With the header in row 1, n
// entries end in row n + 1, so the whole table's frame ends at O8 and A9 is the first cell left
// out.
TEST_F(ExportsTest, TheButtonWritesTheWholeTableHalvesOrTheRowsWithATotalFramedThin) {
    struct Case {
        ResultsSheetPart part;
        QString sheetName;
        QStringList ids;
        QString lastFramed, firstUnframed;
    };
    // WithTotal leaves out 03, whose 总分 is Null, but keeps 05 with its 0, so its six rows end at
    // O7.
    const std::vector<Case> cases{
        {ResultsSheetPart::Whole,
         u"运动员成绩表"_s,
         {u"01"_s, u"02"_s, u"03"_s, u"04"_s, u"05"_s, u"06"_s, u"07"_s},
         u"O8"_s,
         u"A9"_s},
        {ResultsSheetPart::FirstHalf, u"运动员成绩表(前)"_s, {u"01"_s, u"02"_s, u"03"_s}, u"O4"_s, u"A5"_s},
        {ResultsSheetPart::SecondHalf,
         u"运动员成绩表(后)"_s,
         {u"04"_s, u"05"_s, u"06"_s, u"07"_s},
         u"O5"_s,
         u"A6"_s},
        {ResultsSheetPart::WithTotal,
         u"运动员成绩表"_s,
         {u"01"_s, u"02"_s, u"04"_s, u"05"_s, u"06"_s, u"07"_s},
         u"O7"_s,
         u"A8"_s},
    };
    sevenEntries();
    for (const Case& c : cases) {
        // Two cases share a sheet name, so the part's number is needed to tell which one failed.
        SCOPED_TRACE(c.sheetName.toStdString() + " " + std::to_string(int(c.part)));
        EXPECT_FALSE(exported(c.part).failed());
        EXPECT_EQ(ids(sheet(c.sheetName)), c.ids);
        const QString d = dump();
        EXPECT_TRUE(d.contains(c.lastFramed + u" "_s)) << d.toStdString();
        EXPECT_TRUE(d.contains(u"h=center v=center L=thin T=thin B=thin R=thin"_s)) << d.toStdString();
        EXPECT_FALSE(d.contains(u"medium"_s)) << "thin only";
        // The line break and two spaces tie the search to the start of a cell's line in the dump,
        // and the closing space ends the address, so A5 is not mistaken for A50.
        EXPECT_FALSE(d.contains(u"\n  "_s + c.firstUnframed + u" "_s)) << d.toStdString();
    }
    // The exports leave the cursor beyond the rows, so code that then reads the current entry has
    // to move it first.
    EXPECT_EQ(m_athletes.currentViewRow(), -1) << "past the last row";
    EXPECT_TRUE(m_athletes.eof());
}

TEST_F(ExportsTest, AWrittenWorkbookReadsBackWithTypedValuesEmptyNullsAndTextIds) {
    if (!testsupport::openpyxlAvailable()) GTEST_SKIP() << "python3-openpyxl is not installed";
    storeEntries({{u"0101"_s, u"陶喆"_s, u"男"_s, u"一中"_s, u"甲组"_s, u"跳远"_s, null, null, 6.52, u"1"_s,
                   9.0, 3.0, u"破6.40"_s, u"金牌"_s, 12.0}});
    // A value typed in and not yet saved is written as it shows.
    m_athletes.moveFirst();
    // The stored 加分 is 3 and the pending one 4. The row read back has the 4 but still 12 as 总分,
    // not 9 + 4 = 13: the export adds nothing up.
    m_athletes.setValue(col::bonus, vb::Variant(4.0));
    EXPECT_FALSE(exported(ResultsSheetPart::Whole).failed());
    QTemporaryDir dir;
    const QString path = dir.filePath(u"成绩.xlsx"_s);
    excel::writeXlsx(m_host.last(), path);
    // Prints type name and repr of the values in row 2, which tells the text '0101' from a number
    // and None from an empty text.
    const QString script = uR"PY(
import sys, openpyxl
wb = openpyxl.load_workbook(sys.argv[1])
print("|".join("%s:%s" % (ws.title, ws.sheet_state) for ws in wb.worksheets))
ws = wb["运动员成绩表"]
print(ws.max_row, ws.max_column)
print("|".join(str(c.value) for c in ws[1]))
print("|".join("%s=%r" % (type(c.value).__name__, c.value) for c in ws[2]))
b = ws["O2"].border
print(b.left.style, b.right.style, b.bottom.style, ws["A1"].alignment.horizontal)
)PY"_s;
    // SkipEmptyParts drops the empty piece after the last line break, so five print calls give
    // five parts, and the ASSERT guards the indexing below.
    const QStringList lines = testsupport::runPython(script, path).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 5) << lines.join(u'\n').toStdString();
    EXPECT_EQ(lines[0], u"运动员成绩表:visible|Sheet1:hidden|Sheet2:hidden|Sheet3:hidden"_s);
    EXPECT_EQ(lines[1], u"2 15"_s);
    EXPECT_EQ(lines[2],
              u"ID|姓名|性别|单位|组码|项目码|全能成绩|全能分|最后成绩|名次|得分|加分|记录|奖牌|总分"_s);
    // 名次 was stored as the text 1 but comes back as a number, while the ID stays text and keeps
    // its leading zero.
    EXPECT_EQ(lines[3], u"str='0101'|str='陶喆'|str='男'|str='一中'|str='甲组'|str='跳远'|NoneType=None|"
                        u"NoneType=None|float=6.52|int=1|int=9|int=4|str='破6.40'|str='金牌'|int=12"_s);
    EXPECT_EQ(lines[4], u"thin thin thin center"_s);
}

// A name of seven characters was cut at both sides by the cells beside it on 运动员成绩表, and a class's full
// name (初一(4)班科技创新实验班) shrank to a third of its size: each column is as wide as its longest text,
// which shrinks into its cell only where the spreadsheet shows it wider still.
TEST_F(ExportsTest, ALongNameAndALongUnitStandWholeInTheirCellsOnTheResultsSheet) {
    if (!testsupport::openpyxlAvailable()) GTEST_SKIP() << "python3-openpyxl is not installed";
    const QString longClass = u"初一(4)班科技创新实验班"_s;
    // The class name stands in D2 and D3 and, as a person's name, in B3, so columns B and D have
    // the same longest text and can be held to one minimum width.
    storeEntries({{u"0101"_s, u"迪丽热巴·艾买提"_s, u"女"_s, longClass, u"甲组"_s, u"跳远"_s, null, null,
                   5.52, u"1"_s, 9.0, 0.0, u""_s, u"金牌"_s, 9.0},
                  {u"0102"_s, longClass, u"女"_s, longClass, u"甲组"_s, u"4*100米"_s, null, null, 52.5,
                   u"1"_s, 9.0, 0.0, u""_s, u"金牌"_s, 9.0}});
    EXPECT_FALSE(exported(ResultsSheetPart::Whole).failed());
    QTemporaryDir dir;
    const QString path = dir.filePath(u"成绩.xlsx"_s);
    excel::writeXlsx(m_host.last(), path);
    // The heading B1 is expected without shrink, unlike the three data cells.
    EXPECT_EQ(testsupport::cellLooksOf(path, {u"运动员成绩表!B2"_s, u"运动员成绩表!D2"_s,
                                              u"运动员成绩表!B3"_s, u"运动员成绩表!B1"_s}),
              u"运动员成绩表!B2 迪丽热巴·艾买提 shrink\n运动员成绩表!D2 "_s + longClass + u" shrink\n"_s +
                  u"运动员成绩表!B3 "_s + longClass + u" shrink\n运动员成绩表!B1 姓名\n"_s);
    const QString widths = uR"PY(
import sys, openpyxl
ws = openpyxl.load_workbook(sys.argv[1])["运动员成绩表"]
print(" ".join("%s=%g" % (c, ws.column_dimensions[c].width) for c in "BD"))
)PY"_s;
    const double wanted = excel::columnWidthToShow(longClass, excel::standardFontSize);
    const QStringList read = testsupport::runPython(widths, path).trimmed().split(u' ');
    ASSERT_EQ(read.size(), 2) << read.join(u' ').toStdString();
    for (const QString& w : read)
        EXPECT_GE(w.section(u'=', 1).toDouble(), wanted) << w.toStdString();
}

// A race's 142.9 seconds were written as 142.9 and a jump of 13 metres as 13.
TEST_F(ExportsTest, ResultsAreWrittenAsAPersonReadsThemAndTheirValuesStaySeconds) {
    // A row may end early; the fields after its last value stay unset. The first entry is row 2 of
    // the sheet, so 戊's sub-event is row 7.
    storeEntries({
        {u"01"_s, u"甲"_s, u"男"_s, u"一中"_s, u"甲组"_s, u"100米"_s, null, null, 142.9, u"1"_s},
        {u"02"_s, u"乙"_s, u"男"_s, u"一中"_s, u"甲组"_s, u"100米"_s, null, null, 12.5, u"2"_s},
        {u"03"_s, u"丙"_s, u"男"_s, u"一中"_s, u"甲组"_s, u"跳远"_s, null, null, 13.0, u"1"_s},
        {u"04"_s, u"丁"_s, u"男"_s, u"一中"_s, u"甲组"_s, u"100米"_s, null, null, 0.0, u""_s},
        {u"05"_s, u"戊"_s, u"男"_s, u"一中"_s, u"甲组"_s, scoringtest::total, 0.0, 5234.0, 5234.0, u"1"_s},
        {u"05"_s, u"戊"_s, u"男"_s, u"一中"_s, u"甲组"_s, scoringtest::longJump, 6.1, 700.0, 0.0, u""_s},
    });
    EXPECT_FALSE(exported(ResultsSheetPart::Whole).failed());
    const QString d = dump();
    // 142.9 seconds are 2 × 60 + 22.9, hence the text 2:22.90, while shorter times stay numbers
    // with two decimals. Where L= follows v=center directly there is no fmt between them, which
    // shows that points and a missing result get no such format.
    const struct {
        const char* what;
        QString cell;
    } cases[] = {
        {"a time of a minute or more", u"I2 text \"2:22.90\""_s},
        {"a time under a minute", u"I3 number 12.5 | h=center v=center fmt=0.00"_s},
        {"a mark", u"I4 number 13 | h=center v=center fmt=0.00"_s},
        {"no result", u"I5 number 0 | h=center v=center L="_s},
        {"a combined event's points", u"I6 number 5234 | h=center v=center L="_s},
        {"a sub-event's result", u"G7 number 6.1 | h=center v=center fmt=0.00"_s},
        {"a sub-event's points", u"H7 number 700 | h=center v=center L="_s},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(d.contains(c.cell)) << c.what << "\n" << d.toStdString();
    EXPECT_EQ(storedColumn(col::finalResult).first(), u"142.9"_s) << "what is stored stays seconds";
}

TEST_F(ExportsTest, ExportAllWritesTheChosenOrderOutlinedAndLeavesTheSharedSort) {
    sevenEntries();
    m_athletes.setSort(u"得分 DESC"_s);
    m_asking.expectQuestion(u"按单位排序吗？点“是”按单位排序，“否”则按项目排序。"_s).answer(Yes);
    EXPECT_TRUE(scoring::exportAllResults(m_athletes, finals(), m_lists, m_asking));
    // Yes sorts by unit, and within a unit the entries come out by ID. 06 is therefore last, and
    // row 8 ends with its 总分 of 8 - 6 = 2, the corner cell checked below for medium outer and thin
    // inner edges.
    EXPECT_EQ(ids(sheet(u"运动员成绩表"_s)),
              (QStringList{u"01"_s, u"03"_s, u"05"_s, u"07"_s, u"02"_s, u"04"_s, u"06"_s}))
        << "一中 (yi) after 二中 (er)";
    const QString d = dump();
    EXPECT_TRUE(d.contains(u"A1 text \"ID\" | h=center v=center L=medium T=medium B=thin R=thin"_s))
        << d.toStdString();
    EXPECT_TRUE(d.contains(u"O8 number 2 | h=center v=center L=thin T=thin B=medium R=medium"_s))
        << d.toStdString();
    EXPECT_EQ(m_athletes.sort(), u"得分 DESC"_s);

    m_asking.expectQuestion(u"按单位排序吗？点“是”按单位排序，“否”则按项目排序。"_s).answer(No);
    EXPECT_TRUE(scoring::exportAllResults(m_athletes, finals(), m_lists, m_asking));
    // No sorts by event; 100米 begins with the fourth entry.
    EXPECT_EQ(ids(sheet(u"运动员成绩表"_s)).first(), u"04"_s) << "100米 before 跳远";
}

TEST_F(ExportsTest, KeyedExportsTakeTheAnswerAsTypedAndFrameTwoEmptyRows) {
    // 三中 is on the list but has no entries, so the last export passes the check of the answer and
    // still finds no rows.
    m_lists.setUnits({u"一中"_s, u"二中"_s, u"三中"_s});
    const scoring::ResultsKey unit = scoring::keyedExport(scoring::KeyedExport::Unit, m_lists);

    // No text question is queued: with an empty table the export stops before asking for a unit.
    m_asking.expectMessage(u"表为空！"_s);
    EXPECT_FALSE(scoring::ExportResultsByKey(m_athletes, finals(), m_lists, unit, m_asking));

    sevenEntries();
    // The leading space alone gets 一中 refused, so the answer is compared untrimmed.
    for (const QString& refused : {u" 一中"_s, u""_s, u"四中"_s}) {
        m_asking.expectText(u"输入单位："_s).answer(refused);
        m_asking.expectMessage(u"系统没有你输入的单位！"_s);
        EXPECT_FALSE(scoring::ExportResultsByKey(m_athletes, finals(), m_lists, unit, m_asking));
    }
    EXPECT_EQ(m_host.count(), 0);

    m_asking.expectText(u"输入单位："_s).answer(u"一中"_s);
    EXPECT_TRUE(scoring::ExportResultsByKey(m_athletes, finals(), m_lists, unit, m_asking));
    EXPECT_EQ(ids(sheet(u"运动员成绩表"_s)), (QStringList{u"02"_s, u"04"_s, u"06"_s}));
    QString d = dump();
    // Three entries fill rows 2 to 4 and the two empty rows are 5 and 6, so the outline closes at
    // O6.
    EXPECT_TRUE(d.contains(u"O6 empty | h=center v=center L=thin T=thin B=medium R=medium"_s))
        << d.toStdString();

    m_asking.expectText(u"输入单位："_s).answer(u"三中"_s);
    EXPECT_TRUE(scoring::ExportResultsByKey(m_athletes, finals(), m_lists, unit, m_asking));
    d = dump();
    // Without entries the two empty rows are 2 and 3, so the outline already closes in row 3.
    EXPECT_TRUE(d.contains(u"A3 empty | h=center v=center L=medium T=thin B=medium R=thin"_s))
        << d.toStdString();
}

} // namespace
