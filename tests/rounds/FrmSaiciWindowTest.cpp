#include "checkin/FrmJLB.h"
#include "db/TableAthletes.h"
#include "db/TableEvents.h"
#include "db/TableGroups.h"
#include "db/TableHeatRows.h"
#include "db/TableHeats.h"
#include "db/TableRoundSummary.h"
#include "meet/LaneFit.h"
#include "meet/MeetData.h"
#include "meet/ResultText.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/ui/Adodc.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Label.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/TextBox.h"
#include "platform/vb/Runtime.h"
#include "resultsdesk/HeatPlaces.h"
#include "rounds/FrmLQset.h"
#include "rounds/FrmSaici.h"
#include "rounds/Qualification.h"
#include "support/GuiTestMain.h"
#include "support/MeetRows.h"
#include "support/ProgramTest.h"
#include "support/SetUpTables.h"
#include "support/WindowLooks.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QMouseEvent>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// A heat of 比赛进程; each lane "name:result:place" (unit 单位<name>, code <name>#), "-" a lane of Nulls, ""
// a lane of empty texts.
void addResult(testsupport::MeetRows& rows, const QString& number, const QString& event, const QString& group,
               const QString& round, const QStringList& lanes) {
    namespace col = db::heat::col;
    auto& heat =
        rows.heat({{col::heatNumber, number}, {col::event, event}, {col::group, group}, {col::round, round}});
    for (int l = 1; l <= lanes.size(); ++l) {
        if (lanes[l - 1] == u"-") continue;
        const QStringList parts = lanes[l - 1].split(u':');
        const QString& name = parts[0];
        heat.set(col::name(l), name)
            .set(col::result(l), parts.value(1))
            .set(col::unit(l), name.isEmpty() ? QString() : u"单位"_s + name)
            .set(col::code(l), name.isEmpty() ? QString() : name + u'#')
            .set(col::place(l), parts.value(2));
    }
}

// An empty heat of 100米 男甲 of the check-in tables (预备进程, 后续进程), a row of their 44 columns.
std::vector<vb::Variant> checkinHeat(const QString& number, const QString& round) {
    std::vector<vb::Variant> r(44, vb::Variant::null());
    r[0] = number;
    r[1] = u"100米"_s;
    r[2] = u"男甲"_s;
    r[3] = round;
    return r;
}

class RoundWindow : public testsupport::ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        testsupport::MeetRows rows(m_folder.mainDatabase());
        // 100米 a race in heats of eight, 跳远 a jump.
        rows.event({{db::events::col::code, u"100米"_s}, {db::events::col::heatCapacity, u"8"_s}});
        for (const QString& e : {u"  "_s, u"跳远"_s})
            rows.event({{db::events::col::code, e}});
        for (const QString& g : {u"男甲"_s, u" "_s, u"女甲"_s})
            rows.group({{db::groups::col::code, g}});
        rows.write();
    }

    // Three heats of 100米 男甲 初赛, one of another group, a final written with a trailing blank.
    void addRound() {
        testsupport::MeetRows rows(m_folder.mainDatabase());
        addResult(rows, u"001"_s, u"100米"_s, u"男甲"_s, u"初赛"_s,
                  {u"-"_s, u"陶喆:11.2:2"_s, u"王堃:10.95:1"_s, u"李四:12:3"_s, u"赵五:12.31:4"_s, u""_s,
                   u"-"_s, u"-"_s});
        addResult(rows, u"002"_s, u"100米"_s, u"男甲"_s, u"初赛"_s,
                  {u"-"_s, u"钱六:11.05:1"_s, u"孙七::0"_s, u"周八:11.4:2"_s, u"吴九:11.41:3"_s, u"-"_s,
                   u"-"_s, u"-"_s});
        addResult(rows, u"003"_s, u"100米"_s, u"女甲"_s, u"初赛"_s, {u"郑十:13.1:1"_s});
        addResult(rows, u"004"_s, u"100米"_s, u"男甲"_s, u"初赛"_s,
                  {u"-"_s, u"冯一:11.3:1"_s, u"陈二:11.32:2"_s, u"褚三:11.6:3"_s});
        addResult(rows, u"005"_s, u"100米"_s, u"男甲"_s, u"决赛 "_s, {u"卫四:10.9:1"_s});
        rows.write();
    }

    FrmSaici& window() { return ui::form<FrmSaici>(); }

    // The window shown, 100米 男甲 初赛 gathered with the format 00.00 and sorted fastest first.
    FrmSaici& sortedFirstRound() {
        FrmSaici& w = window();
        w.show();
        pick(w, u"100米"_s, u"男甲"_s, u"初赛"_s, u"00.00"_s);
        w.Command2->click();
        w.CmdSortUp->click();
        return w;
    }

    void pick(FrmSaici& w, const QString& event, const QString& group, const QString& round,
              const QString& mask) {
        w.CmbXiang->setText(event);
        w.CmbZu->setText(group);
        w.Combo1->setText(round);
        w.Combo2->setText(mask);
    }

    // The stored column of 赛次汇总 with Null shown as "<null>".
    QStringList stored(const QString& field) {
        ado::Recordset rs;
        rs.open(db::roundsummary::table, ado::Connection(m_folder.mainDatabase()), ado::LockType::ReadOnly);
        QStringList out;
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            out << (rs.value(field).isNull() ? u"<null>"_s : rs.value(field).text());
        return out;
    }

    // The column as the grid's recordset shows it now.
    static QStringList shown(FrmSaici& w, const QString& field) {
        const ado::Recordset& rs = w.Adodc1->recordset();
        QStringList out;
        for (int r = 0; r < rs.recordCount(); ++r)
            out << rs.viewValue(r, rs.fieldIndex(field)).text();
        return out;
    }

    // The names marked "Y" in the order the grid shows them.
    static QStringList qualified(FrmSaici& w) {
        const QStringList names = shown(w, db::roundsummary::col::name);
        const QStringList marks = shown(w, db::roundsummary::col::qualify);
        QStringList out;
        for (int i = 0; i < names.size(); ++i)
            if (marks[i] == u"Y"_s) out << names[i];
        return out;
    }

    // One heat of 100米 男甲 of the round, a lane per name (code <name>#, unit 一中).
    void addHeat(const QString& number, const QString& round, const QStringList& names,
                 const QStringList& results, const QStringList& places) {
        namespace col = db::heat::col;
        testsupport::MeetRows rows(m_folder.mainDatabase());
        auto& h = rows.heat({{col::heatNumber, number},
                             {col::event, u"100米"_s},
                             {col::group, u"男甲"_s},
                             {col::round, round}});
        for (int l = 1; l <= names.size(); ++l)
            h.set(col::name(l), names[l - 1])
                .set(col::result(l), results[l - 1])
                .set(col::unit(l), u"一中"_s)
                .set(col::code(l), names[l - 1] + u'#')
                .set(col::place(l), places[l - 1]);
        rows.write();
    }

    // A heat of 100米 typed without places, placed as the results desk places it.
    void addHeatPlacedByTheDesk(const QString& number, const QString& round, const QStringList& names,
                                const QStringList& results) {
        const std::optional<QStringList> places = resultsdesk::placesOfUnplacedHeat(
            meet::MeetData::current().lists(), u"100米"_s, results, QStringList(8, QString()));
        ASSERT_TRUE(places);
        addHeat(number, round, names, results, *places);
    }

    // The stored names marked exactly `mark`, in the table's order.
    QStringList storedWith(const QString& mark) {
        const QStringList names = stored(db::roundsummary::col::name);
        const QStringList marks = stored(db::roundsummary::col::qualify);
        QStringList out;
        for (int i = 0; i < names.size(); ++i)
            if (marks[i] == mark) out << names[i];
        return out;
    }

    // 清 空, then 编汇 of 100米 男甲 `round` with the format (none: the warning is expected).
    void gather(FrmSaici& w, const QString& round, const QString& mask) {
        w.COMMAND3->click();
        pick(w, u"100米"_s, u"男甲"_s, round, mask);
        if (mask.isEmpty())
            m_dialogs.expectMessage(
                u"提示：没有指定成绩格式，编汇结果会影响成绩排序 建议先指定成绩格式后再编排。"_s);
        w.Command2->click();
        m_dialogs.verify();
    }
};

