#include "app/FrmChair.h"
#include "app/Program.h"
#include "db/TableAthletes.h"
#include "db/TableHeats.h"
#include "meet/Module1.h"
#include "platform/ado/Recordset.h"
#include "platform/ui/Adodc.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/TextBox.h"
#include "platform/vb/Runtime.h"
#include "support/ProgramTest.h"
#include "support/QStringPrinter.h"

#include <QPushButton>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

namespace pos = db::heat::pos;

// One lane of a stored heat: name, result, unit, code, place; Null where a value is left out.
struct Lane {
    vb::Variant name, result, unit, code, place;
};

const vb::Variant none = vb::Variant::null();

std::vector<vb::Variant> heatRow(const QString& number, const QString& event, const QString& group,
                                 const QString& round, const std::vector<Lane>& lanes) {
    std::vector<vb::Variant> row(pos::count, none);
    row[pos::heatNumber] = number;
    row[pos::event] = event;
    row[pos::group] = group;
    row[pos::round] = round;
    for (int lane = 1; lane <= int(lanes.size()); ++lane) {
        const Lane& l = lanes[std::size_t(lane - 1)];
        row[pos::name(lane)] = l.name;
        row[pos::result(lane)] = l.result;
        row[pos::unit(lane)] = l.unit;
        row[pos::code(lane)] = l.code;
        row[pos::place(lane)] = l.place;
    }
    return row;
}

// ID, 姓名, 性别, 单位, 组码, 项目码.
const std::vector<std::vector<vb::Variant>> entries = {
    {u"0101"_s, u"张三"_s, u"男"_s, u"一中"_s, u"甲组"_s, u"100米"_s},
    {u"0102"_s, u"李四"_s, u"男"_s, u"二中"_s, u"甲组"_s, u"100米"_s},
    {u"0103"_s, u"王五"_s, u"男"_s, u"三中"_s, u"甲组"_s, u"跳远"_s},
    {u"0201"_s, u"张三"_s, u"男"_s, u"四中"_s, u"甲组"_s, u"跳高"_s},
    {u"0301"_s, u"赵六"_s, u"男"_s, u"五中"_s, u"乙组"_s, u"100米"_s},
};

const Lane zhang{u"张三"_s, u"12.5"_s, u"一中"_s, u"0101"_s, u"2"_s};
const Lane li{u"李四"_s, u"12.1"_s, u"二中"_s, u"0102"_s, u"1"_s};
const Lane stranger{u"周九"_s, u"13.0"_s, u"九中"_s, u"0909"_s, u"3"_s};

class ResultsDeskOperationsTest : public testsupport::ProgramTest {
protected:
    FrmChair& start() {
        EXPECT_TRUE(Module1::Main());
        return *ui::loadedForm<FrmChair>();
    }

    static void select(FrmChair& chair, std::initializer_list<int> rows) {
        ado::Recordset& heats = chair.AdcM->recordset();
        chair.DGdm->selBookmarks().clear();
        for (int row : rows)
            chair.DGdm->selBookmarks().add(heats.viewBookmark(row));
    }

    static QString value(FrmChair& chair, int row, int position) {
        return chair.AdcM->recordset().viewValue(row, position).text();
    }

    static bool pointerIsNormal(const FrmChair& chair) { return chair.cursor().shape() != Qt::WaitCursor; }
};

// ---- heat checks ----

TEST_F(ResultsDeskOperationsTest, CheckingTheSelectedHeatNeedsExactlyOneSelectedRow) {
    addRows(db::heat::table, {heatRow(u"1"_s, u"100米"_s, u"甲组"_s, u"决赛"_s, {zhang, li}),
                              heatRow(u"2"_s, u"100米"_s, u"甲组"_s, u"预赛"_s, {zhang, li})});
    FrmChair& chair = start();
    for (const auto& rows : {std::initializer_list<int>{}, std::initializer_list<int>{0, 1}}) {
        select(chair, rows);
        m_dialogs.expectMessage(u"须一次选定一个小组进行校核！"_s);
        chair.mnuKSel->trigger();
        m_dialogs.verify();
        EXPECT_TRUE(pointerIsNormal(chair));
    }
}

