/*
 * Checks how a recordset's view of an athletes table is filtered, sorted and searched, together
 * with the collation that decides the order. A fixture test inserts its rows through db, then
 * calls open(), then changes the view and compares the IDs it shows, so the insert has to come
 * before open(). Expected orders are mostly written out by hand. One test instead works them out
 * with compareValues and a stable sort, and the large table is checked by comparing sampled
 * neighbouring rows.
 */
#include "AdoTestDb.h"

#include "platform/ado/Collation.h"

#include <QHash>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numeric>
#include <span>

using namespace adotest;
using namespace Qt::StringLiterals;

namespace {

class FilterSortFind : public ::testing::Test {
protected:
    void SetUp() override { conn = db.connection(); }
    // Kept out of SetUp because the table is still empty there: rows are read when the statement
    // is opened, so a test inserts first and calls this afterwards.
    void open() { rs.open(u"select * from 运动员"_s, conn); }

    // Members are destroyed in reverse order, so the recordset goes first, then the connection,
    // and the database last. Keep db declared before the two that use it.
    TestDb db;
    ado::Connection conn;
    ado::Recordset rs;
};

TEST_F(FilterSortFind, FilterMatchesValuesWithAnApostropheAndAPercentSignAsData) {
    // The rows differ from the first in one respect each. Row 2 lacks the apostrophe, row 3 has x
    // where row 1 has the percent sign, and row 4 is in another group. Were the percent sign a
    // wildcard, row 3 would pass the first filter as well.
    db.exec(u"INSERT INTO 运动员 (ID, 姓名, 项目码, 组码) VALUES "
            u"('1', 'O''Neil', '男子五项%跳远', '甲组男子'),"
            u"('2', 'ONeil', '男子五项跳远', '甲组男子'),"
            u"('3', 'O''Neil', '男子五项x跳远', '甲组男子'),"
            u"('4', 'O''Neil', '男子五项%跳远', '乙组男子')"_s);
    open();
    // A row has to match both pairs. Row 4 has the right event but the wrong group, so row 1 alone
    // is left.
    rs.setFilter({{u"项目码"_s, u"男子五项%跳远"_s}, {u"组码"_s, u"甲组男子"_s}});
    EXPECT_EQ(column(rs, u"ID"_s), "1");
    EXPECT_EQ(rs.filterText().toStdString(), "项目码 = '男子五项%跳远' and 组码 = '甲组男子'");
    rs.setFilter({{u"姓名"_s, u"O'Neil"_s}});
    EXPECT_EQ(column(rs, u"ID"_s), "1,3,4");
    EXPECT_EQ(rs.filterText().toStdString(), "姓名 = 'O'Neil'") << "the text is built with nothing added";
    EXPECT_EQ(show(rs.value(u"ID"_s)), "'1'") << "the first passing row is current";
}

TEST_F(FilterSortFind, EmptyValueMatchesOnlyTheEmptyTextNeverNull) {
    db.exec(
        u"INSERT INTO 运动员 (ID, 名次, 得分) VALUES ('1', '', 0), ('2', NULL, NULL), ('3', ' ', 0.0), ('4', '12', 12)"_s);
    open();
    // A text column compares the value exactly, so "" finds row 1 and not the single space of row
    // 3. A number column compares by number: "0" finds both 0 and 0.0, and " 12 " finds 12 despite
    // its spaces. A value that is no number, "" or "abc", finds no row there; it does not count as
    // 0.
    struct Case {
        const char16_t* field;
        const char16_t* value;
        const char* ids;
    } cases[] = {
        {u"名次", u"", "1"},     {u"名次", u" ", "3"},    {u"名次", u"12", "4"}, {u"得分", u"0", "1,3"},
        {u"得分", u"12.0", "4"}, {u"得分", u" 12 ", "4"}, {u"得分", u"", ""},    {u"得分", u"abc", ""},
    };
    for (const Case& c : cases) {
        rs.setFilter({{QString::fromUtf16(c.field), QString::fromUtf16(c.value)}});
        EXPECT_EQ(column(rs, u"ID"_s), c.ids) << rs.filterText().toStdString();
        // The expected count is the number of comma-separated IDs. An empty list needs its own
        // branch because splitting an empty string still gives one piece, which would count as 1.
        EXPECT_EQ(rs.recordCount(),
                  c.ids[0] ? static_cast<int>(QString::fromLatin1(c.ids).split(u',').size()) : 0);
    }
    rs.clearFilter();
    EXPECT_EQ(rs.recordCount(), 4);
}

TEST_F(FilterSortFind, UnknownFilterFieldKeepsThePreviousFilter) {
    db.addThreeAthletes();
    open();
    rs.setFilter({{u"单位"_s, u"一中"_s}});
    // The table has no such column. The error has to come before the old filter is touched, so
    // both the text and the passing rows 001 and 003 stay as they were.
    EXPECT_EQ(errorOf([&] { rs.setFilter({{u"学校"_s, u"一中"_s}}); }), vb::err::ItemNotFound);
    EXPECT_EQ(rs.filterText().toStdString(), "单位 = '一中'");
    EXPECT_EQ(column(rs, u"ID"_s), "001,003");
}

TEST(Collation, NamesSortInPinyinOrder) {
    // li < wang < zhang, where code point order would put 张 first.
    EXPECT_LT(ado::compareTexts(u"李"_s, u"王"_s), 0);
    EXPECT_LT(ado::compareTexts(u"王"_s, u"张"_s), 0);
    EXPECT_LT(ado::compareTexts(u"男子五项"_s, u"男子五项%跳远"_s), 0) << "a proper prefix sorts first";
    EXPECT_LT(ado::compareTexts(u"Y"_s, u"Yb"_s), 0);
    // Null sorts before the empty text, and the empty text before other text. Numbers compare by
    // value, so 9 comes before 10 although "10" would come before "9" as text.
    EXPECT_LT(ado::compareValues(vb::Variant::null(), vb::Variant(u""_s)), 0);
    EXPECT_LT(ado::compareValues(vb::Variant(u""_s), vb::Variant(u"阿"_s)), 0);
    EXPECT_LT(ado::compareValues(vb::Variant(9), vb::Variant(10)), 0);
}

TEST_F(FilterSortFind, SortIsStableWithNullFirstAndNamesInPinyinOrder) {
    db.exec(u"INSERT INTO 运动员 (ID, 姓名, 单位, 得分) VALUES "
            u"('1', '张三', '一中', 9), ('2', NULL, '二中', NULL), ('3', '李四', '一中', 10),"
            u"('4', '', '二中', 2), ('5', '王五', '二中', 10), ('6', '李四', '二中', NULL)"_s);
    open();
    // Descending reverses the comparison, not the finished list: rows 3 and 6 share a name and
    // stand as 3,6 both ways, where a reversed list would give 6,3. Spaces around names and commas
    // are ignored, desc may be in either case, and an empty sort gives the table order back.
    struct Case {
        const char16_t* sort;
        const char* ids;
    } cases[] = {
        {u"姓名", "2,4,3,6,5,1"},      {u"姓名 DESC", "1,5,3,6,4,2"}, {u"单位,姓名", "2,4,6,5,3,1"},
        {u"得分 desc", "3,5,1,4,2,6"}, {u"得分", "2,6,4,1,3,5"},      {u" 单位 , 得分 DESC ", "5,4,2,6,3,1"},
        {u"", "1,2,3,4,5,6"},
    };
    for (const Case& c : cases) {
        const QString sort = QString::fromUtf16(c.sort);
        rs.setSort(sort);
        EXPECT_EQ(column(rs, u"ID"_s), c.ids) << sort.toStdString();
        EXPECT_EQ(rs.sort(), sort) << "kept verbatim";
        EXPECT_EQ(rs.currentViewRow(), 0);
    }
    rs.setSort(u"单位"_s);
    // The first name is a real column and the second is not. The whole sort is refused, so the
    // earlier one stays in force instead of half of the new one.
    EXPECT_EQ(errorOf([&] { rs.setSort(u"单位,学校"_s); }), vb::err::ItemNotFound);
    EXPECT_EQ(rs.sort().toStdString(), "单位");
}

// A column may hold numbers and texts side by side; whole and fractional numbers, huge ones, several key
// columns and equal rows all keep the order rules: Null, "", numbers by value, texts, all reversed when
// descending, equal rows in table order.
TEST_F(FilterSortFind, MixedNumbersAndTextsSortByEveryKeyColumnKeepingEqualRowsInOrder) {
    db.exec(u"INSERT INTO 运动员 (ID, 单位, 姓名, 得分) VALUES ('1', '一中', '张三', 2.5), ('2', '二中', "
            u"NULL, -3),"
            u"('3', '一中', '李四', 'DNS'), ('4', '二中', '', 0), ('5', '一中', '王五', NULL),"
            u"('6', '二中', '李四', 1e12), ('7', '一中', '张三', 2.5), ('8', '二中', '王五', ''),"
            u"('9', '一中', '李四', 0), ('10', '二中', '张三', 'DQ')"_s);
    open();
    // Rows 4 and 9 both score 0 and rows 1 and 7 both score 2.5, so they keep that order in both
    // directions. Under the name sort, 李四 gives 6,9,3: unit 二中 comes first, then within 一中 the
    // number 0 comes before the text DNS.
    const std::pair<const char16_t*, const char*> cases[] = {
        {u"得分", "5,8,2,4,9,1,7,6,3,10"},      {u"得分 DESC", "10,3,6,1,7,4,9,2,8,5"},
        {u"单位,姓名", "2,4,6,8,10,3,9,5,1,7"}, {u"单位,得分 DESC", "10,6,4,2,8,3,1,7,9,5"},
        {u"得分,单位", "5,8,2,4,9,1,7,6,3,10"}, {u"姓名 DESC,单位,得分", "10,1,7,8,5,6,9,3,4,2"},
    };
    for (const auto& [sort, ids] : cases) {
        rs.setSort(QString::fromUtf16(sort));
        EXPECT_EQ(column(rs, u"ID"_s), ids) << QString::fromUtf16(sort).toStdString();
    }
}

// Many rows of few distinct values, near the edges where whole numbers stop fitting a small key: every
// sort of one, two or three columns, either way, gives the order of a stable sort that compares the
// values one by one by the collation.
TEST_F(FilterSortFind, EverySortGivesTheOrderOfComparingValuesOneByOne) {
    // The outer values are -2^30 and 2^30 - 1. The list below starts one step outside each of
    // them, with -1073741825 and 1073741824, so both sides of each edge get sorted.
    const QString wholeNumbers = u"-1073741824, -1073741823, -1, 0, 7, 1073741823"_s;
    const QString beyond = u"-1073741825, 1073741824, 0.5, -1e300, 9e15"_s;
    const QString texts = u"NULL, '', '跳远', 'DNS', '1'"_s;
    // Each fixture adds values to the one before. The lists are split at comma and space further
    // down, so no value may contain that pair.
    const struct {
        const char* what;
        QString scores;
    } fixtures[] = {
        {"whole numbers", wholeNumbers},
        {"whole numbers and texts", wholeNumbers + u", "_s + texts},
        {"numbers beyond a small key", wholeNumbers + u", "_s + beyond + u", "_s + texts},
    };
    const QStringList sorts{u"得分"_s,
                            u"得分 DESC"_s,
                            u"单位,得分"_s,
                            u"得分 desc,单位"_s,
                            u"单位 DESC,得分 DESC"_s,
                            u"姓名,得分,单位"_s,
                            u"得分,姓名 DESC,单位 DESC"_s};
    for (const auto& fixture : fixtures) {
        db.exec(u"DELETE FROM 运动员"_s);
        const QStringList scores = fixture.scores.split(u", "_s);
        const QStringList units{u"NULL"_s, u"'一中'"_s, u"'二中'"_s, u"''"_s};
        const QStringList names{u"'张三'"_s, u"'李四'"_s, u"NULL"_s};
        QStringList rows;
        // The multipliers 7, 5 and 13 share no factor with the list sizes (4, 3, and 6, 11 or 16),
        // so every value turns up, in scattered order. Whole combinations repeat too: with 16
        // scores, rows 0 and 48 agree in unit, name and score. Even a sort of three columns
        // therefore meets equal rows and has to keep their order.
        for (int i = 0; i < 240; ++i)
            rows << u"('%1', %2, %3, %4)"_s.arg(i).arg(units[(i * 7) % units.size()],
                                                       names[(i * 5) % names.size()],
                                                       scores[(i * 13) % scores.size()]);
        db.exec(u"INSERT INTO 运动员 (ID, 单位, 姓名, 得分) VALUES "_s + rows.join(u", "_s));
        rs.close();
        open();
        for (const QString& sort : sorts) {
            std::vector<std::pair<int, bool>> keys; // column, descending
            for (const QString& piece : sort.split(u','))
                keys.emplace_back(rs.fieldIndex(piece.split(u' ').first()),
                                  piece.endsWith(u"desc"_s, Qt::CaseInsensitive));
            // The row numbers start in table order, which the stable sort then keeps for equal
            // rows. This holds only while the view itself is unsorted.
            std::vector<int> expected(static_cast<size_t>(rs.recordCount()));
            std::iota(expected.begin(), expected.end(), 0);
            // The first key column that differs decides. Returning false when none does marks the
            // rows as equal, as a strict ordering must, and leaves them to the sort's stability.
            std::stable_sort(expected.begin(), expected.end(), [&](int a, int b) {
                for (const auto& [c, descending] : keys) {
                    const int order = ado::compareValues(rs.viewValue(a, c), rs.viewValue(b, c));
                    if (order != 0) return descending ? order > 0 : order < 0;
                }
                return false;
            });
            // Bookmarks are compared instead of row numbers, because a row's number in the view
            // changes with the sort. The expected ones are therefore collected before setSort is
            // called.
            std::vector<qint64> expectedIds, ids;
            for (int r : expected)
                expectedIds.push_back(rs.viewBookmark(r));
            rs.setSort(sort);
            for (int r = 0; r < rs.recordCount(); ++r)
                ids.push_back(rs.viewBookmark(r));
            EXPECT_EQ(ids, expectedIds) << fixture.what << ": " << sort.toStdString();
            // Back to table order, since the next round reads its values by view row and takes
            // those numbers as table positions.
            rs.setSort(QString());
        }
    }
}

// Results kept as text ("10.12", "2:31.2") sort by the numbers they stand for, which the caller works out
// from the whole row; Null still first, and the column's text order back once the key is taken away.
TEST_F(FilterSortFind, AColumnGivenAnOrderOfItsOwnSortsByTheNumberTheCallerGivesItsRow) {
    db.exec(u"INSERT INTO 运动员 (ID, 单位, 名次) VALUES ('1', '一中', '10.12'), ('2', '一中', '8.95'),"
            u"('3', '二中', NULL), ('4', '一中', '2:31.2'), ('5', '二中', '9.40'), ('6', '一中', '')"_s);
    open();
    const int id = rs.fieldIndex(u"ID"_s);
    // "2:31.2" stands for 2 * 60 + 31.2 = 151.2. The Null row is given -1 and the empty text 0, so
    // both come before the real results.
    const QHash<QString, double> seconds{{u"1"_s, 10.12}, {u"2"_s, 8.95}, {u"3"_s, -1.0},
                                         {u"4"_s, 151.2}, {u"5"_s, 9.4},  {u"6"_s, 0.0}};
    // The function gets the whole row, indexed by field number, and finds its key through the ID
    // column. It captures by reference, so id and seconds must live for as long as rs may sort
    // with it.
    rs.setColumnOrder(u"名次"_s, [&](std::span<const vb::Variant> row) {
        return seconds.value(row[static_cast<size_t>(id)].text());
    });
    const std::pair<const char16_t*, const char*> cases[] = {
        {u"名次", "3,6,2,5,1,4"}, {u"名次 DESC", "4,1,5,2,6,3"}, {u"单位,名次", "3,5,6,2,1,4"}};
    for (const auto& [sort, ids] : cases) {
        rs.setSort(QString::fromUtf16(sort));
        EXPECT_EQ(column(rs, u"ID"_s), ids) << QString::fromUtf16(sort).toStdString();
    }
    rs.requery();
    EXPECT_EQ(column(rs, u"ID"_s), "3,5,6,2,1,4") << "kept by a requery";
    rs.refresh();
    rs.setSort(u"名次"_s);
    EXPECT_EQ(column(rs, u"ID"_s), "3,6,2,5,1,4") << "kept by a new opening";
    // An empty function takes the order away. After the requery the texts compare by their
    // characters again, so "10.12" and "2:31.2" come before "8.95".
    rs.setColumnOrder(u"名次"_s, {});
    rs.requery();
    EXPECT_EQ(column(rs, u"ID"_s), "3,6,1,4,2,5") << "the texts' own order";
}

// An order of the caller's that finds no number for a row (NaN) puts that row after every number, the
// same wherever it stands in the table, and Null still first.
TEST_F(FilterSortFind, ARowWhoseOrderIsNoNumberSortsAfterEveryNumber) {
    db.exec(
        u"INSERT INTO 运动员 (ID, 名次) VALUES ('1', 'x'), ('2', '3'), ('3', NULL), ('4', '1'), ('5', '2')"_s);
    open();
    const int id = rs.fieldIndex(u"ID"_s);
    rs.setColumnOrder(u"名次"_s, [&](std::span<const vb::Variant> row) {
        const QString text = row[static_cast<size_t>(id)].text();
        // The key comes from the ID and not from the sorted column, so row 2 sorts by 2 although
        // its text is '3'. The Null row would get 3, yet it stands first: Null is placed before
        // the caller's number counts.
        return text == u"1"_s ? std::nan("") : text.toDouble();
    });
    // Descending turns the whole order round: the row without a number comes first and Null last.
    const std::pair<const char16_t*, const char*> cases[] = {{u"名次", "3,2,4,5,1"},
                                                             {u"名次 DESC", "1,5,4,2,3"}};
    for (const auto& [sort, ids] : cases) {
        rs.setSort(QString::fromUtf16(sort));
        EXPECT_EQ(column(rs, u"ID"_s), ids) << QString::fromUtf16(sort).toStdString();
    }
}

TEST_F(FilterSortFind, SortSurvivesFilterChanges) {
    db.addThreeAthletes();
    open();
    rs.setSort(u"姓名"_s);
    rs.setFilter({{u"单位"_s, u"一中"_s}});
    EXPECT_EQ(column(rs, u"姓名"_s), "王五,张三");
    rs.clearFilter();
    EXPECT_EQ(column(rs, u"姓名"_s), "李四,王五,张三");
}

// A sort repeated after a change must not rest on what was worked out for the old names. Every
// case sorts once, changes a name or gives one up, and sorts again by the same column.
TEST_F(FilterSortFind, ANameThatChangedSortsByItsNewText) {
    struct Case {
        const char* change;
        std::function<void(TestDb&, ado::Recordset&)> make;
        const char* names;
    } cases[] = {
        {"edited",
         [](TestDb&, ado::Recordset& r) {
             // find searches from the current row on. Setting the sort made the first view row
             // current, so 001 is reached although it stands last by name.
             r.find(u"ID"_s, u"001"_s);
             r.setValue(u"姓名"_s, u"安六"_s);
             r.update();
         },
         "安六,李四,王五"},
        {"edit cancelled",
         [](TestDb&, ado::Recordset& r) {
             r.find(u"ID"_s, u"001"_s);
             r.setValue(u"姓名"_s, u"安六"_s);
             r.cancelUpdate();
         },
         "李四,王五,张三"},
        {"added",
         [](TestDb&, ado::Recordset& r) {
             r.addNew();
             r.setValue(u"姓名"_s, u"阿七"_s);
             r.update();
         },
         "阿七,李四,王五,张三"},
        {"changed in the table, then requeried",
         [](TestDb& d, ado::Recordset& r) {
             d.exec(u"UPDATE 运动员 SET 姓名 = '艾八' WHERE ID = '001'"_s);
             r.requery();
         },
         "艾八,李四,王五"},
        {"changed in the table, then resynced",
         [](TestDb& d, ado::Recordset& r) {
             d.exec(u"UPDATE 运动员 SET 姓名 = '艾八' WHERE ID = '001'"_s);
             r.resync();
         },
         "艾八,李四,王五"},
    };
    for (const Case& c : cases) {
        db.exec(u"DELETE FROM 运动员"_s);
        db.addThreeAthletes();
        // A recordset of its own for each case, so no sort, edit or position carries over from the
        // case before.
        ado::Recordset names;
        names.open(u"select * from 运动员"_s, conn);
        names.setSort(u"姓名"_s);
        ASSERT_EQ(column(names, u"姓名"_s), "李四,王五,张三");
        c.make(db, names);
        names.setSort(u"姓名"_s);
        EXPECT_EQ(column(names, u"姓名"_s), c.names) << c.change;
    }
}

TEST_F(FilterSortFind, FindSearchesForwardFromTheCurrentRow) {
    db.exec(u"INSERT INTO 运动员 (ID, 组码) VALUES ('1', '甲'), ('2', '乙'), ('3', '甲'), ('4', 'O''K')"_s);
    open();
    EXPECT_TRUE(rs.find(u"组码"_s, u"甲"_s));
    EXPECT_EQ(show(rs.value(u"ID"_s)), "'1'") << "the current row is included";
    // Without this step the next find would stop at row 1 again, as the current row is part of the
    // search.
    rs.moveNext();
    EXPECT_TRUE(rs.find(u"组码"_s, u"甲"_s));
    EXPECT_EQ(show(rs.value(u"ID"_s)), "'3'");
    EXPECT_FALSE(rs.find(u"组码"_s, u"乙"_s)) << "rows behind the current one are not searched";
    EXPECT_TRUE(rs.eof());
    EXPECT_FALSE(rs.find(u"组码"_s, u"甲"_s)) << "no current row: EOF without an error";
    rs.moveFirst();
    EXPECT_TRUE(rs.find(u"组码"_s, u"O'K"_s));
    EXPECT_EQ(errorOf([&] { rs.find(u"学校"_s, u"甲"_s); }), vb::err::ItemNotFound);
}

TEST_F(FilterSortFind, FindOnAnEmptyTableEndsAtEof) {
    open();
    EXPECT_FALSE(rs.find(u"组码"_s, u"甲"_s));
    EXPECT_TRUE(rs.eof());
}

// How fast the sort is stands in the benchmark beside raw SQLite's ORDER BY (BM_Sort).
TEST_F(FilterSortFind, FiftyThousandRowsSortByUnitThenNameInTheCollationsOrder) {
    // The two characters of a name repeat together only after 60000 rows, the least common
    // multiple of 20000 and 300, so all 50000 names differ. The 97 units hold about 515 rows each,
    // which leaves most of the ordering to the name.
    db.exec(u"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 50000) "
            u"INSERT INTO 运动员 (ID, 姓名, 单位) SELECT i, char(0x4e00 + (i * 7919) % 20000) || char(0x4e00 "
            u"+ i % 300), "
            u"'单位' || (i % 97) FROM n"_s);
    open();
    rs.setSort(u"单位,姓名"_s);
    // Comparing neighbours needs no second sort to check against. The step of 997 samples 51 pairs
    // spread over the view.
    for (int r = 1; r < rs.recordCount(); r += 997) {
        // Columns 3 and 1 are taken by position as unit and name, so this depends on the column
        // order of the table. Names need to be in order only where the two units compare equal.
        const int c = ado::compareTexts(rs.viewValue(r - 1, 3).text(), rs.viewValue(r, 3).text());
        EXPECT_LE(c, 0);
        if (c == 0) {
            EXPECT_LE(ado::compareTexts(rs.viewValue(r - 1, 1).text(), rs.viewValue(r, 1).text()), 0);
        }
    }
}

} // namespace