TEST_F(RoundWindow, LoadsTheListsOnceWithTheRoundOnTheFirstRoundAndNoFormat) {
    FrmSaici& w = window();
    EXPECT_EQ(w.caption(), u"后续赛次录取"_s);
    EXPECT_EQ(w.CmbXiang->listCount(), 3) << "a code of blanks only reaches the event list";
    EXPECT_EQ(w.CmbZu->listCount(), 2) << "but not the group list";
    EXPECT_EQ(w.Combo1->text(), u"初赛"_s);
    EXPECT_EQ(w.Combo2->listCount(), 13);
    EXPECT_EQ(w.Combo2->text(), u""_s);
    EXPECT_TRUE(w.OptCJ->value());
    EXPECT_EQ(w.Adodc1->recordset().sort(), u""_s);
    EXPECT_EQ(w.DataGrid1->columns(0).width(), 0);
}

// The empty lanes of a heat of seven (and fewer) used to be gathered as rows with the result 0, which an
// ascending sort put at the top of the round.
TEST_F(RoundWindow, GathersARowPerLaneAnAthleteRanInAndNoneForAnEmptyLane) {
    addRound();
    FrmSaici& w = window();
    pick(w, u"100米"_s, u"男甲"_s, u"初赛"_s, u"00.00"_s);
    w.Command2->click();
    EXPECT_EQ(m_dialogs.messages(), QStringList{});
    EXPECT_EQ(stored(db::roundsummary::col::heatNumber), QStringList() << QStringList(4, u"001"_s)
                                                                       << QStringList(4, u"002"_s)
                                                                       << QStringList(3, u"004"_s))
        << "lanes of Nulls and lanes of empty texts are no rows";
    const QStringList results = stored(db::roundsummary::col::result);
    EXPECT_EQ(results, (QStringList{u"11.20"_s, u"10.95"_s, u"12.00"_s, u"12.31"_s, u"11.05"_s, u"00.00"_s,
                                    u"11.40"_s, u"11.41"_s, u"11.30"_s, u"11.32"_s, u"11.60"_s}));
    EXPECT_EQ(stored(db::roundsummary::col::name).mid(0, 6),
              (QStringList{u"陶喆"_s, u"王堃"_s, u"李四"_s, u"赵五"_s, u"钱六"_s, u"孙七"_s}))
        << "a named lane without a result is a row, its result the format's zero";
    EXPECT_EQ(stored(db::roundsummary::col::heatPlace).mid(0, 6),
              (QStringList{u"2"_s, u"1"_s, u"3"_s, u"4"_s, u"1"_s, u"0"_s}));
    EXPECT_EQ(stored(db::roundsummary::col::qualify), QStringList(11, u"N"_s));
    EXPECT_NEAR(w.DataGrid1->columns(1).width(), 0.2 * ui::width(w.DataGrid1), 20);
    w.CmdSortUp->click();
    EXPECT_EQ(shown(w, db::roundsummary::col::name).mid(0, 2), (QStringList{u"孙七"_s, u"王堃"_s}));

    // A lane with a result or a code and no name is still someone's; one with neither, whatever blanks or
    // zero it holds, is nobody's.
    {
        testsupport::MeetRows rows(m_folder.mainDatabase());
        addResult(rows, u"006"_s, u"100米"_s, u"男甲"_s, u"复赛"_s,
                  {u":11.5:1"_s, u"-"_s, u" :0:"_s, u" : :"_s});
        rows.write();
    }
    m_folder.execute(u"update 比赛进程 set 编码1 = null, 编码2 = '0203', 编码3 = null, 编码4 = '  ', "
                     u"成绩4 = ' 0.00 ' where 小组序号 = '006'"_s);
    meet::MeetData::current().heatResults().requery();
    w.COMMAND3->click();
    pick(w, u"100米"_s, u"男甲"_s, u"复赛"_s, u"00.00"_s);
    w.Command2->click();
    EXPECT_EQ(stored(db::roundsummary::col::result), (QStringList{u"11.50"_s, u"00.00"_s}));
    EXPECT_EQ(stored(db::roundsummary::col::code), (QStringList{u"0"_s, u"0203"_s}));
}

TEST_F(RoundWindow, MatchesTheRoundTrimmedAndGathersWithoutAFormatOnlyWithAWarning) {
    addRound();
    FrmSaici& w = window();
    pick(w, u"100米"_s, u"男甲"_s, u"决赛"_s, u""_s);
    m_dialogs.expectMessage(u"提示：没有指定成绩格式，编汇结果会影响成绩排序 建议先指定成绩格式后再编排。"_s);
    w.Command2->click();
    EXPECT_EQ(stored(db::roundsummary::col::result).first(), u"10.9"_s) << "results as read";
    EXPECT_EQ(stored(db::roundsummary::col::heatNumber), QStringList{u"005"_s});

    // A second gathering is refused until the table is emptied; nothing changes.
    w.CmdSortUnit->click();
    m_dialogs.expectMessage(u"请先清空下表，才能编汇。"_s);
    w.Command2->click();
    EXPECT_EQ(w.Adodc1->recordset().sort(), u"单位"_s);
    EXPECT_EQ(stored(db::roundsummary::col::heatNumber).size(), 1);

    // 清 空 asks nothing; a round of blanks is refused with the control opened again.
    w.COMMAND3->click();
    EXPECT_EQ(stored(db::roundsummary::col::heatNumber).size(), 0);
    pick(w, u"100米"_s, u"男甲"_s, u"  "_s, u"00.00"_s);
    m_dialogs.expectMessage(u"项目栏，分组栏，属性栏内容均不能为空！"_s);
    w.Command2->click();
    EXPECT_EQ(w.Adodc1->recordset().recordCount(), 0);
    // A sort button on an empty table does nothing.
    w.CmdSortUp->click();
    EXPECT_EQ(w.Adodc1->recordset().sort(), u""_s);
    m_dialogs.verify();
}

// Two boys named 王浩 of one class, numbered alike, ran in one heat: the round table could not tell whose row
// was whose, and the one it took on ran the final for both.
TEST_F(RoundWindow, ALaneThatFitsTwoEntriesIsNamedAndTheRoundIsNotGathered) {
    testsupport::MeetRows rows(m_folder.mainDatabase());
    for (const QString& name : {u"王浩"_s, u"王浩"_s, u"李四"_s})
        rows.athlete({{db::athletes::col::id, name == u"李四"_s ? u"52001"_s : u"52005"_s},
                      {db::athletes::col::name, name},
                      {db::athletes::col::unit, u"五年级二班"_s},
                      {db::athletes::col::group, u"男甲"_s},
                      {db::athletes::col::event, u"100米"_s}});
    rows.write();
    addHeat(u"002"_s, u"初赛"_s, {u"王浩"_s, u"李四"_s, u"王浩"_s}, {u"12.3"_s, u"12.1"_s, u"12.5"_s},
            {u"2"_s, u"1"_s, u"3"_s});
    m_folder.execute(u"update 比赛进程 set 编码1 = '52005', 编码2 = '52001', 编码3 = '52005'"_s);
    FrmSaici& w = window();
    pick(w, u"100米"_s, u"男甲"_s, u"初赛"_s, u"00.00"_s);
    const QString fits =
        u" 王浩（编码 52005）：同时符合 五年级二班 王浩（编码 52005）、五年级二班 王浩（编码 52005）"_s;
    m_dialogs.expectMessage(meet::sharedLanesMessage(
        {u"100米 男甲 初赛 第002组 第1道"_s + fits, u"100米 男甲 初赛 第002组 第3道"_s + fits}, u"未编汇"_s,
        u"再重新编汇"_s));
    w.Command2->click();
    m_dialogs.verify();
    EXPECT_EQ(stored(db::roundsummary::col::heatNumber), QStringList()) << "nothing of the round is gathered";

    // Told apart in the entries and in the heat, the round is gathered.
    m_folder.execute(u"update 运动员 set 姓名 = '王浩B' where rowid = 2"_s);
    m_folder.execute(u"update 比赛进程 set 姓名3 = '王浩B'"_s);
    meet::MeetData::current().heatResults().requery();
    w.Command2->click();
    EXPECT_EQ(stored(db::roundsummary::col::name).mid(0, 3), (QStringList{u"王浩"_s, u"李四"_s, u"王浩B"_s}));
}

