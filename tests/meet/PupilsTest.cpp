#include "meet/Pupils.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// A row as stored: a null QString stands for Null.
meet::EntryRow row(const QString& unit, const QString& name, const QString& sex) {
    const auto cell = [](const QString& s) { return s.isNull() ? meet::Cell() : meet::Cell(s); };
    meet::EntryRow r{meet::Cell(), cell(name), cell(unit), meet::Cell(), meet::Cell()};
    r.sex = cell(sex);
    return r;
}

} // namespace

// Who is one pupil: one unit (blanks and line breaks at its ends no part of it), one name as every road reads
// it, one sex. A row that says no sex is the pupil's of its unit and name whose rows say one, nobody's beside
// a boy and a girl, and of no sex where no row says one; a row without a name is nobody's.
TEST(Pupils, OnePupilIsOneUnitOneNameAsReadAndOneSexWithTheRuleForARowWithoutASex) {
    const QString N; // Null
    const std::vector<meet::EntryRow> rows{
        row(u"五年级二班"_s, u"王浩"_s, u"男"_s),        // 0
        row(u" 五年级二班\n"_s, u"王　浩"_s, u"男子"_s), // 1: the boy of 0
        row(u"五年级二班"_s, u"王浩"_s, u"女"_s),        // 2: a girl of that name
        row(u"五年级一班"_s, u"王浩"_s, u"男"_s),        // 3: a boy of another class
        row(u"五年级二班"_s, u"王浩"_s, u"M"_s),         // 4: the boy's or the girl's
        row(u"五年级一班"_s, u"王浩\u200B"_s, N),        // 5: the boy of 3
        row(u"五年级一班"_s, u"李明"_s, u""_s),          // 6: no row of 李明 says a sex
        row(u"五年级一班"_s, u"李明"_s, N),              // 7: the same pupil as 6
        row(u"五年级一班"_s, u"\u3164"_s, u"男"_s),      // 8: no name
        row(N, u"李明"_s, N),                            // 9: 李明 of no unit
    };
    const std::vector<meet::RowPupil> p = meet::pupilsOf(rows);
    ASSERT_EQ(p.size(), rows.size());
    const auto same = [&](std::size_t a, std::size_t b) { return meet::samePupil(p[a], p[b]); };
    EXPECT_TRUE(same(0, 1));
    EXPECT_FALSE(same(0, 2)) << "a boy and a girl of one name";
    EXPECT_FALSE(same(0, 3)) << "namesakes of two classes";
    EXPECT_TRUE(p[4].eitherOfTwo);
    EXPECT_FALSE(same(4, 0) || same(4, 2) || same(4, 4)) << "nobody's";
    EXPECT_TRUE(same(3, 5));
    EXPECT_TRUE(same(6, 7));
    EXPECT_EQ(p[6].pupil.sex, meet::Sex::Neither);
    EXPECT_FALSE(same(6, 9));
    EXPECT_FALSE(p[8].known());
    EXPECT_FALSE(same(8, 8));
    EXPECT_EQ(p[1].pupil.unit, u"五年级二班"_s);
    EXPECT_EQ(p[1].pupil.name, u"王浩"_s);
    EXPECT_EQ(p[1].pupil.sex, meet::Sex::Male);
}

// The rows of each pupil, as every walk that lists or sums per pupil takes them: each pupil once, in the
// order of his first row, with all his rows wherever they stand; a row that is nobody's in none.
TEST(Pupils, TheRowsOfEachPupilAreHisWhereverTheyStand) {
    const std::vector<meet::EntryRow> rows{
        row(u"五年级二班"_s, u"王浩"_s, u"男"_s),  // 0: the boy
        row(u"五年级二班"_s, u"王浩"_s, u"女"_s),  // 1: the girl
        row(u"五年级一班"_s, u"王浩"_s, u"男"_s),  // 2: a boy of another class
        row(u"五年级二班"_s, u"王浩"_s, u"M"_s),   // 3: nobody's
        row(u"五年级二班"_s, u"王 浩"_s, u"男"_s), // 4: the boy of 0
        row(u"五年级一班"_s, u""_s, u"男"_s),      // 5: no name
        row(u"五年级二班"_s, u"王浩"_s, u"女"_s),  // 6: the girl of 1
    };
    const meet::RowsByPupil byPupil = meet::rowsByPupil(meet::pupilsOf(rows));
    using Rows = std::vector<std::size_t>;
    std::vector<Rows> each;
    for (int p = 0; p < int(byPupil.count()); ++p)
        each.emplace_back(byPupil.rowsOf(p).begin(), byPupil.rowsOf(p).end());
    EXPECT_EQ(each, (std::vector<Rows>{{0, 4}, {1, 6}, {2}}));
    const int nobody = meet::RowsByPupil::nobody;
    EXPECT_EQ(byPupil.pupilOf, (std::vector<int>{0, 1, 2, nobody, 0, nobody, 1}));
}
