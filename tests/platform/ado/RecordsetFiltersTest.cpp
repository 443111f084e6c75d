/*
 * Builds one small athlete table and checks which of its rows remain visible under FilterOn1 to
 * FilterOn5. The fixture writes the rows through one recordset, then opens a second on the same
 * connection, and the tests filter that second one. Results are judged by the IDs still in view
 * and by the filter text the recordset reports.
 */
#include "platform/ado/RecordsetFilters.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/vb/Error.h"
#include "support/TempProgramFolder.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class FilterTest : public testing::Test {
protected:
    void SetUp() override {
        m_connection.open(m_folder.mainDatabase());
        ado::Recordset add;
        add.open(u"select * from 运动员"_s, m_connection);
        // Values go in by column index, so their order must follow the table's own columns. The
        // rows differ just enough that dropping one condition of a filter lets an extra ID
        // through.
        const QStringList rows[] = {
            {u"01001"_s, u"张三"_s, u"男"_s, u"一中"_s, u"少年男子"_s, u"跳高"_s},
            {u"01002"_s, u"O'Neil"_s, u"男"_s, u"一中"_s, u"少年男子"_s, u"跳高"_s},
            {u"02001"_s, u"李四"_s, u"男"_s, u"二中"_s, u"少年男子"_s, u"跳远"_s},
            {u"02002"_s, u"王五"_s, u"女"_s, u"二中"_s, u"少年女子"_s, u"跳高"_s},
            {u"02003"_s, u""_s, u"女"_s, u"二中"_s, u"少年女子"_s, u"跳高"_s},
        };
        for (const QStringList& row : rows) {
            add.addNew();
            for (int c = 0; c < row.size(); ++c)
                add.setValue(c, row[c]);
            add.update();
        }
        m_rs.open(u"select * from 运动员"_s, m_connection);
    }

    // Reads through viewValue(), so it lists the filtered rows in view order without moving the
    // current row.
    QStringList ids() {
        QStringList out;
        for (int r = 0; r < m_rs.recordCount(); ++r)
            out << m_rs.viewValue(r, 0).text();
        return out;
    }

    // Declaration order matters: the recordset is destroyed first, then the connection, and last
    // the folder holding the database.
    testsupport::TempProgramFolder m_folder;
    ado::Connection m_connection;
    ado::Recordset m_rs;
};

TEST_F(FilterTest, TwoConditionsGiveTheUsualFilterTextAndReturnTheSameRecordset) {
    // 02001 passes the group but not the event, and 02002 the event but not the group, so both
    // conditions have to hold.
    ado::Recordset& back = ado::FilterOn2(m_rs, u"项目码"_s, u"跳高"_s, u"组码"_s, u"少年男子"_s);
    EXPECT_EQ(&back, &m_rs);
    EXPECT_EQ(m_rs.filterText(), u"项目码 = '跳高' and 组码 = '少年男子'"_s);
    EXPECT_EQ(ids(), (QStringList{u"01001"_s, u"01002"_s}));
}

TEST_F(FilterTest, FilterMatchesAValueWithAnApostrophe) {
    ado::FilterOn1(m_rs, u"姓名"_s, u"O'Neil"_s);
    EXPECT_EQ(ids(), QStringList{u"01002"_s});
    EXPECT_EQ(m_rs.value(u"ID"_s).text(), u"01002"_s) << "the first passing row is current";
}

TEST_F(FilterTest, EveryNumberOfConditionsNarrowsTheRows) {
    ado::FilterOn3(m_rs, u"单位"_s, u"二中"_s, u"性别"_s, u"女"_s, u"项目码"_s, u"跳高"_s);
    EXPECT_EQ(ids(), (QStringList{u"02002"_s, u"02003"_s}));
    ado::FilterOn4(m_rs, u"单位"_s, u"二中"_s, u"性别"_s, u"女"_s, u"项目码"_s, u"跳高"_s, u"姓名"_s,
                   u"王五"_s);
    EXPECT_EQ(ids(), QStringList{u"02002"_s});
    // A new call replaces the previous filter: the text checked below holds these five conditions
    // and nothing from the two calls before.
    ado::FilterOn5(m_rs, u"单位"_s, u"二中"_s, u"性别"_s, u"女"_s, u"项目码"_s, u"跳高"_s, u"组码"_s,
                   u"少年女子"_s, u"ID"_s, u"02002"_s);
    EXPECT_EQ(ids(), QStringList{u"02002"_s});
    EXPECT_EQ(m_rs.filterText(),
              u"单位 = '二中' and 性别 = '女' and 项目码 = '跳高' and 组码 = '少年女子' and ID = '02002'"_s);
}

TEST_F(FilterTest, AnEmptyValueFiltersForTheEmptyText) {
    ado::FilterOn1(m_rs, u"姓名"_s, u""_s);
    EXPECT_EQ(m_rs.filterText(), u"姓名 = ''"_s);
    EXPECT_EQ(ids(), QStringList{u"02003"_s});
}

TEST_F(FilterTest, AnUnknownFieldIsReportedToTheCaller) {
    EXPECT_THROW(ado::FilterOn1(m_rs, u"成绩"_s, u"1"_s), vb::Error);
}

} // namespace