// 编汇 of a round one of whose stored results is no result (a file written elsewhere) used to stop with a
// bare "溢出", or to gather 犯规 as 0.
TEST_F(RoundWindow, ARoundHoldingAResultThatIsNoResultIsNotGatheredNamingHeatLaneAndText) {
    addRound();
    const QStringList bad{u"犯规"_s, u"1e309"_s, u"NaN"_s, u"-1"_s};
    testsupport::MeetRows rows(m_folder.mainDatabase());
    for (int i = 0; i < bad.size(); ++i)
        addResult(rows, u"01"_s + QString::number(i), u"100米"_s, u"男甲"_s, u"预赛"_s + QString::number(i),
                  {u"-"_s, u"甲:11.2:1"_s, u"乙:"_s + bad[i] + u":0"_s});
    rows.write();
    FrmSaici& w = window();
    for (int i = 0; i < bad.size(); ++i) {
        pick(w, u"100米"_s, u"男甲"_s, u"预赛"_s + QString::number(i), u"00.00"_s);
        m_dialogs.expectMessage(meet::invalidResultMessage(
            u"100米 男甲 预赛"_s + QString::number(i) + u" 第01"_s + QString::number(i) + u"组 第3道"_s,
            bad[i]));
        w.Command2->click();
        m_dialogs.verify();
        EXPECT_EQ(stored(db::roundsummary::col::heatNumber), QStringList())
            << "nothing of the round is gathered";
    }
    // The other rounds are still gathered.
    pick(w, u"100米"_s, u"男甲"_s, u"初赛"_s, u"00.00"_s);
    w.Command2->click();
    EXPECT_EQ(stored(db::roundsummary::col::heatNumber).size(), 11);
}

// Results typed as minutes and seconds used to be gathered as their minutes ("2:31.20" as 02.00), so the
// fastest runners of an 800 m round sorted and qualified as the slowest.
TEST_F(RoundWindow, AnEightHundredMetresRoundTypedAsMinutesIsGatheredSortedAndQualifiedBySeconds) {
    {
        testsupport::MeetRows rows(m_folder.mainDatabase());
        namespace col = db::heat::col;
        const auto heat = [&](const QString& number, const QStringList& names, const QStringList& results) {
            auto& h = rows.heat({{col::heatNumber, number},
                                 {col::event, u"800米"_s},
                                 {col::group, u"男甲"_s},
                                 {col::round, u"预赛"_s}});
            for (int l = 1; l <= names.size(); ++l)
                h.set(col::name(l), names[l - 1])
                    .set(col::result(l), results[l - 1])
                    .set(col::unit(l), u"一中"_s)
                    .set(col::place(l), QString::number(l));
        };
        heat(u"801"_s, {u"甲"_s, u"乙"_s, u"丙"_s}, {u"2:31.20"_s, u"2:29.5"_s, u"2:25"_s});
        heat(u"802"_s, {u"丁"_s, u"戊"_s}, {u"1:59.9"_s, u"2：05"_s});
        rows.event({{db::events::col::code, u"800米"_s}, {db::events::col::heatCapacity, u"8"_s}});
        rows.write();
    }
    testsupport::rereadMeetLists();
    FrmSaici& w = window();
    w.show();
    pick(w, u"800米"_s, u"男甲"_s, u"预赛"_s, u"000.00"_s);
    w.Command2->click();
    const QStringList results = stored(db::roundsummary::col::result);
    EXPECT_EQ(results.mid(0, 3), (QStringList{u"2:31.20"_s, u"2:29.50"_s, u"2:25.00"_s}));
    EXPECT_EQ(results.mid(3, 2), (QStringList{u"1:59.90"_s, u"2:05.00"_s}));

    w.CmdSortUp->click();
    w.TexCJ->setText(u"0"_s);
    m_dialogs.expectMessage(u"按成绩录取名额须大于0！"_s);
    w.CmdGet->click();
    m_dialogs.verify();
    EXPECT_EQ(stored(db::roundsummary::col::qualify).count(u"Y"_s), 0) << "a quota of 0 qualifies nobody";

    w.TexCJ->setText(u"3"_s);
    w.CmdGet->click();
    EXPECT_EQ(qualified(w), (QStringList{u"丁"_s, u"戊"_s, u"丙"_s}));
}

// A press of 录 取 over marks left from an earlier run is refused, and the button stays as it was: once the
// table is emptied and gathered again (清 空, 编 汇) and sorted, the next press qualifies.
TEST_F(RoundWindow, ARefusedQualificationLeavesTheButtonAsItWasThroughEmptyingGatheringAndSorting) {
    addRound();
    FrmSaici& w = sortedFirstRound();
    w.TexCJ->setText(u"3"_s);
    w.CmdGet->click();
    ASSERT_EQ(stored(db::roundsummary::col::qualify).count(u"Y"_s), 3);

    m_dialogs.expectMessage(u"请先清除已录取符号！"_s);
    w.CmdGet->click();
    m_dialogs.verify();
    EXPECT_EQ(stored(db::roundsummary::col::qualify).count(u"Y"_s), 3) << "the marks stand as they were";
    EXPECT_TRUE(w.CmdGet->isEnabled());

    w.COMMAND3->click();
    EXPECT_EQ(stored(db::roundsummary::col::name), QStringList());
    w.Command2->click();
    w.CmdSortUp->click();
    EXPECT_TRUE(w.CmdGet->isEnabled());
    w.CmdGet->click();
    m_dialogs.verify();
    EXPECT_EQ(qualified(w), (QStringList{u"王堃"_s, u"钱六"_s, u"陶喆"_s}));
    EXPECT_EQ(stored(db::roundsummary::col::qualify).count(u"Y"_s), 3);
}

TEST_F(RoundWindow, ThePointerOverTheBackgroundHidesTheHeatColumnUntilTheNextSort) {
    addRound();
    FrmSaici& w = window();
    w.show();
    pick(w, u"100米"_s, u"男甲"_s, u"初赛"_s, u"00.00"_s);
    w.Command2->click();
    EXPECT_TRUE(w.DataGrid1->columns(0).visible());
    const QPoint background(5, w.client()->height() - 5);
    QMouseEvent move(QEvent::MouseMove, background, w.client()->mapToGlobal(background), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w.client(), &move);
    EXPECT_FALSE(w.DataGrid1->columns(0).visible());
    w.Cmdsort->click();
    EXPECT_TRUE(w.DataGrid1->columns(0).visible());
    EXPECT_NEAR(w.DataGrid1->columns(0).width(), 0.1 * ui::width(w.DataGrid1), 20);
}

