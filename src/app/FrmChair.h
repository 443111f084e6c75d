#pragma once

// The main window: the results desk's screen and the place from which the user reaches every window.
// It holds the menu tree, the steps frame, the results table with its grid, the heat panel's pickers and
// the messaging panel. Once it has been shown and drawn, it loads the nine windows the rest of the system
// expects to find loaded; its unload ends the program.

#include "platform/ui/Dialogs.h"
#include "platform/ui/Form.h"

#include "resultsdesk/KeptPanel.h"
#include "resultsdesk/PanelKeeper.h"
#include "resultsdesk/ResultsDeskPanel.h"

#include <QList>

#include <array>
#include <memory>

class QAction;
class QGroupBox;
class QMenu;
class QPushButton;

namespace ui {
class Adodc;
class ComboBox;
class DataGrid;
class Label;
class MultiLineTextBox;
class OptionButton;
class TextBox;
} // namespace ui

namespace layout {
struct WindowLayout;
}

class FrmChair : public ui::Form {
public:
    FrmChair();
    // The proportions the window keeps of its controls (platform/ui/ProportionalLayout.h).
    static const layout::WindowLayout& proportions();
    // The rows of 比赛进程 read before the window is first drawn: the results grid shows ten at the
    // window's size, and each row read is work the user waits for. The rest are read once the window
    // stands, or sooner by whatever reaches them (a larger grid drawing a later row reads them first).
    static constexpr int rowsReadBeforeFirstPaint = 20;

    // ---- the results desk ----
    ui::Adodc* AdcM;        // 比赛进程, the home of the meet's heat results (meet/MeetData.h)
    ui::DataGrid* DGdm;     // the results grid over AdcM
    bool editAllow = false; // typing into the results grid is allowed

    // The table's buttons beside the grid.
    QPushButton* CmdaDD;
    QPushButton* CmdDao;
    QPushButton* CmdView;
    QPushButton* cmdDel;
    QPushButton* CmdPaixu;
    QPushButton* CmdXiao;
    QPushButton* COMMAND3;
    QPushButton* Command7;

    // The heat panel (栏目组), lane L at index L - 1.
    QList<ui::Label*> LabDao;
    std::array<ui::TextBox*, 8> TexName;
    std::array<ui::TextBox*, 8> TexUnit;
    std::array<ui::TextBox*, 8> TexNumb;
    std::array<ui::TextBox*, 8> TexScode;
    std::array<ui::TextBox*, 8> TexSort;
    ui::TextBox* TexXz;
    ui::TextBox* TexXiang;
    ui::ComboBox* CmbXiang;
    ui::TextBox* TexZu;
    ui::ComboBox* CmbZu;
    ui::ComboBox* CmbProp;
    QPushButton* CmdPass;
    QPushButton* Command8;
    QPushButton* Command6;

    // The messaging panel.
    QGroupBox* FramComm;
    ui::MultiLineTextBox* TexSend;
    ui::MultiLineTextBox* TexAccept;
    ui::ComboBox* Combo1;
    ui::ComboBox* Combo2;
    QPushButton* Command1;
    QPushButton* Command2;
    QPushButton* Command4;
    QPushButton* Command5;
    QPushButton* CmdNext;
    QPushButton* Command9;
    QPushButton* CmdPreLs;
    QPushButton* CmdPas;
    ui::OptionButton* optAscii;
    ui::OptionButton* optUnicode;
    QPushButton* btnOpenComm;
    ui::Label* lbCommState;
    ui::ComboBox* cmbComm;
    ui::ComboBox* cmbIpr;
    ui::ComboBox* cmbCk;
    ui::TextBox* txtTel;
    ui::CommonDialog CDg1;

    // The steps frame "操作步骤" and its eight labels; nothing reads them.
    QGroupBox* FramStep;
    QList<ui::Label*> LblSteps;

    // ---- menus (every item by its name) ----
    QMenu* MNUFILE;
    QAction* mnuIN;
    QAction* mnubm;
    QAction* mnuNetBM;
    QAction* mnudzbm;
    QAction* mnuNet;
    QAction* mnuOut;
    QAction* mnuspace;
    QAction* mnuExit;

    QMenu* mnuInput;
    QAction* mnuUnit;
    QAction* mnuspace1;
    QAction* mnuXiang;
    QAction* mnuspace2;
    QAction* mnuZU;
    QAction* mnuspace5;
    QAction* mnuJF;
    QAction* mnuSpace4;
    QAction* mnuHisJL;
    QAction* mnuus;
    QAction* mnuApply;

    QMenu* mnuEdit;
    QAction* mnuCount;
    QMenu* MNUTJ;
    QAction* mnuJX;
    QAction* mnusss;
    QAction* mnuFZ;
    QAction* mnuRS;
    QAction* mnuUZ;
    QAction* mnuline;
    QAction* mnuRsUnit;
    QAction* mnus10;
    QAction* mnuSaici;
    QAction* mnuss;
    QAction* mnuBrush;

    QMenu* mnuShuru;
    QAction* mnuZhiXuCe;
    QAction* mnuloo;
    QMenu* mnuBank;
    QAction* mnuTou;
    QAction* mnuYuan;
    QAction* mnuGao;
    QAction* mnuBline1;
    QAction* mnuBMB;
    QAction* mnuYDY;
    QAction* mnujsj;
    QAction* mnus1;
    QAction* mnuSC;
    QAction* mnuSPace3;
    QAction* mnuBaoming;
    QAction* mnuS2;
    QAction* mnuJLtj;
    QAction* mnus4;
    QAction* mnuZF;

