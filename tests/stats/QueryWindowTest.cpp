// The query window over a stored meet: conditions to rows, sorting, refusals and the result exports.

#include "db/TableAthletes.h"
#include "db/TableEvents.h"
#include "db/TableGroups.h"
#include "db/TableUnits.h"
#include "platform/ado/Recordset.h"
#include "platform/excel/Workbook.h"
#include "platform/excel/WorkbookDump.h"
#include "platform/excel/Worksheet.h"
#include "platform/ui/Adodc.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Label.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/TextBox.h"
#include "setup/FrmXiang.h"
#include "stats/FrmQurry.h"
#include "support/GuiTestMain.h"
#include "support/MeetRows.h"
#include "support/ProgramTest.h"
#include "support/RecordingWorkbookHost.h"
#include "support/Screenshots.h"
#include "support/WindowLooks.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using testsupport::contains;

namespace {

namespace col = db::athletes::col;

class QueryWindowTest : public testsupport::ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        testsupport::MeetRows rows(m_folder.mainDatabase());
        const auto athlete = [&](const QString& name, const QString& unit, const vb::Variant& total) {
            rows.athlete(
                {{col::name, name}, {col::unit, unit}, {col::event, u"100米"_s}, {col::total, total}});
        };
        athlete(u"张三"_s, u"一中"_s, 12.5);
        athlete(u"李四"_s, u"O'Neil"_s, 3.0);
        athlete(u"王五"_s, u"50%"_s, vb::Variant::null());
        athlete(u"赵六"_s, u"x' or '1'='1"_s, 7.0);
        for (int i = 1; i <= 11; ++i)
            athlete(u"队员%1"_s.arg(i), u"二中"_s, double(i));
        rows.write();
    }

    FrmQurry& window() { return ui::form<FrmQurry>(); }

    // Picks a column in 查询元素 and an operator, fills its boxes and adds the condition.
    void addCondition(const QString& column, stats::QueryOperator op, const QString& a,
                      const QString& b = {}) {
        FrmQurry& w = window();
        w.List1->setListIndex(w.List1->findItems(column, Qt::MatchExactly).isEmpty()
                                  ? -1
                                  : w.List1->row(w.List1->findItems(column, Qt::MatchExactly).first()));
        switch (op) {
        case stats::QueryOperator::Equals:
            w.Option1->setChecked(true);
            w.Option1_Click();
            w.Text1->setText(a);
            break;
        case stats::QueryOperator::Contains:
            w.Option2->setChecked(true);
            w.Option2_Click();
            w.Text2->setText(a);
            break;
        case stats::QueryOperator::Between:
            w.Option3->setChecked(true);
            w.Option3_Click();
            w.Text3->setText(a);
            w.Text4->setText(b);
            break;
        }
        w.Command2_Click();
    }

    // Shows only these columns.
    void show(const QStringList& columns) {
        FrmQurry& w = window();
        for (int i = 0; i < w.List3->listCount(); ++i)
            w.List3->setSelected(i, columns.contains(w.List3->list(i)));
    }

    QStringList resultColumn(const QString& field) {
        QStringList out;
        ado::Recordset& rs = window().Adodc1->recordset();
        const int c = rs.fieldIndex(field);
        for (int r = 0; r < rs.recordCount(); ++r)
            out << rs.viewValue(r, c).text();
        return out;
    }

    void query(const QString& column, const QString& value) {
        window().List2->clear();
        window().Command4_Click(); // after its question
        addCondition(column, stats::QueryOperator::Equals, value);
        window().Command5_Click();
    }
};

TEST_F(QueryWindowTest, ValuesHoldingQuotesPercentSignsOrSqlMatchExactlyTheirRows) {
    show({col::name, col::unit});
    for (const auto& [unit, name] : {std::pair{u"O'Neil"_s, u"李四"_s}, std::pair{u"50%"_s, u"王五"_s},
                                     std::pair{u"x' or '1'='1"_s, u"赵六"_s}}) {
        m_dialogs.expectMessage(u"真的要请空当前拟定查询组合吗？"_s).answer(ui::msg::Yes);
        query(col::unit, unit);
        EXPECT_EQ(resultColumn(col::name), QStringList{name}) << unit.toStdString();
        EXPECT_EQ(window().Label2->text(), u" 1"_s);
    }
    EXPECT_EQ(window().List2->list(0), u"单位 = 'x' or '1'='1'"_s);
    EXPECT_EQ(FrmQurry::LastQuerySql, u"select 姓名,单位 from 运动员 where 单位 = ?"_s);
}

TEST_F(QueryWindowTest, ContainsAndBetweenCombineAndTheRowCountShows) {
    show({col::name, col::total});
    addCondition(col::name, stats::QueryOperator::Contains, u" 队员1 "_s);
    addCondition(col::total, stats::QueryOperator::Between, u" 2 "_s, u"10"_s);
    EXPECT_EQ(window().List2->list(0), u"姓名 like '%队员1%'"_s);
    EXPECT_EQ(window().List2->list(1), u"总分 Between 2 and 10"_s);
    EXPECT_EQ(window().Text3->text(), QString());
    window().Command5_Click();
    EXPECT_EQ(resultColumn(col::name), (QStringList{u"队员10"_s}));
    EXPECT_EQ(window().Label2->text(), u" 1"_s);
}