TEST_F(RoundWindow, QualifiesByResultGuardsTheMarksAndHandsTheRoundToTheGrouping) {
    addRound();
    FrmSaici& w = window();
    w.show();
    pick(w, u"100米"_s, u"男甲"_s, u"初赛"_s, u"00.00"_s);
    w.Command2->click();

    // By result needs a result order.
    w.TexCJ->setText(u"3"_s);
    m_dialogs.expectMessage(u"须将当前汇总表按成绩排序后再录取！"_s);
    w.CmdGet->click();
    w.CmdSortUp->click();
    EXPECT_EQ(w.Adodc1->recordset().sort(), u"成绩"_s);
    w.CmdGet->click();
    // The lane without a result sorts first and takes no place.
    EXPECT_EQ(shown(w, db::roundsummary::col::name).mid(0, 5),
              (QStringList{u"孙七"_s, u"王堃"_s, u"钱六"_s, u"陶喆"_s, u"冯一"_s}));
    EXPECT_EQ(shown(w, db::roundsummary::col::qualify).mid(0, 5),
              (QStringList{u"N"_s, u"Y"_s, u"Y"_s, u"Y"_s, u"N"_s}));
    EXPECT_EQ(stored(db::roundsummary::col::qualify).count(u"Y"_s), 3);

    // A second 录 取 is refused; the button stays as it was.
    m_dialogs.expectMessage(u"请先清除已录取符号！"_s);
    w.CmdGet->click();
    EXPECT_TRUE(w.CmdGet->isEnabled());

    // Typing a mark is refused under 按成绩 and kept under 人工录取.
    ado::Recordset& rs = w.Adodc1->recordset();
    rs.moveToViewRow(4);
    w.DataGrid1->setCol(6);
    w.DataGrid1->setText(u"Y"_s);
    EXPECT_EQ(rs.value(db::roundsummary::col::qualify).text(), u"N"_s);
    w.OptHand->setValue(true);
    w.DataGrid1->setText(u"Yb"_s);
    rs.moveFirst();
    EXPECT_EQ(stored(db::roundsummary::col::qualify).count(u"Yb"_s), 1);

    // The hand-over asks first, then counts "Y" and "Yb".
    m_dialogs.expectMessage(rounds::handOverQuestion(u"100米"_s, u"男甲"_s, u"初赛"_s))
        .buttons(ui::MsgButtons::YesNo)
        .answer(ui::msg::Yes);
    w.CmdLoadto->click();
    FrmLQset* grouping = ui::loadedForm<FrmLQset>();
    ASSERT_NE(grouping, nullptr);
    EXPECT_EQ(grouping->Label1->caption(), u"共有:  4 名选手被录取。"_s);
    EXPECT_EQ(grouping->Combo1->text(), u"7"_s);
    testsupport::settleEvents();
    EXPECT_EQ(testsupport::keepLookedOverPicture(*grouping, u"FrmLQset"_s, u"frmlqset.png"_s), QStringList());

    // Refused groupings append nothing and keep the window.
    grouping->Text1->setText(u"101"_s);
    grouping->Combo2->setText(u"决赛"_s);
    m_dialogs.expectMessage(u"请选择编组原则！"_s);
    grouping->Command1->click();
    grouping->Option3->setValue(true);
    grouping->Combo1->setText(u"1"_s);
    m_dialogs.expectMessage(u"跑道数超出限制，本软件仅支持2,3,4,5,6,7,8赛道分组。 "_s);
    grouping->Command1->click();
    EXPECT_TRUE(ui::isLoaded<FrmLQset>());
    EXPECT_EQ(m_folder.column(db::heatrow::laterRoundsTable, db::heatrow::col::heatNumber).size(), 0);

    // Serpentine in heats of 3: lanes 2, 1, 3, then lane 2 of heat 102.
    grouping->Option2->setValue(true);
    grouping->Combo1->setText(u"3"_s);
    m_dialogs.expectMessage(u"已将录取结果添加到后续赛次进程表中，请查看检录进程表。"_s);
    grouping->Command1->click();
    EXPECT_FALSE(ui::isLoaded<FrmLQset>());
    ado::Recordset later;
    later.open(db::heatrow::laterRoundsTable, ado::Connection(m_folder.mainDatabase()),
               ado::LockType::ReadOnly);
    ASSERT_EQ(later.recordCount(), 2);
    later.moveFirst();
    EXPECT_EQ(later.value(db::heatrow::col::heatNumber).text(), u"101"_s);
    EXPECT_EQ(later.value(db::heatrow::col::event).text(), u"100米"_s);
    EXPECT_EQ(later.value(db::heatrow::col::group).text(), u"男甲"_s);
    EXPECT_EQ(later.value(db::heatrow::col::round).text(), u"决赛"_s);
    EXPECT_EQ(later.value(db::heatrow::col::name(2)).text(), u"王堃"_s);
    EXPECT_EQ(later.value(db::heatrow::col::unit(2)).text(), u"单位王堃"_s);
    EXPECT_EQ(later.value(db::heatrow::col::code(2)).text(), u"王堃#"_s);
    EXPECT_EQ(later.value(db::heatrow::col::result(2)).text(), u"10.95"_s);
    EXPECT_EQ(later.value(db::heatrow::col::place(2)).text(), u"1"_s);
    EXPECT_EQ(later.value(db::heatrow::col::name(1)).text(), u"钱六"_s);
    EXPECT_EQ(later.value(db::heatrow::col::name(3)).text(), u"陶喆"_s);
    EXPECT_TRUE(later.value(db::heatrow::col::name(4)).isNull());
    later.moveNext();
    EXPECT_EQ(later.value(db::heatrow::col::heatNumber).text(), u"102"_s);
    EXPECT_TRUE(later.value(db::heatrow::col::name(1)).isNull());
    EXPECT_FALSE(later.value(db::heatrow::col::name(2)).isNull());

    // The check-in window shows its later-round page with its tab selected.
    FrmJLB& checkin = ui::form<FrmJLB>();
    EXPECT_TRUE(checkin.isVisible());
    EXPECT_EQ(checkin.TabStrip1->selectedIndex(), 2);
    EXPECT_EQ(checkin.TabStrip1->caption(2), u"后续赛次"_s);
    EXPECT_TRUE(checkin.Frame2->isVisible());
    EXPECT_EQ(checkin.Adodc1->recordset().recordCount(), 2);
    m_dialogs.verify();
}

// A heat number names one heat: a start number whose heats would take the number of a first-round heat or
// of a later-round heat already grouped is refused; the window keeps what was typed and nothing is appended.
TEST_F(RoundWindow, RefusesAStartNumberWhoseHeatsWouldTakeANumberTheCheckInTablesHold) {
    addRound();
    addRows(db::heatrow::firstRoundTable, {checkinHeat(u"102 "_s, u"初赛"_s)});
    addRows(db::heatrow::laterRoundsTable, {checkinHeat(u"110"_s, u"复赛"_s)});
    FrmSaici& w = sortedFirstRound();
    w.TexCJ->setText(u"4"_s);
    w.CmdGet->click();
    m_dialogs.expectMessage(rounds::handOverQuestion(u"100米"_s, u"男甲"_s, u"初赛"_s)).answer(ui::msg::Yes);
    w.CmdLoadto->click();
    FrmLQset& grouping = ui::form<FrmLQset>();
    // Four athletes in heats of three: two heats, numbered on from the start number.
    grouping.Combo1->setText(u"3"_s);
    grouping.Combo2->setText(u"决赛"_s);
    grouping.Option3->setValue(true);
    for (const auto& [start, taken] : {std::pair{u"101"_s, u"102"_s}, std::pair{u" 110"_s, u"110"_s}}) {
        grouping.Text1->setText(start);
        m_dialogs.expectMessage(
            u"小组序号 "_s + taken +
            u" 已在检录进程表中，请给定一个比检录进程表中最大小组序号还要大的起始小组序号！"_s);
        grouping.Command1->click();
        m_dialogs.verify();
        ASSERT_TRUE(ui::isLoaded<FrmLQset>()) << start.toStdString();
        EXPECT_EQ(grouping.Text1->text(), start);
        EXPECT_EQ(column(db::heatrow::laterRoundsTable, db::heatrow::col::heatNumber), QStringList{u"110"_s});
    }
    grouping.Text1->setText(u"111"_s);
    m_dialogs.expectMessage(u"已将录取结果添加到后续赛次进程表中，请查看检录进程表。"_s);
    grouping.Command1->click();
    m_dialogs.verify();
    EXPECT_FALSE(ui::isLoaded<FrmLQset>());
    EXPECT_EQ(column(db::heatrow::laterRoundsTable, db::heatrow::col::heatNumber),
              (QStringList{u"110"_s, u"111"_s, u"112"_s}));
}

