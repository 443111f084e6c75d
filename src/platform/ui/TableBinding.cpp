#include "platform/ui/TableBinding.h"

#include "platform/ui/Adodc.h"
#include "platform/ui/DataGrid.h"
#include "platform/vb/Error.h"

using namespace Qt::StringLiterals;

namespace ui {

void bindTable(Adodc& data, DataGrid& grid, const QString& connection, const QString& table,
               OpenFailure onFailure) {
    const auto open = [&] {
        data.setConnectionString(connection);
        data.setRecordSource(u"select * from "_s + table);
        data.refresh();
    };
    // The caller's choice: a table it may do without binds the grid to no rows.
    if (onFailure == OpenFailure::Skip)
        vb::resumeNext(open);
    else
        open();
    grid.setDataSource(&data);
    grid.rebind();
}

} // namespace ui
