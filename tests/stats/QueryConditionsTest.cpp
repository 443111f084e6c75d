#include "stats/QueryConditions.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using stats::QueryOperator;

namespace {

struct ConditionCase {
    const char* what;
    QString column;
    QueryOperator op;
    QString text1, text2, text3, text4;
    bool added;
    QString shown;   // the condition as listed
    QString message; // what is told
};

class ConditionCases : public testing::TestWithParam<ConditionCase> {};

TEST_P(ConditionCases, AddingAConditionGivesItsListTextOrItsRefusal) {
    const ConditionCase& c = GetParam();
    const stats::ConditionOutcome out =
        stats::makeCondition(c.column, c.op, c.text1, c.text2, c.text3, c.text4);
    EXPECT_EQ(out.added, c.added);
    EXPECT_EQ(out.message, c.message);
    if (c.added) {
        EXPECT_EQ(out.condition.text(), c.shown);
    }
}

const QString blankMessage = u"这是查询选项内容为空的结果！"_s;
const QString notNumericColumn = u"你所选择的查询元素不是数量值，不能使用介于查询！"_s;

INSTANTIATE_TEST_SUITE_P(
    Query, ConditionCases,
    testing::Values(
        ConditionCase{
            "equal", u"单位"_s, QueryOperator::Equals, u"一中"_s, {}, {}, {}, true, u"单位 = '一中'"_s, {}},
        ConditionCase{"equal keeps blanks",
                      u"单位"_s,
                      QueryOperator::Equals,
                      u" 一中 "_s,
                      {},
                      {},
                      {},
                      true,
                      u"单位 = ' 一中 '"_s,
                      {}},
        ConditionCase{"equal one blank",
                      u"单位"_s,
                      QueryOperator::Equals,
                      u" "_s,
                      {},
                      {},
                      {},
                      true,
                      u"单位 = ' '"_s,
                      blankMessage},
        ConditionCase{
            "equal empty", u"单位"_s, QueryOperator::Equals, {}, {}, {}, {}, true, u"单位 = ''"_s, {}},
        ConditionCase{"contains trimmed",
                      u"姓名"_s,
                      QueryOperator::Contains,
                      {},
                      u"  张 "_s,
                      {},
                      {},
                      true,
                      u"姓名 like '%张%'"_s,
                      {}},
        ConditionCase{"contains blanks",
                      u"姓名"_s,
                      QueryOperator::Contains,
                      {},
                      u"   "_s,
                      {},
                      {},
                      false,
                      {},
                      u"包含的内容不能为空！"_s},
        ConditionCase{"between trimmed",
                      u"总分"_s,
                      QueryOperator::Between,
                      {},
                      {},
                      u" 10 "_s,
                      u"20.5"_s,
                      true,
                      u"总分 Between 10 and 20.5"_s,
                      {}},
        ConditionCase{"between one bound empty",
                      u"总分"_s,
                      QueryOperator::Between,
                      {},
                      {},
                      u" "_s,
                      u"20"_s,
                      false,
                      {},
                      u"界于的两项内容不能为空！"_s},
        ConditionCase{"between on a text column",
                      u"姓名"_s,
                      QueryOperator::Between,
                      {},
                      {},
                      u"1"_s,
                      u"2"_s,
                      false,
                      {},
                      notNumericColumn},
        ConditionCase{"between a word",
                      u"得分"_s,
                      QueryOperator::Between,
                      {},
                      {},
                      u"abc"_s,
                      u"2"_s,
                      false,
                      {},
                      u"界于的两项内容必须是数值！"_s},
        ConditionCase{"no column",
                      {},
                      QueryOperator::Equals,
                      u"一中"_s,
                      {},
                      {},
                      {},
                      false,
                      {},
                      u"没有指定查询元素！"_s}),
    [](const testing::TestParamInfo<ConditionCase>& param) {
        std::string name = param.param.what;
        for (char& ch : name)
            if (ch == ' ') ch = '_';
        return name;
    });

TEST(QueryStatement, CarriesEveryValueAsAParameterAndTheColumnsJoinedByABareComma) {
    const stats::QueryStatement s = stats::queryStatement(
        {u"姓名"_s, u"单位"_s},
        {stats::makeCondition(u"单位"_s, QueryOperator::Equals, u"x' or '1'='1"_s, {}, {}, {}).condition,
         stats::makeCondition(u"姓名"_s, QueryOperator::Contains, {}, u"%"_s, {}, {}).condition,
         stats::makeCondition(u"总分"_s, QueryOperator::Between, {}, {}, u"1"_s, u"2"_s).condition});
    EXPECT_EQ(s.sql,
              u"select 姓名,单位 from 运动员 where 单位 = ? and 姓名 like ? and 总分 Between ? and ?"_s);
    ASSERT_EQ(s.parameters.size(), 4u);
    EXPECT_EQ(s.parameters[0].text(), u"x' or '1'='1"_s);
    EXPECT_EQ(s.parameters[1].text(), u"%%%"_s);
    EXPECT_TRUE(s.parameters[2].isNumber());
}

TEST(FirstRows, TheNumberBoxTakesOnlyZeroToTenThousandExclusive) {
    const std::pair<QString, std::optional<double>> cases[] = {
        {u"0"_s, std::nullopt}, {u"-5"_s, std::nullopt}, {u"abc"_s, std::nullopt}, {u"10000"_s, std::nullopt},
        {u"9999"_s, 9999.0},    {u"12abc"_s, 12.0},      {u"2.5"_s, 2.5},          {u" 7 "_s, 7.0},
    };
    for (const auto& [text, n] : cases)
        EXPECT_EQ(stats::firstRowsOf(text), n) << text.toStdString();
}

} // namespace