// A group's qualifiers handed over to final 102, then 清除录取, 录 取 and 录取到后续赛次 again in the same
// window: 后续进程 held a second final of the same event, group and round, the same pupils in other lanes,
// which the check-in page listed and printed.
TEST_F(RoundWindow, ASecondHandOverOfARoundReplacesItsHeatsAfterAQuestionAndNeverStandsBesideThem) {
    addRound();
    addRows(db::heatrow::laterRoundsTable, {checkinHeat(u"110"_s, u"复赛"_s)});
    FrmSaici& w = sortedFirstRound();
    const auto handOver = [&](const QString& quota, const QString& start) -> FrmLQset& {
        w.CmdDelGet->click();
        w.TexCJ->setText(quota);
        w.CmdGet->click();
        m_dialogs.expectMessage(rounds::handOverQuestion(u"100米"_s, u"男甲"_s, u"初赛"_s))
            .answer(ui::msg::Yes);
        w.CmdLoadto->click();
        FrmLQset& grouping = ui::form<FrmLQset>();
        grouping.Combo1->setText(u"8"_s);
        grouping.Text1->setText(start);
        grouping.Combo2->setText(u"决赛"_s);
        grouping.Option3->setValue(true);
        return grouping;
    };
    // The stored heats of 后续进程 with the names of their first four lanes.
    const auto laterHeats = [&] {
        QStringList out;
        const QStringList numbers = column(db::heatrow::laterRoundsTable, db::heatrow::col::heatNumber);
        for (int i = 0; i < numbers.size(); ++i) {
            QStringList names;
            for (int l = 1; l <= 4; ++l)
                names << column(db::heatrow::laterRoundsTable, db::heatrow::col::name(l)).value(i);
            out << numbers[i] + u':' + names.join(u',');
        }
        return out;
    };
    FrmLQset& grouping = handOver(u"3"_s, u"102"_s);
    m_dialogs.expectMessage(u"已将录取结果添加到后续赛次进程表中，请查看检录进程表。"_s);
    grouping.Command1->click();
    m_dialogs.verify();
    const QStringList first{u"110:,,,"_s, u"102:王堃,钱六,陶喆,"_s};
    ASSERT_EQ(laterHeats(), first);

    // Again, with four: the final 102 is named and replaced only on Yes; its number is free to be taken
    // again, and the 复赛 of the group stays.
    FrmLQset& again = handOver(u"4"_s, u"102"_s);
    const QString question =
        u"后续赛次进程表中已有 100米 男甲 决赛 的小组 102。同一项目组的决赛只能编排一次："
        u"选“是”删除这些小组，换为本次编出的小组；选“否”什么也不写入。继续吗？"_s;
    m_dialogs.expectMessage(question).buttons(ui::MsgButtons::YesNo).answer(ui::msg::No);
    again.Command1->click();
    m_dialogs.verify();
    EXPECT_TRUE(ui::isLoaded<FrmLQset>()) << "No leaves the window open with what was typed";
    EXPECT_EQ(laterHeats(), first);
    m_dialogs.expectMessage(question).answer(ui::msg::Yes);
    m_dialogs.expectMessage(
        u"已将录取结果添加到后续赛次进程表中，替换了原有的小组 102，请查看检录进程表。"_s);
    again.Command1->click();
    m_dialogs.verify();
    EXPECT_FALSE(ui::isLoaded<FrmLQset>());
    const QStringList replaced{u"110:,,,"_s, u"102:王堃,钱六,陶喆,冯一"_s};
    EXPECT_EQ(laterHeats(), replaced);
    EXPECT_EQ(ui::form<FrmJLB>().Adodc1->recordset().recordCount(), 2) << "the check-in page lists one final";

    // A replacement the table refuses halfway takes nothing away: the final stands as it was.
    sql(u"create trigger refuse before insert on 后续进程 begin select raise(abort, '检录表拒绝写入'); end"_s);
    FrmLQset& refused = handOver(u"2"_s, u"120"_s);
    m_dialogs.expectMessage(testsupport::contains(u"只能编排一次"_s)).answer(ui::msg::Yes);
    m_dialogs.expectMessage(testsupport::contains(u"检录表拒绝写入"_s));
    refused.Command1->click();
    m_dialogs.verify();
    EXPECT_EQ(laterHeats(), replaced);
    EXPECT_EQ(ui::form<FrmJLB>().Adodc1->recordset().recordCount(), 2);
    ASSERT_TRUE(ui::isLoaded<FrmLQset>());
    refused.Command2->click();
    sql(u"drop trigger refuse"_s);

    // Once the final's row stands in the results table (its results typed there, whatever its 属性 now),
    // the hand-over is refused naming it, and nothing is written.
    {
        testsupport::MeetRows rows(m_folder.mainDatabase());
        addResult(rows, u" 102"_s, u"100米"_s, u"男甲"_s, u"预赛"_s, {u"王堃:10.8:1"_s});
        rows.write();
    }
    meet::MeetData::current().heatResults().requery();
    FrmLQset& stopped = handOver(u"2"_s, u"120"_s);
    m_dialogs.expectMessage(
        u"后续赛次进程表中已有 100米 男甲 决赛 的小组 102，统计表中也已有小组 102 "
        u"的记录，再次录取到后续赛次会使"
        u"这个项目组的决赛重复，本次什么也没有写入。确需重新编组的，请先在统计表中删除这些小组的记录，再重新录取。"_s);
    stopped.Command1->click();
    m_dialogs.verify();
    EXPECT_TRUE(ui::isLoaded<FrmLQset>());
    EXPECT_EQ(laterHeats(), replaced);
}

// The girls' 100米 gathered and qualified, then 男甲 chosen in the same window: neither 录 取 nor the
// hand-over takes the girls' table for 男甲, and the grouping that stands open for the girls does not take a
// table gathered for 男甲 since. The table's own round is asked about by its name.
TEST_F(RoundWindow, ATableGatheredForAnotherGroupIsNamedAndNothingIsWrittenForTheChosenOne) {
    addRound();
    {
        testsupport::MeetRows rows(m_folder.mainDatabase());
        addResult(rows, u"006"_s, u"100米"_s, u"女甲"_s, u"初赛"_s,
                  {u"-"_s, u"林一:13.4:1"_s, u"林二:13.8:2"_s, u"林三:14.2:3"_s});
        rows.write();
    }
    const auto mismatch = [](const QString& table, const QString& chosen) {
        return u"汇总表中的选手是从 100米 "_s + table + u" 初赛 编汇获得的，与所选的 100米 "_s + chosen +
               u" 初赛 不符！请改选 100米 "_s + table + u" 初赛，或清空汇总表后重新编汇。"_s;
    };
    const auto qualifyBest = [](FrmSaici& w, const QString& quota) {
        w.CmdSortUp->click();
        w.TexCJ->setText(quota);
        w.CmdGet->click();
    };
    FrmSaici& w = window();
    w.show();
    pick(w, u"100米"_s, u"女甲"_s, u"初赛"_s, u"00.00"_s);
    w.Command2->click();
    qualifyBest(w, u"2"_s);
    ASSERT_EQ(storedWith(u"Y"_s).size(), 2);

    w.CmbZu->setText(u"男甲"_s);
    m_dialogs.expectMessage(mismatch(u"女甲"_s, u"男甲"_s));
    w.CmdLoadto->click();
    m_dialogs.verify();
    EXPECT_FALSE(ui::isLoaded<FrmLQset>());
    w.CmdDelGet->click();
    m_dialogs.expectMessage(mismatch(u"女甲"_s, u"男甲"_s));
    w.CmdGet->click();
    m_dialogs.verify();
    EXPECT_EQ(storedWith(u"Y"_s), QStringList());

    w.CmbZu->setText(u" 女甲 "_s);
    w.CmdGet->click();
    m_dialogs.expectMessage(rounds::handOverQuestion(u"100米"_s, u"女甲"_s, u"初赛"_s))
        .buttons(ui::MsgButtons::YesNo)
        .answer(ui::msg::Yes);
    w.CmdLoadto->click();
    m_dialogs.verify();
    FrmLQset* grouping = ui::loadedForm<FrmLQset>();
    ASSERT_NE(grouping, nullptr);
    EXPECT_EQ(grouping->Label1->caption(), u"共有:  2 名选手被录取。"_s);

    // Emptied and gathered for 男甲 while the girls' grouping stands open.
    w.COMMAND3->click();
    pick(w, u"100米"_s, u"男甲"_s, u"初赛"_s, u"00.00"_s);
    w.Command2->click();
    qualifyBest(w, u"8"_s);
    grouping->Text1->setText(u"201"_s);
    grouping->Combo2->setText(u"决赛"_s);
    grouping->Option3->setValue(true);
    m_dialogs.expectMessage(mismatch(u"男甲"_s, u"女甲"_s));
    grouping->Command1->click();
    m_dialogs.verify();
    EXPECT_TRUE(ui::isLoaded<FrmLQset>());
    EXPECT_EQ(column(db::heatrow::laterRoundsTable, db::heatrow::col::heatNumber), QStringList());
}

