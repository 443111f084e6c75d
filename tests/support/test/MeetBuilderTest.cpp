// The built meet as a test or benchmark finds it in the database: the counts its shape asks for, entries
// and heats that point at what the meet holds, results that belong to their heats, the hard texts intact,
// the same meet from the same seed, and nothing stored from a write the database refuses.

#include "support/MeetBuilder.h"
#include "db/TableHeatRows.h"
#include "db/TableHeats.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "support/SqliteFile.h"
#include "support/TempProgramFolder.h"
#include "support/VbErrors.h"

#include <gtest/gtest.h>

#include <QHash>
#include <QSet>

#include <stdexcept>

using namespace Qt::StringLiterals;
using testsupport::MeetBuilder;
using testsupport::MeetShape;

namespace {

// Every row of a table, its columns split, Null as "<null>".
std::vector<QStringList> tableRows(const SqliteFile& db, const QString& table) {
    // Columns are found by splitting at '|', so positions are right only while no stored text
    // holds that character. The rowid order keeps the rows in a fixed sequence.
    std::vector<QStringList> out;
    for (const QString& row : db.rows(u"select * from "_s + table + u" order by rowid"_s))
        out.push_back(row.split(u'|'));
    return out;
}

int count(const SqliteFile& db, const QString& sql) {
    return db.value(sql).toInt();
}

struct ShapeCase {
    const char* name;
    MeetShape shape;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter; without it a
// failing case would show the bytes of the struct.
void PrintTo(const ShapeCase& c, std::ostream* os) {
    *os << c.name;
}

// Fields a shape does not name keep the defaults of MeetShape, so the empty braces are the default
// meet. In the third shape the entries do not divide evenly among the athletes: 7 entries at 2
// each need 4 athletes.
const ShapeCase shapes[] = {
    {"OneUnitOneEventOneGroup", {.entries = 5, .units = 1, .events = 1, .groups = 1, .eventsPerAthlete = 1}},
    {"TheDefaultMeet", {}},
    {"AnOddEntryLeft",
     {.entries = 7, .units = 3, .events = 4, .groups = 2, .eventsPerAthlete = 2, .seed = 3}},
    {"EveryEventAndGroup",
     {.entries = 900, .units = 30, .events = 14, .groups = 8, .eventsPerAthlete = 3, .seed = 42}},
};

// The folder is declared first because the database handle's initializer asks it for a path.
// Members are destroyed in reverse order, so the handle goes before the directory does.
class BuiltMeet : public testing::TestWithParam<ShapeCase> {
protected:
    // Runs for each test and shape anew, so no test sees rows another one changed. The handle m_db
    // already exists by then and reads the written rows when a test queries it.
    void SetUp() override { m_meet.write(m_folder.mainDatabase()); }

    const MeetShape& shape() const { return GetParam().shape; }

