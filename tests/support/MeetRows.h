#pragma once

// Rows for the tables of a meet database, each naming only the columns it cares about; a column not named
// keeps what a new row of its table holds (Null, or the autonumber). write() stores every row added since
// the last write, in the order added and in one transaction, each value converted for its column as the
// program converts it (a number into a text column becomes its text, a numeric text into a REAL column
// its number).
//
//   testsupport::MeetRows rows(m_folder.mainDatabase());
//   rows.unit().set(db::units::col::name, u"一中"_s).set(db::units::col::code, u"01"_s);
//   rows.heat({{db::heat::col::heatNumber, u"001"_s}, {db::heat::col::name(1), u"张三"_s}});
//   rows.write();
//
// Free of GoogleTest: the meet builder and the benchmarks write through it too.

#include "db/Column.h"
#include "platform/vb/Variant.h"

#include <QString>

#include <deque>
#include <initializer_list>
#include <vector>

namespace testsupport {

class MeetRows {
public:
    struct Value {
        QString column;
        vb::Variant value;
    };
    using Values = std::initializer_list<Value>;

    // One new row of one table.
    class Row {
    public:
        Row(QString table, const std::vector<db::Column>& columns);

        // Naming a column the table does not have, or its autonumber, is a mistake of the caller:
        // std::invalid_argument naming the column and the table. Setting a column again replaces its value.
        Row& set(const QString& column, const vb::Variant& value);
        Row& set(Values values);

        const QString& table() const { return m_table; }
        const std::vector<Value>& values() const { return m_values; }

    private:
        QString m_table;
        const std::vector<db::Column>* m_columns;
        std::vector<Value> m_values;
    };

    explicit MeetRows(QString database);

    // A new row of each table, the values given set on it.
    Row& event(Values values = {});               // 项目
    Row& group(Values values = {});               // 分组
    Row& unit(Values values = {});                // 单位
    Row& pupil(Values values = {});               // 名单
    Row& record(Values values = {});              // 历史记录
    Row& scoringRule(Values values = {});         // 计分值表
    Row& athlete(Values values = {});             // 运动员
    Row& firstRoundHeat(Values values = {});      // 预备进程
    Row& laterRoundHeat(Values values = {});      // 后续进程
    Row& heat(Values values = {});                // 比赛进程
    Row& roundSummary(Values values = {});        // 赛次汇总
    Row& plannedTime(Values values = {});         // 赛次预时
    Row& certificateTemplate(Values values = {}); // 奖证模版表
    Row& certificateBox(Values values = {});      // 奖证临时表

    // Rows added and not written yet.
    int pending() const { return static_cast<int>(m_rows.size()); }

    // Stores the pending rows in one transaction. A value the column refuses, or a row the table refuses,
    // raises vb::Error; then none of them is stored and they stay pending.
    void write();

private:
    Row& add(const QString& table, const std::vector<db::Column>& columns, Values values);

    QString m_database;
    std::deque<Row> m_rows; // a deque: the rows handed out stay where they are while more are added
};

} // namespace testsupport
