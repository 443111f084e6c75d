#pragma once

// The entries window over table 运动员, the home of the meet's one entries recordset (meet/MeetData.h), in
// batch mode: the edits of every window to the entries
// stay pending until 刷新 or 确认并关闭 here (or the scoring, or the end of an import) commits them in one
// transaction. Pickers laid
// over the grid's sex, unit, group and event cells; the menus lead to adding, deleting, finding, sorting,
// combined-event sub-entries, numbering, the checks and limits, and the two workbooks. The operations
// themselves live beside the window as plain procedures over the recordset.

#include "platform/ui/Form.h"

#include <QString>

#include <array>
#include <cstdint>

class QAction;
class QMenu;

namespace ado {
class Recordset;
}

namespace ui {
class Adodc;
class Asking;
class ComboBox;
class DataGrid;
class GridPicker;
class Label;
class TextBox;
} // namespace ui

namespace layout {
struct WindowLayout;
}

class FrmApply : public ui::Form {
public:
    FrmApply();
    // The proportions the window keeps of its controls (platform/ui/ProportionalLayout.h).
    static const layout::WindowLayout& proportions();

    ui::Adodc* Adodc1; // select * from 运动员, batch
    ui::DataGrid* DataGrid1;
    ui::TextBox* Text1; // takes the focus on 确认并关闭 so that an open picker closes first
    // The pickers laid over the grid's sex, unit, group and event cells.
    ui::ComboBox* CmbSex;
    ui::ComboBox* CmbXiang;
    ui::ComboBox* CmbUnit;
    ui::ComboBox* CmbZu;
    ui::Label* Label1; // the number of entries
    ui::Label* Label2; // the notice
    ui::Label* Label3;

    QAction* mnuAdd;
    QMenu* mnuDel;
    QAction* mnudelAll;
    QAction* mnudelPart;
    QMenu* mnuOutMenu;
    QAction* mnuOut;
    QAction* mnuBMB;
    QAction* mnuM;
    QAction* mnuHAO;
    QMenu* mnuCheck;
    QAction* mnuRS;
    QMenu* mnuName;
    QAction* mnuChkFZ;
    QAction* mnuChkN;
    QAction* mnuXMsort;
    QAction* mnuOldSort;
    QAction* mnuChkUnit;
    QAction* mnuChkXiang;
    QAction* mnuChkZu;
    QAction* mnuChkID;
    QAction* mnuId;
    QAction* mnuJTXM;
    QMenu* mnuLook;
    QAction* mnuLookName;
    QAction* mnuLookID;
    QMenu* mnuSort;
    QAction* mnuUZX;
    QAction* mnuXZU;
    QAction* mnuZXU;
    QAction* mnuBYID;
    QAction* mnuXmX;
    QAction* mnuOX;
    QMenu* mnuQN;
    QAction* mnuAddZiXiang;
    QAction* mnuCutZiXiang;
    QAction* mnuReset; // 刷新
    QAction* mnuExit;  // 确认并关闭

    // Commits the pending entries and hides the window; refuses while a picker is still open, and stays
    // open when the commit fails.
    void mnuExit_Click();
    // Commits the pending entries and refreshes the grid. A failing commit shows the database's reason and
    // keeps every change pending.
    void MnuReset_Click();
    // The commit of 刷新, for the imports that add entries from other windows: true when stored, false
    // when refused (the reason told through the asking handed in, every change still pending).
    bool commitEntries(ui::Asking& asking);
    // An open picker writes its value into its cell and closes, as when the focus leaves it.
    void closeOpenPickers();
    // Carries a confirmed set-up into the unit, group and event pick lists and rebuilds UnitCount and
    // UnitList from the unit pick list; the set-up windows call it after a confirm.
    void RefillEntryPickers();

    // Menu handlers.
    void mnuAdd_Click();
    void mnudelAll_Click();
    void mnudelPart_Click();
    void mnuLookName_Click();
    void mnuLookID_Click();
    void mnuUZX_Click();
    void mnuXZU_Click();
    void mnuZXU_Click();
    void mnuBYID_Click();
    void mnuXmX_Click();
    void mnuXMsort_Click();
    void mnuOX_Click();
    void mnuOldSort_Click();
    void mnuAddZiXiang_Click();
    void mnuCutZiXiang_Click();
    void mnuHAO_Click();
    void mnuId_Click();
    void mnuChkFZ_Click();
    void mnuChkN_Click();
    void mnuChkUnit_Click();
    void mnuChkXiang_Click();
    void mnuChkZu_Click();
    void mnuChkID_Click();
    void mnuJTXM_Click();
    void mnuRS_Click();
    void mnuM_Click();
    void mnuOut_Click();
    void mnuBMB_Click();

    // The grid's double-click: opens the picker of the current column (2 sex, 3 unit, 4 group, 5 event).
    void DataGrid1_OpenPicker();
    // A value typed into the grid: a name is stored as every road reads one (entries::readTypedName).
    void DataGrid1_BeforeColUpdate(int colIndex, bool& cancel);
    // Keeps where the mouse button was let go over the grid: gridMouseY(), in twips from the grid's top.
    void DataGrid1_KeepMouseY(int button, int shift, double x, double y);
    int16_t gridMouseY() const { return m_gridMouseY; }

protected:
    void Form_Load() override;
    void Form_Resize() override;
    // The close box hides the window: unloading would drop every pending change of every window.
    void closeBoxClicked() override;

private:
    void buildMenus();
    ado::Recordset& athletes();
    // Before the table is opened afresh, which drops what is not saved: with changes pending, asks to save
    // them first. False when the user keeps them unsaved or the save was refused: nothing may be reopened.
    bool savedBeforeReopening(ui::Asking& asking);
    // Opens the table afresh in its stored order (the undo of every sort), the result columns hidden again.
    void reopenInStoredOrder();
    void showCount();
    void sortBy(const QString& key);

    std::array<ui::GridPicker*, 4> m_pickers{}; // sex, unit, group, event: grid columns 2 to 5
    int16_t m_gridMouseY = 0;
};
