#pragma once

// The grouping after qualification: the qualified athletes of the round table become the heats of the next
// round, appended to 后续进程 through the check-in window.

#include "platform/ui/Form.h"
#include "rounds/Qualification.h"

class QGroupBox;
class QPushButton;

namespace ado {
class Recordset;
}
namespace rounds {
enum class GroupingPrinciple;
}

namespace ui {
class ComboBox;
class Label;
class OptionButton;
class TextBox;
} // namespace ui

class FrmLQset : public ui::Form {
public:
    FrmLQset();

    ui::Label* Label1;    // how many are qualified, written by the qualification window
    ui::Label* Label4;    // 按
    ui::Label* Label2;    // 每小组人数：
    ui::ComboBox* Combo1; // heat size
    ui::Label* Label5;    // 编组
    ui::Label* Label3;
    ui::TextBox* Text1; // number of the first new heat
    ui::Label* Label6;
    ui::ComboBox* Combo2; // 属性 of the new heats
    QGroupBox* Frame1;
    ui::OptionButton* Option1; // 随机抽签
    ui::OptionButton* Option2; // 蛇形分组法
    ui::OptionButton* Option3; // 按顺序
    QPushButton* Command1;     // 确 定
    QPushButton* Command2;     // 关  闭

    // The round the qualification window hands over: its choice as typed, its round table (read when 确 定
    // groups, in the order it then stands) and how many it qualified. The table is that window's, which
    // closes this one when it goes.
    void takeRound(const rounds::RoundChoice& choice, ado::Recordset& summary, int qualified);

    // LaterRoundGrouping.
    void Command1_Click();
    void Command2_Click();

protected:
    void Form_Load() override;

private:
    rounds::GroupingPrinciple principle() const;

    rounds::RoundChoice m_round;
    ado::Recordset* m_summary = nullptr;
};
