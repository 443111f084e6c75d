#include "resultsdesk/HeatCheck.h"

#include "MeetEvents.h"
#include "db/TableAthletes.h"
#include "db/TableHeats.h"
#include "meet/LaneFit.h"
#include "meet/MeetLists.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "support/QStringPrinter.h"
#include "support/ScriptedAsking.h"
#include "support/TempProgramFolder.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Qt::StringLiterals;
using testsupport::No;
using testsupport::Yes;

namespace {

const QString pentathlon = u"五项全能"_s;
const QString pentathlonSprint = u"五项全能%100米"_s;

// ID, 姓名, 性别, 单位, 组码, 项目码.
const std::vector<std::vector<vb::Variant>> entries = {
    {u"0101"_s, u"张三"_s, u"男"_s, u"一中"_s, u"男子甲组"_s, u"100米"_s},
    {u"0102"_s, u"李四"_s, u"男"_s, u"二中"_s, u"男子甲组"_s, u"100米"_s},
    {u"0103"_s, u"王'五"_s, u"男"_s, u"三中"_s, u"男子甲组"_s, u"100米"_s},
    {u"0104"_s, u"赵六"_s, u"男"_s, u"一中"_s, u"男子甲组"_s, pentathlon},
    {u"0104"_s, u"赵六"_s, u"男"_s, u"一中"_s, u"男子甲组"_s, pentathlonSprint},
    {u"0105"_s, u"钱七"_s, u"男"_s, u"二中"_s, u"男子甲组"_s, pentathlon},
    {u"0105"_s, u"钱七"_s, u"男"_s, u"二中"_s, u"男子甲组"_s, pentathlon},
    {u"0105"_s, u"钱七"_s, u"男"_s, u"二中"_s, u"男子甲组"_s, pentathlonSprint},
    {vb::Variant::null(), u"孙八"_s, u"男"_s, vb::Variant::null(), u"男子甲组"_s, pentathlon},
    {vb::Variant::null(), u"孙八"_s, u"男"_s, vb::Variant::null(), u"男子甲组"_s, pentathlonSprint},
};

// One lane of a heat row: name, unit, athlete code, place; Null where the lane leaves a value out.
struct LaneValues {
    int lane;
    vb::Variant name, unit, code, place;
};
const vb::Variant none = vb::Variant::null();

struct Prompt {
    bool question;
    QString text;
    testsupport::Reply answer = Yes;
};

struct Case {
    const char* name;
    vb::Variant heat, event;
    std::vector<LaneValues> lanes;
    std::vector<Prompt> prompts;
    bool complete;
};

std::vector<vb::Variant> heatRow(const Case& c) {
    namespace pos = db::heat::pos;
    std::vector<vb::Variant> row(pos::count, vb::Variant::null());
    row[pos::heatNumber] = c.heat;
    row[pos::event] = c.event;
    row[pos::group] = u" 男子甲组 "_s;
    row[pos::round] = u"决赛"_s;
    for (const LaneValues& l : c.lanes) {
        row[pos::name(l.lane)] = l.name;
        row[pos::unit(l.lane)] = l.unit;
        row[pos::code(l.lane)] = l.code;
        row[pos::place(l.lane)] = l.place;
    }
    return row;
}

const LaneValues zhang{1, u"张三"_s, u"一中"_s, u"0101"_s, u"1"_s};
const LaneValues li{2, u" 李四 "_s, u"二中"_s, u"0102"_s, u"2"_s};
const QString incomplete = u" 道的 姓名 单位 编码 三者不全！继续检查吗？"_s;
const QString noEntry = u" 在报名表内没有合法的数据！"_s;
const QString noTotal = u" 全能子项选手在报名表内没有合法的总项报名数据！"_s;
const QString goOn = u"继续检查吗？"_s;

// Each case's heat checked against `entered`, its prompts answered as scripted.
template <size_t n>
void checkEach(const std::vector<std::vector<vb::Variant>>& entered, const Case (&cases)[n]) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::TempProgramFolder folder;
        folder.addRows(db::athletes::table, entered);
        folder.addRows(db::heat::table, {heatRow(c)});
        ado::Connection connection(folder.mainDatabase());
        ado::Recordset heats;
        heats.open(db::heat::table, connection, ado::LockType::ReadOnly);
        ado::Recordset athletes;
        athletes.open(db::athletes::table, connection, ado::LockType::ReadOnly);
        testsupport::ScriptedAsking asking;
        for (const Prompt& p : c.prompts) {
            if (p.question)
                asking.expectQuestion(p.text).answer(p.answer);
            else
                asking.expectMessage(p.text);
        }
        // These heats hold no results: no event's order is looked at.
        EXPECT_EQ(resultsdesk::checkHeat(meet::MeetLists{}, heats, athletes, asking), c.complete);
        EXPECT_EQ(athletes.recordCount(), int(entered.size())) << "the entries are left unfiltered";
    }
}

