// The road of the athletes of a small meet through the program, as the results desk drives it: the
// program starts on an empty meet, the set-up tables are entered and confirmed, the entries typed, picked,
// checked, numbered and committed, the check-in window's arrangement makes the first round's heats, their
// lanes are drawn, and one athlete's heat is copied as a frame, exported as text and printed; the results of
// his group come back to the desk, are gathered and qualified, and he is grouped into the final; his final
// is scored and the results written to a workbook.
// Each step is taken through the windows, their menus and buttons, every question answered as the user
// would answer it.

#include "app/FrmChair.h"
#include "app/Program.h"
#include "arrangement/FrmBP.h"
#include "checkin/FrmJLB.h"
#include "db/TableAthletes.h"
#include "db/TableEvents.h"
#include "db/TableHeatRows.h"
#include "db/TableHeats.h"
#include "db/TableRecords.h"
#include "entries/FrmApply.h"
#include "meet/MeetData.h"
#include "meet/MeetLists.h"
#include "platform/ado/Recordset.h"
#include "platform/clipboard/Clipboard.h"
#include "platform/excel/Workbook.h"
#include "platform/excel/Worksheet.h"
#include "platform/textcodec/TextCodec.h"
#include "platform/ui/Adodc.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Form.h"
#include "platform/ui/Label.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/TextBox.h"
#include "platform/vb/Runtime.h"
#include "rounds/FrmLQset.h"
#include "rounds/FrmSaici.h"
#include "scenario/WindowSteps.h"
#include "scoring/frmBaoming.h"
#include "setup/FrmJFset.h"
#include "setup/FrmUnit.h"
#include "setup/FrmXiang.h"
#include "setup/FrmZu.h"
#include "support/GuiTestMain.h"
#include "support/MeetRows.h"
#include "support/ProgramTest.h"
#include "support/RecordingDesktop.h"
#include "support/RecordingPrinter.h"
#include "support/RecordingWorkbookHost.h"
#include "support/ScriptedDialogs.h"
#include "support/SqliteFile.h"
#include "support/TempProgramFolder.h"

#include <QAction>
#include <QFile>
#include <QGroupBox>
#include <QHash>
#include <QPushButton>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

using namespace Qt::StringLiterals;
using scenario::pick;
using testsupport::contains;
using ui::msg::Yes;

