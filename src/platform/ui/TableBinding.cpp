/*
 * Fills a data control, from a query of its own or from a shared recordset, and then attaches the
 * grid to it; both overloads end in bindGrid.
 */
#include "platform/ui/TableBinding.h"

#include "platform/ui/DataGrid.h"

using namespace Qt::StringLiterals;

namespace ui {

namespace {

void bindGrid(Adodc& data, DataGrid& grid) {
    grid.setDataSource(&data);
    grid.rebind();
}

} // namespace

void bindTable(Adodc& data, DataGrid& grid, const QString& connection, const QString& table) {
    data.setConnectionString(connection);
    data.setRecordSource(u"select * from "_s + table);
    data.refresh();
    bindGrid(data, grid);
}

void bindTable(Adodc& data, DataGrid& grid, ado::SharedRecordset& table, Adodc::OnUnload onUnload) {
    data.share(table, onUnload);
    bindGrid(data, grid);
}

} // namespace ui
