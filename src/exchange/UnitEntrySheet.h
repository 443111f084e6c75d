#pragma once

// The Excel entry form of a unit: one sheet per unit, headed 序 姓名 性别 单位 分组 项目, a row per pupil
// for the unit to fill in the group and event of each entry, and a help block listing every event and
// group. The blank forms are written into one new workbook; a filled form is read back from the active
// sheet of the workbook the user picks, every row tested before any is added.

#include "exchange/EntryFormRows.h"
#include "platform/excel/ReadBook.h"
#include "platform/excel/SaveOutcome.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace meet {
struct MeetLists;
}

namespace excel {
class Workbook;
}
namespace vb {
class SkippedSteps;
}
namespace ui {
class Asking;
}

namespace exchange {

// Row 1 of every form: the heading row of the window's example grid, 7 cells.
const QStringList& formHeadings();

// One unit's blank form, added in front of the workbook's sheets (so a run over all units leaves them in
// reverse order) and named after the unit with "报名表". A cell the workbook refuses is noted in `skipped`.
void writeUnitSheet(excel::Workbook& book, const QString& unit, const std::vector<Pupil>& pupils,
                    const meet::MeetLists& lists, vb::SkippedSteps& skipped);

// The whole writer: the unit prompt (0, empty or Cancel: every unit), the go-ahead and the empty-list
// questions, then the forms in a new workbook saved for the user: answers the save, with the cells left
// empty. Nothing is written when the user stops or types a number outside the list.
excel::SaveOutcome writeBlankForms(ui::Asking& asking, const meet::MeetLists& lists,
                                   const PupilSnapshot& pupils);

// The checks of a filled form, in the order the user corrects them: the go-ahead question, the headings
// of A1 to F1, the count of entry rows (down to the first empty name), then every row, column B to F. The
// first refusal is told with its cell; nothing is returned then.
struct SheetCheck {
    std::vector<FormEntry> entries; // every entry row, when all passed
    bool passed = false;
    int row = 0; // the refused cell, when a row was refused
    int column = 0;
};
SheetCheck checkEntrySheet(const excel::ReadBook::Sheet& sheet, const meet::MeetLists& lists,
                           ui::Asking& asking);

// The last question before the entries are added; false when the user keeps them out.
bool confirmEntryImport(ui::Asking& asking);

} // namespace exchange
