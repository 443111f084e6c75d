#pragma once

// The query window's conditions over 运动员 and the statement they make. A condition is shown as the
// user reads it (单位 = '一中', 姓名 like '%张%', 总分 Between 10 and 20); the statement carries every
// value as a parameter, so a quote, a "%" or "' or '1'='1" in a value is data and never part of the SQL.
// The like comparison keeps its wildcards, and 等于 its blanks, as the user typed them.

#include "platform/vb/Variant.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace stats {

// The columns 介于 may be used on.
bool isNumericQueryColumn(const QString& column);

enum class QueryOperator { Equals, Contains, Between };

struct QueryCondition {
    QString column;
    QueryOperator op = QueryOperator::Equals;
    QString value; // 等于 as typed; 包含 trimmed
    QString low, high;

    // The condition as the list shows it.
    QString text() const;
};

// The outcome of 加入组合: a condition, or the message that refuses it (a message may also come with a
// condition: the one-blank 等于).
struct ConditionOutcome {
    bool added = false;
    QueryCondition condition;
    QString message;
};

// The operator's condition from the boxes: Text1 for 等于, Text2 for 包含, Text3 and Text4 for 介于.
ConditionOutcome makeCondition(const QString& column, QueryOperator op, const QString& text1,
                               const QString& text2, const QString& text3, const QString& text4);

// The message that refuses 介于 on a column, empty when the column allows it.
QString betweenRefusal(const QString& column);

struct QueryStatement {
    QString sql; // select <columns> from 运动员 where <conditions with ?>
    std::vector<vb::Variant> parameters;
};

// The columns in the order given, the conditions joined by " and ".
QueryStatement queryStatement(const QStringList& columns, const std::vector<QueryCondition>& conditions);

// The first-N box of the export: its number when 0 < N < 10000, else nothing.
std::optional<double> firstRowsOf(const QString& text);

} // namespace stats