namespace {

// One entry as the user types and picks it.
struct Entry {
    QString name, sex, unit, group, event;
};

// Two units, thirteen athletes, sixteen entries: nine men and three women in the 100 m, four long-jump
// entries, three of them by athletes who also run. Three names carry an apostrophe.
const std::vector<Entry> roster{
    {u"张伟"_s, u"男"_s, u"一中"_s, u"甲组男子"_s, u"100米"_s},
    {u"O'Neil"_s, u"男"_s, u"一中"_s, u"甲组男子"_s, u"100米"_s},
    {u"O'Neil"_s, u"男"_s, u"一中"_s, u"甲组男子"_s, u"跳远"_s},
    {u"王刚"_s, u"男"_s, u"一中"_s, u"甲组男子"_s, u"100米"_s},
    {u"陈明"_s, u"男"_s, u"一中"_s, u"甲组男子"_s, u"100米"_s},
    {u"周涛"_s, u"男"_s, u"一中"_s, u"甲组男子"_s, u"100米"_s},
    {u"李强"_s, u"男"_s, u"实验中学"_s, u"甲组男子"_s, u"100米"_s},
    {u"赵磊"_s, u"男"_s, u"实验中学"_s, u"甲组男子"_s, u"100米"_s},
    {u"赵磊"_s, u"男"_s, u"实验中学"_s, u"甲组男子"_s, u"跳远"_s},
    {u"刘洋"_s, u"男"_s, u"实验中学"_s, u"甲组男子"_s, u"100米"_s},
    {u"D'Arcy"_s, u"男"_s, u"实验中学"_s, u"甲组男子"_s, u"100米"_s},
    {u"李娜"_s, u"女"_s, u"一中"_s, u"甲组女子"_s, u"100米"_s},
    {u"李娜"_s, u"女"_s, u"一中"_s, u"甲组女子"_s, u"跳远"_s},
    {u"王芳"_s, u"女"_s, u"实验中学"_s, u"甲组女子"_s, u"100米"_s},
    {u"O'Hara"_s, u"女"_s, u"实验中学"_s, u"甲组女子"_s, u"100米"_s},
    {u"陈静"_s, u"女"_s, u"实验中学"_s, u"甲组女子"_s, u"跳远"_s},
};

const QHash<QString, QString> unitCodes{{u"一中"_s, u"03"_s}, {u"实验中学"_s, u"17"_s}};

const QString checkInQuestion =
    u"在编排检录进程表之前请确认,已在报名窗口对运动会名单进行了全面[检查](按菜单操作自动完成),"
    u"特别是运动员姓名的同名检查,"
    u"避免重复报名\\错报\\漏报,避免接力项目按运动员个人报名;否则不能编出正确的检录表和秩序册.现在继续吗?"_s;
const QString runQuestion =
    u"编排初赛检录表之前，必须确保报名表所有内容准确无误,可使用各项排序和检查菜单进行校验,"
    u"也可以通过汇总各类人数统计来检查报名表的正确性。现在开始按指定的小组容量做为赛道数或分组人数"
    u"进行编排吗？(建议先清空检录表内已有内容)"_s;

// One athlete standing in a lane of a first-round heat.
struct LaneEntry {
    QString heat, event, group, round;
    int lane = 0;
    QString name, unit, code;
};

class AthleteRoad : public testsupport::ProgramTest {
protected:
    // Every lane of 预备进程 that holds an athlete, heat by heat in stored order.
    std::vector<LaneEntry> lanesOfTheFirstRound() {
        QString columns = u"小组序号, 项目码, 组码, 属性"_s;
        for (int lane = 1; lane <= 8; ++lane)
            columns += u", ifnull(姓名%1, ''), ifnull(单位%1, ''), ifnull(编码%1, '')"_s.arg(lane);
        SqliteFile db(m_folder.mainDatabase());
        std::vector<LaneEntry> out;
        for (const QString& row : db.rows(u"select "_s + columns + u" from 预备进程 order by rowid"_s)) {
            const QStringList c = row.split(u'|');
            for (int lane = 1; lane <= 8; ++lane) {
                const int at = 4 + (lane - 1) * 3;
                if (c[at].isEmpty() && c[at + 1].isEmpty() && c[at + 2].isEmpty()) continue;
                out.push_back({c[0], c[1], c[2], c[3], lane, c[at], c[at + 1], c[at + 2]});
            }
        }
        return out;
    }

