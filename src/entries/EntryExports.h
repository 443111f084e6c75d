#pragma once

// The two workbooks of the entries: the entry list (sheet "报名表", every entry with the six entry
// columns in a bordered table) and the code list (sheet "编码表", unit by unit, each athlete once with
// his ID above his name, six athletes side by side). Both are left open for the user.

#include "platform/excel/SaveOutcome.h"
#include "platform/ui/Asking.h"

namespace ado {
class Recordset;
}
namespace excel {
class Worksheet;
}

namespace entries {

// Writes the entries of the recordset, in its present order, onto the sheet.
void writeEntryList(excel::Worksheet& sheet, ado::Recordset& athletes);
// Writes the code list of the recordset, in its present order ("单位,姓名" expected), onto the sheet.
// Athletes without a unit have no place on the sheet and are left out.
void writeCodeList(excel::Worksheet& sheet, ado::Recordset& athletes);

// The whole exports as the menu items run them (empty table message, question, sort, workbook), telling
// and asking the user through `asking`; each answers the save of its workbook.
excel::SaveOutcome exportEntryList(ado::Recordset& athletes, ui::Asking& asking);
excel::SaveOutcome exportCodeList(ado::Recordset& athletes, ui::Asking& asking);

} // namespace entries