TEST(CheckingAHeat, EachFindingIsToldInLaneOrderAndANoEndsTheCheck) {
    const Case cases[] = {
        {"a heat without an event code",
         u"101"_s,
         u"  "_s,
         {zhang, li},
         {{false, u"小组序号 项目码 组码 三者都不能为空！"_s}},
         false},
        {"two entered athletes with places, a place without a name",
         u" 101 "_s,
         u"100米"_s,
         {zhang, li, {8, none, u" "_s, none, u"3"_s}},
         {},
         true},
        {"a heat without athletes",
         u"101"_s,
         u"100米"_s,
         {},
         {{false, u"101 小组  至少应有两名选手！"_s}},
         true},
        {"a lone athlete without a place",
         u"101"_s,
         u"100米"_s,
         {{3, u"张三"_s, u"一中"_s, u"0101"_s, none}},
         {{false, u"101 小组的 名次 3 栏目不应为空！"_s}, {false, u"101 小组  至少应有两名选手！"_s}},
         true},
        {"a unit without a name, Yes",
         u"101"_s,
         u"100米"_s,
         {zhang, li, {4, none, u"三中"_s, none, none}},
         {{true, u"第  4"_s + incomplete}},
         true},
        {"a unit without a name, No ends before later lanes",
         u"101"_s,
         u"100米"_s,
         {zhang, li, {4, none, u"三中"_s, none, none}, {6, u"周九"_s, none, none, u"3"_s}},
         {{true, u"第  4"_s + incomplete, No}},
         false},
        {"name and unit without a code: the entry tests skip the code",
         u"101"_s,
         u"100米"_s,
         {{1, u"张三"_s, u"一中"_s, none, u"1"_s}, li},
         {{true, u"第  1"_s + incomplete}},
         true},
        {"a name with a quote is found like any other",
         u"101"_s,
         u"100米"_s,
         {zhang, {2, u"王'五"_s, u"三中"_s, u"0103"_s, u"2"_s}},
         {},
         true},
        {"sub-event heat: one total entry passes, two are asked for",
         u"201"_s,
         pentathlonSprint,
         {{1, u"赵六"_s, u"一中"_s, u"0104"_s, u"1"_s}, {2, u"钱七"_s, u"二中"_s, u"0105"_s, u"2"_s}},
         {{true, u"201 小组 第 2 道 钱七"_s + noTotal + goOn}},
         true},
    };
    checkEach(entries, cases);
}

// A lane whose name fits nobody was asked about three times, by its name, then with its unit, then with its
// code, and never by its lane: each lane the entries do not hold as it stands is one question naming its
// heat and lane, with what the lane holds, and a sub-event's lane says there too that it has no total entry.
TEST(CheckingAHeat, ALaneTheEntriesDoNotHoldIsOneQuestionNamingItsHeatAndLane) {
    const Case cases[] = {
        {"a name nobody bears, then another, No",
         u"101"_s,
         u"100米"_s,
         {zhang, {2, u"王皓"_s, u"五中"_s, u"0109"_s, u"2"_s}, {3, u"吴十"_s, u"五中"_s, u"0110"_s, u"3"_s}},
         {{true, u"101 小组 第 2 道 王皓0109五中"_s + noEntry + goOn},
          {true, u"101 小组 第 3 道 吴十0110五中"_s + noEntry + goOn, No}},
         false},
        {"an entered athlete in another unit",
         u"101"_s,
         u"100米"_s,
         {{1, u"张三"_s, u"二中"_s, u"0101"_s, u"1"_s}, li},
         {{true, u"101 小组 第 1 道 张三0101二中"_s + noEntry + goOn}},
         true},
        {"an entered athlete under another code",
         u"101"_s,
         u"100米"_s,
         {zhang, {2, u"李四"_s, u"二中"_s, u"0199"_s, u"2"_s}},
         {{true, u"101 小组 第 2 道 李四0199二中"_s + noEntry + goOn}},
         true},
        {"a name nobody bears in a sub-event heat, No",
         u"201"_s,
         pentathlonSprint,
         {{1, u"赵六"_s, u"一中"_s, u"0104"_s, u"1"_s},
          {2, u"张三"_s, u"一中"_s, u"0101"_s, u"2"_s},
          {3, u"钱七"_s, u"二中"_s, u"0105"_s, u"3"_s}},
         {{true, u"201 小组 第 2 道 张三0101一中"_s + noEntry + u"\n201 小组 第 2 道 张三"_s + noTotal + goOn,
           No}},
         false},
    };
    checkEach(entries, cases);
}

