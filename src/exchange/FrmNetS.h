#pragma once

// The network entries: the entry limits, the meet's options compiled, saved and uploaded to the meet's
// folder on the entry server and read back from it, how the units start entering, and the units'
// submissions gathered from the server or from files and added to the entries or listed in a workbook.
// The server's address and account are the program's settings, read at each use.

#include "platform/ui/Form.h"

#include <array>
#include <optional>

class QGroupBox;
class QPushButton;

namespace layout {
struct WindowLayout;
}
namespace ui {
class Asking;
class Label;
class MultiLineTextBox;
class TabStrip;
class TextBox;
} // namespace ui

class FrmNetS : public ui::Form {
public:
    FrmNetS();
    // The proportions the window keeps of its controls (platform/ui/ProportionalLayout.h).
    static const layout::WindowLayout& proportions();

    ui::Label* Label1;                  // 授权校名：
    ui::TextBox* TxtXiaoMing;           // the school name that names the meet on the server
    ui::TabStrip* TabStrip1;            // one tab per page
    std::array<QGroupBox*, 5> FrmNetBM; // the pages
    ui::TextBox* Text3;                 // entries per unit and event, at most
    ui::TextBox* Text4;                 // entries per unit and event, at least
    ui::TextBox* Text5;                 // events per athlete, at most
    ui::MultiLineTextBox* TxtLocal;     // the options as compiled
    QPushButton* CmdEdit;               // 编  汇
    QPushButton* CmdUP;                 // 上 传
    QPushButton* CmdW;                  // 保存为本地文件
    ui::MultiLineTextBox* TxtNet;       // the options read back from the server
    QPushButton* CmdView;               // 刷新显示
    QPushButton* CmdServer;             // the server's address and account
    ui::MultiLineTextBox* Text1;        // 收集数据：
    QPushButton* CmdaDD;                // 本地报名文件添加显示
    QPushButton* Command4;              // 汇总显示已提交数据
    QPushButton* COMMAND3;              // 保存到EXCEL表。。。
    QPushButton* CmdAddBM;              // 加入报名表
    QPushButton* Command1;              // 关 闭

    void TabStrip1_Click();
    void CmdEdit_Click();
    void CmdW_Click();
    void CmdUP_Click();
    void CmdView_Click();
    void CmdServer_Click();
    void Command4_Click();
    void CmdaDD_Click();
    void CmdAddBM_Click();
    void COMMAND3_Click();
    // Empties "up.txt" when it exists and hides the window.
    void Command1_Click();

protected:
    void Form_Load() override;

private:
    void showPage(int page);
    // The school name as typed, when it can name the meet's folder; else nullopt, the reason told.
    std::optional<QString> usableSchoolName(ui::Asking& asking, const QString& emptyMessage) const;
};
