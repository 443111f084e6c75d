#include "db/TableHeats.h"
#include "db/TableRoundSummary.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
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

    testsupport::TempProgramFolder m_folder;
    ado::Recordset m_summary;
};

TEST_F(QualifyStored, ByHeatPlaceMarksEachHeatsPlacesWithoutReadingTheResults) {
    const QString byPlace = u"小组序号,小组名次"_s;
    const rounds::QualifyOutcome outcome =
        rounds::qualify(summary(byPlace), request(Principle::ByHeatPlace, u"2"_s, byPlace));
    EXPECT_EQ(outcome.refusal, QString());
    EXPECT_EQ(storedWith(u"Y"_s), (QStringList{u"甲"_s, u"乙"_s, u"戊"_s, u"己"_s}));
    EXPECT_EQ(storedWith(u"N"_s), (QStringList{u"丙"_s, u"丁"_s, u"庚"_s}));
}

TEST_F(QualifyStored, ByResultIsRefusedNamingTheChosenRoundWhenAResultIsNoResult) {
    const rounds::QualifyOutcome outcome =
        rounds::qualify(summary(u"成绩"_s), request(Principle::ByResult, u"3"_s, u"成绩"_s));
    EXPECT_TRUE(outcome.refusal.contains(u"100米 男甲 初赛 第002组 戊"_s)) << outcome.refusal.toStdString();
    EXPECT_TRUE(outcome.refusal.contains(u"犯规"_s));
    EXPECT_FALSE(outcome.marksStand);
    EXPECT_EQ(storedWith(u"Y"_s), QStringList());
}

TEST_F(QualifyStored, MarksStandingFromAnEarlierRunStopEveryPrincipleOnTheFirstOfThem) {
    m_folder.execute(u"update 赛次汇总 set 录取 = 'Y' where 姓名 in ('丙', '己')"_s);
    m_folder.execute(u"update 赛次汇总 set 录取 = 'Yb' where 姓名 = '甲'"_s);
    for (const Principle principle : {Principle::ByResult, Principle::ByHeatPlace, Principle::ByHand}) {
        ado::Recordset& rs = summary(u"单位,成绩"_s);
        const rounds::QualifyOutcome outcome = rounds::qualify(rs, request(principle, u"8"_s, u"成绩"_s));
        EXPECT_EQ(outcome.refusal, u"请先清除已录取符号！"_s);
        EXPECT_TRUE(outcome.marksStand);
        EXPECT_EQ(rs.value(db::roundsummary::col::name).text(), u"己"_s)
            << "the first Y in the table's order";
        EXPECT_EQ(storedWith(u"Y"_s), (QStringList{u"丙"_s, u"己"_s}));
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

} // namespace
