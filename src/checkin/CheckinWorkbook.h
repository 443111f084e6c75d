#pragma once

// The check-in workbook of the first round: "小组检录表" (one check-in form per heat), "空白检录表"
// (twelve blank forms) and "初赛检录总表" (the heat table as it is stored), in this tab order, the first
// one active. A check-in form is eight rows of nine columns: the head row (序号 项目 分组 属性), the
// lane numbers, then 姓名 单位 编码 of lanes 1 to 8 and the empty rows 成绩 名次 分数 for the officials.

#include "platform/excel/SaveOutcome.h"
#include "platform/vb/Variant.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace ado {
class Recordset;
}
namespace excel {
class Workbook;
}

namespace checkin {

// The raw values of the first round's heats as the check-in window's recordset holds them: the column
// names in table order and every row's values by position, in the recordset's present order (the
// window's last sort).
struct StoredHeats {
    QStringList columns;
    std::vector<std::vector<vb::Variant>> rows;
};

// Reads every row from the first to the last; leaves the recordset past its last row.
StoredHeats storedHeatsOf(ado::Recordset& heats);

// Writes the check-in sheets into a new workbook (its three default sheets still in it), hiding the
// default sheets. Every cell and format that fails is skipped and the rest is still written, as the user
// gets whatever could be written; the answer tells the user which cells are missing ("" when none). With
// no heat only "初赛检录总表" (its heading row) and an empty "空白检录表" are written.
QString writeCheckinWorkbook(excel::Workbook& book, const StoredHeats& heats);

// The button's work: a new workbook written from the recordset and saved; answers the save, with the
// missing cells writeCheckinWorkbook names.
excel::SaveOutcome exportCheckinWorkbook(ado::Recordset& heats);

} // namespace checkin
