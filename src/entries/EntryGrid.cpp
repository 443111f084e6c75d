#include "entries/EntryGrid.h"

#include "db/TableAthletes.h"
#include "platform/ui/DataGrid.h"

namespace entries {

void hideResultColumns(ui::DataGrid& grid) {
    for (int i = db::athletes::pos::combinedResult; i < grid.columnCount(); ++i)
        grid.columns(i).setWidth(0);
}

} // namespace entries