// The total entry of a sub-event's lane was found by the exact texts of its name, unit and code: a lane
// without unit and code found none beside an entry without them, a total entered under another code was
// none, and one pupil in two lanes had his total twice. It is the entry the one door gives the lane among
// the combined event's entries, as scoring sums the lane into it.
TEST(CheckingAHeat, ASubEventLanesTotalEntryIsTheOneTheLaneRuleGivesIt) {
    std::vector<std::vector<vb::Variant>> entered = entries;
    entered.push_back({u"0109"_s, u"周九"_s, u"男"_s, u"五中"_s, u"男子甲组"_s, pentathlon});
    entered.push_back({u"0110"_s, u"周九"_s, u"男"_s, u"五中"_s, u"男子甲组"_s, pentathlonSprint});
    entered.push_back({u"0111"_s, u"周九"_s, u"男"_s, u"六中"_s, u"男子甲组"_s, pentathlon});
    entered.push_back({u"0111"_s, u"周九"_s, u"男"_s, u"六中"_s, u"男子甲组"_s, pentathlonSprint});
    const QString place = pentathlonSprint + u" 男子甲组 决赛 第201组 "_s;
    const Case cases[] = {
        {"a lane without unit and code beside an entry without them",
         u"201"_s,
         pentathlonSprint,
         {{1, u"赵六"_s, u"一中"_s, u"0104"_s, u"1"_s}, {2, u"孙八"_s, u""_s, none, u"2"_s}},
         {{true, u"第  2"_s + incomplete}},
         true},
        {"a total entered under another code than the sub-event, beside a namesake of another unit",
         u"201"_s,
         pentathlonSprint,
         {{1, u"赵六"_s, u"一中"_s, u"0104"_s, u"1"_s}, {2, u"周九"_s, u"五中"_s, u"0110"_s, u"2"_s}},
         {},
         true},
        {"one pupil in two lanes: named for them, not for a total",
         u"201"_s,
         pentathlonSprint,
         {{1, u"赵六"_s, u"一中"_s, u"0104"_s, u"1"_s}, {2, u"赵六"_s, u"一中"_s, u"0104"_s, u"2"_s}},
         {{true, meet::sharedLanesHeading() + u"不能确定成绩属于谁：\n"_s + place +
                     u"第1道 赵六（编码 0104）、第2道 赵六（编码 0104）：都符合 一中 赵六（编码 0104）\n"_s +
                     goOn}},
         true},

    };
    checkEach(entered, cases);
}

// The check asks the one rule of a lane whose each lane is, as scoring does: a name padded with a
// full-width blank is its pupil's, and a lane the rule gives to nobody for two pupils of one unit and code,
// or for a pupil two lanes hold, is named as scoring names it.
TEST(CheckingAHeat, EachLaneIsThePupilsTheLaneRuleGivesItTo) {
    std::vector<std::vector<vb::Variant>> entered = entries;
    entered.push_back({u"0106"_s, u"王浩"_s, u"男"_s, u"一中"_s, u"男子甲组"_s, u"100米"_s});
    entered.push_back({u"0106"_s, u"王浩"_s, u"男"_s, u"一中"_s, u"男子甲组"_s, u"100米"_s});
    const QString place = u"100米 男子甲组 决赛 第101组 "_s;
    const QString heading = meet::sharedLanesHeading() + u"不能确定成绩属于谁：\n"_s;
    const Case cases[] = {
        {"a name padded with a full-width blank",
         u"101"_s,
         u"100米"_s,
         {{1, u"张三\u3000"_s, u"一中"_s, u"0101"_s, u"1"_s}, li},
         {},
         true},
        {"two pupils of one name, unit and code",
         u"101"_s,
         u"100米"_s,
         {zhang, li, {3, u"王浩"_s, u"一中"_s, u"0106"_s, u"3"_s}},
         {{true, heading + place +
                     u"第3道 王浩（编码 0106）：同时符合 一中 王浩（编码 0106）、一中 王浩（编码 0106）\n"_s +
                     goOn}},
         true},
        {"one pupil in two lanes, No",
         u"101"_s,
         u"100米"_s,
         {zhang, {2, u"张三"_s, u"一中"_s, u"0101"_s, u"2"_s}, {3, u"周九"_s, u"五中"_s, u"0109"_s, u"3"_s}},
         {{true,
           heading + place +
               u"第1道 张三（编码 0101）、第2道 张三（编码 0101）：都符合 一中 张三（编码 0101）\n"_s + goOn,
           No}},
         false},
    };
    checkEach(entered, cases);
}

