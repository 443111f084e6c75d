#pragma once

// Entries counted by event and group, into the program-wide EventGroupEntryCounts. The count is made once,
// when the window loads (the main window loads it hidden at start-up); the names behind one count come
// from the same rows.

#include "platform/ui/Form.h"
#include "stats/EntryCounts.h"

#include <vector>

class QPushButton;

namespace ui {
class Adodc;
class FlexGrid;
class Label;
} // namespace ui

namespace layout {
struct WindowLayout;
}

class FrmXiangZu : public ui::Form {
public:
    FrmXiangZu();
    // The proportions the window keeps of its controls (platform/ui/ProportionalLayout.h).
    static const layout::WindowLayout& proportions();

    ui::FlexGrid* MSgd1;
    ui::Label* Label1;
    QPushButton* CmdView;
    QPushButton* CmdClear;
    QPushButton* CmdEXCEL;
    ui::Adodc* Adodc1; // select * from 运动员, read at load

    void CmdView_Click();
    void CmdClear_Click();
    void CmdEXCEL_Click();

protected:
    void Form_Load() override;
    void Form_Resize() override;
    void showEvent(QShowEvent* event) override;

private:
    std::vector<stats::EntryRow> m_rows; // the rows counted at load
    // The load found no events or no groups and has not said so yet.
    bool m_tellEmptyLists = false;
};