TEST_F(ResultsDeskOperationsTest, CheckingTheSelectedHeatChecksItWhileAnotherRowIsCurrent) {
    addRows(db::athletes::table, entries);
    addRows(db::heat::table, {heatRow(u"1"_s, u"100米"_s, u"甲组"_s, u"决赛"_s, {zhang, li}),
                              heatRow(u"2"_s, u"100米"_s, u"甲组"_s, u"预赛"_s, {zhang, stranger})});
    FrmChair& chair = start();
    chair.AdcM->recordset().moveFirst();
    select(chair, {1});

    m_dialogs.expectMessage(u"2 小组 周九 在报名表内没有合法的数据！继续检查吗？"_s).answer(ui::msg::Yes);
    m_dialogs.expectMessage(u"2 小组 周九九中 在报名表内没有合法的数据！继续检查吗？"_s).answer(ui::msg::Yes);
    m_dialogs.expectMessage(u"2 小组 周九0909九中 在报名表内没有合法的数据！继续检查吗？"_s)
        .answer(ui::msg::Yes);
    m_dialogs.expectMessage(u"校核完成！"_s);
    chair.mnuKSel->trigger();
    m_dialogs.verify();

    // A No ends the check without the closing message.
    m_dialogs.expectMessage(u"2 小组 周九 在报名表内没有合法的数据！继续检查吗？"_s).answer(ui::msg::No);
    chair.mnuKSel->trigger();
    m_dialogs.verify();
    EXPECT_TRUE(pointerIsNormal(chair));
}

TEST_F(ResultsDeskOperationsTest, CheckingAllFinalsGoesOnAfterANoAndReportsEveryRowOfATwiceFinishedEvent) {
    addRows(db::athletes::table, entries);
    addRows(db::heat::table, {heatRow(u"1"_s, u"100米"_s, u"甲组"_s, u"决赛"_s, {zhang, li}),
                              heatRow(u"2"_s, u"100米"_s, u"甲组"_s, u" 决赛 "_s, {zhang, stranger}),
                              heatRow(u"3"_s, u"100米"_s, u"甲组"_s, u"预赛"_s, {zhang, stranger}),
                              heatRow(u"4"_s, u"跳远"_s, u"甲组"_s, u"决赛"_s, {})});
    FrmChair& chair = start();
    const QString twice =
        u"100米 甲组 组的决赛小组记录在统计表内多于1组，请进行处理后才能正确填写运动员成绩表。"_s;

    // Row 2's round carries blanks: the check takes it for a final, the count of finals (as stored) does
    // not, so the event has one final.
    m_dialogs.expectMessage(u"2 小组 周九 在报名表内没有合法的数据！继续检查吗？"_s).answer(ui::msg::No);
    m_dialogs.expectMessage(u"4 小组  至少应有两名选手！"_s);
    m_dialogs.expectMessage(u"校核完成！"_s);
    chair.mnuKAll->trigger();
    m_dialogs.verify();
    EXPECT_TRUE(chair.AdcM->recordset().eof()) << "the walk leaves the table past its last row";
    EXPECT_TRUE(pointerIsNormal(chair));

    sql(u"update 比赛进程 set 属性 = '决赛' where 小组序号 = '2'"_s);
    chair.AdcM->recordset().requery();
    m_dialogs.expectMessage(twice);
    m_dialogs.expectMessage(u"2 小组 周九 在报名表内没有合法的数据！继续检查吗？"_s).answer(ui::msg::No);
    m_dialogs.expectMessage(twice);
    m_dialogs.expectMessage(twice);
    m_dialogs.expectMessage(u"4 小组  至少应有两名选手！"_s);
    m_dialogs.expectMessage(u"校核完成！"_s);
    chair.mnuKAll->trigger();
    m_dialogs.verify();
}

TEST_F(ResultsDeskOperationsTest, CheckingAllFinalsOfAnEmptyTableOnlyCloses) {
    FrmChair& chair = start();
    m_dialogs.expectMessage(u"校核完成！"_s);
    chair.mnuKAll->trigger();
    m_dialogs.verify();
}

} // namespace