TEST_F(RoundWindow, QualifiesByPlaceThenSubstitutesByResult) {
    addRound();
    FrmSaici& w = window();
    w.show();
    pick(w, u"100米"_s, u"男甲"_s, u"初赛"_s, u"00.00"_s);
    w.Command2->click();
    w.OptMCandCJ->setValue(true);
    w.TexMCBu->setText(u"1"_s);
    w.TexBu->setText(u"2"_s);
    m_dialogs.expectMessage(u"须将当前汇总表按各小组排名次后再录取！"_s);
    w.CmdGet->click();
    w.Cmdsort->click();
    w.CmdGet->click();
    EXPECT_EQ(w.Adodc1->recordset().sort(), u"录取 desc,成绩"_s);
    EXPECT_EQ(shown(w, db::roundsummary::col::name).mid(0, 5),
              (QStringList{u"陶喆"_s, u"陈二"_s, u"王堃"_s, u"钱六"_s, u"冯一"_s}));
    EXPECT_EQ(shown(w, db::roundsummary::col::qualify).mid(0, 6),
              (QStringList{u"Yb"_s, u"Yb"_s, u"Y"_s, u"Y"_s, u"Y"_s, u"N"_s}))
        << "Yb sorts above Y in the one collation";
    testsupport::settleEvents();
    EXPECT_EQ(testsupport::keepLookedOverPicture(w, u"FrmSaici"_s, u"frmsaici-marked.png"_s), QStringList());

    // Clearing empties every mark and lets 录 取 run again.
    w.CmdDelGet->click();
    EXPECT_EQ(stored(db::roundsummary::col::qualify), QStringList(11, u""_s));
    EXPECT_TRUE(w.CmdGet->isEnabled());
    m_dialogs.verify();
}

TEST_F(RoundWindow, RefusesTheHandOverInItsOrderAskingBeforeCounting) {
    FrmSaici& w = window();
    pick(w, u"100米"_s, u"男甲"_s, u" "_s, u""_s);
    m_dialogs.expectMessage(u"项目码和组码 属性均不能为空！请选定这三项后重新进行 编汇 操作。"_s);
    w.CmdLoadto->click();
    w.Combo1->setText(u"初赛"_s);
    m_dialogs.expectMessage(u"赛次汇编记录为空！请先进行编汇操作！"_s);
    w.CmdLoadto->click();
    addRound();
    w.Combo2->setText(u"00.00"_s);
    w.Command2->click();
    m_dialogs.expectMessage(testsupport::contains(u"确认已录取符合要求的选手了吗"_s)).answer(ui::msg::No);
    w.CmdLoadto->click();
    m_dialogs.expectMessage(testsupport::contains(u"确认已录取符合要求的选手了吗"_s)).answer(ui::msg::Yes);
    m_dialogs.expectMessage(u"尚没有录取任何选手！请先进行录取操作。"_s);
    w.CmdLoadto->click();
    EXPECT_FALSE(ui::isLoaded<FrmLQset>());
    m_dialogs.verify();
}

TEST_F(RoundWindow, ClosingTheRoundClosesItsGroupingAndKeepsTheGatheredRows) {
    addRound();
    FrmSaici& w = window();
    pick(w, u"100米"_s, u"男甲"_s, u"初赛"_s, u"00.00"_s);
    w.Command2->click();
    w.OptHand->setValue(true);
    w.Adodc1->recordset().moveFirst();
    w.DataGrid1->setCol(6);
    w.DataGrid1->setText(u"Y"_s);
    w.Adodc1->recordset().moveNext();
    m_dialogs.expectMessage(testsupport::contains(u"确认已录取"_s)).answer(ui::msg::Yes);
    w.CmdLoadto->click();
    ASSERT_TRUE(ui::isLoaded<FrmLQset>());
    w.Command1->click();
    testsupport::settleEvents();
    EXPECT_FALSE(ui::isLoaded<FrmLQset>());
    EXPECT_FALSE(ui::isLoaded<FrmSaici>());
    EXPECT_EQ(stored(db::roundsummary::col::qualify).count(u"Y"_s), 1);
    FrmSaici& again = window();
    EXPECT_EQ(again.Adodc1->recordset().recordCount(), 11);
    EXPECT_EQ(again.Combo1->text(), u"初赛"_s);
    EXPECT_EQ(again.Adodc1->recordset().sort(), u""_s);
}

// A 复赛 of 10.12, 8.95, 9.40, 10.55, 2:31.2, 11.02, 9.99, 10.00 used to be sorted and qualified by the texts
// the summary shows: with the format 0.00, or none, "10.12" came before "8.95" and the three slowest of the
// short times went through; with 0 or 00.0 the results were rounded before they were compared.
TEST_F(RoundWindow, QualifiesByTheResultsThemselvesWhateverFormatShowsThem) {
    const QStringList names{u"甲"_s, u"乙"_s, u"丙"_s, u"丁"_s, u"戊"_s, u"己"_s, u"庚"_s, u"辛"_s};
    const QStringList results{u"10.12"_s,  u"8.95"_s,  u"9.40"_s, u"10.55"_s,
                              u"2:31.2"_s, u"11.02"_s, u"9.99"_s, u"10.00"_s};
    addHeat(u"011"_s, u"复赛"_s, names, results,
            {u"5"_s, u"1"_s, u"2"_s, u"6"_s, u"8"_s, u"7"_s, u"3"_s, u"4"_s});
    FrmSaici& w = window();
    w.show();
    for (const QString& mask : QStringList{u""_s} + rounds::resultMasks()) {
        SCOPED_TRACE(mask.isEmpty() ? std::string("no format") : mask.toStdString());
        gather(w, u"复赛"_s, mask);
        QStringList written;
        for (const QString& r : results)
            written << (mask.isEmpty() ? r : rounds::maskedResult(r, mask, meet::ResultForm::Time));
        EXPECT_EQ(stored(db::roundsummary::col::result), written) << "the summary keeps the format";

        w.CmdSortUp->click();
        EXPECT_EQ(shown(w, db::roundsummary::col::name),
                  (QStringList{u"乙"_s, u"丙"_s, u"庚"_s, u"辛"_s, u"甲"_s, u"丁"_s, u"己"_s, u"戊"_s}));
        w.OptCJ->setValue(true);
        w.TexCJ->setText(u"3"_s);
        w.CmdGet->click();
        EXPECT_EQ(storedWith(u"Y"_s), (QStringList{u"乙"_s, u"丙"_s, u"庚"_s}));

        // Sorted the other way, a race still sends its fastest.
        w.CmdDelGet->click();
        w.CmdSortDown->click();
        w.CmdGet->click();
        EXPECT_EQ(storedWith(u"Y"_s), (QStringList{u"乙"_s, u"丙"_s, u"庚"_s}));

        // The substitutes after the winner of the heat are the next fastest.
        w.CmdDelGet->click();
        w.Cmdsort->click();
        w.OptMCandCJ->setValue(true);
        w.TexMCBu->setText(u"1"_s);
        w.TexBu->setText(u"2"_s);
        w.CmdGet->click();
        EXPECT_EQ(storedWith(u"Y"_s), QStringList{u"乙"_s});
        EXPECT_EQ(storedWith(u"Yb"_s), (QStringList{u"丙"_s, u"庚"_s}));
        EXPECT_EQ(shown(w, db::roundsummary::col::name).mid(0, 3), (QStringList{u"丙"_s, u"庚"_s, u"乙"_s}));
        w.CmdDelGet->click();
    }
    m_dialogs.verify();
}

