#pragma once

// The name list read from a pupils' workbook: row 1 a heading, then one pupil per row (column A the unit,
// B the name, C the sex) down to the first row whose unit or name is empty. Every unit must stand in the
// meet's unit list, or nothing is taken.

#include "platform/excel/ReadBook.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace setup {

struct Pupil {
    QString unit;
    QString name;
    QString sex;
};

struct NameListRead {
    QString refusal;           // a unit not in the list or a row without a name: the message naming its
                               // row; nothing is taken
    std::vector<Pupil> pupils; // in sheet order
    int emptyRow = 0;          // the row that ended the list
    QString endMessage;        // "导入结束在空行:第  32 行。 32 行前的名单已完成导入。"
};

// Reads the sheet against `unitList` (slot 0 unused, slots 1 and up compared exactly). The unit is
// kept as it was tested (trimmed, line breaks removed); the name is read by meet::personName, and a row
// whose name cell holds only blanks or invisible characters is refused, naming its row, and nothing is
// taken; blanks and line breaks are removed from the sex. The list runs to its first empty row however long
// it is.
NameListRead readNameList(const excel::ReadBook::Sheet& sheet, const QStringList& unitList);

} // namespace setup
