#include "db/TableHeatRows.h"
#include "db/TableHeats.h"
#include "db/TableRoundSummary.h"
#include "meet/MeetLists.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "rounds/LaterRoundGrouping.h"
#include "rounds/Qualification.h"
#include "support/MeetRows.h"
#include "support/SqliteFile.h"
#include "support/TempProgramFolder.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

using rounds::Principle;

// A round of two heats as 编汇 leaves it in 赛次汇总: 丁 took no place, 戊's result is no result and 庚's
// place is empty.
class QualifyStored : public testing::Test {
protected:
    void SetUp() override {
        const auto row = [](const QString& heat, const QString& name, const QString& result,
                            const QString& place, const QString& mark = u"N"_s) {
            return std::vector<vb::Variant>{heat, u"一中"_s, name, result, name + u'#', place, mark};
        };
        m_folder.addRows(
            db::roundsummary::table,
            {row(u"001"_s, u"甲"_s, u"11.20"_s, u"1"_s), row(u"001"_s, u"乙"_s, u"11.40"_s, u"2"_s),
             row(u"001"_s, u"丙"_s, u"11.60"_s, u"3"_s), row(u"001"_s, u"丁"_s, u"00.00"_s, u"0"_s),
             row(u"002"_s, u"戊"_s, u"犯规"_s, u"1"_s), row(u"002"_s, u"己"_s, u"11.30"_s, u"2"_s),
             row(u"002"_s, u"庚"_s, u"11.90"_s, u""_s)});
    }

    // The round table as the window holds it, sorted as given.
    ado::Recordset& summary(const QString& sort) {
        m_summary.open(u"select * from "_s + db::roundsummary::table,
                       ado::Connection(m_folder.mainDatabase()));
        m_summary.setSort(sort);
        m_summary.requery();
        return m_summary;
    }

    // The names of the stored rows marked `mark`, in table order.
    QStringList storedWith(const QString& mark) const {
        SqliteFile db(m_folder.mainDatabase());
        return db.rows(u"select 姓名 from 赛次汇总 where 录取 = '"_s + mark + u"' order by rowid"_s);
    }

    static rounds::QualifyRequest request(Principle principle, const QString& quota, const QString& sort) {
        return {principle, quota, quota, {}, {}, sort, {u" 100米 "_s, u"男甲"_s, u"初赛 "_s}};
    }

    // 录 取 as the window runs it: the results read from the texts, 100米 a race and 跳远 a jump.
    rounds::QualifyOutcome qualify(const rounds::QualifyRequest& request) {
        meet::MeetLists lists;
        lists.readEvents({{u"100米"_s, u"8"_s, {}}, {u"跳远"_s, {}, {}}});
        return rounds::qualify(m_summary, request, lists, rounds::ResultValues());
    }

    testsupport::TempProgramFolder m_folder;
    ado::Recordset m_summary;
};

TEST_F(QualifyStored, ByHeatPlaceMarksEachHeatsPlacesWithoutReadingTheResults) {
    const QString byPlace = u"小组序号,小组名次"_s;
    summary(byPlace);
    const rounds::QualifyOutcome outcome = qualify(request(Principle::ByHeatPlace, u"2"_s, byPlace));
    EXPECT_EQ(outcome.refusal, QString());
    EXPECT_EQ(storedWith(u"Y"_s), (QStringList{u"甲"_s, u"乙"_s, u"戊"_s, u"己"_s}));
    EXPECT_EQ(storedWith(u"N"_s), (QStringList{u"丙"_s, u"丁"_s, u"庚"_s}));
}

TEST_F(QualifyStored, ByResultIsRefusedNamingTheChosenRoundWhenAResultIsNoResult) {
    summary(u"成绩"_s);
    const rounds::QualifyOutcome outcome = qualify(request(Principle::ByResult, u"3"_s, u"成绩"_s));
    EXPECT_TRUE(outcome.refusal.contains(u"100米 男甲 初赛 第002组 戊"_s)) << outcome.refusal.toStdString();
    EXPECT_TRUE(outcome.refusal.contains(u"犯规"_s));
    EXPECT_EQ(storedWith(u"Y"_s), QStringList());
}