// With 00.0, 12.95, 12.99 and 13.02 are all shown as 13.0; they were compared so and taken in the table's
// order. They are three different results, also after the window is opened again on the stored round.
TEST_F(RoundWindow, ResultsTheFormatShowsAlikeAreNoTie) {
    addHeat(u"021"_s, u"复赛"_s, {u"甲"_s, u"乙"_s, u"丙"_s, u"丁"_s},
            {u"13.02"_s, u"12.99"_s, u"12.95"_s, u"13.4"_s}, {u"3"_s, u"2"_s, u"1"_s, u"4"_s});
    FrmSaici& w = window();
    w.show();
    gather(w, u"复赛"_s, u"00.0"_s);
    EXPECT_EQ(stored(db::roundsummary::col::result).mid(0, 4),
              (QStringList{u"13.0"_s, u"13.0"_s, u"13.0"_s, u"13.4"_s}));
    w.CmdSortDown->click();
    EXPECT_EQ(shown(w, db::roundsummary::col::name).mid(0, 4),
              (QStringList{u"丁"_s, u"甲"_s, u"乙"_s, u"丙"_s}));
    w.CmdSortUp->click();
    w.TexCJ->setText(u"1"_s);
    w.CmdGet->click();
    EXPECT_EQ(storedWith(u"Y"_s), QStringList{u"丙"_s});

    // Opened again, the round sorted before it is chosen stands in the table's order at 13.0; 录 取 orders
    // it by its results once the round is chosen.
    w.Command1->click();
    testsupport::settleEvents();
    FrmSaici& again = window();
    again.show();
    again.CmdDelGet->click();
    again.CmdSortUp->click();
    pick(again, u"100米"_s, u"男甲"_s, u"复赛"_s, u"00.0"_s);
    again.TexCJ->setText(u"2"_s);
    again.CmdGet->click();
    EXPECT_EQ(storedWith(u"Y"_s), (QStringList{u"乙"_s, u"丙"_s}));
    EXPECT_EQ(shown(again, db::roundsummary::col::name).mid(0, 3), (QStringList{u"丙"_s, u"乙"_s, u"甲"_s}));
    m_dialogs.verify();
}

// Heat 016 of 100米: 丁 in lane 4 and 戊 in lane 5 both ran 25.75 and both were placed 4th. With the first
// four of each heat, or the first four by result, lane 4 went on and lane 5 stayed out, and nothing said so.
TEST_F(RoundWindow, ATieAtTheCutTakesEveryoneTiedAndTheEndOfQualifyingNamesTheirLanes) {
    addHeat(u"016"_s, u"初赛"_s, {u"甲"_s, u"乙"_s, u"丙"_s, u"丁"_s, u"戊"_s, u"己"_s},
            {u"25.10"_s, u"25.30"_s, u"25.50"_s, u"25.75"_s, u"25.75"_s, u"26.00"_s},
            {u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"4"_s, u"6"_s});
    FrmSaici& w = window();
    w.show();
    gather(w, u"初赛"_s, u"00.00"_s);
    const QString head = u"录取完成，共录取 5 名选手。以下选手在录取线上并列，均已录取；如后续赛次赛道不足，"
                         u"请用人工录取调整：\n"_s;

    w.Cmdsort->click();
    w.OptMC->setValue(true);
    w.TexMC->setText(u"4"_s);
    m_dialogs.expectMessage(head +
                            u"100米 男甲 初赛 第016组 第4名并列：第4道 丁、第5道 戊，该组录取 5 名。"_s);
    w.CmdGet->click();
    m_dialogs.verify();
    EXPECT_EQ(storedWith(u"Y"_s), (QStringList{u"甲"_s, u"乙"_s, u"丙"_s, u"丁"_s, u"戊"_s}));

    w.CmdDelGet->click();
    w.CmdSortUp->click();
    w.OptCJ->setValue(true);
    w.TexCJ->setText(u"4"_s);
    m_dialogs.expectMessage(
        head + u"100米 男甲 初赛 录取线成绩 25.75 并列：第016组 第4道 丁、第016组 第5道 戊，共录取 5 名。"_s);
    w.CmdGet->click();
    m_dialogs.verify();
    EXPECT_EQ(storedWith(u"Y"_s), (QStringList{u"甲"_s, u"乙"_s, u"丙"_s, u"丁"_s, u"戊"_s}));

    // One fewer or one more in the quota cuts between different results: no tie to tell.
    for (const QString& quota : {u"3"_s, u"5"_s}) {
        w.CmdDelGet->click();
        w.TexCJ->setText(quota);
        w.CmdGet->click();
        EXPECT_EQ(storedWith(u"Y"_s).size(), quota == u"3" ? 3 : 5);
    }
    m_dialogs.verify();

    // The place quota before the substitutes takes the same tie whole, and says so in the same words.
    w.CmdDelGet->click();
    w.Cmdsort->click();
    w.OptMCandCJ->setValue(true);
    w.TexMCBu->setText(u"4"_s);
    w.TexBu->setText(u"1"_s);
    m_dialogs.expectMessage(
        u"录取完成，共录取 6 名选手。以下选手在录取线上并列，均已录取；如后续赛次赛道不足，"
        u"请用人工录取调整：\n100米 男甲 初赛 第016组 第4名并列：第4道 丁、第5道 戊，"
        u"该组录取 5 名。"_s);
    w.CmdGet->click();
    m_dialogs.verify();
    EXPECT_EQ(storedWith(u"Y"_s), (QStringList{u"甲"_s, u"乙"_s, u"丙"_s, u"丁"_s, u"戊"_s}));
    EXPECT_EQ(storedWith(u"Yb"_s), QStringList{u"己"_s});
}

// A heat typed without places is placed as athletics counts (1, 2, 2, 4) and the round table gathers those
// places as they stand.
TEST_F(RoundWindow, TiedAthletesShareTheirHeatPlaceInTheRoundTableAndTheNextCountsThemBoth) {
    const QStringList names{u"甲"_s, u"乙"_s, u"丙"_s, u"丁"_s, u"戊"_s, u"己"_s, u"庚"_s, u"辛"_s};
    const QStringList results{u"10.1"_s, u"10.3"_s, u"10.30"_s, u"10.5"_s,
                              u"10.6"_s, u"10.6"_s, u"10.8"_s,  u"11.0"_s};
    addHeatPlacedByTheDesk(u"051"_s, u"预赛"_s, names, results);
    if (HasFatalFailure()) return;
    FrmSaici& w = window();
    w.show();
    gather(w, u"预赛"_s, u"00.00"_s);
    EXPECT_EQ(stored(db::roundsummary::col::heatPlace),
              (QStringList{u"1"_s, u"2"_s, u"2"_s, u"4"_s, u"5"_s, u"5"_s, u"7"_s, u"8"_s}));
}

