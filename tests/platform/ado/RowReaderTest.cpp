#include "AdoTestDb.h"

#include "platform/ado/RowReader.h"

using namespace adotest;
using namespace Qt::StringLiterals;

namespace {

class RowReaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        db.addThreeAthletes(); // 得分 5, 0 and Null
        // A text in the number column, a number in a text column, an empty text, a row deleted before
        // the last so the rowids have a gap.
        db.exec(u"INSERT INTO 运动员 (ID, 姓名, 单位, 得分, 名次) VALUES ('004', '', '三中', '弃权', 2), "
                u"('005', 'x', 'y', 1, '1'), ('006', '赵六', '一中', 2.5, ' 3')"_s);
        db.exec(u"DELETE FROM 运动员 WHERE ID = '005'"_s);
        conn = db.connection();
    }

    // Every cell of every row a reader goes through, as "a|b|c" lines joined by "; " (show()).
    static std::string readThrough(ado::RowReader& reader, int columns) {
        std::string out;
        while (reader.next()) {
            if (!out.empty()) out += "; ";
            for (int c = 0; c < columns; ++c)
                out += (c ? "|" : "") + show(reader.value(c));
        }
        return out;
    }

    // The same of a recordset opened on the same source.
    std::string recordsetRows(const QString& source, const std::vector<vb::Variant>& parameters) {
        ado::Recordset rs;
        rs.open(source, conn, ado::LockType::ReadOnly, parameters);
        std::string out;
        for (int r = 0; r < rs.recordCount(); ++r) {
            if (!out.empty()) out += "; ";
            for (int c = 0; c < rs.fieldCount(); ++c)
                out += (c ? "|" : "") + show(rs.viewValue(r, c));
        }
        return out;
    }

    TestDb db;
    ado::Connection conn;
};

TEST_F(RowReaderTest, ReadsEachRowOnceInTableOrderAsARecordsetReadsIt) {
    const struct {
        QString source;
        std::vector<vb::Variant> parameters;
        int columns;
        QString inTableOrder; // the source of a recordset whose rows in its own order are the reader's
    } cases[] = {
        {u"运动员"_s, {}, 8, u"运动员"_s},
        {u"select * from 运动员 where 单位 = '一中'"_s, {}, 8, u"select * from 运动员 where 单位 = '一中'"_s},
        {u"select 名次, 得分, 姓名 from 运动员 where 得分 is not null or 单位 = ?"_s,
         {vb::Variant(u"一中"_s)},
         3,
         u"select 名次, 得分, 姓名 from 运动员 where 得分 is not null or 单位 = ?"_s},
    };
    for (const auto& c : cases) {
        ado::RowReader reader(conn, c.source, c.parameters);
        EXPECT_EQ(readThrough(reader, c.columns), recordsetRows(c.inTableOrder, c.parameters))
            << c.source.toStdString();
        EXPECT_FALSE(reader.next()) << "past the last row it stays there";
    }
    ado::RowReader reader(conn, u"select 单位, 得分, 名次 from 运动员"_s);
    EXPECT_EQ(reader.fieldIndex(u"名次"_s), 2);
    EXPECT_EQ(reader.fieldIndex(u"ID"_s), -1) << "a column the source does not read";
    ASSERT_TRUE(reader.next());
    const ado::StoredCell unit = reader.cell(0), points = reader.cell(1), place = reader.cell(2);
    EXPECT_EQ(unit.kind, ado::StoredCell::Kind::Text);
    EXPECT_EQ(QString::fromUtf8(unit.text), u"一中"_s);
    EXPECT_EQ(points.kind, ado::StoredCell::Kind::Number);
    EXPECT_EQ(points.number, 5);
    EXPECT_EQ(QString::fromUtf8(place.text), u"1"_s);
    ASSERT_TRUE(reader.next());
    ASSERT_TRUE(reader.next());
    EXPECT_EQ(reader.cell(1).kind, ado::StoredCell::Kind::Null) << "王五 has no points";
    EXPECT_EQ(reader.cell(2).kind, ado::StoredCell::Kind::Null) << "nor a place";
    while (reader.next()) {
    }
    EXPECT_EQ(reader.cell(0).kind, ado::StoredCell::Kind::Null) << "past the last row every cell is Null";
    EXPECT_TRUE(reader.value(0).isNull());
}

