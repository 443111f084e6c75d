/*
 * Carries out on the database and the grids what the set-up windows share. Deletions ask first and
 * change nothing on a No or a refusal by the database. A row is moved in two steps: neighbourRow
 * finds a valid target, then exchangeWithRow swaps the values with it. finishListConfirm takes the
 * outcome of a walk that has already published its lists, so it only shows the result and closes
 * the window.
 */
#include "setup/SetupWindows.h"

#include "entries/FrmApply.h"
#include "meet/MeetData.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/Transaction.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Form.h"
#include "platform/vb/Error.h"
#include "platform/vb/Runtime.h"

#include <vector>

using namespace Qt::StringLiterals;

namespace setup {

bool clearTable(const QString& table, const QString& question, const QString& failure) {
    if (ui::msgBox(question, ui::MsgButtons::YesNo) != ui::msg::Yes) return false;
    try {
        meet::MeetData::current().clearTable(table);
    } catch (const vb::Error& e) {
        // One statement: nothing was deleted, the table stays as the grid shows it.
        ui::msgBox(failure + QStringLiteral("：\n") + e.description());
        return false;
    }
    return true;
}

bool deletePickedRows(ui::DataGrid& grid, ado::Recordset& rs, const QString& noun,
                      const std::function<void()>& alongside) {
    // The picked bookmarks are held in a list of their own, since the loop below moves the cursor
    // and deletes rows.
    const QList<ado::Bookmark> picked = grid.selBookmarks().list();
    if (picked.isEmpty()) return false;
    if (ui::msgBox(u"确认要删除所选的 "_s + vb::str(static_cast<double>(picked.size())) + u" 个"_s + noun +
                       u"吗?"_s,
                   ui::MsgButtons::YesNo, u"Edit records"_s) != ui::msg::Yes)
        return false;
    // Every picked row goes, or none: a refusal takes back the rows already deleted and is told.
    try {
        ado::Transaction transaction(rs.connection());
        for (ado::Bookmark row : picked) {
            // A bookmark that no longer has a row in the view is passed over, so it does not make
            // the whole deletion fail.
            if (rs.viewRowOfBookmark(row) < 0) continue;
            rs.setBookmark(row);
            rs.deleteCurrent();
        }
        // Runs before the commit, so a vb::Error from it also takes back the rows deleted above.
        if (alongside) alongside();
        transaction.commit();
    } catch (const vb::Error& e) {
        grid.refresh();
        ui::msgBox(noun + u"未能删除：\n"_s + e.description());
        return false;
    }
    // Only what the grid shows: the rows are deleted whatever the re-read does.
    vb::resumeNext([&] { rs.resync(); });
    grid.refresh();
    return true;
}

int neighbourRow(ado::Recordset& rs, int step) {
    const int r = rs.currentViewRow();
    if (r < 0) return -1;
    const int neighbour = r + step;
    // With five rows, row 4 and step 1 give 5, which is past the end, so the answer is -1.
    if (neighbour < 0 || neighbour >= rs.recordCount()) {
        rs.moveToViewRow(r);
        return -1;
    }
    return neighbour;
}

void exchangeWithRow(ado::Recordset& rs, const QStringList& columns, int neighbour) {
    // Both rows are read before either is written; otherwise the second write would copy back
    // values already replaced.
    std::vector<vb::Variant> mine;
    std::vector<vb::Variant> theirs;
    for (const QString& column : columns) {
        mine.push_back(rs.value(column));
        theirs.push_back(rs.viewValue(neighbour, rs.fieldIndex(column)));
    }
    ado::Transaction transaction(rs.connection());
    for (qsizetype i = 0; i < columns.size(); ++i)
        rs.setValue(columns[i], theirs[size_t(i)]);
    // As in ADO, leaving an edited row saves it, so only the neighbour needs the explicit update
    // below. Both writes fall inside the transaction.
    rs.moveToViewRow(neighbour);
    for (qsizetype i = 0; i < columns.size(); ++i)
        rs.setValue(columns[i], mine[size_t(i)]);
    rs.update();
    transaction.commit();
}

void finishListConfirm(ui::Form& window, const ConfirmOutcome& out) {
    for (const QString& text : out.messages)
        ui::msgBox(text);
    // A stopped walk has no closing question. Its messages were shown above, and the window stays
    // open for the user to correct the table.
    if (out.stopped) return;
    if (ui::msgBox(out.closingQuestion, ui::MsgButtons::YesNo) != ui::msg::Yes) return;
    window.hide();
    ui::form<FrmApply>().RefillEntryPickers();
}

} // namespace setup