TEST_F(QueryWindowTest, BetweenIsRefusedOnATextColumnWhenChosenAndAgainAtAdding) {
    FrmQurry& w = window();
    w.List1->setListIndex(db::athletes::pos::name);
    w.Option3->setChecked(true);
    m_dialogs.expectMessage(u"你所选择的查询元素不是数量值，不能使用介于查询！"_s);
    w.Option3_Click();
    EXPECT_FALSE(w.Text3->isEnabled());

    // Chosen on 总分, then the column changed to 姓名 before adding.
    w.List1->setListIndex(w.List1->listCount() - 1);
    w.Option3_Click();
    w.Text3->setText(u"1"_s);
    w.Text4->setText(u"2"_s);
    w.List1->setListIndex(db::athletes::pos::name);
    m_dialogs.expectMessage(u"你所选择的查询元素不是数量值，不能使用介于查询！"_s);
    w.Command2_Click();
    EXPECT_EQ(w.List2->listCount(), 0);
}

TEST_F(QueryWindowTest, SortingReplacesTheOrderOnAnyColumnShownOrNot) {
    show({col::name});
    m_dialogs.expectMessage(u"真的要请空当前拟定查询组合吗？"_s).answer(ui::msg::Yes);
    query(col::unit, u"二中"_s);
    const QString statement = FrmQurry::LastQuerySql;
    window().Combo1->setText(col::total);
    window().CmdUP_Click();
    EXPECT_EQ(resultColumn(col::name).first(), u"队员1"_s);
    window().CmdDown_Click();
    EXPECT_EQ(resultColumn(col::name).first(), u"队员11"_s);
    EXPECT_EQ(window().Adodc1->recordset().source(), statement + u" ORDER BY 总分 DESC"_s);
    EXPECT_EQ(FrmQurry::LastQuerySql, statement);
    EXPECT_EQ(window().Label2->text(), u" 11"_s);
}

TEST_F(QueryWindowTest, WithoutAResultSortsAndExportsAreRefused) {
    testsupport::RecordingWorkbookHost host;
    FrmQurry& w = window();
    m_dialogs.expectMessage(u"组合列表内至少要有一项查询条件！"_s);
    w.Command5_Click();
    addCondition(col::unit, stats::QueryOperator::Equals, u"外校"_s);
    w.Check1->setChecked(false);
    w.Check1_Click();
    m_dialogs.expectMessage(u"显示元素列表内至少要选一项！"_s);
    w.Command5_Click();
    w.Check1->setChecked(true);
    w.Check1_Click();
    w.Command5_Click();
    EXPECT_EQ(w.Label2->text(), u" 0"_s);
    w.Combo1->setText(col::name);
    m_dialogs.expectMessage(u"没有查询结果，不能排序！"_s);
    w.CmdUP_Click();
    m_dialogs.expectMessage(u"没有查询结果！"_s);
    w.CmdShowAll_Click();
    m_dialogs.expectMessage(u"没有查询结果！"_s);
    w.CmdPart_Click();
    EXPECT_EQ(host.count(), 0);

    // A result, then cleared.
    m_dialogs.expectMessage(u"真的要请空当前拟定查询组合吗？"_s).answer(ui::msg::Yes);
    query(col::unit, u"一中"_s);
    EXPECT_TRUE(w.holdsResult());
    w.Command7_Click();
    EXPECT_EQ(w.Label2->text(), u"0"_s);
    m_dialogs.expectMessage(u"没有查询结果，不能排序！"_s);
    w.CmdDown_Click();
}

TEST_F(QueryWindowTest, AStatementTheDatabaseRefusesIsToldAndLeavesNoResult) {
    FrmQurry& w = window();
    sql(u"drop table 运动员"_s);
    addCondition(col::unit, stats::QueryOperator::Equals, u"一中"_s);
    m_dialogs.expectMessage(contains(u"运动员"_s));
    w.Command5_Click();
    EXPECT_EQ(w.Label2->text(), u" 0"_s);
    EXPECT_FALSE(w.holdsResult());
}