// A column that repeats a few texts (单位, 名次) shares them from row to row, one of many different texts
// (ID, 姓名) soon reads each afresh: either way every cell reads as value() reads it.
TEST_F(RowReaderTest, ASharedValueReadsAsTheCellsOwnValue) {
    db.exec(u"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300) "
            u"INSERT INTO 运动员 (ID, 姓名, 单位, 得分, 名次) SELECT printf('%04d', i), '运动员' || i, "
            u"'单位' || (i % 3), i % 2, CASE i % 4 WHEN 0 THEN NULL WHEN 1 THEN '1' WHEN 2 THEN '' "
            u"ELSE ' 3' END FROM n"_s);
    ado::RowReader plain(conn, u"运动员"_s);
    ado::RowReader shared(conn, u"运动员"_s);
    int rows = 0;
    std::string differing;
    while (plain.next()) {
        ASSERT_TRUE(shared.next());
        ++rows;
        for (int c = 0; c < 8; ++c) {
            const std::string own = show(plain.value(c)), sharedText = show(shared.sharedValue(c));
            if (own != sharedText) differing += own + " / " + sharedText + "; ";
        }
    }
    EXPECT_FALSE(shared.next());
    EXPECT_EQ(rows, 305);
    EXPECT_EQ(differing, "");
}

TEST_F(RowReaderTest, RefusesWhatARecordsetRefusesOrASortAndLeavesTheFileFreeOnceThrough) {
    const struct {
        QString source;
        size_t parameters;
        QString said; // part of the refusal's description
    } refused[] = {
        {u"select * from 运动员; delete from 运动员"_s, 0, u"不接受的查询语句"_s},
        {u"select * from 名单 where 姓名 in (select 姓名 from 运动员)"_s, 0, u"不接受的查询语句"_s},
        {u"select 学校 from 运动员"_s, 0, u"找不到列“学校”"_s},
        {u"无此表"_s, 0, u"找不到表“无此表”"_s},
        {u"select * from 运动员 where ID = ?"_s, 0, u"查询参数的个数不符"_s},
        {u"select * from 运动员"_s, 1, u"查询参数的个数不符"_s},
        // A recordset sorts by it; read through, the rows would come in table order unsorted.
        {u"select 姓名, 单位 from 运动员 order by 姓名 desc"_s, 0, u"不能带排序（ORDER BY）"_s},
        {u"select * from 运动员 where 单位 = ? ORDER BY 姓名"_s, 1, u"不能带排序（ORDER BY）"_s},
    };
    for (const auto& r : refused) {
        const std::vector<vb::Variant> parameters(r.parameters, vb::Variant(1));
        const auto read = [&] { ado::RowReader(conn, r.source, parameters); };
        EXPECT_EQ(errorOf(read), vb::err::Database) << r.source.toStdString();
        EXPECT_TRUE(descriptionOf(read).contains(r.said)) << descriptionOf(read).toStdString();
    }
    EXPECT_EQ(errorOf([&] { ado::RowReader(ado::Connection(), u"运动员"_s); }), vb::err::Database);

    // A read left halfway holds the file until the reader goes; one read through lets it go at its end.
    {
        ado::RowReader halfway(conn, u"运动员"_s);
        ASSERT_TRUE(halfway.next());
    }
    ado::RowReader through(conn, u"运动员"_s);
    while (through.next()) {
    }
    db.exec(u"INSERT INTO 运动员 (ID) VALUES ('007')"_s);
    ado::RowReader again(conn, u"select ID from 运动员 where ID = ?"_s, {vb::Variant(u"007"_s)});
    ASSERT_TRUE(again.next());
    EXPECT_EQ(show(again.value(0)), "'007'");
}

} // namespace
