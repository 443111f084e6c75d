#pragma once

// The athletes' results window: its grid shows the entries recordset of the entries window, where the
// five scoring steps write the final results, places, points, medals and totals. The window owns no data:
// what it sorts, narrows, clears or commits is what every user of the shared entries sees. The steps and
// exports live beside it as plain procedures (ScoringSteps.h, ResultsExports.h).

#include "platform/ui/Form.h"

#include <QPointer>
#include <QString>

class QAction;
class QMenu;
class QPushButton;

namespace ado {
class Recordset;
}
namespace ui {
class Adodc;
class Asking;
class DataGrid;
class Label;
} // namespace ui

namespace scoring {
enum class KeyedExport;
}

namespace layout {
struct WindowLayout;
}

class frmBaoming : public ui::Form {
public:
    frmBaoming();
    // The proportions the window keeps of its controls (platform/ui/ProportionalLayout.h).
    static const layout::WindowLayout& proportions();

    ui::DataGrid* DataGrid1;
    ui::Adodc* Adodc1; // shows the meet's entries, whose home is the entries window
    ui::Label* labrs;  // 合计人次
    ui::Label* Label6; // the notice
    QPushButton* CmdQN;
    QPushButton* CmdWriteScode;
    QPushButton* CmdWrite;
    QPushButton* Command1;
    QPushButton* CmdZF;
    QPushButton* CmdEXCEL;

    QMenu* mnuArg;
    QAction* mnuAXiang;
    QAction* mnuXZU;
    QAction* mnuAZu;
    QAction* mnuZXU;
    QAction* mnuAUnit;
    QAction* mnuUZX;
    QAction* mnuAName;
    QAction* mnuXmX;
    QAction* mnuASex;
    QAction* mnuAID;
    QAction* mnuAScode;
    QAction* mnuStore;
    QAction* mnuLook;
    QMenu* mnuOut;
    QAction* mnuBig;
    QAction* mnuFzu;
    QAction* mnuXmu;
    QAction* mnuDanwei;
    QMenu* mnuFindOut;
    QAction* mnuHaveScode;
    QAction* mnuHaveNoScode;
    QAction* mnuAll;
    QAction* mnuClear;
    QAction* mnuReset;
    QAction* mnuHelp;
    QAction* mnuExit;

    // The five steps and the export button.
    void CmdQN_Click();
    void CmdWriteScode_Click();
    void CmdWrite_Click();
    void Command1_Click();
    void CmdZF_Click();
    void CmdEXCEL_Click();

    // Menu handlers.
    void mnuStore_Click();
    void mnuLook_Click();
    void mnuBig_Click();
    void mnuFzu_Click();
    void mnuXmu_Click();
    void mnuDanwei_Click();
    void mnuHaveScode_Click();
    void mnuHaveNoScode_Click();
    void mnuAll_Click();
    void mnuClear_Click();
    void mnuReset_Click();
    void mnuHelp_Click();
    void mnuExit_Click();

    // A value typed into the grid: a name is stored as every road reads one (entries::readTypedName).
    void DataGrid1_BeforeColUpdate(int colIndex, bool& cancel);

    // Columns 0 to 10 of the grid at fixed parts of its width; the columns after them keep theirs.
    void SetResultColumnWidths();

    // The statements of the two score queries and of 所有运动员.
    static const QString scoredStatement;
    static const QString unscoredStatement;
    static const QString allStatement;

protected:
    void Form_Load() override;
    void Form_Resize() override;

private:
    void buildMenus();
    ado::Recordset& entries();
    void showCount();
    void sortBy(const QString& key);
    // Multiplies the widths of grid column 3 by factor3, column 6 by factor6, then columns 1 to 4 by 0.7.
    void narrowColumns(double factor3, double factor6);
    // Runs a statement over the shared entries, after asking to keep what is pending.
    void runStatement(const QString& statement, ui::Asking& asking);
    void rebindKeepingWidths();
    // Before a step or 清除成绩: the shared entries show the whole meet again; false when they cannot.
    bool showWholeMeet(ui::Asking& asking);
    void exportBy(scoring::KeyedExport item, ui::Asking& asking);

    QPointer<ado::Recordset> m_counted; // the shared entries, as the window was loaded over them
};