TEST_F(QueryWindowTest, TheFirstRowsExportTakesOnlyAValidNumberBeforeAnyWorkbook) {
    testsupport::RecordingWorkbookHost host;
    show({col::name, col::total});
    m_dialogs.expectMessage(u"真的要请空当前拟定查询组合吗？"_s).answer(ui::msg::Yes);
    query(col::event, u"100米"_s);
    FrmQurry& w = window();
    for (const QString& bad : {u"0"_s, u"-5"_s, u"abc"_s, u"10000"_s}) {
        w.Text5->setText(bad);
        m_dialogs.expectMessage(u"条数框内未输入合法的值!"_s);
        w.CmdPart_Click();
    }
    EXPECT_EQ(host.count(), 0);
    // The display selection changed since the query: the result's own columns are written.
    show({col::name});
    for (const auto& [text, written] :
         {std::pair{u"12abc"_s, 12}, std::pair{u"2.5"_s, 3}, std::pair{u"9999"_s, 15}}) {
        w.Text5->setText(text);
        w.CmdPart_Click();
        const excel::Worksheet& sheet = host.last().ActiveSheet();
        EXPECT_EQ(int(sheet.storedRows().size()), written + 1) << text.toStdString();
        EXPECT_TRUE(excel::dump(host.last()).contains(u"selection A1:B%1"_s.arg(written + 1)));
    }
    w.CmdShowAll_Click();
    const QString dump = excel::dump(host.last());
    EXPECT_TRUE(dump.contains(u"sheet \"结果表\" visible active selection A1:B16"_s)) << dump.toStdString();
    EXPECT_TRUE(dump.contains(u"  A1 text \"姓名\""_s));
    EXPECT_TRUE(dump.contains(u"  B2 number 12.5 |"_s));
    EXPECT_TRUE(dump.contains(u"  B4 empty | h=center"_s)); // Null: an empty cell inside the block
    EXPECT_TRUE(dump.contains(u"sheet \"Sheet1\" hidden"_s));
}

TEST_F(QueryWindowTest, AnExportBeyondThirtyTwoThousandRowsIsWrittenWhole) {
    sql(u"with recursive n(i) as (select 1 union all select i + 1 from n where i < 33000) "
        u"insert into 运动员 (姓名, 单位) select '选手' || i, '大校' from n"_s);
    show({col::name});
    m_dialogs.expectMessage(u"真的要请空当前拟定查询组合吗？"_s).answer(ui::msg::Yes);
    query(col::unit, u"大校"_s);
    EXPECT_EQ(window().Label2->text(), u" 33000"_s);
    testsupport::RecordingWorkbookHost host;
    window().CmdShowAll_Click();
    const excel::Worksheet& sheet = host.last().ActiveSheet();
    EXPECT_EQ(sheet.valueAt(33001, 1).text(), u"选手33000"_s);
}

TEST_F(QueryWindowTest, TheLoadShowsTheMeetsCountsAndCodesAndTheConditionListIsKeptByItsButtons) {
    {
        testsupport::MeetRows rows(m_folder.mainDatabase());
        rows.event({{db::events::col::code, u"100米"_s}});
        rows.event({{db::events::col::code, u""_s}});
        rows.event({{db::events::col::code, u"跳远"_s}});
        rows.group({{db::groups::col::code, u"男甲"_s}});
        rows.unit({{db::units::col::name, u"一中"_s}, {db::units::col::code, u"01"_s}});
        rows.write();
    }
    FrmQurry& w = window();
    // The events window's load counts every row of 项目; the pick list leaves the blank code out.
    EXPECT_EQ(w.Label5->text(), u" 3个项目："_s);
    EXPECT_EQ(w.CmbXiang->listCount(), 2);
    EXPECT_EQ(w.CmbXiang->list(1), u"跳远"_s);
    EXPECT_EQ(w.CmbZu->list(0), u"男甲"_s);
    EXPECT_EQ(w.CmbUnit->list(0), u"一中"_s);
    EXPECT_TRUE(ui::form<FrmXiang>().Adodc1->recordset().eof());
    EXPECT_EQ(w.List3->selCount(), w.List3->listCount());
    EXPECT_EQ(FrmQurry::LastQuerySql, QString());

    addCondition(col::unit, stats::QueryOperator::Equals, u"一中"_s);
    addCondition(col::unit, stats::QueryOperator::Equals, u"二中"_s);
    w.List2->setListIndex(-1);
    m_dialogs.expectMessage(u"没有指定要删除的组合项！"_s);
    w.COMMAND3_Click();
    w.List2->setListIndex(0);
    w.COMMAND3_Click();
    EXPECT_EQ(w.List2->list(0), u"单位 = '二中'"_s);
    m_dialogs.expectMessage(u"真的要请空当前拟定查询组合吗？"_s).answer(ui::msg::No);
    w.Command4_Click();
    EXPECT_EQ(w.List2->listCount(), 1);
    w.Command5_Click();
    EXPECT_EQ(w.Label2->text(), u" 11"_s);
}

TEST_F(QueryWindowTest, TheWindowWithAResult) {
    show({col::name, col::unit, col::event, col::total});
    m_dialogs.expectMessage(u"真的要请空当前拟定查询组合吗？"_s).answer(ui::msg::Yes);
    query(col::event, u"100米"_s);
    FrmQurry& w = window();
    w.show();
    testsupport::settleEvents();
    EXPECT_EQ(testsupport::keepLookedOverPicture(w, u"FrmQurry"_s, u"stats-FrmQurry.png"_s), QStringList());
    w.resize(w.width() * 5 / 4, w.height() * 5 / 4);
    testsupport::settleEvents();
    testsupport::keepScreenshot(w.grab().toImage(), u"stats-FrmQurry-wider.png"_s);
    w.Command6_Click();
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(w.isLoaded());
}

} // namespace
