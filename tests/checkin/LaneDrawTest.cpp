/*
 * Checks that drawing lanes shuffles athletes within their event group and leaves the rest of the
 * table alone. A test stores heats through the shared recordset, takes a snapshot with stored(),
 * runs draw() and compares a second snapshot with the first. The comparison has two sides: the
 * sorted athletes per group must be equal, and the cells that take no part in the draw must stay
 * in their rows. The last test lets the database refuse a write and expects the table and the
 * shared recordset as they were.
 */
#include "HeatTableFixture.h"

#include "checkin/LaneDraw.h"
#include "platform/vb/Error.h"
#include "platform/vb/Runtime.h"
#include "support/SqliteFile.h"

#include <QMap>

using namespace Qt::StringLiterals;
using namespace cifix;
using checkin::TableHeat;

namespace {

// Every athlete of an event group as "name/unit/code", sorted, keyed by the trimmed pair.
QMap<QString, QStringList> athletesByGroup(const std::vector<TableHeat>& rows) {
    QMap<QString, QStringList> out;
    for (const TableHeat& t : rows) {
        // Heats without a number and special heats take no part in the draw, so they are left out
        // here; the tests compare their cells directly.
        if (!t.heat.heatNumber || t.heat.isSpecial()) continue;
        for (int l = 1; l <= 8; ++l)
            if (arrangement::hasText(t.heat.name(l)))
                out[vb::trim(t.heat.event) + u'|' + vb::trim(t.heat.group)]
                    << vb::trim(*t.heat.name(l)) + u'/' + vb::trim(arrangement::textOf(t.heat.unit(l))) +
                           u'/' + vb::trim(arrangement::textOf(t.heat.code(l)));
    }
    for (QStringList& l : out)
        l.sort();
    return out;
}

// One letter per lane: athletes in lanes 1 and 2 alone give "xx......". Equal pictures before and
// after mean the draw filled the same lanes.
QString occupiedLanes(const HeatRow& h) {
    QString out;
    for (int l = 1; l <= 8; ++l)
        out += arrangement::hasText(h.name(l)) ? u'x' : u'.';
    return out;
}

class LaneDrawTest : public HeatTableTest {
protected:
    void SetUp() override {
        HeatTableTest::SetUp();
        // The generator is one shared instance, so it is seeded before each test. With a fixed
        // seed and a constant clock the draw repeats itself, and the check that athletes moved
        // does not hang on chance.
        vb::Rng::instance().seed(20240501);
        vb::Rng::instance().setClock([] { return int64_t{36000000}; });
    }