TEST_F(QualifyStored, MarksStandingFromAnEarlierRunStopEveryPrincipleOnTheFirstOfThem) {
    m_folder.execute(u"update 赛次汇总 set 录取 = 'Y' where 姓名 in ('丙', '己')"_s);
    m_folder.execute(u"update 赛次汇总 set 录取 = 'Yb' where 姓名 = '甲'"_s);
    for (const Principle principle : {Principle::ByResult, Principle::ByHeatPlace, Principle::ByHand}) {
        ado::Recordset& rs = summary(u"单位,成绩"_s);
        const rounds::QualifyOutcome outcome = qualify(request(principle, u"8"_s, u"成绩"_s));
        EXPECT_EQ(outcome.refusal, u"请先清除已录取符号！"_s);
        EXPECT_EQ(rs.value(db::roundsummary::col::name).text(), u"己"_s)
            << "the first Y in the table's order";
        EXPECT_EQ(storedWith(u"Y"_s), (QStringList{u"丙"_s, u"己"_s}));
        m_summary.close();
    }
}

// A round of 100米 男甲 or 跳远 男甲 stored in 赛次汇总 as 编汇 leaves it, each row "heat:name:result:place".
class QualifyAtTheCut : public testing::Test {
protected:
    void store(const QStringList& rows) {
        std::vector<std::vector<vb::Variant>> table;
        for (const QString& r : rows) {
            const QStringList p = r.split(u':');
            table.push_back({p[0], u"一中"_s, p[1], p[2], p[1] + u'#', p[3], u"N"_s});
        }
        m_folder.addRows(db::roundsummary::table, table);
    }

    rounds::QualifyOutcome qualify(const QString& event, Principle principle, const QString& quota,
                                   const QString& sort) {
        m_summary.open(u"select * from "_s + db::roundsummary::table,
                       ado::Connection(m_folder.mainDatabase()));
        m_summary.setSort(sort);
        m_summary.requery();
        meet::MeetLists lists;
        lists.readEvents({{u"100米"_s, u"8"_s, {}}, {u"跳远"_s, {}, {}}});
        const rounds::QualifyRequest request{
            principle, quota, quota, {}, {}, sort, {event, u"男甲"_s, u"初赛"_s}};
        return rounds::qualify(m_summary, request, lists, rounds::ResultValues());
    }

    QStringList storedWith(const QString& mark) const {
        SqliteFile db(m_folder.mainDatabase());
        return db.rows(u"select 姓名 from 赛次汇总 where 录取 = '"_s + mark + u"' order by rowid"_s);
    }

    testsupport::TempProgramFolder m_folder;
    ado::Recordset m_summary;
};

// Heat 016 has two 4th places (25.75 both) and heat 017 two 3rd places: with the first four of each heat
// the lane-5 runner of 016 used to stay out without a word. Both 4ths go on; 017 sends its four, not 辰.
TEST_F(QualifyAtTheCut, ATieAtTheLastPlaceOfTheHeatQuotaTakesEveryoneTiedAndTheEndNamesIt) {
    store({u"016:甲:25.10:1"_s, u"016:乙:25.30:2"_s, u"016:丙:25.50:3"_s, u"016:丁:25.75:4"_s,
           u"016:戊:25.75:4"_s, u"016:己:26.00:6"_s, u"017:子:25.20:1"_s, u"017:丑:25.40:2"_s,
           u"017:寅:25.60:3"_s, u"017:卯:25.60:3"_s, u"017:辰:25.90:5"_s});
    const rounds::QualifyOutcome outcome =
        qualify(u"100米"_s, Principle::ByHeatPlace, u"4"_s, u"小组序号,小组名次"_s);
    EXPECT_EQ(outcome.refusal, QString());
    EXPECT_EQ(storedWith(u"Y"_s),
              (QStringList{u"甲"_s, u"乙"_s, u"丙"_s, u"丁"_s, u"戊"_s, u"子"_s, u"丑"_s, u"寅"_s, u"卯"_s}));
    EXPECT_EQ(storedWith(u"N"_s), (QStringList{u"己"_s, u"辰"_s}));
    EXPECT_EQ(outcome.ties,
              u"录取完成，共录取 9 名选手。以下选手在录取线上并列，均已录取；如后续赛次赛道不足，"
              u"请用人工录取调整：\n100米 男甲 初赛 第016组 第4名并列：丁、戊，该组录取 5 名。"_s);
}

