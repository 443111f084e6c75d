/*
 * Turns what the user enters for one query condition into a checked condition, and a list of such
 * conditions into a select with bound parameters. makeCondition is the gate: it refuses bad input
 * with a message, while queryStatement does no checking of its own, so conditions should reach it
 * through that gate. text() builds a separate wording for display, with the values written in,
 * which is not the text queryStatement builds.
 */
#include "stats/QueryConditions.h"

#include "db/TableAthletes.h"
#include "platform/vb/Runtime.h"

using namespace Qt::StringLiterals;

namespace stats {

bool isNumericQueryColumn(const QString& column) {
    static const QStringList numeric{u"加分"_s,     u"全能成绩"_s, u"全能分"_s,
                                     u"最后成绩"_s, u"得分"_s,     u"总分"_s};
    return numeric.contains(column);
}

QString QueryCondition::text() const {
    switch (op) {
    case QueryOperator::Equals:
        return column + u" = '"_s + value + u'\'';
    case QueryOperator::Contains:
        return column + u" like '%"_s + value + u"%'"_s;
    case QueryOperator::Between:
        return column + u" Between "_s + low + u" and "_s + high;
    }
    // Reached only when op holds a value outside the three enumerators, since each case above
    // returns.
    return {};
}

QString betweenRefusal(const QString& column) {
    return isNumericQueryColumn(column) ? QString() : u"你所选择的查询元素不是数量值，不能使用介于查询！"_s;
}

// Callers must look at added, not at message: a lone blank for Equals sets both. A refused outcome
// still carries the column, the operator and whatever operands were filled in before the refusal.
ConditionOutcome makeCondition(const QString& column, QueryOperator op, const QString& text1,
                               const QString& text2, const QString& text3, const QString& text4) {
    ConditionOutcome out;
    out.condition.column = column;
    out.condition.op = op;
    if (column.isEmpty()) {
        out.message = u"没有指定查询元素！"_s;
        return out;
    }
    switch (op) {
    case QueryOperator::Equals:
        if (text1 == u" "_s) out.message = u"这是查询选项内容为空的结果！"_s;
        out.condition.value = text1;
        out.added = true;
        break;
    case QueryOperator::Contains:
        out.condition.value = vb::trim(text2);
        if (out.condition.value.isEmpty()) {
            out.message = u"包含的内容不能为空！"_s;
            return out;
        }
        out.added = true;
        break;
    case QueryOperator::Between: {
        out.condition.low = vb::trim(text3);
        out.condition.high = vb::trim(text4);
        if (out.condition.low.isEmpty() || out.condition.high.isEmpty()) {
            out.message = u"界于的两项内容不能为空！"_s;
            return out;
        }
        // The column may have changed since the operator was chosen: the test is made again here.
        if (const QString refusal = betweenRefusal(column); !refusal.isEmpty()) {
            out.message = refusal;
            return out;
        }
        if (!vb::isNumber(out.condition.low) || !vb::isNumber(out.condition.high)) {
            out.message = u"界于的两项内容必须是数值！"_s;
            return out;
        }
        out.added = true;
        break;
    }
    }
    return out;
}

QueryStatement queryStatement(const QStringList& columns, const std::vector<QueryCondition>& conditions) {
    QueryStatement out;
    QStringList where;
    for (const QueryCondition& c : conditions) {
        switch (c.op) {
        case QueryOperator::Equals:
            where << c.column + u" = ?"_s;
            out.parameters.emplace_back(c.value);
            break;
        case QueryOperator::Contains:
            where << c.column + u" like ?"_s;
            out.parameters.emplace_back(u'%' + c.value + u'%');
            break;
        case QueryOperator::Between:
            where << c.column + u" Between ? and ?"_s;
            // Bound as numbers, low before high, because the parameters match the question marks
            // by position: 总分 Between 10 and 20 followed by 姓名 like 张 gives 10, 20, %张%.
            out.parameters.emplace_back(vb::val(c.low));
            out.parameters.emplace_back(vb::val(c.high));
            break;
        }
    }
    out.sql = u"select "_s + columns.join(u',') + u" from "_s + db::athletes::table + u" where "_s +
              where.join(u" and "_s);
    return out;
}

std::optional<double> firstRowsOf(const QString& text) {
    const double n = vb::val(vb::trim(text));
    // Both bounds are exclusive: 0 and 10000 give nothing, while 9999 passes, and so does a
    // fraction such as 0.5.
    if (n > 0 && n < 10000) return n;
    return std::nullopt;
}

} // namespace stats