    void draw() { checkin::drawLanes(m_heats, vb::Rng::instance()); }
};

TEST(SpecialHeat, IsMarkedByCapitalSPAnywhereInItsNumber) {
    const struct {
        std::optional<QString> number;
        bool special;
    } cases[] = {{u"012SP"_s, true},
                 {u"QN02SP"_s, true},
                 {u"005sp"_s, false},
                 {u"005"_s, false},
                 {std::nullopt, false}};
    for (const auto& c : cases) {
        HeatRow h;
        h.heatNumber = c.number;
        EXPECT_EQ(h.isSpecial(), c.special) << word(c.number).toStdString();
    }
}

TEST_F(LaneDrawTest, KeepsEveryHeatsLanesAndAthletesWholeWithinTheirEventGroups) {
    HeatRow special = heat(u"012SP"_s, u"100米"_s, u"男子甲组"_s, {u"S1#"_s, u"S2#"_s});
    HeatRow withResult = heat(u"002"_s, u"100米"_s, u"男子甲组"_s, {u"B1"_s, u"B2"_s, u"B3"_s, u"B4"_s});
    withResult.result(2) = u"12.50"_s;
    withResult.place(2) = u"1"_s;
    withResult.round = u"复赛"_s;
    HeatRow nameless = heat(u"003"_s, u"100米"_s, u"女子甲组"_s, {u"-"_s, u"-"_s, u"C3"_s, u"C4"_s, u"C5"_s});
    // Lane 6 gets a unit and a code but no name, so it counts as an empty lane.
    nameless.unit(6) = u"二中"_s;
    nameless.code(6) = u"X6#"_s;
    store(
        {heat(u"001"_s, u"100米"_s, u"男子甲组"_s, {u"-"_s, u"A2"_s, u"A3"_s, u"A4 "_s, u"A5"_s, u"A6"_s}),
         special, withResult, nameless,
         heat(u"005sp"_s, u"100米"_s, u"女子甲组"_s, {u"D1"_s, u"D2"_s, u"D3"_s}),
         heat(std::nullopt, u"100米"_s, u"男子甲组"_s, {u"N1"_s, u"N2"_s}),
         heat(u"004"_s, u"100米"_s, u"男子甲组"_s, {u"E1"_s, u"E2"_s, u"E3"_s, u"E4"_s, u"E5"_s, u"E6"_s})});
    const std::vector<TableHeat> before = stored();

    draw();

    const std::vector<TableHeat> after = stored();
    ASSERT_EQ(after.size(), before.size());
    EXPECT_EQ(athletesByGroup(after), athletesByGroup(before))
        << "each (name, unit, code) whole, in its group";
    EXPECT_NE(names(after), names(before)) << "the draw moves athletes";
    for (size_t i = 0; i < before.size(); ++i) {
        const HeatRow& b = before[i].heat;
        const HeatRow& a = after[i].heat;
        EXPECT_EQ(a.round, b.round);
        // Four leading columns and three blocks of eight lanes (name, unit, code) come first: 4 +
        // 24 = 28. Results take 28 to 35 and places 36 to 43.
        for (int p = 28; p < 44; ++p)
            EXPECT_EQ(a.at(p), b.at(p)) << "results and places stay, position " << p;
        if (!b.heatNumber || b.isSpecial()) {
            EXPECT_EQ(a.cells, b.cells) << "passed over: " << word(b.heatNumber).toStdString();
            continue;
        }
        EXPECT_EQ(occupiedLanes(a), occupiedLanes(b)) << word(b.heatNumber).toStdString();
        for (int l = 1; l <= 8; ++l) {
            if (!arrangement::hasText(b.name(l))) {
                // QString() compares equal to the empty text but not to Null, so a lane that was
                // Null before must hold text after the draw.
                EXPECT_EQ(a.name(l), QString()) << "an empty lane is written as the empty text";
            }
        }
    }
    EXPECT_EQ(after[3].heat.cells[arrangement::HeatRow::unitIndex(6)], u"二中"_s)
        << "a unit and code without a name neither move nor receive an athlete";
    // The draw leaves its sort on the shared recordset. Rows of one group keep their insertion
    // order under it, which puts 012SP between 001 and 002. 男 comes before 女 although its code
    // point is higher, so the order is not by code point.
    EXPECT_EQ(m_heats.sort(), u"项目码,组码"_s);
    QStringList order;
    for (const TableHeat& t : checkin::readHeatTable(m_heats))
        order << word(t.heat.heatNumber);
    EXPECT_EQ(order, (QStringList{u"001"_s, u"012SP"_s, u"002"_s, u"·"_s, u"004"_s, u"003"_s, u"005sp"_s}));
}

TEST_F(LaneDrawTest, WritesEveryHeatOfALargeEventGroupIntoItsOwnRow) {
    // Nineteen heats of six and a last one of two make 116 athletes in one group. The special heat
    // follows the tenth, so it stands at index 10 and shifts the later heats by one row.
    std::vector<HeatRow> rows;
    for (int h = 1; h <= 20; ++h) {
        QStringList lanes;
        for (int l = 1; l <= 6; ++l)
            lanes << (h == 20 && l > 2 ? u"-"_s : u"H%1L%2"_s.arg(h).arg(l));
        rows.push_back(heat(u"%1"_s.arg(h, 3, 10, QChar(u'0')), u"400米"_s, u"男"_s, lanes));
        if (h == 10) rows.push_back(heat(u"099SP"_s, u"400米"_s, u"男"_s, {u"S#"_s}));
    }
    store(rows);
    const std::vector<TableHeat> before = stored();

    draw();

    const std::vector<TableHeat> after = stored();
    EXPECT_EQ(athletesByGroup(after), athletesByGroup(before));
    EXPECT_EQ(after[10].heat.cells, before[10].heat.cells) << "the special heat between them is untouched";
    EXPECT_EQ(occupiedLanes(after.back().heat), u"xx......"_s);
    EXPECT_EQ(after.back().heat.name(8), u""_s) << "the twentieth heat is written too";
}

TEST_F(LaneDrawTest, NeverMixesEventGroupsWhoseJoinedCodesCoincide) {
    // Both pairs join to "100米男子甲组", so a group key without a separator would throw P and Q
    // athletes together.
    store({heat(u"001"_s, u"100米"_s, u"男子甲组"_s, {u"P1"_s, u"P2"_s, u"P3"_s, u"P4"_s}),
           heat(u"002"_s, u"100米男"_s, u"子甲组"_s, {u"Q1"_s, u"Q2"_s, u"Q3"_s, u"Q4"_s})});
    const std::vector<TableHeat> before = stored();

    draw();

    EXPECT_EQ(athletesByGroup(stored()), athletesByGroup(before));
}

TEST_F(LaneDrawTest, AFailureHalfWayLeavesTheTableAsBefore) {
    store({heat(u"001"_s, u"100米"_s, u"男"_s, {u"A1"_s, u"A2"_s, u"A3"_s}),
           heat(u"002"_s, u"200米"_s, u"男"_s, {u"B1"_s, u"B2"_s, u"B3"_s})});
    const std::vector<TableHeat> before = stored();
    {
        // The trigger refuses the update of 002 alone, the heat of the second event group, so a
        // change already made to 001 has to be undone as well.
        SqliteFile db(m_folder.mainDatabase(), SqliteFile::ReadWrite);
        ASSERT_TRUE(db.exec(u"create trigger refuse before update on 预备进程 when old.小组序号 = '002' "
                            u"begin select raise(abort, '磁盘已满'); end"_s));
    }

    EXPECT_THROW(draw(), vb::Error);

    // stored() reads through a fresh recordset and shows the database; m_heats has rows of its own
    // and is checked separately.
    EXPECT_EQ(names(stored()), names(before));
    EXPECT_EQ(names(checkin::readHeatTable(m_heats)), names(before))
        << "the shared recordset shows the table";
}

} // namespace