// 按小组名次录取再加成绩替补 前2 over places 1, 2, 2 took all three without a word, while the other
// principles name every tie they take whole.
TEST_F(QualifyAtTheCut, ATieAtThePlaceQuotaBeforeTheSubstitutesIsNamedAsTheOtherPrinciplesNameIt) {
    store({u"001:甲:11.20:1"_s, u"001:乙:11.40:2"_s, u"001:丙:11.40:2"_s, u"001:丁:11.60:4"_s,
           u"002:子:11.30:1"_s, u"002:丑:11.50:2"_s, u"002:寅:11.70:3"_s});
    const QString sort = u"小组序号,小组名次"_s;
    m_summary.open(u"select * from "_s + db::roundsummary::table, ado::Connection(m_folder.mainDatabase()));
    m_summary.setSort(sort);
    m_summary.requery();
    meet::MeetLists lists;
    lists.readEvents({{u"100米"_s, u"8"_s, {}}});
    const rounds::QualifyRequest request{Principle::ByPlaceThenResult,      {}, {}, u"2"_s, u"1"_s, sort,
                                         {u"100米"_s, u"男甲"_s, u"初赛"_s}};
    const rounds::QualifyOutcome outcome = rounds::qualify(m_summary, request, lists, rounds::ResultValues());
    EXPECT_EQ(outcome.refusal, QString());
    EXPECT_EQ(storedWith(u"Y"_s), (QStringList{u"甲"_s, u"乙"_s, u"丙"_s, u"子"_s, u"丑"_s}));
    EXPECT_EQ(storedWith(u"Yb"_s), QStringList{u"丁"_s});
    EXPECT_EQ(outcome.ties,
              u"录取完成，共录取 6 名选手。以下选手在录取线上并列，均已录取；如后续赛次赛道不足，"
              u"请用人工录取调整：\n100米 男甲 初赛 第001组 第2名并列：乙、丙，该组录取 3 名。"_s);
}

// Two 11.45s at the cut of 按成绩 前3 both go on; 11.451 is another result and stays out.
TEST_F(QualifyAtTheCut, ATieAtTheResultCutTakesBothAndTheEndNamesIt) {
    store({u"001:甲:11.20:1"_s, u"001:乙:11.451:3"_s, u"001:丙:11.45:2"_s, u"002:丁:11.30:1"_s,
           u"002:戊:11.45:2"_s, u"002:己:00.00:0"_s});
    const rounds::QualifyOutcome outcome = qualify(u"100米"_s, Principle::ByResult, u"3"_s, u"成绩"_s);
    EXPECT_EQ(outcome.refusal, QString());
    EXPECT_EQ(storedWith(u"Y"_s), (QStringList{u"甲"_s, u"丙"_s, u"丁"_s, u"戊"_s}));
    EXPECT_TRUE(outcome.ties.endsWith(
        u"\n100米 男甲 初赛 录取线成绩 11.45 并列：第001组 丙、第002组 戊，共录取 4 名。"_s))
        << outcome.ties.toStdString();
    EXPECT_TRUE(outcome.ties.startsWith(u"录取完成，共录取 4 名选手。"_s));

    // Without a tie at the cut 录 取 ends as before, without a word.
    m_folder.execute(u"update 赛次汇总 set 录取 = 'N'"_s);
    m_summary.close();
    EXPECT_EQ(qualify(u"100米"_s, Principle::ByResult, u"4"_s, u"成绩"_s).ties, QString());
    EXPECT_EQ(storedWith(u"Y"_s), (QStringList{u"甲"_s, u"丙"_s, u"丁"_s, u"戊"_s}));
}