    testsupport::TempProgramFolder m_folder;
    MeetBuilder m_meet{GetParam().shape};
    SqliteFile m_db{m_folder.mainDatabase()};
};

TEST_P(BuiltMeet, HoldsTheUnitsEventsGroupsAndEntriesOfItsShape) {
    EXPECT_EQ(count(m_db, u"select count(*) from 单位"_s), shape().units);
    // Together with the row count above, this shows that no two units share a code.
    EXPECT_EQ(count(m_db, u"select count(distinct 代号) from 单位"_s), shape().units);
    EXPECT_EQ(count(m_db, u"select count(*) from 项目"_s), shape().events);
    EXPECT_EQ(count(m_db, u"select count(*) from 分组"_s), shape().groups);
    EXPECT_EQ(count(m_db, u"select count(*) from 运动员"_s), shape().entries);
    // The expected number of athletes is the entries divided by the events per athlete, rounded
    // up: 7 entries at 2 each give (7 + 2 - 1) / 2 = 4, and 900 at 3 give 300.
    EXPECT_EQ(count(m_db, u"select count(distinct ID) from 运动员"_s),
              (shape().entries + shape().eventsPerAthlete - 1) / shape().eventsPerAthlete);
    EXPECT_EQ(count(m_db, u"select count(*) from (select distinct ID, 项目码 from 运动员)"_s),
              shape().entries)
        << "an athlete enters an event once";
}

TEST_P(BuiltMeet, EveryEntryNamesAUnitEventAndGroupOfTheMeetAndOneAthleteKeepsOneId) {
    // The query selects the offending entries, so an empty text means there are none, and a
    // failure prints which entry and unit are wrong.
    EXPECT_EQ(
        m_db.rowsText(u"select ID, 单位 from 运动员 where 单位 not in (select 单位名称 from 单位) or "
                      u"项目码 not in (select 项目码 from 项目) or 组码 not in (select 组码 from 分组)"_s),
        "");
    EXPECT_EQ(
        m_db.rowsText(
            u"select ID, 单位 from 运动员 join 单位 on 单位 = 单位名称 where substr(ID, 1, 2) <> 代号"_s),
        "")
        << "an ID begins with its unit's code";
    // The two counts part in either direction: two athletes under one ID make the second larger,
    // one athlete under two IDs makes the first larger.
    EXPECT_EQ(count(m_db, u"select count(distinct ID) from 运动员"_s),
              count(m_db, u"select count(*) from (select distinct 姓名, 性别, 单位, 组码 from 运动员)"_s))
        << "one ID for each athlete, and names are unique in the meet";
    // Group codes such as 男甲 carry the sex; a code without 男 counts as 女.
    EXPECT_EQ(
        m_db.rowsText(
            u"select ID from 运动员 where 性别 <> (case when 组码 like '%男%' then '男' else '女' end)"_s),
        "")
        << "the sex is the group's";
}

// Collects the entries that belong in a heat, then walks the heats and ticks off each code it
// finds. At the end each collected entry must have been ticked exactly once.
TEST_P(BuiltMeet, TheFirstRoundHoldsEveryArrangedEntryOnceInAHeatOfItsEventAndGroup) {
    namespace pos = db::heatrow::pos;
    struct Athlete {
        QString name, unit;
        // How many lanes or slots hold this entry: 0 at the end means it was left out, 2 that it
        // was arranged twice.
        int seen = 0;
    };
    QHash<QString, Athlete> arranged; // ID|event|group of the entries of events of capacity 1 to 24
    // Entries of events with a capacity outside 1 to 24 stay out of the map, so a heat that holds
    // one of them fails the lookup further down.
    for (const QString& row :
         m_db.rows(u"select ID, 项目码, 组码, 姓名, 单位 from 运动员 join 项目 using (项目码) "
                   u"where cast(小组容量 as integer) between 1 and 24"_s)) {
        const QStringList c = row.split(u'|');
        // The first three columns form the key in the same order in which the heat loop joins
        // code, event and group; changing one order without the other makes the lookups fail.
        arranged.insert(c.mid(0, 3).join(u'|'), {c[3], c[4]});
    }
    QSet<QString> numbers;
    for (const QStringList& heat : tableRows(m_db, db::heatrow::firstRoundTable)) {
        const QString number = heat[pos::heatNumber];
        EXPECT_FALSE(numbers.contains(number)) << number.toStdString();
        numbers.insert(number);
        EXPECT_EQ(heat[pos::round], u"初赛"_s);
        // The suffix decides which columns are read: slots for such a heat, lanes for the others.
        // Names and units are compared for lane heats only.
        const bool special = number.endsWith(u"SP"_s);
        const int capacity =
            count(m_db, u"select 小组容量 from 项目 where 项目码 = '%1'"_s.arg(heat[pos::event]));
        // The border is exact: a capacity equal to laneCount still asks for a lane heat, one more
        // asks for an SP heat.
        EXPECT_EQ(special, capacity > db::heatrow::laneCount) << number.toStdString();
        int filled = 0;
        for (int at = 1; at <= (special ? db::heatrow::slotCount : db::heatrow::laneCount); ++at) {
            const QString code = heat[special ? pos::slot(at) : pos::code(at)];
            if (code == u"<null>"_s) continue;
            ++filled;
            // An empty place is skipped without raising the count, so a gap shows at the next
            // code: with codes in lanes 1, 2 and 4, the count is 3 at lane 4 and the check fails.
            EXPECT_EQ(filled, at) << number.toStdString() << ": lanes and slots are filled from the first";
            const auto entry = arranged.find(code + u'|' + heat[pos::event] + u'|' + heat[pos::group]);
            // Must stop the test here, as the lines below dereference the iterator, which the end
            // iterator does not allow.
            ASSERT_NE(entry, arranged.end()) << number.toStdString() << " holds " << code.toStdString();
            ++entry->seen;
            if (!special) {
                EXPECT_EQ(heat[pos::name(at)], entry->name) << number.toStdString();
                EXPECT_EQ(heat[pos::unit(at)], entry->unit) << number.toStdString();
            }
        }
        EXPECT_GE(filled, 1) << number.toStdString();
        EXPECT_LE(filled, capacity) << number.toStdString();
    }
    // Catches what the walk over the heats cannot: an entry that no heat holds.
    for (auto it = arranged.cbegin(); it != arranged.cend(); ++it)
        EXPECT_EQ(it->seen, 1) << it.key().toStdString();
}

// Compares each result row with the first-round heat of the same number. SP heats are left out of
// the map, so a result row for one of them fails.
TEST_P(BuiltMeet, EveryLaneHeatHasItsResultsWithPlacesInResultOrder) {
    namespace heat = db::heat::pos;
    namespace row = db::heatrow::pos;
    QHash<QString, QStringList> firstRound;
    for (const QStringList& r : tableRows(m_db, db::heatrow::firstRoundTable))
        if (!r[row::heatNumber].endsWith(u"SP"_s)) firstRound.insert(r[row::heatNumber], r);
    const std::vector<QStringList> results = tableRows(m_db, db::heat::table);
    // Equal sizes, with each result's number found in the map below and heat numbers being the key
    // of 比赛进程, make the match one to one: no lane heat lacks its results.
    EXPECT_EQ(int(results.size()), firstRound.size());
    for (const QStringList& r : results) {
        const QString number = r[heat::heatNumber];
        ASSERT_TRUE(firstRound.contains(number)) << number.toStdString();
        const QStringList& lanes = firstRound[number];
        // Both tables begin with the same four columns in the same order, which is what lets the
        // slices be compared directly.
        EXPECT_EQ(r.mid(0, 4), lanes.mid(0, 4)) << "the heat's number, event, group and round";
        for (int i = 1; i <= db::heat::laneCount; ++i) {
            EXPECT_EQ(r[heat::name(i)], lanes[row::name(i)]) << number.toStdString() << " lane " << i;
            EXPECT_EQ(r[heat::unit(i)], lanes[row::unit(i)]) << number.toStdString() << " lane " << i;
            EXPECT_EQ(r[heat::code(i)], lanes[row::code(i)]) << number.toStdString() << " lane " << i;
            // A lane has a result exactly when it has an athlete, so an empty lane with a result
            // fails as well as an athlete without one.
            EXPECT_EQ(r[heat::result(i)] == u"<null>"_s, lanes[row::code(i)] == u"<null>"_s);
            // Goes through the lanes in both orders, so each pair is compared from either side; a
            // lane against itself passes trivially.
            for (int j = 1; j <= db::heat::laneCount; ++j) {
                if (r[heat::result(j)] == u"<null>"_s || r[heat::result(i)] == u"<null>"_s) continue;
                const double ri = r[heat::result(i)].toDouble(), rj = r[heat::result(j)].toDouble();
                const int pi = r[heat::place(i)].toInt(), pj = r[heat::place(j)].toInt();
                // The smaller result must have the smaller place, and equal results must share
                // one: 12.5 and 12.5 with places 1 and 2 fail, since 12.5 < 12.5 is false while 1
                // < 2 is true.
                EXPECT_EQ(ri < rj, pi < pj) << number.toStdString() << " lanes " << i << " and " << j;
            }
        }
        // The comparison of pairs alone would accept places that start at 2. The slice relies on
        // the place columns standing next to each other.
        EXPECT_TRUE(r.mid(heat::place(1), db::heat::laneCount).contains(u"1"_s)) << number.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, BuiltMeet, testing::ValuesIn(shapes),
                         [](const testing::TestParamInfo<ShapeCase>& c) {
                             // The name becomes part of the test's name, so it must be unique
                             // among the shapes and hold only ASCII letters, digits and
                             // underscores.
                             return std::string(c.param.name);
                         });

TEST(MeetBuilder, RareCharactersApostrophesAndPercentSignsReadBackUnchanged) {
    testsupport::TempProgramFolder folder;
    // The texts looked up below come from the builder, so the meet must be large enough for each
    // of them to occur in it.
    MeetBuilder({.entries = 40, .units = 5}).write(folder.mainDatabase());
    ado::Connection connection(folder.mainDatabase());
    const struct {
        QString table, column, value;
        // The length the text must have in UTF-16. 𠮷 lies outside the basic plane and takes two
        // units, so 𠮷祥云 has 2 + 1 + 1 = 4.
        int utf16Units;
    } cases[] = {
        {u"运动员"_s, u"姓名"_s, u"陶喆"_s, 2},           {u"运动员"_s, u"姓名"_s, u"王堃"_s, 2},
        {u"运动员"_s, u"姓名"_s, u"𠮷祥云"_s, 4},         {u"单位"_s, u"单位名称"_s, u"O'Neil国际学校"_s, 10},
        {u"单位"_s, u"单位名称"_s, u"100%希望小学"_s, 8}, {u"单位"_s, u"单位名称"_s, u"𠮷安中学"_s, 5},
    };
    for (const auto& c : cases) {
        // Checks the literal itself first, so a text already damaged in the source is not mistaken
        // for a fault of the database.
        EXPECT_EQ(c.value.size(), c.utf16Units) << c.value.toStdString();
        ado::Recordset rs;
        rs.open(c.table, connection, ado::LockType::ReadOnly);
        // The apostrophe and the percent sign have meanings of their own in SQL literals and
        // patterns; the row is found only if the filter takes them as plain characters.
        rs.setFilter({{c.column, c.value}});
        ASSERT_GE(rs.recordCount(), 1) << c.value.toStdString();
        EXPECT_EQ(rs.value(c.column).text(), c.value);
    }
}

TEST(MeetBuilder, TheSameSeedGivesTheSameMeetAndAnotherSeedAnotherOne) {
    // Each call builds its meet in a folder of its own, so two dumps share no rows. Reading by
    // rowid makes the order of insertion part of the comparison.
    auto dump = [](const MeetShape& shape) {
        testsupport::TempProgramFolder folder;
        MeetBuilder(shape).write(folder.mainDatabase());
        const SqliteFile db(folder.mainDatabase());
        QStringList out;
        for (const QString& table :
             {u"单位"_s, u"项目"_s, u"分组"_s, u"运动员"_s, u"预备进程"_s, u"比赛进程"_s})
            out << db.rows(u"select * from "_s + table + u" order by rowid"_s);
        return out;
    };
    const MeetShape shape{.entries = 300, .units = 10, .seed = 11};
    const QStringList first = dump(shape);
    EXPECT_EQ(dump(shape), first);
    MeetShape other = shape;
    other.seed = 12;
    EXPECT_NE(dump(other), first);
}

TEST(MeetBuilder, AMeetTheDatabaseRefusesLeavesNothingOfItBehind) {
    testsupport::TempProgramFolder folder;
    const MeetBuilder meet({.entries = 60, .seed = 5});
    // Without results there would be no repeated key in 比赛进程, and the second write would have no
    // reason to be refused.
    ASSERT_GT(meet.resultCount(), 0);
    meet.write(folder.mainDatabase());
    const SqliteFile db(folder.mainDatabase());
    // Counts units and entries as well as heats, so rows stored before the refusal would show even
    // though the refused table is another one.
    const QString counts = u"select (select count(*) from 单位), (select count(*) from 运动员), "
                           u"(select count(*) from 预备进程), (select count(*) from 比赛进程)"_s;
    // Taken after the first write, so it stands for one whole meet, not for an empty database.
    const QString before = db.value(counts);
    EXPECT_NE(testsupport::errorOf([&] { meet.write(folder.mainDatabase()); }), 0)
        << "the second copy repeats the heat numbers of 比赛进程";
    EXPECT_EQ(db.value(counts), before);
}

TEST(MeetBuilder, AShapeOutOfItsRangesIsRefused) {
    // The cases step just past a limit, such as 100 units or one event more than the pool, so a
    // limit that is off by one shows.
    const struct {
        const char* name;
        MeetShape shape;
    } cases[] = {
        {"no unit", {.units = 0}},
        {"a hundred units: codes have two digits", {.units = 100}},
        {"more events than the pool", {.events = MeetBuilder::eventPool() + 1}},
        {"more groups than the pool", {.groups = MeetBuilder::groupPool() + 1}},
        {"more events per athlete than events", {.events = 2, .eventsPerAthlete = 3}},
        {"fewer than no entries", {.entries = -1}},
    };
    // The constructor itself must throw, before a write is asked for, so no database is set up
    // here.
    for (const auto& c : cases)
        EXPECT_THROW(MeetBuilder{c.shape}, std::invalid_argument) << c.name;
}

} // namespace