// No race is run in under a second: 0.85 typed for 10.85 is named by the check, lane by lane, and left as
// typed; a jump of 0.85 metres is no slip, and a lane without a result (0) is no result at all.
TEST(CheckingAHeat, ARaceResultBelowOneSecondIsNamedAsALikelySlipAndLeftAsTyped) {
    namespace pos = db::heat::pos;
    testsupport::TempProgramFolder folder;
    const meet::MeetLists& lists = resultsdesktest::raceAndFieldEvents(folder);
    const auto heat = [](const QString& number, const QString& event, const QStringList& results,
                         const QStringList& places) {
        std::vector<vb::Variant> row(pos::count, vb::Variant::null());
        row[pos::heatNumber] = number;
        row[pos::event] = event;
        row[pos::group] = u"男子甲组"_s;
        row[pos::round] = u"决赛"_s;
        const QString names[] = {u"张三"_s, u"李四"_s, u"王'五"_s, u"赵六"_s};
        const QString units[] = {u"一中"_s, u"二中"_s, u"三中"_s, u"一中"_s};
        for (int lane = 1; lane <= results.size(); ++lane) {
            row[pos::name(lane)] = names[lane - 1];
            row[pos::unit(lane)] = units[lane - 1];
            row[pos::code(lane)] = u"010"_s + QString::number(lane);
            row[pos::result(lane)] = results[lane - 1];
            row[pos::place(lane)] = places[lane - 1];
        }
        return row;
    };
    std::vector<std::vector<vb::Variant>> athletes = entries;
    for (const auto& entry : entries)
        if (entry[5].text() == u"100米"_s) {
            athletes.push_back(entry);
            athletes.back()[5] = u"跳远"_s;
        }
    athletes.push_back({u"0104"_s, u"赵六"_s, u"男"_s, u"一中"_s, u"男子甲组"_s, u"100米"_s});
    athletes.push_back({u"0104"_s, u"赵六"_s, u"男"_s, u"一中"_s, u"男子甲组"_s, u"跳远"_s});
    folder.addRows(db::athletes::table, athletes);
    const struct {
        const char* name;
        QString number, event;
        QStringList results, places;
        QString finding; // empty: the check tells nothing
    } cases[] = {
        {"a race with 0.85 and 0.004",
         u"101"_s,
         u"100米"_s,
         {u"10.20"_s, u"0.85"_s, u"0.004"_s, u"1.00"_s},
         {u"4"_s, u"2"_s, u"1"_s, u"3"_s},
         u"101 小组 第 2 道成绩 0.85 不足 1 秒，可能是输入错误。\n"_s
         u"101 小组 第 3 道成绩 0.004 不足 1 秒，可能是输入错误。"_s},
        {"a race whose lane without a result is 0",
         u"102"_s,
         u"100米"_s,
         {u"10.20"_s, u"0"_s, u"10.95"_s},
         {u"1"_s, u"0"_s, u"2"_s},
         {}},
        {"a jump of 0.85 metres", u"103"_s, u"跳远"_s, {u"5.10"_s, u"0.85"_s}, {u"1"_s, u"2"_s}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        folder.execute(u"delete from 比赛进程"_s);
        folder.addRows(db::heat::table, {heat(c.number, c.event, c.results, c.places)});
        ado::Connection connection(folder.mainDatabase());
        ado::Recordset heats;
        heats.open(db::heat::table, connection, ado::LockType::ReadOnly);
        ado::Recordset entered;
        entered.open(db::athletes::table, connection, ado::LockType::ReadOnly);
        testsupport::ScriptedAsking asking;
        if (!c.finding.isEmpty()) asking.expectMessage(c.finding);
        EXPECT_TRUE(resultsdesk::checkHeat(lists, heats, entered, asking));
        EXPECT_EQ(folder.column(db::heat::table, db::heat::col::result(2)), QStringList{c.results[1]})
            << "the result stays as typed";
    }
    meet::MeetData::forget();
}

} // namespace
