#pragma once

// The query window over the entries: conditions on columns of 运动员 put together in a list, the columns
// to show, the result in a locked grid with its row count, sorted by any column, exported whole or its
// first rows. It runs only select statements; its close button only hides it.

#include "platform/ui/Form.h"
#include "platform/vb/Variant.h"
#include "stats/QueryConditions.h"

#include <vector>

class QGroupBox;
class QPushButton;

namespace ui {
class Adodc;
class CheckBox;
class ComboBox;
class DataGrid;
class Label;
class ListBox;
class OptionButton;
class TextBox;
} // namespace ui

namespace layout {
struct WindowLayout;
}

class FrmQurry : public ui::Form {
public:
    FrmQurry();
    // The proportions the window keeps of its controls (platform/ui/ProportionalLayout.h).
    static const layout::WindowLayout& proportions();

    QGroupBox* Frame1; // 查询元素
    ui::ListBox* List1;
    QGroupBox* Frame2; // 查询条件
    ui::OptionButton* Option1;
    ui::OptionButton* Option2;
    ui::OptionButton* Option3;
    ui::TextBox* Text1;
    ui::TextBox* Text2;
    ui::TextBox* Text3;
    ui::TextBox* Text4;
    QPushButton* Command2;
    QPushButton* Command1;
    QGroupBox* Frame3; // 组合
    ui::ListBox* List2;
    QPushButton* COMMAND3;
    QPushButton* Command4;
    QPushButton* Command5;
    QGroupBox* Frame4; // 显示元素
    ui::ListBox* List3;
    ui::CheckBox* Check1;
    QGroupBox* Frame5; // 基本要素统计
    ui::Label* Label5;
    ui::ComboBox* CmbXiang;
    ui::Label* Label4;
    ui::ComboBox* CmbZu;
    ui::Label* Label3;
    ui::ComboBox* CmbUnit;
    ui::DataGrid* DataGrid1;
    ui::Adodc* Adodc1; // the query's result
    ui::Label* Label1;
    ui::Label* Label2;
    ui::Label* Label6;
    ui::ComboBox* Combo1;
    ui::Label* Label7;
    QPushButton* CmdUP;
    QPushButton* CmdDown;
    ui::Label* Label8;
    ui::TextBox* Text5;
    QPushButton* CmdPart;
    QPushButton* CmdShowAll;
    QPushButton* Command7;
    QPushButton* Command6;

    void Option1_Click();
    void Option2_Click();
    void Option3_Click();
    void Command2_Click();
    void Command1_Click();
    void COMMAND3_Click();
    void Command4_Click();
    void Command5_Click();
    void CmdUP_Click();
    void CmdDown_Click();
    void CmdShowAll_Click();
    void CmdPart_Click();
    void Command7_Click();
    void Command6_Click();
    void Check1_Click();

    // Whether the window holds a result the sorts and exports may use.
    bool holdsResult() const { return m_holdsResult; }

    // The statement of the last query (its values stand as parameters); the sorts order it again. Kept for
    // the whole run, whether the window is loaded or not.
    static inline QString LastQuerySql;

protected:
    void Form_Load() override;
    void Form_Resize() override;

private:
    // The chosen operator, or none.
    std::optional<stats::QueryOperator> chosenOperator() const;
    bool columnPicked();
    void enableValueBoxes(bool equals, bool contains, bool between);
    // Runs a statement into the result grid; a statement the database refuses is told, leaving no result.
    void showResult(const QString& sql);
    void sortResult(const QString& direction);
    void exportResult(std::optional<double> firstRows);

    std::vector<stats::QueryCondition> m_conditions; // List2's conditions, in list order
    std::vector<vb::Variant> m_parameters;           // the values of LastQuerySql
    bool m_holdsResult = false;
};
