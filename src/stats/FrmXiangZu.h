#pragma once

// Entries counted by event and group. The count is made whenever the window is shown (the main window
// loads it hidden at start-up, before the entries are made), from the entries stored then; the names behind
// one count come from the same rows. The window keeps the counts and those names, not the rows: the entries
// are held once, by the meet's data.

#include "platform/ui/Form.h"
#include "stats/EntryCounts.h"

class QPushButton;

namespace ui {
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

    void CmdView_Click();
    void CmdClear_Click();
    void CmdEXCEL_Click();

protected:
    void Form_Load() override;
    void Form_Resize() override;
    void showEvent(QShowEvent* event) override;

private:
    stats::NamesBehind m_names; // behind every count of the last showing
};
