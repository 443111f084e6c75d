#pragma once

// The work of the main window's results desk: the heat panel's boxes and what its buttons and the send
// and receive boxes do with them, with their questions and messages. The main window owns the controls
// and calls these from its handlers.

#include "resultsdesk/AddHeat.h"
#include "resultsdesk/HeatPanel.h"

#include <array>
#include <functional>

namespace ado {
class Recordset;
}
namespace ui {
class Asking;
class ComboBox;
class DataGrid;
class MultiLineTextBox;
class TextBox;
} // namespace ui

namespace resultsdesk {

// The heat panel's controls, lane L at index L - 1.
struct PanelBoxes {
    using Lanes = std::array<ui::TextBox*, 8>;

    ui::TextBox* TexXz = nullptr;
    ui::TextBox* TexXiang = nullptr;
    ui::TextBox* TexZu = nullptr;
    ui::ComboBox* CmbProp = nullptr;
    Lanes TexName{};
    Lanes TexUnit{};
    Lanes TexNumb{};
    Lanes TexScode{};
    Lanes TexSort{};

    HeatPanel read() const;
    void show(const HeatPanel& panel) const;
};

// 预览: the one row selected in the grid, after the question, into the emptied panel.
void viewSelectedHeat(ui::DataGrid& grid, ado::Recordset& heats, const PanelBoxes& boxes, ui::Asking& user);
// 抄统计表: the current row's lanes, event and group; nothing without a current row.
void copyCurrentHeat(const ado::Recordset& heats, const PanelBoxes& boxes);
// 清  除: every box but the round.
void clearHeatPanel(const PanelBoxes& boxes);
// 添加到统计表: the panel's heat into the results table, as a new row or over the row of its heat number.
void addPanelHeat(ado::Recordset& heats, const PanelBoxes& boxes, const QString& scoringConnection,
                  ui::Asking& user);

// The sentence the exit question starts with while the panel holds results that are not in the table
// (holdsUnaddedResults); "" when it holds none.
QString unaddedResultsWarning(const ado::Recordset& heats, const PanelBoxes& boxes);

// 接收小组成绩单: the result frame selected in the receive box into the panel.
void receiveResultFrame(ui::MultiLineTextBox& accept, const PanelBoxes& boxes, ui::Asking& user);

// 发送检录表: every first-round heat in turn as its check-in frame in the send box, each handed to
// `sendOne`, with a pause before every eleventh frame.
void sendCheckinHeats(ui::MultiLineTextBox& send, ui::Asking& user, const std::function<void()>& sendOne);
// 准备历史记录: the frame of the standing records in the send box.
void prepareRecords(ui::MultiLineTextBox& send, ui::Asking& user);
// 粘贴赛次数据: the clipboard's text in the send box.
void pasteHeatData(ui::MultiLineTextBox& send, ui::Asking& user);

} // namespace resultsdesk