    QAction* mnuXuan;

    QMenu* mnuReport;
    QAction* mnuJSfen;

    QAction* mnuAward;

    QMenu* mnuX;
    QAction* mnuX1;
    QAction* mnuX2;
    QAction* mnul;
    QAction* mnuX4;
    QAction* mnuX3;

    QMenu* mnuK;
    QAction* mnuKSel;
    QAction* mnuKAll;

    QMenu* mnuLock;
    QAction* mnuLockTable;
    QAction* mnuUnlock;

    QAction* mnuMerge;
    QAction* mnuHelp;

    // The pop-up menu of the results grid, kept off the menu bar.
    QMenu* mnuChange;
    QAction* mnuMToid;

    // ---- handlers ----
    void mnuIN_Click();
    void mnuNetBM_Click();
    void mnudzbm_Click();
    void mnuExit_Click();
    void mnuUnit_Click();
    void mnuXiang_Click();
    void mnuZU_Click();
    void mnuJF_Click();
    void mnuHisJL_Click();
    void mnuApply_Click();
    void mnuCount_Click();
    void mnuJX_Click();
    void mnuFZ_Click();
    void mnuRS_Click();
    void mnuUZ_Click();
    void mnuRsUnit_Click();
    void mnuSaici_Click();
    void mnuBrush_Click();
    void mnuOut_Click();
    void mnuZhiXuCe_Click();
    void mnuBMB_Click();
    void mnuYDY_Click();
    // The blank record sheets: throwing, long jump, high jump.
    void mnuTou_Click();
    void mnuYuan_Click();
    void mnuGao_Click();
    void mnujsj_Click();
    void mnuSC_Click();
    void mnuBaoming_Click();
    void mnuJLtj_Click();
    void mnuZF_Click();
    void mnuXuan_Click();
    void mnuJSfen_Click();
    void mnuAward_Click();
    void mnuKSel_Click();
    void mnuKAll_Click();
    void mnuMerge_Click();
    void mnuX1_Click();
    void mnuX2_Click();
    void mnuX3_Click();
    void mnuX4_Click();
    void DGdm_DblClick();
    void mnuMToid_Click();
    void mnuLockTable_Click();
    void mnuUnlock_Click();
    void mnuHelp_Click();

    // The results desk.
    void DGdm_RowRefused(QString& message);
    void DGdm_BeforeColUpdate(int colIndex, bool& cancel);
    void CmdaDD_Click();
    void CmdDao_Click();
    void CmdView_Click();
    void cmdDel_Click();
    void CmdPaixu_Click();
    void CmdXiao_Click();
    void COMMAND3_Click();
    void Command7_Click();
    void Command8_Click();
    void Command6_Click();
    void CmdPass_Click();
    void CmbXiang_Click();
    void CmbZu_Click();
    void CmdPas_Click();
    void Combo1_Click();
    void Combo2_Click();
    void Combo2_KeyPress(int& keyAscii);
    void Command1_Click();
    void Command2_Click();
    void Command4_Click();
    void Command5_Click();
    void CmdNext_Click();
    void Command9_Click();
    void CmdPreLs_Click();
    void btnOpenComm_Click();

    // The messaging panel's port routine; there is no serial port to open.
    void OpenPort(bool open);

    // The start's last steps: shows the window and, once it has been drawn, loads the windows that stay
    // loaded for the run. What the user does meanwhile waits until they stand.
    void showAndLoadKeptWindows();

    // An end that does not ask: the desktop's or a terminal's (Program's end requests), or the end after an
    // error that escaped everything. The exit without its question, keeping what the heat panel holds and
    // the table does not for the next start.
    void unloadKeepingPanel();
    // The heat panel kept at the last end (or at the last change before a hard end) in `file`, put back at
    // the start with a word to the user when it is this meet's; from then on the panel is kept in it as it
    // stands and as it changes.
    void restoreKeptPanel(const QString& file, const resultsdesk::MeetNumber& meet);
    // For tests, which look at the kept panel's file between keys: the panel as last changed is written
    // before the answer (resultsdesk::PanelKeeper::settleForTests).
    void settleKeptPanelForTests() { m_keptPanel->settleForTests(); }

    // The file "竞赛规程主持词文选.txt" as the menu opens it.
    static QString rulesTextPath();

protected:
    void Form_Load() override;
    void Form_Unload(int& cancel) override;
    void Form_Resize() override;
    void closeBoxClicked() override;

private:
    void buildMenus();
    void buildControls();
    void buildHeatPanel();
    void buildMessaging();
    resultsdesk::PanelBoxes panelBoxes() const;
    void fillHeatPanelPickers();
    // Commits the entries' pending edits; false (the user told why) when they cannot be stored.
    bool saveEntries();
    // Stores the results grid's typed, unsaved row; false (the user told why) when it cannot be stored.
    bool saveResultsRow();
    // Everything the user typed and has not stored yet, the entries first.
    bool savePending();

    // The end under way does not ask (unloadKeepingPanel).
    bool m_endingOnRequest = false;
    std::unique_ptr<resultsdesk::PanelKeeper> m_keptPanel;
};
