#pragma once

// Qualification of athletes into the next round: one finished round of one event and group is gathered
// from 比赛进程 into 赛次汇总 (step 1), sorted (step 2), marked by a principle and handed to the grouping
// window FrmLQset (step 3).

#include "platform/ui/Form.h"

#include <array>

class QGroupBox;
class QPushButton;

namespace ui {
class Adodc;
class ComboBox;
class DataGrid;
class Label;
class Line;
class OptionButton;
class TextBox;
} // namespace ui

namespace rounds {
enum class Principle;
class ResultValues;
struct RoundChoice;
} // namespace rounds

class FrmSaici : public ui::Form {
public:
    FrmSaici();

    // Step 1.
    ui::Label* Label1;
    ui::Label* Label2; // 项目
    ui::ComboBox* CmbXiang;
    ui::Label* Label3; // 分组
    ui::ComboBox* CmbZu;
    ui::Label* Label5; // 属性
    ui::ComboBox* Combo1;
    ui::Label* Label10;
    ui::ComboBox* Combo2;  // the result format
    QPushButton* Command2; // 编 汇

    ui::DataGrid* DataGrid1;
    ui::Adodc* Adodc1; // select * from 赛次汇总

    // Step 2.
    ui::Label* Label4;
    QPushButton* CmdSortUp;
    QPushButton* CmdSortDown;
    QPushButton* Cmdsort;
    QPushButton* CmdSortUnit;
    QPushButton* COMMAND3; // 清 空

    // Step 3.
    QGroupBox* Frame1;
    ui::OptionButton* OptCJ;
    ui::OptionButton* OptMC;
    ui::OptionButton* OptMCandCJ;
    ui::OptionButton* OptHand;
    ui::TextBox* TexCJ;
    ui::TextBox* TexMC;
    ui::TextBox* TexMCBu;
    ui::TextBox* TexBu;
    std::array<ui::Label*, 4> Label6{};
    std::array<ui::Label*, 4> Label7{};
    std::array<ui::Line*, 3> Line1{};
    ui::Label* Label8;
    ui::Label* Label9;
    QPushButton* CmdGet;    // 录 取
    QPushButton* CmdDelGet; // 清除录取
    QPushButton* CmdLoadto; // 录取到后续赛次
    QPushButton* Command1;  // 关 闭

    void Command2_Click();
    void CmdSortUp_Click();
    void CmdSortDown_Click();
    void Cmdsort_Click();
    void CmdSortUnit_Click();
    void COMMAND3_Click();
    void Command1_Click();
    void CmdGet_Click();
    void CmdDelGet_Click();
    void CmdLoadto_Click();
    // The grid is about to take a typed value into column colIndex: the marks only under 人工录取.
    void DataGrid1_EditGuard(int colIndex, bool& cancel);

    // The grid bound again, columns 0 to 5 at 10, 20, 10, 20, 10 and 10 per cent of its width.
    void SummaryGridLayout();

protected:
    void Form_Load() override;
    // The grouping belongs to the round on this window: it goes when this window goes.
    void Form_Unload(int& cancel) override;
    void Form_MouseMove(int button, int shift, double x, double y) override;

private:
    // The results the chosen round's heats hold.
    rounds::ResultValues roundValues() const;
    // 成绩 sorts by them (rounds::ResultValues) from now on.
    void orderResultsByValue();
    void sortBy(const QString& sortText);
    rounds::Principle principle() const;
    // 项目, 分组 and 属性 as typed.
    rounds::RoundChoice roundChoice() const;
    // Why the round table may not be taken for `choice` (rounds::tableRoundRefusal), or the empty text.
    QString tableRefusal(const rounds::RoundChoice& choice) const;
};
