#pragma once

// The set-up tables written to a new workbook for the user: "项目表" and "单位表" (the table's columns with
// the column names on top), "历史记录表" (only the records that hold a value) and "报名密码表" (one block
// of three rows per unit). Each walks the window's shared recordset as it stands (order and filter kept)
// and leaves it past its last row; none writes to the database. Each answers the save of its workbook
// (nothing saved when the user declined or the table is empty).

#include "platform/excel/SaveOutcome.h"
#include "platform/ui/Asking.h"

namespace ado {
class Recordset;
}

namespace setup {

// "项目表" from the events recordset, "单位表" from the units recordset: asks first through `asking`, then
// writes (an empty table is told instead).
excel::SaveOutcome exportEventsSheet(ado::Recordset& events, ui::Asking& asking);
excel::SaveOutcome exportUnitsSheet(ado::Recordset& units, ui::Asking& asking);
// "历史记录表": no question.
excel::SaveOutcome exportRecordsSheet(ado::Recordset& records);
// "报名密码表": asks first (the units window's confirm fills missing passwords).
excel::SaveOutcome exportPasswordsSheet(ado::Recordset& units, ui::Asking& asking);

} // namespace setup
