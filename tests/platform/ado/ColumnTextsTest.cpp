/*
 * Checks how columnTexts turns one field of a recordset into a string list. One test runs the same
 * five stored units through each way of treating empty and blank texts, the other changes sort and
 * filter between calls. Whole lists are compared, so the order of the texts counts as much as
 * their number.
 */
#include "AdoTestDb.h"

#include "platform/ado/ColumnTexts.h"

using namespace adotest;
using namespace Qt::StringLiterals;

namespace {

// The units of a pick list, as each list treats a unit of blanks or none.
TEST(ColumnTexts, EachListTakesTheUnitsItsRuleKeeps) {
    TestDb db;
    db.exec(u"INSERT INTO 运动员 (ID, 单位) VALUES "
            u"('1', ' 一中 '), ('2', ''), ('3', '  '), ('4', NULL), ('5', '二中')"_s);
    struct Case {
        ado::Blanks blanks;
        QStringList texts;
    };
    // Null counts as an empty text here, so under Keep rows 2 and 4 both give one.
    const Case cases[] = {
        {ado::Blanks::Keep, {u" 一中 "_s, u""_s, u"  "_s, u""_s, u"二中"_s}},
        {ado::Blanks::SkipEmpty, {u" 一中 "_s, u"  "_s, u"二中"_s}},
        {ado::Blanks::SkipBlank, {u" 一中 "_s, u"二中"_s}},
        {ado::Blanks::TrimAndSkip, {u"一中"_s, u"二中"_s}},
    };
    for (const Case& c : cases) {
        ado::Recordset rs;
        rs.open(u"select * from 运动员"_s, db.connection());
        EXPECT_EQ(ado::columnTexts(rs, u"单位"_s, c.blanks), c.texts) << int(c.blanks);
        // Reading the column moves the recordset's own cursor, which ends past the last row.
        EXPECT_TRUE(rs.eof()) << int(c.blanks);
    }
}

TEST(ColumnTexts, FollowTheRecordsetsOrderAndFilter) {
    TestDb db;
    db.addThreeAthletes();
    ado::Recordset rs;
    rs.open(u"select * from 运动员"_s, db.connection());
    rs.setSort(u"ID DESC"_s);
    EXPECT_EQ(ado::columnTexts(rs, u"姓名"_s), (QStringList{u"王五"_s, u"李四"_s, u"张三"_s}));
    rs.setFilter({{u"单位"_s, u"一中"_s}});
    EXPECT_EQ(ado::columnTexts(rs, u"姓名"_s), (QStringList{u"王五"_s, u"张三"_s}));
    rs.setFilter({{u"单位"_s, u"三中"_s}});
    EXPECT_EQ(ado::columnTexts(rs, u"姓名"_s), QStringList{});
}

} // namespace