// A jump qualified 按成绩 from the table sorted ascending used to take the shortest jumps.
TEST_F(QualifyAtTheCut, AFieldEventQualifiesTheLongestAndARaceTheFastestWhicheverWayTheTableIsSorted) {
    store({u"001:甲:5.20:3"_s, u"001:乙:6.10:1"_s, u"001:丙:5.85:2"_s, u"001:丁:4.90:4"_s, u"001:戊:0:0"_s});
    for (const QString& sort : {u"成绩"_s, u"成绩 DESC"_s}) {
        SCOPED_TRACE(sort.toStdString());
        m_folder.execute(u"update 赛次汇总 set 录取 = 'N'"_s);
        EXPECT_EQ(qualify(u"跳远"_s, Principle::ByResult, u"2"_s, sort).refusal, QString());
        EXPECT_EQ(storedWith(u"Y"_s), (QStringList{u"乙"_s, u"丙"_s}));
        m_summary.close();
        m_folder.execute(u"update 赛次汇总 set 录取 = 'N'"_s);
        qualify(u"100米"_s, Principle::ByResult, u"2"_s, sort);
        EXPECT_EQ(storedWith(u"Y"_s), (QStringList{u"甲"_s, u"丁"_s}));
        m_summary.close();
    }
}

// A row of the round table stands for its lane's result at full precision only while its text is that result
// written with a format; typed over, or of a lane the round's heats do not hold (or hold twice, with results
// its text cannot tell apart), it stands for the value it names.
TEST(ResultValues, AFormattedResultStandsForItsLanesResultAndAnyOtherTextForItself) {
    testsupport::TempProgramFolder folder;
    {
        namespace col = db::heat::col;
        testsupport::MeetRows rows(folder.mainDatabase());
        const auto heat = [&](const QString& number, const QString& round, const QStringList& lanes) {
            auto& h = rows.heat({{col::heatNumber, number},
                                 {col::event, u"100米"_s},
                                 {col::group, u"男甲"_s},
                                 {col::round, round}});
            for (int l = 1; l <= lanes.size(); ++l) {
                const qsizetype at = lanes[l - 1].indexOf(u'=');
                const QString name = lanes[l - 1].left(at);
                h.set(col::name(l), name)
                    .set(col::code(l), name + u'#')
                    .set(col::result(l), lanes[l - 1].mid(at + 1));
            }
        };
        heat(u" 041"_s, u"复赛 "_s,
             {u"甲=12.95"_s, u"乙=13.02"_s, u"丙=2:31.2"_s, u"丁=12.96"_s, u"丁=13.04"_s});
        heat(u"041"_s, u"预赛"_s, {u"戊=12.99"_s});
        rows.write();
    }
    ado::Recordset heats;
    heats.open(u"比赛进程"_s, ado::Connection(folder.mainDatabase()), ado::LockType::ReadOnly);
    const rounds::ResultValues values(heats, u"100米"_s, u"男甲"_s, u"复赛"_s);
    const auto lane = [](const QString& heat, const QString& name, const QString& result) {
        return rounds::SummaryRow{heat, u"一中"_s, name, result, name + u'#', u"1"_s, u"N"_s};
    };
    const struct {
        rounds::SummaryRow row;
        double value;
    } cases[] = {
        {lane(u"041"_s, u"甲"_s, u"13.0"_s), 12.95},   {lane(u"041"_s, u"乙"_s, u"13.0"_s), 13.02},
        {lane(u"041"_s, u"乙"_s, u"13"_s), 13.02},     {lane(u"041"_s, u"乙"_s, u"13.02"_s), 13.02},
        {lane(u"041"_s, u"乙"_s, u"13.1"_s), 13.1},    {lane(u"041"_s, u"丙"_s, u"151.20"_s), 151.2},
        {lane(u"041"_s, u"丙"_s, u"2:31.2"_s), 151.2}, {lane(u"041"_s, u"丁"_s, u"13.0"_s), 13.0},
        {lane(u"041"_s, u"丁"_s, u"12.96"_s), 12.96},  {lane(u"041"_s, u"戊"_s, u"13.0"_s), 13.0},
        {lane(u"042"_s, u"甲"_s, u"13.0"_s), 13.0},    {lane(u"041"_s, u"甲"_s, u"0.0"_s), 0.0},
        {lane(u"041"_s, u"甲"_s, u"犯规"_s), 0.0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(values.of(c.row), c.value)
            << c.row.name->toStdString() << " " << c.row.result->toStdString();
}

// The round table's rows came from heats 001 and 002 of 比赛进程: the heats tell which round it is, whatever
// the lists show.
TEST_F(QualifyStored, TheRoundTableIsTakenOnlyForTheRoundItsHeatsBelongTo) {
    const auto heat = [&](const QString& number, const QString& group, const QString& round) {
        namespace col = db::heat::col;
        testsupport::MeetRows rows(m_folder.mainDatabase());
        rows.heat(
            {{col::heatNumber, number}, {col::event, u"100米"_s}, {col::group, group}, {col::round, round}});
        rows.write();
    };
    heat(u"001"_s, u"女甲"_s, u"初赛"_s);
    heat(u"002 "_s, u" 女甲"_s, u"初赛"_s);
    heat(u"003"_s, u"男甲"_s, u"初赛"_s);
    const ado::Recordset& table = summary({});
    const auto refusal = [&](const rounds::RoundChoice& choice) {
        ado::Recordset heats;
        heats.open(db::heat::table, ado::Connection(m_folder.mainDatabase()));
        return rounds::tableRoundRefusal(table, heats, choice);
    };
    const QString from = u"汇总表中的选手是从 100米 女甲 初赛 编汇获得的，"_s;
    EXPECT_EQ(refusal({u" 100米"_s, u"女甲 "_s, u"初赛"_s}), u""_s);
    EXPECT_EQ(refusal({u"100米"_s, u"男甲"_s, u"初赛"_s}),
              from + u"与所选的 100米 男甲 初赛 不符！请改选 100米 女甲 初赛，或清空汇总表后重新编汇。"_s);
    EXPECT_EQ(refusal({u"100米"_s, u"女甲"_s, u"决赛"_s}),
              from + u"与所选的 100米 女甲 决赛 不符！请改选 100米 女甲 初赛，或清空汇总表后重新编汇。"_s);
    EXPECT_EQ(refusal({{}, u" "_s, {}}), from + u"请在项目、分组、属性三栏选定 100米 女甲 初赛 后再操作！"_s);

    // Heat 002 moved to the final since the gathering, then gone: no one round is told.
    m_folder.execute(u"update 比赛进程 set 属性 = '决赛' where trim(小组序号) = '002'"_s);
    EXPECT_EQ(
        refusal({u"100米"_s, u"女甲"_s, u"初赛"_s}),
        u"无法确认汇总表中的选手是从哪个项目组编汇获得的（其小组分属 100米 女甲 初赛、100米 女甲 决赛）！"
        u"请清空汇总表后重新编汇。"_s);
    m_folder.execute(u"delete from 比赛进程 where trim(小组序号) = '002'"_s);
    EXPECT_EQ(refusal({u"100米"_s, u"女甲"_s, u"初赛"_s}),
              u"无法确认汇总表中的选手是从哪个项目组编汇获得的（第002组 已不在比赛进程中）！"
              u"请清空汇总表后重新编汇。"_s);
}

// A hand-over to 100米 男甲 决赛 over check-in tables that already hold heats of that round, of another
// group and of another round.
TEST(HandOverPlan, ReplacesTheHeatsOfItsOwnRoundOnlyFreesTheirNumbersAndStopsWhereTheirRowsHoldResults) {
    testsupport::TempProgramFolder folder;
    const auto heat = [](const QString& number, const QString& event, const QString& group,
                         const QString& round) {
        std::vector<vb::Variant> r(44, vb::Variant::null());
        r[0] = number;
        r[1] = event;
        r[2] = group;
        r[3] = round;
        return r;
    };
    folder.addRows(db::heatrow::firstRoundTable, {heat(u"001"_s, u"100米"_s, u"男甲"_s, u"初赛"_s)});
    folder.addRows(db::heatrow::laterRoundsTable, {heat(u"103"_s, u"100米"_s, u"女甲"_s, u"决赛"_s),
                                                   heat(u" 102"_s, u"100米 "_s, u" 男甲"_s, u"决赛 "_s),
                                                   heat(u"110"_s, u"100米"_s, u"男甲"_s, u"复赛"_s)});
    const ado::Connection connection(folder.mainDatabase());
    const auto plan = [&](const QString& start) {
        arrangement::HeatRow h;
        h.heatNumber = start;
        h.event = u"100米"_s;
        h.group = u"男甲"_s;
        h.round = u"决赛"_s;
        ado::Recordset first, later, results;
        first.open(db::heatrow::firstRoundTable, connection);
        later.open(db::heatrow::laterRoundsTable, connection);
        results.open(db::heat::table, connection);
        return rounds::planHandOver({h}, first, later, results);
    };
    const auto numbers = [](const rounds::HandOver& h) {
        QStringList out;
        for (const rounds::LaterHeat& l : h.replaced)
            out << l.number;
        return out;
    };
    const auto taken = [](const QString& number) {
        return u"小组序号 "_s + number +
               u" 已在检录进程表中，请给定一个比检录进程表中最大小组序号还要大的起始小组序号！"_s;
    };
    const struct {
        const char* what;
        QString start;
        QString refusal;
    } cases[] = {
        {"the number of the heat replaced is free", u"102"_s, u""_s},
        {"a new number", u"120"_s, u""_s},
        {"the number of another group's final", u"103"_s, taken(u"103"_s)},
        {"the number of the group's 复赛", u"110"_s, taken(u"110"_s)},
        {"the number of a first-round heat", u"001"_s, taken(u"001"_s)},
    };
    for (const auto& k : cases) {
        const rounds::HandOver h = plan(k.start);
        EXPECT_EQ(numbers(h), QStringList{u"102"_s}) << k.what;
        EXPECT_EQ(h.refusal, k.refusal) << k.what;
    }
    EXPECT_EQ(rounds::replaceQuestion(plan(u"120"_s)),
              u"后续赛次进程表中已有 100米 男甲 决赛 的小组 102。同一项目组的决赛只能编排一次："
              u"选“是”删除这些小组，换为本次编出的小组；选“否”什么也不写入。继续吗？"_s);

    // A row of another group's heat 102 in the results table is not this one's; a row of this heat is,
    // whatever its 属性.
    testsupport::MeetRows rows(folder.mainDatabase());
    namespace col = db::heat::col;
    rows.heat({{col::heatNumber, u"102"_s}, {col::event, u"100米"_s}, {col::group, u"女甲"_s}});
    rows.write();
    EXPECT_EQ(plan(u"120"_s).refusal, u""_s);
    rows.heat({{col::heatNumber, u"102 "_s},
               {col::event, u"100米"_s},
               {col::group, u"男甲"_s},
               {col::round, u"初赛"_s}});
    rows.write();
    EXPECT_EQ(
        plan(u"120"_s).refusal,
        u"后续赛次进程表中已有 100米 男甲 决赛 的小组 102，统计表中也已有小组 102 "
        u"的记录，再次录取到后续赛次会使"
        u"这个项目组的决赛重复，本次什么也没有写入。确需重新编组的，请先在统计表中删除这些小组的记录，再重新录取。"_s);
}

} // namespace