// A 400 m time of 1:04.90 was shown in the summary as 64.90: a time of a minute or more reads as minutes and
// seconds with the decimals of the chosen format, while a jump stays plain and the results table keeps
// what was typed.
TEST_F(RoundWindow, ATimeOfAMinuteOrMoreIsShownAsMinutesAndSecondsWithTheFormatsDecimals) {
    {
        namespace col = db::heat::col;
        testsupport::MeetRows rows(m_folder.mainDatabase());
        rows.event({{db::events::col::code, u"400米"_s}, {db::events::col::heatCapacity, u"8"_s}});
        const auto heat = [&](const QString& number, const QString& event, const QStringList& results) {
            auto& h = rows.heat({{col::heatNumber, number},
                                 {col::event, event},
                                 {col::group, u"男甲"_s},
                                 {col::round, u"预赛"_s}});
            for (int l = 1; l <= results.size(); ++l)
                h.set(col::name(l), u"选手"_s + QString::number(l))
                    .set(col::result(l), results[l - 1])
                    .set(col::place(l), QString::number(l));
        };
        heat(u"041"_s, u"400米"_s, {u"1:04.90"_s, u"58.3"_s, u"64.905"_s, u"1:10.2"_s});
        heat(u"051"_s, u"跳远"_s, {u"64.90"_s, u"5.2"_s});
        rows.write();
    }
    testsupport::rereadMeetLists();
    FrmSaici& w = window();
    w.show();
    const struct {
        QString event;
        QString mask;
        QStringList shown;
    } cases[] = {
        {u"400米"_s, u"0.00"_s, {u"1:04.90"_s, u"58.30"_s, u"1:04.91"_s, u"1:10.20"_s}},
        {u"400米"_s, u"0000.000"_s, {u"1:04.900"_s, u"0058.300"_s, u"1:04.905"_s, u"1:10.200"_s}},
        {u"400米"_s, u"00.0"_s, {u"1:04.9"_s, u"58.3"_s, u"1:04.9"_s, u"1:10.2"_s}},
        {u"跳远"_s, u"0.00"_s, {u"64.90"_s, u"5.20"_s}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE((c.event + u' ' + c.mask).toStdString());
        w.COMMAND3->click();
        pick(w, c.event, u"男甲"_s, u"预赛"_s, c.mask);
        w.Command2->click();
        EXPECT_EQ(column(db::roundsummary::table, db::roundsummary::col::result).mid(0, c.shown.size()),
                  c.shown);
    }
    EXPECT_EQ(column(db::heat::table, db::heat::col::result(1)), (QStringList{u"1:04.90"_s, u"64.90"_s}));
    EXPECT_EQ(column(db::heat::table, db::heat::col::result(3)).first(), u"64.905"_s);

    // Shown as minutes, the times still sort and qualify by what they are: 1:04.90 and 1:04.905 (both
    // 1:04.9 with 00.0) are two results.
    w.COMMAND3->click();
    pick(w, u"400米"_s, u"男甲"_s, u"预赛"_s, u"00.0"_s);
    w.Command2->click();
    w.CmdSortUp->click();
    w.TexCJ->setText(u"2"_s);
    w.CmdGet->click();
    EXPECT_EQ(storedWith(u"Y"_s), (QStringList{u"选手1"_s, u"选手2"_s}));
    m_dialogs.verify();
}

// A lane whose result reads as zero ("0.0", "00", "0:00", "0:00:00.0") is a lane without a result, as "0"
// is: placed first in its heat by an earlier count, it used to go through by heat place.
// A full final of 100米 in which 甲 was typed 0.004 (a slip for 10.04): its value placed it first, as the
// results desk places every heat, and gave it the winner's points. Gathered under the format 0.00 it shows
// as 0.00 and went on neither by result nor by place: it now goes on as its place says, by every principle.
TEST_F(RoundWindow, ALaneTypedAboveZeroIsQualifiedAsItIsPlacedWhateverTheFormatShows) {
    const QStringList names{u"甲"_s, u"乙"_s, u"丙"_s, u"丁"_s, u"戊"_s, u"己"_s, u"庚"_s, u"辛"_s};
    const QStringList results{u"0.004"_s,  u"8.95"_s,  u"9.40"_s, u"10.55"_s,
                              u"2:31.2"_s, u"11.02"_s, u"9.99"_s, u"10.00"_s};
    addHeatPlacedByTheDesk(u"041"_s, u"决赛"_s, names, results);
    if (HasFatalFailure()) return;
    EXPECT_EQ(column(u"比赛进程"_s, db::heat::col::place(1)), QStringList{u"1"_s}) << "placed first";

    FrmSaici& w = window();
    w.show();
    gather(w, u"决赛"_s, u"0.00"_s);
    EXPECT_EQ(stored(db::roundsummary::col::result).first(), u"0.00"_s) << "the format shows it so";
    w.CmdSortUp->click();
    EXPECT_EQ(shown(w, db::roundsummary::col::name).first(), u"甲"_s);
    w.OptCJ->setValue(true);
    w.TexCJ->setText(u"3"_s);
    w.CmdGet->click();
    EXPECT_EQ(storedWith(u"Y"_s), (QStringList{u"甲"_s, u"乙"_s, u"丙"_s}));

    w.CmdDelGet->click();
    w.Cmdsort->click();
    w.OptMC->setValue(true);
    w.TexMC->setText(u"1"_s);
    w.CmdGet->click();
    EXPECT_EQ(storedWith(u"Y"_s), QStringList{u"甲"_s});

    w.CmdDelGet->click();
    w.OptMCandCJ->setValue(true);
    w.TexMCBu->setText(u"1"_s);
    w.TexBu->setText(u"2"_s);
    w.CmdGet->click();
    EXPECT_EQ(storedWith(u"Y"_s), QStringList{u"甲"_s});
    EXPECT_EQ(storedWith(u"Yb"_s), (QStringList{u"乙"_s, u"丙"_s}));
    m_dialogs.verify();
}

TEST_F(RoundWindow, ALaneWhoseResultIsZeroGoesOnNeitherByHeatPlaceNorByResult) {
    const QStringList zeros{u"0.0"_s, u"00"_s, u"0:00"_s, u"0:00:00.0"_s};
    for (int i = 0; i < zeros.size(); ++i)
        addHeat(u"03"_s + QString::number(i), u"复赛"_s + QString::number(i),
                {u"甲"_s, u"乙"_s, u"丙"_s, u"丁"_s}, {u"12.50"_s, zeros[i], u"13.10"_s, u"12.9"_s},
                {u"2"_s, u"1"_s, u"4"_s, u"3"_s});
    FrmSaici& w = window();
    w.show();
    for (int i = 0; i < zeros.size(); ++i) {
        for (const QString& mask : {u""_s, u"0.00"_s}) {
            SCOPED_TRACE(zeros[i].toStdString() + " with " + mask.toStdString());
            gather(w, u"复赛"_s + QString::number(i), mask);
            w.Cmdsort->click();
            w.OptMC->setValue(true);
            w.TexMC->setText(u"1"_s);
            w.CmdGet->click();
            EXPECT_EQ(storedWith(u"Y"_s), QStringList{u"甲"_s});

            w.CmdDelGet->click();
            w.OptMCandCJ->setValue(true);
            w.TexMCBu->setText(u"2"_s);
            w.TexBu->setText(u"1"_s);
            w.CmdGet->click();
            EXPECT_EQ(storedWith(u"Y"_s), QStringList{u"甲"_s});
            EXPECT_EQ(storedWith(u"Yb"_s), QStringList{u"丁"_s});

            w.CmdDelGet->click();
            w.CmdSortUp->click();
            w.OptCJ->setValue(true);
            w.TexCJ->setText(u"8"_s);
            w.CmdGet->click();
            EXPECT_EQ(storedWith(u"Y"_s), (QStringList{u"甲"_s, u"丙"_s, u"丁"_s}));
            w.CmdDelGet->click();
        }
    }
    m_dialogs.verify();
}

} // namespace