    testsupport::RecordingWorkbookHost m_workbooks;
};

TEST_F(AthleteRoad, FromAnEmptyMeetToALaneInTheFirstRound) {
    // ---- the program starts on an empty meet ----
    ASSERT_TRUE(program::Main());
    FrmChair& chair = *ui::loadedForm<FrmChair>();
    const meet::MeetLists& lists = meet::MeetData::current().lists();
    EXPECT_EQ(lists.EventCount(), 0);

    // ---- events: a track event of 8 lanes and a field event not arranged ----
    chair.mnuXiang->trigger();
    FrmXiang& events = ui::form<FrmXiang>();
    ASSERT_TRUE(events.isVisible());
    for (const auto& [code, capacity] : {std::pair{u"100米"_s, u"8"_s}, std::pair{u"跳远"_s, u"0"_s}}) {
        events.CmdAdd->click();
        pick(*events.LstXiang, code);
        m_dialogs.expectMessage(u"右侧项目表选定的当前项目码已存在,覆盖该码吗?"_s)
            .buttons(ui::MsgButtons::YesNo)
            .answer(Yes);
        events.CmdIns->click();
        ado::Recordset& rs = events.Adodc1->recordset();
        ASSERT_TRUE(events.DataGrid1->writeCell(rs.bookmark(), db::events::pos::heatCapacity, capacity));
    }
    m_dialogs.expectMessage(u"系统已接受  2个项目及其名称的设定，现在要关闭项目窗口吗？"_s).answer(Yes);
    events.CmdOK->click();
    EXPECT_FALSE(events.isVisible());

    // ---- groups in competition order ----
    chair.mnuZU->trigger();
    FrmZu& groups = ui::form<FrmZu>();
    for (const QString& group : {u"甲组男子"_s, u"甲组女子"_s}) {
        groups.Combo1->setText(group);
        groups.CmdAdd->click();
    }
    m_dialogs.expectMessage(u"系统已接受  2个组码及其名称的设定，现在要关闭分组窗口吗？"_s).answer(Yes);
    groups.Command1->click();
    EXPECT_FALSE(groups.isVisible());

    // ---- units with their codes ----
    chair.mnuUnit->trigger();
    FrmUnit& units = ui::form<FrmUnit>();
    for (const QString& unit : {u"一中"_s, u"实验中学"_s}) {
        units.TxtName->setText(unit);
        units.TxtDH->setText(unitCodes[unit]);
        units.CmdAdd->click();
    }
    m_dialogs.expectMessage(u"系统已接受  2个单位及其名称的设定，现在要关闭单位窗口吗？"_s).answer(Yes);
    units.CmdOK->click();
    EXPECT_FALSE(units.isVisible());

    // The meet lists follow the tables, in table order.
    EXPECT_EQ(lists.EventList, (QStringList{QString(), u"100米"_s, u"跳远"_s}));
    EXPECT_EQ(lists.EventCount(), 2);
    EXPECT_EQ(lists.capacities(), (std::vector<int16_t>{0, 8, 0}));
    EXPECT_EQ(lists.GroupList, (QStringList{QString(), u"甲组男子"_s, u"甲组女子"_s}));
    EXPECT_EQ(lists.GroupCount(), 2);
    EXPECT_EQ(lists.UnitList, (QStringList{QString(), u"一中"_s, u"实验中学"_s}));
    EXPECT_EQ(lists.UnitCount(), 2);
    {
        SqliteFile db(m_folder.mainDatabase());
        EXPECT_EQ(db.rows(u"select 项目码, 小组容量 from 项目 order by rowid"_s),
                  (QStringList{u"100米|8"_s, u"跳远|0"_s}));
        EXPECT_EQ(db.rows(u"select 组码 from 分组 order by rowid"_s),
                  (QStringList{u"甲组男子"_s, u"甲组女子"_s}));
        const QStringList stored = db.rows(u"select 单位名称, 代号, 报名密码 from 单位 order by rowid"_s);
        ASSERT_EQ(stored.size(), 2);
        EXPECT_TRUE(stored[0].startsWith(u"一中|03|03"_s)) << stored[0].toStdString();
        EXPECT_TRUE(stored[1].startsWith(u"实验中学|17|17"_s)) << stored[1].toStdString();
    }

    // ---- entries: rows added, names typed, sex, unit, group and event picked ----
    chair.mnuApply->trigger();
    FrmApply& entries = ui::form<FrmApply>();
    ASSERT_TRUE(entries.isVisible());
    ado::Recordset& athletes = entries.Adodc1->recordset();
    m_dialogs.expectInput(u"可一次添加多行报名，请输入你需要的行数，默认值为 1 行！"_s)
        .answer(QString::number(roster.size()));
    entries.mnuAdd->trigger();
    ASSERT_EQ(athletes.recordCount(), int(roster.size()));
    for (size_t i = 0; i < roster.size(); ++i) {
        scenario::typeEntry(entries, athletes.viewBookmark(int(i)), roster[i]);
        if (HasFatalFailure()) return;
    }

    // Numbered by rule 1, then every check of the menu passes without a question.
    m_dialogs.expectInput(contains(u"请选择下列编号规则"_s)).title(u"选定编号规则"_s).answer(u"1"_s);
    m_dialogs.expectMessage(u"系统当前设定的 单位数是:  2     运动员分组数是 :  2     比赛项目数是:   2"_s);
    entries.mnuHAO->trigger();
    m_dialogs.expectMessage(u"已完成检查，除已提示外，未发现运动员姓名为空。"_s);
    entries.mnuChkN->trigger();
    m_dialogs.expectMessage(u"除有提示外，未发现同名运动员！"_s);
    entries.mnuChkFZ->trigger();
    scenario::passRangeChecksAndSave(entries, m_dialogs);
    EXPECT_FALSE(athletes.hasPendingChanges());
    EXPECT_EQ(entries.Label1->caption(), u" 16"_s);

    // The entries table holds every entry with its ID: the unit's code and a serial, the unit's men odd
    // and its women even, one ID per athlete and the same ID on all his entries.
    std::map<QString, QString> idOf; // by name
    {
        SqliteFile db(m_folder.mainDatabase());
        const QStringList stored = db.rows(u"select ID, 姓名, 性别, 单位, 组码, 项目码 from 运动员"_s);
        ASSERT_EQ(stored.size(), int(roster.size()));
        QStringList expected, actual;
        for (const QString& row : stored) {
            const QStringList c = row.split(u'|');
            actual << c.mid(1).join(u'|');
            ASSERT_TRUE(QRegularExpression(u"^\\d{5}$"_s).match(c[0]).hasMatch()) << row.toStdString();
            EXPECT_EQ(c[0].left(2), unitCodes[c[3]]) << row.toStdString();
            EXPECT_EQ(c[0].right(3).toInt() % 2, c[2] == u"男"_s ? 1 : 0) << row.toStdString();
            const auto [it, added] = idOf.emplace(c[1], c[0]);
            EXPECT_EQ(it->second, c[0]) << "one ID on every entry of " << c[1].toStdString();
        }
        for (const Entry& e : roster)
            expected << QStringList{e.name, e.sex, e.unit, e.group, e.event}.join(u'|');
        expected.sort();
        actual.sort();
        EXPECT_EQ(actual, expected) << "names with an apostrophe stored as typed";
        QStringList ids;
        for (const auto& [name, id] : idOf)
            ids << id;
        ids.sort();
        // Each unit's men take 001, 003, …; its women 002, 004, … in name order.
        EXPECT_EQ(ids, (QStringList{u"03001"_s, u"03002"_s, u"03003"_s, u"03005"_s, u"03007"_s, u"03009"_s,
                                    u"17001"_s, u"17002"_s, u"17003"_s, u"17004"_s, u"17005"_s, u"17006"_s,
                                    u"17007"_s}));
    }

    // ---- check-in: the arrangement opens from the check-in window and arranges balanced heats ----
    chair.mnuBrush->trigger();
    FrmJLB& checkIn = ui::form<FrmJLB>();
    ASSERT_TRUE(checkIn.isVisible());
    EXPECT_EQ(checkIn.AdcM->recordset().recordCount(), 0);
    m_dialogs.expectMessage(checkInQuestion).buttons(ui::MsgButtons::YesNo).answer(Yes);
    checkIn.CmdBP->click();
    FrmBP* arrangement = ui::loadedForm<FrmBP>();
    ASSERT_NE(arrangement, nullptr);
    ASSERT_TRUE(arrangement->isVisible());
    m_dialogs.expectMessage(runQuestion)
        .buttons(ui::MsgButtons::YesNo)
        .caption(u"编排赛前检录表"_s)
        .answer(Yes);
    arrangement->CmdBP0->click();
    testsupport::settleEvents();
    EXPECT_FALSE(ui::isLoaded<FrmBP>()) << "a finished run closes the arrangement";

    // ---- what the results desk checks in the first round ----
    const std::vector<LaneEntry> lanes = lanesOfTheFirstRound();
    EXPECT_EQ(checkIn.AdcM->recordset().recordCount(), 3) << "the check-in window shows the new heats";

    // Every 100 m entry stands exactly once, in a lane, its name, unit and code in that lane's columns.
    std::map<QString, int> standing; // "name|unit|code|group" → times
    std::map<QString, std::vector<int>> lanesOfHeat;
    std::map<QString, QString> groupOfHeat;
    for (const LaneEntry& l : lanes) {
        EXPECT_EQ(l.event, u"100米"_s) << "the long jump is not arranged";
        EXPECT_EQ(l.round, u"初赛"_s);
        EXPECT_TRUE(QRegularExpression(u"^\\d{3}$"_s).match(l.heat).hasMatch()) << l.heat.toStdString();
        ++standing[QStringList{l.name, l.unit, l.code, l.group}.join(u'|')];
        lanesOfHeat[l.heat].push_back(l.lane);
        groupOfHeat[l.heat] = l.group;
    }
    std::map<QString, int> entered;
    for (const Entry& e : roster)
        if (e.event == u"100米"_s) ++entered[QStringList{e.name, e.unit, idOf[e.name], e.group}.join(u'|')];
    EXPECT_EQ(standing, entered);

    // Heats 001, 002, 003: the nine men in two heats of five and four, the three women in one, each heat
    // seated in the middle lanes.
    EXPECT_EQ(groupOfHeat,
              (std::map<QString, QString>{
                  {u"001"_s, u"甲组男子"_s}, {u"002"_s, u"甲组男子"_s}, {u"003"_s, u"甲组女子"_s}}));
    for (auto& [heat, used] : lanesOfHeat)
        std::sort(used.begin(), used.end());
    EXPECT_EQ(lanesOfHeat,
              (std::map<QString, std::vector<int>>{
                  {u"001"_s, {2, 3, 4, 5, 6}}, {u"002"_s, {3, 4, 5, 6}}, {u"003"_s, {3, 4, 5}}}));

    // The lists still follow the tables; the entries window lists the entries in arrangement order.
    EXPECT_EQ(lists.EventList, (QStringList{QString(), u"100米"_s, u"跳远"_s}));
    EXPECT_EQ(lists.capacities(), (std::vector<int16_t>{0, 8, 0}));
    EXPECT_EQ(athletes.sort(), u"项目码,组码"_s);
    EXPECT_FALSE(athletes.hasPendingChanges());

    // ---- 张伟's heat: its lanes drawn, copied as a frame, exported as text and printed ----
    vb::Rng::instance().seed(5);
    vb::Rng::instance().setClock([] { return int64_t{32400000}; });
    m_dialogs.expectMessage(u"本操作进行抽签分配赛道，继续吗？"_s).answer(Yes);
    m_dialogs.expectMessage(contains(u"抽签分配赛道工作已完成！"_s)).answer(ui::msg::No);
    m_dialogs.expectMessage(contains(u"经检查，仍有"_s)); // each heat holds two athletes of one unit
    checkIn.CmdSJ->click();
    const std::vector<LaneEntry> drawn = lanesOfTheFirstRound();
    std::map<QString, int> standingAfter;
    std::map<QString, std::size_t> occupiedAfter;
    for (const LaneEntry& l : drawn) {
        ++standingAfter[QStringList{l.name, l.unit, l.code, l.group}.join(u'|')];
        ++occupiedAfter[l.heat];
    }
    EXPECT_EQ(standingAfter, entered) << "the draw moves athletes whole, within their group";
    for (const auto& [heat, used] : lanesOfHeat)
        EXPECT_EQ(occupiedAfter[heat], used.size()) << "heat " << heat.toStdString();
    const auto his =
        std::find_if(drawn.begin(), drawn.end(), [](const LaneEntry& l) { return l.name == u"张伟"; });
    ASSERT_NE(his, drawn.end());
    const LaneEntry athlete = *his;

    // The frame of his heat carries his code in his lane.
    ado::Recordset& heats = checkIn.AdcM->recordset();
    checkIn.DGdm->selBookmarks().clear();
    for (int r = 0; r < heats.recordCount(); ++r)
        if (heats.viewValue(r, 0).text() == athlete.heat)
            checkIn.DGdm->selBookmarks().add(heats.viewBookmark(r));
    m_dialogs.expectMessage(u"初赛进程的第 "_s + athlete.heat +
                            u" 小组复制完成。请到主窗口发送信息框内粘贴。"_s);
    checkIn.Command1->click();
    QStringList frame{u"Z"_s, athlete.heat, u"100米"_s, athlete.group, u"初赛"_s};
    for (int lane = 1; lane <= 8; ++lane) {
        const auto at = std::find_if(drawn.begin(), drawn.end(), [&](const LaneEntry& l) {
            return l.heat == athlete.heat && l.lane == lane;
        });
        frame << (at == drawn.end() ? QString() : at->code);
    }
    frame << u"E"_s;
    EXPECT_EQ(clipboard::getText(), frame.join(u','));
    EXPECT_EQ(frame.at(4 + athlete.lane), idOf[u"张伟"_s]);

    // The main window's text export of the first round: his name in his lane's column of his heat's line.
    const QString textFile = m_folder.path() + u"/检录进程.txt"_s;
    m_dialogs.expectSaveFile(contains(u"另存为文本文件"_s)).answer(textFile);
    m_dialogs.expectMessage(u"确实要导出到  '"_s + textFile + u"' 文件吗?"_s).answer(Yes);
    m_dialogs.expectMessage(u"已完成检录表导出，共  3 行记录。"_s);
    chair.mnuOut->trigger();
    QFile exported(textFile);
    ASSERT_TRUE(exported.open(QIODevice::ReadOnly));
    const QStringList lines = textcodec::splitLines(textcodec::fromGbk(exported.readAll()));
    const auto line = std::find_if(lines.begin(), lines.end(),
                                   [&](const QString& l) { return l.startsWith(athlete.heat + u','); });
    ASSERT_NE(line, lines.end());
    EXPECT_EQ(line->split(u',').at(3 + athlete.lane), u"张伟"_s);

    // The first-round print of his heat: his name in the 姓名 row, under his lane.
    testsupport::RecordingPrinter printer;
    checkIn.Command5->click();
    ASSERT_EQ(printer.documents().size(), 1u);
    const QList<testsupport::RecordingPrinter::Text> texts = printer.documents()[0].pages.at(0).texts();
    const auto name =
        std::find_if(texts.begin(), texts.end(),
                     [](const testsupport::RecordingPrinter::Text& t) { return t.text == u"张伟    "; });
    ASSERT_NE(name, texts.end());
    const auto laneNumber = [&](int lane) {
        const auto at =
            std::find_if(texts.begin(), texts.end(), [&](const testsupport::RecordingPrinter::Text& t) {
                return t.text == u" "_s + QString::number(lane);
            });
        return at == texts.end() ? -1.0 : at->x;
    };
    // A lane's cells start a fifth of a column right of its line, its number a third.
    const double column = laneNumber(2) - laneNumber(1);
    EXPECT_NEAR(name->x, laneNumber(athlete.lane) - column * (1.0 / 3 - 1.0 / 5), 1) << "under his lane";

    // ---- the later round: his group's heats come back with results, are gathered, qualified by result
    // and grouped into a final ----
    // The results desk stores each heat of his group with its times: he runs fastest, the others 11 s, a
    // tenth per lane and a hundredth per heat (no two alike, so the eight fastest are eight), placed by
    // time within the heat.
    ado::Recordset& results = chair.AdcM->recordset();
    int men = 0;
    for (const QString& heat : {u"001"_s, u"002"_s, u"003"_s}) {
        std::vector<LaneEntry> ran;
        for (const LaneEntry& l : drawn)
            if (l.heat == heat && l.group == athlete.group) ran.push_back(l);
        if (ran.empty()) continue;
        const auto timeOf = [](const LaneEntry& l) {
            return l.name == u"张伟" ? 10.5 : 11 + l.lane / 10.0 + vb::val(l.heat) / 100.0;
        };
        results.addNew();
        results.setValue(db::heat::col::heatNumber, heat);
        results.setValue(db::heat::col::event, u"100米"_s);
        results.setValue(db::heat::col::group, athlete.group);
        results.setValue(db::heat::col::round, u"初赛"_s);
        for (const LaneEntry& l : ran) {
            const int place =
                static_cast<int>(std::count_if(ran.begin(), ran.end(),
                                               [&](const LaneEntry& o) { return timeOf(o) < timeOf(l); })) +
                1;
            results.setValue(db::heat::col::name(l.lane), l.name);
            results.setValue(db::heat::col::unit(l.lane), l.unit);
            results.setValue(db::heat::col::code(l.lane), l.code);
            results.setValue(db::heat::col::result(l.lane), QString::number(timeOf(l), 'f', 2));
            results.setValue(db::heat::col::place(l.lane), QString::number(place));
            ++men;
        }
        results.update();
    }
    ASSERT_EQ(men, 9);

    // 录取: his group's first round gathered with the format 00.00, sorted by time, the eight fastest taken.
    chair.mnuSaici->trigger();
    FrmSaici& round = *ui::loadedForm<FrmSaici>();
    pick(*round.CmbXiang, u"100米"_s);
    pick(*round.CmbZu, athlete.group);
    pick(*round.Combo2, u"00.00"_s);
    round.Command2->click();
    EXPECT_EQ(round.Adodc1->recordset().recordCount(), men) << "a row per man who ran, no empty lane";
    round.CmdSortUp->click();
    round.TexCJ->setText(u"8"_s);
    round.CmdGet->click();
    m_dialogs.expectMessage(contains(u"确认已录取符合要求的选手了吗"_s)).answer(Yes);
    round.CmdLoadto->click();
    FrmLQset& grouping = *ui::loadedForm<FrmLQset>();
    EXPECT_EQ(grouping.Label1->caption(), u"共有:  8 名选手被录取。"_s);
    pick(*grouping.Combo1, u"8"_s);
    grouping.Text1->setText(u"101"_s);
    pick(*grouping.Combo2, u"决赛"_s);
    grouping.Option2->setValue(true);
    m_dialogs.expectMessage(u"已将录取结果添加到后续赛次进程表中，请查看检录进程表。"_s);
    grouping.Command1->click();

    // The final in 后续进程: the fastest in lane 4 of the serpentine order, with his time and place.
    ado::Recordset& later = checkIn.Adodc1->recordset();
    ASSERT_EQ(later.recordCount(), 1);
    later.moveFirst();
    EXPECT_EQ(later.value(db::heatrow::col::heatNumber).text(), u"101"_s);
    EXPECT_EQ(later.value(db::heatrow::col::round).text(), u"决赛"_s);
    EXPECT_EQ(later.value(db::heatrow::col::group).text(), athlete.group);
    EXPECT_EQ(later.value(db::heatrow::col::name(4)).text(), u"张伟"_s);
    EXPECT_EQ(later.value(db::heatrow::col::code(4)).text(), idOf[u"张伟"_s]);
    EXPECT_EQ(later.value(db::heatrow::col::result(4)).text(), u"10.50"_s);
    EXPECT_EQ(later.value(db::heatrow::col::place(4)).text(), u"1"_s);
    EXPECT_TRUE(checkIn.Frame2->isVisible()) << "the check-in window shows its later rounds";

    // ---- scoring: the scoring rules confirmed, his final scored through steps 3 to 5 and exported ----
    scenario::confirmScoringRules(chair, m_dialogs);
    ASSERT_TRUE(lists.ScoringConfirmed);

    // The results desk holds his final, heat 101: he wins it under the standing record.
    {
        namespace heat = db::heat::col;
        testsupport::MeetRows rows(m_folder.mainDatabase());
        rows.heat({{heat::heatNumber, u"101"_s},
                   {heat::event, u"100米"_s},
                   {heat::group, athlete.group},
                   {heat::round, u"决赛"_s},
                   {heat::name(4), u"张伟"_s},
                   {heat::result(4), u"11.85"_s},
                   {heat::place(4), u"1"_s},
                   {heat::code(4), idOf[u"张伟"_s]}});
        rows.record({{db::records::col::event, u"100米"_s},
                     {db::records::col::group, athlete.group},
                     {db::records::col::record, u"12.00"_s}});
        rows.write();
    }
    chair.mnuBaoming->trigger();
    frmBaoming& scored = *ui::loadedForm<frmBaoming>();
    ASSERT_TRUE(scored.isVisible());
    scenario::scoreStepsThreeToFive(scored, m_dialogs);

    m_dialogs.expectMessage(contains(u"导出全部运动员数据"_s)).answer(Yes);
    m_dialogs.expectMessage(contains(u"一次性导出全表"_s)).answer(Yes);
    scored.CmdEXCEL->click();
    const excel::Worksheet* sheet = m_workbooks.last().findSheet(u"运动员成绩表"_s);
    ASSERT_NE(sheet, nullptr);
    QStringList hisResults;
    for (int r = 2; !sheet->valueAt(r, 1).isMissing(); ++r)
        if (sheet->valueAt(r, 2).text() == u"张伟"_s && sheet->valueAt(r, 6).text() == u"100米"_s)
            for (int c = 9; c <= 15; ++c)
                hisResults << sheet->valueAt(r, c).text();
    EXPECT_EQ(hisResults,
              (QStringList{u"11.85"_s, u"1"_s, u"9"_s, u"2"_s, u"破12.00"_s, u"金牌"_s, u"11"_s}));
}

// The venue's full heat of eight in which one lane reads zero, however the venue wrote it: that lane has no
// result and takes no place, 12.50 wins; scoring step 3 gives him first place and its points, step 4 the
// gold and the record he broke. Read from the meet file after each step.
TEST_F(AthleteRoad, AZeroResultInAFullHeatTakesNoPlaceAndItsWinnerIsScoredFirst) {
    const QStringList codes{u"02002"_s, u"05001"_s, u"02005"_s, u"04002"_s,
                            u"06002"_s, u"04004"_s, u"04005"_s, u"03005"_s};
    {
        namespace a = db::athletes::col;
        testsupport::MeetRows rows(m_folder.mainDatabase());
        rows.event({{db::events::col::code, u"100米"_s}, {db::events::col::heatCapacity, u"8"_s}});
        rows.group({{u"组码"_s, u"甲组男子"_s}});
        rows.unit({{u"单位名称"_s, u"一中"_s}, {u"代号"_s, u"02"_s}});
        for (int lane = 1; lane <= 8; ++lane)
            rows.athlete({{a::id, codes[lane - 1]},
                          {a::name, u"选手"_s + QString::number(lane)},
                          {a::sex, u"男"_s},
                          {a::unit, u"一中"_s},
                          {a::group, u"甲组男子"_s},
                          {a::event, u"100米"_s}});
        rows.record({{db::records::col::event, u"100米"_s},
                     {db::records::col::group, u"甲组男子"_s},
                     {db::records::col::record, u"12.80"_s}});
        rows.write();
    }
    ASSERT_TRUE(program::Main());
    FrmChair& chair = *ui::loadedForm<FrmChair>();
    scenario::confirmScoringRules(chair, m_dialogs);

    for (const QString& zero : {u"0.0"_s, u"00"_s, u"0:00"_s, u"0:00:00.0"_s}) {
        SCOPED_TRACE(zero.toStdString());
        sql(u"delete from 比赛进程"_s);
        chair.AdcM->recordset().requery();
        scenario::receiveFrame(chair,
                               u"Z,F1,100米,甲组男子,决赛,"_s + codes.join(u',') + u",12.50,"_s + zero +
                                   u",13.10,12.9,12.70,12.6,13.0,13.2,E"_s,
                               m_dialogs);
        m_dialogs.expectMessage(contains(u"小组成绩记录写入上方统计表"_s)).answer(Yes);
        chair.CmdPass->click();
        m_dialogs.verify();

        SqliteFile db(m_folder.mainDatabase());
        QString places = u"名次1"_s;
        for (int lane = 2; lane <= 8; ++lane)
            places += u" || '/' || 名次"_s + QString::number(lane);
        EXPECT_EQ(db.rows(u"select 成绩2, "_s + places + u" from 比赛进程"_s),
                  QStringList{zero + u"|1/0/6/4/3/2/5/7"_s});

        chair.mnuBaoming->trigger();
        scenario::scoreStepsThreeToFive(*ui::loadedForm<frmBaoming>(), m_dialogs);
        m_dialogs.verify();
        EXPECT_EQ(db.rows(u"select 姓名, 最后成绩, 名次, 得分, 奖牌, 记录 from 运动员 "_s
                          u"where 姓名 in ('选手1', '选手2', '选手6') order by 姓名"_s),
                  (QStringList{u"选手1|12.5|1|9.0|金牌|破12.80"_s, u"选手2|0.0||0.0||"_s,
                               u"选手6|12.6|2|7.0|银牌|"_s}));
    }
}

} // namespace
