#pragma once

// What the set-up windows do alike: deleting the rows picked in a grid, moving a row up or down, and the end
// of a confirm walk that publishes a list.

#include "setup/SetupConfirm.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace ado {
class Recordset;
}
namespace ui {
class DataGrid;
class Form;
} // namespace ui

namespace setup {

// Asks "确认要删除所选的  n 个<noun>吗?" and deletes the rows picked in the grid, with whatever `alongside`
// deletes that belongs to them, in one transaction. Returns false when nothing was picked, the user said No,
// or the database refused (told; none deleted, nor anything alongside).
bool deletePickedRows(ui::DataGrid& grid, ado::Recordset& rs, const QString& noun,
                      const std::function<void()>& alongside = {});

// Asks `question` and deletes every row of `table` in the meet database. Returns false when the user said
// No or the database refused: then nothing was deleted and "<failure>：\n<reason>" was told.
bool clearTable(const QString& table, const QString& question, const QString& failure);

// The view row `step` rows from the current one, or -1 when there is no current row or the move would
// pass either end (the cursor then stays on its row).
int neighbourRow(ado::Recordset& rs, int step);
// Exchanges `columns` of the current row and view row `neighbour`, both rows written in one transaction;
// the neighbour ends current.
void exchangeWithRow(ado::Recordset& rs, const QStringList& columns, int neighbour);

// Shows a confirm walk's messages; at its closing question Yes hides the window and refills the entries
// window's pick lists.
void finishListConfirm(ui::Form& window, const ConfirmOutcome& out);

} // namespace setup
