/*
 * Hides grid columns by zero width, and filters a typed name: the caller's cancel flag is set on
 * refusal and left untouched otherwise.
 */
#include "entries/EntryGrid.h"

#include "db/TableAthletes.h"
#include "entries/EntryRows.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"

namespace entries {

void hideResultColumns(ui::DataGrid& grid) {
    for (int i = db::athletes::pos::combinedResult; i < grid.columnCount(); ++i)
        grid.columns(i).setWidth(0);
}

void readTypedName(ui::DataGrid& grid, int colIndex, bool& cancel) {
    if (colIndex != db::athletes::pos::name) return;
    const std::optional<QString> name = typedName(grid.typedText());
    if (!name) {
        ui::msgBox(typedNoNameMessage);
        cancel = true;
        return;
    }
    // An emptied cell gets here too, as an empty name.
    grid.setTypedText(*name);
}

} // namespace entries
